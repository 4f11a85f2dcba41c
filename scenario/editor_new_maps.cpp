// The editor's new maps: one read from a region of the map atlas, and the empire a new empty map starts
// with.
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/map_atlas.h"
#include "cityview/view_geometry.h"
#include "core/log.h"
#include "figure/figure_reset.h"
#include "map/map_routing.h"
#include "records/empire.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/editor_screens.h"
#include "scenario/empire_objects.h"
#include "scenario/trade.h"
#include "scenario/trade_routes.h"

namespace
{

constexpr int32_t NEW_MAP_CAMERA_X = 109;
constexpr int32_t NEW_MAP_CAMERA_Y = 218;

} // namespace

void editor_map_from_atlas_region()
{
    const MapViewRecord before = map_view_record;
    const int32_t region = map_view_record.region;
    if (map_new_from_atlas(region) != MAP_ATLAS_OK) {
        // The grids still hold the old map: its geometry must stay with it, or the view and a later
        // save would read the old tiles with the region's size.
        map_view_record = before;
        map_compute_bounds();
        log_writef("ERR:editor: no map from atlas region %d, the map is kept", region);
        return;
    }
    // The scenario carries the geometry into the saved map file.
    scenario_record.map_width = map_view_record.map_width;
    scenario_record.map_height = map_view_record.map_height;
    scenario_record.map_first_tile = map_view_record.map_first_tile;
    scenario_record.map_row_skip = map_view_record.map_row_skip;
    city_view_build_tile_table(view_orientation);
    map_view_record.camera_x = NEW_MAP_CAMERA_X;
    map_view_record.camera_y = NEW_MAP_CAMERA_Y;
    camera_bounds_compute();
    camera_clamp();
    map_routing_clear_land();
    map_routing_update_water_all();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
}

void editor_new_map_empire_reset()
{
    current_empire = 0;
    empire_load();
    trade_city_table_build();
    trader_stats_clear_all();
    figures_reset_with_map_flags();
}
