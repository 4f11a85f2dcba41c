// City sentiment and crime: house contentment moved by wages, jobs, taxes, food and housing twice a month,
// the city's mood with its main complaint and warnings, and the daily crime counters.
#include "sim/city_sentiment.h"

#include "core/calc.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "records/settings_record.h"
#include "sim/building_upkeep.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"
#include "sim/house_evolution.h"
#include "sim/house_model.h"
#include "sim/temple_complex.h"

#include <algorithm>

namespace
{

// Moves the contentment and crime held in each house and derives the city's mood from them. The
// sentiment update turns wages, unemployment, taxes and housing into small signed terms, adds them
// with a food term to the occupied houses, then averages the houses into the city's sentiment. The
// lowest term becomes the complaint, which also picks the warning and advice. The crime update
// reads that city sentiment, so it follows the mood left by the latest sentiment update.
constexpr int32_t sentiment_base_by_difficulty[] = {80, 70, 60, 55, 50};
constexpr int32_t NO_HOUSE_SENTIMENT = 60;
constexpr int32_t SMALL_CITY = 300;
constexpr int32_t VERY_SMALL_CITY = 200;
constexpr int32_t CRIME_NEUTRAL_SENTIMENT = 80;
constexpr int32_t HUNGER_MONTHS_MAX = 3;
constexpr int32_t FIRST_WARNED_MISSION = 2;
constexpr int32_t WARNING_SENTIMENT_ZERO = 105;
constexpr int32_t WARNING_SENTIMENT_TENTH = 106;
constexpr int32_t WARNING_COMPLAINT = 116;
constexpr int32_t SENTIMENT_BANDS = 5;
constexpr int32_t SENTIMENT_BAND_WIDTH = 20;

// The values are added to WARNING_COMPLAINT to pick a warning, so taxes give 119; renumbering them
// would change the message shown.
enum Complaint : int32_t {
    COMPLAINT_NONE = 0,
    COMPLAINT_FOOD = 1,
    COMPLAINT_JOBS = 2,
    COMPLAINT_TAXES = 3,
    COMPLAINT_WAGES = 4,
    COMPLAINT_HOUSING = 5,
};

int32_t wage_term(const CityRecord &c)
{
    const int32_t d = c.wage_rate - c.kingdom_wage_rate + (city_temple_complex_has_addon(GOD_RA, 2) ? 2 : 0);
    if (d < 0) {
        // Halving drops the fraction, so a shortfall of 1 would come out as 0; it is made -1,
        // while a shortfall of 5 gives -2.
        const int32_t o = d / 2;
        return o == 0 ? -1 : o;
    }
    if (d > 7)
        return 4;
    if (d >= 5)
        return 3;
    if (d >= 2)
        return 2;
    return d == 1 ? 1 : 0;
}

int32_t jobs_term(int32_t u)
{
    if (u > 25)
        return -3;
    if (u >= 18)
        return -2;
    if (u >= 11)
        return -1;
    if (u >= 5)
        return 0;
    return 1;
}

int32_t tax_term(const CityRecord &c)
{
    const int32_t t = c.percent_taxed_all;
    // Column 0 is kept for a city where nobody is taxed: 1 to 9 percent give column 1, 35 gives 4,
    // and 90 or more give 10.
    const int32_t column = t == 0 ? 0 : std::min((t + 10) / 10, 10);
    return tax_sentiment_get(c.tax_rate, column);
}

void show_sentiment_warnings(const CityRecord &c, int32_t complaint)
{
    const bool warned =
        settings_record.campaign_mission >= FIRST_WARNED_MISSION || settings_record.custom_map_flag;
    const int32_t s = c.sentiment;
    // Warnings come only when the sentiment enters another band of ten: 51 to 49 warns, 58 to 51
    // stays silent. This needs sentiment_last to hold the previous run's value.
    if (!warned || c.population <= SMALL_CITY || s / 10 == c.sentiment_last / 10)
        return;
    if (s <= 0) {
        city_warning_show(WARNING_SENTIMENT_ZERO);
        if (complaint != COMPLAINT_NONE)
            city_warning_show(WARNING_COMPLAINT + complaint);
    } else if (s >= 100) {
        city_warning_show(WARNING_COMPLAINT);
    } else {
        city_warning_show(WARNING_SENTIMENT_TENTH + s / 10);
        if (s < 50 && complaint != COMPLAINT_NONE)
            city_warning_show(WARNING_COMPLAINT + complaint);
    }
}

} // namespace

int32_t city_sentiment_base(int32_t difficulty)
{
    return sentiment_base_by_difficulty[std::clamp(difficulty, 0, 4)];
}

int32_t city_housing_term()
{
    const CityRecord &c = city_current();
    // An empty city counts as 0 percent, which leads to the harshest result of the branch taken
    // below.
    const int32_t p = c.population > 0 ? c.pop_level_upto_1 * 100 / c.population : 0;
    if (c.pop_level_from_14 > 0 || c.pop_level_from_10 > 0) {
        // The more people share the lowest houses, the milder the term: at 30 percent it is -4
        // with people in the from_14 count, -3 with only the from_10 count, and -1 with neither.
        const int32_t worst = c.pop_level_from_14 > 0 ? -6 : -5;
        if (p > 56)
            return 0;
        if (p >= 40)
            return worst + 3;
        if (p >= 26)
            return worst + 2;
        if (p >= 10)
            return worst + 1;
        return worst;
    }
    if (p >= 40)
        return 0;
    if (p >= 26)
        return -1;
    if (p >= 10)
        return -2;
    return -3;
}

void city_sentiment_update()
{
    const int32_t city = current_city_index;
    CityRecord &c = city_current();
    const int32_t housed = city_population_count_by_level(city);
    // Only a surplus of recorded people over housed ones is removed; a lower record is left as it
    // is.
    if (housed < c.population)
        population_age_remove(city, c.population - housed);

    int32_t m = tax_term(c);
    int32_t o = wage_term(c);
    c.wage_rate_seen = c.wage_rate;
    int32_t b = jobs_term(c.unemployment_percent);
    c.unemployment_seen = c.unemployment_percent;
    int32_t v = 0;
    // The toggle lets the housing term count on every second run; on the others v stays 0.
    if (c.housing_term_toggle) {
        c.housing_term_toggle = 0;
        v = city_housing_term();
    } else {
        c.housing_term_toggle = 1;
    }

    const int32_t base = city_sentiment_base(settings_record.difficulty);
    const bool small_city = c.population < SMALL_CITY;
    int32_t food_sum = 0, food_houses = 0, housing_sum = 0, housing_houses = 0;
    int32_t sentiment_sum = 0, occupied = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &h = g_buildings[id];
        if (h.state != BUILDING_STATE_IN_USE || h.house_class == 0)
            continue;
        if (h.pop <= 0) {
            // An empty house is held at this value, so new occupants start from it, and it stays
            // out of the averages.
            h.sentiment = static_cast<uint8_t>(base + 10);
            continue;
        }
        if (small_city) {
            // Small cities ignore the terms: with a base of 60, houses get 70 below 200 people and
            // 60 from 200 to 299.
            h.sentiment = static_cast<uint8_t>(c.population < VERY_SMALL_CITY ? base + 10 : base);
            h.crime = 0;
        } else {
            const HouseModel &model = house_model_get(house_level_of(h));
            // The model's increment is any number its file holds: added without overflow.
            h.crime = calc_saturate_i32(int64_t{h.crime} + model.crime_increment);
            int32_t food = 0;
            int32_t housing = 0;
            // A house feels either food or housing, never both: the housing term falls only on
            // houses whose level needs no food.
            if (model.food_types > 0) {
                if (h.house_food_level >= 2) {
                    food = 2;
                    h.hunger_months = 0;
                } else if (h.house_food_level == 1) {
                    food = 1;
                    h.hunger_months = 0;
                } else {
                    // Each run without food deepens the penalty, -1, -2, then -3 from there on;
                    // any food clears the count.
                    h.hunger_months = static_cast<uint8_t>(std::min(h.hunger_months + 1, HUNGER_MONTHS_MAX));
                    food = -h.hunger_months;
                }
                food_sum += food;
                food_houses++;
            } else {
                h.hunger_months = 0;
                housing = v;
            }
            housing_sum += housing;
            // Houses that need food count here too with a housing of 0, which thins the average:
            // four houses at -3 among ten give -12 / 10 = -1.
            housing_houses++;
            // The sum is clamped before the cast, since a negative value would wrap to a high one
            // in the byte.
            h.sentiment = static_cast<uint8_t>(std::clamp(h.sentiment + o + b + m + food + housing, 0, 100));
        }
        sentiment_sum += h.sentiment;
        occupied++;
    }
    // The terms had no effect on a small city's houses, so they are cleared and leave no
    // complaint.
    if (small_city)
        o = b = m = v = 0;
    const int32_t food_average = food_houses ? food_sum / food_houses : 0;
    const int32_t housing_average = housing_houses ? housing_sum / housing_houses : 0;

    if (occupied == 0) {
        c.sentiment = NO_HOUSE_SENTIMENT;
    } else {
        // This is an average per house, whatever its number of people. The temple bonus lifts the
        // city's figure alone, not the houses.
        c.sentiment = sentiment_sum / occupied;
        if (city_temple_complex_has_addon(GOD_BAST, 2))
            c.sentiment = std::min(c.sentiment + 10, 100);
    }

    int32_t complaint = COMPLAINT_NONE;
    int32_t lowest = 0;
    const int32_t terms[] = {food_average, b, m, o, housing_average};
    const int32_t complaints[] = {COMPLAINT_FOOD, COMPLAINT_JOBS, COMPLAINT_TAXES, COMPLAINT_WAGES,
                                  COMPLAINT_HOUSING};
    for (int32_t i = 0; i < 5; i++) {
        // Only a term below 0 can be a complaint, and a tie keeps the earlier one: jobs and wages
        // both at -2 give jobs.
        if (terms[i] < lowest) {
            lowest = terms[i];
            complaint = complaints[i];
        }
    }
    c.sentiment_complaint = complaint;
    // The migration reports and advice give the same reason.
    c.advice_sentiment = city_sentiment_advice_code(complaint);
    show_sentiment_warnings(c, complaint);
    // Stored after the warnings, which compare the new sentiment with the old one.
    c.sentiment_last = c.sentiment;
}

void city_crime_update()
{
    const CityRecord &c = city_current();
    // A sentiment of 60 adds 4 a run and 100 takes 4 away; from 76 to 84 the division gives 0. The
    // addon takes off 2 more.
    const int32_t change =
        (CRIME_NEUTRAL_SENTIMENT - c.sentiment) / 5 - (city_temple_complex_has_addon(GOD_RA, 1) ? 2 : 0);
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &h = g_buildings[id];
        if (h.state != BUILDING_STATE_IN_USE || h.house_class == 0 || h.pop <= 0)
            continue;
        h.crime = static_cast<int32_t>(std::clamp<int64_t>(int64_t{h.crime} + change, 0, HOUSE_CRIME_MAX));
    }
}

void houses_sentiment_add(int32_t delta)
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &h = g_buildings[id];
        // Empty houses are changed as well, unlike in the crime update.
        if (h.state == BUILDING_STATE_IN_USE && h.house_class != 0)
            h.sentiment = static_cast<uint8_t>(std::clamp(h.sentiment + delta, 0, 100));
    }
}

int32_t city_sentiment_level()
{
    // Five bands of twenty points, 1 the unhappiest; a sentiment outside 0..100 (a damaged save) keeps to the
    // nearest band.
    const int32_t s = std::clamp(city_current().sentiment, 0, 100);
    // A sentiment of 100 would give 6, so the top band is capped at 5.
    return std::min(s / SENTIMENT_BAND_WIDTH + 1, SENTIMENT_BANDS);
}
