// Ferry boats across the test river: walkers queued at one landing crossing and set down on the far road,
// the boat coming back with those queued there, the queue's limits, the pace by staffing, a landing
// without road, a boat lost with passengers aboard and a damaged queue index from a save.
#include "figure/figure_action.h"
#include "figure/figure_ferry.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "sim/building_model.h"
#include "sim/docks.h"
#include "tests/support/river_world.h"

#include <gtest/gtest.h>

namespace
{

constexpr int32_t LANDING_Y = 28;

class Ferry : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        river_world_new(0, false);
        saved_laborers_ = g_building_models[BUILD_FERRY].laborers;
        g_building_models[BUILD_FERRY].laborers = 10;
        // Landing A on the west shore (one column on the water), B on the east shore; a road behind each.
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
        // The landing's own step launches the boat.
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
    // A walker queued at the landing as the walker step queues it.
    int32_t queue_walker(int32_t landing, int32_t x)
    {
        const int32_t id = figure_create(1, FIG_CART, x, LANDING_Y, 0);
        figure_array[id].saved_action = 8;
        figure_array[id].action_state = FIGURE_ACTION_FERRY_QUEUE;
        int_queue_push(ferry_landing_queue(landing), id);
        return id;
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

TEST_F(Ferry, WalkersCrossBothWaysWithTheQueues)
{
    ASSERT_GT(boat_, 0);
    EXPECT_EQ(figure_array[boat_].type, FIG_FERRY_BOAT);
    boat_ticks(3);
    ASSERT_EQ(figure_array[boat_].action_state, 11) << "the new boat waits at its landing";

    // Six walkers wait at A: four board and the boat leaves at once; two stay queued.
    int32_t west[6];
    for (int32_t &w : west)
        w = queue_walker(a_, RIVER_WEST - 2);
    const int32_t east = queue_walker(b_, RIVER_EAST + 2);
    boat_ticks(1);
    EXPECT_EQ(figure_array[boat_].action_state, 9);
    EXPECT_EQ(ferry_boat_passenger_count(boat_), 4);
    EXPECT_EQ(int_queue_size(ferry_landing_queue(a_)), 2);
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(figure_array[west[i]].action_state, FIGURE_ACTION_ON_FERRY);

    // Over the water to B: the riders go ashore on B's road, B's walker boards, and back to A.
    boat_ticks(600);
    for (int32_t i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figure_array[west[i]].action_state, 8) << "its own action again";
        EXPECT_EQ(figure_array[west[i]].tile_x, RIVER_EAST + 2) << "on the far road";
    }
    EXPECT_EQ(figure_array[east].action_state, 8);
    EXPECT_EQ(figure_array[east].tile_x, RIVER_WEST - 2) << "the east walker came over on the way back";
    EXPECT_EQ(figure_array[boat_].state, FIGURE_STATE_ALIVE);
}

TEST_F(Ferry, TheBoatLeavesAfterAHundredTicksForOneWalker)
{
    boat_ticks(3);
    queue_walker(a_, RIVER_WEST - 2);
    boat_ticks(100);
    EXPECT_EQ(figure_array[boat_].action_state, 11);
    boat_ticks(2);
    EXPECT_EQ(figure_array[boat_].action_state, 9);
}

// The boat skips every d-th tick, d = (100 - staffing) / 10: at 80 % every second tick.
TEST_F(Ferry, PaceByStaffing)
{
    struct Case {
        int32_t d;
        int32_t moves_in_10;
    };
    for (const Case &c : {Case{0, 10}, Case{2, 5}, Case{5, 8}}) {
        SCOPED_TRACE(c.d);
        Figure &f = figure_array[boat_];
        f.wait_ticks = 0;
        int32_t moves = 0;
        for (int32_t i = 0; i < 10; i++) {
            const int16_t before = f.wait_ticks;
            ferry_boat_advance(boat_, c.d);
            moves += c.d <= 1 || f.wait_ticks % c.d != 0 || f.wait_ticks == before ? 1 : 0;
        }
        EXPECT_EQ(moves, c.moves_in_10);
    }
}

// Regression: riders were put on a stale search tile when the landing had no road beside it.
TEST_F(Ferry, WithoutARoadBesideTheLandingTheRidersStayAboard)
{
    const int32_t rider = queue_walker(a_, RIVER_WEST - 2);
    ferry_boat_board(boat_, a_, 1);
    ASSERT_EQ(ferry_boat_passenger_count(boat_), 1);
    for (int32_t y = LANDING_Y - 2; y <= LANDING_Y + 3; y++)
        terrain_grid[map_grid_offset(RIVER_EAST + 2, y)] &= ~static_cast<uint32_t>(TERRAIN_ROAD);
    search_result_tile = SearchResultTile{3, 3};
    ferry_boat_unload(boat_, b_);
    EXPECT_EQ(ferry_boat_passenger_count(boat_), 1);
    EXPECT_EQ(figure_array[rider].action_state, FIGURE_ACTION_ON_FERRY);
    EXPECT_NE(figure_array[rider].tile_x, 3);
}

// Regression: riders aboard a boat that stopped were left in action 6 off every tile list for good.
TEST_F(Ferry, RidersOfALostBoatGoAshoreAtTheLanding)
{
    boat_ticks(3);
    const int32_t rider = queue_walker(a_, RIVER_WEST - 2);
    ferry_boat_board(boat_, a_, 1);
    building_get(b_).employees = 0;
    figure_array[boat_].action_state = 8;
    boat_ticks(1);
    EXPECT_EQ(figure_array[boat_].state, FIGURE_STATE_DEAD);
    EXPECT_EQ(figure_array[rider].action_state, 8);
    EXPECT_EQ(figure_array[rider].tile_x, RIVER_WEST - 2) << "beside its home landing";
    EXPECT_EQ(figure_grid[figure_array[rider].grid_offset] != 0, true);
}

// Regression: a landing's queue index read from a save was used without checking it.
TEST_F(Ferry, AQueueIndexFromASaveIsChecked)
{
    for (uint8_t bad : {uint8_t{0}, uint8_t{49}, uint8_t{200}}) {
        SCOPED_TRACE(static_cast<int>(bad));
        const uint8_t kept = building_get(a_).ferry_queue;
        building_get(a_).ferry_queue = bad;
        EXPECT_EQ(ferry_landing_queue(a_), nullptr);
        ferry_landing_release_queue(a_);
        ferry_boat_board(boat_, a_, 4);
        building_get(a_).ferry_queue = kept;
    }
    // Another landing's queue is not this landing's.
    building_get(a_).ferry_queue = building_get(b_).ferry_queue;
    EXPECT_EQ(ferry_landing_queue(a_), nullptr);
}

TEST_F(Ferry, WaitingForTheFerry)
{
    const int32_t queued = queue_walker(a_, RIVER_WEST - 2);
    EXPECT_TRUE(figure_is_waiting_for_ferry(queued));
    ferry_release_queued_figures(b_);
    EXPECT_EQ(figure_array[queued].action_state, 8) << "the partner's release frees both queues";
    figure_array[queued].action_state = FIGURE_ACTION_FERRY_QUEUE;
    EXPECT_FALSE(figure_is_waiting_for_ferry(queued)) << "queued, but no queue holds it";
    figure_array[queued].action_state = FIGURE_ACTION_ON_FERRY;
    EXPECT_TRUE(figure_is_waiting_for_ferry(queued));
}

// The boat leaves its landing as soon as four walkers fill it; three wait for the hundred ticks.
TEST_F(Ferry, FourQueuedSendTheBoatAtOnceThreeWait)
{
    for (int32_t queued : {3, 4}) {
        SCOPED_TRACE(queued);
        TearDown();
        SetUp();
        ASSERT_GT(boat_, 0);
        boat_ticks(3);
        ASSERT_EQ(figure_array[boat_].action_state, 11) << "waiting at its landing";
        for (int32_t i = 0; i < queued; i++)
            queue_walker(a_, RIVER_WEST - 2);
        boat_ticks(1);
        EXPECT_EQ(figure_array[boat_].action_state, queued >= 4 ? 9 : 11);
        EXPECT_EQ(ferry_boat_passenger_count(boat_), queued >= 4 ? 4 : 0);
    }
}

} // namespace
