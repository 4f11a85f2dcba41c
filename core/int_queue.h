// Two ring queues of ints for the figure code: the fixed queue of a ferry landing (saved as it is) and
// the growable repair queue of a shipyard (saved in a fixed 820-byte form).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int32_t INT_QUEUE_CAPACITY = 50;

// Fixed ring of 50 ints, stored as 224 bytes in the saved game's ferry chunk. Empty when head = tail;
// holds at most capacity - 1 items. A queue read from a file is used only when int_queue_is_valid.
struct IntQueue {
    int32_t reserved_0;
    int32_t head;     // index of the first item
    int32_t tail;     // index one past the last item
    int32_t capacity; // 50
    int32_t reserved_16;
    int32_t items[INT_QUEUE_CAPACITY];
    int32_t reserved_220;
};
static_assert(sizeof(IntQueue) == 224, "an IntQueue is stored byte for byte in the ferry chunk");
static_assert(offsetof(IntQueue, head) == 4);
static_assert(offsetof(IntQueue, tail) == 8);
static_assert(offsetof(IntQueue, capacity) == 12);
static_assert(offsetof(IntQueue, items) == 20);
static_assert(std::is_trivially_copyable_v<IntQueue>);

// Empty, capacity 50, every item 0; returns 1.
int int_queue_init(IntQueue *q);
// head = tail = 0.
void int_queue_clear(IntQueue *q);
// Whether capacity is 1 to 50 and head and tail lie inside it; every operation below acts only on a
// valid queue (a bad one pushes nothing, pops 0, holds nothing).
bool int_queue_is_valid(const IntQueue *q);
// Copies a queue read from a file when valid; otherwise logs it, empties q and returns false.
bool int_queue_load(IntQueue *q, const IntQueue *saved);
// false when full (the next tail would reach the head), else stores at the tail and advances it.
bool int_queue_push(IntQueue *q, int32_t value);
// The item at the head, removed; 0 when empty.
int32_t int_queue_pop(IntQueue *q);
// The item at the caller's read cursor, advancing the cursor; 0 when the cursor is at the tail.
int32_t int_queue_pop_at(const IntQueue *q, int32_t *cursor);
bool int_queue_contains(const IntQueue *q, int32_t value);
// (tail - head) modulo capacity.
int32_t int_queue_size(const IntQueue *q);
bool int_queue_is_full(const IntQueue *q);

// Largest capacity of a repair queue: the saved form holds 200 items.
constexpr int32_t REPAIR_QUEUE_MAX_CAPACITY = 200;
constexpr int32_t REPAIR_QUEUE_GROWTH = 10;
constexpr int32_t REPAIR_QUEUE_COUNT = 10;

// Growable ring: capacity grows by 10 when a push finds it full, up to 200. Items occupy head, head + 1,
// ..., tail (wrapped); an empty queue has tail one before head.
struct RepairQueue {
    uint8_t flag;
    int32_t head; // index of the first item
    int32_t tail; // index of the last item
    int32_t count;
    int32_t capacity;
    int32_t items[REPAIR_QUEUE_MAX_CAPACITY];
};

// The saved form, 820 bytes.
struct RepairQueueSaved {
    int32_t count;
    int32_t capacity; // at most 200
    int32_t head;
    int32_t tail;
    uint8_t flag;
    uint8_t zero[3];
    int32_t items[REPAIR_QUEUE_MAX_CAPACITY]; // the first capacity items valid
};
static_assert(sizeof(RepairQueueSaved) == 820, "a repair queue is saved as an 820-byte record");
static_assert(offsetof(RepairQueueSaved, head) == 8);
static_assert(offsetof(RepairQueueSaved, tail) == 12);
static_assert(offsetof(RepairQueueSaved, flag) == 16);
static_assert(offsetof(RepairQueueSaved, items) == 20);
static_assert(std::is_trivially_copyable_v<RepairQueueSaved>);

// The shipyards' queues: five built with capacity 20, five empty (capacity 0).
extern RepairQueue repair_queues[REPAIR_QUEUE_COUNT];

// Empty queue of the given capacity (clamped to 0..200), items 0.
void repair_queue_construct(RepairQueue *q, int32_t capacity);
// Puts back the ten queues as at start.
void repair_queues_init();
// Appends at the tail, growing by 10 when full; the new count, 0 when the queue is at 200 already.
int32_t repair_queue_push(RepairQueue *q, int32_t value);
// The first item, removed; 0 when empty.
int32_t repair_queue_pop(RepairQueue *q);
// Removes the first occurrence of value, moving later items towards the head; true when found.
bool repair_queue_remove(RepairQueue *q, int32_t value);
// When n exceeds the capacity: n zeroed items (at most 200) and the queue emptied.
void repair_queue_reserve(RepairQueue *q, int32_t n);
void repair_queue_save(const RepairQueue *q, RepairQueueSaved *out);
// Takes a saved queue when its capacity, count, head and tail agree; otherwise logs it, empties q (its
// capacity kept) and returns false.
bool repair_queue_load(RepairQueue *q, const RepairQueueSaved *saved);
