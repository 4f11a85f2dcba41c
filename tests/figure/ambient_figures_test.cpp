// Ambient figures: the flotsam's wait after a drift, its drift down the river and back to the entry; the
// fish resting and leaping; the wreck sinking out of sight.
#include "core/random.h"
#include "figure/ambient_figures.h"
#include "figure/figure_handlers.h"
#include "figure/figure_reset.h"
#include "map/map_routing.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "sim/model_files.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"

namespace
{

class AmbientFigures : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        scenario_record = ScenarioRecord{};
    }
    void TearDown() override
    {
        scenario_record = ScenarioRecord{};
        current_figure_id = MAX_FIGURES;
        FigureStateTest::TearDown();
        map_fixture_new(MAP_CLASS_56);
    }
    static void run(int32_t id, void (*handler)(), int32_t ticks)
    {
        for (int32_t t = 0; t < ticks && figure_array[id].state == FIGURE_STATE_ALIVE; t++) {
            current_figure_id = id;
            handler();
        }
        current_figure_id = MAX_FIGURES;
    }
};

TEST_F(AmbientFigures, FlotsamWaitsLessAfterALongerDrift)
{
    struct Case {
        int32_t drift;
        int32_t low, high;
    };
    const Case cases[] = {
        {450, 0, 7},     {400, 0, 7},    {399, 50, 65},  {200, 50, 65},          {120, 100, 131},
        {100, 100, 131}, {99, 200, 263}, {50, 200, 263}, {49, 300, 300 + 32767}, {0, 300, 300 + 32767},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drift);
        for (uint32_t seed = 1; seed < 40; seed++) {
            plat_srand(seed);
            const int32_t wait = flotsam_wait_after_drift(c.drift);
            EXPECT_GE(wait, c.low);
            EXPECT_LE(wait, c.high);
        }
    }
}

TEST_F(AmbientFigures, FlotsamDriftsToTheRiverExitAndStartsAgainAtTheEntry)
{
    for (int32_t y = 5; y <= 40; y++)
        for (int32_t x = 26; x <= 28; x++)
            terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    map_routing_update_water_all();
    scenario_record.flotsam_enabled = 1;
    scenario_record.river_entry_point = ScenarioPoint{27, 6};
    scenario_record.river_exit_point = ScenarioPoint{27, 30};
    g_figure_type_properties[FIG_FLOTSAM].speed_class = 12;
    for (int32_t i = 0; i < 8; i++)
        scenario_record.fishing_points_x[i] = scenario_record.fishing_points_y[i] = -1;
    figures_spawn_seagulls_flotsam(27, 6, 1);
    const int32_t first = 1;
    ASSERT_EQ(figure_array[first].type, FIG_FLOTSAM);
    run(first, flotsam_action, 10);
    EXPECT_EQ(figure_array[first].action_state, 9) << "drifting after its 10 ticks";
    bool arrived = false;
    for (int32_t t = 0; t < 1000 && !arrived; t++) {
        run(first, flotsam_action, 1);
        arrived = figure_array[first].tile_y == 30;
    }
    EXPECT_TRUE(arrived);
    for (int32_t t = 0; t < 10 && figure_array[first].action_state != 8; t++)
        run(first, flotsam_action, 1);
    EXPECT_EQ(figure_array[first].action_state, 8);
    EXPECT_EQ(figure_array[first].tile_y, 6) << "back at the river entry";
    EXPECT_EQ(tile_list(map_grid_offset(27, 30)).size(), 0u);
    g_figure_type_properties[FIG_FLOTSAM].speed_class = 0;

    // Without a river exit nothing moves.
    scenario_record.river_exit_point = ScenarioPoint{-1, -1};
    const int32_t waiting = 2;
    const int16_t wait = figure_array[waiting].wait_ticks;
    run(waiting, flotsam_action, 100);
    EXPECT_EQ(figure_array[waiting].wait_ticks, wait);
}

TEST_F(AmbientFigures, AFishRestsThenLeapsAndAWreckSinksOutOfSight)
{
    const int32_t fish = figure_create(1, FIG_JUMPING_FISH, 20, 20, 0);
    figure_array[fish].anim_frame = 28;
    run(fish, jumping_fish_action, 24);
    EXPECT_EQ(figure_array[fish].anim_frame, 24) << "resting 25 ticks first";
    run(fish, jumping_fish_action, 1);
    EXPECT_EQ(figure_array[fish].anim_frame, 0);
    run(fish, jumping_fish_action, 24);
    EXPECT_EQ(figure_array[fish].anim_frame, 24);
    EXPECT_LT(figure_array[fish].carried_formation, 100);

    terrain_grid[map_grid_offset(30, 30)] |= TERRAIN_WATER;
    const int32_t wreck = figure_create(1, FIG_SHIPWRECK, 30, 30, 0);
    figure_array[wreck].anim_frame = 11;
    run(wreck, shipwreck_action, 24);
    EXPECT_EQ(figure_array[wreck].state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(figure_array[wreck].anim_frame, 35);
    run(wreck, shipwreck_action, 1);
    EXPECT_EQ(figure_array[wreck].state, FIGURE_STATE_DEAD) << "gone after 25 ticks";
}

} // namespace
