// The video players: Smacker videos inside the frame loop (screen 19) and the Bink player (screen 74).
#pragma once

#include <cstdint>

// Set by whoever asks for a Smacker video before video_play: 0 none, 1 play, 2 play and redraw after.
extern int32_t video_request;

// 1 when the video opened and screen 19 took over; otherwise the current screen becomes next_screen
// at once (with a redraw for request 2) and the answer is 0. Nothing happens without a request.
int32_t video_play(const char *path, int32_t x, int32_t y, int32_t flags, int32_t next_screen);
// The start-up chain (screens 68, 64, 65) asks for a redraw itself when no video played; a start-up
// video that ends or is stopped must leave a redraw request too, or the title picture stays undrawn.
// The user ends the video: it closes and the next screen follows.
void video_stop();
// Screen 19: shows the next frame when due; at the end goes to the next screen.
void video_draw_frame(int32_t flag);

// Whether a video plays now (no presents meanwhile).
bool video_playing();
// Closes a video still open when the window is destroyed.
void video_close_on_destroy();
