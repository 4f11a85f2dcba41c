// The city's three monument slots and the release of a monument's construction.
#pragma once

#include <cstdint>

// For a monument main part that a slot names: clears the slot and releases the construction.
void monument_release(int32_t building_id);

// Brings monument slot 0..2 of the scenario up to date.
void monument_slot_check(int32_t slot);

// What the scenario's monuments still need of a building material, in units.
int32_t monument_material_still_needed(int32_t resource);
// The sprites of the scenario's pyramid kinds and of the obelisks.
void pyramid_load_kind_sprites();
void obelisk_load_all_sprites();
// The city's monument slots counted again from the buildings (after a load).
void city_monuments_recount();
