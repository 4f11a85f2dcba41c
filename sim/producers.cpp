// Producers and consumers: the producer, gatherer and lodge steps of the daily walker pass, the consumers'
// input counters, the searches for a consumer that takes a cart's load, and the deliveries into them.
#include "sim/producers.h"

#include "core/calc.h"
#include "core/random.h"
#include "figure/figure_monument_workers.h"
#include "figure/figure_roam.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "map/map_destinations.h"
#include "map/vegetation.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "scenario/tutorial.h"
#include "sim/building_upkeep.h"
#include "sim/city_finance.h"
#include "sim/city_records.h"
#include "sim/farm.h"
#include "sim/labor.h"
#include "sim/temple_complex.h"
#include "sim/walker_spawn.h"

#include <algorithm>

namespace
{

// Moves goods through the city's workplaces: raw sites, farms and workshops send out carts,
// gatherers and craftsmen, and the carts look for consumers and unload there.
// producer_generate_walkers picks one of three steps by building type; each first looks for a road
// tile, left in search_result_tile, where new walkers start. workshop_counters_update must run
// before the consumer searches, as it sets the storage_flag they test. A search that reserves a
// delivery raises a counter on the building, so later searches can see carts under way. The
// barracks has its own pair of functions for reserving and delivering.
constexpr int32_t CAPACITY_DEFAULT = 200;
constexpr int32_t CAPACITY_SMALL = 300;
constexpr int32_t CAPACITY_LARGE = 500;
// For buildings that should not turn a load away for lack of room. Gold does not use it: it goes
// straight to the treasury.
constexpr int32_t CAPACITY_UNLIMITED = 100000;
constexpr int32_t SEEKER_THRESHOLD = 50;
constexpr int32_t SEEKER_THRESHOLD_HUNTERS = 100;
constexpr int32_t CART_DIRECTION = 4;
constexpr uint8_t CART_ACTION_START = 8;
constexpr int16_t CART_START_WAIT = 30;
constexpr uint8_t WORKER_ACTION_SEARCH = 8;
constexpr uint8_t HUNTER_ACTION_IN_LODGE = 14;
constexpr uint8_t CRAFTSMAN_ACTION_START = 8;
constexpr uint8_t CARPENTER_ACTION_TO_WORK = 9;
constexpr int32_t LODGE_CRAFTSMEN_MAX = 4;
// Equals the largest number in GATHERERS, so a count above it cannot be right and is taken again
// from the figures.
constexpr int32_t GATHERERS_RECOUNT_ABOVE = 5;
// Size of the candidate arrays in both searches; consumers found beyond it are left out.
constexpr int32_t CANDIDATES_MAX = 500;
// The campaign row whose palace gold unlocks a tutorial stage.
constexpr int32_t TUTORIAL_GOLD_ROW = 4;
constexpr int32_t TUTORIAL_GOLD_STAGE = 4;
constexpr int32_t TUTORIAL_GOLD_AMOUNT = 500;

// Workers wanted by staffing band 100/75/50/25/1 %.
struct Bands {
    // Indexed by staffing_band: a reed farm wants 5 workers in the top band but 1 in the lowest,
    // while a hunting lodge wants none there.
    uint8_t by_band[5];
};

// One row per gathering building. A new row needs more than its numbers: gatherer_step also
// branches on the building type for shipping, mothballing and waiting times.
struct Gatherer {
    int16_t building_type;
    uint8_t worker_type;
    uint8_t resource;
    // Stock room set aside per worker: none is sent out unless this much would still fit for each
    // one.
    int16_t yield;
    Bands wanted;
    // The labour seeker goes out while acc is at or below this value.
    int32_t threshold;
    uint8_t action;
};

// clang-format off
constexpr Gatherer GATHERERS[] = {
    {BUILD_LUMBER_MILL,   FIG_LUMBERJACK,  RESOURCE_TIMBER, 25,  {{3, 2, 2, 1, 1}}, SEEKER_THRESHOLD,         WORKER_ACTION_SEARCH},
    {BUILD_REED_FARM,     FIG_REED_CUTTER, RESOURCE_REED,   50,  {{5, 4, 2, 1, 1}}, SEEKER_THRESHOLD,         WORKER_ACTION_SEARCH},
    {BUILD_HUNTING_LODGE, FIG_HUNTER,      RESOURCE_GAME,   100, {{3, 2, 1, 1, 0}}, SEEKER_THRESHOLD_HUNTERS, HUNTER_ACTION_IN_LODGE},
};
// clang-format on

struct Lodge {
    int16_t building_type;
    uint8_t craftsman_type;
    Bands wanted;
};

// clang-format off
constexpr Lodge LODGES[] = {
    {BUILD_CARPENTER_LODGE,  FIG_CARPENTER,   {{4, 3, 2, 1, 1}}},
    {BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, {{4, 3, 2, 1, 0}}},
    {BUILD_STONEMASON_LODGE, FIG_STONE_MASON, {{4, 3, 2, 1, 0}}},
};
// clang-format on

int32_t by_band(int32_t percent, const Bands &b)
{
    // A staffing too low for any band gives a negative index, which must be caught before the
    // table is read.
    const int32_t band = staffing_band(percent);
    return band < 0 ? 0 : b.by_band[band];
}

const Gatherer *gatherer_of(int32_t type)
{
    for (const Gatherer &g : GATHERERS)
        if (g.building_type == type)
            return &g;
    return nullptr;
}

const Lodge *lodge_of(int32_t type)
{
    for (const Lodge &l : LODGES)
        if (l.building_type == type)
            return &l;
    return nullptr;
}

// Whether some lodge's craftsmen are of this figure type.
bool is_craftsman(int32_t figure_type)
{
    for (const Lodge &l : LODGES)
        if (l.craftsman_type == figure_type)
            return true;
    return false;
}

// Range-checked, so an unknown resource number counts as not stockpiled. A stockpiled resource is
// kept from consumers: the searches return 0 for it.
bool stockpiled(int32_t r)
{
    return r > 0 && r < RESOURCE_COUNT && city_current().goods_stockpiled[r] != 0;
}

// Figure ids are used again, so a slot number alone proves nothing: type and home must match too.
// A stale slot is cleared on the way out, leaving it free for a new cart.
bool slot_busy(int16_t &slot, int32_t figure_type, int32_t building_id)
{
    if (slot > 0) {
        const Figure &f = *figure_get(slot);
        if (f.state != FIGURE_STATE_FREE && f.type == figure_type && f.home_building == building_id)
            return true;
    }
    slot = 0;
    return false;
}

// The shared opening of the producer steps: labour problem, road tile, labour seeker. False without a
// road tile.
bool opening_steps(Building &b, int32_t id, int32_t threshold)
{
    // Set before the road test, so a building without workers is marked even when it has no road.
    if (b.acc <= 0)
        b.spawn_state = 2;
    // Leaves the road tile in search_result_tile, from which the steps create their walkers.
    if (!map_road_access_for_building(b.x, b.y, b.size))
        return false;
    if (b.acc <= threshold)
        building_labor_seeker_spawn(id);
    return true;
}

// Expects the road tile in search_result_tile. The slot is written only on success, so after a
// failure the building counts as having no cart and can try again.
int32_t cart_create(Building &b, int32_t id, int16_t &slot, int32_t resource, int32_t load)
{
    const int32_t fid =
        figure_create(b.owner, FIG_CART, search_result_tile.x, search_result_tile.y, CART_DIRECTION);
    if (!fid)
        return 0;
    Figure &f = figure_array[fid];
    f.action_state = CART_ACTION_START;
    f.load_amount = static_cast<int16_t>(load);
    f.resource = static_cast<uint8_t>(resource);
    f.home_building = static_cast<int16_t>(id);
    f.wait_ticks = CART_START_WAIT;
    slot = static_cast<int16_t>(fid);
    return fid;
}

void producer_step(Building &b, int32_t id)
{
    // The order matters: the labour steps run even while the cart is away, but no new output is
    // taken until it is gone.
    if (!opening_steps(b, id, SEEKER_THRESHOLD) || slot_busy(b.agent, FIG_CART, id))
        return;
    int32_t amount = 0;
    const bool farm = building_type_is_farm(b.type);
    if (farm) {
        // A farm's load is whatever the harvest gives; other producers hand over exactly one full
        // load when their output is ready.
        amount = farm_harvest(id);
    } else if (industry_output_ready(id)) {
        amount = RESOURCE_LOAD;
    }
    if (amount <= 0)
        return;
    industry_output_taken(id);
    // The road tile is saved and put back because creating a cart may overwrite the shared result,
    // and the straw cart must start from the same tile.
    const SearchResultTile road = search_result_tile;
    cart_create(b, id, b.agent, b.output_resource, amount);
    search_result_tile = road;
    // Straw is a by-product with its own slot and always a full load, whatever the size of the
    // wheat harvest.
    if (b.type == BUILD_WHEAT_FARM && city_current().resource_mothballed[RESOURCE_STRAW] == 0)
        cart_create(b, id, b.agent_4, RESOURCE_STRAW, RESOURCE_LOAD);
}

bool vegetation_within_reach(int32_t type)
{
    if (type == BUILD_LUMBER_MILL)
        return trees_reachable != 0;
    if (type == BUILD_REED_FARM)
        return reeds_reachable != 0;
    return true;
}

void gatherer_step(Building &b, int32_t id, const Gatherer &g)
{
    if (!opening_steps(b, id, g.threshold))
        return;
    // A hunting lodge keeps working when its industry is mothballed; the other gatherers stop
    // here, after the labour steps.
    if (b.type != BUILD_HUNTING_LODGE && building_industry_is_mothballed(id))
        return;
    const int32_t road_x = search_result_tile.x, road_y = search_result_tile.y;
    // A lumber mill waits for a full load, a reed farm for more than half of one, and a hunting
    // lodge ships anything it has.
    const bool ships = b.type == BUILD_LUMBER_MILL ? b.goods >= RESOURCE_LOAD
                       : b.type == BUILD_REED_FARM ? b.goods > RESOURCE_LOAD / 2
                                                   : b.goods > 0;
    // The cart comes before the workers: the goods it removes make room, which decides how many
    // workers are wanted below.
    if (!slot_busy(b.agent, FIG_CART, id) && ships) {
        // A cart takes what the building holds, up to one load: never more than is there.
        int32_t load = std::min<int32_t>(RESOURCE_LOAD, b.goods);
        b.goods = static_cast<int16_t>(b.goods - load);
        b.output_resource = g.resource;
        if (b.type == BUILD_HUNTING_LODGE) {
            // Counts the game that left the lodge. The doubling comes afterwards and changes only
            // what the cart carries, not the lodge's stock or this total.
            city_current().game_shipped += load;
            if (city_temple_complex_has_addon(GOD_OSIRIS, 2))
                load *= 2;
        }
        cart_create(b, id, b.agent, g.resource, load);
        search_result_tile.x = road_x;
        search_result_tile.y = road_y;
    }
    int32_t wanted = by_band(building_staffing_percent(b), g.wanted);
    const int32_t room = std::max(0, GATHERER_STOCK_MAX - b.goods);
    // A worker goes out only if his goods will fit. With room for 120, a fully staffed reed farm
    // wants min(5, 120 / 50) = 2 cutters; with room for 60, a hunting lodge wants 60 / 100 = 0
    // hunters.
    wanted = std::min(wanted, room / g.yield);
    if (b.shows > GATHERERS_RECOUNT_ABOVE)
        b.shows = static_cast<uint8_t>(figures_count_at_home(id, g.worker_type));
    if (b.shows >= wanted || !vegetation_within_reach(b.type))
        return;
    b.spawn_counter = 0;
    // Fills up to the wanted number in one call. If no figure can be created it stops, and shows
    // stays correct because it is raised per walker.
    while (b.shows < wanted) {
        const int32_t fid = figure_create(b.owner, g.worker_type, road_x, road_y, 0);
        if (!fid)
            return;
        Figure &f = figure_array[fid];
        f.action_state = g.action;
        f.home_building = static_cast<int16_t>(id);
        random_generate();
        // Waits of 0 to 31 ticks for hunters and 0 to 29 for the others spread out workers created
        // in the same call.
        f.wait_ticks = static_cast<int16_t>(b.type == BUILD_HUNTING_LODGE ? random_state.random_a_15 & 31
                                                                          : random_state.random_a_15 % 30);
        b.shows++;
    }
}

// Sends at most one craftsman per call, unlike gatherer_step, so a lodge that wants four needs
// several calls.
void lodge_step(Building &b, int32_t id, const Lodge &l)
{
    if (!opening_steps(b, id, SEEKER_THRESHOLD))
        return;
    const int32_t wanted = by_band(building_staffing_percent(b), l.wanted);
    if (b.shows >= wanted)
        return;
    b.spawn_counter = 0;
    // Only the carpenter lodge waits for finished production here; the other two send a craftsman
    // as soon as one is wanted.
    if (b.type == BUILD_CARPENTER_LODGE && b.production_progress < PRODUCTION_READY_WITH_INPUT)
        return;
    const int32_t fid =
        figure_create(b.owner, l.craftsman_type, search_result_tile.x, search_result_tile.y, 0);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    f.action_state = CRAFTSMAN_ACTION_START;
    f.home_building = static_cast<int16_t>(id);
    f.wait_ticks = 0;
    figure_roam_start(fid);
    f.roam_counter = 0;
    b.shows++;
    if (b.type == BUILD_STONEMASON_LODGE) {
        b.production_progress = 0;
    } else if (b.type == BUILD_BRICKLAYER_LODGE) {
        b.production_progress = 0;
        // The whole stock is used up by one craftsman, whatever amount had gathered.
        b.goods = 0;
    } else if (carpenter_find_work(fid)) {
        f.action_state = CARPENTER_ACTION_TO_WORK;
        // The roaming started above is replaced by a trip to the work found, so its route is
        // released first. Progress and goods are spent only in this case.
        figure_route_free(fid);
        b.production_progress = 0;
        b.goods = 0;
    } else {
        // Without work the carpenter is put in the same state as a surplus craftsman in
        // lodges_recount_craftsmen. The lodge keeps its goods and progress for a later try.
        f.draw_apart = 1;
        f.action_state = 4;
    }
}

// The two ranges depend on the numeric order of the building types, so a type inserted between
// their ends becomes a producer. Gatherers and lodges are sorted out before this test.
bool is_producer(int32_t type)
{
    return (type >= BUILD_BARLEY_FARM && type <= BUILD_SPECIAL_QUARRY) ||
           (type >= BUILD_CLAY_PIT && type <= BUILD_POTTERY_WORKSHOP) || type == BUILD_GOLD_MINE ||
           type == BUILD_GEM_MINE || type == BUILD_MEAT_FARM || type == BUILD_FIGS_FARM ||
           type == BUILD_PAPYRUS_WORKSHOP || type == BUILD_BRICK_MAKER || type == BUILD_CHARIOT_BUILDER ||
           type == BUILD_GRANITE_QUARRY || type == BUILD_COPPER_MINE || type == BUILD_SANDSTONE_QUARRY;
}

// Which input of the consumer r feeds: 2 the second, 1 the first, 0 none.
int32_t matching_input(const Building &b, int32_t code)
{
    // The empty code is refused first; otherwise it would match a consumer whose unused input
    // field holds the same value.
    if (code == INPUT_CODE_NONE)
        return 0;
    if (b.input_2 == code)
        return 2;
    return b.sub_type == code ? 1 : 0;
}

// tiles and ids run in parallel. The route search answers with a position counted from 1, hence
// the - 1, and 0 when no candidate can be reached.
int32_t nearest_by_route(int32_t figure_id, const int32_t *tiles, const int32_t *ids, int32_t count)
{
    if (count <= 0)
        return 0;
    const int32_t index = figure_route_compute_to_any(figure_id, tiles, count);
    return index > 0 ? ids[index - 1] : 0;
}

} // namespace

bool building_is_consumer(int32_t type)
{
    if (type >= BUILD_BREWERY && type <= BUILD_POTTERY_WORKSHOP)
        return true;
    switch (type) {
    case BUILD_SENET_HOUSE:
    case BUILD_MORTUARY:
    case BUILD_SCHOOL:
    case BUILD_LIBRARY:
    case BUILD_SHIPYARD:
    case BUILD_CARPENTER_LODGE:
    case BUILD_BRICKLAYER_LODGE:
    case BUILD_PALACE1:
    case BUILD_PALACE2:
    case BUILD_PALACE3:
    case BUILD_MEAT_FARM:
    case BUILD_PAPYRUS_WORKSHOP:
    case BUILD_BRICK_MAKER:
    case BUILD_CHARIOT_BUILDER:
        return true;
    default:
        return false;
    }
}

// The limit holds for each input separately: a building with two inputs can store this much of
// both.
int32_t building_input_capacity(int32_t type)
{
    switch (type) {
    case BUILD_SENET_HOUSE:
    case BUILD_SCHOOL:
        return CAPACITY_SMALL;
    case BUILD_MORTUARY:
    case BUILD_LIBRARY:
        return CAPACITY_LARGE;
    case BUILD_SENATE1:
    case BUILD_SENATE2:
    case BUILD_FORUM1:
    case BUILD_FORUM2:
    case BUILD_COURTHOUSE:
    case BUILD_PALACE1:
    case BUILD_PALACE2:
    case BUILD_PALACE3:
        return CAPACITY_UNLIMITED;
    default:
        return CAPACITY_DEFAULT;
    }
}

void workshops_update()
{
    workshop_counters_update(current_city_index);
}

void workshop_counters_update(int32_t city)
{
    CityRecord &c = city_record_get(city);
    for (int32_t code = 0; code < INPUT_CODE_COUNT; code++) {
        c.input_stock[code] = 0;
        c.input_wanted[code] = 0;
    }
    // Adds one input of one building. An overfull input wants nothing rather than reducing what
    // others want: stocks of 50 and 230 at capacity 200 give stock 280 and wanted 150.
    const auto count = [&c](int32_t code, int32_t stock, int32_t capacity) {
        if (code <= INPUT_CODE_NONE || code >= INPUT_CODE_COUNT)
            return;
        c.input_stock[code] = static_cast<int16_t>(c.input_stock[code] + stock);
        c.input_wanted[code] = static_cast<int16_t>(c.input_wanted[code] + std::max(0, capacity - stock));
    };
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !building_is_consumer(b.type))
            continue;
        // Refreshed for every consumer in use, and a building without a road is left out of the
        // sums: no cart could reach it.
        b.storage_flag = map_road_access_for_building(b.x, b.y, b.size) ? 1 : 0;
        if (!b.storage_flag)
            continue;
        const int32_t capacity = building_input_capacity(b.type);
        count(b.sub_type, b.goods, capacity);
        count(b.input_2, b.second_input_stock, capacity);
    }
}

// Picks the emptiest consumer on the cart's road network and the nearest by route among equals.
// Success raises a delivery counter on that building, so call it only for a cart that will really
// go.
int32_t workshop_find_with_room_for_raw(int32_t figure_id, int32_t r, int32_t road_network)
{
    const int32_t code = resource_to_input_code(r);
    if (stockpiled(r) || code == INPUT_CODE_NONE)
        return 0;
    // Static storage is filled anew by each call, so the function must not be entered again while
    // it runs.
    static int32_t tiles[CANDIDATES_MAX];
    static int32_t ids[CANDIDATES_MAX];
    int32_t count = 0;
    int32_t best_stock = 0, best_loads = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !building_is_consumer(b.type) ||
            building_industry_is_mothballed(id) || !b.storage_flag || b.rome <= 0 ||
            b.roadnet != road_network)
            continue;
        const int32_t input = matching_input(b, code);
        if (!input || (building_is_palace(id) && b.employees <= 0))
            continue;
        const int32_t capacity = building_input_capacity(b.type);
        const int32_t stock = input == 2 ? b.second_input_stock : b.goods;
        const int32_t loads = input == 2 ? b.deliveries_2 : b.deliveries;
        // A full load must fit now, and carts already under way must leave some room. With loads
        // of 100 and capacity 200, stock 50 and one cart leaves 50 and is accepted; stock 100 and
        // one cart leaves 0 and is not.
        if (capacity < stock + RESOURCE_LOAD || (loads > 0 && capacity - RESOURCE_LOAD * loads - stock < 1))
            continue;
        const int32_t offset = map_grid_offset_checked(b.access_x, b.access_y);
        if (offset < 0)
            continue;
        // A lower stock wins only if no more carts are heading there. After a best of stock 100
        // with no cart, stock 0 with one cart is passed over, while stock 0 with none starts the
        // list again.
        if (count == 0 || (stock < best_stock && loads <= best_loads)) {
            count = 0;
            best_stock = stock;
            best_loads = loads;
        } else if (stock != best_stock || loads > best_loads || count >= CANDIDATES_MAX) {
            continue;
        }
        tiles[count] = offset;
        ids[count] = id;
        count++;
    }
    const int32_t chosen = nearest_by_route(figure_id, tiles, ids, count);
    if (!chosen)
        return 0;
    Building &b = g_buildings[chosen];
    // The cart is sent to the road tile of the chosen building, which replaces any earlier search
    // result.
    search_result_tile.x = b.access_x;
    search_result_tile.y = b.access_y;
    if (b.type == BUILD_BRICK_MAKER && matching_input(b, code) == 2)
        b.deliveries_2++;
    else
        b.deliveries++;
    return chosen;
}

// A looser search than workshop_find_with_room_for_raw: it ignores room, mothballing and palace
// staff, looks at the first input only, and reserves nothing. The nearest match by route wins.
int32_t workshop_find_any_for_raw(int32_t figure_id, int32_t r, int32_t road_network)
{
    const int32_t code = resource_to_input_code(r);
    if (stockpiled(r) || code == INPUT_CODE_NONE)
        return 0;
    static int32_t tiles[CANDIDATES_MAX];
    static int32_t ids[CANDIDATES_MAX];
    int32_t count = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS && count < CANDIDATES_MAX; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !building_is_consumer(b.type) || !b.storage_flag ||
            b.rome <= 0 || b.roadnet != road_network || b.sub_type != code)
            continue;
        // The road tile: a cart's road search never steps onto the building itself.
        const int32_t offset = map_grid_offset_checked(b.access_x, b.access_y);
        if (offset < 0)
            continue;
        tiles[count] = offset;
        ids[count] = id;
        count++;
    }
    const int32_t chosen = nearest_by_route(figure_id, tiles, ids, count);
    if (!chosen)
        return 0;
    search_result_tile.x = g_buildings[chosen].access_x;
    search_result_tile.y = g_buildings[chosen].access_y;
    return chosen;
}

// Reserves one load of weapons or chariots for the barracks. It answers only while the city has a
// legion and the barracks has workers; unique_building_deliver takes the reservation back.
int32_t unique_building_reserve_delivery(int32_t r, int32_t road_network)
{
    if ((r != RESOURCE_WEAPONS && r != RESOURCE_CHARIOTS) || stockpiled(r) || formation_legion_count <= 0)
        return 0;
    const int32_t id = city_current().barracks_id;
    if (!building_id_valid(id))
        return 0;
    Building &b = g_buildings[id];
    if (b.state != BUILDING_STATE_IN_USE || b.type != BUILD_BARRACKS || b.employees <= 0)
        return 0;
    const int32_t input = matching_input(b, resource_to_input_code(r));
    if (!input)
        return 0;
    const int32_t capacity = building_input_capacity(b.type);
    const int32_t stock = input == 2 ? b.second_input_stock : b.goods;
    const int32_t loads = input == 2 ? b.deliveries_2 : b.deliveries;
    // Any free space is enough when no cart is under way, even less than a full load; the rest
    // stays with the cart at delivery.
    if (stock >= capacity || (loads > 0 && capacity - RESOURCE_LOAD * loads - stock < 1))
        return 0;
    // Done last because it also leaves the barracks' road tile in search_result_tile for the
    // caller. The counters are raised only once nothing more can fail.
    if (!map_road_access_for_building(b.x, b.y, b.size) || b.roadnet != road_network)
        return 0;
    if (input == 2)
        b.deliveries_2++;
    else
        b.deliveries++;
    return id;
}

// Returns the amount accepted, which may be less than offered: stock 150 at capacity 200 takes 50
// out of 100. The caller has to keep the rest.
int32_t building_deliver_goods(int32_t building_id, int32_t amount, int32_t r)
{
    if (building_id < 1 || !building_id_valid(building_id) || amount <= 0)
        return 0;
    Building &b = g_buildings[building_id];
    if (!building_is_consumer(b.type))
        return 0;
    if (r == RESOURCE_GOLD) {
        if (!building_is_palace(building_id))
            return 0;
        CityRecord &c = city_record_get(b.owner);
        // Added in 64 bits and then limited to the 32-bit range, so a very full treasury stays at
        // its maximum instead of turning negative.
        c.treasury = calc_saturate_i32(int64_t{c.treasury} + amount);
        const int32_t gold = city_gold_delivered(amount);
        const MissionUnlock &row = mission_unlock_table[TUTORIAL_GOLD_ROW];
        // Applies only to the campaign mission named by the table row, and the flag test keeps the
        // stage from being unlocked twice.
        if (!settings_record.custom_map_flag && settings_record.campaign_mission == row.mission &&
            !tutorial_flags[TUTORIAL_GOLD_STAGE] && gold >= TUTORIAL_GOLD_AMOUNT)
            tutorial_stage_unlock(TUTORIAL_GOLD_STAGE);
        return amount;
    }
    const int32_t code = resource_to_input_code(r);
    const int32_t capacity = building_input_capacity(b.type);
    int16_t *stock = nullptr;
    if (code != INPUT_CODE_NONE && b.sub_type == code)
        stock = &b.goods;
    else if (code != INPUT_CODE_NONE && b.input_2 == code)
        stock = &b.second_input_stock;
    // Either the building does not use this resource or its store is full; both answer 0, so the
    // caller cannot tell them apart.
    if (!stock || *stock >= capacity)
        return 0;
    const int32_t taken = std::min(amount, capacity - *stock);
    *stock = static_cast<int16_t>(*stock + taken);
    return taken;
}

int32_t unique_building_deliver(int32_t building_id, int32_t amount, int32_t r)
{
    // A missing barracks takes nothing: answering 1 would let a cart count a unit as delivered.
    if (building_id < 1 || !building_id_valid(building_id) || amount <= 0)
        return 0;
    Building &b = g_buildings[building_id];
    if (b.type != BUILD_BARRACKS)
        return 0;
    // Everything other than weapons is booked as the second input, so callers must pass only
    // weapons or chariots.
    const bool weapons = r == RESOURCE_WEAPONS;
    int16_t &stock = weapons ? b.goods : b.second_input_stock;
    int16_t &loads = weapons ? b.deliveries : b.deliveries_2;
    const int32_t capacity = building_input_capacity(b.type);
    if (stock >= capacity)
        return 0;
    const int32_t taken = std::min(amount, capacity - stock);
    stock = static_cast<int16_t>(stock + taken);
    // One reservation is released per accepted call, even when only part of the load fitted.
    loads = static_cast<int16_t>(loads - 1);
    return taken;
}

// The counts are cleared for every lodge before any figure is counted, because a lodge's craftsmen
// are scattered over the whole figure array.
void lodges_recount_craftsmen()
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++)
        if (lodge_of(g_buildings[id].type))
            g_buildings[id].shows = 0;
    for (int32_t fid = 1; fid < MAX_FIGURES; fid++) {
        Figure &f = figure_array[fid];
        // Only a craftsman can count for his lodge: the others' homes are not read.
        if (f.state == FIGURE_STATE_FREE || !is_craftsman(f.type) || !building_id_valid(f.home_building))
            continue;
        Building &lodge = g_buildings[f.home_building];
        const Lodge *l = lodge_of(lodge.type);
        // The craftsman must suit the lodge: a home id can by now belong to a lodge of another
        // kind.
        if (!l || l->craftsman_type != f.type)
            continue;
        lodge.shows++;
        // The first four by figure id stay, and a fifth is sent away. He is still included in
        // shows until the next recount, so lodge_step creates no replacement meanwhile.
        if (lodge.shows > LODGE_CRAFTSMEN_MAX) {
            f.action_state = 4;
            f.draw_apart = 1;
            f.wait_ticks = 0;
        }
    }
}

void producer_generate_walkers(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    Building &b = g_buildings[building_id];
    // The tables are asked before is_producer, so a gatherer or lodge gets its own step even if
    // its type lies inside a producer range. Other types do nothing.
    if (const Gatherer *g = gatherer_of(b.type))
        gatherer_step(b, building_id, *g);
    else if (const Lodge *l = lodge_of(b.type))
        lodge_step(b, building_id, *l);
    else if (is_producer(b.type))
        producer_step(b, building_id);
}
