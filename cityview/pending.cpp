// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "cityview/city_view.h"
#include "cityview/city_view_anim.h"
#include "cityview/view_hotkeys.h"
#include "sim/pending_trace.h"

void map_terrain_recompute()
{
    pending_trace("map_terrain_recompute");
}

void camera_scroll(int32_t direction)
{
    pending_call("camera_scroll", direction);
}

void city_view_draw()
{
    pending_trace("city_view_draw");
}

void construction_ghost_draw_cost()
{
    pending_trace("construction_ghost_draw_cost");
}

void dev_overlay_draw(int32_t overlay)
{
    pending_call("dev_overlay_draw", overlay);
}

void dev_overlay_network_label_draw()
{
    pending_trace("dev_overlay_network_label_draw");
}

int32_t view_orientation;

void camera_bounds_compute() {}

int32_t overlay_id;
int32_t overlay_id_previous;

void view_rotate_button(int32_t) {}
void view_rotate_key(int32_t) {}
int32_t camera_grid_offset()
{
    return 0;
}
void city_view_go_to(int32_t grid_offset)
{
    pending_trace("city_view_go_to", grid_offset);
}
void city_view_figure_anim_counter_reset()
{
    pending_trace("city_view_figure_anim_counter_reset");
}
