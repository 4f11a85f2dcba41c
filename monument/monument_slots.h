// The city's three monument slots and the release of a monument's construction.
#pragma once

#include <cstdint>

// For a monument main part that a slot names: clears the slot and releases the construction.
void monument_release(int32_t building_id);

// Brings monument slot 0..2 of the scenario up to date.
void monument_slot_check(int32_t slot);
// The road tile of the monument the part belongs to (pyramid family, sun temple, mausoleum): true with the
// tile in search_result_tile.
bool monument_road_access_tile(int32_t building_id);
// Entries of the scenario's three-entry monument list that are not 0.
int32_t scenario_monument_count();
// The rating weight of a monument model (0 for model 0 or an unknown one).
int32_t monument_model_rating_weight(int32_t model);
// Percent complete (0..100) of the mausoleum the building belongs to.
int32_t mausoleum_progress(int32_t building_id);

// What the scenario's monuments still need of a building material, in units.
int32_t monument_material_still_needed(int32_t resource);
// The sprites of the scenario's pyramid kinds and of the obelisks.
void pyramid_load_kind_sprites();
void obelisk_load_all_sprites();
// The city's monument slots counted again from the buildings (after a load).
void city_monuments_recount();
