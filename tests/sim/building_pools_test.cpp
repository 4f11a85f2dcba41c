// The pools hanging off buildings: allocation limits, defaults, and rebinding after a load where two
// buildings name the same record or an index is out of range.
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/storage_record.h"
#include "records/trade_city.h"
#include "scenario/goods_lists.h"
#include "scenario/scenario_events.h"
#include "sim/building_pools.h"
#include "sim/city_records.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

class BuildingPoolsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::memset(g_buildings, 0, sizeof g_buildings);
        storage_records_clear();
        shipyard_repair_queues_clear();
        ferry_queues_clear();
        figure_aux_pool_clear();
        goods_list_count = 0;
        foods_list_count = 0;
        // The lists are built from the city's seen marks, the trade partners and the gift events: a city
        // or an event left by an earlier test would add goods the case does not expect.
        city_records_reset();
        scenario_event_list_reset();
        std::memset(trade_cities, 0, sizeof trade_cities);
    }
    void TearDown() override
    {
        SetUp();
    }

    static Building &make(int32_t id, int32_t type)
    {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        return b;
    }
};

TEST_F(BuildingPoolsTest, StorageDefaultsByType)
{
    // The goods the city has seen make its lists (no trade partner adds any).
    CityRecord &c = city_current();
    c.foods_seen[1] = 1;
    c.foods_seen[7] = 1;
    c.goods_seen[3] = 1;  // a food: a yard still refuses it
    c.goods_seen[8] = 1;  // game meat, the last food: refused too
    c.goods_seen[9] = 1;  // straw, the first good that is no food: accepted
    c.goods_seen[13] = 1; // pottery
    c.goods_seen[29] = 1; // copper
    make(1, BUILD_GRANARY);
    make(2, BUILD_WAREHOUSE);
    make(3, BUILD_MARKET);

    int32_t granary = storage_record_create(1);
    int32_t yard = storage_record_create(2);
    int32_t market = storage_record_create(3);
    EXPECT_EQ(granary, 1);
    EXPECT_EQ(yard, 2);
    EXPECT_EQ(market, 3);
    EXPECT_EQ(storage_records_highest_in_use, 3);

    const StorageRecord &g = storage_records[granary];
    EXPECT_EQ(g.building_id, 1);
    EXPECT_EQ(g.mode[1], STORAGE_ACCEPT);
    EXPECT_EQ(g.mode[7], STORAGE_ACCEPT);
    EXPECT_EQ(g.mode[2], STORAGE_REFUSE);
    EXPECT_EQ(g.mode[30], STORAGE_REFUSE);
    EXPECT_EQ(g.accept_limit[30], 3200);
    EXPECT_EQ(g.mode[31], 0); // only resources 0..30 get the refuse start

    const StorageRecord &y = storage_records[yard];
    EXPECT_EQ(y.mode[3], STORAGE_REFUSE);
    EXPECT_EQ(y.mode[8], STORAGE_REFUSE);
    EXPECT_EQ(y.mode[9], STORAGE_ACCEPT);
    EXPECT_EQ(y.mode[13], STORAGE_ACCEPT);
    EXPECT_EQ(y.mode[29], STORAGE_ACCEPT);
    EXPECT_EQ(y.get_limit[13], 3200);

    const StorageRecord &m = storage_records[market];
    EXPECT_EQ(m.mode[1], STORAGE_ACCEPT);
    EXPECT_EQ(m.accept_limit[1], 0);
}

TEST_F(BuildingPoolsTest, PoolsRunOutAtTheirSize)
{
    make(1, BUILD_MARKET);
    for (int i = 1; i < MAX_STORAGE_RECORDS; i++)
        ASSERT_EQ(storage_record_create(1), i);
    EXPECT_EQ(storage_record_create(1), 0);

    for (int i = 1; i < FERRY_QUEUE_COUNT; i++)
        ASSERT_EQ(ferry_queue_alloc(1), i);
    EXPECT_EQ(ferry_queue_alloc(1), 0);

    for (int i = 1; i < FIGURE_AUX_RECORD_COUNT; i++)
        ASSERT_EQ(figure_aux_record_alloc(), i);
    EXPECT_EQ(figure_aux_record_alloc(), 0);

    for (int id = 1; id <= REPAIR_QUEUE_COUNT + 1; id++)
        make(id + 10, BUILD_SHIPYARD);
    for (int id = 1; id <= REPAIR_QUEUE_COUNT; id++) {
        shipyard_repair_queue_assign(id + 10);
        EXPECT_EQ(g_buildings[id + 10].repair_queue, id);
    }
    shipyard_repair_queue_assign(REPAIR_QUEUE_COUNT + 11);
    EXPECT_EQ(g_buildings[REPAIR_QUEUE_COUNT + 11].repair_queue, 0);
    shipyard_repair_queue_free(13);
    EXPECT_EQ(g_buildings[13].repair_queue, 0);
    EXPECT_EQ(repair_queues[2].flag, 0);
    EXPECT_EQ(shipyard_repair_queue_owner[2], 0);
}

// A queue taken from a zeroed record must still work as a queue.
TEST_F(BuildingPoolsTest, FerryQueueFromTheAllocatorAcceptsFigures)
{
    make(5, BUILD_FERRY);
    int32_t q = ferry_queue_alloc(5);
    ASSERT_GT(q, 0);
    EXPECT_TRUE(ferry_queue_in_use(q));
    EXPECT_EQ(ferry_queue_owner(q), 5);
    EXPECT_TRUE(int_queue_push(&ferry_queues[q], 77));
    EXPECT_EQ(int_queue_pop(&ferry_queues[q]), 77);
    EXPECT_FALSE(ferry_queue_in_use(0));
    EXPECT_FALSE(ferry_queue_in_use(FERRY_QUEUE_COUNT));
}

TEST_F(BuildingPoolsTest, RebindGivesSharedAndBadIndicesNewRecords)
{
    // Two shipyards name queue 3, a third names 11 (out of range), a fourth none.
    for (int id : {1, 2, 3, 4})
        make(id, BUILD_SHIPYARD);
    g_buildings[1].repair_queue = 3;
    g_buildings[2].repair_queue = 3;
    g_buildings[3].repair_queue = 11;
    // A stale flag from an earlier game must not hold a queue.
    repair_queues[0].flag = 1;
    shipyard_repair_queues_rebind();
    EXPECT_EQ(g_buildings[1].repair_queue, 3);
    EXPECT_EQ(g_buildings[2].repair_queue, 1);
    EXPECT_EQ(g_buildings[3].repair_queue, 2);
    EXPECT_EQ(g_buildings[4].repair_queue, 4);
    EXPECT_EQ(shipyard_repair_queue_owner[2], 1);
    EXPECT_EQ(shipyard_repair_queue_owner[0], 2);

    // Storage: two yards share record 4, a granary names 250, a market keeps record 9.
    make(10, BUILD_WAREHOUSE).storage_record = 4;
    make(11, BUILD_WAREHOUSE).storage_record = 4;
    make(12, BUILD_GRANARY).storage_record = 250;
    make(13, BUILD_MARKET).storage_record = 9;
    storage_records[4].building_id = 999; // stale owner from the file
    storage_records_rebind();
    EXPECT_EQ(g_buildings[10].storage_record, 4);
    EXPECT_EQ(g_buildings[11].storage_record, 1);
    EXPECT_EQ(g_buildings[12].storage_record, 2);
    EXPECT_EQ(g_buildings[13].storage_record, 9);
    EXPECT_EQ(storage_records[4].building_id, 10);
    EXPECT_EQ(storage_records[1].building_id, 11);
    EXPECT_EQ(storage_records[9].building_id, 13);
    EXPECT_EQ(storage_records_highest_in_use, 9);

    // Ferries: a damaged saved queue is emptied, a shared one replaced.
    make(20, BUILD_FERRY).ferry_queue = 7;
    make(21, BUILD_FERRY).ferry_queue = 7;
    make(22, BUILD_FERRY).ferry_queue = 60;
    ferry_queues[7].capacity = 999;
    ferry_queues_rebind();
    EXPECT_EQ(g_buildings[20].ferry_queue, 7);
    EXPECT_TRUE(int_queue_is_valid(&ferry_queues[7]));
    EXPECT_EQ(g_buildings[21].ferry_queue, 1);
    EXPECT_EQ(g_buildings[22].ferry_queue, 2);
    EXPECT_EQ(ferry_queue_owner(2), 22);
}

// A granary or landing the player cleared gave its record up at once; one placed before the daily sweep took
// it, so at a save made between the two both name it. Regression: the load's rebind gave the record to the
// lower id, the cleared one, and the one that stays a fresh record of defaults (its orders, or its queue of
// walkers, lost).
TEST_F(BuildingPoolsTest, RebindLeavesARecordAClearedBuildingGaveUpToItsNewOwner)
{
    // Buildings 1 and 5 were cleared and gave up record 1 and queue 1; buildings 2 and 6, placed since, were
    // given them as the first free ones, and set orders and queued a walker there.
    make(1, BUILD_GRANARY).storage_record = 1;
    g_buildings[1].state = BUILDING_STATE_CLEARED;
    make(2, BUILD_GRANARY).storage_record = static_cast<uint8_t>(storage_record_create(2));
    ASSERT_EQ(g_buildings[2].storage_record, 1);
    storage_records[1].mode[RESOURCE_WHEAT] = STORAGE_GET;
    make(5, BUILD_FERRY).ferry_queue = 1;
    g_buildings[5].state = BUILDING_STATE_CLEARED;
    make(6, BUILD_FERRY).ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(6));
    ASSERT_EQ(g_buildings[6].ferry_queue, 1);
    ASSERT_TRUE(int_queue_push(&ferry_queues[1], 77));
    storage_records_rebind();
    ferry_queues_rebind();
    EXPECT_EQ(g_buildings[2].storage_record, 1);
    EXPECT_EQ(storage_records[1].building_id, 2);
    EXPECT_EQ(storage_records[1].mode[RESOURCE_WHEAT], STORAGE_GET) << "its orders kept";
    EXPECT_EQ(storage_records_highest_in_use, 1) << "no new record for a building the sweep takes away";
    EXPECT_EQ(g_buildings[6].ferry_queue, 1);
    EXPECT_EQ(ferry_queue_owner(1), 6);
    EXPECT_EQ(int_queue_pop(&ferry_queues[1]), 77) << "its walkers kept";
    EXPECT_FALSE(ferry_queue_in_use(2));
}

} // namespace
