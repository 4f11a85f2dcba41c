// The tops pass: workshop and granary piles by stock, the per-type animations (the dock's frame limit, the
// storage yard's roof over its frame), monument and farm hand-offs, and the pyramid's longer pass.
#include "cityview/building_tops.h"
#include "cityview/city_frame.h"
#include "cityview/view_geometry.h"
#include "figure/figure_store.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "scenario/goods_lists.h"
#include "shell/anim_timers.h"
#include "sim/city_records.h"
#include "tests/cityview/marker_sprites.h"
#include "tests/cityview/view_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace
{

constexpr int32_t X = 300;
constexpr int32_t Y = 300;

TEST(BuildingPiles, PileCountsFollowTheStock)
{
    // clang-format off
    const std::tuple<int32_t, int32_t> granary[] = {
        {0, 0}, {1, 1}, {600, 1}, {601, 2}, {1000, 2}, {1001, 3}, {2999, 7}, {3000, 7}, {3001, 8}, {3200, 8},
        {3201, 0}, {-5, 0},
    };
    const std::tuple<int32_t, int32_t, int32_t> input[] = {
        {0, 2, -1}, {1, 2, 0}, {199, 2, 0}, {200, 2, 1}, {500, 2, 2}, {500, 4, 4}, {900, 4, 4}, {-300, 4, -1},
    };
    // clang-format on
    for (const auto &[stock, piles] : granary)
        EXPECT_EQ(granary_pile_count(stock), piles) << "granary stock " << stock;
    for (const auto &[stock, cap, index] : input)
        EXPECT_EQ(input_pile_index(stock, cap), index) << "workshop stock " << stock << " cap " << cap;
}

class TopsPassTest : public MarkerSpriteTest
{
  protected:
    void SetUp() override
    {
        MarkerSpriteTest::SetUp();
        view_fixture_new(MAP_CLASS_56, 0, 640);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        figures_clear_all();
        foods_list_count = 0;
    }
    void TearDown() override
    {
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        foods_list_count = 0;
        figures_clear_all();
        MarkerSpriteTest::TearDown();
    }
    static Building &building(int32_t id, int32_t type)
    {
        Building &b = building_get(id);
        b = Building{};
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.employees = 5;
        return b;
    }
};

TEST_F(TopsPassTest, GranaryPilesTakeThePlacesInKindOrderAndStopAtEight)
{
    group_to_markers(GRANARY_PILE_GROUP, 100); // kind k: marker 99 + k
    const int32_t o = map_grid_offset(20, 20);
    edge_grid[o] = 0x40;
    struct Case {
        const char *what;
        std::vector<int32_t> foods;
        std::vector<int16_t> stocks; // by kind 1..8
        std::vector<std::vector<int32_t>> expected;
    };
    const std::vector<Case> cases = {
        {"five foods of 601 fill the eight places; kind 5 finds none left",
         {1, 2, 3, 4, 5},
         {601, 601, 601, 601, 601, 0, 0, 0},
         {{100, 110, -73},
          {100, 126, -64},
          {101, 145, -55},
          {101, 161, -47},
          {102, 94, -66},
          {102, 111, -57},
          {103, 130, -47},
          {103, 147, -38}}},
        {"only the listed kinds show; an empty kind takes no place",
         {2, 4, 7},
         {3200, 0, 0, 1, 0, 0, 1200, 0},
         {{103, 110, -73}, {106, 126, -64}, {106, 145, -55}, {106, 161, -47}}},
        {"more than a granary holds is a broken stock: nothing", {1}, {3201, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestBackBuffer buffer(640, 480);
        Building &g = building(1, BUILD_GRANARY);
        for (int32_t k = 1; k <= 8; k++)
            g.granary.stock[k] = c.stocks[k - 1];
        // The city's food list is what it has seen.
        std::fill(std::begin(city_current().foods_seen), std::end(city_current().foods_seen), uint8_t{0});
        for (int32_t food : c.foods)
            city_current().foods_seen[food] = 1;
        granary_piles_draw(1, o, X, Y);
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(hits_from(buffer, X, Y), expected);
    }
}

TEST_F(TopsPassTest, WorkshopPilesShowTheInputStock)
{
    struct Case {
        int32_t type;
        int32_t goods;
        int32_t second;
        int32_t variant;
        std::vector<std::vector<int32_t>> expected; // (group, index, dx, dy)
    };
    // clang-format off
    const std::vector<Case> cases = {
        {BUILD_BREWERY, 500, 0, 0, {{477, 2, 43, -1}}},          // the third pile: cap 2
        {BUILD_BREWERY, 0, 0, 0, {}},                            // stock 0: none
        {BUILD_LUMBER_MILL, 150, 0, 0, {{471, 0, 65, 3}}},
        {BUILD_BARRACKS, 300, 120, 0, {{470, 1, 131, 2}, {478, 0, 74, 10}}},
        {BUILD_BRICK_MAKER, 100, 900, 0, {{473, 1, 91, 2}, {476, 0, 52, -17}}},
        {BUILD_SHIPYARD, 450, 0, 1, {{471, 3, 120, -25}}},       // its orientation byte picks the offset
        {BUILD_SCHOOL, 9000, 0, 0, {{329, 2, 28, 15}}},
        {BUILD_GRANARY, 500, 0, 0, {}},                          // no workshop
    };
    // clang-format on
    const int32_t groups[] = {329, 470, 471, 473, 476, 477, 478};
    for (size_t i = 0; i < std::size(groups); i++)
        group_to_markers(groups[i], 200 + 10 * static_cast<int32_t>(i));
    auto marker_of = [&](int32_t group, int32_t index) {
        for (size_t i = 0; i < std::size(groups); i++)
            if (groups[i] == group)
                return 200 + 10 * static_cast<int32_t>(i) + index;
        return 0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " goods " << c.goods);
        TestBackBuffer buffer(640, 480);
        Building &b = building(1, c.type);
        b.goods = static_cast<int16_t>(c.goods);
        b.second_input_stock = static_cast<int16_t>(c.second);
        b.variant = static_cast<uint8_t>(c.variant);
        building_input_piles_draw(1, X, Y);
        std::vector<std::vector<int32_t>> expected;
        for (const auto &e : c.expected)
            expected.push_back({marker_of(e[0], e[1]), e[2], e[3]});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(hits_from(buffer, X, Y), expected);
    }
}

// A one-cell map corner: a draw tile at the camera's view, for the per-cell steps of the pass.
class TopsCellTest : public TopsPassTest
{
  protected:
    void SetUp() override
    {
        TopsPassTest::SetUp();
        anim_timers_reset();
        anim_timers_update(); // every timer fires on the first frame
        centre_cell();
    }
    // The cell at the view's centre and its screen position.
    void centre_cell()
    {
        const CityViewGeometry &g = city_view_geometry;
        row_ = g.camera_row + g.rows / 2;
        column_ = g.camera_column + g.columns / 2;
        offset_ = view_tile_table[row_][column_];
        ASSERT_TRUE(view_cell_is_tile(offset_));
        city_view_cell_position(row_, column_, &x_, &y_);
    }
    // A one-tile building of the type whose picture is image, with its animation counter at counter.
    void place(int32_t type, int32_t image, int32_t frames, int32_t counter)
    {
        building(1, type);
        building_grid[offset_] = 1;
        image_grid[offset_] = image;
        edge_grid[offset_] = 0x40;
        bitfields_grid[offset_] = 0;
        terrain_grid[offset_] = TERRAIN_BUILDING;
        bridge_grid[offset_] = static_cast<uint8_t>(counter);
        sprite_images[image].frame_count = static_cast<int16_t>(frames);
        sprite_images[image].anim_speed = 0;
    }
    int32_t row_ = 0, column_ = 0, offset_ = 0, x_ = 0, y_ = 0;
};

TEST_F(TopsCellTest, ADockNeverShowsAFrameBeyondTwentyWhileItsBoatIsInActionTen)
{
    group_to_markers(546, 1);   // the dock's pictures by side
    group_to_markers(644, 100); // dock frames: 4 per frame
    group_to_markers(645, 300); // dock frames while the boat unloads
    const int32_t v = 2;
    place(BUILD_DOCK, marker(1) + v, 30, 24); // the next frame is 25
    Figure &boat = *figure_get(7);
    boat = Figure{};
    boat.state = FIGURE_STATE_ALIVE;
    boat.action_state = 10;
    building_get(1).boat_id = 7;
    TestBackBuffer buffer(640, 480);
    city_view_tops_pass(0);
    // first + 4 * 20 + ((v - 1) mod 4) - 4 at offset index v + 4: (65, 14).
    const std::vector<MarkerHit> at = hits(buffer, 300 + 4 * 20 + 1 - 4);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].x, x_ + 65);
    EXPECT_EQ(at[0].y, y_ + 14);
    EXPECT_EQ(bridge_grid[offset_], 25) << "the tile's counter still moved on";

    // Without the boat at work: group 644 at side v and the frame itself, 26.
    boat.action_state = 9;
    TestBackBuffer second(640, 480);
    city_view_tops_pass(0);
    const std::vector<MarkerHit> free_at = hits(second, 100 + 4 * 26 + 1 - 4);
    ASSERT_EQ(free_at.size(), 1u);
    EXPECT_EQ(free_at[0].x, x_ + 60);
    EXPECT_EQ(free_at[0].y, y_ + 20);

    // Side 0: (0 - 1) mod 4 is 3, not -1, so the frame is the fourth picture of its row of four.
    place(BUILD_DOCK, marker(1), 30, 0);
    TestBackBuffer side0(640, 480);
    city_view_tops_pass(0);
    const std::vector<MarkerHit> side0_at = hits(side0, 100 + 4 * 1 + 3 - 4);
    ASSERT_EQ(side0_at.size(), 1u);
    EXPECT_EQ(side0_at[0].x, x_ + 132);
    EXPECT_EQ(side0_at[0].y, y_ - 7);
}

// A fort without frames flies the banner of its kind over its draw tile: pictures 3, 4 and 2 of the
// banner group for subtypes 13, 12 and 11, none for any other.
TEST_F(TopsCellTest, AFortFliesTheBannerOfItsKind)
{
    group_to_markers(335, 50);
    const struct {
        int32_t subtype;
        int32_t picture; // -1 none
    } cases[] = {{13, 3}, {12, 4}, {11, 2}, {10, -1}, {14, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subtype);
        place(BUILD_FORT, marker(1), 0, 0);
        building_get(1).subtype = static_cast<int16_t>(c.subtype);
        TestBackBuffer buffer(640, 480);
        city_view_tops_pass(0);
        for (int32_t k = 0; k < 6; k++) {
            const std::vector<MarkerHit> at = hits(buffer, 50 + k);
            if (k != c.picture) {
                EXPECT_EQ(at.size(), 0u) << k;
                continue;
            }
            ASSERT_EQ(at.size(), 1u);
            EXPECT_EQ(at[0].x, x_ + 93);
            EXPECT_EQ(at[0].y, y_ - 20);
        }
    }
}

TEST_F(TopsCellTest, AStorageYardDrawsItsRoofAgainOverItsFrame)
{
    group_to_markers(STORAGE_YARD_GROUP, 1); // the roof is image 17: marker 18
    group_to_markers(640, 100);
    place(BUILD_WAREHOUSE, marker(1), 8, 0);
    // The frame is placed exactly where the roof stands: only the later drawing is seen.
    sprite_images[marker(100)].offset_x = 26;
    sprite_images[marker(100)].offset_y = 66;
    TestBackBuffer buffer(640, 480);
    city_view_tops_pass(0);
    EXPECT_EQ(hits(buffer, 100).size(), 0u);
    const std::vector<MarkerHit> roof = hits(buffer, 18);
    ASSERT_EQ(roof.size(), 1u);
    EXPECT_EQ(roof[0].x, x_ - 4);
    EXPECT_EQ(roof[0].y, y_ - 42);
    sprite_images[marker(100)].offset_x = 0;
    sprite_images[marker(100)].offset_y = 0;
}

TEST_F(TopsCellTest, ABuildingThatIsNotWorkingShowsNoFrame)
{
    place(BUILD_POTTERY_WORKSHOP, marker(1), 6, 3);
    building_get(1).goods = 0; // a workshop without its input stops
    TestBackBuffer buffer(640, 480);
    city_view_tops_pass(0);
    for (int32_t f = 1; f <= 6; f++)
        EXPECT_EQ(hits(buffer, 1 + f).size(), 0u) << f;
    EXPECT_EQ(bridge_grid[offset_], 3) << "the counter waits";
    // With input it runs: the generic frame, the picture + 4.
    building_get(1).goods = 100;
    TestBackBuffer running(640, 480);
    city_view_tops_pass(0);
    ASSERT_EQ(hits(running, 1 + 4).size(), 1u);
    const ImageRecord *r = sprite_image_record(marker(1));
    EXPECT_EQ(hits(running, 5)[0].x, x_ + r->offset_x);
    EXPECT_EQ(hits(running, 5)[0].y, y_ + r->offset_y - r->height + 30);
}

TEST_F(TopsCellTest, APyramidPartGoesToTheMonumentCodeAndLengthensThePass)
{
    view_fixture_new(MAP_CLASS_226, 0, 640);
    centre_cell();
    place(BUILD_PYRAMID, marker(1), 0, 0);
    // A second pyramid part far below the normal window, drawn only because the first one extended it.
    const CityViewGeometry &g = city_view_geometry;
    const int32_t far_row = g.camera_row - VIEW_PASS_ROWS_ABOVE + g.rows + 30;
    const int32_t far = view_tile_table[far_row][column_];
    ASSERT_TRUE(view_cell_is_tile(far));
    building(2, BUILD_PYRAMID);
    building_grid[far] = 2;
    image_grid[far] = marker(9);
    edge_grid[far] = 0x40;
    {
        // A buffer tall enough to hold the far part, which lies below the visible window.
        TestBackBuffer buffer(640, 2400);
        city_view_tops_pass(0);
        EXPECT_EQ(hits(buffer, 1).size(), 1u);
        EXPECT_EQ(hits(buffer, 9).size(), 1u) << "the far part was drawn by the monument code";
    }
    // Without the first part the far one is never reached.
    building_grid[offset_] = 0;
    TestBackBuffer alone(640, 2400);
    city_view_tops_pass(0);
    EXPECT_EQ(hits(alone, 9).size(), 0u);
}

} // namespace
