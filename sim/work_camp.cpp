// Work camps: the camp's laborers, their search for a flood-plain farm that needs labour (or for monument
// work) and their arrival at the farm, which gives it a full staff for 96 days.
#include "sim/work_camp.h"

#include "core/calc.h"
#include "figure/figure_store.h"
#include "map/map_destinations.h"
#include "map/route_search.h"
#include "monument/monument_labor.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "sim/building_model.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/labor.h"
#include "sim/walker_spawn.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Sends laborers out from a camp and books their labour on flood-plain farms. The camp's step
// creates a figure once its delay has run out; the figure then picks a farm, reserves it by
// writing its own id into the farm's boat_id and heads for a road tile near it. Arrival clears the
// reservation and renews the farm's labour days. In boat_id 0 means free, a positive value taken,
// and FARM_UNREACHABLE is a mark that lasts for one search.
constexpr int32_t SEEKER_THRESHOLD = 50;
constexpr int32_t FARM_RANGE = 40;
constexpr int32_t FARM_CANDIDATES_MAX = 499;
constexpr int32_t SCORE_NONE = 10000;
constexpr int32_t FARM_ROAD_RADIUS = 2;
constexpr int32_t FARM_SIZE = 3;
constexpr uint8_t LABORER_ACTION_START = 8;
constexpr uint8_t LABORER_ACTION_TO_FARM = 10;
constexpr uint8_t CAMP_SHOW_DAYS = 32;
constexpr int16_t FARM_UNREACHABLE = -1;

// Spawn delays by staffing band 100/75/50/25/1 %.
constexpr int32_t CAMP_DELAYS[5] = {3, 7, 15, 29, 47};

// The first band reached decides: 80 percent misses 100, reaches 75 and gives 7. Below 1 percent
// no band fits, and -1 tells the caller to send nobody.
int32_t camp_delay(int32_t percent)
{
    const int32_t bands[5] = {100, 75, 50, 25, 1};
    for (int32_t i = 0; i < 5; i++)
        if (percent >= bands[i])
            return CAMP_DELAYS[i];
    return -1;
}

bool flood_keeps_laborers_off_farms()
{
    const int32_t phase = flood_phase();
    return phase >= 1 && phase <= 3;
}

int32_t tile_distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

bool farm_wants_laborer(int32_t id, const Figure &laborer)
{
    const Building &b = g_buildings[id];
    return b.state == BUILDING_STATE_IN_USE && building_is_floodplain_farm(id) && b.boat_id == 0 &&
           !building_industry_is_mothballed(id) && b.rome != 0 &&
           map_road_access_for_building(b.x, b.y, b.size) &&
           tile_distance(laborer.tile_x, laborer.tile_y, b.x, b.y) <= FARM_RANGE &&
           b.show_days[0] < FARM_LABOUR_DAYS_WANTED;
}

// The farm with the smallest score (distance plus labour days) among those still wanting a laborer; 0
// when none does.
int32_t best_farm(const Figure &laborer)
{
    int32_t best = 0;
    int32_t best_score = SCORE_NONE;
    int32_t farms = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS && farms < FARM_CANDIDATES_MAX;
         id++) {
        if (!farm_wants_laborer(id, laborer))
            continue;
        farms++;
        const Building &b = g_buildings[id];
        // Labour days weigh as much as tiles: a farm 10 tiles off with 40 days scores 50 and loses
        // to one 30 tiles off with 5 days, at 35. Range and labour limits keep scores at 87 or
        // less, far below SCORE_NONE; on a tie the lower id stays.
        const int32_t score = tile_distance(laborer.tile_x, laborer.tile_y, b.x, b.y) + b.show_days[0];
        if (score < best_score) {
            best_score = score;
            best = id;
        }
    }
    return best;
}

// Clears negative marks only: a positive boat_id is a laborer's reservation and must outlive this
// search.
void release_unreachable_marks()
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE && building_type_is_farm(b.type) && b.boat_id < 0)
            b.boat_id = 0;
    }
}

} // namespace

void work_camp_spawn_laborer(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return;
    Building &camp = g_buildings[building_id];
    if (camp.acc <= 0)
        camp.spawn_state = 2;
    if (!map_road_access_for_building(camp.x, camp.y, camp.size))
        return;
    // Comes before the delay test, so a camp without staff, whose delay is -1, still gets its
    // labor seeker.
    if (camp.acc <= SEEKER_THRESHOLD)
        building_labor_seeker_spawn(building_id);
    const int32_t delay = camp_delay(building_staffing_percent(camp));
    if (delay < 0 || camp.shows >= WORK_CAMP_LABORERS_MAX)
        return;
    // With a delay of 3 the fourth call sends the laborer. The counter stands still while the camp
    // has its full number out, and it restarts even if figure_create then fails.
    camp.spawn_counter++;
    if (camp.spawn_counter <= delay)
        return;
    camp.spawn_counter = 0;
    const int32_t fid = figure_create(camp.owner, FIG_LABORER, search_result_tile.x, search_result_tile.y, 0);
    if (!fid)
        return;
    Figure &f = figure_array[fid];
    f.action_state = LABORER_ACTION_START;
    f.home_building = static_cast<int16_t>(building_id);
    camp.agent = static_cast<int16_t>(fid);
    camp.shows++;
}

void laborer_find_work(int32_t figure_id)
{
    if (figure_id <= 0 || figure_id >= MAX_FIGURES)
        return;
    Figure &f = figure_array[figure_id];
    const bool farms_open = !flood_keeps_laborers_off_farms();
    // Each pass ends the search or marks one more farm unreachable, which farm_wants_laborer then
    // rejects, so the loop cannot pick the same farm twice and at worst ends at monument work.
    while (true) {
        const int32_t farm = farms_open ? best_farm(f) : 0;
        if (!farm) {
            if (!monument_laborer_assign(figure_id))
                f.state = FIGURE_STATE_DEAD;
            break;
        }
        Building &b = g_buildings[farm];
        if (!route_search_usage1(f.tile_x, f.tile_y, b.access_x, b.access_y)) {
            // Passed over in this search, offered again in the next.
            b.boat_id = FARM_UNREACHABLE;
            continue;
        }
        if (!map_road_access_in_radius(b.x, b.y, FARM_SIZE, FARM_ROAD_RADIUS)) {
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        b.boat_id = static_cast<int16_t>(figure_id);
        f.destination_building = static_cast<int16_t>(farm);
        f.action_state = LABORER_ACTION_TO_FARM;
        f.destination_x = static_cast<int16_t>(search_result_tile.x);
        f.destination_y = static_cast<int16_t>(search_result_tile.y);
        f.wait_ticks = 0;
        break;
    }
    release_unreachable_marks();
}

void laborer_arrive_at_farm(int32_t figure_id)
{
    if (figure_id <= 0 || figure_id >= MAX_FIGURES)
        return;
    Figure &f = figure_array[figure_id];
    Building &camp = building_get(f.home_building);
    // The camp reference is fetched before this test, so use it only where camp_valid holds.
    const bool camp_valid = building_id_valid(f.home_building);
    if (!building_id_valid(f.destination_building) || !building_is_floodplain_farm(f.destination_building)) {
        if (camp_valid)
            camp.show_days[1] = CAMP_SHOW_DAYS;
        return;
    }
    Building &farm = g_buildings[f.destination_building];
    f.state = FIGURE_STATE_DEAD;
    if (camp_valid)
        camp.show_days[0] = CAMP_SHOW_DAYS;
    // Set, not added: a farm with 20 days left goes to 96, not 116, and wants no further laborer
    // until it is below 48.
    farm.show_days[0] = FARM_LABOUR_DAYS;
    farm.shows++;
    farm.boat_id = 0;
    farm.employees = static_cast<int16_t>(building_model_get(farm.type).laborers);
}
