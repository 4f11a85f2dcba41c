// Water supply and road networks.
#pragma once

// Tick 7 and after loading: numbers the road networks.
void map_road_networks_update();
// Tick 27: water over the terrain from the water lifts and canals.
void city_water_update();
// Tick 28: wells.
void city_wells_update();
