// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "monument/monument_draw.h"
#include "monument/monument_labor.h"
#include "monument/monument_slots.h"
#include "monument/monument_tables.h"
#include "monument/obelisk.h"
#include "monument/pyramid.h"
#include "monument/sun_temple.h"
#include "monument/worker_animations.h"
#include "records/scenario_record.h"
#include "sim/pending_trace.h"

void monument_offset_tables_init() {}

void monument_layout_tables_init() {}

void monument_slot_check(int32_t slot)
{
    pending_trace("monument_slot_check", slot);
}

void sun_temple_draw_placement_ghost()
{
    pending_trace("sun_temple_draw_placement_ghost");
}

void mausoleum_draw_placement_ghost()
{
    pending_trace("mausoleum_draw_placement_ghost");
}

void sphinx_stage_restore()
{
    pending_trace("sphinx_stage_restore");
}

int32_t monument_helper_owner(int32_t building_id)
{
    pending_trace("monument_helper_owner", building_id);
    return building_id;
}
