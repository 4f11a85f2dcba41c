// The construction state globals.
#include "map/construction_state.h"

int32_t construction_type;
uint8_t editor_mode;
int32_t construction_in_progress;
int32_t debug_free_build;
int32_t construction_tiles_placed;
int32_t construction_refunds;
