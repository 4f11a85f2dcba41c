// The reset of every map grid for a new map or a load.
#pragma once

// Clears every grid, forgets the flood tiles, the pattern counters and the edge markers, marks the cells
// outside the playable diamond, fills the random grid and gives the playable tiles their first ground.
void map_grids_clear_all();
