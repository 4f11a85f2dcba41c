// Granaries: the food stock, the delivery, wanting and supplier searches, the daily task and walker, the
// city's food statistics and the houses' monthly eating.
#include "sim/granary.h"

#include "core/calc.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/goods_lists.h"
#include "scenario/mission_start.h"
#include "scenario/tutorial.h"
#include "sim/gods.h"
#include "sim/house_model.h"
#include "sim/storage_yard.h"
#include "sim/walker_spawn.h"

#include <algorithm>

// Moves food between carts, granaries and houses, and keeps the city's food figures. Slot 0 of a
// granary's stock is its free space and slots 1 to 8 hold the foods, so adding and removing shift
// the same amount between the two. granary_stocks_update renews each granary's storage_flag, which
// the delivery searches and granary_list_update read, and the supplier search looks only at the
// list built there. granary_generate_walker hands granary_task and send_out to the shared storage
// dispatch. With the scenario's granary flag set, the searches find nothing and markets and houses
// are supplied without granaries.
int32_t granary_list[GRANARY_LIST_MAX];
int32_t granary_list_count;

namespace
{

// Starting value of the supplier search: a granary whose weighted distance is 10000 or more is
// never chosen.
constexpr int32_t SEARCH_DISTANCE_NONE = 10000;
constexpr int32_t SUPPLIER_SMALL_OFFER = 400;
constexpr int32_t GETTER_TAKE_MAX = 800;
constexpr int32_t LIST_MIN_STOCK = 100;
constexpr int32_t STAFFING_TASK_MIN = 50;
constexpr int16_t MARKET_FOOD_SUPPLY = 200;
constexpr int32_t MARKET_FOOD_MONTHS = 12;
// Tutorial stages that stocked granaries unlock: the campaign row, the stage, the food and the amount.
struct GranaryTutorial {
    // An index into mission_unlock_table, which gives the campaign mission to compare with; it is
    // not the mission number itself.
    int32_t row;
    int32_t stage;
    int32_t needs_stage; // 0 none
    int32_t food;
    int32_t amount;
};
constexpr GranaryTutorial GRANARY_TUTORIALS[] = {
    {2, 2, 1, RESOURCE_GAME, 400},
    {7, 7, 0, RESOURCE_WHEAT, 800},
};

bool is_granary(int32_t type)
{
    return type == BUILD_GRANARY || type == BUILD_GRANARY2;
}

bool is_food(int32_t food)
{
    return food >= RESOURCE_FOOD_FIRST && food <= RESOURCE_FOOD_LAST;
}

// When set, granaries play no part in feeding the city: the three searches return 0, markets are
// refilled directly and each house is given its month's need.
bool market_food_flag()
{
    return scenario_record.granary_flag != 0;
}

// The range test comes first because r indexes goods_stockpiled; a value outside the resources
// counts as not held back.
bool stockpiled(int32_t r)
{
    return r > 0 && r < RESOURCE_COUNT && city_current().goods_stockpiled[r] != 0;
}

// The limit that gates deliveries in the granary's mode for the food; -1 for modes that take nothing.
int32_t delivery_limit(const StorageRecord &s, int32_t food)
{
    if (s.mode[food] == STORAGE_ACCEPT)
        return s.accept_limit[food];
    if (s.mode[food] == STORAGE_GET)
        return s.get_limit[food];
    return -1;
}

bool any_food_in_mode(const StorageRecord &s, uint8_t mode)
{
    for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++)
        if (s.mode[food] == mode)
            return true;
    return false;
}

// The two arrays run in parallel, tiles[i] being the destination for ids[i]. The route search
// answers with a position counted from 1, so 0 can mean that nothing was reached, and 1 is taken
// off before ids is read.
int32_t nearest_by_route(int32_t figure_id, const int32_t *tiles, const int32_t *ids, int32_t count)
{
    if (count <= 0)
        return 0;
    const int32_t index = figure_route_compute_to_any(figure_id, tiles, count);
    return index > 0 ? ids[index - 1] : 0;
}

void send_out(Building &g, int32_t granary_id, int32_t food)
{
    const int32_t load = std::min<int32_t>(STORAGE_CART_CAPACITY, g.granary.stock[food]);
    if (load <= 0)
        return;
    // The cart is made before any food leaves the stock, so a failed creation loses nothing.
    const int32_t fid = storage_cart_create(granary_id, g.agent);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    f.resource = static_cast<uint8_t>(food);
    // granary_remove_food returns what was not there, so the difference is what really left the
    // granary and the cart never carries more than that.
    f.load_amount = static_cast<int16_t>(load - granary_remove_food(g.owner, granary_id, food, load));
}

// The amount a house eats of each kind, not in total: 100 people at 25 percent need 25, and a
// level that asks for 2 kinds makes that 12 of each, the fraction being dropped. The test for more
// than one kind also keeps a level with 0 kinds from dividing by zero.
int32_t house_food_need(const Building &house)
{
    int32_t need = calc_percent_of(house.pop, god_food_consumption(house.owner));
    const int32_t kinds = house_model_get(house_level_of(house)).food_types;
    if (kinds > 1)
        need /= kinds;
    return need;
}

} // namespace

int32_t granary_add_food(int32_t granary_id, int32_t food, int32_t count_delivery, int32_t amount)
{
    // A missing building takes nothing: answering 1 here would tell a cart part of its load was stored.
    if (granary_id < 1 || !building_id_valid(granary_id))
        return 0;
    Building &g = g_buildings[granary_id];
    if (!is_granary(g.type) || !is_food(food) || amount <= 0 || g.granary.stock[0] <= 0)
        return 0;
    const StorageRecord &s = building_storage(g);
    // The limit only decides whether a delivery may start; it does not cut the amount. With a
    // limit of 1000, a stock of 950 and 100 offered, all 100 are stored if there is room, leaving
    // 1050. Modes other than accept and get are not refused here; the searches are what keep carts
    // away from them.
    if ((s.mode[food] == STORAGE_ACCEPT && g.granary.stock[food] >= s.accept_limit[food]) ||
        (s.mode[food] == STORAGE_GET && g.granary.stock[food] >= s.get_limit[food]))
        return 0;
    const int32_t stored = std::min<int32_t>(amount, g.granary.stock[0]);
    g.granary.stock[food] = static_cast<int16_t>(g.granary.stock[food] + stored);
    g.granary.stock[0] = static_cast<int16_t>(g.granary.stock[0] - stored);
    // What the carts delivered is what the granary took, not what they offered.
    if (count_delivery)
        city_record_get(g.owner).food_delivered_month += stored;
    return stored;
}

int32_t granary_remove_food(int32_t city, int32_t granary_id, int32_t food, int32_t amount)
{
    if (amount <= 0)
        return 0;
    // Returning the full amount means nothing was taken, so callers that subtract the result from
    // their request get 0.
    if (!building_id_valid(granary_id) || !is_granary(g_buildings[granary_id].type) || !is_food(food))
        return amount;
    Building &g = g_buildings[granary_id];
    CityRecord &c = city_record_get(city);
    // A negative stock is read as 0, so it can neither yield food nor turn the removal into an
    // addition.
    const int32_t stock = std::max<int32_t>(g.granary.stock[food], 0);
    const int32_t taken = std::min(stock, amount);
    g.granary.stock[food] = static_cast<int16_t>(stock - taken);
    g.granary.stock[0] = static_cast<int16_t>(g.granary.stock[0] + taken);
    // The city's figure follows at once, without waiting for the next granary_stocks_update.
    c.granary_food[food] -= taken;
    return amount - taken;
}

int32_t granary_find_for_food_delivery(int32_t ignore_stockpile, int32_t figure_id, int32_t food,
                                       int32_t road_network)
{
    if (market_food_flag() || !is_food(food) || (stockpiled(food) && !ignore_stockpile))
        return 0;
    // Room for one candidate per 16 building slots. The loop stops when the arrays are full, so
    // granaries with higher ids are then not considered.
    int32_t tiles[MAX_BUILDINGS / 16];
    int32_t ids[MAX_BUILDINGS / 16];
    int32_t count = 0;
    const int32_t max_count = static_cast<int32_t>(std::size(tiles));
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS && count < max_count; id++) {
        const Building &g = g_buildings[id];
        if (g.state != BUILDING_STATE_IN_USE || !is_granary(g.type) || !g.storage_flag || g.rome <= 0 ||
            g.roadnet != road_network)
            continue;
        // An understaffed granary is counted as a refusal before its mode, stock or road is looked
        // at, so the count includes granaries that would have been passed over anyway.
        if (building_staffing_percent(g) < 100) {
            cart_search_refusals++;
            continue;
        }
        const int32_t limit = delivery_limit(building_storage(g), food);
        if (limit < 0 || g.granary.stock[food] >= limit)
            continue;
        // Food already on its way counts against the limit: with a limit of 1000, 600 in stock and
        // 400 booked nothing is left, and the granary is skipped. The booked amount matters only
        // while at least one delivery is booked.
        if (g.deliveries > 0 && limit - g.deliveries_2 - g.granary.stock[food] <= 0)
            continue;
        if (g.granary.stock[0] < RESOURCE_LOAD || !map_road_access_fixed(g.x, g.y))
            continue;
        // The road access test just above leaves its tile in search_result_tile, so it must be
        // read before the next candidate overwrites it.
        const int32_t offset = map_grid_offset_checked(search_result_tile.x, search_result_tile.y);
        if (offset < 0)
            continue;
        tiles[count] = offset;
        ids[count] = id;
        count++;
    }
    const int32_t chosen = nearest_by_route(figure_id, tiles, ids, count);
    if (!chosen)
        return 0;
    Building &g = g_buildings[chosen];
    // search_result_tile still belongs to the last candidate examined, so it is set again from the
    // chosen granary.
    search_result_tile.x = g.access_x;
    search_result_tile.y = g.access_y;
    // Booking the cart's load here is what lets the next search see it and not send too many carts
    // to the same granary.
    g.deliveries++;
    g.deliveries_2 = static_cast<int16_t>(g.deliveries_2 + figure_get(figure_id)->load_amount);
    return chosen;
}

// Unlike the delivery search this one books nothing, has no way round a stockpiled food, and
// routes to the tile one step inside the granary instead of its road access. The free space must
// exceed one load; exactly one load is not enough.
int32_t granary_find_wanting_food(int32_t figure_id, int32_t food, int32_t road_network)
{
    if (market_food_flag() || !is_food(food) || stockpiled(food))
        return 0;
    int32_t tiles[MAX_BUILDINGS / 16];
    int32_t ids[MAX_BUILDINGS / 16];
    int32_t count = 0;
    const int32_t max_count = static_cast<int32_t>(std::size(tiles));
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS && count < max_count; id++) {
        const Building &g = g_buildings[id];
        if (g.state != BUILDING_STATE_IN_USE || !is_granary(g.type) || !g.storage_flag || g.rome <= 0 ||
            g.roadnet != road_network || building_staffing_percent(g) < 100)
            continue;
        const StorageRecord &s = building_storage(g);
        if (s.mode[food] != STORAGE_GET || g.granary.stock[food] >= s.get_limit[food] ||
            g.granary.stock[0] <= RESOURCE_LOAD)
            continue;
        const int32_t offset = map_grid_offset_checked(g.x + 1, g.y + 1);
        if (offset < 0)
            continue;
        tiles[count] = offset;
        ids[count] = id;
        count++;
    }
    const int32_t chosen = nearest_by_route(figure_id, tiles, ids, count);
    if (!chosen)
        return 0;
    search_result_tile.x = g_buildings[chosen].x + 1;
    search_result_tile.y = g_buildings[chosen].y + 1;
    return chosen;
}

int32_t granary_find_supplier(int32_t granary_id)
{
    const Building &g = building_get(granary_id);
    const StorageRecord &gets = building_storage(g);
    if (market_food_flag() || !any_food_in_mode(gets, STORAGE_GET))
        return 0;
    int32_t best = 0;
    int32_t best_distance = SEARCH_DISTANCE_NONE;
    for (int32_t i = 0; i < granary_list_count && i < GRANARY_LIST_MAX; i++) {
        const int32_t id = granary_list[i];
        if (!building_id_valid(id) || id == granary_id)
            continue;
        const Building &s = g_buildings[id];
        if (s.roadnet != g.roadnet)
            continue;
        const StorageRecord &own = building_storage(s);
        int32_t offer = 0;
        // Only foods that the getter fetches and the supplier does not fetch itself count, so two
        // granaries getting the same food never draw it from each other.
        for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++)
            if (gets.mode[food] == STORAGE_GET && own.mode[food] != STORAGE_GET)
                offer += s.granary.stock[food];
        if (offer <= 0)
            continue;
        int32_t d = building_distance(s.access_x, s.access_y, g.access_x, g.access_y, g.rome, s.rome);
        // A small offer counts as twice as far: 300 units at distance 10 weigh as 20 and lose to
        // 500 units at distance 15. At equal weight the granary earlier in the list stays chosen.
        if (offer <= SUPPLIER_SMALL_OFFER)
            d *= 2;
        if (d < best_distance) {
            best_distance = d;
            best = id;
        }
    }
    if (best) {
        search_result_tile.x = g_buildings[best].access_x;
        search_result_tile.y = g_buildings[best].access_y;
    }
    return best;
}

int32_t granary_take_food_for_granary(int32_t getter_id, int32_t supplier_id, int32_t *food)
{
    *food = 0;
    const Building &getter = building_get(getter_id);
    const Building &supplier = building_get(supplier_id);
    if (!is_granary(getter.type) || !is_granary(supplier.type))
        return 0;
    const StorageRecord &gets = building_storage(getter);
    const StorageRecord &own = building_storage(supplier);
    int32_t best = 0;
    // On equal stocks the food with the lower number wins, since a later one must hold strictly
    // more.
    for (int32_t f = RESOURCE_FOOD_FIRST; f <= RESOURCE_FOOD_LAST; f++)
        if (gets.mode[f] == STORAGE_GET && own.mode[f] != STORAGE_GET &&
            (!best || supplier.granary.stock[f] > supplier.granary.stock[best]))
            best = f;
    if (!best)
        return 0;
    // The smallest of three bounds: with 1200 in stock and 500 free at the getter, 500 are taken.
    // The getter's own stock is not changed here, nor is the space reserved.
    const int32_t amount = std::min({static_cast<int32_t>(supplier.granary.stock[best]), GETTER_TAKE_MAX,
                                     static_cast<int32_t>(getter.granary.stock[0])});
    if (amount <= 0)
        return 0;
    *food = best;
    return amount - granary_remove_food(supplier.owner, supplier_id, best, amount);
}

void granary_list_update()
{
    granary_list_count = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &g = g_buildings[id];
        if (g.state != BUILDING_STATE_IN_USE || !is_granary(g.type) || !g.storage_flag || g.rome <= 0)
            continue;
        const StorageRecord &s = building_storage(g);
        int32_t total = 0;
        // Foods the granary is fetching for itself are left out, as it would not give them away;
        // the rest must total more than 100 to earn a place.
        for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++)
            if (s.mode[food] != STORAGE_GET)
                total += g.granary.stock[food];
        if (total <= LIST_MIN_STOCK)
            continue;
        // Once the list holds 100 entries the index stays at 99, so each further granary replaces
        // the last entry instead of writing past the end.
        granary_list[std::min(granary_list_count, GRANARY_LIST_MAX - 1)] = id;
        if (granary_list_count < GRANARY_LIST_MAX)
            granary_list_count++;
    }
}

// Fetching goes before emptying: with a wanted food and any food in get mode the answer is 0, even
// if another food waits to be sent out. Foods are numbered from 1, so 0 is free to mean fetch.
int32_t granary_task(int32_t granary_id, int32_t first_wanted_food)
{
    const Building &g = building_get(granary_id);
    if (building_staffing_percent(g) < STAFFING_TASK_MIN)
        return -1;
    const StorageRecord &s = building_storage(g);
    if (first_wanted_food != 0 && any_food_in_mode(s, STORAGE_GET))
        return 0;
    for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++)
        if (s.mode[food] == STORAGE_EMPTY && g.granary.stock[food] > 0)
            return food;
    return -1;
}

void granary_stocks_update(int32_t city)
{
    CityRecord &c = city_record_get(city);
    for (int32_t &amount : c.granary_food)
        amount = 0;
    c.food_total = 0;
    c.food_kinds = 0;
    c.food_months = 0;
    c.granaries_working = 0;
    c.food_consumption = 0;
    c.granaries_understaffed = 0;
    c.granaries_half_staffed = 0;
    c.granaries_half_staffed_with_food = 0;
    // Food in inhabited houses only helps decide which kinds the city has; it is not added to the
    // total or to the months of supply.
    int32_t in_houses[RESOURCE_FOOD_LAST + 1] = {};
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        if (b.house_class != 0) {
            if (b.pop > 0)
                for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++)
                    in_houses[food] += b.inventory[food - 1];
            continue;
        }
        if (!is_granary(b.type))
            continue;
        // Road access is renewed here for the searches and the list to use. A granary without it
        // is left out of every count below.
        b.storage_flag = map_road_access_fixed(b.x, b.y) ? 1 : 0;
        if (!b.storage_flag)
            continue;
        const int32_t staffing = building_staffing_percent(b);
        if (staffing < 100)
            c.granaries_understaffed++;
        // Below half staffing the granary is in both staffing counts, and its food is left out of
        // the city's stock.
        if (staffing < STAFFING_TASK_MIN) {
            c.granaries_half_staffed++;
            bool holds = false;
            for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++)
                holds = holds || b.granary.stock[food] > 0;
            if (holds)
                c.granaries_half_staffed_with_food++;
            continue;
        }
        // Starts at 0, so granary_food[0] gathers the free space of the working granaries.
        for (int32_t k = 0; k <= RESOURCE_FOOD_LAST; k++)
            c.granary_food[k] += b.granary.stock[k];
        c.granaries_working++;
    }
    for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++) {
        if (c.granary_food[food] <= 0 && in_houses[food] <= 0)
            continue;
        c.food_kinds++;
        c.food_total += c.granary_food[food];
    }
    c.food_consumption = calc_percent_of(c.population, god_food_consumption(city));
    // Whole months only: 1000 people at 25 percent eat 250, so 1600 in stock last 6. When nobody
    // eats, any stock counts as 1 month, which avoids dividing by zero.
    if (c.food_consumption > 0)
        c.food_months = c.food_total / c.food_consumption;
    else
        c.food_months = c.food_total > 0 ? 1 : 0;
    if (market_food_flag()) {
        c.food_kinds = 1;
        c.food_months = MARKET_FOOD_MONTHS;
    }
    if (settings_record.custom_map_flag)
        return;
    for (const GranaryTutorial &t : GRANARY_TUTORIALS) {
        if (settings_record.campaign_mission != mission_unlock_table[t.row].mission ||
            tutorial_flags[t.stage] || (t.needs_stage && !tutorial_flags[t.needs_stage]))
            continue;
        // The amount is compared with the city's stock just gathered, so food in granaries below
        // half staffing or without a road does not unlock the stage.
        if (c.granary_food[t.food] >= t.amount)
            tutorial_stage_unlock(t.stage);
    }
}

void city_granaries_update()
{
    if (city_record_get(CITY_PLAYER).player_city != 0)
        granary_stocks_update(CITY_PLAYER);
    if (!market_food_flag())
        return;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE && (b.type == BUILD_MARKET || b.type == BUILD_MARKET2))
            b.market.stock[0] = MARKET_FOOD_SUPPLY;
    }
}

void houses_eat_food()
{
    // Run first because it resets food_kinds and the other figures, which the loop below may then
    // set for a city fed without granaries.
    granary_stocks_update(current_city_index);
    CityRecord &c = city_current();
    c.house_food_kinds_eaten_max = 1;
    int32_t eaten = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &house = g_buildings[id];
        if (house.state != BUILDING_STATE_IN_USE || house.house_class == 0)
            continue;
        const int32_t need = house_food_need(house);
        house.house_food_level = 0;
        if (market_food_flag()) {
            house.inventory[0] = static_cast<int16_t>(need);
            house.house_food_level = 1;
            c.food_kinds = 1;
            continue;
        }
        const int32_t kinds = house_model_get(house_level_of(house)).food_types;
        if (kinds < 1)
            continue;
        // The house eats in the order of foods_list and stops once it has the kinds its level asks
        // for, so later foods stay untouched. Inventory slots start at 0 while foods start at 1,
        // hence the food - 1.
        for (int32_t i = 0; i < foods_list_count && i < FOODS_LIST_MAX; i++) {
            const int32_t food = foods_list[i];
            if (!is_food(food))
                continue;
            int16_t &stock = house.inventory[food - 1];
            if (stock >= need)
                stock = static_cast<int16_t>(stock - need);
            else if (stock > 0)
                stock = 0;
            else
                continue;
            house.house_food_level++;
            eaten += need;
            c.house_food_kinds_eaten_max =
                std::max<int32_t>(c.house_food_kinds_eaten_max, house.house_food_level);
            if (house.house_food_level >= kinds)
                break;
        }
    }
    c.food_eaten_month = eaten;
    // The month's deliveries, gathered by granary_add_food, are kept as last month's figure before
    // the counter restarts.
    c.food_delivered_last = c.food_delivered_month;
    c.food_delivered_month = 0;
}

void granary_generate_walker(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    Building &g = g_buildings[building_id];
    const bool first_busy = storage_cart_slot_busy(g.agent, building_id);
    const bool second_busy = storage_cart_slot_busy(g.agent_4, building_id);
    if (first_busy && second_busy)
        return;
    // Comes before the road test, so the state is set even for a granary without road access, but
    // not while both carts are out.
    if (g.acc <= 0)
        g.spawn_state = 2;
    if (!map_road_access_fixed(g.x, g.y))
        return;
    // granary_task chooses between nothing, a fetch and a food to send out, and send_out loads the
    // cart for the last of these.
    storage_dispatch(building_id, first_busy, second_busy, granary_task, send_out);
}
