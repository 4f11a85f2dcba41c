// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "audio/sound.h"
#include "audio/video.h"
#include "sim/pending_trace.h"

SoundEngine sound_engine;
int32_t sound_engine_up;

int32_t SoundEngine::play_stream(const char *, int32_t channel, int32_t)
{
    return channel > 2 ? -1 : 1;
}

void SoundEngine::stop_stream(int32_t) {}

bool SoundEngine::stream_playing(int32_t)
{
    return false;
}

void sound_play_effect(int32_t) {}

void video_request()
{
    pending_trace("video_request");
}

void video_play(const char *, int32_t x, int32_t, int32_t, int32_t)
{
    pending_trace("video_play", x);
}
