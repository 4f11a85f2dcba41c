// The city view: the frame of the map, the camera and the developer overlays.
#pragma once

#include <cstdint>

// Moves the camera one step (0 up, 2 right, 4 down, 6 left, odd diagonal, 8 none) and clamps it.
void camera_scroll(int32_t direction);
void city_view_draw();
void construction_ghost_draw_cost();
// The developer overlays 1..4 of the city screen.
void dev_overlay_draw(int32_t overlay);
void dev_overlay_network_label_draw();
