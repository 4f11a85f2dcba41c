// Ferry boats and the walkers waiting at ferry landings.
#pragma once

#include "core/int_queue.h"

#include <cstdint>

// Walkers a ferry boat takes across at once.
constexpr int32_t FERRY_PASSENGER_SLOTS = 4;

// The handler of FIG_FERRY_BOAT.
void ferry_boat_action();
// Passenger slots of the boat that hold a figure.
int32_t ferry_boat_passenger_count(int32_t boat_id);
// Passenger slot 0..3 of the boat: a figure id, or -1 / 0 when empty.
int32_t ferry_boat_passenger(int32_t boat_id, int32_t slot);
// Takes up to n walkers queued at the landing aboard, into the boat's empty slots.
void ferry_boat_board(int32_t boat_id, int32_t landing_id, int32_t n);
// Sets the passengers down on the road tile beside the landing. Without a road tile there they stay
// aboard and wait for the next landing.
void ferry_boat_unload(int32_t boat_id, int32_t landing_id);
// One tick of the crossing at the landing's pace: with d above 1 every d-th tick is skipped.
void ferry_boat_advance(int32_t boat_id, int32_t d);

// The queue of a ferry landing, or null when the landing's queue index (from a saved game) does not name
// an in-use, sound queue owned by that landing.
IntQueue *ferry_landing_queue(int32_t landing_id);
// Every figure queued at the landing, and at its partner when it has one, gets back its action and plans
// its route anew.
void ferry_release_queued_figures(int32_t landing_id);
// The same for one landing.
void ferry_landing_release_queue(int32_t landing_id);
// False only for a figure queued at a landing (action 7) that no in-use landing queue holds any more.
bool figure_is_waiting_for_ferry(int32_t figure_id);
// The nearest tile around (*x, *y) with land routing value 0, 2 or 4 and no building, the tile itself
// first; written back when found. False leaves x and y unchanged.
bool map_nearest_free_land_tile(int32_t *x, int32_t *y);

// Whose follower a figure is: a caravan's donkeys follow their caravan, a granary boy its buyer, stones
// and stone pullers their laborer (through at most 8 links). 0 when it follows nobody of that kind.
int32_t figure_leader_of(int32_t figure_id);
// The laborer a stone or puller trails, with the number of links followed (from 1) in *chain.
int32_t figure_follower_laborer(int32_t figure_id, int32_t *chain);
int32_t figure_follower_laborer_of(int32_t figure_id);
