// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/display.h"
#include "app/frame.h"
#include "app/mouse.h"
#include "app/screen_dispatch.h"
#include "platform/platform.h"

uint8_t current_screen_id;
uint8_t screen_redraw_request;
int32_t frame_time_ms;
int32_t view_scrolling;

void frame_run()
{
    frame_time_ms = static_cast<int32_t>(plat_time_ms());
    mouse_sample();
    mouse_clear_frame_flags();
    display_present(0);
    cursor_set(0);
}

int32_t scroll_step_due()
{
    return 1;
}
