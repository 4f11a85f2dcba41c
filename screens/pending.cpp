// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "screens/city_chrome.h"
#include "screens/continue_menu.h"
#include "screens/side_panel.h"
#include "screens/view_rotation.h"
#include "sim/pending_trace.h"

int32_t top_bar_redraw_request;

void view_rotate_button()
{
    pending_trace("view_rotate_button");
}

void side_panel_minimap_request_redraw()
{
    pending_trace("side_panel_minimap_request_redraw");
}

void continue_menu_open()
{
    pending_trace("continue_menu_open");
}
