// House evolution: each house evolves or declines by the services and goods it has.
#pragma once

#include <cstdint>

// Tick 39.
void house_evolve_all();
// True when the house pays taxes at 110 % of its level's multiplier.
bool house_has_tax_bonus(int32_t building_id);
// The house becomes the level of the house type, keeping its footprint; its pictures are rewritten.
void house_change_level(int32_t building_id, int32_t house_type);
// Nonzero keeps an emptied house at its level: an immigrant moving in does not reset it to level 0.
extern int32_t house_level_freeze;
