// Farms: fertility, growth, the harvest calendar and harvests, the flood-plain farms and their soil, the
// farms' pictures and the flood-plain food warning.
#pragma once

#include <cstdint>

// Growth of a farm runs from 0 to this.
extern int32_t farm_growth_cap;
// Crop indexes 0..8 whose harvest months are running; recomputed on the first day of each month (not
// saved).
constexpr int32_t FARM_CROPS = 9;
extern uint8_t farm_harvest_due[FARM_CROPS];
// Set when a harvest of this walker pass was doubled by the god's blessing.
extern uint8_t harvest_blessing_used;

// A farm type, and a building of one.
bool building_is_farm(int32_t building_id);
// The crop index of a farm type (reed farms 8); -1 for others.
int32_t farm_crop_index(int32_t type);
// The picture group of a crop index's six growth stages; 0 outside 0..FARM_CROPS - 1.
int32_t farm_crop_image_group(int32_t crop);
// The food farms (not barley or flax).
bool farm_is_food_farm(int32_t type);
// Some footprint tile is flood plain, or a bank tile the flood reaches.
bool farm_is_on_floodplain(int32_t building_id);
// A farm that stands on the flood plain.
bool building_is_floodplain_farm(int32_t building_id);
// Some footprint tile is under water.
bool farm_footprint_flooded(int32_t building_id);
// The farm is irrigated.
bool building_has_water(int32_t building_id);

// (sum over the w x h tiles from (x, y) of (fertility + 1)) / (w h) + 1, tiles outside the grid as 0.
int32_t map_average_fertility(int32_t x, int32_t y, int32_t w, int32_t h);
// Some footprint tile has a bit of the mask; with TERRAIN_FLOODPLAIN in the mask also a tile under flood
// water.
bool map_footprint_has_terrain_bits(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t mask);
// 1..99: the footprint's average, +20 on the flood plain or +40 elsewhere when irrigated.
int32_t farm_fertility(int32_t building_id);
// The day's growth: fertility x 0.16 / 99 x workers x 10, at least 1; full_staff takes the model's laborers.
int32_t farm_growth_increment(int32_t building_id, bool full_staff);
int32_t farm_growth_percent(int32_t building_id);
// Tick 20: a working farm's daily growth; true for a farm (its growth replaces the production progress).
bool farm_update_growth(int32_t building_id);
// Tick 20, before the production step: the harvest calendar (acts on the first day of a month).
void farm_harvest_months_update();
// The walker pass at tick 31: the farm's load, 0 when it does not harvest now.
int32_t farm_harvest(int32_t building_id);
// After the daily walker pass: when a floodplain harvest of the pass was doubled by the god's blessing,
// the blessing is used up.
void farm_double_harvest_pass_end();
// The month of the next harvest (the flood's start month for floodplain farms); -1 when none.
int32_t farm_next_harvest_month(int32_t building_id);
// Each footprint tile's fertility falls by percent, not below 1.
void farm_soil_deplete(int32_t building_id, int32_t percent);

// Map mode (draw 0) writes the farm's footprint pictures; draw 1 draws its crop plots (and the farmer of
// a floodplain farm) at screen position (x, y).
void farm_update_images(int32_t building_id, int32_t x, int32_t y, int32_t draw);
void farm_refresh_images(int32_t building_id);
// After a load redrew the map: a flood-plain farm's footprint shows the soil's fertility as it was when
// the farm last came out of the water or was placed, not as the harvests have left it since; the
// pictures the saved game holds (saved, one per grid cell) stand where both are farm pictures.
void farm_floodplain_pictures_keep(const int32_t *saved);

// The fertility grid over a rectangle of map tiles from the flood levels and the meadows, then the
// pictures of the region; and over the whole map.
void map_fertility_update_region(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool meadow_pass);
void map_fertility_update_all();
// 49 flood units before a flood: the on-screen warning when the floodplain harvests will not fit.
void farm_food_harvest_warning();

// Outside flood phases 1..3: some flood-plain farm in use has no laborer and is not switched off.
bool flood_farm_needs_worker();
// Farms' growth rescaled for games saved before version 142.
void farm_scale_growth_after_load();
// Some footprint tile is under water.
bool farm_footprint_flooded(int32_t building_id);
// 49 flood units before a flood: the on-screen warning when the floodplain harvests will not fit.
void farm_food_harvest_warning();
