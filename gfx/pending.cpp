// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "gfx/sprite_archive.h"
#include "gfx/ui_buttons.h"
#include "sim/pending_trace.h"

void monument_archive_load_extra()
{
    pending_trace("monument_archive_load_extra");
}

void monument_archives_load_sphinx()
{
    pending_trace("monument_archives_load_sphinx");
}
