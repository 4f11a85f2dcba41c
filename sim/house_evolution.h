// House evolution: each house evolves or declines by the services and goods it has.
#pragma once

#include <cstdint>

// Tick 39.
void house_evolve_all();
// True when the house pays taxes at 110 % of its level's multiplier.
bool house_has_tax_bonus(int32_t building_id);
