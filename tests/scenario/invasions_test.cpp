// Invasion rules: army sizes and splits, the launch at a land point, the warning schedule, distant-battle
// losses.
#include "app/screen_dispatch.h"
#include "core/random.h"
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "records/saved_values.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/invasions.h"
#include "scenario/scenario_events.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "tests/support/walker_city.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace
{

TEST(InvasionRules, FormationSizesByGroup)
{
    struct Case {
        int32_t soldiers, count, a, b, c;
    };
    const Case cases[] = {{0, 1, 0, 0, 0},     {16, 1, 16, 0, 0},    {17, 2, 9, 8, 0},    {32, 2, 16, 16, 0},
                          {33, 3, 11, 11, 11}, {150, 3, 50, 50, 50}, {100, 3, 34, 33, 33}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.soldiers);
        int32_t sizes[3] = {};
        EXPECT_EQ(invasion_formation_sizes(c.soldiers, sizes), c.count);
        EXPECT_EQ(sizes[0], c.a);
        EXPECT_EQ(sizes[1], c.b);
        EXPECT_EQ(sizes[2], c.c);
    }
}

TEST(InvasionRules, ArmySizeByDifficultyAndSplitByShares)
{
    struct Case {
        int32_t difficulty, size, soldiers;
    };
    for (const Case c :
         {Case{0, 100, 40}, Case{1, 100, 60}, Case{2, 100, 80}, Case{2, 30, 24}, Case{3, 130, 130},
          Case{4, 100, 120}, Case{4, 130, 150}, Case{4, 10, 12}}) {
        SCOPED_TRACE(c.difficulty);
        settings_record.difficulty = c.difficulty;
        EXPECT_EQ(invasion_land_army_size(c.size), c.soldiers);
    }
    settings_record.difficulty = 0;
    const InvasionGroups g = invasion_split(24, 30, 30);
    EXPECT_EQ(g.size[0], 10);
    EXPECT_EQ(g.size[1], 7);
    EXPECT_EQ(g.size[2], 7);
}

TEST(InvasionRules, DistantBattleLossesByMargin)
{
    struct Case {
        int32_t strength, needed;
        bool blessed;
        int32_t loss;
        bool won;
    };
    const Case cases[] = {
        {9, 10, false, 100, false},
        {9, 10, true, 0, true},
        {10, 10, false, 70, true}, // margin 0
        {20, 17, false, 50, true},
        {20, 15, false, 25, true},
        {20, 9, false, 15, true},
        {100, 1, false, 10, true},
        {30, 30, true, 0, true},
        // The edges of the margin bands, strength 100: margin = 100 - needed.
        {100, 91, false, 70, true},
        {100, 90, false, 50, true},
        {100, 76, false, 50, true},
        {100, 75, false, 25, true},
        {100, 51, false, 25, true},
        {100, 50, false, 15, true},
        {100, 26, false, 15, true},
        {100, 25, false, 10, true},
        {100, 0, false, 5, true},
        {100, -49, false, 5, true},
        {100, -50, false, 0, true},
        {99, 100, false, 100, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.strength << " vs " << c.needed);
        bool won = !c.won;
        EXPECT_EQ(distant_battle_losses(c.strength, c.needed, c.blessed, &won), c.loss);
        EXPECT_EQ(won, c.won);
    }
}

TEST(InvasionRules, WarningIndexByMonthsLeft)
{
    EXPECT_EQ(invasion_warning_bit(24, false), 1);
    EXPECT_EQ(invasion_warning_bit(12, true), 2);
    EXPECT_EQ(invasion_warning_bit(6, false), 3);
    EXPECT_EQ(invasion_warning_bit(1, false), 4);
    EXPECT_EQ(invasion_warning_bit(30, true), 0);
    EXPECT_EQ(invasion_warning_bit(30, false), -1);
    EXPECT_EQ(invasion_warning_bit(7, false), -1);
}

class InvasionLaunch : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        settings_record.difficulty = 3;
        scenario_record.map_width = 56;
        scenario_record.map_height = 56;
        for (int32_t k = 0; k < 16; k++)
            scenario_record.invasion_points_x[k] = scenario_record.invasion_points_y[k] = -1;
        scenario_record.invasion_points_x[2] = 28;
        scenario_record.invasion_points_y[2] = 40;
        g_figure_type_properties[FIG_ENEMY_MISS].army_share = 25;
        g_figure_type_properties[FIG_ENEMY_HEAVY].army_share = 25;
        scenario_event_list.count = 2;
        scenario_event_list.events[1] = ScenarioEvent{};
        scenario_event_list.events[1].type = EVENT_TYPE_INVASION;
        saved_values.invasion_key = 32000;
    }
    void TearDown() override
    {
        scenario_event_list.count = 0;
        settings_record.difficulty = 0;
    }
};

TEST_F(InvasionLaunch, CreatesTheArmyAtTheNextSetPointWithDelaysAndKeys)
{
    // Entry 1 names point 0, unset: the next set point (2) is taken.
    const int32_t result = invasion_launch(0, 20, 1, 3, 1);
    EXPECT_EQ(result, map_grid_offset(28, 40));
    EXPECT_EQ(scenario_event_list.events[1].active, 1);
    EXPECT_EQ(saved_values.invasion_key, 1) << "the key wraps from 32000 to 1";
    formations_recount_members();
    EXPECT_EQ(army_soldier_count, 20);
    EXPECT_EQ(army_formation_count, 3); // 10 auxiliaries, 5 archers, 5 heavy
    int32_t delays[3] = {};
    for (int32_t id = FORMATION_FIRST_OTHER; id < FORMATION_FIRST_OTHER + 3; id++) {
        const Formation &f = formation_array[id];
        EXPECT_EQ(f.attack_kind, 3);
        EXPECT_EQ(f.army_key, 1);
        EXPECT_EQ(f.invasion_event, 1);
        EXPECT_EQ(f.layout, 1) << "facing south (4) gives layout 1";
        delays[id - FORMATION_FIRST_OTHER] = figure_get(f.members[0])->wait_ticks;
    }
    EXPECT_EQ(delays[0], 10);
    EXPECT_EQ(delays[1], 210);
    EXPECT_EQ(delays[2], 410);
    EXPECT_EQ(figure_get(formation_array[FORMATION_FIRST_OTHER].members[0])->type, FIG_ENEMY_AUX);
    EXPECT_EQ(figure_get(formation_array[FORMATION_FIRST_OTHER + 1].members[0])->type, FIG_ENEMY_MISS);
}

// Regression: a group of no soldiers made no formation and did not count as one, so the heavy soldiers
// behind an archer share of 0 left after 210 ticks in the second formation. The empty group takes its
// formation (the recount removes it) and the heavy formation is the third, leaving after 410 ticks.
TEST_F(InvasionLaunch, AnEmptyGroupStillTakesItsFormation)
{
    g_figure_type_properties[FIG_ENEMY_MISS].army_share = 0;
    ASSERT_NE(invasion_launch(0, 20, 3, 0, 1), -1); // 15 auxiliaries, no archers, 5 heavy
    int32_t in_use = 0;
    for (int32_t id = FORMATION_FIRST_OTHER; id < MAX_FORMATIONS; id++)
        in_use += formation_array[id].in_use;
    EXPECT_EQ(in_use, 3);
    EXPECT_EQ(formation_array[FORMATION_FIRST_OTHER + 1].member_type, FIG_ENEMY_MISS);
    EXPECT_EQ(formation_array[FORMATION_FIRST_OTHER + 2].member_type, FIG_ENEMY_HEAVY);
    int32_t first_heavy = 100000, heavy = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_ALIVE && f.type == FIG_ENEMY_HEAVY) {
            heavy++;
            first_heavy = std::min<int32_t>(first_heavy, f.wait_ticks);
            EXPECT_EQ(f.formation, FORMATION_FIRST_OTHER + 2);
        }
    }
    EXPECT_EQ(heavy, 5);
    EXPECT_EQ(first_heavy, 410);
    formations_recount_members();
    EXPECT_EQ(army_formation_count, 2) << "the empty army is gone";
    EXPECT_EQ(scenario_event_list.events[1].active, 1) << "while the others remain, the invasion goes on";
}

// The last message posted: its type, its phrases and whether it waits to pop up (the tests run off the
// city screen, where a pop-up is queued).
struct Posted {
    int32_t type = -1;
    int16_t title = -1, body = -1;
    int32_t param1 = 0, param2 = 0;
    bool popped = false;
};
Posted last_posted()
{
    Posted p;
    if (city_message_last_posted < 0)
        return p;
    const CityMessage &m = city_message_array[city_message_last_posted];
    p.type = m.type;
    p.title = m.phrases.title_phrase;
    p.body = m.phrases.body_phrase;
    p.param1 = m.param1;
    p.param2 = m.param2;
    const int32_t key = static_cast<uint16_t>(m.sequence) + 1;
    p.popped = std::find(std::begin(city_message_popup_queue), std::end(city_message_popup_queue), key) !=
               std::end(city_message_popup_queue);
    return p;
}

// The monthly schedule of each kind of invasion, announced 30 months ahead: the first announcement in the
// month of its date, the reminders at 24, 12, 6 and 1 months once each, the launch at 0. Only the
// announcement in the event's own month and the launch pop up. Regression: nothing of it popped up.
TEST_F(InvasionLaunch, MonthlyScheduleAnnouncesRemindsAndLaunches)
{
    struct Case {
        int32_t kind;
        int16_t title;
        int32_t messages[5];
        int16_t phrases[5];
        int16_t launch_body;
    };
    const Case cases[] = {
        {1, 182, {119, 119, 118, 113, 113}, {183, 184, 185, 186, 187}, 188},
        {2, 172, {129, 129, 128, 127, 127}, {173, 174, 175, 176, 177}, 178},
        {3, 162, {126, 126, 125, 124, 124}, {163, 164, 165, 166, 167}, 168},
        {4, 255, {119, 119, 118, 113, 113}, {256, 257, 258, 259, 260}, 261},
    };
    // Months after the event's date at which something is posted, and what.
    const int32_t post_months[6] = {0, 6, 18, 24, 29, 30};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        city_message_clear_all();
        settings_record.message_flash_always = 0;
        current_screen_id = 0;
        scenario_record.start_year = static_cast<int16_t>(game_year);
        ScenarioEvent &e = scenario_event_list.events[1];
        e.item.value = static_cast<int16_t>(c.kind);
        e.month = 3;
        e.duration = 30;
        e.amount.value = 10;
        e.route.value = 3;
        e.link_comply = -1;
        const int32_t start_year = game_year;
        int32_t next = 0;
        for (int32_t k = 0; k <= 31; k++) {
            SCOPED_TRACE(k);
            game_year = start_year + (3 + k) / 12;
            game_month = (3 + k) % 12;
            const int32_t before = city_message_sequence;
            invasion_events_month();
            invasion_events_month(); // a second pass in the same month posts nothing more
            const bool due = next < 6 && post_months[next] == k;
            ASSERT_EQ(city_message_sequence - before, due ? 1 : 0);
            if (!due)
                continue;
            const Posted p = last_posted();
            EXPECT_EQ(p.title, c.title);
            if (next < 5) {
                EXPECT_EQ(p.type, c.messages[next]);
                EXPECT_EQ(p.body, c.phrases[next]);
                EXPECT_EQ(p.popped, next == 0) << "important only in the event's own month";
                EXPECT_EQ(e.warnings_given, (2 << next) - 1);
            } else {
                EXPECT_EQ(p.type, 133);
                EXPECT_EQ(p.body, c.launch_body);
                EXPECT_TRUE(p.popped);
                EXPECT_EQ(p.param1, saved_values.invasion_key);
                EXPECT_EQ(p.param2, map_grid_offset(28, 40));
                EXPECT_NE(e.flags & EVENT_FIRED, 0u);
            }
            next++;
        }
        EXPECT_EQ(next, 6);
    }
    game_month = 0;
}

// A low-favour invasion is called off at the monthly check once the kingdom rating is back at 15, with a
// message that pops up; at 14 it goes on and is announced.
TEST_F(InvasionLaunch, LowFavourInvasionCalledOffFromRating15)
{
    for (const int32_t rating : {14, 15}) {
        SCOPED_TRACE(rating);
        TearDown();
        SetUp();
        city_message_clear_all();
        settings_record.message_flash_always = 0;
        current_screen_id = 0;
        scenario_record.start_year = static_cast<int16_t>(game_year);
        scenario_event_list.events[0] = ScenarioEvent{};
        scenario_event_list.events[0].type = EVENT_TYPE_INVASION;
        scenario_event_list.events[0].flags = EVENT_LOW_FAVOUR_ATTACK | EVENT_FIRED;
        ScenarioEvent &e = scenario_event_list.events[1];
        e.parent = 0;
        e.item.value = 1;
        e.month = static_cast<uint8_t>(game_month);
        e.duration = 13;
        e.link_comply = -1;
        city_current().kingdom_rating = rating;
        invasion_events_month();
        const Posted p = last_posted();
        EXPECT_EQ(p.type, rating >= 15 ? 120 : 119) << "called off, or announced";
        EXPECT_TRUE(p.popped);
        EXPECT_EQ((e.flags & EVENT_FIRED) != 0, rating >= 15);
    }
}

// The two developer invasions: the scenario's nation with 15 soldiers over land, 16 from the first sea
// point (here without landing points, so over land too), as the fixed invasion record; the alert pops up,
// message 313 for nations above 7, else 122.
TEST_F(InvasionLaunch, DebugInvasions)
{
    struct Case {
        bool sea;
        int16_t nation;
        int32_t soldiers;
        int32_t message;
    };
    const Case cases[] = {{false, 0, 15, 122}, {true, 0, 16, 122}, {false, 8, 15, 313}, {false, 7, 15, 122}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.sea ? "sea " : "land ") << c.nation);
        TearDown();
        SetUp();
        city_message_clear_all();
        settings_record.message_flash_always = 0;
        current_screen_id = 0;
        for (int32_t k = 0; k < 3; k++)
            scenario_record.landing_points_x[k] = scenario_record.landing_points_y[k] = -1;
        g_figure_type_properties[FIG_ENEMY_MISS].army_share = 0;
        g_figure_type_properties[FIG_ENEMY_HEAVY].army_share = 0;
        scenario_record.enemy_nation = c.nation;
        scenario_event_list.events[SCENARIO_EVENT_FIXED_INVASION].active = 0;
        if (c.sea)
            debug_invasion_sea();
        else
            debug_invasion_land();
        formations_recount_members();
        EXPECT_EQ(army_soldier_count, c.soldiers);
        EXPECT_EQ(scenario_event_list.events[SCENARIO_EVENT_FIXED_INVASION].active, 1);
        const Posted p = last_posted();
        EXPECT_EQ(p.type, c.message);
        EXPECT_TRUE(p.popped);
        EXPECT_EQ(p.param1, saved_values.invasion_key);
        EXPECT_EQ(p.param2, map_grid_offset(28, 40));
    }
    scenario_event_list.events[SCENARIO_EVENT_FIXED_INVASION] = ScenarioEvent{};
}

// The army faces into the map from the edge it enters by: south from the top row, north from the bottom
// row, east from the left column, west from the right one (rows first), south from anywhere else.
TEST_F(InvasionLaunch, FacingByTheEdgeOfTheEntry)
{
    struct Case {
        int16_t x, y;
        uint8_t facing;
        int16_t layout;
    };
    const Case cases[] = {
        {28, 0, 4, 1},  {28, 55, 0, 1}, {28, 54, 4, 1}, {0, 28, 2, 2}, {55, 28, 6, 2},
        {54, 28, 4, 1}, {1, 28, 4, 1},  {28, 40, 4, 1}, {0, 0, 4, 1},  {0, 55, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        SetUp();
        scenario_record.invasion_points_x[2] = c.x;
        scenario_record.invasion_points_y[2] = c.y;
        terrain_grid[map_grid_offset(c.x, c.y)] = 0;
        ASSERT_EQ(invasion_launch(0, 20, 3, 0, 1), map_grid_offset(c.x, c.y));
        EXPECT_EQ(formation_array[FORMATION_FIRST_OTHER].facing, c.facing);
        EXPECT_EQ(formation_array[FORMATION_FIRST_OTHER].approach_kind, c.facing);
        EXPECT_EQ(formation_array[FORMATION_FIRST_OTHER].layout, c.layout);
    }
}

// The entry tile's terrain: trees, rock, an elevation edge or water without a road block the launch (-1,
// nothing created); a building, canal, wall or wall building there is destroyed first.
TEST_F(InvasionLaunch, TerrainAtTheEntryTile)
{
    struct Case {
        const char *name;
        uint32_t terrain;
        bool launched;
    };
    const Case cases[] = {
        {"open ground", 0, true},         {"trees", TERRAIN_TREES, false},
        {"rock", TERRAIN_ROCK, false},    {"an elevation edge", TERRAIN_ELEVATION, false},
        {"water", TERRAIN_WATER, false},  {"a bridge", TERRAIN_WATER | TERRAIN_ROAD, true},
        {"a road", TERRAIN_ROAD, true},   {"a building", TERRAIN_BUILDING, true},
        {"a canal", TERRAIN_CANAL, true}, {"a wall", TERRAIN_WALL, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        int32_t building = 0;
        if (c.terrain & TERRAIN_BUILDING) {
            building = walker_city_building(BUILD_WELL, 28, 40);
            ASSERT_NE(building, 0);
        }
        terrain_grid[map_grid_offset(28, 40)] = c.terrain;
        EXPECT_EQ(invasion_launch(0, 20, 3, 0, 1), c.launched ? map_grid_offset(28, 40) : -1);
        formations_recount_members();
        EXPECT_EQ(army_soldier_count, c.launched ? 20 : 0);
        if (building) {
            EXPECT_NE(g_buildings[building].state, BUILDING_STATE_IN_USE)
                << "destroyed before the army comes";
        }
        if (!c.launched || c.terrain & TERRAIN_WATER) {
            EXPECT_EQ(terrain_grid[map_grid_offset(28, 40)], c.terrain) << "left as it was";
        }
    }
}

// Entry 8 picks a land point by the generator's 7-bit value, masked with 1 for at most 2 set points, 3 for
// at most 4, else 7; entry 1..7 names point entry - 1; an unset point passes on to the next set one.
TEST_F(InvasionLaunch, EntryPointChoice)
{
    struct Case {
        const char *name;
        int32_t entry;
        int32_t points_set; // points 0 .. n - 1 are set, point k at (20 + k, 40)
        int32_t random;     // the generator's 7-bit value
        int32_t point_taken;
    };
    const Case cases[] = {
        {"two points, mask 1", 8, 2, 6, 0},
        {"two points, mask 1, odd", 8, 2, 7, 1},
        {"three points, mask 3", 8, 3, 6, 2},
        {"four points, mask 3", 8, 4, 7, 3},
        {"five points, mask 7", 8, 5, 6, 0},
        {"five points, mask 7, set", 8, 5, 4, 4},
        {"entry 3", 3, 8, 0, 2},
        {"entry 7, unset, wraps", 7, 3, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (int32_t k = 0; k < 8; k++) {
            const bool set = k < c.points_set;
            scenario_record.invasion_points_x[k] = static_cast<int16_t>(set ? 20 + k : -1);
            scenario_record.invasion_points_y[k] = static_cast<int16_t>(set ? 40 : -1);
        }
        random_state.random_a_7 = c.random;
        EXPECT_EQ(invasion_launch(0, 20, c.entry, 0, 1), map_grid_offset(20 + c.point_taken, 40));
    }
}

TEST_F(InvasionLaunch, BlockedEntryTileCreatesNothing)
{
    terrain_grid[map_grid_offset(28, 40)] |= TERRAIN_TREES;
    EXPECT_EQ(invasion_launch(0, 20, 3, 0, 1), -1);
    formations_recount_members();
    EXPECT_EQ(army_soldier_count, 0);
}

} // namespace

namespace
{

TEST(DebtRelief, AmountByDifficulty)
{
    struct Case {
        int32_t difficulty, amount;
    };
    for (const Case c : {Case{0, 2000}, Case{1, 1000}, Case{3, 1000}, Case{4, 750}, Case{9, 750}}) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(debt_relief_amount(1000, c.difficulty), c.amount);
    }
}

// The relief and the debt warning pop up (115, or 117 for a governor of rank 10, then 116). Regression:
// they only flashed the message button.
TEST_F(InvasionLaunch, ReliefAndDebtWarningPopUp)
{
    for (const int32_t rank : {9, 10}) {
        SCOPED_TRACE(rank);
        TearDown();
        SetUp();
        city_message_clear_all();
        settings_record.message_flash_always = 0;
        current_screen_id = 0;
        CityRecord &city = city_current();
        scenario_record.rescue_funds = 1000;
        city.rank = rank;
        city.kingdom_rating = 50;
        city.treasury = -100;
        debt_relief_and_favour_invasion_daily();
        Posted p = last_posted();
        EXPECT_EQ(p.type, rank == 10 ? 117 : 115);
        EXPECT_TRUE(p.popped);
        city.treasury = -10;
        debt_relief_and_favour_invasion_daily();
        p = last_posted();
        EXPECT_EQ(p.type, 116);
        EXPECT_TRUE(p.popped);
    }
}

TEST_F(InvasionLaunch, ReliefOnceThenOneWarningPerPeriodOfDebt)
{
    CityRecord &city = city_current();
    scenario_record.rescue_funds = 1000;
    settings_record.difficulty = 4;
    city.treasury = -100;
    city.kingdom_rating = 50;
    debt_relief_and_favour_invasion_daily();
    EXPECT_EQ(city.treasury, 650);
    EXPECT_EQ(city.debt_relief_granted, 1);
    city.treasury = -10;
    debt_relief_and_favour_invasion_daily();
    EXPECT_EQ(city.treasury, -10) << "the relief comes once a mission";
    EXPECT_EQ(city.debt_warning_given, 1);
    city.treasury = 5;
    city.months_in_debt = 3;
    debt_relief_and_favour_invasion_daily();
    EXPECT_EQ(city.debt_warning_given, 0);
    EXPECT_EQ(city.months_in_debt, 0);
    EXPECT_EQ(city.debt_relief_granted, 1);
}

} // namespace
