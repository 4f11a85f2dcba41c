// Health and disease: the monthly health update, house risks, outbreaks, malaria spreading and the plague.

#include "sim/health.h"

#include "core/calc.h"
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_roam.h"
#include "figure/figure_store.h"
#include "figure/map_spiral.h"
#include "map/building_setup.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/tutorial.h"
#include "sim/city_health.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/house_model.h"
#include "sim/temple_complex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

constexpr int32_t HEALTH_FIRST_MISSIONS = 75;
constexpr int32_t HEALTH_STEP = 2;
constexpr int32_t HEALTH_WARNING_POPULATION = 300;
constexpr int32_t PLAGUE_HEALTH_THRESHOLD = 40;
constexpr int32_t BAST_COMPLEX_HEALTH_PERCENT = 105;
constexpr int32_t TUTORIAL_MISSION_DISEASE = 2;
constexpr int32_t TUTORIAL_STAGE_DISEASE = 6;
constexpr int32_t MALARIA_RADIUS_MAX = 4;
constexpr int32_t MALARIA_LATE_MONTH = 9; // months 9, 10 and 11 spread one tile further
constexpr int32_t PLAGUE_AREA_RADIUS = 2;
constexpr uint8_t PLAGUE_WALKER_FIRST_ACTION = 8;
constexpr int32_t CLIMATE_CENTRAL = 0;
constexpr int32_t CLIMATE_DESERT = 2;

// Warnings of health rising into a band (below 20, 30, 40) and falling into one (below 10, 20, 30, 40).
constexpr int32_t WARNING_HEALTH_RISING_FIRST = 99;
constexpr int32_t WARNING_HEALTH_FALLING_FIRST = 95;

// The month's messages: at most one of each kind, for the last house queued (0 none). Not saved.
int32_t pending_plague_house;
int32_t pending_disease_house;
int32_t pending_malaria_house;

int32_t last_building_id()
{
    return std::min(highest_building_id, MAX_BUILDINGS - 1);
}

bool occupied_house(const Building &b)
{
    return b.state != BUILDING_STATE_FREE && b.house_class != 0 && b.pop > 0;
}

// Calls visit(building id) for the building on each tile of the square of half-width r about (x, y),
// clipped to the map, row by row; a building of several tiles is visited once per tile.
template <typename Visit> void for_each_building_in_square(int32_t x, int32_t y, int32_t r, Visit &&visit)
{
    const int32_t x0 = std::max(x - r, 0);
    const int32_t y0 = std::max(y - r, 0);
    const int32_t x1 = std::min(x + r, map_view_record.map_width - 1);
    const int32_t y1 = std::min(y + r, map_view_record.map_height - 1);
    for (int32_t ty = y0; ty <= y1; ty++) {
        for (int32_t tx = x0; tx <= x1; tx++) {
            const int32_t o = map_grid_offset(tx, ty);
            if (o >= 0 && o < MAP_GRID_CELLS && building_id_valid(building_grid[o]))
                visit(building_grid[o]);
        }
    }
}

bool first_missions()
{
    return !settings_record.custom_map_flag && settings_record.campaign_mission < 2;
}

// Population bonus to the health target: small cities are healthy.
int32_t population_bonus(int32_t population)
{
    if (population < 200)
        return 100;
    if (population < 1000)
        return 90 - 10 * ((population - 200) / 200);
    if (population < 1500)
        return 50 - 10 * ((population - 1000) / 100);
    return 0;
}

// 0..100 by the house's access to mortuaries and physicians and the food kinds it ate.
int32_t house_health_score(const Building &b)
{
    const bool mortuary = b.service_access[SERVICE_EMBALMER] != 0;
    const bool physician = b.service_access[SERVICE_PHYSICIAN] != 0;
    const int32_t foods = b.house_food_level;
    int32_t score = (mortuary ? 25 : 0) + (physician ? 15 : 0);
    score += foods >= 3 ? 20 : foods == 2 ? 15 : foods == 1 ? 10 : 0;
    if (foods > 0 && physician)
        score += 40;
    return std::min(score, 100);
}

void house_disease_outbreak(int32_t id)
{
    house_disease_strike(id);
    pending_disease_house = id;
}

void malaria_outbreak(int32_t id)
{
    house_disease_strike(id);
    pending_malaria_house = id;
    const int32_t late = game_month >= MALARIA_LATE_MONTH ? 1 : 0;
    const int32_t radius = std::min((100 - city_current().city_health) / 20 + late, MALARIA_RADIUS_MAX);
    if (radius <= 0)
        return;
    const Building &origin = g_buildings[id];
    for_each_building_in_square(origin.x, origin.y, radius, [&origin](int32_t house_id) {
        Building &house = g_buildings[house_id];
        if (occupied_house(house))
            house.health_data[HEALTH_MALARIA_COUNTDOWN] =
                std::max(std::abs(house.x - origin.x), std::abs(house.y - origin.y));
    });
}

void malaria_countdowns_tick()
{
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        int32_t &countdown = b.health_data[HEALTH_MALARIA_COUNTDOWN];
        if (!occupied_house(b) || countdown == 0)
            continue;
        if (countdown < 0) { // only a damaged record holds one; it would never reach 0
            countdown = 0;
            continue;
        }
        countdown--;
        if (countdown == 0)
            house_disease_strike(id);
    }
}

void post_house_message(int32_t type, int32_t &house)
{
    if (house == 0)
        return;
    const Building &b = building_get(house);
    city_message_popup_request = 1;
    city_message_post(type, b.type, b.grid_offset, nullptr);
    house = 0;
}

void health_messages_post()
{
    post_house_message(MESSAGE_PLAGUE, pending_plague_house);
    post_house_message(MESSAGE_DISEASE, pending_disease_house);
    post_house_message(MESSAGE_MALARIA, pending_malaria_house);
}

// The house is struck and its plague walker sets out from it. The city's count of plague walkers rises
// only for a walker that was made, since its deletion lowers the count again.
void plague_strike_house(int32_t id)
{
    house_disease_strike(id);
    const Building &b = g_buildings[id];
    const int32_t walker = figure_create(b.owner, FIG_PLAGUE_DUDE, b.x, b.y, 0);
    if (walker) {
        city_current().plague_walkers++;
        Figure &f = figure_array[walker];
        f.wait_ticks = PLAGUE_WALKER_TICKS;
        f.roam_length = PLAGUE_WALKER_TICKS;
        f.home_building = static_cast<int16_t>(id);
        f.action_state = PLAGUE_WALKER_FIRST_ACTION;
        figure_roam_start(walker);
    }
    pending_plague_house = id;
}

// Health moves 2 towards the target; the warnings tell when it entered a lower or a higher band.
void health_move_towards(CityRecord &city, int32_t target)
{
    const int32_t old = city.city_health;
    int32_t health = old;
    if (health < target)
        health = std::min(health + HEALTH_STEP, target);
    else if (health > target)
        health = std::max(health - HEALTH_STEP, target);
    const bool tens_changed = old / 10 != health / 10;
    const bool populous = city.population > HEALTH_WARNING_POPULATION;
    if (health > old && tens_changed && populous && health >= 10 && health < 40)
        city_warning_show(WARNING_HEALTH_RISING_FIRST + health / 10 - 1);
    if (health < old && ((tens_changed && populous) || health < 20) && health < 40)
        city_warning_show(WARNING_HEALTH_FALLING_FIRST + std::max(health, 0) / 10);
    city.city_health = std::clamp(health, 0, 100);
}

// Straight-line tiles from the house to the nearest tile with a bit of mask, or limit when there is none.
int32_t distance_to_terrain(const Building &b, uint32_t mask, int32_t limit)
{
    int32_t fx = 0, fy = 0;
    if (!map_spiral_find_figure(b.x, b.y, 0, nullptr, mask, &fx, &fy, limit, 0))
        return limit;
    const double dx = fx - b.x, dy = fy - b.y;
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

// The monthly plague roll: one draw of the game generator; the poorer the city's health below 40, the
// likelier a plague.
bool plague_chance(int32_t health)
{
    random_generate();
    return random_state.random_b_15 % 100 < PLAGUE_HEALTH_THRESHOLD - health;
}

} // namespace

void house_health_risks_update(int32_t house_id, int32_t measure_distances)
{
    if (!building_id_valid(house_id))
        return;
    Building &b = g_buildings[house_id];
    random_generate(); // kept so that every later draw of the month stays where it was
    const int32_t health = city_current().city_health;
    const HouseModel &model = house_model_get(house_level_of(b));
    const int64_t risk = int64_t{b.disease_risk} + model.disease_risk + 2 * (50 - int64_t{health});
    b.disease_risk = static_cast<int32_t>(std::clamp<int64_t>(risk, 0, HEALTH_RISK_MAX));

    if (measure_distances) {
        const int32_t limit = std::max(map_view_record.map_width, map_view_record.map_height);
        b.health_data[HEALTH_MARSH_DISTANCE] = distance_to_terrain(b, TERRAIN_REEDS, limit);
        b.health_data[HEALTH_WATER_DISTANCE] = distance_to_terrain(b, TERRAIN_WATER, limit);
    }
    const int32_t water = b.health_data[HEALTH_WATER_DISTANCE];
    const int32_t marsh = b.health_data[HEALTH_MARSH_DISTANCE];
    int32_t water_term = water, divisor = 1, addend = 16;
    if (scenario_record.climate == CLIMATE_CENTRAL) {
        water_term = 1;
    } else if (scenario_record.climate == CLIMATE_DESERT) {
        divisor = 2;
        addend = 8;
    }
    const int64_t rise =
        (int64_t{model.health_base} - health + 2 * (55 - int64_t{marsh}) - water_term + addend) / divisor;
    b.malaria_risk = static_cast<int32_t>(std::clamp<int64_t>(b.malaria_risk + rise, 0, HEALTH_RISK_MAX));
}

void house_disease_strike(int32_t house_id)
{
    if (!building_id_valid(house_id))
        return;
    Building &b = g_buildings[house_id];
    if (b.pop > 0)
        city_population_change(b.owner, -b.pop);
    b.pop = 0;
    b.disease_struck = 1;
    b.health_data[HEALTH_MARK_MONTHS] = DISEASE_MARK_MONTHS;
    b.disease_risk = 0;
    b.malaria_risk = 0;
    if (!settings_record.custom_map_flag && settings_record.campaign_mission == TUTORIAL_MISSION_DISEASE &&
        !tutorial_flags[TUTORIAL_STAGE_DISEASE])
        tutorial_stage_unlock(TUTORIAL_STAGE_DISEASE);
}

void disease_strike_houses_in_area(int32_t x, int32_t y)
{
    for_each_building_in_square(x, y, PLAGUE_AREA_RADIUS, [](int32_t id) {
        if (occupied_house(g_buildings[id]) && !g_buildings[id].disease_struck)
            house_disease_strike(id);
    });
}

void plague_strike(int32_t forced)
{
    int32_t house = 0;
    int32_t highest = 0;
    for (int32_t id = 1; id <= last_building_id(); id++) {
        const Building &b = g_buildings[id];
        if (occupied_house(b) && b.disease_risk > highest) {
            highest = b.disease_risk;
            house = id;
        }
    }
    if (forced && house == 0) {
        int32_t count = 0;
        for (int32_t id = 1; id <= last_building_id(); id++) {
            if (!occupied_house(g_buildings[id]))
                continue;
            count++;
            random_generate();
            if (random_state.random_b_15 % count == 0)
                house = id;
        }
    }
    if (house != 0)
        plague_strike_house(house);
}

void health_update_month()
{
    CityRecord &city = city_current();
    city.malaria_outbreaks_month = 0;
    const bool early = first_missions();
    if (early) {
        city.city_health_target = HEALTH_FIRST_MISSIONS;
        city.city_health = HEALTH_FIRST_MISSIONS;
    } else {
        int32_t people = 0;
        int64_t weighted = 0;
        // Nothing in the pass changes the terrain: the distance searches may share one index of it.
        const MapSpiralTerrainFrozen frozen;
        for (int32_t id = 1; id <= last_building_id(); id++) {
            Building &b = g_buildings[id];
            if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0 || b.pop <= 0)
                continue;
            people += b.pop;
            house_health_risks_update(id, flood_flag_rose);
            if (b.malaria_risk == HEALTH_RISK_MAX) {
                malaria_outbreak(id);
                city.malaria_outbreaks_month++;
            } else if (b.disease_risk == HEALTH_RISK_MAX) {
                house_disease_outbreak(id);
            }
            weighted += static_cast<int32_t>(static_cast<float>(house_health_score(b)) * 0.01f *
                                             static_cast<float>(b.pop));
        }
        flood_flag_rose = 0;
        const int32_t covered =
            calc_percentage(static_cast<int32_t>(std::min<int64_t>(weighted, INT32_MAX)), people);
        int32_t target = covered + population_bonus(city.population);
        if (city_temple_complex_has_addon(GOD_BAST, 1))
            target = calc_percent_of(target, BAST_COMPLEX_HEALTH_PERCENT);
        city.city_health_target = target;

        if (plague_chance(city.city_health))
            plague_strike(0);
        health_move_towards(city, target);
    }

    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0 || !b.disease_struck ||
            b.health_data[HEALTH_MARK_MONTHS] == 0)
            continue;
        // Below 0 only in a damaged record: it ends the mark as 0 does.
        int32_t &months = b.health_data[HEALTH_MARK_MONTHS];
        months = months > 0 ? months - 1 : 0;
        if (months <= 0) {
            b.health_data[HEALTH_MARK_MONTHS] = 0;
            b.disease_struck = 0;
        }
    }

    if (!early) {
        malaria_countdowns_tick();
        health_messages_post();
    }
}
