// The per-frame mouse sample in game coordinates with press and release edges, cursors by id, the
// edge-scroll direction and the small back-buffer helpers of start-up and the dialogs.
#pragma once

#include <cstdint>

constexpr int32_t CURSOR_COUNT = 19;

struct MouseState {
    int32_t x; // game coordinates
    int32_t y;
    uint8_t left_held;
    uint8_t right_held;
    uint8_t left_pressed; // edges of this frame
    uint8_t right_pressed;
    uint8_t left_released;
    uint8_t right_released;
    uint8_t moved;
    int32_t still_ms; // milliseconds since the last move
    int32_t last_move_time;
    int32_t previous_x;
    int32_t previous_y;
    uint8_t previous_left;
    uint8_t previous_right;
    int32_t system_x; // the pointer in window pixels
    int32_t system_y;
};
extern MouseState mouse_state;

// Cursor resource numbers by id (the pictures behind them are the program's own).
extern const int32_t cursor_resource_table[CURSOR_COUNT];
// The cursor shown now.
extern int32_t cursor_current;

// Once per frame, after the tick.
void mouse_sample();
// A position in window pixels scaled to the game: value x game size / window size, kept inside the game.
int32_t mouse_scale(int32_t value, int32_t game_size, int32_t window_size);
// Clears this frame's mouse and key flags of the window procedure.
void mouse_clear_frame_flags();
// Clears the left and right release edges of this frame, so that a release already seen does not act again.
void mouse_clear_release_edges();
// Shows cursor id 0..18; any other id shows cursor 0.
void cursor_set(int32_t id);
// Whether the mouse lies in [x, x + w) x [y, y + h).
bool mouse_in_rect(int32_t x, int32_t y, int32_t w, int32_t h);
// 0..7 (0 up, then clockwise) from the window edges and the arrow keys; 8 none.
int32_t edge_scroll_direction();
// Whether the next scroll step could do anything: the view scrolls, the pointer touches a window edge
// or an arrow key asked for a step.
bool edge_scroll_pending();
// The direction of the sides found: 8 when none.
int32_t edge_scroll_direction_of(bool left, bool right, bool up, bool down);
// Greys a rectangle of the back buffer (clipped to it): each channel becomes the mean of the three,
// shifted right by shift.
void backbuffer_rect_to_grey(int32_t x, int32_t y, int32_t w, int32_t h, int32_t shift);
// A framed white box centred on the screen sized for a one-line text (start-up progress).
void gdi_text_box_draw(const char *text);
