// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "monument/monument_draw.h"
#include "monument/monument_labor.h"
#include "monument/monument_slots.h"
#include "monument/monument_tables.h"
#include "monument/obelisk.h"
#include "monument/pyramid.h"
#include "monument/sun_temple.h"
#include "records/scenario_record.h"
#include "sim/pending_trace.h"

void monument_offset_tables_init() {}

void monument_layout_tables_init() {}

void monument_slot_check(int32_t slot)
{
    pending_trace("monument_slot_check", slot);
}

void pyramid_complex_piece_act(int32_t mode, int32_t, int32_t, int32_t)
{
    pending_trace("pyramid_complex_piece_act", mode);
}

int32_t mausoleum_progress(int32_t building_id)
{
    return pending_call("mausoleum_progress", building_id);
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

void mausoleum_create(int32_t x, int32_t y, int32_t main_building_id)
{
    pending_call("mausoleum_create", x, y, main_building_id);
}

void mausoleum_part_place_images(int32_t building_id)
{
    pending_trace("mausoleum_part_place_images", building_id);
}

void mausoleum_images_refresh(int32_t building_id)
{
    pending_trace("mausoleum_images_refresh", building_id);
}

int32_t mausoleum_site_is_free(int32_t grid_offset)
{
    return pending_call("mausoleum_site_is_free", grid_offset);
}

void pyramid_complex_clear(int32_t building_id)
{
    pending_trace("pyramid_complex_clear", building_id);
}

int32_t pyramid_of_complex_part(int32_t building_id)
{
    pending_trace("pyramid_of_complex_part", building_id);
    return building_id;
}

int32_t monument_helper_owner(int32_t building_id)
{
    pending_trace("monument_helper_owner", building_id);
    return building_id;
}
