// Image ids of sprite groups: every picture is the first image of its group plus an offset.
#pragma once

#include <cstdint>

// The global image id of the first image of sprite group `group`.
int32_t sprite_group_first_image(int32_t group);
