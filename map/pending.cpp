// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "map/construction.h"
#include "map/map_setup.h"
#include "map/water_routes.h"
#include "sim/pending_trace.h"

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

void map_fertility_update_all()
{
    pending_trace("map_fertility_update_all");
}

void map_tiles_bit20_from_images()
{
    pending_trace("map_tiles_bit20_from_images");
}

int32_t construction_warship_wharf_count;

bool route_search_ferry(int32_t sx, int32_t sy, int32_t tx, int32_t)
{
    return pending_call("route_search_ferry", sx, sy, tx) != 0;
}

int32_t route_extract_path_ferry(int32_t slot_or_code, int32_t sx, int32_t sy, int32_t, int32_t, int32_t,
                                 int32_t *, int32_t)
{
    return pending_call("route_extract_path_ferry", slot_or_code, sx, sy);
}
