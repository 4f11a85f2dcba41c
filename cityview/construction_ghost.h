// The construction ghost: the chosen building drawn at the construction tile, tinted green where a click
// would place it, or its footprint as red and green diamonds where it would not; and the cost label above
// the construction tile.
#pragma once

#include <array>
#include <cstdint>

constexpr int32_t GHOST_MASK_GROUP = 518; // one isometric diamond masked over the back buffer
constexpr int32_t FOOTPRINT_TILES_MAX = 36;
constexpr int32_t BRIDGE_PIECE_LIST_MAX = 40;
// Every ghost shows red while the current city's treasury is at or below this.
constexpr int32_t GHOST_TREASURY_LIMIT = -5000;

// Tiles of an n x n footprint, n = 0..6.
extern const int32_t footprint_tile_count[7];
// Per view orientation / 2, the grid offsets of the tiles of a footprint of up to 6 x 6 relative to the
// construction tile, in drawing order: shells s = 0..5 of (0,s), (s,0), (1,s), (s,1), .., (s,s), so the
// first n * n entries are the n x n footprint.
extern const std::array<std::array<int32_t, FOOTPRINT_TILES_MAX>, 4> footprint_tile_order;
struct FootprintScreenOffset {
    int32_t dx;
    int32_t dy;
};
// Screen offsets of the same tiles from the construction tile's position, in every orientation.
extern const std::array<FootprintScreenOffset, FOOTPRINT_TILES_MAX> footprint_tile_offsets;

// The bridge pieces drawn by the last bridge ghost.
struct BridgePiece {
    int32_t image_id;
    int32_t x;
    int32_t y;
};
struct BridgePieceList {
    BridgePiece pieces[BRIDGE_PIECE_LIST_MAX];
    int32_t count;
};
extern BridgePieceList bridge_piece_list;

// Side 0..3 relative to the view of a map direction 0, 2, 4 or 6.
int32_t view_relative_side(int32_t direction);

// What the last ghost drawn showed: the construction tile it stood on (0 when no ghost was drawn), the
// diamonds it drew red, and the parts it drew green (pictures or diamonds). A ghost with green parts and
// no red one is what a click places.
struct GhostVerdict {
    int32_t grid_offset;
    int32_t red;
    int32_t green;
};
extern GhostVerdict ghost_verdict;

// Once per city frame, after the building tops and before the figures.
void construction_ghost_draw();
// The shore ghosts: a 2 x 2 building (flood plain under water counts as water when asked) and a 3 x 3
// building whose pictures start at the first image of group.
void shore_ghost_draw_2x2(int32_t flood_as_water);
void shore_ghost_draw_3x3(int32_t group);
// Marks the places in front of a landing at (x, y) facing direction where its partner may go; true when
// it marked any. (sx, sy) is the landing's screen position, range the water ahead of it.
bool ferry_partner_hints_draw(int32_t direction, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t range);
