// The market buyer and its porters: the buyer walks to up to three sources and buys what its market lacks
// in loads of up to 100 units, one porter each; the porters follow it home and hand their loads to the
// market once the buyer is gone.
#include "figure/figure_market_buyer.h"

#include "core/calc.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "sim/granary.h"
#include "sim/market.h"
#include "sim/storage_yard.h"

#include <algorithm>

namespace
{

// Number of buyer_slots entries one buyer works through. It also bounds the writes to
// buyer_sources in buyer_at_source.
constexpr int32_t WANTED = 4;
// Market entries below this one are foods, the rest are goods. An entry is not a resource number;
// market_entry_resource converts it.
constexpr int32_t FIRST_GOODS_ENTRY = 8;
// Stock levels a buyer fills its market up to, less what it has already bought on the trip.
constexpr int32_t CAP_GOODS = 400;
constexpr int32_t CAP_FIRST_FOOD = 800;
constexpr int32_t CAP_OTHER_FOOD = 600;
constexpr int32_t LOADS_FOOD_MAX = 8;
constexpr int32_t LOADS_GOODS_MAX = 4;
// Must not be less than LOADS_FOOD_MAX: one purchase makes a chain of up to 8 porters, and the
// last needs 8 links to reach the buyer.
constexpr int32_t LEADER_LINKS_MAX = 8;
// The corpse images follow the walking ones: 12 frames of 8 directions make 96.
constexpr int32_t PORTER_CORPSE_OFFSET = 96;
constexpr int16_t FERRY_CHECK_TICKS = 100;

bool is_goods_entry(int32_t entry)
{
    return entry >= FIRST_GOODS_ENTRY && entry < MARKET_ENTRIES;
}

// Entry 0 gets 800, entries 1 to 7 get 600 and goods get 400.
int32_t buying_cap(int32_t entry)
{
    if (is_goods_entry(entry))
        return CAP_GOODS;
    return entry == 0 ? CAP_FIRST_FOOD : CAP_OTHER_FOOD;
}

// The source's stock of r: a granary's food entry or a storage yard's amount.
int32_t source_stock(int32_t source_id, int32_t r, bool food)
{
    const Building &s = building_get(source_id);
    if (food && (s.type == BUILD_GRANARY || s.type == BUILD_GRANARY2))
        return s.granary.stock[r];
    return storage_yard_amount(source_id, r);
}

// Loads the source can give: one for any stock below 200, else a load a hundred, up to the slot's most.
int32_t loads_available(int32_t stock, bool food)
{
    if (stock <= 0)
        return 0;
    return std::clamp(stock / RESOURCE_LOAD, 1, food ? LOADS_FOOD_MAX : LOADS_GOODS_MAX);
}

// Works from any state. The route is freed because it leads to the old destination, not to the
// source_x, source_y tile set here.
void turn_home(int32_t id, Figure &f)
{
    f.action_state = BUYER_ACTION_GOING_HOME;
    f.destination_x = f.source_x;
    f.destination_y = f.source_y;
    figure_route_free(id);
}

// Makes one porter on the buyer's tile, or returns 0 when no figure could be created. The home
// sequence is copied along with the building id so that porter_deliver can tell whether the id
// still means the same market.
int32_t porter_create(const Figure &buyer, int32_t leader, int32_t entry, int32_t amount)
{
    const int32_t pid = figure_create(buyer.owner, FIG_GRANARY_BOY, buyer.tile_x, buyer.tile_y, 0);
    if (!pid)
        return 0;
    Figure &p = figure_array[pid];
    p.action_state = BUYER_ACTION_TO_SOURCE;
    p.leader_figure = static_cast<int16_t>(leader);
    p.home_building = buyer.home_building;
    p.home_sequence = buyer.home_sequence;
    p.cart_kind = static_cast<uint8_t>(entry);
    p.load_amount = static_cast<int16_t>(amount);
    return pid;
}

// Buys the wanted entry at index i: what the source holds, up to the loads wanted; one porter a load.
void buy_entry(int32_t buyer_id, int32_t source_id, int32_t i)
{
    Figure &f = figure_array[buyer_id];
    const int32_t entry = f.buyer_slots[i];
    const int32_t r = market_entry_resource(entry);
    const bool food = !is_goods_entry(entry);
    if (r == 0 || city_current().goods_stockpiled[r] != 0)
        return;
    const Building &market = building_get(f.home_building);
    // Purchases still on the road count as stock, so a second source only fills what is left. With
    // a cap of 600, a stock of 250 and 100 bought, the need is 250.
    const int32_t need = buying_cap(entry) - market.market.stock[entry] - f.buyer_bought[i];
    if (need < 1)
        return;
    const int32_t stock = source_stock(source_id, r, food);
    // The need is rounded up by adding a load, so the market may end above its cap: a need of 250
    // asks for 3 loads, and so does one of 200. The source's own limit then applies.
    const int32_t loads = std::max(0, std::min(need / RESOURCE_LOAD + 1, loads_available(stock, food)));
    if (loads == 0)
        return;
    const int32_t wanted = loads * RESOURCE_LOAD;
    // Must make the same choice as source_stock, so that the goods leave the stock that was
    // counted.
    const bool granary = food && (building_get(source_id).type == BUILD_GRANARY ||
                                  building_get(source_id).type == BUILD_GRANARY2);
    const int32_t missing = granary ? granary_remove_food(f.owner, source_id, r, wanted)
                                    : storage_yard_remove_resource(f.owner, source_id, r, wanted);
    // Only what the source had is bought and carried: a short stock makes a short last load.
    int32_t taken = wanted - missing;
    f.buyer_bought[i] = calc_saturate_i32(int64_t{f.buyer_bought[i]} + taken);
    // The first porter follows the buyer and each later one follows the porter before it. A
    // purchase of 200 gives two porters of 100 in a row, and a purchase of 50 gives one porter
    // carrying 50. Every entry bought starts a new chain at the buyer.
    int32_t leader = buyer_id;
    while (taken > 0) {
        const int32_t amount = std::min(taken, RESOURCE_LOAD);
        const int32_t pid = porter_create(figure_array[buyer_id], leader, entry, amount);
        if (!pid)
            break;
        leader = pid;
        taken -= amount;
    }
}

// The source of the slot with the largest need of a load or more whose best source is a building; false
// when no slot has one.
bool go_to_best_source(int32_t buyer_id, int32_t market_id, bool food_seen)
{
    const Figure &f = figure_array[buyer_id];
    const Building &market = building_get(market_id);
    // Slots without a valid entry keep a need of 0 and can't be picked below, so buyer_slots[best]
    // is a valid index into sources.
    int32_t need[WANTED] = {};
    for (int32_t i = 0; i < WANTED; i++) {
        const int32_t entry = f.buyer_slots[i];
        if (entry < 0 || entry >= MARKET_ENTRIES)
            continue;
        // One flag picks the cap for all slots, so this relies on the slots holding only foods or
        // only goods.
        const int32_t cap = food_seen ? (entry == 0 ? CAP_FIRST_FOOD : CAP_OTHER_FOOD) : CAP_GOODS;
        need[i] = cap - market.market.stock[entry] - f.buyer_bought[i];
    }
    int32_t sources[MARKET_ENTRIES];
    market_buyer_find_sources(buyer_id, market_id, sources);
    // Compares needs in whole loads, and a tie goes to the lower slot. Needs of 350, 420, 480 and
    // 90 count as 3, 4, 4 and 0, so the second slot is tried first. A slot without a source has
    // its need set to 0, which guarantees that the loop ends.
    while (true) {
        int32_t best = -1;
        for (int32_t i = 0; i < WANTED; i++)
            if (need[i] / RESOURCE_LOAD >= 1 &&
                (best < 0 || need[i] / RESOURCE_LOAD > need[best] / RESOURCE_LOAD))
                best = i;
        if (best < 0)
            return false;
        const int32_t source = sources[f.buyer_slots[best]];
        if (building_id_valid(source)) {
            buyer_go_to_source(buyer_id, source);
            return true;
        }
        need[best] = 0;
    }
}

// Expects buyer_visits to include the source just visited. Ends with the buyer on its way to
// another source, on its way home, or dead.
void choose_next_source(int32_t buyer_id, int32_t market_id, bool food_seen)
{
    Figure &f = figure_array[buyer_id];
    if (f.buyer_visits < BUYER_SOURCES_MAX && go_to_best_source(buyer_id, market_id, food_seen))
        return;
    // No next source: home with what was bought, or gone when nothing was.
    bool bought = false;
    for (int32_t amount : f.buyer_bought)
        bought = bought || amount > 0;
    if (bought)
        turn_home(buyer_id, f);
    else
        f.state = FIGURE_STATE_DEAD;
}

// The market must be in use and hold this figure's id in one of its two agent fields.
bool buyer_named_by_market(int32_t id, const Figure &f)
{
    if (!building_id_valid(f.home_building))
        return false;
    const Building &m = g_buildings[f.home_building];
    return m.state == BUILDING_STATE_IN_USE && (m.second_agent == id || m.agent_4 == id);
}

// Shows the standing frame and asks about the ferry only once every 101 ticks. The next action
// starts when the figure no longer waits for one.
void ferry_wait(int32_t id, Figure &f, uint8_t next)
{
    f.anim_frame = 0;
    f.wait_ticks++;
    if (f.wait_ticks > FERRY_CHECK_TICKS) {
        f.wait_ticks = 0;
        if (!figure_is_waiting_for_ferry(id))
            f.action_state = next;
    }
}

// The porter hands its load to its market, unless the market is gone or its id now names another building.
void porter_deliver(const Figure &p)
{
    if (!building_id_valid(p.home_building))
        return;
    Building &m = g_buildings[p.home_building];
    // The sequence check catches an id reused by a newer building, even another market. The load
    // is then dropped.
    if (m.state != BUILDING_STATE_IN_USE || !building_is_market(m.type) ||
        m.creation_sequence != p.home_sequence || p.cart_kind >= MARKET_ENTRIES)
        return;
    int16_t &stock = m.market.stock[p.cart_kind];
    // The sum is made in 32 bits and held at INT16_MAX, since the stock field is 16 bits wide.
    stock = static_cast<int16_t>(std::min<int32_t>(stock + p.load_amount, INT16_MAX));
}

} // namespace

// Stores the source in destination_building, from where market_buyer_action passes it to
// buyer_at_source on arrival.
void buyer_go_to_source(int32_t buyer_id, int32_t source_id)
{
    Figure &f = *figure_get(buyer_id);
    const Building &s = building_get(source_id);
    f.action_state = BUYER_ACTION_TO_SOURCE;
    f.destination_building = static_cast<int16_t>(source_id);
    // The direction may still hold the arrival code of the leg that just ended.
    f.direction = 0;
    figure_route_free(buyer_id);
    // Tries the building's own size first, then a size of 3. The search that succeeds leaves its
    // road tile in search_result_tile, so that must be read before another search runs.
    if (map_road_access_for_building(s.x, s.y, s.size) || map_road_access_for_building(s.x, s.y, 3)) {
        f.destination_x = static_cast<int16_t>(search_result_tile.x);
        f.destination_y = static_cast<int16_t>(search_result_tile.y);
    } else {
        turn_home(buyer_id, f);
    }
}

// Buys for every valid slot before choosing where to go next, because the choice depends on the
// updated buyer_bought and buyer_visits.
void buyer_at_source(int32_t buyer_id, int32_t market_id, int32_t source_id)
{
    Figure &f = *figure_get(buyer_id);
    bool food_seen = false;
    for (int32_t i = 0; i < WANTED; i++) {
        const int32_t entry = f.buyer_slots[i];
        if (entry < 0 || entry >= MARKET_ENTRIES)
            continue;
        food_seen = food_seen || !is_goods_entry(entry);
        buy_entry(buyer_id, source_id, i);
    }
    if (f.buyer_visits < WANTED)
        f.buyer_sources[f.buyer_visits] = source_id;
    f.buyer_visits++;
    choose_next_source(buyer_id, market_id, food_seen);
}

// Follows leader_figure from porter to porter up to the buyer. Returns 0 when the chain breaks or
// is longer than the link limit, which also stops the search if the links form a ring.
int32_t porter_find_buyer(int32_t porter_id)
{
    int32_t id = figure_get(porter_id)->leader_figure;
    for (int32_t links = 0; links < LEADER_LINKS_MAX && id > 0 && id < MAX_FIGURES; links++) {
        const Figure &f = figure_array[id];
        if (f.type == FIG_BUYER)
            return id;
        id = f.leader_figure;
    }
    return 0;
}

// Runs one tick of the buyer: to a source, possibly on to further ones, then home. Its death is
// the signal for the porters to deliver, so the ways a trip ends all set the dead state instead of
// touching the market's stock here.
void market_buyer_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    if (!buyer_named_by_market(id, f))
        f.state = FIGURE_STATE_DEAD;
    f.anim_frame = static_cast<uint8_t>(f.anim_frame + 1 >= 12 ? 0 : f.anim_frame + 1);
    switch (f.action_state) {
    case BUYER_ACTION_TO_SOURCE:
        figure_move_by_speed(id, figure_speed_class(f.type));
        // A blocked or missing route ends the shopping but keeps what was bought, as the porters
        // still follow the buyer home.
        if (f.direction == FIGURE_DIRECTION_ARRIVED)
            buyer_at_source(id, f.home_building, f.destination_building);
        else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            turn_home(id, f);
        break;
    case BUYER_ACTION_GOING_HOME:
        figure_move_by_speed(id, figure_speed_class(f.type));
        // Having no route home counts as arriving, so the porters can still deliver. A mere block
        // only drops the route, and the buyer stays in this state.
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_wait(id, f, BUYER_ACTION_GOING_HOME);
        break;
    case FIGURE_ACTION_ON_FERRY:
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        turn_home(id, f);
        break;
    }
    // Walking images are stored as 8 directions per frame: frame 3 in direction 2 is image 26 of
    // the group.
    if (f.action_state == FIGURE_ACTION_DYING)
        f.image_id = walker_image(f, WALKER_GROUP_BUYER);
    else
        f.image_id = sprite_group_first_image(WALKER_GROUP_BUYER) + f.anim_frame * 8 +
                     figure_view_direction(f.direction, f.previous_direction);
}

// Runs one tick of a porter, which has no route or goal of its own and acts on the state of the
// figure in front. The leader checks must come before the following step, in this order.
void porter_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.draw_apart = 0;
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.anim_frame = static_cast<uint8_t>(f.anim_frame + 1 >= 12 ? 0 : f.anim_frame + 1);
    f.cart_image_id = 0;
    const int32_t leader_id = f.leader_figure;
    if (leader_id <= 0 || leader_id >= MAX_FIGURES) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    const Figure &leader = figure_array[leader_id];
    // Deliveries pass down the chain: the first porter delivers when the buyer is gone and dies
    // itself, which makes the next one deliver on its own turn.
    if (leader.state != FIGURE_STATE_ALIVE) {
        // The trip is over (or the porter in front has delivered): this load goes into the market.
        porter_deliver(f);
        f.load_amount = 0;
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // A leader that is dying, or whose figure slot now holds another type, ends the porter without
    // a delivery, and its load is lost.
    if (leader.action_state == FIGURE_ACTION_DYING ||
        (leader.type != FIG_BUYER && leader.type != FIG_GRANARY_BOY)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    const int32_t buyer_id = porter_find_buyer(id);
    const Figure &buyer = *figure_get(buyer_id);
    // While the buyer queues for or rides a ferry, the porter takes no steps of its own.
    const bool ferry = buyer_id && (buyer.action_state == FIGURE_ACTION_ON_FERRY ||
                                    buyer.action_state == FIGURE_ACTION_FERRY_QUEUE);
    if (!ferry)
        figure_follow_step(id, leader_id, 1);
    if (buyer_id && buyer.action_state == FIGURE_ACTION_FERRY_QUEUE)
        f.anim_frame = 0;
    // Taking the flag from the leader as well passes it down the chain, even to a porter that
    // finds no buyer.
    if ((buyer_id && buyer.action_state == FIGURE_ACTION_ON_FERRY) || leader.draw_apart)
        f.draw_apart = 1;
    if (f.action_state == FIGURE_ACTION_DYING)
        f.image_id = sprite_group_first_image(WALKER_GROUP_PORTER) + PORTER_CORPSE_OFFSET +
                     figure_dying_frame(f.wait_ticks);
    else
        f.image_id = sprite_group_first_image(WALKER_GROUP_PORTER) + f.anim_frame * 8 +
                     figure_view_direction(f.direction, f.previous_direction);
}
