// Trade routes and their sampled paths, the trade-city table, quotas, amounts and the partner queries.
#include "scenario/trade_routes.h"

#include "records/empire.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "scenario/empire_objects.h"
#include "sim/gods.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// The sampled points of each route live beside the record: its pointer word cannot hold an address.
std::vector<TradePathPoint> route_paths[MAX_TRADE_ROUTES];

// These checks protect the sampler: the waypoint limit keeps its reads inside the array, and a
// step of at least 1 keeps its loop advancing. The buffer word and capacity must be 0 because the
// samples live in route_paths.
bool route_valid(const TradeRoute &r)
{
    return r.point_buffer == 0 && r.capacity == 0 && r.waypoint_count <= TRADE_ROUTE_MAX_WAYPOINTS &&
           r.kind <= TRADE_ROUTE_KIND_SEA && r.step >= 1 && r.step <= 50;
}

// The player's own role is left out on purpose: own_city_rule asks about its goods separately.
bool trading_role(int32_t role)
{
    return role == EMPIRE_ROLE_UNIQUE_TRADING || role == EMPIRE_ROLE_TRADING ||
           role == EMPIRE_ROLE_TRADING_PICTURE;
}

bool resource_valid(int32_t r)
{
    return r >= 0 && r < RESOURCE_COUNT;
}

// Runs the test on each in-use trading city and stops at the first success. Slot 0 is skipped
// because index 0 means no city.
template <typename Test> bool any_partner(Test test)
{
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++) {
        const TradeCity &city = trade_cities[t];
        if (city.in_use && trading_role(city.role) && test(t, city))
            return true;
    }
    return false;
}

// Some in-use trade city of the player's own role lists x among its goods.
bool own_city_rule(int32_t x)
{
    // Callers pass the result of resource_raw_material straight in, so the range is checked before
    // it indexes sells.
    if (!resource_valid(x))
        return false;
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++)
        if (trade_cities[t].in_use && trade_cities[t].role == EMPIRE_ROLE_OWN && trade_cities[t].sells[x])
            return true;
    return false;
}

bool allowed(int32_t entry)
{
    return scenario_record.allowed_buildings[entry] != 0;
}

// A trading city sells (or buys) the resource with a quota above 0, on an opened route when asked.
bool partner_trades(int32_t resource, bool sells, bool open_route)
{
    if (!resource_valid(resource))
        return false;
    // The quota is the god-adjusted one, so a partner that lists the resource drops out when its
    // adjusted quota is 0.
    return any_partner([=](int32_t t, const TradeCity &c) {
        const uint8_t listed = sells ? c.sells[resource] : c.buys[resource];
        return listed && trade_city_quota_available(t, resource) && (!open_route || c.route_open);
    });
}

bool obtainable(int32_t r)
{
    return trade_resource_obtainable(r) != 0;
}

bool obtainable_direct(int32_t r)
{
    return trade_resource_obtainable_direct(r) != 0;
}
} // namespace

void trade_route_build_path(int32_t route_id)
{
    if (route_id < 0 || route_id >= MAX_TRADE_ROUTES)
        return;
    TradeRoute &route = trade_routes[route_id];
    std::vector<TradePathPoint> &points = route_paths[route_id];
    // A failed check replaces the whole record, waypoints included, and leaves the end cities
    // unbound.
    if (!route_valid(route)) {
        route = TradeRoute{};
        points.clear();
        return;
    }
    const int32_t waypoints = route.waypoint_count;
    int32_t estimate = 0;
    // Each segment is estimated by its longer axis plus one: (0,0) to (30,40) counts 41. This is
    // only a first size for the buffer, which the sampling below corrects.
    for (int32_t a = 0; a + 1 < waypoints; a++) {
        const int32_t dx = std::abs(route.waypoints[a + 1].x - route.waypoints[a].x);
        const int32_t dy = std::abs(route.waypoints[a + 1].y - route.waypoints[a].y);
        estimate += std::max(dx, dy) + 1;
    }
    // The buffer is replaced only when too small, with 50 spare slots, so 41 gives 91. A larger
    // one is reused, and old samples past point_count remain in it.
    if (estimate > static_cast<int32_t>(points.size()))
        points.assign(static_cast<size_t>(estimate) + 50, TradePathPoint{});
    route.point_count = estimate;
    // Fewer than two waypoints make no segment, but the end cities are still bound again so that
    // they follow the edit.
    if (waypoints < 2) {
        route.point_count = 0;
        trade_route_bind_end_cities(route_id);
        return;
    }
    int32_t n = 0;
    const int32_t step = route.step;
    for (int32_t a = 0; a + 1 < waypoints; a++) {
        if (n > estimate)
            return; // the point count stays the estimate; the end cities are not bound
        const float x0 = route.waypoints[a].x;
        const float y0 = route.waypoints[a].y;
        const float dx = static_cast<float>(route.waypoints[a + 1].x) - x0;
        const float dy = static_cast<float>(route.waypoints[a + 1].y) - y0;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Two waypoints on the same spot have length 0; skipping them avoids a division by zero
        // and adds no sample.
        if (d == 0.0f)
            continue;
        const float ux = dx / d;
        const float uy = dy / d;
        // h is the distance along the segment in pixels. A length of 50 with step 10 gives six
        // samples, both ends included; a length of 25 gives 0, 10 and 20, so the far end is not
        // sampled by this segment.
        for (int32_t h = 0; static_cast<float>(h) <= d; h += step) {
            // A diagonal is longer than its longer axis: with a short step the estimate falls short,
            // and the buffer grows before the point is written.
            if (n >= static_cast<int32_t>(points.size()))
                points.resize(points.size() + points.size() / 2 + 50);
            TradePathPoint &p = points[static_cast<size_t>(n++)];
            // The unit vector scaled by h is added to the start, and the fraction is cut off. From
            // (0,0) to (30,40) the unit vector is (0.6, 0.8), so h = 20 lands on (12,16).
            p.x = static_cast<int16_t>(static_cast<int32_t>(x0 + ux * static_cast<float>(h)));
            p.y = static_cast<int16_t>(static_cast<int32_t>(y0 + uy * static_cast<float>(h)));
            p.segment = static_cast<uint8_t>(a);
        }
    }
    // The real number of samples replaces the estimate, since readers take exactly this many
    // points from the buffer.
    route.point_count = n;
    trade_route_bind_end_cities(route_id);
}

void trade_routes_release_paths()
{
    for (int32_t r = 0; r < MAX_TRADE_ROUTES; r++) {
        // clear alone would keep the memory, so shrink_to_fit asks for it back. The other routes
        // keep their point_count, but trade_route_path_points reports 0 until the path is built
        // again, because the count exceeds the empty buffer.
        route_paths[r].clear();
        route_paths[r].shrink_to_fit();
        // route_valid demands 0 in both words; any other value would make the next build reset the
        // route.
        trade_routes[r].point_buffer = 0;
        trade_routes[r].capacity = 0;
    }
    trade_routes[0].waypoint_count = 0;
    trade_routes[0].point_count = 0;
}

void trade_routes_rebuild_all()
{
    trade_routes[0].waypoint_count = 0;
    trade_routes[0].point_count = 0;
    for (int32_t r = 0; r < MAX_TRADE_ROUTES; r++)
        trade_route_build_path(r);
}

const TradePathPoint *trade_route_path_points(int32_t route_id, int32_t *count)
{
    *count = 0;
    if (route_id < 0 || route_id >= MAX_TRADE_ROUTES)
        return nullptr;
    const std::vector<TradePathPoint> &points = route_paths[route_id];
    const int32_t n = trade_routes[route_id].point_count;
    // A count read from a file before the path was built in this run names points that do not exist.
    *count = n < 0 || n > static_cast<int32_t>(points.size()) ? 0 : n;
    // The pointer can be non-null while the count is 0, so callers must go by the count.
    return points.data();
}

int32_t trade_route_travel_time(int32_t route_id)
{
    const TradeRoute *route = trade_route_get(route_id);
    if (route_id == 0)
        route = &trade_routes[0];
    // The product is taken in 64 bits because step times a large point count could overflow 32.
    // Step 10 with 200 points gives 2000 / 400 = 5; with 2 points the division gives 0, which is
    // raised to 1.
    const int64_t time = static_cast<int64_t>(route->step) * route->point_count / 400;
    return time < 1 ? 1 : static_cast<int32_t>(std::min<int64_t>(time, INT32_MAX));
}

bool trade_route_is_sea(int32_t route_id)
{
    return route_id >= 0 && route_id < MAX_TRADE_ROUTES &&
           trade_routes[route_id].kind == TRADE_ROUTE_KIND_SEA;
}

void trade_city_table_build()
{
    // Clearing everything also leaves slot 0 not in use, which lets 0 stand for no city in the
    // find functions.
    std::memset(trade_cities, 0, sizeof(trade_cities));
    int32_t t = 1;
    // Cities fill the slots from 1 without gaps in object order; once the table is full, further
    // city objects are ignored.
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS && t < MAX_TRADE_CITIES; i++) {
        EmpireObject &o = empire_objects[i];
        if (!o.in_use || o.kind != EMPIRE_OBJECT_CITY)
            continue;
        TradeCity &city = trade_cities[t++];
        city.in_use = 1;
        city.role = o.role;
        city.subkind = o.subkind;
        city.route_cost = o.route_cost;
        city.route_open = o.route_open;
        // The id is held within the quota rows before it is used as an index below. The limited
        // value is written back to the empire object too, so object and trade city name the same
        // route.
        o.route_id = static_cast<uint8_t>(std::min<int32_t>(o.route_id, TRADE_QUOTA_ROUTES - 1));
        city.route_id = o.route_id;
        city.sea_route = trade_route_is_sea(o.route_id) ? 1 : 0;
        const bool lists_goods = o.role == EMPIRE_ROLE_OWN || trading_role(o.role);
        for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++) {
            if (lists_goods) {
                city.sells[r] = empire_object_sells(i, r) ? 1 : 0;
                city.buys[r] = empire_object_buys(i, r) ? 1 : 0;
            }
            // The trade level indexes a table of four, so it must be 0..3; level 2 stores 25. Rows
            // belong to routes, not cities: when two cities share a route, the later object's
            // quotas replace the earlier one's.
            route_quotas[city.route_id][r] = TRADE_QUOTA_BY_LEVEL[empire_object_trade_level(i, r)];
            // A rebuild therefore also forgets what has been traded this year.
            route_traded_amounts[city.route_id][r] = 0;
        }
        city.built_mark = 10;
        city.trader_countdown = 4;
        city.trader_pending = 0;
        // This link back to the empire object is what trade_city_find_by_object and
        // trade_route_to_own_city match against.
        city.object_index = static_cast<int16_t>(i);
    }
}

void trade_route_amounts_reset()
{
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++) {
        const TradeCity &city = trade_cities[t];
        if (!city.in_use || !city.route_open)
            continue;
        const int32_t row = trade_quota_row(city.route_id);
        for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++)
            route_traded_amounts[row][r] = 0;
    }
}

int32_t trade_city_find_by_object(int32_t object)
{
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++)
        if (trade_cities[t].in_use && trade_cities[t].object_index == object)
            return t;
    return 0;
}

int32_t trade_city_find_by_route(int32_t route_id)
{
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++)
        if (trade_cities[t].in_use && trade_cities[t].route_id == route_id)
            return t;
    return 0;
}

bool trade_route_opened(int32_t route_id)
{
    // A route without a trade city counts as closed.
    const TradeCity *city = trade_city_get(trade_city_find_by_route(route_id));
    return city && city->route_open;
}

int32_t trade_city_quota(int32_t t, int32_t r)
{
    const TradeCity *city = trade_city_get(t);
    if (!city || !resource_valid(r))
        return 0;
    // The adjustment is made at each query and the stored quota stays as it was. Loads already
    // traded are not subtracted, so this is the yearly allowance and not what is left of it.
    return god_adjust_trade_quota(route_quotas[trade_quota_row(city->route_id)][r]);
}

bool trade_city_quota_available(int32_t t, int32_t r)
{
    return trade_city_quota(t, r) > 0;
}

bool trade_partner_sells(int32_t resource)
{
    return partner_trades(resource, true, false);
}

bool trade_partner_sells_open_route(int32_t resource)
{
    return partner_trades(resource, true, true);
}

bool trade_partner_buys(int32_t resource)
{
    return partner_trades(resource, false, false);
}

bool trade_partner_buys_open_route(int32_t resource)
{
    return partner_trades(resource, false, true);
}

int32_t trade_resource_obtainable(int32_t r)
{
    switch (r) {
    case RESOURCE_STRAW:
        return obtainable(RESOURCE_WHEAT) || own_city_rule(RESOURCE_STRAW);
    case RESOURCE_WEAPONS:
        // The allow entry comes first: without it the answer is 0 whoever sells copper. Chariots
        // work the same way with timber.
        return allowed(41) && (trade_partner_sells(RESOURCE_COPPER) || own_city_rule(RESOURCE_COPPER));
    case RESOURCE_CHARIOTS:
        return allowed(42) && (trade_partner_sells(RESOURCE_TIMBER) || own_city_rule(RESOURCE_TIMBER));
    case RESOURCE_BRICKS: {
        // Bricks need clay and straw, and wheat stands for straw made at home. The tests below
        // accept both obtained, one obtained and the other bought, or both bought; the own city
        // listing bricks is the last resort.
        const bool clay = obtainable(RESOURCE_CLAY) || obtainable_direct(RESOURCE_CLAY);
        const bool wheat = obtainable(RESOURCE_WHEAT);
        if ((clay && wheat) || (clay && trade_partner_sells(RESOURCE_STRAW)) ||
            (wheat && trade_partner_sells(RESOURCE_CLAY)))
            return 1;
        if (trade_partner_sells(RESOURCE_STRAW) && trade_partner_sells(RESOURCE_CLAY))
            return 1;
        return own_city_rule(RESOURCE_BRICKS);
    }
    case RESOURCE_POTTERY:
    case RESOURCE_BEER:
    case RESOURCE_LINEN:
    case RESOURCE_LUXURY_GOODS:
    case RESOURCE_PAPYRUS: {
        // The finished good is judged by its raw material alone; whether anyone sells the good
        // itself is not asked here.
        const int32_t raw = resource_raw_material(r);
        return trade_partner_sells(raw) || own_city_rule(raw);
    }
    default:
        // Partners are not asked for the remaining resources. A caller that also counts imports
        // must add trade_partner_sells, as the goods lists do.
        return own_city_rule(r);
    }
}

int32_t trade_resource_obtainable_direct(int32_t r)
{
    if (r == RESOURCE_BRICKS) {
        // The recursion ends after one level: straw and clay take the raw-material branch below,
        // and trade_resource_obtainable never comes back here with bricks.
        if ((obtainable(RESOURCE_WHEAT) || obtainable_direct(RESOURCE_STRAW)) &&
            (obtainable(RESOURCE_CLAY) || obtainable_direct(RESOURCE_CLAY)))
            return 1;
        return own_city_rule(RESOURCE_BRICKS);
    }
    const int32_t raw = resource_raw_material(r);
    return trade_partner_sells(raw) || own_city_rule(raw);
}

int32_t trade_route_to_own_city(int32_t t, int32_t *from_own)
{
    if (from_own)
        *from_own = 0;
    // The search ends at the first own city, as own is then no longer negative.
    int32_t own = -1;
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS && own < 0; i++)
        if (empire_objects[i].in_use && empire_objects[i].kind == EMPIRE_OBJECT_CITY &&
            empire_objects[i].role == EMPIRE_ROLE_OWN)
            own = i;
    const TradeCity *city = trade_city_get(t);
    if (own < 0 || !city)
        return -1;
    const int32_t object = city->object_index;
    for (int32_t r = 0; r < MAX_TRADE_ROUTES; r++) {
        TradeRoute &route = trade_routes[r];
        // This query also writes: routes with fewer than two waypoints are switched off as the
        // loop passes them. Routes after the match are not visited.
        if (route.waypoint_count < 2)
            route.in_use = 0;
        if (!route.in_use)
            continue;
        // The end cities are empire object indexes bound when the path is built, so the paths must
        // be built before this is asked.
        const bool joins_city = route.start_city == object || route.end_city == object;
        const bool joins_own = route.start_city == own || route.end_city == own;
        if (joins_city && joins_own) {
            if (from_own)
                *from_own = route.start_city == own ? 1 : 0;
            return r;
        }
    }
    return -1;
}
