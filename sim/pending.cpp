// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "sim/building_images.h"
#include "sim/building_model.h"
#include "sim/flood.h"

void flood_tiles_reset() {}

bool flood_tile_is_bank(int32_t)
{
    return false;
}

void building_images_refresh_all() {}

BuildingModel g_building_models[BUILDING_MODEL_ROWS];

const BuildingModel &building_model_get(int32_t type)
{
    if (type < 0 || type >= BUILDING_MODEL_ROWS)
        return g_building_models[0];
    return g_building_models[type];
}
