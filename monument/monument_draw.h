// What the city view hands to the monument code: monument parts, their construction extras and job
// animations, the workers standing on a site, and the placement ghosts of the larger monuments.
#pragma once

#include <cstdint>

// A pyramid part whose construction flag is set, whose linked part is set and whose layer is at most 3:
// it covers the ground in front of it, so the tiles below draw their upper parts early.
bool pyramid_part_covers_ground(int32_t building_id);
// Draws a pyramid part at a tile's screen position, with the figures working on it.
void pyramid_part_draw(int32_t image_id, int32_t x, int32_t y, int32_t building_id);
// Job animations of the sphinx and the sun temple at a tile's screen position.
void sphinx_jobs_draw(int32_t x, int32_t y);
void sun_temple_jobs_draw(int32_t x, int32_t y);
// Stone stacks by progress and the job animations of an obelisk; the sun temple's construction items.
void obelisk_draw_extras(int32_t building_id, int32_t x, int32_t y);
void sun_temple_draw_scaffolds(int32_t building_id, int32_t x, int32_t y);
// Screen position of the tile a figure working on a monument is drawn from.
void monument_figure_position(int32_t figure_id, int32_t *x, int32_t *y);
// The whole placement ghost of a pyramid (183), sun temple (213) or mausoleum (222) at the construction
// tile.
void pyramid_draw_placement_ghost();
void sun_temple_draw_placement_ghost();
void mausoleum_draw_placement_ghost();
