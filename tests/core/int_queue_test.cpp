// The ferry queue and the shipyard repair queue: ring order, growth, and saved forms, corrupt ones refused.
#include "core/int_queue.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

// Fifty pushes and pops more than the ring has slots for are not needed to wrap it: 49 in, 30 out
// and 30 in make 79 pushes, which pass the end of a 50-slot ring.
TEST(IntQueue, HoldsFortyNineInOrderAcrossTheWrap)
{
    IntQueue q;
    EXPECT_EQ(int_queue_init(&q), 1);
    EXPECT_EQ(int_queue_pop(&q), 0);
    for (int i = 1; i <= 49; i++)
        ASSERT_TRUE(int_queue_push(&q, i));
    EXPECT_TRUE(int_queue_is_full(&q));
    // A refused push must leave the queue as it was, so the size is still 49 and 50 is absent from
    // the pops below.
    EXPECT_FALSE(int_queue_push(&q, 50));
    EXPECT_EQ(int_queue_size(&q), 49);
    for (int i = 1; i <= 30; i++)
        ASSERT_EQ(int_queue_pop(&q), i);
    for (int i = 50; i < 80; i++)
        ASSERT_TRUE(int_queue_push(&q, i));
    EXPECT_EQ(int_queue_size(&q), 49);
    EXPECT_TRUE(int_queue_contains(&q, 79));
    EXPECT_FALSE(int_queue_contains(&q, 30));

    // The walk starts at the head and moves a cursor of its own. The queue keeps its 49 items, so
    // the same values come out again in the real pops further down.
    int32_t cursor = q.head;
    for (int i = 31; i < 80; i++)
        ASSERT_EQ(int_queue_pop_at(&q, &cursor), i);
    // After 49 reads the cursor has reached the end, and 0 stands for "nothing left", as it does
    // for a pop from an empty queue.
    EXPECT_EQ(int_queue_pop_at(&q, &cursor), 0);
    EXPECT_EQ(int_queue_size(&q), 49);

    for (int i = 31; i < 80; i++)
        ASSERT_EQ(int_queue_pop(&q), i);
    EXPECT_EQ(int_queue_pop(&q), 0);
    EXPECT_EQ(int_queue_size(&q), 0);
    int_queue_push(&q, 5);
    int_queue_clear(&q);
    EXPECT_EQ(int_queue_size(&q), 0);
}

using IntQueueLoadTest = TempFolderTest;

TEST_F(IntQueueLoadTest, SavedQueueRoundTripsAndCorruptOnesAreRefused)
{
    IntQueue q;
    int_queue_init(&q);
    for (int i = 1; i <= 10; i++)
        int_queue_push(&q, i * 11);
    // The saved form is the struct's own bytes, so a change to its layout changes what a saved
    // queue means.
    unsigned char bytes[sizeof(IntQueue)];
    std::memcpy(bytes, &q, sizeof(bytes));
    IntQueue saved;
    std::memcpy(&saved, bytes, sizeof(saved));
    IntQueue loaded;
    ASSERT_TRUE(int_queue_load(&loaded, &saved));
    EXPECT_EQ(int_queue_size(&loaded), 10);
    EXPECT_EQ(int_queue_pop(&loaded), 11);

    struct Case {
        const char *what;
        int32_t head, tail, capacity;
    };
    // The bad values sit at or beyond the limits: with capacity 50 the slots run from 0 to 49, so
    // a head of 50 is the first one outside.
    const Case cases[] = {
        {"capacity 0", 0, 0, 0},           {"capacity over 50", 0, 1, 51},
        {"negative head", -1, 3, 50},      {"head past capacity", 50, 0, 50},
        {"tail past capacity", 0, 60, 50}, {"negative capacity", 0, 0, -50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        IntQueue bad = saved;
        bad.head = c.head;
        bad.tail = c.tail;
        bad.capacity = c.capacity;
        EXPECT_FALSE(int_queue_is_valid(&bad));
        // Used without loading, a bad queue is never indexed.
        EXPECT_EQ(int_queue_pop(&bad), 0);
        EXPECT_FALSE(int_queue_push(&bad, 1));
        // The copy still holds 11 in its slots, so a search that skipped the validity check could
        // find it.
        EXPECT_FALSE(int_queue_contains(&bad, 11));
        EXPECT_EQ(int_queue_size(&bad), 0);
        int32_t cursor = 0;
        EXPECT_EQ(int_queue_pop_at(&bad, &cursor), 0);

        // With the old log gone and log_started at 0, the refusal becomes the first line of a new
        // file. Later lines begin with the time, and the match at position 0 would fail.
        std::filesystem::remove(folder_ / "status.txt");
        log_started = 0;
        EXPECT_FALSE(int_queue_load(&loaded, &bad));
        EXPECT_EQ(read("status.txt").rfind("ERR:Saved ferry queue refused", 0), 0u);
        // On the first pass the target still holds nine items from the good load. A refusal must
        // leave it valid and empty, not half loaded.
        EXPECT_TRUE(int_queue_is_valid(&loaded));
        EXPECT_EQ(int_queue_size(&loaded), 0);
    }
}

// Empties the queue by its count, not by waiting for a 0 from pop, so a stored 0 would not end it
// early.
std::vector<int32_t> drain(RepairQueue *q)
{
    std::vector<int32_t> out;
    while (q->count > 0)
        out.push_back(repair_queue_pop(q));
    return out;
}

TEST(RepairQueue, WrappedFullQueueKeepsItsOrderWhenItGrows)
{
    RepairQueue q;
    repair_queue_construct(&q, 20);
    // These 15 pushes and pops move the ring's start along, so the 20 items that follow run past
    // the end of the array. Growing without putting them back in order would break the sequence.
    for (int i = 0; i < 15; i++)
        repair_queue_push(&q, 1000 + i);
    for (int i = 0; i < 15; i++)
        ASSERT_EQ(repair_queue_pop(&q), 1000 + i);
    for (int i = 1; i <= 20; i++)
        ASSERT_EQ(repair_queue_push(&q, i), i);
    EXPECT_EQ(q.capacity, 20);
    EXPECT_EQ(repair_queue_push(&q, 21), 21);
    EXPECT_EQ(q.capacity, 30);
    std::vector<int32_t> expected;
    for (int i = 1; i <= 21; i++)
        expected.push_back(i);
    EXPECT_EQ(drain(&q), expected);
    EXPECT_EQ(repair_queue_pop(&q), 0);
}

TEST(RepairQueue, EmptyQueueGrowsAtItsFirstPushAndStopsAt200)
{
    repair_queues_init();
    // Five queues start with room for 20 ships and five with none: both queues at the edge between them.
    for (const auto &[index, capacity] :
         {std::pair{0, 20}, std::pair{4, 20}, std::pair{5, 0}, std::pair{9, 0}})
        EXPECT_EQ(repair_queues[index].capacity, capacity) << "queue " << index;
    RepairQueue &q = repair_queues[9];
    EXPECT_EQ(q.capacity, 0);
    EXPECT_EQ(repair_queue_pop(&q), 0);
    // Push returns the new count, not the value: 42 goes in and 1 comes back. The ring grows from
    // 0 to 10 slots here.
    EXPECT_EQ(repair_queue_push(&q, 42), 1);
    EXPECT_EQ(q.capacity, 10);
    EXPECT_EQ(repair_queue_pop(&q), 42);
    for (int i = 1; i <= 200; i++)
        ASSERT_EQ(repair_queue_push(&q, i), i);
    EXPECT_EQ(q.capacity, 200);
    // At 200 slots the ring grows no further, and a return of 0 marks the refused push.
    EXPECT_EQ(repair_queue_push(&q, 201), 0);
    EXPECT_EQ(q.count, 200);
    // The queues are global, so they are set up afresh for whatever test runs next.
    repair_queues_init();
}

TEST(RepairQueue, RemoveShiftsLaterItemsTowardsTheHead)
{
    RepairQueue q;
    repair_queue_construct(&q, 5);
    for (int i = 1; i <= 4; i++)
        repair_queue_push(&q, i);
    repair_queue_pop(&q);
    repair_queue_push(&q, 5);
    repair_queue_push(&q, 6); // the items 2..6 now wrap around the end
    EXPECT_TRUE(repair_queue_remove(&q, 3));
    EXPECT_FALSE(repair_queue_remove(&q, 3));
    EXPECT_FALSE(repair_queue_remove(&q, 1));
    // Removing 3 left four items in five slots. That 7 comes out straight after 6 shows the tail
    // moved back with them.
    repair_queue_push(&q, 7);
    EXPECT_EQ(drain(&q), (std::vector<int32_t>{2, 4, 5, 6, 7}));
}

TEST(RepairQueue, ReserveEmptiesAndOneSlotQueueStaysInside)
{
    RepairQueue q;
    repair_queue_construct(&q, 0);
    repair_queue_push(&q, 9);
    // A request the ring already covers (5 of 10) changes nothing, while a larger one (12)
    // replaces the ring and drops its items.
    repair_queue_reserve(&q, 5);
    EXPECT_EQ(q.capacity, 10);
    EXPECT_EQ(q.count, 1);
    repair_queue_reserve(&q, 12);
    EXPECT_EQ(q.capacity, 12);
    EXPECT_EQ(q.count, 0);
    EXPECT_EQ(repair_queue_pop(&q), 0);

    // With head 1 unwrapped, a one-slot queue would read past its only item.
    repair_queue_construct(&q, 1);
    EXPECT_EQ(repair_queue_push(&q, 77), 1);
    EXPECT_EQ(repair_queue_pop(&q), 77);
    EXPECT_EQ(repair_queue_push(&q, 78), 1);
    EXPECT_EQ(repair_queue_push(&q, 79), 2);
    EXPECT_EQ(drain(&q), (std::vector<int32_t>{78, 79}));
}

using RepairQueueSaveTest = TempFolderTest;

TEST_F(RepairQueueSaveTest, SavedFormRoundTripsAndCorruptOnesAreRefused)
{
    RepairQueue q;
    repair_queue_construct(&q, 20);
    for (int i = 0; i < 7; i++)
        repair_queue_push(&q, 500 + i);
    for (int i = 0; i < 7; i++)
        repair_queue_pop(&q);
    // A full queue whose items wrap: its count equals its capacity.
    for (int i = 1; i <= 20; i++)
        repair_queue_push(&q, i);
    q.flag = 1;
    RepairQueueSaved saved;
    repair_queue_save(&q, &saved);
    EXPECT_EQ(saved.count, 20); // not wrapped to 0, which would lose every ship
    EXPECT_EQ(saved.capacity, 20);
    // The OR is 0 only if the three fields are each 0. The struct starts uninitialised, so the
    // save has to write these zeros itself.
    EXPECT_EQ(saved.zero[0] | saved.zero[1] | saved.zero[2], 0);
    EXPECT_EQ(saved.items[20], 0);

    RepairQueue loaded;
    // The target starts without slots, so the load must take over the saved capacity before it can
    // hold 20 items.
    repair_queue_construct(&loaded, 0);
    ASSERT_TRUE(repair_queue_load(&loaded, &saved));
    EXPECT_EQ(loaded.flag, 1);
    std::vector<int32_t> expected;
    for (int i = 1; i <= 20; i++)
        expected.push_back(i);
    EXPECT_EQ(drain(&loaded), expected);

    RepairQueue empty;
    repair_queue_construct(&empty, 0);
    repair_queue_save(&empty, &saved);
    EXPECT_EQ(saved.capacity, 0);
    ASSERT_TRUE(repair_queue_load(&loaded, &saved));
    EXPECT_EQ(repair_queue_push(&loaded, 3), 1);
    EXPECT_EQ(repair_queue_pop(&loaded), 3);

    struct Case {
        const char *what;
        int32_t count, capacity, head, tail;
    };
    // The columns are count, capacity, head and tail. In the "tail disagrees" row, three items
    // from head 4 fill slots 4, 5 and 6, so a tail of 9 cannot fit them.
    const Case cases[] = {
        {"capacity over 200", 1, 201, 0, 0},
        {"negative capacity", 0, -10, 0, 0},
        {"count over capacity", 21, 20, 0, 20},
        {"negative count", -1, 20, 0, 18},
        {"head outside", 1, 20, 20, 20},
        {"tail outside", 1, 20, 0, -1},
        {"tail disagrees with count", 3, 20, 4, 9},
        {"items in an empty ring", 2, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RepairQueueSaved bad{};
        bad.count = c.count;
        bad.capacity = c.capacity;
        bad.head = c.head;
        bad.tail = c.tail;
        std::filesystem::remove(folder_ / "status.txt");
        log_started = 0;
        repair_queue_construct(&loaded, 20);
        // This item makes the refusal visible: the load must drop it yet keep the 20 slots, so the
        // next push returns 1 and pops as 4, not 8.
        repair_queue_push(&loaded, 8);
        EXPECT_FALSE(repair_queue_load(&loaded, &bad));
        EXPECT_EQ(read("status.txt").rfind("ERR:Saved repair queue refused", 0), 0u);
        EXPECT_EQ(loaded.count, 0);
        EXPECT_EQ(loaded.capacity, 20);
        EXPECT_EQ(repair_queue_push(&loaded, 4), 1);
        EXPECT_EQ(repair_queue_pop(&loaded), 4);
    }
}

} // namespace
