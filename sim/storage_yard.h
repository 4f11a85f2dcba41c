// Storage yards: spaces, stocks and the city's goods counters.
#pragma once

// Recounts the city's stored goods and room from the yards' spaces; tick 16, for the player's city.
void storage_stocks_update();
