// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "cityview/city_view.h"
#include "cityview/city_view_anim.h"
#include "cityview/minimap.h"
#include "cityview/view_hotkeys.h"
#include "sim/pending_trace.h"

void overlay_footprint_pass()
{
    pending_trace("overlay_footprint_pass");
}

void overlay_tops_pass()
{
    pending_trace("overlay_tops_pass");
}

int32_t building_problem_flags(int32_t building_id)
{
    return pending_call("building_problem_flags", building_id);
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

void view_rotate_key(int32_t) {}

void city_view_figure_anim_counter_reset()
{
    pending_trace("city_view_figure_anim_counter_reset");
}

void minimap_draw(int32_t x, int32_t y, int32_t cells, int32_t rows)
{
    pending_call("minimap_draw", x, y, cells + 1000 * rows);
}

int32_t minimap_tile_at(int32_t x, int32_t y, int32_t cells, int32_t rows)
{
    return pending_call("minimap_tile_at", x, y, cells + 1000 * rows);
}
