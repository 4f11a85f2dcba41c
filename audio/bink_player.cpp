// The Bink player: a blocking playback loop with its own message pump, under screen 74.
#include "audio/bink_player.h"

#include "audio/sound.h"
#include "core/file_io.h"
#include "core/log.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "shell/display.h"
#include "shell/screen_dispatch.h"
#include "sim/city_warning.h"

#include <cstdio>
#include <memory>

namespace
{

// Plays one video at a time inside a call that returns when the video is over. play finds and
// opens the file, remembers the current screen and enters run, which decodes, shows and times the
// frames while reading window messages itself. stop brings back the remembered screen, ends the
// sound and closes the file. The free functions forward to this one owned player, and those that
// act on a video do nothing while no player exists.
std::unique_ptr<BinkPlayer> player;

constexpr int32_t BINK_RESOLUTION_MODE = 1; // 640 x 480 in full screen
constexpr uint32_t BINK_PUMP_SLEEP_MS = 1;

// The display's resolution change without the question whether to keep it: the player puts the mode
// back itself when the video ends.
void switch_resolution(int32_t mode)
{
    // The same order as the resolution keys use: display down, new mode, new layouts, display up,
    // with the flag held throughout.
    display_restarting = 1;
    ddraw_end(1);
    display_resolution_switch(mode);
    display_layout_refresh();
    city_warning_layout_reset();
    ddraw_restart();
    display_restarting = 0;
    screen_redraw_request = 1;
}

} // namespace

BinkPlayer::BinkPlayer()
    : return_screen(0), stopped(1), handle(0), x(0), y(0), width(0), height(0), frame_count(0), frame_ms(0),
      current_frame(0)
{
}

BinkPlayer::~BinkPlayer()
{
    close();
}

// Clears the handle, which is how play and draw_frame tell that no file is open. It also runs with
// handle 0, for example from the destructor after stop, so plat_video_close has to accept 0.
void BinkPlayer::close()
{
    plat_video_close(handle);
    handle = 0;
}

// On failure the current screen is unchanged, but the sound streams have already been stopped and
// a video that was open has been closed.
bool BinkPlayer::play(const char *path, int32_t px, int32_t py)
{
    if (handle)
        close();
    if (sound_engine_up) {
        sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
        sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
        sound_engine.stop_stream(SOUND_CHANNEL_SPEECH);
    }
    if (!path)
        return false;
    char file[300];
    std::snprintf(file, sizeof file, "%s", path);
    // Opened just to see whether the file exists. If not, the same path is tried from the root of
    // the data drive.
    if (FILE *f = file_open(path, "rb"))
        std::fclose(f);
    else
        std::snprintf(file, sizeof file, "%c:\\%s", settings_record.data_drive, path);
    char host[1024];
    PlatVideoInfo info{};
    // Starts as true so that a path that cannot be resolved counts as missing; the log line is
    // kept for files that exist but are refused.
    bool missing = true;
    if (file_host_path(file, host, sizeof host))
        handle = plat_video_open(host, &info, &missing);
    if (!handle) {
        if (!missing)
            log_writef("ERR:BIK %s refused: %s", path, plat_last_error());
        std::fputs("Unable to load BINK!\n", stderr);
        return false;
    }
    width = info.width;
    height = info.height;
    frame_count = info.frame_count;
    frame_ms = info.frame_ms;
    current_frame = 0;
    if (sound_engine_up)
        sound_engine.video_sound_play(plat_video_sound(handle));
    // Must be saved before the screen changes, since stop goes back to it.
    return_screen = current_screen_id;
    current_screen_id = SCREEN_BINK_VIDEO;
    stopped = 0;
    screen_redraw_request = 0;
    x = px;
    y = py;
    run();
    return true;
}

void BinkPlayer::run()
{
    display_clear_surfaces();
    const bool full_screen = settings_record.full_screen != 0;
    // Read before the switch, so the way back does not depend on what the switch stores in the
    // settings.
    const int32_t remembered_mode = settings_record.resolution_mode;
    if (full_screen && remembered_mode != BINK_RESOLUTION_MODE)
        switch_resolution(BINK_RESOLUTION_MODE);
    // Centred whatever position play was given; a video larger than the screen is clipped to it.
    x = (display_state.width - width) / 2;
    y = (display_state.height - height) / 2;
    plat_cursor_show(false);
    // Due times are added up from here instead of from the last frame. With 100 ms frames and a
    // start at 1000 they are 1100, 1200, 1300, so a late frame shortens the next wait and the
    // video keeps its pace.
    uint32_t next_due = plat_time_ms();
    bool ended = false;
    while (!ended && !stopped && current_frame < frame_count) {
        if (!plat_video_decode_frame(handle, display_state.pixels, display_state.width, display_state.height,
                                     display_state.pitch, x, y, display_state.pixel_format_mode)) {
            log_write("ERR: Bink error: ", "frame does not decode", 0);
            break;
        }
        current_frame++;
        draw_frame();
        next_due += static_cast<uint32_t>(frame_ms);
        // The body runs at least once per frame, so the user can still end a video whose decoding
        // is running late.
        do {
            PlatMessage m;
            while (!ended && plat_peek_message(&m, true)) {
                if (m.type == PLAT_MSG_KEYDOWN || m.type == PLAT_MSG_SYSKEYDOWN ||
                    m.type == PLAT_MSG_LBUTTONDOWN) {
                    ended = true;
                } else if (m.type == PLAT_MSG_CLOSE || m.type == PLAT_MSG_QUIT) {
                    // The main loop closes the program once the video is gone.
                    plat_post_message(m);
                    ended = true;
                }
            }
            // The signed difference keeps the comparison right when the millisecond counter wraps:
            // due at 5 with the clock 10 ms earlier gives -10, still waiting.
            if (!ended && static_cast<int32_t>(plat_time_ms() - next_due) < 0)
                plat_sleep_ms(BINK_PUMP_SLEEP_MS);
        } while (!ended && static_cast<int32_t>(plat_time_ms() - next_due) < 0);
    }
    // Reached after the last frame, an abort or a decoding error alike. The file is closed before
    // the display is restarted in the remembered mode.
    stop();
    if (full_screen && remembered_mode != BINK_RESOLUTION_MODE)
        switch_resolution(remembered_mode);
    plat_cursor_show(true);
}

bool BinkPlayer::draw_frame()
{
    if (!handle || stopped)
        return false;
    if (display_state.pixels)
        plat_present(display_state.pixels, display_state.width, display_state.height, display_state.pitch,
                     true);
    return true;
}

// Also ends a running loop, because run tests stopped before the next frame.
bool BinkPlayer::stop()
{
    stopped = 1;
    current_screen_id = static_cast<uint8_t>(return_screen);
    screen_redraw_request = 1;
    // The sound was obtained from the open video, so it is stopped before the handle is closed.
    sound_engine.video_sound_stop();
    close();
    return true;
}

// A second call keeps the existing player.
void bink_player_create()
{
    if (!player)
        player = std::make_unique<BinkPlayer>();
}

void bink_player_destroy()
{
    if (player)
        player->close();
    player.reset();
}

bool bink_player_exists()
{
    return player != nullptr;
}

BinkPlayer *bink_player()
{
    return player.get();
}

bool bink_player_playing()
{
    return player && !player->stopped;
}

void bink_player_play(const char *path, int px, int py)
{
    if (player)
        player->play(path, px, py);
}

void bink_player_draw_frame()
{
    if (player)
        player->draw_frame();
}

void bink_player_stop()
{
    if (player)
        player->stop();
}
