// The information overlays' drawing rules: which buildings stay standing, the flat footprint of the
// others, the water shades and desirability pictures, and the order the footprint's flat tiles take.
#include "cityview/city_frame.h"
#include "cityview/overlay_draw.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_store.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "tests/cityview/marker_sprites.h"
#include "tests/cityview/view_fixture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Checks the overlay rules first as plain functions, then through what they draw. The drawing
// tests put one building or plain tile on the map, point the overlay groups at known markers, set
// overlay_id and run either overlay_building_footprint or the whole overlay_footprint_pass. The
// markers found in the back buffer then tell a flat tile from a standing building, whose own
// picture is marker 50. X and Y are the screen point handed to the footprint call, and hits are
// measured from it.
constexpr int32_t X = 300;
constexpr int32_t Y = 300;

TEST(OverlayRules, FlatVariantsShadesAndDesirabilityPictures)
{
    // 3 x 3: the top corner (2, 0) is 0, the rest of the first row 1, the rest of the last column 2.
    const int32_t variants[3][3] = {{1, 3, 3}, {1, 3, 3}, {0, 2, 2}}; // [a][b]
    // Variant 3 is left for tiles neither in row b = 0 nor in column a = 2, such as (1, 1).
    for (int32_t a = 0; a < 3; a++)
        for (int32_t b = 0; b < 3; b++)
            EXPECT_EQ(overlay_flat_variant(a, b, 3), variants[a][b]) << a << "," << b;
    // With size 1, a = 0 is the last column and b = 0 the first row at once, so the corner case
    // must win.
    EXPECT_EQ(overlay_flat_variant(0, 0, 1), 0) << "a single tile is its own top corner";

    // Bit 0x2000 outranks 0x80, so both together (0x2080) still give 2; a bit that has nothing to
    // do with water gives 0.
    const uint32_t shades[][2] = {{0, 0}, {0x80, 1}, {0x2000, 2}, {0x2080, 2}, {0x1, 0}};
    for (const auto &s : shades)
        EXPECT_EQ(overlay_water_shade(s[0]), static_cast<int32_t>(s[1])) << std::hex << s[0];

    // Index 1 belongs to -10 alone: -11 already falls to 0 and -9 rises to 2. Values from 70 up
    // stay at 9, so the index never runs past the tested top picture.
    const int32_t levels[][2] = {{-100, 0}, {-11, 0}, {-10, 1}, {-9, 2}, {0, 2},
                                 {9, 2},    {10, 3},  {69, 8},  {70, 9}, {100, 9}};
    for (const auto &l : levels)
        EXPECT_EQ(overlay_desirability_index(l[0]), l[1]) << "desirability " << l[0];
}

// Besides the listed types, this asks for overlays without a list and for ids outside the range,
// -1 and 50, as well as type 0. All of these must answer false.
TEST(OverlayRules, EachOverlayListsItsBuildings)
{
    // clang-format off
    const struct { int32_t overlay, type; bool listed; } cases[] = {
        {4, BUILD_TEMP_RA_SMALL, true}, {4, BUILD_TEMP_BAST_LARGE, true}, {4, BUILD_SPHINX, true},
        {4, BUILD_SHRINE_GOD3, true}, {4, BUILD_FESTIVAL, true}, {4, BUILD_SCHOOL, false},
        {8, BUILD_FIREHOUSE, true}, {8, BUILD_HOUSE1, false}, {9, BUILD_ENG_POST, true},
        {10, BUILD_COURTHOUSE, true}, {11, BUILD_FESTIVAL, true}, {11, BUILD_JUGGLING_TRAIN, true},
        {14, BUILD_DANCER_TRAIN, true}, {14, BUILD_JUGGLER, false}, {25, BUILD_WAREHOUSE_SPACE, true},
        {42, BUILD_PHYSICIAN, true}, {44, BUILD_LARGE_WELL, true}, {47, BUILD_APOTHECARY, true},
        {48, 170, true}, {48, BUILD_WARSHIP_WHARF, true}, {48, BUILD_MILITARY_ACADEMY3, true},
        {48, BUILD_HOUSE5, false}, {49, BUILD_COURTHOUSE, true},
        {26, BUILD_HOUSE1, false}, {30, BUILD_PREFECTURE, false}, {0, BUILD_PREFECTURE, false},
        {-1, BUILD_PREFECTURE, false}, {50, BUILD_PREFECTURE, false}, {4, 0, false},
    };
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(overlay_lists_type(c.overlay, c.type), c.listed)
            << "overlay " << c.overlay << " type " << c.type;
}

class OverlayDrawTest : public MarkerSpriteTest
{
  protected:
    // The groups are pointed at markers after the base fixture is up. The ranges 1 to 8, from 20
    // and from 30 stay apart from marker 50, which place() gives to the building itself.
    void SetUp() override
    {
        MarkerSpriteTest::SetUp();
        view_fixture_new(MAP_CLASS_56, 0, 640);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        figures_clear_all();
        group_to_markers(OVERLAY_FLAT_GROUP, 1); // variants 0..3: markers 1..4, houses 5..8
        group_to_markers(OVERLAY_WATER_GROUP, 20);
        group_to_markers(OVERLAY_WATER_HOUSE_GROUP, 30);
    }
    // Buildings and the overlay are reset here, but not the grids, so tests that change other
    // tiles put them back themselves.
    void TearDown() override
    {
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        overlay_id = 0;
        MarkerSpriteTest::TearDown();
    }
    // A building of size n x n whose draw tile is the returned grid offset.
    int32_t place(int32_t id, int32_t type, int32_t n)
    {
        Building &b = building_get(id);
        // Clears what an earlier case left in the record, the fire timer included; a caller
        // therefore sets its extra fields after this call.
        b = Building{};
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.size = static_cast<uint8_t>(n);
        // House types need a house class as well, so that the record counts as a house.
        if (type >= BUILD_HOUSE_FIRST && type <= BUILD_HOUSE_LAST)
            b.house_class = 1;
        const int32_t o = map_grid_offset(20, 20);
        building_grid[o] = static_cast<int16_t>(id);
        // Adds the building bit and keeps the ground bits; a caller that needs exact ground
        // overwrites the tile afterwards.
        terrain_grid[o] |= TERRAIN_BUILDING;
        // The grid holds the size less one, so a 2 x 2 building has code 1.
        bitfields_grid[o] = static_cast<uint8_t>(n - 1);
        edge_grid[o] = 0x40;
        image_grid[o] = marker(50);
        return o;
    }
};

TEST_F(OverlayDrawTest, AnUnlistedBuildingLiesFlatAndAListedOneStands)
{
    struct Case {
        const char *what;
        int32_t overlay;
        int32_t type;
        int32_t fire_timer;
        // Each entry is marker, x and y relative to (X, Y). For the 2 x 2 prefecture, tile (1, 0)
        // is the top corner: variant 0, marker 1, at 30 * 1 = 30 and 15 * (0 - 1) = -15. Tile (1,
        // 1) is in the last column: variant 2, marker 3, at (60, 0). Houses use the same variants
        // four markers further on.
        std::vector<std::vector<int32_t>> drawn;
    };
    // A 2 x 2 footprint: (a, b) at (30 (a + b), 15 (b - a)).
    const Case cases[] = {
        {"a prefecture under the fire overlay",
         8,
         BUILD_PREFECTURE,
         0,
         {{1, 30, -15}, {2, 0, 0}, {3, 60, 0}, {4, 30, 15}}},
        {"a house uses the house outlines",
         10,
         BUILD_HOUSE3,
         0,
         {{5, 30, -15}, {6, 0, 0}, {7, 60, 0}, {8, 30, 15}}},
        // The footprint picture of size code 1 stands half a tile right and up.
        {"the fire house stands", 8, BUILD_FIREHOUSE, 0, {{50, 30, -15}}},
        {"a burning house stands under the fire overlay", 8, BUILD_HOUSE3, 3, {{50, 30, -15}}},
        {"a burning house lies flat under the crime overlay",
         10,
         BUILD_HOUSE3,
         3,
         {{5, 30, -15}, {6, 0, 0}, {7, 60, 0}, {8, 30, 15}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t o = place(1, c.type, 2);
        // Has to follow place(), which resets the record. Only the fire overlay lets a burning
        // house stand.
        building_get(1).fire_timer = static_cast<int16_t>(c.fire_timer);
        overlay_id = c.overlay;
        TestBackBuffer b(640, 480);
        // The screen point is passed in, so the offset only serves to read the grids and the
        // result does not depend on the camera.
        overlay_building_footprint(1, o, X, Y);
        EXPECT_EQ(hits_from(b, X, Y), c.drawn);
    }
    // Under an overlay that lists neither, the festival square stands, and a street venue stands where
    // its tile is a road or a park and lies flat elsewhere.
    const std::vector<std::vector<int32_t>> flat = {{1, 30, -15}, {2, 0, 0}, {3, 60, 0}, {4, 30, 15}};
    // A standing building is drawn as one picture, not as four tiles.
    const std::vector<std::vector<int32_t>> standing = {{50, 30, -15}};
    const struct {
        int32_t type;
        uint32_t ground;
        bool stands;
    } kept[] = {
        {BUILD_FESTIVAL, 0, true},
        {BUILD_JUGGLER, TERRAIN_ROAD, true},
        {BUILD_JUGGLER, TERRAIN_PARK, true},
        {BUILD_JUGGLER, 0, false},
    };
    for (const auto &c : kept) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " ground " << c.ground);
        // If overlay 8 listed the type, it would stand for that reason and the ground rule would
        // go untested.
        ASSERT_FALSE(overlay_lists_type(8, c.type));
        const int32_t o = place(1, c.type, 2);
        // Assigned rather than added, so the road of one case is gone when the next one tests a
        // park or bare ground.
        terrain_grid[o] = TERRAIN_BUILDING | c.ground;
        overlay_id = 8;
        TestBackBuffer b(640, 480);
        overlay_building_footprint(1, o, X, Y);
        EXPECT_EQ(hits_from(b, X, Y), c.stands ? standing : flat);
    }
}

TEST_F(OverlayDrawTest, TheWaterOverlayShadesPlainTilesAndUnservedBuildings)
{
    const int32_t o = map_grid_offset(22, 22);
    struct Case {
        uint32_t terrain;
        // The expected marker is 20 plus the shade, so shade 2 is marker 22.
        int32_t marker;
    };
    // A plain tile with bit 0x2000 is shade 2 whether or not bit 0x80 is set.
    const Case cases[] = {{0, 20},
                          {TERRAIN_GROUNDWATER, 21},
                          {TERRAIN_WELL_REACH, 22},
                          {TERRAIN_WELL_REACH | TERRAIN_GROUNDWATER, 22}};
    overlay_id = 44;
    for (const Case &c : cases) {
        terrain_grid[o] = c.terrain;
        building_grid[o] = 0;
        bitfields_grid[o] = 0;
        edge_grid[o] = 0x40;
        TestBackBuffer b(640, 480);
        // The pass is called directly here, so the test copies the camera position into the
        // geometry itself before drawing.
        city_view_geometry.camera_column = map_view_record.camera_x;
        city_view_geometry.camera_row = map_view_record.camera_y;
        overlay_footprint_pass();
        int32_t sx, sy;
        city_view_offset_to_screen(o, &sx, &sy);
        // Other plain tiles may show the same marker, so it is not enough that it appears: one hit
        // must lie exactly at this tile's screen position.
        const auto h = hits(b, c.marker);
        EXPECT_TRUE(std::any_of(h.begin(), h.end(), [&](MarkerHit m) { return m.x == sx && m.y == sy; }))
            << "terrain " << std::hex << c.terrain;
    }
    terrain_grid[o] = 0;
}

// The water overlay lets a house with water stand as itself and shades one without; the desirability
// overlay shows a plain tile's value only where it is not 0.
TEST_F(OverlayDrawTest, WateredHousesStandAndPlainTilesShowANonZeroDesirability)
{
    group_to_markers(OVERLAY_DESIRABILITY_GROUP, 60);
    const int32_t o = map_grid_offset(22, 22);
    struct Case {
        const char *what;
        int32_t overlay;
        bool house;
        uint8_t water;
        int8_t desirability;
        // Desirability 5 has index 2 and so marker 62, and -20 has index 0 and marker 60. For a
        // value of 0 the picture that must be missing is 62, which index 2 would have given.
        int32_t drawn, not_drawn;
    };
    const Case cases[] = {
        {"a house with water", 44, true, 1, 0, 50, 30},
        {"a house without water", 44, true, 0, 0, 30, 50},
        {"a plain tile of desirability 0", 26, false, 0, 0, 50, 62},
        {"a plain tile of desirability 5", 26, false, 0, 5, 62, 50},
        {"a plain tile of desirability -20", 26, false, 0, -20, 60, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        terrain_grid[o] = 0;
        // Takes the house of an earlier case off the tile. Its record stays in slot 1, but no grid
        // entry leads to it.
        building_grid[o] = 0;
        if (c.house) {
            Building &h = building_get(1);
            h = Building{};
            h.state = BUILDING_STATE_IN_USE;
            h.type = BUILD_HOUSE1;
            h.size = 1;
            h.house_class = 1;
            // The only field that differs between the two house cases: 1 lets the house stand, 0
            // shades it with marker 30.
            h.water_sup = c.water;
            building_grid[o] = 1;
            terrain_grid[o] = TERRAIN_BUILDING;
        }
        bitfields_grid[o] = 0;
        edge_grid[o] = 0x40;
        // This test gives marker 50 to this tile alone, so finding it anywhere means the tile was
        // drawn as itself.
        image_grid[o] = marker(50);
        desirability_grid[o] = c.desirability;
        overlay_id = c.overlay;
        TestBackBuffer b(640, 480);
        city_view_geometry.camera_column = map_view_record.camera_x;
        city_view_geometry.camera_row = map_view_record.camera_y;
        overlay_footprint_pass();
        EXPECT_FALSE(hits(b, c.drawn).empty());
        // Checks that the two pictures exclude each other, and the shade is not simply drawn over
        // the tile's own picture.
        EXPECT_TRUE(hits(b, c.not_drawn).empty());
    }
    // These grids are not reset by this fixture's TearDown.
    terrain_grid[o] = 0;
    building_grid[o] = 0;
    desirability_grid[o] = 0;
}

} // namespace
