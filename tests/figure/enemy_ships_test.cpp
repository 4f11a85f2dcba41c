// The enemy's ships on the test river: an army put ashore in staggered formations, soldiers kept aboard
// when no formation is free, the sea launch, and the warship's departure month and its hold on soldiers.
#include "figure/enemy_ships.h"
#include "figure/figure_action.h"
#include "figure/figure_reset.h"
#include "figure/figure_ship.h"
#include "figure/formation.h"
#include "platform/platform.h"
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

// Figure types whose properties the tests change.
constexpr int32_t KEPT_TYPES[] = {FIG_ENEMY_MISS, FIG_ENEMY_HEAVY, FIG_ENEMY_WARSHIP, FIG_ENEMY_TRANSPORT,
                                  FIG_EGYPT_MISS, FIG_EGYPT_HEAVY, FIG_EGYPT_WARSHIP, FIG_EGYPT_TRANSPORT};

// One tick of the figure's own handler.
void figure_handler_run(int32_t id)
{
    // The handlers take no argument and find their figure through this global, so it must be set
    // before the table lookup by type calls one of them.
    current_figure_id = id;
    figure_type_handlers[figure_array[id].type]();
}

// Fixture for the enemy ship tests: a fresh river world with known ship properties and no invasion
// or landing points. Besides the calls made by the test framework, many tests call TearDown and
// then SetUp at the head of a loop, so that one case's figures, formations and army key don't
// reach the next. The calls must stay paired in that order.
class EnemyShips : public ::testing::Test
{
  protected:
    // Builds the world first and then overwrites the properties and the scenario. A test that
    // needs other values must set them after this call, and again after each reset inside a loop,
    // because the scenario record is rebuilt here from scratch.
    void SetUp() override
    {
        river_world_new(0, false);
        formations_clear_all();
        // The original properties are saved before anything below changes them. TearDown walks the
        // same list of types, so the position in the list ties a saved entry to its type.
        for (int32_t type : KEPT_TYPES)
            kept_.push_back(g_figure_type_properties[type]);
        // The shares are percentages of the landed army, rounded down, with the remainder going to
        // the third soldier type. For 16 men that is 16 * 30 / 100 = 4 archers, 16 * 20 / 100 = 3
        // heavy soldiers and 9 others.
        g_figure_type_properties[FIG_ENEMY_MISS].army_share = 30;
        g_figure_type_properties[FIG_ENEMY_HEAVY].army_share = 20;
        // The Egyptian warship gets no values here, so tests that need it to move or that compare
        // its fire set its speed, range and reload themselves.
        FigureTypeProperties &w = g_figure_type_properties[FIG_ENEMY_WARSHIP];
        w.speed_class = 8;
        w.missile_range = 6;
        w.reload_ticks = 20;
        w.max_damage = 100;
        g_figure_type_properties[FIG_ENEMY_TRANSPORT].max_damage = 100;
        g_figure_type_properties[FIG_ENEMY_TRANSPORT].speed_class = 8;
        scenario_record = ScenarioRecord{};
        // Ships come in at row 55 and leave at row 0 of the same column, so a ship on its way out
        // has a falling tile_y. Several tests judge the course by the row alone.
        scenario_record.river_entry_point = {22, 55};
        scenario_record.river_exit_point = {22, 0};
        // A coordinate of -1 marks a point as not set. The zeroed record would hold 0 instead, so
        // the points have to be blanked by hand.
        for (int32_t i = 0; i < 3; i++)
            scenario_record.landing_points_x[i] = scenario_record.landing_points_y[i] = -1;
        for (int32_t i = 0; i < 16; i++)
            scenario_record.invasion_points_x[i] = scenario_record.invasion_points_y[i] = -1;
        // A known starting key lets a test recognise a newly landed army by the key 8.
        saved_values.invasion_key = 7;
        game_month = 0;
    }
    // Puts the shared globals back. It needs a SetUp before it: kept_ is emptied here, so a second
    // call in a row would read saved properties that are no longer there.
    void TearDown() override
    {
        int32_t k = 0;
        for (int32_t type : KEPT_TYPES)
            g_figure_type_properties[type] = kept_[k++];
        kept_.clear();
        formations_clear_all();
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        scenario_record = ScenarioRecord{};
        game_month = 0;
    }
    // Makes a loaded enemy transport in mid-river with a full hull, so that neither the flight nor
    // the sinking of damaged ships gets in the way. It leaves the action state and the landing
    // spot to the caller. The attack kind 3 is there to be found again in the formations that
    // land.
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
    // Collects the formations in slot order and their living members in figure order, which is the
    // order the expected tables are written in. Legions are left out. A formation without living
    // members still gives an entry, with an empty list of waits. Slot 0 is skipped, as a figure's
    // formation number of 0 means it belongs to none.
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
    // The original properties in the order of KEPT_TYPES, filled by SetUp and emptied by TearDown.
    std::vector<FigureTypeProperties> kept_;
};

// Calls the unloading directly, without sailing, and checks what it leaves behind: the formations,
// the soldiers' delays, the emptied ship and the army key.
TEST_F(EnemyShips, AnArmyGoesAshoreInStaggeredFormations)
{
    // The expected delays step by 10 within a formation and by 200 from one formation to the next:
    // 10 to 90, 210 to 240, 410 to 430. The ship then waits 210 ticks beyond the last man, 430 +
    // 210 = 640. For the single bedouin formation of 16 the same pattern gives 160 + 210 = 370.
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
        // Without the reset the second case would find the first army's formations still in use,
        // and the invasion key would already have moved on from 7.
        TearDown();
        SetUp();
        const int32_t ship = transport(c.kind, c.size);
        EXPECT_EQ(enemy_transport_unload_army(ship, 30, 30), c.size);
        const std::vector<Landed> armies = landed();
        // This has to stop the test when it fails, because the code below indexes the expected
        // lists by formation and reads armies[0].
        ASSERT_EQ(armies.size(), c.types.size());
        for (size_t i = 0; i < armies.size(); i++) {
            EXPECT_EQ(armies[i].type, c.types[i]);
            // An empty list in the table means that the delays of that formation aren't compared.
            // The bedouins are checked by head count and layout instead.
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
        // The formations of one landing share one key and take over the attack kind of the ship
        // that carried them, here the 3 set by transport().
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
    // Marking the slots as used is enough to leave the landing without a free formation. TearDown
    // clears them again.
    for (int32_t fid = 1; fid < MAX_FORMATIONS; fid++)
        formation_array[fid].in_use = 1;
    const int32_t ship = transport(0, 10);
    EXPECT_EQ(enemy_transport_unload_army(ship, 30, 30), 0);
    const Figure &f = figure_array[ship];
    EXPECT_EQ(f.troops_aboard, 1);
    // The army keeps its full size, so the next try can land the same 10 men, and the positive
    // wait below puts some time between the tries.
    EXPECT_EQ(f.army_size, 10);
    EXPECT_GT(f.wait_ticks, 0);
    int32_t soldiers = 0;
    // Looks through the whole figure array for soldiers, since one created without a formation
    // would not show up in landed().
    for (const Figure &s : figure_array)
        soldiers += s.state == FIGURE_STATE_ALIVE && s.type != FIG_ENEMY_TRANSPORT;
    EXPECT_EQ(soldiers, 0);
}

// Follows the whole path of a transport: the wait runs out, the ship sails for its landing spot,
// stops at the bank and unloads. The spot is given as a point off the river, so the ship has to
// find the water beside it.
TEST_F(EnemyShips, ATransportSailsToItsLandingAndPutsItsArmyAshore)
{
    const int32_t ship = transport(0, 6);
    Figure &f = figure_array[ship];
    f.formation_spot_x = 30;
    f.formation_spot_y = 12;
    f.action_state = ENEMY_SHIP_ACTION_WAITING;
    // With one tick left the first call ends the wait, so the voyage starts at once.
    f.wait_ticks = 1;
    // The loop ends as soon as the troops are off. The limit of 400 ticks turns a ship that never
    // arrives into a failed check rather than an endless loop.
    for (int32_t t = 0; t < 400 && f.troops_aboard; t++) {
        current_figure_id = ship;
        enemy_transport_action();
    }
    EXPECT_EQ(f.troops_aboard, 0);
    EXPECT_EQ(f.tile_x, RIVER_EAST - 1) << "at the open water nearest the landing point";
    int32_t ashore = 0;
    // Soldiers are told from the ship by their formation number. The six men split into 6 * 30 /
    // 100 = 1 archer, 6 * 20 / 100 = 1 heavy soldier and 4 others, and none of them may stand on a
    // water tile.
    for (const Figure &s : figure_array)
        if (s.state == FIGURE_STATE_ALIVE && s.formation > 0) {
            ashore++;
            EXPECT_FALSE(terrain_grid[s.grid_offset] & TERRAIN_WATER);
        }
    EXPECT_EQ(ashore, 6);
}

// The departure month is the arrival month plus 4, counted modulo 12, and it must match exactly.
// Arrival 10 gives 14 - 12 = 2. Arrival 11 gives 3, so in month 4 that ship does not set out.
TEST_F(EnemyShips, AWarshipLeavesFourMonthsAfterItsArrival)
{
    struct Case {
        int32_t arrival;
        int32_t month;
        bool leaves;
    };
    const Case cases[] = {{10, 2, true}, {10, 1, false}, {0, 4, true}, {11, 4, false}};
    for (const Case &c : cases) {
        // Packs both numbers into one label: arrival 10 in month 2 shows as 1002.
        SCOPED_TRACE(c.arrival * 100 + c.month);
        TearDown();
        SetUp();
        const int32_t id = figure_create(0, FIG_ENEMY_WARSHIP, 22, 30, 0);
        Figure &f = figure_array[id];
        f.damage_capacity = f.damage_capacity_max = 100;
        f.arrival_month = c.arrival;
        f.action_state = ENEMY_SHIP_ACTION_PATROL;
        // The patrol destination is far from the ship, so the single tick below can't reach it and
        // change the action for another reason.
        f.destination_x = 22;
        f.destination_y = 55;
        game_month = c.month;
        current_figure_id = id;
        enemy_warship_action();
        EXPECT_EQ(f.action_state == ENEMY_WARSHIP_ACTION_LEAVE, c.leaves);
    }
}

// In the departure month a sinking ship goes on sinking, and a patrolling one sails for the exit. Faults: a
// sinking ship sent away rose with no hull left and sailed off; a patrol's route kept for the departure
// led the ship on to its old destination, where its arrival removed it far from the exit.
TEST_F(EnemyShips, TheDepartureLeavesASinkingShipAndDropsThePatrolRoute)
{
    // Month 2 is the departure month for both ships here, which arrive in month 10.
    game_month = 2;
    const int32_t wreck = figure_create(0, FIG_ENEMY_WARSHIP, 22, 30, 0);
    Figure &w = figure_array[wreck];
    w.damage_capacity = 0;
    w.damage_capacity_max = 100;
    w.arrival_month = 10;
    // The wreck is already sinking when its departure month comes. It must keep that action and
    // stay on its row.
    w.action_state = FIGURE_ACTION_DYING;
    figure_handler_run(wreck);
    EXPECT_EQ(w.action_state, FIGURE_ACTION_DYING);
    EXPECT_EQ(w.tile_y, 30);

    // Back to the month before the departure, so that the second ship first takes up a patrol and
    // gets a route.
    game_month = 1;
    // The exit lies north of the ship and the patrol destination south of it, so the row at the
    // end shows which of the two it followed.
    scenario_record.river_exit_point = {22, 5};
    const int32_t id = figure_create(0, FIG_ENEMY_WARSHIP, 22, 40, 0);
    Figure &f = figure_array[id];
    f.damage_capacity = f.damage_capacity_max = 100;
    f.arrival_month = 10;
    f.action_state = ENEMY_SHIP_ACTION_PATROL;
    f.destination_x = 22;
    f.destination_y = 50;
    figure_handler_run(id);
    // Without a route in hand the rest would prove nothing about dropping it, so the test stops
    // here if there is none.
    ASSERT_GT(f.route_slot, 0) << "on its patrol";
    game_month = 2;
    // If the old route were kept, the ship would go on to row 50 and be removed there. The loop
    // stops early in that case and the check for a living figure fails.
    for (int32_t t = 0; t < 90 && f.state == FIGURE_STATE_ALIVE; t++)
        figure_handler_run(id);
    EXPECT_EQ(f.state, FIGURE_STATE_ALIVE) << "no arrival where the patrol led";
    EXPECT_EQ(f.action_state, ENEMY_WARSHIP_ACTION_LEAVE);
    EXPECT_LT(f.tile_y, 40) << "heading for the exit";
}

// A ship at 10 % of its hull enters its flight once and keeps it, sailing away from the player's boat near
// it. Fault: entered again on every tick, the flight went back to its lookout the tick after it began, and
// the ship stayed where it had been hit.
TEST_F(EnemyShips, ABadlyDamagedShipSailsAwayFromThePlayersBoat)
{
    for (const int32_t type : {FIG_ENEMY_TRANSPORT, FIG_ENEMY_WARSHIP, FIG_EGYPT_WARSHIP}) {
        SCOPED_TRACE(type);
        TearDown();
        SetUp();
        // SetUp gives this type no speed, and the ship has to cover some distance here. TearDown
        // restores the value, as the type is among the kept ones.
        g_figure_type_properties[FIG_EGYPT_WARSHIP].speed_class = 8;
        game_month = 0;
        const int32_t id = figure_create(0, type, 22, 30, 0);
        Figure &f = figure_array[id];
        // 10 of 100 is within the 1 % to 15 % in which a ship flees.
        f.damage_capacity = 10;
        f.damage_capacity_max = 100;
        // Arrival in month 5 puts the departure in month 9. The game stays in month 0, so a ship
        // that moves is fleeing and not leaving.
        f.arrival_month = 5;
        // Transports start in their idle action 12. The same number means flight for a warship, so
        // warships start in the cruise instead.
        f.action_state = type == FIG_ENEMY_TRANSPORT ? 12 : ENEMY_WARSHIP_ACTION_CRUISE;
        // The destination is the ship's own tile, so any distance covered comes from the flight.
        f.destination_x = 22;
        f.destination_y = 30;
        // The player's boat stands four rows to the south, which makes north the way out. Row 24
        // or less means at least six rows gained from row 30.
        const int32_t boat = figure_create(1, FIG_WARSHIP, 22, 34, 0);
        figure_array[boat].damage_capacity = figure_array[boat].damage_capacity_max = 100;
        for (int32_t t = 0; t < 200; t++)
            figure_handler_run(id);
        EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
        EXPECT_LE(f.tile_y, 24) << "fled north, away from the boat";
    }
}

// Against a legion soldier on the bank the warship holds its place and shoots; against a boat it moves.
TEST_F(EnemyShips, AnEnemyWarshipHoldsAgainstSoldiersAndChasesBoats)
{
    // The soldier stands on the west bank just outside the water, while the boat is in the ship's
    // own column ten rows away.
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
        // Sub-state 16 is the one in which the ship looks for a target, so a single tick both
        // chooses the target and sets the destination.
        f.sub_state = 16;
        current_figure_id = id;
        enemy_warship_action();
        EXPECT_EQ(f.target_figure, target);
        // Holding its place shows as the ship's own row 30 and a chase as the boat's row 40.
        EXPECT_EQ(f.destination_y, soldier ? 30 : 40);
    }
}

// Launches the same sea invasion twice, first without a landing point and then with one, and
// compares what appears on the river.
TEST_F(EnemyShips, ASeaLaunchBringsWarshipsAndLoadedTransports)
{
    // Of the invasion points only the one at index 8 is set. The launches below pass 9, and the
    // second is expected to return this point's tile.
    scenario_record.invasion_points_x[8] = 22;
    scenario_record.invasion_points_y[8] = 55;
    // The record starts zeroed, so the map size must be given too. With 56 rows, row 55 of the
    // entry point is the last one.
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
    // Removes whatever the first launch put on the map. The reset also blanks the scenario record,
    // so the points and the map size are set once more.
    TearDown();
    SetUp();
    scenario_record.invasion_points_x[8] = 22;
    scenario_record.invasion_points_y[8] = 55;
    scenario_record.map_width = scenario_record.map_height = 56;
    // The landing point goes into the second slot while the first stays at -1, so the search has
    // to pass over an unset entry.
    scenario_record.landing_points_x[1] = 30;
    scenario_record.landing_points_y[1] = 20;
    // The fourth argument, 2, is the attack kind that the transports are expected to carry.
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
    // A transport carries at most 16 men, so an army of 20 fills one ship and leaves 4 for the
    // next.
    EXPECT_EQ(loads, (std::vector<int32_t>{16, 4}));
    // TearDown does not touch the event list, so the test empties it itself.
    scenario_event_list_reset();
}

// The hull thresholds of both kinds: at 1 % to 15 % a transport flees (action 10, sub-state 16, its
// lookout count at 100) and a warship turns to flight (action 12, sub-state 16); at 0 or less both sink.
TEST_F(EnemyShips, BadlyDamagedShipsFleeAndWreckedOnesSink)
{
    // The table sits on both sides of each limit. In the rows below 1 % the hull is 1 of 1000,
    // that is 0.1 %: too little for the flight, but still above 0, so the ship doesn't sink either
    // and keeps its action.
    struct Case {
        const char *name;
        int32_t type;
        int32_t hull, max;
        uint8_t action_after;
    };
    const Case cases[] = {
        {"transport at 15 %", FIG_ENEMY_TRANSPORT, 15, 100, ENEMY_SHIP_ACTION_ATTACK},
        {"transport at 1 %", FIG_ENEMY_TRANSPORT, 1, 100, ENEMY_SHIP_ACTION_ATTACK},
        {"transport below 1 %", FIG_ENEMY_TRANSPORT, 1, 1000, 12},
        {"transport at 16 %", FIG_ENEMY_TRANSPORT, 16, 100, 12},
        {"transport at 0", FIG_ENEMY_TRANSPORT, 0, 100, FIGURE_ACTION_DYING},
        {"warship at 15 %", FIG_ENEMY_WARSHIP, 15, 100, ENEMY_WARSHIP_ACTION_FLEE},
        {"warship at 1 %", FIG_ENEMY_WARSHIP, 1, 100, ENEMY_WARSHIP_ACTION_FLEE},
        {"warship at 16 %", FIG_ENEMY_WARSHIP, 16, 100, ENEMY_WARSHIP_ACTION_CRUISE},
        {"warship below 1 %", FIG_ENEMY_WARSHIP, 1, 1000, ENEMY_WARSHIP_ACTION_CRUISE},
        {"warship at 0", FIG_ENEMY_WARSHIP, 0, 100, FIGURE_ACTION_DYING},
        {"Egyptian warship at 15 %", FIG_EGYPT_WARSHIP, 15, 100, ENEMY_WARSHIP_ACTION_FLEE},
        {"Egyptian transport at 15 %", FIG_EGYPT_TRANSPORT, 15, 100, ENEMY_SHIP_ACTION_ATTACK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The arrival and the current month are the same, so the departure is four months off and
        // can't replace the action under test.
        game_month = 5;
        const int32_t id = figure_create(0, c.type, 22, 30, 0);
        Figure &f = figure_array[id];
        f.damage_capacity = c.hull;
        f.damage_capacity_max = c.max;
        f.arrival_month = 5;
        // Transports wait in action 12, which does nothing; warships sail (11).
        const bool transport = c.type == FIG_ENEMY_TRANSPORT || c.type == FIG_EGYPT_TRANSPORT;
        f.action_state = transport ? 12 : ENEMY_WARSHIP_ACTION_CRUISE;
        f.destination_x = 22;
        f.destination_y = 30;
        current_figure_id = id;
        figure_handler_run(id);
        EXPECT_EQ(f.action_state, c.action_after);
        // True when the row expects another action than the one the ship started in, 12 for
        // transports and 11 for warships. Sinking ships also count here and are taken out by the
        // next condition, as their sub-state isn't checked.
        const bool flees = c.action_after != f.action_state || c.action_after != (transport ? 12 : 11);
        if (flees && c.action_after != FIGURE_ACTION_DYING) {
            EXPECT_EQ(f.sub_state, 16);
        }
        if (transport && c.action_after == ENEMY_SHIP_ACTION_ATTACK) {
            EXPECT_EQ(f.wait_ticks, 0) << "at 100 its lookout comes due at once";
        }
    }
}

// The route of every enemy ship is re-planned each 100th tick.
TEST_F(EnemyShips, TheReplanCounter)
{
    // Action 12 is idle for the transports and flight for the warships, so the counter is seen to
    // advance whatever the ship is doing.
    for (const int32_t type :
         {FIG_ENEMY_TRANSPORT, FIG_ENEMY_WARSHIP, FIG_EGYPT_TRANSPORT, FIG_EGYPT_WARSHIP})
        for (const auto &[before, after] : {std::pair{0, 1}, std::pair{98, 99}, std::pair{99, 0}}) {
            SCOPED_TRACE(testing::Message() << type << ": " << before);
            TearDown();
            SetUp();
            const int32_t id = figure_create(0, type, 22, 30, 0);
            Figure &f = figure_array[id];
            f.damage_capacity = f.damage_capacity_max = 100;
            f.action_state = 12;
            f.sub_state = 11;
            f.arrival_month = 5;
            f.destination_x = 22;
            f.destination_y = 10;
            // For these ships carried_formation holds the count of ticks since the route was last
            // planned. Other code that touches the field would shift the re-planning.
            f.carried_formation = static_cast<uint8_t>(before);
            figure_handler_run(id);
            EXPECT_EQ(f.carried_formation, after);
        }
}

// One tick of the transport from its other states: the countdown of action 8 and where it then heads,
// the idle action 12, and every state not listed sending it cruising (17).
TEST_F(EnemyShips, TransportActionStates)
{
    // The wait is counted down before it is tested, so 2 leaves the ship waiting with 1 tick and 1
    // ends the wait in the same tick. Troops on board then decide between the landing spot in row
    // 12 and the river exit in row 0.
    struct Case {
        const char *name;
        uint8_t action;
        int32_t wait_before;
        bool troops;
        uint8_t action_after;
        int32_t dest_y_after; // -1: unchanged
    };
    const Case cases[] = {
        {"waiting, 2 ticks left", ENEMY_SHIP_ACTION_WAITING, 2, true, ENEMY_SHIP_ACTION_WAITING, -1},
        {"waiting over, loaded: to the landing", ENEMY_SHIP_ACTION_WAITING, 1, true,
         ENEMY_TRANSPORT_ACTION_LAND, 12},
        {"waiting over, empty: to the exit", ENEMY_SHIP_ACTION_WAITING, 1, false, ENEMY_SHIP_ACTION_PATROL,
         0},
        {"action 12 does nothing", 12, 5, true, 12, -1},
        {"action 5", 5, 5, true, ENEMY_SHIP_ACTION_PATROL, -1},
        {"action 6", 6, 5, true, ENEMY_SHIP_ACTION_PATROL, -1},
        {"action 7", 7, 5, true, ENEMY_SHIP_ACTION_PATROL, -1},
        {"action 11", 11, 5, true, ENEMY_SHIP_ACTION_PATROL, -1},
        {"action 14", 14, 5, true, ENEMY_SHIP_ACTION_PATROL, -1},
        {"action 15", 15, 5, true, ENEMY_SHIP_ACTION_PATROL, -1},
        {"action 16", 16, 5, true, ENEMY_SHIP_ACTION_PATROL, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t ship = transport(0, 6);
        Figure &f = figure_array[ship];
        f.troops_aboard = c.troops ? 1 : 0;
        f.formation_spot_x = 22;
        f.formation_spot_y = 12;
        // The starting destination is the ship's own tile, so an unchanged row 30 means that the
        // action set no new goal.
        f.destination_x = 22;
        f.destination_y = 30;
        f.action_state = c.action;
        f.wait_ticks = static_cast<int16_t>(c.wait_before);
        // Starts at 1 so that the check below can see the waiting action clear it.
        f.draw_apart = 1;
        figure_handler_run(ship);
        EXPECT_EQ(f.action_state, c.action_after);
        EXPECT_EQ(f.destination_y, c.dest_y_after == -1 ? 30 : c.dest_y_after);
        // The other actions in the table promise nothing about the countdown or the drawing, so
        // these two checks are kept to the waiting rows.
        if (c.action == ENEMY_SHIP_ACTION_WAITING) {
            EXPECT_EQ(f.draw_apart, 0);
            EXPECT_EQ(f.wait_ticks, c.wait_before - 1);
        }
    }
}

// A cruising transport at the end of its leg: from the river entry to the exit; at the exit a loaded one
// waits to land again and an empty one sinks away; from anywhere else back to the entry.
TEST_F(EnemyShips, ACruisingTransportAtTheEndOfItsLeg)
{
    struct Case {
        const char *name;
        int32_t y; // the ship's row, its destination
        bool troops;
        uint8_t action_after;
        int32_t dest_y_after;
    };
    // Set once for all cases. The loop therefore deletes its ship instead of calling TearDown and
    // SetUp, which would bring back the default entry and exit.
    scenario_record.river_entry_point = {22, 45};
    scenario_record.river_exit_point = {22, 10};
    const Case cases[] = {
        {"at the entry", 45, false, ENEMY_SHIP_ACTION_PATROL, 10},
        {"at the exit, loaded", 10, true, ENEMY_SHIP_ACTION_WAITING, 10},
        {"at the exit, empty", 10, false, FIGURE_ACTION_DYING, 10},
        {"elsewhere", 30, false, ENEMY_SHIP_ACTION_PATROL, 45},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = figure_create(0, FIG_ENEMY_TRANSPORT, 22, c.y, 0);
        Figure &f = figure_array[id];
        f.damage_capacity = f.damage_capacity_max = 100;
        f.troops_aboard = c.troops ? 1 : 0;
        f.action_state = ENEMY_SHIP_ACTION_PATROL;
        f.destination_x = 22;
        f.destination_y = static_cast<int16_t>(c.y);
        // The ship already stands on its destination and should report its arrival soon; 30 ticks
        // is the upper limit. Stopping at the arrival lets the checks see the choice of the next
        // leg before the ship moves on.
        for (int32_t t = 0; t < 30 && f.direction != FIGURE_DIRECTION_ARRIVED; t++)
            figure_handler_run(id);
        EXPECT_EQ(f.action_state, c.action_after);
        EXPECT_EQ(f.destination_y, c.dest_y_after);
        figure_delete(id);
    }
}

// The warship's patrol turns to an attack once its count reaches 75 plus a fresh draw mod 30.
TEST_F(EnemyShips, ThePatrolTurnsToAnAttackAfter75To104Ticks)
{
    // Each seed is run one tick short of the limit and exactly at it.
    for (const uint32_t seed : {1u, 7u, 12345u})
        for (const int32_t short_by : {1, 0}) {
            SCOPED_TRACE(testing::Message() << seed << ", " << short_by);
            TearDown();
            SetUp();
            plat_srand(seed);
            // Takes the number that the handler will draw, to know the limit in advance. This
            // works only while the handler's first draw is the one for the patrol.
            const int32_t spread = plat_rand() % 30;
            const int32_t id = figure_create(0, FIG_ENEMY_WARSHIP, 22, 30, 0);
            Figure &f = figure_array[id];
            f.damage_capacity = f.damage_capacity_max = 100;
            f.arrival_month = 5;
            f.action_state = ENEMY_SHIP_ACTION_PATROL;
            f.destination_x = 22;
            f.destination_y = 10;
            // The handler adds one before it compares. With a spread of 12 the limit is 87: a
            // start at 86 reaches it and turns to the attack, while a start at 85 gets to 86 and
            // goes on patrolling.
            f.wait_ticks = static_cast<int16_t>(74 + spread - short_by);
            // Seeded again right before the handler, because the draw above, and any made while
            // the ship was created, would otherwise shift the sequence.
            plat_srand(seed);
            figure_handler_run(id);
            EXPECT_EQ(f.action_state, short_by ? ENEMY_SHIP_ACTION_PATROL : ENEMY_SHIP_ACTION_ATTACK);
            if (!short_by) {
                EXPECT_EQ(f.sub_state, 16);
                EXPECT_EQ(f.wait_ticks, 0);
            }
        }
}

// The attack: nothing to attack sends the ship back to its patrol; a chase ends at its 50th tick.
TEST_F(EnemyShips, TheAttackSubStates)
{
    // Sub-state 16 is the search for a target and 9 the chase. A chase that has run its time goes
    // back to the search within the same attack; a search that finds nothing ends the attack.
    struct Case {
        const char *name;
        int32_t sub_state;
        bool target;
        int32_t wait_before;
        uint8_t action_after;
        int32_t sub_after;
    };
    const Case cases[] = {
        {"nothing to attack", 16, false, 0, ENEMY_SHIP_ACTION_PATROL, 16},
        {"a chase's 49th tick", 9, true, 48, ENEMY_SHIP_ACTION_ATTACK, 9},
        {"a chase's 50th tick", 9, true, 49, ENEMY_SHIP_ACTION_ATTACK, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t id = figure_create(0, FIG_ENEMY_WARSHIP, 22, 30, 0);
        Figure &f = figure_array[id];
        f.damage_capacity = f.damage_capacity_max = 100;
        f.arrival_month = 5;
        f.action_state = ENEMY_SHIP_ACTION_ATTACK;
        f.sub_state = c.sub_state;
        f.wait_ticks = static_cast<int16_t>(c.wait_before);
        // A chase needs its target in place from the start, so it is set by hand. The destination
        // on the ship's own tile keeps movement out of the result.
        if (c.target) {
            const int32_t soldier = figure_create(1, FIG_LEG_AUX, RIVER_WEST - 1, 33, 0);
            f.target_figure = static_cast<int16_t>(soldier);
            f.destination_x = 22;
            f.destination_y = 30;
        }
        figure_handler_run(id);
        EXPECT_EQ(f.action_state, c.action_after);
        EXPECT_EQ(f.sub_state, c.sub_after);
    }
}

// An attack on the player's soldiers or ships stays the warship's departure a month, on an odd draw.
TEST_F(EnemyShips, AnAttackOnThePlayersForcesCanStayTheDeparture)
{
    // Month 11 is among the cases to cover the turn of the year: (11 + 1) % 12 = 0.
    struct Case {
        const char *name;
        int32_t target_type;
        int32_t month;
    };
    const Case cases[] = {
        {"a legion soldier", FIG_LEG_MISS, 3},
        {"a warship", FIG_WARSHIP, 11},
        {"a transport", FIG_TRANSPORT, 6},
        {"a fishing boat", FIG_FISHING_BOAT, 6},
    };
    for (const Case &c : cases)
        for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            TearDown();
            SetUp();
            game_month = c.month;
            plat_srand(seed);
            // Foretells the handler's first draw, whose lowest bit decides on the delay. The same
            // seed is set again just before the handler runs.
            const bool odd = plat_rand() & 1;
            const int32_t id = figure_create(0, FIG_ENEMY_WARSHIP, 22, 30, 0);
            Figure &f = figure_array[id];
            f.damage_capacity = f.damage_capacity_max = 100;
            // The ship arrives in the current month, so its departure is not due and the attack is
            // really carried out.
            f.arrival_month = c.month;
            f.action_state = ENEMY_SHIP_ACTION_ATTACK;
            f.sub_state = 16;
            const bool soldier = c.target_type == FIG_LEG_MISS;
            const int32_t t = figure_create(1, c.target_type, soldier ? RIVER_WEST - 1 : 22, 34, 0);
            figure_array[t].damage_capacity = figure_array[t].damage_capacity_max = 100;
            plat_srand(seed);
            figure_handler_run(id);
            // The arrival month says something only if the ship did pick this target, so the test
            // stops here otherwise.
            ASSERT_EQ(f.target_figure, t);
            // A fishing boat is attacked too, but it never moves the departure, whatever the draw.
            const bool stays = odd && c.target_type != FIG_FISHING_BOAT;
            EXPECT_EQ(f.arrival_month, stays ? (c.month + 1) % 12 : c.month);
        }
}

// The warships' fire while patrolling: a search every time the reload counter exceeds column 7, the ship
// turned towards what it found; the Egyptian warship never fires on patrol.
TEST_F(EnemyShips, PatrolFireByReload)
{
    // The counter is raised before the comparison with the reload of 20: 19 becomes 20, which does
    // not exceed it, and 20 becomes 21, which does.
    struct Case {
        const char *name;
        int32_t type;
        int32_t timer_before;
        int32_t missiles;
    };
    const Case cases[] = {
        {"reload not yet over", FIG_ENEMY_WARSHIP, 19, 0},
        {"reload over", FIG_ENEMY_WARSHIP, 20, 1},
        {"an Egyptian warship", FIG_EGYPT_WARSHIP, 20, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The Egyptian warship gets the same reload and range as the enemy's, so its silence can't
        // come from missing values.
        g_figure_type_properties[FIG_EGYPT_WARSHIP].reload_ticks = 20;
        g_figure_type_properties[FIG_EGYPT_WARSHIP].missile_range = 6;
        const int32_t id = figure_create(0, c.type, 22, 30, 0);
        Figure &f = figure_array[id];
        f.damage_capacity = f.damage_capacity_max = 100;
        f.arrival_month = 5;
        f.action_state = ENEMY_SHIP_ACTION_PATROL;
        f.destination_x = 22;
        f.destination_y = 30;
        // The ship lies at its destination with no heading of its own, so a direction of 3
        // afterwards must come from turning to the target.
        f.direction = FIGURE_DIRECTION_ARRIVED;
        f.action_timer = static_cast<uint8_t>(c.timer_before);
        // Three columns east and three rows south of the ship, well within the range of 6 and
        // exactly on the diagonal.
        const int32_t boat = figure_create(1, FIG_WARSHIP, 25, 33, 0);
        figure_array[boat].damage_capacity = figure_array[boat].damage_capacity_max = 100;
        figure_handler_run(id);
        int32_t missiles = 0;
        for (const Figure &m : figure_array)
            missiles += m.state == FIGURE_STATE_ALIVE && m.type == FIG_ENEMY_MISSILE;
        EXPECT_EQ(missiles, c.missiles);
        if (c.missiles) {
            EXPECT_EQ(f.direction, 3) << "turned towards the boat, south-east";
        }
    }
}

// The first landing point with both coordinates set, moved to the nearest free boat tile.
TEST_F(EnemyShips, TheFirstLandingPoint)
{
    // A point with one coordinate at -1 is passed over as a whole, and its other coordinate isn't
    // combined with a later entry. The valid points lie on the river with no boat there, so they
    // come back unmoved.
    struct Case {
        const char *name;
        int32_t xs[3], ys[3];
        bool found;
        int32_t x, y;
    };
    const Case cases[] = {
        {"none", {-1, -1, -1}, {-1, -1, -1}, false, 0, 0},
        {"the second", {-1, 22, 23}, {-1, 20, 40}, true, 22, 20},
        {"the first lacks its y", {22, 23, -1}, {-1, 40, -1}, true, 23, 40},
        {"the first lacks its x", {-1, 23, -1}, {20, 40, -1}, true, 23, 40},
        {"the third", {-1, -1, 21}, {-1, -1, 44}, true, 21, 44},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t i = 0; i < 3; i++) {
            scenario_record.landing_points_x[i] = static_cast<int16_t>(c.xs[i]);
            scenario_record.landing_points_y[i] = static_cast<int16_t>(c.ys[i]);
        }
        int32_t x = 0, y = 0;
        EXPECT_EQ(scenario_first_landing_point(&x, &y), c.found);
        // When nothing is found the outputs are not looked at, so the table's zeros in that row
        // carry no promise.
        if (c.found) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

// The soldier types by army kind and the split of a small army.
TEST_F(EnemyShips, SoldierTypesByArmyKind)
{
    // The shares are rounded down and the rest take what remains: 10 men give 3, 2 and 5. With 3
    // men both shares come to 0, and a group of 0 gets no formation at all. A load of 20 is cut to
    // 16 before it is split, hence 9, 4 and 3.
    struct Case {
        const char *name;
        int32_t kind;
        int32_t size;
        std::vector<int32_t> types;
        std::vector<size_t> sizes;
    };
    const Case cases[] = {
        {"an Egyptian army",
         ARMY_KIND_EGYPT,
         16,
         {FIG_EGYPT_AUX, FIG_EGYPT_MISS, FIG_EGYPT_HEAVY},
         {9, 4, 3}},
        {"a nation's army of 10", 0, 10, {FIG_ENEMY_AUX, FIG_ENEMY_MISS, FIG_ENEMY_HEAVY}, {5, 3, 2}},
        {"a nation's army of 3: all in the rest", 0, 3, {FIG_ENEMY_AUX}, {3}},
        {"more than 16 aboard: 16 land", 0, 20, {FIG_ENEMY_AUX, FIG_ENEMY_MISS, FIG_ENEMY_HEAVY}, {9, 4, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // SetUp gives shares to the nations' soldiers only, so the Egyptian types need theirs
        // here, after the reset.
        g_figure_type_properties[FIG_EGYPT_MISS].army_share = 30;
        g_figure_type_properties[FIG_EGYPT_HEAVY].army_share = 20;
        const int32_t ship = transport(c.kind, c.size);
        enemy_transport_unload_army(ship, 30, 30);
        const std::vector<Landed> armies = landed();
        ASSERT_EQ(armies.size(), c.types.size());
        for (size_t i = 0; i < armies.size(); i++) {
            EXPECT_EQ(armies[i].type, c.types[i]);
            EXPECT_EQ(armies[i].waits.size(), c.sizes[i]);
            EXPECT_EQ(armies[i].layout, 1) << "the army's entry layout, facing north";
        }
    }
}

} // namespace
