// The second video player (the introduction and the campaign's period videos): plays a Bink file to its
// end in a loop of its own under screen 74, centred, ending on a key press or a left click.
#pragma once

#include <cstdint>

constexpr int32_t SCREEN_BINK_VIDEO = 74;

class BinkPlayer
{
  public:
    BinkPlayer();
    ~BinkPlayer();
    BinkPlayer(const BinkPlayer &) = delete;
    BinkPlayer &operator=(const BinkPlayer &) = delete;

    // True when the file opened (it was then played to its end or to the user's abort).
    bool play(const char *path, int32_t x, int32_t y);
    void run();
    // Copies the current frame to the screen; false without a file or once stopped.
    bool draw_frame();
    bool stop();
    // Closes the file without touching the screen.
    void close();

    int32_t return_screen;
    uint8_t stopped;
    int32_t handle;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t frame_count;
    int32_t frame_ms;
    int32_t current_frame;
};

// The player made with the main window.
void bink_player_create();
void bink_player_destroy();
bool bink_player_exists();
BinkPlayer *bink_player();
// While a video plays every window message goes to the system's default handling.
bool bink_player_playing();
// Plays the video at (x, y) to its end.
void bink_player_play(const char *path, int x, int y);
// Screen 74: copies the current frame of the video to the screen.
void bink_player_draw_frame();
// Stops the video and returns to the remembered screen with a full redraw.
void bink_player_stop();
