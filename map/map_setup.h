// Whole-map set-up passes run by new maps, map files and loaded games.
#pragma once

// Terrain bit 0x20 of every tile whose picture is a park picture (after a load).
void map_tiles_bit20_from_images();
// Terrain bit 0x20 brought up to date over the whole map from the tiles' pictures (after a change of terrain
// in play).
void map_tiles_update_bit20_all();
