// Population and migration: the daily road-access check from the city entry, the room in houses, the
// migration driven by the city sentiment, overcrowding evictions and the migrant walkers.
#include "sim/population.h"

#include "cityview/view_hotkeys.h"
#include "figure/figure_store.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction_undo.h"
#include "map/map_destinations.h"
#include "map/map_routing.h"
#include "map/road_venue.h"
#include "map/route_search.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "monument/monument_slots.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"
#include "sim/fire.h"
#include "sim/gatehouse.h"
#include "sim/house_footprint.h"
#include "sim/house_model.h"
#include "sim/placement_advice.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

// Turns the city's sentiment into people arriving and leaving, and keeps buildings tied to the
// road network that joins the map's entry to its exit. A flood from the entry fills
// route_distance_grid, and from it buildings get rome, their distance, where 0 means not reached.
// city_housing_room_update then rebuilds city_house_list and writes spare_room, which immigration
// and eviction read, so the order is road access, room, migration, eviction. People travel as
// walkers; a house's immigrant field holds the walker on its way and keeps a second from being
// sent. The milestone flags are kept outside the city record and are rebuilt after a load.
int16_t city_house_list[CITY_HOUSE_LIST_SIZE];
int32_t city_house_list_count;

namespace
{

constexpr int32_t MIGRANT_ACTION_START = 8;
constexpr int32_t BLOCKER_OPEN_TRIES = 15;
constexpr int32_t MESSAGE_ROAD_OPENED = 315;
constexpr int32_t MESSAGE_ROADBLOCK_DESTROYED = 279;
constexpr int32_t WARNING_CUT_OFF_A = 63;
constexpr int32_t WARNING_CUT_OFF_B = 64;
constexpr int32_t POPULATION_MIGRATION_CAP = 200000;
constexpr int32_t EMIGRATION_MIN_POPULATION = 100;
// People per day at a rate of 100. Other rates scale it in whole numbers, so -10 gives 12 * 10 /
// 100 = 1 person.
constexpr int32_t MIGRATION_BATCH = 12;
constexpr int32_t MIGRATION_DELAY_DAYS = 2;
// Daily numbers below this are saved up in a carry until they reach it, so that a walker is not
// sent for one or two people.
constexpr int32_t MIGRATION_CARRY_SEND = 4;
constexpr int32_t MIGRANTS_PER_HOUSE = 4;
constexpr int32_t ROOMY_HOUSE = 8;
// An offset from BUILD_HOUSE_FIRST: the ten lowest house types can lose people to emigration,
// higher ones are not searched.
constexpr int32_t EMIGRATION_TOP_LEVEL = 9;
// Exclusive limit: a house at distance 1000 is already too far.
constexpr int32_t ROOM_SEARCH_LIMIT = 1000;
constexpr int32_t TEMPLE_COMPLEX_EXTRA_FIRST = 156;
constexpr int32_t TEMPLE_COMPLEX_EXTRA_LAST = 160;
// A storage yard's spaces share its main part's road access.

// Population milestones and the message each posts the first time it is reached.
struct PopulationMilestone {
    int32_t population;
    int32_t message;
};
constexpr PopulationMilestone population_milestones[] = {
    {500, 101},   {1000, 102},  {2000, 103},  {3000, 104},  {5000, 105},
    {10000, 106}, {15000, 107}, {20000, 108}, {25000, 109},
};
static_assert(std::size(population_milestones) == CITY_POPULATION_MILESTONES);

int32_t last_building_id()
{
    // highest_building_id is capped because callers loop up to and including the result and index
    // g_buildings with it.
    return std::min(highest_building_id, MAX_BUILDINGS - 1);
}

// The tile coordinates of a grid offset inside the map rectangle.
void tile_of(int32_t grid_offset, int16_t &x, int16_t &y)
{
    // The grid is stored row by row, so an offset 2 * MAP_GRID_SIZE + 5 past the first tile gives
    // x = 5, y = 2. Offsets before the first tile would give negative coordinates.
    const int32_t rel = grid_offset - map_view_record.map_first_tile;
    x = static_cast<int16_t>(rel % MAP_GRID_SIZE);
    y = static_cast<int16_t>(rel / MAP_GRID_SIZE);
}

// Reads the distance left by the latest flood. A coordinate off the map answers 0, the same as a
// tile the flood did not reach, so callers need only test for a positive value.
int32_t distance_at(int32_t x, int32_t y)
{
    const int32_t o = map_grid_offset_checked(x, y);
    return o >= 0 ? route_distance_grid[o] : 0;
}

bool exit_reached()
{
    const CityRecord &c = city_current();
    return distance_at(c.exit_x, c.exit_y) > 0;
}

// Fills route_distance_grid from the entry. It has to run again after any change to the roads or
// terrain, since distance_at and set_access read whatever the last flood left behind.
void flood_from_entry()
{
    const CityRecord &c = city_current();
    route_flood_land(c.entry_x, c.entry_y, -2, -2);
}

bool is_temple_complex(int32_t type)
{
    return (type >= BUILD_TEMPLE_COMPLEX_FIRST && type <= BUILD_TEMPLE_COMPLEX_LAST) ||
           (type >= TEMPLE_COMPLEX_EXTRA_FIRST && type <= TEMPLE_COMPLEX_EXTRA_LAST);
}

// The road tile of a house within 2 tiles of its footprint decides whether it is connected.
// Returns the house id when it is cut off from the entry (a candidate for the warning).
int32_t house_road_access(int32_t id)
{
    // Two failures share the counter no_contact: no road near the house, and a road the entry does
    // not reach. Only a check that finds a connected road clears it early, so four cut-off checks
    // followed by one without a road already make 5 and empty the house.
    Building &b = g_buildings[id];
    if (!map_road_access_in_radius(b.x, b.y, b.size, 2)) {
        b.rome = 0;
        if (++b.no_contact >= HOUSE_NO_ROAD_CHECKS) {
            // The residents leave as homeless walkers before pop is cleared, because the number of
            // walkers is taken from it.
            if (b.pop > 0)
                figure_create_homeless(b.owner, b.x, b.y, b.pop);
            b.pop = 0;
            b.no_contact = 0;
            b.state = BUILDING_STATE_REMOVE;
        }
        // A house without any road is not reported as cut off; only a house whose road exists but
        // leads nowhere can trigger the warning.
        return 0;
    }
    const int32_t distance = distance_at(search_result_tile.x, search_result_tile.y);
    if (distance > 0) {
        // Capped to fit 16 bits: a distance of 40000 is stored as 32767, which still reads as
        // connected instead of wrapping to a negative value.
        b.rome = static_cast<int16_t>(std::min(distance, int32_t{INT16_MAX}));
        b.no_contact = 0;
        return 0;
    }
    b.rome = 0;
    // The comparison is strict, so the ninth cut-off check in a row acts. Only an empty plot is
    // removed; an occupied house merely starts counting again.
    if (++b.no_contact > HOUSE_CUT_OFF_CHECKS) {
        b.no_contact = 0;
        if (b.type == BUILD_HOUSE1 && b.pop == 0)
            b.state = BUILDING_STATE_REMOVE;
    }
    return id;
}

// Takes a plain grid offset, not the offset + 1 that the road searches return. If the flood did
// not reach the tile, rome becomes 0 while roadnet and the access tile are still filled in.
void set_access(Building &b, int32_t grid_offset)
{
    b.roadnet = road_network_grid[grid_offset];
    b.rome = static_cast<int16_t>(std::min(route_distance_grid[grid_offset], int32_t{INT16_MAX}));
    tile_of(grid_offset, b.access_x, b.access_y);
}

void building_road_access(int32_t id)
{
    Building &b = g_buildings[id];
    // Only rome is cleared at the start. When no road is found, roadnet and the access tile keep
    // their old values, so readers must test rome before they use them.
    b.rome = 0;
    int32_t found = 0; // grid offset + 1
    if (is_temple_complex(b.type)) {
        found = map_road_access_reached_long(b.x, b.y, 3);
    } else if (b.type == BUILD_WAREHOUSE || b.type == BUILD_WAREHOUSE2) {
        found = map_road_access_reached(b.x, b.y, 3);
    } else if (b.type == BUILD_SPHINX) {
        found = map_road_access_reached(b.x, b.y, 5);
    } else if (b.type == BUILD_WAREHOUSE_SPACE) {
        // A space copies what its main part holds at this moment. The ids are visited in rising
        // order, so a main part with a lower id has already been updated in this pass.
        const Building &main = building_get(building_main_part(id));
        b.roadnet = main.roadnet;
        b.rome = main.rome;
        b.access_x = main.access_x;
        b.access_y = main.access_y;
        return;
    } else if (b.type == BUILD_SUN_TEMPLE || b.type == BUILD_MAUSOLEUM) {
        if (monument_road_access_tile(id)) {
            b.access_x = static_cast<int16_t>(search_result_tile.x);
            b.access_y = static_cast<int16_t>(search_result_tile.y);
        }
        return;
    } else if (b.type == BUILD_PYRAMID) {
        if (monument_road_access_tile(id)) {
            // monument_road_access_tile leaves its answer as coordinates, so it is turned into the
            // offset + 1 form that the shared end of the function expects.
            const int32_t o = map_grid_offset_checked(search_result_tile.x, search_result_tile.y);
            found = o >= 0 ? o + 1 : 0;
        }
    } else {
        found = map_road_access_reached(b.x, b.y, b.size);
    }
    // The upper bound keeps found - 1 inside the grids that set_access indexes; 0 means that no
    // road was found.
    if (found > 0 && found <= MAP_GRID_CELLS)
        set_access(b, found - 1);
}

// The way from entry to exit is blocked: walls, canals and parks in its way are opened one at a time.
void open_way_to_exit()
{
    CityRecord &c = city_current();
    // Each try opens blockers from both ends, then rebuilds routing before the tile images and
    // floods again. The flood must come last, since exit_reached would otherwise judge the map as
    // it was before the change.
    for (int32_t attempt = 0; attempt < BLOCKER_OPEN_TRIES; attempt++) {
        route_search_open_blocker(c.entry_x, c.entry_y, -2, -2);
        route_search_open_blocker(c.exit_x, c.exit_y, -2, -2);
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        map_routing_update_walls_all();
        map_tiles_update_walls_all();
        map_tiles_update_all_roads();
        const int32_t last = map_view_record.map_width - 1;
        const int32_t bottom = map_view_record.map_height - 1;
        map_tiles_update_region_buildings(0, 0, last, bottom, 1, 0);
        map_tiles_update_region_meadow(0, 0, last, bottom);
        map_tiles_update_park_all();
        flood_from_entry();
        if (exit_reached()) {
            city_message_popup_request = 1;
            city_message_post(MESSAGE_ROAD_OPENED, 0, 0, nullptr);
            undo_possible = 0;
            return;
        }
    }
    // Only a building can still be in the way; when even a walk through buildings cannot get from the
    // entry to the exit (water between them), destroying one would not help.
    if (route_search_usage2(c.entry_x, c.entry_y, c.exit_x, c.exit_y, 0, ROUTE_STEP_LIMIT_PLANNER))
        city_roadblock_destroy_newest();
}

// Sends up to n people from the house to its share of a pass; returns the people sent.
int32_t send_immigrants_to(int32_t id, int32_t n)
{
    // Expects a house with no immigrant on the way. That makes a nonzero immigrant field
    // afterwards proof that a walker was created; if none could be, 0 is returned and the people
    // stay available for other houses.
    if (n <= 0)
        return 0;
    n = std::min(n, MIGRANT_PEOPLE_MAX);
    house_send_immigrants(id, n);
    return g_buildings[id].immigrant != 0 ? n : 0;
}

// Connected houses only, and one immigrant walker at a time: spare_room does not yet count the
// people on their way, so a second walker could overfill the house.
bool takes_immigrants(const Building &b)
{
    return b.state == BUILDING_STATE_IN_USE && b.house_class != 0 && b.rome > 0 && b.immigrant == 0;
}

} // namespace

void city_road_access_update()
{
    // Must precede the loop, which reads the distances of this flood for houses and other
    // buildings alike.
    flood_from_entry();
    int32_t cut_off_house = 0;
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        if (b.house_class == 0) {
            building_road_access(id);
            continue;
        }
        const int32_t cut_off = house_road_access(id);
        if (cut_off == 0)
            continue;
        // The first cut-off house of the day is remembered, an empty plot preferred.
        const Building &kept = building_get(cut_off_house);
        // An occupied house gives way to the first empty plot, and a plot is then kept. With house
        // 5 occupied and plots 9 and 12 all cut off, 9 is remembered.
        const bool kept_is_plot = cut_off_house != 0 && kept.type == BUILD_HOUSE1 && kept.pop == 0;
        if (cut_off_house == 0 || (!kept_is_plot && b.type == BUILD_HOUSE1 && b.pop == 0))
            cut_off_house = cut_off;
    }
    const CityRecord &c = city_current();
    // Without both an entry and an exit on the map there is no way to test or open, so neither the
    // warning nor the opening of blockers is reached.
    if (!map_tile_in_rect(c.entry_x, c.entry_y) || !map_tile_in_rect(c.exit_x, c.exit_y))
        return;
    // Cut-off houses are reported only while the through road works. If the exit itself is
    // unreachable, opening the way comes first and the houses are judged again at the next check.
    if (exit_reached()) {
        if (cut_off_house != 0) {
            city_warning_show(WARNING_CUT_OFF_A);
            city_warning_show(WARNING_CUT_OFF_B);
            city_view_go_to(g_buildings[cut_off_house].grid_offset);
        }
        return;
    }
    open_way_to_exit();
}

void city_roadblock_destroy_newest()
{
    int32_t newest = 0;
    for (int32_t id = 1; id <= last_building_id(); id++) {
        const Building &b = g_buildings[id];
        // Buildings just created count too. The strict comparison keeps the lower id when two
        // sequence numbers are equal.
        if ((b.state == BUILDING_STATE_IN_USE || b.state == BUILDING_STATE_CREATED) &&
            (newest == 0 || b.creation_sequence > g_buildings[newest].creation_sequence))
            newest = id;
    }
    if (newest == 0)
        return;
    // The newest record may be one part of a larger building, so the whole is destroyed from its
    // main part.
    const int32_t main_id = building_main_part(newest);
    if (main_id == 0)
        return;
    Building &main = g_buildings[main_id];
    city_message_popup_request = 1;
    city_message_post(MESSAGE_ROADBLOCK_DESTROYED, 0, main.grid_offset, nullptr);
    main.state = BUILDING_STATE_DESTROYED;
    undo_possible = 0;
    // Position and size are copied before the tiles turn to rubble; the explosions and the routing
    // update further down still use them.
    const int32_t x = main.x, y = main.y, size = main.size;
    if (main.type == BUILD_MUSICIAN || main.type == BUILD_JUGGLER || main.type == BUILD_DANCER ||
        main.type == BUILD_FESTIVAL)
        road_venue_remove(main_id);
    // The large stone gatehouse lies in pieces around its origin: its own routine finds them.
    if (main.type == BUILD_LARGE_STONE_GATEHOUSE)
        gatehouse_to_rubble(main_id);
    else
        map_building_tiles_to_rubble(main_id, x, y, size, size);
    figure_spawn_explosions(x, y, size, 1);
    building_parts_destroy(main_id, 0);
    // Routing is redone for the footprint and a margin around it: size 3 at x = 10 covers columns
    // 7 to 16.
    map_routing_update_land(x - size, y - size, x + 2 * size, y + 2 * size, 1);
    map_routing_update_noncitizen(x - size, y - size, x + 2 * size, y + 2 * size);
}

// There is no bounds test on the write: the array must have an entry for every building id, and
// ids must fit 16 bits. The list is a snapshot, so later passes check the state of a house again
// where it may have changed.
void city_house_list_build()
{
    city_house_list_count = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE && b.house_class != 0)
            city_house_list[city_house_list_count++] = static_cast<int16_t>(id);
    }
}

void city_housing_room_update()
{
    city_house_list_build();
    // Both sums start from zero every day, whatever the player-city flag says; otherwise they would
    // grow without bound.
    CityRecord &c = city_current();
    c.housing_capacity = 0;
    c.housing_vacancies = 0;
    for (int32_t i = 0; i < city_house_list_count; i++) {
        Building &b = g_buildings[city_house_list[i]];
        // A house without a connection keeps 0, so it neither receives immigrants nor evicts
        // anyone, and it adds nothing to the city's totals.
        b.spare_room = 0;
        if (b.rome <= 0)
            continue;
        const int32_t capacity = house_capacity(b);
        c.housing_capacity += capacity;
        // Goes negative for an overcrowded house: capacity 20 with 26 people gives -6, which
        // city_evict_overcrowded reads as six people too many. A house struck by disease still
        // counts in the totals but keeps spare_room at 0.
        c.housing_vacancies += capacity - b.pop;
        if (!b.disease_struck)
            b.spare_room = static_cast<int16_t>(capacity - b.pop);
        b.max_pop = std::max(b.max_pop, b.pop);
    }
}

void city_migration_rate_update()
{
    CityRecord &c = city_current();
    const int32_t s = c.sentiment;
    int32_t rate;
    // Sentiment 50 still draws people at rate 50, 41 to 49 gives 0, and 40 already gives -10. At
    // 20 or below the rate is -50.
    if (s > 70)
        rate = 100;
    else if (s > 60)
        rate = 75;
    else if (s >= 50)
        rate = 50;
    else if (s > 40)
        rate = 0;
    else if (s > 30)
        rate = -10;
    else if (s > 20)
        rate = -25;
    else
        rate = -50;
    // 0 people are drawn in, 1 nobody comes, 2 people leave: the migration reports read it.
    c.migration_state = rate > 0 ? 0 : rate == 0 ? 1 : 2;
    // The old rate is saved before it is overwritten, for the comparison at the end that reports
    // only a change.
    const int32_t previous = c.migration_rate;
    c.immigrants_wanted = 0;
    c.emigrants_wanted = 0;
    c.migration_rate = rate;
    // At the cap migration stops in both directions. migration_state was set earlier and still
    // shows the sentiment alone.
    if (c.population >= POPULATION_MIGRATION_CAP) {
        c.migration_rate = 0;
        return;
    }
    // More than three enemy soldiers hold off immigration only; a negative rate goes on. The
    // stored 0 makes the rate differ again once they are gone, so the advice is then given anew.
    if (c.enemy_soldiers + c.enemy_heavy_soldiers > 3 && rate > 0) {
        c.migration_rate = 0;
        return;
    }
    if (rate > 0) {
        if (c.immigration_delay > 0) {
            c.immigration_delay--;
        } else {
            c.immigrants_wanted = MIGRATION_BATCH * rate / 100;
            // Each direction holds back the other. After a day of immigration, a negative rate
            // first counts 2 down to 0 over two days, and people leave on the third.
            c.emigration_delay = MIGRATION_DELAY_DAYS;
        }
    } else if (rate < 0) {
        if (c.emigration_delay > 0) {
            // The delay runs down even in a city of 100 people or fewer, but nobody leaves such a
            // city.
            c.emigration_delay--;
        } else if (c.population > EMIGRATION_MIN_POPULATION) {
            c.emigrants_wanted = MIGRATION_BATCH * -rate / 100;
            c.immigration_delay = MIGRATION_DELAY_DAYS;
        }
    }
    if (rate != previous)
        placement_advice_migration(0);
}

// Relies on the house list and spare_room from city_housing_room_update. The rate comes first
// because it sets the wanted numbers, which are cleared again once the walkers are sent.
void city_migration_update()
{
    city_migration_rate_update();
    CityRecord &c = city_current();
    c.immigrants_today = 0;
    c.emigrants_today = 0;
    c.immigrants_refused = 0;

    if (c.immigrants_wanted >= MIGRATION_CARRY_SEND) {
        city_immigrate(c.immigrants_wanted);
    } else if (c.immigrants_wanted > 0) {
        c.immigrants_carry += c.immigrants_wanted;
        if (c.immigrants_carry >= MIGRATION_CARRY_SEND) {
            city_immigrate(c.immigrants_carry);
            c.immigrants_carry = 0;
        }
    }
    if (c.emigrants_wanted >= MIGRATION_CARRY_SEND) {
        city_emigrate(c.emigrants_wanted);
    } else if (c.emigrants_wanted > 0) {
        // At rate -10 one person a day is wanted, so four leave on the fourth day. At -25 it is
        // three a day, and 6 leave together on the second.
        c.emigrants_carry += c.emigrants_wanted;
        if (c.emigrants_carry >= MIGRATION_CARRY_SEND) {
            city_emigrate(c.emigrants_carry);
            c.emigrants_carry = 0;
        }
    }
    c.immigrants_wanted = 0;
    c.emigrants_wanted = 0;

    if (c.ageing_due) {
        city_population_age();
        city_population_births();
        city_population_year_stats();
    }
    city_population_classes_update();

    for (int32_t i = 0; i < CITY_POPULATION_MILESTONES; i++) {
        const PopulationMilestone &m = population_milestones[i];
        // One pass can post several messages: growth from 400 to 1200 people reaches both 500 and
        // 1000. The flag keeps a milestone silent when the population falls and rises again.
        if (c.population >= m.population && !city_population_milestones_reached[i]) {
            city_population_milestones_reached[i] = 1;
            city_message_popup_request = 1;
            city_message_post(m.message, 0, 0, nullptr);
        }
    }
}

void city_population_milestones_after_load()
{
    const CityRecord &c = city_current();
    // Uses the highest population, not the present one. A city that once had 3100 people and now
    // has 1800 still gets its first four flags set.
    for (int32_t i = 0; i < CITY_POPULATION_MILESTONES; i++)
        city_population_milestones_reached[i] = c.population_highest >= population_milestones[i].population;
}

void city_immigrate(int32_t n)
{
    for (int32_t i = 0; i < city_house_list_count; i++) {
        Building &b = g_buildings[city_house_list[i]];
        // A walker that is gone must be forgotten here, or takes_immigrants would refuse the house
        // for good.
        if (b.immigrant != 0 && figure_get(b.immigrant)->state != FIGURE_STATE_ALIVE)
            b.immigrant = 0;
    }
    int32_t remaining = n;
    // Empty houses come first, then houses with room for at least 8, then any room left. For 12
    // people, an empty house gets 4, one with 10 places gets 4 and one with 3 places gets 3; the
    // last person is not sent.
    for (int32_t pass = 1; pass <= 3 && remaining > 0; pass++) {
        for (int32_t i = 0; i < city_house_list_count && remaining > 0; i++) {
            const int32_t id = city_house_list[i];
            const Building &b = g_buildings[id];
            if (!takes_immigrants(b))
                continue;
            int32_t share = 0;
            if (pass == 1 && b.pop == 0)
                share = MIGRANTS_PER_HOUSE;
            else if (pass == 2 && b.spare_room >= ROOMY_HOUSE)
                share = MIGRANTS_PER_HOUSE;
            else if (pass == 3 && b.spare_room > 0)
                share = b.spare_room;
            remaining -= send_immigrants_to(id, std::min(share, remaining));
        }
    }
    CityRecord &c = city_current();
    const int32_t sent = n - remaining;
    c.immigrants_today += sent;
    // Adds the day's total, which equals sent because city_migration_update clears it and makes at
    // most one call per day.
    c.migration_month += c.immigrants_today;
    // Only a complete failure counts as refused; people left over after a partial success are not
    // recorded.
    if (sent == 0)
        c.immigrants_refused += n;
}

void city_emigrate(int32_t n)
{
    int32_t remaining = n;
    // The lowest house types empty first. A house gives up at most 4 people per call, so 6 leavers
    // from two houses of 3 and 5 people are taken as 3 and 3.
    for (int32_t level = 0; level <= EMIGRATION_TOP_LEVEL && remaining > 0; level++) {
        for (int32_t i = 0; i < city_house_list_count && remaining > 0; i++) {
            const int32_t id = city_house_list[i];
            const Building &b = g_buildings[id];
            if (b.state != BUILDING_STATE_IN_USE || b.type != BUILD_HOUSE_FIRST + level || b.pop <= 0)
                continue;
            const int32_t people = std::min({static_cast<int32_t>(b.pop), MIGRANTS_PER_HOUSE, remaining});
            house_send_emigrants(id, people);
            remaining -= people;
        }
    }
    city_current().emigrants_today += n - remaining;
}

void house_send_immigrants(int32_t house_id, int32_t n)
{
    Building &b = g_buildings[house_id];
    const CityRecord &c = city_current();
    // When no walker can be created, immigrant stays 0, which is how send_immigrants_to notices
    // the failure.
    const int32_t figure_id = figure_create(b.owner, FIG_IMMIGRANT, c.entry_x, c.entry_y, 0);
    if (figure_id == 0)
        return;
    b.immigrant = static_cast<int16_t>(figure_id);
    Figure *f = figure_get(figure_id);
    f->action_state = MIGRANT_ACTION_START;
    f->home_building = static_cast<int16_t>(house_id);
    f->immigrant_registered = static_cast<int16_t>(house_id);
    // A delay of 10 to 137 ticks taken from the house's tile, so that walkers created together at
    // the entry do not all set off at once.
    f->wait_ticks = static_cast<int16_t>((b.tile_variant & 0x7f) + 10);
    f->people = static_cast<uint8_t>(std::clamp(n, 0, MIGRANT_PEOPLE_MAX));
}

int32_t house_send_emigrants(int32_t house_id, int32_t n)
{
    Building &b = g_buildings[house_id];
    // People leave the city's count and the house before the walker is made. A result of 0
    // therefore means only that no walker appeared, not that nobody left.
    city_population_change(b.owner, -n);
    if (n >= b.pop) {
        b.pop = 0;
        house_reset_to_vacant_plots(house_id);
    } else {
        b.pop = static_cast<int16_t>(b.pop - n);
    }
    const int32_t figure_id = figure_create(b.owner, FIG_EMMIGRANT, b.x, b.y, 0);
    if (figure_id == 0)
        return 0;
    Figure *f = figure_get(figure_id);
    f->action_state = MIGRANT_ACTION_START;
    f->wait_ticks = 0;
    f->people = static_cast<uint8_t>(std::clamp(n, 0, MIGRANT_PEOPLE_MAX));
    return figure_id;
}

void figure_create_homeless(int32_t city, int32_t x, int32_t y, int32_t n)
{
    // A walker carries at most a byte of people: a large household leaves as several walkers.
    for (int32_t left = n; left > 0; left -= MIGRANT_PEOPLE_MAX) {
        const int32_t figure_id = figure_create(city, FIG_VAGRANT, x, y, 0);
        if (figure_id == 0)
            break;
        Figure *f = figure_get(figure_id);
        f->action_state = MIGRANT_ACTION_START;
        f->wait_ticks = 0;
        f->people = static_cast<uint8_t>(std::min(left, MIGRANT_PEOPLE_MAX));
    }
    // The full number is reported even if the figure store ran out before everybody had a walker.
    city_homeless_add(city, n);
}

int32_t house_find_nearest_with_room(int32_t x, int32_t y)
{
    int32_t best = 0;
    int32_t best_distance = ROOM_SEARCH_LIMIT;
    for (int32_t id = 1; id <= last_building_id(); id++) {
        const Building &b = g_buildings[id];
        if (!takes_immigrants(b) || b.spare_room <= 0)
            continue;
        // Three tiles across and five down count as distance 5. On a tie the lower id stays, since
        // only a smaller distance replaces it.
        const int32_t distance = std::max(std::abs(b.x - x), std::abs(b.y - y));
        if (distance < best_distance) {
            best = id;
            best_distance = distance;
        }
    }
    return best;
}

void city_evict_overcrowded()
{
    for (int32_t i = 0; i < city_house_list_count; i++) {
        Building &b = g_buildings[city_house_list[i]];
        // spare_room is not refreshed here, so the room update has to run between two calls or the
        // same people would be sent out again.
        if (b.state != BUILDING_STATE_IN_USE || b.spare_room >= 0)
            continue;
        const int32_t leaving = -b.spare_room;
        figure_create_homeless(b.owner, b.x, b.y, leaving);
        // With 26 people and spare_room -6, 20 stay. A house that would lose everybody is removed
        // instead.
        if (leaving < b.pop)
            b.pop = static_cast<int16_t>(b.pop + b.spare_room);
        else
            b.state = BUILDING_STATE_REMOVE;
    }
}
