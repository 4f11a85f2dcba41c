// Figure drawing: where a figure's sprite lands by its movement state, the order of second images, the
// mode filter of the small view and the overlays, and the overlay table.
#include "cityview/building_tops.h"
#include "cityview/city_frame.h"
#include "cityview/figure_draw.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_store.h"
#include "figure/figure_view.h"
#include "gfx/image_draw.h"
#include "gfx/primitives.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/settings_record.h"
#include "tests/cityview/marker_sprites.h"
#include "tests/cityview/view_fixture.h"

#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace
{

constexpr int32_t TILE_X = 300;
constexpr int32_t TILE_Y = 200;

class FigureDrawTest : public MarkerSpriteTest
{
  protected:
    void SetUp() override
    {
        MarkerSpriteTest::SetUp();
        view_fixture_new(MAP_CLASS_56, 0, 640);
        figures_clear_all();
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
    }
    void TearDown() override
    {
        map_view_record.orientation = 0;
        overlay_id = 0;
        figures_clear_all();
        MarkerSpriteTest::TearDown();
    }
    // A walker at progress p with marker 1 as its picture.
    // The standard of formation 3 (an empty record) in the middle of the tile, pole marker 1, top marker 2.
    void standard_of_legion_3() const
    {
        Figure &f = walker(1, FIG_STANDARD);
        f.tile_progress = 15;
        f.formation = 3;
        f.image_id = marker(1);
        f.cart_image_id = marker(2);
        formation_array[3] = Formation{};
    }
    static Figure &walker(int32_t id, int32_t type)
    {
        Figure &f = *figure_get(id);
        f = Figure{};
        f.state = FIGURE_STATE_ALIVE;
        f.type = static_cast<uint8_t>(type);
        return f;
    }
    // Figure id of the type, with marker id as its picture, added to the list of tile; for the last pass's
    // tests, its boat kind and its being kept apart.
    void on_tile(int32_t id, int32_t type, uint8_t boat_kind, uint8_t draw_apart, int32_t tile) const
    {
        Figure &f = walker(id, type);
        f.boat_kind = boat_kind;
        f.draw_apart = draw_apart;
        f.image_id = marker(id);
        f.grid_offset = tile;
        figure_tile_list_add(id);
    }
    // Where the sprite with placement offsets 0 lands for the offsets (dx, dy) from the tile position.
    static MarkerHit expected(int32_t dx, int32_t dy)
    {
        const CityViewGeometry &g = city_view_geometry;
        return MarkerHit{TILE_X + dx + g.half_tile_width, TILE_Y + dy + g.half_tile_height};
    }
    // Draws figure 1 with marker 1 as its picture and checks that its one sprite lands at (dx, dy).
    void expect_figure_at(int32_t dx, int32_t dy)
    {
        TestBackBuffer buffer(640, 480);
        figure_get(1)->image_id = marker(1);
        city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
        const std::vector<MarkerHit> at = hits(buffer, 1);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(at[0].x, expected(dx, dy).x);
        EXPECT_EQ(at[0].y, expected(dx, dy).y);
    }
};

TEST_F(FigureDrawTest, AWalkerStandsOnItsTileByProgressAndDirectionRelativeToTheView)
{
    struct Case {
        int32_t orientation;
        int32_t direction;
        int32_t previous;
        int32_t progress;
        int32_t height;
        int32_t type;
        int32_t relative; // the view-relative direction used
        int32_t dx;       // offset from the tile position, base (2, 10 or 12) included
        int32_t dy;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1, 1,  7, 0, FIG_TEACHER,   1,  2 + 32, 10},      // 8 steps of (4, 0): 32 right
        {0, 1, 1,  8, 0, FIG_TEACHER,   1,  2 - 24, 10},      // 6 steps back: 24 left
        {0, 1, 1, 14, 0, FIG_TEACHER,   1,  2,      10},      // centred
        {0, 1, 1, 15, 0, FIG_TEACHER,   1,  2,      10},
        {2, 2, 2,  0, 0, FIG_TEACHER,   0,  2 + 2,  10 - 1},  // direction 2 in view 2 is relative 0
        {6, 1, 1,  0, 0, FIG_TEACHER,   3,  2,      10 + 2},  // 1 - 6 wraps to 3
        {0, 8, 5,  3, 0, FIG_TEACHER,   5,  2 - 16, 10},      // arrived: the previous step's direction
        {0, 9, 8,  3, 0, FIG_TEACHER,   0,  2 + 8,  10 - 4},  // neither is a direction: 0
        {0, 3, 3, 13, 4, FIG_TEACHER,   3,  2,      10 - 2 - 4}, // raised by its height
        {0, 4, 4,  0, 0, FIG_IMMIGRANT, 4,  2 - 2,  12 + 1},  // migrants and soldiers stand higher
        {0, 4, 4,  0, 0, FIG_HIPPO,     4,  2 - 2,  12 + 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " direction " << c.direction
                                        << " progress " << c.progress << " type " << c.type);
        map_view_record.orientation = c.orientation;
        Figure &f = walker(1, c.type);
        f.direction = static_cast<uint8_t>(c.direction);
        f.previous_direction = static_cast<uint8_t>(c.previous);
        f.tile_progress = static_cast<uint8_t>(c.progress);
        f.height = static_cast<uint8_t>(c.height);
        expect_figure_at(c.dx, c.dy);
        EXPECT_EQ(figure_relative_direction, c.relative);
    }
}

TEST_F(FigureDrawTest, CrossCountryFiguresStandByTheirPreciseSpotAndHeight)
{
    struct Case {
        int32_t orientation;
        int32_t precise_x;
        int32_t precise_y;
        int32_t flight;
        int32_t dx;
        int32_t dy;
    };
    // Positions in fifteenths of a tile: only the part inside the tile counts.
    // clang-format off
    const Case cases[] = {
        {0, 15 * 3 + 4, 15 * 7 + 1, 0, 2 + 2 * (4 - 1), 10 + 4 + 1},
        {2, 15 * 3 + 4, 15 * 7 + 1, 0, 2 + 2 * (4 + 1), 10 + 1 - 4},
        {4, 15 * 3 + 4, 15 * 7 + 1, 0, 2 + 2 * (1 - 4), 10 - (4 + 1)},
        {6, 15 * 3 + 4, 15 * 7 + 1, 0, 2 - 2 * (4 + 1), 10 + 4 - 1},
        {0, 0, 0, 9, 2, 10 - 9},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " flight " << c.flight);
        map_view_record.orientation = c.orientation;
        Figure &f = walker(1, FIG_ARROW);
        f.cross_country = 1;
        f.precise_x = static_cast<int16_t>(c.precise_x);
        f.precise_y = static_cast<int16_t>(c.precise_y);
        f.flight_height = static_cast<uint8_t>(c.flight);
        expect_figure_at(c.dx, c.dy);
    }
    // A bolt of a tower ballista flies 18 pixels and the ballista's own height higher.
    map_view_record.orientation = 0;
    Figure &ballista = walker(2, FIG_BALLISTA);
    ballista.height = 7;
    Figure &bolt = walker(1, FIG_PLAYER_MISSILE);
    bolt.cross_country = 1;
    bolt.home_building = 2;
    expect_figure_at(2, 10 - 18 - 7);
}

TEST_F(FigureDrawTest, SecondImagesGoBehindOrInFrontByTypeAndFacing)
{
    // The second image is placed exactly over the main sprite, so the pixel shows which came last.
    struct Case {
        int32_t type;
        int32_t direction;
        int32_t orientation;
        int32_t offset_x;
        int32_t offset_y;
        bool second_on_top;
    };
    // clang-format off
    const Case cases[] = {
        // Carts: the cart is in front for facings 3 and the "none" directions, behind otherwise; the
        // second image stands 2 left and 10 up of the main one before its offsets.
        {FIG_CART, 3, 0, 2, 10, true},
        {FIG_CART, 1, 2, 2, 10, true},   // 1 + 2 = 3
        {FIG_CART, 10, 6, 2, 10, true},  // 10 + 6 - 8 = 8: no step direction
        {FIG_CART, 9, 0, 2, 10, false},  // 9 - 8 = 1
        {FIG_CART, 2, 0, 2, 10, false},
        {FIG_WAREHOUSEMAN, 6, 0, 2, 10, false},
        // Migrants: behind when the offset is above (negative y), in front otherwise.
        {FIG_IMMIGRANT, 0, 0, 0, 0, true},
        {FIG_EMMIGRANT, 0, 0, 0, -1, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " direction " << c.direction);
        TestBackBuffer buffer(640, 480);
        map_view_record.orientation = c.orientation;
        Figure &f = walker(1, c.type);
        f.direction = static_cast<uint8_t>(c.direction);
        f.previous_direction = 0;
        f.tile_progress = 15;
        f.image_id = marker(1);
        f.cart_image_id = marker(2);
        f.draw_offset_x = static_cast<int8_t>(c.offset_x);
        f.draw_offset_y = static_cast<int8_t>(c.offset_y);
        city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
        const std::vector<MarkerHit> main_at = hits(buffer, 1);
        const std::vector<MarkerHit> second_at = hits(buffer, 2);
        if (c.offset_y == 0 || c.offset_y == 10) {
            // Exactly overlapping: only the later one is seen.
            EXPECT_EQ(second_at.size(), c.second_on_top ? 1u : 0u);
            EXPECT_EQ(main_at.size(), c.second_on_top ? 0u : 1u);
        } else {
            // One row apart: the later one covers the overlapping row.
            ASSERT_EQ(main_at.size(), 1u);
            EXPECT_EQ(buffer.at(main_at[0].x, main_at[0].y), colour_of(c.second_on_top ? 2 : 1));
        }
    }
    // Hunter spears and missiles cast a shadow 10 pixels below, drawn first; ships carry theirs 24 higher.
    TestBackBuffer buffer(640, 480);
    map_view_record.orientation = 0;
    Figure &spear = walker(1, FIG_HUNTER_SPEAR);
    spear.tile_progress = 15;
    spear.image_id = marker(1);
    spear.cart_image_id = marker(2);
    city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
    ASSERT_EQ(hits(buffer, 2).size(), 1u);
    EXPECT_EQ(hits(buffer, 2)[0].y, hits(buffer, 1)[0].y + 10);
    Figure &ship = walker(3, FIG_WARSHIP);
    ship.tile_progress = 15;
    ship.image_id = marker(3);
    ship.cart_image_id = marker(4);
    city_view_draw_figure(3, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
    ASSERT_EQ(hits(buffer, 4).size(), 1u);
    EXPECT_EQ(hits(buffer, 4)[0].y, hits(buffer, 3)[0].y - 10 - 24);
    EXPECT_EQ(hits(buffer, 4)[0].x, hits(buffer, 3)[0].x - 2);
}

TEST_F(FigureDrawTest, AStandardOfALegionThatCannotBeChosenIsNotDrawn)
{
    TestBackBuffer buffer(640, 480);
    standard_of_legion_3();
    city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
    EXPECT_EQ(buffer.changed_count(), 0);
    // In use as a legion: pole, strength mark, top and the legion's flag.
    formation_array[3].in_use = 1;
    formation_array[3].is_legion = 1;
    formation_array[3].distant_battle = 2;
    city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
    EXPECT_EQ(buffer.changed_count(), 0) << "a legion away at a distant battle";
    formation_array[3].distant_battle = -1;
    group_to_markers(LEGION_FLAG_GROUP, 10);
    group_to_markers(LEGION_STRENGTH_GROUP, 20);
    city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
    formation_array[3] = Formation{};
    EXPECT_EQ(hits(buffer, 20 + 20).size(), 1u) << "strength 0 shows mark 20, over the pole";
    ASSERT_EQ(hits(buffer, 2).size(), 1u);
    ASSERT_EQ(hits(buffer, 10 + 3 - 1).size(), 1u) << "the flag of formation 3";
    EXPECT_EQ(hits(buffer, 2)[0].y, hits(buffer, 40)[0].y - MARKER_SIZE) << "the top stands on the pole";
    EXPECT_EQ(hits(buffer, 12)[0].y, hits(buffer, 2)[0].y - MARKER_SIZE) << "the flag on the top";
}

// A map flag shows a number beside its pictures for subtypes 4..11, 14..32 and none for 12, 13 or
// outside those runs.
TEST_F(FigureDrawTest, MapFlagsShowANumberOnlyInTheirRuns)
{
    const struct {
        int32_t subtype;
        bool number;
    } cases[] = {
        {3, false}, {4, true},  {11, true}, {12, false}, {13, false}, {14, true}, {21, true},
        {22, true}, {25, true}, {26, true}, {29, true},  {30, true},  {32, true}, {33, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subtype);
        TestBackBuffer buffer(640, 480);
        Figure &f = walker(1, FIG_MAP_FLAG);
        f.tile_progress = 15;
        f.image_id = marker(1);
        f.cart_image_id = marker(2);
        f.resource = static_cast<uint8_t>(c.subtype);
        city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
        ASSERT_EQ(hits(buffer, 1).size(), 1u);
        ASSERT_EQ(hits(buffer, 2).size(), 1u);
        int32_t others = 0; // pixels drawn by neither picture: the number
        for (int32_t y = 0; y < buffer.height(); y++)
            for (int32_t x = 0; x < buffer.width(); x++)
                others += buffer.changed(x, y) && buffer.at(x, y) != colour_of(1) &&
                          buffer.at(x, y) != colour_of(2);
        EXPECT_EQ(others > 0, c.number);
    }
}

// The standard's mark shows the legion's training; aboard a transport only its flag shows over the ship.
TEST_F(FigureDrawTest, TheStandardShowsTrainingAndOnlyItsFlagAboard)
{
    group_to_markers(LEGION_FLAG_GROUP, 10);
    group_to_markers(LEGION_STRENGTH_GROUP, 20);
    struct Case {
        int16_t experience;
        int32_t transport;
        int32_t mark; // strength marker shown, -1 none
    };
    const Case cases[] = {{0, 0, 40}, {50, 0, 30}, {100, 0, 20}, {100, 7, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.experience + 1000 * c.transport);
        TestBackBuffer buffer(640, 480);
        standard_of_legion_3();
        formation_array[3].in_use = 1;
        formation_array[3].is_legion = 1;
        formation_array[3].distant_battle = -1;
        formation_array[3].experience = c.experience;
        formation_array[3].transport_figure = c.transport;
        city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_DRAW);
        formation_array[3] = Formation{};
        EXPECT_EQ(hits(buffer, 12).size(), 1u) << "the legion's flag";
        EXPECT_EQ(hits(buffer, 2).size(), c.mark < 0 ? 0u : 1u) << "the top of the pole";
        if (c.mark >= 0) {
            EXPECT_EQ(hits(buffer, c.mark).size(), 1u);
        }
    }
}

TEST_F(FigureDrawTest, TheSmallViewDrawsOnlyItsFigureAndRecordsWhereEvenOffScreen)
{
    TestBackBuffer buffer(640, 480);
    for (int32_t id : {1, 2}) {
        Figure &f = walker(id, FIG_TEACHER);
        f.tile_progress = 15;
        f.image_id = marker(id);
    }
    city_view_figure_sprite_position = FigureSpritePosition{};
    city_view_draw_figure(1, TILE_X, TILE_Y, 2);
    city_view_draw_figure(2, -500, -500, 2);
    EXPECT_EQ(buffer.changed_count(), 0) << "figure 1 is not the one asked for; figure 2 is off the buffer";
    EXPECT_EQ(city_view_figure_sprite_position.figure_id, 2);
    EXPECT_EQ(city_view_figure_sprite_position.x, expected(2, 10).x - 800);
    EXPECT_EQ(city_view_figure_sprite_position.y, expected(2, 10).y - 700);
    // With an overlay, only what it shows: overlay 9 the engineers.
    overlay_id = 9;
    walker(1, FIG_ENGINEER).image_id = marker(1);
    city_view_draw_figure(1, TILE_X, TILE_Y, FIGURE_MODE_OVERLAY);
    city_view_draw_figure(2, TILE_X, TILE_Y + 40, FIGURE_MODE_OVERLAY);
    EXPECT_EQ(hits(buffer, 1).size(), 1u);
    EXPECT_EQ(hits(buffer, 2).size(), 0u);
}

// A sprite wholly outside the clip rectangle is passed over without its pixels being looked up; one
// pixel further in, it is drawn cut at that edge. Either way it is the last draw recorded.
TEST_F(FigureDrawTest, ASpriteJustOutsideTheClipIsSkippedAndJustInsideIsCut)
{
    const ImageRecord &r = *sprite_image_record(marker(1));
    const int32_t w = r.width, h = r.height;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    struct Case {
        int32_t x, y; // the sprite's top-left
        bool drawn;
    };
    const Case cases[] = {{100 - w, 200, false}, {101 - w, 200, true}, {300, 200, false}, {299, 200, true},
                          {200, 100 - h, false}, {200, 101 - h, true}, {200, 300, false}, {200, 299, true}};
    const CityViewGeometry &g = city_view_geometry;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        TestBackBuffer buffer(640, 480);
        clip_rect_set(100, 100, 300, 300);
        Figure &f = walker(1, FIG_TEACHER);
        f.tile_progress = 15;
        f.image_id = marker(1);
        image_last_draw = ImageLastDraw{};
        city_view_draw_figure(1, c.x - 2 - g.half_tile_width, c.y - 10 - g.half_tile_height,
                              FIGURE_MODE_DRAW);
        EXPECT_EQ(buffer.changed_count() > 0, c.drawn);
        EXPECT_FALSE(buffer.changed_outside(100, 100, 300, 300));
        EXPECT_EQ(image_last_draw.id, marker(1));
        EXPECT_EQ(image_last_draw.x, c.x);
        EXPECT_EQ(image_last_draw.y, c.y);
        clip_rect_reset();
    }
}

TEST_F(FigureDrawTest, OverlaysShowTheirOwnWalkers)
{
    struct Case {
        int32_t overlay;
        int32_t type;
        int32_t resource;
        bool shown;
    };
    // clang-format off
    const Case cases[] = {
        {4, FIG_PRIEST, 0, true},         {4, FIG_ENGINEER, 0, false},
        {8, FIG_FIREMAN, 0, true},        {10, FIG_THIEF, 0, true},
        {10, FIG_PRIEST, 0, false},       {11, FIG_BULLFIGHTER, 0, true},
        {12, FIG_MUSICIAN, 0, false},     {16, FIG_LIBRARIAN, 0, true},
        {22, FIG_APOTHECARY, 0, true},    {47, FIG_APOTHECARY, 0, true},
        {25, FIG_CART, 8, true},          {25, FIG_CART, 9, false},
        {25, FIG_CART, 1, true},          {25, FIG_CART, 0, false},
        {25, FIG_GRANARY_BOY, 0, true},   {42, FIG_PLAGUE_DUDE, 0, true},
        {48, FIG_BARBARIAN, 0, true},     {48, FIG_BALLISTA, 0, true},
        {48, FIG_CREATURE, 0, false},     {48, FIG_EGYPT_TRANSPORT, 0, true},
        {49, FIG_MAGISTRATE, 0, true},    {3, FIG_MAGISTRATE, 0, false},
        {30, FIG_CART, 1, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "overlay " << c.overlay << " type " << c.type);
        overlay_id = c.overlay;
        Figure &f = walker(1, c.type);
        f.resource = static_cast<uint8_t>(c.resource);
        EXPECT_EQ(overlay_shows_figure(1), c.shown);
    }
    // Overlay 30: a cart waiting at home because nobody took its load (its delivery byte names why).
    overlay_id = 30;
    for (uint8_t reason : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(static_cast<int>(reason));
        Figure &cart = walker(1, FIG_CART);
        cart.action_state = 8;
        cart.delivery_blocked = reason;
        EXPECT_EQ(overlay_shows_figure(1), reason != 0);
    }
}

// Priests that the crime and military overlays show by the city's temple complex: the crime overlay a
// priest of Ra's complex with its first add-on or of Seth's with its second; the military overlay a priest
// of Seth's temple or complex once any complex has its second add-on.
TEST_F(FigureDrawTest, OverlaysShowPriestsByTheTempleComplexAndItsAddOns)
{
    struct Case {
        int32_t overlay;
        int32_t complex_type;
        int32_t addons; // 1, 2, or 3 for both
        int32_t home_type;
        bool shown;
    };
    // clang-format off
    const Case cases[] = {
        {10, BUILD_TEMP_RA_LARGE,   1, BUILD_TEMP_RA_SMALL,   true},
        {10, BUILD_TEMP_RA_LARGE,   2, BUILD_TEMP_RA_SMALL,   false},
        {10, BUILD_TEMP_SETH_LARGE, 2, BUILD_TEMP_SETH_SMALL, true},
        {10, BUILD_TEMP_SETH_LARGE, 1, BUILD_TEMP_SETH_SMALL, false},
        {10, BUILD_TEMP_SETH_LARGE, 3, BUILD_TEMP_SETH_SMALL, true},
        {10, BUILD_TEMP_RA_LARGE,   1, BUILD_TEMP_SETH_SMALL, false},
        {48, BUILD_TEMP_RA_LARGE,   2, BUILD_TEMP_SETH_SMALL, true},
        {48, BUILD_TEMP_SETH_LARGE, 2, BUILD_TEMP_SETH_LARGE, true},
        {48, BUILD_TEMP_SETH_LARGE, 1, BUILD_TEMP_SETH_SMALL, false},
        {48, BUILD_TEMP_SETH_LARGE, 2, BUILD_TEMP_RA_SMALL,   false},
    };
    // clang-format on
    CityRecord &city = city_current();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "overlay " << c.overlay << " complex " << c.complex_type
                                        << " add-ons " << c.addons << " home " << c.home_type);
        g_buildings[50] = Building{};
        g_buildings[50].state = BUILDING_STATE_IN_USE;
        g_buildings[50].type = static_cast<int16_t>(c.complex_type);
        g_buildings[50].show_days[2] = static_cast<uint8_t>(c.addons);
        g_buildings[51] = Building{};
        g_buildings[51].state = BUILDING_STATE_IN_USE;
        g_buildings[51].type = static_cast<int16_t>(c.home_type);
        city.has_temple_complex = 1;
        city.temple_complex_id = 50;
        overlay_id = c.overlay;
        Figure &f = walker(1, FIG_PRIEST);
        f.home_building = 51;
        EXPECT_EQ(overlay_shows_figure(1), c.shown);
    }
    city.has_temple_complex = 0;
    city.temple_complex_id = 0;
}

// The last pass draws, over everything, the boats in sight and the sentries up on their walls; walkers,
// a ship kept out of sight and a sentry on the roads are left to the row pass.
TEST_F(FigureDrawTest, TheLastPassDrawsBoatsAndSentriesOnTheWallsOnly)
{
    struct Case {
        const char *what;
        int32_t type;
        uint8_t boat_kind;
        uint8_t draw_apart;
        bool drawn;
    };
    // clang-format off
    const Case cases[] = {
        {"a fishing boat in sight",     FIG_FISHING_BOAT, 1, 0, true},
        {"a sentry up on its wall",     FIG_WALLGUY,    0, 1, true},
        {"a walker",                    FIG_ENGINEER,   0, 0, false},
        {"a boat kept out of sight",    FIG_FISHING_BOAT, 1, 1, false},
        {"a sentry walking the roads",  FIG_WALLGUY,    0, 0, false},
    };
    // clang-format on
    const CityViewGeometry &g = city_view_geometry;
    std::memset(figure_grid, 0, sizeof figure_grid);
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); i++) {
        const Case &c = cases[i];
        // Each on a tile of its own, so that none covers another's sprite.
        const int32_t tile = view_tile_table[g.camera_row + 10][g.camera_column + 2 + 2 * i];
        ASSERT_TRUE(view_cell_is_tile(tile));
        on_tile(i + 1, c.type, c.boat_kind, c.draw_apart, tile);
    }
    TestBackBuffer buffer(640, 480);
    city_view_figure_pass(FIGURE_MODE_DRAW);
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); i++) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(hits(buffer, i + 1).size(), cases[i].drawn ? 1u : 0u);
    }
    std::memset(figure_grid, 0, sizeof figure_grid);
}

// After the row pass, the last pass visits only the cells that pass noted: what it draws, and in what order
// (seen in the last draw), is what walking its whole window draws. Noted here: a sentry the row pass leaves
// out; then, the last row noted, a cell on rough ground (noted before the plain ones) right of a plain one;
// and a boat in a row the row pass reaches and the last pass does not. Notes taken for another window are
// not used.
TEST_F(FigureDrawTest, TheLastPassAfterTheRowPassDrawsWhatWalkingItsWindowDraws)
{
    const CityViewGeometry &g = city_view_geometry;
    const int32_t row = g.camera_row + 10;
    const int32_t beyond = g.camera_row - VIEW_PASS_ROWS_ABOVE + g.rows + VIEW_PASS_EXTRA_ROWS + 1;
    struct Place {
        int32_t row;
        int32_t column;
        int32_t type;
        uint8_t boat_kind;
        uint8_t draw_apart;
        bool rough;
    };
    const Place places[] = {
        {row, g.camera_column + 2, FIG_FISHING_BOAT, 1, 0, false},
        {row, g.camera_column + 3, FIG_FISHING_BOAT, 1, 0, true},
        {row - 2, g.camera_column + 4, FIG_WALLGUY, 0, 1, false},
        {row + 4, g.camera_column + 5, FIG_ENGINEER, 0, 0, false},
        {beyond, g.camera_column + 3, FIG_FISHING_BOAT, 1, 0, false},
    };
    std::memset(figure_grid, 0, sizeof figure_grid);
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(places)); i++) {
        const Place &p = places[i];
        const int32_t tile = view_tile_table[p.row][p.column];
        ASSERT_TRUE(view_cell_is_tile(tile)) << i;
        if (p.rough)
            terrain_grid[tile] |= TERRAIN_ROCK;
        on_tile(i + 1, p.type, p.boat_kind, p.draw_apart, tile);
    }
    // The last pass alone, walking its window, after the row pass.
    auto walked = [] {
        auto b = std::make_unique<TestBackBuffer>(640, 480);
        city_view_tops_pass(FIGURE_MODE_DRAW);
        on_top_cells_drop();
        city_view_figure_pass(FIGURE_MODE_DRAW);
        return std::make_pair(std::move(b), image_last_draw);
    };
    const auto [expected_buffer, expected_last] = walked();
    EXPECT_EQ(hits(*expected_buffer, 5).size(), 0u) << "the boat below the last pass's window";

    TestBackBuffer noted(640, 480);
    city_view_tops_pass(FIGURE_MODE_DRAW);
    city_view_figure_pass(FIGURE_MODE_DRAW);
    EXPECT_EQ(all_hits(noted), all_hits(*expected_buffer));
    EXPECT_EQ(image_last_draw.id, expected_last.id);
    EXPECT_EQ(image_last_draw.x, expected_last.x);
    EXPECT_EQ(image_last_draw.y, expected_last.y);

    // Notes taken for a window two rows higher are not used: the last pass walks its own.
    auto last_pass_alone = [](bool other_notes) {
        if (other_notes) {
            TestBackBuffer scratch(640, 480);
            city_view_geometry.camera_row -= 2;
            city_view_tops_pass(FIGURE_MODE_DRAW);
            city_view_geometry.camera_row += 2;
        } else {
            on_top_cells_drop();
        }
        auto b = std::make_unique<TestBackBuffer>(640, 480);
        city_view_figure_pass(FIGURE_MODE_DRAW);
        return std::make_pair(std::move(b), image_last_draw);
    };
    const auto [own_buffer, own_last] = last_pass_alone(false);
    const auto [other_buffer, other_last] = last_pass_alone(true);
    EXPECT_EQ(hits(*own_buffer, 1).size(), 1u);
    EXPECT_EQ(all_hits(*other_buffer), all_hits(*own_buffer));
    EXPECT_EQ(other_last.id, own_last.id);
    EXPECT_EQ(other_last.x, own_last.x);
    EXPECT_EQ(other_last.y, own_last.y);
    on_top_cells_drop();
    std::memset(figure_grid, 0, sizeof figure_grid);
}

} // namespace
