// The city's three monument slots and the release of a monument's construction.
#pragma once

#include <cstdint>

// Brings monument slot 0..2 of the scenario up to date.
void monument_slot_check(int32_t slot);
// The road tile of the monument the part belongs to (pyramid family, sun temple, mausoleum): true with the
// tile in search_result_tile.
bool monument_road_access_tile(int32_t building_id);
// Entries of the scenario's three-entry monument list that are not 0.
int32_t scenario_monument_count();
// The rating weight of a monument model (0 for model 0 or an unknown one).
int32_t monument_model_rating_weight(int32_t model);

// What the scenario's monuments still need of a building material, in units.
int32_t monument_material_still_needed(int32_t resource);
// The sprites of the scenario's pyramid kinds and of the obelisks.
void pyramid_load_kind_sprites();
void obelisk_load_all_sprites();
// The city's monument slots counted again from the buildings (after a load).
void city_monuments_recount();
// Gives a new monument main building the first free slot whose scenario entry names its model; the slot
// 0..2, or -1.
int32_t city_monument_slot_assign(int32_t building_id);
// A removed building: the slot of a main building that a slot holds is freed.
void city_monument_slot_release(int32_t building_id);
// How many of the current city's three slots hold a model.
int32_t city_monument_slots_used();
// Rebuilds the current city's slots from the monument buildings in use.
void city_monuments_recount();
// Whether an unfinished monument still needs the goods of the lodge type (177 timber, 178 bricks, 179
// stone).
bool monument_needs_lodge_goods(int32_t lodge_type);
// Obelisks: the first unfinished one in the city's slots (0 none), the set-up of a new one, its pictures.
int32_t obelisk_find_unfinished();
bool obelisk_create(int32_t building_id);
// A removed obelisk frees its monument slot.
void obelisk_remove(int32_t building_id);
void obelisk_set_images(int32_t building_id, int32_t x, int32_t y);
// The sphinx: its jobs restart; a sphinx put back by undo takes back the stage kept aside at its removal.
void sphinx_jobs_reset();
void sphinx_stage_restore();
// A removed sphinx building: the stage is kept aside for the undo and cleared, and its slot released.
void sphinx_release(int32_t building_id);
// The mausoleum: creation with its parts, one part's pictures, all parts' pictures, the site test.
void mausoleum_create(int32_t x, int32_t y, int32_t main_building_id);
void mausoleum_part_place_images(int32_t building_id);
void mausoleum_images_refresh(int32_t building_id);
bool mausoleum_placement_check(int32_t grid_offset);
// One of the three monument slots holds a model (the city's slot, else the mission's list) whose model
// flag is set.
bool monument_any_slot_model_flagged();
