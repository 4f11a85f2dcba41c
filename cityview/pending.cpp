// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "cityview/view_hotkeys.h"

int32_t overlay_id;
int32_t overlay_id_previous;

void view_rotate_button(int32_t) {}
void view_rotate_key(int32_t) {}
int32_t camera_grid_offset()
{
    return 0;
}
void city_view_go_to(int32_t) {}

#include "cityview/city_view.h"
#include "cityview/city_view_anim.h"
#include "sim/pending_trace.h"

int32_t view_orientation;

void camera_bounds_compute() {}

void map_terrain_recompute() {}

void city_view_figure_anim_counter_reset()
{
    pending_trace("city_view_figure_anim_counter_reset");
}
