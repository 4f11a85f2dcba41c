// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/display.h"
#include "app/screen_dispatch.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/city_hotkeys.h"
#include "screens/continue_menu.h"
#include "screens/dialogs.h"
#include "screens/display_options.h"
#include "screens/empire_screens.h"
#include "screens/loading_picture.h"
#include "screens/main_menu.h"
#include "screens/message_dialog.h"
#include "screens/numeric_entry.h"
#include "screens/side_panel.h"
#include "screens/tooltip.h"
#include "screens/view_rotation.h"
#include "sim/pending_trace.h"

// Answers the monument calls without doing their work: the two drawing functions only report their
// name to pending_trace, and the two delivery queries return whatever pending_call gives for
// theirs. The button tables are defined here without entries of their own.
GenericButton advisor14_buttons[8];

GenericButton dialog_76_buttons[3];

int32_t monument_delivery_resource()
{
    return pending_call("monument_delivery_resource");
}

int32_t monument_delivery_amount()
{
    return pending_call("monument_delivery_amount");
}

ImageButton dialog_76_image_buttons[2];

void monuments_advisor_draw()
{
    pending_trace("monuments_advisor_draw");
}

void monument_advisor_draw()
{
    pending_trace("monument_advisor_draw");
}

bool monument_materials_available(int32_t monument_model)
{
    // When an answer function is set, it decides and any nonzero result means available. Without
    // one the call is traced and materials count as available for every model.
    if (pending_call_answer)
        return pending_call_answer("monument_materials_available", monument_model, 0, 0) != 0;
    pending_trace("monument_materials_available", monument_model);
    return true;
}
