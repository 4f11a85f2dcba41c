// The Smacker video player as the shell sees it.
#pragma once

// Whether a video plays now (no presents meanwhile).
bool video_playing();
// The user ends the video.
void video_stop();
// Closes a video still open when the window is destroyed.
void video_close_on_destroy();
