// Melee combat: contact when a figure enters a tile, the fight and corpse actions, target checks.
#pragma once

#include <cstdint>

// The attacker meets the figures of the tile whose list starts at first_on_tile; a hostile pair starts
// to fight. The mover calls it at each tile change.
void figure_melee_contact(int32_t attacker_id, int32_t first_on_tile);
// Action 5, every tick of a fighting figure.
void figure_fight_action(int32_t id);
// Action 4: the corpse timer, 128 ticks, then the figure is marked dead.
void figure_corpse_tick(int32_t id);
// True while the figure's target is alive, not dying and still the figure it aimed at.
bool figure_target_valid(int32_t id);
// A missile of the type from tile (x0, y0) towards (x1, y1), its home naming the shooter; 0 when the store
// is full.
int32_t missile_launch(int32_t shooter_id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t type);
// No building, wall or tree stands on the straight line between the two tiles.
bool line_of_flight_clear(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The soldier meets the first figure of each of the eight neighbouring tiles, in direction order, until
// it fights.
void figure_melee_contact_around(int32_t soldier_id);
// Leaves the fight: back to the saved action, with the route freed.
void figure_fight_end(int32_t id);
// A charging soldier strikes the victim (not one of the current city's own).
void figure_charge_hit(int32_t charger_id, int32_t victim_id);
// Directions a and b (0..7) are equal or neighbours.
bool direction_within_one(int32_t a, int32_t b);
// One blow: attack * (20 - defence) / 20 with the defence held to 0..20; 0 for no attack.
int32_t combat_blow_damage(int32_t attack, int32_t defence);
// A charge: attack * ((30 - the charger's own defence) / 20), the division first; 0 for no attack or a
// negative result.
int32_t combat_charge_damage(int32_t attack, int32_t charger_defence);
