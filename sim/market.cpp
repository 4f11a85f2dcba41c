// Markets: the demand of nearby houses, the candidate sources of each stock entry, the buyers' choice of
// what to fetch and from where, and the market's step of the daily walker pass.
#include "sim/market.h"

#include "figure/figure_roam.h"
#include "figure/figure_store.h"
#include "map/building_setup.h"
#include "map/map_destinations.h"
#include "map/route_search.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "scenario/goods_lists.h"
#include "sim/building_pools.h"
#include "sim/game_clock.h"
#include "sim/house_model.h"
#include "sim/storage_yard.h"
#include "sim/walker_spawn.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// In tiles along the longer axis, as tile_distance measures it, not along the road.
constexpr int32_t SOURCE_RANGE = 39;
constexpr int32_t DEMAND_RANGE = 10;
constexpr int32_t ENTRY_FULL = 20000;
constexpr int32_t DISTANCE_NONE = 9999;
// Foods below this stock are fetched lowest first; from here up to FOOD_WANTED_BELOW the position
// in foods_list decides.
constexpr int32_t FOOD_EMPTY_PRIORITY = 50;
constexpr int32_t FOOD_WANTED_BELOW = 600;
constexpr int32_t GOODS_WANTED_BELOW = 100;
constexpr int32_t FANCY_DESIRABILITY = 30;
constexpr int32_t SEEKER_THRESHOLD = 50;
// A market may send buyers on one day in eight, chosen by its place in the daily pass.
constexpr int32_t BUYER_DAYS = 8;
constexpr uint8_t GIRL_ACTION = 1;
constexpr uint8_t BUYER_ACTION_TO_SOURCE = 8;
constexpr uint8_t BUYER_ACTION_HOME = 9;
constexpr int32_t CANDIDATES_MAX = MAX_STORAGE_RECORDS;
constexpr int32_t WANTED_SLOTS = 4;
// Entries below this are foods and the rest goods; the food loops test against it so that a goods
// entry cannot slip in.
constexpr int32_t FIRST_GOODS_ENTRY = 8;
// The demand slots name these resources, in this order.
constexpr int32_t DEMAND_RESOURCES[4] = {RESOURCE_POTTERY, RESOURCE_LUXURY_GOODS, RESOURCE_LINEN,
                                         RESOURCE_BEER};
// Goods entries in the order buyers consider them: 15, 13, 17, 19.
constexpr int32_t GOODS_ORDER[4] = {8, 9, 10, 11};

// Spawn delays of the market girl by staffing band 100/75/50/25/1 %.
constexpr int32_t GIRL_DELAYS[5] = {2, 3, 4, 5, 10};

// The market's number within the current pass, reset by market_pass_start. It spreads the buyers
// of different markets over different days.
int32_t market_counter;

// For each stock entry, a list of source buildings and, at the same index, their road access
// tiles. The two arrays have to be filled together, because the route search answers with an index
// into the tiles.
struct Candidates {
    int32_t count[MARKET_ENTRIES];
    int32_t building[MARKET_ENTRIES][CANDIDATES_MAX];
    int32_t tile[MARKET_ENTRIES][CANDIDATES_MAX];
};
// One buffer shared by all markets: each gather overwrites it, so the lists must be used up before
// the next market is handled.
Candidates candidates;

// The larger of the two axis differences, so a range is a square: from 10,10 to 13,17 is 7.
// Measured between the buildings' own tiles, whatever their size.
int32_t tile_distance(const Building &a, const Building &b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

bool stockpiled(const CityRecord &city, int32_t r)
{
    return city.goods_stockpiled[r] != 0;
}

void add_candidate(int32_t entry, int32_t building_id, const Building &b)
{
    const int32_t offset = map_grid_offset_checked(b.access_x, b.access_y);
    int32_t &n = candidates.count[entry];
    // A source without a valid access tile cannot be routed to, and one beyond the list's capacity
    // is dropped.
    if (offset < 0 || n >= CANDIDATES_MAX)
        return;
    candidates.building[entry][n] = building_id;
    candidates.tile[entry][n] = offset;
    n++;
}

// A source may offer r to the market: not held back, not refused by the market, the market not full.
bool market_takes(const Building &market, const StorageRecord &orders, const CityRecord &city, int32_t r)
{
    // The entry test has to come first, since a resource without a market entry would give a
    // negative index into stock.
    const int32_t entry = market_resource_entry(r);
    return entry >= 0 && !stockpiled(city, r) && orders.mode[r] != STORAGE_REFUSE &&
           market.market.stock[entry] < ENTRY_FULL;
}

// Lists the sources for each entry by scanning the storage records. Distance, state and orders are
// settled here; whether a source can be reached is left to the route search afterwards.
void gather(int32_t market_id)
{
    std::fill(std::begin(candidates.count), std::end(candidates.count), 0);
    const Building &market = building_get(market_id);
    const StorageRecord &orders = building_storage(market);
    const CityRecord &city = city_current();
    for (int32_t i = 1; i <= storage_records_highest_in_use && i < MAX_STORAGE_RECORDS; i++) {
        const StorageRecord &s = storage_records[i];
        const int32_t id = s.building_id;
        if (!s.in_use || !building_id_valid(id))
            continue;
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !b.storage_flag || tile_distance(b, market) > SOURCE_RANGE)
            continue;
        if (b.type == BUILD_GRANARY || b.type == BUILD_GRANARY2) {
            // A granary has to share the market's road network; the yards below are not held to
            // this.
            if (scenario_record.granary_flag || b.rome < 1 || b.roadnet != market.roadnet)
                continue;
            for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++)
                if (b.granary.stock[food] > 0 && market_takes(market, orders, city, food))
                    add_candidate(food - 1, id, b);
        } else if (building_is_storage_yard(b.type)) {
            if (b.rome <= 0)
                continue;
            // Yards hand out food only while its trade state is 1 or 3; goods have no such
            // condition.
            for (int32_t food = RESOURCE_FOOD_FIRST; food <= RESOURCE_FOOD_LAST; food++)
                if (storage_yard_amount(id, food) > 0 && market_takes(market, orders, city, food) &&
                    (city.trade_state[food] == 1 || city.trade_state[food] == 3))
                    add_candidate(food - 1, id, b);
            for (int32_t entry : GOODS_ORDER) {
                const int32_t r = market_entry_resource(entry);
                if (storage_yard_amount(id, r) > 0 && market_takes(market, orders, city, r))
                    add_candidate(entry, id, b);
            }
        }
    }
}

// Demand slots count down; a good no house wants any more is not bought.
void count_down_demand(Building &market, int32_t sources[MARKET_ENTRIES])
{
    // A slot at 1 still counts for this call and drops to 0; the next call then removes the good,
    // until market_update_demand refills the slot. Foods have no demand slot and are not touched.
    for (int32_t i = 0; i < 4; i++) {
        if (market.links[i] > 0) {
            market.links[i]--;
            continue;
        }
        const int32_t entry = market_resource_entry(DEMAND_RESOURCES[i]);
        // Enough on its own when the sources are still to be looked up, as in
        // market_choose_purchase; market_buyer_find_sources has them already and passes its list
        // to be cleared too.
        candidates.count[entry] = 0;
        if (sources)
            sources[entry] = 0;
    }
}

bool any_candidate()
{
    for (int32_t n : candidates.count)
        if (n > 0)
            return true;
    return false;
}

// The candidate of the entry nearest by the route flood; its main part, 0 when none was reached.
int32_t nearest_source(int32_t entry)
{
    int32_t best = 0;
    int32_t best_distance = DISTANCE_NONE;
    for (int32_t i = 0; i < candidates.count[entry]; i++) {
        const int32_t d = route_distance_grid[candidates.tile[entry][i]];
        // Distance 0 marks a tile the flood did not reach. The strict comparison keeps the earlier
        // candidate on a tie.
        if (d > 0 && d < best_distance) {
            best_distance = d;
            best = candidates.building[entry][i];
        }
    }
    return best ? building_main_part(best) : 0;
}

void add_wanted(int32_t wanted[4], int32_t &n, int32_t entry)
{
    // The free slots have to hold -1, not 0, because 0 is a real entry and the duplicate test
    // would take it for one already listed.
    if (n < WANTED_SLOTS && !value_in_list_of_4(entry, wanted))
        wanted[n++] = entry;
}

// Produces two results: wanted, the entries worth buying on the trip with the empty ones first,
// and the source to walk to, which is returned. 0 means that no food is both needed and reachable.
int32_t choose_food(const Building &market, const int32_t sources[MARKET_ENTRIES], int32_t wanted[4])
{
    const int16_t *stock = market.market.stock;
    int32_t n = 0;
    const int32_t count = std::clamp(foods_list_count, 0, FOODS_LIST_MAX);
    for (int32_t i = 0; i < count; i++) {
        const int32_t e = market_resource_entry(foods_list[i]);
        if (e >= 0 && e < FIRST_GOODS_ENTRY && stock[e] == 0 && sources[e])
            add_wanted(wanted, n, e);
    }
    // Fills the remaining slots with foods running low; the empty ones from the first loop are met
    // again here and rejected as duplicates.
    for (int32_t i = 0; i < count; i++) {
        const int32_t e = market_resource_entry(foods_list[i]);
        if (e >= 0 && e < FIRST_GOODS_ENTRY && sources[e] && stock[e] < FOOD_WANTED_BELOW)
            add_wanted(wanted, n, e);
    }
    int32_t low = -1, last = -1;
    for (int32_t i = 0; i < count; i++) {
        const int32_t e = market_resource_entry(foods_list[i]);
        if (e < 0 || e >= FIRST_GOODS_ENTRY || !sources[e])
            continue;
        // An empty food ends the search, so the first one in foods_list wins, even over another
        // whose source is nearer.
        if (stock[e] == 0)
            return sources[e];
        if (stock[e] < FOOD_EMPTY_PRIORITY && (low < 0 || stock[e] < stock[low]))
            low = e;
        if (stock[e] < FOOD_WANTED_BELOW)
            last = e;
    }
    // With stocks of 300, 40 and 20 the source of the 20 is chosen. With 300 and 500 neither is
    // below 50, and the last in the list, the 500, decides.
    if (low >= 0)
        return sources[low];
    return last >= 0 ? sources[last] : 0;
}

// Works like choose_food with one lower limit of 100: the first empty good wins, else the lowest
// stock under the limit. Goods at 100 or more cause no trip.
int32_t choose_goods(const Building &market, const int32_t sources[MARKET_ENTRIES], int32_t wanted[4])
{
    const int16_t *stock = market.market.stock;
    int32_t n = 0;
    for (int32_t e : GOODS_ORDER)
        if (stock[e] == 0 && sources[e])
            add_wanted(wanted, n, e);
    for (int32_t e : GOODS_ORDER)
        if (sources[e] && stock[e] < GOODS_WANTED_BELOW)
            add_wanted(wanted, n, e);
    int32_t low = -1;
    for (int32_t e : GOODS_ORDER) {
        if (!sources[e])
            continue;
        if (stock[e] == 0)
            return sources[e];
        if (stock[e] < GOODS_WANTED_BELOW && (low < 0 || stock[e] < stock[low]))
            low = e;
    }
    return low >= 0 ? sources[low] : 0;
}

// The bands fall, so the first match is the right one: 80 % staffing meets 75 and gives a delay of
// 3. An unstaffed market gets -1, which stops its walkers.
int32_t girl_delay(int32_t percent)
{
    const int32_t bands[5] = {100, 75, 50, 25, 1};
    for (int32_t i = 0; i < 5; i++)
        if (percent >= bands[i])
            return GIRL_DELAYS[i];
    return -1;
}

// Tells whether the slot's figure is still alive and of a fitting type, and clears the slot when
// it is not. With check_home the figure must also belong to this market, which rules out an id now
// used by another one's walker.
bool slot_holds(int16_t &slot, int32_t type_a, int32_t type_b, int32_t market_id, bool check_home)
{
    if (slot > 0) {
        const Figure &f = *figure_get(slot);
        if (f.state == FIGURE_STATE_ALIVE && (f.type == type_a || f.type == type_b) &&
            (!check_home || f.home_building == market_id))
            return true;
    }
    slot = 0;
    return false;
}

// Places the figure on the tile in search_result_tile, a global that other searches overwrite, so
// callers have to put the market's road tile there first. Returns 0 when no figure could be
// created.
int32_t walker_at_road(Building &market, int32_t market_id, int32_t type, uint8_t action)
{
    const int32_t fid = figure_create(market.owner, type, search_result_tile.x, search_result_tile.y, 0);
    if (!fid)
        return 0;
    Figure &f = figure_array[fid];
    f.action_state = action;
    f.home_building = static_cast<int16_t>(market_id);
    return fid;
}

// Sends one buyer if the slot is free, the day is right and a purchase is worthwhile; kind 0 is
// for food, 1 for goods.
void send_buyer(Building &market, int32_t market_id, int16_t &slot, int32_t kind, bool *flooded)
{
    // An occupied slot is merely checked. If that frees it, the replacement is considered at the
    // next pass, not now.
    if (slot != 0) {
        slot_holds(slot, FIG_BUYER, FIG_GHOST, market_id, false);
        return;
    }
    // The eleventh market of the pass sends buyers on the days whose remainder by 8 is 3.
    if (game_day % BUYER_DAYS != market_counter % BUYER_DAYS)
        return;
    if (!map_road_access_for_building(market.x, market.y, market.size))
        return;
    // Kept because the market's tile is needed again after the purchase search, when the walker is
    // placed.
    const SearchResultTile road = search_result_tile;
    int32_t wanted[4] = {-1, -1, -1, -1};
    const int32_t source = market_choose_purchase(market_id, kind, wanted, flooded);
    search_result_tile = road;
    if (!source)
        return;
    const int32_t fid = walker_at_road(market, market_id, FIG_BUYER, BUYER_ACTION_TO_SOURCE);
    if (!fid)
        return;
    // Recorded at once, so the next pass finds the buyer and sends no second one.
    slot = static_cast<int16_t>(fid);
    Figure &f = figure_array[fid];
    f.destination_building = static_cast<int16_t>(source);
    f.home_sequence = market.creation_sequence;
    for (int32_t i = 0; i < WANTED_SLOTS; i++) {
        f.buyer_slots[i] = wanted[i];
        f.buyer_bought[i] = 0;
        f.buyer_sources[i] = 0;
    }
    f.buyer_visits = 0;
    const Building &s = building_get(source);
    // When the source's own size finds no road, a second try treats it as three tiles wide.
    if (map_road_access_for_building(s.x, s.y, s.size) || map_road_access_for_building(s.x, s.y, 3)) {
        f.destination_x = static_cast<int16_t>(search_result_tile.x);
        f.destination_y = static_cast<int16_t>(search_result_tile.y);
    } else {
        // With no road at the source, the buyer is set to return, with its own tile as the
        // destination.
        f.action_state = BUYER_ACTION_HOME;
        f.destination_x = f.tile_x;
        f.destination_y = f.tile_y;
    }
    search_result_tile = road;
}

} // namespace

bool building_is_market(int32_t type)
{
    return type == BUILD_MARKET || type == BUILD_MARKET2;
}

int32_t market_entry_resource(int32_t entry)
{
    return entry >= 0 && entry < MARKET_ENTRIES ? inventory_slot_resources[static_cast<size_t>(entry)] : 0;
}

int32_t market_resource_entry(int32_t r)
{
    return resource_inventory_slot(r);
}

// Refills the demand slots from inhabited houses in range. Slots are only raised here and run down
// in count_down_demand, so a good stays wanted for a while after the last house asking for it is
// gone.
void market_update_demand(int32_t market_id, int32_t range)
{
    Building &market = building_get(market_id);
    if (!building_id_valid(market_id))
        return;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &h = g_buildings[id];
        if (h.state != BUILDING_STATE_IN_USE || h.house_class == 0 || h.pop <= 0 ||
            tile_distance(h, market) > range)
            continue;
        // Looks one level ahead, so the goods a house needs to rise are bought before it rises:
        // level 5 reads row 6, and the top level 19 reads its own row.
        const int32_t level = std::min(house_level_of(h) + 1, HOUSE_LEVELS - 1);
        const HouseModel &next = house_model_get(level);
        const int32_t needs[4] = {next.pottery, next.luxury_goods, next.linen, next.beer};
        for (int32_t i = 0; i < 4; i++)
            if (needs[i] != 0)
                market.links[i] = MARKET_DEMAND_FULL;
    }
}

// Runs the whole decision for one buyer: collect sources, drop unwanted goods, find the nearest
// source per entry, then choose. It also counts the demand down, so calling it just to ask has an
// effect.
int32_t market_choose_purchase(int32_t market_id, int32_t kind, int32_t wanted[4], bool *flooded)
{
    for (int32_t i = 0; i < WANTED_SLOTS; i++)
        wanted[i] = -1;
    if (!building_id_valid(market_id))
        return 0;
    Building &market = g_buildings[market_id];
    gather(market_id);
    count_down_demand(market, nullptr);
    // The flood is the costly part: it is skipped when there is nothing to fetch, and the flag
    // lets the market's second buyer use the first one's distances.
    if (any_candidate() && !*flooded) {
        route_flood_from_tile(market.access_x, market.access_y);
        *flooded = true;
    }
    int32_t sources[MARKET_ENTRIES] = {};
    // An entry without candidates yields 0 without reading the distance grid, so a skipped flood
    // does no harm here.
    for (int32_t e = 0; e < MARKET_ENTRIES; e++)
        sources[e] = nearest_source(e);
    return kind == 0 ? choose_food(market, sources, wanted) : choose_goods(market, sources, wanted);
}

// The search for a buyer already under way: one source per entry, found by a route query per
// candidate list instead of the shared flood. Entries with nothing reachable stay 0.
void market_buyer_find_sources(int32_t figure_id, int32_t market_id, int32_t sources[MARKET_ENTRIES])
{
    std::fill(sources, sources + MARKET_ENTRIES, 0);
    if (!building_id_valid(market_id))
        return;
    gather(market_id);
    const Building &market = g_buildings[market_id];
    for (int32_t e = 0; e < MARKET_ENTRIES; e++) {
        if (candidates.count[e] == 0)
            continue;
        const int32_t index =
            route_nearest_usage1(market.access_x, market.access_y, candidates.tile[e], candidates.count[e]);
        // The route search counts from 1 so that 0 can mean none; hence the step back before
        // indexing.
        if (index > 0)
            sources[e] = building_main_part(candidates.building[e][index - 1]);
    }
    // The demand is counted down at the buyer's home building, not at the market_id passed in.
    const int32_t home = figure_get(figure_id)->home_building;
    if (building_id_valid(home))
        count_down_demand(g_buildings[home], sources);
}

// The largest single food stock, not the sum; 0 for a building that is not a market.
int32_t market_max_food_stock(int32_t building_id)
{
    if (building_id <= 0 || !building_is_market(building_get(building_id).type))
        return 0;
    const Building &b = building_get(building_id);
    int32_t best = 0;
    for (int32_t i = 0; i < foods_list_count && i < FOODS_LIST_MAX; i++) {
        const int32_t e = market_resource_entry(foods_list[i]);
        if (e >= 0 && e < FIRST_GOODS_ENTRY)
            best = std::max<int32_t>(best, b.market.stock[e]);
    }
    return best;
}

int32_t market_max_goods_stock(int32_t building_id)
{
    const Building &b = building_get(building_id);
    if (!building_is_market(b.type))
        return 0;
    int32_t best = 0;
    for (int32_t e : GOODS_ORDER)
        best = std::max<int32_t>(best, b.market.stock[e]);
    return best;
}

bool value_in_list_of_4(int32_t value, const int32_t list[4])
{
    return list[0] == value || list[1] == value || list[2] == value || list[3] == value;
}

// Changes no picture: it reports whether the market's tile has a desirability above 30, and 30
// itself is not enough. market_generate_walkers uses the answer to allow a second girl.
bool market_update_image(int32_t building_id)
{
    const Building &market = building_get(building_id);
    return market.grid_offset >= 0 && market.grid_offset < MAP_GRID_CELLS &&
           desirability_grid[market.grid_offset] > FANCY_DESIRABILITY;
}

// Has to be called before the pass's first market_generate_walkers, or the numbers run on and the
// buyers' days shift.
void market_pass_start()
{
    market_counter = 0;
}

// One market's daily step, in order: labour seeker, market girl or demand refresh, the two buyers,
// then the extra girl of a desirable market. Several early returns cut off all that follows.
void market_generate_walkers(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    Building &market = g_buildings[building_id];
    // Counted before the road and staffing tests, so a market that fails them does not shift the
    // buying days of those behind it.
    market_counter++;
    const bool fancy = market_update_image(building_id);
    if (market.acc <= 0)
        market.spawn_state = 2;
    if (!map_road_access_for_building(market.x, market.y, market.size))
        return;
    const SearchResultTile road = search_result_tile;
    if (market.acc <= SEEKER_THRESHOLD)
        building_labor_seeker_spawn(building_id);
    // Comes after the labour seeker, because an unstaffed market stops here and could otherwise
    // not look for workers.
    const int32_t delay = girl_delay(building_staffing_percent(market));
    if (delay < 0)
        return;
    int32_t total = 0;
    for (int32_t i = 0; i < foods_list_count && i < FOODS_LIST_MAX; i++) {
        const int32_t e = market_resource_entry(foods_list[i]);
        if (e >= 0 && e < FIRST_GOODS_ENTRY)
            total += market.market.stock[e];
    }
    for (int32_t e : GOODS_ORDER)
        total += market.market.stock[e];
    const bool girl_out = slot_holds(market.agent, FIG_MARKET_GIRL, FIG_MARKET_GIRL, building_id, true);
    // With the girl out or nothing to sell, the houses' demand is refreshed; an empty market must
    // get here, or it would not learn which goods to buy.
    if (girl_out || total == 0) {
        market_update_demand(building_id, DEMAND_RANGE);
    } else {
        market.spawn_counter++;
        // With a delay of 2 the counter passes at 3, so the girl leaves on the third step. The
        // return also holds back the buyers while she is waited for.
        if (market.spawn_counter <= delay)
            return;
        // Reset before the figure is created, so a failed creation waits out the full delay again.
        market.spawn_counter = 0;
        search_result_tile = road;
        const int32_t fid = walker_at_road(market, building_id, FIG_MARKET_GIRL, GIRL_ACTION);
        if (fid) {
            market.agent = static_cast<int16_t>(fid);
            figure_roam_start(fid);
        }
    }
    // Shared by both calls below, so one step floods the map at most once.
    bool flooded = false;
    send_buyer(market, building_id, market.second_agent, 0, &flooded);
    send_buyer(market, building_id, market.agent_4, 1, &flooded);
    if (!fancy)
        return;
    // In markets this slot holds the second girl. Her home is not checked, and while she is out no
    // other is sent.
    if (market.boat_id != 0) {
        slot_holds(market.boat_id, FIG_MARKET_GIRL, FIG_GHOST, building_id, false);
        return;
    }
    if (total == 0)
        return;
    // Restored because the buyers' searches may have moved it. This girl has no delay of her own
    // and leaves as soon as the slot is free and there is stock.
    search_result_tile = road;
    const int32_t fid = walker_at_road(market, building_id, FIG_MARKET_GIRL, GIRL_ACTION);
    if (fid) {
        market.boat_id = static_cast<int16_t>(fid);
        figure_roam_start(fid);
    }
}
