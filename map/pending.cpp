// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "map/construction_undo.h"
#include "map/map_routing.h"
#include "map/service_visits.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "map/vegetation.h"
#include "sim/pending_trace.h"

int32_t undo_possible;
int32_t undo_armed;

void map_routing_update_walls_all() {}

void map_routing_update_land_all()
{
    pending_trace("map_routing_update_land_all");
}

void map_ground_images_initial() {}

void map_tiles_update_region_buildings(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_ground(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_meadow(int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_floodplain(int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_water(int32_t x0, int32_t, int32_t, int32_t, int32_t)
{
    pending_trace("map_tiles_update_region_water", x0);
}

void map_tiles_update_region_reeds(int32_t, int32_t, int32_t, int32_t) {}

void map_tiles_update_region_rubble(int32_t, int32_t, int32_t, int32_t) {}

void map_tile_set_water(int32_t, int32_t, int32_t) {}

void map_tiles_update_all_roads()
{
    pending_trace("map_tiles_update_all_roads");
}

void service_visits_decay()
{
    pending_trace("service_visits_decay");
}

void vegetation_grow()
{
    pending_trace("vegetation_grow");
}
