// Entertainers: jugglers, musicians, dancers and bullfighters walking from their school to a venue that
// wants their show, or roaming the streets around the school.
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_roam.h"
#include "figure/figure_route.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/city_coverage.h"

#include <algorithm>

namespace
{

// Actions 8, 9 and 10 follow one another on the way to a venue, and 12 leads to 13. They share
// action_state with the FIGURE_ACTION_ values, so a new number must differ from those too.
constexpr uint8_t ACTION_LEAVING_SCHOOL = 8;
constexpr uint8_t ACTION_STEPPING_OUT = 9;
constexpr uint8_t ACTION_TO_VENUE = 10;
constexpr uint8_t ACTION_STREET_SHOW = 12;
constexpr uint8_t ACTION_BACK_TO_SCHOOL = 13;

constexpr int16_t STREET_SHOW_TICKS = 512;
// A trip to a venue that takes this long is abandoned.
constexpr int16_t VENUE_TRIP_TICKS_MAX = 3200;
constexpr int32_t ROAD_RADIUS = 2;
constexpr int16_t FERRY_WAIT_TICKS = 100;
constexpr uint8_t FIGHT_FRAMES = 32;
constexpr int32_t DYING_FRAMES_MAX = 7;

int32_t walk_group(int32_t type)
{
    switch (type) {
    case FIG_JUGGLER:
        return WALKER_GROUP_JUGGLER;
    case FIG_MUSICIAN:
        return WALKER_GROUP_MUSICIAN;
    case FIG_DANCER:
        return WALKER_GROUP_DANCER;
    default:
        return WALKER_GROUP_BULLFIGHTER;
    }
}

// The road tile nearest the building within radius 2, into search_result_tile.
bool road_near(const Building &b)
{
    return map_road_access_in_radius(b.x, b.y, b.size, ROAD_RADIUS);
}

// Reads the tile left by the latest successful search, so it must run right after road_near,
// before another search overwrites the global result.
void set_destination_to_search_result(Figure &f)
{
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
}

// Counts wait_ticks down before the figure appears: from 3 it returns on two ticks and goes on
// with the third, while 0 or less goes on at once.
void leave_school(int32_t id, Figure &f)
{
    f.draw_apart = 1;
    f.anim_frame = 0;
    f.action_timer = 0;
    f.wait_ticks--;
    if (f.wait_ticks > 0)
        return;
    // Besides testing for a road, this call fills search_result_tile, which the target below is
    // built from. Without a road the figure ends here.
    if (!road_near(building_get(f.home_building))) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.action_state = ACTION_STEPPING_OUT;
    figure_set_cross_country_target(id, f.precise_x, f.precise_y, FIGURE_TILE_SUBSTEPS * search_result_tile.x,
                                    FIGURE_TILE_SUBSTEPS * search_result_tile.y, false);
    f.roam_counter = 0;
}

void step_out(int32_t id, Figure &f)
{
    // The handler clears cross_country at the start of each tick, so it has to be set again for as
    // long as the straight walk lasts.
    f.cross_country = 1;
    f.draw_apart = 1;
    if (!figure_move_cross_country(id, 1))
        return;
    const int32_t venue = entertainer_find_venue(id);
    // The venue is tested first, so road_near runs only for a real one. Its result then becomes
    // the destination, which is why no other search may come between.
    if (!venue || !road_near(building_get(venue))) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.destination_building = static_cast<int16_t>(venue);
    f.action_state = ACTION_TO_VENUE;
    set_destination_to_search_result(f);
    f.roam_counter = 0;
}

void walk_to_venue(int32_t id, Figure &f)
{
    f.draw_apart = 0;
    f.roam_counter++;
    // There is no return here: the step below still runs, so an arrival on this very tick still
    // books the venue.
    if (f.roam_counter >= VENUE_TRIP_TICKS_MAX)
        f.state = FIGURE_STATE_DEAD;
    figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        entertainer_book_venue(id);
        f.state = FIGURE_STATE_DEAD;
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        // The destination stays and only the route is given up, so a new one can be planned from
        // the present tile.
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
    }
}

// The handler sets roam_length to 512 each tick, so the show ends when roam_counter reaches 512.
// The walk back then needs a road near the school, or the figure ends on the spot.
void street_show(int32_t id, Figure &f)
{
    f.draw_apart = 0;
    f.roam_counter++;
    if (f.roam_counter >= f.roam_length) {
        if (road_near(building_get(f.home_building))) {
            f.action_state = ACTION_BACK_TO_SCHOOL;
            set_destination_to_search_result(f);
            // The roaming route must go, or the figure would keep following it instead of the way
            // to the new destination.
            figure_route_free(id);
        } else {
            f.state = FIGURE_STATE_DEAD;
        }
    }
    figure_roam_step(id, 1);
}

void set_image(Figure &f)
{
    const int32_t group = walk_group(f.type);
    if (f.action_state == FIGURE_ACTION_DYING) {
        // Corpse pictures are in the group after the walking one. The index stops at 7, so a
        // wait_ticks of 10 still shows the last picture.
        f.image_id = sprite_group_first_image(group + 1) + std::min<int32_t>(f.wait_ticks, DYING_FRAMES_MAX);
        return;
    }
    // Each frame has eight pictures, one per view direction: frame 3 seen in direction 2 is
    // picture 3 * 8 + 2 = 26 of the group.
    f.image_id = sprite_group_first_image(group) + f.anim_frame * 8 +
                 figure_view_direction(f.direction, f.previous_direction);
}

} // namespace

void figure_entertainer_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.cart_image_id = sprite_group_first_image(WALKER_GROUP_ENTERTAINER_CART);
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cross_country = 0;
    f.roam_length = STREET_SHOW_TICKS;
    f.anim_frame++;
    if (f.anim_frame >= (f.action_state == FIGURE_ACTION_FIGHTING ? FIGHT_FRAMES : 12))
        f.anim_frame = 0;
    switch (f.action_state) {
    case ACTION_LEAVING_SCHOOL:
        leave_school(id, f);
        break;
    case ACTION_STEPPING_OUT:
        step_out(id, f);
        break;
    case ACTION_TO_VENUE:
        walk_to_venue(id, f);
        break;
    case ACTION_STREET_SHOW:
        street_show(id, f);
        break;
    case ACTION_BACK_TO_SCHOOL:
        figure_move_by_speed(id, figure_speed_class(f.type));
        // A range test that depends on the numeric order of the direction codes: whatever lies
        // from ARRIVED through NO_ROUTE ends the figure, so nothing is retried on the way home.
        if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        break;
    case FIGURE_ACTION_ON_FERRY:
        f.draw_apart = 1;
        f.wait_ticks++;
        if (f.wait_ticks > FERRY_WAIT_TICKS) {
            f.wait_ticks = 0;
            if (!figure_is_waiting_for_ferry(id))
                f.action_state = ACTION_LEAVING_SCHOOL;
        }
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        f.anim_frame = 0;
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    default:
        f.action_state = ACTION_LEAVING_SCHOOL;
        break;
    }
    // Comes after the switch so that the picture matches the action chosen in this tick.
    set_image(f);
}
