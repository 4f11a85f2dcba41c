// The Smacker player: start-up, victory and message videos decoded frame by frame into the back buffer
// during the frame loop, on screen 19.
#include "audio/video.h"

#include "audio/bink_player.h"
#include "audio/sound.h"
#include "core/file_io.h"
#include "core/log.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "shell/display.h"
#include "shell/screen_dispatch.h"

#include <climits>
#include <cstdio>
#include <cstring>

SmackerState smacker;
int32_t video_request;

namespace
{

// A player far behind (the program stalled) starts its timing again instead of racing to catch up.
constexpr uint32_t VIDEO_LATE_RESET_MS = 1000;

void log_memory()
{
    const uint64_t bytes = plat_memory_available();
    const int32_t shown =
        bytes >= static_cast<uint64_t>(INT32_MAX) ? INT32_MAX - 1 : static_cast<int32_t>(bytes);
    log_write("MEM:Max alloc after = ", nullptr, shown + 1);
}

// Closes the file and its sound; the working folder goes back to the start folder.
void close_file()
{
    if (!smacker.local)
        data_dir_enter_alternate(smacker.file_name);
    plat_video_close(smacker.handle);
    smacker.handle = 0;
    sound_engine.video_sound_stop();
    data_dir_restore();
}

} // namespace

int32_t video_play(const char *path, int32_t x, int32_t y, int32_t flags, int32_t next_screen)
{
    if (video_request == 0)
        return 0;
    smacker.next_screen = next_screen;
    if (video_open(path, x, y, flags)) {
        current_screen_id = SCREEN_SMACKER_VIDEO;
        return 1;
    }
    current_screen_id = static_cast<uint8_t>(next_screen);
    if (video_request == 2)
        screen_redraw_request = 1;
    return 0;
}

int32_t video_open(const char *path, int32_t x, int32_t y, int32_t mode)
{
    // A video opened while another still plays (a message's video over a running one) replaces it: the
    // old file is closed first, or its decoder slot would stay taken for the rest of the session and,
    // after a few such, no video could open again.
    if (smacker.handle)
        close_file();
    smacker.playing = 0;
    if (!smacker.sound_routed)
        smacker.sound_routed = 1;
    log_write("OK :SMK starting smack ", path, 0);
    smacker.x = x;
    smacker.y = y;
    smacker.mode = mode;
    smacker.handle = 0;
    smacker.buffer_format =
        display_state.pixel_format_mode == PIXEL_FORMAT_565 ? PLAT_PIXEL_565 : PLAT_PIXEL_555;
    std::snprintf(smacker.file_name, sizeof smacker.file_name, "%s", path ? path : "");
    if (!path || std::strlen(path) >= sizeof smacker.file_name) {
        log_write("ERR:SMK Could not open ", smacker.file_name, 0);
        log_memory();
        return 0;
    }
    smacker.local = file_exists_local(smacker.file_name) ? 1 : 0;
    if (!smacker.local)
        data_dir_enter_alternate(smacker.file_name);
    const bool track = sound_engine.has_driver() && (smacker.next_screen == 65 || smacker.next_screen == 60 ||
                                                     settings_record.effects_enabled);
    smacker.open_flags = track ? SMACKER_FLAG_TRACK_1 : 0;
    char host[1024];
    PlatVideoInfo info{};
    bool missing = false;
    if (file_host_path(smacker.file_name, host, sizeof host))
        smacker.handle = plat_video_open(host, &info, &missing);
    if (!smacker.handle) {
        data_dir_restore();
        if (!missing)
            log_writef("ERR:SMK %s refused: %s", smacker.file_name, plat_last_error());
        log_write("ERR:SMK Could not open ", smacker.file_name, 0);
        log_memory();
        return 0;
    }
    smacker.frame_count = info.frame_count;
    smacker.frame_ms = info.frame_ms;
    smacker.current_frame = 0;
    if (track)
        sound_engine.video_sound_play(plat_video_sound(smacker.handle));
    display_present(1);
    smacker.playing = 1;
    smacker.next_due_ms = plat_time_ms();
    video_frame_step(0);
    data_dir_restore();
    return 1;
}

int32_t video_frame_step(int32_t)
{
    if (!smacker.playing || !smacker.handle)
        return 0;
    const uint32_t now = plat_time_ms();
    if (static_cast<int32_t>(now - smacker.next_due_ms) < 0)
        return 0;
    // The back buffer stands for the locked surface: without one the frame is decoded but not drawn.
    const bool decoded = plat_video_decode_frame(smacker.handle, display_state.pixels, display_state.width,
                                                 display_state.height, display_state.pitch, smacker.x,
                                                 smacker.y, smacker.buffer_format);
    smacker.current_frame++;
    smacker.next_due_ms += static_cast<uint32_t>(smacker.frame_ms);
    if (static_cast<int32_t>(now - smacker.next_due_ms) > static_cast<int32_t>(VIDEO_LATE_RESET_MS))
        smacker.next_due_ms = now + static_cast<uint32_t>(smacker.frame_ms);
    if (decoded && smacker.current_frame < smacker.frame_count)
        return 1;
    if (!decoded)
        log_write("ERR:SMK frame does not decode in ", smacker.file_name, smacker.current_frame + 1);
    close_file();
    log_write("OK :SMK natural end of ", smacker.file_name, 0);
    log_memory();
    video_finish();
    return 1;
}

void video_stop()
{
    if (!smacker.playing)
        return;
    close_file();
    log_write("OK :SMK user ends ", smacker.file_name, 0);
    log_memory();
    video_finish();
}

void video_close()
{
    if (!smacker.playing)
        return;
    close_file();
    smacker.playing = 0;
}

void video_finish()
{
    current_screen_id = static_cast<uint8_t>(smacker.next_screen);
    smacker.playing = 0;
    // Every ended video leaves a full redraw: the screens after the start-up videos draw their picture
    // only on one, so without it the title would stay black after the credits (request 1).
    screen_redraw_request = 1;
    video_request = 0;
}

void video_draw_frame(int32_t flag)
{
    video_frame_step(flag);
}

bool video_playing()
{
    // The Smacker player draws into the back buffer, which the frame presents; only the Bink player
    // writes to the screen itself.
    return bink_player_playing();
}

void video_close_on_destroy()
{
    video_close();
}
