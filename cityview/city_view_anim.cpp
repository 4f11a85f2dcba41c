// The animation counters of the city view.
#include "cityview/city_view_anim.h"

#include "gfx/anim_counters.h"

void city_view_figure_anim_counter_reset()
{
    anim_counters_reset();
}
