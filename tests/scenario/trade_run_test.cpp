// A seeded run of the demo map River Bend with one land route and one sea route opened: a storage yard
// by the entry road and a dock on a basin dug from the river; caravans and trade ships come by the real
// daily pass, and caravans and the dock's dockers trade by the city's settings. It prints, month by
// month, the traders that came, the loads moved each way and the money, and holds a ledger of the yard:
// what it holds is what it started with plus every load bought minus every load sold, each month.
//
// The buildings are kept fully staffed by the harness (the city has no houses); everything else is the
// game's own code.
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "gfx/message_box.h"
#include "map/building_footprint.h"
#include "map/construction.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/map_destinations.h"
#include "map/map_routing.h"
#include "map/service_visits.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "records/trade_city.h"
#include "scenario/goods_lists.h"
#include "scenario/mission_start.h"
#include "scenario/trade.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/city_records.h"
#include "sim/docks.h"
#include "sim/game_clock.h"
#include "sim/game_tick_schedule.h"
#include "sim/model_files.h"
#include "sim/storage_yard.h"
#include "tests/support/demo_mission.h"
#include "tests/support/demo_tree_test.h"
#include "tests/support/goods_town.h"
#include "tools/demo_balance.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr const char *MAP_NAME = "River Bend";
constexpr int32_t MONTHS = 8;
constexpr int32_t LAND_ROUTE = 1; // the land partner sells copper, buys flax
constexpr int32_t SEA_ROUTE = 2;  // the sea partner sells gems, buys pottery
// By resource: bought (+1) or sold (-1) by the city, with the starting stock in the yard.
struct Good {
    int32_t r;
    int32_t route;
    int32_t direction;
    int32_t start_units;
};
constexpr std::array<Good, 4> GOODS = {{
    {RESOURCE_COPPER, LAND_ROUTE, +1, 0},
    {RESOURCE_FLAX, LAND_ROUTE, -1, 1600},
    {RESOURCE_GEMS, SEA_ROUTE, +1, 0},
    {RESOURCE_POTTERY, SEA_ROUTE, -1, 1600},
}};

class TradeRun : public DemoMissionTest
{
  protected:
    static constexpr int32_t HARBOUR_X0 = 76, HARBOUR_X1 = 95, HARBOUR_Y0 = 47, HARBOUR_Y1 = 50;
    static constexpr int32_t DOCK_X = 78, DOCK_Y = HARBOUR_Y1; // its north row stands in the basin
    int32_t yard = 0;
    int32_t dock = 0;

    static int32_t newest_of_type(int32_t type)
    {
        for (int32_t id = highest_building_id; id >= 1; id--)
            if (g_buildings[id].state != BUILDING_STATE_FREE && g_buildings[id].type == type)
                return id;
        return 0;
    }

    void build()
    {
        CityRecord &c = city_current();
        c.treasury = 20000;
        yard = goods_town_storage_yard(70, 36);
        ASSERT_NE(yard, 0);
        // The yard's road down column 69 is laid as the goods town lays its roads.
        for (int32_t ty = 35; ty <= 40; ty++)
            terrain_grid[map_grid_offset(69, ty)] |= TERRAIN_ROAD;
        map_routing_update_land_all();

        StorageRecord &s = *storage_record_get(g_buildings[yard].storage_record);
        for (const Good &g : GOODS) {
            s.mode[g.r] = STORAGE_ACCEPT;
            s.accept_limit[g.r] = STORAGE_YARD_CAPACITY;
            if (g.start_units)
                for (int32_t k = 0, left = g.start_units; left > 0; k++, left -= STORAGE_SPACE_CAPACITY) {
                    Building &space =
                        g_buildings[storage_yard_space(yard, k + (g.r == RESOURCE_POTTERY ? 4 : 0))];
                    space.sub_type = static_cast<int16_t>(g.r);
                    space.goods = static_cast<int16_t>(std::min(left, STORAGE_SPACE_CAPACITY));
                }
            c.trade_state[g.r] = static_cast<int16_t>(g.direction > 0 ? 1 : 2);
            c.trade_level[g.r] = static_cast<int16_t>(g.direction > 0 ? 8 : 4);
        }
        harbour();
        if (HasFatalFailure())
            return;
        // The two routes opened, their cost paid.
        for (int32_t t = 1; t < MAX_TRADE_CITIES; t++) {
            TradeCity &city = trade_cities[t];
            if (city.in_use && (city.route_id == LAND_ROUTE || city.route_id == SEA_ROUTE) &&
                !city.route_open) {
                city.route_open = 1;
                c.treasury -= city.route_cost;
            }
        }
        staff();
    }

    // River Bend's city bank is flood plain along the whole river, where no dock fits. A basin is dug
    // west from the river through the plain to dry ground (rows 47..50, x 76..95), the ground round it
    // levelled, and a dock placed by the real construction on its south shore, its road joining the
    // yard's.
    void harbour()
    {
        for (int32_t y = HARBOUR_Y0 - 1; y <= HARBOUR_Y1 + 4; y++)
            for (int32_t x = HARBOUR_X0 - 2; x <= HARBOUR_X1; x++) {
                uint32_t &t = terrain_grid[map_grid_offset(x, y)];
                if (y >= HARBOUR_Y0 && y <= HARBOUR_Y1 && x >= HARBOUR_X0)
                    t = TERRAIN_WATER;
                else if (!(t & TERRAIN_WATER))
                    t = 0;
            }
        for (int32_t y = 40; y <= DOCK_Y + 3; y++)
            terrain_grid[map_grid_offset(69, y)] = TERRAIN_ROAD;
        for (int32_t x = 69; x <= DOCK_X + 3; x++)
            terrain_grid[map_grid_offset(x, DOCK_Y + 3)] = TERRAIN_ROAD;
        map_routing_update_water_all();
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        ASSERT_EQ(map_shore_fit_3x3(DOCK_X, DOCK_Y, 0), 0);
        ASSERT_TRUE(dock_site_has_water_route(DOCK_X, DOCK_Y));
        construction_place(CITY_PLAYER, 0, DOCK_X, DOCK_Y, DOCK_X, DOCK_Y, BUILD_DOCK);
        dock = newest_of_type(BUILD_DOCK);
        ASSERT_NE(dock, 0);
    }

    void staff()
    {
        for (int32_t id : {yard, dock}) {
            Building &b = g_buildings[id];
            b.employees = static_cast<int16_t>(building_model_get(b.type).laborers);
        }
    }

    static int32_t yard_amount(int32_t y, int32_t r)
    {
        return storage_yard_amount(y, r);
    }
};

TEST_F(TradeRun, CaravansAndShipsTradeByTheSettingsAndTheYardsLedgerHolds)
{
    plat_srand(7);
    random_seed();
    std::memset(service_visit_grid, 0, sizeof service_visit_grid);
    std::memset(route_distance_grid, 0, sizeof route_distance_grid);
    ASSERT_EQ(mission_start(MAP_NAME, 0), MISSION_STARTED);
    figure_creation_counter = 0;
    demo_balance_buildings(NORMAL, g_building_models);
    demo_balance_houses(NORMAL, g_house_models);
    demo_balance_figures(NORMAL, g_figure_type_properties);
    demo_balance_tax_sentiment(NORMAL, g_tax_sentiment_table);
    build();
    if (HasFatalFailure())
        return;

    std::vector<int32_t> seen_traders(MAX_FIGURES, 0);
    int32_t caravans = 0, ships = 0;
    int32_t last_month = game_month;
    int32_t month_caravans = 0, month_ships = 0;
    int32_t last_exports = 0, last_imports = 0;
    std::array<int32_t, RESOURCE_COUNT> last_loads{};
    std::string table = "month | caravans ships | copper in, flax out (land) | gems in, pottery out (sea) | "
                        "export income | import cost | yard copper flax gems pottery\n";
    for (int32_t done = 0; done < MONTHS;) {
        staff();
        random_generate();
        game_tick_run();
        staff(); // the labour pass of a city without houses empties them again
        figure_action_all();
        for (int32_t id = 1; id < MAX_FIGURES; id++) {
            const Figure &f = figure_array[id];
            if (f.state != FIGURE_STATE_ALIVE || (f.type != FIG_CARAVAN && f.type != FIG_JUNK))
                continue;
            const int32_t key = (f.creation_sequence & 0xffff) + 1;
            if (seen_traders[id] == key)
                continue;
            seen_traders[id] = key;
            (f.type == FIG_CARAVAN ? month_caravans : month_ships)++;
        }
        if (game_month == last_month)
            continue;
        last_month = game_month;
        done++;
        const CityRecord &c = city_current();
        char line[256];
        std::array<int32_t, RESOURCE_COUNT> loads{};
        for (const Good &g : GOODS)
            loads[g.r] = route_traded_amounts[g.route][g.r];
        std::snprintf(line, sizeof line, "%5d | %8d %5d | %6d %9d | %7d %15d | %13d | %11d | %d %d %d %d\n",
                      done, month_caravans, month_ships, loads[RESOURCE_COPPER] - last_loads[RESOURCE_COPPER],
                      loads[RESOURCE_FLAX] - last_loads[RESOURCE_FLAX],
                      loads[RESOURCE_GEMS] - last_loads[RESOURCE_GEMS],
                      loads[RESOURCE_POTTERY] - last_loads[RESOURCE_POTTERY],
                      c.exports_this_year - last_exports, c.imports_this_year - last_imports,
                      yard_amount(yard, RESOURCE_COPPER), yard_amount(yard, RESOURCE_FLAX),
                      yard_amount(yard, RESOURCE_GEMS), yard_amount(yard, RESOURCE_POTTERY));
        table += line;
        caravans += month_caravans;
        ships += month_ships;
        month_caravans = month_ships = 0;
        last_exports = c.exports_this_year;
        last_imports = c.imports_this_year;
        last_loads = loads;

        // The ledger: the yard holds its start plus what was bought minus what was sold; the money is the
        // loads at their prices (no export bonus runs).
        int32_t income = 0, cost = 0;
        for (const Good &g : GOODS) {
            SCOPED_TRACE(g.r);
            const int32_t moved = route_traded_amounts[g.route][g.r];
            EXPECT_EQ(yard_amount(yard, g.r), g.start_units + g.direction * RESOURCE_LOAD * moved);
            (g.direction > 0 ? cost : income) +=
                moved * (g.direction > 0 ? trade_prices[g.r].buy : trade_prices[g.r].sell);
        }
        EXPECT_EQ(c.exports_this_year, income);
        EXPECT_EQ(c.imports_this_year, cost);
        EXPECT_EQ(g_buildings[dock].water_sup, 1) << "the dock keeps its open water";
    }
    std::printf("%s", table.c_str());
    if (const char *folder = std::getenv("MERVASK_TEST_SHOTS"); folder && *folder) {
        std::ofstream out(std::string(folder) + "/trade_run.txt");
        out << table;
    }
    EXPECT_GT(caravans, 0);
    EXPECT_GT(ships, 0);
    // Both partners' goods moved both ways by the settings: copper and gems up to the level of 8 loads,
    // flax and pottery down to the 4 loads kept.
    EXPECT_EQ(yard_amount(yard, RESOURCE_COPPER), 800);
    EXPECT_EQ(yard_amount(yard, RESOURCE_GEMS), 800);
    EXPECT_EQ(yard_amount(yard, RESOURCE_FLAX), 400);
    EXPECT_EQ(yard_amount(yard, RESOURCE_POTTERY), 400);
    EXPECT_EQ(trade_missing_dock_countdown, 0) << "the sea partner found a dock";
}
} // namespace
