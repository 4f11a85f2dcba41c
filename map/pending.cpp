// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "map/building_setup.h"
#include "map/construction_undo.h"
#include "map/destination_tiles.h"
#include "sim/pending_trace.h"

void construction_undo_tick()
{
    pending_trace("construction_undo_tick");
}

int32_t building_area_all_have_flag(int32_t building_id, int32_t r)
{
    return pending_call("building_area_all_have_flag", building_id, r);
}

int32_t building_main_part(int32_t building_id)
{
    pending_trace("building_main_part", building_id);
    return building_id;
}

#include "map/water_distance.h"

void map_water_distance_update()
{
    pending_trace("map_water_distance_update");
}

#include "map/construction_input.h"
#include "sim/pending_trace.h"

int32_t construction_ghost_blocked;

int32_t map_tile_under_cursor()
{
    return pending_call("map_tile_under_cursor");
}

void construction_mouse_down()
{
    pending_trace("construction_mouse_down");
}

void construction_mouse_drag()
{
    pending_trace("construction_mouse_drag");
}

void construction_mouse_up()
{
    pending_trace("construction_mouse_up");
}

bool construction_cancel_click()
{
    return pending_call("construction_cancel_click") != 0;
}

int32_t build_menu_handle_click()
{
    return pending_call("build_menu_handle_click");
}

bool map_tile_is_water(int32_t grid_offset)
{
    return pending_call("map_tile_is_water", grid_offset) != 0;
}
#include "map/construction_undo.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"

int32_t undo_possible;
int32_t undo_armed;

void map_routing_update_walls_all() {}

void map_ground_images_initial() {}

void map_tiles_update_region_buildings(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_ground(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_meadow(int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_floodplain(int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_water(int32_t, int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_reeds(int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_rubble(int32_t, int32_t, int32_t, int32_t) {}

void map_tile_set_water(int32_t, int32_t, int32_t) {}
#include "map/routing_cleanup.h"

int32_t removed_manmade_tiles;
