// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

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
