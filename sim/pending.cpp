// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "sim/building_images.h"
#include "sim/city_health.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"
#include "sim/flood.h"
#include "sim/gatehouse.h"
#include "sim/temple_complex.h"

void flood_tiles_reset() {}

bool flood_tile_is_bank(int32_t)
{
    return false;
}

void building_images_refresh_all() {}

void city_warning_show(int32_t) {}
void city_warning_layout_reset() {}

void city_population_lost(int32_t, int32_t) {}

void house_health_risks_update(int32_t, int32_t) {}

void temple_complex_clear_surroundings(int32_t) {}

void gatehouse_remove_tiles(int32_t) {}

void gatehouse_to_rubble(int32_t) {}
