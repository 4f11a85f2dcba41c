// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/mouse.h"
#include "sim/pending_trace.h"

void mouse_clear_release_edges()
{
    pending_trace("mouse_clear_release_edges");
}
