// The fixed ferry queue and the growable shipyard repair queue.
#include "core/int_queue.h"

#include "core/log.h"

#include <cstring>

namespace
{

// Brings an index into 0..capacity - 1; no wrap for capacity 0.
int32_t wrap(int32_t index, int32_t capacity)
{
    if (capacity <= 0)
        return index;
    // The remainder keeps the sign of the index, so a step back from 0 needs the correction below:
    // with capacity 20, -1 stays -1 and becomes 19.
    index %= capacity;
    return index < 0 ? index + capacity : index;
}

bool index_inside(int32_t index, int32_t capacity)
{
    return index >= 0 && index < capacity;
}

// Empty with head 1 and tail 0, head wrapped so a one-item queue still indexes inside.
void repair_queue_empty(RepairQueue *q)
{
    q->head = wrap(1, q->capacity);
    q->tail = wrap(q->head - 1, q->capacity);
    if (q->capacity == 0) {
        q->head = 1;
        q->tail = 0;
    }
    q->count = 0;
}

bool repair_queue_is_sound(const RepairQueue *q)
{
    // Settled before the indexes are looked at: a count or capacity outside these bounds would
    // send later loops and copies past items.
    if (q->capacity < 0 || q->capacity > REPAIR_QUEUE_MAX_CAPACITY || q->count < 0 || q->count > q->capacity)
        return false;
    // With no slots, head and tail mean nothing and are accepted whatever they hold;
    // repair_queue_load resets them itself.
    if (q->capacity == 0)
        return true;
    // Head, tail and count must tell the same story: capacity 20, head 18 and count 5 need tail 2
    // (22 wrapped). For count 0 the same sum demands tail one before head.
    return index_inside(q->head, q->capacity) && index_inside(q->tail, q->capacity) &&
           wrap(q->head + q->count - 1, q->capacity) == q->tail;
}

} // namespace

RepairQueue repair_queues[REPAIR_QUEUE_COUNT];

namespace
{

// The queues stand as repair_queues_init builds them from the program's start on: one rule for both.
struct RepairQueuesAtStart {
    // Runs during static initialization, after repair_queues, which is zeroed before any
    // constructor runs. A static constructor in another source file may still see the queues with
    // capacity 0.
    RepairQueuesAtStart()
    {
        repair_queues_init();
    }
} repair_queues_at_start;

} // namespace

// ---- fixed queue ------------------------------------------------------------------------------

int int_queue_init(IntQueue *q)
{
    std::memset(q, 0, sizeof(*q));
    q->capacity = INT_QUEUE_CAPACITY;
    return 1;
}

// Capacity and the old items stay, so this does not make a queue with a bad capacity valid;
// int_queue_init does.
void int_queue_clear(IntQueue *q)
{
    q->head = 0;
    q->tail = 0;
}

bool int_queue_is_valid(const IntQueue *q)
{
    return q->capacity >= 1 && q->capacity <= INT_QUEUE_CAPACITY && index_inside(q->head, q->capacity) &&
           index_inside(q->tail, q->capacity);
}

bool int_queue_load(IntQueue *q, const IntQueue *saved)
{
    if (int_queue_is_valid(saved)) {
        *q = *saved;
        return true;
    }
    log_writef("ERR:Saved ferry queue refused: capacity %d, head %d, tail %d", saved->capacity, saved->head,
               saved->tail);
    int_queue_init(q);
    return false;
}

bool int_queue_push(IntQueue *q, int32_t value)
{
    if (!int_queue_is_valid(q))
        return false;
    // One slot stays free so that head equal to tail can only mean empty. With capacity 50, head 0
    // and tail 49, next is 0 and the push is refused at 49 items.
    int32_t next = wrap(q->tail + 1, q->capacity);
    if (next == q->head)
        return false;
    q->items[q->tail] = value;
    q->tail = next;
    return true;
}

// A stored 0 and an empty queue give the same result; int_queue_size tells them apart beforehand.
int32_t int_queue_pop(IntQueue *q)
{
    if (!int_queue_is_valid(q) || q->head == q->tail)
        return 0;
    int32_t value = q->items[q->head];
    q->head = wrap(q->head + 1, q->capacity);
    return value;
}

// Walks the queue without removing anything. The caller starts the cursor at head; one outside the
// head-to-tail stretch would return leftover items.
int32_t int_queue_pop_at(const IntQueue *q, int32_t *cursor)
{
    if (!int_queue_is_valid(q) || !index_inside(*cursor, q->capacity) || *cursor == q->tail)
        return 0;
    int32_t value = q->items[*cursor];
    *cursor = wrap(*cursor + 1, q->capacity);
    return value;
}

bool int_queue_contains(const IntQueue *q, int32_t value)
{
    if (!int_queue_is_valid(q))
        return false;
    for (int32_t i = q->head; i != q->tail; i = wrap(i + 1, q->capacity))
        if (q->items[i] == value)
            return true;
    return false;
}

int32_t int_queue_size(const IntQueue *q)
{
    if (!int_queue_is_valid(q))
        return 0;
    // Also right once the tail has wrapped: head 48 and tail 2 give -46, which wraps to 4 items.
    return wrap(q->tail - q->head, q->capacity);
}

bool int_queue_is_full(const IntQueue *q)
{
    // Validity is tested first because int_queue_size answers 0 for a bad queue, which would pass
    // for full when capacity is 1.
    return int_queue_is_valid(q) && int_queue_size(q) == q->capacity - 1;
}

// ---- repair queue -----------------------------------------------------------------------------

void repair_queue_construct(RepairQueue *q, int32_t capacity)
{
    std::memset(q, 0, sizeof(*q));
    q->capacity = capacity < 0                           ? 0
                  : capacity > REPAIR_QUEUE_MAX_CAPACITY ? REPAIR_QUEUE_MAX_CAPACITY
                                                         : capacity;
    repair_queue_empty(q);
}

void repair_queues_init()
{
    // The queues with capacity 0 take their first ten slots when something is pushed.
    for (int32_t i = 0; i < REPAIR_QUEUE_COUNT; i++)
        repair_queue_construct(&repair_queues[i], i < 5 ? 20 : 0);
}

int32_t repair_queue_push(RepairQueue *q, int32_t value)
{
    if (!repair_queue_is_sound(q))
        return 0;
    if (q->count == q->capacity) {
        if (q->capacity + REPAIR_QUEUE_GROWTH > REPAIR_QUEUE_MAX_CAPACITY)
            return 0;
        // Grow, laying the items out again from index 0 in queue order.
        int32_t ordered[REPAIR_QUEUE_MAX_CAPACITY] = {};
        // Must run before the capacity changes, since the wrapped positions of the old items
        // depend on it.
        for (int32_t i = 0; i < q->count; i++)
            ordered[i] = q->items[wrap(q->head + i, q->capacity)];
        q->capacity += REPAIR_QUEUE_GROWTH;
        std::memcpy(q->items, ordered, sizeof(q->items));
        q->head = 0;
        // Growing from capacity 0 gives tail 9 here, and the step below brings it to 0, level with
        // head.
        q->tail = wrap(q->count - 1, q->capacity);
    }
    q->tail = wrap(q->tail + 1, q->capacity);
    q->items[q->tail] = value;
    q->count++;
    return q->count;
}

int32_t repair_queue_pop(RepairQueue *q)
{
    if (!repair_queue_is_sound(q) || q->count == 0)
        return 0;
    int32_t value = q->items[q->head];
    // Taking the last item moves head one past tail, which is the empty form repair_queue_is_sound
    // expects.
    q->head = wrap(q->head + 1, q->capacity);
    q->count--;
    return value;
}

bool repair_queue_remove(RepairQueue *q, int32_t value)
{
    if (!repair_queue_is_sound(q))
        return false;
    // i and j count places from the head, not array indexes, so the shift works across the wrap.
    // Removing the last item shifts nothing and only draws tail back.
    for (int32_t i = 0; i < q->count; i++) {
        if (q->items[wrap(q->head + i, q->capacity)] != value)
            continue;
        for (int32_t j = i; j + 1 < q->count; j++)
            q->items[wrap(q->head + j, q->capacity)] = q->items[wrap(q->head + j + 1, q->capacity)];
        q->tail = wrap(q->tail - 1, q->capacity);
        q->count--;
        return true;
    }
    return false;
}

void repair_queue_reserve(RepairQueue *q, int32_t n)
{
    // Clamped before the comparison, so asking for 300 on a queue already at 200 leaves its items
    // alone.
    if (n > REPAIR_QUEUE_MAX_CAPACITY)
        n = REPAIR_QUEUE_MAX_CAPACITY;
    if (n <= q->capacity)
        return;
    // Enlarging drops whatever was queued, unlike the growth in repair_queue_push; flag is kept.
    std::memset(q->items, 0, sizeof(q->items));
    q->capacity = n;
    repair_queue_empty(q);
}

void repair_queue_save(const RepairQueue *q, RepairQueueSaved *out)
{
    std::memset(out, 0, sizeof(*out));
    int32_t capacity = q->capacity < 0 ? 0 : q->capacity;
    if (capacity > REPAIR_QUEUE_MAX_CAPACITY)
        capacity = REPAIR_QUEUE_MAX_CAPACITY;
    out->capacity = capacity;
    out->head = wrap(q->head, capacity);
    out->tail = wrap(q->tail, capacity);
    // The count is kept as it is: wrapped by the capacity, a full queue would be saved as an empty one.
    out->count = q->count < 0 ? 0 : q->count > capacity ? capacity : q->count;
    out->flag = q->flag;
    // Slots beyond the capacity stay zero from the memset above.
    std::memcpy(out->items, q->items, sizeof(int32_t) * static_cast<size_t>(capacity));
}

bool repair_queue_load(RepairQueue *q, const RepairQueueSaved *saved)
{
    // Built aside so that q is untouched until the record has passed the check.
    RepairQueue loaded{};
    loaded.flag = saved->flag;
    loaded.head = saved->head;
    loaded.tail = saved->tail;
    loaded.count = saved->count;
    loaded.capacity = saved->capacity;
    // Comes before the items are copied, because the saved capacity sets how many bytes are read.
    if (!repair_queue_is_sound(&loaded)) {
        log_writef("ERR:Saved repair queue refused: count %d, capacity %d, head %d, tail %d", saved->count,
                   saved->capacity, saved->head, saved->tail);
        // Taken out first because repair_queue_construct zeroes the whole queue, flag included.
        int32_t capacity = q->capacity;
        repair_queue_construct(q, capacity);
        return false;
    }
    std::memcpy(loaded.items, saved->items, sizeof(int32_t) * static_cast<size_t>(loaded.capacity));
    if (loaded.capacity == 0)
        repair_queue_empty(&loaded);
    *q = loaded;
    return true;
}
