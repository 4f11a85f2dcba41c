// Health and disease.
#pragma once

#include <cstdint>

// Month end: city health, house risks and outbreaks.
void health_update_month();

// The plague walker's step at (x, y): houses around it may be struck by disease.
void disease_strike_houses_in_area(int32_t x, int32_t y);
