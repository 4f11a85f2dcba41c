// Figures waiting at ferry landings.
#pragma once

#include <cstdint>

// Every figure queued at the landing, and at its partner when it has one, gets back its action and plans
// its route anew.
void ferry_release_queued_figures(int32_t landing_id);
// True while a ferry queue or a ferry boat still holds the figure.
bool figure_is_waiting_for_ferry(int32_t figure_id);
// The nearest tile around (*x, *y) with land routing value 0, 2 or 4 and no building, the tile itself
// first; written back when found. False leaves x and y unchanged.
bool map_nearest_free_land_tile(int32_t *x, int32_t *y);
