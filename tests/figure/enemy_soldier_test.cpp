// Enemy soldiers: which types die on the flooded flood plain and how fast they walk across country, the
// standing army's clock and the walk to the soldier's place in the layout, the archers' shots, the charge
// on legions, and the march home.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "records/formation.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

constexpr int32_t ARMY = 3;

class EnemySoldier : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        walker_city_finish();
        Formation &a = formation_array[ARMY];
        a.in_use = 1;
        a.layout = 0;
        a.target_x = 30;
        a.target_y = 30;
    }
    static int32_t enemy(int32_t type, uint8_t action, int32_t x = 20, int32_t y = 30)
    {
        const int32_t id = figure_create(2, type, x, y, 0);
        Figure &f = figure_array[id];
        f.formation = ARMY;
        f.action_state = action;
        f.source_x = 5;
        f.source_y = 30;
        return id;
    }
    static void tick(int32_t id)
    {
        current_figure_id = id;
        figure_type_handlers[figure_array[id].type]();
        current_figure_id = MAX_FIGURES;
    }
};

TEST_F(EnemySoldier, EachTypeHasItsCrossCountrySpeedAndFloodPlainRule)
{
    struct Row {
        int32_t type;
        uint8_t cc_speed;
        bool flood_death;
    };
    const Row rows[] = {
        {43, 1, true},  {44, 1, true},  {45, 1, true},  {46, 1, false}, {47, 1, false},
        {48, 3, false}, {49, 2, false}, {50, 1, false}, {51, 2, false}, {52, 3, true},
        {53, 1, true},  {54, 2, true},  {55, 2, true},  {56, 2, true},  {57, 1, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.type);
        SetUp();
        const int32_t id = enemy(r.type, 14);
        tick(id);
        EXPECT_EQ(figure_array[id].cc_speed, r.cc_speed);
        EXPECT_EQ(figure_array[id].terrain_usage, TERRAIN_USAGE_ENEMY);
        terrain_grid[figure_array[id].grid_offset] = TERRAIN_WATER | TERRAIN_FLOODPLAIN;
        tick(id);
        EXPECT_EQ(figure_array[id].state, r.flood_death ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        TearDown();
    }
}

TEST_F(EnemySoldier, EveryEnemySoldierCountsTowardsTheTicksEnemyCount)
{
    const int32_t a = enemy(FIG_ENEMY_AUX, 14);
    const int32_t b = enemy(FIG_BARB_LIGHT, 13);
    city_current().enemy_soldiers = 0;
    tick(a);
    tick(b);
    EXPECT_EQ(city_current().enemy_soldiers, 2);
}

// A standing soldier looks again every 50 ticks: with its army not engaged it walks to its place at the
// army's target, engaged it charges.
TEST_F(EnemySoldier, AStandingSoldierLooksAgainEvery50Ticks)
{
    struct Case {
        const char *name;
        int16_t engaged;
        int32_t x, y; // where it stands
        uint8_t action;
    };
    const Case cases[] = {
        {"away from its place", 0, 20, 30, 11},
        {"on its place", 0, 30, 30, 9},
        {"its army engaged", 6, 20, 30, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        formation_array[ARMY].engaged_timer = c.engaged;
        const FormationOffset slot = formation_layout_offset(0, 0, FIG_ENEMY_AUX);
        const int32_t id = enemy(FIG_ENEMY_AUX, 9, c.x + slot.x, c.y + slot.y);
        Figure &f = figure_array[id];
        f.wait_ticks = 2;
        tick(id);
        EXPECT_EQ(f.action_state, 9);
        EXPECT_EQ(f.wait_ticks, 1);
        tick(id);
        EXPECT_EQ(f.action_state, c.action);
        EXPECT_EQ(f.wait_ticks, 50);
        if (c.action == 11) {
            EXPECT_EQ(f.destination_x, 30 + slot.x);
            EXPECT_EQ(f.destination_y, 30 + slot.y);
        }
        TearDown();
    }
}

TEST_F(EnemySoldier, AChargeEndsWithTheArmysEngagementOrWithoutALegionSoldier)
{
    for (bool engaged : {false, true}) {
        SCOPED_TRACE(engaged);
        SetUp();
        formation_array[ARMY].engaged_timer = engaged ? 6 : 0;
        const int32_t id = enemy(FIG_ENEMY_AUX, 12);
        tick(id);
        EXPECT_EQ(figure_array[id].action_state, 9);
        EXPECT_EQ(figure_array[id].wait_ticks, engaged ? 50 : 0) << "no legion soldier to charge";
        TearDown();
    }
    // With a legion soldier about it aims at it.
    formation_array[ARMY].engaged_timer = 6;
    const int32_t soldier = figure_create(CITY_PLAYER, FIG_LEG_AUX, 25, 30, 0);
    const int32_t id = enemy(FIG_ENEMY_AUX, 12);
    tick(id);
    EXPECT_EQ(figure_array[id].action_state, 12);
    EXPECT_EQ(figure_array[id].target_figure, soldier);
    EXPECT_EQ(figure_array[soldier].targeted_by, id);
    EXPECT_EQ(figure_array[id].target_sequence, figure_array[soldier].creation_sequence);
}

// A charging soldier whose target lies dying turns to the nearest legion soldier still fighting.
TEST_F(EnemySoldier, AChargeTurnsFromADyingTarget)
{
    for (const uint8_t target_action : {uint8_t{0}, uint8_t{4}}) {
        SCOPED_TRACE(static_cast<int>(target_action));
        SetUp();
        formation_array[ARMY].engaged_timer = 6;
        const int32_t old_target = figure_create(CITY_PLAYER, FIG_LEG_AUX, 22, 30, 0);
        const int32_t other = figure_create(CITY_PLAYER, FIG_LEG_AUX, 25, 30, 0);
        figure_array[old_target].action_state = target_action;
        const int32_t id = enemy(FIG_ENEMY_AUX, 12);
        figure_array[id].target_figure = static_cast<int16_t>(old_target);
        tick(id);
        EXPECT_EQ(figure_array[id].target_figure, target_action == 4 ? other : old_target);
        TearDown();
    }
}

TEST_F(EnemySoldier, ARoutedSoldierLeavesWhereItEntered)
{
    const int32_t id = enemy(FIG_ENEMY_AUX, 3, 5, 30);
    Figure &f = figure_array[id];
    f.tile_progress = 14;
    tick(id);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
}

// An archer standing with its army shoots: once its reload counter passes the reload time it picks a
// target; the shot leaves on the first tick of the phase and the phase runs to 100.
TEST_F(EnemySoldier, AnArcherShootsWhenReloadedAndHoldsItsShotPhaseTo100)
{
    g_figure_type_properties[FIG_ENEMY_MISS].reload_ticks = 3;
    g_figure_type_properties[FIG_ENEMY_MISS].missile_range = 10;
    const int32_t victim = figure_create(CITY_PLAYER, FIG_LEG_AUX, 25, 30, 0);
    const int32_t id = enemy(FIG_ENEMY_MISS, 9);
    Figure &f = figure_array[id];
    f.wait_ticks = 1000; // the army's clock does not move it
    auto missiles = [] {
        int32_t n = 0;
        for (int32_t i = 1; i < MAX_FIGURES; i++)
            n += figure_array[i].state == FIGURE_STATE_ALIVE && figure_array[i].type == FIG_ENEMY_MISSILE;
        return n;
    };
    for (int32_t t = 0; t < 3; t++)
        tick(id);
    EXPECT_EQ(f.fight_timer, 0) << "still reloading";
    tick(id);
    EXPECT_EQ(f.target_figure, victim);
    EXPECT_EQ(missiles(), 1);
    EXPECT_EQ(f.fight_timer, 2);
    EXPECT_EQ(formation_array[ARMY].shooting_timer, 6);
    EXPECT_EQ(f.direction, 2) << "facing its target";
    f.fight_timer = 99;
    f.action_timer = 0;
    tick(id);
    EXPECT_EQ(f.fight_timer, 100);
    tick(id);
    EXPECT_EQ(f.fight_timer, 0);
}

// An archer shoots only while it stands: one whose army's call sends it to its place, or to the charge,
// in this tick does not shoot in it.
TEST_F(EnemySoldier, AnArcherShootsOnlyWhileItStands)
{
    struct Case {
        const char *name;
        int16_t wait;
        int16_t engaged;
        bool on_its_place;
        uint8_t action;
        bool shoots;
    };
    const Case cases[] = {
        {"standing, the army's clock running", 5, 0, false, 9, true},
        {"the clock ends on its place", 1, 0, true, 9, true},
        {"the clock ends away from its place", 1, 0, false, 11, false},
        {"the clock ends with the army engaged", 1, 6, false, 12, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_figure_type_properties[FIG_ENEMY_MISS].reload_ticks = 3;
        g_figure_type_properties[FIG_ENEMY_MISS].missile_range = 10;
        formation_array[ARMY].engaged_timer = c.engaged;
        const FormationOffset slot = formation_layout_offset(0, 0, FIG_ENEMY_MISS);
        const int32_t x = c.on_its_place ? 30 + slot.x : 24;
        const int32_t y = c.on_its_place ? 30 + slot.y : 30;
        figure_create(CITY_PLAYER, FIG_LEG_AUX, x + 3, y, 0);
        const int32_t id = enemy(FIG_ENEMY_MISS, 9, x, y);
        Figure &f = figure_array[id];
        f.wait_ticks = c.wait;
        f.action_timer = 3; // reloaded
        tick(id);
        EXPECT_EQ(f.action_state, c.action);
        EXPECT_EQ(f.fight_timer != 0, c.shoots);
        TearDown();
    }
}

} // namespace
