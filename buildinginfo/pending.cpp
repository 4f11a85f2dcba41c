// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "buildinginfo/building_info.h"
#include "sim/pending_trace.h"

void monument_page_draw(int32_t type)
{
    pending_trace("monument_page_draw", type);
}
