// Overlay columns, minimap levels, tax coins and problem flags: the value each overlay reads from a
// building, the cut and colour of the column, the levels that colour the minimap and the flag bits.
#include "cityview/overlay_levels.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_store.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "scenario/goods_lists.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/model_files.h"
#include "tests/cityview/marker_sprites.h"
#include "tests/cityview/view_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Sets fields of one or two building records and compares what the overlays make of them: a column
// value and style, a minimap level, or problem flags. HOUSE and OTHER are the two record ids the
// level and flag tests use, one for the house and one for a second building. Level answers also
// depend on globals, namely overlay_id and the counts of working buildings by type, so these are
// set before each question. The model tables are changed by some tests and copied back at the end.
// The drawing tests work on their own marker fixture and need no records.
constexpr int32_t HOUSE = 1;
constexpr int32_t OTHER = 2;

class OverlayLevelsTest : public ::testing::Test
{
  protected:
    // The map is created before the records are cleared and the model tables saved. The tables are
    // saved before the first change, so TearDown restores the state found here.
    void SetUp() override
    {
        view_fixture_new(MAP_CLASS_56, 0, 640);
        clear();
        std::memcpy(saved_models_, g_building_models, sizeof saved_models_);
        std::memcpy(saved_houses_, g_house_models, sizeof saved_houses_);
        // Every house level is made to eat one kind of food, so that the food tests do not depend
        // on what the model table held.
        for (auto &h : g_house_models)
            h.food_types = 1;
    }
    void TearDown() override
    {
        clear();
        std::memcpy(g_building_models, saved_models_, sizeof saved_models_);
        std::memcpy(g_house_models, saved_houses_, sizeof saved_houses_);
        overlay_id = 0;
    }
    // Also called between cases inside a test. It does not touch the model tables, so rows set
    // before a loop stay valid through it.
    static void clear()
    {
        std::memset(static_cast<void *>(g_buildings), 0, sizeof g_buildings);
        std::memset(building_working_by_type, 0, sizeof building_working_by_type);
        figures_clear_all();
        // An empty food list means that no food kind counts as one the city has.
        foods_list_count = 0;
    }
    static Building &building(int32_t id, int32_t type)
    {
        Building &b = building_get(id);
        // Reusing an id starts from a reset record, so nothing carries over from an earlier case.
        b = Building{};
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.size = 1;
        if (type >= BUILD_HOUSE_FIRST && type <= BUILD_HOUSE_LAST) {
            b.house_class = 1;
            // Ten occupants make the food percent easy to follow: each unit of food is worth 10
            // percent.
            b.house_occupants = 10;
        }
        return b;
    }
    BuildingModel saved_models_[BUILDING_MODEL_ROWS];
    HouseModel saved_houses_[HOUSE_MODEL_ROWS];
};

// Sets are three apart because a set has three pictures: top, segment and plinth. Style 0 keeps
// set 0 and style 2 keeps set 12 at either value tried. Style 1 changes with the value, stepping
// at 5, 7 and 9, so 6 still gives set 3 and 7 gives set 6.
TEST(OverlayColumn, ColourSetFollowsStyleAndValue)
{
    // clang-format off
    const struct { int32_t n, style, set; } cases[] = {
        {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {4, 1, 0}, {5, 1, 3}, {6, 1, 3}, {7, 1, 6}, {8, 1, 6}, {9, 1, 9},
        {12, 1, 9}, {0, 2, 12}, {10, 2, 12},
    };
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(overlay_column_colour_set(c.n, c.style), c.set) << "n " << c.n << " style " << c.style;
}

TEST(OverlayColumn, TaxCoinsCountAThirdOfTheTaxesCutTo200)
{
    // Negative taxes count as none, while any small positive amount shows at least one coin. The
    // division rounds down, so 5 gives 1 and 200 gives 66, and anything higher is cut to 200
    // first.
    const int32_t cases[][2] = {{0, 0}, {-4, 0},  {1, 1},    {2, 1},    {3, 1},    {5, 1},
                                {6, 2}, {90, 30}, {200, 66}, {201, 66}, {5000, 66}};
    for (const auto &c : cases)
        EXPECT_EQ(tax_coin_count(c[0]), c[1]) << "taxes " << c[0];
}

class OverlayColumnDraw : public MarkerSpriteTest
{
};

TEST_F(OverlayColumnDraw, ValueZeroShowsThePlinthAndTwelveIsDrawnAsTen)
{
    group_to_markers(OVERLAY_COLUMN_GROUP, 1); // set 0: top 1, segment 2, plinth 3
    struct Case {
        int32_t n;
        // One fewer than the value, as the top takes the last place: 10 gives 9 segments.
        size_t segments;
        int32_t top_y; // -1: no top
    };
    // Top at y - 10 n - h + 15 (h = 2) for n >= 2, at y - h + 5 for n = 1.
    const Case cases[] = {{0, 0, -1}, {1, 0, 203}, {2, 1, 193}, {10, 9, 113}, {12, 9, 113}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        TestBackBuffer b(400, 300);
        // Called with x = 100, y = 200 and set 0. For n = 2 the top is expected at 200 - 20 - 2 +
        // 15 = 193.
        overlay_column_draw(c.n, 100, 200, 0);
        // The plinth is there for every value, 0 included, and does not move with it.
        EXPECT_EQ(hits(b, 3).size(), 1u);
        EXPECT_EQ(hits(b, 3)[0].x, 109);
        EXPECT_EQ(hits(b, 3)[0].y, 192);
        // Segments stand 10 pixels apart upward from (x + 17, y - 5).
        const auto segments = hits(b, 2);
        EXPECT_EQ(segments.size(), c.segments);
        // The hits come from the top of the screen down, so the last segment is the lowest, at
        // 195. With nine segments the first is at 195 - 80 = 115, directly below the two-pixel top
        // at 113.
        for (size_t i = 0; i < segments.size(); i++)
            EXPECT_EQ(segments[i].y, 195 - 10 * static_cast<int32_t>(segments.size() - 1 - i));
        const auto tops = hits(b, 1);
        ASSERT_EQ(tops.size(), c.top_y < 0 ? 0u : 1u);
        if (c.top_y >= 0) {
            EXPECT_EQ(tops[0].y, c.top_y);
        }
    }
}

TEST_F(OverlayColumnDraw, TwoHundredTaxesStackSixteenFullPilesAndOneOfTwo)
{
    // 200 taxes make 66 coins, which is 16 piles of four (64) and one pile of the remaining two.
    group_to_markers(TAX_COIN_GROUP, 10); // stacks of 1..4 coins: markers 10..13
    TestBackBuffer b(400, 400);
    tax_coins_draw(200, 100, 300);
    const auto full = hits(b, 13);
    const auto two = hits(b, 11);
    ASSERT_EQ(full.size(), 16u);
    ASSERT_EQ(two.size(), 1u);
    // Piles rise 12 pixels each from y = 310, so the seventeenth is at 310 - 192 = 118.
    EXPECT_EQ(two[0].y, 310 - 12 * 16) << "the last stack stands highest";
    // The hits run from top to bottom, so the last full pile is the first one laid.
    EXPECT_EQ(full.back().y, 310);
}

TEST_F(OverlayLevelsTest, ColumnsReadEachOverlaysValueAndStyle)
{
    // Risks run to hundreds and are cut by 100, so 750 becomes 7. Entertainment and the service
    // values are cut by 10: 57 becomes 5 and magistrate access 9 becomes 0. Education level 2
    // shows 5. Religion keeps its full percentage, 3 x 17 = 51.
    Building &h = building(HOUSE, BUILD_HOUSE3);
    h.fire_risk = 750;
    h.damage = 420;
    h.crime = 930;
    h.disease_risk = 640;
    h.malaria_risk = 210;
    h.house_entertainment = 57;
    h.house_education = 2;
    h.house_religion = 3;
    h.tax_cvr = 50;
    h.service_access[SERVICE_JUGGLER] = 45;
    h.service_access[SERVICE_BULLFIGHTER] = 99;
    h.service_access[SERVICE_LIBRARIAN] = 30;
    h.service_access[SERVICE_EMBALMER] = 100;
    h.service_access[SERVICE_WATER_CARRIER] = 72;
    h.service_access[SERVICE_MAGISTRATE] = 9;
    // Together 80 units for the ten occupants, which is the 800 percent asked for at the end. The
    // second entry counts there although the city's food list is empty.
    h.inventory[0] = 30; // food kind 1
    h.inventory[2] = 50; // food kind 3, not in the city's food list
    foods_list_count = 0;
    // Not a house, so its crime of 900 must not raise a column, while its fire risk and damage
    // must.
    Building &p = building(OTHER, BUILD_PREFECTURE);
    p.fire_risk = 999;
    p.damage = 150;
    p.crime = 900;
    // clang-format off
    const struct { int32_t overlay, id, value, style; } cases[] = {
        {8, HOUSE, 7, 1}, {9, HOUSE, 4, 1}, {10, HOUSE, 9, 1}, {42, HOUSE, 6, 1}, {47, HOUSE, 2, 1},
        {11, HOUSE, 5, 0}, {12, HOUSE, 4, 0}, {15, HOUSE, 9, 0}, {16, HOUSE, 5, 0}, {18, HOUSE, 3, 0},
        {23, HOUSE, 10, 0}, {49, HOUSE, 0, 0}, {44, HOUSE, 7, 2}, {4, HOUSE, 51, 0}, {24, HOUSE, 10, 0},
        // The fire and damage columns stand on every building; the others only on houses.
        {8, OTHER, 9, 1}, {9, OTHER, 1, 1}, {10, OTHER, -1, 0}, {44, OTHER, -1, 0},
        // Overlays without columns.
        {26, HOUSE, -1, 0}, {48, HOUSE, -1, 0}, {0, HOUSE, -1, 0},
    };
    // clang-format on
    for (const auto &c : cases) {
        const OverlayColumn col = overlay_column_for(c.overlay, c.id, building_get(c.id).grid_offset);
        EXPECT_EQ(col.value, c.value) << "overlay " << c.overlay << " building " << c.id;
        // Style is compared only where a column exists; -1 means there is none.
        if (c.value >= 0) {
            EXPECT_EQ(col.style, c.style) << "overlay " << c.overlay;
        }
    }
    // The minimap's food percent reads the first eight inventory entries whatever the city has.
    EXPECT_EQ(house_food_percent(HOUSE, false), 800);
}

TEST_F(OverlayLevelsTest, EducationLevelsOneToThreeShowTwoFiveEight)
{
    Building &h = building(HOUSE, BUILD_HOUSE3);
    // The minimap level of a service depends on a working provider, so a school is marked as
    // working.
    building_working_by_type[BUILD_SCHOOL] = 1;
    overlay_id = 16;
    // Education level, column value, minimap level. For levels 1 to 3 the minimap value is 10 less
    // the column, so good schooling gives a low level. Levels 0 and 4 have no column and fall to
    // minimap level 0.
    const int32_t cases[][3] = {{0, -1, 0}, {1, 2, 8}, {2, 5, 5}, {3, 8, 2}, {4, -1, 0}};
    for (const auto &c : cases) {
        h.house_education = static_cast<int8_t>(c[0]);
        EXPECT_EQ(overlay_column_for(16, HOUSE, 0).value, c[1]) << "level " << c[0];
        EXPECT_EQ(overlay_minimap_level(HOUSE, 0), c[2]) << "level " << c[0];
    }
}

TEST_F(OverlayLevelsTest, ServiceLevelsNeedAWorkingProviderAndStayWithinZeroToTen)
{
    Building &h = building(HOUSE, BUILD_HOUSE3);
    Building &venue = building(OTHER, BUILD_JUGGLER);
    (void)venue;
    struct Case {
        const char *what;
        // An access or entertainment value is cut to tenths and taken from 10: entertainment 57
        // gives 10 - 5 = 5, juggler access 31 gives 10 - 3 = 7. Value 127 would give 10 - 12 = -2
        // and must be held at 0.
        int32_t overlay;
        int32_t working_type; // 0: none
        int32_t entertainment;
        int32_t juggler;
        int32_t id;
        int32_t level;
    };
    const Case cases[] = {
        {"entertainment with a venue", 11, BUILD_JUGGLER, 57, 0, HOUSE, 5},
        {"entertainment without any", 11, 0, 57, 0, HOUSE, 0},
        // Regression: an entertainment value above 100 gave a negative level and a picture before the
        // level group.
        {"entertainment above 100", 11, BUILD_JUGGLER, 127, 0, HOUSE, 0},
        {"the venue itself", 11, BUILD_JUGGLER, 57, 0, OTHER, 0},
        {"juggler access", 12, BUILD_JUGGLING_TRAIN, 0, 31, HOUSE, 7},
        {"juggler overlay, only a dancer works", 12, BUILD_DANCER, 0, 31, HOUSE, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the provider of the case before; otherwise the case without any venue would still
        // find one.
        std::memset(building_working_by_type, 0, sizeof building_working_by_type);
        if (c.working_type)
            building_working_by_type[c.working_type] = 1;
        // 127 is the largest value this signed field can hold.
        h.house_entertainment = static_cast<int8_t>(c.entertainment);
        h.service_access[SERVICE_JUGGLER] = static_cast<uint8_t>(c.juggler);
        overlay_id = c.overlay;
        // Asking about the venue itself must give 0, because a service level belongs to houses.
        EXPECT_EQ(overlay_minimap_level(c.id, 0), c.level);
    }
}

TEST_F(OverlayLevelsTest, MinimapLevelsOfRisksFoodReligionAndDesirability)
{
    Building &h = building(HOUSE, BUILD_HOUSE3);
    // Its risk of 900 would be level 9 by value alone, so the 0 expected below comes from the
    // building's type.
    building(OTHER, BUILD_FIREHOUSE).fire_risk = 900;
    h.fire_risk = 560;
    h.house_religion = 3;
    overlay_id = 8;
    // Risk levels are not turned round: 560 gives 5 directly.
    EXPECT_EQ(overlay_minimap_level(HOUSE, 0), 5);
    EXPECT_EQ(overlay_minimap_level(OTHER, 0), 0) << "the fire house shows no risk";

    overlay_id = 4;
    EXPECT_EQ(overlay_minimap_level(HOUSE, 0), 0) << "no temple or shrine works";
    // One working shrine is enough to bring the level up from 0, though the house's religion value
    // has not changed.
    building_working_by_type[BUILD_SHRINE_GOD2] = 1;
    EXPECT_EQ(overlay_minimap_level(HOUSE, 0), 5) << "3 gods x 17 / 10";

    overlay_id = 25;
    building_working_by_type[BUILD_MARKET] = 1;
    // Food units and level. No food gives 10, 10 to 90 percent gives 5, 100 to 200 percent gives
    // 1, and 210 percent gives 0. The pairs sit on both sides of each step.
    const int32_t food[][2] = {{0, 10}, {1, 5}, {9, 5}, {10, 1}, {20, 1}, {21, 0}};
    for (const auto &f : food) {
        h.inventory[1] = static_cast<int16_t>(f[0]); // 10 occupants: percent = 10 x food
        EXPECT_EQ(overlay_minimap_level(HOUSE, 0), f[1]) << "food " << f[0];
    }
    // Changes the row that this house's sub_type selects; the fixture had set it to 1, and
    // TearDown copies the saved table back.
    g_house_models[h.sub_type].food_types = 0;
    EXPECT_EQ(overlay_minimap_level(HOUSE, 0), 0) << "a level that eats nothing";

    // Both edges of each inner band are listed. Bands are five wide from -10 on, except that 0 has
    // band 3 to itself, which leaves 1 to 4 for band 4. Below -10 and from 25 up the outer bands
    // take everything.
    const int32_t bands[][2] = {{-50, 0}, {-11, 0}, {-10, 1}, {-6, 1}, {-5, 2}, {-1, 2}, {0, 3},
                                {1, 4},   {4, 4},   {5, 5},   {9, 5},  {10, 6}, {14, 6}, {15, 7},
                                {19, 7},  {20, 8},  {24, 8},  {25, 9}, {100, 9}};
    for (const auto &b : bands)
        EXPECT_EQ(desirability_minimap_band(b[0]), b[1]) << "desirability " << b[0];
    overlay_id = 26;
    const int32_t o = map_grid_offset(10, 10);
    // The same value is read twice: with building id 0 the tile counts as plain and a value of 0
    // gives level 0, but under a building it gives its ordinary band, 3.
    desirability_grid[o] = 0;
    EXPECT_EQ(overlay_minimap_level(0, o), 0) << "a plain tile of desirability 0";
    EXPECT_EQ(overlay_minimap_level(HOUSE, o), 3) << "a building on desirability 0";
}

// Regression: the military overlay coloured every building of the minimap as level 0, its own buildings
// as well, so that the minimap showed nothing of what the overlay keeps standing in the city.
TEST_F(OverlayLevelsTest, TheMilitaryOverlayMarksItsOwnBuildingsOnTheMinimap)
{
    const struct {
        int32_t type;
        int32_t level;
    } cases[] = {
        {BUILD_FORT, 1},      {BUILD_PREFECTURE, 1}, {BUILD_TRAINING_GROUND, 1},
        {BUILD_MUD_TOWER, 1}, {BUILD_BARRACKS, 1},   {BUILD_WARSHIP_WHARF, 1},
        {BUILD_HOUSE3, 0},    {BUILD_WELL, 0},       {BUILD_FIREHOUSE, 0},
    };
    // Each type is placed in turn under the same id; the record is rebuilt every time, so only the
    // type differs.
    overlay_id = 48;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        building(OTHER, c.type);
        EXPECT_EQ(overlay_minimap_level(OTHER, 0), c.level);
    }
    // The fort is level 1 under overlay 48, so the 0 here shows that the mark depends on the
    // overlay and not on the type alone.
    overlay_id = 10;
    building(OTHER, BUILD_FORT);
    EXPECT_EQ(overlay_minimap_level(OTHER, 0), 0) << "other overlays do not mark it";
}

// A house with people is flagged for its needs when the reason that holds it back is one of its own
// level's (0..29) or a want of luxury goods (70, 72); the next level's wants (30 on, 74) raise no flag.
TEST_F(OverlayLevelsTest, TheHouseNeedsFlagFollowsTheBandOfTheReason)
{
    struct Case {
        const char *what;
        // A lambda without captures converts to this plain function pointer, so each case can hold
        // its own changes to the two model rows and the house.
        void (*setup)(HouseModel &own, HouseModel &next, Building &house);
        bool flagged;
    };
    const Case cases[] = {
        {"short of beer (29)", [](HouseModel &own, HouseModel &, Building &) { own.beer = 1; }, true},
        {"short of the desirability to evolve (30)",
         [](HouseModel &own, HouseModel &, Building &h) {
             // The house has 10 where 50 is asked for, so desirability alone holds it back and the
             // reason falls in the band from 30 on.
             own.evolve_desirability = 50;
             h.desirability = 10;
         },
         false},
        {"two kinds of luxury goods that cannot be had (70)",
         [](HouseModel &own, HouseModel &, Building &h) {
             // Two kinds are wanted, the house holds stock in only one entry and the city's
             // variety is 0, so the second kind cannot be had.
             own.luxury_goods = 2;
             h.inventory[11] = 400;
         },
         true},
        {"short of luxury goods (72)",
         [](HouseModel &own, HouseModel &, Building &) { own.luxury_goods = 1; }, true},
        {"the next level's two kinds (74)",
         [](HouseModel &, HouseModel &next, Building &h) {
             // The same stock as for reason 70, but the want now stands in the next level's row,
             // which must not raise the flag.
             next.luxury_goods = 2;
             h.inventory[11] = 400;
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        Building &h = building(HOUSE, BUILD_HOUSE2); // level 1
        HouseModel &own = g_house_models[1];
        HouseModel &next = g_house_models[2];
        // Both rows start without wants, so a case's setup is the only source of a reason.
        own = HouseModel{};
        next = HouseModel{};
        // Thresholds of -100 keep desirability from holding the house back, except where a case
        // raises one.
        own.devolve_desirability = next.devolve_desirability = -100;
        own.evolve_desirability = next.evolve_desirability = -100;
        city_current().luxury_variety = 0;
        // Runs after the defaults, because it overrides some of them.
        c.setup(own, next, h);
        // Looks at the one bit only, as the other problem bits are no concern of this test.
        EXPECT_EQ((building_problems_update(HOUSE) & PROBLEM_HOUSE_NEEDS) != 0, c.flagged);
    }
}

TEST_F(OverlayLevelsTest, ProblemFlagsByBuilding)
{
    // Fixed worker needs make the labour cases independent of the model table: a prefecture with 6
    // workers is full and one with 3 is short.
    g_building_models[BUILD_BREWERY].laborers = 10;
    g_building_models[BUILD_PREFECTURE].laborers = 6;
    g_building_models[BUILD_WELL].laborers = 0;
    g_building_models[BUILD_PLAZA].laborers = 0;
    g_building_models[BUILD_HOUSE2].laborers = 0;
    struct Case {
        const char *what;
        int32_t type;
        void (*setup)(Building &);
        int32_t flags;
    };
    const Case cases[] = {
        {"fire and damage above 800", BUILD_PREFECTURE,
         [](Building &b) {
             // Full share and all 6 workers keep the labour bits off, so only the two risks can
             // show. 801 is the first value above the limit.
             b.fire_risk = 801;
             b.damage = 900;
             b.rel = 100;
             b.workers = 6;
         },
         PROBLEM_FIRE | PROBLEM_DAMAGE},
        {"risks of exactly 800 are no problem", BUILD_PREFECTURE,
         [](Building &b) {
             // Exactly at the limit, which must not yet count.
             b.fire_risk = 800;
             b.damage = 800;
             b.rel = 100;
             b.workers = 6;
         },
         0},
        {"a well never has problems", BUILD_WELL, [](Building &b) { b.fire_risk = 1000; }, 0},
        {"a building that needs no workers gets no labour bit", BUILD_PLAZA,
         [](Building &b) { b.fire_risk = 900; }, PROBLEM_FIRE},
        {"share but no workers", BUILD_PREFECTURE,
         [](Building &b) {
             // A labour share with nobody at work is a different flag from having no share. The
             // reset prefecture in a later case has neither, and gets only the flag for the
             // missing share.
             b.rel = 100;
             b.workers = 0;
         },
         PROBLEM_NO_WORKERS},
        {"share and too few workers", BUILD_PREFECTURE,
         [](Building &b) {
             b.rel = 100;
             b.workers = 3;
         },
         PROBLEM_FEW_WORKERS},
        {"no labour share", BUILD_PREFECTURE, [](Building &) {}, PROBLEM_NO_LABOUR},
        {"a workshop without its input", BUILD_BREWERY,
         [](Building &b) {
             // Goods is the only field that differs from the next case, so it alone decides the
             // missing-input flag.
             b.rel = 100;
             b.workers = 10;
             b.goods = 0;
         },
         PROBLEM_NO_INPUT},
        {"a workshop with its input", BUILD_BREWERY,
         [](Building &b) {
             b.rel = 100;
             b.workers = 10;
             b.goods = 100;
         },
         0},
        {"an empty house", BUILD_HOUSE2, [](Building &b) { b.house_occupants = 0; }, PROBLEM_EMPTY_HOUSE},
        {"a house struck by disease", BUILD_HOUSE2,
         [](Building &b) {
             // The house also has crime just over 800, which shows that several flags can be set
             // together.
             b.disease_struck = 1;
             b.disease_risk = 900;
             b.crime = 801;
             b.evolve_reason = 40;
         },
         PROBLEM_DISEASE | PROBLEM_CRIME},
        {"a house whose tax field is 2", BUILD_HOUSE2, [](Building &b) { b.tax_problem = 2; }, PROBLEM_TAXES},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        Building &b = building(OTHER, c.type);
        b.evolve_reason = 40;
        c.setup(b);
        // The needs flag is masked out, since it depends on house model rows that this test does
        // not set; it has its own test above.
        const int32_t flags = building_problems_update(OTHER) & ~PROBLEM_HOUSE_NEEDS;
        EXPECT_EQ(flags, c.flags);
        // The flags read back after the update must match what the update returned.
        EXPECT_EQ(building_problem_flags(OTHER) & ~PROBLEM_HOUSE_NEEDS, c.flags);
        if (c.flags) {
            // A building with a flag must also be marked as showing a problem; without flags the
            // field is not checked.
            EXPECT_EQ(building_get(OTHER).problem_shown, 1);
        }
    }
    // Only main parts carry flags.
    clear();
    Building &part = building(OTHER, BUILD_PREFECTURE);
    // A non-zero previous part makes this a follow-on part. Its fire risk of 1000 would raise a
    // flag on a main part, so the 0 comes from the link.
    part.prev_part = HOUSE;
    part.fire_risk = 1000;
    EXPECT_EQ(building_problems_update(OTHER), 0);
    // Id 0 is no building and has no flags.
    EXPECT_EQ(building_problems_update(0), 0);
    // An id past the end of the table must answer 0 as well, without being used as an index.
    EXPECT_EQ(building_problem_flags(MAX_BUILDINGS + 5), 0);
}

} // namespace
