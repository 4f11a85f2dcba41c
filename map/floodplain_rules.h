// Flood-plain shape rules: no land tile is left pinched between flood-plain tiles.
#pragma once

// Applies the fill, removal and trim rules over the whole map.
void map_terrain_context_refresh_all();
