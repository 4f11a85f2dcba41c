// A city for the walker tests and the tick benchmark, made with the building creation and footprint code:
// a fresh map, roads, buildings in use with their staff, and the balance values walkers need.
#pragma once

#include "figure/figure_action.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "map/building_footprint.h"
#include "map/construction_undo.h"
#include "map/map_destinations.h"
#include "map/map_routing.h"
#include "map/service_visits.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_pools.h"
#include "sim/city_coverage.h"
#include "sim/fire.h"
#include "sim/game_clock.h"
#include "sim/model_files.h"
#include "sim/walker_spawn.h"
#include "tests/map/map_fixture.h"

#include <cstring>

// Workers every building type of the city needs; staffed buildings get them all.
constexpr int32_t WALKER_CITY_LABORERS = 12;
// People in every age year from 20 to 39, so that the day's recount keeps a population.
constexpr int16_t WALKER_CITY_PEOPLE_PER_AGE = 250;

// A new map of the size class with empty stores and the balance values of a plain city: every walker
// walks at speed class 6, every building needs 12 workers, houses hold 20 people and up.
inline void walker_city_reset(int32_t size_class)
{
    map_fixture_new(size_class);
    std::memset(service_visit_grid, 0, sizeof service_visit_grid);
    visit_decay_counter = 0;
    figures_clear_all();
    // The creation counter only grows in play; two runs meant to match start it alike.
    figure_creation_counter = 0;
    figure_routes_clear();
    building_clear_all();
    ferry_queues_clear();
    figure_aux_pool_clear();
    std::memset(formation_array, 0, sizeof formation_array);
    std::memset(g_city_records, 0, sizeof g_city_records);
    std::memset(figure_phrase_counters, 0, sizeof figure_phrase_counters);
    std::memset(&scenario_record, 0, sizeof scenario_record);
    std::memset(building_count_by_type, 0, sizeof building_count_by_type);
    std::memset(building_working_by_type, 0, sizeof building_working_by_type);
    // No undo held, as after a new game's start: building_create keeps the held ids of a city an earlier
    // test placed from the new city's buildings.
    undo_possible = 0;
    scenario_record.open_play = 1;
    current_city_index = CITY_PLAYER;
    game_clock_reset();
    sentries_wanted = 0;
    patrician_sent = false;
    burning_ruin_count = 0;
    for (FigureTypeProperties &p : g_figure_type_properties) {
        p = FigureTypeProperties{};
        p.speed_class = 6;
    }
    for (BuildingModel &m : g_building_models) {
        m = BuildingModel{};
        m.laborers = WALKER_CITY_LABORERS;
        m.visit_reduction = 20;
    }
    for (int32_t level = 0; level < HOUSE_MODEL_ROWS; level++) {
        g_house_models[level] = HouseModel{};
        g_house_models[level].max_people = 20 + 5 * level;
    }
    CityRecord &city = city_current();
    for (int32_t age = 20; age < 40; age++)
        city.population_by_age[age] = WALKER_CITY_PEOPLE_PER_AGE;
    city.population = 20 * WALKER_CITY_PEOPLE_PER_AGE;
    city.festival_square_x = -1;
    city.festival_square_y = -1;
}

inline bool walker_city_tile_free(int32_t x, int32_t y, int32_t size)
{
    for (int32_t dy = 0; dy < size; dy++)
        for (int32_t dx = 0; dx < size; dx++) {
            const int32_t offset = map_grid_offset_checked(x + dx, y + dy);
            if (offset < 0 || !map_tile_in_rect(x + dx, y + dy) || terrain_grid[offset] != 0)
                return false;
        }
    return true;
}

inline void walker_city_road(int32_t x, int32_t y)
{
    const int32_t offset = map_grid_offset_checked(x, y);
    if (offset >= 0 && !(terrain_grid[offset] & (TERRAIN_OFFMAP | TERRAIN_BUILDING)))
        terrain_grid[offset] |= TERRAIN_ROAD;
}

// A building of the type in use at (x, y) with its full staff and its footprint on the map; houses get
// their people. 0 when the tiles are taken or no id is free.
inline int32_t walker_city_building(int32_t type, int32_t x, int32_t y, int16_t people = 0)
{
    const int32_t size = building_properties_get(type).size;
    if (!walker_city_tile_free(x, y, size))
        return 0;
    const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
    if (!id)
        return 0;
    Building &b = g_buildings[id];
    b.state = BUILDING_STATE_IN_USE;
    b.employees = WALKER_CITY_LABORERS;
    b.acc = 1;
    if (b.house_class != 0) {
        b.pop = people;
        b.entry_distance = 1;
    }
    map_building_tiles_add(id, x, y, size, size, 1, TERRAIN_BUILDING);
    // The access tile the daily road check would give it.
    if (map_road_access_for_building(x, y, size)) {
        b.access_x = static_cast<int16_t>(search_result_tile.x);
        b.access_y = static_cast<int16_t>(search_result_tile.y);
    }
    return id;
}

// The routing grids once the roads and buildings stand.
inline void walker_city_finish()
{
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
}

// The town most walker tests use: the 56 x 56 map with one road along row 28 from x 14 to 42.
constexpr int32_t WALKER_TOWN_ROAD_ROW = 28;
inline void walker_city_road_town()
{
    walker_city_reset(MAP_CLASS_56);
    for (int32_t x = 14; x <= 42; x++)
        walker_city_road(x, WALKER_TOWN_ROAD_ROW);
    walker_city_finish();
}

// Runs the figure loop until the figure's record is free: the tick (from 0) it went, -1 when it is still
// there after limit ticks.
inline int32_t walker_city_run_until_gone(int32_t id, int32_t limit)
{
    for (int32_t t = 0; t < limit; t++) {
        figure_action_all();
        if (figure_array[id].state == FIGURE_STATE_FREE)
            return t;
    }
    return -1;
}

// An immigrant family of n people at the city entry, announced at the house.
inline int32_t walker_city_immigrant(int32_t house_id, int32_t n, int16_t wait)
{
    const CityRecord &city = city_current();
    const int32_t id = figure_create(CITY_PLAYER, FIG_IMMIGRANT, city.entry_x, city.entry_y, 0);
    if (!id)
        return 0;
    Figure &f = figure_array[id];
    f.action_state = 8;
    f.home_building = static_cast<int16_t>(house_id);
    f.immigrant_registered = 1;
    f.people = static_cast<uint8_t>(n);
    f.wait_ticks = wait;
    g_buildings[house_id].immigrant = static_cast<int16_t>(id);
    return id;
}

// The stress city on the largest map: roads every fifth row and column, each 4 x 4 block between them
// holding sixteen 1 x 1 houses, or in every second block a row of service buildings and a row of houses;
// the entry on the first road from the top. The houses of every fourth block wait for immigrants.
inline void walker_city_build_stress()
{
    walker_city_reset(MAP_CLASS_226);
    const int32_t w = map_view_record.map_width;
    const int32_t h = map_view_record.map_height;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++)
            if (x % 5 == 0 || y % 5 == 0)
                walker_city_road(x, y);
    static constexpr int32_t SERVICES[] = {BUILD_ENG_POST,   BUILD_PREFECTURE, BUILD_FIREHOUSE,
                                           BUILD_APOTHECARY, BUILD_DENTIST,    BUILD_MISSION};
    int32_t block = 0;
    for (int32_t by = 1; by + 4 <= h; by += 5) {
        for (int32_t bx = 1; bx + 4 <= w; bx += 5) {
            block++;
            if (block % 2 == 0) {
                for (int32_t i = 0, x = bx; x < bx + 4; i++) {
                    const int32_t type = SERVICES[(block / 2 + i) % 6];
                    walker_city_building(type, x, by);
                    x += building_properties_get(type).size;
                }
                for (int32_t i = 0; i < 4; i++)
                    walker_city_building(BUILD_HOUSE2, bx + i, by + 3, 20);
                continue;
            }
            for (int32_t dy = 0; dy < 4; dy++)
                for (int32_t dx = 0; dx < 4; dx++)
                    walker_city_building(BUILD_HOUSE1, bx + dx, by + dy, block % 4 == 1 ? 0 : 10);
        }
    }
    // The entry and the exit: the first road tile from the top, on a road column.
    CityRecord &city = city_current();
    bool found = false;
    for (int32_t y = 0; y < h && !found; y += 5)
        for (int32_t x = 0; x < w && !found; x += 5)
            if (terrain_grid[map_grid_offset(x, y)] & TERRAIN_ROAD) {
                city.entry_x = static_cast<int16_t>(x);
                city.entry_y = static_cast<int16_t>(y);
                found = true;
            }
    city.exit_x = city.entry_x;
    city.exit_y = city.entry_y;
    walker_city_finish();
    // Boats' routes too, as a map's loading makes them: this map has no water, so they lead nowhere.
    map_routing_update_water_all();
    for (int32_t id = 1; id <= highest_building_id; id++) {
        const Building &b = g_buildings[id];
        if (b.house_class != 0 && b.pop == 0 && (id % 8) == 0)
            walker_city_immigrant(id, 4, static_cast<int16_t>(10 + id % 100));
    }
}
