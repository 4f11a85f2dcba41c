// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "audio/bink_player.h"
#include "audio/sound.h"
#include "audio/video.h"
#include "platform/platform.h"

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

bool video_playing()
{
    return false;
}
void video_stop() {}
void video_close_on_destroy() {}
#include "sim/pending_trace.h"

void sound_play_effect(int32_t) {}

void video_request()
{
    pending_trace("video_request");
}

void video_play(const char *, int32_t x, int32_t, int32_t, int32_t)
{
    pending_trace("video_play", x);
}
