// Culture and service coverage: the daily count of buildings by type and industries by resource, the
// coverage percentages, and the entertainers' choice and booking of venues.
#include "sim/city_coverage.h"

#include "core/calc.h"
#include "figure/figure_route.h"
#include "map/building_setup.h"
#include "map/map_destinations.h"
#include "map/route_search.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/city_records.h"
#include "sim/farm.h"

#include <cstring>
#include <vector>

// Counts the buildings in use or just created, turns the working ones into percentages of the
// people they can serve, and sends entertainers to venues. The count fills shared tables by type
// and by output resource, and the percentages are then read from them, so counting has to run
// first. The daily path also rewrites the city's saved figures and counts down the shows, while
// the path after a load only rebuilds the type counts and percentages. Entertainers work on the
// same show days: booking sets them, the daily count lowers them, and the search for a venue
// prefers one where they have reached 0.
int32_t building_count_by_type[BUILDING_COUNT_TYPES];
int32_t building_working_by_type[BUILDING_COUNT_TYPES];
// The two resource tables are filled by the daily count alone; the count after a load neither
// clears nor refills them.
int32_t industry_count_by_resource[INDUSTRY_RESOURCE_COUNT];
int32_t industry_working_by_resource[INDUSTRY_RESOURCE_COUNT];
int32_t city_coverage[CITY_COVERAGE_SLOTS];

namespace
{

constexpr int32_t DOCK_SLOTS = 10;
constexpr int32_t RESOURCE_FISH = 7;
constexpr int32_t BUILD_DOCK2 = 192;
constexpr int32_t BUILD_TEMPLE_COMPLEX_EXTRA_FIRST = 156;
constexpr int32_t BUILD_TEMPLE_COMPLEX_EXTRA_LAST = 160;
constexpr int32_t BUILD_SHRINE_EXTRA_LAST = 149;
// A venue whose score (route distance plus days left) reaches this is never chosen.
constexpr int32_t VENUE_SCORE_LIMIT = 1000;
constexpr int32_t COVERAGE_MAX = 100;

// People one working building serves.
constexpr int32_t SERVES_JUGGLER = 400;
constexpr int32_t SERVES_MUSICIAN = 700;
constexpr int32_t SERVES_DANCER = 1200;
constexpr int32_t SERVES_SENET = 5000;
constexpr int32_t SERVES_SCHOOL = 300;
constexpr int32_t SERVES_LIBRARY = 800;
constexpr int32_t SERVES_TEMPLE_COMPLEX = 8000;
// Temples and shrines of a local god serve twice as many as those of the patron god.
constexpr int32_t SERVES_TEMPLE_LOCAL = 750;
constexpr int32_t SERVES_SHRINE_LOCAL = 300;
constexpr int32_t SERVES_TEMPLE_PATRON = 375;
constexpr int32_t SERVES_SHRINE_PATRON = 150;

// The range from BUILD_BREWERY to BUILD_POTTERY_WORKSHOP takes in every type numbered between
// them, so a type inserted there becomes a producer.
bool is_producer(int32_t type)
{
    return building_type_is_farm(type) || type == BUILD_QUARRY || type == BUILD_SPECIAL_QUARRY ||
           type == BUILD_LUMBER_MILL || type == BUILD_CLAY_PIT ||
           (type >= BUILD_BREWERY && type <= BUILD_POTTERY_WORKSHOP) || type == BUILD_HUNTING_LODGE ||
           type == BUILD_GOLD_MINE || type == BUILD_GEM_MINE || type == BUILD_REED_FARM ||
           type == BUILD_PAPYRUS_WORKSHOP || type == BUILD_BRICK_MAKER || type == BUILD_CHARIOT_BUILDER ||
           type == BUILD_GRANITE_QUARRY || type == BUILD_COPPER_MINE || type == BUILD_SANDSTONE_QUARRY ||
           type == BUILD_FISHING_WHARF;
}

bool is_temple_complex(int32_t type)
{
    return building_type_is_temple_complex(type) ||
           (type >= BUILD_TEMPLE_COMPLEX_EXTRA_FIRST && type <= BUILD_TEMPLE_COMPLEX_EXTRA_LAST);
}

bool is_shrine(int32_t type)
{
    return type >= BUILD_SHRINE_GOD0 && type <= BUILD_SHRINE_EXTRA_LAST;
}

// Three staffed wharves, one of them with a boat_id of 0, give wharves_staffed 3 and
// wharves_boatless 1. An unstaffed wharf enters neither, but still counts as a fish producer.
void count_producer(const Building &b)
{
    CityRecord &city = city_current();
    int32_t resource = b.output_resource;
    if (b.type == BUILD_FISHING_WHARF) {
        resource = RESOURCE_FISH;
        if (b.employees > 0) {
            city.wharves_staffed++;
            if (b.boat_id == 0)
                city.wharves_boatless++;
        }
    }
    // Guards the table index: a building whose output lies outside 0..30 is not counted.
    if (resource < 0 || resource >= INDUSTRY_RESOURCE_COUNT)
        return;
    industry_count_by_resource[resource]++;
    if (b.employees > 0)
        industry_working_by_resource[resource]++;
}

// The running count under BUILD_DOCK doubles as the index of the next slot, and both dock types
// share it. A dock without staff or water still uses up its slot, which stays 0: if the second of
// three docks is idle, slots 0 and 2 are filled and slot 1 is empty. Docks past the tenth are
// ignored.
void count_dock(const Building &b, int32_t id, bool day_update)
{
    int32_t &docks = building_count_by_type[BUILD_DOCK];
    if (docks >= DOCK_SLOTS)
        return;
    if (day_update && b.employees > 0 && b.water_sup)
        city_current().dock_slots[docks] = static_cast<int16_t>(id);
    docks++;
}

// Venue parts: a staffed main part makes its own kind and every lesser kind it stages working.
void count_venue_working(const Building &b, int32_t id)
{
    // A staffed dancer venue raises all three working counts by one, with no test for the main
    // part.
    if (b.type == BUILD_DANCER) {
        if (b.employees > 0) {
            building_working_by_type[BUILD_JUGGLER]++;
            building_working_by_type[BUILD_MUSICIAN]++;
            building_working_by_type[BUILD_DANCER]++;
        }
        return;
    }
    // Other parts add nothing here, although count_record has already counted each of them as a
    // building. So the plain count of jugglers and musicians is of parts, and the working count is
    // of whole venues.
    if (building_main_part(id) != id || b.employees <= 0)
        return;
    building_working_by_type[BUILD_JUGGLER]++;
    if (b.type == BUILD_MUSICIAN)
        building_working_by_type[BUILD_MUSICIAN]++;
}

// The counting rules by kind of record. The producers' counts, the dock slots, the wharves and the barracks
// are the city's own saved values: only the day's count writes them.
void count_record(const Building &b, int32_t id, bool day_update)
{
    // The order of the branches matters: a record is counted by the first kind that fits, so a
    // house never reaches the staffing rules, and a producer never enters the tables by type.
    const int32_t type = b.type;
    if (b.house_class != 0) {
        building_count_by_type[type]++;
        // For a house, working means lived in.
        if (b.pop != 0)
            building_working_by_type[type]++;
    } else if (is_producer(type)) {
        if (day_update)
            count_producer(b);
    } else if (type == BUILD_DOCK || type == BUILD_DOCK2) {
        count_dock(b, id, day_update);
    } else if (type == BUILD_WATERLIFT || type == BUILD_WELL || type == BUILD_LARGE_WELL) {
        building_count_by_type[type]++;
        // A well needs only water; the other two kinds need staff as well.
        if (b.water_sup && (type == BUILD_WELL || b.employees > 0))
            building_working_by_type[type]++;
    } else if (is_shrine(type)) {
        building_count_by_type[type]++;
        // Shrines are judged by road access around their 2 x 2 footprint, not by employees.
        if (map_road_access_2x2(b.x, b.y))
            building_working_by_type[type]++;
    } else if (is_temple_complex(type)) {
        if (building_main_part(id) == id) {
            building_count_by_type[type]++;
            if (b.employees > 0)
                building_working_by_type[type]++;
        }
    } else {
        building_count_by_type[type]++;
        if (type == BUILD_JUGGLER || type == BUILD_MUSICIAN || type == BUILD_DANCER)
            count_venue_working(b, id);
        else if (b.employees > 0)
            building_working_by_type[type]++;
        // With several barracks the one with the highest id is kept, since each overwrites the
        // last.
        if (day_update && type == BUILD_BARRACKS)
            city_current().barracks_id = id;
    }
}

// The immigrant link of a building that is not a house names a figure heading there, or nothing.
void clear_stale_immigrant(Building &b, int32_t id)
{
    if (b.immigrant == 0)
        return;
    // The figure's slot may since have passed to another figure, so being alive is not enough: it
    // must also be heading for this building.
    const Figure &f = *figure_get(b.immigrant);
    if (f.state != FIGURE_STATE_ALIVE || f.destination_building != id)
        b.immigrant = 0;
}

// A show on its last day still counts as running today, because the count is taken as the day is
// used up. Days of 1, 0 and 5 become 0, 0 and 4, and shows becomes 2.
void count_down_shows(Building &b)
{
    int32_t running = 0;
    for (uint8_t &days : b.show_days) {
        if (days > 0) {
            days--;
            running++;
        }
    }
    b.shows = static_cast<uint8_t>(running);
}

// Capped, so spare capacity is not visible: room for 800 among 1000 people gives 80, and room for
// 1200 gives 100.
int32_t coverage(int32_t capacity, int32_t people)
{
    const int32_t percent = calc_percentage(capacity, people);
    return percent > COVERAGE_MAX ? COVERAGE_MAX : percent;
}

// Both ends are included, so ages 0 to 13 add up fourteen entries.
int32_t people_aged(const CityRecord &city, int32_t first, int32_t last)
{
    int32_t sum = 0;
    for (int32_t age = first; age <= last; age++)
        sum += city.population_by_age[age];
    return sum;
}

// The show byte (0 juggler, 1 musician, 2 dancer) an entertainer fills; bullfighters use the juggler byte.
int32_t show_byte(int32_t type)
{
    switch (type) {
    case FIG_MUSICIAN:
        return 1;
    case FIG_DANCER:
        return 2;
    default:
        return 0;
    }
}

// Follows the same ladder as count_venue_working: a juggler can play at all three stage venues, a
// musician at two, a dancer at one. Bullfighters go only to the senet house.
bool plays_at(int32_t figure_type, int32_t venue_type)
{
    switch (figure_type) {
    case FIG_JUGGLER:
        return venue_type == BUILD_JUGGLER || venue_type == BUILD_MUSICIAN || venue_type == BUILD_DANCER;
    case FIG_MUSICIAN:
        return venue_type == BUILD_MUSICIAN || venue_type == BUILD_DANCER;
    case FIG_DANCER:
        return venue_type == BUILD_DANCER;
    case FIG_BULLFIGHTER:
        return venue_type == BUILD_SENET_HOUSE;
    default:
        return false;
    }
}

} // namespace

namespace
{
// day_update tells the daily count from the one after a load. Only the daily one may change
// building records or the city's saved figures.
void count_buildings(bool day_update)
{
    std::memset(building_count_by_type, 0, sizeof building_count_by_type);
    std::memset(building_working_by_type, 0, sizeof building_working_by_type);
    // These are added to from zero, so they are cleared only when this pass will also refill them.
    // Clearing them after a load would lose the saved values.
    if (day_update) {
        std::memset(industry_count_by_resource, 0, sizeof industry_count_by_resource);
        std::memset(industry_working_by_resource, 0, sizeof industry_working_by_resource);
        CityRecord &city = city_current();
        std::memset(city.dock_slots, 0, sizeof city.dock_slots);
        city.wharves_staffed = 0;
        city.wharves_boatless = 0;
    }
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        // The validity test protects the tables that are indexed by type.
        if ((b.state != BUILDING_STATE_IN_USE && b.state != BUILDING_STATE_CREATED) ||
            !building_type_is_valid(b.type))
            continue;
        count_record(b, id, day_update);
        if (b.house_class != 0)
            continue;
        // Shows are kept on the main part, which is the one entertainer_find_venue offers, so the
        // other parts of a juggler or musician venue have nothing to count down.
        const bool venue_part = b.type == BUILD_JUGGLER || b.type == BUILD_MUSICIAN;
        if (!day_update || (venue_part && building_main_part(id) != id))
            continue;
        clear_stale_immigrant(b, id);
        // Floodplain farms use the same day bytes, so they are run down here too.
        if (venue_part || b.type == BUILD_DANCER ||
            (building_type_is_farm(b.type) && building_is_floodplain_farm(id)))
            count_down_shows(b);
    }
}

void coverage_from_counts()
{
    CityRecord &city = city_current();
    city_health_coverage_percentages(city_coverage[COVERAGE_APOTHECARY], city_coverage[COVERAGE_MORTUARY],
                                     city_coverage[COVERAGE_PHYSICIAN], city_coverage[COVERAGE_DENTIST]);
    const int32_t people = city.population;
    // One staffed dancer venue among 2000 people gives 400 / 2000 = 20 for jugglers, 700 / 2000 =
    // 35 for musicians and 1200 / 2000 = 60 for dancers, because it is counted as working for all
    // three.
    city_coverage[COVERAGE_JUGGLER] =
        coverage(building_working_by_type[BUILD_JUGGLER] * SERVES_JUGGLER, people);
    city_coverage[COVERAGE_MUSICIAN] =
        coverage(building_working_by_type[BUILD_MUSICIAN] * SERVES_MUSICIAN, people);
    city_coverage[COVERAGE_DANCER] = coverage(building_working_by_type[BUILD_DANCER] * SERVES_DANCER, people);
    city_coverage[COVERAGE_SENET] =
        coverage(building_working_by_type[BUILD_SENET_HOUSE] * SERVES_SENET, people);
    int32_t religion_sum = 0;
    int32_t gods_worshipped = 0;
    for (int32_t god = 0; god < GOD_COUNT; god++) {
        const int32_t status = scenario_record.gods_known[god];
        const int32_t complexes =
            building_working_by_type[religion_building_type_for_god(god, RELIGION_KIND_TEMPLE_COMPLEX)];
        const int32_t temples =
            building_working_by_type[religion_building_type_for_god(god, RELIGION_KIND_TEMPLE)];
        const int32_t shrines =
            building_working_by_type[religion_building_type_for_god(god, RELIGION_KIND_SHRINE)];
        // Stays 0 for a god who is neither local nor patron. Two temples and four shrines serve 2
        // * 750 + 4 * 300 = 2700 for a local god but 2 * 375 + 4 * 150 = 1350 for the patron;
        // among 2700 people that is 100 against 50.
        int32_t capacity = 0;
        if (status == GOD_STATUS_LOCAL)
            capacity = complexes * SERVES_TEMPLE_COMPLEX + temples * SERVES_TEMPLE_LOCAL +
                       shrines * SERVES_SHRINE_LOCAL;
        else if (status == GOD_STATUS_PATRON)
            capacity = complexes * SERVES_TEMPLE_COMPLEX + temples * SERVES_TEMPLE_PATRON +
                       shrines * SERVES_SHRINE_PATRON;
        city_coverage[COVERAGE_GOD_FIRST + god] = coverage(capacity, people);
        if (status == GOD_STATUS_LOCAL || status == GOD_STATUS_PATRON) {
            religion_sum += city_coverage[COVERAGE_GOD_FIRST + god];
            gods_worshipped++;
        }
    }
    // Each god is capped at 100 before averaging, so a surplus for one cannot make up for another:
    // 100 and 45 give 145 / 2 = 72. The test avoids dividing by zero when no god is worshipped.
    city_coverage[COVERAGE_RELIGION] = gods_worshipped ? religion_sum / gods_worshipped : 0;
    // Measured against the children alone, not the whole population as the others here are.
    city_coverage[COVERAGE_SCHOOL] =
        coverage(building_working_by_type[BUILD_SCHOOL] * SERVES_SCHOOL, city.people_aged_0_to_13);
    city_coverage[COVERAGE_LIBRARY] =
        coverage(building_working_by_type[BUILD_LIBRARY] * SERVES_LIBRARY, people);
}
} // namespace

void city_building_counts_update()
{
    count_buildings(true);
}

void city_building_counts_after_load()
{
    count_buildings(false);
}

void city_coverage_calculate()
{
    CityRecord &city = city_current();
    // The age sums must be stored before the percentages are worked out, since school coverage
    // reads people_aged_0_to_13 from the city.
    city.people_aged_0_to_13 = people_aged(city, 0, 13);
    city.people_aged_14_to_20 = people_aged(city, 14, 20);
    coverage_from_counts();
}

// Leaves the age sums as loaded and uses them for school coverage.
void city_coverage_after_load()
{
    coverage_from_counts();
}

// Works in two stages. Venues lacking this entertainer's show are tried first and, if there are
// any, they alone decide the result, even when none can be reached. Only when every venue already
// has the show are they compared by score.
int32_t entertainer_find_venue(int32_t figure_id)
{
    Figure &f = *figure_get(figure_id);
    if (f.type < FIG_JUGGLER || f.type > FIG_BULLFIGHTER || figure_id <= 0 || figure_id >= MAX_FIGURES)
        return 0;
    const int32_t byte = show_byte(f.type);
    std::vector<int32_t> venues;
    std::vector<int32_t> free_offsets;
    std::vector<int32_t> free_venues;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !plays_at(f.type, b.type) || b.employees <= 0 ||
            building_main_part(id) != id)
            continue;
        venues.push_back(id);
        if (b.show_days[byte] == 0) {
            // The two lists grow in step, so that a position in the offsets also names the venue.
            free_venues.push_back(id);
            free_offsets.push_back(map_grid_offset(b.access_x, b.access_y));
        }
    }
    if (!free_venues.empty()) {
        const int32_t index = figure_route_compute_to_any(figure_id, free_offsets.data(),
                                                          static_cast<int32_t>(free_offsets.size()));
        // The route search answers with a position counted from 1, hence the - 1; 0 or less means
        // no venue was found.
        return index > 0 ? free_venues[index - 1] : 0;
    }
    // Every venue has its show: the nearest by route, counting the days its show still runs.
    route_flood_from_tile(f.tile_x, f.tile_y);
    int32_t best = 0;
    int32_t best_score = VENUE_SCORE_LIMIT;
    for (int32_t id : venues) {
        const Building &b = g_buildings[id];
        const int32_t offset = map_grid_offset_checked(b.access_x, b.access_y);
        // A venue the flood did not reach cannot be walked to: it is never chosen, however few days remain.
        if (offset < 0 || route_distance_grid[offset] <= 0)
            continue;
        // A venue 40 steps away with 10 days left scores 50 and loses to one 45 steps away with 2
        // days left, which scores 47. For bullfighters the distance alone counts.
        int32_t score = route_distance_grid[offset];
        if (f.type != FIG_BULLFIGHTER)
            score += b.show_days[byte];
        // On equal scores the lower id wins, as venues were gathered in id order. Starting from
        // the limit shuts out scores of 1000 and more.
        if (score < best_score) {
            best = id;
            best_score = score;
        }
    }
    if (!best)
        return 0;
    f.destination_building = static_cast<int16_t>(best);
    // The figure is sent to the venue's access tile, the same tile its distance was measured to.
    f.destination_x = g_buildings[best].access_x;
    f.destination_y = g_buildings[best].access_y;
    return best;
}

void entertainer_book_venue(int32_t figure_id)
{
    const Figure &f = *figure_get(figure_id);
    if (f.type < FIG_JUGGLER || f.type > FIG_DANCER || !building_id_valid(f.destination_building))
        return;
    // Restarts the show at the full 32 days, whatever was left of it. The building's shows count
    // follows only at the next daily count.
    g_buildings[f.destination_building].show_days[show_byte(f.type)] = VENUE_SHOW_DAYS;
}
