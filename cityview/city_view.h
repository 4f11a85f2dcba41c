// The city view: its frame, orientation, camera and bounds, and the developer overlays.
#pragma once

#include "cityview/dev_overlay.h"

#include <cstdint>

// Moves the camera one step (0 up, 2 right, 4 down, 6 left, odd diagonal, 8 none) and clamps it.
void camera_scroll(int32_t direction);
// Draws the city at the camera of map_view_record.
void city_view_draw();
// One city frame with the camera's top-left cell and the map's first-tile offset.
void city_view_draw_frame(int32_t camera_column, int32_t camera_row, int32_t map_first_tile);
void construction_ghost_draw_cost();
// The footprint and tops passes of the active information overlay.
void overlay_footprint_pass();
void overlay_tops_pass();
// The problem flags last computed for a building by the problem overlay (0 for a bad id).
int32_t building_problem_flags(int32_t building_id);
// The screen position at which the tile's picture is drawn for the current orientation and camera.
void city_view_tile_to_screen(int32_t x, int32_t y, int32_t *screen_x, int32_t *screen_y);
// Orientation the city is seen from: 0, 2, 4 or 6. A name for map_view_record.orientation, which is
// saved with the map view and read by the pattern matcher, so a turn reaches every reader at once.
extern int32_t &view_orientation;

// Recomputes the camera's scroll bounds; run at the end of each view quarter turn.
void camera_bounds_compute();
