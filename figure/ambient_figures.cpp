// The figures that give the map life or mark its points: map flags, flotsam drifting down the river,
// jumping fish, seagulls, sinking wrecks and the fixed creature.
#include "figure/ambient_figures.h"

#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "map/construction_state.h"
#include "map/map_destinations.h"
#include "platform/platform.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_record.h"

#include <algorithm>
#include <cstdint>

namespace
{

// Each handler works on the figure in current_figure_id and keeps what must last between calls in
// that figure's own fields. The same field therefore serves different ends: wait_ticks counts a
// wait down and a drift up for flotsam, times the rest of a fish and marks a wreck as placed.
// Flags and flotsam take their places from the points of the scenario record, read again on each
// call that needs them. A figure changing tile leaves its tile list before its coordinates change
// and joins again afterwards.
constexpr int32_t FLAG_GROUP = 408;
constexpr int32_t POINT_MARK_GROUP = 409;
constexpr int32_t HERD_MARK_GROUP = 396;
constexpr int32_t FLOTSAM_GROUPS[4] = {422, 423, 424, 425};
constexpr int32_t FISH_GROUP = 597;
constexpr int32_t WRECK_GROUP = 589;
constexpr int32_t CREATURE_GROUP = 62;

// The flotsam states run 8, 9, 10 and back to 8; any other value enters the cycle at 8.
constexpr uint8_t FLOTSAM_WAITING = 8;
constexpr uint8_t FLOTSAM_DRIFTING = 9;
constexpr uint8_t FLOTSAM_FINISHED = 10;
constexpr uint8_t FISH_RESTING_FRAME = 24;
constexpr int16_t FISH_REST_TICKS = 25;
// A marker stored in wait_ticks once the wreck has had its tile search, not a duration.
constexpr int16_t WRECK_PLACED = 1000;
constexpr uint8_t WRECK_LAST_FRAME = 35;

// clang-format off
constexpr int8_t FLOTSAM_FRAMES_1[12] = {0, 1, 2, 3, 4, 4, 4, 3, 2, 1, 0, 0};
constexpr int8_t FLOTSAM_FRAMES_2[24] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 3, 2, 1, 0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 0};
// An entry of -1 shows no picture, so this kind is out of sight for 14 of its 24 steps.
constexpr int8_t FLOTSAM_FRAMES_3[24] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1};
// clang-format on

struct FlagPoint {
    int32_t x;
    int32_t y;
    // Sprite group and the picture's place in it for the mark shown along with the flag.
    int32_t mark_group;
    int32_t mark_index;
};

// The scenario point a flag number marks; false for a number that names no point.
bool flag_point(int32_t number, FlagPoint &p)
{
    const ScenarioRecord &s = scenario_record;
    const auto single = [&p](const ScenarioPoint &point, int32_t index) {
        p = {point.x, point.y, POINT_MARK_GROUP, index};
        return true;
    };
    if (number == 1)
        return single(s.earthquake_point, 0);
    if (number == 2)
        return single(s.entry_point, 2);
    if (number == 3)
        return single(s.exit_point, 3);
    if (number == 12)
        return single(s.river_entry_point, 4);
    if (number == 13)
        return single(s.river_exit_point, 5);
    // The first number of a range is slot 0 of its arrays: flag 14 reads fishing slot 0 and flag
    // 21 slot 7, so the bounds must not outgrow the arrays.
    if (number >= 14 && number <= 21) {
        p = {s.fishing_points_x[number - 14], s.fishing_points_y[number - 14], HERD_MARK_GROUP, 3};
        return true;
    }
    if (number >= 22 && number <= 25) {
        p = {s.predator_points_x[number - 22], s.predator_points_y[number - 22], HERD_MARK_GROUP, 4};
        return true;
    }
    if (number >= 26 && number <= 29) {
        p = {s.prey_points_x[number - 26], s.prey_points_y[number - 26], HERD_MARK_GROUP, 4};
        return true;
    }
    if (number >= 30 && number <= 32) {
        p = {s.landing_points_x[number - 30], s.landing_points_y[number - 30], HERD_MARK_GROUP, 4};
        return true;
    }
    if (number >= 50 && number <= 65) {
        p = {s.invasion_points_x[number - 50], s.invasion_points_y[number - 50], POINT_MARK_GROUP, 1};
        return true;
    }
    // Numbers in the gaps, such as 4 to 11 or 33 to 49, end here with p left unchanged.
    return false;
}

// Puts the figure on tile (x, y) with its list membership moved along.
void place_on_tile(int32_t id, int32_t x, int32_t y, int32_t precise_extra)
{
    Figure &f = figure_array[id];
    // Removal has to see the old tile and the adding below the new one, so the coordinates change
    // between the two calls.
    figure_tile_list_remove(id);
    f.tile_x = static_cast<int16_t>(x);
    f.tile_y = static_cast<int16_t>(y);
    f.grid_offset = map_grid_offset(x, y);
    // A tile spans 15 precise units: x = 10 gives 157 with an extra of 7, the middle of the tile,
    // and 150 with 0, its edge.
    f.precise_x = static_cast<int16_t>(x * 15 + precise_extra);
    f.precise_y = static_cast<int16_t>(y * 15 + precise_extra);
    figure_tile_list_add(id);
}

bool point_set(const ScenarioPoint &p)
{
    // A -1 in either coordinate marks the point as not set.
    return p.x != -1 && p.y != -1;
}

} // namespace

// The longer the drift, the shorter the wait before the next one: 250 ticks adrift give 50 to 65,
// while 60 give 200 to 263. One random number is drawn whichever range applies.
int16_t flotsam_wait_after_drift(int32_t drift_ticks)
{
    const int32_t r = plat_rand();
    if (drift_ticks >= 400)
        return static_cast<int16_t>(r & 7);
    if (drift_ticks >= 200)
        return static_cast<int16_t>(50 + (r & 15));
    if (drift_ticks >= 100)
        return static_cast<int16_t>(100 + (r & 31));
    if (drift_ticks >= 50)
        return static_cast<int16_t>(200 + (r & 63));
    // The wait field holds 16 bits: a draw near the top would wrap to a negative wait and send the flotsam
    // off at once, so the longest wait is held at the field's largest value.
    return static_cast<int16_t>(std::min<int32_t>(300 + r, INT16_MAX));
}

namespace
{

void flotsam_image(Figure &f)
{
    switch (f.resource) {
    case 0:
        // The step advances before the lookup, so a figure at step 0 shows entry 1 first, and the
        // modulo keeps the index inside the table.
        f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
        f.image_id = sprite_group_first_image(FLOTSAM_GROUPS[0]) + FLOTSAM_FRAMES_1[f.anim_frame];
        return;
    case 1:
    // Kinds 1 and 2 share one frame sequence but draw from their own sprite groups.
    case 2:
        f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 24);
        f.image_id = sprite_group_first_image(FLOTSAM_GROUPS[f.resource]) + FLOTSAM_FRAMES_2[f.anim_frame];
        return;
    case 3: {
        f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 24);
        const int8_t frame = FLOTSAM_FRAMES_3[f.anim_frame];
        f.image_id = frame < 0 ? 0 : sprite_group_first_image(FLOTSAM_GROUPS[3]) + frame;
        return;
    }
    default:
        return;
    }
}

} // namespace

void map_flag_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 16);
    // Halving the 16 steps holds each of the 8 pictures for two calls.
    f.image_id = sprite_group_first_image(FLAG_GROUP) + f.anim_frame / 2;
    FlagPoint p{};
    // A flag whose point is unset or off the map leaves the tile lists and gets no grid offset.
    // The point is looked up on every call, so one set later brings the flag back.
    if (!flag_point(f.resource, p) || p.x == -1 || p.y == -1 || !map_tile_in_rect(p.x, p.y)) {
        figure_tile_list_remove(id);
        f.grid_offset = -1;
        return;
    }
    place_on_tile(id, p.x, p.y, 7);
    f.cart_image_id = sprite_group_first_image(p.mark_group) + p.mark_index;
}

void flotsam_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.boat_kind = 2;
    // Without a river exit there is nowhere to drift to, so state, wait and picture all stay as
    // they are.
    if (!point_set(scenario_record.river_exit_point))
        return;
    f.draw_apart = 0;
    f.cart_image_id = 0;
    f.terrain_usage = 0;
    switch (f.action_state) {
    case FLOTSAM_WAITING:
        f.draw_apart = 1;
        // Counts down before testing, so a wait of 1 or less ends on this very call.
        if (--f.wait_ticks <= 0) {
            f.action_state = FLOTSAM_DRIFTING;
            // From here the field counts moves made adrift, so it has to start at zero.
            f.wait_ticks = 0;
            f.destination_x = scenario_record.river_exit_point.x;
            f.destination_y = scenario_record.river_exit_point.y;
        }
        break;
    case FLOTSAM_DRIFTING:
        // The flotsam moves every other tick only.
        if (f.flotsam_state == 1) {
            f.flotsam_state = 0;
        } else {
            // Only the calls that move are counted, so 250 drift ticks stand for about 500 calls.
            f.flotsam_state = 1;
            f.wait_ticks++;
            figure_move_by_speed(id, figure_speed_class(f.type));
        }
        f.draw_apart = 0;
        f.height_ticks = 0;
        // A blocked or missing route ends the drift just as arrival does, so the flotsam starts
        // over at the river entry instead of staying stuck.
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_BLOCKED ||
            f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.action_state = FLOTSAM_FINISHED;
        break;
    case FLOTSAM_FINISHED:
        f.draw_apart = 1;
        f.action_state = FLOTSAM_WAITING;
        // The argument is the drift count and the result the new wait, both in the same field, so
        // nothing may reset it before this line.
        f.wait_ticks = flotsam_wait_after_drift(f.wait_ticks);
        // The old route led on from the place just left, so it is given up before the figure is
        // put back at the river entry.
        figure_route_free(id);
        place_on_tile(id, scenario_record.river_entry_point.x, scenario_record.river_entry_point.y, 0);
        f.direction = 0;
        f.tile_progress = 15;
        break;
    default:
        f.action_state = FLOTSAM_WAITING;
        break;
    }
    flotsam_image(f);
    // Hides the picture only; the states above have already advanced, so the flotsam drifts on
    // unseen.
    if (editor_mode && !scenario_record.flotsam_enabled)
        f.image_id = 0;
}

void jumping_fish_action()
{
    Figure &f = figure_array[current_figure_id];
    f.draw_apart = 0;
    f.boat_kind = 1;
    f.cart_image_id = 0;
    // The jump runs up to frame 24, then the fish rests on that frame until its wait is over and
    // starts again from frame 0.
    if (f.anim_frame < FISH_RESTING_FRAME) {
        f.anim_frame++;
        // The result is not used for the fish, but the call steps the shared game generator, so
        // dropping it would change every later draw.
        random_generate();
        // Drawn again on each frame of the jump; the last draw, stored in this borrowed field,
        // sets the length of the rest.
        f.carried_formation = static_cast<uint8_t>(plat_rand() % 100);
    } else {
        f.anim_frame = FISH_RESTING_FRAME;
        // With 40 drawn, the rest lasts 40 + 25 = 65 calls.
        if (++f.wait_ticks >= f.carried_formation + FISH_REST_TICKS) {
            f.wait_ticks = 0;
            f.anim_frame = 0;
        }
    }
    f.image_id = sprite_group_first_image(FISH_GROUP) + f.anim_frame;
}

void seagulls_action()
{
    Figure &f = figure_array[current_figure_id];
    // Sets flags only; the gulls are neither moved nor given a picture here.
    f.terrain_usage = 0;
    f.draw_apart = 1;
    f.cross_country = 1;
}

void shipwreck_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.draw_apart = 0;
    f.height_ticks = 0;
    f.boat_kind = 1;
    // The frame advances before the test, so frame 35 is still shown and the next call marks the
    // wreck dead without touching its tile or picture.
    if (++f.anim_frame > WRECK_LAST_FRAME) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // The search runs once per wreck, as the marker is set below whether or not a tile was found.
    if (f.wait_ticks < WRECK_PLACED) {
        // The search sees whether the wreck heads its tile's list, so it runs before the wreck leaves it.
        const bool move = figure_wreck_free_water_tile(id);
        figure_tile_list_remove(id);
        if (move) {
            f.tile_x = static_cast<int16_t>(search_result_tile.x);
            f.tile_y = static_cast<int16_t>(search_result_tile.y);
            f.grid_offset = map_grid_offset(f.tile_x, f.tile_y);
            f.precise_x = static_cast<int16_t>(f.tile_x * 15 + 7);
            f.precise_y = static_cast<int16_t>(f.tile_y * 15 + 7);
        }
        // Reached with or without a move, so a wreck that found no other tile returns to the list
        // of its own.
        figure_tile_list_add(id);
        f.wait_ticks = WRECK_PLACED;
    }
    f.image_id = sprite_group_first_image(WRECK_GROUP) + f.anim_frame;
}

void creature_action()
{
    // One still picture, set again on each call; position and state are left alone.
    figure_array[current_figure_id].image_id = sprite_group_first_image(CREATURE_GROUP);
}
