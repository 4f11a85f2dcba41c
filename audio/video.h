// The video player: Smacker videos shown full screen between screens.
#pragma once

#include <cstdint>

// Prepares the player for a video about to be played (stops music and sound that would play over it).
void video_request();
// When videos are on, opens the file and shows the video screen (19) while it plays; otherwise goes
// straight to next_screen.
void video_play(const char *path, int32_t x, int32_t y, int32_t flags, int32_t next_screen);
