// Stray building bits that the land routing rebuild took off the map during the run.
#pragma once

#include <cstdint>

extern int32_t removed_manmade_tiles;
