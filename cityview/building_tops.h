// The tops pass of the city view: upper parts of tiles and buildings, monument parts, building animations,
// bridges, a few fixed decorations, the stock piles of granaries and workshops, and the figures standing on
// each row, row by row from the top so that lower rows cover higher ones.
#pragma once

#include <cstdint>

// Sprite groups of the piles and decorations.
constexpr int32_t GRANARY_PILE_GROUP = 283; // image k - 1: a pile of food kind k
constexpr int32_t DISEASE_MARK_GROUP = 366;
constexpr int32_t BRIDGE_PIECE_GROUP = 560; // image code - 1: bridge piece code 1..
constexpr int32_t STORAGE_YARD_GROUP = 351; // image 17: the yard's roof
constexpr int32_t STORAGE_YARD_ROOF_IMAGE = 17;
constexpr int32_t FORT_GROUP = 335;
constexpr int32_t GRANARY_PILE_PLACES = 8;

// figure_mode is handed to every figure drawn: 0 in the city frame, a figure id in the small view.
void city_view_tops_pass(int32_t figure_mode);
// Draws a frame image at (x + dx, y + dy) less the frame image's own placement offsets.
void building_anim_draw(int32_t image_id, int32_t x, int32_t y, int32_t dx, int32_t dy);
// Frame f (1-based) of the building's animation on its draw tile at (x, y): the per-type rules, else the
// frame picture after the tile's picture placed by the footprint's size code.
void building_anim_frame_draw(int32_t building_id, int32_t image, int32_t f, int32_t size_code, int32_t x,
                              int32_t y);
// The bridge piece of a water tile under a road, raised a tile height; false (nothing drawn) elsewhere.
bool bridge_piece_draw(int32_t grid_offset, int32_t x, int32_t y);
// The food piles of a granary on its draw tile, and the input piles of a workshop.
void granary_piles_draw(int32_t building_id, int32_t grid_offset, int32_t x, int32_t y);
void building_input_piles_draw(int32_t building_id, int32_t x, int32_t y);

// Piles shown for a granary stock: 1 up to 600, one more per 400 up to 8 for 3001..3200; none for 0 or
// more than 3200.
int32_t granary_pile_count(int32_t stock);
// Picture index of a workshop's input pile, (stock - 100) / 100 cut to cap; -1 (no pile) for stock 0.
int32_t input_pile_index(int32_t stock, int32_t cap);
