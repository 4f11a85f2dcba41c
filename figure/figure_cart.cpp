// The goods cart: it waits at its producer for a taker, walks there, unloads, takes a rest elsewhere and
// walks home; the choice of the taker, the settling of a delivery and the cart picture.
#include "figure/figure_cart.h"

#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_routing.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/granary.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"

namespace
{

// Moves one goods cart per tick through waiting, walking to a taker, unloading and walking home. A
// successful search leaves the taker in destination_building and its road tile in
// search_result_tile, which has to be copied before another search. Whatever the taker refuses is
// offered to another one or waits where the cart stands. The booking on the old taker is released
// before a new one is sought. Each stage chooses a cart picture without facing, and set_picture
// adds the facing at the end of the tick.
constexpr int32_t CART_GROUP_EMPTY = 116;
constexpr int32_t CART_GROUP_FIRST = 117; // resource 1; resources 1..26 follow in order
constexpr int32_t CART_GROUP_CHARIOTS = 144;
constexpr int32_t CART_GROUP_COPPER = 146;
constexpr int32_t CART_GROUP_SANDSTONE = 147;
constexpr int32_t CART_FRAMES_PER_LOAD_STEP = 8;
constexpr int32_t CART_LOAD_STEP = 200;
constexpr int16_t START_WAIT = 30;
constexpr int16_t UNLOAD_WAIT_STORAGE_YARD = 10;
constexpr int16_t UNLOAD_WAIT_OTHERS = 5;
constexpr int16_t FERRY_CHECK_TICKS = 100;

struct DrawOffset {
    int8_t x;
    int8_t y;
};
// The cart beside its pusher, by the pusher's facing relative to the view.
constexpr DrawOffset CART_OFFSETS[8] = {{13, -7}, {18, -1},  {12, 7},   {0, 11},
                                        {-13, 6}, {-18, -1}, {-13, -7}, {0, -12}};

// A figure off the map counts as standing on blocked land, which keeps the grid index in range and
// makes at_home end the cart.
int32_t tile_land_value(const Figure &f)
{
    return f.grid_offset >= 0 && f.grid_offset < MAP_GRID_CELLS ? land_routing_grid[f.grid_offset]
                                                                : LAND_ROUTE_BLOCKED;
}

int32_t tile_road_network(const Figure &f)
{
    return f.grid_offset >= 0 && f.grid_offset < MAP_GRID_CELLS ? road_network_grid[f.grid_offset] : 0;
}

// A building can name a cart in either of two slots, agent or agent_4; being in one of them is
// enough.
bool home_names_cart(int32_t id, const Figure &f)
{
    if (!building_id_valid(f.home_building))
        return false;
    const Building &home = g_buildings[f.home_building];
    return home.state == BUILDING_STATE_IN_USE && (home.agent == id || home.agent_4 == id);
}

void set_destination_tile(Figure &f)
{
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
}

// The name describes the action, not the place: carts that were blocked or kept part of their load
// also wait in it wherever they stand. Hence the test that the tile is road, staffed ferry or
// rough land.
void at_home(int32_t id, Figure &f)
{
    cart_set_cart_image(id);
    const int32_t land = tile_land_value(f);
    if ((land != LAND_ROUTE_ROAD && land != LAND_ROUTE_FERRY_STAFFED && land != LAND_ROUTE_ROUGH) ||
        !home_names_cart(id, f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.wait_ticks++;
    // Counting from 0, the first 30 ticks return here and the search runs on the 31st.
    if (f.wait_ticks <= START_WAIT)
        return;
    // A cart sent back home to choose again still holds the booking of its last taker.
    cart_release_booking(f);
    // Must be zero before the search, as its value afterwards tells whether granaries refused the
    // load or there was no taker at all.
    cart_search_refusals = 0;
    const int32_t destination = cart_find_destination(id, tile_road_network(f));
    // Reset in either case, so an unsuccessful search is repeated after another 31 ticks.
    f.wait_ticks = 0;
    f.anim_frame = 0;
    if (destination) {
        f.action_state = cart_action_for_destination(destination);
        set_destination_tile(f);
    } else {
        f.risk_seen = cart_search_refusals > 0 ? CART_WAIT_GRANARIES_REFUSED : CART_WAIT_NO_TAKER;
    }
}

void going(int32_t id, Figure &f)
{
    cart_set_cart_image(id);
    const uint8_t action = f.action_state;
    // Only storage yards and granaries are checked on the way; if one is no longer in use, the
    // cart ends together with its load.
    if (action == CART_ACTION_TO_STORAGE_YARD || action == CART_ACTION_TO_GRANARY) {
        const Building &d = building_get(f.destination_building);
        if (!building_id_valid(f.destination_building) || d.state != BUILDING_STATE_IN_USE) {
            f.state = FIGURE_STATE_DEAD;
            return;
        }
    }
    figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        // The unloading actions lie three above the going ones: 9 leads to 12, 10 to 13 and 11 to
        // 14. The barracks pair is 16 and 17, so it needs its own case.
        f.action_state = static_cast<uint8_t>(action == CART_ACTION_TO_BARRACKS ? CART_ACTION_UNLOAD_BARRACKS
                                                                                : action + 3);
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED ||
               (f.direction == FIGURE_DIRECTION_NO_ROUTE && action == CART_ACTION_TO_GRANARY)) {
        // Dropping the route lets the next move start anew. On rough land the cart keeps its
        // action and destination and tries again; elsewhere it goes back to waiting and chooses a
        // taker afresh.
        figure_route_free(id);
        f.wait_ticks = 0;
        if (tile_land_value(f) != LAND_ROUTE_ROUGH)
            f.action_state = CART_ACTION_AT_HOME;
    } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
    }
}

void unloading(int32_t id, Figure &f)
{
    cart_set_cart_image(id);
    f.anim_frame = 0;
    f.wait_ticks++;
    const bool yard = f.action_state == CART_ACTION_UNLOAD_STORAGE_YARD;
    // From a wait of 0, a storage yard takes the goods on the 11th tick and the other takers on
    // the 6th.
    if (f.wait_ticks <= (yard ? UNLOAD_WAIT_STORAGE_YARD : UNLOAD_WAIT_OTHERS))
        return;
    int32_t accepted = 0;
    switch (f.action_state) {
    case CART_ACTION_UNLOAD_STORAGE_YARD:
        accepted = storage_yard_add_resource(f.owner, f.destination_building, f.resource, f.load_amount);
        break;
    case CART_ACTION_UNLOAD_GRANARY:
        accepted = granary_add_food(f.destination_building, f.resource, 1, f.load_amount);
        break;
    case CART_ACTION_UNLOAD_BARRACKS:
        accepted = unique_building_deliver(f.destination_building, f.load_amount, f.resource);
        break;
    default:
        accepted = building_deliver_goods(f.destination_building, f.load_amount, f.resource);
        break;
    }
    // The taker may have accepted only part of the load. cart_unloaded compares the two and picks
    // the next action, searching from the road network the cart now stands on.
    cart_unloaded(accepted, id, tile_road_network(f));
}

void going_home(int32_t id, Figure &f)
{
    // In flood phases 1 to 3 a cart belonging to a floodplain farm ends on the spot instead of
    // walking back.
    const int32_t phase = flood_phase();
    if (building_is_farm(f.home_building) && farm_is_on_floodplain(f.home_building) && phase >= 1 &&
        phase <= 3) {
        figure_route_free(id);
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    cart_set_cart_image(id);
    figure_move_by_speed(id, figure_speed_class(f.type));
    // The cart's life ends at its home tile, or earlier when no route leads there. A mere block
    // only frees the route, and the walk goes on in the next tick.
    if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
        f.state = FIGURE_STATE_DEAD;
    else if (f.direction == FIGURE_DIRECTION_BLOCKED)
        figure_route_free(id);
}

void ferry_queue(int32_t id, Figure &f)
{
    f.anim_frame = 0;
    cart_set_cart_image(id);
    f.wait_ticks++;
    // The check comes on the 101st tick. A cart that is no longer waiting for a ferry goes back to
    // choosing a taker; otherwise the count starts again.
    if (f.wait_ticks > FERRY_CHECK_TICKS) {
        f.wait_ticks = 0;
        if (!figure_is_waiting_for_ferry(id))
            f.action_state = CART_ACTION_AT_HOME;
    }
}

void set_picture(Figure &f)
{
    const int32_t facing = figure_view_direction(f.direction, f.previous_direction);
    if (f.action_state == FIGURE_ACTION_DYING) {
        f.image_id = walker_image(f, WALKER_GROUP_CART_PUSHER);
        f.cart_image_id = 0;
        return;
    }
    if (f.action_state == FIGURE_ACTION_ON_FERRY) {
        f.image_id = 0;
        f.cart_image_id = 0;
        return;
    }
    // Pictures are stored as eight facings per frame, so frame 3 with facing 5 is the first image
    // plus 29.
    f.image_id = sprite_group_first_image(WALKER_GROUP_CART_PUSHER) + f.anim_frame * 8 + facing;
    cart_place_image(f, facing);
}

} // namespace

bool resource_on_sled(int32_t r)
{
    return r == RESOURCE_BRICKS || r == RESOURCE_STONE || r == RESOURCE_SPECIAL_STONE ||
           r == RESOURCE_GRANITE || r == RESOURCE_SANDSTONE;
}

int32_t cart_find_destination(int32_t figure_id, int32_t road_network)
{
    Figure &f = *figure_get(figure_id);
    const int32_t r = f.resource;
    int32_t found = unique_building_reserve_delivery(r, road_network);
    // Each further search runs only if the ones before it returned 0, so the order of these calls
    // is the order of preference.
    if (!found)
        found = workshop_find_with_room_for_raw(figure_id, r, road_network);
    if (!found)
        found = storage_yard_find_for_cart(0, figure_id, r, road_network);
    if (!found)
        found = granary_find_for_food_delivery(0, figure_id, r, road_network);
    if (!found)
        found = granary_find_for_food_delivery(1, figure_id, r, road_network);
    // Written only on success. After a failure the field keeps its old value, so callers release
    // the earlier booking, which clears it, before searching.
    if (found)
        f.destination_building = static_cast<int16_t>(found);
    return found;
}

uint8_t cart_action_for_destination(int32_t building_id)
{
    switch (building_get(building_id).type) {
    case BUILD_GRANARY:
    case BUILD_GRANARY2:
        return CART_ACTION_TO_GRANARY;
    case BUILD_WAREHOUSE:
    case BUILD_WAREHOUSE_SPACE:
    case BUILD_WAREHOUSE2:
        return CART_ACTION_TO_STORAGE_YARD;
    case BUILD_BARRACKS:
        return CART_ACTION_TO_BARRACKS;
    default:
        return CART_ACTION_TO_WORKSHOP;
    }
}

void cart_release_booking(Figure &f)
{
    // This call is given nothing but the figure, so it has to come before destination_building is
    // cleared.
    figure_undo_delivery_booking(f);
    f.destination_building = 0;
}

void cart_book_delivery(Figure &f, int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    f.destination_building = static_cast<int16_t>(building_id);
    figure_delivery_booking_change(f, building_id, 1);
}

void cart_unloaded(int32_t accepted, int32_t figure_id, int32_t road_network)
{
    Figure &f = *figure_get(figure_id);
    // Done before load_amount changes, while the figure still carries the load that was booked.
    cart_release_booking(f);
    f.wait_ticks = 0;
    if (accepted >= f.load_amount) {
        f.action_state = CART_ACTION_GOING_HOME;
        f.destination_x = f.source_x;
        f.destination_y = f.source_y;
        f.load_amount = 0;
        return;
    }
    // With a load of 300 and 100 accepted, 200 stay on the cart. A new taker is sought in the same
    // tick, and only if none is found does the cart start the wait in the home action.
    f.load_amount = static_cast<int16_t>(f.load_amount - accepted);
    if (cart_find_destination(figure_id, road_network)) {
        f.action_state = cart_action_for_destination(f.destination_building);
        set_destination_tile(f);
    } else {
        f.action_state = CART_ACTION_AT_HOME;
    }
}

int32_t cart_load_group(int32_t r)
{
    // The groups follow the resource numbers: resource 1 gives group 117 and resource 26 gives
    // 142. Goods outside that run have groups of their own below.
    if (r >= RESOURCE_WHEAT && r <= RESOURCE_GRANITE)
        return CART_GROUP_FIRST + r - 1;
    if (r == RESOURCE_CHARIOTS)
        return CART_GROUP_CHARIOTS;
    if (r == RESOURCE_COPPER)
        return CART_GROUP_COPPER;
    if (r == RESOURCE_SANDSTONE)
        return CART_GROUP_SANDSTONE;
    return CART_GROUP_EMPTY;
}

void cart_set_cart_image(int32_t figure_id)
{
    Figure &f = *figure_get(figure_id);
    const int32_t r = f.resource;
    if (f.load_amount <= 0) {
        // An empty cart may have no resource any more; cart_kind then still tells whether to draw
        // the empty sled, eight pictures further on.
        const int32_t kind = r != 0 ? r : f.cart_kind;
        f.cart_image_id = sprite_group_first_image(CART_GROUP_EMPTY) + (resource_on_sled(kind) ? 8 : 0);
        return;
    }
    const int32_t group = cart_load_group(r);
    int32_t step = 0;
    // Loads up to 200 use the first set of eight pictures, 201 to 400 the second and larger ones
    // the third. Sleds have a single set whatever the load.
    if (!resource_on_sled(r))
        step = f.load_amount > 2 * CART_LOAD_STEP ? 2 : f.load_amount > CART_LOAD_STEP ? 1 : 0;
    f.cart_image_id = sprite_group_first_image(group) + step * CART_FRAMES_PER_LOAD_STEP;
}

void cart_place_image(Figure &f, int32_t facing)
{
    if (f.cart_image_id == 0)
        return;
    // Adds to the stored picture, so it may run only once for each picture chosen; a second call
    // would shift it by the facing again.
    f.cart_image_id += facing;
    const int32_t kind = f.resource != 0 ? f.resource : f.cart_kind;
    // The sled takes the offset of the opposite facing: facing 2 uses entry 6, and for facing 6
    // the mask turns 10 back into 2.
    const int32_t side = resource_on_sled(kind) ? (facing + 4) & 7 : facing;
    f.draw_offset_x = CART_OFFSETS[side].x;
    f.draw_offset_y = CART_OFFSETS[side].y;
}

void figure_cart_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.anim_frame = static_cast<uint8_t>(f.anim_frame + 1 >= 12 ? 0 : f.anim_frame + 1);
    // Cleared on every tick, so an action that chooses no cart picture leaves 0 and
    // cart_place_image then draws nothing beside the figure.
    f.cart_image_id = 0;
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    switch (f.action_state) {
    case CART_ACTION_AT_HOME:
        at_home(id, f);
        break;
    case CART_ACTION_TO_STORAGE_YARD:
    case CART_ACTION_TO_GRANARY:
    case CART_ACTION_TO_WORKSHOP:
    case CART_ACTION_TO_BARRACKS:
        going(id, f);
        break;
    case CART_ACTION_UNLOAD_STORAGE_YARD:
    case CART_ACTION_UNLOAD_GRANARY:
    case CART_ACTION_UNLOAD_WORKSHOP:
    case CART_ACTION_UNLOAD_BARRACKS:
        unloading(id, f);
        break;
    case CART_ACTION_GOING_HOME:
        going_home(id, f);
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_queue(id, f);
        break;
    // Nothing moves the cart from here; the action stays as it is until something else changes it,
    // and set_picture hides both pusher and cart.
    case FIGURE_ACTION_ON_FERRY:
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        f.action_state = CART_ACTION_AT_HOME;
        break;
    }
    set_picture(f);
}
