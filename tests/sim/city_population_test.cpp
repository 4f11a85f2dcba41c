// The population bookkeeping: the age table's add and remove rules, births and deaths through the houses,
// the yearly ageing, the labour force and the population history.
#include "core/random.h"
#include "records/building_types.h"
#include "sim/city_population.h"
#include "sim/population.h"
#include "sim_state_fixture.h"

#include <numeric>

namespace
{

class CityPopulation : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        saved_random = random_state;
        random_state = RandomState{};
        for (HouseModel &m : g_house_models)
            m.max_people = 20;
    }
    void TearDown() override
    {
        random_state = saved_random;
        SimStateTest::TearDown();
    }

    static int32_t ages_total()
    {
        const CityRecord &c = city_current();
        return std::accumulate(std::begin(c.population_by_age), std::end(c.population_by_age), 0);
    }

    static Building &house(int32_t id, int16_t people, int16_t rome = 3)
    {
        Building &b = place(id, BUILD_HOUSE5, people);
        b.rome = rome;
        return b;
    }

    RandomState saved_random{};
};

TEST_F(CityPopulation, NewPeopleTakeTheirAgesFromTheRandomHistory)
{
    const struct {
        int32_t entry;
        int person; // 0-based place among the people added
        int32_t age;
    } cases[] = {
        {25, 0, 25},      // taken as it is
        {64 + 40, 0, 40}, // only the low 6 bits count
        {57, 0, 27},      // above 50: 30 younger
        {5, 0, 5},        // a child first
        {5, 1, 25},       // every second person under 10 is 20 older
        {50, 1, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " person " << c.person);
        std::memset(g_city_records, 0, sizeof g_city_records);
        random_state.random_history_index = 97;
        random_state.random_history[(97 + c.person) % 100] = c.entry;
        population_age_add(CITY_PLAYER, c.person + 1);
        EXPECT_EQ(city_current().population_by_age[c.age], 1);
        EXPECT_EQ(random_state.random_history_index, 97) << "the index is not advanced";
    }
}

TEST_F(CityPopulation, PeopleLeaveByTheHistoryThenFromAgeTenUp)
{
    CityRecord &c = city_current();
    random_state.random_history[0] = 30;
    random_state.random_history[1] = 30;
    c.population_by_age[30] = 1;
    c.population_by_age[5] = 1;
    c.population_by_age[12] = 2;
    EXPECT_EQ(population_age_remove(CITY_PLAYER, 3), 3);
    EXPECT_EQ(c.population_by_age[30], 0);
    EXPECT_EQ(c.population_by_age[12], 1) << "then one from each age in turn, from age 10 upward";
    EXPECT_EQ(c.population_by_age[5], 0) << "wrapping from 99 to 0";
    EXPECT_EQ(population_age_remove(CITY_PLAYER, 5), 1) << "the table runs dry";
    EXPECT_EQ(ages_total(), 0);
    EXPECT_EQ(population_decade_remove(CITY_PLAYER, 2, 4), 0);
}

TEST_F(CityPopulation, SettersKeepThePopulationWithTheAgeTable)
{
    CityRecord &c = city_current();
    random_state.random_history[0] = 33;
    city_population_change(CITY_PLAYER, 5);
    EXPECT_EQ(c.population, 5);
    EXPECT_EQ(c.population_highest, 5);
    EXPECT_EQ(c.population_change, 5);
    city_population_change(CITY_PLAYER, -2);
    EXPECT_EQ(c.population, 3);
    EXPECT_EQ(c.population_highest, 5);
    city_homeless_add(CITY_PLAYER, 2);
    EXPECT_EQ(c.homeless, 2);
    EXPECT_EQ(c.population, 1);
    city_homeless_housed(CITY_PLAYER, 2);
    EXPECT_EQ(c.homeless, 0);
    EXPECT_EQ(c.population, 3);
    city_population_lost(CITY_PLAYER, 1);
    EXPECT_EQ(c.people_lost, 1);
    EXPECT_EQ(c.population, 2);
}

TEST_F(CityPopulation, BirthsGoToConnectedHousesWithPeopleAndRoom)
{
    Building &full = house(1, 20);
    Building &empty = house(2, 0);
    Building &cut_off = house(3, 5, 0);
    Building &a = house(4, 5);
    Building &b = house(5, 18);
    b.house_merged = 1; // room for 80
    EXPECT_EQ(city_houses_add_people(CITY_PLAYER, 3), 2) << "one round of the ids gives each house one";
    EXPECT_EQ(full.pop, 20);
    EXPECT_EQ(empty.pop, 0);
    EXPECT_EQ(cut_off.pop, 5);
    EXPECT_EQ(a.pop, 6);
    EXPECT_EQ(b.pop, 19);
    EXPECT_EQ(a.spare_room, 14);
    EXPECT_EQ(city_current().birth_cursor, 5);
    EXPECT_EQ(city_houses_add_people(CITY_PLAYER, 4000), 2);
    EXPECT_EQ(a.pop, 7);
}

TEST_F(CityPopulation, DeathsComeFromEveryHouseInTurn)
{
    house(1, 1, 0);
    house(2, 0);
    house(3, 2);
    EXPECT_EQ(city_houses_remove_people(CITY_PLAYER, 2), 2);
    EXPECT_EQ(g_buildings[1].pop, 0) << "connected or not";
    EXPECT_EQ(g_buildings[3].pop, 1);
    EXPECT_EQ(city_current().death_cursor, 3);
    EXPECT_EQ(city_houses_remove_people(CITY_PLAYER, 5), 1) << "deaths fall short when the houses are empty";
}

TEST_F(CityPopulation, AYearOfAgeingDeathsAndBirths)
{
    CityRecord &c = city_current();
    c.city_health = 50;
    for (int32_t age = 20; age <= 29; age++)
        c.population_by_age[age] = 4; // 40 people aged 20 to 29
    c.population_by_age[99] = 3;      // the oldest all die
    c.population_by_age[69] = 10;     // decade 6 after the year: 15 % at health 50
    for (int32_t id = 1; id <= 5; id++)
        house(id, 11);
    c.population = 53;
    city_ageing_due_set();
    EXPECT_EQ(c.ageing_due, 1);
    city_migration_update();
    EXPECT_EQ(c.ageing_due, 0);
    // Ages moved up: 21..30 now; the 70-year-olds are decade 7 (25 %): 2; the 99-year-olds: 3.
    EXPECT_EQ(c.population_by_age[21], 4);
    EXPECT_EQ(c.population_by_age[30], 4);
    EXPECT_EQ(c.population_by_age[70], 8);
    EXPECT_EQ(c.deaths_this_year, 2 + 3);
    // Births: 16 % of the 36 aged 20..29 (5) and 9 % of the 4 aged 30..39 (0).
    EXPECT_EQ(c.births_this_year, 5);
    EXPECT_EQ(c.population_by_age[0], 5);
    EXPECT_EQ(c.population_last_year, 53);
    EXPECT_EQ(c.population, 40 + 8 + 5);
    EXPECT_EQ(c.population_years, 1);
    EXPECT_EQ(c.population_average, 53);
    int32_t housed = 0;
    for (int32_t id = 1; id <= 5; id++)
        housed += g_buildings[id].pop;
    EXPECT_EQ(housed, 55 - 5 + 5);
}

// Every cell of the death table (by the health's tens and the decade of age) and the birth rate of every
// decade: 100 people of the decade's first age are a decade's count once the year has moved them up one.
TEST_F(CityPopulation, DeathAndBirthRatesOfEveryDecade)
{
    // clang-format off
    const int32_t deaths[11][10] = {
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
    const int32_t births[10] = {0, 3, 16, 9, 2, 0, 0, 0, 0, 0};
    // clang-format on
    for (int32_t tens = 0; tens <= 10; tens++) {
        for (int32_t decade = 0; decade < 10; decade++) {
            // The health's last digit does not count.
            const int32_t health = tens * 10 + (tens < 10 ? decade % 10 : 0);
            SCOPED_TRACE(testing::Message() << "health " << health << ", decade " << decade);
            clear_all();
            g_house_models[4].max_people = 20;
            CityRecord &c = city_current();
            c.city_health = health;
            c.population_by_age[10 * decade] = 100;
            // One person in each of 100 houses: a pass over the ids takes or gives one person a house.
            for (int32_t id = 1; id <= 100; id++)
                house(id, 1);
            city_population_age();
            EXPECT_EQ(c.deaths_this_year, deaths[tens][decade]);
            EXPECT_EQ(population_decade_count(CITY_PLAYER, decade), 100 - deaths[tens][decade]);
            if (tens != 10)
                continue;
            // Births from the decade's survivors (health 100 lets nearly all of them live), into the houses
            // still lived in.
            const int32_t living = population_decade_count(CITY_PLAYER, decade);
            city_population_births();
            EXPECT_EQ(c.births_this_year, living * births[decade] / 100);
        }
    }
}

TEST_F(CityPopulation, LabourForceFromWorkingAgeAndCommoners)
{
    CityRecord &c = city_current();
    for (int32_t age = 20; age < 50; age++)
        c.population_by_age[age] = 10; // 300 aged 20..49
    c.population_by_age[10] = 50;
    place(1, BUILD_HOUSE5, 300);
    place(2, BUILD_HOUSE15, 100); // level 14: not commoners
    city_population_classes_update();
    EXPECT_EQ(c.commoner_percent, 75);
    EXPECT_EQ(c.working_age_share, 180);
    EXPECT_EQ(c.labor_force, 135);
    EXPECT_EQ(c.pop_level_from_14, 100);
    EXPECT_EQ(c.pop_level_from_10, 100);
    EXPECT_EQ(c.pop_level_upto_3, 0);

    std::memset(g_buildings, 0, sizeof g_buildings);
    city_population_classes_update();
    EXPECT_EQ(c.commoner_percent, 0);
    EXPECT_EQ(c.labor_force, 0);
}

TEST_F(CityPopulation, HistoryRing)
{
    CityRecord &c = city_current();
    for (int32_t month = 1; month <= 5; month++) {
        c.population = month * 100;
        city_population_history_record();
    }
    EXPECT_EQ(c.population_history_count, 5);
    EXPECT_EQ(city_population_history_at(3, 0), 300);
    EXPECT_EQ(city_population_history_at(3, 2), 500);
    EXPECT_EQ(city_population_history_at(20, 0), 100) << "fewer months recorded: from the oldest";

    c.population_history_index = POPULATION_HISTORY_MONTHS - 1;
    c.population = 7;
    city_population_history_record();
    EXPECT_EQ(c.population_history_index, 0) << "the ring wraps";
    EXPECT_EQ(city_population_history_at(1, 0), 7);
}

} // namespace
