// The construction ghost's verdicts, read from what it leaves in a white back buffer: red and green
// diamonds where it refuses, the picture drawn green where it accepts.
#include "app/frame.h"
#include "cityview/building_tops.h"
#include "cityview/city_frame.h"
#include "cityview/city_view.h"
#include "cityview/construction_ghost.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "gfx/primitives.h"
#include "map/building_footprint.h"
#include "map/construction.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "map/map_spans.h"
#include "map/road_venue.h"
#include "platform/platform.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/temple_complex.h"
#include "tests/cityview/marker_sprites.h"
#include "tests/cityview/view_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

constexpr uint16_t WHITE = 0xFFFF;
constexpr int32_t MASK_MARKER = 1900;

class GhostTest : public MarkerSpriteTest
{
  protected:
    void SetUp() override
    {
        MarkerSpriteTest::SetUp();
        view_fixture_new(MAP_CLASS_56, 0, 1024);
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
            if (!(terrain_grid[o] & TERRAIN_OFFMAP))
                terrain_grid[o] = 0;
        group_to_markers(GHOST_MASK_GROUP, MASK_MARKER);
        city_current().treasury = 1000;
        construction_type = 0;
        construction_rotation = 0;
        construction_tile_locked = 0;
        preview_footprint_ok = 0;
        construction_in_progress = 0;
        editor_mode = 0;
        view_scrolling = 0;
        construction_needs_clear();
        ferry_pairing_state = FERRY_PAIRING_NONE;
        ferry_site_ok = 0;
        image_last_draw = ImageLastDraw{};
        current_screen_id = SCREEN_ID_CITY;
        aim(28, 28);
    }
    void TearDown() override
    {
        construction_type = 0;
        construction_rotation = 0;
        construction_tile = ConstructionTile{};
        construction_needs_clear();
        ferry_site_ok = 0;
        city_current().treasury = 0;
        MarkerSpriteTest::TearDown();
    }
    // Aims at tile (x, y) and centres the view on it.
    static void aim(int32_t x, int32_t y)
    {
        construction_tile = ConstructionTile{map_grid_offset(x, y), x, y};
        city_view_go_to(construction_tile.grid_offset);
        city_view_geometry.camera_column = map_view_record.camera_x;
        city_view_geometry.camera_row = map_view_record.camera_y;
        view_scrolling = 0;
    }
    // How many footprint tiles of an n x n footprint show a red or a green diamond.
    static int32_t diamonds(const TestBackBuffer &b, int32_t n)
    {
        int32_t count = 0;
        for (uint16_t c : tiles(b, n))
            count += c == DRAW_TINT_RED || c == DRAW_TINT_GREEN;
        return count;
    }
    static void screen_of(int32_t *sx, int32_t *sy)
    {
        city_view_tile_to_screen(construction_tile.x, construction_tile.y, sx, sy);
    }
    // The colour the ghost left on footprint tile k: red, green or untouched white.
    static uint16_t tile(const TestBackBuffer &b, int32_t k)
    {
        int32_t sx, sy;
        screen_of(&sx, &sy);
        return b.at(sx + footprint_tile_offsets[k].dx, sy + footprint_tile_offsets[k].dy);
    }
    static std::vector<uint16_t> tiles(const TestBackBuffer &b, int32_t n)
    {
        std::vector<uint16_t> out;
        for (int32_t k = 0; k < footprint_tile_count[n]; k++)
            out.push_back(tile(b, k));
        return out;
    }
    // The ghost of type at the construction tile into a white buffer; the picture it drew green, 0 none.
    int32_t draw(TestBackBuffer &b, int32_t type)
    {
        fill_rect(0, 0, b.width(), b.height(), WHITE);
        construction_type = type;
        image_last_draw = ImageLastDraw{};
        construction_ghost_draw();
        return image_last_draw.id;
    }
    void terrain_square(int32_t x, int32_t y, int32_t n, uint32_t bits)
    {
        for (int32_t i = 0; i < n; i++)
            for (int32_t j = 0; j < n; j++)
                terrain_grid[map_grid_offset(x + j, y + i)] |= bits;
    }
};

TEST_F(GhostTest, TheTreasuryAtMinusFiveThousandTurnsEveryGhostRed)
{
    group_to_markers(288, 500); // the small temple of Ra, 3 x 3
    TestBackBuffer buffer(1024, 768);
    city_current().treasury = -4999;
    EXPECT_EQ(draw(buffer, BUILD_TEMP_RA_SMALL), marker(500));
    EXPECT_EQ(diamonds(buffer, 3), 0) << "placeable: the picture, no diamonds";
    city_current().treasury = -5000;
    EXPECT_EQ(draw(buffer, BUILD_TEMP_RA_SMALL), 0);
    EXPECT_EQ(tiles(buffer, 3), std::vector<uint16_t>(9, DRAW_TINT_RED));
    // Roads too: one red diamond.
    EXPECT_EQ(draw(buffer, 5), 0);
    EXPECT_EQ(tile(buffer, 0), DRAW_TINT_RED);
}

TEST_F(GhostTest, AFootprintOnFloodPlainAndDryLandAtOnceIsRedAFarmWhollyOnFloodPlainGreen)
{
    group_to_markers(288, 500);
    group_to_markers(306, 520); // flood-plain farm pictures by fertility
    group_to_markers(494, 540); // dry farm
    TestBackBuffer buffer(1024, 768);
    // The temple with its first row on flood plain: free tiles, still refused.
    terrain_square(28, 28, 1, TERRAIN_FLOODPLAIN);
    EXPECT_EQ(draw(buffer, BUILD_TEMP_RA_SMALL), 0);
    EXPECT_EQ(tiles(buffer, 3), std::vector<uint16_t>(9, DRAW_TINT_RED));
    // A farm may stand on flood plain or dry land, but not on both: this was shown as nine green diamonds
    // over a placement that is then refused.
    need_floodplain_or_meadow = 1;
    EXPECT_EQ(draw(buffer, BUILD_BARLEY_FARM), 0);
    EXPECT_EQ(tiles(buffer, 3), std::vector<uint16_t>(9, DRAW_TINT_RED));
    // Wholly on flood plain: green, the flood-plain picture by the average fertility / 14.
    terrain_square(28, 28, 3, TERRAIN_FLOODPLAIN);
    // Soil of fertility 28 all round: the average is (28 + 1) + 1 = 30.
    for (int32_t y = 24; y <= 34; y++)
        for (int32_t x = 24; x <= 34; x++)
            fertility_grid[map_grid_offset(x, y)] = 28;
    EXPECT_EQ(draw(buffer, BUILD_BARLEY_FARM), marker(520 + 2));
    EXPECT_EQ(diamonds(buffer, 3), 0);
    // The temple may not stand on flood plain at all: the tiles there are red.
    need_floodplain_or_meadow = 0;
    EXPECT_EQ(draw(buffer, BUILD_TEMP_RA_SMALL), 0);
    EXPECT_EQ(tiles(buffer, 3), std::vector<uint16_t>(9, DRAW_TINT_RED));
    // A farm without flood plain or meadow near it fails its need.
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        terrain_grid[o] &= ~TERRAIN_FLOODPLAIN;
    need_floodplain_or_meadow = 1;
    EXPECT_EQ(draw(buffer, BUILD_BARLEY_FARM), 0);
    EXPECT_EQ(tiles(buffer, 3), std::vector<uint16_t>(9, DRAW_TINT_RED));
}

// The verdict the ghost leaves is what it drew: the scripted players find a site by it, as a player does by
// the colours.
TEST_F(GhostTest, TheVerdictCountsWhatTheGhostDrewRedAndGreen)
{
    group_to_markers(306, 520);
    TestBackBuffer buffer(1024, 768);
    need_floodplain_or_meadow = 1;
    terrain_square(28, 28, 2, TERRAIN_FLOODPLAIN); // four of the nine tiles
    draw(buffer, BUILD_WHEAT_FARM);
    EXPECT_EQ(ghost_verdict.grid_offset, construction_tile.grid_offset);
    EXPECT_EQ(ghost_verdict.red, 9);
    EXPECT_EQ(ghost_verdict.green, 0);
    terrain_square(28, 28, 3, TERRAIN_FLOODPLAIN);
    draw(buffer, BUILD_WHEAT_FARM);
    EXPECT_EQ(ghost_verdict.red, 0);
    EXPECT_EQ(ghost_verdict.green, 1);
    // A house plot on the plain: its diamond red.
    need_floodplain_or_meadow = 0;
    draw(buffer, BUILD_HOUSE1);
    EXPECT_EQ(ghost_verdict.red, 1);
    // Nothing chosen: no ghost, no verdict.
    draw(buffer, 0);
    EXPECT_EQ(ghost_verdict.grid_offset, 0);
    EXPECT_EQ(ghost_verdict.red + ghost_verdict.green, 0);
}

// The ghost follows the mouse on the city screen only: drawn under the build list or a dialog, it stood
// on the tile the city screen last had under the mouse.
TEST_F(GhostTest, TheGhostIsDrawnOnlyOnTheCityScreen)
{
    group_to_markers(288, 500);
    TestBackBuffer buffer(1024, 768);
    for (const uint8_t screen : {uint8_t{SCREEN_ID_CITY}, uint8_t{6}, uint8_t{5}, uint8_t{12}, uint8_t{17}}) {
        SCOPED_TRACE(screen);
        current_screen_id = screen;
        EXPECT_EQ(draw(buffer, BUILD_TEMP_RA_SMALL), screen == SCREEN_ID_CITY ? marker(500) : 0);
        EXPECT_EQ(ghost_verdict.grid_offset, screen == SCREEN_ID_CITY ? construction_tile.grid_offset : 0);
    }
    current_screen_id = SCREEN_ID_CITY;
}

TEST_F(GhostTest, BlockedTilesAreRedAndFreeOnesGreen)
{
    group_to_markers(288, 500);
    TestBackBuffer buffer(1024, 768);
    terrain_square(29, 29, 1, TERRAIN_TREES); // the middle tile of the 3 x 3: footprint entry 3
    EXPECT_EQ(draw(buffer, BUILD_TEMP_RA_SMALL), 0);
    std::vector<uint16_t> expected(9, DRAW_TINT_GREEN);
    expected[3] = DRAW_TINT_RED;
    EXPECT_EQ(tiles(buffer, 3), expected);
    // A walker on a free tile blocks it as well.
    terrain_grid[map_grid_offset(29, 29)] = 0;
    figure_grid[map_grid_offset(30, 28)] = 1;
    EXPECT_EQ(draw(buffer, BUILD_TEMP_RA_SMALL), 0);
    expected = std::vector<uint16_t>(9, DRAW_TINT_GREEN);
    expected[5] = DRAW_TINT_RED; // step (2, 0)
    EXPECT_EQ(tiles(buffer, 3), expected);
    figure_grid[map_grid_offset(30, 28)] = 0;
    EXPECT_EQ(draw(buffer, BUILD_TEMP_RA_SMALL), marker(500));
}

TEST_F(GhostTest, TheRKeyWalksAStatueThroughItsEightPictures)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_TRUE(plat_init());
    ASSERT_TRUE(plat_window_create("test", 640, 480, false));
    auto pump = [] {
        PlatMessage m;
        while (plat_peek_message(&m, true)) {
        }
    };
    pump();
    group_to_markers(330, 700); // the small statue's pictures
    construction_rotation = 1;  // set at selection: kind 0, side 1
    TestBackBuffer buffer(1024, 768);
    std::vector<int32_t> seen;
    seen.push_back(draw(buffer, 41) - marker(700));
    for (int32_t press = 0; press < 8; press++) {
        PlatTestInput down{PLAT_TEST_KEY_DOWN, 21, 0, 0, false, false, false, nullptr}; // R
        ASSERT_TRUE(plat_test_inject(down));
        pump();
        seen.push_back(draw(buffer, 41) - marker(700));
        // Held down, it does not turn again.
        EXPECT_EQ(draw(buffer, 41) - marker(700), seen.back());
        PlatTestInput up{PLAT_TEST_KEY_UP, 21, 0, 0, false, false, false, nullptr};
        ASSERT_TRUE(plat_test_inject(up));
        pump();
        EXPECT_EQ(draw(buffer, 41) - marker(700), seen.back()) << "a frame with the key up";
    }
    plat_shutdown();
    // kind + side: 0 + 1, 4 + 1, 0 + 2, 4 + 2, 0 + 3, 4 + 3, 0 + 0, 4 + 0, and round again.
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 5, 2, 6, 3, 7, 0, 4, 1}));
}

TEST_F(GhostTest, ARoadBridgeNeedsFiveTilesWhereAFootBridgeDoesNot)
{
    group_to_markers(BRIDGE_PIECE_GROUP, 800);
    // Water three tiles wide from row 25 to 28: the construction tile (28, 28) has its dry side below, so
    // the span runs north over four tiles to (28, 25), with dry land at row 24.
    terrain_square(27, 25, 3, TERRAIN_WATER);
    for (int32_t x = 27; x <= 29; x++)
        terrain_grid[map_grid_offset(x, 28)] |= TERRAIN_WATER;
    const CityViewGeometry &g = city_view_geometry;
    TestBackBuffer buffer(1024, 768);
    int32_t sx, sy;
    screen_of(&sx, &sy);
    // Road bridge: red, with its start green and its far end red, nothing between.
    EXPECT_EQ(draw(buffer, 83), 0);
    EXPECT_EQ(bridge_scan.length, 4);
    EXPECT_EQ(bridge_scan.end_offset, map_grid_offset(28, 25));
    EXPECT_EQ(buffer.at(sx, sy), DRAW_TINT_GREEN);
    EXPECT_EQ(buffer.at(sx + 3 * g.half_tile_width, sy - 3 * g.half_tile_height), DRAW_TINT_RED);
    EXPECT_EQ(buffer.at(sx + g.half_tile_width, sy - g.half_tile_height), WHITE);
    EXPECT_EQ(buffer.at(sx + 2 * g.half_tile_width, sy - 2 * g.half_tile_height), WHITE);
    // Foot bridge: green pieces from one tile up, each a step further, remembered for the second drawing.
    EXPECT_NE(draw(buffer, 82), 0);
    ASSERT_EQ(bridge_piece_list.count, 4);
    const int32_t kinds[4] = {3, 4, 4, 5};
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(bridge_piece_list.pieces[i].image_id, marker(800 + kinds[i])) << i;
        EXPECT_EQ(bridge_piece_list.pieces[i].x, sx + i * g.half_tile_width) << i;
        EXPECT_EQ(bridge_piece_list.pieces[i].y, sy - g.tile_height - i * g.half_tile_height) << i;
    }
    EXPECT_EQ(image_last_draw.id, marker(800 + 3))
        << "seen from this side the pieces are drawn again, last first";
    EXPECT_EQ(draw_state.colour_mask, 0);
    // Trees beyond the far shore: no span, red even for a foot bridge; the scan got four tiles far.
    terrain_grid[map_grid_offset(28, 24)] |= TERRAIN_TREES;
    EXPECT_EQ(draw(buffer, 82), 0);
    EXPECT_EQ(bridge_scan.end_offset, 0);
    EXPECT_EQ(buffer.at(sx, sy), DRAW_TINT_GREEN);
    EXPECT_EQ(buffer.at(sx + 3 * g.half_tile_width, sy - 3 * g.half_tile_height), DRAW_TINT_RED);
}

TEST_F(GhostTest, TheFerryGhostShowsConstructionsVerdictForTheTile)
{
    group_to_markers(520, 900); // the ferry landing's pictures by side
    // Water north of the construction tile: a 2 x 2 landing at (28, 28) fits with its water row on top.
    for (int32_t y = 20; y <= 28; y++)
        for (int32_t x = 20; x <= 36; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    ASSERT_EQ(map_shore_fit_2x2(28, 28, 1, 0), 0);
    TestBackBuffer buffer(1024, 768);
    // The verdict of the tile: the picture, green.
    ferry_site_update(28, 28);
    ASSERT_EQ(ferry_site_ok, 1);
    EXPECT_EQ(draw(buffer, BUILD_FERRY), marker(900 + shore_fit_orientation));
    EXPECT_EQ(diamonds(buffer, 2), 0);
    // A landing waits for its partner and no ferry path joins this site to it: the shore still fits,
    // but the ghost shows the refusal a click would meet.
    ferry_pairing_state = FERRY_PAIRING_WAITING;
    ferry_first_landing = 0;
    ferry_site_update(28, 28);
    ASSERT_EQ(ferry_site_ok, 0);
    EXPECT_EQ(draw(buffer, BUILD_FERRY), 0);
    EXPECT_EQ(tiles(buffer, 2), std::vector<uint16_t>(4, DRAW_TINT_RED));
    // Nothing is drawn while the view moves; with the tile locked the ghost is drawn all the same.
    ferry_pairing_state = FERRY_PAIRING_NONE;
    view_scrolling = 1;
    draw(buffer, BUILD_FERRY);
    EXPECT_EQ(tiles(buffer, 2), std::vector<uint16_t>(4, WHITE));
    construction_tile_locked = 1;
    draw(buffer, BUILD_FERRY);
    EXPECT_EQ(tiles(buffer, 2), std::vector<uint16_t>(4, DRAW_TINT_RED));
    view_scrolling = 0;
    construction_tile_locked = 0;
}

// A water lift's ghost takes the picture of its side, the flood-plain one when its 2 x 2 holds flood plain,
// and is red at the treasury's limit however well it fits.
TEST_F(GhostTest, AWaterLiftOnFloodPlainShowsItsFloodPlainPicture)
{
    group_to_markers(547, 1000); // the water lift's pictures of side 0, flood-plain ones from + 4
    for (int32_t y = 20; y <= 28; y++)
        for (int32_t x = 20; x <= 36; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    TestBackBuffer buffer(1024, 768);
    const struct {
        bool floodplain; // on the water row of the footprint
        int32_t picture;
    } cases[] = {{false, 1000}, {true, 1004}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.floodplain);
        for (int32_t x = 20; x <= 36; x++)
            terrain_grid[map_grid_offset(x, 28)] =
                TERRAIN_WATER | (c.floodplain ? uint32_t{TERRAIN_FLOODPLAIN} : 0u);
        ASSERT_EQ(map_shore_fit_2x2(28, 28, 1, 1), 0);
        ASSERT_EQ(shore_fit_orientation, 0);
        EXPECT_EQ(draw(buffer, BUILD_WATERLIFT), marker(c.picture));
        EXPECT_EQ(diamonds(buffer, 2), 0);
    }
    // At the treasury's limit a fitting shore is red all the same.
    city_current().treasury = -5000;
    EXPECT_EQ(draw(buffer, BUILD_WATERLIFT), 0);
    EXPECT_EQ(tiles(buffer, 2), std::vector<uint16_t>(4, DRAW_TINT_RED));
}

// The verdict placement reads follows the tile under the mouse on every frame, drawn or not: the ghost
// used to decide it only while it was drawn, and a click after the view had moved from a good shore to
// dry land built on the earlier yes.
TEST_F(GhostTest, TheFerryVerdictFollowsTheMouseOnFramesThatShowNoGhost)
{
    for (int32_t y = 20; y <= 28; y++)
        for (int32_t x = 20; x <= 36; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    construction_type = BUILD_FERRY;
    ASSERT_TRUE(view_fixture_mouse_over(28, 28));
    EXPECT_EQ(map_tile_under_cursor(), map_grid_offset(28, 28));
    EXPECT_EQ(ferry_site_ok, 1) << "a shore that fits";
    view_scrolling = 1;
    ASSERT_TRUE(view_fixture_mouse_over(29, 31));
    map_tile_under_cursor();
    EXPECT_EQ(construction_tile.grid_offset, map_grid_offset(29, 31));
    EXPECT_EQ(ferry_site_ok, 0) << "dry land: a click refuses, though no ghost is drawn";
    view_scrolling = 0;
    mouse_state.x = mouse_state.y = 0;
}

TEST_F(GhostTest, TheCostLabelShowsOnceAndClearsTheCost)
{
    TestBackBuffer buffer(1024, 768);
    preview_cost = 120;
    construction_ghost_draw_cost();
    EXPECT_EQ(preview_cost, 0);
    EXPECT_EQ(draw_state.clip.right, 1024) << "the clip is the whole screen again";
    // The view moved: the cost stays for the next frame.
    preview_cost = 80;
    view_scrolling = 1;
    construction_ghost_draw_cost();
    EXPECT_EQ(preview_cost, 80);
    view_scrolling = 0;
    preview_cost = 0;
}

TEST(FootprintTables, TheFirstNSquaredEntriesCoverTheNByNFootprintInEveryOrientation)
{
    for (int32_t r = 0; r < 4; r++) {
        for (int32_t n = 1; n <= 6; n++) {
            std::vector<std::pair<int32_t, int32_t>> seen;
            for (int32_t k = 0; k < footprint_tile_count[n]; k++) {
                // Screen offsets (30 (a - b), 15 (a + b)) name the step (a, b).
                const int32_t a = (footprint_tile_offsets[k].dx / 30 + footprint_tile_offsets[k].dy / 15) / 2;
                const int32_t b = (footprint_tile_offsets[k].dy / 15 - footprint_tile_offsets[k].dx / 30) / 2;
                EXPECT_LT(a, n);
                EXPECT_LT(b, n);
                seen.emplace_back(a, b);
                const int32_t expected[4] = {a + 228 * b, 228 * a - b, -a - 228 * b, -228 * a + b};
                EXPECT_EQ(footprint_tile_order[r][k], expected[r])
                    << "orientation " << 2 * r << " entry " << k;
            }
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "n " << n;
        }
    }
}

TEST_F(GhostTest, AStoneGatehouseShowsRedWhereATileBlocksAndItsPiecesGreenWhereNone)
{
    TestBackBuffer buffer(1024, 768);
    for (int16_t &known : scenario_record.gods_known)
        known = 0; // no god worshipped: god 0's towers
    group_to_markers(486, 600);
    group_to_markers(488, 620); // the first road piece
    construction_rotation = 1;  // along x: towers at x 28..29 and 31..32, the crossing at x 30
    terrain_square(30, 28, 1, TERRAIN_ROAD);
    terrain_square(31, 29, 1, TERRAIN_TREES);
    const auto colour_at = [&](int32_t x, int32_t y) {
        int32_t sx, sy;
        city_view_tile_to_screen(x, y, &sx, &sy);
        return buffer.at(sx, sy);
    };
    EXPECT_EQ(draw(buffer, BUILD_LARGE_STONE_GATEHOUSE), 0);
    for (int32_t y = 28; y <= 29; y++)
        for (int32_t x = 28; x <= 32; x++)
            EXPECT_EQ(colour_at(x, y), x == 31 && y == 29 ? DRAW_TINT_RED : DRAW_TINT_GREEN) << x << "," << y;
    // Cleared, the pieces are drawn in their order for view 0 and rotation 1: the far tower last.
    terrain_grid[map_grid_offset(31, 29)] = 0;
    EXPECT_EQ(draw(buffer, BUILD_LARGE_STONE_GATEHOUSE), marker(600));
    EXPECT_EQ(construction_rotation, 1);
}

// The red and the green diamonds over the precinct of a complex at (x, y) facing f 0.
std::pair<int32_t, int32_t> precinct_colours(const TestBackBuffer &buffer, int32_t x, int32_t y)
{
    int32_t red = 0, green = 0;
    for (int32_t r = 0; r < TEMPLE_PRECINCT_ROWS; r++)
        for (int32_t c = 0; c < TEMPLE_PRECINCT_COLUMNS; c++) {
            const TempleTile t = temple_complex_precinct_tile(x, y, 0, c, r);
            int32_t sx, sy;
            city_view_tile_to_screen(t.x, t.y, &sx, &sy);
            red += buffer.at(sx, sy) == DRAW_TINT_RED;
            green += buffer.at(sx, sy) == DRAW_TINT_GREEN;
        }
    return {red, green};
}

TEST_F(GhostTest, ATempleComplexShowsItsWholePrecinctRedWhileTheCityHasOne)
{
    TestBackBuffer buffer(1024, 768);
    aim(22, 28);
    const auto reds = [&] { return precinct_colours(buffer, 22, 28); };
    city_current().has_temple_complex = 1;
    draw(buffer, BUILD_TEMP_SETH_LARGE);
    EXPECT_EQ(reds(), (std::pair<int32_t, int32_t>(91, 0)));
    city_current().has_temple_complex = 0;
    terrain_square(30, 29, 1, TERRAIN_ROCK);
    draw(buffer, BUILD_TEMP_SETH_LARGE);
    EXPECT_EQ(reds(), (std::pair<int32_t, int32_t>(1, 90)));
    EXPECT_EQ(construction_rotation, 0) << "view 0 keeps rotation 0";
}

// A venue that does not fit shows each tile of its square as a red diamond over whatever stands there:
// the pictures under it are not drawn again (a blocked booth once showed a red copy of the temple it was
// aimed at, and the tiles' own pictures over the ground beside it).
TEST_F(GhostTest, ABlockedVenueShowsRedDiamondsAndNoneOfThePicturesUnderIt)
{
    group_to_markers(288, 500);
    TestBackBuffer buffer(1024, 768);
    // A small temple at (28, 28), its picture on every tile of its 3 x 3.
    for (int32_t y = 28; y < 31; y++)
        for (int32_t x = 28; x < 31; x++) {
            const int32_t o = map_grid_offset(x, y);
            building_grid[o] = 7;
            terrain_grid[o] = TERRAIN_BUILDING;
            image_grid[o] = marker(500);
        }
    struct Case {
        int32_t type;
        int32_t x, y; // over the temple, or over it and the open ground around it
    };
    for (const Case &c : {Case{BUILD_JUGGLER, 28, 28}, Case{BUILD_FESTIVAL, 26, 26}}) {
        SCOPED_TRACE(c.type);
        aim(c.x, c.y);
        draw(buffer, c.type);
        const int32_t s = road_venue_size(c.type);
        for (int32_t j = 0; j < s; j++)
            for (int32_t i = 0; i < s; i++) {
                int32_t sx, sy;
                city_view_tile_to_screen(c.x + i, c.y + j, &sx, &sy);
                EXPECT_EQ(buffer.at(sx, sy), DRAW_TINT_RED) << i << "," << j;
            }
        int32_t red = 0, other = 0;
        for (int32_t y = 0; y < buffer.height(); y++)
            for (int32_t x = 0; x < buffer.width(); x++) {
                const uint16_t p = buffer.at(x, y);
                red += p == DRAW_TINT_RED;
                other += p != DRAW_TINT_RED && p != WHITE;
            }
        EXPECT_EQ(other, 0) << "nothing but the diamonds";
        EXPECT_EQ(red, s * s * MARKER_SIZE * MARKER_SIZE) << "one diamond a tile";
        EXPECT_EQ(ghost_verdict.red, s * s);
        EXPECT_EQ(preview_footprint_ok, 0);
    }
}

// A herd point inside the precinct refuses the complex, so its area is drawn as diamonds and not as the
// complex, but only a forbidden terrain bit reddens a tile: the herd point's tile stays green (it was
// drawn red).
TEST_F(GhostTest, AHerdPointInsideAComplexsPrecinctReddensNoTile)
{
    TestBackBuffer buffer(1024, 768);
    group_to_markers(581, 700); // the complex's parts
    aim(22, 28);
    const ScenarioRecord saved = scenario_record;
    for (int32_t k = 0; k < 4; k++) {
        scenario_record.predator_points_x[k] = scenario_record.predator_points_y[k] = -1;
        scenario_record.prey_points_x[k] = scenario_record.prey_points_y[k] = -1;
    }
    const TempleTile herd = temple_complex_precinct_tile(22, 28, 0, 4, 3);
    scenario_record.prey_points_x[0] = herd.x;
    scenario_record.prey_points_y[0] = herd.y;
    EXPECT_EQ(draw(buffer, BUILD_TEMP_SETH_LARGE), 0) << "not the complex's picture";
    EXPECT_EQ(precinct_colours(buffer, 22, 28), (std::pair<int32_t, int32_t>(0, 91)));
    terrain_square(herd.x, herd.y, 1, TERRAIN_TREES);
    draw(buffer, BUILD_TEMP_SETH_LARGE);
    EXPECT_EQ(precinct_colours(buffer, 22, 28), (std::pair<int32_t, int32_t>(1, 90)));
    scenario_record.prey_points_x[0] = scenario_record.prey_points_y[0] = -1;
    terrain_grid[map_grid_offset(herd.x, herd.y)] = 0;
    EXPECT_NE(draw(buffer, BUILD_TEMP_SETH_LARGE), 0) << "free: the complex is drawn";
    scenario_record = saved;
}

} // namespace
