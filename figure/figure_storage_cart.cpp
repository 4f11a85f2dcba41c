// Storage carts: a granary's or storage yard's cart that takes a load to whoever needs it, or fetches a
// good its building gets from another granary or yard and brings it home.
#include "figure/figure_storage_cart.h"

#include "figure/figure_action.h"
#include "figure/figure_cart.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/building_setup.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/storage_record.h"
#include "sim/granary.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"

namespace
{

// Runs one storage cart per tick: storage_cart_action takes the figure named by current_figure_id,
// run_action steps its action_state, and set_picture then derives the image from the state that
// results. At home a loaded cart looks for a taker and an empty one for a source. Loads brought to
// a building are settled in storage_cart_unloaded, which ends the trip or looks for a taker for
// the rest. Searches hand over their tile through the shared search_result_tile, so the
// destination must be set before another search runs. The waiting steps share wait_ticks as their
// counter.
constexpr int16_t START_WAIT = 2;
// The limits are compared differently: unload acts on the tick that reaches 5, while the taking
// steps act once the counter exceeds 4. Counted from 0, both therefore act on their fifth tick.
constexpr int16_t UNLOAD_WAIT = 5;
constexpr int16_t TAKE_WAIT = 4;
constexpr int16_t FERRY_CHECK_TICKS = 100;

bool is_granary(int32_t type)
{
    return type == BUILD_GRANARY || type == BUILD_GRANARY2;
}

bool is_storage_yard_or_space(int32_t type)
{
    return type == BUILD_WAREHOUSE || type == BUILD_WAREHOUSE_SPACE || type == BUILD_WAREHOUSE2;
}

// An offset outside the map gives network 0 instead of reading beyond the grid.
int32_t tile_road_network(const Figure &f)
{
    return f.grid_offset >= 0 && f.grid_offset < MAP_GRID_CELLS ? road_network_grid[f.grid_offset] : 0;
}

// A cart belongs to its home only while the building is in use and one of three slots still holds
// the cart's id. at_home is where this is asked, so a cart already on a trip is not stopped by it.
bool home_names_cart(int32_t id, const Figure &f)
{
    if (!building_id_valid(f.home_building))
        return false;
    const Building &home = g_buildings[f.home_building];
    return home.state == BUILDING_STATE_IN_USE &&
           (home.agent == id || home.second_agent == id || home.agent_4 == id);
}

// Takes the tile from search_result_tile, so it must directly follow the search that found
// building_id. Zeroing wait_ticks lets the wait at the other end count from the start.
void head_to(Figure &f, int32_t building_id, uint8_t action)
{
    f.destination_building = static_cast<int16_t>(building_id);
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
    f.action_state = action;
    f.wait_ticks = 0;
}

void head_home_with_load(int32_t id, Figure &f, uint8_t action)
{
    // The cart fetched what it carries: it holds no booking anywhere, and must not release one at the source.
    f.destination_building = 0;
    f.action_state = action;
    f.destination_x = f.source_x;
    f.destination_y = f.source_y;
    f.wait_ticks = 0;
    // The old route led to the source building and no longer fits the new destination.
    figure_route_free(id);
}

// Another granary is tried first, then a general source, whose building type picks the action.
// When neither is found the action stays as it is and wait_ticks is not reset, so the search
// repeats on the next tick.
void granary_cart_empty(Figure &f, int32_t home_id)
{
    const int32_t supplier = granary_find_supplier(home_id);
    if (supplier) {
        head_to(f, supplier, STORAGE_CART_TO_GRANARY);
    } else {
        const int32_t source = storage_find_source(home_id, f.cart_kind, false);
        if (!source)
            return;
        head_to(f, source,
                g_buildings[source].type == BUILD_WAREHOUSE ? STORAGE_CART_GRANARY_TO_YARD
                                                            : STORAGE_CART_TO_GRANARY);
    }
}

// The first search that answers wins: granaries, then yards, then granaries again with the other
// first argument. Only after all three fail is the home granary considered.
void granary_cart_loaded(int32_t id, Figure &f, int32_t home_id, int32_t network)
{
    const int32_t r = f.resource;
    int32_t found = granary_find_for_food_delivery(0, id, r, network);
    if (!found)
        found = storage_yard_find_for_cart(0, id, r, network);
    if (!found)
        found = granary_find_for_food_delivery(1, id, r, network);
    if (found) {
        head_to(f, found, STORAGE_CART_DELIVERING);
        return;
    }
    const Building &home = g_buildings[home_id];
    const uint8_t mode = building_storage(home).mode[r];
    // In these two modes the load is not put back; the cart stays at home and searches again next
    // tick.
    if (mode == STORAGE_GET || mode == STORAGE_EMPTY)
        return;
    // Back into its own granary, booked like any other delivery there.
    search_result_tile.x = home.access_x;
    search_result_tile.y = home.access_y;
    // No search ran for the home, so its access tile was written into search_result_tile by hand
    // for head_to to read.
    head_to(f, 0, STORAGE_CART_DELIVERING);
    cart_book_delivery(f, home_id);
}

// A yard may want two goods at once, and the slot naming the cart decides which one it fetches.
// With r1 = 9 and r2 = 12 the cart in agent_4 goes for 12 and another cart for 9; with r2 = 0 both
// go for 9. Without a source the cart ends, whereas a granary's empty cart waits.
void yard_cart_empty(int32_t id, Figure &f, int32_t home_id)
{
    StorageWants w;
    storage_choose_goods_to_get(home_id, &w.r1, &w.r2, &w.pct1, &w.pct2, &w.src1, &w.src2);
    const bool third_slot = g_buildings[home_id].agent_4 == id;
    const int32_t r = third_slot && w.r2 ? w.r2 : w.r1;
    const int32_t source = storage_find_source(home_id, r, false);
    if (!source) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // cart_kind only says what is to be fetched. resource is set from it once something has been
    // taken.
    f.cart_kind = static_cast<uint8_t>(r);
    f.load_amount = 0;
    head_to(f, source,
            g_buildings[source].type == BUILD_WAREHOUSE ? STORAGE_CART_TO_YARD : STORAGE_CART_TO_GRANARY);
    // storage_cart_action puts terrain_usage back to roads at the start of each tick, so the
    // actions that travel this way set it again themselves.
    f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
}

// Tries takers in order of preference, and a later search runs only if the earlier ones found
// nothing. With no taker at all the cart keeps its load at home and tries again on the next tick.
void yard_cart_loaded(int32_t id, Figure &f, int32_t home_id, int32_t network)
{
    const int32_t r = f.resource;
    int32_t found = 0;
    if (r == RESOURCE_WEAPONS || r == RESOURCE_CHARIOTS)
        found = unique_building_reserve_delivery(r, network);
    if (!found)
        found = workshop_find_with_room_for_raw(id, r, network);
    if (!found)
        found = granary_find_for_food_delivery(0, id, r, network);
    if (found) {
        head_to(f, found, STORAGE_CART_DELIVERING);
        return;
    }
    // These two searches book nothing: the cart books its load, which its unload then releases.
    found = granary_find_wanting_food(id, r, network);
    if (!found)
        found = storage_yard_find_for_cart(home_id, id, r, network);
    if (!found)
        found = workshop_find_any_for_raw(id, r, network);
    if (!found)
        return;
    head_to(f, found, STORAGE_CART_DELIVERING);
    cart_book_delivery(f, found);
}

void at_home(int32_t id, Figure &f)
{
    if (!home_names_cart(id, f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // From 0 the cart waits on ticks 1 and 2 and decides on tick 3. A failed search leaves the
    // counter above the limit, so later tries come every tick.
    f.wait_ticks++;
    if (f.wait_ticks <= START_WAIT)
        return;
    // Must precede the searches: head_to overwrites destination_building, and with it the record
    // of where an earlier load was booked.
    cart_release_booking(f);
    const int32_t home_id = f.home_building;
    const int32_t network = tile_road_network(f);
    const bool granary_home = is_granary(g_buildings[home_id].type);
    const bool empty = f.resource == 0 || f.load_amount <= 0;
    if (granary_home && empty)
        granary_cart_empty(f, home_id);
    else if (granary_home)
        granary_cart_loaded(id, f, home_id, network);
    else if (empty)
        yard_cart_empty(id, f, home_id);
    else
        yard_cart_loaded(id, f, home_id, network);
    f.anim_frame = 0;
}

// A moving step; true on arrival. Blocked re-plans, no route ends the cart.
bool move(int32_t id, Figure &f)
{
    figure_move_by_speed(id, figure_speed_class(f.type));
    // direction holds either a facing or one of these status codes, so it is read right after the
    // step.
    if (f.direction == FIGURE_DIRECTION_ARRIVED)
        return true;
    if (f.direction == FIGURE_DIRECTION_BLOCKED)
        figure_route_free(id);
    else if (f.direction == FIGURE_DIRECTION_NO_ROUTE)
        f.state = FIGURE_STATE_DEAD;
    return false;
}

void unload(int32_t id, Figure &f)
{
    // A destination of 0 stands for the cart's own home. The load is then handed to the building's
    // main part.
    const int32_t main_id =
        building_main_part(f.destination_building ? f.destination_building : f.home_building);
    f.wait_ticks++;
    if (f.wait_ticks < UNLOAD_WAIT)
        return;
    const Building &main = building_get(main_id);
    int32_t accepted = 0;
    if (is_granary(main.type))
        accepted = granary_add_food(main_id, f.resource, 0, f.load_amount);
    else if (is_storage_yard_or_space(main.type))
        accepted = storage_yard_add_resource(f.owner, main_id, f.resource, f.load_amount);
    else if (main.type == BUILD_BARRACKS)
        accepted = unique_building_deliver(main_id, f.load_amount, f.resource);
    else
        accepted = building_deliver_goods(main_id, f.load_amount, f.resource);
    // What the taker refused is not lost: the settling step looks for another taker on the road
    // network under the cart.
    storage_cart_unloaded(accepted, id, tile_road_network(f), false);
}

// Takes a load of the fetched good at a storage yard; the next action when something was taken.
void take_at_yard(int32_t id, Figure &f, uint8_t next)
{
    f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
    f.wait_ticks++;
    if (f.wait_ticks <= TAKE_WAIT)
        return;
    // Cleared before the removal, so that a cart that gets nothing counts as empty when at_home
    // looks at it.
    f.load_amount = 0;
    const int32_t wanted = storage_cart_max_load(f.cart_kind);
    // The removal returns what it could not supply: with 8 wanted and 3 returned, 5 were taken.
    const int32_t taken =
        wanted - storage_yard_remove_resource(f.owner, f.destination_building, f.cart_kind, wanted);
    if (taken <= 0) {
        f.resource = 0;
        // wait_ticks is left at 5, already above START_WAIT, so at_home decides anew on the next
        // tick.
        f.action_state = STORAGE_CART_AT_HOME;
        figure_route_free(id);
        return;
    }
    f.load_amount = static_cast<int16_t>(taken);
    f.resource = f.cart_kind;
    head_home_with_load(id, f, next);
}

void take_at_granary(int32_t id, Figure &f)
{
    f.wait_ticks++;
    if (f.wait_ticks <= TAKE_WAIT)
        return;
    // As at the yard, the call returns the shortfall, here against the fixed capacity.
    const int32_t taken = STORAGE_CART_CAPACITY - granary_remove_food(f.owner, f.destination_building,
                                                                      f.cart_kind, STORAGE_CART_CAPACITY);
    if (taken <= 0) {
        f.resource = 0;
        f.action_state = STORAGE_CART_AT_HOME;
        figure_route_free(id);
        return;
    }
    f.load_amount = static_cast<int16_t>(taken);
    f.resource = f.cart_kind;
    // The home's type decides which store takes the load on arrival: granary_add_food for food,
    // storage_yard_add_resource for goods.
    const bool granary_home = building_get(f.home_building).type == BUILD_GRANARY;
    head_home_with_load(id, f, granary_home ? STORAGE_CART_FOOD_HOME : STORAGE_CART_GOODS_HOME);
}

void ferry_queue(int32_t id, Figure &f)
{
    f.anim_frame = 0;
    f.wait_ticks++;
    // Asks only on every 101st tick whether the cart is still queued. The counter restarts either
    // way, so a cart sent back to at_home serves its start wait again.
    if (f.wait_ticks > FERRY_CHECK_TICKS) {
        f.wait_ticks = 0;
        if (!figure_is_waiting_for_ferry(id))
            f.action_state = STORAGE_CART_AT_HOME;
    }
}

void run_action(int32_t id, Figure &f)
{
    switch (f.action_state) {
    case STORAGE_CART_AT_HOME:
        at_home(id, f);
        break;
    case STORAGE_CART_DELIVERING:
        if (move(id, f))
            f.action_state = STORAGE_CART_UNLOADING;
        break;
    case STORAGE_CART_UNLOADING:
        unload(id, f);
        break;
    case STORAGE_CART_GOING_HOME:
        if (move(id, f))
            f.state = FIGURE_STATE_DEAD;
        break;
    case STORAGE_CART_TO_YARD:
        f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
        if (move(id, f)) {
            f.action_state = STORAGE_CART_TAKING_AT_YARD;
            f.wait_ticks = 0;
        }
        break;
    case STORAGE_CART_TAKING_AT_YARD:
        take_at_yard(id, f, STORAGE_CART_GOODS_HOME);
        break;
    case STORAGE_CART_GOODS_HOME:
        f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
        // Passes true, so a load that fits completely ends the cart on the spot instead of sending
        // it through the going-home action.
        if (move(id, f))
            storage_cart_unloaded(
                storage_yard_add_resource(f.owner, f.home_building, f.resource, f.load_amount), id,
                tile_road_network(f), true);
        break;
    case STORAGE_CART_TO_GRANARY:
        if (move(id, f)) {
            f.action_state = STORAGE_CART_TAKING_AT_GRANARY;
            f.wait_ticks = 0;
        }
        break;
    case STORAGE_CART_TAKING_AT_GRANARY:
        take_at_granary(id, f);
        break;
    case STORAGE_CART_GRANARY_TO_YARD:
        if (move(id, f)) {
            f.action_state = STORAGE_CART_GRANARY_TAKING_AT_YARD;
            f.wait_ticks = 0;
        }
        break;
    case STORAGE_CART_GRANARY_TAKING_AT_YARD:
        take_at_yard(id, f, STORAGE_CART_FOOD_HOME);
        break;
    case STORAGE_CART_FOOD_HOME:
        // Passes false: after a full unload the cart goes through the going-home action and ends
        // there on arrival.
        if (move(id, f))
            storage_cart_unloaded(granary_add_food(f.home_building, f.resource, 0, f.load_amount), id,
                                  tile_road_network(f), false);
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_queue(id, f);
        break;
    case FIGURE_ACTION_ON_FERRY:
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    // An action number unknown to carts falls back to home, where the next tick plans afresh.
    default:
        f.action_state = STORAGE_CART_AT_HOME;
        break;
    }
}

void set_picture(int32_t id, Figure &f)
{
    const int32_t facing = figure_view_direction(f.direction, f.previous_direction);
    // Stays 0 for the states that return early below, so no cart is drawn beside a dying, fighting
    // or ferried figure.
    f.cart_image_id = 0;
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        f.image_id = walker_image(f, WALKER_GROUP_WAREHOUSEMAN);
        return;
    case FIGURE_ACTION_ON_FERRY:
        f.image_id = 0;
        return;
    case FIGURE_ACTION_FIGHTING:
        f.image_id = sprite_group_first_image(WALKER_GROUP_WAREHOUSEMAN) + f.anim_frame * 8 + facing;
        return;
    default:
        break;
    }
    // Pictures are stored frame by frame with 8 facings each: frame 3 with facing 2 is the 26th
    // picture after the group's first.
    f.image_id = sprite_group_first_image(WALKER_GROUP_WAREHOUSEMAN) + f.anim_frame * 8 + facing;
    cart_set_cart_image(id);
    cart_place_image(f, facing);
}

} // namespace

void storage_cart_unloaded(int32_t accepted, int32_t figure_id, int32_t road_network, bool remove_when_done)
{
    Figure &f = *figure_get(figure_id);
    // Has to come before load_amount changes: a granary's booking counts the amount as well as the
    // cart, so a later release would give back too little.
    cart_release_booking(f);
    f.wait_ticks = 0;
    // A load of 0 also counts as fully placed.
    if (accepted >= f.load_amount) {
        if (remove_when_done) {
            f.load_amount = 0;
            f.state = FIGURE_STATE_DEAD;
            return;
        }
        f.action_state = STORAGE_CART_GOING_HOME;
        f.destination_x = f.source_x;
        f.destination_y = f.source_y;
        f.load_amount = 0;
        return;
    }
    // Reduced before the search so that only the rest is offered: 8 carried and 3 accepted leaves
    // 5.
    f.load_amount = static_cast<int16_t>(f.load_amount - accepted);
    if (cart_find_destination(figure_id, road_network)) {
        f.action_state = STORAGE_CART_DELIVERING;
        f.destination_x = static_cast<int16_t>(search_result_tile.x);
        f.destination_y = static_cast<int16_t>(search_result_tile.y);
    } else {
        // The rest stays on the cart, so at_home takes the loaded branch after its start wait.
        f.action_state = STORAGE_CART_AT_HOME;
        f.risk_seen = CART_WAIT_GRANARIES_REFUSED;
    }
}

void storage_cart_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    // Cycles through 0..11. It steps before run_action, so an action that resets the frame to 0
    // shows 0 in this tick's picture.
    f.anim_frame = static_cast<uint8_t>(f.anim_frame + 1 >= 12 ? 0 : f.anim_frame + 1);
    f.cart_image_id = 0;
    run_action(id, f);
    set_picture(id, f);
}
