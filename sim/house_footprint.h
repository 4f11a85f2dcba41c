// House footprints: level changes with their pictures, merging four small houses, growing into a larger
// square, splitting and shrinking on decline, vacant plots, and the daily check of a house's position.
#pragma once

#include <cstdint>

// Sprite groups of the house pictures by level, and of the vacant plot.
constexpr int32_t HOUSE_VACANT_PLOT_IMAGE_GROUP = 305;

// The picture of house id at its current level and size: a merged 2x2 house, else the level's picture
// with the variant of the origin tile's random byte.
int32_t house_image_id(int32_t id);
// Sets type and level and rewrites the footprint with the new level's picture (same size and origin).
void house_change_level(int32_t id, int32_t new_type);

// Daily, before the evolve routine: clears house_no_room; a house whose origin tile no longer holds it
// moves to the first tile (row by row) that does, or is destroyed when none does.
void house_position_check(int32_t id);

// Four equal unmerged 1x1 houses below level 10 on the 2x2 block at the house's tile become one merged
// house; 1 when merged.
int32_t house_try_merge(int32_t id);

// Room for a square of n tiles (4, 9 or 16) around the house: 1 with the origin chosen for the growth,
// 0 with house_no_room set.
int32_t house_find_room(int32_t id, int32_t n);
// Splits the larger houses that stand inside the chosen square.
void house_split_blockers(int32_t id, int32_t n);
// Takes in the people and goods of the other houses inside the chosen square; returns the people.
int32_t house_absorb_square(int32_t id, int32_t n);
// Growers: the house moves to the chosen origin on a larger footprint with the people and goods taken in.
void house_grow_to_2x2(int32_t id, int32_t people);
void house_grow_to_3x3(int32_t id, int32_t people);
void house_grow_to_4x4(int32_t id, int32_t people);
// A merge: the house becomes a merged 2x2 house of the same level at its own tile.
void house_merge_2x2(int32_t id, int32_t people);

// Splitting into 1x1 houses, with people and goods shared: a merged house keeps its level, the others
// become level 9.
void house_split_merged(int32_t id);
void house_split_2x2(int32_t id);
void house_split_3x3(int32_t id);
// Shrinking on the top-left square: 3x3 to a 2x2 house of level 13, 4x4 to a 3x3 of level 17.
void house_shrink_3x3(int32_t id);
void house_shrink_4x4(int32_t id);

// The house becomes an empty plot of level 0; a merged house becomes four.
void house_reset_to_vacant_plots(int32_t id);

// Set when a growth moved a house onto a larger footprint; the evolve pass rebuilds the routing grids.
extern int32_t house_footprint_grew;
