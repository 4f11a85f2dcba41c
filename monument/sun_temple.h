// The sun temple: a monument of parts of several sizes.
#pragma once

#include <cstdint>

// Footprint size of a sun temple part, by its part number.
int32_t sun_temple_part_size(int32_t building_id);
// Percent complete (0..100) of the sun temple the building belongs to.
int32_t sun_temple_progress(int32_t building_id);
