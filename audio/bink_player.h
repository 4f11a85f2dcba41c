// The second video player (intro video), made for the main window.
#pragma once

void bink_player_create();
void bink_player_destroy();
bool bink_player_exists();
// While a video plays every window message goes to the system's default handling.
bool bink_player_playing();
// Plays the video at (x, y) to its end.
void bink_player_play(const char *path, int x, int y);
// Screen 74: copies the current frame of the video to the screen.
void bink_player_draw_frame();
// Stops the video and returns to the remembered screen with a full redraw.
void bink_player_stop();
