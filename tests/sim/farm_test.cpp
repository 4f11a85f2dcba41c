// Farms: daily growth by soil and workers, the harvest calendar, dry-land and flood-plain harvests, the
// flood-plain soil that each harvest wears out, and the next harvest month the information window shows.
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "sim/building_model.h"
#include "sim/city_warning.h"
#include "sim/farm.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/flood_phase.h"
#include "tests/support/goods_town.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int32_t FARM_X = 26, FARM_Y = 26;

// The tests share global grids, building records and calendar flags. The table tests call SetUp
// and TearDown by hand for each row, on top of the calls gtest makes itself, so two SetUps run
// before the first row and two TearDowns after the last. Both must therefore bear being repeated.
class FarmTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        // With no crop marked as due, a dry-land farm can harvest only once a test runs
        // farm_harvest_months_update or sets a flag itself.
        std::memset(farm_harvest_due, 0, sizeof farm_harvest_due);
        harvest_blessing_used = 0;
        flood_put_in_phase(FLOOD_PHASE_QUIET);
        std::memset(g_building_models, 0, sizeof g_building_models);
        // Ten laborers are a full staff, so on the same soil 10 employees give 16 a day and 5 give
        // 8.
        g_building_models[BUILD_WHEAT_FARM].laborers = 10;
    }
    void TearDown() override
    {
        std::memset(g_building_models, 0, sizeof g_building_models);
        SimStateTest::TearDown();
    }

    // A wheat farm on soil of the given fertility, on the flood plain or not.
    static int32_t farm_on(int32_t fertility, bool floodplain)
    {
        // Soil and terrain are written to all nine tiles of the 3x3 footprint, since the farm
        // works from the average of its tiles and a harvest changes each of them.
        for (int32_t dy = 0; dy < 3; dy++)
            for (int32_t dx = 0; dx < 3; dx++) {
                const int32_t o = map_grid_offset(FARM_X + dx, FARM_Y + dy);
                fertility_grid[o] = static_cast<uint8_t>(fertility);
                terrain_grid[o] = floodplain ? TERRAIN_FLOODPLAIN : TERRAIN_MEADOW;
            }
        const int32_t id =
            goods_town_building(BUILD_WHEAT_FARM, FARM_X, FARM_Y, TERRAIN_FLOODPLAIN | TERRAIN_MEADOW);
        // EXPECT is used because gtest's ASSERT macros need a function that returns void. Id 0
        // means that no building was made, so a test goes on with a useless id after this failure.
        EXPECT_NE(id, 0);
        return id;
    }
    static int32_t fertility_at(int32_t dx, int32_t dy)
    {
        return fertility_grid[map_grid_offset(FARM_X + dx, FARM_Y + dy)];
    }
};

TEST_F(FarmTest, GrowthFollowsTheSoilTheWaterAndTheWorkersAndTheHarvestIsEightPerPercent)
{
    struct Case {
        const char *name;
        int32_t soil;
        bool floodplain, watered;
        int32_t workers;
        int32_t fertility, daily, harvest_after_50_days;
    };
    // Uniform soil f averages to f + 2 and the result stops at 99: 98 gives 99, 49 gives 51, and
    // with water 49 + 2 + 40 = 91 on dry land. On the plain 89 + 2 + 20 = 111 is cut to 99.
    const Case cases[] = {
        {"rich soil, full staff", 98, false, false, 10, 99, 16, 320},
        {"half staff", 98, false, false, 5, 99, 8, 160},
        {"middling soil", 49, false, false, 10, 51, 8, 160},
        {"watered dry land gains 40", 49, false, true, 10, 91, 14, 280},
        {"watered flood plain gains 20, capped at 99", 89, true, true, 10, 99, 16, 320},
        {"barren soil still grows 1 a day", 0, false, false, 1, 2, 1, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = farm_on(c.soil, c.floodplain);
        Building &farm = g_buildings[id];
        farm.water_sup = c.watered ? 1 : 0;
        farm.employees = static_cast<int16_t>(c.workers);
        EXPECT_EQ(farm_fertility(id), c.fertility);
        // Fifty days at the highest rate make 50 * 16 = 800, well under the cap of 2000, so the
        // total stays an exact multiple of the daily growth.
        for (int32_t day = 0; day < 50; day++)
            EXPECT_TRUE(farm_update_growth(id));
        EXPECT_EQ(farm.production_progress, 50 * c.daily);
        // A dry-land farm harvests on the first day of its crop's harvest month; flood-plain farms when the
        // flood comes.
        flood_put_in_phase(FLOOD_PHASE_COMING);
        // Month 4 is one of wheat's two due months, so with the flood also coming on day 0 the
        // same date suits the dry-land rows and the flood-plain row.
        game_month = 4;
        game_day = 0;
        // Must follow the setting of month and day, because the calendar changes only on day 0.
        farm_harvest_months_update();
        // The yield is 8 for each whole percent of 2000. Progress 800 is 40 percent, so 320;
        // progress 50 is 2.5 percent, cut to 2, so 16 and not 20.
        EXPECT_EQ(farm_harvest(id), c.harvest_after_50_days);
        EXPECT_EQ(farm.production_progress, 0);
        TearDown();
    }
}

TEST_F(FarmTest, GrowthStopsAtTheCapAndAFarmWithNothingGrownYieldsNothing)
{
    const int32_t id = farm_on(98, false);
    Building &farm = g_buildings[id];
    farm.employees = 10;
    // This soil and staff add 16 a day, so one more day would make 2006 without the cap.
    farm.production_progress = 1990;
    farm_update_growth(id);
    EXPECT_EQ(farm.production_progress, 2000);
    // Entry 2 is wheat's. Setting it directly leaves the calendar out of this test, and it stays
    // set after the first harvest, so the second call gets 0 from the empty field alone.
    farm_harvest_due[2] = 1;
    game_day = 0;
    EXPECT_EQ(farm_harvest(id), 800) << "a full field";
    EXPECT_EQ(farm_harvest(id), 0) << "the crop is due but nothing has grown since";
}

TEST_F(FarmTest, EachCropIsDueInItsHarvestMonthsOnly)
{
    // Crop index -> the months it is due, walking a year from a fresh calendar.
    const std::vector<std::vector<int32_t>> due_months = {
        {1, 7}, {11}, {0, 4}, {3}, {5, 10}, {3}, {}, {8}, {2, 6},
    };
    std::vector<std::vector<int32_t>> seen(FARM_CROPS);
    // The first year only brings the flags into their yearly round; the second is recorded, so the
    // result does not hang on the cleared state that SetUp leaves.
    for (int32_t year = 0; year < 2; year++)
        for (int32_t month = 0; month < 12; month++) {
            game_month = month;
            game_day = 0;
            farm_harvest_months_update();
            // The flags are read after this second call, so a calendar that also acted in the
            // middle of a month could show up as a wrong month.
            game_day = 5;
            farm_harvest_months_update(); // only the first day of a month acts
            if (year == 1)
                for (int32_t crop = 0; crop < FARM_CROPS; crop++)
                    if (farm_harvest_due[crop])
                        seen[static_cast<size_t>(crop)].push_back(month);
        }
    // Comparing whole vectors also checks that the table has FARM_CROPS rows and that the crop
    // with an empty row is never due.
    EXPECT_EQ(seen, due_months);
}

TEST_F(FarmTest, ADryLandFarmHarvestsOnlyOnTheFirstDayOfADueMonth)
{
    const int32_t id = farm_on(98, false);
    struct Case {
        int32_t month, day;
        bool harvests;
    };
    // Wheat is due in months 4 and 0. Day 7 is tried because a flood-plain farm does harvest on
    // that day, while a dry-land one must not.
    const Case cases[] = {{4, 0, true}, {4, 7, false}, {4, 1, false}, {3, 0, false}, {0, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "month " << c.month << " day " << c.day);
        flood_put_in_phase(FLOOD_PHASE_COMING); // the flood's phase is no concern of a dry-land farm
        // One farm serves all the rows, so flags left by the row before have to go.
        std::memset(farm_harvest_due, 0, sizeof farm_harvest_due);
        game_month = c.month;
        // The calendar runs on day 0 even for the later days, so the crop is marked as due there
        // and only the day check inside farm_harvest can refuse it.
        game_day = 0;
        farm_harvest_months_update();
        game_day = c.day;
        // A harvest empties the field, so it is refilled for each row. Half of 2000 is 50 percent,
        // which yields 50 * 8 = 400.
        g_buildings[id].production_progress = 1000;
        EXPECT_EQ(farm_harvest(id), c.harvests ? 400 : 0);
    }
}

TEST_F(FarmTest, AFloodPlainFarmHarvestsWhenTheFloodComesAndWearsOutItsSoil)
{
    struct Case {
        const char *name;
        int32_t phase, day;
        bool watered, doubled;
        int32_t soil, load, soil_after;
    };
    // The load is 800 for a full field, whatever the soil. Dry soil of 50 drops to 10 and watered
    // soil to 25, but never below 1. Days 0 and 7 harvest and day 3 does not; without a harvest
    // the soil keeps its value.
    const Case cases[] = {
        {"flood coming, day 0", 1, 0, false, false, 50, 800, 10},
        {"flood coming, day 7, watered", 1, 7, true, false, 50, 800, 25},
        {"the god doubles it", 1, 0, false, true, 50, 1600, 10},
        {"poor soil falls to 1, not 0", 1, 0, false, false, 3, 800, 1},
        {"flood coming, day 3", 1, 3, false, false, 50, 0, 50},
        {"flood rising", 2, 0, false, false, 50, 0, 50},
        {"quiet river", 6, 0, false, false, 50, 0, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = farm_on(c.soil, true);
        Building &farm = g_buildings[id];
        farm.water_sup = c.watered ? 1 : 0;
        farm.production_progress = 2000;
        farm.employees = 10;
        // A value other than 0 lets the check below tell a cleared entry from one that was never
        // touched.
        farm.show_days[0] = 40;
        flood_put_in_phase(c.phase);
        city_current().farm_double_harvest = c.doubled ? 1 : 0;
        game_month = 5; // no crop calendar applies on the flood plain
        game_day = c.day;
        EXPECT_EQ(farm_harvest(id), c.load);
        // Each of the nine tiles is checked, t % 3 being the column and t / 3 the row, since the
        // wear is stored per tile.
        for (int32_t t = 0; t < 9; t++)
            EXPECT_EQ(fertility_at(t % 3, t / 3), c.soil_after) << "tile " << t;
        EXPECT_EQ(farm.employees, c.load ? 0 : 10) << "a harvest ends the laborer's work";
        EXPECT_EQ(farm.show_days[0], c.load ? 0 : 40);
        EXPECT_EQ(harvest_blessing_used, c.doubled ? 1 : 0);
        TearDown();
    }
}

TEST_F(FarmTest, AFloodPlainHarvestSendsItsLaborerToLookForWork)
{
    const int32_t id = farm_on(50, true);
    Building &farm = g_buildings[id];
    farm.production_progress = 2000;
    // The laborer stands on the first row below the 3x3 footprint, and the farm holds his figure
    // id in boat_id.
    const int32_t laborer = figure_create(CITY_PLAYER, FIG_LABORER, FARM_X, FARM_Y + 3, 0);
    ASSERT_NE(laborer, 0);
    farm.boat_id = static_cast<int16_t>(laborer);
    flood_put_in_phase(FLOOD_PHASE_COMING);
    game_day = 0;
    EXPECT_EQ(farm_harvest(id), 800);
    EXPECT_EQ(farm.boat_id, 0);
    // During the flood no farm takes laborers and no monument wants one here: the laborer leaves.
    EXPECT_EQ(figure_array[laborer].state, FIGURE_STATE_DEAD);
    figures_clear_all();
}

TEST_F(FarmTest, TheNextHarvestMonthIsTheNearestLaterOneOrTheFloodsStart)
{
    struct Case {
        int32_t type, month;
        bool floodplain;
        int32_t next;
    };
    // The search wants a month after the current one and wraps past the year's end: wheat in month
    // 4 gives 0, not 4. Flax is due only in month 11, so asking in month 11 gives -1.
    const Case cases[] = {
        {BUILD_WHEAT_FARM, 2, false, 4},  {BUILD_WHEAT_FARM, 4, false, 0}, {BUILD_WHEAT_FARM, 11, false, 0},
        {BUILD_FLAX_FARM, 11, false, -1}, {BUILD_FLAX_FARM, 3, false, 11}, {BUILD_BARLEY_FARM, 7, false, 1},
        {BUILD_WHEAT_FARM, 2, true, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " month " << c.month);
        SetUp();
        const int32_t id = farm_on(50, c.floodplain);
        // The type is changed after placing, so farm_on can stay a wheat farm builder while other
        // crops' months are tested.
        g_buildings[id].type = static_cast<int16_t>(c.type);
        game_month = c.month;
        EXPECT_EQ(farm_next_harvest_month(id), c.floodplain ? flood_start_month() : c.next);
        TearDown();
    }
}

// The flood plain's harvest warning: each food farm on the plain counts at least 800 (twice with the
// blessing), each granary's free space counts against them; above 3200 warning 205, above 50 warning 204.
TEST_F(FarmTest, TheFloodPlainHarvestWarning)
{
    struct Case {
        const char *name;
        int32_t farms;
        bool doubled;
        int16_t free_space; // of one granary, -1 none
        int16_t warning;    // 0 none
    };
    // The limits themselves do not count as above: 800 - 750 = 50 is silent and 51 warns, and 2 *
    // 1600 = 3200 still gives 204 while 4800 gives 205.
    const Case cases[] = {
        {"one farm, no granary", 1, false, -1, 204},
        {"one farm against 750 of room: 50", 1, false, 750, 0},
        {"one farm against 749 of room: 51", 1, false, 749, 204},
        {"two doubled farms: 3200", 2, true, -1, 204},
        {"three doubled farms", 3, true, -1, 205},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        settings_record.warnings_enabled = 1;
        city_warning_layout_reset();
        for (int32_t i = 0; i < c.farms; i++) {
            // Farms start at x 18, 22 and 26, leaving one free column between the footprints.
            const int32_t x = FARM_X - 8 + 4 * i;
            for (int32_t t = 0; t < 9; t++)
                terrain_grid[map_grid_offset(x + t % 3, FARM_Y + t / 3)] = TERRAIN_FLOODPLAIN;
            ASSERT_GT(goods_town_building(BUILD_WHEAT_FARM, x, FARM_Y, TERRAIN_FLOODPLAIN), 0);
        }
        city_current().farm_double_harvest = c.doubled ? 1 : 0;
        if (c.free_space >= 0) {
            const int32_t granary = goods_town_building(BUILD_GRANARY, FARM_X + 6, FARM_Y - 4);
            ASSERT_GT(granary, 0);
            // In this test stock[0] of a granary is its free space, not an amount of food.
            g_buildings[granary].granary.stock[0] = c.free_space;
        }
        farm_food_harvest_warning();
        // All slots in use are gathered, so a second warning beside the expected one also fails
        // the test.
        std::vector<int16_t> shown;
        for (const CityWarningSlot &slot : city_warning_slot)
            if (slot.in_use)
                shown.push_back(slot.id);
        EXPECT_EQ(shown, c.warning ? std::vector<int16_t>{c.warning} : std::vector<int16_t>{});
        city_warning_layout_reset();
        TearDown();
    }
}

// A flood-plain farm's map picture steps with the soil's average fertility, one picture per 14.
TEST_F(FarmTest, TheFloodPlainFarmsPictureBySoil)
{
    // The average of 9 tiles of fertility f is f + 2: 11 gives 13 (picture 0), 12 gives 14 (picture 1).
    for (int32_t fertility : {11, 12, 97}) {
        SCOPED_TRACE(fertility);
        SetUp();
        const int32_t id = farm_on(fertility, true);
        farm_refresh_images(id);
        EXPECT_EQ(image_grid[map_grid_offset(FARM_X, FARM_Y)],
                  sprite_group_first_image(306) + (fertility + 2) / 14);
        TearDown();
    }
}

} // namespace
