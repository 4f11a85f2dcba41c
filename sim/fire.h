// Fire and collapse: the daily risks, buildings burning to ruins or collapsing to rubble, burning ruins
// spreading fire downwind, the list of burning ruins the fire fighters search, and destruction of what
// stands on a tile.
#pragma once

#include <cstdint>

// A risk that reaches this strikes: the building collapses (damage) or catches fire (fire_risk).
constexpr int32_t FIRE_COLLAPSE_LIMIT = 1000;
// A ruin burns out to rubble at the update after its burn counter passes this; a fire fighter's spray
// sets the counter to it.
constexpr int16_t RUIN_BURN_OUT = 32;
constexpr int32_t BURNING_RUINS_MAX = 500;
// Messages of a fire and of a collapse, and their per-kind slots of the message throttles.
constexpr int32_t MESSAGE_FIRE = 111;
constexpr int32_t MESSAGE_COLLAPSE = 112;
constexpr int32_t THROTTLE_FIRE = 0;
constexpr int32_t THROTTLE_COLLAPSE = 1;
// Months a fire or collapse message waits before the next one of its kind may pop up.
constexpr int32_t FIRE_COLLAPSE_POPUP_MONTHS = 12;
// Wall-clock milliseconds within which a second message of the same kind comes without its alert.
constexpr uint32_t FIRE_COLLAPSE_ALERT_MS = 15000;

// Set by the scenario: while 1 the daily fire and collapse update does nothing.
extern int32_t fire_collapse_disabled;

// The burning ruins of the last update, in id order, for the fire fighters' search. Saved with a game.
extern int16_t burning_ruin_list[BURNING_RUINS_MAX];
extern int32_t burning_ruin_count;
// Ruins the last update could not list because the list was full and its last entry had a fire fighter
// on the way.
extern int32_t burning_ruins_dropped;
// Distance (larger of the x and y distances) of the ruin the last search found, 10000 when none.
extern int32_t burning_ruin_distance;

// Forgets the wall-clock times of the last fire and collapse messages: the next message of each kind
// comes with its alert.
void fire_collapse_messages_reset();

// Tick 43: ruins burn down and turn to rubble, burning ones spread fire downwind, and the list of burning
// ruins is made anew.
void burning_ruins_update();
// Tick 44: collapse and fire risks rise; buildings whose risk reaches the limit collapse or burn.
void building_fire_collapse_update();
// Burning ruins at the last update of the list; no fire search runs while it is 0.
int32_t burning_ruins_count();
// The nearest listed burning ruin that is connected to the roads and that no fire fighter has taken
// (larger of the x and y distances), else the nearest taken one within 2 tiles; 0 when none.
int32_t burning_ruin_find_nearest(int32_t x, int32_t y);
// True while the ruin's fire fighter is alive and still heading for it.
bool burning_ruin_taken(int32_t ruin_id);

// False for the monuments, which never burn; true for every other type.
bool building_can_burn(int32_t building_id);
// Every part of a multi-part building, from its main part along the chain, burns to ruins.
void building_burn_all_parts(int32_t building_id);
// Every other part of the building's chain (at most 144 steps each way) burns to ruins (burn 1) or goes
// to rubble (burn 0).
void building_parts_destroy(int32_t building_id, int32_t burn);
// An attacker strikes the tile: its damage counter rises by 1 and what stands there is destroyed when the
// counter passes limit.
void building_damage_tile(int32_t grid_offset, int32_t limit);
// Destroys what stands on the tile: the building with all its parts goes to rubble with explosions, a
// mansion or palace takes money with it, a wall tile becomes rubble; routing is rebuilt around it.
void building_destroy_at_tile(int32_t x, int32_t y, int32_t grid_offset);
