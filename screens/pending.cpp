// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "screens/continue_menu.h"
#include "screens/side_panel.h"
#include "sim/pending_trace.h"

void side_panel_minimap_request_redraw()
{
    pending_trace("side_panel_minimap_request_redraw");
}

void continue_menu_open()
{
    pending_trace("continue_menu_open");
}
