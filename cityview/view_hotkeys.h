// The city view's state the keyboard reaches: rotation, overlays and the camera for the bookmarks.
#pragma once

#include <cstdint>

// The overlay shown (0 none) and the one the space key brings back.
extern int32_t overlay_id;
extern int32_t overlay_id_previous;

// Orientation 0 (param 0), previous (1) or next (2).
void view_rotate_button(int32_t param);
// The '[' (1) and ']' (0) keys: a quarter turn to the previous or the next orientation.
void view_rotate_key(int32_t direction);
// Grid offset of the tile in the view's centre cell; -1 when the centre shows no tile.
int32_t camera_grid_offset();
// Centres the camera on the tile (row kept even), marks the view as moved and clamps; a tile that no
// cell shows leaves the camera alone.
void city_view_go_to(int32_t grid_offset);
