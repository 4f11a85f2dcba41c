// The whole-map picture recompute of the city view.
#pragma once

// Recomputes every tile picture of the map (after a new map, a load, a climate change, a rotation).
void map_terrain_recompute();
