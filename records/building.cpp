// The building array and the globals kept with it.
#include "records/building.h"

Building g_buildings[MAX_BUILDINGS];
int32_t highest_building_id;
int32_t highest_building_id_ever;
int32_t building_creation_counter;
