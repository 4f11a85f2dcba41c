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
