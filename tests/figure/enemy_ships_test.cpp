// The enemy's ships on the test river: an army put ashore in staggered formations, soldiers kept aboard
// when no formation is free, the sea launch, and the warship's departure month and its hold on soldiers.
#include "figure/enemy_ships.h"
#include "figure/figure_action.h"
#include "figure/figure_reset.h"
#include "figure/figure_ship.h"
#include "figure/formation.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/saved_values.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "scenario/invasions.h"
#include "scenario/scenario_events.h"
#include "sim/game_clock.h"
#include "sim/model_files.h"
#include "tests/support/river_world.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

class EnemyShips : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        river_world_new(0, false);
        formations_clear_all();
        for (int32_t type : {FIG_ENEMY_MISS, FIG_ENEMY_HEAVY, FIG_ENEMY_WARSHIP, FIG_ENEMY_TRANSPORT})
            kept_.push_back(g_figure_type_properties[type]);
        g_figure_type_properties[FIG_ENEMY_MISS].army_share = 30;
        g_figure_type_properties[FIG_ENEMY_HEAVY].army_share = 20;
        FigureTypeProperties &w = g_figure_type_properties[FIG_ENEMY_WARSHIP];
        w.speed_class = 8;
        w.missile_range = 6;
        w.reload_ticks = 20;
        w.max_damage = 100;
        g_figure_type_properties[FIG_ENEMY_TRANSPORT].max_damage = 100;
        g_figure_type_properties[FIG_ENEMY_TRANSPORT].speed_class = 8;
        scenario_record = ScenarioRecord{};
        scenario_record.river_entry_point = {22, 55};
        scenario_record.river_exit_point = {22, 0};
        for (int32_t i = 0; i < 3; i++)
            scenario_record.landing_points_x[i] = scenario_record.landing_points_y[i] = -1;
        for (int32_t i = 0; i < 16; i++)
            scenario_record.invasion_points_x[i] = scenario_record.invasion_points_y[i] = -1;
        saved_values.invasion_key = 7;
        game_month = 0;
    }
    void TearDown() override
    {
        int32_t k = 0;
        for (int32_t type : {FIG_ENEMY_MISS, FIG_ENEMY_HEAVY, FIG_ENEMY_WARSHIP, FIG_ENEMY_TRANSPORT})
            g_figure_type_properties[type] = kept_[k++];
        kept_.clear();
        formations_clear_all();
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        scenario_record = ScenarioRecord{};
        game_month = 0;
    }
    int32_t transport(int32_t kind, int32_t size)
    {
        const int32_t id = figure_create(0, FIG_ENEMY_TRANSPORT, 22, 30, 0);
        Figure &f = figure_array[id];
        f.army_kind = kind;
        f.army_size = size;
        f.troops_aboard = 1;
        f.invasion_event = -1;
        f.army_attack_kind = 3;
        f.damage_capacity = f.damage_capacity_max = 100;
        return id;
    }
    // Members of each formation in id order: their types and start delays.
    struct Landed {
        int32_t type;
        std::vector<int32_t> waits;
        int32_t layout;
    };
    static std::vector<Landed> landed()
    {
        std::vector<Landed> out;
        for (int32_t fid = 1; fid < MAX_FORMATIONS; fid++) {
            const Formation &m = formation_array[fid];
            if (!m.in_use || m.is_legion)
                continue;
            Landed l{m.member_type, {}, m.layout};
            for (const Figure &f : figure_array)
                if (f.state == FIGURE_STATE_ALIVE && f.formation == fid)
                    l.waits.push_back(f.wait_ticks);
            out.push_back(l);
        }
        return out;
    }
    std::vector<FigureTypeProperties> kept_;
};

TEST_F(EnemyShips, AnArmyGoesAshoreInStaggeredFormations)
{
    struct Case {
        const char *name;
        int32_t kind;
        int32_t size;
        std::vector<int32_t> types;
        std::vector<std::vector<int32_t>> waits;
        int32_t ship_wait;
    };
    const Case cases[] = {
        {"16 with 30 % archers and 20 % heavy",
         0,
         16,
         {FIG_ENEMY_AUX, FIG_ENEMY_MISS, FIG_ENEMY_HEAVY},
         {{10, 20, 30, 40, 50, 60, 70, 80, 90}, {210, 220, 230, 240}, {410, 420, 430}},
         640},
        {"16 bedouins in one formation", ARMY_KIND_BEDOUIN, 16, {FIG_BEDOUIN}, {{}}, 10 * (16 + 1 + 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t ship = transport(c.kind, c.size);
        EXPECT_EQ(enemy_transport_unload_army(ship, 30, 30), c.size);
        const std::vector<Landed> armies = landed();
        ASSERT_EQ(armies.size(), c.types.size());
        for (size_t i = 0; i < armies.size(); i++) {
            EXPECT_EQ(armies[i].type, c.types[i]);
            if (!c.waits[i].empty()) {
                EXPECT_EQ(armies[i].waits, c.waits[i]);
            }
        }
        if (c.kind == ARMY_KIND_BEDOUIN) {
            EXPECT_EQ(armies[0].waits.size(), 16u);
            EXPECT_EQ(armies[0].layout, LAYOUT_BEDOUIN);
        }
        const Figure &f = figure_array[ship];
        EXPECT_EQ(f.wait_ticks, c.ship_wait);
        EXPECT_EQ(f.troops_aboard, 0);
        EXPECT_EQ(f.action_state, ENEMY_SHIP_ACTION_WAITING);
        EXPECT_EQ(saved_values.invasion_key, 8) << "a new army key";
        for (int32_t fid = 1; fid < MAX_FORMATIONS; fid++) {
            if (formation_array[fid].in_use) {
                EXPECT_EQ(formation_array[fid].army_key, 8);
                EXPECT_EQ(formation_array[fid].attack_kind, 3);
            }
        }
    }
}

// With no free formation the soldiers were dropped unseen: they stay aboard and the ship tries again.
TEST_F(EnemyShips, SoldiersWithoutAFormationStayAboard)
{
    for (int32_t fid = 1; fid < MAX_FORMATIONS; fid++)
        formation_array[fid].in_use = 1;
    const int32_t ship = transport(0, 10);
    EXPECT_EQ(enemy_transport_unload_army(ship, 30, 30), 0);
    const Figure &f = figure_array[ship];
    EXPECT_EQ(f.troops_aboard, 1);
    EXPECT_EQ(f.army_size, 10);
    EXPECT_GT(f.wait_ticks, 0);
    int32_t soldiers = 0;
    for (const Figure &s : figure_array)
        soldiers += s.state == FIGURE_STATE_ALIVE && s.type != FIG_ENEMY_TRANSPORT;
    EXPECT_EQ(soldiers, 0);
}

TEST_F(EnemyShips, ATransportSailsToItsLandingAndPutsItsArmyAshore)
{
    const int32_t ship = transport(0, 6);
    Figure &f = figure_array[ship];
    f.formation_spot_x = 30;
    f.formation_spot_y = 12;
    f.action_state = ENEMY_SHIP_ACTION_WAITING;
    f.wait_ticks = 1;
    for (int32_t t = 0; t < 400 && f.troops_aboard; t++) {
        current_figure_id = ship;
        enemy_transport_action();
    }
    EXPECT_EQ(f.troops_aboard, 0);
    EXPECT_EQ(f.tile_x, RIVER_EAST - 1) << "at the open water nearest the landing point";
    int32_t ashore = 0;
    for (const Figure &s : figure_array)
        if (s.state == FIGURE_STATE_ALIVE && s.formation > 0) {
            ashore++;
            EXPECT_FALSE(terrain_grid[s.grid_offset] & TERRAIN_WATER);
        }
    EXPECT_EQ(ashore, 6);
}

TEST_F(EnemyShips, AWarshipLeavesFourMonthsAfterItsArrival)
{
    struct Case {
        int32_t arrival;
        int32_t month;
        bool leaves;
    };
    const Case cases[] = {{10, 2, true}, {10, 1, false}, {0, 4, true}, {11, 4, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arrival * 100 + c.month);
        TearDown();
        SetUp();
        const int32_t id = figure_create(0, FIG_ENEMY_WARSHIP, 22, 30, 0);
        Figure &f = figure_array[id];
        f.damage_capacity = f.damage_capacity_max = 100;
        f.arrival_month = c.arrival;
        f.action_state = ENEMY_SHIP_ACTION_PATROL;
        f.destination_x = 22;
        f.destination_y = 55;
        game_month = c.month;
        current_figure_id = id;
        enemy_warship_action();
        EXPECT_EQ(f.action_state == ENEMY_WARSHIP_ACTION_LEAVE, c.leaves);
    }
}

// Against a legion soldier on the bank the warship holds its place and shoots; against a boat it moves.
TEST_F(EnemyShips, AnEnemyWarshipHoldsAgainstSoldiersAndChasesBoats)
{
    for (const int32_t target_type : {FIG_LEG_AUX, FIG_WARSHIP}) {
        SCOPED_TRACE(target_type);
        TearDown();
        SetUp();
        const int32_t id = figure_create(0, FIG_ENEMY_WARSHIP, 22, 30, 0);
        Figure &f = figure_array[id];
        f.damage_capacity = f.damage_capacity_max = 100;
        f.arrival_month = 0;
        const bool soldier = target_type == FIG_LEG_AUX;
        const int32_t target =
            figure_create(1, target_type, soldier ? RIVER_WEST - 1 : 22, soldier ? 33 : 40, 0);
        figure_array[target].damage_capacity = figure_array[target].damage_capacity_max = 100;
        f.action_state = ENEMY_SHIP_ACTION_ATTACK;
        f.sub_state = 16;
        current_figure_id = id;
        enemy_warship_action();
        EXPECT_EQ(f.target_figure, target);
        EXPECT_EQ(f.destination_y, soldier ? 30 : 40);
    }
}

TEST_F(EnemyShips, ASeaLaunchBringsWarshipsAndLoadedTransports)
{
    scenario_record.invasion_points_x[8] = 22;
    scenario_record.invasion_points_y[8] = 55;
    scenario_record.map_width = scenario_record.map_height = 56;
    scenario_event_list_reset();
    scenario_event_list.count = 1;
    ScenarioEvent &e = scenario_event_list.events[0];
    e.type = EVENT_TYPE_INVASION;
    e.extra = 2;
    // No landing point: the army comes over land rather than by ships that could land no one.
    invasion_launch(0, 20, 9, 0, 0);
    int32_t ships = 0;
    for (const Figure &f : figure_array)
        ships += f.state == FIGURE_STATE_ALIVE && f.boat_kind;
    EXPECT_EQ(ships, 0);
    TearDown();
    SetUp();
    scenario_record.invasion_points_x[8] = 22;
    scenario_record.invasion_points_y[8] = 55;
    scenario_record.map_width = scenario_record.map_height = 56;
    scenario_record.landing_points_x[1] = 30;
    scenario_record.landing_points_y[1] = 20;
    EXPECT_EQ(invasion_launch(0, 20, 9, 2, 0), map_grid_offset(22, 55));
    std::vector<int32_t> loads;
    int32_t warships = 0;
    for (const Figure &f : figure_array) {
        if (f.state != FIGURE_STATE_ALIVE)
            continue;
        if (f.type == FIG_ENEMY_WARSHIP) {
            warships++;
            EXPECT_EQ(f.action_state, ENEMY_SHIP_ACTION_WAITING);
            EXPECT_EQ(f.draw_apart, 1) << "hidden until it sets out";
        }
        if (f.type == FIG_ENEMY_TRANSPORT) {
            loads.push_back(f.army_size);
            EXPECT_EQ(f.formation_spot_x, 30);
            EXPECT_EQ(f.formation_spot_y, 20);
            EXPECT_EQ(f.army_attack_kind, 2);
            EXPECT_EQ(f.troops_aboard, 1);
        }
    }
    EXPECT_EQ(warships, 2);
    EXPECT_EQ(loads, (std::vector<int32_t>{16, 4}));
    scenario_event_list_reset();
}

} // namespace
