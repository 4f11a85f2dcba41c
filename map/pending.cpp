// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "map/build_menu.h"
#include "map/building_setup.h"
#include "map/construction.h"
#include "map/construction_input.h"
#include "map/construction_undo.h"
#include "map/floodplain_rules.h"
#include "map/map_destinations.h"
#include "map/map_rings.h"
#include "map/map_spans.h"
#include "map/road_venue.h"
#include "records/building.h"
#include "sim/pending_trace.h"
#include "map/construction_ghost_inputs.h"
#include "map/service_visits.h"
#include "records/map_grid.h"
#include "map/map_setup.h"

void construction_undo_tick()
{
    pending_trace("construction_undo_tick");
}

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

int32_t undo_possible;

int32_t undo_armed;

int32_t undo_type;

int32_t undo_count;

int16_t undo_building_ids[UNDO_BUILDING_SLOTS];

bool construction_undo_contains(int32_t building_id)
{
    if (building_id <= 0 || undo_armed != 1 || undo_possible != 1 || undo_count <= 0)
        return false;
    for (int16_t held : undo_building_ids)
        if (held == building_id)
            return true;
    return false;
}

void construction_undo_arm()
{
    undo_armed = 1;
}

int32_t construction_variant;

void road_venue_remove(int32_t) {}

int32_t road_venue_rubble;

void ferry_pairing_step(int32_t) {}

void ferry_path_mark(int32_t landing_id, int32_t set, int32_t staffed_value)
{
    pending_call("ferry_path_mark", landing_id, set, staffed_value);
}

int32_t building_main_part(int32_t building_id)
{
    for (int32_t steps = 0; steps < 144; steps++) {
        int32_t previous = building_get(building_id).prev_part;
        if (previous <= 0)
            return building_id;
        building_id = previous;
    }
    return 0;
}

GenericButton build_menu_list_buttons[BUILD_MENU_LIST_BUTTONS];

ConstructionTile construction_tile;

uint8_t construction_tile_locked;

int32_t preview_cost;

int32_t need_floodplain_or_meadow;

TerrainTest need_tile_test;

int32_t need_water;

int32_t need_wall;

int32_t need_road;

int32_t need_bit80;

int32_t editor_point_index;

int32_t monument_slot_selected;

int32_t ferry_pairing_state;

int32_t ferry_first_landing;

bool map_floodplain_road_ok(int32_t grid_offset)
{
    return pending_call("map_floodplain_road_ok", grid_offset) != 0;
}

int32_t map_floodplain_road_image(int32_t grid_offset, int32_t image_offset)
{
    return pending_call("map_floodplain_road_image", grid_offset, image_offset);
}

bool map_canal_road_crossing_ok(int32_t grid_offset)
{
    return pending_call("map_canal_road_crossing_ok", grid_offset) != 0;
}

int32_t map_canal_road_crossing_image(int32_t grid_offset)
{
    return pending_call("map_canal_road_crossing_image", grid_offset);
}

bool map_road_canal_crossing_ok(int32_t grid_offset)
{
    return pending_call("map_road_canal_crossing_ok", grid_offset) != 0;
}

bool map_bit_up_or_down(int32_t grid_offset, uint32_t mask)
{
    return ((terrain_grid[grid_offset - MAP_GRID_SIZE] | terrain_grid[grid_offset + MAP_GRID_SIZE]) & mask) !=
           0;
}

bool map_bit_left_or_right(int32_t grid_offset, uint32_t mask)
{
    return ((terrain_grid[grid_offset - 1] | terrain_grid[grid_offset + 1]) & mask) != 0;
}

BridgeSpan map_bridge_scan(int32_t x, int32_t y)
{
    return BridgeSpan{pending_call("map_bridge_scan", x, y), pending_call("map_bridge_scan_direction", x, y),
                      pending_call("map_bridge_scan_end", x, y)};
}

CrossingFacing map_bridge_orientation(int32_t x, int32_t y)
{
    return CrossingFacing{pending_call("map_bridge_orientation", x, y), 0};
}

int32_t ferry_route_plan(int32_t x, int32_t y, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t *,
                         int32_t, int32_t *count)
{
    if (count)
        *count = 0;
    return pending_call("ferry_route_plan", x, y);
}

bool map_is_ferry_landing_at(int32_t grid_offset)
{
    return pending_call("map_is_ferry_landing_at", grid_offset) != 0;
}

bool map_water_on_four_sides(int32_t grid_offset)
{
    return pending_call("map_water_on_four_sides", grid_offset) != 0;
}

bool editor_is_fishing_point_tile(int32_t x, int32_t y)
{
    return pending_call("editor_is_fishing_point_tile", x, y) != 0;
}

int32_t building_image_base_by_side(int32_t side, int32_t on_floodplain)
{
    return pending_call("building_image_base_by_side", side, on_floodplain);
}

void road_venue_ghost_draw(int32_t type)
{
    pending_trace("road_venue_ghost_draw", type);
}

void map_tiles_update_plaza(int32_t x0, int32_t, int32_t, int32_t, int32_t)
{
    pending_trace("map_tiles_update_plaza", x0);
}

void map_fertility_update_all()
{
    pending_trace("map_fertility_update_all");
}

void map_tiles_bit20_from_images()
{
    pending_trace("map_tiles_bit20_from_images");
}

void building_map_setup_all()
{
    pending_trace("building_map_setup_all");
}

void build_menu_update_availability()
{
    pending_trace("build_menu_update_availability");
}

void build_menu_refresh()
{
    pending_trace("build_menu_refresh");
}

void build_menu_enable_all()
{
    pending_trace("build_menu_enable_all");
}

int32_t construction_warship_wharf_count;
