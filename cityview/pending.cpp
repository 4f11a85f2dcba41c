// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "cityview/city_view.h"
#include "cityview/view_hotkeys.h"
#include "sim/pending_trace.h"

void dev_overlay_draw(int32_t overlay)
{
    pending_call("dev_overlay_draw", overlay);
}

void dev_overlay_network_label_draw()
{
    pending_trace("dev_overlay_network_label_draw");
}
