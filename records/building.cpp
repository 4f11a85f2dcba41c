// The building array and the globals kept with it.
#include "records/building.h"

Building g_buildings[MAX_BUILDINGS];
int32_t highest_building_id;
int32_t highest_building_id_ever;
int32_t building_creation_counter;

bool building_id_valid(int32_t id)
{
    return id > 0 && id < MAX_BUILDINGS;
}

Building &building_get(int32_t id)
{
    return building_id_valid(id) ? g_buildings[id] : g_buildings[0];
}
