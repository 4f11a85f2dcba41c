// The herds' half-day update: breeding until full (never again for an emptied hyena herd), no growth
// without a free breeding tile, the herd's point moving only while no animal is alert or fleeing and the
// animals sent after it, and the alarm of herds near new construction.
#include "core/random.h"
#include "figure/herd_tables.h"
#include "figure/herd_update.h"
#include "figure/wild_animals.h"
#include "map/map_routing.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"

namespace
{

class HerdUpdate : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        // The herd's spot is searched on the non-citizen grid: one left by an earlier map blocks every move.
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        random_seed();
        scenario_record = ScenarioRecord{};
    }
    void TearDown() override
    {
        scenario_record = ScenarioRecord{};
        FigureStateTest::TearDown();
        map_fixture_new(MAP_CLASS_56);
    }

    // A herd at (x, y) with n listed animals of its climate's type in the action.
    static int32_t herd(int32_t kind, int32_t x, int32_t y, int32_t n, uint8_t action)
    {
        const int32_t id = 12;
        Formation &f = formation_array[id];
        f.in_use = 1;
        f.herd_kind = static_cast<uint8_t>(kind);
        f.home_x = f.target_x = f.anchor_x = static_cast<int16_t>(x);
        f.home_y = f.target_y = f.anchor_y = static_cast<int16_t>(y);
        f.member_type = static_cast<int16_t>(herd_row(kind == 1 ? 0 : 1)[HERD_FIELD_TYPE]);
        for (int32_t i = 0; i < n; i++) {
            const int32_t a = figure_create(1, f.member_type, x + i % 3, y + i / 3, 0);
            figure_array[a].formation = id;
            figure_array[a].action_state = action;
            f.members[i] = static_cast<int16_t>(a);
        }
        f.member_count = static_cast<uint8_t>(n);
        return id;
    }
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
        EXPECT_EQ(f.herd_flee_state, c.action == ANIMAL_ACTION_FLEEING_FAR ? 17 : 0);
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
    formation_herds_alarm(31, 25);
    EXPECT_EQ(f.army_age, 50);
    EXPECT_EQ(f.herd_direction, 6) << "the herd faces away from the building, west";
}

} // namespace
