// Docks, wharves and shipyards in the walker pass: shipyard job rates by staffing, timber and the boat
// the city needs, a fishing boat's catch to its wharf and the wharf's cart, the boat's wait by staffing, the
// docks' open water, dockers by staffing, and the checks of saved job words.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_ship.h"
#include "map/map_destinations.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "sim/building_model.h"
#include "sim/building_pools.h"
#include "sim/docks.h"
#include "sim/model_files.h"
#include "tests/support/river_world.h"

#include <gtest/gtest.h>

namespace
{

class Docks : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        river_world_new(0, false);
        for (int32_t type : {BUILD_SHIPYARD, BUILD_FISHING_WHARF, BUILD_DOCK, BUILD_TRANSPORT_WHARF})
            g_building_models[type].laborers = 100;
        // Shipyard and wharf on the west shore, a road behind them.
        shipyard_ = river_building(BUILD_SHIPYARD, RIVER_WEST - 2, 20, 3);
        wharf_ = river_building(BUILD_FISHING_WHARF, RIVER_WEST - 1, 30, 2);
        for (int32_t y = 10; y < 45; y++)
            terrain_grid[map_grid_offset(RIVER_WEST - 3, y)] |= TERRAIN_ROAD;
        for (int32_t y = 28; y < 34; y++)
            terrain_grid[map_grid_offset(RIVER_WEST - 2, y)] |= TERRAIN_ROAD;
        river_routing_rebuild();
        building_get(wharf_).employees = 100;
        building_get(shipyard_).acc = 100;
        building_get(wharf_).acc = 100;
    }
    void TearDown() override
    {
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        shipyard_debug_no_cost = 0;
        scenario_record.fishing_points_x[0] = 0;
    }
    // A fishing boat of the wharf on the water beside it, with one fishing point downstream; 0 when the
    // wharf has no water beside it.
    int32_t fishing_boat_at_wharf()
    {
        scenario_record.fishing_points_x[0] = RIVER_WEST + 2;
        scenario_record.fishing_points_y[0] = 45;
        const Building &wharf = building_get(wharf_);
        if (!map_open_water_next_to(wharf.x, wharf.y, wharf.size))
            return 0;
        const int32_t boat =
            figure_create(1, FIG_FISHING_BOAT, search_result_tile.x, search_result_tile.y, 0);
        Figure &f = figure_array[boat];
        f.home_building = static_cast<int16_t>(wharf_);
        f.damage_capacity = f.damage_capacity_max = 10;
        return boat;
    }
    int32_t shipyard_ = 0, wharf_ = 0;
};

TEST_F(Docks, ShipyardJobRatesByStaffing)
{
    struct Case {
        int32_t staff; // percent
        int32_t rate;
    };
    const Case cases[] = {{100, 10}, {80, 8}, {75, 8}, {60, 6}, {50, 6},
                          {30, 4},   {25, 4}, {10, 2}, {1, 2},  {0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.staff);
        Building &yard = building_get(shipyard_);
        yard.employees = static_cast<int16_t>(c.staff);
        yard.shipyard_state = SHIPYARD_JOB_BUILDING + FIG_FISHING_BOAT;
        yard.production_progress = 0;
        water_building_generate_walkers(shipyard_);
        EXPECT_EQ(yard.production_progress, c.rate) << "a fishing boat needs no timber";
    }
}

TEST_F(Docks, AShipyardBuildsTheBoatAWharfLacksAndLaunchesIt)
{
    Building &yard = building_get(shipyard_);
    yard.employees = 100;
    water_building_generate_walkers(shipyard_);
    EXPECT_EQ(yard.shipyard_state, SHIPYARD_JOB_BUILDING + FIG_FISHING_BOAT) << "the staffed wharf has none";
    for (int32_t pass = 0; pass < 16; pass++)
        water_building_generate_walkers(shipyard_);
    EXPECT_EQ(yard.shipyard_state, SHIPYARD_JOB_IDLE);
    const int32_t boat = building_get(wharf_).agent_4;
    ASSERT_GT(boat, 0);
    EXPECT_EQ(figure_array[boat].type, FIG_FISHING_BOAT);
    EXPECT_EQ(figure_array[boat].home_building, wharf_);
    EXPECT_EQ(figure_array[boat].damage_capacity, figure_type_properties_get(FIG_FISHING_BOAT).max_damage);
    int32_t type = 0;
    EXPECT_FALSE(shipyard_choose_boat(&type)) << "the wharf has its boat";

    // A transport wharf waits for 100 timber.
    const int32_t twharf = river_building(BUILD_TRANSPORT_WHARF, RIVER_WEST - 1, 38, 2);
    building_get(twharf).employees = 100;
    yard.goods = 99;
    water_building_generate_walkers(shipyard_);
    EXPECT_EQ(yard.shipyard_state, SHIPYARD_JOB_IDLE) << "99 timber";
    yard.goods = 100;
    water_building_generate_walkers(shipyard_);
    EXPECT_EQ(yard.shipyard_state, SHIPYARD_JOB_BUILDING + FIG_TRANSPORT);
}

// The debug no-cost flag lets a transport be built without its timber, but its launch still takes 100
// (what the yard holds, when less: the stock never goes below 0).
TEST_F(Docks, TheNoCostFlagSkipsTheWaitForTimberNotTheLaunchCharge)
{
    const struct {
        const char *what;
        int32_t no_cost;
        int16_t timber;
        bool launched;
        int16_t timber_after;
    } cases[] = {
        {"100 timber", 0, 100, true, 0},
        {"no timber: the work waits", 0, 40, false, 40},
        {"99 timber: the work waits", 0, 99, false, 99},
        {"no-cost with 150 timber", 1, 150, true, 50},
        {"no-cost with 40 timber", 1, 40, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        building_get(wharf_).employees = 0; // no fishing boat wanted
        const int32_t twharf = river_building(BUILD_TRANSPORT_WHARF, RIVER_WEST - 1, 38, 2);
        building_get(twharf).employees = 100;
        shipyard_debug_no_cost = c.no_cost;
        Building &yard = building_get(shipyard_);
        yard.employees = 100;
        yard.goods = c.timber;
        yard.shipyard_state = SHIPYARD_JOB_BUILDING + FIG_TRANSPORT;
        yard.production_progress = 155;
        water_building_generate_walkers(shipyard_);
        const int32_t boat = building_get(twharf).agent_4;
        EXPECT_EQ(boat > 0, c.launched);
        if (c.launched) {
            EXPECT_EQ(figure_array[boat].type, FIG_TRANSPORT);
        }
        EXPECT_EQ(yard.goods, c.timber_after);
    }
}

// Regression: a saved job word naming no boat type made the shipyard create a figure of that type, and
// one naming a figure that is no ship had it repaired.
TEST_F(Docks, SavedJobWordsAreChecked)
{
    Building &yard = building_get(shipyard_);
    yard.employees = 100;
    yard.goods = 500;
    const int32_t cart = figure_create(1, FIG_CART, 5, 5, 0);
    for (uint16_t job : {static_cast<uint16_t>(SHIPYARD_JOB_BUILDING + 200),
                         static_cast<uint16_t>(SHIPYARD_JOB_REPAIRING + cart),
                         static_cast<uint16_t>(SHIPYARD_JOB_REPAIRING + 4000), uint16_t{0x5000}}) {
        SCOPED_TRACE(job);
        yard.shipyard_state = job;
        yard.production_progress = 150;
        water_building_generate_walkers(shipyard_);
        EXPECT_EQ(yard.shipyard_state, SHIPYARD_JOB_IDLE);
        EXPECT_EQ(yard.goods, 500);
    }
    // A warship under repair gains the rate, one timber a pass, up to its hull.
    const int32_t ship = figure_create(1, FIG_WARSHIP, RIVER_WEST + 2, 20, 0);
    figure_array[ship].damage_capacity = 95;
    figure_array[ship].damage_capacity_max = 100;
    yard.shipyard_state = SHIPYARD_JOB_REPAIRING + ship;
    water_building_generate_walkers(shipyard_);
    EXPECT_EQ(figure_array[ship].damage_capacity, 100);
    EXPECT_EQ(figure_array[ship].action_state, SHIP_ACTION_IDLE);
    EXPECT_EQ(yard.goods, 499);
    EXPECT_EQ(yard.shipyard_state, SHIPYARD_JOB_IDLE);
    // The last timber still serves a repair pass; with none left the repair waits.
    figure_array[ship].damage_capacity = 50;
    yard.shipyard_state = SHIPYARD_JOB_REPAIRING + ship;
    for (const auto &[timber, hull] : {std::pair{1, 60}, std::pair{0, 60}}) {
        SCOPED_TRACE(timber);
        yard.goods = static_cast<int16_t>(timber);
        water_building_generate_walkers(shipyard_);
        EXPECT_EQ(figure_array[ship].damage_capacity, hull);
        EXPECT_EQ(yard.goods, 0);
    }
}

// The boat fishes at the scenario's point, brings the catch home, and the wharf sends it off by cart.
TEST_F(Docks, FishingCatchToTheWharf)
{
    Building &wharf = building_get(wharf_);
    const int32_t boat = fishing_boat_at_wharf();
    ASSERT_GT(boat, 0);
    Figure &f = figure_array[boat];
    const FigureTypeProperties kept = g_figure_type_properties[FIG_FISHING_BOAT];
    g_figure_type_properties[FIG_FISHING_BOAT].speed_class = 8;
    f.action_state = 8;
    int32_t fished = 0;
    for (int32_t t = 0; t < 3000 && wharf.spawn_counter == 0; t++) {
        figure_action_all();
        fished += f.action_state == 10;
    }
    EXPECT_GT(fished, 190) << "it fished at the point";
    EXPECT_EQ(wharf.spawn_counter, 1) << "the catch arrived";
    EXPECT_EQ(wharf.industry.wharf_catch, 1);
    EXPECT_EQ(f.action_state, 12);

    const int32_t shipped = city_current().fish_shipped;
    water_building_generate_walkers(wharf_);
    const Figure &cart = figure_array[wharf.agent];
    EXPECT_EQ(cart.type, FIG_CART);
    EXPECT_EQ(cart.resource, RESOURCE_FISH);
    EXPECT_EQ(cart.load_amount, 100);
    EXPECT_EQ(city_current().fish_shipped, shipped + 100);
    EXPECT_EQ(wharf.spawn_counter, 0);
    EXPECT_EQ(wharf.industry.wharf_catch, 0) << "the catch is used up: the boat will go out again";
    g_figure_type_properties[FIG_FISHING_BOAT] = kept;
}

// A boat waits at its wharf until the last catch is used up, then sets out after (102 - staffing %) x 5
// ticks; an unstaffed wharf never sends it.
TEST_F(Docks, AWharfSendsItsBoatOutByStaffing)
{
    Building &wharf = building_get(wharf_);
    const int32_t boat = fishing_boat_at_wharf();
    ASSERT_GT(boat, 0);
    Figure &f = figure_array[boat];
    wharf.ship_at_berth = static_cast<int16_t>(boat);
    struct Case {
        int32_t staff;
        int16_t catch_left;
        int32_t ticks; // 0: it stays
    };
    const Case cases[] = {{100, 0, 10}, {50, 0, 260}, {1, 0, 505}, {0, 0, 0}, {100, 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.staff);
        wharf.employees = static_cast<int16_t>(c.staff);
        wharf.industry.wharf_catch = c.catch_left;
        f.action_state = 12;
        f.wait_ticks = 0;
        int32_t out = 0;
        for (int32_t t = 1; t <= 600 && !out; t++) {
            current_figure_id = boat;
            fishing_boat_action();
            if (f.action_state != 12)
                out = t;
        }
        EXPECT_EQ(out, c.ticks);
        if (c.ticks) {
            EXPECT_EQ(f.action_state, 9);
            EXPECT_EQ(f.destination_x, RIVER_WEST + 2);
            EXPECT_EQ(f.destination_y, 45);
        }
    }
}

// A dock works when its 3 x 3 area touches water that boats reach from the river's entry; a pond of its
// own or dry ground is not enough.
TEST_F(Docks, DocksNeedWaterReachedFromTheRiverEntry)
{
    for (int32_t y = 40; y < 45; y++)
        for (int32_t x = 5; x < 10; x++)
            terrain_grid[map_grid_offset(x, y)] = TERRAIN_WATER;
    river_routing_rebuild();
    scenario_record.river_entry_point.x = RIVER_WEST + 2;
    scenario_record.river_entry_point.y = 10;
    struct Case {
        const char *name;
        int32_t x, y;
        uint8_t water;
    };
    const Case cases[] = {
        {"on the river bank", RIVER_WEST - 1, 12, 1},
        {"behind the bank", RIVER_WEST - 4, 12, 0},
        {"by a pond", 5, 40, 0},
    };
    int32_t docks[3] = {};
    for (int32_t i = 0; i < 3; i++) {
        docks[i] = river_building(BUILD_DOCK, cases[i].x, cases[i].y, 3);
        building_get(docks[i]).water_sup = 1;
    }
    docks_update_water_access();
    for (int32_t i = 0; i < 3; i++) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(building_get(docks[i]).water_sup, cases[i].water);
        EXPECT_EQ(dock_site_has_water_route(cases[i].x, cases[i].y), cases[i].water == 1);
    }
    scenario_record.river_entry_point.x = scenario_record.river_entry_point.y = 0;
}

TEST_F(Docks, DockersByStaffing)
{
    const int32_t dock = river_building(BUILD_DOCK, RIVER_WEST - 2, 12, 3);
    Building &d = building_get(dock);
    d.acc = 100;
    struct Case {
        int32_t staff;
        int32_t dockers;
    };
    for (const Case &c : {Case{100, 3}, Case{75, 3}, Case{74, 2}, Case{60, 2}, Case{50, 2}, Case{49, 1},
                          Case{30, 1}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.staff);
        d.employees = static_cast<int16_t>(c.staff);
        for (int32_t pass = 0; pass < 4; pass++)
            water_building_generate_walkers(dock);
        int32_t out = 0;
        for (int16_t id : d.walker_ids)
            out += id > 0 && figure_array[id].state == FIGURE_STATE_ALIVE;
        EXPECT_EQ(out, c.dockers);
        // The figure loop deletes the dockers sent home.
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].state == FIGURE_STATE_DEAD)
                figure_delete(id);
    }
}

// A ferry landing sends its boat once its counter passes the delay of its staffing band; from 1 % to 24 %
// it sends at once, unstaffed or without its partner never.
TEST_F(Docks, AFerryLandingSendsItsBoatAfterTheDelayOfItsStaffing)
{
    g_building_models[BUILD_FERRY].laborers = 100;
    const int32_t ferry = river_building(BUILD_FERRY, RIVER_WEST - 1, 38, 2);
    for (int32_t y = 36; y < 42; y++)
        terrain_grid[map_grid_offset(RIVER_WEST - 2, y)] |= TERRAIN_ROAD;
    river_routing_rebuild();
    struct Case {
        int32_t staff;
        int32_t partner;
        int32_t sent_on; // the pass that creates the boat; 0 never within 40
    };
    const Case cases[] = {
        {100, 0, 4}, {99, 0, 8}, {75, 0, 8}, {74, 0, 16}, {50, 0, 16},  {49, 0, 30},
        {25, 0, 30}, {24, 0, 1}, {1, 0, 1},  {0, 0, 0},   {100, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.staff << " % partner " << c.partner);
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        figure_aux_pool_clear();
        Building &b = building_get(ferry);
        b.employees = static_cast<int16_t>(c.staff);
        b.acc = 100;
        b.ferry_partner = c.partner;
        b.spawn_counter = 0;
        b.walker_id = 0;
        int32_t sent_on = 0;
        for (int32_t pass = 1; pass <= 40 && !sent_on; pass++) {
            water_building_generate_walkers(ferry);
            if (b.walker_id > 0)
                sent_on = pass;
        }
        EXPECT_EQ(sent_on, c.sent_on);
        if (sent_on) {
            EXPECT_EQ(figure_array[b.walker_id].type, FIG_FERRY_BOAT);
            EXPECT_EQ(b.spawn_counter, 0);
        }
    }
}

} // namespace
