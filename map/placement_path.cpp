// Road and canal placement paths: the crossing tests, the two floods and the walk that lays the tiles.
#include "map/placement_path.h"

#include "gfx/sprite_archive.h"
#include "map/construction_state.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "map/route_search.h"
#include "map/tile_match.h"
#include "map/tile_setters.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/flood.h"

#include <cstring>

namespace
{

// Finds and lays routes for dragged roads and canals. A flood first fills route_distance_grid
// outward from the start tile; placement_path_build then walks back from the end over falling
// distances, counting or laying tiles, so it needs a flood of the same start and mode before it.
// In that grid 0 means not reached and -1 refused, and both stop the walk. Where a road meets a
// canal or a bank, the crossing tests read the tile's picture and its neighbours, turned by the
// view orientation.
constexpr int32_t GROUP_CANAL = 506;
constexpr int32_t GROUP_FLOODPLAIN = 528;
constexpr int32_t GROUP_PAVED_ROAD = 530;
constexpr int32_t GROUP_ROAD = 540;
constexpr int32_t GROUP_FLOODPLAIN_ROAD = 548;
constexpr int32_t GROUP_PLAZA = 437;

// Canal pieces 0..47 (the dry half mapped onto the wet one): 0 straight along one axis, 1 along the
// other, 2 a corner, junction or end.
// clang-format off
constexpr uint8_t canal_piece_class[48] = {
    0, 1, 2, 2, 2, 2, 1, 0, 1, 0, 2, 2, 2, 2, 2, 0, 1, 0, 1, 0, 1, 0, 1, 2,
    2, 2, 2, 1, 0, 1, 0, 2, 2, 2, 2, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
};
// Classes for the picture of a crossing: 0 and 1 depend on paving, 2 and 3 do not, and 4 falls to
// the default in road_canal_crossing_image_offset.
constexpr uint8_t canal_crossing_class[48] = {
    0, 1, 4, 4, 4, 4, 1, 0, 1, 0, 4, 4, 4, 4, 4, 0, 1, 0, 1, 0, 1, 2, 3, 4,
    4, 4, 4, 3, 2, 3, 2, 4, 4, 4, 4, 4, 2, 3, 2, 3, 2, 3, 0, 1, 0, 1, 0, 1,
};
// clang-format on

// Tiles that block both floods outright.
constexpr uint32_t FLOOD_BLOCKING_BITS =
    TERRAIN_TREES | TERRAIN_FROM_FILE_10 | TERRAIN_REEDS | TERRAIN_DUNES | TERRAIN_MONUMENT_SITE;

// The flood counts from SIDE_NORTH to SIDE_WEST, so the four must stay consecutive with these two
// at the ends.
enum NeighbourSide { SIDE_NORTH, SIDE_EAST, SIDE_SOUTH, SIDE_WEST };

bool in_square(int32_t o)
{
    return o >= 0 && o < MAP_GRID_CELLS;
}

uint32_t terrain_at(int32_t o)
{
    return in_square(o) ? terrain_grid[o] : TERRAIN_OFFMAP_WORD;
}

bool has_road(int32_t o)
{
    return (terrain_at(o) & TERRAIN_ROAD) != 0;
}

bool has_canal(int32_t o)
{
    return (terrain_at(o) & TERRAIN_CANAL) != 0;
}

// Gives 0 for tiles without a building and for offsets outside the grid.
int32_t building_type_at(int32_t o)
{
    if (!in_square(o) || building_grid[o] <= 0)
        return 0;
    return building_get(building_grid[o]).type;
}

// The view turned a quarter makes the map's axes swap on screen; the piece classes are screen classes.
int32_t axis_flip(int32_t e)
{
    int32_t orientation = map_view_record.orientation;
    return orientation == 2 || orientation == 6 ? 1 - e : e;
}

// Canal piece index of the tile's picture, -1 when it is none.
int32_t canal_piece_index(int32_t o)
{
    int32_t i = image_grid[o] - sprite_group_first_image(GROUP_CANAL);
    // Folds 48..95 onto 0..47, so picture 53 reads as piece 5; 96 and above still end up out of
    // range and give -1.
    if (i >= 48)
        i -= 48;
    return i >= 0 && i <= 47 ? i : -1;
}

bool in_edge_band(int32_t o)
{
    // Column and row here count over the whole grid, not from the first map tile.
    return map_in_edge_band(o % MAP_GRID_SIZE, o / MAP_GRID_SIZE, 3);
}

int32_t neighbour_offset(int32_t o, int32_t side)
{
    switch (side) {
    case SIDE_NORTH:
        return o - MAP_GRID_SIZE;
    case SIDE_EAST:
        return o + 1;
    case SIDE_SOUTH:
        return o + MAP_GRID_SIZE;
    default:
        return o - 1;
    }
}

// The start has its own rules: a canal may begin on tiles that neighbour_blocked would not let it
// enter.
bool start_allowed(int32_t t, int32_t mode, bool game_flood)
{
    uint32_t terrain = terrain_grid[t];
    uint8_t v = land_routing_grid[t];
    bool blocked = (terrain & FLOOD_BLOCKING_BITS) || v == LAND_ROUTE_BLOCKED ||
                   ((terrain & TERRAIN_CANAL) && !canal_piece_crossable_by_road(t));
    if (blocked) {
        if (mode == PLACEMENT_PATH_ROAD)
            return false;
        // A blocked start is open to canals only, and only on a canal tile, a water lift or a
        // BUILD_NO_ACCESS building, so that a new canal can join them.
        int32_t type = building_type_at(t);
        if (!(terrain & TERRAIN_CANAL) && type != BUILD_WATERLIFT && type != BUILD_NO_ACCESS)
            return false;
    }
    if (v == LAND_ROUTE_ROUGH)
        return false;
    if (v == LAND_ROUTE_BANK_CROSSING && (mode == PLACEMENT_PATH_CANAL || !bank_piece_crossable_by_road(t)))
        return false;
    if ((terrain & TERRAIN_ROAD) && mode == PLACEMENT_PATH_CANAL && !road_piece_crossable_by_canal(t))
        return false;
    if (game_flood && in_edge_band(t))
        return false;
    return true;
}

// Whether the flood may enter neighbour n from the side given; may mark n with -1 instead.
bool neighbour_blocked(int32_t n, int32_t side, int32_t mode, bool game_flood)
{
    uint32_t terrain = terrain_grid[n];
    uint8_t v = land_routing_grid[n];
    // Comes before the routing tests, so a crossable canal tile is entered whatever its land
    // routing value.
    if ((terrain & TERRAIN_CANAL) && canal_piece_crossable_by_road(n))
        return false;
    if (v == LAND_ROUTE_BANK_CROSSING) {
        if (mode == PLACEMENT_PATH_CANAL)
            return true;
        if (bank_piece_crossable_by_road(n))
            return false;
        // Marking with -1 settles the tile for this flood: it is not tested again from another
        // side, and the walk treats it as unreachable.
        route_distance_grid[n] = -1;
        return true;
    }
    if (v == LAND_ROUTE_ROUGH || v == LAND_ROUTE_BLOCKED || (terrain & FLOOD_BLOCKING_BITS))
        return true;
    if (terrain & TERRAIN_BUILDING) {
        // In the game flood a canal may enter such a building from any side, a road from all sides
        // but a step north.
        if (game_flood && building_type_at(n) == BUILD_NO_ACCESS &&
            (mode == PLACEMENT_PATH_CANAL || side != SIDE_NORTH))
            return false;
        if (mode == PLACEMENT_PATH_CANAL) {
            // A canal enters a water lift along one axis only, told by the even or odd routing
            // value: steps up or down need the even one, steps sideways the odd one.
            bool vertical = side == SIDE_NORTH || side == SIDE_SOUTH;
            if ((vertical && v == LAND_ROUTE_WATERLIFT_EVEN) || (!vertical && v == LAND_ROUTE_WATERLIFT_ODD))
                return false;
        }
        return true;
    }
    return false;
}

// Breadth first, so a tile's distance is its fewest steps from the start plus 1. A refused start
// returns false with the grid already cleared, so no older distances remain.
bool flood(int32_t x, int32_t y, int32_t mode, bool game_flood)
{
    int32_t start = map_grid_offset_checked(x, y);
    route_distance_grid_clear();
    route_search_count++;
    route_queue_head = 0;
    route_queue_tail = 0;
    route_search_source = start;
    if (start < 0 || !map_tile_in_rect(x, y) || !start_allowed(start, mode, game_flood))
        return false;
    // The start counts as 1 because 0 stands for not reached.
    route_distance_grid[start] = 1;
    route_queue[route_queue_tail++] = start;
    while (route_queue_head != route_queue_tail) {
        int32_t o = route_queue[route_queue_head];
        // The queue is a ring, so head and tail wrap at ROUTE_QUEUE_SIZE. A tile gets its distance
        // before it is queued and is therefore queued once at most.
        route_queue_head = route_queue_head + 1 == ROUTE_QUEUE_SIZE ? 0 : route_queue_head + 1;
        int32_t d = route_distance_grid[o] + 1;
        for (int32_t side = SIDE_NORTH; side <= SIDE_WEST; side++) {
            int32_t n = neighbour_offset(o, side);
            if (!in_square(n) || route_distance_grid[n] != 0)
                continue;
            if (neighbour_blocked(n, side, mode, game_flood))
                continue;
            if ((terrain_grid[n] & TERRAIN_ROAD) && mode == PLACEMENT_PATH_CANAL &&
                !road_piece_crossable_by_canal(n)) {
                route_distance_grid[n] = -1;
                continue;
            }
            if (game_flood && in_edge_band(n))
                continue;
            route_distance_grid[n] = d;
            route_queue[route_queue_tail] = n;
            route_queue_tail = route_queue_tail + 1 == ROUTE_QUEUE_SIZE ? 0 : route_queue_tail + 1;
        }
    }
    return true;
}

// Directions tried by the walk, by the direction toward the start: the straight ones facing it first.
// clang-format off
constexpr int walk_candidates[8][4] = {
    {DIR_NORTH, DIR_EAST, DIR_WEST, DIR_SOUTH}, {DIR_NORTH, DIR_EAST, DIR_WEST, DIR_SOUTH},
    {DIR_EAST, DIR_SOUTH, DIR_NORTH, DIR_WEST}, {DIR_EAST, DIR_SOUTH, DIR_NORTH, DIR_WEST},
    {DIR_SOUTH, DIR_WEST, DIR_EAST, DIR_NORTH}, {DIR_SOUTH, DIR_WEST, DIR_EAST, DIR_NORTH},
    {DIR_WEST, DIR_NORTH, DIR_SOUTH, DIR_EAST}, {DIR_WEST, DIR_NORTH, DIR_SOUTH, DIR_EAST},
};
// clang-format on

} // namespace

// Only straight pieces can be crossed, and the two neighbours along one axis must be free of road.
bool canal_piece_crossable_by_road(int32_t grid_offset)
{
    if (!in_square(grid_offset))
        return false;
    int32_t i = canal_piece_index(grid_offset);
    if (i < 0 || canal_piece_class[i] == 2)
        return false;
    // Class 0 with orientation 0 checks the left and right neighbours; with orientation 2 the same
    // picture checks those above and below.
    int32_t e = axis_flip(canal_piece_class[i] == 0 ? 1 : 0);
    if (e == 1)
        return !has_road(grid_offset + 1) && !has_road(grid_offset - 1);
    return !has_road(grid_offset - MAP_GRID_SIZE) && !has_road(grid_offset + MAP_GRID_SIZE);
}

// Canal tiles are passed on to the canal test, and tiles that are no bank can be crossed freely.
// Of the bank pictures, four are accepted.
bool bank_piece_crossable_by_road(int32_t grid_offset)
{
    if (!in_square(grid_offset))
        return false;
    if (terrain_grid[grid_offset] & TERRAIN_CANAL)
        return canal_piece_crossable_by_road(grid_offset);
    if (!flood_tile_is_bank(grid_offset))
        return true;
    int32_t p = image_grid[grid_offset] - sprite_group_first_image(GROUP_FLOODPLAIN);
    int32_t e;
    if (p == 48 || p == 52)
        e = 0;
    else if (p == 50 || p == 54)
        e = 1;
    else
        return false;
    e = axis_flip(e);
    int32_t a = e == 0 ? grid_offset + 1 : grid_offset - MAP_GRID_SIZE;
    int32_t b = e == 0 ? grid_offset - 1 : grid_offset + MAP_GRID_SIZE;
    // Tiles the flood has already reached count like road, so a path does not cross a bank right
    // beside itself. The answer thus depends on how far the flood has come.
    auto free_side = [](int32_t n) { return !has_road(n) && !(in_square(n) && route_distance_grid[n] > 0); };
    return free_side(a) && free_side(b);
}

// Chooses the picture group by the kind of road, then accepts straight pieces whose neighbours
// along the checked axis hold no canal.
bool road_piece_crossable_by_canal(int32_t grid_offset)
{
    if (!in_square(grid_offset))
        return false;
    if (building_type_at(grid_offset) == BUILD_NO_ACCESS)
        return true;
    uint32_t terrain = terrain_grid[grid_offset];
    int32_t p;
    if (terrain & TERRAIN_FLOODPLAIN) {
        p = image_grid[grid_offset] - sprite_group_first_image(GROUP_FLOODPLAIN_ROAD);
    } else if (bitfields_grid[grid_offset] & 0x80) {
        // Plaza pictures tell nothing of the road's course, so links and crossings are looked at
        // instead, and the axis test below is skipped.
        p = image_grid[grid_offset] - sprite_group_first_image(GROUP_PLAZA);
        if (p >= 3 || map_road_links_orthogonal(grid_offset) > 2 || map_road_crossing_at(grid_offset))
            return false;
        return true;
    } else {
        int32_t group = map_offset_road_is_paved(grid_offset) ? GROUP_PAVED_ROAD : GROUP_ROAD;
        p = image_grid[grid_offset] - sprite_group_first_image(group);
    }
    int32_t e;
    // Piece 0 with orientation 0 gives 1 and checks above and below; with orientation 2 it turns
    // to 0 and checks left and right.
    if (p == 0 || p == 2 || p == 8 || p == 10)
        e = 1;
    else if (p == 1 || p == 3 || p == 9 || p == 11)
        e = 0;
    else
        return false;
    e = axis_flip(e);
    if (e == 1)
        return !has_canal(grid_offset - MAP_GRID_SIZE) && !has_canal(grid_offset + MAP_GRID_SIZE);
    return !has_canal(grid_offset + 1) && !has_canal(grid_offset - 1);
}

// Gives an offset, not a finished image. A paved road over class 1 gives 43, an unpaved one 16; a
// tile without a canal picture gives 1. No neighbour is read, so no axis_flip is needed.
int32_t road_canal_crossing_image_offset(int32_t grid_offset)
{
    if (!in_square(grid_offset))
        return 1;
    int32_t i = image_grid[grid_offset] - sprite_group_first_image(GROUP_CANAL);
    if (i >= 48)
        i -= 48;
    int32_t cls = i >= 0 && i <= 47 ? canal_crossing_class[i] : 4;
    bool paved = map_offset_road_is_paved(grid_offset);
    switch (cls) {
    case 0:
        return paved ? 42 : 15;
    case 1:
        return paved ? 43 : 16;
    case 2:
        return 36;
    case 3:
        return 16;
    default:
        return 1;
    }
}

// Handles the same four bank pictures that bank_piece_crossable_by_road accepts: 50 becomes 85,
// while 49 comes back unchanged.
int32_t bank_crossing_image_offset(int32_t p)
{
    switch (p) {
    case 48:
        return 84;
    case 50:
        return 85;
    case 52:
        return 86;
    case 54:
        return 87;
    default:
        return p;
    }
}

int32_t canal_image_floodplain_variant(int32_t image)
{
    return image + 21;
}

// Keeps out of the 3 tile edge band and may enter BUILD_NO_ACCESS buildings.
bool placement_path_flood(int32_t x, int32_t y, int32_t mode)
{
    return flood(x, y, mode, true);
}

// Uses the edge band too, but does not spread into BUILD_NO_ACCESS buildings.
bool placement_path_flood_whole_map(int32_t x, int32_t y, int32_t mode)
{
    return flood(x, y, mode, false);
}

// Goes from the end back to the start. False can come after some tiles were laid, and these are
// not taken back here.
bool placement_path_build(int32_t start_x, int32_t start_y, int32_t end_x, int32_t end_y, int32_t kind)
{
    construction_tiles_placed = 0;
    int32_t x = end_x;
    int32_t y = end_y;
    for (int32_t steps = 1; steps < PLACEMENT_WALK_MAX_STEPS; steps++) {
        int32_t o = map_grid_offset_checked(x, y);
        if (o < 0 || !map_tile_in_rect(x, y))
            return false;
        int32_t d = route_distance_grid[o];
        if (d <= 0 && building_type_at(o) != BUILD_NO_ACCESS)
            return false;
        switch (kind) {
        case PLACEMENT_WALK_ROAD:
            if ((terrain_grid[o] & TERRAIN_CANAL) && !canal_piece_crossable_by_road(o))
                return false;
            map_tile_set_road(x, y, 1);
            break;
        case PLACEMENT_WALK_COUNT:
            // Counts both ends, so a path whose start is its end gives 1.
            construction_tiles_placed++;
            break;
        case PLACEMENT_WALK_CANAL:
            if ((terrain_grid[o] & TERRAIN_ROAD) && !road_piece_crossable_by_canal(o))
                return false;
            map_tile_set_canal(x, y, 1, 1);
            break;
        default:
            break;
        }
        // The direction to the start picks the order of tries, which settles the shape when
        // several neighbours are nearer; DIR_NONE means the start has been handled.
        int toward = direction_8way(x, y, start_x, start_y);
        if (toward == DIR_NONE)
            return true;
        bool moved = false;
        for (int dir : walk_candidates[toward]) {
            int32_t n = o + direction_grid_offset(dir);
            if (!in_square(n))
                continue;
            int32_t dn = route_distance_grid[n];
            // Only a reached tile with a smaller distance will do, so the walk cannot circle or
            // enter a tile marked -1.
            if (dn <= 0 || dn >= d)
                continue;
            // Holds for every kind of walk, so a canal or a count also passes over existing canal
            // tiles only where a road could cross.
            if ((terrain_grid[n] & TERRAIN_CANAL) && !canal_piece_crossable_by_road(n))
                continue;
            x += route_direction_steps[static_cast<size_t>(dir)].dx;
            y += route_direction_steps[static_cast<size_t>(dir)].dy;
            moved = true;
            break;
        }
        if (!moved)
            return false;
    }
    // The step limit ran out before the start was reached.
    return false;
}
