// The crossing boat's departure from its landing by the walkers queued there: four fill the boat and send
// it at once, three wait for the hundred ticks. (A test of its own beside the boat's other tests.)
#include "figure/figure_action.h"
#include "figure/figure_ferry.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "sim/building_model.h"
#include "sim/docks.h"
#include "tests/support/river_world.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

constexpr int32_t LANDING_Y = 28;

// Landing A on the west shore and B on the east, staffed and paired, with A's boat launched by A's step.
class LandingQueueDeparture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        river_world_new(0, false);
        saved_laborers_ = g_building_models[BUILD_FERRY].laborers;
        g_building_models[BUILD_FERRY].laborers = 10;
        a_ = river_building(BUILD_FERRY, RIVER_WEST - 1, LANDING_Y, 2);
        b_ = river_building(BUILD_FERRY, RIVER_EAST, LANDING_Y, 2);
        for (int32_t y = LANDING_Y - 2; y <= LANDING_Y + 3; y++) {
            terrain_grid[map_grid_offset(RIVER_WEST - 2, y)] |= TERRAIN_ROAD;
            terrain_grid[map_grid_offset(RIVER_EAST + 2, y)] |= TERRAIN_ROAD;
        }
        river_routing_rebuild();
        for (int32_t id : {a_, b_}) {
            Building &l = building_get(id);
            l.employees = 10;
            l.ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(id));
        }
        building_get(a_).ferry_partner = b_;
        building_get(b_).ferry_partner = a_;
        for (int32_t pass = 0; pass < 5 && !building_get(a_).walker_id; pass++)
            water_building_generate_walkers(a_);
        boat_ = building_get(a_).walker_id;
    }
    void TearDown() override
    {
        g_building_models[BUILD_FERRY].laborers = saved_laborers_;
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
    }
    void queue_walker()
    {
        const int32_t id = figure_create(1, FIG_CART, RIVER_WEST - 2, LANDING_Y, 0);
        figure_array[id].saved_action = 8;
        figure_array[id].action_state = FIGURE_ACTION_FERRY_QUEUE;
        int_queue_push(ferry_landing_queue(a_), id);
    }
    void boat_ticks(int32_t n)
    {
        for (int32_t i = 0; i < n && figure_array[boat_].state == FIGURE_STATE_ALIVE; i++) {
            current_figure_id = boat_;
            ferry_boat_action();
        }
        current_figure_id = MAX_FIGURES;
    }
    int32_t a_ = 0, b_ = 0, boat_ = 0;
    int32_t saved_laborers_ = 0;
};

TEST_F(LandingQueueDeparture, FourQueuedSendTheBoatAtOnceThreeWait)
{
    for (int32_t queued : {3, 4}) {
        SCOPED_TRACE(queued);
        TearDown();
        SetUp();
        ASSERT_GT(boat_, 0);
        boat_ticks(3);
        ASSERT_EQ(figure_array[boat_].action_state, 11) << "waiting at its landing";
        for (int32_t i = 0; i < queued; i++)
            queue_walker();
        boat_ticks(1);
        EXPECT_EQ(figure_array[boat_].action_state, queued >= 4 ? 9 : 11);
        EXPECT_EQ(ferry_boat_passenger_count(boat_), queued >= 4 ? 4 : 0);
    }
}

} // namespace
