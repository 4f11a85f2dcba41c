// The population bookkeeping: the age table with its add and remove rules, people in houses, the yearly
// ageing, births and deaths, the population history and the small setters.
#include "sim/city_population.h"

#include "core/calc.h"
#include "core/random.h"
#include "map/construction_state.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "sim/game_clock.h"
#include "sim/house_model.h"
#include "sim/population.h"

#include <algorithm>

namespace
{

// Misses in a row after which the age table counts as empty for a removal.
constexpr int32_t AGE_REMOVE_MISS_LIMIT = 100;
// Ten misses cover each age of a decade once, so a removal that stops on this limit has found the
// whole decade empty.
constexpr int32_t DECADE_REMOVE_MISS_LIMIT = 10;
// Steps the birth and death cursors may walk in one call.
constexpr int32_t BIRTH_STEPS = 3999;
constexpr int32_t DEATH_STEPS = 15999;
constexpr int32_t DECADES = 10;
// House levels from here up, counted as type minus BUILD_HOUSE_FIRST, are left out of the commoner
// percentage.
constexpr int32_t LEVEL_COMMONER_LIMIT = 14;

// Percent of each decade born to, by decade of the parents' age.
constexpr int32_t birth_rate_by_decade[DECADES] = {0, 3, 16, 9, 2, 0, 0, 0, 0, 0};
// clang-format off
// Percent of each decade that dies in a year, by the city's health / 10.
constexpr int32_t death_rate[11][DECADES] = {
    {20, 10, 5, 10, 20, 30, 50, 85, 100, 100},
    {15,  8, 4,  8, 16, 25, 45, 70,  90, 100},
    {10,  6, 2,  6, 12, 20, 30, 55,  80,  90},
    { 5,  4, 0,  4,  8, 15, 25, 40,  65,  80},
    { 3,  2, 0,  2,  6, 12, 20, 30,  50,  70},
    { 2,  0, 0,  0,  4,  8, 15, 25,  40,  60},
    { 1,  0, 0,  0,  2,  6, 12, 20,  30,  50},
    { 0,  0, 0,  0,  0,  4,  8, 15,  20,  40},
    { 0,  0, 0,  0,  0,  2,  6, 10,  15,  30},
    { 0,  0, 0,  0,  0,  0,  4,  5,  10,  20},
    { 0,  0, 0,  0,  0,  0,  0,  2,   5,  10},
};
// clang-format on

int32_t age_sum(const CityRecord &c, int32_t first, int32_t last)
{
    // Both ends are included, so a decade is summed with first = 10 d and last = 10 d + 9.
    int32_t sum = 0;
    for (int32_t age = first; age <= last; age++)
        sum += c.population_by_age[age];
    return sum;
}

// The population follows the age table; the highest population follows it upwards.
void recount(CityRecord &c)
{
    c.population = age_sum(c, 0, POPULATION_AGES - 1);
    c.population_highest = std::max(c.population_highest, c.population);
}

// An age already holding INT16_MAX people stays there and the newcomer is dropped. The recount
// that follows then shows a smaller rise than was asked for.
void age_add_one(CityRecord &c, int32_t age)
{
    int16_t &count = c.population_by_age[age];
    if (count < INT16_MAX)
        count++;
}

// Reads the ring of past random numbers without drawing a new one, so the same history index gives
// the same ages again. C++ keeps the sign of a remainder, hence the added size and second
// remainder: a negative sum still lands inside the array.
int32_t history_entry(int32_t i)
{
    const int32_t index = random_state.random_history_index;
    return random_state
        .random_history[((index + i) % RANDOM_HISTORY_SIZE + RANDOM_HISTORY_SIZE) % RANDOM_HISTORY_SIZE];
}

bool removal_state(uint8_t state)
{
    return state == BUILDING_STATE_REMOVE || state == BUILDING_STATE_FREE_ONLY ||
           state == BUILDING_STATE_CLEARED;
}

// Takes one person at a time from the ages age_at(0), age_at(1), ... until n are taken or `limit` ages in
// a row had nobody; returns the people taken.
template <typename AgeAt> int32_t take_in_turn(CityRecord &c, int32_t n, int32_t limit, AgeAt age_at)
{
    // One person is taken per visit, so a removal is spread over the ages instead of emptying the
    // first one. A hit resets the misses; only an unbroken run of empty ages ends the loop early.
    int32_t taken = 0;
    int32_t misses = 0;
    for (int32_t i = 0; taken < n && misses < limit; i++) {
        int16_t &count = c.population_by_age[age_at(i)];
        if (count > 0) {
            count--;
            taken++;
            misses = 0;
        } else {
            misses++;
        }
    }
    return taken;
}

// Record 0 is skipped, and the last id, a negative one or one past the end all lead to 1. A stored
// cursor with any value therefore gives a valid index on the first step.
int32_t next_id(int32_t id)
{
    return id >= MAX_BUILDINGS - 1 || id < 0 ? 1 : id + 1;
}

} // namespace

void population_age_add(int32_t city, int32_t n)
{
    CityRecord &c = city_record_get(city);
    for (int32_t i = 0; i < n; i++) {
        // The mask gives ages 0..63. Those over 50 drop by 30 to 21..33, and every second child
        // under 10 becomes 20..29, so newcomers lean towards working age and none is over 50. An
        // entry of 57 joins at 27; an entry of 4 joins at 24 when i is 3 but stays 4 when i is 2.
        int32_t age = history_entry(i) & 63;
        if (age > 50)
            age -= 30;
        else if (age < 10 && i % 2 == 1)
            age += 20;
        age_add_one(c, age);
    }
}

int32_t population_age_remove(int32_t city, int32_t n)
{
    CityRecord &c = city_record_get(city);
    // The masked history only reaches ages 0..63, and can miss 100 times in a row while people
    // remain elsewhere in the table. The second pass takes whatever is still owed.
    const int32_t by_history =
        take_in_turn(c, n, AGE_REMOVE_MISS_LIMIT, [](int32_t i) { return history_entry(i) & 63; });
    // Starts at age 10, runs to 99 and then wraps to 0..9, so small children go last in the first
    // round. Its miss limit equals the number of ages, so it falls short only when the table is
    // empty.
    return by_history + take_in_turn(c, n - by_history, AGE_REMOVE_MISS_LIMIT,
                                     [](int32_t i) { return (10 + i) % POPULATION_AGES; });
}

int32_t population_decade_remove(int32_t city, int32_t d, int32_t n)
{
    if (d < 0 || d >= DECADES)
        return 0;
    // Cycles through the ten ages from the youngest: for d = 3 it visits 30, 31 .. 39, then 30
    // again.
    return take_in_turn(city_record_get(city), n, DECADE_REMOVE_MISS_LIMIT,
                        [d](int32_t i) { return d * 10 + i % 10; });
}

int32_t population_decade_count(int32_t city, int32_t d)
{
    if (d < 0 || d >= DECADES)
        return 0;
    return age_sum(city_record_get(city), d * 10, d * 10 + 9);
}

int32_t population_ages_0_13(int32_t city)
{
    return age_sum(city_record_get(city), 0, 13);
}

// Age 20 is counted here and in population_ages_20_49 too, so the two results can't be added up as
// separate groups.
int32_t population_ages_14_20(int32_t city)
{
    return age_sum(city_record_get(city), 14, 20);
}

int32_t population_ages_20_49(int32_t city)
{
    return age_sum(city_record_get(city), 20, 49);
}

void city_population_change(int32_t city, int32_t n)
{
    CityRecord &c = city_record_get(city);
    // Stores the change asked for, not the one that took place: a removal larger than the age
    // table still records the full n.
    c.population_change = n;
    if (n < 0)
        population_age_remove(city, -n);
    else if (n > 0)
        population_age_add(city, n);
    recount(c);
}

void city_population_lost(int32_t city, int32_t n)
{
    CityRecord &c = city_record_get(city);
    c.people_lost += n;
    population_age_remove(city, n);
    recount(c);
}

void city_homeless_add(int32_t city, int32_t n)
{
    // Homeless people are kept in their own counter and leave the age table, so they are not part
    // of the population until city_homeless_housed puts them back.
    CityRecord &c = city_record_get(city);
    c.homeless += n;
    population_age_remove(city, n);
    recount(c);
}

void city_homeless_housed(int32_t city, int32_t n)
{
    CityRecord &c = city_record_get(city);
    c.homeless -= n;
    // Ages are drawn afresh from the history; the ages taken out when these people lost their
    // homes are not remembered.
    population_age_add(city, n);
    recount(c);
}

void city_health_change(int32_t n)
{
    CityRecord &c = city_current();
    c.city_health = std::clamp(c.city_health + n, 0, 100);
}

void city_finance_spend(int32_t city, int32_t amount)
{
    if (city != CITY_PLAYER || editor_mode)
        return;
    CityRecord &c = city_record_get(city);
    // Costs come from the model file and may be any 32-bit value.
    c.treasury = calc_saturate_i32(int64_t{c.treasury} - amount);
    // A negative amount works as a refund, raising the treasury and lowering construction, which
    // can take this year's construction below 0.
    c.construction_this_year = calc_saturate_i32(int64_t{c.construction_this_year} + amount);
}

int32_t city_population_count_by_level(int32_t city)
{
    int32_t total = 0, upto_1 = 0, upto_3 = 0, from_10 = 0, from_14 = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_FREE || removal_state(b.state) || b.house_class == 0)
            continue;
        // The sums overlap. A level 0 house counts in both upto_1 and upto_3, a level 14 house in
        // both from_10 and from_14, and levels 4 to 9 appear in the total alone.
        const int32_t level = b.type - BUILD_HOUSE_FIRST;
        total += b.pop;
        upto_1 += level <= 1 ? b.pop : 0;
        upto_3 += level <= 3 ? b.pop : 0;
        from_10 += level >= 10 ? b.pop : 0;
        from_14 += level >= LEVEL_COMMONER_LIMIT ? b.pop : 0;
    }
    CityRecord &c = city_record_get(city);
    c.pop_level_upto_1 = upto_1;
    c.pop_level_upto_3 = upto_3;
    c.pop_level_from_10 = from_10;
    c.pop_level_from_14 = from_14;
    return total;
}

int32_t city_houses_add_people(int32_t city, int32_t n)
{
    CityRecord &c = city_record_get(city);
    int32_t added = 0;
    int32_t id = c.birth_cursor;
    for (int32_t step = 0; step < BIRTH_STEPS && added < n; step++) {
        id = next_id(id);
        Building &b = g_buildings[id];
        // Only houses that already have people get births; an empty house is passed over however
        // much room it has.
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0 || b.rome <= 0 || b.pop <= 0)
            continue;
        // The cursor moves on to full houses too, so the next call resumes after the last
        // inhabited house seen and births spread round the city. When no house qualifies it stays
        // put and the step limit ends the walk.
        c.birth_cursor = id;
        const int32_t capacity = house_capacity(b);
        if (capacity > b.pop) {
            b.pop++;
            b.spare_room = static_cast<int16_t>(capacity - b.pop);
            added++;
        }
    }
    return added;
}

int32_t city_houses_remove_people(int32_t city, int32_t n)
{
    CityRecord &c = city_record_get(city);
    int32_t removed = 0;
    int32_t id = c.death_cursor;
    for (int32_t step = 0; step < DEATH_STEPS && removed < n; step++) {
        id = next_id(id);
        Building &b = g_buildings[id];
        // Unlike births, deaths need no b.rome above 0.
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0)
            continue;
        c.death_cursor = static_cast<int16_t>(id);
        if (b.pop > 0) {
            b.pop--;
            removed++;
        }
    }
    return removed;
}

void city_population_classes_update()
{
    CityRecord &c = city_current();
    // Must run first: it stores pop_level_from_14, which the next line reads. With 1000 housed and
    // 100 of them at level 14 or above, commoners are 90 percent; 2000 people aged 20..49 then
    // give a working share of 1200 and a labour force of 1080.
    const int32_t housed = city_population_count_by_level(current_city_index);
    c.commoner_percent = housed > 0 ? (housed - c.pop_level_from_14) * 100 / housed : 0;
    c.working_age_share = population_ages_20_49(current_city_index) * 60 / 100;
    c.labor_force = c.working_age_share * c.commoner_percent / 100;
}

void city_population_age()
{
    const int32_t city = current_city_index;
    CityRecord &c = city_current();
    // Read before the shift, which overwrites the last age and so drops these people from the
    // table.
    const int32_t oldest = c.population_by_age[POPULATION_AGES - 1];
    // Runs from the top down so that each age is copied before it is overwritten; upwards, age 0
    // would spread through the whole table.
    for (int32_t age = POPULATION_AGES - 1; age > 0; age--)
        c.population_by_age[age] = c.population_by_age[age - 1];
    c.population_by_age[0] = 0;
    c.deaths_this_year = 0;
    const int32_t health = std::clamp(c.city_health / 10, 0, 10);
    for (int32_t d = DECADES - 1; d >= 0; d--) {
        // Health 50 selects row 5, where decade 6 loses 15 percent a year: 200 people aged 60..69
        // give 30 deaths.
        int32_t deaths = population_decade_count(city, d) * death_rate[health][d] / 100;
        if (d == DECADES - 1)
            deaths += oldest;
        const int32_t taken = city_houses_remove_people(city, deaths);
        // The table is asked for the number the houses really gave up, which is below the computed
        // deaths when the houses run out of people.
        population_decade_remove(city, d, taken);
        c.deaths_this_year += taken;
    }
}

void city_population_births()
{
    const int32_t city = current_city_index;
    CityRecord &c = city_current();
    c.births_this_year = 0;
    for (int32_t d = DECADES - 1; d >= 0; d--) {
        // Newborns go to age 0, and decade 0 has a birth rate of 0, so births added in this loop
        // can't cause further births in the same year.
        const int32_t births = population_decade_count(city, d) * birth_rate_by_decade[d] / 100;
        const int32_t added = city_houses_add_people(city, births);
        c.population_by_age[0] = static_cast<int16_t>(std::min(c.population_by_age[0] + added, INT16_MAX));
        c.births_this_year += added;
    }
}

void city_population_year_stats()
{
    CityRecord &c = city_current();
    c.ageing_due = 0;
    // Ageing and births change the table without a recount, so c.population still holds the figure
    // from before them. Recounting first would lose last year's value.
    c.population_last_year = c.population;
    recount(c);
    c.people_lost = 0;
    c.population_sum_years += c.population;
    c.population_years++;
    c.population_average = c.population_sum_years / c.population_years;
}

void city_ageing_due_set()
{
    city_current().ageing_due = 1;
    city_population_count_by_level(current_city_index);
}

void city_population_history_record()
{
    CityRecord &c = city_current();
    int32_t index = c.population_history_index;
    if (index < 0 || index >= POPULATION_HISTORY_MONTHS)
        index = 0;
    c.population_history[index] = c.population;
    c.population_history_index = (index + 1) % POPULATION_HISTORY_MONTHS;
    // Goes on counting past the size of the ring; city_population_history_at clamps it to the
    // number of months really held.
    c.population_history_count++;
}

int32_t city_population_history_at(int32_t months_back, int32_t k)
{
    const CityRecord &c = city_current();
    const int32_t recorded = std::clamp(c.population_history_count, 0, POPULATION_HISTORY_MONTHS);
    const int32_t back = std::clamp(months_back, 0, recorded);
    // The index is the slot written next, so one month back is the newest entry. With index 5 and
    // 12 months back, k = 0 gives -7, which wraps to slot 2393.
    const int32_t start = c.population_history_index - back + k;
    return c.population_history[((start % POPULATION_HISTORY_MONTHS) + POPULATION_HISTORY_MONTHS) %
                                POPULATION_HISTORY_MONTHS];
}

void city_population_history_dates(int32_t months_back, int32_t *year, int32_t *month)
{
    const CityRecord &c = city_current();
    if (c.population_history_count < months_back) {
        *year = scenario_record.start_year + months_back / 12;
        *month = months_back % 12;
        return;
    }
    // Months on one scale, with the division rounded down so that years below 0 keep a month of
    // 0..11. Year -2500, month 3, taken 12 months back is -30009, which gives year -2501 and month
    // 3 again.
    const int32_t total = game_year * 12 + game_month - months_back;
    *year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    *month = total - *year * 12;
}
