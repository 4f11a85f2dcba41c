// A century of the largest demo map, Great Valley, headless and seeded: a town laid out with the real
// construction (roads, housing plots, wells, farms on the meadow and the flood plain with a work camp, two
// granaries, two markets, barley and a brewery, a storage yard, the services, a temple to each god and a
// palace with a forum at each end for the taxes) runs year after year through the whole game tick. At
// every year's end the records must hold together: building chains (parts, storage yard spaces), figure
// lists (tile lists, route slots, the buildings' walker back-links), the goods in granaries and yards (no
// negative or overfull stock, what a yard answers it holds is what its spaces hold, the city's running
// totals of stored goods and room are what the yards hold, no negative delivery bookings), and the game
// saved then must be one a load accepts (every value it reached one the load lets through). A table of
// population, buildings, figures and money is printed each decade, and a line of figures each year
// (people and houses by level, work, money, food, staffed buildings, ruins, sentiment, ratings and the
// gods' moods); both are also written to century_run.txt. The harness only lays the town out; everything
// after is the game's own code.
//
// MERVASK_CENTURY_YEARS sets the years (default 10); CI runs the full hundred once under the sanitizers.
#include "app/game_tick.h"
#include "figure/figure_store.h"
#include "gfx/message_box.h"
#include "map/map_routing.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "scenario/mission.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/game_clock.h"
#include "sim/mission_goals.h"
#include "sim/model_files.h"
#include "sim/storage_yard.h"
#include "tests/support/demo_mission.h"
#include "tests/support/valley_town.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

int32_t years_to_run()
{
    const char *knob = std::getenv("MERVASK_CENTURY_YEARS");
    const int32_t years = knob && *knob ? std::atoi(knob) : 10;
    return years > 0 ? years : 10;
}

int32_t buildings_in_use(int32_t type = -1)
{
    int32_t n = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++)
        n += g_buildings[id].state != BUILDING_STATE_FREE && (type < 0 || g_buildings[id].type == type);
    return n;
}

// The records' invariants; each fault found is one line.
struct Faults {
    std::vector<std::string> lines;
    void add(const std::string &what)
    {
        if (lines.size() < 20)
            lines.push_back(what);
    }
};

bool building_ok(int32_t id)
{
    return id > 0 && id < MAX_BUILDINGS && g_buildings[id].state != BUILDING_STATE_FREE;
}

// The main part of a building by its previous-part links; 0 when the chain loops or breaks.
int32_t main_part_by_links(int32_t id)
{
    for (int32_t steps = 0; steps < 64; steps++) {
        if (!building_ok(id))
            return 0;
        if (g_buildings[id].prev_part == 0)
            return id;
        id = g_buildings[id].prev_part;
    }
    return 0;
}

void check_buildings(Faults &faults)
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_FREE)
            continue;
        const std::string at = "building " + std::to_string(id) + " type " + std::to_string(b.type);
        if (b.next_part && (!building_ok(b.next_part) || g_buildings[b.next_part].prev_part != id))
            faults.add(at + ": next part " + std::to_string(b.next_part) + " does not link back");
        if (b.prev_part && (!building_ok(b.prev_part) || g_buildings[b.prev_part].next_part != id))
            faults.add(at + ": previous part " + std::to_string(b.prev_part) + " does not link forward");
        if (!main_part_by_links(id))
            faults.add(at + ": its chain of parts loops or breaks");
        if (b.type == BUILD_WAREHOUSE_SPACE && g_buildings[main_part_by_links(id)].type != BUILD_WAREHOUSE)
            faults.add(at + ": a yard space outside a yard");
        if (b.deliveries < 0 || b.deliveries_2 < 0)
            faults.add(at + ": negative deliveries on the way");
        if (b.house_class != 0 && b.pop < 0)
            faults.add(at + ": negative people");
        for (int16_t walker : {b.walker_id, b.second_agent, b.immigrant, b.agent_3, b.agent_4}) {
            if (walker == 0)
                continue;
            if (walker < 0 || walker >= MAX_FIGURES || figure_array[walker].state == FIGURE_STATE_FREE)
                faults.add(at + ": walker " + std::to_string(walker) + " is gone");
        }
        if (b.type == BUILD_GRANARY && b.state == BUILDING_STATE_IN_USE) {
            int32_t held = 0;
            for (int32_t k = 0; k < 9; k++) {
                if (b.granary.stock[k] < 0)
                    faults.add(at + ": negative granary stock " + std::to_string(k));
                held += b.granary.stock[k];
            }
            if (held != GRANARY_CAPACITY)
                faults.add(at + ": food and room sum to " + std::to_string(held));
        }
    }
    // A storage yard is its main building and eight spaces by the next-part links, and what the yard
    // answers it holds is what its spaces hold.
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &yard = g_buildings[id];
        if (yard.state != BUILDING_STATE_IN_USE || yard.type != BUILD_WAREHOUSE)
            continue;
        const std::string at = "yard " + std::to_string(id);
        std::vector<int32_t> held(RESOURCE_COUNT, 0);
        int32_t spaces = 0;
        for (int32_t s = yard.next_part; building_ok(s) && spaces <= STORAGE_YARD_SPACES;
             s = g_buildings[s].next_part) {
            const Building &space = g_buildings[s];
            spaces++;
            if (space.type != BUILD_WAREHOUSE_SPACE)
                faults.add(at + ": part " + std::to_string(s) + " is no space");
            if (space.goods < 0 || space.goods > STORAGE_SPACE_CAPACITY)
                faults.add(at + ": space " + std::to_string(s) + " holds " + std::to_string(space.goods));
            else if (space.goods > 0 && (space.sub_type <= 0 || space.sub_type >= RESOURCE_COUNT))
                faults.add(at + ": space " + std::to_string(s) + " holds goods of no resource");
            else if (space.goods > 0)
                held[space.sub_type] += space.goods;
        }
        if (spaces != STORAGE_YARD_SPACES)
            faults.add(at + ": " + std::to_string(spaces) + " spaces");
        for (int32_t r = 1; r < RESOURCE_COUNT; r++)
            if (storage_yard_amount(id, r) != held[r])
                faults.add(at + ": answers " + std::to_string(storage_yard_amount(id, r)) + " of resource " +
                           std::to_string(r) + ", its spaces hold " + std::to_string(held[r]));
    }
}

void check_figures(Faults &faults)
{
    std::vector<int32_t> listed(MAX_FIGURES, 0);
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        int32_t steps = 0;
        for (int32_t f = figure_grid[o]; f != 0; f = figure_array[f].next_on_tile) {
            if (f < 0 || f >= MAX_FIGURES || ++steps > MAX_FIGURES) {
                faults.add("tile " + std::to_string(o) + ": its figure list loops or leaves the array");
                break;
            }
            const Figure &fig = figure_array[f];
            if (fig.state == FIGURE_STATE_FREE || fig.grid_offset != o)
                faults.add("tile " + std::to_string(o) + ": lists figure " + std::to_string(f) +
                           (fig.state == FIGURE_STATE_FREE ? ", which is free" : ", which stands elsewhere"));
            listed[f]++;
        }
    }
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_FREE)
            continue;
        const std::string at = "figure " + std::to_string(id) + " type " + std::to_string(f.type);
        if (f.grid_offset >= 0 && listed[id] != 1)
            faults.add(at + ": in its tile's list " + std::to_string(listed[id]) + " times");
        if (f.home_building < 0 || f.home_building >= MAX_BUILDINGS)
            faults.add(at + ": home building " + std::to_string(f.home_building) + " out of range");
        if (f.route_slot != 0 &&
            (f.route_slot < 0 || f.route_slot >= ROUTE_POOL_SLOTS || route_pool_owners[f.route_slot] != id))
            faults.add(at + ": route slot " + std::to_string(f.route_slot) + " is not its own");
    }
    // The pool side needs no check of its own: an owner entry may be stale (its figure planned a new
    // route or died without freeing the slot); such an entry counts as free and the next allocation
    // reclaims it. A figure that holds a slot is its owner (above).
}

void check_city(Faults &faults)
{
    const CityRecord &c = city_current();
    // The city's running totals of stored goods and room, kept by every load put in or taken out, are
    // what the spaces of the yards with road access hold.
    std::vector<int32_t> stock(RESOURCE_COUNT, 0), room(RESOURCE_COUNT, 0);
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &space = g_buildings[id];
        if (space.state != BUILDING_STATE_IN_USE || space.type != BUILD_WAREHOUSE_SPACE ||
            !g_buildings[main_part_by_links(id)].storage_flag)
            continue;
        if (space.goods > 0 && space.sub_type > 0 && space.sub_type < RESOURCE_COUNT) {
            stock[space.sub_type] += space.goods;
            room[space.sub_type] += STORAGE_SPACE_CAPACITY - space.goods;
        } else {
            room[0] += STORAGE_SPACE_CAPACITY;
        }
    }
    for (int32_t r = 0; r < RESOURCE_COUNT; r++)
        if (c.goods_stock[r] != stock[r] || c.storage_room[r] != room[r])
            faults.add("city: resource " + std::to_string(r) + " stock " + std::to_string(c.goods_stock[r]) +
                       " room " + std::to_string(c.storage_room[r]) + ", the yards hold " +
                       std::to_string(stock[r]) + " with room " + std::to_string(room[r]));
    for (int32_t r = 0; r < RESOURCE_COUNT; r++)
        if (c.goods_stock[r] < 0 || c.storage_room[r] < 0)
            faults.add("city: negative stock or room of resource " + std::to_string(r));
    for (int32_t k = 0; k < 9; k++)
        if (c.granary_food[k] < 0)
            faults.add("city: negative granary food " + std::to_string(k));
    if (c.population < 0)
        faults.add("city: negative population");
}

// One year's figures for the log: people and houses by level, work, money, food, services, ruins and
// the ratings.
std::string year_figures(int32_t year)
{
    const CityRecord &c = city_current();
    std::vector<int32_t> by_level(20, 0);
    int32_t ruins = 0, staffed = 0, unstaffed = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        if (b.type >= BUILD_HOUSE_FIRST && b.type <= BUILD_HOUSE_LAST)
            by_level[b.type - BUILD_HOUSE_FIRST]++;
        else if (b.type == BUILD_RUIN)
            ruins++;
        else if (b.labor_category >= 0 && b.prev_part == 0)
            (b.employees > 0 ? staffed : unstaffed)++;
    }
    std::string levels;
    for (int32_t l = 0; l < 20; l++)
        if (by_level[l])
            levels += " L" + std::to_string(l) + ":" + std::to_string(by_level[l]);
    int32_t food = 0;
    for (int32_t k = 1; k < 9; k++)
        food += c.granary_food[k];
    char line[512];
    std::snprintf(
        line, sizeof line,
        "%3d pop %5d work %4d/%4d (%2d%%) treas %6d in %5d out %5d tax %5d (%3d%% taxed) wage %5d sal %4d "
        "food %5d staffed %3d/%3d ruins %3d sent %3d rat %d/%d/%d/%d gods %d/%d/%d/%d/%d |%s\n",
        year, c.population, c.workers_employed, c.workers_unemployed, c.unemployment_percent, c.treasury,
        c.income_last_year, c.expenses_last_year, c.taxes_last_year, c.percent_taxed_all, c.wages_last_year,
        c.salary_last_year, food, staffed, staffed + unstaffed, ruins, c.sentiment, c.culture_rating,
        c.prosperity_rating, c.monument_rating, c.kingdom_rating, c.god_mood[0], c.god_mood[1], c.god_mood[2],
        c.god_mood[3], c.god_mood[4], levels.c_str());
    return line;
}

class CenturyRun : public DemoMissionTest
{
};

TEST_F(CenturyRun, TheLargestDemoCityLivesACenturyWithItsRecordsWhole)
{
    const int32_t years = years_to_run();
    ValleyTown town;
    ASSERT_TRUE(town.start(NORMAL, years));
    EXPECT_TRUE(town.refused.empty()) << testing::PrintToString(town.refused);
    EXPECT_GE(buildings_in_use(BUILD_HOUSE1), 100) << "the plots were laid";

    std::string table = "year | population | houses | buildings | figures | treasury | taxes | wages\n";
    int32_t best_population = 0;
    std::string log;
    for (int32_t year = 1; year <= years; year++) {
        const int32_t start_year = game_year;
        while (game_year == start_year && mission_result == MISSION_GOES_ON)
            game_tick();
        if (mission_result != MISSION_GOES_ON) {
            ADD_FAILURE() << "year " << year << ": the mission ended, result " << int{mission_result};
            break;
        }
        Faults faults;
        check_buildings(faults);
        check_figures(faults);
        check_city(faults);
        EXPECT_TRUE(faults.lines.empty()) << "year " << year << ":\n" << testing::PrintToString(faults.lines);
        // A game saved at any year's end is one a load accepts: every value the town reached is one the
        // load's checks let through.
        SaveGameImage saved;
        save_game_snapshot(saved);
        saved.state.version = SAVE_FILE_VERSION;
        saved.state.file_name = "century town";
        EXPECT_TRUE(save_game_image_is_a_game(saved)) << "year " << year;
        const CityRecord &c = city_current();
        best_population = std::max(best_population, c.population);
        log += year_figures(year);
        if (year % 10 != 0 && year != 1 && year != years)
            continue;
        int32_t figures = 0;
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            figures += figure_array[id].state != FIGURE_STATE_FREE;
        int32_t houses = 0;
        for (int32_t id = 1; id < MAX_BUILDINGS; id++)
            houses += g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].house_class != 0;
        char line[160];
        std::snprintf(line, sizeof line, "%4d | %10d | %6d | %9d | %7d | %8d | %5d | %5d\n", year,
                      c.population, houses, buildings_in_use(), figures, c.treasury, c.taxes_last_year,
                      c.wages_last_year);
        table += line;
    }
    std::fputs(table.c_str(), stdout);
    std::fputs(log.c_str(), stdout);
    std::ofstream("century_run.txt") << table << "\n" << log;
    EXPECT_GE(best_population, 500) << "people came to live in the town";
}

} // namespace
