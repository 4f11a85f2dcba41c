// Traders: the daily choice of a partner that sends a caravan or a ship, the storage yard a caravan or a
// docker goes to, the loads a ship sells and buys at a yard with their money, and the statistics record
// of every trader.
#include "scenario/trade.h"

#include "core/calc.h"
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
#include "records/storage_record.h"
#include "records/trader_stats.h"
#include "scenario/empire_objects.h"
#include "sim/city_coverage.h"
#include "sim/city_message.h"
#include "sim/city_records.h"
#include "sim/storage_yard.h"

#include <algorithm>
#include <cstring>

// Sends traders out from partner cities and settles what they exchange with the city's storage
// yards. The daily pass starts at most one trader, which holds a slot of its trade city until
// trade_city_release_trader clears it. Yard searches share yard_lowest and differ in their scores;
// they also advance cursors kept in the city record, so a search changes state and its result
// depends on earlier ones. Loads are then booked one at a time against yard, treasury, route quota
// and statistics. A trader's statistics row is found through its trader_id, so trader_stats_assign
// has to come before anything is recorded for it.
int32_t trade_missing_dock_countdown;

namespace
{

constexpr int32_t MESSAGE_NO_DOCK = 316;
constexpr int32_t MISSING_DOCK_DAYS = 384;
constexpr int16_t SEA_TRADER_DAYS = 30;
constexpr int16_t LAND_TRADER_DAYS = 4;
constexpr uint8_t TRADER_ACTION_ARRIVING = 8;
constexpr int16_t TRADER_START_WAIT = 10;
constexpr int16_t SHIP_LOADS = 12;
constexpr int32_t EXPORT_BONUS_PERCENT = 150;
// Both the starting score and the mark for "skip". Scores only go down from here, so a yard where
// no space earned anything still stands at 32 and is passed over.
constexpr int32_t YARD_SCORE_NONE = 32;
constexpr int32_t LUXURY_CODE_FIRST = 33;
constexpr int32_t LUXURY_KINDS = 16;

// Null for anything but a caravan or trade ship with a valid row, which the callers take as
// nothing to record or a count of 0. Caravan followers therefore have no statistics.
TraderStats *stats_of(int32_t figure_id)
{
    const Figure *f = figure_get(figure_id);
    if (!f || (f->type != FIG_CARAVAN && f->type != FIG_JUNK) || f->trader_id >= TRADER_STATS_COUNT)
        return nullptr;
    return &trader_stats[f->trader_id];
}

// Resource 1..30 after cursor, wrapping.
int32_t cursor_next(int32_t cursor)
{
    // A cursor outside the goods range, 0 included, restarts at the first resource, so the result
    // can index the resource arrays directly.
    return cursor >= RESOURCE_GOODS_LAST || cursor < RESOURCE_GOODS_FIRST ? RESOURCE_GOODS_FIRST : cursor + 1;
}

// A yard in use, usable and connected to the entry; a caravan's yard must also have workers, a docker's
// need not.
bool storage_yard_candidate(const Building &b, bool needs_workers)
{
    return b.state == BUILDING_STATE_IN_USE && building_is_storage_yard(b.type) && b.usable &&
           b.entry_distance > 0 && (!needs_workers || b.workers > 0);
}

// Space i of the yard as the searches read it: the resource and units, 0 for a missing space.
void yard_space(int32_t yard_id, int32_t i, int32_t *r, int32_t *units)
{
    const int32_t id = storage_yard_space(yard_id, i);
    if (id <= 0) {
        *r = 0;
        *units = 0;
        return;
    }
    // A space names its resource in sub_type, but without goods it reads as empty whatever
    // sub_type holds.
    const Building &s = g_buildings[id];
    *r = s.goods > 0 ? s.sub_type : 0;
    *units = s.goods > 0 ? s.goods : 0;
}

// The winner's road tile goes to search_result_tile: its access tile when its road tile is its own, else
// a road tile around its footprint; 0 when it has none.
int32_t yard_result(int32_t yard_id)
{
    if (!yard_id)
        return 0;
    const Building &b = g_buildings[yard_id];
    if (b.usable == 1) {
        search_result_tile.x = b.access_x;
        search_result_tile.y = b.access_y;
        return yard_id;
    }
    // When the winner has no road tile the whole search ends with 0; the next best yard is not
    // tried.
    return map_road_access_for_building(b.x, b.y, 3) ? yard_id : 0;
}

// The lowest score + distance over the candidates (ties: the lower id); score_of returns the score or
// YARD_SCORE_NONE to skip.
template <typename ScoreOf>
int32_t yard_lowest(int32_t x, int32_t y, int32_t own_distance, bool needs_workers, ScoreOf score_of)
{
    int32_t best = 0;
    int32_t best_score = 0;
    // Ids start at 1 because 0 stands for "no yard" in best and in the result.
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (!storage_yard_candidate(b, needs_workers))
            continue;
        int32_t score = score_of(id, b);
        // Has to be tested before the distance is added: a real score of 28 at distance 4 also
        // makes 32 and would be skipped.
        if (score == YARD_SCORE_NONE)
            continue;
        score += building_distance(b.x, b.y, x, y, own_distance, b.entry_distance);
        // Scores can be negative, so best_score has no meaning until best is set; the first
        // candidate is taken as it is.
        if (!best || score < best_score) {
            best = id;
            best_score = score;
        }
    }
    return yard_result(best);
}

// The docker cursor advanced by one and on to the next resource allowed; 0 when none is.
int32_t docker_cursor_advance(int32_t &cursor, bool (*allowed)(const CityRecord &, int32_t, int32_t),
                              const CityRecord &c, int32_t t)
{
    bool ok[RESOURCE_GOODS_LAST + 1] = {};
    // The cursor is a reference into the city record, so the step lasts and the next call starts
    // with another resource even if this search finds no yard.
    cursor = cursor_next(cursor);
    for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
        ok[r] = allowed(c, t, r);
    // The step limit ends the loop when nothing is allowed. With cursor 5 and only resource 3
    // allowed, it moves to 6, on to 30, wraps to 1 and stops at 3.
    for (int32_t step = 0; step < RESOURCE_GOODS_LAST && !ok[cursor]; step++)
        cursor = cursor_next(cursor);
    return ok[cursor] ? cursor : 0;
}

// The player's level counts loads and is turned into units here. It applies only while the
// resource is in the state asked for; otherwise the general target, already in units, is used.
int32_t stock_target(const CityRecord &c, int32_t r, int16_t player_state)
{
    return c.trade_state[r] == player_state ? c.trade_level[r] * RESOURCE_LOAD : trade_stock_targets[r];
}

bool trade_ban_running(const CityRecord &c)
{
    return c.god_trade_embargo > 0;
}

// Steps b to d of the daily pass for trade city t: whether a trader may go, with the free slot it takes.
int32_t trader_slot_free(const TradeCity &city, int32_t t)
{
    int32_t n = 0;
    int32_t w = 0;
    for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++) {
        // A resource counts when the partner trades it in either direction and its quota is not
        // used up.
        if (!(city.buys[r] || city.sells[r]) || !trade_city_quota_available(t, r))
            continue;
        n++;
        const int32_t quota = route_quotas[trade_quota_row(city.route_id)][r];
        // Bigger quotas weigh more, and the average weight is the number of traders the partner
        // may have out. Quotas of 40 and 15 weigh 3 and 1, so 4 / 2 allows two.
        w += quota > 25 ? 3 : quota > 15 ? 2 : quota > 0 ? 1 : 0;
    }
    // Skipping n of 0 and 1 avoids a division by zero; with no resource left, w stays 0 and no
    // trader goes.
    if (n > 1)
        w = calc_div_round_up(w, n);
    if (w < 1)
        return -1;
    // Only the first slots places are looked at, so a free place beyond them does not help when
    // the allowed ones are taken.
    const int32_t slots = std::min(w, TRADE_CITY_TRADERS);
    for (int32_t i = 0; i < slots; i++)
        if (city.traders[i] == 0)
            return i;
    return -1;
}

int32_t spawn_ship(CityRecord &c, TradeCity &city, int32_t t, int32_t slot)
{
    const ScenarioPoint &p = scenario_record.river_entry_point;
    const int32_t id = figure_create(current_city_index, FIG_JUNK, p.x, p.y, 0);
    if (!id)
        return 0;
    Figure &f = figure_array[id];
    // load_amount holds the loads the ship still has to sell to the city, trade_state the loads it
    // has taken aboard. Refused imports are added back to the first, exports raise the second up
    // to SHIP_LOADS.
    f.load_amount = SHIP_LOADS;
    f.trade_state = 0;
    f.trade_city = static_cast<uint8_t>(t);
    f.action_state = TRADER_ACTION_ARRIVING;
    f.wait_ticks = TRADER_START_WAIT;
    // The figure id marks the slot as taken; 0 means free.
    city.traders[slot] = static_cast<int16_t>(id);
    (void)c;
    return id;
}

int32_t spawn_caravan(CityRecord &c, TradeCity &city, int32_t t, int32_t slot)
{
    const int32_t id = figure_create(current_city_index, FIG_CARAVAN, c.entry_x, c.entry_y, 0);
    if (!id)
        return 0;
    // Only the caravan itself takes a slot, not its followers.
    city.traders[slot] = static_cast<int16_t>(id);
    Figure &f = figure_array[id];
    f.trade_city = static_cast<uint8_t>(t);
    f.action_state = TRADER_ACTION_ARRIVING;
    f.wait_ticks = TRADER_START_WAIT;
    // Builds a chain: the first follower has the caravan as leader, the second has the first
    // follower.
    int32_t leader = id;
    for (int32_t k = 0; k < 2; k++) {
        const int32_t fid = figure_create(current_city_index, FIG_VAN_FOLLOWER, c.entry_x, c.entry_y, 0);
        // A caravan short of followers still goes, with as many as could be created.
        if (!fid)
            break;
        figure_array[fid].action_state = TRADER_ACTION_ARRIVING;
        figure_array[fid].leader_figure = static_cast<int16_t>(leader);
        leader = fid;
    }
    return id;
}

} // namespace

void trader_stats_clear_all()
{
    std::memset(trader_stats, 0, sizeof trader_stats);
    trader_stats_next = 0;
}

void trader_stats_assign(int32_t figure_id)
{
    Figure *f = figure_get(figure_id);
    if (!f)
        return;
    // A next row outside the table is brought back to 0 before it is used as an index.
    if (trader_stats_next < 0 || trader_stats_next >= TRADER_STATS_COUNT)
        trader_stats_next = 0;
    f->trader_id = static_cast<uint8_t>(trader_stats_next);
    // Rows are handed out in a ring, so a row taken again loses the figures of the trader that had
    // it before.
    trader_stats[trader_stats_next] = TraderStats{};
    trader_stats_next = trader_stats_next + 1 >= TRADER_STATS_COUNT ? 0 : trader_stats_next + 1;
}

void trader_stats_record_export(int32_t figure_id, int32_t r)
{
    TraderStats *s = stats_of(figure_id);
    if (!s || r <= RESOURCE_NONE || r >= RESOURCE_COUNT)
        return;
    s->loads_sold++;
    s->sold_by_resource[r]++;
    // Adds the plain sell price. The god's export bonus in trader_collect_exports goes to the
    // treasury and the year's exports, not in here.
    s->value_sold += trade_prices[r].sell;
}

void trader_stats_record_import(int32_t figure_id, int32_t r)
{
    TraderStats *s = stats_of(figure_id);
    if (!s || r <= RESOURCE_NONE || r >= RESOURCE_COUNT)
        return;
    s->loads_bought++;
    s->bought_by_resource[r]++;
    s->value_bought += trade_prices[r].buy;
}

int32_t trader_stats_loads_bought(int32_t figure_id)
{
    const TraderStats *s = stats_of(figure_id);
    return s ? s->loads_bought : 0;
}

int32_t trader_stats_loads_sold(int32_t figure_id)
{
    const TraderStats *s = stats_of(figure_id);
    return s ? s->loads_sold : 0;
}

void trade_city_release_trader(int32_t trade_city, int32_t figure_id)
{
    TradeCity *city = trade_city_get(trade_city);
    if (!city)
        return;
    // Cleared even when the figure is found in none of the slots.
    city->trader_pending = 0;
    for (int16_t &slot : city->traders) {
        if (slot == figure_id) {
            slot = 0;
            return;
        }
    }
}

// Counted while the daily pass runs. That pass stops at the first trader it sends, so partners
// later in the table are not in that day's number.
int32_t trade_sea_partners_today()
{
    return city_current().sea_routes_today;
}

int32_t trade_land_partners_today()
{
    return city_current().land_routes_today;
}

// The days replace a running stoppage and are not added to it. The daily pass takes one off each
// time.
void trade_stoppage_set(int32_t sea, int32_t days)
{
    CityRecord &c = city_current();
    (sea ? c.sea_trade_stoppage : c.land_trade_stoppage) = static_cast<int16_t>(days);
}

int32_t trade_luxury_variety(int32_t flags[16])
{
    const CityRecord &c = city_current();
    const int16_t state = c.trade_state[RESOURCE_LUXURY_GOODS];
    // Partners add to the variety only while the city imports luxury goods; otherwise just the
    // flags the caller passed in are counted.
    if (state == TRADE_STATE_IMPORT || state == TRADE_STATE_IMPORT_AUTO) {
        for (int32_t t = 1; t < MAX_TRADE_CITIES; t++) {
            const TradeCity &city = trade_cities[t];
            if (!city.in_use || !city.route_open || !city.sells[RESOURCE_LUXURY_GOODS] ||
                !trade_city_quota_available(t, RESOURCE_LUXURY_GOODS) || city.subkind >= EMPIRE_SUBKIND_COUNT)
                continue;
            // Codes 33 to 48 map to kinds 0 to 15; any other code is ignored.
            const int32_t k = subkind_table[city.subkind].luxury_code - LUXURY_CODE_FIRST;
            if (k >= 0 && k < LUXURY_KINDS)
                flags[k]++;
        }
    }
    int32_t n = 0;
    // Counts kinds, not partners: two partners with the same code add one. The flags are never
    // cleared here, so the caller must set them first.
    for (int32_t k = 0; k < LUXURY_KINDS; k++)
        n += flags[k] != 0;
    return n;
}

int32_t trade_luxury_kinds_count(int32_t counters[16])
{
    std::fill(counters, counters + LUXURY_KINDS, 0);
    // The city's own workshop counts as kind 0. A partner with code 33 raises the same counter and
    // so adds no further kind.
    counters[0] = building_count_by_type[BUILD_LUX_GOODS_WORKSHOP] > 0 ? 1 : 0;
    return trade_luxury_variety(counters);
}

int32_t trade_luxury_kinds_available()
{
    return city_current().luxury_variety;
}

void trade_traders_spawn_daily()
{
    CityRecord &c = city_current();
    c.sea_routes_today = 0;
    c.land_routes_today = 0;
    int32_t flags[LUXURY_KINDS];
    c.luxury_variety = trade_luxury_kinds_count(flags);
    // Lowered before the partners are visited, so a stoppage standing at 1 ends in this pass and
    // traders may go at once.
    c.sea_trade_stoppage = static_cast<int16_t>(std::max(0, c.sea_trade_stoppage - 1));
    c.land_trade_stoppage = static_cast<int16_t>(std::max(0, c.land_trade_stoppage - 1));

    const bool has_dock = building_count_by_type[BUILD_DOCK] > 0;
    const ScenarioPoint &river = scenario_record.river_entry_point;
    const bool river_unset = river.x == -1 && river.y == -1;
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++) {
        TradeCity &city = trade_cities[t];
        if (!city.in_use || !city.route_open)
            continue;
        const bool sea = city.sea_route != 0;
        if (sea) {
            if (!has_dock) {
                // At 0 the message is posted and the countdown set to 384. After that each open
                // sea route met without a dock takes one off, which keeps the message from coming
                // back on every pass.
                if (trade_missing_dock_countdown > 0) {
                    trade_missing_dock_countdown--;
                } else {
                    city_message_popup_request = 1;
                    city_message_post(MESSAGE_NO_DOCK, 0, 0, nullptr);
                    trade_missing_dock_countdown = MISSING_DOCK_DAYS;
                }
                continue;
            }
            // A ship appears at the river entry point, so without one the partner is skipped and
            // not counted for the day.
            if (river_unset)
                continue;
            c.sea_routes_today++;
        } else {
            c.land_routes_today++;
        }
        // Comes before the countdown, so a partner whose traders are all out does not count down
        // until a slot is free.
        const int32_t slot = trader_slot_free(city, t);
        if (slot < 0)
            continue;
        if (city.trader_countdown > 0) {
            city.trader_countdown--;
            continue;
        }
        // Restarted before the stoppage and embargo are looked at, so a partner held back by them
        // waits the full time again. A land partner set to 4 counts down on its next four turns
        // and may send on the fifth.
        city.trader_countdown = sea ? SEA_TRADER_DAYS : LAND_TRADER_DAYS;
        // The day's spawning ends with this partner's trader, even when none could be created.
        if (sea) {
            // Under a stoppage or embargo the loop moves on to the next partner instead of ending
            // the day.
            if (c.sea_trade_stoppage <= 0 && !trade_ban_running(c)) {
                spawn_ship(c, city, t, slot);
                return;
            }
        } else if (c.land_trade_stoppage <= 0 && !trade_ban_running(c)) {
            spawn_caravan(c, city, t, slot);
            return;
        }
    }
}

int32_t trader_storage_yard_choose(int32_t caravan_id, int32_t x, int32_t y, int32_t t, int32_t own_distance)
{
    const Figure *caravan = figure_get(caravan_id);
    if (!caravan)
        return 0;
    CityRecord &c = city_current();
    bool exportable[RESOURCE_GOODS_LAST + 1] = {};
    bool importable[RESOURCE_GOODS_LAST + 1] = {};
    int32_t i_count = 0;
    for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++) {
        // A caravan whose trade_state has reached 8 looks for no more exports, and one whose
        // load_amount has reached 8 for no more imports.
        exportable[r] = trade_export_allowed(c, t, r) && caravan->trade_state < 8;
        importable[r] = t != 0 && trade_import_allowed(c, t, r) && caravan->load_amount < 8;
        i_count += importable[r];
    }
    return yard_lowest(x, y, own_distance, true, [&](int32_t id, const Building &b) {
        // The yard must be able to take or give at least one load for this caravan before its
        // spaces are scored.
        if (!storage_yard_can_take_import(caravan_id, current_city_index, id, t) &&
            !storage_yard_has_load_for_trader(caravan_id, current_city_index, id, t))
            return YARD_SCORE_NONE;
        const StorageRecord &s = building_storage(b);
        // Counts the goods that the yard's orders take in and trade allows. With none, its empty
        // spaces earn nothing and only exports can lower the score.
        int32_t j_count = 0;
        for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
            j_count +=
                (s.mode[r] == STORAGE_ACCEPT || s.mode[r] == STORAGE_GET) && trade_import_allowed(c, t, r);
        int32_t score = YARD_SCORE_NONE;
        for (int32_t k = 0; k < STORAGE_YARD_SPACES; k++) {
            int32_t r = 0;
            int32_t units = 0;
            yard_space(id, k, &r, &units);
            if (r && exportable[r])
                score -= 4;
            if (i_count <= 0 || j_count <= 0)
                continue;
            // Moves on for every space scored, across yards and calls. Changing the order of yards
            // or spaces, or leaving early, changes which resource the later spaces are compared
            // with.
            int32_t &cursor = c.import_cursor;
            cursor = cursor_next(cursor);
            // Passes over goods the yard refuses, at most once round the list.
            for (int32_t step = 0; step < RESOURCE_GOODS_LAST && s.mode[cursor] == STORAGE_REFUSE; step++)
                cursor = cursor_next(cursor);
            if (s.mode[cursor] == STORAGE_REFUSE)
                continue;
            // An empty space is worth most. Two empty spaces and one with exportable goods give 32
            // - 16 - 16 - 4 = -4, to which the distance is added.
            if (!r)
                score -= 16;
            else if (r == cursor && importable[r] && units < STORAGE_SPACE_CAPACITY)
                score -= 8;
        }
        return score;
    });
}

// Takes an amount in units and returns whole loads: what the yard has room for, cut to what the
// city still wants of r.
int32_t storage_yard_import_loads(int32_t yard_id, int32_t r, int32_t amount)
{
    if (yard_id <= 0 || yard_id >= MAX_BUILDINGS || !building_is_storage_yard(g_buildings[yard_id].type))
        return 0;
    if (r <= RESOURCE_NONE || r > RESOURCE_GOODS_LAST)
        return 0;
    // Refuses outright; the amount is not reduced to a part that would fit.
    if (storage_exceeds_limit(yard_id, 0, r) || storage_exceeds_limit(yard_id, amount, r))
        return 0;
    // Goods of every kind take up room, so all spaces are summed and not just those holding r.
    int32_t held = 0;
    for (int32_t k = 0; k < STORAGE_YARD_SPACES; k++) {
        int32_t sr = 0;
        int32_t units = 0;
        yard_space(yard_id, k, &sr, &units);
        held += units;
    }
    const int32_t room = STORAGE_YARD_CAPACITY - held;
    // Rounds down to whole loads: room for two and a half loads with an amount of four gives 2.
    int32_t n = room > amount ? amount / RESOURCE_LOAD : room < RESOURCE_LOAD ? 0 : room / RESOURCE_LOAD;
    const CityRecord &c = city_current();
    const int32_t target = stock_target(c, r, TRADE_STATE_IMPORT);
    // The target is held against the stock of the whole city, not of this yard.
    const int32_t stock = c.goods_stock[r];
    if (stock + RESOURCE_LOAD * n < target)
        return n;
    if (stock >= target)
        return 0;
    // Fills up to the target and no further: with a target of ten loads, a stock of eight and n at
    // 4, two are taken.
    n = (target - stock) / RESOURCE_LOAD;
    return n;
}

int32_t trader_import_target_choose(int32_t x, int32_t y, int32_t t, int32_t own_distance,
                                    int32_t road_network)
{
    CityRecord &c = city_current();
    // One resource is fixed for the whole search. It stays in the cursor, since the return value
    // names only the yard.
    const int32_t r = docker_cursor_advance(c.docker_import_cursor, trade_import_allowed, c, t);
    if (!r)
        return 0;
    return yard_lowest(x, y, own_distance, false, [&](int32_t id, const Building &b) {
        if (b.road_network != road_network)
            return YARD_SCORE_NONE;
        const StorageRecord &s = building_storage(b);
        const int32_t held = storage_yard_amount(id, r);
        const bool takes = (s.mode[r] == STORAGE_ACCEPT && s.accept_limit[r] > held) ||
                           (s.mode[r] == STORAGE_GET && s.get_limit[r] > held);
        // Asks for a full space's worth, so a yard that cannot take even one whole load of it is
        // skipped.
        if (!takes || storage_yard_import_loads(id, r, STORAGE_SPACE_CAPACITY) <= 0)
            return YARD_SCORE_NONE;
        int32_t score = YARD_SCORE_NONE;
        for (int32_t k = 0; k < STORAGE_YARD_SPACES; k++) {
            int32_t sr = 0;
            int32_t units = 0;
            yard_space(id, k, &sr, &units);
            // One empty space and one part-filled with r give 32 - 8 - 4 = 20. A yard with neither
            // stays at 32 and is skipped.
            if (!sr)
                score -= 8;
            else if (sr == r && units < STORAGE_SPACE_CAPACITY)
                score -= 4;
        }
        return score;
    });
}

int32_t trader_export_target_choose(int32_t x, int32_t y, int32_t t, int32_t own_distance,
                                    int32_t road_network)
{
    CityRecord &c = city_current();
    const int32_t r = docker_cursor_advance(c.docker_export_cursor, trade_export_allowed, c, t);
    if (!r)
        return 0;
    return yard_lowest(x, y, own_distance, false, [&](int32_t id, const Building &b) {
        // Less than one whole load cannot be sold, so such a yard is no target.
        if (b.road_network != road_network || storage_yard_amount(id, r) < RESOURCE_LOAD)
            return YARD_SCORE_NONE;
        int32_t score = YARD_SCORE_NONE;
        for (int32_t k = 0; k < STORAGE_YARD_SPACES; k++) {
            int32_t sr = 0;
            int32_t units = 0;
            yard_space(id, k, &sr, &units);
            // Each space holding r is worth just one step of distance: a yard with three such
            // spaces scores 29 and ties with one that has a single space but lies two nearer.
            if (sr == r && units > 0)
                score -= 1;
        }
        return score;
    });
}

bool trader_deliver_imports(int32_t yard_id, int32_t r, int32_t t, int32_t ship_id, int32_t carried)
{
    Figure *ship = ship_id > 0 ? figure_get(ship_id) : nullptr;
    // A figure that is not a trade ship gets nothing back, but the delivery itself still goes on.
    if (ship && ship->type != FIG_JUNK)
        ship = nullptr;
    // Stays 0 for a bad yard or resource instead of returning at once, so the carried loads still
    // go back to the ship below.
    int32_t n = 0;
    if (yard_id > 0 && yard_id < MAX_BUILDINGS && building_is_storage_yard(g_buildings[yard_id].type) &&
        r > RESOURCE_NONE && r <= RESOURCE_GOODS_LAST) {
        const TradeCity *city = trade_city_get(t);
        const int32_t row = city ? trade_quota_row(city->route_id) : -1;
        // What the route's quota has left; without a valid trade city it is 0 and nothing is taken
        // in.
        const int32_t left = row >= 0 ? route_quotas[row][r] - route_traded_amounts[row][r] : 0;
        const int32_t amount = std::min(RESOURCE_LOAD * left, STORAGE_SPACE_CAPACITY);
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        n = std::clamp(storage_yard_import_loads(yard_id, r, amount), 0, std::max(carried, 0));
    }
    // What the yard does not take goes back aboard the ship that still waits for its docker.
    if (ship && carried > n)
        ship->load_amount = static_cast<int16_t>(ship->load_amount + carried - n);
    const TradeCity *city = trade_city_get(t);
    const int32_t row = city ? trade_quota_row(city->route_id) : -1;
    if (n <= 0)
        return false;
    CityRecord &c = city_current();
    for (int32_t k = 0; k < n; k++) {
        // The yard's room counts all its spaces, but a load needs spaces that take r: one that does not
        // fit whole is taken out again and goes back aboard with the loads after it, unpaid.
        const int32_t stored = storage_yard_add_resource(current_city_index, yard_id, r, RESOURCE_LOAD);
        if (stored < RESOURCE_LOAD) {
            storage_yard_remove_resource(current_city_index, yard_id, r, stored);
            // The loads beyond n went back above, so only the rest is returned here. With n at 3
            // and the second load failing, k is 1, two loads go back, and the result is true
            // because the first was stored and paid for.
            if (ship)
                ship->load_amount = static_cast<int16_t>(ship->load_amount + n - k);
            return k > 0;
        }
        // A saved price may be any number, and the treasury at the top the finance keeps it at.
        c.treasury = calc_saturate_i32(int64_t{c.treasury} - trade_prices[r].buy);
        c.imports_this_year = calc_saturate_i32(int64_t{c.imports_this_year} + trade_prices[r].buy);
        // Booked per stored load, so the quota left is right for the next delivery.
        if (row >= 0)
            route_traded_amounts[row][r]++;
        trader_stats_record_import(ship_id, r);
    }
    return true;
}

bool trader_collect_exports(int32_t yard_id, int32_t r, int32_t t, int32_t ship_id)
{
    if (yard_id <= 0 || yard_id >= MAX_BUILDINGS || !building_is_storage_yard(g_buildings[yard_id].type))
        return false;
    if (r <= RESOURCE_NONE || r > RESOURCE_GOODS_LAST)
        return false;
    // Exports go aboard a waiting trade ship; without one the loads stay in the yard unsold.
    Figure *ship = ship_id > 0 ? figure_get(ship_id) : nullptr;
    if (!ship || ship->state != FIGURE_STATE_ALIVE || ship->type != FIG_JUNK ||
        ship->trade_state >= SHIP_LOADS)
        return false;
    const int32_t held = storage_yard_amount(yard_id, r);
    if (held < RESOURCE_LOAD)
        return false;
    CityRecord &c = city_current();
    // At most four loads leave per visit, however much the yard holds.
    int32_t n = held >= STORAGE_SPACE_CAPACITY ? 4 : held / RESOURCE_LOAD;
    const int32_t keep = stock_target(c, r, TRADE_STATE_EXPORT);
    const int32_t stock = c.goods_stock[r];
    // Never sells below the stock to keep: with ten loads to keep, a stock of twelve and n at 4,
    // only two go. A stock already below that makes n zero or negative, and the call ends.
    if (stock - RESOURCE_LOAD * n < keep)
        n = (stock - keep) / RESOURCE_LOAD;
    if (n <= 0)
        return false;
    const TradeCity *city = trade_city_get(t);
    const int32_t row = city ? trade_quota_row(city->route_id) : -1;
    // The ship may fill up first: with 10 loads aboard and n at 4, two are moved.
    for (int32_t k = 0; k < n && ship->trade_state < SHIP_LOADS; k++) {
        ship->trade_state++;
        storage_yard_remove_resource(current_city_index, yard_id, r, RESOURCE_LOAD);
        int32_t price = trade_prices[r].sell;
        // Raises a price of 60 to 90 while the bonus runs.
        if (c.god_export_bonus > 0)
            price = calc_percent_of(price, EXPORT_BONUS_PERCENT);
        c.treasury = calc_saturate_i32(int64_t{c.treasury} + price);
        c.exports_this_year = calc_saturate_i32(int64_t{c.exports_this_year} + price);
        // Without a valid trade city the load is still sold and paid for, but no quota is used up.
        if (row >= 0)
            route_traded_amounts[row][r]++;
        trader_stats_record_export(ship_id, r);
    }
    return true;
}
