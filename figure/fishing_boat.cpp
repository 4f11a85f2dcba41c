// The fishing boat: waits at its wharf until the last catch is used up, sails to a fishing point, fishes
// there, brings one catch home; a failed route costs it hull, and it sinks without a wharf.
#include "core/calc.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_ship.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "sim/building_model.h"

namespace
{

// A boat goes from ACTION_NEW to ACTION_TO_WHARF and ACTION_AT_WHARF, then circles through the
// fishing point, fishing and the trip home. The source tile remembers the berth throughout, and
// search_result_tile carries each new destination from the map search to the boat.
constexpr uint8_t ACTION_NEW = 8;
constexpr uint8_t ACTION_TO_FISHING_POINT = 9;
constexpr uint8_t ACTION_FISHING = 10;
constexpr uint8_t ACTION_TO_WHARF = 11;
constexpr uint8_t ACTION_AT_WHARF = 12;
constexpr uint8_t ACTION_BRINGING_CATCH = 13;
constexpr int16_t START_TICKS = 50;
constexpr int16_t FISHING_TICKS = 200;
constexpr int32_t ANIM_FRAMES = 12;
// Sprite groups: moving, fishing, sinking, still.
constexpr int32_t GROUP_MOVING = 173;
constexpr int32_t GROUP_FISHING = 174;
constexpr int32_t GROUP_SINKING = 175;
constexpr int32_t GROUP_STILL = 176;

// May be called on every tick while the hull is at zero; the test lets the sinking count start
// only once, as a restart each tick would never let it finish.
void sink(Figure &f)
{
    if (f.action_state != FIGURE_ACTION_DYING)
        f.wait_ticks = -1;
    f.action_state = FIGURE_ACTION_DYING;
}

// Sets the berth as both goal and source, so that the way home is still known after the
// destination has moved to a fishing point.
void set_destination_and_source(Figure &f, int32_t x, int32_t y)
{
    f.destination_x = f.source_x = static_cast<int16_t>(x);
    f.destination_y = f.source_y = static_cast<int16_t>(y);
}

void head_for_source(Figure &f)
{
    f.destination_x = f.source_x;
    f.destination_y = f.source_y;
}

// Another wharf takes the boat when its own no longer names it (or is gone); false when none will.
bool rehome(int32_t id, Figure &f)
{
    const int32_t wharf = building_find_wharf_for_boat(id);
    if (!wharf)
        return false;
    // Wharf and boat must name each other: the handler compares ship_at_berth with the boat's id
    // each tick and would look for a wharf again if only one side were set.
    building_get(wharf).ship_at_berth = static_cast<int16_t>(id);
    f.home_building = static_cast<int16_t>(wharf);
    f.action_state = ACTION_TO_WHARF;
    set_destination_and_source(f, search_result_tile.x, search_result_tile.y);
    figure_route_free(id);
    return true;
}

void move(int32_t id, Figure &f)
{
    figure_move_by_speed(id, figure_speed_class(f.type));
    f.height_ticks = 0;
}

void waiting_at_wharf(int32_t id, Figure &f, const Building &wharf)
{
    const int32_t p = calc_percentage(wharf.employees, building_model_get(wharf.type).laborers);
    // The wait does not advance while a catch is still in stock or the wharf has no staff.
    if (wharf.industry.wharf_catch > 0 || p <= 0)
        return;
    // Fewer workers mean a longer wait: full staff gives (102 - 100) * 5 = 10 ticks, half staff
    // 260.
    if (++f.wait_ticks < (102 - p) * 5)
        return;
    // Cleared before the search, so a boat that finds no fishing point waits the whole time again
    // before the next try.
    f.wait_ticks = 0;
    if (map_fishing_point_choose(id)) {
        f.action_state = ACTION_TO_FISHING_POINT;
        f.destination_x = static_cast<int16_t>(search_result_tile.x);
        f.destination_y = static_cast<int16_t>(search_result_tile.y);
        figure_route_free(id);
    }
}

void at_fishing_point(int32_t id, Figure &f)
{
    if (figure_boat_free_water_tile(id)) {
        f.action_state = ACTION_FISHING;
        f.wait_ticks = 0;
        return;
    }
    // Another boat fishes here: on to the free water found nearby, trying again on arrival.
    figure_route_free(id);
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
    // The direction still holds the arrival code; the last real facing is put back so that the
    // boat is drawn properly and does not count as arrived.
    f.direction = f.previous_direction;
}

void update_image(Figure &f)
{
    int32_t r = figure_view_direction(f.direction, f.previous_direction);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        f.image_id = boat_sinking_image(GROUP_SINKING, f.wait_ticks);
        return;
    case ACTION_TO_FISHING_POINT:
    case ACTION_TO_WHARF:
    case ACTION_BRINGING_CATCH:
        // Each picture lasts three ticks, so the 12 counts show four pictures: count 7 with facing
        // 5 gives 2 * 8 + 5 = 21.
        f.image_id = sprite_group_first_image(GROUP_MOVING) + (f.anim_frame / 3) * 8 + r;
        return;
    case ACTION_FISHING:
        // The fishing pictures are used two facings back, wrapping within 0 to 7: 5 becomes 3, and
        // 1 becomes 7.
        r = r - 2 < 0 ? r + 6 : r - 2;
        f.image_id = sprite_group_first_image(GROUP_FISHING) + (f.wait_ticks % 9) * 8 + r;
        return;
    default:
        f.image_id = sprite_group_first_image(GROUP_STILL) + r;
        return;
    }
}

} // namespace

void fishing_boat_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    Building &home = building_get(f.home_building);
    const bool home_in_use = f.home_building > 0 && home.state == BUILDING_STATE_IN_USE;
    if (f.damage_capacity <= 0)
        sink(f);
    // A boat whose wharf is gone, or took another boat, looks for a wharf before it gives up.
    if (f.action_state != ACTION_NEW && f.action_state != FIGURE_ACTION_DYING &&
        (!home_in_use || home.ship_at_berth != id) && !rehome(id, f))
        sink(f);
    // A new boat has not claimed its berth yet, so it is spared the berth test above and only
    // needs its wharf to be in use.
    if (f.action_state == ACTION_NEW && !home_in_use)
        sink(f);
    f.draw_apart = 0;
    f.boat_kind = 1;
    if (++f.anim_frame >= ANIM_FRAMES)
        f.anim_frame = 0;
    f.cart_image_id = 0;
    // Looked up again because rehome may have changed home_building since the first lookup.
    Building &wharf = building_get(f.home_building);

    switch (f.action_state) {
    case ACTION_NEW:
        if (++f.wait_ticks >= START_TICKS) {
            f.wait_ticks = 0;
            // Without open water beside the wharf the boat stays new and tries again after another
            // 50 ticks. On success it claims the berth, which the test at the top demands from the
            // next tick on.
            if (f.home_building > 0 && map_open_water_next_to(wharf.x, wharf.y, wharf.size)) {
                f.action_state = ACTION_TO_WHARF;
                wharf.ship_at_berth = static_cast<int16_t>(id);
                set_destination_and_source(f, search_result_tile.x, search_result_tile.y);
                figure_route_free(id);
            }
        }
        break;
    case ACTION_TO_FISHING_POINT:
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            at_fishing_point(id, f);
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            // Each failed trip out costs one point of hull; at zero the next tick's check at the
            // top sinks the boat.
            if (f.damage_capacity > 0)
                f.damage_capacity--;
            f.action_state = ACTION_AT_WHARF;
            head_for_source(f);
        }
        break;
    case ACTION_FISHING:
        if (++f.wait_ticks >= FISHING_TICKS) {
            f.wait_ticks = 0;
            f.action_state = ACTION_BRINGING_CATCH;
            head_for_source(f);
            figure_route_free(id);
        }
        break;
    case ACTION_TO_WHARF:
    case ACTION_BRINGING_CATCH:
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // Only a boat coming from fishing delivers; one that merely sails to its wharf arrives
            // empty. The raised wharf_catch then holds the boat at its berth until the stock is
            // used.
            if (f.action_state == ACTION_BRINGING_CATCH) {
                wharf.spawn_counter = 1;
                wharf.industry.wharf_catch++;
            }
            f.action_state = ACTION_AT_WHARF;
            f.wait_ticks = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            // A blocked way home only drops the route, keeping state and destination for another
            // attempt, whereas having no route at all sinks the boat.
            figure_route_free(id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            sink(f);
        }
        break;
    case ACTION_AT_WHARF:
        waiting_at_wharf(id, f, wharf);
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    default:
        f.action_state = ACTION_NEW;
        break;
    }
    // Comes after the switch so that the picture matches a state changed during this tick.
    update_image(f);
}
