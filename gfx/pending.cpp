// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "gfx/anim_counters.h"
#include "gfx/ui_buttons.h"
#include "sim/pending_trace.h"

void anim_counters_tick()
{
    pending_trace("anim_counters_tick");
}
