// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/screen_dispatch.h"
#include "audio/bink_player.h"
#include "audio/sound.h"
#include "audio/video.h"
#include "platform/platform.h"
#include "sim/pending_trace.h"

int32_t video_request;

void video_stop()
{
    pending_trace("video_stop");
}

void video_draw_frame(int32_t flag)
{
    pending_call("video_draw_frame", flag);
}

SoundEngine sound_engine;
MusicPlayer music_player;
int32_t sound_engine_up;
int32_t stream_fade_request[SOUND_CHANNEL_COUNT];
int32_t ambient_channel_counter;

void ambient_channels_update()
{
    pending_trace("ambient_channels_update");
}

void ambient_loop_update()
{
    pending_trace("ambient_loop_update");
}

void city_ambient_effect_random()
{
    pending_trace("city_ambient_effect_random");
}

void sound_stream_fade_step(int32_t channel)
{
    pending_call("sound_stream_fade_step", channel);
}

int32_t SoundEngine::play_stream(const char *, int32_t channel, int32_t loop_count)
{
    pending_call("SoundEngine::play_stream", channel, loop_count);
    return 1;
}

void SoundEngine::stop_stream(int32_t channel)
{
    pending_call("SoundEngine::stop_stream", channel);
}

bool SoundEngine::stream_playing(int32_t channel)
{
    return pending_call("SoundEngine::stream_playing", channel) != 0;
}

void MusicPlayer::update()
{
    pending_trace("MusicPlayer::update");
}

void bink_player_draw_frame()
{
    pending_trace("bink_player_draw_frame");
}

void bink_player_stop()
{
    pending_trace("bink_player_stop");
}

// No video player yet: every video is one that cannot be played, so the screen moves on at once.
int32_t video_play(const char *, int32_t x, int32_t y, int32_t, int32_t next_screen)
{
    pending_call("video_play", x, y, next_screen);
    if (video_request == 0)
        return 0;
    current_screen_id = static_cast<uint8_t>(next_screen);
    if (video_request == 2)
        screen_redraw_request = 1;
    return 0;
}

void bink_player_create() {}
void bink_player_destroy() {}
bool bink_player_exists()
{
    return false;
}
bool bink_player_playing()
{
    return false;
}
void bink_player_play(const char *, int, int) {}

bool sound_startup()
{
    return plat_audio_open();
}
void sound_shutdown()
{
    plat_audio_close();
}
void sound_streams_stop() {}
void sound_play_effect(int32_t) {}

void sound_play_figure_action(int32_t figure_id, int32_t kind, int32_t action)
{
    pending_call("sound_play_figure_action", figure_id, kind, action);
}

bool video_playing()
{
    return false;
}
void video_close_on_destroy() {}

void ambient_channels_init()
{
    pending_trace("ambient_channels_init");
}

void ambient_channels_reset()
{
    pending_trace("ambient_channels_reset");
}
