// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "audio/sound.h"
#include "sim/pending_trace.h"

int32_t ambient_channel_counter;

void ambient_channels_update()
{
    pending_trace("ambient_channels_update");
}
