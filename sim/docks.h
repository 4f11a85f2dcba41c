// Docks, wharves, shipyards and ferries.
#pragma once

// Open-water access of every dock; tick 19.
void docks_update_water_access();
