// The pieces the construction ghosts share: the frame's construction tile, the red and green diamonds,
// pictures drawn green, and the tile tests placement applies too.
#pragma once

#include "cityview/construction_ghost.h"

#include <cstdint>

// The construction tile of this frame and the state every ghost reads.
struct GhostTile {
    int32_t type;
    int32_t x; // map coordinates
    int32_t y;
    int32_t grid_offset;
    int32_t screen_x; // where the tile's picture stands
    int32_t screen_y;
    bool low_treasury; // the treasury is at or below the limit: everything shows red
};
GhostTile ghost_tile_current();

// The R key: held now and pressed since the last poll (the ghosts that turn read it once a frame).
bool r_key_pressed_since_last_poll();
// One diamond tinted red or green at a screen position.
void ghost_mask_tile(int32_t x, int32_t y, bool red);
// A picture drawn green: its base and, unless base_only, its upper part.
void ghost_picture_green(int32_t image_id, int32_t x, int32_t y, bool base_only = false);
// The n x n footprint from grid offset base, drawn from screen position (x, y) tile by tile, red where
// red_at says so.
int32_t ghost_orientation_index(); // view orientation / 2, 0..3
template <typename RedAt>
void ghost_footprint_tiles(int32_t base, int32_t n, int32_t x, int32_t y, RedAt red_at)
{
    if (n < 0 || n > 6)
        return;
    const auto &order = footprint_tile_order[ghost_orientation_index()];
    for (int32_t k = 0; k < footprint_tile_count[n]; k++)
        ghost_mask_tile(x + footprint_tile_offsets[k].dx, y + footprint_tile_offsets[k].dy,
                        red_at(base + order[k]));
}

// Tile tests.
bool ghost_tile_flooded(int32_t grid_offset); // the flood has reached a tile that is not flood plain
bool ghost_tile_has_figure(int32_t grid_offset);
int32_t ghost_type_picture(int32_t type); // first image of the type's group + its offset

// The ghosts of spans and shores (roads, canals, bridges, docks and wharves, ferry landings).
void road_ghost_draw(const GhostTile &t);
void canal_ghost_draw(const GhostTile &t);
void bridge_ghost_draw(const GhostTile &t);
void ferry_ghost_draw(const GhostTile &t);
