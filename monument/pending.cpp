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

void worker_animations_tick_all()
{
    pending_trace("worker_animations_tick_all");
}

int32_t sun_temple_part_size(int32_t)
{
    return 1;
}

void monument_offset_tables_init() {}

void monument_layout_tables_init() {}

void monument_release(int32_t) {}

bool monument_road_access_tile(int32_t building_id)
{
    return pending_call("monument_road_access_tile", building_id) != 0;
}

int32_t pyramid_complex_trace_result;

void monument_slot_check(int32_t slot)
{
    pending_trace("monument_slot_check", slot);
}

void pyramid_complex_trace(int32_t x, int32_t, int32_t, int32_t)
{
    pending_trace("pyramid_complex_trace", x);
}

int32_t pyramid_placement_kind()
{
    return pending_call("pyramid_placement_kind");
}

// A recorder answers stage + 1; 0 means no pyramid part.
int32_t pyramid_tile_stage(int32_t grid_offset)
{
    return pending_call("pyramid_tile_stage", grid_offset) - 1;
}

bool pyramid_stage_picture(int32_t building_id, int32_t grid_offset, int32_t stage, int32_t)
{
    return pending_call("pyramid_stage_picture", building_id, grid_offset, stage) != 0;
}

void pyramid_redraw_queue_add(int32_t building_id)
{
    pending_trace("pyramid_redraw_queue_add", building_id);
}

void pyramid_redraw_queued() {}

bool pyramid_worker_step(int32_t figure_id, int32_t increment)
{
    return pending_call("pyramid_worker_step", figure_id, increment) != 0;
}

int32_t scenario_monument_count()
{
    int32_t count = 0;
    for (int16_t model : scenario_record.monuments)
        count += model != 0;
    return count;
}

int32_t monument_model_rating_weight(int32_t model)
{
    return pending_call("monument_model_rating_weight", model);
}

int32_t mausoleum_progress(int32_t building_id)
{
    return pending_call("mausoleum_progress", building_id);
}

int32_t sun_temple_progress(int32_t building_id)
{
    return pending_call("sun_temple_progress", building_id);
}

int32_t pyramid_percent_complete(int32_t building_id)
{
    return pending_call("pyramid_percent_complete", building_id);
}

bool pyramid_part_covers_ground(int32_t building_id)
{
    return pending_call("pyramid_part_covers_ground", building_id) != 0;
}

void pyramid_part_draw(int32_t image_id, int32_t, int32_t, int32_t)
{
    pending_trace("pyramid_part_draw", image_id);
}

void sphinx_jobs_draw(int32_t x, int32_t)
{
    pending_trace("sphinx_jobs_draw", x);
}

void sun_temple_jobs_draw(int32_t x, int32_t)
{
    pending_trace("sun_temple_jobs_draw", x);
}

void obelisk_extras_draw(int32_t building_id, int32_t, int32_t)
{
    pending_trace("obelisk_extras_draw", building_id);
}

void sun_temple_extras_draw(int32_t building_id, int32_t, int32_t)
{
    pending_trace("sun_temple_extras_draw", building_id);
}

void monument_figure_position(int32_t figure_id, int32_t *x, int32_t *y)
{
    pending_trace("monument_figure_position", figure_id);
    *x = 0;
    *y = 0;
}

void pyramid_ghost_draw()
{
    pending_trace("pyramid_ghost_draw");
}

void sun_temple_draw_placement_ghost()
{
    pending_trace("sun_temple_draw_placement_ghost");
}

void mausoleum_draw_placement_ghost()
{
    pending_trace("mausoleum_draw_placement_ghost");
}

int32_t monument_material_still_needed(int32_t resource)
{
    return pending_call("monument_material_still_needed", resource);
}

void pyramid_load_kind_sprites()
{
    pending_trace("pyramid_load_kind_sprites");
}

void obelisk_load_all_sprites()
{
    pending_trace("obelisk_load_all_sprites");
}

void city_monuments_recount()
{
    pending_trace("city_monuments_recount");
}

bool monument_laborer_assign(int32_t laborer_id)
{
    return pending_call("monument_laborer_assign", laborer_id) != 0;
}

int32_t city_monument_slot_assign(int32_t building_id)
{
    pending_trace("city_monument_slot_assign", building_id);
    return -1;
}

int32_t city_monument_slots_used()
{
    return pending_call("city_monument_slots_used");
}

bool monument_needs_lodge_goods(int32_t lodge_type)
{
    return pending_call("monument_needs_lodge_goods", lodge_type) != 0;
}

int32_t obelisk_find_unfinished()
{
    return pending_call("obelisk_find_unfinished");
}

void obelisk_setup(int32_t building_id)
{
    pending_trace("obelisk_setup", building_id);
}

void obelisk_place_images(int32_t building_id, int32_t x, int32_t y)
{
    pending_call("obelisk_place_images", building_id, x, y);
}

void sphinx_jobs_reset()
{
    pending_trace("sphinx_jobs_reset");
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

int32_t monument_model_family(int32_t model)
{
    return pending_call("monument_model_family", model);
}

int32_t monument_model_kind(int32_t model)
{
    return pending_call("monument_model_kind", model);
}

int32_t monument_model_size(int32_t model)
{
    return pending_call("monument_model_size", model);
}

int32_t pyramid_size_index;

void pyramid_site_snap()
{
    pending_trace("pyramid_site_snap");
}

int32_t pyramid_site_test(int32_t grid_offset, int32_t size_index, int32_t *reason)
{
    *reason = 0;
    return pending_call("pyramid_site_test", grid_offset, size_index);
}

void pyramid_create(int32_t city, int32_t x, int32_t y, int32_t, int32_t)
{
    pending_call("pyramid_create", city, x, y);
}

void pyramid_place_images(int32_t main_building_id)
{
    pending_trace("pyramid_place_images", main_building_id);
}

void pyramid_complex_clear(int32_t building_id)
{
    pending_trace("pyramid_complex_clear", building_id);
}

void pyramid_entrance_release(int32_t building_id, int32_t undoable)
{
    pending_call("pyramid_entrance_release", building_id, undoable);
}

void sun_temple_create(int32_t x, int32_t y, int32_t main_building_id)
{
    pending_call("sun_temple_create", x, y, main_building_id);
}

void sun_temple_jobs_reset()
{
    pending_trace("sun_temple_jobs_reset");
}

void sun_temple_part_place_images(int32_t building_id)
{
    pending_trace("sun_temple_part_place_images", building_id);
}

int32_t sun_temple_site_is_free(int32_t grid_offset)
{
    return pending_call("sun_temple_site_is_free", grid_offset);
}

int32_t sun_temple_complete_exists()
{
    return pending_call("sun_temple_complete_exists");
}

void obelisk_jobs_reset(int32_t building_id)
{
    pending_trace("obelisk_jobs_reset", building_id);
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

bool monument_needs_material(int32_t resource)
{
    return pending_call("monument_needs_material", resource) != 0;
}

bool monument_any_slot_model_flagged()
{
    return pending_call("monument_any_slot_model_flagged") != 0;
}
