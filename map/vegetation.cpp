// Daily regrowth of cut trees and reeds, their pictures, and the search for tiles ready to harvest.

#include "map/vegetation.h"

#include "core/random.h"
#include "gfx/sprite_archive.h"
#include "map/map_rings.h"
#include "map/route_search.h"
#include "map/terrain_images.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/gods.h"
#include "sim/temple_complex.h"

#include <algorithm>

// Once per pass every tree or reed tile below full growth gains a random amount and gets its
// picture picked again, while tiles already full are gathered as targets for working lumber mills
// and reed farms. A route search from those buildings decides the two reachable flags. The harvest
// search returns at once while its flag is 0; otherwise it gathers full-grown tiles in a rectangle
// and looks for one that can be reached. Both the pass and the harvest search use
// vegetation_grown_list as scratch space, so its contents mean nothing between calls.
uint8_t trees_reachable;
uint8_t reeds_reachable;
int32_t vegetation_grown_list[VEGETATION_GROWN_LIST_SIZE];

namespace
{

// The top value of the uint8_t growth grid, so growth that is capped at 255 is exactly what counts
// as grown.
constexpr uint8_t GROWN = 255;
// Picture groups.
constexpr int32_t GROUP_TREES_GROWN = 501;
constexpr int32_t GROUP_REEDS_GROWING = 508;
constexpr int32_t GROUP_TREES_GROWING = 509;
constexpr int32_t GROUP_REEDS_GROWN = 529;
// Add-on of the complex of god 0 that speeds up regrowth by a quarter (also held when both add-ons are).
constexpr int32_t REGROWTH_ADDON = 2;
// A harvest search collects at most this many candidates before it searches.
constexpr int32_t HARVEST_BATCH = VEGETATION_GROWN_LIST_SIZE - 1;

int32_t tile_x(int32_t grid_offset)
{
    return grid_offset % MAP_GRID_SIZE - map_view_record.map_start_x;
}

int32_t tile_y(int32_t grid_offset)
{
    return grid_offset / MAP_GRID_SIZE - map_view_record.map_start_y;
}

// Returns a percentage: 125 only when the city has a temple complex, it belongs to god 0 and it
// carries the add-on, otherwise 100.
int32_t growth_multiplier()
{
    const CityRecord &city = city_current();
    if (!city.has_temple_complex || building_temple_god(city.temple_complex_id) != 0)
        return 100;
    return temple_complex_has_addon(city.temple_complex_id, REGROWTH_ADDON) ? 125 : 100;
}

void grow_tile(int32_t o, int32_t base, int32_t multiplier)
{
    // A new random number is drawn for each tile, so neighbours grow at different speeds.
    random_generate();
    // The product is divided last and rounds down: a tree with base 35 and a random digit of 4
    // gains 39, or 39 * 125 / 100 = 48 with the bonus.
    int32_t gain = (random_state.random_a_15 % 10 + base) * multiplier / 100;
    // Without the cap the sum would wrap in the 8-bit grid and an almost grown tile would start
    // over.
    vegetation_growth_grid[o] = static_cast<uint8_t>(std::min(vegetation_growth_grid[o] + gain, 255));
    vegetation_pick_image(o);
}

// A building without workers does not count, so it can never set a reachable flag.
bool working(const Building &b, int type)
{
    return b.state == BUILDING_STATE_IN_USE && b.type == type && b.workers > 0;
}

// Trees at list[0..front), reeds at list[back..VEGETATION_GROWN_LIST_SIZE).
void reachability_search(int32_t front, int32_t back)
{
    int32_t reeds = VEGETATION_GROWN_LIST_SIZE - back;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        // The cheap tests come first and the route search last; once a flag is set, no further
        // search runs for that kind.
        const Building &b = g_buildings[id];
        if (!trees_reachable && front > 0 && working(b, BUILD_LUMBER_MILL) &&
            route_nearest_usage3(b.access_x, b.access_y, vegetation_grown_list, front) > 0)
            trees_reachable = 1;
        if (!reeds_reachable && reeds > 0 && working(b, BUILD_REED_FARM) &&
            route_nearest_usage3(b.access_x, b.access_y, vegetation_grown_list + back, reeds) > 0)
            reeds_reachable = 1;
    }
}

bool all_reeds_around(int32_t o)
{
    return map_count_neighbours_with(TERRAIN_REEDS, o) == 8;
}

// Reeds qualify only when all eight neighbours are reeds too. A tile whose figure_grid entry is a
// figure of the matching harvester type is refused, so a second one is not sent to it; other
// figures do not matter.
bool harvest_candidate(int32_t o, uint32_t mask)
{
    uint32_t t = terrain_grid[o];
    if ((t & TERRAIN_OFFMAP) || !(t & mask) || vegetation_growth_grid[o] != GROWN)
        return false;
    bool reeds = mask == TERRAIN_REEDS;
    if (reeds && !all_reeds_around(o))
        return false;
    int32_t first = figure_grid[o];
    if (first > 0 && first < MAX_FIGURES)
        return figure_get(first)->type != (reeds ? FIG_REED_CUTTER : FIG_LUMBERJACK);
    return true;
}

// Searches the collected candidates; on a hit search_result_tile names the tile.
bool harvest_search(int32_t x, int32_t y, int32_t count)
{
    if (count <= 0)
        return false;
    int32_t found = route_nearest_usage3(x, y, vegetation_grown_list, count);
    if (found <= 0)
        return false;
    // The search result counts from 1, with 0 or less meaning no hit, hence the - 1.
    int32_t o = vegetation_grown_list[found - 1];
    search_result_tile = {tile_x(o), tile_y(o)};
    return true;
}

} // namespace

void vegetation_pick_image(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return;
    int32_t o = grid_offset;
    uint32_t t = terrain_grid[o];
    if (t & TERRAIN_OFFMAP)
        return;
    int32_t r = random_grid[o] & 7;
    bool grown = vegetation_growth_grid[o] == GROWN;
    if (t & TERRAIN_TREES) {
        // The cap at 100 keeps g within 0..2: groundwater 0..33 gives 0, 34..67 gives 1, 68 and up
        // gives 2.
        int32_t g = std::min<int32_t>(groundwater_grid[o], 100) / 34;
        int32_t group = 0;
        int32_t offset = 0;
        if (!grown) {
            group = GROUP_TREES_GROWING;
            offset = r + 8 * g;
        } else {
            int32_t x = tile_x(o);
            int32_t y = tile_y(o);
            // k becomes the largest of rings 3, 2 and 1 that holds only trees or rock, or 0 if
            // none does.
            int32_t k = 0;
            for (int32_t ring = 3; ring >= 1 && k == 0; ring--)
                if (map_ring_all_trees_or_rock(x, y, ring))
                    k = ring;
            group = GROUP_TREES_GROWN;
            // With groundwater 50 and r = 5, k = 1 gives 16 + 8 + 5 = 29, while k = 3 gives 48 + 8
            // + 5 = 61. From k = 2 on, groundwater no longer counts.
            offset = k >= 2 ? 48 + 8 * (k - 2) + r : 16 * g + 8 * k + r;
        }
        image_grid[o] = sprite_group_first_image(group) + offset;
    } else if ((t & TERRAIN_REEDS) && all_reeds_around(o)) {
        // A reed tile on the shore keeps the edge picture its setter chose.
        image_grid[o] = sprite_group_first_image(grown ? GROUP_REEDS_GROWN : GROUP_REEDS_GROWING) + r;
    }
}

void vegetation_grow()
{
    // Cleared before the walk because a set flag stops the collecting of that kind further down.
    trees_reachable = 0;
    reeds_reachable = 0;
    int32_t multiplier = growth_multiplier();
    int32_t front = 0;
    int32_t back = VEGETATION_GROWN_LIST_SIZE;
    int32_t height = map_view_record.map_height;
    int32_t width = map_view_record.map_width;
    for (int32_t y = 0; y < height; y++) {
        for (int32_t x = 0; x < width; x++) {
            int32_t o = map_grid_offset(x, y);
            uint32_t t = terrain_grid[o];
            if (t & TERRAIN_OFFMAP)
                continue;
            // Read before growing, so a tile that reaches 255 in this pass is first listed in the
            // next one.
            bool grown = vegetation_growth_grid[o] == GROWN;
            if (t & TERRAIN_TREES) {
                if (!grown)
                    grow_tile(o, VEGETATION_TREE_GROWTH, multiplier);
                else if (!trees_reachable)
                    vegetation_grown_list[front++] = o;
            } else if (t & TERRAIN_REEDS) {
                if (!grown)
                    grow_tile(o, VEGETATION_REED_GROWTH, multiplier);
                else if (!reeds_reachable)
                    vegetation_grown_list[--back] = o;
            }
            // A tile adds at most one entry, so testing after each tile catches the list when the
            // two ends meet, before either overwrites the other. The full list is searched and
            // then reused.
            if (front >= back) {
                reachability_search(front, back);
                front = 0;
                back = VEGETATION_GROWN_LIST_SIZE;
            }
        }
    }
    // Searches what was collected since the last full list.
    if (front > 0 || back < VEGETATION_GROWN_LIST_SIZE)
        reachability_search(front, back);
}

bool vegetation_update_images(int32_t x, int32_t y, uint32_t mask)
{
    // Changes no picture; it runs the harvest search with the whole map rectangle as its bounds.
    return vegetation_find_harvest_tile(x, y, mask, 0, 0, map_view_record.map_width,
                                        map_view_record.map_height);
}

bool vegetation_find_harvest_tile(int32_t x, int32_t y, uint32_t mask, int32_t x0, int32_t y0, int32_t x1,
                                  int32_t y1)
{
    // A reference, so that the failure path at the end clears the flag of the kind that was
    // searched.
    uint8_t &reachable = mask == TERRAIN_REEDS ? reeds_reachable : trees_reachable;
    if (!reachable)
        return false;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, map_view_record.map_width);
    y1 = std::min(y1, map_view_record.map_height);
    int32_t count = 0;
    for (int32_t ty = y0; ty < y1; ty++) {
        for (int32_t tx = x0; tx < x1; tx++) {
            int32_t o = map_grid_offset(tx, ty);
            if (!harvest_candidate(o, mask))
                continue;
            vegetation_grown_list[count++] = o;
            // Candidates are searched in batches of 3999 to stay inside the list; a hit in one
            // batch ends the scan without looking at later tiles.
            if (count >= HARVEST_BATCH) {
                if (harvest_search(x, y, count))
                    return true;
                count = 0;
            }
        }
    }
    if (harvest_search(x, y, count))
        return true;
    // Later calls for this kind now return at once until vegetation_grow sets the flag again.
    reachable = 0;
    return false;
}
