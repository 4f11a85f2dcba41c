// Route slots and route planning: allocation and reclaiming of slots, planning by terrain usage, reading a
// route step by step, the nearest of several candidates, the ferry check and the check after a load.
#include "figure/figure_route.h"
#include "map/map_directions.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// A 56 x 56 map with a road along row 28 from x 18 to 38 and down column 38 to row 38.
class WalkerRoute : public ::testing::Test
{
  protected:
    // The road is one line with a single bend, so route lengths along it can be counted by hand:
    // 20 tiles east along the row, then 10 down the column.
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        for (int32_t x = 18; x <= 38; x++)
            walker_city_road(x, 28);
        for (int32_t y = 28; y <= 38; y++)
            walker_city_road(38, y);
        walker_city_finish();
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    // Here dx and dy are the destination tile itself, not a distance. Nothing is planned yet: the
    // figure has no route until figure_route_compute is called on it.
    static int32_t walker(int32_t usage, int32_t x, int32_t y, int32_t dx, int32_t dy)
    {
        const int32_t id = figure_create(CITY_PLAYER, FIG_CART, x, y, 0);
        Figure &f = figure_array[id];
        f.terrain_usage = static_cast<uint8_t>(usage);
        f.destination_x = static_cast<int16_t>(dx);
        f.destination_y = static_cast<int16_t>(dy);
        return id;
    }
};

TEST_F(WalkerRoute, SlotsAreTakenFromTheFirstFreeOrStaleEntry)
{
    const int32_t a = walker(1, 20, 28, 30, 28);
    const int32_t b = walker(1, 20, 28, 30, 28);
    int32_t slot = -1;
    // Its own slot is released for reuse.
    figure_array[a].route_slot = 7;
    route_pool_owners[7] = static_cast<int16_t>(a);
    // An allocation first gives up the slot the figure holds, on both sides, and then scans from
    // the start. With the pool otherwise empty the test still expects 7, the slot just released.
    ASSERT_TRUE(route_slot_alloc(a, &slot));
    EXPECT_EQ(slot, 7);
    EXPECT_EQ(figure_array[a].route_slot, 0);
    EXPECT_EQ(route_pool_owners[7], 0);
    // Entries of a figure that is gone, or that no longer names the slot, are stale.
    route_pool_owners[1] = static_cast<int16_t>(b);
    // Slot 1 is now valid, since the pool names b and b names slot 1, so the scan must pass over
    // it. Slot 3 also names b, but b does not name it back, which makes that entry stale.
    figure_array[b].route_slot = 1;
    route_pool_owners[2] = 1999; // free record
    route_pool_owners[3] = static_cast<int16_t>(b);
    route_pool_owners[4] = -5;
    ASSERT_TRUE(route_slot_alloc(a, &slot));
    EXPECT_EQ(slot, 2);
    ASSERT_TRUE(route_slot_alloc(a, &slot));
    // Allocating only finds and clears an entry; the caller has to enter the owner. Until that is
    // done a second call returns the same slot, so two allocations must not be made before the
    // first is stored.
    EXPECT_EQ(slot, 2) << "the entry was cleared, and nothing stored there yet";
    // Slot 1 comes before the empty slot 2, so the scan reaches the dead owner first. The figure's
    // own slot number is cleared along with the entry, so it cannot go on reading a route that now
    // belongs to another.
    figure_array[b].state = FIGURE_STATE_DEAD; // still names slot 1
    ASSERT_TRUE(route_slot_alloc(a, &slot));
    EXPECT_EQ(slot, 1) << "a figure that is not alive gives up its slot";
    EXPECT_EQ(figure_array[b].route_slot, 0);
}

TEST_F(WalkerRoute, AFullPoolPlansNoRouteAndTheWalkerReadsNoRoute)
{
    // Every slot but the last validly owned: a living figure that names it. The last one is still handed
    // out; then the pool is full.
    for (int32_t s = 1; s < ROUTE_POOL_SLOTS - 1; s++) {
        // Each figure must name the very slot that names it, for instance s = 1 goes with figure
        // 1001. A mismatch would make the entry stale, and the scan would hand it out.
        const int32_t id = 1000 + s % 999;
        figure_array[id].state = FIGURE_STATE_ALIVE;
        figure_array[id].route_slot = static_cast<int16_t>(s);
        route_pool_owners[s] = static_cast<int16_t>(id);
    }
    const int32_t last = walker(1, 20, 28, 30, 28);
    figure_route_compute(last);
    EXPECT_EQ(figure_array[last].route_slot, ROUTE_POOL_SLOTS - 1);
    const int32_t id = walker(1, 20, 28, 30, 28);
    EXPECT_EQ(figure_routes_count_free(), 0);
    figure_route_compute(id);
    // Slot 0 stands for having no route, which is why the loop above starts at 1.
    EXPECT_EQ(figure_array[id].route_slot, 0);
    figure_route_next_direction(id);
    EXPECT_EQ(figure_array[id].direction, FIGURE_DIRECTION_NO_ROUTE);
    // The walker stands on (20, 28), so this puts it on its own destination. Without a slot, the
    // position alone decides between having arrived and having no route.
    figure_array[id].destination_x = 20;
    figure_route_next_direction(id);
    EXPECT_EQ(figure_array[id].direction, FIGURE_DIRECTION_ARRIVED) << "on its destination";
}

TEST_F(WalkerRoute, PlanningByUsageAndReadingUntilTheRouteIsUsedUp)
{
    struct Case {
        const char *name;
        int32_t usage;
        int32_t dx, dy;
        int32_t steps; // 0: no route
    };
    // From (30, 28) to (38, 38) takes 8 steps along the row and 10 down the column, 18 in all. The
    // tile (30, 31) lies 3 below the road, so a walker bound to roads gets no route, while the two
    // usages that allow land go straight down in 3.
    const Case cases[] = {
        {"roads only, along the road", 1, 38, 38, 18}, {"roads only, off the road", 1, 30, 31, 0},
        {"any land, off the road", 0, 30, 31, 3},      {"roads then land, off the road", 3, 30, 31, 3},
        {"usage 8 never routes", 8, 30, 28, 0},        {"usage 11 never routes", 11, 30, 28, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = walker(c.usage, 30, 28, c.dx, c.dy);
        Figure &f = figure_array[id];
        figure_route_compute(id);
        if (c.steps == 0) {
            EXPECT_EQ(f.route_slot, 0);
            figure_delete(id);
            continue;
        }
        ASSERT_GT(f.route_slot, 0);
        EXPECT_EQ(f.route_length, c.steps);
        EXPECT_EQ(route_pool_owners[f.route_slot], id);
        // Kept aside because the last read sets the figure's slot to 0, and the pool entry still
        // has to be checked after that.
        const int32_t slot = f.route_slot;
        // Walk the route by its steps: it ends on the destination, and the next read frees the slot.
        int32_t x = f.tile_x;
        int32_t y = f.tile_y;
        for (int32_t i = 0; i < c.steps; i++) {
            figure_route_next_direction(id);
            // Values from 8 up are not steps but answers such as arrived or no route. They would
            // index past the table of steps, so the test stops here.
            ASSERT_LT(f.direction, 8);
            EXPECT_EQ(figure_route_peek_direction(id), f.direction);
            x += route_direction_steps[f.direction].dx;
            y += route_direction_steps[f.direction].dy;
            // Reading a direction does not move along the route; whoever walks the step must
            // advance the index. That is also why the peek just after the read returns the same
            // direction.
            f.route_index++;
        }
        EXPECT_EQ(x, c.dx);
        EXPECT_EQ(y, c.dy);
        EXPECT_EQ(figure_route_peek_direction(id), FIGURE_DIRECTION_ARRIVED);
        figure_route_next_direction(id);
        EXPECT_EQ(f.direction, FIGURE_DIRECTION_ARRIVED);
        EXPECT_EQ(f.route_slot, 0);
        EXPECT_EQ(route_pool_owners[slot], 0);
        figure_delete(id);
    }
}

TEST_F(WalkerRoute, ReplanningLeavesTheOldSlotStaleUntilAnAllocationReachesIt)
{
    const int32_t other = walker(1, 20, 28, 30, 28);
    const int32_t id = walker(1, 20, 28, 30, 28);
    figure_route_compute(other); // slot 1
    figure_route_compute(id);    // slot 2
    ASSERT_EQ(figure_array[id].route_slot, 2);
    // Slot 1 still belongs to the other walker, so the first slot the scan can give is 2, the one
    // this walker held already.
    figure_route_compute(id);
    EXPECT_EQ(figure_array[id].route_slot, 2) << "the stale slot is the first the scan reaches";
    figure_array[id].destination_x = 25;
    // The entry is stale because the figure names slot 2, but the scan stops at 2 and never gets
    // as far as 3. Leftovers like this can stay in the pool until the validation looks at each
    // entry.
    route_pool_owners[3] = static_cast<int16_t>(id); // a leftover entry of its own
    figure_route_compute(id);
    EXPECT_EQ(figure_array[id].route_slot, 2);
    int32_t slot = 0;
    ASSERT_TRUE(route_slot_alloc(other, &slot));
    EXPECT_EQ(slot, 1);
    figure_routes_validate();
    EXPECT_EQ(route_pool_owners[3], 0) << "the check after a load clears the leftover";
    // Here pool and figure agree, so the validation must leave the entry alone.
    EXPECT_EQ(route_pool_owners[2], id);
}

// A route slot, index or length from a damaged save must not read outside the pool.
TEST_F(WalkerRoute, AStoredRouteOutsideThePoolIsDroppedWhenRead)
{
    struct Case {
        int16_t slot, index, length;
    };
    // Each row breaks one value: a slot too high, a negative slot, a length too long and a
    // negative index. The last two use a usable slot, 4, so that only the length or the index can
    // be the reason for dropping the route.
    const Case cases[] = {{1200, 0, 5}, {-3, 0, 5}, {4, 0, 30000}, {4, -7, 5}};
    for (const Case &c : cases) {
        // The last two rows share slot 4, so the length is added to tell them apart: 430000 and
        // 400005.
        SCOPED_TRACE(c.slot * 100000 + c.length);
        const int32_t id = walker(1, 20, 28, 30, 28);
        Figure &f = figure_array[id];
        f.route_slot = c.slot;
        f.route_index = c.index;
        f.route_length = c.length;
        figure_route_next_direction(id);
        EXPECT_EQ(f.route_slot, 0);
        EXPECT_EQ(f.direction, FIGURE_DIRECTION_NO_ROUTE);
        figure_delete(id);
    }
}

TEST_F(WalkerRoute, TheNearestCandidateBecomesTheDestination)
{
    const int32_t id = walker(1, 20, 28, 0, 0);
    // From (20, 28) the first candidate is 18 + 8 = 26 steps away, the second lies off the road
    // and cannot be reached by usage 1, and the third is 6 steps away. The answer is the position
    // in the list counted from 1, which leaves 0 free to mean that none can be reached.
    const int32_t list[] = {map_grid_offset(38, 36), map_grid_offset(30, 31), map_grid_offset(26, 28)};
    EXPECT_EQ(figure_route_compute_to_any(id, list, 3), 3);
    EXPECT_EQ(figure_array[id].destination_x, 26);
    EXPECT_EQ(figure_array[id].destination_y, 28);
    EXPECT_EQ(figure_array[id].route_length, 6);
    const int32_t unreachable[] = {map_grid_offset(30, 31)};
    EXPECT_EQ(figure_route_compute_to_any(id, unreachable, 1), 0);
}

TEST_F(WalkerRoute, TheFerryCheckFollowsTheRestOfTheRoute)
{
    auto landing = [](int32_t id, int32_t x, int32_t workers) {
        g_buildings[id].state = BUILDING_STATE_IN_USE;
        g_buildings[id].type = BUILD_FERRY;
        g_buildings[id].employees = static_cast<int16_t>(workers);
        building_grid[map_grid_offset(x, 28)] = static_cast<int16_t>(id);
    };
    struct Case {
        const char *name;
        int32_t partner_x; // where the partner stands
        int32_t partner_workers;
        int32_t expected;
    };
    // The route runs along row 28 from x 20 to 30. It passes the landing at 22 and a partner at
    // 26, but ends before one at 36. The answers differ: 1 for a staffed partner on the way, 0 for
    // one without workers, 2 when the route never gets there.
    const Case cases[] = {
        {"the route reaches the staffed partner", 26, 4, 1},
        {"the partner has no workers", 26, 0, 0},
        {"the partner lies beyond the route", 36, 4, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The partner moves from 26 to 36 in the last case. Without clearing the grid, its old
        // tile would still name building 71 and the route would seem to reach it.
        std::memset(building_grid, 0, sizeof building_grid);
        landing(70, 22, 4);
        landing(71, c.partner_x, c.partner_workers);
        g_buildings[70].ferry_partner = 71;
        const int32_t id = walker(1, 20, 28, 30, 28);
        figure_route_compute(id);
        ASSERT_GT(figure_array[id].route_slot, 0);
        EXPECT_EQ(figure_route_ferry_check(id, 70), c.expected);
        figure_delete(id);
    }
}

} // namespace
