// Legions and warships sent to a battle far from the map: leaving, their strength, their losses and their
// return; and the count of the player's ships.

#include "figure/distant_battle.h"

#include "core/calc.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/formation_update.h"
#include "figure/legion_soldier.h"
#include "map/map_destinations.h"
#include "map/water_routes.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_event.h"
#include "records/trade_route.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"

namespace
{

// Carries units through a distant battle: they are sent off, their strength is summed, losses are
// taken and the survivors are recalled. The battle is a scenario event index, kept in
// distant_battle for a legion and in order_target for a warship, and -1 there means not away.
// Later steps find their units by that mark alone, so it must be set on leaving and cleared on
// return or destruction. Legions aboard a transport are moved through the ship's action state,
// those on land through their members' states.
constexpr uint8_t SHIP_DYING = 4;
constexpr uint8_t SHIP_SAIL_AWAY = 17;
constexpr uint8_t SHIP_RETURN = 19;

bool is_live(const Figure &f)
{
    return f.state == FIGURE_STATE_ALIVE && f.action_state != SHIP_DYING;
}

bool own_ship(const Figure &f, int type)
{
    // Looks at the alive state alone, so a ship in SHIP_DYING still passes; the losses code
    // therefore also clears order_target when it sinks one.
    return f.state == FIGURE_STATE_ALIVE && f.type == type && f.owner == current_city_index;
}

bool at_battle(const Formation &f, int32_t battle)
{
    return f.in_use && f.is_legion && f.distant_battle == battle;
}

int32_t legion_strength(const Formation &f)
{
    const int32_t base = f.member_type == FIG_LEG_HEAVY ? 200 : 100;
    // Multiplying before dividing keeps the experience from being rounded away: 16 heavy infantry
    // with experience 20 give 16 * 220 / 100 = 35.
    return f.member_count * (base + f.experience) / 100;
}

} // namespace

ShipCounts ship_counts;

int32_t formation_transport_of_legion(int32_t formation)
{
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        // The test formation > 0 keeps a query for formation 0 from matching a transport whose
        // carried_formation is 0.
        const Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_ALIVE && f.type == FIG_TRANSPORT && f.carried_formation == formation &&
            formation > 0)
            return id;
    }
    return 0;
}

int32_t formation_ship_strength(int32_t ship)
{
    return figure_get(ship)->damage_capacity / 10;
}

void formation_legions_send_away(int32_t battle)
{
    const ScenarioEvent *e = scenario_event_get(battle);
    // The event's trade route decides between land and sea, so without a valid route nobody
    // leaves.
    if (!e || e->route.value < 0 || e->route.value >= MAX_TRADE_ROUTES)
        return;
    const bool by_sea = trade_route_is_sea(e->route.value);
    const CityRecord &city = city_current();
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!f.in_use || !f.is_legion || !f.empire_service || f.member_count == 0 || f.distant_battle >= 0)
            continue;
        // Legions aboard ship go to sea battles only and legions ashore to land battles only; the
        // rest stay as they are.
        if (formation_has_member_aboard(f) != by_sea)
            continue;
        f.distant_battle = static_cast<int16_t>(battle);
        f.at_rest = 0;
        // The soldiers aboard need no orders of their own, since the transport takes them along.
        if (by_sea) {
            const int32_t ship = formation_transport_of_legion(id);
            if (ship)
                figure_get(ship)->action_state = SHIP_SAIL_AWAY;
            continue;
        }
        f.destination_x = city.exit_x;
        f.destination_y = city.exit_y;
        // Members fill the array from the front, so the first slot of 0 or less ends the list.
        for (int16_t member : f.members) {
            if (member <= 0)
                break;
            Figure &m = *figure_get(member);
            if (!is_live(m))
                continue;
            m.action_state = LEGION_ACTION_TO_BATTLE;
            // The old route led to another place, so it is given up together with the change of
            // action.
            figure_route_free(member);
        }
    }
    if (!by_sea)
        return;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &s = figure_array[id];
        // Marked warships already bound for a battle have an order_target of 0 or more and are not
        // redirected.
        if (own_ship(s, FIG_WARSHIP) && s.order_mark && s.order_target < 0) {
            s.order_target = static_cast<int16_t>(battle);
            s.action_state = SHIP_SAIL_AWAY;
        }
    }
}

int32_t formation_legions_strength(int32_t battle, int32_t *ship_strength, int32_t *legion_strength_out)
{
    int32_t legions = 0, ships = 0;
    // Without this guard a battle of -1 would match the legions and warships that are not away.
    if (battle >= 0) {
        for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
            const Formation &f = formation_array[id];
            if (at_battle(f, battle) && f.empire_service && f.member_count > 0)
                legions += legion_strength(f);
        }
        for (int32_t id = 1; id < MAX_FIGURES; id++) {
            const Figure &s = figure_array[id];
            if (own_ship(s, FIG_WARSHIP) && s.order_target == battle)
                ships += formation_ship_strength(id);
        }
    }
    if (ship_strength)
        *ship_strength = ships;
    if (legion_strength_out)
        *legion_strength_out = legions;
    return legions + ships;
}

void formation_legions_apply_losses(int32_t percent, int32_t battle)
{
    int32_t ship_strength = 0;
    // Taken before anything is hurt, so the ships' share is worked out from their full strength.
    formation_legions_strength(battle, &ship_strength, nullptr);
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!at_battle(f, battle))
            continue;
        int32_t living = 0;
        for (int16_t member : f.members) {
            if (member <= 0)
                break;
            living += is_live(*figure_get(member)) ? 1 : 0;
        }
        const int32_t lost = calc_percent_of(living, percent);
        // Also true for a legion with no living members, where 0 >= 0, so an empty legion is taken
        // off the battle too.
        if (lost >= living) {
            // The transport is looked up before the loop below marks the members dead.
            const int32_t ship = formation_has_member_aboard(f) ? formation_transport_of_legion(id) : 0;
            if (ship) {
                Figure &t = *figure_get(ship);
                t.damage_capacity = 0;
                t.action_state = SHIP_DYING;
                t.order_target = -1;
            }
            f.at_rest = 1;
            f.distant_battle = -1;
        }
        int32_t to_kill = lost;
        for (int16_t member : f.members) {
            if (member <= 0 || to_kill <= 0)
                break;
            // Members already dying are passed over without using up the count, so the number
            // killed matches the living ones it was worked out from.
            if (!is_live(*figure_get(member)))
                continue;
            figure_mark_dead(member);
            to_kill--;
        }
    }
    // The hull points lost fall on the battle's warships in id order; at 100 % every one of them sinks,
    // even once the points are used up.
    int32_t left = calc_percent_of(ship_strength * 10, percent);
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &s = figure_array[id];
        if (!own_ship(s, FIG_WARSHIP) || s.order_target != battle)
            continue;
        // Two ships of 100 and 80 points have strength 18. A loss of 60 percent makes 108 points:
        // the first ship sinks, the remaining 8 come off the second, which keeps 72, and the loop
        // ends.
        if (left <= s.damage_capacity && percent != 100) {
            s.damage_capacity -= left;
            break;
        }
        left -= s.damage_capacity;
        s.damage_capacity = 0;
        s.action_state = SHIP_DYING;
        // Takes the sinking ship out of the battle, so that later strength sums and the recall
        // pass it by.
        s.order_target = -1;
    }
}

void formation_legions_recall(int32_t battle)
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!at_battle(f, battle))
            continue;
        f.distant_battle = -1;
        if (!formation_has_member_aboard(f)) {
            for (int16_t member : f.members) {
                if (member <= 0)
                    break;
                Figure &m = *figure_get(member);
                if (is_live(m))
                    m.action_state = LEGION_ACTION_BACK_FROM_BATTLE;
            }
            continue;
        }
        // Soldiers aboard come home with their ship, so the order goes to the transport; without
        // one there is nothing to steer.
        const int32_t ship = formation_transport_of_legion(id);
        if (!ship)
            continue;
        Figure &t = *figure_get(ship);
        t.source_x = t.tile_x;
        t.source_y = t.tile_y;
        // x and y start at the ship's own tile, a valid destination should the search leave them
        // unchanged.
        int32_t x = t.tile_x, y = t.tile_y;
        route_farthest_water_tile_on_line(t.tile_x, t.tile_y, f.anchor_x, f.anchor_y, &x, &y);
        t.destination_x = static_cast<int16_t>(x);
        t.destination_y = static_cast<int16_t>(y);
        // The sailing destination is a water tile on the way; the legion's own anchor is kept here
        // beside it.
        t.formation_spot_x = f.anchor_x;
        t.formation_spot_y = f.anchor_y;
        t.action_state = SHIP_RETURN;
    }
    // The search for water next to a ship's home writes the shared search_result_tile, so the
    // value is put back at the end for whoever set it before.
    const SearchResultTile kept = search_result_tile;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &s = figure_array[id];
        if (!own_ship(s, FIG_WARSHIP) || s.order_target != battle)
            continue;
        s.source_x = s.tile_x;
        s.source_y = s.tile_y;
        const Building &home = building_get(s.home_building);
        // With no open water next to the home building the former destination stays, and the ship
        // still changes to the return state.
        if (map_open_water_next_to(home.x, home.y, home.size)) {
            s.destination_x = static_cast<int16_t>(search_result_tile.x);
            s.destination_y = static_cast<int16_t>(search_result_tile.y);
        }
        s.order_target = -1;
        s.action_state = SHIP_RETURN;
    }
    search_result_tile = kept;
}

void city_count_ships()
{
    // Counts from zero at each call; between calls ship_counts is a snapshot that does not follow
    // ships built or lost.
    ship_counts = {};
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (own_ship(f, FIG_WARSHIP)) {
            ship_counts.warships++;
            ship_counts.warships_marked += f.order_mark ? 1 : 0;
        } else if (own_ship(f, FIG_TRANSPORT)) {
            ship_counts.transports++;
        }
    }
}

int32_t city_warship_count()
{
    return ship_counts.warships;
}
