// The figures a map starts with: herds at the predator and prey points (a point with x above 0 on the
// map; x = 0 or -1 marks a point not placed, an off-map point names no tile), their animals' places and
// countdowns, fish and seagulls at the fishing points, the twenty flotsam, the map flags and the points they
// follow; and each demo map started from its file with its herds, birds, fish and flotsam.
#include "figure/figure_handlers.h"
#include "figure/figure_queries.h"
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "figure/herd_tables.h"
#include "figure/wild_animals.h"
#include "map/construction_state.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "scenario/mission_start.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"
#include "tests/support/custom_map_settings.h"
#include "tests/support/demo_tree_test.h"
#include "tools/demo_maps.h"

#include <map>
#include <vector>

namespace
{

// Sets points in the global scenario record, calls the spawn functions, and reads the result back
// from the figure and formation arrays. The points, the climate and the blocking terrain have to
// be in place before a spawn call. A test that spawns afresh clears the figures first, and the
// formations too where it counts or checks herds. The second fixture starts whole demo maps
// instead and compares their figure counts with the herd tables.
class MapStartSpawns : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        scenario_record = ScenarioRecord{};
        // Has to follow the zeroing: in a zeroed record the points would hold 0, which is a real
        // coordinate for some of them.
        clear_points();
        // Flotsam comes in the editor even when the scenario switches it off, so a leftover editor
        // mode would upset the counts.
        editor_mode = 0;
    }
    void TearDown() override
    {
        scenario_record = ScenarioRecord{};
        FigureStateTest::TearDown();
        map_fixture_new(MAP_CLASS_56);
    }

    // Gives each point the value -1 for not placed. Zero would not do, as an entry point at x = 0
    // is a real place that its map flag goes to.
    static void clear_points()
    {
        ScenarioRecord &s = scenario_record;
        for (int32_t i = 0; i < 4; i++) {
            s.predator_points_x[i] = s.predator_points_y[i] = -1;
            s.prey_points_x[i] = s.prey_points_y[i] = -1;
        }
        for (int32_t i = 0; i < 8; i++)
            s.fishing_points_x[i] = s.fishing_points_y[i] = -1;
        s.river_entry_point = s.river_exit_point = ScenarioPoint{-1, -1};
        s.entry_point = s.exit_point = s.earthquake_point = ScenarioPoint{-1, -1};
    }

    // Collects the living figures in rising id order, starting at 1. The tests rely on that order
    // when they match an animal's position in the list to its formation slot, or take the first
    // and last flotsam.
    static std::vector<int32_t> of_type(int32_t type)
    {
        std::vector<int32_t> ids;
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == type)
                ids.push_back(id);
        return ids;
    }

    // Counts the formations in use of one herd kind: 1 is the predators' and 2 the prey's.
    static int32_t herds(int32_t kind)
    {
        int32_t n = 0;
        for (const Formation &f : formation_array)
            n += f.in_use && f.herd_kind == kind;
        return n;
    }
};

TEST_F(MapStartSpawns, HerdsComeOnlyAtPointsOnTheMap)
{
    struct Case {
        const char *what;
        int16_t x, y;
        int32_t herds; // of each kind
    };
    const Case cases[] = {
        {"inside", 20, 20, 1},
        {"x = 1", 1, 20, 1},
        {"x = 0 marks no point", 0, 20, 0},
        {"on the north edge: y = 0 is a tile", 20, 0, 1},
        {"not placed", -1, 20, 0},
        {"not placed, y", 20, -1, 0},
        {"beyond the map (a damaged file)", 56, 20, 0},
        {"far beyond the map", 3000, 3000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Figures and formations are both emptied, or the herds of the case before would be
        // counted again.
        figures_clear_all();
        std::memset(formation_array, 0, sizeof formation_array);
        scenario_record.climate = 2;
        // The points go into slots 2, 3 and 5 with the slots before them unset, so a spawn that
        // stopped at the first unset point would fail here.
        scenario_record.predator_points_x[2] = c.x;
        scenario_record.predator_points_y[2] = c.y;
        scenario_record.prey_points_x[3] = c.x;
        scenario_record.prey_points_y[3] = c.y;
        scenario_record.fishing_points_x[5] = c.x;
        scenario_record.fishing_points_y[5] = c.y;
        figures_spawn_herds();
        figures_spawn_jumping_fish();
        figures_spawn_seagulls_flotsam(-1, -1, 0);
        EXPECT_EQ(herds(1), c.herds);
        EXPECT_EQ(herds(2), c.herds);
        // Both herds of climate 2 have 7 animals, so a valid point gives 7 of each and a rejected
        // one gives 0. A fishing point gives one fish and one flock of seagulls.
        EXPECT_EQ(of_type(FIG_HYENA).size(), 7u * c.herds);
        EXPECT_EQ(of_type(FIG_OSTRICH).size(), 7u * c.herds);
        EXPECT_EQ(of_type(FIG_JUMPING_FISH).size(), 1u * c.herds);
        EXPECT_EQ(of_type(FIG_SEAGULLS).size(), 1u * c.herds);
    }
}

TEST_F(MapStartSpawns, EachClimateBringsItsAnimalsHiddenWithTheirCountdowns)
{
    struct Case {
        uint8_t climate;
        int32_t predator, predators, prey, preys;
    };
    const Case cases[] = {
        {0, FIG_HIPPO, 3, FIG_BIRDS, 7},
        {1, FIG_CROC, 1, FIG_ANTELOPE, 7},
        {2, FIG_HYENA, 7, FIG_OSTRICH, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.climate));
        figures_clear_all();
        std::memset(formation_array, 0, sizeof formation_array);
        scenario_record.climate = c.climate;
        scenario_record.predator_points_x[0] = 12;
        scenario_record.predator_points_y[0] = 14;
        scenario_record.prey_points_x[1] = 30;
        scenario_record.prey_points_y[1] = 30;
        figures_spawn_herds();
        const auto predators = of_type(c.predator);
        const auto preys = of_type(c.prey);
        ASSERT_EQ(static_cast<int32_t>(predators.size()), c.predators);
        ASSERT_EQ(static_cast<int32_t>(preys.size()), c.preys);
        // The step is the unit of the countdown. For predators it is 4, so the waits are multiples
        // of 4 from 0 to 96; for prey it is 1, so they run from 0 to 24.
        const auto check = [](const std::vector<int32_t> &ids, int32_t step, int32_t kind, int32_t x,
                              int32_t y) {
            for (size_t i = 0; i < ids.size(); i++) {
                const Figure &a = figure_array[ids[i]];
                EXPECT_EQ(a.action_state, 24) << "hidden until it appears";
                // The ids rise in the order of creation, so the first animal holds slot 0, the
                // next slot 1 and so on.
                EXPECT_EQ(a.formation_slot, i);
                EXPECT_EQ(a.wait_ticks % step, 0);
                EXPECT_GE(a.wait_ticks, 0);
                EXPECT_LE(a.wait_ticks, 24 * step);
                const Formation &herd = formation_array[a.formation];
                EXPECT_EQ(herd.herd_kind, kind);
                EXPECT_EQ(herd.home_x, x);
                EXPECT_EQ(herd.target_y, y);
                EXPECT_EQ(herd.army_age, 24);
                // The herd must want just as many members as it was given, from one crocodile up
                // to seven of the larger herds.
                EXPECT_EQ(herd.member_wanted, ids.size());
                EXPECT_EQ(herd.layout, 9);
                EXPECT_LE(std::abs(a.tile_x - x), 4);
                EXPECT_LE(std::abs(a.tile_y - y), 4);
            }
        };
        check(predators, 4, 1, 12, 14);
        check(preys, 1, 2, 30, 30);
    }
}

TEST_F(MapStartSpawns, AHerdWithNoPassableSlotStillGetsItsAnimalsOnTheirOwnSlots)
{
    scenario_record.climate = 1;
    // The rock reaches 5 tiles from the point at (25, 25) on each side, which covers the slots of
    // the herd's layout, so no animal finds a passable one.
    for (int32_t y = 20; y <= 30; y++)
        for (int32_t x = 20; x <= 30; x++)
            terrain_grid[map_grid_offset(x, y)] |= TERRAIN_ROCK;
    scenario_record.prey_points_x[0] = 25;
    scenario_record.prey_points_y[0] = 25;
    figures_spawn_herds();
    const auto antelopes = of_type(FIG_ANTELOPE);
    ASSERT_EQ(antelopes.size(), 7u);
    for (size_t i = 0; i < antelopes.size(); i++) {
        EXPECT_EQ(figure_array[antelopes[i]].tile_x, 25 + herd_layout9[i].dx);
        EXPECT_EQ(figure_array[antelopes[i]].tile_y, 25 + herd_layout9[i].dy);
    }
    // With the rock gone from one slot, every animal whose own slot is blocked tries on, wrapping, to it.
    terrain_grid[map_grid_offset(25 + herd_layout9[3].dx, 25 + herd_layout9[3].dy)] &= ~TERRAIN_ROCK;
    // Herd and animals are removed and spawned again, because the places are chosen at the spawn
    // and not when the terrain changes.
    figures_clear_all();
    std::memset(formation_array, 0, sizeof formation_array);
    figures_spawn_herds();
    const auto again = of_type(FIG_ANTELOPE);
    ASSERT_EQ(again.size(), 7u);
    // All seven end on the one free slot, so animals may share a tile. The animal of slot 3 is
    // there at once, those of slots 0 to 2 move forward to it, and those of slots 4 to 6 pass the
    // end of the layout and start over.
    for (size_t i = 0; i < again.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figure_array[again[i]].tile_x, 25 + herd_layout9[3].dx);
        EXPECT_EQ(figure_array[again[i]].tile_y, 25 + herd_layout9[3].dy);
    }
}

TEST_F(MapStartSpawns, FlotsamComesInTwentiesWithTheirDelaysAndNeverDoubles)
{
    scenario_record.flotsam_enabled = 1;
    figures_spawn_seagulls_flotsam(10, 11, 1);
    // The same call again must leave twenty flotsam, not forty.
    figures_spawn_seagulls_flotsam(10, 11, 1);
    const auto flotsam = of_type(FIG_FLOTSAM);
    ASSERT_EQ(flotsam.size(), 20u);
    EXPECT_EQ(figure_array[flotsam.front()].wait_ticks, 10) << "the first drifts 10 ticks after the start";
    EXPECT_EQ(figure_array[flotsam.front()].resource, 3);
    EXPECT_EQ(figure_array[flotsam.back()].wait_ticks, 1300);
    // The whole batch waits on the same river tile; the waits, from 10 for the first to 1300 for
    // the last, spread them out.
    for (int32_t id : flotsam) {
        EXPECT_EQ(figure_array[id].action_state, 8);
        EXPECT_EQ(figure_array[id].tile_x, 10);
        EXPECT_EQ(figure_array[id].tile_y, 11);
    }

    scenario_record.flotsam_enabled = 0;
    figures_clear_all();
    figures_spawn_seagulls_flotsam(10, 11, 1);
    EXPECT_TRUE(of_type(FIG_FLOTSAM).empty()) << "switched off for the scenario";
    // The call before left no flotsam, so the twenty counted next all come from this one.
    editor_mode = 1;
    figures_spawn_seagulls_flotsam(10, 11, 1);
    EXPECT_EQ(of_type(FIG_FLOTSAM).size(), 20u) << "the editor shows them all the same";
    editor_mode = 0;
}

TEST_F(MapStartSpawns, MapFlagsFollowTheirPoints)
{
    // Here x = 0 is a real place: unlike a herd point, the entry point may lie on the map's first
    // column.
    scenario_record.entry_point = ScenarioPoint{0, 7};
    scenario_record.prey_points_x[2] = 30;
    scenario_record.prey_points_y[2] = 31;
    figures_reset_with_map_flags();
    const auto flags = of_type(FIG_MAP_FLAG);
    ASSERT_EQ(flags.size(), 41u);
    std::map<int32_t, int32_t> by_number;
    // A flag carries its number in the resource field. As many numbers as flags shows that no two
    // flags share one.
    for (int32_t id : flags)
        by_number[figure_array[id].resource] = id;
    EXPECT_EQ(by_number.size(), 41u);
    // The flag's action works on the current figure, so each id is set before the call. Afterwards
    // the current id is parked at MAX_FIGURES, which is no valid figure.
    const auto tick = [&] {
        for (int32_t id : flags) {
            current_figure_id = id;
            map_flag_action();
        }
        current_figure_id = MAX_FIGURES;
    };
    tick();
    // A reference into the figure array, so after the second tick it shows the flag's new place
    // without another lookup.
    const Figure &entry = figure_array[by_number[2]];
    EXPECT_EQ(entry.tile_x, 0);
    EXPECT_EQ(entry.tile_y, 7);
    EXPECT_EQ(tile_list(map_grid_offset(0, 7)), (std::vector<int32_t>{by_number[2]}));
    // Flag 28 follows the third prey point, the one at index 2 that was set to (30, 31).
    EXPECT_EQ(figure_array[by_number[28]].tile_x, 30);
    EXPECT_LT(figure_array[by_number[0]].grid_offset, 0) << "flag 0 marks no point";
    EXPECT_LT(figure_array[by_number[3]].grid_offset, 0) << "the exit point is not set";

    scenario_record.entry_point = ScenarioPoint{5, 9};
    tick();
    // Moving a point is enough: the flag reads it again at each tick, leaves the list of its old
    // tile and joins the new one's.
    EXPECT_EQ(entry.tile_x, 5);
    EXPECT_TRUE(tile_list(map_grid_offset(0, 7)).empty()) << "the flag left its old tile";
    EXPECT_EQ(tile_list(map_grid_offset(5, 9)), (std::vector<int32_t>{by_number[2]}));
}

class DemoMapSpawns : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        custom_map_settings_set();
    }
};

TEST_F(DemoMapSpawns, EachDemoMapStartsWithItsHerdsBirdsFishAndFlotsam)
{
    for (size_t i = 0; i < demo_maps.size(); i++) {
        SCOPED_TRACE(demo_maps[i].name);
        // A map that fails to start ends the test here, since the arrays would not hold that map's
        // figures.
        ASSERT_EQ(mission_start(demo_maps[i].name, 0), MISSION_STARTED);
        std::map<int32_t, int32_t> count;
        for (const Figure &f : figure_array)
            if (f.state == FIGURE_STATE_ALIVE)
                count[f.type]++;
        int32_t herds = 0;
        for (const Formation &f : formation_array)
            herds += f.in_use && f.herd_kind != 0;
        // Read after the start, because the climate belongs to the map just loaded; it picks the
        // rows of both herd tables that give the expected types and sizes.
        const int32_t climate = scenario_record.climate;
        const int32_t prey = herd_prey_table[climate][HERD_FIELD_TYPE];
        const int32_t predator = herd_predator_table[climate][HERD_FIELD_TYPE];
        std::printf("%s: %d herds, %d %s, %d %s, %d fish, %d seagulls, %d flotsam\n", demo_maps[i].name,
                    herds, count[prey], figure_type_name(prey), count[predator], figure_type_name(predator),
                    count[FIG_JUMPING_FISH], count[FIG_SEAGULLS], count[FIG_FLOTSAM]);
        EXPECT_EQ(herds, 8) << "four prey and four predator points";
        // Four points times the size of one herd: a herd of 7 antelopes gives 28, while single
        // crocodiles give 4.
        EXPECT_EQ(count[prey], 4 * herd_prey_table[climate][HERD_FIELD_SIZE]);
        EXPECT_EQ(count[predator], 4 * herd_predator_table[climate][HERD_FIELD_SIZE]);
        // The scenario has eight fishing points, and each brings one fish and one flock of
        // seagulls.
        EXPECT_EQ(count[FIG_JUMPING_FISH], 8);
        EXPECT_EQ(count[FIG_SEAGULLS], 8);
        EXPECT_EQ(count[FIG_FLOTSAM], 20);
    }
}

// The developer command's hippos: eight around the mouse's tile, each taking the first free neighbour
// clockwise from its own direction; rock to the north and north-east pushes the first ones east.
TEST_F(MapStartSpawns, TheHippoHerdStandsAroundTheMouseAndIsNoArmy)
{
    scenario_record.climate = 0;
    terrain_grid[map_grid_offset(20, 19)] = TERRAIN_ROCK;
    terrain_grid[map_grid_offset(21, 19)] = TERRAIN_ROCK;
    figure_hippo_herd_create(map_grid_offset(20, 20));
    const std::vector<int32_t> hippos = of_type(FIG_HIPPO);
    ASSERT_EQ(hippos.size(), 8u);
    // Hippo 0 tries north and north-east, both rock, and settles east at (21, 20); hippo 1 skips
    // the north-east and lands there too, and hippo 2 starts there. Hippos 3 to 7 find their own
    // directions free, from (21, 21) round to (19, 19). Sharing a tile is allowed.
    const int32_t expected[8][2] = {{21, 20}, {21, 20}, {21, 20}, {21, 21},
                                    {20, 21}, {19, 21}, {19, 20}, {19, 19}};
    const int32_t herd = figure_array[hippos[0]].formation;
    for (int32_t k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        const Figure &h = figure_array[hippos[static_cast<size_t>(k)]];
        EXPECT_EQ(h.formation_slot, k);
        EXPECT_EQ(h.formation, herd);
        EXPECT_EQ(h.action_state, ANIMAL_ACTION_HIPPO_HUNT);
        EXPECT_EQ(h.tile_x, expected[k][0]);
        EXPECT_EQ(h.tile_y, expected[k][1]);
    }
    const Formation &f = formation_array[herd];
    EXPECT_EQ(f.member_type, FIG_HIPPO);
    EXPECT_EQ(f.layout, 5);
    // The hippos are listed as a predator herd, of kind 1, like those from the predator points,
    // though in layout 5 and not 9.
    EXPECT_EQ(herds(1), 1);
    // The count of armies is checked after a recount, so that it takes in the formation just made.
    formations_recount_members();
    EXPECT_EQ(army_formation_count, 0) << "the hippos are no invading army";

    // No tile under the mouse, or an offset beyond the map: nothing.
    for (int32_t offset : {-1, 0, MAP_GRID_SIZE * MAP_GRID_SIZE}) {
        // The last offset is one past the end of the grid, and 0 counts as no tile, so the eight
        // hippos of the first call must stay the only ones.
        figure_hippo_herd_create(offset);
        EXPECT_EQ(of_type(FIG_HIPPO).size(), 8u) << offset;
    }
}

} // namespace
