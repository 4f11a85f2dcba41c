// Terrain picture passes: which tiles a region pass takes and touches, the ground pass, the whole-map
// square passes, the initial ground pictures and the load conversions.
#include "cityview/city_view.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "sim/flood.h"
#include "terrain_fixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{

constexpr int32_t CX = 28;
constexpr int32_t CY = 28;

bool playable(int32_t x, int32_t y)
{
    return map_tile_in_rect(x, y) &&
           map_inside_playable(x + map_view_record.map_start_x, y + map_view_record.map_start_y);
}

} // namespace

using TerrainImages = TerrainMapTest;

// Each region pass re-pictures every tile of its kind inside the rectangle, and touches nothing beyond
// the one-tile border its setters re-pick (none for the kinds that set one tile only).
TEST_F(TerrainImages, RegionPassesCoverTheRectangle)
{
    struct Case {
        const char *name;
        uint32_t terrain;
        uint8_t bitfields;
        int32_t border;
        std::function<void(int32_t, int32_t, int32_t, int32_t)> pass;
    };
    const Case cases[] = {
        {"trees", TERRAIN_TREES, 0x03, 1, map_tiles_update_region_trees},
        {"rock", TERRAIN_ROCK, 0x83, 1, map_tiles_update_region_rock},
        {"dunes", TERRAIN_DUNES, 0x03, 0, map_tiles_update_region_dunes},
        {"meadow", TERRAIN_MEADOW, 0x03, 1, map_tiles_update_region_meadow},
        {"flood plain", TERRAIN_FLOODPLAIN, 0x03, 1, map_tiles_update_region_floodplain},
        {"reeds", TERRAIN_REEDS, 0x03, 1, map_tiles_update_region_reeds},
        {"rubble", TERRAIN_RUBBLE, 0x03, 0, map_tiles_update_region_rubble},
        {"water", TERRAIN_WATER, 0x03, 1,
         [](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
             map_tiles_update_region_water(x0, y0, x1, y1, 0);
         }},
    };
    const int32_t x0 = 20, y0 = 22, x1 = 25, y1 = 24;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        fill_playable(c.terrain);
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
            if (terrain_grid[o] & TERRAIN_OFFMAP)
                continue;
            image_grid[o] = 1;
            bitfields_grid[o] = c.bitfields;
            edge_grid[o] = 0;
            canal_water_grid[o] = 7;
        }
        Grids before = grids();
        c.pass(x0, y0, x1, y1);
        for (int32_t y = 0; y < map_view_record.map_height; y++) {
            for (int32_t x = 0; x < map_view_record.map_width; x++) {
                int32_t o = at(x, y);
                bool in_rect = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                bool in_reach =
                    x >= x0 - c.border && x <= x1 + c.border && y >= y0 - c.border && y <= y1 + c.border;
                if (in_rect) {
                    EXPECT_TRUE(cell_changed(before, o)) << x << "," << y;
                } else if (!in_reach) {
                    EXPECT_FALSE(cell_changed(before, o)) << x << "," << y;
                }
            }
        }
    }
}

// A rectangle far beyond the map is clipped: on the largest map nothing of the one-cell margin around the
// map rectangle is read as a tile or written.
TEST_F(TerrainImages, RegionPassesClipToTheMap)
{
    map_fixture_new(MAP_CLASS_226);
    const MapViewRecord &v = map_view_record;
    // Every cell of the square, the margin included, carries every kind.
    const uint32_t all = TERRAIN_WATER | TERRAIN_MEADOW | TERRAIN_FLOODPLAIN | TERRAIN_REEDS |
                         TERRAIN_RUBBLE | TERRAIN_DUNES | TERRAIN_TREES | TERRAIN_GROUNDWATER;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        int32_t x = o % MAP_GRID_SIZE - v.map_start_x;
        int32_t y = o / MAP_GRID_SIZE - v.map_start_y;
        if (!map_tile_in_rect(x, y))
            terrain_grid[o] = all;
        else if (!(terrain_grid[o] & TERRAIN_OFFMAP))
            terrain_grid[o] = TERRAIN_GROUNDWATER;
        groundwater_grid[o] = 40;
    }
    Grids before = grids();
    const int32_t lo = -40, hi = 400;
    map_tiles_update_region_trees(lo, lo, hi, hi);
    map_tiles_update_region_water(lo, lo, hi, hi, 0);
    map_tiles_update_region_meadow(lo, lo, hi, hi);
    map_tiles_update_region_floodplain(lo, lo, hi, hi);
    map_tiles_update_region_reeds(lo, lo, hi, hi);
    map_tiles_update_region_rubble(lo, lo, hi, hi);
    map_tiles_update_region_dunes(lo, lo, hi, hi);
    map_tiles_update_region_ground(lo, lo, hi, hi, 0, 0);
    map_tiles_update_all_roads();
    map_tiles_update_walls_all();
    map_tiles_update_rock_all();
    map_tiles_update_park_all();
    map_tiles_update_dunes_all();
    bool inside_changed = false;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        int32_t x = o % MAP_GRID_SIZE - v.map_start_x;
        int32_t y = o / MAP_GRID_SIZE - v.map_start_y;
        if (!map_tile_in_rect(x, y)) {
            ASSERT_FALSE(cell_changed(before, o)) << "margin cell " << o;
        } else if (cell_changed(before, o)) {
            inside_changed = true;
        }
    }
    EXPECT_TRUE(inside_changed);
}

// Groundwater pictures by value, edge code and view orientation, and the deep-groundwater choices.
TEST_F(TerrainImages, GroundwaterPictures)
{
    struct Case {
        const char *name;
        int32_t orientation;
        uint8_t value;
        uint8_t neighbour_value;
        uint32_t neighbour_terrain;
        int32_t group;
        int32_t offset;     // plus the random part below
        int32_t random_mod; // 3: + 12 * (r % 3); 12: + r % 12; 0: none
    };
    const Case cases[] = {
        {"value 40", 0, 40, 40, TERRAIN_GROUNDWATER, 543, 5, 3},
        {"value 0 band", 0, 7, 40, TERRAIN_GROUNDWATER, 543, 0, 3},
        {"edge code 3, view 0", 0, 128 + 3, 40, TERRAIN_GROUNDWATER, 561, 3, 0},
        {"edge code 3, view 2", 2, 128 + 3, 40, TERRAIN_GROUNDWATER, 561, 1, 0},
        {"edge code 1, view 4", 4, 128 + 1, 40, TERRAIN_GROUNDWATER, 561, 5, 0},
        {"edge code 9, view 2", 2, 128 + 9, 40, TERRAIN_GROUNDWATER, 561, 8, 0},
        {"deep beside trees", 0, 90, 90, TERRAIN_TREES, 549, 0, 12},
        {"deep all around", 0, 90, 90, TERRAIN_GROUNDWATER, 550, 0, 12},
        {"deep, shallower around", 0, 100, 40, TERRAIN_GROUNDWATER, 553, 0, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        view_orientation = c.orientation;
        map_view_record.orientation = c.orientation;
        for (int32_t dy = -2; dy <= 2; dy++) {
            for (int32_t dx = -2; dx <= 2; dx++) {
                terrain_grid[at(CX + dx, CY + dy)] = c.neighbour_terrain;
                groundwater_grid[at(CX + dx, CY + dy)] = c.neighbour_value;
            }
        }
        int32_t o = at(CX, CY);
        terrain_grid[o] = TERRAIN_GROUNDWATER;
        groundwater_grid[o] = c.value;
        bitfields_grid[o] = 0x02;
        map_tiles_update_region_ground(CX, CY, CX, CY, 1, 1);
        int32_t r = random_grid[o];
        int32_t extra = c.random_mod == 3 ? 12 * (r % 3) : c.random_mod == 12 ? r % 12 : 0;
        EXPECT_EQ(image_grid[o], picture(c.group, c.offset + extra));
        EXPECT_EQ(bitfields_grid[o] & 0x0f, 0);
        EXPECT_NE(edge_grid[o] & 0x40, 0);
    }
}

// Regression: the deep-groundwater picture tested the surroundings of the centre tile, which always pass
// on that branch; it is each neighbour that must be a monument site or have only ground around it.
TEST_F(TerrainImages, DeepGroundwaterLooksAtEachNeighboursSurroundings)
{
    struct Case {
        const char *name;
        bool rock_two_away;       // rock two tiles east, beside the east neighbour but not the centre
        bool east_column_is_site; // the three neighbours beside the rock
        int32_t group;
    };
    const Case cases[] = {
        {"only groundwater around", false, false, 550},
        {"rock beside a neighbour", true, false, 553},
        {"rock beside site neighbours", true, true, 550},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        for (int32_t dy = -2; dy <= 2; dy++) {
            for (int32_t dx = -2; dx <= 2; dx++) {
                terrain_grid[at(CX + dx, CY + dy)] = TERRAIN_GROUNDWATER;
                groundwater_grid[at(CX + dx, CY + dy)] = 90;
            }
        }
        if (c.rock_two_away)
            terrain_grid[at(CX + 2, CY)] = TERRAIN_ROCK;
        for (int32_t dy = -1; dy <= 1 && c.east_column_is_site; dy++)
            terrain_grid[at(CX + 1, CY + dy)] |= TERRAIN_MONUMENT_SITE;
        int32_t o = at(CX, CY);
        map_tiles_update_region_ground(CX, CY, CX, CY, 1, 1);
        EXPECT_EQ(image_grid[o], picture(c.group, random_grid[o] % 12));
    }
}

// Groundwater next to flood plain takes the flood-plain edge pieces; trees, meadow and the other kinds
// on a groundwater tile keep their own pictures.
TEST_F(TerrainImages, GroundwaterBesideFloodplainAndOtherKinds)
{
    int32_t o = at(CX, CY);
    terrain_grid[o] = TERRAIN_GROUNDWATER;
    groundwater_grid[o] = 60;
    terrain_grid[o - MAP_GRID_SIZE] = TERRAIN_FLOODPLAIN;
    map_tiles_update_region_ground(CX, CY, CX, CY, 1, 1);
    EXPECT_EQ(image_grid[o], picture(528, 48 + 0)) << "flood plain to the north";

    const uint32_t kinds[] = {TERRAIN_TREES, TERRAIN_MEADOW, TERRAIN_DUNES, TERRAIN_ROCK};
    for (uint32_t kind : kinds) {
        SCOPED_TRACE(kind);
        terrain_grid[o] = TERRAIN_GROUNDWATER | kind;
        image_grid[o] = 77;
        map_tiles_update_region_ground(CX, CY, CX, CY, 0, 1);
        EXPECT_EQ(image_grid[o], 77);
    }
}

// With keep set the ground pass changes only groundwater tiles; without, plain ground and meadow are
// cleared and re-laid while trees and roads are left alone.
TEST_F(TerrainImages, GroundPassKeep)
{
    for (int32_t y = 20; y < 36; y++) {
        for (int32_t x = 20; x < 36; x++) {
            int32_t o = at(x, y);
            uint32_t kinds[] = {0, TERRAIN_GROUNDWATER, TERRAIN_MEADOW, TERRAIN_TREES, TERRAIN_ROAD};
            terrain_grid[o] = kinds[(x + 2 * y) % 5];
            groundwater_grid[o] = static_cast<uint8_t>(8 * ((x + y) % 11));
            image_grid[o] = 1;
        }
    }
    Grids before = grids();
    map_tiles_update_region_ground(22, 22, 33, 33, 1, 0);
    for (int32_t y = 0; y < map_view_record.map_height; y++) {
        for (int32_t x = 0; x < map_view_record.map_width; x++) {
            int32_t o = at(x, y);
            bool grown_rect = x >= 21 && x <= 34 && y >= 21 && y <= 34;
            if (grown_rect && terrain_grid[o] == TERRAIN_GROUNDWATER) {
                EXPECT_EQ(image_grid[o] / TERRAIN_GROUP_SPACING, 543) << x << "," << y;
            } else {
                ASSERT_FALSE(cell_changed(before, o)) << x << "," << y;
            }
        }
    }

    map_tiles_update_region_ground(22, 22, 33, 33, 0, 1);
    for (int32_t y = 20; y < 36; y++) {
        for (int32_t x = 20; x < 36; x++) {
            int32_t o = at(x, y);
            bool in_rect = x >= 22 && x <= 33 && y >= 22 && y <= 33;
            int32_t g = image_grid[o] / TERRAIN_GROUP_SPACING;
            // Meadow counts as ground here; the meadow pass that follows gives it grass.
            if (in_rect && (terrain_grid[o] == 0 || terrain_grid[o] == TERRAIN_MEADOW)) {
                EXPECT_TRUE(g == 504 || g == 507) << x << "," << y;
            }
            if (terrain_grid[o] & (TERRAIN_TREES | TERRAIN_ROAD)) {
                EXPECT_EQ(image_grid[o], 1) << x << "," << y;
            }
        }
    }
}

// A flood-bank tile takes its groundwater picture under a road or other ground cover and is skipped only
// under a building; any other tile under that cover is skipped.
TEST_F(TerrainImages, FloodBanksTakeGroundUnlessBuiltOn)
{
    struct Case {
        const char *name;
        bool bank;
        uint32_t cover;
        bool drawn;
    };
    const Case cases[] = {
        {"bank under a road", true, TERRAIN_ROAD, true},
        {"bank under a building", true, TERRAIN_BUILDING, false},
        {"road off the banks", false, TERRAIN_ROAD, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        flood_tiles_reset();
        int32_t o = at(CX, CY);
        if (c.bank)
            flood_tile_record_file(o, FLOOD_LEVELS, false);
        terrain_grid[o] = TERRAIN_GROUNDWATER | c.cover;
        groundwater_grid[o] = 40;
        image_grid[o] = 1;
        map_tiles_update_region_ground(CX, CY, CX, CY, 1, 1);
        EXPECT_EQ(image_grid[o] / TERRAIN_GROUP_SPACING == 543, c.drawn);
        flood_tiles_reset();
    }
}

// On a map of plain ground the ground pass lays 4 x 4 squares only 3 tiles or more from the rectangle's
// edges, outside the diamond's 3-tile band and where no figure stands; tiles of random byte below 16 and
// the edges get single pictures.
TEST_F(TerrainImages, GroundSquaresKeepFromEdges)
{
    fill_playable(0);
    map_tiles_update_region_ground(0, 0, 55, 55, 0, 0);
    std::vector<int32_t> without_figure(std::begin(image_grid), std::end(image_grid));
    // Regression: a figure standing on a tile kept the ground squares off it, so a loaded game re-laid
    // other ground than the set-up had (the animals had moved) and a map's pictures depended on its walkers.
    fill_playable(0);
    figure_grid[at(CX, CY)] = 9;
    map_tiles_update_region_ground(0, 0, 55, 55, 0, 0);
    EXPECT_TRUE(std::equal(without_figure.begin(), without_figure.end(), std::begin(image_grid)));
    figure_grid[at(CX, CY)] = 0;
    const MapViewRecord &v = map_view_record;
    int32_t squares4 = 0;
    for (int32_t y = 0; y < v.map_height; y++) {
        for (int32_t x = 0; x < v.map_width; x++) {
            int32_t o = at(x, y);
            if (!playable(x, y)) {
                EXPECT_EQ(image_grid[o], 0);
                continue;
            }
            int32_t g = image_grid[o] / TERRAIN_GROUP_SPACING;
            int32_t k = image_grid[o] % TERRAIN_GROUP_SPACING;
            ASSERT_TRUE(g == 504 || g == 507) << x << "," << y;
            if (k == 42)
                squares4++;
            bool single = k < 8;
            bool near_edge = x < 3 || y < 3 || x > v.map_width - 4 || y > v.map_height - 4 ||
                             map_in_edge_band(x + v.map_start_x, y + v.map_start_y, 3);
            if (near_edge || random_grid[o] < 16) {
                EXPECT_TRUE(single) << x << "," << y << " picture offset " << k;
            }
            EXPECT_EQ(bitfields_grid[o] & 0x0f, 0);
            EXPECT_NE(edge_grid[o] & 0x40, 0);
        }
    }
    EXPECT_GT(squares4, 0);
}

// A 3 x 3 ground square takes one of its two picture sets by the low bit of its first tile's random byte.
TEST_F(TerrainImages, GroundSquareOfThreeBySeed)
{
    for (uint8_t seed : {uint8_t{40}, uint8_t{41}}) {
        SCOPED_TRACE(int{seed});
        map_fixture_new(MAP_CLASS_56);
        for (int32_t dy = -1; dy <= 3; dy++) {
            for (int32_t dx = -1; dx <= 3; dx++) {
                int32_t o = at(CX + dx, CY + dy);
                bool inside = dx >= 0 && dx < 3 && dy >= 0 && dy < 3;
                terrain_grid[o] = inside ? 0u : uint32_t{TERRAIN_TREES};
                image_grid[o] = inside ? 0 : 1;
                random_grid[o] = 200;
                bitfields_grid[o] = 0;
            }
        }
        random_grid[at(CX, CY)] = seed;
        map_tiles_update_region_ground(CX, CY, CX + 2, CY + 2, 0, 1);
        EXPECT_EQ(image_grid[at(CX, CY)], picture(507, 24 + 9 * (seed & 1)));
    }
}

// A monument-site tile keeps its building and bits under a ground picture; a pyramid tile from stage 11
// up keeps its own picture, and a tile of another building on the site queues the pyramid behind it.
TEST_F(TerrainImages, GroundPassOnMonumentSites)
{
    fill_playable(0);
    int32_t o = at(CX, CY);
    g_buildings[3].state = BUILDING_STATE_IN_USE;
    g_buildings[3].type = BUILD_PYRAMID;
    g_buildings[3].grid_offset = o;
    g_buildings[3].pyramid.tile_mask = 15;
    g_buildings[4].state = BUILDING_STATE_IN_USE;
    g_buildings[4].type = 1;
    highest_building_id = 4;
    terrain_grid[o] = TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;
    building_grid[o] = 3;
    image_grid[o] = 55;

    g_buildings[3].pyramid.stage = 11; // the cornerstone
    map_tiles_update_region_ground(CX, CY, CX, CY, 0, 1);
    EXPECT_EQ(image_grid[o], 55) << "the pyramid draws this tile";

    g_buildings[3].pyramid.stage = 2; // surveyed: ground is drawn under the part
    map_tiles_update_region_ground(CX, CY, CX, CY, 0, 1);
    EXPECT_EQ(image_grid[o] / TERRAIN_GROUP_SPACING, (bitfields_grid[o] & 0x20) ? 504 : 507);
    EXPECT_EQ(building_grid[o], 3);
    EXPECT_EQ(terrain_grid[o] & (TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING),
              uint32_t(TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING));

    // Another building's tile on the site, with a pyramid part 20 cells back over site tiles.
    int32_t t = at(45, 31);
    terrain_grid[t] = TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;
    building_grid[t] = 4;
    terrain_grid[t - 20] = TERRAIN_MONUMENT_SITE;
    terrain_grid[t - 40] = TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;
    building_grid[t - 40] = 3;
    // A queued pyramid has its temple complex traced again at the end of the pass (a size with one).
    g_buildings[3].pyramid.size_index = 3;
    g_buildings[3].x = 10; // its complex runs from (22, 28) over open land
    g_buildings[3].y = 27;
    // The restore walk puts the marker back on the free mortuary temple site.
    const int32_t temple = at(22, 28);
    const int32_t sentinel = 777777;
    image_grid[temple] = sentinel;
    map_tiles_update_region_ground(45, 31, 45, 31, 0, 1);
    EXPECT_NE(image_grid[temple], sentinel);

    // Regression: bare site ground with no building looked back too and queued the pyramid.
    image_grid[temple] = sentinel;
    building_grid[t] = 0;
    terrain_grid[t] = TERRAIN_MONUMENT_SITE;
    map_tiles_update_region_ground(45, 31, 45, 31, 0, 1);
    EXPECT_EQ(image_grid[temple], sentinel);
}

// A farm under the flood: the rising water takes the building bit off its tiles, which keep its id, and
// the drying land finds the farm by that id to stand it again. Regression: the ground pass laid its
// squares and single pictures over those tiles as plain flood plain, writing building id 0 there; a load,
// which draws every picture anew from 0, so dropped a submerged farm's tiles from the building grid.
TEST_F(TerrainImages, GroundPassKeepsTheTilesOfAFarmUnderTheFlood)
{
    fill_playable(TERRAIN_FLOODPLAIN);
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        random_grid[o] = 200; // squares wherever they fit
    const int32_t farm = 5;
    g_buildings[farm].state = BUILDING_STATE_IN_USE;
    g_buildings[farm].type = BUILD_WHEAT_FARM;
    g_buildings[farm].size = 3;
    g_buildings[farm].x = CX;
    g_buildings[farm].y = CY;
    g_buildings[farm].grid_offset = at(CX, CY);
    highest_building_id = farm;
    for (int32_t dy = 0; dy < 3; dy++)
        for (int32_t dx = 0; dx < 3; dx++)
            building_grid[at(CX + dx, CY + dy)] = farm;
    map_tiles_update_region_ground(0, 0, 55, 55, 0, 0);
    for (int32_t dy = 0; dy < 3; dy++)
        for (int32_t dx = 0; dx < 3; dx++) {
            EXPECT_EQ(building_grid[at(CX + dx, CY + dy)], farm) << dx << "," << dy;
            EXPECT_EQ(image_grid[at(CX + dx, CY + dy)], 0) << "the flood plain's pass draws it";
        }
    // The land around it still takes its ground, in squares that stop short of the farm.
    EXPECT_NE(image_grid[at(CX - 1, CY)], 0);
    EXPECT_NE(image_grid[at(CX + 3, CY + 2)], 0);
}

// Rock blocks: ordinary rock forms one 3 x 3 picture, gold rock its own group, gem rock single tiles.
TEST_F(TerrainImages, RockSquares)
{
    struct Case {
        const char *name;
        uint32_t terrain;
        int32_t group;
        bool square;
    };
    const Case cases[] = {
        {"ordinary", TERRAIN_ROCK, 505, true},
        {"gold", TERRAIN_ROCK | 0x100000, 539, true},
        {"gem", TERRAIN_ROCK | 0x200000, 505, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        for (int32_t dy = 0; dy < 3; dy++)
            for (int32_t dx = 0; dx < 3; dx++)
                terrain_grid[at(CX + dx, CY + dy)] = c.terrain;
        map_tiles_update_rock_all();
        int32_t r0 = random_grid[at(CX, CY)];
        for (int32_t dy = 0; dy < 3; dy++) {
            for (int32_t dx = 0; dx < 3; dx++) {
                int32_t o = at(CX + dx, CY + dy);
                if (c.square) {
                    EXPECT_EQ(image_grid[o], picture(c.group, 12 + (r0 & 1)));
                    EXPECT_EQ(bitfields_grid[o] & 0x0f, 2) << "size code of a 3 x 3 picture";
                } else {
                    EXPECT_EQ(image_grid[o], picture(c.group, random_grid[o] & 7));
                }
                EXPECT_EQ(building_grid[o], 0);
            }
        }
    }
}

// Parks: a lone tile by its coordinates, 2 x 2 and 3 x 3 squares by the random byte.
TEST_F(TerrainImages, ParkSquares)
{
    int32_t lone = at(25, 27);
    terrain_grid[lone] = TERRAIN_PARK;
    for (int32_t dy = 0; dy < 2; dy++)
        for (int32_t dx = 0; dx < 2; dx++)
            terrain_grid[at(30 + dx, 20 + dy)] = TERRAIN_PARK;
    for (int32_t dy = 0; dy < 3; dy++)
        for (int32_t dx = 0; dx < 3; dx++)
            terrain_grid[at(30 + dx, 30 + dy)] = TERRAIN_PARK;
    map_tiles_update_park_all();
    EXPECT_EQ(image_grid[lone], picture(328, 1 + 2));
    int32_t r = random_grid[at(30, 20)] & 3;
    int32_t two = r <= 1 ? 6 : r == 2 ? 5 : 4;
    EXPECT_EQ(image_grid[at(31, 21)], picture(328, two));
    EXPECT_EQ(image_grid[at(32, 32)], picture(328, 7));
}

// Dunes: a whole-map pass lays squares; dunes marked by bit 0x80 and dunes on a ramp keep their picture.
TEST_F(TerrainImages, DuneSquares)
{
    for (int32_t dy = 0; dy < 2; dy++)
        for (int32_t dx = 0; dx < 2; dx++)
            terrain_grid[at(CX + dx, CY + dy)] = TERRAIN_DUNES;
    int32_t ramp = at(CX + 5, CY);
    terrain_grid[ramp] = TERRAIN_DUNES | TERRAIN_RAMP;
    image_grid[ramp] = 66;
    map_tiles_update_dunes_all();
    EXPECT_EQ(image_grid[at(CX + 1, CY + 1)], picture(510, 8 + (random_grid[at(CX, CY)] & 3)));
    EXPECT_EQ(image_grid[ramp], 66);
}

// The reset's ground pictures: every playable tile, variant bit by odd random byte; nothing off the map.
TEST_F(TerrainImages, InitialGroundPictures)
{
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        if (terrain_grid[o] & TERRAIN_OFFMAP) {
            EXPECT_EQ(image_grid[o], 0);
            continue;
        }
        int32_t r = random_grid[o];
        EXPECT_EQ(image_grid[o], picture(500, r & 7));
        EXPECT_EQ((bitfields_grid[o] & 0x20) != 0, (r & 1) != 0);
    }
}

// Load conversions: bit 0x10 becomes trees; park pictures give the park bit, but only when the park
// pictures are loaded at all.
TEST_F(TerrainImages, LoadConversions)
{
    int32_t o = at(CX, CY);
    terrain_grid[o] = TERRAIN_FROM_FILE_10 | TERRAIN_MEADOW;
    map_tiles_bit10_to_trees();
    EXPECT_EQ(terrain_grid[o], uint32_t(TERRAIN_TREES | TERRAIN_MEADOW));

    int32_t p = at(CX + 1, CY);
    image_grid[p] = picture(328, 5);
    bitfields_grid[p] = 0x80;
    canal_water_grid[p] = 4;
    terrain_grid[p] = 0;
    map_tiles_park_from_images();
    EXPECT_EQ(terrain_grid[p], uint32_t(TERRAIN_PARK));
    EXPECT_EQ(bitfields_grid[p], 0);
    EXPECT_EQ(canal_water_grid[p], 0);
    EXPECT_EQ(terrain_grid[at(CX + 2, CY)] & TERRAIN_PARK, 0u);

    // No archive loaded: every group reads image 0 and so does every blank picture.
    sprite_group_table[328].first_image = 0;
    image_grid[o] = 0;
    terrain_grid[o] = 0;
    map_tiles_park_from_images();
    EXPECT_EQ(terrain_grid[o], 0u);
}

TEST_F(TerrainImages, NeighbourCounts)
{
    int32_t o = at(CX, CY);
    terrain_grid[o - MAP_GRID_SIZE] = TERRAIN_WATER;
    terrain_grid[o + 1] = TERRAIN_WATER | TERRAIN_FLOODPLAIN;
    terrain_grid[o + MAP_GRID_SIZE + 1] = TERRAIN_FLOODPLAIN;
    terrain_grid[o] = TERRAIN_WATER;
    EXPECT_EQ(map_count_neighbours_with(TERRAIN_WATER, o), 2);
    EXPECT_EQ(map_count_neighbours_with(TERRAIN_WATER | TERRAIN_FLOODPLAIN, o), 3);
    EXPECT_EQ(map_count_neighbours_gained(TERRAIN_WATER, TERRAIN_FLOODPLAIN, o), 1);
    // A corner cell of the square reads its missing neighbours as off-map water.
    EXPECT_EQ(map_count_neighbours_with(TERRAIN_WATER, 0), 8);
}
