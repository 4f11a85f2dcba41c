// Walker movement: speed classes, route steps with the test of the tile ahead, tile changes, bridge climbs,
// following, and straight cross-country lines.
#include "figure/figure_movement.h"

#include "cityview/city_view.h"
#include "core/int_queue.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_route.h"
#include "figure/figure_services.h"
#include "figure/figure_store.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "monument/pyramid.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/building_pools.h"
#include "sim/fire.h"
#include "sim/game_clock.h"
#include "sim/model_files.h"

#include <cstdio>
#include <cstdlib>

// Moves figures in sub-steps, fifteen to a tile. figure_move_by_speed turns a speed class into a
// number of sub-steps and figure_move_ticks spends them: at a tile centre it asks the route for a
// direction, and figure_check_next_tile may overrule it. The direction field carries the outcome
// between these functions: values below 8 are steps, values from 8 up end the walk, so it has to
// be tested before it is used as a step. The tile lists and the precise position are kept apart,
// the first changing halfway through a tile and the second by one unit per sub-step. Followers and
// cross-country movers skip the route and the tile test but keep the same tile lists.
bool figure_roaming_route_phase;

namespace
{

// Sub-steps are whole numbers, so a fractional speed is spread over a cycle of up to four ticks.
// Class 1 with {0, 0, 0, 1} moves one sub-step in four ticks; class 7 with {1, 1, 1, 2} moves five
// in four. Entries beyond length are not read.
struct SpeedPattern {
    uint8_t length;
    uint8_t steps[4];
};

// Sub-steps per phase of speed classes 0..17; any other class moves 3 every tick.
// clang-format off
constexpr SpeedPattern SPEED_PATTERNS[18] = {
    {1, {0}},          {4, {0, 0, 0, 1}}, {3, {0, 0, 1}},    {2, {1, 0}},
    {3, {1, 1, 0}},    {4, {1, 1, 1, 0}}, {1, {1}},          {4, {1, 1, 1, 2}},
    {3, {1, 1, 2}},    {2, {1, 2}},       {3, {2, 2, 1}},    {4, {2, 2, 2, 1}},
    {1, {2}},          {4, {2, 2, 2, 3}}, {3, {2, 2, 3}},    {2, {3, 2}},
    {3, {3, 3, 2}},    {4, {3, 3, 3, 2}},
};
// clang-format on
constexpr SpeedPattern SPEED_FASTEST = {1, {3}};

// Terrain bits that the test of the tile ahead ignores: park, groundwater, meadow, rubble, well reach,
// flood plain, the rock kind's low bit, water supply reach and the monument site.
constexpr uint32_t NEXT_TILE_IGNORED =
    0x20 | 0x80 | 0x800 | 0x1000 | 0x2000 | 0x10000 | 0x100000 | 0x1000000 | 0x10000000;

// Damage limits of the tiles enemies strike, by the non-citizen routing value.
constexpr int32_t ATTACK_LIMIT_BUILDING = 10;
constexpr int32_t ATTACK_LIMIT_WALL = 200;
constexpr int32_t ATTACK_LIMIT_GATE = 400;

// Longer than the 15 sub-steps between two tile changes, so a walker going from one bridge piece
// to the next gets a new climb before the old one has run out.
constexpr int32_t BRIDGE_CLIMB_SUBSTEPS = 18;
// figure_move_cross_country takes one off per call after the figure has left the building tiles,
// however many sub-steps that call moves.
constexpr uint8_t IN_BUILDING_SUBSTEPS = 8;

// Decides who skips the melee contact in figure_advance_tile. Other boats, such as the fishing
// boat, are not in this list.
bool is_ship(int32_t type)
{
    return type == FIG_TRANSPORT || type == FIG_WARSHIP || type == FIG_ENEMY_TRANSPORT ||
           type == FIG_ENEMY_WARSHIP || type == FIG_EGYPT_WARSHIP || type == FIG_EGYPT_TRANSPORT;
}

// These types walk straight over ferry landings and over the ferry path on the water, without
// queueing.
bool is_migrant(int32_t type)
{
    return type == FIG_IMMIGRANT || type == FIG_EMMIGRANT || type == FIG_VAGRANT ||
           type == FIG_FUNERAL_WALKER;
}

// Asked for road and ramp tiles during a roamer's routed walk; outside that phase a road through
// such a building stays open.
bool is_gatehouse_or_no_access(int32_t type)
{
    return type == 58 || type == 170 || type == BUILD_STONE_GATEHOUSE || type == 200 || type == 201 ||
           type == BUILD_LARGE_STONE_GATEHOUSE || type == BUILD_NO_ACCESS;
}

// The types that ride a ferry across; every other type but the migrants is stopped by a landing.
bool uses_ferry(int32_t type)
{
    switch (type) {
    case FIG_CART:
    case FIG_WAREHOUSEMAN:
    case FIG_LEG_MISS:
    case FIG_LEG_AUX:
    case FIG_LEG_HEAVY:
    case FIG_JUGGLER:
    case FIG_MUSICIAN:
    case FIG_DANCER:
    case FIG_BULLFIGHTER:
    case FIG_CARAVAN:
    case FIG_DOCKER:
    case FIG_BUYER:
    case FIG_WALLGUY:
    case FIG_HUNTER:
    case FIG_LUMBERJACK:
    case FIG_CARPENTER:
    case FIG_BRICK_LAYER:
    case FIG_STONE_MASON:
    case FIG_LABORER:
    case FIG_REED_CUTTER:
        return true;
    default:
        return false;
    }
}

int32_t bridge_climb_height(int32_t piece)
{
    // The caller passes a nonzero piece. Values without a case of their own, such as 11, 12 or 14,
    // end at 36.
    switch (piece) {
    case 1:
    case 4:
        return 15;
    case 2:
        return 27;
    case 3:
        return 14;
    case 5:
    case 13:
        return 30;
    default:
        return piece >= 6 && piece <= 10 ? 14 : 36;
    }
}

// Puts the figure on the nearest free land tile around it, at the tile centre, without a route.
void put_back_on_land(int32_t id, Figure &f)
{
    // Copies are passed because the search writes its result through the pointers; the figure's
    // own tile must stay unchanged until figure_place_on_tile has taken it off the old list.
    int32_t x = f.tile_x;
    int32_t y = f.tile_y;
    map_nearest_free_land_tile(&x, &y);
    // With a full tile of progress and no route slot, the next sub-step of figure_move_ticks plans
    // a new route from this tile instead of finishing the old step.
    f.tile_progress = FIGURE_TILE_SUBSTEPS;
    figure_place_on_tile(id, x, y);
    figure_route_free(id);
}

// A ferry user refused at a full or unstaffed landing takes up its own way again.
void ferry_refused(int32_t id, Figure &f)
{
    figure_route_free(id);
    put_back_on_land(id, f);
    // The soldiers and the wall guy are marked dead here; the other ferry users go on living with
    // an action state chosen by type, 8 unless the type has a case of its own.
    switch (f.type) {
    case FIG_LEG_MISS:
    case FIG_LEG_AUX:
    case FIG_LEG_HEAVY:
    case FIG_WALLGUY:
        f.state = FIGURE_STATE_DEAD;
        break;
    case FIG_BUYER:
        f.action_state = 9;
        break;
    case FIG_HUNTER:
        f.action_state = 14;
        break;
    default:
        f.action_state = 8;
        break;
    }
    // The step towards the landing is not taken from the tile it was put back on.
    f.direction = FIGURE_DIRECTION_BLOCKED;
}

void ferry_landing_ahead(int32_t id, Figure &f, int32_t landing_id)
{
    // Returning with the direction untouched means the step is allowed.
    if (is_migrant(f.type))
        return;
    if (!uses_ferry(f.type)) {
        f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    // Three outcomes: 0 stops the walker, 2 lets it pass over the landing, and any other value
    // makes it try for a place in the queue.
    const int32_t check = figure_route_ferry_check(id, landing_id);
    if (check == 0) {
        f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    if (check == 2) {
        // The route only passes the landing: step over it, at most three tiles.
        for (int32_t i = 0; i < 3; i++) {
            // As in figure_move_ticks, the route index is moved on by hand for each step taken. If
            // the walk ends on the way, the direction of 8 or more is left standing for the
            // caller, which then stops too.
            figure_route_next_direction(id);
            if (f.direction >= FIGURE_DIRECTION_ARRIVED)
                return;
            f.previous_direction = f.direction;
            f.route_index++;
            figure_advance_tile(id);
        }
        return;
    }
    // A walker already queued for a crossing is left as it is, whatever the queue holds: neither queued again
    // nor refused.
    if (f.action_state == FIGURE_ACTION_FERRY_QUEUE)
        return;
    Building &landing = building_get(landing_id);
    const Building &partner = building_get(landing.ferry_partner);
    IntQueue *queue = ferry_landing_queue(landing_id);
    // Both ends need workers, since a landing without a staffed partner cannot take the walker
    // across. A missing or full queue leads to the refusal below.
    if (queue && !int_queue_is_full(queue) && landing.employees > 0 && partner.employees > 0) {
        if (int_queue_push(queue, id)) {
            // The current action has to be saved before the queue state overwrites it, or the
            // walker could not take it up again.
            f.saved_action = f.action_state;
            f.action_state = FIGURE_ACTION_FERRY_QUEUE;
            figure_route_free(id);
            // The range test keeps the index inside the figure store; a landing without a walker
            // holds 0 and is skipped.
            if (landing.walker_id > 0 && landing.walker_id < MAX_FIGURES)
                figure_array[landing.walker_id].wait_ticks = 0;
        }
        // A failed push also ends here: the walker is stopped with its action and route unchanged,
        // so it can try again on a later move.
        f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    ferry_refused(id, f);
}

void check_land_tile(int32_t id, Figure &f, int32_t next)
{
    // Both forms are needed: the mask drops the monument site bit, which the building test further
    // down still reads from the full terrain.
    const uint32_t terrain = terrain_grid[next];
    const uint32_t masked = terrain & ~NEXT_TILE_IGNORED;
    const uint8_t land = land_routing_grid[next];
    if (land == LAND_ROUTE_FERRY_STAFFED || land == LAND_ROUTE_FERRY_IDLE) {
        // Only migrants walk over a ferry path on the water.
        if (is_migrant(f.type))
            return;
        put_back_on_land(id, f);
        f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    const Building &b = building_get(building_grid[next]);
    // Roads come before walls, buildings and water because a tile can carry several bits. A bridge
    // is road and water together, and the water test would block it if it came first.
    if (masked & (TERRAIN_ROAD | TERRAIN_RAMP)) {
        if (figure_roaming_route_phase && building_grid[next] && is_gatehouse_or_no_access(b.type))
            f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    if (masked & (TERRAIN_WALL | TERRAIN_WALL_BUILDING)) {
        f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    if (masked & TERRAIN_BUILDING) {
        // Building tiles that may be walked on. The training ground and the pyramid open up by the
        // figure's terrain usage, so the same tile can stop one walker and let another through.
        if ((terrain & TERRAIN_MONUMENT_SITE) || b.type == BUILD_ARCH ||
            (b.type == BUILD_TRAINING_GROUND && f.terrain_usage != 0) ||
            (b.type == BUILD_PYRAMID && f.terrain_usage == TERRAIN_USAGE_MONUMENT) ||
            b.type == BUILD_FESTIVAL)
            return;
        if (b.type == BUILD_FERRY) {
            // A roamer on its routed walk is turned back here, so it does not join a ferry queue.
            if (figure_roaming_route_phase)
                f.direction = FIGURE_DIRECTION_BLOCKED;
            else
                ferry_landing_ahead(id, f, building_grid[next]);
            return;
        }
        f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    // Terrain that reaches this point without water leaves the direction as it was, which allows
    // the step.
    if (masked & TERRAIN_WATER)
        f.direction = FIGURE_DIRECTION_BLOCKED;
}

void enemy_tile_ahead(Figure &f, int32_t next)
{
    // Values from 128 up cannot be passed or broken. Open ground and forts let the enemy through,
    // a ramp value does so only while the terrain still has the ramp, and whatever remains is
    // attacked.
    const uint8_t v = noncitizen_routing_grid[next];
    if (v >= 128)
        f.direction = FIGURE_DIRECTION_BLOCKED;
    else if (v == NONCITIZEN_ROUTE_OPEN || v == NONCITIZEN_ROUTE_FORT ||
             (v == NONCITIZEN_ROUTE_RAMP && (terrain_grid[next] & TERRAIN_RAMP)))
        return;
    else {
        // The heading is kept here because the next line replaces it with the attack code. The
        // figure stays at the tile centre and tests the same tile again on its next move.
        f.attack_direction = f.direction;
        f.direction = FIGURE_DIRECTION_ATTACKING;
        // Damage falls on every fourth tick: tick 8 strikes, ticks 9 to 11 only hold the attack.
        if ((game_tick_number & 3) == 0)
            building_damage_tile(next, v <= NONCITIZEN_ROUTE_RAMP   ? ATTACK_LIMIT_BUILDING
                                       : v == NONCITIZEN_ROUTE_WALL ? ATTACK_LIMIT_WALL
                                                                    : ATTACK_LIMIT_GATE);
    }
}

// The precise coordinate moves one unit towards the target, never past it.
void step_towards(int16_t &value, int16_t target)
{
    if (value < target)
        value++;
    else if (value > target)
        value--;
}

// One step of the line walk along the major axis: the error term takes the minor axis's share and the
// major axis's remaining distance shrinks by one.
void cross_country_error_step(Figure &f)
{
    const bool x_major = f.cc_major_axis != 2;
    int16_t &major_delta = x_major ? f.cc_delta_x : f.cc_delta_y;
    const int16_t minor_delta = x_major ? f.cc_delta_y : f.cc_delta_x;
    // A negative error just gathers the minor axis's share; otherwise twice the major distance is
    // paid back as well. Both deltas are what remains of the line, not its full length, so the
    // error must be worked out before the major delta shrinks.
    if (f.cc_error < 0)
        f.cc_error = static_cast<int16_t>(f.cc_error + 2 * minor_delta);
    else
        f.cc_error = static_cast<int16_t>(f.cc_error + 2 * minor_delta - 2 * major_delta);
    major_delta--;
}

// The follower takes over the leader's step on the monument site.
void take_over_site_step(int32_t id, Figure &f, const Figure &leader, int32_t lag)
{
    f.site_substate = leader.site_substate;
    f.site_step_length = leader.site_step_length;
    f.site_from_part = leader.site_from_part;
    f.site_to_part = leader.site_to_part;
    f.site_from_level = leader.site_from_level;
    f.site_to_level = leader.site_to_level;
    f.direction = leader.direction;
    // The follower starts lag behind the leader but not before the start of the step: a leader at
    // 3 with a lag of 5 gives 0, not -2.
    const int32_t step = leader.site_step - lag;
    f.site_step = static_cast<int16_t>(step < 0 ? 0 : step);
    pyramid_worker_step(id, 0);
}

void bridge_height_step(Figure &f)
{
    // Of the 18 sub-steps, 17 move the height by at most one and the last one only clears
    // draw_apart. From the ground a target of 14 is reached after 14 sub-steps and held; a target
    // of 30 needs the renewed climb of a second bridge tile.
    if (f.height_ticks > 0) {
        const bool last = f.height_ticks == 1;
        f.height_ticks--;
        if (last) {
            f.draw_apart = 0;
        } else {
            f.draw_apart = 1;
            if (f.height < f.height_target)
                f.height++;
            else if (f.height > f.height_target)
                f.height--;
        }
    } else if (f.height > 0) {
        // Once no climb is running, the figure sinks by one per sub-step until it is back on the
        // ground.
        f.height--;
    }
}

// The on-road flag and the climb onto a bridge piece of the tile just entered.
void enter_tile_surface(Figure &f)
{
    const uint32_t terrain = terrain_grid[f.grid_offset];
    f.on_road = (terrain & TERRAIN_ROAD) ? 1 : 0;
    // A bridge tile needs all three signs: road, water and a piece in the bridge grid. Other tiles
    // do not cancel a running climb; it simply runs out.
    if ((terrain & TERRAIN_ROAD) && (terrain & TERRAIN_WATER) && bridge_grid[f.grid_offset]) {
        f.height_ticks = BRIDGE_CLIMB_SUBSTEPS;
        f.height_target = static_cast<uint8_t>(bridge_climb_height(bridge_grid[f.grid_offset]));
    }
}

// Guards grid reads after a step, because a step at the edge of the map can leave the grid.
bool grid_offset_ok(int32_t offset)
{
    return offset >= 0 && offset < MAP_GRID_CELLS;
}

} // namespace

int32_t figure_speed_class(int32_t type)
{
    return figure_type_properties_get(type).speed_class;
}

void figure_place_on_tile(int32_t id, int32_t x, int32_t y)
{
    Figure &f = *figure_get(id);
    // The order matters: the figure has to leave its list while its tile fields still name the old
    // tile, and joins the new list once they name the new one. The precise position is not changed
    // here.
    figure_tile_list_remove(id);
    f.tile_x = static_cast<int16_t>(x);
    f.tile_y = static_cast<int16_t>(y);
    f.grid_offset = map_grid_offset(x, y);
    figure_tile_list_add(id);
}

void figure_walk_to(int32_t id, int32_t x, int32_t y)
{
    Figure &f = *figure_get(id);
    if (f.destination_x != x || f.destination_y != y) {
        f.destination_x = static_cast<int16_t>(x);
        f.destination_y = static_cast<int16_t>(y);
        // With an unchanged destination the route is kept, so repeated calls with the same tile do
        // not force a new plan.
        figure_route_free(id);
    }
}

void figure_move_by_speed(int32_t id, int32_t speed_class)
{
    Figure &f = *figure_get(id);
    const SpeedPattern &p =
        speed_class >= 0 && speed_class < 18 ? SPEED_PATTERNS[speed_class] : SPEED_FASTEST;
    // The stored phase may come from a longer pattern. Phase 3 left over from class 1 is read as
    // phase 1 in class 3, whose length is 2, and then wraps to 0.
    const int32_t phase = f.speed_phase < p.length ? f.speed_phase : p.length - 1;
    // Class 9 with {1, 2} moves three sub-steps in two ticks and so crosses a tile in ten ticks.
    if (p.steps[phase])
        figure_move_ticks(id, p.steps[phase]);
    f.speed_phase = static_cast<uint8_t>(phase + 1 >= p.length ? 0 : phase + 1);
}

void figure_move_ticks(int32_t id, int32_t n)
{
    Figure &f = *figure_get(id);
    for (int32_t i = 0; i < n; i++) {
        f.tile_progress++;
        if (f.tile_progress >= FIGURE_TILE_SUBSTEPS) {
            figure_provide_services(id);
            // Progress is held at the centre, so a walk that ends below comes back to this branch
            // on the next call and tries again.
            f.tile_progress = FIGURE_TILE_SUBSTEPS;
            if (!f.route_slot)
                figure_route_compute(id);
            figure_route_next_direction(id);
            // The test comes after the direction is read and before the route index moves on, so a
            // refused step is not used up and can be tried again.
            figure_check_next_tile(id);
            if (f.direction >= FIGURE_DIRECTION_ARRIVED)
                break;
            f.route_index++;
            f.previous_direction = f.direction;
            f.tile_progress = 0;
        }
        // The tile changes before the precise step of the same sub-step. Progress runs from 0 to
        // 14 between two centres, which gives exactly 15 precise steps per tile.
        if (f.tile_progress == 8)
            figure_advance_tile(id);
        figure_advance_precise(id);
    }
    figure_roaming_route_phase = false;
}

void figure_move_ticks_in_tile(int32_t id, int32_t n)
{
    Figure &f = *figure_get(id);
    for (int32_t i = 0; i < n; i++) {
        // No tile change takes place at progress 8 here, so the figure stays in its tile list
        // throughout; at the centre it waits until a routed move gives it a new direction.
        f.tile_progress++;
        if (f.tile_progress < FIGURE_TILE_SUBSTEPS)
            figure_advance_precise(id);
        else
            f.tile_progress = FIGURE_TILE_SUBSTEPS;
    }
}

void figure_check_next_tile(int32_t id)
{
    Figure &f = *figure_get(id);
    if (f.direction >= FIGURE_DIRECTION_ARRIVED)
        return;
    const int32_t next = f.grid_offset + direction_grid_offset(f.direction);
    if (!grid_offset_ok(next)) {
        f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    // Boats are tested first and by water alone, whatever their terrain usage says. The tile must
    // be water and open in the water routing as well.
    if (f.boat_kind) {
        if (!(terrain_grid[next] & TERRAIN_WATER) || water_routing_grid[next] >= 128)
            f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    }
    switch (f.terrain_usage) {
    case TERRAIN_USAGE_ENEMY:
        enemy_tile_ahead(f, next);
        return;
    case TERRAIN_USAGE_WALLS:
        if (wall_routing_grid[next] >= 128)
            f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    case TERRAIN_USAGE_FLOODPLAIN:
        // Water and flood plain tiles stay open to these walkers even where the land routing is
        // blocked; it takes both conditions to stop them.
        if (land_routing_grid[next] == LAND_ROUTE_BLOCKED &&
            !(terrain_grid[next] & (TERRAIN_WATER | TERRAIN_FLOODPLAIN)))
            f.direction = FIGURE_DIRECTION_BLOCKED;
        return;
    default:
        check_land_tile(id, f, next);
        return;
    }
}

void figure_advance_tile(int32_t id)
{
    Figure &f = *figure_get(id);
    if (f.direction >= FIGURE_DIRECTION_ARRIVED)
        return;
    // The old tile is noted first because placing the figure overwrites it.
    const int32_t left_x = f.tile_x;
    const int32_t left_y = f.tile_y;
    const DirectionStep step = route_direction_steps[f.direction];
    figure_place_on_tile(id, left_x + step.dx, left_y + step.dy);
    if (grid_offset_ok(f.grid_offset))
        enter_tile_surface(f);
    // The contact test gets the first figure of the new tile's list, so it has to come after the
    // grid offset has changed.
    if (!is_ship(f.type) && grid_offset_ok(f.grid_offset))
        figure_melee_contact(id, figure_grid[f.grid_offset]);
    // This is the tile that figure_follow_step steers for, which is how a follower walks in its
    // leader's track.
    f.previous_tile_x = static_cast<int16_t>(left_x);
    f.previous_tile_y = static_cast<int16_t>(left_y);
}

void figure_advance_precise(int32_t id)
{
    Figure &f = *figure_get(id);
    if (f.direction < FIGURE_DIRECTION_ARRIVED) {
        const DirectionStep step = route_direction_steps[f.direction];
        f.precise_x = static_cast<int16_t>(f.precise_x + step.dx);
        f.precise_y = static_cast<int16_t>(f.precise_y + step.dy);
    }
    // The height moves on even when the direction is no step, so a climb or descent can finish
    // while the figure stands still.
    bridge_height_step(f);
}

void figure_follow_step(int32_t id, int32_t leader, int32_t n)
{
    Figure &f = *figure_get(id);
    const Figure &l = *figure_get(leader);
    if (f.tile_x == f.source_x && f.tile_y == f.source_y)
        f.draw_apart = 1;
    for (int32_t i = 0; i < n; i++) {
        f.tile_progress++;
        if (f.tile_progress >= FIGURE_TILE_SUBSTEPS) {
            f.tile_progress = FIGURE_TILE_SUBSTEPS;
            // The direction is chosen anew at each centre from the tile the leader last left. If
            // the result is no step, the follower waits at the centre and aims again on the next
            // call.
            f.direction = static_cast<uint8_t>(
                direction_8way(f.tile_x, f.tile_y, l.previous_tile_x, l.previous_tile_y));
            if (f.direction >= FIGURE_DIRECTION_ARRIVED)
                break;
            f.previous_direction = f.direction;
            f.tile_progress = 0;
        }
        // The precise step comes before the tile change here, unlike in figure_move_ticks, so a
        // bridge climb started at progress 8 first shows at progress 9.
        figure_advance_precise(id);
        if (f.tile_progress == 8)
            figure_advance_tile(id);
    }
}

void follow_figure_closely(int32_t id, int32_t leader, int32_t step, int32_t lag)
{
    Figure &f = *figure_get(id);
    const Figure &l = *figure_get(leader);
    if (f.tile_x == f.source_x && f.tile_y == f.source_y)
        f.draw_apart = 1;
    // The leader has left the site, so the follower gives up its own site step and goes on with
    // the ground rules below.
    if (f.site_substate && !l.site_substate) {
        std::fputs("follow_figure_closely following off pyramid\r\n", stderr);
        f.site_substate = 0;
    }
    if (f.site_substate) {
        if (f.site_to_part == l.site_to_part) {
            // The follower moves only while it is more than lag behind. With a lag of 5 and the
            // leader at 12, it moves from 6 but waits at 7.
            if (f.site_step + lag < l.site_step)
                pyramid_worker_step(id, step);
        } else if (f.site_to_part == l.site_from_part) {
            // The leader is one part ahead: the follower first ends its own step and then takes
            // over the leader's. If they are further apart, the branch below takes over at once.
            if (pyramid_worker_step(id, step))
                take_over_site_step(id, f, l, lag);
        } else {
            take_over_site_step(id, f, l, lag);
        }
    } else if (l.site_substate) {
        // The follower is still on the ground while the leader is on the site. It counts its
        // progress past 8 before it joins the leader's step.
        f.tile_progress++;
        if (f.tile_progress > 8) {
            f.tile_progress = 0;
            take_over_site_step(id, f, l, lag);
        }
    } else {
        // The progress is derived from the leader's, wrapped by one tile: leader at 3 with a lag
        // of 5 gives 13. The single correction is enough for a lag of up to 15.
        int32_t progress = l.tile_progress - lag;
        if (progress < 0)
            progress += FIGURE_TILE_SUBSTEPS;
        f.tile_progress = static_cast<uint8_t>(progress);
        // The comparison of tiles keeps a follower from entering the same tile again while the
        // leader stands still.
        if (progress == 8 && (f.tile_x != l.tile_x || f.tile_y != l.tile_y)) {
            f.previous_tile_x = f.tile_x;
            f.previous_tile_y = f.tile_y;
            figure_place_on_tile(id, l.tile_x, l.tile_y);
            if (grid_offset_ok(f.grid_offset))
                enter_tile_surface(f);
        }
        // The new heading is taken at the start of a tile, so the follower turns lag sub-steps
        // after the leader.
        if (progress == 0) {
            f.previous_direction = f.direction;
            f.direction = l.direction;
        }
        bridge_height_step(f);
    }
    f.anim_frame = l.anim_frame;
}

void figure_set_cross_country_target(int32_t id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool exact)
{
    Figure &f = *figure_get(id);
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = std::abs(y1 - y0);
    // The start point serves only for the distances and the heading. The walk itself begins at the
    // figure's precise position, so the two must agree for the line to end on the target.
    f.cc_target_x = static_cast<int16_t>(x1);
    f.cc_target_y = static_cast<int16_t>(y1);
    f.cc_delta_x = static_cast<int16_t>(dx);
    f.cc_delta_y = static_cast<int16_t>(dy);
    // Twice the shorter distance less the longer one: 10 across and 3 down gives 6 - 10 = -4. A
    // true diagonal starts at 0 and counts x as its major axis.
    f.cc_error = static_cast<int16_t>(dx < dy ? 2 * dx - dy : dy < dx ? 2 * dy - dx : 0);
    f.cc_major_axis = dx < dy ? 2 : 1;
    if (exact) {
        f.direction = static_cast<uint8_t>(direction_16way_by_slope(x0, y0, x1, y1));
        return;
    }
    int dir = direction_8way(x0, y0, x1, y1);
    // The diagonal is dropped when one distance is more than twice the other: 4 across and 10 down
    // becomes straight north or south, while 6 across and 10 down stays diagonal.
    if (2 * dx < dy) {
        if (dir == DIR_NORTH_EAST || dir == DIR_NORTH_WEST)
            dir = DIR_NORTH;
        else if (dir == DIR_SOUTH_EAST || dir == DIR_SOUTH_WEST)
            dir = DIR_SOUTH;
    } else if (2 * dy < dx) {
        if (dir == DIR_NORTH_EAST || dir == DIR_SOUTH_EAST)
            dir = DIR_EAST;
        else if (dir == DIR_SOUTH_WEST || dir == DIR_NORTH_WEST)
            dir = DIR_WEST;
    }
    f.direction = static_cast<uint8_t>(dir);
}

bool figure_move_cross_country(int32_t id, int32_t n)
{
    Figure &f = *figure_get(id);
    // The figure is off the lists for the whole move, because its tile fields change at the end
    // and the old list must be left before that.
    figure_tile_list_remove(id);
    bool reached = false;
    for (int32_t i = 0; i < n; i++) {
        if (f.flight_height > 0)
            f.flight_height--;
        // Arrival is reported on the sub-step after the last one moved. A line of 4 by 2 uses up
        // its distances in four sub-steps, and the fifth returns true.
        if (f.cc_delta_x + f.cc_delta_y < 1) {
            reached = true;
            break;
        }
        const bool x_major = f.cc_major_axis != 2;
        int16_t &minor_delta = x_major ? f.cc_delta_y : f.cc_delta_x;
        cross_country_error_step(f);
        if (x_major)
            step_towards(f.precise_x, f.cc_target_x);
        else
            step_towards(f.precise_y, f.cc_target_y);
        // A non-negative error adds a step on the minor axis. On the line of 4 by 2 the error runs
        // -4, 0, -2, 0, so y moves on the second and fourth sub-steps.
        if (f.cc_error >= 0) {
            minor_delta--;
            if (x_major)
                step_towards(f.precise_y, f.cc_target_y);
            else
                step_towards(f.precise_x, f.cc_target_x);
        }
    }
    // Whole division gives the tile: a precise x of 37 lies in tile 2.
    f.tile_x = static_cast<int16_t>(f.precise_x / FIGURE_TILE_SUBSTEPS);
    f.tile_y = static_cast<int16_t>(f.precise_y / FIGURE_TILE_SUBSTEPS);
    f.grid_offset = map_grid_offset(f.tile_x, f.tile_y);
    if (grid_offset_ok(f.grid_offset) && building_grid[f.grid_offset])
        f.in_building_ticks = IN_BUILDING_SUBSTEPS;
    else if (f.in_building_ticks > 0)
        f.in_building_ticks--;
    figure_tile_list_add(id);
    return reached;
}

int32_t figure_view_direction(int32_t direction, int32_t previous_direction)
{
    const int32_t facing = direction < FIGURE_DIRECTION_ARRIVED ? direction : previous_direction;
    // The remainder can be negative in C++, hence the second turn: facing 1 with view 6 gives -5,
    // then 3.
    return ((facing - view_orientation) % 8 + 8) % 8;
}

int32_t figure_dying_frame(int32_t wait_ticks)
{
    // The first four frames last two ticks each; frame 4 runs from tick 8 to 31, frame 5 from 32
    // to 71, and the last frame stays from 72 on.
    const int32_t half = wait_ticks / 2;
    if (half < 4)
        return half < 0 ? 0 : half;
    if (half < 16)
        return 4;
    if (half < 36)
        return 5;
    return 6;
}
