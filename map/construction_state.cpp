// The construction state globals.
#include "map/construction_state.h"

int32_t construction_type;
uint8_t editor_mode;
