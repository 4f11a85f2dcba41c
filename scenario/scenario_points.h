// Points of the scenario record, in tile coordinates relative to the map rectangle.
#pragma once

#include <cstdint>

// The map entry and exit points; (-1, -1) when the scenario has none.
void scenario_map_entry_point(int32_t *x, int32_t *y);
void scenario_map_exit_point(int32_t *x, int32_t *y);
