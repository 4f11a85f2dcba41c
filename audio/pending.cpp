// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "audio/sound.h"
#include "audio/video.h"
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
