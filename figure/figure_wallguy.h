// Tower sentries walking the walls.
#pragma once

#include <cstdint>

// Moves every wall guard standing on a tile the wall routing grid now blocks.
void figure_wallguys_relocate();
// A wall or tower was destroyed: every living sentry within one tile of (x, y) ends.
void wallguys_remove_near(int32_t x, int32_t y);

// While sentries are wanted, the first staffed stone tower on the building's road network without a
// sentry gets one from the building's road tile (search_result_tile); true when one was sent.
bool wallguy_send_to_tower(int32_t building_id);

// The handler of FIG_WALLGUY, with its two steps: the spot on the wall it walks to next (true, the spot in
// search_result_tile; the tower's patrol direction turns on) and the look-out for enemies in range.
bool wallguy_patrol_spot(int32_t sentry);
void wallguy_enemy_check(int32_t sentry);
