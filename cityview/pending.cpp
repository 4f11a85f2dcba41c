// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "cityview/city_view.h"
#include "cityview/city_view_anim.h"
#include "cityview/view_hotkeys.h"
#include "sim/pending_trace.h"

void map_terrain_recompute()
{
    pending_trace("map_terrain_recompute");
}

void city_view_draw_frame(int32_t camera_column, int32_t camera_row, int32_t map_first_tile)
{
    pending_call("city_view_draw_frame", camera_column, camera_row, map_first_tile);
}

void city_view_tile_to_screen(int32_t x, int32_t y, int32_t *screen_x, int32_t *screen_y)
{
    *screen_x = pending_call("city_view_tile_to_screen", x, y);
    *screen_y = 0;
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

int32_t overlay_id;
int32_t overlay_id_previous;

void view_rotate_button(int32_t) {}
void view_rotate_key(int32_t) {}
void city_view_figure_anim_counter_reset()
{
    pending_trace("city_view_figure_anim_counter_reset");
}
