// Building footprints: writing, removing, rubble, origin lookup and the placement and shore tests.
#include "cityview/city_view.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map_fixture.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "sim/flood.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

int32_t make_building(int32_t id, int32_t type, int32_t x, int32_t y, int32_t size)
{
    Building &b = g_buildings[id];
    b = Building{};
    b.state = BUILDING_STATE_IN_USE;
    b.type = static_cast<int16_t>(type);
    b.x = static_cast<int16_t>(x);
    b.y = static_cast<int16_t>(y);
    b.size = static_cast<uint8_t>(size);
    b.grid_offset = map_grid_offset(x, y);
    if (id > highest_building_id)
        highest_building_id = id;
    return id;
}

void clear_buildings()
{
    std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
    highest_building_id = 0;
}

struct TileState {
    uint32_t terrain;
    int16_t building;
    uint8_t bitfields;
    uint8_t rubble;
};

std::vector<TileState> tiles_of(int32_t x, int32_t y, int32_t w, int32_t h)
{
    std::vector<TileState> out;
    for (int32_t i = -1; i <= h; i++) {
        for (int32_t j = -1; j <= w; j++) {
            int32_t o = map_grid_offset(x + j, y + i);
            out.push_back({terrain_grid[o], building_grid[o], bitfields_grid[o], rubble_type_grid[o]});
        }
    }
    return out;
}

bool operator==(const TileState &a, const TileState &b)
{
    return a.terrain == b.terrain && a.building == b.building && a.bitfields == b.bitfields &&
           a.rubble == b.rubble;
}

} // namespace

// Add then remove, for every size and orientation: the ground bits and marks under the footprint come
// back, the tile is a clean draw tile with a ground picture, and nothing around it changed.
TEST(BuildingFootprint, AddRemoveRoundTrip)
{
    for (int32_t s = 1; s <= 6; s++) {
        for (int32_t orientation = 0; orientation < 8; orientation += 2) {
            SCOPED_TRACE(testing::Message() << "size " << s << " orientation " << orientation);
            map_fixture_new(MAP_CLASS_56);
            clear_buildings();
            view_orientation = orientation;
            int32_t x = 20, y = 22;
            for (int32_t i = 0; i < s; i++) {
                for (int32_t j = 0; j < s; j++) {
                    int32_t o = map_grid_offset(x + j, y + i);
                    terrain_grid[o] = (i + j) % 2 ? TERRAIN_MEADOW : TERRAIN_GROUNDWATER;
                    bitfields_grid[o] = 0x20;
                }
            }
            std::vector<TileState> before = tiles_of(x, y, s, s);
            int32_t id = make_building(7, BUILD_RUIN, x, y, s);
            map_building_tiles_add(id, x, y, s, s, 1234, TERRAIN_BUILDING);
            int32_t draw_tiles = 0;
            for (int32_t i = 0; i < s; i++) {
                for (int32_t j = 0; j < s; j++) {
                    int32_t o = map_grid_offset(x + j, y + i);
                    EXPECT_EQ(building_grid[o], id);
                    EXPECT_EQ(image_grid[o], 1234);
                    EXPECT_EQ(bitfields_grid[o] & 0x0f, s - 1);
                    EXPECT_EQ(edge_grid[o] & 0x3f, 8 * i + j);
                    EXPECT_TRUE(terrain_grid[o] & TERRAIN_BUILDING);
                    draw_tiles += (edge_grid[o] & 0x40) ? 1 : 0;
                }
            }
            EXPECT_EQ(draw_tiles, 1);
            // Removal from any tile of the footprint finds the origin.
            map_building_tiles_remove(id, x + s - 1, y + s - 1);
            EXPECT_TRUE(tiles_of(x, y, s, s) == before);
            for (int32_t i = 0; i < s; i++) {
                for (int32_t j = 0; j < s; j++) {
                    int32_t o = map_grid_offset(x + j, y + i);
                    EXPECT_EQ(edge_grid[o], 0x40);
                    // The ground and meadow passes re-pick the picture; the building's is gone.
                    EXPECT_NE(image_grid[o], 1234);
                }
            }
        }
    }
    view_orientation = 0;
}

TEST(BuildingFootprint, DrawTileOfARectangle)
{
    map_fixture_new(MAP_CLASS_56);
    const int32_t expect[4][2] = {{0, 1}, {0, 0}, {2, 0}, {2, 1}}; // (column, row) of a 3 x 2 footprint
    for (int32_t k = 0; k < 4; k++) {
        view_orientation = 2 * k;
        map_building_tiles_add(0, 10, 20, 3, 2, 5, TERRAIN_ROCK);
        for (int32_t i = 0; i < 2; i++) {
            for (int32_t j = 0; j < 3; j++) {
                bool draw = edge_grid[map_grid_offset(10 + j, 20 + i)] & 0x40;
                EXPECT_EQ(draw, j == expect[k][0] && i == expect[k][1]) << k << " " << j << "," << i;
            }
        }
    }
    view_orientation = 0;
}

TEST(BuildingFootprint, SingleTileAndRemovalWithoutId)
{
    map_fixture_new(MAP_CLASS_56);
    clear_buildings();
    map_building_tiles_add(9, 30, 30, 1, 1, 77, TERRAIN_BUILDING);
    int32_t o = map_grid_offset(30, 30);
    EXPECT_EQ(bitfields_grid[o] & 0x0f, 0);
    EXPECT_EQ(edge_grid[o], 0x40);
    map_building_tiles_remove(0, 30, 30);
    EXPECT_EQ(building_grid[o], 0);
    EXPECT_EQ(terrain_grid[o], 0u);
    EXPECT_EQ(rubble_type_grid[o], 0); // no id, no rubble type
}

TEST(BuildingFootprint, FootprintsLeavingTheRectangleAreNotWritten)
{
    map_fixture_new(MAP_CLASS_56);
    std::vector<uint32_t> before(terrain_grid, terrain_grid + MAP_GRID_CELLS);
    map_building_tiles_add(3, 54, 10, 3, 3, 1, TERRAIN_BUILDING); // last column would be x = 56
    map_building_tiles_add(3, -1, 10, 2, 2, 1, TERRAIN_BUILDING);
    map_building_tiles_add(3, 10, 10, 7, 7, 1, TERRAIN_BUILDING); // larger than the offset table
    map_building_tiles_add_per_tile(3, 10, 55, 1, 2, 1, TERRAIN_BUILDING);
    map_building_tiles_to_rubble(3, 55, 55, 2, 2);
    map_building_tiles_remove(0, 56, 3);
    EXPECT_TRUE(std::vector<uint32_t>(terrain_grid, terrain_grid + MAP_GRID_CELLS) == before);
    map_building_tiles_add(3, 53, 10, 3, 3, 1, TERRAIN_BUILDING); // ends on x = 55: written
    EXPECT_EQ(building_grid[map_grid_offset(55, 12)], 3);
}

TEST(BuildingFootprint, RemovalSpecialCases)
{
    map_fixture_new(MAP_CLASS_56);
    clear_buildings();
    // Bare rock at the origin: nothing happens.
    int32_t id = make_building(4, 60, 10, 10, 2);
    map_building_tiles_add(id, 10, 10, 2, 2, 5, TERRAIN_ROCK);
    map_building_tiles_remove(id, 10, 10);
    EXPECT_EQ(building_grid[map_grid_offset(11, 11)], id);

    // Flood-plain water under the building keeps its bits; open water becomes pure water.
    id = make_building(5, 60, 20, 20, 2);
    terrain_grid[map_grid_offset(20, 20)] = TERRAIN_WATER | TERRAIN_FLOODPLAIN | TERRAIN_MEADOW;
    terrain_grid[map_grid_offset(21, 20)] = TERRAIN_WATER | TERRAIN_OPEN_WATER;
    map_building_tiles_add_oriented_2x2(id, 20, 20, 9);
    map_building_tiles_remove(id, 20, 20);
    EXPECT_EQ(terrain_grid[map_grid_offset(20, 20)], TERRAIN_WATER | TERRAIN_FLOODPLAIN | TERRAIN_MEADOW);
    EXPECT_EQ(terrain_grid[map_grid_offset(21, 20)], TERRAIN_WATER);
    EXPECT_EQ(rubble_type_grid[map_grid_offset(21, 21)], 60);

    // Only tiles carrying the id are taken; a ruin leaves no rubble type.
    id = make_building(6, BUILD_RUIN, 30, 30, 2);
    map_building_tiles_add(id, 30, 30, 2, 2, 5, TERRAIN_BUILDING);
    building_grid[map_grid_offset(31, 31)] = 8;
    map_building_tiles_remove(id, 30, 30);
    EXPECT_EQ(building_grid[map_grid_offset(31, 31)], 8);
    EXPECT_EQ(building_grid[map_grid_offset(30, 31)], 0);
    EXPECT_EQ(rubble_type_grid[map_grid_offset(30, 30)], 0);

    // A farm is taken off as 3 x 3 even from a tile whose size code says otherwise.
    id = make_building(7, BUILD_WHEAT_FARM, 40, 20, 3);
    map_building_tiles_add(id, 40, 20, 3, 3, 5, TERRAIN_BUILDING);
    bitfields_grid[map_grid_offset(40, 20)] &= 0xf0;
    map_building_tiles_remove(id, 40, 20);
    EXPECT_EQ(building_grid[map_grid_offset(42, 22)], 0);

    // A no-access tile taken off a road leaves the road (and a canal) it stood on.
    id = make_building(9, BUILD_NO_ACCESS, 15, 30, 1);
    map_building_tiles_add(id, 15, 30, 1, 1, 5, TERRAIN_BUILDING | TERRAIN_ROAD | TERRAIN_CANAL);
    map_building_tiles_remove(id, 15, 30);
    EXPECT_EQ(terrain_grid[map_grid_offset(15, 30)], static_cast<uint32_t>(TERRAIN_ROAD | TERRAIN_CANAL));
    // Any other building leaves neither.
    id = make_building(10, 60, 17, 30, 1);
    map_building_tiles_add(id, 17, 30, 1, 1, 5, TERRAIN_BUILDING | TERRAIN_ROAD);
    map_building_tiles_remove(id, 17, 30);
    EXPECT_EQ(terrain_grid[map_grid_offset(17, 30)] & TERRAIN_ROAD, 0u);
}

TEST(BuildingFootprint, Rubble)
{
    map_fixture_new(MAP_CLASS_56);
    clear_buildings();
    int32_t id = make_building(3, 60, 20, 20, 2);
    map_building_tiles_add(id, 20, 20, 2, 2, 5, TERRAIN_BUILDING | TERRAIN_ROAD);
    int32_t dry = map_grid_offset(20, 20);
    int32_t open_water = map_grid_offset(21, 20);
    int32_t flooded = map_grid_offset(20, 21);
    terrain_grid[open_water] |= TERRAIN_WATER;
    terrain_grid[flooded] |= TERRAIN_WATER | TERRAIN_FLOODPLAIN;
    damage_grid[dry] = 30;
    map_building_tiles_to_rubble(id, 20, 20, 2, 2);
    EXPECT_EQ(terrain_grid[dry], TERRAIN_RUBBLE);
    EXPECT_EQ(image_grid[dry], sprite_group_first_image(531) + (random_grid[dry] & 7));
    EXPECT_EQ(rubble_type_grid[dry], 60);
    EXPECT_EQ(damage_grid[dry], 0);
    EXPECT_EQ(edge_grid[dry], 0x40);
    EXPECT_EQ(building_grid[dry], 0);
    EXPECT_EQ(terrain_grid[open_water], TERRAIN_WATER);
    // Burning on flooded flood plain must not turn the plain into river: it keeps its flood-plain bit
    // as removal does, so the flood can dry it again.
    EXPECT_EQ(terrain_grid[flooded], TERRAIN_WATER | TERRAIN_FLOODPLAIN);

    id = make_building(4, BUILD_RUIN, 30, 30, 1);
    map_building_tiles_add(id, 30, 30, 1, 1, 5, TERRAIN_BUILDING);
    map_building_tiles_to_rubble(id, 30, 30, 1, 1);
    EXPECT_EQ(rubble_type_grid[map_grid_offset(30, 30)], 0);
}

TEST(BuildingFootprint, OriginLookupStaysOnTheMap)
{
    map_fixture_new(MAP_CLASS_226);
    map_building_tiles_add(3, 40, 50, 4, 4, 1, TERRAIN_BUILDING);
    for (int32_t i = 0; i < 4; i++) {
        for (int32_t j = 0; j < 4; j++) {
            EXPECT_EQ(map_footprint_origin_at(40 + j, 50 + i), map_grid_offset(40, 50));
            EXPECT_EQ(footprint_removal_width, 4);
        }
    }
    // Edge codes from a damaged save at the map corner: the walk stops at the rectangle's edge.
    int32_t corner = map_grid_offset(0, 0);
    bitfields_grid[corner] = 5;
    edge_grid[corner] = 0x3f;
    EXPECT_EQ(map_footprint_origin_at(0, 0), corner);
    map_building_tiles_remove(0, 0, 0);
    EXPECT_EQ(map_footprint_origin_at(-1, 0), -1);
}

TEST(BuildingFootprint, PlacementTest)
{
    map_fixture_new(MAP_CLASS_56);
    const uint32_t forbidden = 0xffffffff;
    EXPECT_EQ(map_footprint_is_free(20, 20, 3, 3, forbidden, 0, 0), 1);
    // Keeps 3 tiles from the rectangle's edges and out of the diamond's 3-tile band.
    EXPECT_EQ(map_footprint_is_free(2, 27, 1, 1, forbidden, 0, 0), 0);
    EXPECT_EQ(map_footprint_is_free(5, 25, 1, 1, forbidden, 0, 0), 1);
    EXPECT_EQ(map_footprint_is_free(3, 25, 1, 1, forbidden, 0, 0), 0); // diagonal 2 of the band
    EXPECT_EQ(map_footprint_is_free(4, 25, 1, 1, forbidden, 0, 0), 0); // diagonal 3, the band's last
    // Off-map cells are refused through the forbidden mask only.
    EXPECT_EQ(map_footprint_is_free(4, 4, 1, 1, TERRAIN_OFFMAP, 0, 0), 0);
    EXPECT_EQ(map_footprint_is_free(4, 4, 1, 1, 0, 0, 0), 1); // outside the diamond, not in its band
    // Half on flood plain is refused even where flood plain is allowed.
    for (int32_t i = 0; i < 2; i++)
        terrain_grid[map_grid_offset(30, 30 + i)] = TERRAIN_FLOODPLAIN;
    EXPECT_EQ(map_footprint_is_free(30, 30, 2, 2, forbidden, 0, 1), 0);
    EXPECT_EQ(map_footprint_is_free(30, 30, 1, 2, forbidden, 0, 1), 1);
    EXPECT_EQ(map_footprint_is_free(30, 30, 1, 2, forbidden, 0, 0), 0);
    // Bits that never block, the monument-site bit that always does, figures and the expected picture.
    terrain_grid[map_grid_offset(22, 22)] = TERRAIN_MEADOW | TERRAIN_GROUNDWATER | TERRAIN_WELL_REACH;
    EXPECT_EQ(map_footprint_is_free(22, 22, 1, 1, forbidden, 0, 0), 1);
    terrain_grid[map_grid_offset(22, 22)] = TERRAIN_MONUMENT_SITE;
    EXPECT_EQ(map_footprint_is_free(22, 22, 1, 1, 0, 0, 0), 0);
    figure_grid[map_grid_offset(23, 22)] = 5;
    EXPECT_EQ(map_footprint_is_free(23, 22, 1, 1, 0, 0, 0), 0);
    image_grid[map_grid_offset(24, 22)] = 41;
    EXPECT_EQ(map_footprint_is_free(24, 22, 1, 1, 0, 42, 0), 1);
    EXPECT_EQ(map_footprint_is_free(24, 22, 1, 1, 0, 41, 0), 0);
}

TEST(BuildingFootprint, PreviewTests)
{
    map_fixture_new(MAP_CLASS_56);
    preview_footprint_ok = 0;
    // Orientation 4 moves the anchor up and left by size - 1.
    map_view_record.orientation = 4;
    EXPECT_EQ(construction_footprint_check_floodplain(2, 21, 21, 0xffff, 0, 0), 1);
    EXPECT_EQ(preview_footprint_ok, 1);
    EXPECT_TRUE(bitfields_grid[map_grid_offset(20, 20)] & 0x10);
    EXPECT_FALSE(bitfields_grid[map_grid_offset(22, 22)] & 0x10);
    terrain_grid[map_grid_offset(30, 30)] = TERRAIN_TREES;
    EXPECT_EQ(construction_footprint_check_margin(1, 30, 30, TERRAIN_TREES, 0), 0);
    EXPECT_EQ(construction_footprint_check_margin(1, 30, 30, TERRAIN_ROCK, 0), 1);
    map_view_record.orientation = 0;
    EXPECT_EQ(construction_footprint_check_floodplain(7, 21, 21, 0xffff, 1, 0), 0);
}

// The flood-plain preview keeps 3 tiles from every edge of the map's rectangle (it looks at no diamond
// band), and refuses flood plain unless the type may stand on it.
TEST(BuildingFootprint, FloodPlainPreviewKeepsThreeTilesFromTheRectangle)
{
    map_fixture_new(MAP_CLASS_56);
    const struct {
        int32_t x, y;
        int32_t ok;
    } cases[] = {{2, 27, 0}, {3, 27, 1}, {52, 27, 1}, {53, 27, 0},
                 {27, 2, 0}, {27, 3, 1}, {27, 52, 1}, {27, 53, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(construction_footprint_check_floodplain(1, c.x, c.y, 0, 1, 0), c.ok);
    }
    terrain_grid[map_grid_offset(30, 30)] = TERRAIN_FLOODPLAIN;
    EXPECT_EQ(construction_footprint_check_floodplain(1, 30, 30, 0, 1, 0), 0);
    EXPECT_EQ(construction_footprint_check_floodplain(1, 30, 30, 0, 1, 1), 1);
}

TEST(BuildingFootprint, ShoreFits)
{
    map_fixture_new(MAP_CLASS_56);
    // Water rows 18 and 19 (and beyond) north of a 3 x 3 dock site at (20, 20).
    for (int32_t y = 16; y <= 20; y++)
        for (int32_t x = 16; x <= 26; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    EXPECT_EQ(map_shore_fit_3x3(20, 20, 0), 0);
    EXPECT_EQ(shore_fit_pattern, 0);
    EXPECT_EQ(shore_fit_orientation, 0);
    // A road on a water cell is one obstacle, not a refusal.
    terrain_grid[map_grid_offset(21, 20)] |= TERRAIN_ROAD;
    EXPECT_EQ(map_shore_fit_3x3(20, 20, 0), 1);
    EXPECT_EQ(map_shore_fit_2x2(20, 20, 0, 0), 1);
    map_view_record.orientation = 2;
    EXPECT_EQ(map_shore_fit_2x2(20, 20, 0, 0), 1);
    EXPECT_EQ(shore_fit_orientation, 3);
    map_view_record.orientation = 0;
    // Dry land all round: nothing fits.
    EXPECT_EQ(map_shore_fit_3x3(30, 35, 0), 999);
    EXPECT_EQ(map_shore_fit_2x2(54, 54, 0, 0), 999); // leaves the rectangle
    EXPECT_EQ(map_shore_orientation_2x2(20, 20), 0);
    EXPECT_EQ(map_shore_orientation_2x2(30, 35), 999);
}

// The 2 x 2 shore fit on a straight shore (water rows to y = 20, the fit at (20, 20) with its water row on
// top): what a water cell may carry and the flood-bank rules of its cells. A bank water cell sets the
// fit's state to bank and an open water cell to open water; neither kind passes once the other has.
TEST(BuildingFootprint, ShoreFitObstaclesAndFloodBanks)
{
    // Footprint cells by (dx, dy) from (20, 20): (0, 0) and (1, 0) water, (0, 1) and (1, 1) land.
    struct Case {
        const char *what;
        std::vector<std::pair<int32_t, int32_t>> cells;
        uint32_t bits;   // added to the cells' terrain
        bool bank;       // the cells are flood-reached bank tiles
        int32_t bank_ok; // flood_bank_allowed
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"plain shore", {}, 0, false, 0, 0},
        {"trees on a water cell are one obstacle", {{0, 0}}, TERRAIN_TREES, false, 0, 1},
        {"road and trees on a water cell are two", {{0, 0}}, TERRAIN_TREES | TERRAIN_ROAD, false, 0, 2},
        {"a bank land cell on flood plain, allowed", {{0, 1}}, TERRAIN_FLOODPLAIN, true, 1, 0},
        {"a bank land cell on flood plain, not allowed", {{0, 1}}, TERRAIN_FLOODPLAIN, true, 0, 999},
        {"a bank water cell after open water passes as water", {{1, 0}}, 0, true, 0, 0},
        {"a bank water cell first refuses", {{0, 0}}, 0, true, 0, 999},
        {"open water after a bank water cell refuses, even allowed", {{0, 0}}, 0, true, 1, 999},
        {"both water cells on the bank, allowed", {{0, 0}, {1, 0}}, 0, true, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        map_fixture_new(MAP_CLASS_56);
        flood_tiles_reset();
        for (int32_t y = 16; y <= 20; y++)
            for (int32_t x = 16; x <= 26; x++)
                terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
        for (auto [dx, dy] : c.cells) {
            const int32_t cell = map_grid_offset(20 + dx, 20 + dy);
            terrain_grid[cell] |= c.bits;
            if (c.bank) {
                ASSERT_TRUE(flood_tile_record_file(cell, FLOOD_LEVELS, false));
            }
        }
        EXPECT_EQ(map_shore_fit_2x2(20, 20, 0, c.bank_ok), c.result);
    }
    flood_tiles_reset();
}

TEST(BuildingFootprint, OrientedBuildingsAndOffsets)
{
    map_fixture_new(MAP_CLASS_56);
    clear_buildings();
    int32_t id = make_building(2, BUILD_WATERLIFT, 20, 20, 2);
    terrain_grid[map_grid_offset(20, 20)] = TERRAIN_WATER | TERRAIN_OPEN_WATER;
    g_buildings[id].variant = 0;
    EXPECT_EQ(building_front_is_water(id), 0);
    terrain_grid[map_grid_offset(21, 19)] = TERRAIN_WATER;
    EXPECT_EQ(building_front_is_water(id), 1);
    g_buildings[id].variant = 9; // out of range from a damaged save
    EXPECT_EQ(building_front_is_water(id), 0);
    // Each orientation looks at its own two front tiles: water at the second front tile of one
    // orientation is not in front of the next.
    const int32_t front[4][2] = {{-228, -227}, {2, 230}, {456, 457}, {-1, 227}};
    for (int32_t o = 0; o < 4; o++) {
        SCOPED_TRACE(o);
        const int32_t at = g_buildings[id].grid_offset + front[o][1];
        const uint32_t saved = terrain_grid[at];
        terrain_grid[map_grid_offset(21, 19)] = 0;
        terrain_grid[at] = TERRAIN_WATER;
        g_buildings[id].variant = static_cast<uint8_t>(o);
        EXPECT_EQ(building_front_is_water(id), 1);
        g_buildings[id].variant = static_cast<uint8_t>((o + 1) % 4);
        EXPECT_EQ(building_front_is_water(id), 0);
        terrain_grid[at] = saved;
    }
    g_buildings[id].variant = 1;
    view_orientation = 2;
    building_set_oriented_images(id);
    EXPECT_EQ(image_grid[map_grid_offset(21, 21)], sprite_group_first_image(547));
    EXPECT_EQ(terrain_grid[map_grid_offset(20, 20)], TERRAIN_WATER | TERRAIN_OPEN_WATER | TERRAIN_BUILDING);
    EXPECT_EQ(terrain_grid[map_grid_offset(21, 21)], TERRAIN_BUILDING);
    view_orientation = 0;
    map_view_record.orientation = 0;

    EXPECT_EQ(map_offset_9_6(10, 10), map_grid_offset(19, 16));
    EXPECT_EQ(search_result_tile.x, 19);
    map_fixture_new(MAP_CLASS_226);
    EXPECT_EQ(map_offset_9_6(219, 220), -1); // beyond the square
}

TEST(BuildingFootprint, TerrainEqualsAndDistances)
{
    map_fixture_new(MAP_CLASS_56);
    for (int32_t i = 0; i < 2; i++)
        for (int32_t j = 0; j < 2; j++)
            terrain_grid[map_grid_offset(10 + j, 10 + i)] =
                TERRAIN_ROCK | (i ? uint32_t{TERRAIN_MEADOW} : 0u);
    EXPECT_EQ(map_footprint_terrain_equals(10, 10, 2, 2, TERRAIN_ROCK, 1), 1);
    terrain_grid[map_grid_offset(11, 11)] |= TERRAIN_ROCK_KIND;
    EXPECT_EQ(map_footprint_terrain_equals(10, 10, 2, 2, TERRAIN_ROCK, 0), 0);
    EXPECT_EQ(map_footprint_terrain_equals(55, 10, 2, 2, TERRAIN_ROCK, 0), 0);
    route_distance_grid[map_grid_offset(11, 10)] = 9;
    map_footprint_clear_distances(1, 10, 10, 2, 2);
    EXPECT_EQ(route_distance_grid[map_grid_offset(11, 10)], 9);
    map_footprint_clear_distances(0, 10, 10, 2, 2);
    EXPECT_EQ(route_distance_grid[map_grid_offset(11, 10)], 0);
}
