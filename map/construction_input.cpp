// Construction by mouse: the cursor tile, and press, drag and release on the city view.
#include "map/construction_input.h"

#include "cityview/view_geometry.h"
#include "map/construction.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/editor_brush.h"
#include "map/map_routing.h"
#include "map/map_spans.h"
#include "map/placement_path.h"
#include "map/route_search.h"
#include "monument/pyramid.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/screen_dispatch.h"

namespace
{

constexpr int32_t SCREEN_CITY = 1;

// Editor tools that are built as in the game rather than painted: roads and the native buildings.
bool editor_builds(int32_t type)
{
    return type == 5 || type == BUILD_NATIVE_HUT || type == BUILD_NATIVE_CHEIF || type == BUILD_NATIVE_FEILD;
}

} // namespace

int32_t map_tile_under_cursor()
{
    int32_t offset = city_view_tile_under_mouse();
    MapViewRecord &v = map_view_record;
    v.cursor_grid_offset = offset;
    v.cursor_x = offset ? (offset - v.map_first_tile) % MAP_GRID_SIZE : 0;
    v.cursor_y = offset ? (offset - v.map_first_tile) / MAP_GRID_SIZE : 0;
    if (offset && !construction_tile_locked) {
        construction_tile = ConstructionTile{offset, v.cursor_x, v.cursor_y};
        if (construction_type == BUILD_PYRAMID)
            pyramid_site_snap();
    }
    // The landing's verdict follows the tile every frame, whether or not a ghost is drawn: placement reads
    // it on release, and a verdict left from another tile would build where the ghost showed red.
    if (construction_type == BUILD_FERRY) {
        if (construction_tile.grid_offset != 0)
            ferry_site_update(construction_tile.x, construction_tile.y);
        else
            ferry_site_ok = 0;
    }
    return offset;
}

void construction_mouse_down()
{
    if (construction_tile.grid_offset == 0 || settings_record.paused)
        return;
    construction_drag_start_x = construction_drag_end_x = construction_tile.x;
    construction_drag_start_y = construction_drag_end_y = construction_tile.y;
    construction_dragged = 0;
    MapViewRecord &v = map_view_record;
    v.drag_start_grid_offset = construction_tile.grid_offset;
    v.drag_start_x = construction_tile.x;
    v.drag_start_y = construction_tile.y;
    construction_drag_start_height = height_grid[construction_tile.grid_offset];
    if (construction_type == BUILD_FERRY && ferry_pairing_state == FERRY_PAIRING_NONE) {
        // No backup for the first landing of a pair: the store of the previous action must not be armed
        // with this landing's money, so undo stays off until the pair is complete.
        undo_possible = 0;
    } else if (!construction_undo_backup()) {
        return;
    }
    construction_in_progress = 1;
    int32_t x = construction_tile.x;
    int32_t y = construction_tile.y;
    switch (construction_type) {
    case 5:
        placement_path_flood_whole_map(x, y, PLACEMENT_PATH_ROAD);
        break;
    case 7:
    case 8:
        placement_path_flood_whole_map(x, y, PLACEMENT_PATH_CANAL);
        break;
    case 6:
    case 168:
    case 169:
        route_flood_open_land(x, y);
        break;
    default:
        break;
    }
}

void construction_mouse_drag()
{
    if (!construction_in_progress || construction_tile.grid_offset == 0)
        return;
    construction_dragged = 1;
    if (!construction_tile_locked) {
        construction_drag_end_x = construction_tile.x;
        construction_drag_end_y = construction_tile.y;
    }
    if (!editor_mode || editor_builds(construction_type)) {
        construction_update_preview(construction_drag_start_x, construction_drag_start_y,
                                    construction_drag_end_x, construction_drag_end_y, construction_type);
        return;
    }
    editor_brush_apply(construction_drag_end_x, construction_drag_end_y);
}

void construction_mouse_up()
{
    if (editor_mode) {
        map_routing_update_water_all();
        if (construction_type == BUILD_MAP_PLATEAU || construction_type == BUILD_MAP_ANTI_PLATEAU ||
            construction_type == BUILD_MAP_RAMP) {
            editor_elevation_finish();
            construction_in_progress = 0;
            return;
        }
        // The brush has painted during the drag: a map tool is no building to place.
        if (!editor_builds(construction_type)) {
            construction_in_progress = 0;
            return;
        }
    }
    if (!construction_in_progress)
        return;
    construction_in_progress = 0;
    construction_place(current_city_index, map_view_record.orientation, construction_drag_start_x,
                       construction_drag_start_y, construction_drag_end_x, construction_drag_end_y,
                       construction_type);
}

bool construction_cancel_click()
{
    bool taken = current_screen_id != SCREEN_CITY || construction_type != 0;
    current_screen_id = SCREEN_CITY;
    construction_type = 0;
    construction_in_progress = 0;
    construction_drag_start_x = construction_drag_start_y = 0;
    construction_drag_end_x = construction_drag_end_y = 0;
    ferry_pairing_cancel();
    screen_redraw_request = 1;
    return taken;
}

bool map_tile_is_water(int32_t grid_offset)
{
    return grid_offset >= 0 && grid_offset < MAP_GRID_CELLS && (terrain_grid[grid_offset] & TERRAIN_WATER);
}
