// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "gfx/button_params.h"
#include "gfx/message_box.h"
#include "platform/platform.h"

int32_t button_param1;
int32_t button_param2;

int32_t message_box_run(const char *title, const char *text, int32_t)
{
    return plat_message_box_yes_no(title, text) == PLAT_ANSWER_YES ? MESSAGE_BOX_ANSWER_YES : 7;
}
