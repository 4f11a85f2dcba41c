// The route pool: 1000 slots of up to 500 direction steps, each slot owned by one figure.
#pragma once

#include <cstdint>

constexpr int ROUTE_POOL_SLOTS = 1000;
constexpr int ROUTE_MAX_STEPS = 500;

// Direction bytes 0..7 per slot; slot 0 is never used. Saved whole with the game, as are the owners.
extern uint8_t route_pool_directions[ROUTE_POOL_SLOTS][ROUTE_MAX_STEPS];
// Figure id per slot, 0 free. An entry whose figure is not alive or no longer names the slot is stale.
extern int16_t route_pool_owners[ROUTE_POOL_SLOTS];

static_assert(sizeof(route_pool_directions) == 500000);
static_assert(sizeof(route_pool_owners) == 2000);

// The steps of this slot, or those of the unused slot 0 when the slot is outside 1..ROUTE_POOL_SLOTS - 1.
uint8_t *route_pool_steps(int slot);

// Releases the figure's route slot: the slot's owner entry is cleared when it names the figure, and the
// figure's route_slot becomes 0.
void figure_route_free(int32_t figure_id);
