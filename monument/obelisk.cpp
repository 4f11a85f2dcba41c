// Obelisks: creation, the job list of the unfinished one, progress, pictures and the scaffold drawing.
#include "monument/obelisk.h"

#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "monument/monument_draw.h"
#include "monument/monument_jobs.h"
#include "monument/monument_models.h"
#include "monument/worker_animations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/map_grid.h"

#include <algorithm>

namespace
{
// Carries an obelisk from placement to completion through one progress percentage, from which the
// job stage, the scaffold height and the picture are all derived. Creation claims a monument slot,
// sets the starting progress and resets the jobs. Workers are then sent to the first unfinished
// obelisk in the player's slots, and each job finished there raises the progress and redraws the
// building. The job tables belong to an obelisk size and not to a building, so their bindings and
// animations are shared state, and the slot search settles which obelisk they serve.
constexpr int32_t START_PROGRESS = 33;

bool is_large(const Building &b)
{
    return b.type == BUILD_OBELISK5x5;
}

bool is_obelisk(const Building &b)
{
    return b.type == BUILD_OBELISK3x3 || b.type == BUILD_OBELISK5x5;
}

// A type other than BUILD_OBELISK5x5 yields the small tables, so the caller must already know that
// the building is an obelisk.
JobList job_list(const Building &b)
{
    if (is_large(b))
        return {large_obelisk_jobs, large_obelisk_job_animations, LARGE_OBELISK_JOB_COUNT};
    return {small_obelisk_jobs, small_obelisk_job_animations, SMALL_OBELISK_JOB_COUNT};
}

// The monument slot a building names; its stage archive is the one of that slot.
int32_t monument_slot(const Building &b)
{
    // The clamp keeps the archive index in range whatever sub_type holds; a negative value selects
    // slot 0.
    return std::clamp<int32_t>(b.sub_type, 0, MONUMENT_SLOTS - 1);
}
} // namespace

int32_t obelisk_job_count(int32_t building_id)
{
    return is_large(building_get(building_id)) ? LARGE_OBELISK_JOB_COUNT : SMALL_OBELISK_JOB_COUNT;
}

int32_t obelisk_progress_per_job(int32_t building_id)
{
    // 67 / jobs rounded half up: 7 for 10 jobs, 4 for 18.
    return (67 * 2 / obelisk_job_count(building_id) + 1) / 2;
}

int32_t obelisk_stage(int32_t building_id)
{
    const int32_t jobs = obelisk_job_count(building_id);
    // For the small obelisk each job moves the stage on by one: 33 gives 0 / 66 + 1 = 1, 40 gives
    // 70 / 66 + 1 = 2 and 96 gives 630 / 66 + 1 = 10. At 100 the formula reaches 11, which the
    // minimum below brings back to the last stage.
    const int32_t stage = (building_get(building_id).obelisk.progress - START_PROGRESS) * jobs / 66 + 1;
    return std::min(stage, jobs);
}

bool obelisk_create(int32_t building_id)
{
    Building &b = building_get(building_id);
    city_monument_slot_assign(building_id);
    // The slot must be assigned before it is read back here, because sub_type later selects the
    // archive the pictures load into. A negative result is stored as 0.
    b.sub_type = static_cast<int16_t>(std::max(city_monument_slot_of_building(building_id), 0));
    b.obelisk.progress = START_PROGRESS;
    obelisk_jobs_reset(building_id);
    return true;
}

void obelisk_remove(int32_t building_id)
{
    city_monument_slot_release(building_id);
}

int32_t obelisk_find_unfinished()
{
    const CityRecord &city = g_city_records[CITY_PLAYER];
    for (int32_t slot = 0; slot < MONUMENT_SLOTS; slot++) {
        const int32_t id = city.monument_buildings[slot];
        // An entry outside the building range is skipped before it can index g_buildings.
        if (id <= 0 || id >= MAX_BUILDINGS)
            continue;
        const Building &b = g_buildings[id];
        // The first match in slot order wins, so a second unfinished obelisk gets no workers until
        // the first one stands at 100 or leaves its slot.
        if (b.state == BUILDING_STATE_IN_USE && is_obelisk(b) && b.obelisk.progress != 100)
            return id;
    }
    return 0;
}

void obelisk_jobs_reset(int32_t building_id)
{
    monument_jobs_reset(job_list(building_get(building_id)));
}

void obelisk_jobs_tick()
{
    const int32_t id = obelisk_find_unfinished();
    if (!id)
        return;
    const JobList list = job_list(building_get(id));
    // The animations of the whole list advance, not just those of the current stage.
    for (int32_t i = 0; i < list.count; i++)
        worker_animation_tick(list.animations[i]);
}

int32_t obelisk_job_find_for_worker(int32_t worker_id)
{
    const int32_t id = obelisk_find_unfinished();
    const Figure &f = *figure_get(worker_id);
    if (!id || !obelisk_job_open_for_type(f.type, id))
        return 0;
    const Building &b = building_get(id);
    monument_job_send_worker(worker_id, b.access_x, b.access_y, b.grid_offset);
    return id;
}

void obelisk_job_work(int32_t building_id, int32_t worker_id, int32_t done_action)
{
    bool done = false;
    // On true the worker stays at its job, with progress and action unchanged. On false it gets
    // done_action whether or not a job was completed, but progress is added only for a completed
    // one.
    if (monument_job_work(job_list(building_get(building_id)), obelisk_stage(building_id), worker_id, &done))
        return;
    if (done)
        obelisk_add_job_progress(building_id);
    figure_get(worker_id)->action_state = static_cast<uint8_t>(done_action);
}

bool obelisk_add_job_progress(int32_t building_id)
{
    Building &b = building_get(building_id);
    if (b.obelisk.progress >= 100)
        return true;
    // The sum is capped as an int before it is narrowed to a byte. A small obelisk stands at 33 +
    // 9 * 7 = 96 after nine jobs, and the tenth gives 103, stored as 100.
    b.obelisk.progress =
        static_cast<uint8_t>(std::min(b.obelisk.progress + obelisk_progress_per_job(building_id), 100));
    obelisk_set_images(building_id, b.x, b.y);
    return b.obelisk.progress == 100;
}

int32_t obelisk_picture_variant(int32_t building_id)
{
    const Building &b = building_get(building_id);
    const int32_t variants = is_large(b) ? 6 : 4;
    // Variant 0 lasts through the first two thirds of the progress. A small obelisk at 75 gives 4
    // * 27 / 100 = 1 and at 96 gives 4 * 90 / 100 = 3; at 100 the result would be 4, so it is held
    // at the last index.
    return std::min(variants * std::max(0, (b.obelisk.progress - 66) * 3) / 100, variants - 1);
}

void obelisk_set_images(int32_t building_id, int32_t x, int32_t y)
{
    const Building &b = building_get(building_id);
    if (!is_obelisk(b))
        return;
    static const char *const small_names[4] = {"Obelisk3x3a", "Obelisk3x3b", "Obelisk3x3c", "Obelisk3x3d"};
    static const char *const large_names[6] = {"Obelisk5x5a", "Obelisk5x5b", "Obelisk5x5c",
                                               "Obelisk5x5d", "Obelisk5x5e", "Obelisk5x5f"};
    const int32_t variant = obelisk_picture_variant(building_id);
    const int32_t slot = monument_slot(b);
    // The scaffold's extra archive is in place before the city view draws it.
    monument_archive_load_image(slot, MONUMENT_ARCHIVE_EXTRA, "OBELISK_EXTRA");
    const int32_t image =
        monument_archive_load_image(slot, slot, is_large(b) ? large_names[variant] : small_names[variant]);
    map_building_tiles_add(building_id, x, y, b.size, b.size, image, TERRAIN_BUILDING);
}

int32_t obelisk_jobs_count_busy(int32_t worker_type, int32_t building_id)
{
    return monument_jobs_busy(job_list(building_get(building_id)), worker_type);
}

bool figure_type_heading_to_obelisk(int32_t figure_type, int32_t building_id)
{
    return monument_figure_heading_to(
        figure_type, [](int32_t id, int32_t wanted) { return id == wanted; }, building_id);
}

bool obelisk_job_open_for_type(int32_t worker_type, int32_t building_id)
{
    return monument_job_open(job_list(building_get(building_id)), obelisk_stage(building_id), worker_type);
}

void obelisk_draw_extras(int32_t building_id, int32_t x, int32_t y)
{
    const Building &b = building_get(building_id);
    if (!is_obelisk(b) || b.obelisk.progress > 99)
        return;
    const int32_t p = b.obelisk.progress;
    // The scaffold rises to 99 at two thirds and falls back to 0 at completion.
    const int32_t d = p < 33 ? 0 : p < 66 ? p * 3 - 99 : 300 - p * 3;
    // At a progress of 66 the falling branch gives 102, hence the cap at 100.
    const int32_t limit = std::min(d, 100) * 2; // in half steps: the large obelisk's step is 12.5
    const int32_t step = is_large(b) ? 25 : 50;
    const int32_t scaffold =
        sprite_group_first_image(monument_archive_place(monument_slot(b), MONUMENT_ARCHIVE_EXTRA).group);
    // One scaffold piece is drawn for each step begun below the limit. A small obelisk at 47 has d
    // = 42 and limit 84, so the sums 0 and 50 draw two pieces; the full limit of 200 draws four,
    // or eight for the large one. Pieces alternate between two columns, and each pair sits 60
    // pixels above the last.
    for (int32_t count = 0, sum = 0; sum < limit; count++, sum += step) {
        if (is_large(b))
            image_draw(scaffold, x + (count % 2 ? 158 : 86), y - (count / 2) * 60 - 49);
        else
            image_draw(scaffold, x + (count % 2 ? 91 : 29), y + 7 - (count / 2) * 60 - 49);
    }
    const int32_t dx = is_large(b) ? 152 : 152 - 62;
    const int32_t dy = is_large(b) ? 14 : 14 + 4;
    monument_jobs_draw(job_list(b), x + dx, y + dy);
}
