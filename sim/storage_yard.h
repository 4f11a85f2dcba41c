// Storage yards: spaces, stocks and the city's goods counters.
#pragma once

#include <cstdint>

// Recounts the city's stored goods and room from the yards' spaces; tick 16, for the player's city.
void storage_stocks_update();

// The storage yard's step of the daily walker pass.
void storage_yard_generate_walker(int32_t building_id);
