// Ferry boats: waiting at their landing, boarding the walkers queued there, the crossing at the landing's
// pace and setting the passengers down on the far bank; the landing queues' release, the test of queued
// walkers and the nearest free land tile.
#include "figure/figure_ferry.h"

#include "core/calc.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_movement.h"
#include "figure/figure_ship.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/free_tiles.h"
#include "map/map_destinations.h"
#include "map/map_routing.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "sim/building_model.h"
#include "sim/building_pools.h"

#include <algorithm>

namespace
{

// The boat's actions.
constexpr uint8_t ACTION_NEW = 8;
// A full round runs 11 (waiting), 9 (out), 14 (unload), 13 (board), 10 (back), 12 (unload) and 11
// again. Action 8 stands outside the round and chooses between 9 and 10.
constexpr uint8_t ACTION_TO_PARTNER = 9;
constexpr uint8_t ACTION_TO_HOME = 10;
constexpr uint8_t ACTION_WAITING = 11;
constexpr uint8_t ACTION_BACK_HOME = 12;
constexpr uint8_t ACTION_AT_PARTNER = 13;
constexpr uint8_t ACTION_ARRIVED_PARTNER = 14;
// A walker whose ride ended where it could not be set down takes up its trip again.
constexpr int16_t WAIT_BEFORE_LEAVING = 100;
// Bounds the walk along leader_figure, so that links forming a ring cannot hold the loop forever.
constexpr int32_t FOLLOWER_LINKS_MAX = 8;
constexpr int32_t ANIM_FRAMES = 12;
constexpr int32_t WALKER_GROUP_FERRY_BOAT_STILL = 179;

bool figure_id_ok(int32_t id)
{
    return id > 0 && id < MAX_FIGURES;
}

// Slots and queues keep bare ids that can outlive their figures, so state and action are both
// checked before such an id is used.
bool alive_in_action(int32_t id, uint8_t action)
{
    return figure_id_ok(id) && figure_array[id].state == FIGURE_STATE_ALIVE &&
           figure_array[id].action_state == action;
}

// Slots 0 to 3 are kept at positions 1 to 4 of the boat's ferry record; position 0 is not a slot.
int32_t slot_get(const Figure &boat, int32_t slot)
{
    return figure_aux_int_get(boat.ferry_record, 1 + slot);
}

void slot_set(const Figure &boat, int32_t slot, int32_t value)
{
    figure_aux_int_set(boat.ferry_record, 1 + slot, value);
}

bool is_follower_type(int32_t type)
{
    return type == FIG_VAN_FOLLOWER || type == FIG_GRANARY_BOY || type == FIG_PULLED_STONE ||
           type == FIG_STONE_PULLER;
}

// Follows leader_figure until a figure of the type, at most 8 links; the links followed in *chain.
int32_t follow_chain_to(int32_t figure_id, int32_t type, int32_t *chain)
{
    // The starting figure itself is not tested. If its direct leader has the type, *chain becomes
    // 1; with one figure between them it becomes 2. On failure *chain is left untouched.
    int32_t id = figure_id;
    for (int32_t links = 1; links <= FOLLOWER_LINKS_MAX; links++) {
        const Figure *f = figure_get(id);
        id = f->leader_figure;
        if (!figure_id_ok(id))
            return 0;
        if (figure_array[id].type == type) {
            if (chain)
                *chain = links;
            return id;
        }
    }
    return 0;
}

// Calls visit(id) for every follower of the passenger.
template <typename Visit> void for_each_follower(int32_t passenger, Visit &&visit)
{
    // Passengers keep no list of followers, so this passes over the whole figure table. The cheap
    // state and type tests come first because figure_leader_of may have to follow several links.
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_ALIVE && is_follower_type(f.type) && figure_leader_of(id) == passenger)
            visit(id);
    }
}

// The figure and its followers stand on tile (x, y), at its centre, in the tile lists.
void set_down_at(int32_t id, int32_t x, int32_t y)
{
    auto place = [x, y](int32_t fid) {
        Figure &f = figure_array[fid];
        // The figure leaves the tile lists before its position changes and joins them again after
        // grid_offset is set, so each call works with the tile it is meant for.
        figure_tile_list_remove(fid);
        f.tile_x = f.previous_tile_x = static_cast<int16_t>(x);
        f.tile_y = f.previous_tile_y = static_cast<int16_t>(y);
        f.grid_offset = map_grid_offset(x, y);
        f.precise_x = static_cast<int16_t>(x * FIGURE_TILE_SUBSTEPS);
        f.precise_y = static_cast<int16_t>(y * FIGURE_TILE_SUBSTEPS);
        f.tile_progress = FIGURE_TILE_SUBSTEPS;
        figure_tile_list_add(fid);
    };
    Figure &f = figure_array[id];
    place(id);
    // The passenger takes up the action it had before queuing, so saved_action must survive the
    // ride; boarding does not write it. Followers are moved too, but keep their own action.
    f.action_state = f.saved_action;
    for_each_follower(id, place);
}

// A landing without a partner yields building 0, so callers get a reference in any case and must
// look at ferry_partner when they need a real landing.
const Building &partner_of(const Building &landing)
{
    return building_get(landing.ferry_partner > 0 ? landing.ferry_partner : 0);
}

// A passenger still aboard when its boat is lost goes ashore beside the landing it was heading for, or
// its home landing, or the land nearest the boat.
void put_ashore(const Figure &boat, int32_t passenger)
{
    for (int32_t landing_id :
         {static_cast<int32_t>(boat.destination_building), static_cast<int32_t>(boat.home_building)}) {
        const Building &b = building_get(landing_id);
        // The type is checked because the stored id may no longer name a ferry landing. The road
        // search comes last and leaves the tile used below in search_result_tile.
        if (landing_id > 0 && b.type == BUILD_FERRY && map_road_access_for_building(b.x, b.y, b.size)) {
            set_down_at(passenger, search_result_tile.x, search_result_tile.y);
            return;
        }
    }
    // Copies, because the search writes the tile it finds back through its arguments and the boat
    // itself must not move.
    int32_t x = boat.tile_x;
    int32_t y = boat.tile_y;
    if (map_nearest_free_land_tile(&x, &y))
        set_down_at(passenger, x, y);
    else
        figure_array[passenger].state = FIGURE_STATE_DEAD;
}

// Can be called again for a boat already dying: wait_ticks is set only the first time, so the
// count is not restarted. The ferry record is released only when its number lies within the table.
void stop(Figure &boat)
{
    if (boat.action_state != FIGURE_ACTION_DYING)
        boat.wait_ticks = -1;
    boat.action_state = FIGURE_ACTION_DYING;
    if (boat.ferry_record > 0 && boat.ferry_record < FIGURE_AUX_RECORD_COUNT)
        figure_ferry_records[boat.ferry_record].in_use = 0;
}

// A crossing is broken off only when both ends are gone; with one landing left the boat sails on.
bool both_removed(const Building &a, const Building &b)
{
    return a.state == BUILDING_STATE_REMOVE && b.state == BUILDING_STATE_REMOVE;
}

// Leaves the home landing with whoever waits there, for the open water beside the partner. A partner
// without open water beside it cannot be reached: the boat keeps waiting.
void leave_home(int32_t id, Figure &boat, int32_t partner_id)
{
    const Building &partner = building_get(partner_id);
    // Returns before anything is changed, so the passengers stay in the queue and the boat can try
    // again on a later tick.
    if (!map_open_water_next_to(partner.x, partner.y, partner.size))
        return;
    // Copied because search_result_tile is global and any later search would overwrite it.
    const SearchResultTile water = search_result_tile;
    const IntQueue *q = ferry_landing_queue(boat.home_building);
    ferry_boat_board(id, boat.home_building, std::min(q ? int_queue_size(q) : 0, FERRY_PASSENGER_SLOTS));
    boat.destination_building = static_cast<int16_t>(partner_id);
    boat.destination_x = static_cast<int16_t>(water.x);
    boat.destination_y = static_cast<int16_t>(water.y);
    // The tile the boat leaves from is remembered here; at_partner makes it the destination of the
    // way back.
    boat.source_x = boat.tile_x;
    boat.source_y = boat.tile_y;
    boat.action_state = ACTION_TO_PARTNER;
    boat.wait_ticks = 0;
    figure_route_free(id);
}

// Decides each tick whether to sail. A full load of four leaves at once; a smaller one leaves when
// wait_ticks passes 100, which from 0 is the 101st tick. With nobody waiting the count stands
// still.
void waiting_at_home(int32_t id, Figure &boat, const Building &home, const Building &partner)
{
    const int32_t partner_id = home.ferry_partner;
    // A boat needs a partner, and both landings standing and staffed; if any of these is missing
    // while it waits, it is stopped.
    if (partner_id <= 0 || home.state == BUILDING_STATE_REMOVE || partner.state == BUILDING_STATE_REMOVE ||
        home.employees <= 0 || partner.employees <= 0) {
        stop(boat);
        return;
    }
    const IntQueue *q = ferry_landing_queue(boat.home_building);
    const int32_t waiting = q ? int_queue_size(q) : 0;
    // When the partner's own boat has set out, this one leaves too, even empty, so the two cross
    // at the same time. The type is checked since walker_id alone does not prove a ferry boat.
    const bool partner_busy = alive_in_action(partner.walker_id, ACTION_TO_PARTNER) &&
                              figure_array[partner.walker_id].type == FIG_FERRY_BOAT;
    bool leave = partner_busy;
    if (waiting > 0) {
        boat.wait_ticks++;
        leave = leave || boat.wait_ticks > WAIT_BEFORE_LEAVING || waiting >= FERRY_PASSENGER_SLOTS;
    }
    if (leave)
        leave_home(id, boat, partner_id);
}

// There is no waiting on the far side: the boat takes up to four walkers if any are queued and
// starts back in the same tick, to the tile stored in source_x and source_y.
void at_partner(int32_t id, Figure &boat, const Building &home)
{
    const IntQueue *q = ferry_landing_queue(home.ferry_partner);
    if (q && int_queue_size(q) > 0)
        ferry_boat_board(id, home.ferry_partner, std::min(int_queue_size(q), FERRY_PASSENGER_SLOTS));
    boat.destination_building = boat.home_building;
    boat.action_state = ACTION_TO_HOME;
    boat.wait_ticks = 0;
    boat.destination_x = boat.source_x;
    boat.destination_y = boat.source_y;
    figure_route_free(id);
}

// The crossing of actions 9 and 10: arrived goes on to `arrived_action`, blocked or without a route back
// to a new start.
void crossing(int32_t id, Figure &boat, const Building &home, const Building &partner, int32_t d,
              uint8_t arrived_action)
{
    // The move comes first because the tests below read the direction it leaves behind. Any
    // direction other than arrived, blocked or no route means the boat is still under way, and its
    // action stays.
    ferry_boat_advance(id, d);
    if (both_removed(home, partner)) {
        stop(boat);
        return;
    }
    if (boat.direction == FIGURE_DIRECTION_ARRIVED)
        boat.action_state = arrived_action;
    else if (boat.direction == FIGURE_DIRECTION_BLOCKED || boat.direction == FIGURE_DIRECTION_NO_ROUTE)
        boat.action_state = ACTION_NEW;
}

void update_image(Figure &boat)
{
    const int32_t r = figure_view_direction(boat.direction, boat.previous_direction);
    if (boat.action_state == FIGURE_ACTION_DYING) {
        boat.image_id = boat_sinking_image(WALKER_GROUP_FERRY_BOAT_SINKING, boat.wait_ticks);
    } else if (boat.action_state == ACTION_TO_PARTNER || boat.action_state == ACTION_TO_HOME) {
        // Twelve animation ticks show four pictures, three ticks each, in eight directions:
        // anim_frame 7 gives 7 / 3 = 2, so the picture is 16 + r.
        boat.image_id = sprite_group_first_image(WALKER_GROUP_FERRY_BOAT) + (boat.anim_frame / 3) * 8 + r;
    } else {
        boat.image_id = sprite_group_first_image(WALKER_GROUP_FERRY_BOAT_STILL) + r;
    }
}

// The land routing values a walker may be put back on: road, rubble or passable slope, open land.
bool free_land_tile(int32_t o)
{
    // Used as the test of the ring search in map_nearest_free_land_tile. A building is looked for
    // in both the building grid and the terrain flags, and either one rules the tile out.
    const uint8_t v = land_routing_grid[o];
    return (v == LAND_ROUTE_ROAD || v == LAND_ROUTE_ROUGH || v == LAND_ROUTE_OPEN) && building_grid[o] == 0 &&
           !(terrain_grid[o] & TERRAIN_BUILDING);
}

} // namespace

// Bad arguments give 0, the same as an empty slot, so callers should test for a value above 0,
// which also covers -1.
int32_t ferry_boat_passenger(int32_t boat_id, int32_t slot)
{
    if (!figure_id_ok(boat_id) || slot < 0 || slot >= FERRY_PASSENGER_SLOTS)
        return 0;
    return slot_get(figure_array[boat_id], slot);
}

// Counts stored ids without looking at the figures, so a passenger that died aboard still counts
// until its slot is cleared.
int32_t ferry_boat_passenger_count(int32_t boat_id)
{
    int32_t n = 0;
    for (int32_t slot = 0; slot < FERRY_PASSENGER_SLOTS; slot++)
        n += ferry_boat_passenger(boat_id, slot) > 0 ? 1 : 0;
    return n;
}

IntQueue *ferry_landing_queue(int32_t landing_id)
{
    if (landing_id <= 0 || landing_id >= MAX_BUILDINGS)
        return nullptr;
    const Building &b = building_get(landing_id);
    const int32_t index = b.ferry_queue;
    // The tests run from left to right, so the queue itself is read only after its index is known
    // to be in use and owned by this landing.
    if (b.type != BUILD_FERRY || !ferry_queue_in_use(index) || ferry_queue_owner(index) != landing_id ||
        !int_queue_is_valid(&ferry_queues[index]))
        return nullptr;
    return &ferry_queues[index];
}

void ferry_boat_board(int32_t boat_id, int32_t landing_id, int32_t n)
{
    if (!figure_id_ok(boat_id))
        return;
    const Figure &boat = figure_array[boat_id];
    IntQueue *q = ferry_landing_queue(landing_id);
    if (!q)
        return;
    // Limits n to the queue's length; with zero or less the loop does not run and nobody boards.
    n = std::min(n, int_queue_size(q));
    // Passengers kept aboard (nowhere to set them down) keep their slots; the new ones take the others.
    int32_t slot = 0;
    for (int32_t i = 0; i < n; i++) {
        while (slot < FERRY_PASSENGER_SLOTS && slot_get(boat, slot) > 0)
            slot++;
        // Checked before the pop, so walkers who find no room remain in the queue for a later
        // boat.
        if (slot >= FERRY_PASSENGER_SLOTS)
            return;
        const int32_t id = int_queue_pop(q);
        // An id whose figure has died or left the queue action is dropped from the queue without
        // boarding, but it still uses up one of the n turns.
        if (alive_in_action(id, FIGURE_ACTION_FERRY_QUEUE)) {
            Figure &f = figure_array[id];
            f.action_state = FIGURE_ACTION_ON_FERRY;
            f.image_id = 0;
            f.cart_image_id = 0;
            slot_set(boat, slot, id);
            figure_route_free(id);
            // While aboard, the walker and its followers are in no tile list, so they are not
            // found on the landing's tile. set_down_at puts them back.
            figure_tile_list_remove(id);
            for_each_follower(id, [](int32_t follower) {
                figure_route_free(follower);
                figure_tile_list_remove(follower);
            });
        }
        slot++;
    }
}

void ferry_boat_unload(int32_t boat_id, int32_t landing_id)
{
    if (!figure_id_ok(boat_id))
        return;
    const Building &landing = building_get(landing_id);
    // Without a road tile beside the landing the walkers stay aboard rather than land on an old tile.
    if (!map_road_access_for_building(landing.x, landing.y, landing.size))
        return;
    const SearchResultTile road = search_result_tile;
    const Figure &boat = figure_array[boat_id];
    for (int32_t slot = 0; slot < FERRY_PASSENGER_SLOTS; slot++) {
        const int32_t id = slot_get(boat, slot);
        if (id <= 0)
            continue;
        // The slot is emptied whether or not the passenger is still alive, so a dead figure's id
        // cannot block it.
        slot_set(boat, slot, -1);
        if (alive_in_action(id, FIGURE_ACTION_ON_FERRY))
            set_down_at(id, road.x, road.y);
    }
}

// With d = 4 the boat moves on counts 1, 2 and 3 and stands still on 4. With d of 1 or less it
// moves each tick and wait_ticks is not touched.
void ferry_boat_advance(int32_t boat_id, int32_t d)
{
    Figure &boat = figure_array[boat_id];
    if (d > 1) {
        boat.wait_ticks++;
        if (boat.wait_ticks % d == 0) {
            // The count restarts only on a skipped tick, which is a multiple of d, so the rhythm
            // is not disturbed: with d = 4 it runs to 104 and then begins again at 0.
            if (boat.wait_ticks > WAIT_BEFORE_LEAVING)
                boat.wait_ticks = 0;
            return;
        }
    }
    figure_move_ticks(boat_id, 1);
}

void ferry_boat_action()
{
    const int32_t id = current_figure_id;
    Figure &boat = figure_array[id];
    const Building &home = building_get(boat.home_building);
    const Building &partner = partner_of(home);
    const int32_t p = calc_percentage(home.employees, building_model_get(home.type).laborers);
    // Integer division: 75 percent staff gives 25 / 10 = 2, and 85 percent gives 1, which already
    // means no skipped ticks.
    const int32_t d = (100 - p) / 10;
    boat.boat_kind = 1;
    if (++boat.anim_frame >= ANIM_FRAMES)
        boat.anim_frame = 0;

    switch (boat.action_state) {
    case FIGURE_ACTION_DYING:
        boat.state = FIGURE_STATE_DEAD;
        break;
    case ACTION_NEW:
        boat.action_state = ferry_boat_passenger_count(id) > 0 ? ACTION_TO_PARTNER : ACTION_TO_HOME;
        // Comes after the choice of direction and overrides it: a boat whose landings are both
        // removed, or one of them unstaffed, is stopped before it sets out.
        if (both_removed(home, partner) || home.employees <= 0 || partner.employees <= 0)
            stop(boat);
        break;
    case ACTION_TO_PARTNER:
        crossing(id, boat, home, partner, d, ACTION_ARRIVED_PARTNER);
        break;
    case ACTION_TO_HOME:
        crossing(id, boat, home, partner, d, ACTION_BACK_HOME);
        break;
    case ACTION_WAITING:
        waiting_at_home(id, boat, home, partner);
        break;
    case ACTION_BACK_HOME:
        // Unloading and the next boarding take separate ticks, so arrivals have left their slots
        // before waiting_at_home fills them again.
        ferry_boat_unload(id, boat.home_building);
        boat.action_state = ACTION_WAITING;
        break;
    case ACTION_AT_PARTNER:
        at_partner(id, boat, home);
        break;
    case ACTION_ARRIVED_PARTNER:
        ferry_boat_unload(id, home.ferry_partner);
        boat.action_state = ACTION_AT_PARTNER;
        break;
    default:
        break;
    }

    // Placed after the switch so that a boat stopped in this tick puts its passengers ashore at
    // once, before its slots are lost. Each slot is emptied before its passenger is dealt with.
    if (boat.action_state == FIGURE_ACTION_DYING) {
        boat.state = FIGURE_STATE_DEAD;
        figure_corpse_tick(id);
        for (int32_t slot = 0; slot < FERRY_PASSENGER_SLOTS; slot++) {
            const int32_t passenger = slot_get(boat, slot);
            if (passenger <= 0)
                continue;
            slot_set(boat, slot, -1);
            if (alive_in_action(passenger, FIGURE_ACTION_ON_FERRY))
                put_ashore(boat, passenger);
        }
    }
    update_image(boat);
}

// Walkers still queued here return to saved_action with no route, so they plan afresh. Dead
// figures, or those with another action, are left alone. Without a usable queue nothing happens.
void ferry_landing_release_queue(int32_t landing_id)
{
    IntQueue *q = ferry_landing_queue(landing_id);
    if (!q)
        return;
    // The queue is read through a separate cursor with its length taken beforehand, and is emptied
    // in one go at the end, which also removes the ids that were skipped.
    int32_t cursor = q->head;
    for (int32_t i = 0, n = int_queue_size(q); i < n; i++) {
        const int32_t id = int_queue_pop_at(q, &cursor);
        if (!figure_id_ok(id))
            continue;
        Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE || f.action_state != FIGURE_ACTION_FERRY_QUEUE)
            continue;
        f.action_state = f.saved_action;
        figure_route_free(id);
    }
    int_queue_clear(q);
}

void ferry_release_queued_figures(int32_t landing_id)
{
    ferry_landing_release_queue(landing_id);
    const int32_t partner = building_get(landing_id).ferry_partner;
    if (partner > 0)
        ferry_landing_release_queue(partner);
}

// True also for figures that are not queuing at all, so false is a clear sign to callers that a
// walker was left behind and must take up its trip again.
bool figure_is_waiting_for_ferry(int32_t figure_id)
{
    if (!figure_id_ok(figure_id) || figure_array[figure_id].action_state != FIGURE_ACTION_FERRY_QUEUE)
        return true;
    for (int32_t q = 1; q < FERRY_QUEUE_COUNT; q++)
        if (ferry_queue_in_use(q) && int_queue_contains(&ferry_queues[q], figure_id))
            return true;
    return false;
}

bool map_nearest_free_land_tile(int32_t *x, int32_t *y)
{
    return map_ring_search(x, y, free_land_tile);
}

int32_t figure_follower_laborer(int32_t figure_id, int32_t *chain)
{
    return follow_chain_to(figure_id, FIG_LABORER, chain);
}

int32_t figure_follower_laborer_of(int32_t figure_id)
{
    return follow_chain_to(figure_id, FIG_LABORER, nullptr);
}

int32_t figure_leader_of(int32_t figure_id)
{
    const Figure *f = figure_get(figure_id);
    switch (f->type) {
    case FIG_VAN_FOLLOWER: {
        const Figure *leader = figure_get(f->leader_figure);
        if (leader->type == FIG_CARAVAN)
            return f->leader_figure;
        // A caravan's second donkey trails the first, so its caravan is found one link further on,
        // through the first donkey's own leader.
        if (leader->type == FIG_VAN_FOLLOWER)
            return leader->leader_figure;
        return 0;
    }
    case FIG_GRANARY_BOY:
        return follow_chain_to(figure_id, FIG_BUYER, nullptr);
    case FIG_PULLED_STONE:
    case FIG_STONE_PULLER:
        return figure_follower_laborer_of(figure_id);
    default:
        return 0;
    }
}
