// Farms: growth, harvest and the flood-plain farms worked by laborers.
#pragma once

#include <cstdint>

// True for a farm that stands on the flood plain.
bool building_is_floodplain_farm(int32_t building_id);
// After the daily walker pass: when a floodplain harvest of the pass was doubled by the god's blessing,
// the blessing is used up.
void farm_double_harvest_pass_end();
// Writes the farm's footprint pictures on the map.
void farm_refresh_images(int32_t building_id);
// Fertility over the inclusive rectangle, with its meadow pass.
void map_fertility_update_region(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Tick 20, before the production step: the harvest calendar (acts on the first day of a month).
void farm_harvest_months_update();
// Tick 20: a working farm's daily growth; true for a farm (its growth replaces the production progress).
bool farm_update_growth(int32_t building_id);
// Outside flood phases 1..3: some flood-plain farm in use has no laborer and is not switched off.
bool flood_farm_needs_worker();
// With draw set, draws the farm's crop pictures (growth stage from its progress) at screen position (x, y)
// instead of writing its tile pictures.
void farm_update_images(int32_t building_id, int32_t x, int32_t y, int32_t draw);
// Average of (fertility + 1) over the footprint, plus 1.
int32_t map_average_fertility(int32_t x, int32_t y, int32_t w, int32_t h);
// Some footprint tile has a bit of the mask; with TERRAIN_FLOODPLAIN in the mask also a tile under flood
// water.
bool map_footprint_has_terrain_bits(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t mask);
// Farms' growth rescaled for games saved before version 142.
void farm_scale_growth_after_load();
// Some footprint tile is under water.
bool farm_footprint_flooded(int32_t building_id);
// 49 flood units before a flood: the on-screen warning when the floodplain harvests will not fit.
void farm_food_harvest_warning();
