// Melee arithmetic and contact, charges, the line of flight and the ranged-target searches.
#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "figure/formation_orders.h"
#include "figure/legion_soldier.h"
#include "figure/missiles.h"
#include "records/figure_types.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

TEST(CombatArithmetic, BlowAndChargeDamage)
{
    struct Case {
        int32_t attack, defence, blow, charge;
    };
    const Case cases[] = {
        {10, 5, 7, 12},   // 10 * 15 / 20, 10 * 25 / 20
        {10, 25, 0, 5},   // defence held at 20
        {10, -3, 10, 15}, // a negative defence counts as 0
        {0, 5, 0, 0},     {-4, 0, 0, 0},
        {40, 10, 20, 40}, {7, 19, 0, 3}, // 7 * 1 / 20 truncates to 0; 7 * 11 / 20
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << " vs " << c.defence);
        EXPECT_EQ(combat_blow_damage(c.attack, c.defence), c.blow);
        EXPECT_EQ(combat_charge_damage(c.attack, c.defence), c.charge);
    }
}

TEST(CombatArithmetic, DirectionWithinOneWraps)
{
    EXPECT_TRUE(direction_within_one(0, 7));
    EXPECT_TRUE(direction_within_one(7, 0));
    EXPECT_TRUE(direction_within_one(3, 3));
    EXPECT_FALSE(direction_within_one(0, 2));
    EXPECT_FALSE(direction_within_one(1, 5));
}

class CombatTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        auto &p = g_figure_type_properties;
        for (int t : {FIG_LEG_MISS, FIG_LEG_AUX, FIG_LEG_HEAVY}) {
            p[t].combat_category = 3;
            p[t].attack = 10;
            p[t].defence = 5;
            p[t].max_damage = 20;
            p[t].missile_range = 10;
        }
        for (int t : {FIG_ENEMY_MISS, FIG_ENEMY_AUX, FIG_ENEMY_HEAVY}) {
            p[t].combat_category = 7;
            p[t].attack = 10;
            p[t].defence = 5;
            p[t].max_damage = 20;
        }
        p[FIG_ENEMY_WARSHIP].combat_category = 0;
    }
    int32_t make(int32_t type, int32_t x, int32_t y, int32_t owner = CITY_PLAYER)
    {
        const int32_t id = figure_create(owner, type, x, y, 0);
        figure_get(id)->action_state = 9;
        figure_get(id)->previous_tile_x = static_cast<int16_t>(x - 1);
        figure_get(id)->previous_tile_y = static_cast<int16_t>(y);
        return id;
    }
};

TEST_F(CombatTest, ContactStartsAFightAndAThirdAttackerPassesOverTheBusyFigure)
{
    const int32_t enemy = make(FIG_ENEMY_AUX, 20, 28, 0);
    const int32_t other = make(FIG_ENEMY_AUX, 20, 28, 0);
    const int32_t a = make(FIG_LEG_AUX, 20, 28);
    const int32_t b = make(FIG_LEG_AUX, 20, 28);
    const int32_t c = make(FIG_LEG_AUX, 20, 28);
    const int32_t first = figure_grid[figure_get(enemy)->grid_offset];
    figure_melee_contact(a, first);
    figure_melee_contact(b, first);
    const int32_t target_of_a = figure_get(a)->current_opponent;
    EXPECT_EQ(figure_get(a)->action_state, 5);
    EXPECT_EQ(figure_get(a)->fight_timer, 12);
    EXPECT_EQ(figure_get(b)->current_opponent, target_of_a);
    EXPECT_EQ(figure_get(target_of_a)->opponent_count, 2);
    EXPECT_EQ(figure_get(target_of_a)->saved_action, 9);
    figure_melee_contact(c, first);
    EXPECT_EQ(figure_get(c)->action_state, 5);
    EXPECT_NE(figure_get(c)->current_opponent, target_of_a);
    EXPECT_TRUE(figure_get(c)->current_opponent == enemy || figure_get(c)->current_opponent == other);
}

TEST_F(CombatTest, SameSideAndCategoryFiveNeverStartFights)
{
    const int32_t a = make(FIG_LEG_AUX, 20, 28);
    const int32_t b = make(FIG_LEG_MISS, 20, 28);
    figure_melee_contact(a, figure_grid[figure_get(b)->grid_offset]);
    EXPECT_EQ(figure_get(a)->action_state, 9);
    g_figure_type_properties[FIG_ENEMY_AUX].combat_category = 5;
    const int32_t e = make(FIG_ENEMY_AUX, 21, 28, 0);
    figure_melee_contact(e, figure_grid[figure_get(a)->grid_offset]);
    EXPECT_EQ(figure_get(e)->action_state, 9);
}

TEST_F(CombatTest, BlowsComeEvery24TicksOr12AgainstCategoryOneAndKill)
{
    const int32_t a = make(FIG_LEG_AUX, 20, 28);
    const int32_t e = make(FIG_ENEMY_AUX, 20, 28, 0);
    figure_melee_contact(a, figure_grid[figure_get(e)->grid_offset]);
    // The attacker starts at 12: its first blow lands on the 12th tick, then every 24.
    int32_t blows_at[2] = {};
    int32_t n = 0;
    for (int32_t tick = 1; tick <= 60 && n < 2; tick++) {
        const int32_t before = figure_get(e)->damage;
        figure_fight_action(a);
        if (figure_get(e)->damage != before)
            blows_at[n++] = tick;
    }
    EXPECT_EQ(blows_at[0], 12);
    EXPECT_EQ(blows_at[1], 36);
    EXPECT_EQ(figure_get(e)->damage, 14); // 7 a blow
    EXPECT_EQ(figure_get(e)->action_state, 5);
    for (int32_t tick = 0; tick < 24; tick++)
        figure_fight_action(a);
    EXPECT_EQ(figure_get(e)->action_state, 4); // 21 > 20
    figure_fight_action(a);
    EXPECT_EQ(figure_get(a)->action_state, 9); // the fight ends, back to the saved action
    EXPECT_EQ(figure_get(a)->opponent_count, 0);

    g_figure_type_properties[FIG_ENEMY_AUX].combat_category = 1;
    const int32_t e2 = make(FIG_ENEMY_AUX, 22, 28, 0);
    const int32_t a2 = make(FIG_LEG_AUX, 22, 28);
    figure_melee_contact(a2, figure_grid[figure_get(e2)->grid_offset]);
    for (int32_t tick = 0; tick < 12; tick++)
        figure_fight_action(a2);
    EXPECT_EQ(figure_get(a2)->fight_timer, 12);
}

TEST_F(CombatTest, DyingFigureIsMarkedDeadOnThe128thTick)
{
    const int32_t e = make(FIG_ENEMY_AUX, 20, 28, 0);
    figure_get(e)->action_state = 4;
    figure_get(e)->wait_ticks = -5;
    for (int32_t tick = 1; tick <= 128; tick++) {
        EXPECT_EQ(figure_get(e)->state, FIGURE_STATE_ALIVE) << tick;
        figure_corpse_tick(e);
    }
    EXPECT_EQ(figure_get(e)->state, FIGURE_STATE_DEAD);
}

TEST_F(CombatTest, ChargeHitsFourfoldInMidRunAndSparesOwnCity)
{
    const int32_t c = make(FIG_LEG_HEAVY, 20, 28);
    const int32_t e = make(FIG_ENEMY_HEAVY, 21, 28, 0);
    const int32_t own = make(FIG_LEG_AUX, 21, 28);
    figure_get(c)->run_tiles = 3;
    figure_charge_hit(c, e);
    EXPECT_EQ(figure_get(e)->damage, 12);
    figure_get(c)->run_tiles = 6;
    figure_charge_hit(c, e);
    EXPECT_EQ(figure_get(e)->action_state, 4); // 12 + 50 > 20
    figure_charge_hit(c, own);
    EXPECT_EQ(figure_get(own)->damage, 0);
}

TEST_F(CombatTest, LineOfFlight)
{
    EXPECT_TRUE(line_of_flight_clear(14, 20, 30, 24));
    terrain_grid[map_grid_offset(22, 22)] |= TERRAIN_TREES;
    EXPECT_FALSE(line_of_flight_clear(14, 22, 30, 22));
    EXPECT_TRUE(line_of_flight_clear(14, 20, 30, 20));
    // From a wall the first six tiles over trees do not block.
    terrain_grid[map_grid_offset(15, 22)] |= TERRAIN_TREES;
    terrain_grid[map_grid_offset(22, 22)] &= ~TERRAIN_TREES;
    EXPECT_FALSE(line_of_flight_clear(14, 22, 30, 22));
    terrain_grid[map_grid_offset(14, 22)] |= TERRAIN_WALL;
    EXPECT_TRUE(line_of_flight_clear(14, 22, 30, 22));
    EXPECT_TRUE(line_of_flight_clear(14, 22, 14, 22));
}

TEST_F(CombatTest, PlayerRangedSearchWeighsPriorityAgainstDistance)
{
    const int32_t shooter = make(FIG_LEG_MISS, 20, 20);
    current_figure_id = shooter;
    const int32_t warship = make(FIG_ENEMY_WARSHIP, 22, 20, 0);
    const int32_t far_soldier = make(FIG_ENEMY_AUX, 50, 20, 0);
    EXPECT_EQ(player_ranged_target(20, 20, 10000), warship); // the soldier is out of range
    EXPECT_EQ(search_result_tile.x, 22);
    const int32_t near_soldier = make(FIG_ENEMY_AUX, 23, 20, 0); // 17 - 3 beats 15 - 2
    EXPECT_EQ(player_ranged_target(20, 20, 10000), near_soldier);
    EXPECT_EQ(target_best_distance, 3);
    figure_get(near_soldier)->action_state = 4;
    figure_get(warship)->action_state = 4;
    const int32_t empty = make(FIG_ENEMY_TRANSPORT, 21, 20, 0);
    const int32_t loaded = make(FIG_ENEMY_TRANSPORT, 40, 21, 0);
    figure_get(loaded)->troops_aboard = 1;
    EXPECT_EQ(player_ranged_target(20, 20, 10000), empty); // 10 - 1 beats 25 - 20
    (void)far_soldier;
}

TEST_F(CombatTest, EnemySearchesSkipLegionsAwayAndShipsBehindTrees)
{
    const int32_t shooter = make(FIG_ENEMY_MISS, 40, 40, 0);
    g_figure_type_properties[FIG_ENEMY_MISS].missile_range = 10;
    current_figure_id = shooter;
    formation_array[1].in_use = 1;
    formation_array[1].is_legion = 1;
    formation_array[1].distant_battle = 3;
    const int32_t away = make(FIG_LEG_AUX, 42, 40);
    figure_get(away)->formation = 1;
    EXPECT_EQ(enemy_ranged_target(40, 40, 10000), 0);
    formation_array[1].distant_battle = -1;
    EXPECT_EQ(enemy_ranged_target(40, 40, 10000), away);

    const int32_t ship = make(FIG_ENEMY_WARSHIP, 30, 34, 0);
    EXPECT_EQ(enemy_warship_in_sight(30, 40, 100), ship);
    EXPECT_EQ(enemy_warship_in_sight(30, 40, 6), 0); // the limit is a strict bound
    for (int32_t x = 25; x <= 35; x++)
        terrain_grid[map_grid_offset(x, 37)] |= TERRAIN_TREES;
    EXPECT_EQ(enemy_warship_in_sight(30, 40, 100), 0);
}

TEST_F(CombatTest, EnemyArcherShootsCiviliansOnlyWhileTheCityHasFewSoldiers)
{
    const int32_t archer = make(FIG_ENEMY_MISS, 40, 40, 0);
    const int32_t civilian = make(20 /* a service walker */ + 10, 43, 40);
    city_current().own_soldiers = 4;
    EXPECT_EQ(enemy_missile_target(archer, 10), 0);
    city_current().own_soldiers = 3;
    EXPECT_EQ(enemy_missile_target(archer, 10), civilian);
    // A soldier further away but of higher priority and nearer than the best so far replaces it only
    // when both hold.
    const int32_t soldier = make(FIG_LEG_AUX, 42, 40);
    EXPECT_EQ(enemy_missile_target(archer, 10), soldier);
}

} // namespace

namespace
{

TEST(MissileRules, EnemyMissileDamageIsAllOrNothing)
{
    EXPECT_EQ(enemy_missile_damage(5, 10), 5);
    EXPECT_EQ(enemy_missile_damage(5, 0), 5);
    EXPECT_EQ(enemy_missile_damage(5, 11), 0);
    EXPECT_EQ(enemy_missile_damage(5, 20), 0);
}

TEST(LegionRules, SpreadRingsRunClockwiseFromNorth)
{
    struct Case {
        int32_t index, x, y;
    };
    const Case cases[] = {{0, 0, 0},  {1, 0, -1},  {2, 1, -1},   {3, 1, 0},     {5, 0, 1},  {8, -1, -1},
                          {9, 0, -2}, {11, 2, -2}, {24, -1, -2}, {168, -1, -6}, {169, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const FormationOffset o = legion_spread_offset(c.index);
        EXPECT_EQ(o.x, c.x);
        EXPECT_EQ(o.y, c.y);
    }
}

TEST(LegionRules, RecruitTrainingMixesIntoExperience)
{
    struct Case {
        int32_t experience, members, training, result;
    };
    const Case cases[] = {
        {0, 1, 25, 25},  {0, 4, 25, 7}, // ceil((3 * 0 + 25) / 4)
        {40, 4, 25, 39},                // ceil((7 * 40 + 25) / 8) = ceil(38.1)
        {40, 4, 0, 35},  {100, 2, 35, 84}, {10, 0, 25, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.experience << " " << c.members << " " << c.training);
        EXPECT_EQ(recruit_training_mix(c.experience, c.members, c.training), c.result);
    }
}

class MissileTest : public CombatTest
{
};

// A shooter without a formation used the row of type 0; a dead shooter whose slot went to another figure
// lent that figure's attack. The attacker's type is now fixed when the missile leaves.
TEST_F(MissileTest, AttackerTypeIsFixedAtLaunch)
{
    auto &p = g_figure_type_properties;
    p[FIG_WALLGUY].missile_attack = 10;
    p[FIG_LEG_MISS].missile_attack = 6;
    p[0].missile_attack = 99;
    p[FIG_ENEMY_AUX].missile_defence = 0;
    p[FIG_ENEMY_AUX].max_damage = 100;
    const int32_t sentry = make(FIG_WALLGUY, 20, 28);
    EXPECT_EQ(missile_attacker_type(sentry), FIG_WALLGUY);
    const int32_t enemy = make(FIG_ENEMY_AUX, 22, 28, 0);
    const int32_t m = missile_launch(sentry, 20, 28, 22, 28, FIG_PLAYER_MISSILE);
    ASSERT_GT(m, 0);
    figure_delete(sentry);
    const int32_t reused = make(FIG_LEG_HEAVY, 30, 28);
    p[FIG_LEG_HEAVY].missile_attack = 50;
    ASSERT_EQ(reused, sentry) << "the freed slot is taken again";
    for (int32_t t = 0; t < 20 && figure_get(m)->state == FIGURE_STATE_ALIVE; t++) {
        current_figure_id = m;
        figure_player_missile_action();
    }
    EXPECT_EQ(figure_get(enemy)->damage, 10);
}

TEST_F(MissileTest, MissileThatHitsNobodyOrFliesTooLongDisappears)
{
    const int32_t shooter = make(FIG_LEG_MISS, 20, 28);
    const int32_t m = missile_launch(shooter, 20, 28, 24, 28, FIG_PLAYER_MISSILE);
    int32_t ticks = 0;
    for (; ticks < 200 && figure_get(m)->state == FIGURE_STATE_ALIVE; ticks++) {
        current_figure_id = m;
        figure_player_missile_action();
    }
    EXPECT_LT(ticks, 30);
    const int32_t m2 = missile_launch(shooter, 20, 28, 24, 28, FIG_PLAYER_MISSILE);
    figure_get(m2)->tile_progress = 120;
    current_figure_id = m2;
    figure_player_missile_action();
    EXPECT_EQ(figure_get(m2)->state, FIGURE_STATE_DEAD);
}

} // namespace
