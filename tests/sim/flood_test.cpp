// The flood's levels, its clock and phases, flooding and drying tiles both ways, the recede passes, the
// month message, the flood's end with stranded boats, canal fills and the refusals of a damaged figure
// list or a failed allocation.
#include "core/random.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "tests/support/river_world.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

// 9 columns of flood plain east of the river: levels 30..22, the dry column beyond at 21 - ten levels.
constexpr int32_t PLAIN = 9;

// The clock at tick h of the mission's first year; offset 1 keeps clear of a unit boundary.
void clock_at_unit(int32_t unit, int32_t offset = 1)
{
    const int32_t h = unit * 25 + offset;
    game_year = scenario_record.start_year;
    game_tick_number = h % GAME_TICKS_PER_DAY;
    game_day = (h / GAME_TICKS_PER_DAY) % GAME_DAYS_PER_MONTH;
    game_month = h / GAME_TICKS_PER_DAY / GAME_DAYS_PER_MONTH;
}

class Flood : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        river_world_new(PLAIN, true);
        scenario_record.start_year = 0;
        flood_state_init(flood_state);
        flood_state_begin_year(flood_state);
        flood_state.effective_quality = 100;
    }
    void TearDown() override
    {
        flood_tiles_reset();
        flood_records_allocate = std::malloc;
        // The curse a case armed (or saw strike) would destroy the farms of the next flood run here.
        city_current().farm_flood_destroys = 0;
    }
};

TEST_F(Flood, LevelsRunFromTheRiverOutwards)
{
    ASSERT_EQ(flood_level_count(), 10);
    const int32_t y = 28;
    for (int32_t x = RIVER_EAST + 1; x <= RIVER_EAST + PLAIN; x++) {
        SCOPED_TRACE(x);
        EXPECT_EQ(flood_tile_level(map_grid_offset(x, y)), 30 - (x - RIVER_EAST - 1));
        EXPECT_TRUE(flood_tile_on_floodplain(map_grid_offset(x, y)));
    }
    EXPECT_EQ(flood_tile_level(map_grid_offset(RIVER_EAST, y)), 0)
        << "water with nothing but water and flood plain around it is no bank";
    EXPECT_EQ(flood_tile_level(map_grid_offset(RIVER_EAST + PLAIN + 1, y)), 21)
        << "dry land beside the plain";
    EXPECT_EQ(flood_tile_level(map_grid_offset(RIVER_WEST - 2, y)), 0) << "the west bank has no flood plain";
}

TEST_F(Flood, NoFloodPlainGivesQuietAndQualityZero)
{
    river_world_new(0, true);
    flood_state.quality = 80;
    for (int32_t unit : {0, 180, 204, 250, 300}) {
        SCOPED_TRACE(unit);
        clock_at_unit(unit, 0);
        flood_tick();
        EXPECT_FALSE(flood_has_floodplain());
        EXPECT_EQ(flood_phase(), FLOOD_PHASE_QUIET);
        EXPECT_EQ(flood_state.quality, 0);
    }
}

// Start 180, duration 70, ten levels at quality 100 in the first year: the rise floods one list a unit
// from unit 204, the water holds, and the same lists dry in the opposite order until unit 294.
TEST_F(Flood, FirstYearTimingOfRiseAndRecession)
{
    struct Case {
        int32_t unit;
        int32_t phase;
        int32_t index;
    };
    const Case cases[] = {
        {176, FLOOD_PHASE_QUIET, 30},      {177, FLOOD_PHASE_COMING, 30},     {203, FLOOD_PHASE_COMING, 30},
        {204, FLOOD_PHASE_RISING, 29},     {205, FLOOD_PHASE_RISING, 28},     {213, FLOOD_PHASE_RISING, 20},
        {214, FLOOD_PHASE_HIGH_WATER, 19}, {283, FLOOD_PHASE_HIGH_WATER, 19}, {284, FLOOD_PHASE_RECEDING, 20},
        {293, FLOOD_PHASE_RECEDING, 29},   {294, FLOOD_PHASE_AFTER, 30},      {335, FLOOD_PHASE_AFTER, 30},
        {336, FLOOD_PHASE_QUIET, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        clock_at_unit(c.unit);
        flood_tick();
        EXPECT_EQ(flood_phase(), c.phase);
        EXPECT_EQ(flood_current_level_index(), c.index);
    }
}

TEST_F(Flood, QualityZeroHoldsHighWaterWithoutFloodingATile)
{
    // From the unit after the flood's preparation, which fixes the quality it reaches.
    for (int32_t unit = 204; unit < 300; unit++) {
        flood_state.effective_quality = 0;
        for (int32_t tick = 0; tick < 25; tick++) {
            clock_at_unit(unit, tick);
            flood_tick();
            ASSERT_NE(flood_phase(), FLOOD_PHASE_RISING);
            ASSERT_NE(flood_phase(), FLOOD_PHASE_RECEDING);
        }
    }
    for (int32_t x = RIVER_EAST + 1; x <= RIVER_EAST + PLAIN; x++)
        EXPECT_FALSE(terrain_grid[map_grid_offset(x, 28)] & TERRAIN_WATER);
}

// The whole flood tick by tick: every flood-plain tile goes under and comes back; the recede passes of a
// list never go beyond five between two floods.
TEST_F(Flood, RecessionPassesAndTheWholePlainBack)
{
    int32_t most_under = 0;
    for (int32_t unit = 200; unit < 600; unit++) {
        for (int32_t tick = 0; tick < 25; tick++) {
            clock_at_unit(unit, tick);
            flood_tick();
        }
        int32_t under = 0;
        for (int32_t y = 0; y < 56; y++)
            for (int32_t x = RIVER_EAST + 1; x <= RIVER_EAST + PLAIN; x++)
                under += (terrain_grid[map_grid_offset(x, y)] & TERRAIN_WATER) != 0;
        most_under = std::max(most_under, under);
        for (int32_t x = RIVER_EAST + 1; x <= RIVER_EAST + PLAIN + 1; x++)
            ASSERT_LE(flood_tile_recede_step(map_grid_offset(x, 28)), 5);
    }
    EXPECT_GT(most_under, 9 * 40) << "the plain was under water";
    for (int32_t x = RIVER_EAST + 1; x <= RIVER_EAST + PLAIN; x++) {
        const int32_t o = map_grid_offset(x, 28);
        EXPECT_FALSE(terrain_grid[o] & TERRAIN_WATER);
        EXPECT_EQ(flood_tile_recede_step(o), 5) << "the drying sweep ran its five passes";
        EXPECT_EQ(fertility_grid[o], static_cast<uint8_t>(flood_tile_level(o) * (1.0 / 30) * 99));
    }
    for (int32_t pass = 0; pass < 3; pass++)
        flood_level_list_recede_pass(29);
    EXPECT_EQ(flood_tile_recede_step(map_grid_offset(RIVER_EAST + 1, 28)), 5);
}

TEST_F(Flood, FloodingAndDryingATileBothWays)
{
    const int32_t x = RIVER_EAST + 3, y = 20;
    const int32_t o = map_grid_offset(x, y);
    terrain_grid[o] |= TERRAIN_ROAD | TERRAIN_RUBBLE;
    const int32_t house = river_building(BUILD_HOUSE1, RIVER_EAST + 3, 10, 1);
    const int32_t hut = river_building(BUILD_NATIVE_HUT, RIVER_EAST + 3, 12, 1);
    const int32_t walker = figure_create(1, FIG_CART, x, y, 0);
    const int32_t standard = figure_create(1, FIG_STANDARD, x, y, 0);

    flood_tile_apply(o, true);
    EXPECT_EQ(terrain_grid[o] & (TERRAIN_WATER | TERRAIN_SUBMERGED_ROAD | TERRAIN_ROAD | TERRAIN_RUBBLE),
              TERRAIN_WATER | TERRAIN_SUBMERGED_ROAD);
    EXPECT_EQ(fertility_grid[o], static_cast<uint8_t>(28 * (1.0 / 30) * 99));
    EXPECT_EQ(figure_array[walker].state, FIGURE_STATE_DEAD) << "walkers drown";
    EXPECT_EQ(figure_array[standard].state, FIGURE_STATE_ALIVE) << "a standard stays";

    flood_tile_apply(map_grid_offset(RIVER_EAST + 3, 10), true);
    flood_tile_apply(map_grid_offset(RIVER_EAST + 3, 12), true);
    EXPECT_EQ(building_get(house).state, BUILDING_STATE_CLEARED);
    EXPECT_EQ(building_get(house).marked_for_removal, 1);
    EXPECT_EQ(building_get(hut).state, BUILDING_STATE_IN_USE) << "native huts stand the flood";

    flood_tile_apply(o, false);
    EXPECT_EQ(terrain_grid[o] & (TERRAIN_WATER | TERRAIN_SUBMERGED_ROAD | TERRAIN_ROAD), TERRAIN_ROAD)
        << "the road comes back";
    EXPECT_NE(land_routing_grid[o], LAND_ROUTE_BLOCKED);
}

TEST_F(Flood, AFarmIsSubmergedAndStandsAgainOrIsLostToTheCurse)
{
    for (const bool curse : {false, true}) {
        SCOPED_TRACE(curse);
        SetUp();
        city_current().farm_flood_destroys = curse ? 1 : 0;
        const int32_t farm = river_building(BUILD_WHEAT_FARM, RIVER_EAST + 2, 30, 3);
        building_get(farm).production_progress = 900;
        building_get(farm).employees = 8;
        for (int32_t dy = 0; dy < 3; dy++)
            for (int32_t dx = 0; dx < 3; dx++)
                flood_tile_apply(map_grid_offset(RIVER_EAST + 2 + dx, 30 + dy), true);
        if (curse) {
            EXPECT_EQ(building_get(farm).state, BUILDING_STATE_CLEARED);
            EXPECT_EQ(city_current().farm_flood_destroys, 2) << "the curse has struck";
            continue;
        }
        EXPECT_EQ(building_get(farm).state, BUILDING_STATE_IN_USE);
        EXPECT_EQ(building_get(farm).production_progress, 0);
        EXPECT_EQ(building_get(farm).employees, 0);
        EXPECT_FALSE(terrain_grid[map_grid_offset(RIVER_EAST + 3, 31)] & TERRAIN_BUILDING);
        for (int32_t dy = 0; dy < 3; dy++)
            for (int32_t dx = 0; dx < 3; dx++)
                flood_tile_apply(map_grid_offset(RIVER_EAST + 2 + dx, 30 + dy), false);
        for (int32_t dy = 0; dy < 3; dy++)
            for (int32_t dx = 0; dx < 3; dx++) {
                const int32_t o = map_grid_offset(RIVER_EAST + 2 + dx, 30 + dy);
                EXPECT_TRUE(terrain_grid[o] & TERRAIN_BUILDING);
                EXPECT_EQ(bitfields_grid[o], 2);
            }
    }
}

// A boat on a drying tile moves two tiles towards the longest run of water around it; with no water
// about it goes north-west (direction 7).
TEST_F(Flood, ABoatOnADryingTileMovesTowardsWater)
{
    struct Case {
        const char *name;
        int32_t water_dx, water_dy; // one water neighbour, or none
        int32_t moved_dx, moved_dy;
    };
    const Case cases[] = {
        {"no water neighbour", 0, 0, -2, -2},
        {"water to the south", 0, 1, 0, 2},
        {"water to the east", 1, 0, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t x = RIVER_EAST + 6, y = 28;
        const int32_t o = map_grid_offset(x, y);
        terrain_grid[o] |= TERRAIN_WATER;
        if (c.water_dx || c.water_dy)
            terrain_grid[map_grid_offset(x + c.water_dx, y + c.water_dy)] |= TERRAIN_WATER;
        const int32_t boat = figure_create(1, FIG_WARSHIP, x, y, 0);
        flood_tile_apply(o, false);
        const Figure &f = figure_array[boat];
        EXPECT_EQ(f.tile_x, x + c.moved_dx);
        EXPECT_EQ(f.tile_y, y + c.moved_dy);
        EXPECT_EQ(f.grid_offset, map_grid_offset(x + c.moved_dx, y + c.moved_dy));
        EXPECT_EQ(f.precise_x, 15 * (x + c.moved_dx)) << "the precise position stays on its tile";
        EXPECT_EQ(figure_grid[f.grid_offset], boat);
        EXPECT_EQ(figure_grid[o], 0);
    }
}

// Regression: a tile list that links back on itself (a damaged save) hung the flood's walk.
TEST_F(Flood, ACycleInATilesFigureListEnds)
{
    const int32_t x = RIVER_EAST + 2, y = 28;
    const int32_t a = figure_create(1, FIG_CART, x, y, 0);
    const int32_t b = figure_create(1, FIG_CART, x, y, 0);
    figure_array[b].next_on_tile = static_cast<int16_t>(a);
    flood_tile_apply(map_grid_offset(x, y), true);
    EXPECT_EQ(figure_array[a].state, FIGURE_STATE_DEAD);
    EXPECT_EQ(figure_array[b].state, FIGURE_STATE_DEAD);
    figure_array[b].next_on_tile = 0;
}

// Regression: a failed allocation of the tile records crashed the level build.
TEST_F(Flood, AFailedAllocationRefusesTheFloodSetUp)
{
    flood_records_allocate = [](size_t) -> void * { return nullptr; };
    flood_build_tile_levels(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
    EXPECT_FALSE(flood_has_floodplain());
    EXPECT_EQ(flood_level_count(), 0);
    EXPECT_EQ(flood_tile_level(map_grid_offset(RIVER_EAST + 1, 28)), 0);
    clock_at_unit(250);
    flood_tick();
    EXPECT_EQ(flood_phase(), FLOOD_PHASE_QUIET);
    flood_records_allocate = std::malloc;
    flood_build_tile_levels(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
    EXPECT_EQ(flood_level_count(), 10);
}

TEST_F(Flood, TheMonthMessageByQualityAndWorship)
{
    struct Case {
        int32_t quality;
        int16_t osiris;
        int32_t message;
    };
    const Case cases[] = {{0, 0, 344},  {15, 0, 343}, {15, 1, 345}, {35, 0, 342},
                          {35, 2, 346}, {55, 0, 347}, {75, 0, 348}, {100, 1, 349}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quality);
        city_message_clear_all();
        scenario_record.gods_known[0] = c.osiris;
        clock_at_unit(300);
        flood_tick();
        ASSERT_EQ(flood_phase(), FLOOD_PHASE_AFTER);
        flood_state.quality = c.quality;
        flood_month_message();
        EXPECT_EQ(city_message_array[0].type, c.message);
    }
    scenario_record.gods_known[0] = 0;
}

TEST_F(Flood, TheYearlyWalkOfTheQualityTarget)
{
    // Over many draws every step of the table occurs, the weight-30 step of 0 most often.
    std::map<int32_t, int32_t> seen;
    for (int32_t i = 0; i < 3000; i++) {
        flood_state.quality_target = 50;
        flood_quality_random_walk();
        seen[flood_state.quality_target]++;
    }
    EXPECT_EQ(seen.size(), 7u) << "from 50: 10, 30, 50, 70, 90 and the clamps at 0 and 100";
    EXPECT_GT(seen[50], 700);
    EXPECT_LT(seen[50], 1100);
    flood_state.quality_target = 95;
    flood_quality_target_adjust(20);
    EXPECT_EQ(flood_state.quality_target, 100);
}

// Every draw of the walk takes the step of the table row its number falls in: the rows' weights 2, 3, 5, 10,
// 15, 30, 15, 10, 5, 3, 2 over the numbers 1 to 99.
TEST_F(Flood, EachDrawOfTheWalkTakesItsRowsStep)
{
    const struct {
        int32_t weight, delta;
    } rows[] = {{2, 100},  {3, 80},   {5, 60},  {10, 40}, {15, 20}, {30, 0},
                {15, -20}, {10, -40}, {5, -60}, {3, -80}, {2, -100}};
    std::set<int32_t> numbers;
    for (int32_t i = 0; i < 2000; i++) {
        const RandomState saved = random_state;
        random_generate();
        const int32_t r = random_state.random_b_15 % 99 + 1;
        random_state = saved;
        numbers.insert(r);
        int32_t total = 0, delta = 0;
        for (const auto &row : rows) {
            total += row.weight;
            if (total > r) {
                delta = row.delta;
                break;
            }
        }
        // A start from which the expected step is not clamped away.
        const int32_t start = delta > 0 ? 0 : delta < 0 ? 100 : 50;
        flood_state.quality_target = start;
        flood_quality_random_walk();
        ASSERT_EQ(flood_state.quality_target, start + delta) << "draw " << r;
    }
    EXPECT_EQ(numbers.size(), 99u) << "every number came up";
}

// The quality drifts 5 a day towards its target (at tick 1 of the day, not while the water rises), and
// Osiris's temple complex adds 10 to the quality a flood is prepared with.
TEST_F(Flood, TheQualityDriftsFiveADayAndOsirisAddsTen)
{
    const struct {
        int32_t quality, target, after;
    } cases[] = {{50, 80, 55}, {50, 53, 53}, {50, 20, 45}, {50, 48, 48}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.quality << " towards " << c.target);
        flood_state.quality = c.quality;
        flood_state.quality_target = c.target;
        clock_at_unit(10, 0);
        game_tick_number = 1;
        flood_tick();
        EXPECT_EQ(flood_state.quality, c.after);
        game_tick_number = 2;
        flood_tick();
        EXPECT_EQ(flood_state.quality, c.after) << "only at tick 1";
    }
    flood_state.quality = 50;
    EXPECT_EQ(flood_effective_quality(), 50);
    Building &complex = g_buildings[river_building(BUILD_TEMP_OSIRIS_LARGE, 40, 40, 3, false)];
    city_current().has_temple_complex = 1;
    city_current().temple_complex_id = static_cast<int32_t>(&complex - g_buildings);
    EXPECT_EQ(flood_effective_quality(), 60);
    flood_state.quality = 95;
    EXPECT_EQ(flood_effective_quality(), 100) << "at most 100";
    city_current().has_temple_complex = 0;
    complex = Building{};
}

// The food warning of the flood plain's harvest comes 49 units before the flood, at that unit's boundary.
TEST_F(Flood, TheHarvestWarningComes49UnitsBeforeTheFlood)
{
    const uint8_t warnings = settings_record.warnings_enabled;
    settings_record.warnings_enabled = 1;
    const int32_t farm = river_building(BUILD_WHEAT_FARM, RIVER_EAST + 2, 26, 3, true);
    for (int32_t unit : {154, 155, 156}) {
        SCOPED_TRACE(unit);
        city_warning_layout_reset();
        clock_at_unit(unit, 0);
        flood_tick();
        bool shown = false;
        for (const CityWarningSlot &slot : city_warning_slot)
            shown = shown || (slot.in_use && slot.id == 204);
        EXPECT_EQ(shown, unit == 204 - 49);
    }
    city_warning_layout_reset();
    g_buildings[farm] = Building{};
    settings_record.warnings_enabled = warnings;
}

// One unit after the flood the forecast's timing returns, and boats left on land go to the nearest free
// water, except fishing boats at their wharf and trade ships at their dock.
TEST_F(Flood, TheFloodsEndPutsStrandedBoatsBackOnWater)
{
    struct Case {
        const char *name;
        int32_t type;
        uint8_t action;
        bool moved;
    };
    const Case cases[] = {
        {"warship", FIG_WARSHIP, 8, true},
        {"enemy transport", FIG_ENEMY_TRANSPORT, 9, true},
        {"fishing boat out", FIG_FISHING_BOAT, 9, true},
        {"fishing boat at its wharf", FIG_FISHING_BOAT, 12, false},
        {"trade ship moored", FIG_JUNK, 10, false},
        {"trade ship at its dock", FIG_JUNK, 12, false},
        {"trade ship sailing", FIG_JUNK, 9, true},
        {"a cart is no boat", FIG_CART, 8, false},
    };
    const int32_t x = RIVER_EAST + 1, y = 28;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The river's bank column is no boat water. A boat already on the ring's first free boat tile: the
        // stranded one takes the next.
        const int32_t other = figure_create(1, FIG_WARSHIP, RIVER_EAST - 1, y - 2, 0);
        const int32_t boat = figure_create(1, c.type, x, y, 0);
        figure_array[boat].action_state = c.action;
        flood_state.next_start = 200;
        flood_state.next_duration = 60;
        flood_end();
        EXPECT_EQ(flood_state.start, 200);
        EXPECT_EQ(flood_state.duration, 60);
        const Figure &f = figure_array[boat];
        EXPECT_EQ(figure_array[other].grid_offset, map_grid_offset(RIVER_EAST - 1, y - 2));
        if (!c.moved) {
            EXPECT_EQ(f.grid_offset, map_grid_offset(x, y));
            continue;
        }
        EXPECT_EQ(f.tile_x, RIVER_EAST - 1);
        EXPECT_EQ(f.tile_y, y + 2) << "the second ring's top row is taken or dry; its bottom row comes next";
        EXPECT_LT(water_routing_grid[f.grid_offset], 128);
        EXPECT_EQ(f.precise_x, 15 * (RIVER_EAST - 1)) << "the precise position moves with the tile";
        EXPECT_EQ(figure_grid[f.grid_offset], boat);
        EXPECT_EQ(figure_grid[map_grid_offset(x, y)], 0);
        figures_clear_all();
    }
}

// The water supply's canal fill: with no level flooding, canals on the tiles beside the river fill; during
// the flood those on the current level and the two nearer the river.
TEST_F(Flood, CanalsFillFromTheFloodLevels)
{
    const int32_t y = 28;
    const int32_t near_river = map_grid_offset(RIVER_EAST + 1, y); // level 30
    const int32_t farther = map_grid_offset(RIVER_EAST + 4, y);    // level 27
    const int32_t far = map_grid_offset(RIVER_EAST + 8, y);        // level 23
    for (int32_t o : {near_river, farther, far})
        terrain_grid[o] |= TERRAIN_CANAL;
    std::memset(canal_water_grid, 0, sizeof canal_water_grid);
    flood_canals_fill();
    EXPECT_EQ(canal_water_grid[near_river], 1);
    EXPECT_EQ(canal_water_grid[farther], 0);
    EXPECT_EQ(canal_water_grid[far], 0);

    // Rising through list 26 (level 27): lists 26, 27 and 28 fill.
    std::memset(canal_water_grid, 0, sizeof canal_water_grid);
    clock_at_unit(207);
    flood_tick();
    ASSERT_EQ(flood_phase(), FLOOD_PHASE_RISING);
    ASSERT_EQ(flood_current_level_index(), 26);
    flood_canals_fill();
    EXPECT_EQ(canal_water_grid[near_river], 0) << "level 30 is list 29, out of the three";
    EXPECT_EQ(canal_water_grid[farther], 1);
    EXPECT_EQ(canal_water_grid[far], 0);
}

// The clock at tick h of the mission.
void clock_at_tick(int32_t h)
{
    constexpr int32_t TICKS_PER_YEAR = GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH * GAME_MONTHS_PER_YEAR;
    game_year = scenario_record.start_year + h / TICKS_PER_YEAR;
    const int32_t in_year = h % TICKS_PER_YEAR;
    game_tick_number = in_year % GAME_TICKS_PER_DAY;
    game_day = (in_year / GAME_TICKS_PER_DAY) % GAME_DAYS_PER_MONTH;
    game_month = in_year / GAME_TICKS_PER_DAY / GAME_DAYS_PER_MONTH;
}

// A game run tick by tick from the mission's first into its 31st year, the flood preparing each year's
// flood from the forecast and its walking quality: at saves a few weeks apart through the last year, the
// restore of a load, which replays only the last years, puts back what the straight run holds in memory.
// Guards against a load replaying every tick since the mission's start (a million steps for a century).
TEST_F(Flood, ALoadLateInALongGameRestoresTheClockOfTheStraightRun)
{
    constexpr int32_t TICKS_PER_YEAR = GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH * GAME_MONTHS_PER_YEAR;
    constexpr int32_t YEARS = 30;
    constexpr int32_t SAVE_EVERY = 3 * GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY / 2 + 7;
    random_seed();
    int32_t saves = 0;
    bool high_water_seen = false;
    for (int32_t h = 1; h <= (YEARS + 1) * TICKS_PER_YEAR; h++) {
        clock_at_tick(h);
        flood_tick();
        if (h < YEARS * TICKS_PER_YEAR || h % SAVE_EVERY != 0)
            continue;
        high_water_seen |= flood_phase() == FLOOD_PHASE_HIGH_WATER;
        SCOPED_TRACE("saved at tick " + std::to_string(h) + ", flood phase " + std::to_string(flood_phase()));
        const FloodClockState straight = flood_clock_state();
        flood_clock_restore();
        ASSERT_TRUE(flood_clock_state() == straight);
        saves++;
    }
    EXPECT_GE(saves, 8);
    EXPECT_TRUE(high_water_seen);
}

// The restore's replay of the last years gives what a replay of every tick from the mission's first gives,
// a century in, whatever the flood: one without high water (no duration at full quality), which only adds
// recede passes, one that never rises (quality 0), one that runs over the year's end.
TEST_F(Flood, TheRestoresLastYearsGiveWhatEveryTickGives)
{
    struct Case {
        const char *name;
        int32_t start, duration, quality;
    };
    const Case cases[] = {
        {"a flood of the forecast", 180, 70, 100},
        {"no high water", 182, 0, 100},
        {"half a flood", 120, 30, 50},
        {"no rise", 200, 40, 0},
        {"over the year's end", 370, 25, 80},
    };
    for (const Case &c : cases) {
        for (const int32_t at : {0, 5000, 7000, 9791}) {
            SCOPED_TRACE(std::string(c.name) + ", tick " + std::to_string(at) + " of the year");
            flood_state.start = c.start;
            flood_state.duration = c.duration;
            flood_state.effective_quality = c.quality;
            clock_at_tick(100 * (GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH * GAME_MONTHS_PER_YEAR) + at);
            flood_clock_replay_since(0);
            const FloodClockState every_tick = flood_clock_state();
            flood_clock_restore();
            EXPECT_TRUE(flood_clock_state() == every_tick);
        }
    }
}

} // namespace
