// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "cityview/city_view.h"
#include "cityview/city_view_anim.h"
#include "cityview/view_hotkeys.h"
#include "sim/pending_trace.h"

void city_view_figure_anim_counter_reset()
{
    pending_trace("city_view_figure_anim_counter_reset");
}
