// Invasion rules: army sizes and splits, the launch at a land point, the warning schedule, distant-battle
// losses.
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "records/saved_values.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/invasions.h"
#include "scenario/scenario_events.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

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
        {9, 10, false, 100, false}, {9, 10, true, 0, true},    {10, 10, false, 70, true}, // margin 0
        {20, 17, false, 50, true},  {20, 15, false, 25, true}, {20, 9, false, 15, true},
        {100, 1, false, 10, true},  {30, 30, true, 0, true},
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
