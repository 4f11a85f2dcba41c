// Roaming walkers: the roam target, the free walk by the least-served exits, re-aiming, and the shared
// roam action of the roaming service walkers.
#include "figure/figure_roam.h"

#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_services.h"
#include "map/map_destinations.h"
#include "map/map_directions.h"
#include "map/service_visits.h"
#include "map/tile_match.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/map_grid.h"

#include <algorithm>

namespace
{

constexpr uint8_t ROAM_ACTION_ROAMING = 1;
constexpr uint8_t ROAM_ACTION_GOING_HOME = 2;
constexpr int32_t ROAM_HOME_ROAD_RADIUS = 2;
constexpr int32_t ROAM_TURN_TRIES = 5;

// The snapshot holds what the last service_visits_read_area call left, so this answers for the
// walker's tile only straight after that call. The range test is needed because a figure's
// direction can also hold codes from 8 up, such as arrived or no route.
bool exit_open(int32_t dir)
{
    return dir >= 0 && dir < 8 && tile_neighbour_snapshot[dir] != 0;
}

// Looks at the road terrain itself, not at the snapshot, so it needs no earlier read of the area.
// The bounds test covers tiles at the edge of the grid.
bool road_towards(const Figure &f, int32_t dir)
{
    const int32_t n = f.grid_offset + direction_grid_offset(dir);
    return n >= 0 && n < MAP_GRID_CELLS && (terrain_grid[n] & TERRAIN_ROAD);
}

// Turns by roam_turn (directions 0, 2, 4, 6) until the way is open and, while avoid_back holds, not the
// way back; at most five turns.
void turn_until_open(Figure &f, int32_t back, bool avoid_back)
{
    auto acceptable = [&](int32_t dir) { return exit_open(dir) && !(avoid_back && dir == back); };
    // The mask wraps both ways: 6 + 2 gives 0 and 0 - 2 gives 6. Steps of 2 keep the direction
    // even, so from 0 the walk tries 2, 4, 6, 0 and 2 again. If none is acceptable, the direction
    // is left at the last one tried.
    for (int32_t tries = 0; tries < ROAM_TURN_TRIES && !acceptable(f.direction); tries++)
        f.direction = static_cast<uint8_t>((f.direction + f.roam_turn) & 7);
}

// The choice at a tile centre of a free roam; false when no way is open and the walker heads home.
bool choose_roam_direction(int32_t id, Figure &f)
{
    // The opposite heading: a walker that came along 6 has 2 behind it.
    const int32_t back = (f.previous_direction + 4) & 7;
    const int32_t open = service_visits_read_area(f.grid_offset, id);
    // Nowhere to go: filling the counter makes the next figure_roam_action call see the time as up
    // and send the walker home.
    if (open == 0) {
        f.roam_counter = f.roam_length;
        return false;
    }
    bool avoid_back = true;
    // At a dead end the one open exit is taken even when it is the way back.
    if (open == 1) {
        for (int32_t dir = 0; dir < 8; dir += 2)
            if (exit_open(dir))
                f.direction = static_cast<uint8_t>(dir);
        return true;
    }
    if (open == 2) {
        // Only a walker that has not aimed since figure_roam_start still holds 255 here.
        // figure_roam_choose_turn lowers it to 5, so later corridors are simply followed, without
        // turning back.
        if (f.roam_countdown == ROAM_COUNTDOWN_AIM_AT_ONCE) {
            figure_roam_choose_turn(id);
            avoid_back = false;
        }
        turn_until_open(f, back, avoid_back);
        return true;
    }
    // The mask 6 leaves 0, 2, 4 or 6. A tile value of 13 with count 4 gives 17 & 6 = 0, and with
    // count 5 gives 18 & 6 = 2, so the same tile can send a walker different ways.
    f.direction = static_cast<uint8_t>((random_grid[f.grid_offset] + f.roam_tile_count) & 6);
    if (exit_open(f.direction) && f.direction != back)
        return true;
    // Reached only when the drawn direction was closed or led back; a junction with a usable draw
    // costs no countdown.
    f.roam_countdown--;
    // The signed cast makes the start value act at once: 255 drops to 254, which reads as -2. A
    // countdown of 5 lasts until the fifth such junction.
    if (static_cast<int8_t>(f.roam_countdown) <= 0) {
        figure_roam_choose_turn(id);
        avoid_back = false;
    }
    turn_until_open(f, back, avoid_back);
    return true;
}

} // namespace

void figure_roam_start(int32_t id)
{
    Figure &f = *figure_get(id);
    // Full progress counts as standing at a tile centre, so the first free sub-step chooses a
    // direction at once.
    f.tile_progress = FIGURE_TILE_SUBSTEPS;
    f.roam_mode = 0;
    f.roam_countdown = ROAM_COUNTDOWN_AIM_AT_ONCE;
    f.roam_turn = 2;
    Building &home = building_get(f.home_building);
    // The direction is read before the turn is stored, so this walker uses the old one and the
    // next gets the following quarter; after 6 comes 8 & 6 = 0.
    const int32_t dir = home.tile_variant_even & 6;
    // Record 0 answers a bad home and must stay zero.
    if (building_id_valid(f.home_building))
        home.tile_variant_even = static_cast<uint8_t>((dir + 2) & 6);
    int32_t x = home.x;
    int32_t y = home.y;
    switch (dir) {
    case DIR_NORTH:
        y -= ROAM_TARGET_DISTANCE;
        break;
    case DIR_EAST:
        x += ROAM_TARGET_DISTANCE;
        break;
    case DIR_SOUTH:
        y += ROAM_TARGET_DISTANCE;
        break;
    default:
        x -= ROAM_TARGET_DISTANCE;
        break;
    }
    // The inner max keeps the upper bound at 0 or more on an empty map, since std::clamp needs its
    // bounds in order.
    x = std::clamp(x, 0, std::max(map_view_record.map_width - 1, 0));
    y = std::clamp(y, 0, std::max(map_view_record.map_height - 1, 0));
    if (map_road_access_in_radius(x, y, 1, ROAM_TARGET_ROAD_RADIUS)) {
        f.destination_x = static_cast<int16_t>(search_result_tile.x);
        f.destination_y = static_cast<int16_t>(search_result_tile.y);
    } else {
        // The destination keeps its earlier value here, and later re-aims still point at it.
        f.roam_mode = 1;
    }
}

// Scans from the aim in eighths of a turn, both ways, for the nearest straight direction with a
// road. With aim 1 and roads at 2 and 6, clockwise needs 1 step and anticlockwise 3, so the walker
// faces 2 and keeps turning by +2.
void figure_roam_choose_turn(int32_t id)
{
    Figure &f = *figure_get(id);
    int32_t aim = direction_8way(f.tile_x, f.tile_y, f.destination_x, f.destination_y);
    if (aim == DIR_NONE)
        aim = DIR_NORTH;
    // 8 means no road was found, as a real find lies between 0 and 7.
    int32_t cw_turns = 8;
    int32_t cw_dir = DIR_NORTH;
    for (int32_t t = 0; t < 8; t++) {
        const int32_t dir = (aim + t) & 7;
        if (!(dir & 1) && road_towards(f, dir)) {
            cw_turns = t;
            cw_dir = dir;
            break;
        }
    }
    int32_t acw_turns = 8;
    int32_t acw_dir = DIR_SOUTH;
    for (int32_t t = 0; t < 8; t++) {
        const int32_t dir = (aim - t) & 7;
        if (!(dir & 1) && road_towards(f, dir)) {
            acw_turns = t;
            acw_dir = dir;
            break;
        }
    }
    // A tie goes clockwise. With no road at all both counts are 8, so the result is north with
    // turn +2, and turn_until_open then has to find the exit.
    if (cw_turns > acw_turns) {
        f.direction = static_cast<uint8_t>(acw_dir);
        f.roam_turn = -2;
    } else {
        f.direction = static_cast<uint8_t>(cw_dir);
        f.roam_turn = 2;
    }
    f.roam_countdown = ROAM_COUNTDOWN_AFTER_AIM;
}

void figure_roam_step(int32_t id, int32_t n)
{
    Figure &f = *figure_get(id);
    if (f.roam_mode == 0) {
        figure_roaming_route_phase = true;
        figure_move_by_speed(id, figure_speed_class(f.type));
        // Reaching the target restarts the clock, so the free roam gets the full roam_length. A
        // walker stopped on the way keeps the time already spent.
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.roam_mode = 1;
            f.roam_counter = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.roam_mode = 1;
        }
        if (f.roam_mode == 0)
            return;
        f.roam_countdown = ROAM_COUNTDOWN_AFTER_TARGET;
        // The direction holds a result code at this point, not a heading; the last real heading is
        // put back before free roaming turns from it.
        f.direction = f.previous_direction;
    }
    for (int32_t i = 0; i < n; i++) {
        f.tile_progress++;
        if (f.tile_progress >= FIGURE_TILE_SUBSTEPS) {
            // Progress is held at the centre value, so if no exit is open the next sub-step lands
            // here again.
            f.tile_progress = FIGURE_TILE_SUBSTEPS;
            f.roam_tile_count++;
            figure_provide_services(id);
            if (!choose_roam_direction(id, f))
                return;
            f.route_index++;
            // The next tile's choice derives the way back from this heading.
            f.previous_direction = f.direction;
            f.tile_progress = 0;
        }
        if (f.tile_progress == 8)
            figure_advance_tile(id);
        figure_advance_precise(id);
    }
}

void figure_roam_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    switch (f.action_state) {
    case ROAM_ACTION_ROAMING:
        f.draw_apart = 0;
        f.roam_counter++;
        // The roam step below still runs in this call, even when the walker has just been sent
        // home or marked dead.
        if (f.roam_counter >= f.roam_length) {
            const Building &home = building_get(f.home_building);
            if (map_road_access_in_radius(home.x, home.y, home.size, ROAM_HOME_ROAD_RADIUS)) {
                f.action_state = ROAM_ACTION_GOING_HOME;
                f.destination_x = static_cast<int16_t>(search_result_tile.x);
                f.destination_y = static_cast<int16_t>(search_result_tile.y);
                // The slot still holds steps towards the roam target, which no longer match the
                // new destination.
                figure_route_free(id);
                f.roam_counter = 0;
            } else {
                f.state = FIGURE_STATE_DEAD;
            }
        }
        figure_roam_step(id, 1);
        break;
    case ROAM_ACTION_GOING_HOME:
        figure_move_by_speed(id, figure_speed_class(f.type));
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_BLOCKED ||
            f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        f.action_state = ROAM_ACTION_ROAMING;
        // With the counter already full, the next call takes the same way home as a walker whose
        // time is up.
        f.roam_counter = f.roam_length;
        break;
    }
}
