// The herds' half-day update: breeding until full (never again for an emptied hyena herd), no growth
// without a free breeding tile, the herd's point moving only while no animal is alert or fleeing and the
// animals sent after it, and the alarm of herds near new construction.
#include "core/random.h"
#include "figure/herd_tables.h"
#include "figure/herd_update.h"
#include "figure/wild_animals.h"
#include "map/map_routing.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"

namespace
{

// The helpers build a herd directly in the formation and figure arrays. formation_herds_update is
// then called by hand, one call per half day, and no figure update runs in between. An animal's
// action therefore changes only through the herd code, which lets the cases count exact updates.
class HerdUpdate : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        // The base fixture goes first, then the map, then the routing grids, which are derived
        // from that map. Only the climate and herd fields a case sets afterwards differ from zero.
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        // The herd's spot is searched on the non-citizen grid: one left by an earlier map blocks every move.
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        random_seed();
        scenario_record = ScenarioRecord{};
    }
    // The climate is cleared and a fresh map is laid last, so water or buildings placed by a herd
    // case do not reach the next test that shares these globals.
    void TearDown() override
    {
        scenario_record = ScenarioRecord{};
        FigureStateTest::TearDown();
        map_fixture_new(MAP_CLASS_56);
    }

    // A herd at (x, y) with n listed animals of its climate's type in the action.
    static int32_t herd(int32_t kind, int32_t x, int32_t y, int32_t n, uint8_t action, int32_t id = 12)
    {
        // The climate must be set before the call, because herd_row takes only the slot and finds
        // the climate's animals itself. Kind 1 reads row 0, the predators, and kinds 2 and 3 both
        // read row 1. Other fields of the record are left as they are, so it should be zeroed
        // beforehand.
        Formation &f = formation_array[id];
        f.in_use = 1;
        f.herd_kind = static_cast<uint8_t>(kind);
        // Home, target and anchor start on one tile, so a herd move shows up simply as the target
        // leaving (x, y).
        f.home_x = f.target_x = f.anchor_x = static_cast<int16_t>(x);
        f.home_y = f.target_y = f.anchor_y = static_cast<int16_t>(y);
        f.member_type = static_cast<int16_t>(herd_row(kind == 1 ? 0 : 1)[HERD_FIELD_TYPE]);
        // Animals stand in rows of three: seven of them fill two rows and put one in a third. Each
        // is linked both ways, by its own formation number and by its slot in members, since the
        // herd's orders and the cases reach them through the slots.
        for (int32_t i = 0; i < n; i++) {
            const int32_t a = figure_create(1, f.member_type, x + i % 3, y + i / 3, 0);
            figure_array[a].formation = id;
            figure_array[a].action_state = action;
            f.members[i] = static_cast<int16_t>(a);
        }
        f.member_count = static_cast<uint8_t>(n);
        return id;
    }
    // SetUp runs once per test, not once per case, so a table of cases calls this to drop the
    // previous case's figures, herds, buildings, city record and terrain. The climate is not among
    // them, and each caller sets it afterwards. The routing grids are rebuilt after the new map
    // because they would otherwise still describe the old one.
    static void reset()
    {
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        std::memset(formation_array, 0, sizeof formation_array);
        std::memset(g_buildings, 0, sizeof g_buildings);
        std::memset(g_city_records, 0, sizeof g_city_records);
        std::memset(building_grid, 0, sizeof building_grid);
        map_fixture_new(MAP_CLASS_56);
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        random_seed();
    }
    // The first living animal the herd bred, 0 when none.
    static int32_t newborn(int32_t id)
    {
        // Starts at 1 because 0 is the answer for no newborn.
        for (int32_t a = 1; a < MAX_FIGURES; a++)
            if (figure_array[a].state == FIGURE_STATE_ALIVE && figure_array[a].formation == id &&
                figure_array[a].action_state == ANIMAL_ACTION_APPEARING)
                return a;
        return 0;
    }
    // Recognises births by the appearing action, which a newborn keeps until something gives it
    // another. A prey herd's move does so, turning it to the start action, so the figure is the
    // number of births not yet sent on.
    static int32_t born(int32_t id)
    {
        int32_t n = 0;
        for (const Figure &a : figure_array)
            n += a.state == FIGURE_STATE_ALIVE && a.formation == id &&
                 a.action_state == ANIMAL_ACTION_APPEARING;
        return n;
    }
};

TEST_F(HerdUpdate, HerdsBreedUntilFullButAnEmptiedHyenaHerdNeverAgain)
{
    struct Case {
        const char *what;
        uint8_t climate;
        int32_t kind;
        int32_t members;
        int32_t updates;
        int32_t births;
    };
    // Starting from 0, a birth falls on the update after the counter has reached the row's
    // interval: hyenas wait 8, so the ninth update breeds, and crocodiles wait 32, so the 33rd
    // does. The full sizes are 1 for crocodiles and 7 for antelopes. An emptied hyena herd gets
    // 100 updates, enough for eleven births if it still bred.
    const Case cases[] = {
        {"hyenas: one birth after 9 updates", 2, 1, 3, 9, 1},
        {"hyenas: not yet after 8", 2, 1, 3, 8, 0},
        {"hyenas: an emptied herd stays empty", 2, 1, 0, 100, 0},
        {"a crocodile herd breeds again when emptied", 1, 1, 0, 33, 1},
        {"a full crocodile herd does not breed", 1, 1, 1, 100, 0},
        {"antelopes: one birth after 5 updates", 1, 2, 2, 5, 1},
        {"a full antelope herd does not breed", 1, 2, 7, 100, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Terrain and buildings stay untouched in these cases, so clearing the figures, their grid
        // and the herds is enough and the routing grids from SetUp remain valid.
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        std::memset(formation_array, 0, sizeof formation_array);
        scenario_record.climate = c.climate;
        const int32_t id = herd(c.kind, 25, 25, c.members, ANIMAL_ACTION_REST);
        for (int32_t u = 0; u < c.updates; u++)
            formation_herds_update();
        EXPECT_EQ(born(id), c.births);
    }
}

// Blocking all 16 spots leaves the search nowhere to end but in failure. A failed try also sets
// the counter back, so at an interval of 4 the 50 updates hold about ten tries, not one.
TEST_F(HerdUpdate, AHerdWithNoFreeBreedingTileDoesNotGrow)
{
    scenario_record.climate = 1;
    const int32_t id = herd(2, 25, 25, 2, ANIMAL_ACTION_REST);
    for (const HerdOffset &d : herd_layout9)
        terrain_grid[map_grid_offset(25 + d.dx, 25 + d.dy)] |= TERRAIN_WATER; // no antelope stands in water
    for (int32_t u = 0; u < 50; u++)
        formation_herds_update();
    EXPECT_EQ(born(id), 0);
}

// The herds are full at 7 so that no birth disturbs the count of updates. The move interval is 8:
// the first eight updates leave the point alone and the ninth moves it, unless the animals' action
// holds the herd back.
TEST_F(HerdUpdate, APreyHerdMovesOnlyWhileCalmAndSendsItsAnimalsAfterItsPoint)
{
    struct Case {
        const char *what;
        uint8_t action; // of the herd's animals
        bool moves;
    };
    const Case cases[] = {
        {"grazing", ANIMAL_ACTION_REST, true},
        {"alert", ANIMAL_ACTION_ALERT, false},
        {"fleeing", ANIMAL_ACTION_FLEEING, false},
        {"fleeing far", ANIMAL_ACTION_FLEEING_FAR, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        std::memset(formation_array, 0, sizeof formation_array);
        scenario_record.climate = 1;
        const int32_t id = herd(2, 25, 25, 7, c.action);
        const Formation &f = formation_array[id];
        for (int32_t u = 0; u < 8; u++)
            formation_herds_update();
        EXPECT_EQ(f.target_x, 25) << "the move interval has not passed";
        formation_herds_update();
        const bool moved = f.target_x != 25 || f.target_y != 25;
        EXPECT_EQ(moved, c.moves);
        // All three disturbed actions stop the move, but only fleeing far leaves a value in
        // herd_flee_state; alert and plain fleeing leave it at 0.
        EXPECT_EQ(f.herd_flee_state, c.action == ANIMAL_ACTION_FLEEING_FAR ? 17 : 0);
        // The start action is given only along with a move. In a herd that is held back every
        // animal must keep the action it had, or an alert or fleeing animal would be pulled out of
        // its reaction.
        for (int32_t slot = 0; slot < 7; slot++)
            EXPECT_EQ(figure_array[f.members[slot]].action_state, c.moves ? ANIMAL_ACTION_START : c.action);
        if (moved) {
            EXPECT_LE(std::abs(f.target_x - 25), 10) << "within the doubled radius";
            EXPECT_LE(std::abs(f.target_y - 25), 10);
        }
    }
}

TEST_F(HerdUpdate, NewConstructionAlarmsTheHerdsNearIt)
{
    scenario_record.climate = 1;
    const int32_t id = herd(2, 25, 25, 3, ANIMAL_ACTION_REST);
    Formation &f = formation_array[id];
    formation_herds_alarm(32, 25);
    EXPECT_EQ(f.army_age, 0) << "7 tiles away";
    // The same record can be used again because the refused call at 7 tiles changed nothing; at 6
    // tiles the alarm is taken.
    formation_herds_alarm(31, 25);
    EXPECT_EQ(f.army_age, 50);
    EXPECT_EQ(f.herd_direction, 6) << "the herd faces away from the building, west";
}

TEST_F(HerdUpdate, BreedingWaitsForTheIntervalOfTheHerdsRow)
{
    struct Case {
        const char *what;
        uint8_t climate;
        int32_t kind;
        int32_t members;
        int32_t complex_type; // a temple complex of the city, 0 none
        // Read as bits: 2 and 3 both contain the add-on that speeds breeding, while 1 does not.
        uint8_t addons;
        int32_t updates;
        int32_t births;
    };
    // Each animal is checked on both sides of its interval where possible. Halving turns the
    // antelopes' 4 into 2, so the birth comes on the third update and not the second. Hyenas keep
    // their 8 even with the complex: a halved wait of 4 would already have bred within the 8
    // updates given.
    const Case cases[] = {
        {"crocodiles: not yet after 32", 1, 1, 0, 0, 0, 32, 0},
        {"hippos: one birth after 17", 0, 1, 1, 0, 0, 17, 1},
        {"hippos: not yet after 16", 0, 1, 1, 0, 0, 16, 0},
        {"antelopes: not yet after 4", 1, 2, 2, 0, 0, 4, 0},
        {"ostriches: one after 5", 2, 3, 6, 0, 0, 5, 1},
        {"birds: one after 5", 0, 2, 6, 0, 0, 5, 1},
        {"god 0's complex with add-on 2 halves the wait", 1, 2, 2, BUILD_TEMP_OSIRIS_LARGE, 2, 3, 1},
        {"... not yet after 2", 1, 2, 2, BUILD_TEMP_OSIRIS_LARGE, 2, 2, 0},
        {"... both add-ons count", 1, 2, 2, BUILD_TEMP_OSIRIS_LARGE, 3, 3, 1},
        {"god 0's complex with add-on 1 only does not", 1, 2, 2, BUILD_TEMP_OSIRIS_LARGE, 1, 4, 0},
        {"another god's complex does not", 1, 2, 2, BUILD_TEMP_RA_LARGE, 2, 4, 0},
        {"predators never breed faster", 2, 1, 3, BUILD_TEMP_OSIRIS_LARGE, 2, 8, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        scenario_record.climate = c.climate;
        if (c.complex_type) {
            Building &b = g_buildings[40];
            b.state = BUILDING_STATE_IN_USE;
            b.type = static_cast<int16_t>(c.complex_type);
            b.show_days[2] = c.addons;
            // The complex is found through the city record, so the building alone would have no
            // effect; the flag and the building number are set together.
            city_current().has_temple_complex = 1;
            city_current().temple_complex_id = 40;
        }
        const int32_t id = herd(c.kind, 25, 25, c.members, ANIMAL_ACTION_REST);
        for (int32_t u = 0; u < c.updates; u++)
            formation_herds_update();
        EXPECT_EQ(born(id), c.births);
        const int32_t *row = herd_row(c.kind == 1 ? 0 : 1);
        EXPECT_EQ(formation_array[id].member_type, row[HERD_FIELD_TYPE]);
        // The herd helper never fills member_wanted, so a match here means the update itself took
        // the size from the climate's row. Breeding compares against that size to know when the
        // herd is full.
        EXPECT_EQ(formation_array[id].member_wanted, row[HERD_FIELD_SIZE]);
    }
}

TEST_F(HerdUpdate, ANewbornStandsOnTheFirstFreeBreedingSpotFromTheDrawnOne)
{
    struct Case {
        const char *what;
        int32_t kind;
        // Counted onward from the drawn spot, so the newborn is expected exactly this many places
        // further along the list.
        int32_t blocked;       // breeding spots from the drawn one that are blocked
        bool by_building;      // blocked by a building instead of water
        int32_t spare_draws;   // draws of the generator before the update, to vary the first spot
    };
    const Case cases[] = {
        {"prey: the drawn spot", 2, 0, false, 0},
        {"prey: another drawn spot", 2, 0, false, 3},
        {"prey: the next spot after a watery one", 2, 1, false, 1},
        {"prey: past a building", 2, 1, true, 2},
        {"prey: three spots on, wrapping", 2, 3, false, 5},
        {"predators: the drawn spot", 1, 0, false, 0},
        {"predators: past two", 1, 2, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        scenario_record.climate = c.kind == 1 ? 2 : 1; // hyenas or antelopes
        const int32_t id = herd(c.kind, 25, 25, 1, ANIMAL_ACTION_REST);
        // Moves the generator on so that the cases do not all begin at the same drawn spot.
        for (int32_t d = 0; d < c.spare_draws; d++)
            random_generate();
        // The update before the birth draws nothing: only the birth's draws follow.
        const int32_t interval = herd_row(c.kind == 1 ? 0 : 1)[HERD_FIELD_BREED_INTERVAL];
        // With the counter already at the interval, the very next update breeds, and no earlier
        // updates can use up draws.
        formation_array[id].herd_spawn_counter = static_cast<uint8_t>(interval);
        // The birth's two draws are made here in advance and the generator is then put back, so
        // the update repeats them. The order counts: the first draw's low four bits choose the
        // spot, the second gives a predator's direction. Stepping past blocked spots draws nothing
        // more.
        const RandomState saved = random_state;
        random_generate();
        const int32_t k = random_state.random_a_15 & 15;
        random_generate();
        const int32_t direction = random_state.random_a_3;
        random_state = saved;
        for (int32_t n = 0; n < c.blocked; n++) {
            // The mask wraps the index round the 16 spots: with a drawn spot of 14 and three
            // blocked, spots 14, 15 and 0 are closed and the newborn belongs on spot 1. No two
            // spots share a tile, so closing one never closes another.
            const HerdOffset &d = herd_layout9[(k + n) & 15];
            const int32_t o = map_grid_offset(25 + d.dx, 25 + d.dy);
            // The number in the grid is enough to block the tile, as building record 7 itself
            // stays zeroed.
            if (c.by_building)
                building_grid[o] = 7;
            else
                terrain_grid[o] |= TERRAIN_WATER;
        }
        formation_herds_update();
        const int32_t a = newborn(id);
        // Stops the test on 0, since the checks below would otherwise read figure 0 as if it were
        // the newborn.
        ASSERT_GT(a, 0);
        const HerdOffset &spot = herd_layout9[(k + c.blocked) & 15];
        EXPECT_EQ(figure_array[a].tile_x, 25 + spot.dx);
        EXPECT_EQ(figure_array[a].tile_y, 25 + spot.dy);
        EXPECT_EQ(figure_array[a].type, formation_array[id].member_type);
        EXPECT_EQ(figure_array[a].wait_ticks, 10);
        EXPECT_EQ(figure_array[a].direction, c.kind == 1 ? direction : 0) << "prey are born facing 0";
        EXPECT_EQ(formation_array[id].herd_spawn_counter, 0);
    }
}

// The 16 breeding spots round the home point, in the order they are tried.
TEST_F(HerdUpdate, TheBreedingSpotsAreLayoutNine)
{
    // Order matters as much as content: the search starts at a drawn index and walks on from it,
    // so swapping two entries would change where animals are born. The index mask of 15 also
    // relies on there being 16 entries.
    const HerdOffset expected[16] = {
        {0, 0}, {2, 1}, {-1, -1}, {1, 1}, {1, 0}, {-1, 1}, {3, 1}, {-2, -1},
        {0, 2}, {-4, 0}, {-1, 3}, {0, 3}, {1, 4}, {4, 0}, {2, 3}, {-3, 2},
    };
    for (int32_t i = 0; i < 16; i++) {
        EXPECT_EQ(herd_layout9[i].dx, expected[i].dx) << i;
        EXPECT_EQ(herd_layout9[i].dy, expected[i].dy) << i;
    }
}

// The interval is 4, so the fifth update tries a birth and finds every spot under water. It ends
// there, before the move counter is raised, which leaves that counter at 4 after five updates. The
// breeding counter is back at 0 all the same, so the next try waits the whole interval again.
TEST_F(HerdUpdate, APreyHerdWithNoSpotForItsNewbornSkipsTheRestOfItsUpdate)
{
    scenario_record.climate = 1;
    const int32_t id = herd(2, 25, 25, 2, ANIMAL_ACTION_REST);
    for (const HerdOffset &d : herd_layout9)
        terrain_grid[map_grid_offset(25 + d.dx, 25 + d.dy)] |= TERRAIN_WATER;
    for (int32_t u = 0; u < 5; u++)
        formation_herds_update();
    EXPECT_EQ(formation_array[id].herd_spawn_counter, 0) << "the birth was tried";
    EXPECT_EQ(formation_array[id].regroup_timer, 4) << "the move counter skipped that update";
}

// Unlike prey, a predator herd that is still growing does not even count towards a move. An
// emptied hyena herd no longer breeds, so it counts and moves like a full one.
TEST_F(HerdUpdate, PredatorsMoveOnlyWhenFullAfterTheirMoveInterval)
{
    struct Case {
        const char *what;
        int32_t members;
        int32_t updates;
        bool moved;
    };
    // Hyenas: a herd of 7, a move every 17 updates, radius 10 halved.
    const Case cases[] = {
        {"full: not after 16", 7, 16, false},
        {"full: after 17", 7, 17, true},
        {"still breeding: never", 3, 17, false},
        {"emptied for good: moves", 0, 17, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        scenario_record.climate = 2;
        const int32_t id = herd(1, 25, 25, c.members, ANIMAL_ACTION_REST);
        Formation &f = formation_array[id];
        // A value other than 0, so that the direction being cleared by the move can be seen.
        f.herd_direction = 5;
        for (int32_t u = 0; u < c.updates; u++)
            formation_herds_update();
        const bool moved = f.target_x != 25 || f.target_y != 25;
        EXPECT_EQ(moved, c.moved);
        // The counter restarts after a move and stays at 0 while the herd of 3 is breeding; in the
        // full herd that has not moved yet it equals the number of updates, 16.
        EXPECT_EQ(f.regroup_timer, c.moved ? 0 : (c.members == 3 ? 0 : c.updates));
        if (c.moved) {
            EXPECT_EQ(f.herd_direction, 0);
            EXPECT_LE(std::abs(f.target_x - 25), 10) << "within the doubled radius";
            EXPECT_LE(std::abs(f.target_y - 25), 10);
        }
    }
}

// One herd carries all seven actions, one per member slot, so a single move shows who is sent.
// None of them is alert or fleeing, which would hold back the whole herd.
TEST_F(HerdUpdate, AMovedPreyHerdSendsItsAnimalsAfterItsPointUnlessBusy)
{
    struct Case {
        uint8_t action;
        bool sent;
    };
    const Case cases[] = {
        {FIGURE_ACTION_DYING, false}, {FIGURE_ACTION_FIGHTING, false}, {ANIMAL_ACTION_SHOT, false},
        {ANIMAL_ACTION_REST, true},   {ANIMAL_ACTION_WALK_PREY, true},  {ANIMAL_ACTION_WARNED, true},
        {ANIMAL_ACTION_APPEARING, true},
    };
    scenario_record.climate = 1;
    const int32_t id = herd(2, 25, 25, 7, ANIMAL_ACTION_REST);
    Formation &f = formation_array[id];
    for (int32_t i = 0; i < 7; i++) {
        figure_array[f.members[i]].action_state = cases[i].action;
        // A marker value: animals that are sent have their wait cleared to 0, while the dying,
        // fighting and shot ones must keep both their action and the 33.
        figure_array[f.members[i]].wait_ticks = 33;
    }
    // Puts the move counter at the prey's interval, so one update is enough to move the herd.
    f.regroup_timer = 8;
    formation_herds_update();
    ASSERT_TRUE(f.target_x != 25 || f.target_y != 25) << "the herd moved";
    EXPECT_EQ(f.regroup_timer, 0);
    for (int32_t i = 0; i < 7; i++) {
        SCOPED_TRACE(int(cases[i].action));
        const Figure &a = figure_array[f.members[i]];
        EXPECT_EQ(a.action_state, cases[i].sent ? ANIMAL_ACTION_START : cases[i].action);
        EXPECT_EQ(a.wait_ticks, cases[i].sent ? 0 : 33);
    }
}

TEST_F(HerdUpdate, OnlyHerdsAmongFormationsOneTo49AreUpdated)
{
    struct Case {
        const char *what;
        int32_t id;
        bool legion;
        uint8_t in_use;
        bool updated;
    };
    const Case cases[] = {
        {"herd 1", 1, false, 1, true},   {"herd 49", 49, false, 1, true}, {"record 0", 0, false, 1, false},
        {"a legion", 5, true, 1, false}, {"not in use", 5, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        scenario_record.climate = 1;
        const int32_t id = herd(2, 25, 25, 7, ANIMAL_ACTION_REST, c.id);
        // Set after the herd helper, which marks every record it fills as in use.
        formation_array[id].is_legion = c.legion ? 1 : 0;
        formation_array[id].in_use = c.in_use;
        formation_herds_update();
        // The move counter serves as the trace of an update: a full, calm prey herd adds 1 to it
        // each time, and a skipped record stays at 0.
        EXPECT_EQ(formation_array[id].regroup_timer, c.updated ? 1 : 0);
    }
}

// The distance is the larger of the two axis differences, so (31, 31) is still 6 away and alarms,
// while (31, 32) is 7 away and does not. Directions run clockwise from 0 for north: a building to
// the north-east at (28, 22) turns the herd to 5, south-west.
TEST_F(HerdUpdate, ConstructionAlarmsHerdsWithinSixTilesAndTurnsThemAway)
{
    struct Case {
        const char *what;
        int32_t bx, by; // the building, the herd's anchor at (25, 25)
        int32_t members;
        bool alarmed;
        uint8_t direction;
    };
    const Case cases[] = {
        {"6 east", 31, 25, 3, true, 6},   {"7 east", 32, 25, 3, false, 9}, {"6 west", 19, 25, 3, true, 2},
        {"7 west", 18, 25, 3, false, 9},  {"6 north", 25, 19, 3, true, 4}, {"7 south", 25, 32, 3, false, 9},
        {"6 south", 25, 31, 3, true, 0},  {"diagonal 6", 31, 31, 3, true, 7},
        {"diagonal 6, 7", 31, 32, 3, false, 9}, {"an empty herd", 26, 26, 0, false, 9},
        {"north-east", 28, 22, 3, true, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        scenario_record.climate = 1;
        const int32_t id = herd(2, 25, 25, c.members, ANIMAL_ACTION_REST);
        Formation &f = formation_array[id];
        // 9 lies outside the eight directions, so a herd that was not alarmed is seen to have kept
        // its old value.
        f.herd_direction = 9;
        formation_herds_alarm(c.bx, c.by);
        EXPECT_EQ(f.army_age, c.alarmed ? 50 : 0);
        EXPECT_EQ(f.herd_direction, c.direction);
    }
}

} // namespace
