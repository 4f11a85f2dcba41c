// House footprints: pictures by level, merging, growing, splitting, shrinking, vacant plots and the
// position check.
#include "sim/house_footprint.h"

#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "sim/building_lifecycle.h"
#include "sim/house_model.h"

#include <algorithm>
#include <iterator>

int32_t house_footprint_grew;

namespace
{

// clang-format off
// Sprite group, offset within it and number of picture variants of each level.
constexpr int16_t house_image_group[HOUSE_LEVEL_COUNT] = {
    295, 295, 296, 296, 297, 297, 298, 298, 299, 299, 300, 300, 301, 301, 302, 302, 303, 303, 304, 304};
constexpr int8_t house_image_offset[HOUSE_LEVEL_COUNT] = {
    0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 0, 1, 0, 1};
constexpr int8_t house_image_variants[HOUSE_LEVEL_COUNT] = {
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1};

// Tiles of a square footprint of 4, 9 or 16 tiles as (dx, dy) from its origin: the 2x2 block, then the
// third column and row, then the fourth (grid-offset steps 0, 1, 228, 229, 2, 230, 458, 457, 456, 3, ...).
constexpr int8_t square_tile_dx[16] = {0, 1, 0, 1, 2, 2, 2, 1, 0, 3, 3, 3, 3, 2, 1, 0};
constexpr int8_t square_tile_dy[16] = {0, 0, 1, 1, 0, 1, 2, 2, 2, 0, 1, 2, 3, 3, 3, 3};
// clang-format on
static_assert(std::size(square_tile_dx) == 16 && std::size(square_tile_dy) == 16);

// Origin candidates of a growth, in the order tried: the house's tile, then up-left, left and up.
constexpr int8_t grow_origin_dx[4] = {0, -1, -1, 0};
constexpr int8_t grow_origin_dy[4] = {0, -1, 0, -1};

// Terrain bits a tile may carry and still count as free land for a growth.
constexpr uint32_t GROW_FREE_BITS = TERRAIN_GROUNDWATER | TERRAIN_MEADOW | TERRAIN_WELL_REACH |
                                    TERRAIN_FLOODPLAIN | TERRAIN_WATER_SUPPLY_REACH | TERRAIN_MONUMENT_SITE;

// The state of one growth: the origin house_find_room chose and the goods house_absorb_square took in.
int32_t grow_origin_x;
int32_t grow_origin_y;
int32_t grow_goods[BUILDING_INVENTORY_SLOTS];

int16_t clamp16(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

int32_t random_byte_at(int32_t grid_offset)
{
    return grid_offset >= 0 && grid_offset < MAP_GRID_CELLS ? random_grid[grid_offset] : 0;
}

// The picture of an unmerged house of the level whose origin tile has the random byte.
int32_t unmerged_image(int32_t level, int32_t random_byte)
{
    return sprite_group_first_image(house_image_group[level]) + house_image_offset[level] +
           (random_byte & (house_image_variants[level] - 1));
}

int32_t merged_image(int32_t level)
{
    return sprite_group_first_image(house_image_group[level]) + (house_image_offset[level] == 0 ? 4 : 5);
}

int32_t vacant_image()
{
    return sprite_group_first_image(HOUSE_VACANT_PLOT_IMAGE_GROUP);
}

// The tile of a square's entry i from origin (x, y): its grid offset, or -1 off the 228 x 228 square.
int32_t square_tile(int32_t x, int32_t y, int32_t i)
{
    return map_grid_offset_checked(x + square_tile_dx[i], y + square_tile_dy[i]);
}

void set_level(Building &b, int32_t type)
{
    b.type = static_cast<int16_t>(type);
    b.sub_type = static_cast<int16_t>(type - BUILD_HOUSE_FIRST);
}

// The house that stands on the tile, or null.
Building *house_on_tile(int32_t grid_offset)
{
    if (grid_offset < 0)
        return nullptr;
    int32_t other = building_grid[grid_offset];
    if (!building_id_valid(other) || g_buildings[other].house_class == 0)
        return nullptr;
    return &g_buildings[other];
}

// Whether the tile may be part of the growing house's square in the pass (1 houses, 2 and free land,
// 3 and parks).
bool grow_tile_qualifies(int32_t id, int32_t grid_offset, int32_t pass)
{
    if (grid_offset < 0)
        return false;
    const uint32_t t = terrain_grid[grid_offset];
    if (t & TERRAIN_BUILDING) {
        int32_t other = building_grid[grid_offset];
        if (other == id)
            return true;
        const Building &o = building_get(other);
        if (o.state == BUILDING_STATE_IN_USE && o.house_class != 0 && o.type <= g_buildings[id].type)
            return true;
    }
    if (pass >= 2 && (t & ~GROW_FREE_BITS) == 0)
        return true;
    return pass >= 3 && !(t & TERRAIN_BUILDING) && (t & TERRAIN_PARK);
}

// Shares the people and goods of a house of edge `size` over size * size new 1x1 houses of the type: the
// house keeps the remainders on its origin tile and new records take the other tiles, row by row.
void split_into_singles(int32_t id, int32_t size, int32_t type)
{
    Building &b = g_buildings[id];
    const int32_t k = size * size;
    const int32_t x = b.x, y = b.y;
    const int16_t people = b.pop;
    int16_t goods[BUILDING_INVENTORY_SLOTS];
    std::copy(std::begin(b.inventory), std::end(b.inventory), goods);

    map_building_tiles_remove(id, x, y);
    set_level(b, type);
    b.size = 1;
    b.house_class = 1;
    b.house_merged = 0;
    b.rome = 0;
    b.pop = static_cast<int16_t>(people / k + people % k);
    for (int32_t i = 0; i < BUILDING_INVENTORY_SLOTS; i++)
        b.inventory[i] = static_cast<int16_t>(goods[i] / k + goods[i] % k);
    const int32_t level = house_level_of(b);
    map_building_tiles_add(id, x, y, 1, 1, unmerged_image(level, random_byte_at(b.grid_offset)),
                           TERRAIN_BUILDING);

    const int32_t owner = b.owner;
    for (int32_t dy = 0; dy < size; dy++) {
        for (int32_t dx = 0; dx < size; dx++) {
            if (dx == 0 && dy == 0)
                continue;
            int32_t piece_id = building_create(owner, type, x + dx, y + dy, 1, 0);
            if (piece_id == 0)
                continue;
            Building &piece = g_buildings[piece_id];
            piece.pop = static_cast<int16_t>(people / k);
            for (int32_t i = 0; i < BUILDING_INVENTORY_SLOTS; i++)
                piece.inventory[i] = static_cast<int16_t>(goods[i] / k);
            map_building_tiles_add(piece_id, x + dx, y + dy, 1, 1,
                                   unmerged_image(level, random_byte_at(piece.grid_offset)),
                                   TERRAIN_BUILDING);
        }
    }
}

// A large house declines onto the top-left square of edge new_size; it keeps p / keep + p mod keep of its
// people and of each goods word, and the freed strip of its old footprint becomes park land.
void shrink(int32_t id, int32_t new_size, int32_t new_type, int32_t keep)
{
    Building &b = g_buildings[id];
    const int32_t old_size = b.size;
    const int32_t x = b.x, y = b.y;
    map_building_tiles_remove(id, x, y);
    set_level(b, new_type);
    b.size = static_cast<uint8_t>(new_size);
    b.house_class = static_cast<uint8_t>(new_size);
    b.house_merged = 0;
    b.rome = 0;
    b.pop = static_cast<int16_t>(b.pop / keep + b.pop % keep);
    for (int16_t &w : b.inventory)
        w = static_cast<int16_t>(w / keep + w % keep);
    map_building_tiles_add(id, x, y, new_size, new_size,
                           unmerged_image(house_level_of(b), random_byte_at(b.grid_offset)),
                           TERRAIN_BUILDING);
    for (int32_t i = new_size * new_size; i < old_size * old_size && i < 16; i++) {
        int32_t o = square_tile(x, y, i);
        if (o >= 0 && building_grid[o] == 0)
            terrain_grid[o] |= TERRAIN_PARK;
    }
    map_tiles_update_park_all();
    map_routing_update_land(x, y, x + old_size - 1, y + old_size - 1, 0);
    map_routing_update_noncitizen(x, y, x + old_size - 1, y + old_size - 1);
}

// Moves the house to the chosen origin on a square of edge size as the level's type, with the people
// and goods the growth took in.
void grow(int32_t id, int32_t size, int32_t type, int32_t image, int32_t people)
{
    Building &b = g_buildings[id];
    set_level(b, type);
    b.size = static_cast<uint8_t>(size);
    b.house_class = static_cast<uint8_t>(size);
    b.pop = clamp16(b.pop + people);
    for (int32_t i = 0; i < BUILDING_INVENTORY_SLOTS; i++)
        b.inventory[i] = clamp16(b.inventory[i] + grow_goods[i]);
    map_building_tiles_remove(id, b.x, b.y);
    b.x = static_cast<int16_t>(grow_origin_x);
    b.y = static_cast<int16_t>(grow_origin_y);
    b.grid_offset = map_grid_offset(grow_origin_x, grow_origin_y);
    map_building_tiles_add(id, b.x, b.y, size, size, image, TERRAIN_BUILDING);
    house_footprint_grew = 1;
}

} // namespace

int32_t house_image_id(int32_t id)
{
    const Building &b = building_get(id);
    const int32_t level = house_level_of(b);
    if (b.house_merged && b.size == 2)
        return merged_image(level);
    return unmerged_image(level, random_byte_at(b.grid_offset));
}

void house_change_level(int32_t id, int32_t new_type)
{
    if (!building_id_valid(id) || !building_type_is_house(new_type))
        return;
    Building &b = g_buildings[id];
    set_level(b, new_type);
    map_building_tiles_add(id, b.x, b.y, b.size, b.size, house_image_id(id), TERRAIN_BUILDING);
}

void house_position_check(int32_t id)
{
    Building &b = g_buildings[id];
    b.house_no_room = 0;
    const int32_t origin = map_grid_offset_checked(b.x, b.y);
    if (origin >= 0 && b.grid_offset == origin && building_grid[origin] == id)
        return;
    static_assert(MAX_BUILDINGS <= INT16_MAX, "building ids fit the grid's cells");
    const auto key = static_cast<int16_t>(id);
    for (int32_t r = 0; r < map_view_record.map_height && r < MAP_GRID_SIZE; r++) {
        // Most rows do not hold the house: a whole row is counted at once, without stopping at a tile.
        const int16_t *row = &building_grid[map_row_first_offset[r]];
        const int32_t tiles = map_row_end_x[r] - map_row_first_x[r];
        int32_t in_row = 0;
        for (int32_t i = 0; i < tiles; i++)
            in_row += row[i] == key;
        if (in_row == 0)
            continue;
        int32_t o = map_row_first_offset[r];
        for (int32_t x = map_row_first_x[r]; x < map_row_end_x[r]; x++, o++) {
            if (building_grid[o] == id) {
                b.grid_offset = o;
                b.x = static_cast<int16_t>(x);
                b.y = static_cast<int16_t>(r);
                return;
            }
        }
    }
    b.state = BUILDING_STATE_DESTROYED;
}

int32_t house_try_merge(int32_t id)
{
    Building &b = g_buildings[id];
    if (b.house_merged || (random_byte_at(b.grid_offset) & 7) >= 5)
        return 0;
    for (int32_t i = 0; i < 4; i++) {
        int32_t o = square_tile(b.x, b.y, i);
        if (o < 0 || !(terrain_grid[o] & TERRAIN_BUILDING))
            return 0;
        if (building_grid[o] == id)
            continue;
        const Building *other = house_on_tile(o);
        if (!other || other->state != BUILDING_STATE_IN_USE || other->type != b.type || other->house_merged)
            return 0;
    }
    grow_origin_x = b.x;
    grow_origin_y = b.y;
    house_merge_2x2(id, house_absorb_square(id, 4));
    return 1;
}

int32_t house_find_room(int32_t id, int32_t n)
{
    Building &b = g_buildings[id];
    for (int32_t pass = 1; pass <= 3; pass++) {
        for (int32_t c = 0; c < 4; c++) {
            const int32_t ox = b.x + grow_origin_dx[c];
            const int32_t oy = b.y + grow_origin_dy[c];
            bool fits = true;
            for (int32_t i = 0; i < n && fits; i++)
                fits = grow_tile_qualifies(id, square_tile(ox, oy, i), pass);
            if (fits) {
                grow_origin_x = ox;
                grow_origin_y = oy;
                return 1;
            }
        }
    }
    b.house_no_room = 1;
    return 0;
}

void house_split_blockers(int32_t id, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        Building *other = house_on_tile(square_tile(grow_origin_x, grow_origin_y, i));
        if (!other || other == &g_buildings[id])
            continue;
        const int32_t other_id = static_cast<int32_t>(other - g_buildings);
        if (other->house_merged)
            house_split_merged(other_id);
        else if (other->size == 2)
            house_split_2x2(other_id);
        else if (other->size == 3)
            house_split_3x3(other_id);
    }
}

int32_t house_absorb_square(int32_t id, int32_t n)
{
    std::fill(std::begin(grow_goods), std::end(grow_goods), 0);
    int32_t people = 0;
    for (int32_t i = 0; i < n; i++) {
        Building *other = house_on_tile(square_tile(grow_origin_x, grow_origin_y, i));
        // A record already taken in on an earlier tile of the square is not counted twice.
        if (!other || other == &g_buildings[id] || other->state == BUILDING_STATE_FREE_ONLY)
            continue;
        for (int32_t k = 0; k < BUILDING_INVENTORY_SLOTS; k++)
            grow_goods[k] += other->inventory[k];
        people += other->pop;
        other->pop = 0;
        other->state = BUILDING_STATE_FREE_ONLY;
    }
    return people;
}

void house_grow_to_2x2(int32_t id, int32_t people)
{
    const int32_t image = unmerged_image(10, random_byte_at(g_buildings[id].grid_offset));
    grow(id, 2, BUILD_HOUSE11, image, people);
}

void house_grow_to_3x3(int32_t id, int32_t people)
{
    grow(id, 3, BUILD_HOUSE15, unmerged_image(14, 0), people);
}

void house_grow_to_4x4(int32_t id, int32_t people)
{
    grow(id, 4, BUILD_HOUSE19, unmerged_image(18, 0), people);
}

void house_merge_2x2(int32_t id, int32_t people)
{
    Building &b = g_buildings[id];
    b.size = 2;
    b.house_class = 2;
    b.house_merged = 1;
    b.pop = clamp16(b.pop + people);
    for (int32_t i = 0; i < BUILDING_INVENTORY_SLOTS; i++)
        b.inventory[i] = clamp16(b.inventory[i] + grow_goods[i]);
    map_building_tiles_remove(id, b.x, b.y);
    map_building_tiles_add(id, b.x, b.y, 2, 2, merged_image(house_level_of(b)), TERRAIN_BUILDING);
}

void house_split_merged(int32_t id)
{
    split_into_singles(id, 2, g_buildings[id].type);
}

void house_split_2x2(int32_t id)
{
    split_into_singles(id, 2, BUILD_HOUSE10);
}

void house_split_3x3(int32_t id)
{
    split_into_singles(id, 3, BUILD_HOUSE10);
}

void house_shrink_3x3(int32_t id)
{
    shrink(id, 2, BUILD_HOUSE14, 6);
}

void house_shrink_4x4(int32_t id)
{
    shrink(id, 3, BUILD_HOUSE18, 8);
}

void house_reset_to_vacant_plots(int32_t id)
{
    if (!building_id_valid(id))
        return;
    Building &b = g_buildings[id];
    set_level(b, BUILD_HOUSE1);
    if (!b.house_merged) {
        if (b.grid_offset >= 0 && b.grid_offset < MAP_GRID_CELLS)
            image_grid[b.grid_offset] = vacant_image();
        return;
    }
    const int32_t x = b.x, y = b.y;
    map_building_tiles_remove(id, x, y);
    b.house_merged = 0;
    b.size = 1;
    b.house_class = 1;
    map_building_tiles_add(id, x, y, 1, 1, vacant_image(), TERRAIN_BUILDING);
    for (int32_t i = 1; i < 4; i++) {
        const int32_t px = x + square_tile_dx[i], py = y + square_tile_dy[i];
        int32_t plot = building_create(b.owner, BUILD_HOUSE1, px, py, 1, 0);
        if (plot != 0)
            map_building_tiles_add(plot, px, py, 1, 1, vacant_image(), TERRAIN_BUILDING);
    }
}
