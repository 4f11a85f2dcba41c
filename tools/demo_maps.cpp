// The demo maps under "maps\" and the empire library "Mervask2.emp", written with the game's own writers.
//
// Each map lies in the playable diamond with a river running from its north-east side to its south-west
// side, so that the land entry (west corner) and exit (north corner) and the road between them stay on
// the city side. Flood plain lines both banks (wider on the city side), a marsh of reeds replaces it on a
// stretch of the far bank; groves, rock with gold and gem veins, dunes and meadow give every natural terrain
// picture pass its tiles. The far side holds the herds, the map's edge on the city side the
// land invasion points, the river the fishing points, the river mouth the sea invasions. The view starts
// on the road's first bend, with the land towards the river below it.
#include "tools/demo_maps.h"

#include "cityview/view_geometry.h"
#include "core/random.h"
#include "core/scratch_buffer.h"
#include "map/groundwater.h"
#include "map/map_rings.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "records/empire.h"
#include "records/flood_state.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/empire_objects.h"
#include "scenario/map_file.h"
#include "scenario/mission_start.h"
#include "scenario/trade_routes.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/water_supply.h"
#include "tools/demo_events.h"
#include "tools/demo_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

const std::vector<DemoMap> demo_maps = {
    {"Reed Crossing", 1, 0, 0},       // 84 x 84, the flood plains
    {"River Bend", 3, 1, 1},          // 140 x 140, the green valley
    {"Great Valley", 5, 2, 2},        // 226 x 226, the desert
    {DEMO_EVENT_MAP_NAME, 1, 0, 0},   // 84 x 84 with a scripted event list
    {DEMO_PYRAMID_MAP_NAME, 1, 0, 0}, // 84 x 84 asking for a small pyramid
    // 140 x 140 asking for an obelisk, a sun temple and a mausoleum; a custom map only.
    {DEMO_MONUMENTS_MAP_NAME, 3, 0, 0, false},
};

size_t demo_campaign_map(int32_t mission)
{
    std::vector<size_t> campaign_maps;
    for (size_t i = 0; i < demo_maps.size(); i++)
        if (demo_maps[i].campaign)
            campaign_maps.push_back(i);
    return campaign_maps[static_cast<size_t>(mission < 0 ? 0 : mission) % campaign_maps.size()];
}

namespace
{
constexpr double PI = 3.14159265358979323846;

struct Geometry {
    int32_t w, h;
    double c;        // centre of the map rectangle in tile coordinates
    double base;     // x + y of the river's centre line at t = 0
    double amp;      // meander amplitude in x + y units
    double period;   // meander period in t = x - y units
    int32_t hw;      // water half width (x + y units)
    int32_t fp_city; // flood plain on the city bank
    int32_t fp_far;  // flood plain on the far bank
    double marsh_t0, marsh_t1;

    double centre(double t) const
    {
        return base + amp * std::sin(2 * PI * t / period);
    }
    // Signed distance in x + y units from the river's centre line.
    double across(int32_t x, int32_t y) const
    {
        return (x + y) - centre(x - y);
    }
    bool in_marsh(int32_t x, int32_t y) const
    {
        const double t = x - y;
        return t >= marsh_t0 && t <= marsh_t1;
    }
    bool near_marsh(int32_t x, int32_t y) const
    {
        const double t = x - y;
        return t >= marsh_t0 - 4 && t <= marsh_t1 + 4;
    }
};

bool inside(int32_t x, int32_t y)
{
    return map_tile_in_rect(x, y) &&
           map_inside_playable(x + map_view_record.map_start_x, y + map_view_record.map_start_y);
}

uint32_t &terrain_at(int32_t x, int32_t y)
{
    return terrain_grid[map_grid_offset(x, y)];
}

// The nearest inside tile to (x, y) (square rings outwards) for which test holds; (-1, -1) when none.
ScenarioPoint nearest(int32_t x, int32_t y, const std::function<bool(int32_t, int32_t)> &test)
{
    for (int32_t r = 0; r < 40; r++) {
        for (int32_t dy = -r; dy <= r; dy++) {
            for (int32_t dx = -r; dx <= r; dx++) {
                if (std::abs(dx) != r && std::abs(dy) != r)
                    continue;
                const int32_t px = x + dx, py = y + dy;
                if (inside(px, py) && test(px, py))
                    return ScenarioPoint{static_cast<int16_t>(px), static_cast<int16_t>(py)};
            }
        }
    }
    return ScenarioPoint{-1, -1};
}

bool plain(int32_t x, int32_t y)
{
    return terrain_at(x, y) == 0;
}

bool water(int32_t x, int32_t y)
{
    return inside(x, y) && (terrain_at(x, y) & TERRAIN_WATER) != 0;
}

// Paints bits over the plain tiles of a disc.
void disc(double cx, double cy, double r, uint32_t bits)
{
    for (int32_t y = static_cast<int32_t>(cy - r) - 1; y <= cy + r + 1; y++)
        for (int32_t x = static_cast<int32_t>(cx - r) - 1; x <= cx + r + 1; x++)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && inside(x, y) && plain(x, y))
                terrain_at(x, y) = bits;
}

void rect(int32_t x0, int32_t y0, int32_t w, int32_t h, uint32_t bits)
{
    for (int32_t y = y0; y < y0 + h; y++)
        for (int32_t x = x0; x < x0 + w; x++)
            if (inside(x, y) && plain(x, y))
                terrain_at(x, y) = bits;
}

Geometry geometry_for(int32_t w, bool wide_city_plain)
{
    Geometry g{};
    g.w = g.h = w;
    g.c = (w - 1) / 2.0;
    g.base = 2.15 * g.c;
    g.amp = std::max(2.0, g.c / 14);
    g.period = g.c * 0.9;
    g.hw = 4; // wide enough for open water down the middle
    // A 3 x 3 farm spans five diagonals; a plain of seven leaves room for one at every step along the river,
    // whichever way the meander turns.
    g.fp_city = wide_city_plain ? 7 : std::max(4, static_cast<int32_t>(g.c / 9));
    g.fp_far = 3;
    g.marsh_t0 = -0.6 * g.c;
    g.marsh_t1 = -0.25 * g.c;
    return g;
}

void paint_river(const Geometry &g)
{
    for (int32_t y = 0; y < g.h; y++) {
        for (int32_t x = 0; x < g.w; x++) {
            if (!inside(x, y))
                continue;
            const double d = g.across(x, y);
            uint32_t &t = terrain_at(x, y);
            if (std::fabs(d) <= g.hw)
                t = TERRAIN_WATER;
            else if (d < -g.hw && d >= -g.hw - g.fp_city)
                t = TERRAIN_FLOODPLAIN;
            else if (d > g.hw && d <= g.hw + 4 && g.in_marsh(x, y))
                t = TERRAIN_REEDS;
            else if (d > g.hw && d <= g.hw + g.fp_far && !g.near_marsh(x, y))
                t = TERRAIN_FLOODPLAIN;
        }
    }
}

// The column where the road from the entry first bends, towards the exit.
int32_t road_bend_column(const Geometry &g)
{
    return static_cast<int32_t>(g.c / 2);
}

// An L-shaped road from the west corner to the north corner, on the city side.
void paint_road(const Geometry &g, const ScenarioPoint &entry, const ScenarioPoint &exit)
{
    const int32_t half = road_bend_column(g);
    auto road = [](int32_t x, int32_t y) {
        if (inside(x, y))
            terrain_at(x, y) = TERRAIN_ROAD;
    };
    for (int32_t x = entry.x; x <= half; x++)
        road(x, entry.y);
    for (int32_t y = half; y <= entry.y; y++)
        road(half, y);
    for (int32_t x = half; x <= exit.x; x++)
        road(x, half);
    for (int32_t y = exit.y; y <= half; y++)
        road(exit.x, y);
}

// Where the camera (the view's top-left cell) starts: the road from the entry bends where it comes as near
// the river (as low on the screen) as the road ever does, and the view starts with that bend this many
// cells in from its left and half-tile rows down from its top. The smallest view a player gets (640 x 480
// with the side panel open) is 8 cells across and 31 half-tile rows down: it shows the bend, the land
// beyond it where a newcomer lays the first street, and on the first map the flood plain below that land;
// larger views show more to the right and below.
constexpr int32_t START_VIEW_BEND_COLUMN = 1;
constexpr int32_t START_VIEW_BEND_ROW = 6;

void set_start_view(const ScenarioPoint &bend)
{
    city_view_build_tile_table(0);
    if (!city_view_find_grid_offset(map_grid_offset(bend.x, bend.y)))
        return;
    map_view_record.camera_x = search_result_tile.x - START_VIEW_BEND_COLUMN;
    map_view_record.camera_y = (search_result_tile.y - START_VIEW_BEND_ROW) & ~1;
}

// Groves, rock, dunes and meadow: on the city side away from the road, and in the wilds. No rubble: it is
// what a building leaves when it burns or falls down.
void paint_features(const Geometry &g)
{
    const double c = g.c;
    const double r = std::max(2.0, c / 10);
    // City side.
    disc(0.28 * c, 0.72 * c, r, TERRAIN_TREES);
    disc(0.62 * c, 0.12 * c + r, r * 0.7, TERRAIN_TREES);
    const int32_t rx = static_cast<int32_t>(0.78 * c), ry = static_cast<int32_t>(0.28 * c);
    rect(rx, ry, 5, 4, TERRAIN_ROCK);
    rect(rx + 6, ry, 2, 2, TERRAIN_ROCK | 0x100000); // gold
    rect(rx, ry + 5, 2, 2, TERRAIN_ROCK | 0x200000); // gems
    rect(rx + 3, ry + 5, 1, 1, TERRAIN_ROCK | 0x300000);
    rect(rx + 9, ry + 2, 3, 3, TERRAIN_ROCK);
    disc(0.3 * c, 0.85 * c, r * 0.8, TERRAIN_DUNES);
    const double meadow_sum = g.base - g.amp - g.hw - g.fp_city - r - 3;
    disc(meadow_sum / 2 + 0.15 * c, meadow_sum / 2 - 0.15 * c, r * 0.7, TERRAIN_MEADOW);
    // The wilds beyond the river.
    disc(1.45 * c, 1.2 * c, r * 1.2, TERRAIN_TREES);
    disc(1.15 * c, 1.6 * c, r, TERRAIN_DUNES);
    disc(1.6 * c, 1.55 * c, r * 0.6, TERRAIN_ROCK);
    disc(1.25 * c, 1.35 * c, r * 0.6, TERRAIN_MEADOW);
}

// The flint hill of the second mission's map: a knoll of rock beside the road's first bend, on the land
// between the bend and the river, with a vein of gold on its river side. A gold mine fits beside the vein,
// one row off the line of the road from the entry, so that a street laid on from the bend runs past it.
void paint_flint_hill(const ScenarioPoint &bend)
{
    rect(bend.x + 6, bend.y - 4, 2, 2, TERRAIN_ROCK | 0x100000); // gold, before the rock around it
    rect(bend.x + 4, bend.y - 7, 5, 5, TERRAIN_ROCK);
}

void set_points(const Geometry &g, const ScenarioPoint &entry, const ScenarioPoint &exit)
{
    ScenarioRecord &s = scenario_record;
    const double c = g.c;
    s.entry_point = entry;
    s.exit_point = exit;
    auto on_river = [&g](double t, double d) {
        const double sum = g.centre(t) + d;
        return nearest(static_cast<int32_t>((sum + t) / 2), static_cast<int32_t>((sum - t) / 2), water);
    };
    // The river's ends: its water tiles farthest along it either way.
    ScenarioPoint mouth{-1, -1}, source{-1, -1};
    for (int32_t y = 0; y < g.h; y++) {
        for (int32_t x = 0; x < g.w; x++) {
            if (!inside(x, y) || !water(x, y) || std::fabs(g.across(x, y)) > 0.5)
                continue;
            if (source.x < 0 || x - y > source.x - source.y)
                source = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
            if (mouth.x < 0 || x - y < mouth.x - mouth.y)
                mouth = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
        }
    }
    s.river_entry_point = source;
    s.river_exit_point = mouth;
    for (int32_t k = 0; k < 8; k++) {
        const ScenarioPoint p = on_river(-0.6 * c + k * (1.2 * c / 7), 0);
        s.fishing_points_x[k] = p.x;
        s.fishing_points_y[k] = p.y;
    }
    // Beyond the far bank: plain land a few tiles into the wilds.
    const double wild = g.hw + g.fp_far + 4;
    auto far_land = [&](double t, double d) {
        const double sum = g.centre(t) + d;
        return nearest(static_cast<int32_t>((sum + t) / 2), static_cast<int32_t>((sum - t) / 2), plain);
    };
    for (int32_t k = 0; k < 4; k++) {
        const ScenarioPoint prey = far_land(-0.3 * c + k * 0.2 * c, wild + 0.15 * c);
        s.prey_points_x[k] = prey.x;
        s.prey_points_y[k] = prey.y;
        const ScenarioPoint predator = far_land(-0.35 * c + k * 0.25 * c, wild + 0.35 * c);
        s.predator_points_x[k] = predator.x;
        s.predator_points_y[k] = predator.y;
    }
    // Land invasions come over the map's edge on the city's bank, where an army can march on the town:
    // the river runs from edge to edge and no army crosses water, so one that entered on the far bank
    // would reach no building and turn back. Points 1 to 4 lie on the south-west edge, 5 to 8 on the
    // north-east edge, each group from the corner by the road towards the river.
    const auto city_edge = [&](int32_t side) {
        std::vector<ScenarioPoint> edge;
        for (int32_t sum = static_cast<int32_t>(c); sum < 3 * c; sum++) {
            // The outermost inside tile of this x + y on the side's edge.
            ScenarioPoint p{-1, -1};
            for (int32_t t = side * static_cast<int32_t>(c + 2); side * t >= 0 && p.x < 0; t -= side) {
                if ((sum + t) % 2 != 0)
                    continue;
                const int32_t x = (sum + t) / 2, y = (sum - t) / 2;
                if (inside(x, y))
                    p = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
            }
            if (p.x < 0)
                continue;
            if (g.across(p.x, p.y) >= -g.hw - g.fp_city - 2)
                break; // the city bank's flood plain begins
            if (plain(p.x, p.y))
                edge.push_back(p);
        }
        return edge;
    };
    const std::vector<ScenarioPoint> edges[2] = {city_edge(-1), city_edge(1)};
    for (int32_t k = 0; k < 8; k++) {
        const std::vector<ScenarioPoint> &edge = edges[k < 4 ? 0 : 1];
        const ScenarioPoint p = edge.empty() ? ScenarioPoint{-1, -1} : edge[edge.size() * (k % 4 + 1) / 5];
        s.invasion_points_x[k] = p.x;
        s.invasion_points_y[k] = p.y;
        const ScenarioPoint sea = on_river(0.45 * c - k * 2.0, 0);
        s.invasion_points_x[8 + k] = sea.x;
        s.invasion_points_y[8 + k] = sea.y;
    }
    // Troops come ashore on the city bank: a dry tile beside the water.
    auto bank = [](int32_t x, int32_t y) {
        return !(terrain_at(x, y) & (TERRAIN_WATER | TERRAIN_ROCK | TERRAIN_TREES)) &&
               (water(x + 1, y) || water(x - 1, y) || water(x, y + 1) || water(x, y - 1));
    };
    for (int32_t k = 0; k < 3; k++) {
        const double t = -0.3 * c + k * 0.3 * c;
        const double sum = g.centre(t) - g.hw - 1;
        const ScenarioPoint p =
            nearest(static_cast<int32_t>((sum + t) / 2), static_cast<int32_t>((sum - t) / 2), bank);
        s.landing_points_x[k] = p.x;
        s.landing_points_y[k] = p.y;
    }
    s.earthquake_point = {static_cast<int16_t>(0.78 * c + 2), static_cast<int16_t>(0.28 * c + 1)};
}

void set_scenario(const DemoMap &m, size_t i)
{
    ScenarioRecord &s = scenario_record;
    static const char *const descriptions[] = {
        "A small holding where a slow river spreads its flood over wide fields. Reeds grow in the marsh "
        "across the water; traders come by road and by boat.",
        "The river bends through a green valley. Groves and meadows on the near bank, herds and rocky "
        "hills beyond it, and a warlike neighbour upstream.",
        "A long valley in the desert: the flood is the only water for days around. Gold and gems lie in "
        "the hills, and every city of the empire wants them.",
    };
    std::snprintf(s.name, sizeof s.name, "%s", m.name);
    std::snprintf(s.description, sizeof s.description, "%s", descriptions[i % 3]);
    s.start_year = static_cast<int16_t>(-2800 + 150 * static_cast<int32_t>(i));
    s.empire_id = m.empire;
    s.climate = m.climate;
    s.flotsam_enabled = 1;
    s.funds = 6000 + 2000 * static_cast<int32_t>(i);
    s.enemy_nation = static_cast<int16_t>(i * 3 % SCENARIO_ENEMY_NATIONS);
    s.rank = static_cast<int16_t>(1 + i);
    s.picture = static_cast<int16_t>(i * 5 % SCENARIO_PICTURE_COUNT);
    const int16_t gods[3][5] = {{2, 1, 0, 0, 1}, {1, 2, 1, 0, 0}, {1, 1, 1, 2, 1}};
    for (int32_t g = 0; g < SCENARIO_GOD_COUNT; g++) {
        s.gods_known[g] = gods[i % 3][g];
        s.large_temples_allowed[g] = gods[i % 3][g] == 2;
    }
    s.goal_population_enabled = 1;
    s.goal_population = 1500 * static_cast<int32_t>(i + 1);
    s.rating_goals[0] = 20;
    s.rating_goals[1] = 15;
    s.rating_goals[3] = 30;
    // The first map opens the campaign: its one goal is a town a new player can grow in a few years.
    if (i == 0) {
        s.goal_population = 500;
        std::fill(std::begin(s.rating_goals_enabled), std::end(s.rating_goals_enabled), uint8_t{0});
    }
    // The second asks for a larger town. The ratings and their advisor stay closed in the campaign's second
    // mission, so its one goal is the population the top bar shows. Its lessons wake the gods: two of them,
    // each with a small temple of its own, Bast among them (her mood opens the entertainers' lesson), and no
    // temple complex to tempt a newcomer before the small temples are offered.
    if (i == 1) {
        s.goal_population = FLINT_HILLS_POPULATION_GOAL;
        std::fill(std::begin(s.rating_goals_enabled), std::end(s.rating_goals_enabled), uint8_t{0});
        const int16_t flint_gods[SCENARIO_GOD_COUNT] = {1, 0, 0, 0, 1};
        for (int32_t g = 0; g < SCENARIO_GOD_COUNT; g++) {
            s.gods_known[g] = flint_gods[g];
            s.large_temples_allowed[g] = 0;
        }
    }
    s.debt_interest = 10;
    s.king_name = 1 + static_cast<int32_t>(i);
    s.survival_enabled = i == 2;
    s.survival_years = i == 2 ? 40 : 0;
}
// The one event of the invasion map: a foreign army by the river, without warships.
void add_river_invasion()
{
    const auto fixed = [](int16_t v) { return EventValueRange{v, v, -1, -1}; };
    scenario_event_list.count = 1;
    ScenarioEvent &e = scenario_event_list.events[0];
    e.id = 0;
    e.type = EVENT_TYPE_INVASION;
    e.flags = 0;
    e.item = fixed(1); // a foreign army of the scenario's enemy nation
    e.amount = fixed(DEMO_INVASION_SOLDIERS);
    e.year = fixed(DEMO_INVASION_YEAR);
    e.month = DEMO_INVASION_MONTH;
    e.duration = DEMO_INVASION_MONTHS;
    e.route = fixed(DEMO_INVASION_SEA_ENTRY);
    e.army_route = fixed(0);
    e.target = 0;
    e.extra = 0;
}
} // namespace

void demo_empire_build(int32_t e)
{
    std::memset(empire_objects, 0, sizeof(empire_objects));
    trade_routes_release_paths();
    for (TradeRoute &r : trade_routes)
        r = TradeRoute{};
    EmpireDescriptor &d = empire_descriptors[e];
    d = EmpireDescriptor{};
    d.scroll_x = static_cast<int16_t>(100 + 5 * (e % 10));
    d.scroll_y = static_cast<int16_t>(300 + 7 * (e % 7));
    d.own_city_flag = 1;

    const int16_t shift = static_cast<int16_t>(13 * (e % 9));
    struct City {
        uint8_t role;
        uint8_t subkind;
        int16_t x, y;
        uint8_t route; // 0 none
        uint8_t sea;
        int16_t cost;
        std::vector<uint8_t> sells, buys;
    };
    // Four foods in all, as many as a bazaar wants and as its page, a house's and a granary's show: grain,
    // fish and game of the own land, lettuce from a partner.
    const std::vector<City> cities = {
        {EMPIRE_ROLE_OWN,
         0,
         500,
         800,
         0,
         0,
         0,
         {RESOURCE_WHEAT, RESOURCE_BARLEY, RESOURCE_FLAX, RESOURCE_CLAY, RESOURCE_REED, RESOURCE_TIMBER,
          RESOURCE_STONE, RESOURCE_GEMS, RESOURCE_GOLD, RESOURCE_GAME, RESOURCE_FISH, RESOURCE_STRAW},
         {}},
        {EMPIRE_ROLE_TRADING,
         3,
         760,
         620,
         1,
         0,
         500,
         {RESOURCE_POTTERY, RESOURCE_BEER, RESOURCE_TIMBER, RESOURCE_COPPER},
         {RESOURCE_WHEAT, RESOURCE_FLAX, RESOURCE_LINEN}},
        {EMPIRE_ROLE_TRADING_PICTURE,
         7,
         300,
         1180,
         2,
         1,
         800,
         {RESOURCE_LUXURY_GOODS, RESOURCE_GEMS, RESOURCE_PAPYRUS, RESOURCE_LETTUCE},
         {RESOURCE_BARLEY, RESOURCE_BEER, RESOURCE_POTTERY}},
        {EMPIRE_ROLE_UNIQUE_TRADING,
         12,
         880,
         1040,
         3,
         0,
         1500,
         {RESOURCE_STONE, RESOURCE_GRANITE, RESOURCE_BRICKS, RESOURCE_WEAPONS, RESOURCE_SANDSTONE},
         {RESOURCE_LINEN, RESOURCE_PAPYRUS, RESOURCE_GOLD}},
        {EMPIRE_ROLE_TRADING,
         2,
         180,
         420,
         4,
         1,
         1200,
         {RESOURCE_CHARIOTS, RESOURCE_SPECIAL_STONE},
         {RESOURCE_FISH, RESOURCE_REED}},
        {EMPIRE_ROLE_NOT_TRADING, 0, 980, 300, 0, 0, 0, {}, {}},
        {EMPIRE_ROLE_NOT_TRADING_PICTURE, 26, 620, 1400, 0, 0, 0, {}, {}},
    };
    int32_t slot = 0;
    for (const City &city : cities) {
        EmpireObject &o = empire_objects[slot];
        o.kind = EMPIRE_OBJECT_CITY;
        o.in_use = 1;
        o.x = static_cast<int16_t>(city.x + shift);
        o.y = static_cast<int16_t>(city.y - shift);
        o.width = 48;
        o.height = 40;
        o.marker_x = static_cast<int16_t>(o.x + 24);
        o.marker_y = static_cast<int16_t>(o.y + 46);
        o.role = city.role;
        o.subkind = city.subkind;
        o.route_id = city.route;
        o.route_cost = city.cost;
        for (size_t k = 0; k < city.sells.size() && k < EMPIRE_OBJECT_SELLS; k++)
            o.sells[k] = city.sells[k];
        for (size_t k = 0; k < city.buys.size() && k < EMPIRE_OBJECT_BUYS; k++)
            o.buys[k] = city.buys[k];
        int32_t level = 0;
        for (uint8_t r : city.sells)
            empire_object_set_trade_level(slot, r, 1 + level++ % 3);
        for (uint8_t r : city.buys)
            empire_object_set_trade_level(slot, r, 1 + level++ % 3);
        if (city.route) {
            // From the own city's centre by a bend to the partner's centre.
            const EmpireObject &own = empire_objects[0];
            TradeRoute &route = trade_routes[city.route];
            route.in_use = 1;
            route.kind = city.sea ? TRADE_ROUTE_KIND_SEA : TRADE_ROUTE_KIND_LAND;
            route.step = static_cast<uint8_t>(city.sea ? 8 : 5);
            const int16_t ax = static_cast<int16_t>(own.x + 24), ay = static_cast<int16_t>(own.y + 20);
            const int16_t bx = static_cast<int16_t>(o.x + 24), by = static_cast<int16_t>(o.y + 20);
            route.waypoints[0] = {ax, ay, {}};
            route.waypoints[1] = {
                static_cast<int16_t>((ax + bx) / 2 + 40), static_cast<int16_t>((ay + by) / 2), {}};
            route.waypoints[2] = {bx, by, {}};
            route.waypoint_count = 3;
        }
        slot++;
    }
    // A picture and a caption box on the map.
    EmpireObject &picture = empire_objects[slot++];
    picture.kind = EMPIRE_OBJECT_PICTURE;
    picture.in_use = 1;
    picture.x = 420;
    picture.y = 260;
    picture.image_offset = static_cast<uint16_t>(e % 6);
    EmpireObject &box = empire_objects[slot++];
    box.kind = EMPIRE_OBJECT_BOX;
    box.in_use = 1;
    box.x = 640;
    box.y = 900;
    box.width = 90;
    box.height = 20;
    trade_routes_rebuild_all();
}

std::vector<uint8_t> demo_empire_file_bytes()
{
    std::vector<uint8_t> file(EMPIRE_FILE_SIZE, 0);
    for (int32_t e = 0; e < EMPIRE_COUNT; e++) {
        demo_empire_build(e);
        trade_routes_release_paths();
        std::memcpy(file.data() + EMPIRE_FILE_HEADER_SIZE + e * EMPIRE_FILE_OBJECT_BLOCK, empire_objects,
                    sizeof(empire_objects));
        std::memcpy(file.data() + EMPIRE_FILE_ROUTES_AT + e * EMPIRE_FILE_ROUTE_BLOCK, trade_routes,
                    sizeof(trade_routes));
    }
    std::memcpy(file.data(), empire_descriptors, sizeof(empire_descriptors));
    // The route blocks past the 40 empires hold default routes.
    const TradeRoute fresh{};
    for (int32_t at = EMPIRE_FILE_ROUTES_AT + EMPIRE_COUNT * EMPIRE_FILE_ROUTE_BLOCK; at < EMPIRE_FILE_SIZE;
         at += static_cast<int32_t>(sizeof fresh))
        std::memcpy(file.data() + at, &fresh, sizeof fresh);
    trade_routes_rebuild_all();
    return file;
}

namespace
{
constexpr size_t FIRST_MISSIONS_WITH_AUTUMN_FLOOD = 2;
// The flood's start in the scale of its settings, 30 to a month: early in the tenth month, October.
constexpr int32_t AUTUMN_FLOOD_START = 280;
} // namespace

void demo_map_build(size_t i)
{
    const DemoMap &m = demo_maps[i];
    random_registers_set(0x2a5f3e1u + static_cast<uint32_t>(i), 0x51c0ffeu + 7u * static_cast<uint32_t>(i));
    scenario_record = ScenarioRecord{};
    editor_new_map(m.size_class);
    scenario_event_list_defaults(scenario_event_list);
    trade_prices_reset();
    flood_state_init(flood_state);
    // The first two campaign missions teach farming the flood plain some months into the first year, when
    // the town has grown: their river floods in the autumn, so that farms planted at the lesson bring in
    // what they grew over the summer before the first flood (with the flood in July they had grown a few
    // weeks, and the town went hungry a year).
    if (i < FIRST_MISSIONS_WITH_AUTUMN_FLOOD) {
        flood_state.next_start = AUTUMN_FLOOD_START;
        flood_state_begin_year(flood_state);
    }
    // The first campaign mission sends a newcomer to farm the flood plain beside the town: its plain is
    // wide enough for farms all along the river.
    const Geometry g = geometry_for(map_view_record.map_width, i == 0);

    paint_river(g);
    paint_features(g);
    const ScenarioPoint entry = nearest(0, static_cast<int32_t>(g.c), plain);
    const ScenarioPoint exit = nearest(static_cast<int32_t>(g.c), 0, plain);
    const ScenarioPoint bend{static_cast<int16_t>(road_bend_column(g)), entry.y};
    if (i == 1)
        paint_flint_hill(bend);
    paint_road(g, entry, exit);
    set_scenario(m, i);
    set_points(g, entry, exit);
    demo_empire_build(m.empire);
    current_empire = m.empire;

    // The set-up passes: flood-plain shape, groundwater and open water, pictures and routing.
    water_derived_dirty = 1;
    map_water_distance_update();
    // Fertility as the map writer computes it, from the meadows and the flood levels (so those first); the
    // meadow share reads the ring tables the game builds at start-up.
    map_ring_tables_init();
    flood_build_tile_levels(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
    map_fertility_update_all();
    // From an empty picture grid, as the set-up of a loaded map draws it.
    std::memset(image_grid, 0, sizeof(image_grid));
    map_terrain_recompute();
    // The flood levels as a loaded map gets them; their build draws the pictures once more.
    flood_build_tile_levels(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
    map_routing_clear_land();
    map_routing_update_water_all();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
    map_road_networks_update();
    set_start_view(bend);
    if (std::strcmp(m.name, DEMO_EVENT_MAP_NAME) == 0)
        demo_events_build();
    if (std::strcmp(m.name, DEMO_PYRAMID_MAP_NAME) == 0)
        scenario_record.monuments[0] = DEMO_PYRAMID_MODEL;
    if (std::strcmp(m.name, DEMO_MONUMENTS_MAP_NAME) == 0)
        for (int32_t k = 0; k < 3; k++)
            scenario_record.monuments[k] = DEMO_MONUMENTS_MODELS[k];
    if (std::strcmp(m.name, DEMO_INVASION_MAP_NAME) == 0)
        add_river_invasion();
}

namespace
{
// The writer works on the live arrays; the records it touches are put back afterwards, so a test process
// that writes the demo tree keeps its own state.
struct LiveRecords {
    ScenarioRecord scenario = scenario_record;
    MapViewRecord view = map_view_record;
    EmpireObject objects[MAX_EMPIRE_OBJECTS];
    EmpireDescriptor descriptors[EMPIRE_COUNT];
    TradeRoute routes[MAX_TRADE_ROUTES];
    FloodState flood = flood_state;
    int32_t empire = current_empire;
    uint32_t reg_a = 0, reg_b = 0;

    LiveRecords()
    {
        std::memcpy(objects, empire_objects, sizeof objects);
        std::memcpy(descriptors, empire_descriptors, sizeof descriptors);
        std::memcpy(routes, trade_routes, sizeof routes);
        random_registers_get(&reg_a, &reg_b);
    }
    ~LiveRecords()
    {
        scenario_record = scenario;
        map_view_record = view;
        if (view.map_width >= 1 && view.map_width <= MAP_MAX_SIZE && view.map_height >= 1 &&
            view.map_height <= MAP_MAX_SIZE)
            map_compute_bounds();
        std::memcpy(empire_objects, objects, sizeof objects);
        std::memcpy(empire_descriptors, descriptors, sizeof descriptors);
        std::memcpy(trade_routes, routes, sizeof routes);
        trade_routes_rebuild_all();
        flood_state = flood;
        current_empire = empire;
        random_registers_set(reg_a, reg_b);
    }
};

int write_demo_maps(const std::string &root)
{
    const auto kept = std::make_unique<LiveRecords>();
    // Chunks are packed in the scratch buffer that the game takes at start-up.
    const bool own_scratch = scratch_buffer == nullptr;
    if (own_scratch && !scratch_buffer_allocate(0, 0))
        return 1;
    int failed = 0;
    for (size_t i = 0; i < demo_maps.size(); i++) {
        demo_map_build(i);
        std::vector<uint8_t> bytes;
        if (!map_file_encode(bytes) ||
            !demo_write_file(root, std::string("maps/") + demo_maps[i].name + ".map", bytes.data(),
                             bytes.size()))
            failed++;
    }
    const std::vector<uint8_t> empire = demo_empire_file_bytes();
    if (!demo_write_file(root, EMPIRE_FILE_NAME, empire.data(), empire.size()))
        failed++;
    scenario_event_list_defaults(scenario_event_list);
    if (own_scratch)
        scratch_buffer_free();
    return failed;
}

const DemoWriterRegistration maps_writer("maps", 60, write_demo_maps);
} // namespace
