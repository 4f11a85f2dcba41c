// Storage yards: storage orders, the eight spaces, goods in and out, the city counters, the delivery and
// source searches, the goods to fetch, the yard's daily task and walker, and trade at a yard.
#include "sim/storage_yard.h"

#include "core/calc.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "map/building_setup.h"
#include "map/map_destinations.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/goods_lists.h"
#include "scenario/mission_start.h"
#include "scenario/trade_permissions.h"
#include "scenario/tutorial.h"
#include "sim/building_pools.h"
#include "sim/gods.h"
#include "sim/granary.h"
#include "sim/labor.h"
#include "sim/producers.h"
#include "sim/walker_spawn.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Goes up once per yard space that storage_yard_find_for_cart passes over for staffing, not once
// per yard, so a single understaffed yard can add eight in one search.
int32_t cart_search_refusals;

namespace
{

constexpr int32_t GROUP_SPACE_EMPTY = 352;
constexpr int32_t GROUP_SPACE_GOODS = 353; // 4 pictures a resource, by fill step
constexpr int32_t SEARCH_DISTANCE_NONE = 10000;
// Eight spaces for each of 200 yards, 1600 entries. The cart search stops collecting when the
// arrays are full, so spaces of higher building ids are then not considered.
constexpr int32_t CANDIDATES_MAX = STORAGE_YARD_SPACES * 200;
constexpr int32_t DISPATCH_DIRECTION = 4;
constexpr uint8_t CART_ACTION_START = 8;
constexpr int32_t STAFFING_TASK_MIN = 50;
// Compared with the building's acc in storage_dispatch; at or below this value a labor seeker is
// sent out.
constexpr int32_t SEEKER_THRESHOLD = 100;
// The campaign row whose pottery stock unlocks a tutorial stage.
constexpr int32_t TUTORIAL_POTTERY_ROW = 9;
constexpr int32_t TUTORIAL_POTTERY_STAGE = 9;
constexpr int32_t TUTORIAL_POTTERY_AMOUNT = 200;
// Caps two different figure fields: trade_state when the trader takes goods from a yard and
// load_amount when he brings them.
constexpr int32_t TRADE_LOADS_MAX = 8;
constexpr int32_t TRADE_BLESSING_PERCENT = 150;

// These types may fetch from a yard on another road network, see storage_find_source.
bool is_monument_part(int32_t type)
{
    return type == BUILD_PYRAMID || type == BUILD_SUN_TEMPLE || type == BUILD_MAUSOLEUM;
}

// Guards the per-resource arrays before they are indexed. RESOURCE_NONE fails too, so the sub_type
// of an empty space can be passed in directly.
bool resource_valid(int32_t r)
{
    return r > RESOURCE_NONE && r < RESOURCE_COUNT;
}

bool stockpiled(const CityRecord &city, int32_t r)
{
    return resource_valid(r) && city.goods_stockpiled[r] != 0;
}

// An invalid resource reads as refused, so callers that skip refused goods need no range check of
// their own.
int32_t mode_of(const StorageRecord &s, int32_t r)
{
    return resource_valid(r) ? s.mode[r] : STORAGE_REFUSE;
}

// The limit that applies to r in the record's mode for it.
int32_t limit_of(const StorageRecord &s, int32_t r)
{
    if (!resource_valid(r))
        return 0;
    // Every mode but accept reads get_limit, including refuse and empty. The limit alone therefore
    // does not say whether goods are welcome; a caller that cares must look at the mode as well.
    return s.mode[r] == STORAGE_ACCEPT ? s.accept_limit[r] : s.get_limit[r];
}

// The eight spaces along the chain; false when the chain is shorter.
bool yard_spaces(int32_t yard_id, int32_t spaces[STORAGE_YARD_SPACES])
{
    // The walk starts at the main building and takes its next_part first, so yard_id must be the
    // main part, not one of the spaces. When the result is false the array is only partly filled
    // and must not be read.
    int32_t id = yard_id;
    for (int32_t i = 0; i < STORAGE_YARD_SPACES; i++) {
        id = building_get(id).next_part;
        if (!building_id_valid(id))
            return false;
        spaces[i] = id;
    }
    return true;
}

void space_image_update(int32_t space_id)
{
    Building &space = g_buildings[space_id];
    // The picture depends on sub_type and goods, so this has to run after both are written.
    if (space.grid_offset >= 0 && space.grid_offset < MAP_GRID_CELLS)
        image_grid[space.grid_offset] = storage_space_fill_image(space);
}

// Room the space has for r: 400 when empty, 400 - amount when it holds r, else none.
int32_t space_room(const Building &space, int32_t r)
{
    // A space with a resource set but no goods left counts as empty and offers its full 400 to
    // whichever resource is asked about.
    if (space.sub_type == RESOURCE_NONE || space.goods <= 0)
        return STORAGE_SPACE_CAPACITY;
    if (space.sub_type != r)
        return 0;
    return std::max(0, STORAGE_SPACE_CAPACITY - space.goods);
}

// Empty spaces count for every resource, so the results for two resources overlap and must not be
// added up. The storage order's limits are not applied here; callers take them into account
// separately.
int32_t yard_room_for(int32_t yard_id, int32_t r)
{
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!yard_spaces(yard_id, spaces))
        return 0;
    int32_t room = 0;
    for (int32_t id : spaces)
        room += space_room(g_buildings[id], r);
    return room;
}

// The stock word of r in a building record counted from offset 0x56 (a granary's food entries).
int32_t stock_word(const Building &b, int32_t r)
{
    if (r < 0 || r >= RESOURCE_COUNT)
        return 0;
    int16_t value = 0;
    // Copying two bytes by offset reads the 16-bit word without depending on the declared length
    // of the stock array.
    std::memcpy(&value, reinterpret_cast<const uint8_t *>(&b) + offsetof(Building, granary.stock) + 2 * r,
                sizeof value);
    return value;
}

int32_t fill_percent(const Building &b, int32_t id, const StorageRecord &s, int32_t r)
{
    // 100 means nothing to fetch. Resources outside get mode report it too, so they rank behind
    // any that is really short. In get mode with a limit of 400, a stock of 100 gives 25.
    if (s.mode[r] != STORAGE_GET)
        return 100;
    const int32_t amount = b.type == BUILD_WAREHOUSE ? storage_yard_amount(id, r) : stock_word(b, r);
    const int32_t limit = s.get_limit[r];
    // Besides capping the result, this catches a limit of 0 for an empty store before it could
    // become the divisor of the percentage.
    if (amount >= limit)
        return 100;
    return calc_percentage(amount, limit);
}

bool legions_exist()
{
    return formation_legion_count > 0;
}

// The barracks' input r (10 weapons, 28 chariots) has room once the loads on their way are counted.
bool barracks_has_room(const Building &barracks, int32_t r)
{
    // Weapons sit in goods and chariots in second_input_stock, each with its own count of booked
    // deliveries. A booking counts as a whole load, which keeps several yards from sending carts
    // for the same gap.
    const int32_t capacity = building_input_capacity(BUILD_BARRACKS);
    if (r == RESOURCE_WEAPONS)
        return barracks.goods + RESOURCE_LOAD * barracks.deliveries < capacity;
    return barracks.second_input_stock + RESOURCE_LOAD * barracks.deliveries_2 < capacity;
}

// Returns the resource to send to the barracks or -1. It needs a legion, a barracks in use and the
// same road network as the yard.
int32_t barracks_task(int32_t yard_id, const Building &yard, const CityRecord &city)
{
    if (!legions_exist() || !building_id_valid(city.barracks_id))
        return -1;
    const Building &barracks = g_buildings[city.barracks_id];
    if (barracks.state != BUILDING_STATE_IN_USE || barracks.type != BUILD_BARRACKS ||
        barracks.roadnet != yard.roadnet)
        return -1;
    // The input with the smaller stock is tried first, weapons on a tie. With 100 weapons and 50
    // chariots the order is chariots, then weapons; the second is still tried when the first has
    // no room, is not in the yard or is stockpiled.
    const bool weapons_first = barracks.goods <= barracks.second_input_stock;
    const int32_t order[2] = {weapons_first ? RESOURCE_WEAPONS : RESOURCE_CHARIOTS,
                              weapons_first ? RESOURCE_CHARIOTS : RESOURCE_WEAPONS};
    for (int32_t r : order)
        if (barracks_has_room(barracks, r) && storage_yard_amount(yard_id, r) > 0 && !stockpiled(city, r))
            return r;
    return -1;
}

// Goes through consumers by building id and, for each, through the yard's spaces in chain order;
// the first match decides. Only the resource is returned, not the consumer that matched.
int32_t consumer_task(int32_t yard_id, const Building &yard, const CityRecord &city)
{
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!yard_spaces(yard_id, spaces))
        return -1;
    const int32_t access = map_grid_offset_checked(yard.access_x, yard.access_y);
    // The network comes from the road tile at the yard's access point; a point off the map gives
    // network 0.
    const int32_t network = access >= 0 ? road_network_grid[access] : 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &c = g_buildings[id];
        if (c.state != BUILDING_STATE_IN_USE || !building_is_consumer(c.type) ||
            building_industry_is_mothballed(id) || c.roadnet != network)
            continue;
        const int32_t capacity = building_input_capacity(c.type);
        for (int32_t space_id : spaces) {
            const Building &space = g_buildings[space_id];
            const int32_t r = space.sub_type;
            const int32_t code = resource_to_input_code(r);
            // Goods that are no workshop input, that the city stockpiles or that no consumer is
            // counted as wanting are passed over. input_wanted is indexed by input code, not by
            // resource, so the INPUT_CODE_NONE test must come first.
            if (space.goods <= 0 || code == INPUT_CODE_NONE || stockpiled(city, r) ||
                city.input_wanted[code] <= 0)
                continue;
            // The first input is kept in goods and the second in second_input_stock. A whole load
            // must fit, and loads already on their way are not counted here.
            if ((c.sub_type == code && c.goods + RESOURCE_LOAD <= capacity) ||
                (c.input_2 == code && c.second_input_stock + RESOURCE_LOAD <= capacity))
                return r;
        }
    }
    return -1;
}

// A cart with the resource the yard sends out: a full cart in mode 3 (one load of the block goods,
// weapons and chariots), else one load; never more than the yard holds.
void send_out(Building &yard, int32_t yard_id, int32_t r)
{
    const StorageRecord &s = building_storage(yard);
    int32_t load = s.mode[r] == STORAGE_EMPTY ? storage_cart_max_load(r) : RESOURCE_LOAD;
    load = std::min(load, storage_yard_amount(yard_id, r));
    if (load <= 0)
        return;
    // The cart is made before any goods leave the yard, so when no figure can be created the stock
    // stays untouched.
    const int32_t fid = storage_cart_create(yard_id, yard.agent);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    f.resource = static_cast<uint8_t>(r);
    // The removal reports what it could not take, so the cart carries the difference: a load of
    // 400 with 0 missing gives 400.
    const int32_t missing = storage_yard_remove_resource(yard.owner, yard_id, r, load);
    f.load_amount = static_cast<int16_t>(load - missing);
}

// The first resource from the cursor on (advanced up to 30 times, 30 wraps to 1) that passes the test;
// 0 when none does.
template <typename Test> int32_t advance_cursor(int32_t &cursor, Test test)
{
    for (int32_t tries = 0; tries < RESOURCE_GOODS_LAST; tries++) {
        // Brings a cursor from outside the goods range back to the first resource before it is
        // tested or used as an index.
        if (cursor < RESOURCE_GOODS_FIRST || cursor > RESOURCE_GOODS_LAST)
            cursor = RESOURCE_GOODS_FIRST;
        const int32_t r = cursor;
        // The cursor stays on the resource that passed, so the next call tests that one first
        // again. After a round in which nothing passes, a cursor that began in range is back where
        // it started.
        if (test(r))
            return r;
        cursor = cursor >= RESOURCE_GOODS_LAST ? RESOURCE_GOODS_FIRST : cursor + 1;
    }
    return 0;
}

} // namespace

const StorageRecord &building_storage(const Building &b)
{
    return *storage_record_get(b.storage_record);
}

bool building_is_storage_yard(int32_t type)
{
    return type == BUILD_WAREHOUSE || type == BUILD_WAREHOUSE2;
}

// Takes a zero-based position in the chain. A bad position or a broken chain gives 0, which no
// building loop here uses as an id.
int32_t storage_yard_space(int32_t yard_id, int32_t i)
{
    int32_t spaces[STORAGE_YARD_SPACES];
    if (i < 0 || i >= STORAGE_YARD_SPACES || !yard_spaces(yard_id, spaces))
        return 0;
    return spaces[i];
}

// Sums r over the spaces, so 400 in one and 150 in another give 550. Pass the main part's id; a
// chain shorter than eight spaces gives 0.
int32_t storage_yard_amount(int32_t yard_id, int32_t r)
{
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!yard_spaces(yard_id, spaces))
        return 0;
    int32_t total = 0;
    for (int32_t id : spaces)
        if (g_buildings[id].sub_type == r && g_buildings[id].goods > 0)
            total += g_buildings[id].goods;
    return total;
}

// Answers 0 when at least one space is empty or the chain is broken, 1 when the total reaches the
// yard's capacity, and 2 when every space holds something but there is still room on top of it.
int32_t storage_yard_fullness(int32_t yard_id)
{
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!yard_spaces(yard_id, spaces))
        return 0;
    int32_t total = 0;
    for (int32_t id : spaces) {
        if (g_buildings[id].sub_type == RESOURCE_NONE || g_buildings[id].goods <= 0)
            return 0;
        total += g_buildings[id].goods;
    }
    return total >= STORAGE_YARD_CAPACITY ? 1 : 2;
}

bool storage_exceeds_limit(int32_t building_id, int32_t n, int32_t r)
{
    const Building &b = building_get(building_id);
    // Standing exactly at the limit does not exceed it. With a limit of 400 and 300 in stock,
    // adding 100 gives false and adding 200 gives true; n of 0 asks whether the yard is already
    // over.
    return limit_of(building_storage(b), r) < n + storage_yard_amount(building_id, r);
}

// Returns the units stored, which may be fewer than n. Any part of the yard may be passed, since
// the main part is looked up first. A yard without workers or on fire takes nothing.
int32_t storage_yard_add_resource(int32_t city, int32_t yard_id, int32_t r, int32_t n)
{
    const int32_t main_id = building_main_part(yard_id);
    const Building &main = building_get(main_id);
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!building_id_valid(main_id) || !resource_valid(r) || n <= 0 || main.employees < 1 ||
        main.fire_timer != 0 || storage_exceeds_limit(main_id, 0, r) || !yard_spaces(main_id, spaces))
        return 0;
    // Cuts the amount down to the limit: limit 400, stock 350 and n 100 leave 50. At the limit
    // exactly n becomes 0, the loop does not run and nothing is stored.
    if (storage_exceeds_limit(main_id, n, r))
        n = limit_of(building_storage(main), r) - storage_yard_amount(main_id, r);
    CityRecord &c = city_record_get(city);
    int32_t stored = 0;
    // Each unit goes to the fullest space below 400 that holds r or is empty (the first on ties); once
    // chosen a space stays the fullest until it is full, so it takes units until then.
    while (stored < n) {
        int32_t best = 0;
        int32_t best_amount = -1;
        for (int32_t id : spaces) {
            const Building &space = g_buildings[id];
            const int32_t amount = space.sub_type == RESOURCE_NONE ? 0 : std::max<int32_t>(space.goods, 0);
            if (amount >= STORAGE_SPACE_CAPACITY || (space.sub_type != r && space.sub_type != RESOURCE_NONE))
                continue;
            if (amount > best_amount) {
                best = id;
                best_amount = amount;
            }
        }
        // No space can take r any more; what was placed so far is kept and returned.
        if (!best)
            break;
        Building &space = g_buildings[best];
        // Fills the chosen space in one go. With 350 in one space, an empty one beside it and 100
        // to store, 50 go into the first and the next round puts 50 into the empty one.
        const int32_t units = std::min(n - stored, STORAGE_SPACE_CAPACITY - best_amount);
        space.sub_type = static_cast<int16_t>(r);
        space.goods = static_cast<int16_t>(best_amount + units);
        // The city counters are adjusted by the same units here and in the removal, so they follow
        // the goods until storage_stocks_update counts them afresh.
        c.storage_room[r] -= units;
        c.goods_stock[r] += units;
        stored += units;
        space_image_update(best);
    }
    return stored;
}

// Returns the units that could not be removed, the opposite of storage_yard_add_resource, which
// returns the units stored. A building that is no yard or an invalid resource therefore gives n
// back unchanged.
int32_t storage_yard_remove_resource(int32_t city, int32_t yard_id, int32_t r, int32_t n)
{
    if (n <= 0)
        return 0;
    const int32_t main_id = building_main_part(yard_id);
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!building_id_valid(main_id) || !building_is_storage_yard(g_buildings[main_id].type) ||
        !resource_valid(r) || !yard_spaces(main_id, spaces))
        return n;
    CityRecord &c = city_record_get(city);
    while (n > 0) {
        int32_t best = 0;
        for (int32_t id : spaces) {
            const Building &space = g_buildings[id];
            // The emptiest space of r is used first, the earlier one on ties, which frees whole
            // spaces soonest. Taking 150 from spaces of 100 and 300 clears the first and leaves
            // 250 in the second.
            if (space.sub_type == r && space.goods > 0 && (!best || space.goods < g_buildings[best].goods))
                best = id;
        }
        if (!best)
            break;
        Building &space = g_buildings[best];
        const int32_t taken = std::min<int32_t>(n, space.goods);
        space.goods = static_cast<int16_t>(space.goods - taken);
        // Clearing the resource opens the space to other goods; the add accepts only spaces of its
        // own resource or of none.
        if (space.goods <= 0)
            space.sub_type = RESOURCE_NONE;
        c.storage_room[r] += taken;
        c.goods_stock[r] -= taken;
        n -= taken;
        space_image_update(best);
    }
    return n;
}

// Takes up to n of r from yards in turn and returns what it got. The cursor in the city record
// remembers the last yard visited, so the next call begins with the one after it.
int32_t storage_yards_take_round_robin(int32_t city, int32_t r, int32_t n)
{
    CityRecord &c = city_record_get(city);
    int32_t id = c.storage_take_cursor;
    int32_t taken = 0;
    // The bound on buildings looked at ends the search after one round when the yards together
    // hold less than n.
    for (int32_t looked = 0; looked < MAX_BUILDINGS && taken < n; looked++) {
        id = id + 1 >= MAX_BUILDINGS ? 1 : id + 1;
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !building_is_storage_yard(b.type))
            continue;
        // The cursor moves to each yard visited, even when it had none of r to give.
        c.storage_take_cursor = static_cast<int16_t>(id);
        const int32_t wanted = n - taken;
        // Turns the units left over into units taken: 300 wanted with 100 not found adds 200.
        taken += wanted - storage_yard_remove_resource(city, id, r, wanted);
    }
    return taken;
}

// Offers r to granaries and yards in building id order until nothing is left, and returns the
// total placed. With count_only the shares are worked out the same way but nothing is stored.
int32_t storage_store_citywide(int32_t r, int32_t n, bool count_only)
{
    int32_t left = n;
    int32_t shared = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS && left > 0; id++) {
        const Building &b = g_buildings[id];
        // Needs road access as last noted in storage_flag and at least one worker. A yard's flag
        // is set by storage_stocks_update, so it can lag behind road changes until that runs.
        if (b.state != BUILDING_STATE_IN_USE || !b.storage_flag || b.rome <= 0 || b.employees <= 0)
            continue;
        const StorageRecord &s = building_storage(b);
        const int32_t mode = mode_of(s, r);
        if (mode != STORAGE_ACCEPT && mode != STORAGE_GET)
            continue;
        const int32_t limit = limit_of(s, r);
        int32_t share = 0;
        if (b.type == BUILD_GRANARY || b.type == BUILD_GRANARY2) {
            if (!resource_is_food(r))
                continue;
            // The share is the least of the room under the limit for this food, the granary's
            // overall room in stock entry 0, and what is left to place.
            share = std::min({limit - b.granary.stock[r], static_cast<int32_t>(b.granary.stock[0]), left});
            if (share <= 0)
                continue;
            if (!count_only)
                share = granary_add_food(id, r, 0, share);
        } else if (b.type == BUILD_WAREHOUSE) {
            // With room for 600, a limit of 800, 500 in stock and 1000 left, the share is 300.
            share = std::min({yard_room_for(id, r), limit - storage_yard_amount(id, r), left});
            if (share <= 0)
                continue;
            // The add may take less than the share, so its result replaces it; otherwise goods
            // that were not stored would be counted as placed.
            if (!count_only)
                share = storage_yard_add_resource(b.owner, id, r, share);
        } else {
            continue;
        }
        left -= share;
        shared += share;
    }
    return shared;
}

int32_t storage_city_room_for(int32_t city, int32_t r)
{
    (void)city;
    // The large amount stands for no upper bound, so the count goes through all the stores instead
    // of stopping once an offer is used up.
    return storage_store_citywide(r, 1000000, true);
}

int32_t storage_space_fill_image(const Building &space)
{
    const int32_t r = space.sub_type;
    if (r <= RESOURCE_NONE || r >= RESOURCE_COUNT || space.goods <= 0)
        return sprite_group_first_image(GROUP_SPACE_EMPTY);
    int32_t step = 0;
    // The full picture is shown at exactly 400; 399 still shows step 2. Below 200 the step stays
    // 0.
    if (space.goods == STORAGE_SPACE_CAPACITY)
        step = 3;
    else if (space.goods >= 300)
        step = 2;
    else if (space.goods >= 200)
        step = 1;
    // Resource numbers start at 1, hence r - 1. Resource 3 with 250 units is picture 4 * 2 + 1 = 9
    // after the first of the group.
    return sprite_group_first_image(GROUP_SPACE_GOODS) + 4 * (r - 1) + step;
}

// Finds the yard space a cart should bring r to. Each suitable space is entered with its yard's
// road tile, and the route search picks the best tile. Returns the space's id, not the yard's,
// with the road tile in search_result_tile, or 0.
int32_t storage_yard_find_for_cart(int32_t source_id, int32_t figure_id, int32_t r, int32_t road_network)
{
    if (r == RESOURCE_GOLD || !resource_valid(r))
        return 0;
    // Static because of their size. The search must therefore not be entered again while it runs;
    // old entries do no harm, as only the first count are read.
    static int32_t tiles[CANDIDATES_MAX];
    static int32_t candidate_spaces[CANDIDATES_MAX];
    int32_t count = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS && count < CANDIDATES_MAX; id++) {
        const Building &space = g_buildings[id];
        if (space.state != BUILDING_STATE_IN_USE || space.type != BUILD_WAREHOUSE_SPACE ||
            !space.storage_flag || space.rome <= 0 || space.roadnet != road_network)
            continue;
        const int32_t main_id = building_main_part(id);
        const Building &main = building_get(main_id);
        if (!building_id_valid(main_id) || !building_is_storage_yard(main.type))
            continue;
        const StorageRecord &s = building_storage(main);
        const int32_t mode = s.mode[r];
        // A cart may bring goods back to the yard it came from only if that yard is set to get
        // them; otherwise it would return what it was sent to take away.
        if (main_id == source_id && mode != STORAGE_GET)
            continue;
        const int32_t amount = storage_yard_amount(main_id, r);
        if (!((mode == STORAGE_ACCEPT && amount < s.accept_limit[r]) ||
              (mode == STORAGE_GET && amount < s.get_limit[r])))
            continue;
        // Only a fully staffed yard receives carts. The test comes after mode and limit, so the
        // counter covers just those yards that would otherwise want the goods.
        if (building_staffing_percent(main) < 100) {
            cart_search_refusals++;
            continue;
        }
        if (!(space.sub_type == RESOURCE_NONE || space.goods <= 0 ||
              (space.sub_type == r && space.goods < STORAGE_SPACE_CAPACITY)))
            continue;
        int32_t tx = main.access_x, ty = main.access_y;
        // Flag 1 means the yard's own access tile is on the road. Otherwise the road is looked up
        // around a footprint of 3, the way storage_stocks_update sets flag 2, and the tile found
        // comes back in search_result_tile.
        if (main.storage_flag != 1) {
            if (!map_road_access_for_building(main.x, main.y, 3))
                continue;
            tx = search_result_tile.x;
            ty = search_result_tile.y;
        }
        const int32_t offset = map_grid_offset_checked(tx, ty);
        if (offset < 0)
            continue;
        tiles[count] = offset;
        candidate_spaces[count] = id;
        count++;
    }
    if (count == 0)
        return 0;
    // The result counts from 1, with 0 for no route, hence the index - 1 below.
    const int32_t index = figure_route_compute_to_any(figure_id, tiles, count);
    if (index <= 0)
        return 0;
    // Among equal tiles the space with the lowest id wins.
    int32_t chosen = candidate_spaces[index - 1];
    // The spaces of one yard share its tile, so equal tiles are common and the route index alone
    // does not settle which space is meant.
    for (int32_t i = 0; i < count; i++)
        if (tiles[i] == tiles[index - 1]) {
            chosen = candidate_spaces[i];
            break;
        }
    const Building &main = building_get(building_main_part(chosen));
    // The tile is set again for the chosen yard, because the candidate loop left
    // search_result_tile at the last yard it looked up.
    if (main.storage_flag == 1) {
        search_result_tile.x = main.access_x;
        search_result_tile.y = main.access_y;
    } else if (!map_road_access_for_building(main.x, main.y, 3)) {
        return 0;
    }
    return chosen;
}

int32_t building_distance(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t b_entry, int32_t a_entry)
{
    // The larger of the two axis distances, plus the difference of the entry values unless b_entry
    // is -1. From (10,10) to (13,18) with entries 5 and 9 that is 8 + 4 = 12. Note that b_entry
    // comes before a_entry in the parameters.
    const int32_t d = std::max(std::abs(ax - bx), std::abs(ay - by));
    return b_entry == -1 ? d : d + std::abs(b_entry - a_entry);
}

// Returns the nearest store that can give r, by straight distance and not by route, with its
// access tile in search_result_tile. When it returns 0 the tile is left as it was.
int32_t storage_find_source(int32_t building_id, int32_t r, bool need_full)
{
    const CityRecord &city = city_current();
    if (!resource_valid(r) || stockpiled(city, r))
        return 0;
    const Building &b = building_get(building_id);
    const int32_t own_mode = mode_of(building_storage(b), r);
    // Monument parts, and stores set to get r, may fetch across road networks; others are held to
    // their own.
    const bool any_network =
        is_monument_part(b.type) ||
        ((b.type == BUILD_GRANARY || b.type == BUILD_WAREHOUSE) && own_mode == STORAGE_GET);
    int32_t best = 0;
    int32_t best_distance = SEARCH_DISTANCE_NONE;
    for (int32_t i = 1; i <= storage_records_highest_in_use && i < MAX_STORAGE_RECORDS; i++) {
        const StorageRecord &s = storage_records[i];
        const int32_t id = s.building_id;
        if (!s.in_use || !building_id_valid(id) || id == building_id)
            continue;
        const Building &c = g_buildings[id];
        if (c.state != BUILDING_STATE_IN_USE || (!any_network && c.roadnet != b.roadnet))
            continue;
        bool candidate = false;
        if (c.type == BUILD_WAREHOUSE) {
            const int32_t amount = storage_yard_amount(id, r);
            // With need_full the yard must hold 400 of r and its mode does not matter. Without it
            // one unit is enough, but a yard that is itself getting r is left out, so two getting
            // yards do not draw from each other.
            candidate =
                amount >= (need_full ? STORAGE_SPACE_CAPACITY : 1) && (need_full || s.mode[r] != STORAGE_GET);
        } else if (c.type == BUILD_GRANARY) {
            // A granary must hold at least 400 of the food whether or not need_full is set.
            candidate = resource_is_food(r) && c.granary.stock[r] >= STORAGE_SPACE_CAPACITY &&
                        s.mode[r] != STORAGE_GET;
        }
        if (!candidate)
            continue;
        const int32_t d = building_distance(c.x, c.y, b.x, b.y, b.rome, c.rome);
        // The strict comparison keeps the lowest storage record on equal distances.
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

void storage_choose_goods_to_get(int32_t building_id, int32_t *r1, int32_t *r2, int32_t *pct1, int32_t *pct2,
                                 int32_t *src1, int32_t *src2)
{
    // storage_find_source writes search_result_tile for each source it finds; the caller's tile is
    // put back at the end.
    const SearchResultTile saved = search_result_tile;
    const Building &b = building_get(building_id);
    const StorageRecord &s = building_storage(b);
    const bool granary = b.type == BUILD_GRANARY || b.type == BUILD_GRANARY2;
    const int32_t *list = granary ? foods_list : goods_list;
    // The count is held to the size of the list, so a bad count cannot lead the loops past its
    // end.
    const int32_t count = std::clamp(granary ? foods_list_count : goods_list_count, 0,
                                     granary ? FOODS_LIST_MAX : GOODS_LIST_MAX);
    // Without a resource in get mode the source searches are skipped and the outputs keep the
    // caller's values.
    bool any_get = false;
    for (int32_t i = 0; i < count; i++)
        any_get = any_get || (resource_valid(list[i]) && s.mode[list[i]] == STORAGE_GET);
    if (any_get) {
        const CityRecord &city = city_current();
        for (int32_t i = 0; i < count; i++) {
            const int32_t r = list[i];
            if (!resource_valid(r) || stockpiled(city, r))
                continue;
            const int32_t pct = fill_percent(b, building_id, s, r);
            const int32_t source = storage_find_source(building_id, r, false);
            if (!source)
                continue;
            // Keeps the two lowest percentages, the old first moving down to second. The caller's
            // starting values set the bar: from 100 and 100, resources at 60, 20 and 40 end with
            // the 20 first and the 40 second. Ties keep the earlier resource.
            if (pct < *pct1) {
                *r2 = *r1;
                *pct2 = *pct1;
                *src2 = *src1;
                *r1 = r;
                *pct1 = pct;
                *src1 = source;
            } else if (pct < *pct2) {
                *r2 = r;
                *pct2 = pct;
                *src2 = source;
            }
        }
    }
    search_result_tile = saved;
}

int32_t storage_count_wanted(int32_t r1, int32_t r2)
{
    // Resource 0 marks an unused place among the wanted goods.
    return (r1 != 0) + (r2 != 0);
}

void storage_get_decision(int32_t pct1, int32_t pct2, int32_t n, bool *second, bool *first_only,
                          int32_t *walkers)
{
    (void)pct2;
    *second = false;
    *first_only = false;
    *walkers = 0;
    // One wanted resource below 50 percent gets two carts, both for that resource; from 50 to 99
    // it gets one, and at 100 none. Two wanted resources get a cart each whatever their
    // percentages.
    if (n == 1) {
        if (pct1 < 50) {
            *walkers = 2;
            *second = true;
            *first_only = true;
        } else if (pct1 < 100) {
            *walkers = 1;
        }
    } else if (n == 2) {
        *walkers = 2;
        *second = true;
    }
}

// Returns -1 for nothing to do, 0 for fetching goods, or the resource to send out. Fetching comes
// first, then the barracks, then workshops, and last the goods the yard is told to empty.
int32_t storage_yard_task(int32_t yard_id, int32_t r1)
{
    const Building &yard = building_get(yard_id);
    if (building_staffing_percent(yard) < STAFFING_TASK_MIN)
        return -1;
    const CityRecord &city = city_current();
    const StorageRecord &s = building_storage(yard);
    // r1 is nonzero when a source was found for a wanted resource. The loop then looks at all
    // goods in get mode, not at r1 alone.
    if (r1 != 0) {
        for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
            if (s.mode[r] == STORAGE_GET && !stockpiled(city, r) &&
                storage_yard_amount(yard_id, r) <= s.get_limit[r])
                return 0;
    }
    const int32_t to_barracks = barracks_task(yard_id, yard, city);
    if (to_barracks > 0)
        return to_barracks;
    const int32_t to_consumer = consumer_task(yard_id, yard, city);
    if (to_consumer > 0)
        return to_consumer;
    int32_t spaces[STORAGE_YARD_SPACES];
    if (yard_spaces(yard_id, spaces))
        for (int32_t id : spaces) {
            const Building &space = g_buildings[id];
            // Spaces are checked in chain order, so the first one holding goods in empty mode
            // names the resource.
            if (space.goods > 0 && resource_valid(space.sub_type) && s.mode[space.sub_type] == STORAGE_EMPTY)
                return space.sub_type;
        }
    return -1;
}

// Rebuilds the current city's room and stock counters from the spaces themselves. This replaces
// the running adjustments made by adding and removing goods.
void storage_stocks_update()
{
    CityRecord &city = city_current();
    for (int32_t r = 0; r <= RESOURCE_GOODS_LAST; r++) {
        city.storage_room[r] = 0;
        city.goods_stock[r] = 0;
    }
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !building_is_storage_yard(b.type))
            continue;
        // Flag 1 is road access at the yard's own size, 2 is access only around a footprint of 3,
        // and 0 is none. All yards are done before the second loop, because the spaces copy the
        // flag from their yard there.
        if (map_road_access_for_building(b.x, b.y, b.size))
            b.storage_flag = 1;
        else if (map_road_access_for_building(b.x, b.y, 3))
            b.storage_flag = 2;
        else
            b.storage_flag = 0;
    }
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &space = g_buildings[id];
        if (space.state != BUILDING_STATE_IN_USE || space.type != BUILD_WAREHOUSE_SPACE)
            continue;
        const Building &yard = building_get(building_main_part(id));
        space.storage_flag = yard.storage_flag;
        // A yard without road access adds neither room nor stock to the city's figures.
        if (!yard.storage_flag)
            continue;
        const int32_t r = space.sub_type;
        if (r <= RESOURCE_NONE || r >= RESOURCE_COUNT || space.goods <= 0) {
            // An empty space can take whichever goods come, so its 400 goes to entry 0. A space
            // with 250 of r adds 150 to the room and 250 to the stock of r.
            city.storage_room[0] += STORAGE_SPACE_CAPACITY;
        } else {
            city.storage_room[r] += STORAGE_SPACE_CAPACITY - space.goods;
            city.goods_stock[r] += space.goods;
        }
    }
    const MissionUnlock &row = mission_unlock_table[TUTORIAL_POTTERY_ROW];
    // The stage unlocks from the freshly counted stock, so this must follow the loops. Custom
    // maps, other missions and a tutorial flag already set leave it alone.
    if (settings_record.campaign_mission == row.mission && !tutorial_flags[1] &&
        !settings_record.custom_map_flag && city.goods_stock[RESOURCE_POTTERY] >= TUTORIAL_POTTERY_AMOUNT)
        tutorial_stage_unlock(TUTORIAL_POTTERY_STAGE);
}

bool storage_yard_has_load_for_trader(int32_t figure_id, int32_t city, int32_t building_id,
                                      int32_t trade_city)
{
    const Building &yard = building_get(building_id);
    if (!building_is_storage_yard(yard.type) || figure_get(figure_id)->trade_state >= TRADE_LOADS_MAX)
        return false;
    const CityRecord &c = city_record_get(city);
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!yard_spaces(building_id, spaces))
        return false;
    for (int32_t id : spaces) {
        const Building &space = g_buildings[id];
        // One space with exportable goods is enough, but the load itself may be spread over
        // several spaces, hence the test on the yard's total.
        if (space.goods > 0 && trade_export_allowed(c, trade_city, space.sub_type) &&
            storage_yard_amount(building_id, space.sub_type) >= RESOURCE_LOAD)
            return true;
    }
    return false;
}

// Sells one load and returns its resource, or 0 when no sale is made. The goods leave the yard
// before the city is paid.
int32_t storage_yard_sell_to_trader(int32_t city, int32_t building_id, int32_t trade_city)
{
    CityRecord &c = city_record_get(city);
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!yard_spaces(building_id, spaces))
        return 0;
    int32_t chosen = 0;
    for (int32_t id : spaces) {
        const Building &space = g_buildings[id];
        if (space.goods <= 0 || !trade_export_allowed(c, trade_city, space.sub_type))
            continue;
        if (storage_yard_amount(building_id, space.sub_type) < RESOURCE_LOAD)
            return 0;
        // The loop goes on after a match, so the last space in the chain with exportable goods
        // decides what is sold.
        chosen = space.sub_type;
    }
    if (!chosen)
        return 0;
    storage_yard_remove_resource(city, building_id, chosen, RESOURCE_LOAD);
    int32_t price = trade_prices[chosen].sell;
    // Under the blessing a price of 40 becomes 60. The raised price counts for both the treasury
    // and the year's exports.
    if (city_trade_blessing_active())
        price = calc_percent_of(price, TRADE_BLESSING_PERCENT);
    // The treasury may stand at the top the finance keeps it at, and a saved price anywhere: summed wide.
    c.treasury = calc_saturate_i32(int64_t{c.treasury} + price);
    c.exports_this_year = calc_saturate_i32(int64_t{c.exports_this_year} + price);
    return chosen;
}

bool storage_yard_can_take_import(int32_t figure_id, int32_t city, int32_t building_id, int32_t trade_city)
{
    const Building &yard = building_get(building_id);
    if (!building_is_storage_yard(yard.type) || figure_get(figure_id)->load_amount >= TRADE_LOADS_MAX)
        return false;
    CityRecord &c = city_record_get(city);
    const StorageRecord &s = building_storage(yard);
    bool any = false;
    // At least one importable resource must be in accept or get mode with a whole load still
    // fitting under its limit.
    for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST && !any; r++)
        any = s.mode[r] != STORAGE_REFUSE && s.mode[r] != STORAGE_EMPTY &&
              !storage_exceeds_limit(building_id, 0, r) &&
              !storage_exceeds_limit(building_id, RESOURCE_LOAD, r) && trade_import_allowed(c, trade_city, r);
    if (!any)
        return false;
    // Asking moves the city's import cursor, and storage_yard_buy_from_trader starts from the same
    // cursor. The question is therefore not free of side effects.
    const int32_t r = advance_cursor(c.import_cursor, [&](int32_t candidate) {
        return s.mode[candidate] != STORAGE_REFUSE && trade_import_allowed(c, trade_city, candidate);
    });
    if (!r)
        return false;
    int32_t spaces[STORAGE_YARD_SPACES];
    if (!yard_spaces(building_id, spaces))
        return false;
    for (int32_t id : spaces) {
        const Building &space = g_buildings[id];
        // An empty space will do for the import; otherwise a partly filled space of an importable
        // resource is needed.
        if (space.sub_type == RESOURCE_NONE || space.goods <= 0)
            return true;
        if (trade_import_allowed(c, trade_city, space.sub_type) && space.goods < STORAGE_SPACE_CAPACITY)
            return true;
    }
    return false;
}

int32_t storage_yard_buy_from_trader(int32_t city, int32_t building_id, int32_t trade_city)
{
    CityRecord &c = city_record_get(city);
    // A resource is bought only when the yard has room for a whole load, so a purchase never leaves part of
    // a load behind; should the yard still take less, only what it took is paid.
    const auto whole_load_fits = [&](int32_t r) {
        // Three separate conditions: the trade is allowed, the spaces have room for a load, and
        // the storage limit is kept.
        return trade_import_allowed(c, trade_city, r) && yard_room_for(building_id, r) >= RESOURCE_LOAD &&
               !storage_exceeds_limit(building_id, RESOURCE_LOAD, r);
    };
    int32_t r = 0;
    // The first cursor names the resource due next. If a load of it does not fit, the second
    // cursor looks for one that does, and the first stays where it is.
    const int32_t first = advance_cursor(
        c.import_cursor, [&](int32_t candidate) { return trade_import_allowed(c, trade_city, candidate); });
    if (first && whole_load_fits(first))
        r = first;
    else
        r = advance_cursor(c.import_cursor_2, whole_load_fits);
    if (!r)
        return 0;
    const int32_t stored = storage_yard_add_resource(city, building_id, r, RESOURCE_LOAD);
    if (stored <= 0)
        return 0;
    // Paid after storing, so a yard that takes nothing costs nothing.
    storage_pay_import(city, r, stored);
    return r;
}

void storage_pay_import(int32_t city, int32_t r, int32_t units)
{
    if (!resource_valid(r) || units <= 0)
        return;
    CityRecord &c = city_record_get(city);
    // The price is for one load and does not rise above that for more units. A part load pays its
    // share rounded down: half a load at a price of 75 costs 37.
    const int64_t price =
        units >= RESOURCE_LOAD ? trade_prices[r].buy : int64_t{trade_prices[r].buy} * units / RESOURCE_LOAD;
    c.treasury = calc_saturate_i32(int64_t{c.treasury} - price);
    c.imports_this_year = calc_saturate_i32(int64_t{c.imports_this_year} + price);
}

// Tells whether the cart noted in the slot is still this building's own, and clears the slot if
// not. Call it before filling a slot, since storage_cart_create overwrites the slot without
// looking.
bool storage_cart_slot_busy(int16_t &slot, int32_t building_id)
{
    if (slot > 0) {
        const Figure &f = *figure_get(slot);
        // The number alone proves nothing, as a figure record can be freed and used again; state,
        // type and home must all match.
        if (f.state != FIGURE_STATE_FREE && f.type == FIG_WAREHOUSEMAN && f.home_building == building_id)
            return true;
    }
    slot = 0;
    return false;
}

// Makes a cart at the building's access tile and notes it in the slot. Returns 0 with the slot
// unchanged when no figure can be created. What the cart carries or fetches is for the caller to
// set.
int32_t storage_cart_create(int32_t building_id, int16_t &slot)
{
    if (!building_id_valid(building_id))
        return 0;
    const Building &b = g_buildings[building_id];
    const int32_t fid = figure_create(b.owner, FIG_WAREHOUSEMAN, b.access_x, b.access_y, DISPATCH_DIRECTION);
    if (!fid)
        return 0;
    Figure &f = figure_array[fid];
    f.action_state = CART_ACTION_START;
    f.home_building = static_cast<int16_t>(building_id);
    slot = static_cast<int16_t>(fid);
    return fid;
}

// Sends at most one cart per call. The first slot is used when it is free; the second cart leaves
// on a later call, while the first is still out.
void storage_send_getters(int32_t building_id, bool first_free, bool second_free, const StorageWants &w)
{
    if (!building_id_valid(building_id))
        return;
    Building &b = g_buildings[building_id];
    const int32_t wanted = storage_count_wanted(w.r1, w.r2);
    if (wanted == 0)
        return;
    bool second = false, first_only = false;
    int32_t walkers = 0;
    storage_get_decision(w.pct1, w.pct2, wanted, &second, &first_only, &walkers);
    if (walkers <= 0)
        return;
    int16_t *slot = nullptr;
    int32_t r = 0, source = 0;
    if (first_free) {
        slot = &b.agent;
        r = w.r1;
        source = w.src1;
    } else if (walkers > 1 && second && second_free) {
        slot = &b.agent_4;
        // With a single wanted resource the second cart goes for the same goods as the first.
        r = first_only ? w.r1 : w.r2;
        source = first_only ? w.src1 : w.src2;
    }
    // The source only has to exist; its id is not handed to the cart here.
    if (!slot || !source)
        return;
    const int32_t fid = storage_cart_create(building_id, *slot);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    // The cart leaves empty. What it is to fetch goes into cart_kind, while resource and
    // load_amount describe what is on it now.
    f.resource = 0;
    f.cart_kind = static_cast<uint8_t>(r);
    f.load_amount = 0;
}

// Readies the yard's two cart slots, passes its state down to the spaces and hands over to
// storage_dispatch. With both carts out it does nothing, so no labor seeker is sent either.
void storage_yard_generate_walker(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    Building &yard = g_buildings[building_id];
    const bool first_busy = storage_cart_slot_busy(yard.agent, building_id);
    const bool second_busy = storage_cart_slot_busy(yard.agent_4, building_id);
    if (first_busy && second_busy)
        return;
    if (yard.acc <= 0)
        yard.spawn_state = 2;
    int32_t part = building_id;
    for (int32_t i = 0; i < STORAGE_YARD_SPACES; i++) {
        part = building_get(part).next_part;
        if (!building_id_valid(part))
            break;
        // Copied on every pass that gets this far, whether or not the yard's own value has just
        // changed.
        g_buildings[part].spawn_state = yard.spawn_state;
    }
    // The check also leaves the road tile in search_result_tile, which storage_dispatch picks up,
    // so nothing that changes that tile may come between the two.
    if (!map_road_access_for_building(yard.x, yard.y, yard.size) &&
        !map_road_access_for_building(yard.x, yard.y, 3))
        return;
    storage_dispatch(building_id, first_busy, second_busy, storage_yard_task, send_out);
}

// One pass for a storage building: look for workers, pick goods to fetch, ask task_of what to do,
// then send one cart. The two callbacks supply what differs between kinds of store.
// search_result_tile must hold the building's road tile on entry.
void storage_dispatch(int32_t building_id, bool first_busy, bool second_busy,
                      int32_t (*task_of)(int32_t building_id, int32_t first_wanted),
                      void (*send_out_cart)(Building &b, int32_t building_id, int32_t r))
{
    Building &b = g_buildings[building_id];
    // Saved first because the calls below may overwrite it, and restored before a cart is made.
    const SearchResultTile road = search_result_tile;
    if (b.acc <= SEEKER_THRESHOLD)
        building_labor_seeker_spawn(building_id);
    StorageWants w;
    storage_choose_goods_to_get(building_id, &w.r1, &w.r2, &w.pct1, &w.pct2, &w.src1, &w.src2);
    const int32_t task = task_of(building_id, w.r1);
    search_result_tile = road;
    if (task < 0)
        return;
    // Sending out uses the first slot alone. While that cart is busy nothing else goes out either,
    // since a task above 0 ends the pass before fetching is considered.
    if (task > 0) {
        if (!first_busy)
            send_out_cart(b, building_id, task);
        return;
    }
    storage_send_getters(building_id, !first_busy, !second_busy, w);
}
