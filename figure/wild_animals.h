// The wild animals' tick: prey that graze, grow alert, warn each other and flee; predators that rest,
// wander, swim, hunt and return to their herd (handlers in figure_handlers.h).
#pragma once

#include <cstdint>

// Action states of the animals beyond the shared ones.
constexpr uint8_t ANIMAL_ACTION_START = 8;      // choose what to do next
constexpr uint8_t ANIMAL_ACTION_WALK = 9;       // predators: to a new spot
constexpr uint8_t ANIMAL_ACTION_WALK_PREY = 10; // prey: to a new spot
constexpr uint8_t ANIMAL_ACTION_SHOT = 12;      // lies 500 ticks, then dies
constexpr uint8_t ANIMAL_ACTION_HUNT_WALK = 13; // predators: walking and looking for prey
constexpr uint8_t ANIMAL_ACTION_ALERT = 14;     // prey: a threat within 6 tiles
constexpr uint8_t ANIMAL_ACTION_WARNED = 15;    // prey: a herd mate is alert or fleeing
constexpr uint8_t ANIMAL_ACTION_FLEEING = 16;   // prey: running from a threat
constexpr uint8_t ANIMAL_ACTION_FLEEING_FAR = 17;
constexpr uint8_t ANIMAL_ACTION_REST = 18;      // grazing or resting
constexpr uint8_t ANIMAL_ACTION_REST_2 = 19;    // prey, hyena: the other pose; crocodile, hippo: swimming
constexpr uint8_t ANIMAL_ACTION_LOOK = 20;      // predators: looking for prey
constexpr uint8_t ANIMAL_ACTION_CHASE = 21;     // predators: after the prey in destination_building
constexpr uint8_t ANIMAL_ACTION_RETURN = 23;    // predators: back to the herd after a hunt
constexpr uint8_t ANIMAL_ACTION_APPEARING = 24; // hidden until wait_ticks runs out
constexpr uint8_t ANIMAL_ACTION_HIPPO_HUNT = 25;
constexpr uint8_t ANIMAL_ACTION_WALLOW = 26;

// Index 0..15 of a free spot of the grazing layout round (cx, cy), trying from start on and wrapping:
// reachable from (fx, fy) by the animal's land search, without a figure, passable for the herd kind.
// -1 when none of the 16 is.
int32_t herd_spot_choose(int32_t cx, int32_t cy, int32_t start, int32_t fx, int32_t fy, int32_t prey);
// Prey: the fear of threats and fleeing herd mates; true when it took over this tick.
bool prey_fear_update(int32_t id);
// Predators: counts towards the next look and looks for prey within the hunting radius; true when a chase
// began.
bool predator_hunt_check(int32_t id);
// The neighbour tile the prey flees to from the threat, in (out_x, out_y); false when none is open.
bool flee_tile(int32_t id, int32_t threat_id, int32_t *out_x, int32_t *out_y);
// Enter a state with its timers, and the weighted choice of the next state.
void croc_set_action(int32_t id, int32_t action);
void hippo_set_action(int32_t id, int32_t action);
void croc_choose_action(int32_t id);
void hippo_choose_action(int32_t id);
// The hippo looks for prey within twice its hunting radius; with none it chooses another state.
void hippo_hunt(int32_t id);
