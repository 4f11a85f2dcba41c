// The eight directions between neighbouring tiles, their grid-offset and (dx, dy) steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int DIR_NORTH = 0;
inline constexpr int DIR_NORTH_EAST = 1;
inline constexpr int DIR_EAST = 2;
inline constexpr int DIR_SOUTH_EAST = 3;
inline constexpr int DIR_SOUTH = 4;
inline constexpr int DIR_SOUTH_WEST = 5;
inline constexpr int DIR_WEST = 6;
inline constexpr int DIR_NORTH_WEST = 7;
inline constexpr int DIR_COUNT = 8;
// The direction from a tile to itself: no step.
inline constexpr int DIR_NONE = 8;

// Grid-offset step of each direction on the 228-wide grid.
inline constexpr std::array<int32_t, DIR_COUNT> route_direction_offsets = {-228, -227, 1,  229,
                                                                           228,  227,  -1, -229};

struct DirectionStep {
    int32_t dx;
    int32_t dy;
};

// Tile step of each direction; y grows to the south.
inline constexpr std::array<DirectionStep, DIR_COUNT> route_direction_steps = {{
    {0, -1},
    {1, -1},
    {1, 0},
    {1, 1},
    {0, 1},
    {-1, 1},
    {-1, 0},
    {-1, -1},
}};

// Searches that use four directions take them in this order.
inline constexpr std::array<int, 4> route_four_directions = {DIR_NORTH, DIR_EAST, DIR_SOUTH, DIR_WEST};

constexpr bool direction_is_step(int dir)
{
    return dir >= 0 && dir < DIR_COUNT;
}

// The direction back; DIR_NONE stays DIR_NONE.
constexpr int direction_opposite(int dir)
{
    return direction_is_step(dir) ? (dir + 4) % DIR_COUNT : DIR_NONE;
}

// Grid-offset step of a direction; 0 for DIR_NONE and anything that is not a direction.
constexpr int32_t direction_grid_offset(int dir)
{
    return direction_is_step(dir) ? route_direction_offsets[static_cast<std::size_t>(dir)] : 0;
}

// The direction from tile (x1, y1) toward tile (x2, y2), by the signs of the differences: 0..7, or
// DIR_NONE for the same tile.
int direction_8way(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same by slope: a step is diagonal unless one difference is at least four times the other. 0..7;
// the same tile gives 0.
int direction_8way_by_slope(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Sixteen sectors clockwise from north (0), east 4, south 8, west 12; the same tile gives 0.
int direction_16way_by_slope(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Thirty-two sectors of the screen angle for missiles and facing, 0..32; the same tile gives 0.
int direction_32way(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
