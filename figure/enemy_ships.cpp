// The enemy's ships: transports that bring an army from the sea and put it ashore, and warships that
// patrol the river, attack the player's boats and soldiers, flee when badly hit and leave after months.
#include "figure/enemy_ships.h"

#include "core/calc.h"
#include "core/log.h"
#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_movement.h"
#include "figure/figure_ship.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "map/free_tiles.h"
#include "map/map_directions.h"
#include "map/water_routes.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/saved_values.h"
#include "records/scenario_record.h"
#include "scenario/invasions.h"
#include "sim/fire.h"
#include "sim/game_clock.h"
#include "sim/model_files.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Ticks between forced route releases. replan_count uses it so that a ship does not follow an
// ageing route for longer than 100 ticks.
constexpr int32_t REPLAN_TICKS = 100;
constexpr int32_t FLEE_PERCENT = 15;
// Set above LOOKOUT_TICKS on purpose of effect: a transport entering flight with 100 waited ticks
// passes the 75-tick test at once and looks for a threat in the same tick.
constexpr int32_t TRANSPORT_FLEE_WAIT = 100;
constexpr int32_t LOOKOUT_TICKS = 75;
constexpr int32_t THREAT_SQUARE = 18;
// The map grid is 228 tiles wide, so a search with this range reaches any tile. The warship uses
// it to choose whom to chase, not to decide whether a missile can be fired.
constexpr int32_t WHOLE_MAP = 228;
constexpr int32_t PATROL_TICKS = 75;
// Added to PATROL_TICKS as a random 0 to 29 that is drawn again on every patrol tick, so the
// patrol ends somewhere between tick 75 and tick 104.
constexpr int32_t PATROL_SPREAD = 30;
constexpr int32_t ATTACK_TICKS = 50;
constexpr int32_t FIGHT_TIMER_TOP = 100;
constexpr int32_t FORMATION_MEMBERS = 16;
constexpr int32_t INVASION_KEY_MAX = 32000;
// Sub-states are read together with the action state. PURSUE means chasing for a warship in attack
// but running away for a transport in flight; a fleeing warship uses CRUISE instead. WAIT is the
// pause in which the next target or threat is sought.
constexpr int32_t SHIP_SUB_PURSUE = 9;
constexpr int32_t SHIP_SUB_CRUISE = 11;
constexpr int32_t SHIP_SUB_WAIT = 16;

// Changes the goal only. A route already planned still leads to the old goal, so a change in
// mid-voyage also needs figure_route_free.
void set_destination(Figure &f, int32_t x, int32_t y)
{
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
}

bool at(const Figure &f, const ScenarioPoint &p)
{
    return f.tile_x == p.x && f.tile_y == p.y;
}

bool is_legion_soldier(int32_t type)
{
    return type == FIG_LEG_MISS || type == FIG_LEG_AUX || type == FIG_LEG_HEAVY;
}

// Zero means the timer is off and stays off. Once set to 1 by a shot it counts up each tick, and
// the step from 100 to 101 turns it off again.
void fight_timer_count(Figure &f)
{
    if (f.fight_timer != 0 && ++f.fight_timer > FIGHT_TIMER_TOP)
        f.fight_timer = 0;
}

// A ship keeps its tick count in carried_formation, so that field must not be read as a formation
// here. Both ship ticks call this before their state switch, which means that a freed route is
// already gone when the ship moves.
void replan_count(int32_t id)
{
    Figure &f = figure_array[id];
    if (++f.carried_formation >= REPLAN_TICKS) {
        f.carried_formation = 0;
        figure_route_free(id);
    }
}

// Hull left as a percentage of the full hull. Callers handle a hull of zero or less first, as
// sinking, and compare the result with FLEE_PERCENT.
int32_t hull_percent(const Figure &f)
{
    return calc_percentage(f.damage_capacity, f.damage_capacity_max);
}

// A transport that has arrived at its landing point puts its army on the nearest free land.
void transport_land(int32_t id)
{
    // For a transport, formation_spot holds the landing point. The search for free land then moves
    // x and y in place, so the army may come ashore some tiles away from it.
    Figure &f = figure_array[id];
    int32_t x = f.formation_spot_x;
    int32_t y = f.formation_spot_y;
    map_nearest_free_land_tile(&x, &y);
    const int32_t offset = map_grid_offset_checked(x, y);
    // Whatever building, canal or wall stands on the chosen tile is destroyed before the
    // unloading, because the soldiers are created on that very tile.
    if (offset >= 0 &&
        (terrain_grid[offset] & (TERRAIN_BUILDING | TERRAIN_CANAL | TERRAIN_WALL | TERRAIN_WALL_BUILDING)))
        building_destroy_at_tile(x, y, offset);
    // The warning depends on soldiers having really landed. A landing that finds no free formation
    // or figure gives none, and a later attempt can still raise it.
    if (enemy_transport_unload_army(id, x, y) > 0)
        invasion_event_warn(f.invasion_event, f.grid_offset);
}

// One tick of a transport, for either side; the groups only pick the images. The hull is tested
// first, so sinking or flight overrides the state before the switch acts on it. The usual course
// is waiting, landing, waiting while the army gets off, then patrol to the river exit, where the
// empty ship ends.
void enemy_transport_tick(int32_t id, const ShipGroups &groups)
{
    Figure &f = figure_array[id];
    f.boat_kind = 1;
    ship_advance_frame(id);
    bool moving = true;
    // Tested every tick, so no other state can hold a ship whose hull is gone.
    if (f.damage_capacity <= 0) {
        f.action_state = FIGURE_ACTION_DYING;
    } else {
        const int32_t percent = hull_percent(f);
        // Entering the flight once: repeating it every tick would pin the ship to its lookout for good.
        if (percent >= 1 && percent <= FLEE_PERCENT && f.action_state != ENEMY_SHIP_ACTION_ATTACK) {
            f.action_state = ENEMY_SHIP_ACTION_ATTACK;
            f.sub_state = SHIP_SUB_WAIT;
            f.wait_ticks = TRANSPORT_FLEE_WAIT;
        }
    }
    replan_count(id);
    const int32_t speed = figure_speed_class(f.type);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        transport_sink_tick(id);
        break;
    case ENEMY_SHIP_ACTION_WAITING:
        f.draw_apart = 0;
        moving = false;
        if (--f.wait_ticks <= 0) {
            f.wait_ticks = 0;
            f.source_x = f.tile_x;
            f.source_y = f.tile_y;
            // The wait serves both before and after a landing, and troops_aboard tells them apart.
            // With troops the goal is the farthest water tile on the line towards the landing
            // point, since the point itself may not be reachable by water; x and y start as the
            // ship's own tile.
            if (f.troops_aboard) {
                int32_t x = f.tile_x;
                int32_t y = f.tile_y;
                route_farthest_water_tile_on_line(f.tile_x, f.tile_y, f.formation_spot_x, f.formation_spot_y,
                                                  &x, &y);
                set_destination(f, x, y);
                f.action_state = ENEMY_TRANSPORT_ACTION_LAND;
                figure_route_free(id);
            } else {
                set_destination(f, scenario_record.river_exit_point.x, scenario_record.river_exit_point.y);
                f.action_state = ENEMY_SHIP_ACTION_PATROL;
            }
        }
        break;
    case ENEMY_SHIP_ACTION_SAILING:
        figure_move_by_speed(id, speed);
        // The three movement results recur in the states below: BLOCKED drops the route so that
        // another can be planned, NO_ROUTE makes the ship sink, and ARRIVED ends the leg.
        if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        else if (f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.action_state = FIGURE_ACTION_DYING;
        else if (f.direction == FIGURE_DIRECTION_ARRIVED)
            moving = false;
        break;
    // A transport that has begun to flee does not return to its landing. It alternates between
    // running and looking out until it sinks, and with no threat near it simply stays where it is.
    case ENEMY_SHIP_ACTION_ATTACK: // fleeing
        if (f.sub_state == SHIP_SUB_PURSUE) {
            figure_move_by_speed(id, speed);
            if (f.direction == FIGURE_DIRECTION_BLOCKED)
                figure_route_free(id);
            else if (f.direction == FIGURE_DIRECTION_NO_ROUTE)
                f.action_state = FIGURE_ACTION_DYING;
            else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
                f.sub_state = SHIP_SUB_WAIT;
                moving = false;
            }
        } else {
            moving = false;
            if (++f.wait_ticks >= LOOKOUT_TICKS) {
                f.wait_ticks = 0;
                // Looks once every 75 ticks. Without a threat the sub-state is unchanged and the
                // count starts over.
                if (const int32_t threat = ship_nearest_boat_in_square(id, THREAT_SQUARE, BOATS_PLAYER)) {
                    const ShipTile to = ship_flee_target(id, threat);
                    set_destination(f, to.x, to.y);
                    figure_route_free(id);
                    f.sub_state = SHIP_SUB_PURSUE;
                }
            }
        }
        break;
    // Listed so that this state does not fall to the default, which would send the ship on patrol.
    // The ship is not moved here.
    case 12:
        break;
    case ENEMY_TRANSPORT_ACTION_LAND:
        figure_move_by_speed(id, speed);
        // transport_land ends by setting the waiting state and its length, so nothing more is
        // needed here to leave the landing state.
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            moving = false;
            transport_land(id);
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.action_state = FIGURE_ACTION_DYING;
        }
        break;
    case ENEMY_SHIP_ACTION_PATROL:
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.action_state = FIGURE_ACTION_DYING;
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // The old route has been used up and must go before the next leg. From the entry the
            // ship heads for the exit, and from anywhere else but the exit it heads for the entry.
            figure_route_free(id);
            if (at(f, scenario_record.river_entry_point)) {
                set_destination(f, scenario_record.river_exit_point.x, scenario_record.river_exit_point.y);
            } else if (at(f, scenario_record.river_exit_point)) {
                // Empty, it sinks away out of sight; still loaded, it waits and makes for the landing again.
                f.action_state = f.troops_aboard ? ENEMY_SHIP_ACTION_WAITING : FIGURE_ACTION_DYING;
            } else {
                set_destination(f, scenario_record.river_entry_point.x, scenario_record.river_entry_point.y);
            }
        }
        break;
    default:
        f.action_state = ENEMY_SHIP_ACTION_PATROL;
        break;
    }
    ship_update_image(id, groups.sinking, groups.moving, groups.standing, moving);
}

// The missile is aimed at the tile the target stands on at launch. The target must be a valid
// figure id, which both callers check first.
void launch_enemy_missile(int32_t ship_id, int32_t target_id)
{
    const Figure &s = figure_array[ship_id];
    const Figure &t = *figure_get(target_id);
    missile_launch(ship_id, s.tile_x, s.tile_y, t.tile_x, t.tile_y, FIG_ENEMY_MISSILE);
}

// ship_move with fatigue and the ram blow at a player boat on the ship's tile or ahead.
void ram_on(int32_t id)
{
    ship_move(id, true);
    ship_ram(id, ship_boat_ahead(id, BOATS_PLAYER));
}

// Sails a round of entry, first landing point, exit and back to entry; without a landing point it
// goes between entry and exit. When the patrol time runs out, the ship turns to attack and picks
// its target on the next tick.
void enemy_warship_patrol(int32_t id)
{
    Figure &f = figure_array[id];
    ship_move(id, false);
    if (++f.wait_ticks >= PATROL_TICKS + plat_rand() % PATROL_SPREAD) {
        f.wait_ticks = 0;
        f.action_state = ENEMY_SHIP_ACTION_ATTACK;
        f.sub_state = SHIP_SUB_WAIT;
    }
    if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        int32_t lx = -1;
        int32_t ly = -1;
        // Asked again at each arrival. If the free tile found has changed since the last leg, the
        // ship counts as being elsewhere and goes to the entry.
        const bool landing = scenario_first_landing_point(&lx, &ly);
        if (at(f, scenario_record.river_entry_point)) {
            if (landing)
                set_destination(f, lx, ly);
            else
                set_destination(f, scenario_record.river_exit_point.x, scenario_record.river_exit_point.y);
        } else if (landing && f.tile_x == lx && f.tile_y == ly) {
            set_destination(f, scenario_record.river_exit_point.x, scenario_record.river_exit_point.y);
        } else {
            set_destination(f, scenario_record.river_entry_point.x, scenario_record.river_entry_point.y);
        }
        // Arriving on the same tick as the patrol time runs out cancels the switch to attack made
        // above. The patrol count is already back at 0, so a full new period follows.
        f.action_state = ENEMY_SHIP_ACTION_PATROL;
        figure_route_free(id);
    }
}

// Returns the ship's moving flag for the image.
bool enemy_warship_attack(int32_t id)
{
    Figure &f = figure_array[id];
    if (f.sub_state != SHIP_SUB_PURSUE) {
        const int32_t t = enemy_ranged_target_from_figure(id, WHOLE_MAP);
        if (!t) {
            f.action_state = ENEMY_SHIP_ACTION_PATROL;
            return false;
        }
        const Figure &target = figure_array[t];
        const bool soldier = is_legion_soldier(target.type);
        // Half the time, meeting a soldier, transport or warship restarts the ship's stay from
        // next month and so delays its departure. In month 11 the new arrival month is 12 % 12 =
        // 0.
        if ((soldier || target.type == FIG_TRANSPORT || target.type == FIG_WARSHIP) && (plat_rand() & 1))
            f.arrival_month = (game_month + 1) % 12;
        bool moving = false;
        // Soldiers stand on land, so the ship holds its own tile and shoots. Anything else is
        // approached at the tile it occupies now; this goal is not updated until the next choice.
        if (soldier) {
            set_destination(f, f.tile_x, f.tile_y);
        } else {
            set_destination(f, target.tile_x, target.tile_y);
            moving = true;
        }
        f.sub_state = SHIP_SUB_PURSUE;
        // The direction field also carries movement results. The last heading replaces them,
        // because a leftover ARRIVED would end the attack on the next tick when a soldier is the
        // target and no move overwrites it.
        f.direction = f.previous_direction;
        f.target_figure = static_cast<int16_t>(t);
        figure_route_free(id);
        return moving;
    }
    const FigureTypeProperties &p = figure_type_properties_get(f.type);
    const int32_t t = f.target_figure;
    const Figure &target = *figure_get(t);
    // Distance is the larger of the two axis differences and must be below the range: with a range
    // of 10, a target 9 tiles off is in reach and one 10 off is not.
    const bool in_range =
        t > 0 && target.state == FIGURE_STATE_ALIVE &&
        std::max(std::abs(target.tile_x - f.tile_x), std::abs(target.tile_y - f.tile_y)) < p.missile_range;
    // The reload count advances only while the target is in range and keeps its value otherwise.
    // With 40 reload ticks the shot comes on the 41st such tick.
    if (in_range && ++f.action_timer > p.reload_ticks) {
        f.action_timer = 0;
        f.fight_timer = 1;
    } else {
        f.fight_timer = 0;
    }
    // The timer is 1 only on the tick of the shot. The count below makes it 2 and the next tick
    // clears it, so one reload gives one missile.
    if (f.fight_timer == 1)
        launch_enemy_missile(id, t);
    fight_timer_count(f);
    bool moving = false;
    if (!is_legion_soldier(target.type)) {
        ram_on(id);
        moving = true;
    }
    if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
        figure_route_free(id);
    // Ends the chase after 50 ticks or on arrival, so that the next tick chooses afresh. This also
    // drops targets that have died or moved far off.
    if (++f.wait_ticks >= ATTACK_TICKS || f.direction == FIGURE_DIRECTION_ARRIVED) {
        f.wait_ticks = 0;
        f.sub_state = SHIP_SUB_WAIT;
        figure_route_free(id);
    }
    return moving;
}

// One tick of a warship. Sinking, flight and departure are settled before the switch, in that
// order, so departure overrides flight but not sinking. fires_at_will governs only the shots made
// in passing, not those of the attack state.
void enemy_warship_tick(int32_t id, const ShipGroups &groups, bool fires_at_will)
{
    Figure &f = figure_array[id];
    f.boat_kind = 1;
    ship_advance_frame(id);
    bool moving = false;
    if (f.damage_capacity <= 0) {
        f.action_state = FIGURE_ACTION_DYING;
    } else {
        const int32_t percent = hull_percent(f);
        // Entering the flight once, as the transports do: set again every tick, the lookout's sub-state
        // would undo each flight the tick after it starts and pin the ship where it was hit. A ship
        // already leaving the map goes on leaving.
        if (percent >= 1 && percent <= FLEE_PERCENT && f.action_state != ENEMY_WARSHIP_ACTION_FLEE &&
            f.action_state != ENEMY_WARSHIP_ACTION_LEAVE) {
            f.action_state = ENEMY_WARSHIP_ACTION_FLEE;
            f.sub_state = SHIP_SUB_WAIT;
        }
    }
    // The departure month. A sinking ship goes on sinking: sent away it would sail off with no hull left.
    // The departure frees the route once: a route kept from the patrol ends elsewhere on the river, and
    // arriving there would remove the ship as if it had reached the exit.
    if (f.action_state != FIGURE_ACTION_DYING && f.action_state != ENEMY_WARSHIP_ACTION_LEAVE &&
        (f.arrival_month + ENEMY_WARSHIP_STAY_MONTHS) % 12 == game_month) {
        f.action_state = ENEMY_WARSHIP_ACTION_LEAVE;
        set_destination(f, scenario_record.river_exit_point.x, scenario_record.river_exit_point.y);
        figure_route_free(id);
    }
    replan_count(id);
    // Call it after the tests on direction in a state: a shot overwrites direction with the
    // bearing of the target and would hide an arrival or a blocked route.
    auto fire = [&] {
        if (fires_at_will)
            enemy_warship_fire(id);
    };
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        ship_sink_tick(id);
        break;
    case ENEMY_SHIP_ACTION_WAITING:
        // The ship is held until the count runs out, then starts its round at the river entry. It
        // may already shoot while waiting.
        if (--f.wait_ticks <= 0) {
            f.wait_ticks = 0;
            f.draw_apart = 0;
            f.source_x = f.tile_x;
            f.source_y = f.tile_y;
            set_destination(f, scenario_record.river_entry_point.x, scenario_record.river_entry_point.y);
            f.action_state = ENEMY_SHIP_ACTION_PATROL;
            figure_route_free(id);
        }
        fire();
        break;
    case ENEMY_SHIP_ACTION_SAILING:
        ram_on(id);
        moving = true;
        // Reaching the goal leads straight to the attack state, where the WAIT sub-state makes the
        // next tick choose a target.
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.action_state = ENEMY_SHIP_ACTION_ATTACK;
            f.sub_state = SHIP_SUB_WAIT;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.action_state = FIGURE_ACTION_DYING;
            figure_route_free(id);
        }
        fire();
        break;
    case ENEMY_SHIP_ACTION_ATTACK:
        // No call to fire here: the attack runs the same reload and fight timers itself, and a
        // second call would count them twice in a tick.
        moving = enemy_warship_attack(id);
        break;
    case ENEMY_WARSHIP_ACTION_CRUISE:
        ship_move(id, false);
        moving = true;
        f.draw_apart = 0;
        if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            figure_route_free(id);
        fire();
        break;
    case ENEMY_WARSHIP_ACTION_FLEE:
        // CRUISE is the run itself and any other sub-state is the lookout. A blocked or missing
        // route is only dropped, so unlike a transport the warship does not sink for want of one.
        if (f.sub_state == SHIP_SUB_CRUISE) {
            ship_move(id, false);
            moving = true;
            if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
                figure_route_free(id);
            else if (f.direction == FIGURE_DIRECTION_ARRIVED)
                f.sub_state = SHIP_SUB_WAIT;
        } else if (++f.wait_ticks >= LOOKOUT_TICKS) {
            f.wait_ticks = 0;
            if (const int32_t threat = ship_nearest_boat_in_square(id, THREAT_SQUARE, BOATS_PLAYER)) {
                const ShipTile to = ship_flee_target(id, threat);
                set_destination(f, to.x, to.y);
                figure_route_free(id);
                f.sub_state = SHIP_SUB_CRUISE;
            } else {
                f.action_state = ENEMY_SHIP_ACTION_PATROL;
            }
        }
        fire();
        break;
    case ENEMY_SHIP_ACTION_PATROL:
        enemy_warship_patrol(id);
        moving = true;
        fire();
        break;
    case ENEMY_WARSHIP_ACTION_LEAVE:
        ship_move(id, false);
        moving = true;
        // The figure is removed outright, without the sinking states. Having no route to the exit
        // counts as having left, or the ship would remain on the map.
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        break;
    default:
        f.action_state = ENEMY_SHIP_ACTION_PATROL;
        break;
    }
    ship_update_image(id, groups.sinking, groups.moving, groups.standing,
                      moving && f.fatigue_mode != SHIP_RESTING);
}

// The figure types of one army, in the order of the groups that invasion_split returns. A 0 means
// the army has no such type.
struct SoldierTypes {
    int32_t rest, first, second;
};

SoldierTypes soldier_types_of(int32_t kind)
{
    if (kind == ARMY_KIND_EGYPT)
        return {FIG_EGYPT_AUX, FIG_EGYPT_MISS, FIG_EGYPT_HEAVY};
    if (kind == ARMY_KIND_BEDOUIN)
        return {FIG_BEDOUIN, 0, 0};
    return {FIG_ENEMY_AUX, FIG_ENEMY_MISS, FIG_ENEMY_HEAVY};
}

} // namespace

// Puts the army ashore at (x, y) and returns how many soldiers landed. The load is split by type,
// each type into formations, and each formation filled with figures. Whoever finds no slot is kept
// aboard for another landing.
int32_t enemy_transport_unload_army(int32_t ship_id, int32_t x, int32_t y)
{
    Figure &ship = *figure_get(ship_id);
    // The formations of one landing share this key. It runs from 1 to 32000 and then starts again
    // at 1, which keeps it within 16 bits and away from 0.
    saved_values.invasion_key = static_cast<int16_t>(
        saved_values.invasion_key >= INVASION_KEY_MAX ? 1 : saved_values.invasion_key + 1);
    const int32_t kind = ship.army_kind;
    const SoldierTypes types = soldier_types_of(kind);
    const int32_t n = std::clamp(ship.army_size, 0, FORMATION_MEMBERS);
    // A missing type gets share 0 without its properties being read, so a Bedouin army goes wholly
    // into the first group.
    const int32_t share_1 = types.first ? figure_type_properties_get(types.first).army_share : 0;
    const int32_t share_2 = types.second ? figure_type_properties_get(types.second).army_share : 0;
    const InvasionGroups g = invasion_split(n, share_1, share_2);
    const int32_t part_types[3] = {types.rest, types.first, types.second};
    int32_t landed = 0;
    int32_t t = 0;
    for (int32_t part = 0; part < 3; part++) {
        if (g.size[part] <= 0)
            continue;
        int32_t split[3] = {};
        const int32_t k = invasion_formation_sizes(g.size[part], split);
        for (int32_t i = 0; i < k; i++) {
            const int32_t m = split[i];
            const int32_t layout = kind == ARMY_KIND_BEDOUIN ? LAYOUT_BEDOUIN : LAYOUT_ARMY_ENTRY;
            const int32_t formation_id = formation_create(part_types[part], layout, 0, x, y);
            // The soldiers meant for this formation are not counted as landed, which is what
            // leaves them aboard.
            if (!formation_id)
                continue;
            Formation &army = formation_array[formation_id];
            army.attack_kind = static_cast<int16_t>(ship.army_attack_kind);
            army.approach_kind = 0;
            army.army_type = static_cast<uint8_t>(kind);
            army.invasion_event = static_cast<int16_t>(ship.invasion_event);
            army.army_key = saved_values.invasion_key;
            for (int32_t j = 0; j < m; j++) {
                const int32_t fid = figure_create(0, part_types[part], x, y, 0);
                if (!fid)
                    break;
                Figure &s = figure_array[fid];
                s.yields_tile = 0;
                s.action_state = 9;
                // Staggers the soldiers by 10 ticks and the formations by 200. The first formation
                // has waits of 10, 20, 30 and so on; the second begins at 10 * (1 + 20) = 210.
                s.wait_ticks = static_cast<int16_t>(10 * (j + 1 + 20 * t));
                s.formation = static_cast<int16_t>(formation_id);
                s.source_x = static_cast<int16_t>(x);
                s.source_y = static_cast<int16_t>(y);
                figure_assign_phrase(fid);
                s.draw_apart = 1;
                landed++;
            }
            t++;
            // Computed after t has gone up, so the ship outwaits its last soldier: with one
            // formation of 8 the last waits 80 ticks and the ship 10 * (9 + 20) = 290.
            ship.wait_ticks = static_cast<int16_t>(10 * (m + 1 + 20 * t));
        }
    }
    // Soldiers without a formation or a figure slot stay aboard rather than vanish.
    ship.army_size = n - landed;
    ship.troops_aboard = ship.army_size > 0 ? 1 : 0;
    if (ship.army_size > 0) {
        log_writef("Enemy transport %d keeps %d soldiers aboard: no free formation or figure", ship_id,
                   ship.army_size);
        // Nobody landed, so the wait follows the load instead: 170 ticks for 16 soldiers. This
        // spaces out the attempts while slots are short.
        if (landed == 0)
            ship.wait_ticks = static_cast<int16_t>(10 * (n + 1));
    }
    ship.action_state = ENEMY_SHIP_ACTION_WAITING;
    return landed;
}

// The shot in passing, used outside the attack state. It looks for a target within missile range
// once per reload, and the reload starts over even when none is found.
void enemy_warship_fire(int32_t ship_id)
{
    Figure &f = *figure_get(ship_id);
    const FigureTypeProperties &p = figure_type_properties_get(f.type);
    if (++f.action_timer > p.reload_ticks) {
        f.action_timer = 0;
        const int32_t t = enemy_ranged_target_from_figure(ship_id, p.missile_range);
        f.fight_timer = t ? 1 : 0;
        if (t) {
            f.direction = static_cast<uint8_t>(
                direction_8way_by_slope(f.tile_x, f.tile_y, figure_array[t].tile_x, figure_array[t].tile_y));
            launch_enemy_missile(ship_id, t);
        }
    }
    fight_timer_count(f);
}

// Gives the first of three landing points with both coordinates set, moved to a free tile by the
// spiral search. A -1 in either coordinate marks an unused slot. When it returns false, x and y
// are left as the caller set them.
bool scenario_first_landing_point(int32_t *x, int32_t *y)
{
    for (int32_t i = 0; i < 3; i++) {
        if (scenario_record.landing_points_x[i] == -1 || scenario_record.landing_points_y[i] == -1)
            continue;
        *x = scenario_record.landing_points_x[i];
        *y = scenario_record.landing_points_y[i];
        map_find_free_tile_spiral(x, y);
        return true;
    }
    return false;
}

// Adds the ship itself to the city's count of enemies, whatever it carries; the Egyptian transport
// runs the same tick without being counted.
void enemy_transport_action()
{
    city_current().enemy_soldiers++;
    enemy_transport_tick(current_figure_id, ENEMY_TRANSPORT_GROUPS);
}

void egypt_transport_action()
{
    enemy_transport_tick(current_figure_id, EGYPT_TRANSPORT_GROUPS);
}

void enemy_warship_action()
{
    city_current().enemy_soldiers++;
    enemy_warship_tick(current_figure_id, ENEMY_WARSHIP_GROUPS, true);
}

// Passes false, so this warship shoots only from the attack state, and it is not added to the
// enemy count.
void egypt_warship_action()
{
    enemy_warship_tick(current_figure_id, EGYPT_WARSHIP_GROUPS, false);
}
