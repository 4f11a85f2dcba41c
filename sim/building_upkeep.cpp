// Daily building upkeep: the decay of the values walkers set, production progress, the houses' service
// values, each building's desirability, the city's averages and festival costs, and the thieves that
// high-crime houses release.
#include "sim/building_upkeep.h"

#include "figure/figure_store.h"
#include "map/map_destinations.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/farm.h"
#include "sim/gods.h"
#include "sim/house_model.h"
#include "sim/labor.h"
#include "sim/temple_complex.h"

#include <algorithm>

// Runs passes over the building array, from id 1 to the highest in use, that wear values down and
// work out new ones. Production adds a supplied workplace's employees to its progress until a load
// is ready, and taking the load uses up the inputs. For houses, one pass lowers the service
// counters, another turns them into entertainment, education, health and religion, and a third
// averages those for the city, so the averages are only as fresh as the last house pass. Houses at
// full crime can release thieves on every tenth call of their pass.
int32_t ruin_wind_direction;
// Runs from 0 to 9 between releases; the tenth call sets it back to 0.
int32_t house_crime_pass_calls;

namespace
{

// A new thief waits in action 8, facing south.
constexpr int32_t THIEF_ACTION_START = 8;
constexpr int32_t THIEF_DIRECTION = 4;
// Every tenth call of the thief pass releases thieves: 2 % of the population at most.
constexpr int32_t THIEF_PASS_PERIOD = 10;
constexpr int32_t THIEF_PERCENT = 2;
// Second input that a brick maker needs per load (its straw goes further).
constexpr int32_t BRICK_MAKER_SECOND_INPUT = 25;
constexpr int32_t INPUT_LOAD = 100;
constexpr int32_t BEER = 15;

// Types whose acc is exempt from the decay.
bool is_tower(int32_t type)
{
    return type == 59 || type == 172 || type == 173;
}

// The clamp keeps the loops inside g_buildings even if the highest id is out of range.
int32_t last_building_id()
{
    return std::min(highest_building_id, MAX_BUILDINGS - 1);
}

// Serves both the stock test and the deduction, so a load costs exactly what was asked for: 25 or
// 100.
int32_t second_input_needed(const Building &b)
{
    return b.type == BUILD_BRICK_MAKER ? BRICK_MAKER_SECOND_INPUT : INPUT_LOAD;
}

// Workshops and quarries that a temple complex of Ptah speeds up: always, and with its first add-on.
bool ptah_speeds_up(int32_t type)
{
    switch (type) {
    case 74:
    case 109:
    case 111:
    case 113:
    case 161:
    case 162:
    case 217:
        return true;
    default:
        return false;
    }
}

bool ptah_addon_speeds_up(int32_t type)
{
    switch (type) {
    case 106:
    case 107:
    case 177:
    case 178:
    case 179:
    case 204:
    case 216:
    case 221:
        return true;
    default:
        return false;
    }
}

// With an amount of 0 it only cuts the progress down to the cap.
void progress_add(Building &b, int32_t amount, int32_t cap)
{
    b.production_progress = static_cast<int16_t>(std::min(b.production_progress + amount, cap));
}

// The order matters: staffing, the tests that can stop work, growth, the Ptah bonus, then the cap
// over both gains. A building that is stopped keeps the progress it has.
void produce(int32_t id, bool ptah, bool ptah_addon)
{
    Building &b = g_buildings[id];
    const bool floodplain = building_is_floodplain_farm(id);
    // Floodplain farms get their staffing here on every call: the model's full laborers when shows
    // is set and the industry is not mothballed, otherwise 0, which stops them at the next test.
    if (floodplain)
        b.employees = static_cast<int16_t>(
            b.shows && !building_industry_is_mothballed(id) ? building_model_get(b.type).laborers : 0);
    // Floodplain farms are excused from the acc test but not from needing employees.
    if ((b.acc < 1 && !floodplain) || b.employees == 0)
        return;
    // Less than a full load stops work: 99 units of the first input are too few, 100 are enough. A
    // sub_type or input_2 of 0 means that input is not needed.
    if ((b.sub_type != 0 && b.goods < INPUT_LOAD) ||
        (b.input_2 != 0 && b.second_input_stock < second_input_needed(b)))
        return;
    if (b.show_days[2] != 0)
        b.show_days[2]--;
    // When the farm code returns false, the building gains one point of progress per employee.
    if (!farm_update_growth(id))
        b.production_progress =
            static_cast<int16_t>(std::min(b.production_progress + b.employees, INT16_MAX));
    // Adds half the staff again, rounded down: 15 employees give 15 + 7 = 22 in all. Both temple
    // conditions share one test, so the bonus is given once at most.
    if ((ptah && ptah_speeds_up(b.type)) || (ptah_addon && ptah_addon_speeds_up(b.type)))
        b.production_progress =
            static_cast<int16_t>(std::min(b.production_progress + b.employees / 2, INT16_MAX));
    // The cap has to match the threshold in industry_output_ready, or a finished load would not be
    // reported. Farms are not cut to it here.
    if (!building_type_is_farm(b.type))
        progress_add(b, 0, b.sub_type != 0 ? PRODUCTION_READY_WITH_INPUT : PRODUCTION_READY);
}

// A thief leaves the house unless its last one is still out.
void release_thief(int32_t id)
{
    Building &b = g_buildings[id];
    // The stored figure number alone proves nothing, so state, type and home are compared as well
    // before the figure counts as this house's thief.
    if (b.agent > 0) {
        const Figure *f = figure_get(b.agent);
        if (f->state == FIGURE_STATE_ALIVE && (f->type == FIG_THIEF || f->type == FIG_NULL) &&
            f->home_building == id)
            return;
    }
    // Cleared first, so the house names no figure if one of the steps below gives up.
    b.agent = 0;
    // The road search also supplies search_result_tile, where the thief is placed; without a road
    // within 2 tiles none appears.
    if (!map_road_access_in_radius(b.x, b.y, b.size, 2))
        return;
    int32_t thief =
        figure_create(b.owner, FIG_THIEF, search_result_tile.x, search_result_tile.y, THIEF_DIRECTION);
    if (thief == 0)
        return;
    b.agent = static_cast<int16_t>(thief);
    Figure *f = figure_get(thief);
    f->action_state = THIEF_ACTION_START;
    f->home_building = static_cast<int16_t>(id);
    // Waits between 10 and 25 ticks depending on the tile variant, so thieves need not set off
    // together: variant 37 gives 5 + 10 = 15.
    f->wait_ticks = static_cast<int16_t>((b.tile_variant & 15) + 10);
}

bool service_set(const Building &b, int32_t service)
{
    return b.service_access[service] != 0;
}

} // namespace

// Covers every state but free, and stops at 0. Once acc is 0, produce stops work at workplaces
// other than floodplain farms.
void building_acc_decay()
{
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_FREE && !is_tower(b.type) && b.acc > 0)
            b.acc--;
    }
}

void building_production_update()
{
    farm_harvest_months_update();
    const bool ptah = city_current().has_temple_complex &&
                      building_temple_god(city_current().temple_complex_id) == GOD_PTAH;
    // The add-on counts only while the city's temple complex is one of Ptah.
    const bool ptah_addon = ptah && city_temple_complex_has_addon(GOD_PTAH, 1);
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        // A carpenter lodge without an output resource never enters produce and gains progress
        // here instead. It needs employees but no acc, and when it has an input, any stock above 0
        // will do.
        if (b.state == BUILDING_STATE_IN_USE && b.output_resource != 0) {
            produce(id, ptah, ptah_addon);
        } else if (b.state != BUILDING_STATE_FREE && b.type == BUILD_CARPENTER_LODGE &&
                   b.output_resource == 0 && b.employees > 0 && (b.sub_type == 0 || b.goods > 0)) {
            progress_add(b, b.employees, PRODUCTION_READY_WITH_INPUT);
        }
    }
}

// Buildings with a first input have their own threshold, chosen by sub_type just as the cap in
// produce is.
int32_t industry_output_ready(int32_t id)
{
    const Building &b = building_get(id);
    return b.production_progress >= (b.sub_type != 0 ? PRODUCTION_READY_WITH_INPUT : PRODUCTION_READY) ? 1
                                                                                                       : 0;
}

// Inputs are paid for when the load leaves, not while work goes on: 250 goods become 150, and a
// brick maker's second stock of 60 becomes 35. An invalid id changes nothing.
void industry_output_taken(int32_t id)
{
    if (!building_id_valid(id))
        return;
    Building &b = g_buildings[id];
    b.production_progress = 0;
    if (b.sub_type != 0 && b.goods != 0)
        b.goods = static_cast<int16_t>(b.goods - INPUT_LOAD);
    if (b.input_2 != 0 && b.second_input_stock != 0)
        b.second_input_stock = static_cast<int16_t>(b.second_input_stock - second_input_needed(b));
}

void house_services_decay()
{
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0)
            continue;
        for (int32_t s = 0; s < BUILDING_SERVICE_SLOTS; s++) {
            // Slot 8 is left untouched; the others fall by one per call until they reach 0.
            if (s != SERVICE_UNUSED_8 && b.service_access[s] > 0)
                b.service_access[s]--;
        }
    }
}

void house_values_update()
{
    // The mean of the four coverages, divided by 5, with each division rounding down: a sum of 400
    // gives 100 and then 20 points, a sum of 90 gives 22 and then 4.
    const int32_t shows = (city_coverage[COVERAGE_JUGGLER] + city_coverage[COVERAGE_MUSICIAN] +
                           city_coverage[COVERAGE_DANCER] + city_coverage[COVERAGE_SENET]) /
                          4 / 5;
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0)
            continue;
        // Services count as present or absent, however many days are left. With 20 points from
        // coverage and all four services, the house reaches 20 + 10 + 20 + 30 + 40 = 120.
        int32_t entertainment = shows;
        entertainment += service_set(b, SERVICE_JUGGLER) ? 10 : 0;
        entertainment += service_set(b, SERVICE_MUSICIAN) ? 20 : 0;
        entertainment += service_set(b, SERVICE_DANCER) ? 30 : 0;
        entertainment += service_set(b, SERVICE_BULLFIGHTER) ? 40 : 0;
        b.house_entertainment = static_cast<int8_t>(std::min(entertainment, 127));
        // Education and health each run from 0 to 2, one point per service; religion gets one
        // point per god whose priest has called.
        b.house_education =
            static_cast<int8_t>(service_set(b, SERVICE_TEACHER) + service_set(b, SERVICE_LIBRARIAN));
        b.house_health =
            static_cast<int8_t>(service_set(b, SERVICE_PHYSICIAN) + service_set(b, SERVICE_EMBALMER));
        int32_t religion = 0;
        for (int32_t g = 0; g < GOD_COUNT; g++)
            religion += service_set(b, SERVICE_PRIEST_GOD0 + g);
        b.house_religion = static_cast<int8_t>(religion);
    }
}

void building_desirability_update()
{
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        const int32_t size = std::clamp<int32_t>(b.size, 1, 6);
        // The building takes the best tile of its footprint. -128 marks that none was found, and
        // becomes 0 below.
        int32_t value = -128;
        for (int32_t dy = 0; dy < size; dy++) {
            for (int32_t dx = 0; dx < size; dx++) {
                int32_t o = map_grid_offset_checked(b.x + dx, b.y + dy);
                if (o >= 0)
                    value = std::max<int32_t>(value, desirability_grid[o]);
            }
        }
        if (value == -128)
            value = 0;
        if (b.near_water)
            value += 10;
        // Height is read at the origin tile only. Heights 1 to 4 add 10, 12, 14 and 16, and
        // anything higher adds 18; a best tile of 12 near water at height 3 gives 12 + 10 + 14 =
        // 36.
        int32_t origin = map_grid_offset_checked(b.x, b.y);
        int32_t height = origin >= 0 ? height_grid[origin] : 0;
        if (height >= 5)
            value += 18;
        else if (height >= 1)
            value += 8 + 2 * height;
        b.desirability = static_cast<int8_t>(std::min(value, 127));
    }
}

void house_crime_release_thieves()
{
    if (++house_crime_pass_calls < THIEF_PASS_PERIOD)
        return;
    house_crime_pass_calls = 0;
    // A population of 850 allows 17 thieves; below 50 the result is 0 and the loop does not run.
    int32_t n = city_current().population * THIEF_PERCENT / 100;
    // Lower ids come first, so when the quota runs out the remaining houses keep their crime for a
    // later release.
    for (int32_t id = 1; id <= last_building_id() && n > 0; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0 || b.pop <= 0 || b.crime < HOUSE_CRIME_MAX)
            continue;
        release_thief(id);
        // Crime drops to the floor of the house's level and the quota is used up even if
        // release_thief sent nobody out.
        b.crime = house_model_get(house_level_of(b)).crime_floor;
        n--;
    }
}

// Applies to any building in use, not just to houses.
void building_tax_coverage_decay()
{
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE && b.tax_cvr > 0)
            b.tax_cvr--;
    }
}

void city_coverage_averages_update()
{
    CityRecord &c = city_current();
    int64_t entertainment = 0, education = 0, health = 0, religion = 0;
    int32_t houses = 0;
    int32_t playing[4] = {}, missing[4] = {};
    for (int32_t id = 1; id <= last_building_id(); id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        // Houses feed only the averages and skip the venue part.
        if (b.house_class != 0) {
            houses++;
            entertainment += b.house_entertainment;
            education += b.house_education;
            health += b.house_health;
            religion += b.house_religion;
            continue;
        }
        // A venue's show bytes live on its main part. Shows each kind of venue puts on, and the weight of
        // a missing one.
        if (b.prev_part != 0)
            continue;
        int32_t kinds = 0, weight = 0;
        switch (b.type) {
        case BUILD_JUGGLER:
            kinds = 1, weight = 1;
            break;
        case BUILD_MUSICIAN:
            kinds = 2, weight = 2;
            break;
        case BUILD_DANCER:
            kinds = 3, weight = 3;
            break;
        case BUILD_SENET_HOUSE:
            if (b.show_days[0])
                playing[3]++;
            else
                missing[3] += 100;
            break;
        default:
            break;
        }
        // Each kind of show is judged by its own show_days slot: a musician venue with slot 0
        // running and slot 1 empty adds 1 to playing[0] and 2 to missing[1].
        for (int32_t k = 0; k < kinds; k++) {
            if (b.show_days[k])
                playing[k]++;
            else
                missing[k] += weight;
        }
    }
    // A city without houses gets averages of 0 instead of a division by zero.
    c.avg_entertainment = houses ? static_cast<int32_t>(entertainment / houses) : 0;
    c.avg_education = houses ? static_cast<int32_t>(education / houses) : 0;
    c.avg_health = houses ? static_cast<int32_t>(health / houses) : 0;
    c.avg_religion = houses ? static_cast<int32_t>(religion / houses) : 0;
    c.shows_playing_a = playing[0], c.shows_missing_a = missing[0];
    c.shows_playing_b = playing[1], c.shows_missing_b = missing[1];
    c.shows_playing_c = playing[2], c.shows_missing_c = missing[2];
    c.shows_playing_d = playing[3], c.shows_missing_d = missing[3];
    c.show_most_missing = 0;
    int32_t most = 0;
    for (int32_t k = 0; k < 4; k++) {
        // The strict comparison gives a tie to the lower kind; the stored number is 1 to 4, and 0
        // when nothing is missing.
        if (missing[k] > most) {
            most = missing[k];
            c.show_most_missing = k + 1;
        }
    }

    // For 1200 people the costs are 70, 140 and 280, and the beer needed is (2 + 1) * 100 = 300.
    const int32_t population = c.population;
    c.festival_cost_small = population / 20 + 10;
    c.festival_cost_large = population / 10 + 20;
    c.festival_cost_grand = population / 5 + 40;
    c.festival_beer_needed = (population / 500 + 1) * 100;
    c.festival_grand_blocked = 0;
    // Too little beer blocks the grand festival and also lowers a choice of size 3 already made to
    // size 2.
    if (c.goods_stock[BEER] < c.festival_beer_needed) {
        c.festival_grand_blocked = 1;
        if (c.festival_chosen_size == 3)
            c.festival_chosen_size = 2;
    }
}

void ruin_random_draw()
{
    // Keeps the low three bits, giving a direction from 0 to 7.
    ruin_wind_direction = plat_rand() & 7;
}
