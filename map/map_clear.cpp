// The reset of every map grid for a new map or a load.
#include "map/map_clear.h"

#include "map/terrain_images.h"
#include "map/tile_match.h"
#include "map/view_rotation.h"
#include "records/map_grid.h"
#include "records/terrain_shape.h"
#include "sim/flood.h"

#include <cstring>

// Returns the map to a blank state: the grids are wiped first, then the flood tiles, pattern
// counters and edge markers are dropped, and last the off-map cells, random values and first
// ground are laid down. The order matters, because the closing calls write into grids that the
// memsets clear; a memset moved below them would erase their work.
void map_grids_clear_all()
{
    std::memset(image_grid, 0, sizeof(image_grid));
    std::memset(edge_grid, 0, sizeof(edge_grid));
    std::memset(building_grid, 0, sizeof(building_grid));
    std::memset(terrain_grid, 0, sizeof(terrain_grid));
    terrain_shape_changed();
    std::memset(fertility_grid, 0, sizeof(fertility_grid));
    std::memset(canal_water_grid, 0, sizeof(canal_water_grid));
    std::memset(figure_grid, 0, sizeof(figure_grid));
    std::memset(bitfields_grid, 0, sizeof(bitfields_grid));
    std::memset(bridge_grid, 0, sizeof(bridge_grid));
    std::memset(random_grid, 0, sizeof(random_grid));
    std::memset(desirability_grid, 0, sizeof(desirability_grid));
    std::memset(height_grid, 0, sizeof(height_grid));
    std::memset(damage_grid, 0, sizeof(damage_grid));
    std::memset(rubble_type_grid, 0, sizeof(rubble_type_grid));
    std::memset(formation_weight_grid, 0, sizeof(formation_weight_grid));
    std::memset(road_network_grid, 0, sizeof(road_network_grid));
    std::memset(road_network_pass_grid, 0, sizeof(road_network_pass_grid));
    std::memset(groundwater_grid, 0, sizeof(groundwater_grid));
    // Filled with 0xff bytes instead of 0, so a reset cell differs from one holding 0.
    std::memset(vegetation_growth_grid, 255, sizeof(vegetation_growth_grid));
    flood_tiles_reset();
    map_pattern_counters_reset_for_new_map();
    // Marker tiles kept from the previous map name tiles of this one; forget them.
    map_edge_markers_forget();
    // Runs before the ground images, which go to the playable tiles alone.
    map_mark_offmap();
    map_random_grid_fill();
    map_ground_images_initial();
}
