// The developer overlays of the city screen: counters of the route searches, the figure loop and the
// frame rate, an inspection of the tile under the cursor and the largest road networks, and the label
// of the road network under the cursor. Shown only while the developer display flag (F12) is on.
#pragma once

#include <cstdint>

// The overlay page that labels the road network under the cursor; the settings start on it.
constexpr int32_t DEV_OVERLAY_PAGE_ROAD_NETWORK = 16;
constexpr int32_t DEV_OVERLAY_COUNT = 4;
// The overlay that the editor shows: the tile under the cursor.
constexpr int32_t DEV_OVERLAY_TILE = 3;

// The four values of the frame timer that the overlays show: frames counted in the running window, the
// window's start (frame ms), the window's length in seconds and the frames per second it last measured.
struct DevFrameTimer {
    int32_t frames;
    int32_t window_start_ms;
    int32_t window_seconds;
    int32_t frames_per_second;
};
extern DevFrameTimer dev_frame_timer;

// Start-up values: 0, 0, 1 and 0.
void dev_frame_timer_reset();
// Counts the city screen's frames; each window of window_seconds gives the frames per second.
void frame_timer_update();
// Draws developer overlay 1..4 over the city view; nothing while the developer display is off.
void dev_overlay_draw(int32_t overlay);
// The label of the road network under the cursor, while the developer display shows its page.
void dev_overlay_network_label_draw();
// The overlay's rows as text (for drawing and for tests); empty for an overlay outside 1..4.
int32_t dev_overlay_rows(int32_t overlay, char rows[][64], int32_t max_rows);
