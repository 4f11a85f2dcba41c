// Enemy armies on the map: their targets among the city's buildings.
#pragma once

#include <cstdint>

// The building in use that stands first in the armies' list of targets, its tile left in
// search_result_tile; 0 when none. Rioters march on it too.
int32_t formation_army_first_priority_building();
// The armies' half-day update: targets, phases and the strength grid.
void formation_armies_update();
// Clears every invasion's army state and the army counters (new game).
void invasion_armies_clear();
// Legions' strength per tile, rebuilt every fifth army update.
extern uint8_t military_strength_grid[228 * 228];
// The strength grid rebuilt from the legions ids 1..6.
void military_strength_grid_update();
// The reached tile of the highest strength within r of (x, y), in search_result_tile; false when none.
bool military_strength_best_tile(int32_t x, int32_t y, int32_t r);
// The army's target building from its attack list, else the fallback list; false when none is reached.
bool formation_army_choose_target(int32_t id);
// Formation id's target: the reached building in use nearest the natives' chief, their village, the
// mission, storage yards and forts left out. Record 0 (the natives' shared target) floods from the chief's
// hut, any other from its anchor. The target is left as it was when no building is reached.
void formation_army_nearest_building(int32_t id);
// A god's bane on the enemies: up to the city's count of them die at once.
void formation_armies_divine_strike();
// The army words of invasion event e zeroed: its launch starts them afresh.
void invasion_army_state_reset(int32_t event);
