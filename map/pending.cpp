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
#include "map/water_routes.h"
#include "records/building.h"
#include "sim/pending_trace.h"

void construction_undo_tick()
{
    pending_trace("construction_undo_tick");
}

void map_terrain_context_refresh_all()
{
    pending_trace("map_terrain_context_refresh_all");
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

void route_search_water(int32_t x, int32_t)
{
    pending_trace("route_search_water", x);
}

void route_search_water_from_entry(int32_t x, int32_t)
{
    pending_trace("route_search_water_from_entry", x);
}

int32_t route_extract_path_boat(int32_t route_slot, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return pending_call("route_extract_path_boat", route_slot);
}

int32_t route_extract_path_boat_limited(int32_t route_slot, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return pending_call("route_extract_path_boat_limited", route_slot);
}
