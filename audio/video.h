// The video players: Smacker videos inside the frame loop (screen 19) and the Bink player (screen 74).
#pragma once

#include <cstdint>

constexpr int32_t SCREEN_SMACKER_VIDEO = 19;
constexpr int32_t VIDEO_FILE_NAME_SIZE = 64; // paths up to 63 characters
// Smacker's flag for its first sound track.
constexpr int32_t SMACKER_FLAG_TRACK_1 = 0x2000;

// The one Smacker state.
struct SmackerState {
    int32_t handle; // the open video, 0 none
    int32_t playing;
    char file_name[VIDEO_FILE_NAME_SIZE];
    int32_t local; // the file was found in the start folder
    int32_t x;     // top-left corner of the frame on the screen
    int32_t y;
    int32_t mode; // stored, never read
    int32_t next_screen;
    int32_t buffer_format; // pixel format of the frames: 0 555, 2 565
    int32_t sound_routed;  // the decoder's sound goes through the sound engine (set once)
    int32_t open_flags;    // SMACKER_FLAG_TRACK_1 when the sound track was asked for
    int32_t frame_count;
    int32_t frame_ms;
    int32_t current_frame; // frames handled so far
    uint32_t next_due_ms;
};
extern SmackerState smacker;

// Set by whoever asks for a Smacker video before video_play: 0 none, 1 play, 2 play and redraw after.
extern int32_t video_request;

// 1 when the video opened and screen 19 took over; otherwise the current screen becomes next_screen
// at once (with a redraw for request 2) and the answer is 0. Nothing happens without a request.
int32_t video_play(const char *path, int32_t x, int32_t y, int32_t flags, int32_t next_screen);
// Opens the file and shows its first frame: 1, or 0 when it does not open.
int32_t video_open(const char *path, int32_t x, int32_t y, int32_t mode);
// Decodes the frame that is due into the back buffer: 1 when a frame was handled, 0 when none was due.
// At the last frame the video ends and the next screen follows.
int32_t video_frame_step(int32_t unused);
// The user ends the video: it closes and the next screen follows.
void video_stop();
// Closes the file without changing the screen (the window is destroyed).
void video_close();
// Back to the next screen after the video with a full redraw; the request goes back to 0.
void video_finish();
// Screen 19's name for video_frame_step.
void video_draw_frame(int32_t flag);
// Whether a video is shown outside the frame loop now (no presents of the back buffer meanwhile).
bool video_playing();
// The window procedure's name for video_close.
void video_close_on_destroy();
