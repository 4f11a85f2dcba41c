// The sun temple: a monument of parts of several sizes.
#pragma once

#include <cstdint>

// Footprint size of a sun temple part, by its part number.
int32_t sun_temple_part_size(int32_t building_id);
void sun_temple_create(int32_t x, int32_t y, int32_t main_building_id);
void sun_temple_jobs_reset();
void sun_temple_part_place_images(int32_t building_id);
int32_t sun_temple_site_is_free(int32_t grid_offset);
int32_t sun_temple_complete_exists();
// Percent complete (0..100) of the sun temple the building belongs to.
int32_t sun_temple_progress(int32_t building_id);
