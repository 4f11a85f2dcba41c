// A small city run headless for years through the real day schedule: a road between two rows of houses
// with wells and gardens, a temple, a school, a juggler, a market, a tax office, a clay pit and a potter,
// and, unless asked otherwise, a fire house and an engineer's post.
//
// The walkers are stood in for: at tick 31 each building's reach is the houses within a few tiles (its
// labour seeker's count), and a staffed service building sets the access bytes its walker would; a staffed
// fire house lowers the fire risk of the buildings in its reach and puts out the burning ruins there, a
// staffed engineer's post lowers their damage; the coverage percentages of tick 33 are computed from the
// staffed buildings; immigrants move in at once.
#pragma once

#include "core/random.h"
#include "figure/figure_store.h"
#include "map/building_footprint.h"
#include "map/map_routing.h"
#include "platform/platform.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "scenario/goods_lists.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_coverage.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/city_records.h"
#include "sim/fire.h"
#include "sim/game_tick_schedule.h"
#include "sim/house_footprint.h"
#include "sim/house_model.h"
#include "sim/model_files.h"
#include "sim/population.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tools/demo_balance.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

class CityRunFixture : public SimStateTest
{
  protected:
    static constexpr int32_t NORMAL = 2;
    static constexpr int32_t ROAD_Y = 27;
    static constexpr int32_t FIRST_HOUSE_X = 19;
    static constexpr int32_t LAST_HOUSE_X = 31;
    // Tiles from a building's origin within which its walkers reach houses.
    static constexpr int32_t WALKER_REACH = 30;
    static constexpr int32_t VISIT_DAYS = 96;
    static constexpr int32_t TAX_VISIT_DAYS = 50;
    static constexpr int32_t FIRE_HOUSE_X = 34, FIRE_HOUSE_Y = ROAD_Y - 1;
    static constexpr int32_t ENGINEER_X = 34, ENGINEER_Y = ROAD_Y + 1;

    void TearDown() override
    {
        figures_clear_all();
        std::memset(city_coverage, 0, sizeof city_coverage);
        foods_list_count = 0;
        SimStateTest::TearDown();
    }

    static int32_t build(int32_t type, int32_t x, int32_t y)
    {
        const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
        const Building &b = g_buildings[id];
        map_building_tiles_add(id, x, y, b.size, b.size, 0, TERRAIN_BUILDING);
        return id;
    }

    // Water behind both rows of houses, a road between them from the entry to the exit, houses on every
    // other tile with a garden or a well between them; the services and workshops east of the houses,
    // and between the two, when asked, a fire house and an engineer's post.
    static void build_city(bool fire_services)
    {
        for (int32_t x = FIRST_HOUSE_X - 2; x <= LAST_HOUSE_X + 3; x++) {
            terrain_grid[map_grid_offset(x, ROAD_Y - 2)] |= TERRAIN_WATER;
            terrain_grid[map_grid_offset(x, ROAD_Y + 2)] |= TERRAIN_WATER;
        }
        for (int32_t x = 2; x <= 53; x++)
            terrain_grid[map_grid_offset(x, ROAD_Y)] |= TERRAIN_ROAD;
        for (int32_t y : {ROAD_Y - 1, ROAD_Y + 1}) {
            for (int32_t x = FIRST_HOUSE_X - 1; x <= LAST_HOUSE_X + 1; x++) {
                if (x % 2 == 1)
                    build(BUILD_HOUSE1, x, y);
                else if (x % 4 == 0)
                    build(BUILD_WELL, x, y);
                else
                    terrain_grid[map_grid_offset(x, y)] |= TERRAIN_PARK;
            }
        }
        build(BUILD_TEMP_OSIRIS_SMALL, 36, ROAD_Y - 3);
        build(BUILD_SCHOOL, 40, ROAD_Y - 2);
        build(BUILD_JUGGLER, 43, ROAD_Y - 1);
        build(BUILD_MARKET, 45, ROAD_Y - 2);
        build(86, 48, ROAD_Y - 2); // tax office
        build(BUILD_POTTERY_WORKSHOP, 36, ROAD_Y + 1);
        build(BUILD_CLAY_PIT, 39, ROAD_Y + 1);
        if (fire_services) {
            build(BUILD_FIREHOUSE, FIRE_HOUSE_X, FIRE_HOUSE_Y);
            build(BUILD_ENG_POST, ENGINEER_X, ENGINEER_Y);
        }
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
    }

    static void new_city(bool fire_services = true)
    {
        clear_all();
        start_city(fire_services);
    }

    // The city on globals already cleared, at the start of the game year.
    static void start_city(bool fire_services = true)
    {
        figures_clear_all();
        random_seed();
        plat_srand(1234);
        map_fixture_new(MAP_CLASS_56);
        settings_record.difficulty = NORMAL;
        settings_record.custom_map_flag = 1;
        demo_balance_buildings(NORMAL, g_building_models);
        demo_balance_houses(NORMAL, g_house_models);
        demo_balance_tax_sentiment(NORMAL, g_tax_sentiment_table);
        city_records_reset();
        CityRecord &c = city_current();
        c.player_city = 1;
        c.kingdom_rating = 50;
        c.treasury = 10000;
        c.entry_x = 2;
        c.entry_y = ROAD_Y;
        c.exit_x = 53;
        c.exit_y = ROAD_Y;
        c.exit_offset = map_grid_offset(53, ROAD_Y);
        scenario_record.gods_known[0] = 1; // Osiris is a local god
        scenario_record.start_year = static_cast<int16_t>(game_year);
        foods_list_count = 1;
        foods_list[0] = 1;
        std::memset(city_coverage, 0, sizeof city_coverage);
        city_house_list_count = 0;
        house_crime_pass_calls = 0;
        fire_collapse_disabled = 0;
        scenario_record.climate = 0;
        ruin_wind_direction = 0;
        build_city(fire_services);
    }

    static int32_t distance(const Building &a, const Building &b)
    {
        return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
    }

    static bool staffed(int32_t type)
    {
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == type &&
                g_buildings[id].employees > 0)
                return true;
        return false;
    }

    // What the fire fighters and engineers of a staffed building would do within their reach: lower the
    // fire risk and the damage as their visits do, and spray the burning ruins until they burn out.
    static void fire_services_stand_in(const Building &b)
    {
        if (b.employees <= 0 || (b.type != BUILD_FIREHOUSE && b.type != BUILD_ENG_POST))
            return;
        const int32_t reduction = building_model_get(b.type).visit_reduction;
        for (int32_t id = 1; id <= highest_building_id; id++) {
            Building &other = g_buildings[id];
            if (other.state != BUILDING_STATE_IN_USE || distance(b, other) > WALKER_REACH)
                continue;
            if (b.type == BUILD_ENG_POST) {
                other.damage = static_cast<int16_t>(std::max(0, other.damage - reduction));
                continue;
            }
            other.fire_risk = static_cast<int16_t>(std::max(0, other.fire_risk - reduction));
            if (other.type == BUILD_RUIN && other.fire_kind == 0)
                other.fire_timer = RUIN_BURN_OUT;
        }
    }

    // What the walkers of tick 31 would leave on the houses, and their reach.
    static void walkers_stand_in()
    {
        const bool pottery = staffed(BUILD_POTTERY_WORKSHOP) && staffed(BUILD_CLAY_PIT);
        for (int32_t id = 1; id <= highest_building_id; id++) {
            Building &b = g_buildings[id];
            if (b.state != BUILDING_STATE_IN_USE || b.house_class != 0 || b.type == BUILD_WELL ||
                b.type == BUILD_RUIN)
                continue;
            fire_services_stand_in(b);
            int32_t reached = 0;
            for (int32_t h = 1; h <= highest_building_id; h++) {
                Building &house = g_buildings[h];
                if (house.state != BUILDING_STATE_IN_USE || house.house_class == 0 ||
                    distance(b, house) > WALKER_REACH)
                    continue;
                reached++;
                if (b.employees <= 0)
                    continue;
                switch (b.type) {
                case BUILD_TEMP_OSIRIS_SMALL:
                    house.service_access[SERVICE_PRIEST_GOD0] = VISIT_DAYS;
                    break;
                case BUILD_SCHOOL:
                    house.service_access[SERVICE_TEACHER] = VISIT_DAYS;
                    break;
                case BUILD_JUGGLER:
                    house.service_access[SERVICE_JUGGLER] = VISIT_DAYS;
                    break;
                case 86:
                    house.tax_cvr = TAX_VISIT_DAYS;
                    break;
                case BUILD_MARKET:
                    house.inventory[0] = std::max<int16_t>(house.inventory[0], 40);
                    if (pottery)
                        house.inventory[9] = std::max<int16_t>(house.inventory[9], 4);
                    house.house_food_level = 2;
                    break;
                default:
                    break;
                }
            }
            b.acc = static_cast<int16_t>(std::min(reached * 4, 300));
        }
        // The coverages: staffed buildings times the people each serves, over the population.
        const CityRecord &c = city_current();
        const auto coverage = [&](int32_t type, int32_t capacity, int32_t people) {
            int32_t working = 0;
            for (int32_t id = 1; id <= highest_building_id; id++)
                working += g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == type &&
                           g_buildings[id].employees > 0;
            return std::min(100, people > 0 ? working * capacity * 100 / people : 0);
        };
        city_coverage[COVERAGE_JUGGLER] = coverage(BUILD_JUGGLER, 400, c.population);
        city_coverage[COVERAGE_RELIGION] = coverage(BUILD_TEMP_OSIRIS_SMALL, 750, c.population);
        city_coverage[COVERAGE_SCHOOL] = coverage(BUILD_SCHOOL, 300, population_ages_0_13(CITY_PLAYER));
    }

    // Immigrants move in at once; emigrants, vagrants and thieves walk off the map.
    static void migrants_stand_in()
    {
        for (int32_t id = 1; id <= highest_figure_id && id < MAX_FIGURES; id++) {
            Figure &f = figure_array[id];
            if (f.state != FIGURE_STATE_ALIVE)
                continue;
            if (f.type == FIG_IMMIGRANT) {
                Building &house = building_get(f.home_building);
                if (house.state == BUILDING_STATE_IN_USE && house.house_class != 0 && house.immigrant == id) {
                    const int32_t capacity = house_capacity(house);
                    const int32_t people = std::min<int32_t>(f.people, std::max(0, capacity - house.pop));
                    if (house.pop == 0)
                        house_change_level(f.home_building, BUILD_HOUSE1);
                    house.pop = static_cast<int16_t>(house.pop + people);
                    city_population_change(house.owner, people);
                    house.immigrant = 0;
                }
            }
            figure_delete(id);
        }
    }

    static void run_year()
    {
        const int32_t year = game_year;
        while (game_year == year) {
            const int32_t tick = game_tick_number;
            random_generate();
            game_tick_run();
            if (tick == 31)
                walkers_stand_in();
            migrants_stand_in();
        }
    }
};
