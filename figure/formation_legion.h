// Legions of the forts: their creation with a new fort and their look toward new construction.
#pragma once

#include <cstdint>

// The legion of a newly placed fort; the formation id, 0 when every slot is taken.
int32_t formation_create_legion(int32_t fort_building_id);
// Legions resting at their forts within 6 tiles of (x, y) turn to face it.
void formation_legions_look_at(int32_t x, int32_t y);
