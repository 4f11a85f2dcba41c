// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "audio/sound.h"
#include "sim/pending_trace.h"
#include "app/screen_dispatch.h"
#include "audio/bink_player.h"
#include "audio/video.h"
#include "platform/platform.h"

int32_t ambient_channel_counter;

void ambient_channels_update()
{
    pending_trace("ambient_channels_update");
}

void ambient_channels_init()
{
    pending_trace("ambient_channels_init");
}

void ambient_channels_reset()
{
    pending_trace("ambient_channels_reset");
}
