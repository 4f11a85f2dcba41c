// The rule that decides whether a building's animation runs, and the pictures stepped by the animation
// timers.
#include "cityview/building_animation.h"

#include "gfx/sprite_archive.h"
#include "map/building_setup.h"
#include "map/construction_state.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "sim/building_model.h"
#include "sim/farm.h"

#include <algorithm>

namespace
{
// Types that stop without their input goods (4 of the rule), and types that run while staffed (5).
bool type_needs_goods(int32_t type)
{
    switch (type) {
    case 32:
    case 47:
    case 51:
    case 53:
    case 74:
    case 110:
    case 111:
    case 112:
    case 113:
    case 114:
    case 177:
    case 178:
    case 194:
    case 203:
    case 204:
    case 205:
        return true;
    default:
        return false;
    }
}

bool type_runs_when_staffed(int32_t type)
{
    // Type 32 is in the goods list too. That list is asked first, so this entry matters only if
    // building_type_is_palace holds for the type.
    switch (type) {
    case 32:
    case 34:
    case 35:
    case 36:
    case 37:
    case 55:
    case 70:
    case 72:
    case 75:
    case 81:
    case 106:
    case 107:
    case 108:
    case 109:
    case 161:
    case 162:
    case 190:
    case 192:
    case 193:
    case 216:
    case 217:
    case 221:
        return true;
    default:
        return false;
    }
}

// Shipyard job word while it builds figure type 25 (0x1000 + type): it works without timber.
constexpr uint16_t SHIPYARD_JOB_BUILDING_BOAT = 0x1019;
} // namespace

// The first rule that matches decides, so the order matters: the goods rule comes before the
// staffed types, and the last line catches whatever no rule named.
bool building_counts_as_working(int32_t building_id)
{
    if (building_id <= 0 || building_id >= MAX_BUILDINGS)
        return false;
    const Building &b = building_get(building_id);
    int32_t e = b.employees;
    int32_t type = b.type;
    if (building_is_floodplain_farm(building_id))
        return e > 0;
    if (type == BUILD_WATERLIFT || type == BUILD_LARGE_WELL)
        return e > 0 && b.water_sup != 0;
    // Employees play no part here: the well stops once its whole area has flag 2.
    if (type == BUILD_WELL)
        return building_area_all_have_flag(building_id, 2) == 0;
    if (type_needs_goods(type) && !building_type_is_palace(type)) {
        // Free building waives only the stock tests; the employees are still asked for below.
        if (!debug_free_build) {
            bool boat_job = type == BUILD_SHIPYARD && b.shipyard_state == SHIPYARD_JOB_BUILDING_BOAT;
            // With goods 0 and the state at 0x1019, a shipyard passes this test and depends on its
            // staff alone.
            if (b.goods < 1 && !boat_job)
                return false;
            if (type == BUILD_BRICK_MAKER && b.second_input_stock < 1)
                return false;
        }
        return e > 0;
    }
    if (type_runs_when_staffed(type))
        return e > 0;
    if (type == BUILD_JUGGLER || type == BUILD_MUSICIAN || type == BUILD_DANCER) {
        // Staff and show days are read from the main part, so every part of a venue gives the same
        // answer for one kind of show.
        const Building &main = building_get(building_main_part(building_id));
        int32_t show = type == BUILD_JUGGLER ? 0 : type == BUILD_MUSICIAN ? 1 : 2;
        return main.employees > 0 && main.show_days[show] != 0;
    }
    if (type == BUILD_SPHINX)
        return true;
    if (type == 71 || type == 191)
        return e > 0;
    // A type whose model asks for no laborers runs with nobody employed.
    return e > 0 || building_model_get(type).laborers == 0;
}

int32_t building_anim_advance(int32_t image_id, int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return 0;
    const int32_t building_id = building_grid[grid_offset];
    // Leaving before the counter is touched freezes it, so the animation resumes from the same
    // frame.
    if (building_id != 0 && !building_counts_as_working(building_id))
        return 0;
    const ImageRecord *r = sprite_image_record(image_id);
    // The counter keeps seven bits of frame number.
    const int32_t frames = std::min<int32_t>(r->frame_count, ANIM_COUNTER_FRAME);
    // Bridge tiles keep their piece number in this same byte. extras_draw returns before calling
    // here for them; stepping the byte would change the piece drawn.
    uint8_t &counter = bridge_grid[grid_offset];
    if (frames <= 0)
        return 0;
    if (anim_timer_fired(r->anim_speed))
        counter = anim_counter_advance(counter, frames, r->anim_back_and_forth != 0);
    // The byte may still hold a frame of a longer picture: 0x8F is frame 15 running backwards, and
    // with 12 frames 12 is returned. A byte still at 0 gives 0, and extras_draw then draws no
    // frame.
    return std::min<int32_t>(counter & ANIM_COUNTER_FRAME, frames);
}

uint8_t image_anim_step(int32_t image_id, uint8_t frame)
{
    const ImageRecord *r = sprite_image_record(image_id);
    const int32_t frames = std::min<int32_t>(r->frame_count, ANIM_COUNTER_FRAME);
    // A frame from a file or from another picture is brought into 1..frames before it moves on.
    int32_t at = std::max(1, frame & ANIM_COUNTER_FRAME);
    // Without this test a picture with no frames would pull the value down to 0.
    if (frames > 0)
        at = std::min(at, frames);
    // The direction bit survives the clamp: 0x94 (frame 20, backwards) with 12 frames becomes
    // 0x8C.
    const uint8_t counter = static_cast<uint8_t>(at | (frame & ANIM_COUNTER_BACKWARDS));
    if (frames <= 0 || !anim_timer_fired(r->anim_speed))
        return counter;
    return anim_counter_advance(counter, frames, r->anim_back_and_forth != 0);
}
