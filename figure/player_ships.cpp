// The player's transports and warships: orders carried out each tick, a legion going aboard and ashore,
// the warships' fire control, seeking, guarding and the attack on one figure.
#include "figure/player_ships.h"

#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_movement.h"
#include "figure/figure_ship.h"
#include "figure/figure_store.h"
#include "figure/formation_orders.h"
#include "figure/military_orders.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "map/water_routes.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_record.h"
#include "sim/flood.h"
#include "sim/model_files.h"

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr int32_t FORMATION_MEMBERS = 16;
constexpr uint8_t ACTION_ABOARD = 18;
constexpr uint8_t SHIP_ACTION_LEAVING = 17;
constexpr uint8_t SHIP_ACTION_AWAY = 18;
constexpr uint8_t SHIP_ACTION_BACK = 19;
constexpr int32_t IDLE_TICKS = 50;
constexpr int32_t PORT_LOOKOUT_TICKS = 75;
constexpr int32_t THREAT_SQUARE = 18;
constexpr int32_t WHOLE_MAP = 228;
constexpr int32_t GUARD_RADIUS = 10;
constexpr int32_t CHASE_REPLAN_TICKS = 10;
constexpr int32_t FIGHT_TIMER_TOP = 100;

int32_t chebyshev(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
}

bool alive_target(int32_t id)
{
    if (id <= 0 || id >= MAX_FIGURES)
        return false;
    const Figure &t = figure_array[id];
    return t.state == FIGURE_STATE_ALIVE && t.action_state != FIGURE_ACTION_DYING;
}

bool home_in_use(const Figure &f)
{
    return f.home_building > 0 && building_get(f.home_building).state == BUILDING_STATE_IN_USE;
}

// The open water beside the home building becomes the destination; the shared search tile is kept.
void head_for_home_berth(Figure &f)
{
    const SearchResultTile kept = search_result_tile;
    const Building &home = building_get(f.home_building);
    if (map_open_water_next_to(home.x, home.y, home.size)) {
        f.destination_x = static_cast<int16_t>(search_result_tile.x);
        f.destination_y = static_cast<int16_t>(search_result_tile.y);
    }
    search_result_tile = kept;
}

void set_destination(Figure &f, int32_t x, int32_t y)
{
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
}

void launch_at(int32_t ship_id, int32_t target_id, int32_t missile_type)
{
    const Figure &s = figure_array[ship_id];
    const Figure &t = *figure_get(target_id);
    missile_launch(ship_id, s.tile_x, s.tile_y, t.tile_x, t.tile_y, missile_type);
}

void fight_timer_count(Figure &f)
{
    if (f.fight_timer != 0 && ++f.fight_timer > FIGHT_TIMER_TOP)
        f.fight_timer = 0;
}

// The target lives and stands closer to the ship than its missile range.
bool target_in_range(int32_t ship_id, int32_t target_id)
{
    const Figure &f = figure_array[ship_id];
    return alive_target(target_id) &&
           chebyshev(f.tile_x, f.tile_y, figure_array[target_id].tile_x, figure_array[target_id].tile_y) <
               figure_type_properties_get(f.type).missile_range;
}

// The ship's missile at a known target: a new shot each time the reload runs out while it is in range.
void fire_at_known_target(int32_t ship_id, int32_t target_id)
{
    Figure &f = figure_array[ship_id];
    const FigureTypeProperties &p = figure_type_properties_get(f.type);
    if (target_in_range(ship_id, target_id) && ++f.action_timer > p.reload_ticks) {
        f.action_timer = 0;
        f.fight_timer = 1;
    } else {
        f.fight_timer = 0;
    }
    if (f.fight_timer == 1)
        launch_at(ship_id, target_id, FIG_PLAYER_MISSILE);
    fight_timer_count(f);
}

// ship_move with fatigue, then the ram blow at an enemy boat on the ship's tile or ahead of it.
void ram_on(int32_t ship_id)
{
    ship_move(ship_id, true);
    ship_ram(ship_id, ship_boat_ahead(ship_id, BOATS_ENEMY));
}

// A transport sailing to its destination (actions 9, 20, port sub-state 9).
void transport_sail(int32_t id, bool *moving)
{
    Figure &f = figure_array[id];
    if (f.tile_x == f.destination_x && f.tile_y == f.destination_y)
        f.direction = FIGURE_DIRECTION_ARRIVED;
    else
        figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
        figure_route_free(id);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        *moving = false;
        if (f.action_state != TRANSPORT_ACTION_HOLD && f.action_state != TRANSPORT_ACTION_TO_SHIPYARD &&
            figure_is_home_ship(id)) {
            f.action_state = TRANSPORT_ACTION_IN_PORT;
            f.sub_state = SHIP_SUB_WAIT;
        }
    }
}

// Every 75 ticks a ship at rest looks for an enemy boat in the square around it and sails away from it.
bool lookout_and_flee(int32_t id, int32_t threat_group, int32_t flee_sub_state)
{
    Figure &f = figure_array[id];
    if (++f.wait_ticks < PORT_LOOKOUT_TICKS)
        return false;
    f.wait_ticks = 0;
    const int32_t threat = ship_nearest_boat_in_square(id, THREAT_SQUARE, threat_group);
    if (!threat)
        return false;
    const ShipTile to = ship_flee_target(id, threat);
    set_destination(f, to.x, to.y);
    figure_route_free(id);
    f.sub_state = flee_sub_state;
    return true;
}

// The legion is put ashore at the farthest dry tile of the line from the landing point towards the ship,
// then ordered on to the landing point.
void transport_land_troops(int32_t id)
{
    Figure &f = figure_array[id];
    if (f.formation_spot_x == 0 && f.formation_spot_y == 0)
        return;
    const int32_t lx = f.formation_spot_x;
    const int32_t ly = f.formation_spot_y;
    int32_t x = lx;
    int32_t y = ly;
    route_farthest_land_tile_on_line(lx, ly, f.tile_x, f.tile_y, &x, &y);
    map_nearest_free_land_tile(&x, &y);
    const int32_t legion_id = f.carried_formation;
    Formation &legion = *formation_get(legion_id);
    if (legion_id > 0 && legion.in_use) {
        legion.anchor_x = legion.destination_x = static_cast<int16_t>(x);
        legion.anchor_y = legion.destination_y = static_cast<int16_t>(y);
        legion.transport_figure = 0;
        formation_disembark(legion_id, x, y);
    }
    f.troops_aboard = 0;
    f.carried_formation = 0;
    if (legion_id > 0 && legion.in_use)
        formation_order_move(lx, ly, legion_id, 0);
    f.action_state = TRANSPORT_ACTION_SAILING;
    f.formation_spot_x = 0;
    f.formation_spot_y = 0;
}

void transport_carry(int32_t id, bool *moving)
{
    Figure &f = figure_array[id];
    figure_move_by_speed(id, figure_speed_class(f.type));
    switch (f.direction) {
    case FIGURE_DIRECTION_ARRIVED:
        *moving = false;
        transport_land_troops(id);
        break;
    case FIGURE_DIRECTION_BLOCKED:
        figure_route_free(id);
        break;
    case FIGURE_DIRECTION_NO_ROUTE:
        figure_route_free(id);
        f.action_state = TRANSPORT_ACTION_IN_PORT;
        break;
    default:
        break;
    }
}

void transport_pick_up(int32_t id, bool *moving)
{
    Figure &f = figure_array[id];
    figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        *moving = false;
        const int32_t legion_id = formation_all_members_arrived(id);
        if (legion_id) {
            Formation &legion = *formation_get(legion_id);
            f.troops_aboard = 1;
            legion.destination_x = f.tile_x;
            legion.destination_y = f.tile_y;
            formation_board_ship(legion_id);
            legion.transport_figure = id;
            f.action_state = TRANSPORT_ACTION_SAILING;
        }
        // The ship waits for its legion as long as it takes, each tick at the pick-up point testing it
        // anew; another order from the ship's page sends it elsewhere.
        f.wait_ticks = 0;
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        figure_route_free(id);
        f.action_state = TRANSPORT_ACTION_IN_PORT;
    }
}

// Actions 17 of both ships: to the river entry, then away (action 18).
uint8_t sail_to_distant_battle(int32_t id)
{
    Figure &f = figure_array[id];
    set_destination(f, scenario_record.river_entry_point.x, scenario_record.river_entry_point.y);
    figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        f.action_state = SHIP_ACTION_AWAY;
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        figure_route_free(id);
    }
    return f.direction;
}

void warship_sink(Figure &f)
{
    if (f.action_state != FIGURE_ACTION_DYING)
        f.wait_ticks = -1;
    f.action_state = FIGURE_ACTION_DYING;
}

void warship_sail(int32_t id, bool *moving)
{
    Figure &f = figure_array[id];
    if (f.tile_x == f.destination_x && f.tile_y == f.destination_y)
        f.direction = FIGURE_DIRECTION_ARRIVED;
    else
        ship_move(id, false);
    if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
        figure_route_free(id);
    if (f.direction != FIGURE_DIRECTION_ARRIVED)
        return;
    *moving = false;
    if (f.action_state != WARSHIP_ACTION_HOLDING && f.action_state != WARSHIP_ACTION_SEEK &&
        f.action_state != WARSHIP_ACTION_TO_SHIPYARD && figure_is_home_ship(id)) {
        f.action_state = WARSHIP_ACTION_GUARD;
        f.sub_state = SHIP_SUB_GUARD;
        f.guard_x = f.tile_x;
        f.guard_y = f.tile_y;
    }
}

void start_chase(Figure &f, int32_t id, int32_t target)
{
    f.sub_state = SHIP_SUB_PURSUE;
    f.direction = f.previous_direction;
    set_destination(f, figure_array[target].tile_x, figure_array[target].tile_y);
    f.target_figure = static_cast<int16_t>(target);
    figure_route_free(id);
}

void back_to_guard_point(Figure &f, int32_t id)
{
    f.sub_state = SHIP_SUB_GUARD;
    set_destination(f, f.guard_x, f.guard_y);
    figure_route_free(id);
}

void selection_marker(Figure &f, int32_t id, int32_t selected, int32_t armed)
{
    if (armed && selected == id)
        f.cart_image_id = sprite_group_first_image(SHIP_SELECTION_GROUP) + (f.anim_frame * 8) / 12;
}

} // namespace

int32_t formation_all_members_arrived(int32_t ship_id)
{
    const int32_t legion_id = figure_get(ship_id)->carried_formation;
    const Formation &legion = *formation_get(legion_id);
    if (legion_id <= 0 || !legion.in_use || !legion.is_legion || legion.member_count == 0)
        return 0;
    const int32_t counted = std::min<int32_t>(legion.member_count, FORMATION_MEMBERS);
    for (int32_t i = 0; i < counted && legion.members[i]; i++) {
        const Figure &m = *figure_get(legion.members[i]);
        if (m.action_state == FIGURE_ACTION_DYING || m.direction != FIGURE_DIRECTION_ARRIVED)
            return 0;
    }
    return legion_id;
}

void formation_board_ship(int32_t formation_id)
{
    Formation &legion = *formation_get(formation_id);
    if (formation_id <= 0)
        return;
    legion.at_rest = 0;
    for (int32_t i = 0; i < FORMATION_MEMBERS && legion.members[i]; i++) {
        const int32_t id = legion.members[i];
        Figure &m = *figure_get(id);
        if (id <= 0 || id >= MAX_FIGURES || m.action_state == FIGURE_ACTION_DYING)
            continue;
        m.spot_offset = 0;
        m.saved_action = m.action_state;
        m.action_state = ACTION_ABOARD;
        figure_route_free(id);
        figure_tile_list_remove(id);
    }
}

void formation_disembark(int32_t formation_id, int32_t x, int32_t y)
{
    Formation &legion = *formation_get(formation_id);
    if (formation_id <= 0)
        return;
    for (int32_t i = 0; i < FORMATION_MEMBERS && legion.members[i]; i++) {
        const int32_t id = legion.members[i];
        Figure &m = *figure_get(id);
        if (id <= 0 || id >= MAX_FIGURES || m.action_state == FIGURE_ACTION_DYING)
            continue;
        m.tile_x = m.previous_tile_x = static_cast<int16_t>(x);
        m.tile_y = m.previous_tile_y = static_cast<int16_t>(y);
        m.grid_offset = map_grid_offset(x, y);
        m.action_state = m.saved_action;
        m.precise_x = static_cast<int16_t>(FIGURE_TILE_SUBSTEPS * x);
        m.precise_y = static_cast<int16_t>(FIGURE_TILE_SUBSTEPS * y);
        figure_tile_list_add(id);
    }
}

bool formation_has_member_in_action_18(int32_t formation_id)
{
    const Formation &legion = *formation_get(formation_id);
    if (formation_id <= 0)
        return false;
    for (int32_t i = 0; i < FORMATION_MEMBERS && legion.members[i]; i++)
        if (figure_get(legion.members[i])->action_state == ACTION_ABOARD)
            return true;
    return false;
}

void transport_carry_legion_to(int32_t formation_id, int32_t ship_action, int32_t x, int32_t y)
{
    const Formation &legion = *formation_get(formation_id);
    const int32_t ship_id = legion.transport_figure;
    if (formation_id <= 0 || ship_id <= 0 || ship_id >= MAX_FIGURES)
        return;
    Figure &ship = figure_array[ship_id];
    if (ship.state != FIGURE_STATE_ALIVE || ship.type != FIG_TRANSPORT)
        return;
    int32_t wx = ship.tile_x;
    int32_t wy = ship.tile_y;
    route_farthest_water_tile_on_line(ship.tile_x, ship.tile_y, x, y, &wx, &wy);
    ship.source_x = ship.tile_x;
    ship.source_y = ship.tile_y;
    set_destination(ship, wx, wy);
    ship.formation_spot_x = static_cast<int16_t>(x);
    ship.formation_spot_y = static_cast<int16_t>(y);
    ship.action_state = static_cast<uint8_t>(ship_action);
    figure_route_free(ship_id);
}

void transport_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    flood_relocate_boat(id);
    ship_berth_update(id);
    f.draw_apart = 0;
    f.boat_kind = 1;
    f.cart_image_id = 0;
    ship_advance_frame(id);
    bool moving = true;
    if (!home_in_use(f) || f.damage_capacity <= 0)
        f.action_state = FIGURE_ACTION_DYING;
    if (f.action_state != FIGURE_ACTION_DYING && f.action_state != TRANSPORT_ACTION_TO_SHIPYARD &&
        f.action_state != SHIP_ACTION_AWAITING_REPAIR)
        ship_damage_check(id);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        transport_sink_tick(id);
        break;
    case SHIP_ACTION_IDLE:
        if (++f.wait_ticks >= IDLE_TICKS) {
            f.wait_ticks = 0;
            f.anim_frame = 0;
            if (f.home_building > 0) {
                building_get(f.home_building).ship_at_berth = static_cast<int16_t>(id);
                f.action_state = TRANSPORT_ACTION_SAILING;
                head_for_home_berth(f);
                f.source_x = f.tile_x;
                f.source_y = f.tile_y;
                figure_route_free(id);
            }
        }
        break;
    case TRANSPORT_ACTION_SAILING:
        transport_sail(id, &moving);
        break;
    case TRANSPORT_ACTION_IN_PORT:
        if (f.sub_state == SHIP_SUB_PURSUE) {
            transport_sail(id, &moving);
            if (f.direction == FIGURE_DIRECTION_ARRIVED) {
                f.sub_state = SHIP_SUB_WAIT;
                moving = false;
            }
        } else {
            moving = false;
            if (lookout_and_flee(id, BOATS_ENEMY, SHIP_SUB_PURSUE))
                f.anim_frame = 0;
        }
        break;
    case TRANSPORT_ACTION_TO_SHIPYARD:
        ship_repair_trip_step(id);
        break;
    case TRANSPORT_ACTION_PICK_UP:
        transport_pick_up(id, &moving);
        break;
    case TRANSPORT_ACTION_CARRY_HOME:
    case SHIP_ACTION_BACK:
        f.draw_apart = 0;
        f.wait_ticks = 0;
        transport_carry(id, &moving);
        break;
    case TRANSPORT_ACTION_LAND:
        transport_carry(id, &moving);
        break;
    case SHIP_ACTION_AWAITING_REPAIR:
        moving = false;
        break;
    case SHIP_ACTION_LEAVING:
        if (sail_to_distant_battle(id) == FIGURE_DIRECTION_NO_ROUTE)
            f.action_state = FIGURE_ACTION_DYING;
        break;
    case SHIP_ACTION_AWAY:
        f.draw_apart = 1;
        break;
    case TRANSPORT_ACTION_HOLD:
        transport_sail(id, &moving);
        ship_face_nearest_enemy_warship(id);
        break;
    default:
        f.action_state = FIGURE_ACTION_DYING;
        break;
    }
    ship_update_image(id, TRANSPORT_GROUPS.sinking, TRANSPORT_GROUPS.moving, TRANSPORT_GROUPS.standing,
                      moving);
    selection_marker(f, id, transport_order_ship, transport_order_armed);
}

void warship_fire(int32_t ship_id)
{
    Figure &f = *figure_get(ship_id);
    const FigureTypeProperties &p = figure_type_properties_get(f.type);
    if (++f.action_timer > p.reload_ticks) {
        f.action_timer = 0;
        const int32_t target = player_ranged_target_from_figure(ship_id, p.missile_range);
        f.fight_timer = target ? 1 : 0;
        if (target)
            launch_at(ship_id, target, FIG_PLAYER_MISSILE);
    }
    fight_timer_count(f);
}

namespace
{

// Seeking and pursuing belong to action 10, guarding and engaging to action 23. Each of the four sub-states
// first sets the sub-state the other order would take (9 and 16 under any action but 10 become 22, 21 and
// 22 under any action but 23 become 16) and then does its own work this tick; a sub-state of neither order
// starts the order afresh. moving turns false where a search finds nothing and the ship stands arrived.
void warship_combat_step(int32_t ship_id, bool *moving)
{
    Figure &f = *figure_get(ship_id);
    const FigureTypeProperties &p = figure_type_properties_get(f.type);
    const bool seeking = f.action_state == WARSHIP_ACTION_SEEK;
    const bool guarding = f.action_state == WARSHIP_ACTION_GUARD;
    if (f.sub_state != SHIP_SUB_WAIT && f.sub_state != SHIP_SUB_PURSUE && f.sub_state != SHIP_SUB_GUARD &&
        f.sub_state != SHIP_SUB_ENGAGE)
        f.sub_state = guarding ? SHIP_SUB_GUARD : SHIP_SUB_WAIT;
    switch (f.sub_state) {
    case SHIP_SUB_WAIT: {
        if (!seeking)
            f.sub_state = SHIP_SUB_GUARD;
        const int32_t target = player_ranged_target_from_figure(ship_id, WHOLE_MAP);
        if (target) {
            start_chase(f, ship_id, target);
        } else {
            ship_move(ship_id, false);
            if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
                figure_route_free(ship_id);
            if (f.direction == FIGURE_DIRECTION_ARRIVED)
                *moving = false;
        }
        break;
    }
    case SHIP_SUB_PURSUE: {
        if (!seeking)
            f.sub_state = SHIP_SUB_GUARD;
        fire_at_known_target(ship_id, f.target_figure);
        ram_on(ship_id);
        // A chase that is blocked or has no route (a target on the bank) holds the ship where it stands and
        // shoots. Once the target is dead or out of range it ends as an arrival does: nothing else ends the
        // chase, and the ship would stay there for good, seeking no other enemy.
        const bool stuck =
            f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE;
        if (f.direction == FIGURE_DIRECTION_ARRIVED ||
            (stuck && !target_in_range(ship_id, f.target_figure))) {
            f.sub_state = SHIP_SUB_WAIT;
            figure_route_free(ship_id);
        }
        break;
    }
    case SHIP_SUB_GUARD: {
        const int32_t target = player_ranged_target_from_figure(ship_id, p.missile_range + GUARD_RADIUS);
        if (!guarding)
            f.sub_state = SHIP_SUB_WAIT;
        if (target && chebyshev(figure_array[target].tile_x, figure_array[target].tile_y, f.guard_x,
                                f.guard_y) < GUARD_RADIUS) {
            start_chase(f, ship_id, target);
            f.sub_state = SHIP_SUB_ENGAGE;
        } else {
            ship_move(ship_id, false);
            if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
                figure_route_free(ship_id);
            if (f.direction == FIGURE_DIRECTION_ARRIVED)
                *moving = false;
        }
        break;
    }
    default: { // engage
        if (!guarding)
            f.sub_state = SHIP_SUB_WAIT;
        const Figure &t = *figure_get(f.target_figure);
        if (alive_target(f.target_figure) &&
            chebyshev(f.tile_x, f.tile_y, f.guard_x, f.guard_y) < GUARD_RADIUS &&
            chebyshev(f.tile_x, f.tile_y, t.tile_x, t.tile_y) < p.missile_range) {
            fire_at_known_target(ship_id, f.target_figure);
            ram_on(ship_id);
            if (f.direction == FIGURE_DIRECTION_ARRIVED)
                back_to_guard_point(f, ship_id);
        } else {
            back_to_guard_point(f, ship_id);
        }
        break;
    }
    }
}

} // namespace

void warship_combat(int32_t ship_id)
{
    bool moving = true;
    warship_combat_step(ship_id, &moving);
}

void warship_attack_target(int32_t ship_id)
{
    Figure &f = *figure_get(ship_id);
    if (!alive_target(f.target_figure)) {
        f.target_figure = static_cast<int16_t>(player_ranged_target_from_figure(ship_id, WHOLE_MAP));
        f.sub_state = SHIP_SUB_WAIT;
    }
    if (f.sub_state != SHIP_SUB_PURSUE) {
        if (f.target_figure) {
            start_chase(f, ship_id, f.target_figure);
            return;
        }
        // Nothing left to attack: the order before this one resumes from where the ship stands.
        f.action_state = f.saved_action;
        set_destination(f, f.tile_x, f.tile_y);
        f.guard_x = f.tile_x;
        f.guard_y = f.tile_y;
        if (f.action_state == WARSHIP_ACTION_GUARD)
            f.sub_state = SHIP_SUB_GUARD;
        else if (f.action_state == WARSHIP_ACTION_SEEK)
            f.sub_state = SHIP_SUB_WAIT;
        f.target_figure = 0;
        figure_route_free(ship_id);
        return;
    }
    fire_at_known_target(ship_id, f.target_figure);
    ram_on(ship_id);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        f.sub_state = SHIP_SUB_WAIT;
        figure_route_free(ship_id);
        return;
    }
    if (++f.wait_ticks > CHASE_REPLAN_TICKS) {
        f.wait_ticks = 0;
        const Figure &t = *figure_get(f.target_figure);
        if (f.destination_x != t.tile_x && f.destination_y != t.tile_y) {
            f.sub_state = SHIP_SUB_WAIT;
            figure_route_free(ship_id);
        }
    }
}

void warship_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    if (f.order_target >= 0) {
        if (f.action_state == SHIP_ACTION_AWAY) {
            f.draw_apart = 1;
            return;
        }
        if (f.action_state != SHIP_ACTION_LEAVING) {
            figure_route_free(id);
            f.roam_counter = 0;
            f.tile_progress = 0;
            f.action_state = SHIP_ACTION_LEAVING;
        }
    }
    city_current().own_soldiers++;
    ship_berth_update(id);
    f.draw_apart = 0;
    f.boat_kind = 1;
    f.cart_image_id = 0;
    ship_advance_frame(id);
    bool moving = true;
    if (!home_in_use(f) || f.damage_capacity <= 0)
        warship_sink(f);
    if (f.action_state != FIGURE_ACTION_DYING && f.action_state != WARSHIP_ACTION_TO_SHIPYARD &&
        f.action_state != SHIP_ACTION_AWAITING_REPAIR)
        ship_damage_check(id);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        ship_sink_tick(id);
        break;
    case SHIP_ACTION_IDLE:
        moving = false;
        if (++f.wait_ticks >= IDLE_TICKS) {
            f.wait_ticks = 0;
            if (f.home_building > 0) {
                building_get(f.home_building).ship_at_berth = static_cast<int16_t>(id);
                f.action_state = WARSHIP_ACTION_GOING_HOME;
                head_for_home_berth(f);
                f.source_x = f.tile_x;
                f.source_y = f.tile_y;
                figure_route_free(id);
            }
        }
        warship_fire(id);
        break;
    case WARSHIP_ACTION_RAMMING:
        ram_on(id);
        if (f.direction == FIGURE_DIRECTION_ARRIVED)
            moving = false;
        else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            figure_route_free(id);
        break;
    case WARSHIP_ACTION_SEEK:
    case WARSHIP_ACTION_GUARD:
        warship_combat_step(id, &moving);
        break;
    case WARSHIP_ACTION_GOING_HOME:
        warship_sail(id, &moving);
        warship_fire(id);
        break;
    case WARSHIP_ACTION_EVADING:
        if (f.sub_state == SHIP_SUB_EVADE) {
            warship_sail(id, &moving);
            if (f.direction == FIGURE_DIRECTION_ARRIVED) {
                f.sub_state = SHIP_SUB_WAIT;
                moving = false;
            }
        } else {
            moving = false;
            lookout_and_flee(id, BOATS_ENEMY, SHIP_SUB_EVADE);
        }
        warship_fire(id);
        break;
    case WARSHIP_ACTION_TO_SHIPYARD:
        ship_repair_trip_step(id);
        if (f.action_state == FIGURE_ACTION_DYING) {
            f.action_state = WARSHIP_ACTION_TO_SHIPYARD;
            warship_sink(f);
        }
        break;
    case SHIP_ACTION_AWAITING_REPAIR:
        moving = false;
        break;
    case SHIP_ACTION_LEAVING:
        if (sail_to_distant_battle(id) == FIGURE_DIRECTION_NO_ROUTE)
            warship_sink(f);
        break;
    case SHIP_ACTION_AWAY:
        f.draw_apart = 1;
        break;
    case SHIP_ACTION_BACK:
        f.draw_apart = 0;
        f.wait_ticks = 0;
        figure_move_by_speed(id, figure_speed_class(f.type));
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            figure_move_by_speed(id, figure_speed_class(f.type));
            if (f.direction == FIGURE_DIRECTION_ARRIVED)
                f.action_state = SHIP_ACTION_IDLE;
            else if (f.direction == FIGURE_DIRECTION_BLOCKED)
                figure_route_free(id);
            else if (f.direction == FIGURE_DIRECTION_NO_ROUTE)
                warship_sink(f);
        }
        break;
    case WARSHIP_ACTION_HOLDING:
        warship_sail(id, &moving);
        warship_fire(id);
        ship_face_nearest_enemy_warship(id);
        break;
    case WARSHIP_ACTION_ATTACK:
        warship_attack_target(id);
        break;
    default:
        warship_sink(f);
        break;
    }
    ship_update_image(id, WARSHIP_GROUPS.sinking, WARSHIP_GROUPS.moving, WARSHIP_GROUPS.standing,
                      moving && f.fatigue_mode != SHIP_RESTING);
    selection_marker(f, id, warship_order_ship, warship_order_armed);
}
