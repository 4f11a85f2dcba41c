// Gatehouses: buildings of several pieces that stand across a road.
#pragma once

#include <cstdint>

// Takes every piece of the gatehouse off the map.
void gatehouse_remove_tiles(int32_t id);
// Fire or collapse of a large stone gatehouse: its own destruction to rubble.
void gatehouse_to_rubble(int32_t id);
// The statues of a large stone gatehouse by its orientation and the map orientation, at a tile's screen
// position (tinted red while it is being removed).
void large_gatehouse_extras_draw(int32_t building_id, int32_t x, int32_t y);
// The placement ghost of the stone gatehouses (171, 202); the R key toggles their two layouts.
void ghost_draw_types_171_202(int32_t type);
// Placement of a large stone gatehouse at (x, y) with the rotation r: the site test, the preview's
// footprint marks and the set-up of its pieces.
bool gatehouse_placement_check(int32_t x, int32_t y, int32_t r);
void gatehouse_preview_check(int32_t x, int32_t y, int32_t r);
void gatehouse_map_setup(int32_t id);
