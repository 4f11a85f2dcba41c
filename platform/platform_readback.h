// Test seam of the display: what the window shows, read back from the renderer.
#pragma once

#include <cstdint>
#include <vector>

// The window's picture as the last present left it, 0xRRGGBB per pixel, row by row at the window's
// size (written to *width and *height); false when there is no window or the renderer cannot read it.
bool plat_window_read_pixels(std::vector<uint32_t> &out, int *width, int *height);
