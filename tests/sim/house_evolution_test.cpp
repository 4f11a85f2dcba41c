// House evolution: each need of a level with its city counter and reason code, the evolve and decline
// rules with their delay, the scaled goods needs and the goods the houses use.
#include "records/building_types.h"
#include "records/map_grid.h"
#include "scenario/goods_lists.h"
#include "sim/house_evolution.h"
#include "sim/house_footprint.h"
#include "sim_state_fixture.h"
#include "tests/map/map_fixture.h"

#include <functional>

namespace
{

using ModelEdit = std::function<void(HouseModel &)>;
using HouseEdit = std::function<void(Building &)>;

class HouseEvolution : public SimStateTest
{
  protected:
    // The base state is set up first, then the food list gets its single entry. The food cases
    // rely on it: food 1 is matched by stock in inventory slot 0, while stock in slot 2 does not
    // count.
    void SetUp() override
    {
        SimStateTest::SetUp();
        foods_list_count = 1;
        foods_list[0] = 1;
    }
    void TearDown() override
    {
        // The list is global, so its count goes back to 0 here. Otherwise tests outside this
        // fixture would still see one listed food.
        foods_list_count = 0;
        SimStateTest::TearDown();
    }

    // A 1x1 house of the level at id 5 whose every need of a zero model row is met.
    static Building &house(int level, int16_t people = 10)
    {
        // Levels count from 0 while the building types count from 1, so level 3 is placed as
        // BUILD_HOUSE4. The house is always put at id 5, the id that the tests pass to the
        // functions they call, so a second call in one test places a new house over the first.
        Building &b = place(5, static_cast<int16_t>(BUILD_HOUSE1 + level), people);
        return b;
    }
};

// The counters the table below names, by their field.
int32_t CityRecord::*const no_counter = nullptr;

// Each case starts from an all-zero model row, gives it a single need and sets the house just
// short of that need or just at it. The result can then depend on that need alone.
TEST_F(HouseEvolution, EachNeedOfTheLevelFailsWithItsCounter)
{
    struct Case {
        const char *name;
        ModelEdit model;
        HouseEdit house;
        int32_t met;
        // A pointer to member lets one table name a different city counter in each row. Some met
        // needs raise a counter too, such as education 2 and religion, so a counter here does not
        // imply a failure.
        int32_t CityRecord::*counter;
    };
    // The goods rows depend on the scaling for a 1x1 house. A pottery need of 3 scales to 1, so
    // one unit in slot 9 meets it, while a linen need of 6 scales to 2, so one unit in slot 10
    // fails.
    const Case cases[] = {
        {"piped water missing", [](HouseModel &m) { m.water = 2; }, [](Building &b) { b.well_sup = 1; }, 0,
         &CityRecord::houses_lacking_piped_water},
        {"piped water", [](HouseModel &m) { m.water = 2; }, [](Building &b) { b.water_sup = 1; }, 1,
         no_counter},
        {"well missing", [](HouseModel &m) { m.water = 1; }, [](Building &) {}, 0,
         &CityRecord::houses_lacking_well},
        {"well", [](HouseModel &m) { m.water = 1; }, [](Building &b) { b.well_sup = 1; }, 1, no_counter},
        {"no entertainment", [](HouseModel &m) { m.entertainment = 10; }, [](Building &) {}, 0,
         &CityRecord::houses_lacking_entertainment},
        {"too little entertainment", [](HouseModel &m) { m.entertainment = 10; },
         [](Building &b) { b.house_entertainment = 9; }, 0, &CityRecord::houses_short_of_entertainment},
        {"no education", [](HouseModel &m) { m.education = 1; }, [](Building &) {}, 0,
         &CityRecord::houses_lacking_education},
        {"too little education", [](HouseModel &m) { m.education = 2; },
         [](Building &b) { b.house_education = 1; }, 0, &CityRecord::houses_short_of_education},
        {"education 2 met", [](HouseModel &m) { m.education = 2; },
         [](Building &b) { b.house_education = 2; }, 1, &CityRecord::houses_with_education_2},
        {"religion 2 missing", [](HouseModel &m) { m.religion = 2; },
         [](Building &b) { b.house_religion = 1; }, 0, &CityRecord::houses_lacking_religion_2},
        {"religion met", [](HouseModel &m) { m.religion = 1; }, [](Building &b) { b.house_religion = 1; }, 1,
         &CityRecord::houses_with_religion},
        {"dentist missing", [](HouseModel &m) { m.dentist = 1; }, [](Building &) {}, 0,
         &CityRecord::houses_lacking_dentist},
        {"magistrate never came", [](HouseModel &m) { m.magistrate = 1; }, [](Building &) {}, 0,
         &CityRecord::houses_lacking_magistrate},
        {"magistrate came too long ago", [](HouseModel &m) { m.magistrate = 5; },
         [](Building &b) { b.service_access[SERVICE_MAGISTRATE] = 4; }, 0,
         &CityRecord::houses_short_of_magistrate},
        {"magistrate 2 met", [](HouseModel &m) { m.magistrate = 2; },
         [](Building &b) { b.service_access[SERVICE_MAGISTRATE] = 2; }, 1,
         &CityRecord::houses_with_magistrate_2},
        {"health 1 missing", [](HouseModel &m) { m.health = 1; }, [](Building &) {}, 0,
         &CityRecord::houses_lacking_health_1},
        {"health 2 missing", [](HouseModel &m) { m.health = 2; }, [](Building &b) { b.house_health = 1; }, 0,
         &CityRecord::houses_lacking_health_2},
        {"too few foods", [](HouseModel &m) { m.food_types = 1; }, [](Building &) {}, 0,
         &CityRecord::houses_lacking_food_types},
        {"food of the city's list", [](HouseModel &m) { m.food_types = 1; },
         [](Building &b) { b.inventory[0] = 3; }, 1, no_counter},
        {"food the city does not list", [](HouseModel &m) { m.food_types = 1; },
         [](Building &b) { b.inventory[2] = 3; }, 0, &CityRecord::houses_lacking_food_types},
        {"pottery", [](HouseModel &m) { m.pottery = 3; }, [](Building &) {}, 0, no_counter},
        {"pottery scaled for 1x1", [](HouseModel &m) { m.pottery = 3; },
         [](Building &b) { b.inventory[9] = 1; }, 1, no_counter},
        {"beer", [](HouseModel &m) { m.beer = 1; }, [](Building &) {}, 0, no_counter},
        {"linen", [](HouseModel &m) { m.linen = 6; }, [](Building &b) { b.inventory[10] = 1; }, 0,
         no_counter},
        {"luxury", [](HouseModel &m) { m.luxury_goods = 1; }, [](Building &b) { b.inventory[11] = 1; }, 1,
         no_counter},
        {"second luxury kind", [](HouseModel &m) { m.luxury_goods = 2; },
         [](Building &b) { b.inventory[11] = 5; }, 0, no_counter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_house_models, 0, sizeof g_house_models);
        // Zeroing the city records lets the counter check below expect exactly 1 instead of a
        // running total. It also leaves luxury_variety at 0, which is why the second luxury kind
        // fails even with 5 units in stock.
        std::memset(g_city_records, 0, sizeof g_city_records);
        c.model(g_house_models[3]);
        Building &b = house(3);
        // The supplies and services are cleared before the case's own edit runs, so nothing left
        // by an earlier case or by the placing can meet the need. The edit has to come after this
        // block or it would be wiped.
        std::memset(&b.inventory, 0, sizeof b.inventory);
        std::memset(b.service_access, 0, sizeof b.service_access);
        b.water_sup = b.well_sup = 0;
        b.house_entertainment = b.house_education = b.house_religion = b.house_health = 0;
        c.house(b);
        EXPECT_EQ(house_meets_level(5, 0), c.met);
        // A null counter marks a case where just the return value is checked.
        if (c.counter) {
            EXPECT_EQ(city_current().*c.counter, 1);
        }
    }
}

// The second argument is added to the house's own level to pick the model row: 0 reads row 3 and 1
// reads row 4. The well is needed in row 4 alone, so the first call passes without counting and
// the counter ends at 1.
TEST_F(HouseEvolution, TheNextLevelIsTestedWithItsOwnRow)
{
    g_house_models[4].water = 1;
    house(3);
    EXPECT_EQ(house_meets_level(5, 0), 1);
    EXPECT_EQ(house_meets_level(5, 1), 0);
    EXPECT_EQ(city_current().houses_lacking_well, 1);
}

TEST_F(HouseEvolution, TwoLuxuryKindsInTheCityMeetTheNeed)
{
    // On a 1x1 house an amount of 2 scales to 1, so the single unit in slot 11 covers the amount.
    // What is left to decide the result is the number of kinds the city has.
    g_house_models[3].luxury_goods = 2;
    house(3).inventory[11] = 1;
    city_current().luxury_variety = 2; // counted by the day's trader pass
    EXPECT_EQ(house_meets_level(5, 0), 1);
}

// A need for a second luxury kind is met once the city can get two kinds of luxury goods, for the own
// level (its reason and the evolve test) as for the level above (its reason).
TEST_F(HouseEvolution, TheSecondLuxuryKindNeedsTwoKindsInTheCity)
{
    // The edge lies between 1 and 2 kinds. Below it the reason is 70 for the own level and 74 for
    // the next. From 2 kinds up both passes end in 61, the code for a house that will evolve.
    const struct {
        int32_t kinds;
        int32_t own_code, meets, next_code;
    } cases[] = {{0, 70, 0, 74}, {1, 70, 0, 74}, {2, 61, 1, 61}, {3, 61, 1, 61}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kinds << " kinds");
        city_current().luxury_variety = c.kinds;
        std::memset(g_house_models, 0, sizeof g_house_models);
        g_house_models[3].luxury_goods = 2;
        Building &b = house(3);
        // A stock of 9 is well above the scaled need of 1, so a failure can come from the missing
        // kind and not from the amount.
        b.inventory[11] = 9;
        // With zeroed rows both desirability bounds are 0. A value of 5 is above the devolve bound
        // and reaches the evolve bound, so neither hides the luxury result.
        b.desirability = 5;
        house_evolve_reason_compute(5, 0);
        EXPECT_EQ(b.evolve_reason, c.own_code);
        EXPECT_EQ(house_meets_level(5, 0), c.meets);

        // The need moves from the own row to the row above while the house stays as it is. The own
        // level now passes and the reason comes from the next one.
        std::memset(g_house_models, 0, sizeof g_house_models);
        g_house_models[4].luxury_goods = 2;
        house_evolve_reason_compute(5, 0);
        EXPECT_EQ(b.evolve_reason, c.next_code);
    }
}

TEST_F(HouseEvolution, ScaledGoodsNeeds)
{
    // For size 1 the values fit a quarter of the need, rounded to the nearest whole with halves
    // going up, and at least 1 for a need above 0. So 9 gives 2.25 and then 2, 10 gives 2.5 and
    // then 3, and 1 gives 1 instead of 0. The rows of size 2 and size 4 keep the full need.
    const struct {
        int32_t need, size, scaled;
    } cases[] = {{0, 1, 0}, {1, 1, 1},  {2, 1, 1}, {3, 1, 1}, {6, 1, 2},
                 {9, 1, 2}, {10, 1, 3}, {3, 2, 3}, {6, 4, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.need << " on size " << c.size);
        EXPECT_EQ(house_scaled_goods_need(c.need, c.size), c.scaled);
    }
}

// The reason is the first test that fails: decline, then the needs of the own level, then the top
// level and the evolve bound, then the needs of the level above. A need without a code of its own
// does not stop the search, as the rows with two needs show: four foods are passed over and the
// magistrate's 18 is reported.
TEST_F(HouseEvolution, ReasonCodesOfTheOwnLevelAndTheNext)
{
    struct Case {
        const char *name;
        int level;
        ModelEdit own;
        ModelEdit next;
        HouseEdit house;
        // Passed on as the second argument. A value above 0 matters when the house is short of its
        // evolve bound: the code is then 62 instead of 30.
        int32_t worst_neighbour;
        int32_t code;
    };
    const auto none = [](HouseModel &) {};
    const auto nothing = [](Building &) {};
    // For many needs the code of the next level is the own code plus 30: well 1 and 31, magistrate
    // 18 and 48, dentist 23 and 53. Luxury goods break the pattern with 72 and 68, and the second
    // luxury kind with 70 and 74, so the codes can't be derived by adding 30 throughout.
    const Case cases[] = {
        {"declining", 3, [](HouseModel &m) { m.devolve_desirability = 5; }, none, nothing, 0, 0},
        {"no well", 3, [](HouseModel &m) { m.water = 1; }, none, nothing, 0, 1},
        {"no piped water", 3, [](HouseModel &m) { m.water = 2; }, none, [](Building &b) { b.well_sup = 1; },
         0, 2},
        {"no entertainment", 3, [](HouseModel &m) { m.entertainment = 30; }, none, nothing, 0, 3},
        {"entertainment below 10", 3, [](HouseModel &m) { m.entertainment = 9; }, none,
         [](Building &b) { b.house_entertainment = 1; }, 0, 4},
        {"entertainment 25..49", 3, [](HouseModel &m) { m.entertainment = 25; }, none,
         [](Building &b) { b.house_entertainment = 1; }, 0, 6},
        {"entertainment 80 up", 3, [](HouseModel &m) { m.entertainment = 90; }, none,
         [](Building &b) { b.house_entertainment = 1; }, 0, 8},
        {"two foods", 3, [](HouseModel &m) { m.food_types = 2; }, none, nothing, 0, 10},
        {"four foods have no code", 3, [](HouseModel &m) { m.food_types = 4, m.magistrate = 1; }, none,
         nothing, 0, 18},
        {"education 1", 3, [](HouseModel &m) { m.education = 1; }, none, nothing, 0, 14},
        {"education 2, the teacher called", 3, [](HouseModel &m) { m.education = 2; }, none,
         [](Building &b) { b.service_access[SERVICE_TEACHER] = 3, b.house_education = 1; }, 0, 15},
        {"education 2, the librarian called", 3, [](HouseModel &m) { m.education = 2; }, none,
         [](Building &b) { b.service_access[SERVICE_LIBRARIAN] = 3, b.house_education = 1; }, 0, 16},
        {"education 2, nobody called: tests go on", 3, [](HouseModel &m) { m.education = 2, m.pottery = 1; },
         none, nothing, 0, 19},
        {"magistrate", 3, [](HouseModel &m) { m.magistrate = 1; }, none, nothing, 0, 18},
        {"religion 3", 3, [](HouseModel &m) { m.religion = 3; }, none, nothing, 0, 22},
        {"dentist", 3, [](HouseModel &m) { m.dentist = 1; }, none, nothing, 0, 23},
        {"health 1", 3, [](HouseModel &m) { m.health = 1; }, none, nothing, 0, 24},
        {"health 2, physician called", 3, [](HouseModel &m) { m.health = 2; }, none,
         [](Building &b) { b.service_access[SERVICE_PHYSICIAN] = 1; }, 0, 25},
        {"health 2, no physician", 3, [](HouseModel &m) { m.health = 2; }, none, nothing, 0, 26},
        {"beer", 3, [](HouseModel &m) { m.beer = 1; }, none, nothing, 0, 29},
        {"linen", 3, [](HouseModel &m) { m.linen = 1; }, none, nothing, 0, 27},
        {"luxury goods", 3, [](HouseModel &m) { m.luxury_goods = 1; }, none, nothing, 0, 72},
        {"second luxury kind", 3, [](HouseModel &m) { m.luxury_goods = 2; }, none,
         [](Building &b) { b.inventory[11] = 9; }, 0, 70},
        {"water before entertainment", 3, [](HouseModel &m) { m.entertainment = 5, m.water = 1; }, none,
         nothing, 0, 1},
        {"top level", 19, none, none, nothing, 0, 60},
        {"desirability short of evolving", 3, [](HouseModel &m) { m.evolve_desirability = 50; }, none,
         nothing, 0, 30},
        {"desirability, a bad neighbour found", 3, [](HouseModel &m) { m.evolve_desirability = 50; }, none,
         nothing, 9, 62},
        {"desirability at the evolve bound", 3, [](HouseModel &m) { m.evolve_desirability = 5; }, none,
         nothing, 0, 61},
        {"desirability one short of it", 3, [](HouseModel &m) { m.evolve_desirability = 6; }, none, nothing,
         0, 30},
        // The bound that holds a house back is its own level's, which the evolve test reads; the level
        // above's bound is for the next step.
        {"the next level's own bound does not count", 3, none,
         [](HouseModel &m) { m.evolve_desirability = 50; }, nothing, 0, 61},
        {"next: well", 3, none, [](HouseModel &m) { m.water = 1; }, nothing, 0, 31},
        {"next: entertainment", 3, none, [](HouseModel &m) { m.entertainment = 30; }, nothing, 0, 33},
        {"next: foods", 3, none, [](HouseModel &m) { m.food_types = 3; }, nothing, 0, 41},
        {"next: education 2, librarian", 3, none, [](HouseModel &m) { m.education = 2; },
         [](Building &b) { b.service_access[SERVICE_LIBRARIAN] = 1, b.house_education = 1; }, 0, 46},
        {"next: education 3 has no code", 3, none, [](HouseModel &m) { m.education = 3; }, nothing, 0, 61},
        {"next: education 3, the tests go on", 3, none, [](HouseModel &m) { m.education = 3, m.dentist = 1; },
         nothing, 0, 53},
        {"next: magistrate", 3, none, [](HouseModel &m) { m.magistrate = 1; }, nothing, 0, 48},
        {"next: health 2", 3, none, [](HouseModel &m) { m.health = 2; }, nothing, 0, 56},
        {"next: luxury goods", 3, none, [](HouseModel &m) { m.luxury_goods = 1; }, nothing, 0, 68},
        {"next: second luxury kind", 3, none, [](HouseModel &m) { m.luxury_goods = 2; },
         [](Building &b) { b.inventory[11] = 9; }, 0, 74},
        {"will evolve", 3, none, none, nothing, 0, 61},
        {"no room to grow", 9, none, none, [](Building &b) { b.house_no_room = 1; }, 0, 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_house_models, 0, sizeof g_house_models);
        c.own(g_house_models[c.level]);
        // Level 19 is the top level, so there is no next level whose needs could be edited.
        if (c.level < 19)
            c.next(g_house_models[c.level + 1]);
        Building &b = house(c.level);
        std::memset(&b.inventory, 0, sizeof b.inventory);
        std::memset(b.service_access, 0, sizeof b.service_access);
        b.water_sup = b.well_sup = 0;
        b.house_entertainment = b.house_education = b.house_religion = b.house_health = 0;
        // One case sets this flag to turn the usual 61 into 64, so it has to be cleared for the
        // others.
        b.house_no_room = 0;
        // The desirability rows are built around this 5. A devolve bound of 5 already declines, an
        // evolve bound of 5 is reached and one of 6 is not.
        b.desirability = 5;
        c.house(b);
        house_evolve_reason_compute(5, c.worst_neighbour);
        EXPECT_EQ(b.evolve_reason, c.code);
    }
}

// The evolve pass on a small map, so that the position check finds each house on its tile.
class HouseEvolvePass : public HouseEvolution
{
  protected:
    void SetUp() override
    {
        HouseEvolution::SetUp();
        // The map is made after the base set-up and before a test places its house, since
        // house_on_map writes to the grids.
        map_fixture_new(MAP_CLASS_56);
    }

    // The house and the map must agree in both directions: the building holds its coordinates and
    // offset, and the tile at that offset holds the building's id. Without this link the pass
    // would not find the house on its tile.
    static Building &house_on_map(int level, int16_t people, int8_t desirability)
    {
        Building &b = house(level, people);
        b.x = 20;
        b.y = 20;
        b.grid_offset = map_grid_offset(20, 20);
        b.size = 1;
        b.desirability = desirability;
        random_grid[b.grid_offset] = 7; // never starts a merge
        // This 5 is the id that house() places at, so the two have to change together.
        building_grid[b.grid_offset] = 5;
        // The flag is added to the tile's terrain bits, leaving those already there in place.
        terrain_grid[b.grid_offset] |= TERRAIN_BUILDING;
        return b;
    }
};

// A failing day adds 1 to devolve_delay and the third such day lowers the level and clears the
// count. From 0 the count goes 1, 2, then decline with 0. Stopping after two days therefore leaves
// level 3 with a delay of 2.
TEST_F(HouseEvolvePass, EvolveStayOrDeclineByDesirabilityAndNeeds)
{
    struct Case {
        const char *name;
        int level;
        int16_t people;
        int8_t desirability;
        bool own_need_met;
        int days;
        int32_t level_after;
        uint8_t delay_after;
    };
    // Row of every level: devolve at or below 0, evolve from 10; the own need is a well.
    const Case cases[] = {
        {"meets both and desirable: evolves", 3, 5, 10, true, 1, 4, 0},
        {"meets both, not desirable enough: stays", 3, 5, 9, true, 3, 3, 0},
        {"own need failing: declines on the third day", 3, 5, 5, false, 3, 2, 0},
        {"own need failing two days: waits", 3, 5, 5, false, 2, 3, 2},
        {"desirability at the bound: declines on the third day", 3, 5, 0, true, 3, 2, 0},
        {"empty level 1 house: nothing", 1, 0, 10, true, 3, 1, 0},
        {"empty level 0 house: nothing", 0, 0, 0, false, 3, 0, 0},
        {"level 0 never declines", 0, 5, 0, false, 5, 0, 0},
        {"level 19 never evolves", 19, 5, 10, true, 2, 19, 0},
        {"level 19 declines", 19, 5, 0, true, 3, 18, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All levels get the same row, so the level number matters just at the ends and for the
        // empty houses. It also means a house that has evolved meets the same conditions again the
        // next day, which is why that case runs for a single day.
        for (HouseModel &m : g_house_models) {
            m = HouseModel{};
            m.devolve_desirability = 0;
            m.evolve_desirability = 10;
            m.water = 1;
        }
        Building &b = house_on_map(c.level, c.people, c.desirability);
        b.devolve_delay = 0;
        b.well_sup = c.own_need_met ? 1 : 0;
        for (int day = 0; day < c.days; day++) {
            game_day = 3;
            // The desirability is kept and put back around the call, so each day is judged on the
            // case's own value even if the pass writes the field.
            const int8_t desirability = b.desirability;
            house_evolve_all();
            b.desirability = desirability;
        }
        // Subtracting the first house type gives back the level counted from 0, the same numbering
        // as in the table.
        EXPECT_EQ(b.type - BUILD_HOUSE1, c.level_after);
        EXPECT_EQ(b.devolve_delay, c.delay_after);
    }
}

// A delay of 2 is one failing day away from a decline. The good day clears it to 0 at once instead
// of taking off one. The evolve bound of 100 is far above the desirability of 10, so the house
// can't rise and must still be level 4, which is BUILD_HOUSE5.
TEST_F(HouseEvolvePass, AGoodDayResetsTheDeclineCount)
{
    for (HouseModel &m : g_house_models)
        m.evolve_desirability = 100, m.water = 1;
    Building &b = house_on_map(4, 5, 10);
    b.devolve_delay = 2;
    b.well_sup = 1;
    house_evolve_all();
    EXPECT_EQ(b.devolve_delay, 0);
    EXPECT_EQ(b.type, BUILD_HOUSE5);
}

TEST_F(HouseEvolvePass, GoodsAreUsedOnDaysZeroAndSeven)
{
    struct Case {
        int32_t pottery, size, day;
        int16_t used;
    };
    // A 1x1 house uses about a quarter of its need in a day, with the remainder spread over a
    // cycle of four days. Day 7 is day 3 of that cycle, so pottery 2 uses 1 on day 0 and nothing
    // on day 7, while pottery 3 does the reverse. A size 2 house with pottery 2 uses the full 2 in
    // a day.
    const Case cases[] = {
        {2, 1, 0, 1}, {2, 1, 7, 0}, {2, 1, 2, 1}, {1, 1, 4, 1}, {1, 1, 7, 0}, {3, 1, 0, 0},
        {3, 1, 7, 1}, {4, 1, 7, 1}, {8, 1, 0, 2}, {5, 1, 0, 1}, {5, 1, 7, 0}, {2, 2, 7, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "pottery " << c.pottery << " size " << c.size << " day " << c.day);
        std::memset(g_house_models, 0, sizeof g_house_models);
        g_house_models[12].pottery = c.pottery;
        Building &b = house(12);
        // house() places a 1x1 house, so the size is set afterwards.
        b.size = static_cast<uint8_t>(c.size);
        // The stock of 10 is larger than any use in the table, so the amount used can be read from
        // the difference.
        b.inventory[9] = 10;
        game_day = c.day;
        house_consume_goods(5);
        EXPECT_EQ(b.inventory[9], 10 - c.used);
    }
    // Pottery 8 on a 1x1 house uses 2 on day 0, one more than the stock of 1 here, so this checks
    // that the use is cut to what is there.
    Building &b = house(12);
    b.size = 1;
    g_house_models[12].pottery = 8;
    b.inventory[9] = 1;
    game_day = 0;
    house_consume_goods(5);
    EXPECT_EQ(b.inventory[9], 0) << "a stock never goes below 0";
}

// The entertainment bands of the reason codes on both sides of each edge, for the own level and the next.
TEST_F(HouseEvolution, EntertainmentReasonBandsByTheNeed)
{
    // The bands are below 10, 10 to 24, 25 to 49, 50 to 79 and 80 up, with codes 4 to 8. The next
    // level gives the same code plus 30, so a need of 25 is 6 for the own level and 36 for the
    // next.
    const struct {
        int32_t need, code;
    } cases[] = {{2, 4}, {9, 4}, {10, 5}, {24, 5}, {25, 6}, {49, 6}, {50, 7}, {79, 7}, {80, 8}, {120, 8}};
    for (const auto &c : cases) {
        for (bool next : {false, true}) {
            SCOPED_TRACE(testing::Message() << "need " << c.need << (next ? " next" : " own"));
            std::memset(g_house_models, 0, sizeof g_house_models);
            g_house_models[next ? 4 : 3].entertainment = c.need;
            Building &b = house(3);
            // A value of 1 is above 0, which would give the code for no entertainment at all, and
            // below the smallest need of 2, so each row lands in its band.
            b.house_entertainment = 1;
            b.desirability = 5;
            house_evolve_reason_compute(5, 0);
            EXPECT_EQ(b.evolve_reason, c.code + (next ? 30 : 0));
        }
    }
}

// Goods used on a day by the remainder of the amount and the day of the month mod 4.
TEST_F(HouseEvolution, GoodsUseByRemainderAndDay)
{
    // clang-format off
    const int16_t used[4][4] = {
        // d = 0, 1, 2, 3
        {1, 1, 1, 1}, // amount 4: a quarter every day
        {1, 0, 0, 0}, // remainder 1
        {1, 0, 1, 0}, // remainder 2
        {0, 1, 1, 1}, // remainder 3
    };
    // clang-format on
    for (int32_t r = 0; r < 4; r++) {
        // Sixteen days run through the cycle of four days four times, which shows that the day
        // counts by its remainder and not by its size.
        for (int32_t day = 0; day < 16; day++) {
            SCOPED_TRACE(testing::Message() << "remainder " << r << " day " << day);
            std::memset(g_house_models, 0, sizeof g_house_models);
            // Each of the four goods: a multiple of 4 uses its quarter, any other amount 1 or 0.
            const int32_t amount = r == 0 ? 4 : 8 + r;
            g_house_models[12].beer = amount;
            g_house_models[12].pottery = amount;
            g_house_models[12].linen = amount;
            g_house_models[12].luxury_goods = amount;
            Building &b = house(12);
            b.size = 1;
            // Slots 8 to 11 hold the four goods set above. All get the same need and the same
            // stock, so one expected value serves them all.
            for (int slot = 8; slot < 12; slot++)
                b.inventory[slot] = 20;
            // As an example, remainder 3 gives an amount of 11. On day 4 the table entry is 0 and
            // the stock stays at 20, and on day 5 the entry is 1 and it falls to 19.
            game_day = day;
            house_consume_goods(5);
            // Only the remainder counts: 8 + r uses what r alone would.
            const int16_t expected = static_cast<int16_t>(20 - (r == 0 ? 1 : used[r][day % 4]));
            for (int slot = 8; slot < 12; slot++)
                EXPECT_EQ(b.inventory[slot], expected) << "slot " << slot;
        }
    }
}

TEST_F(HouseEvolution, AdviceCodesOfEachBranch)
{
    // The complaint number is translated by a fixed mapping and not copied. Values outside 1 to 5,
    // here 0, 6 and -1, all end at 5.
    const struct {
        int32_t complaint, sentiment;
    } complaints[] = {{0, 5}, {1, 2}, {2, 1}, {3, 3}, {4, 0}, {5, 4}, {6, 5}, {-1, 5}};
    for (const auto &c : complaints) {
        SCOPED_TRACE(testing::Message() << "complaint " << c.complaint);
        city_current().sentiment_complaint = c.complaint;
        city_needs_advice_update();
        EXPECT_EQ(city_current().advice_sentiment, c.sentiment);
    }
    struct Counts {
        int32_t short_magistrate, lacking_magistrate, dentist, health_1;
        int32_t services;
    };
    // The counts are compared in field order, with codes 1, 4, 2 and 3, and a later one must be
    // strictly larger to take over. With 1, 2, 2, 0 the lacking magistrate's 2 beats 1 and the
    // dentist's 2 only ties, so the code is 4. With no count above 0 the code is 0.
    const Counts services[] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {0, 1, 0, 0, 4}, {2, 2, 0, 0, 1}, {1, 2, 2, 0, 4},
        {1, 2, 3, 0, 2}, {0, 0, 0, 1, 3}, {0, 0, 2, 2, 2}, {0, 0, 2, 3, 3},
    };
    for (const Counts &c : services) {
        SCOPED_TRACE(testing::Message() << c.short_magistrate << " " << c.lacking_magistrate << " "
                                        << c.dentist << " " << c.health_1);
        CityRecord &city = city_current();
        // All four counts are written each round, so none is carried over from the row before.
        city.houses_short_of_magistrate = c.short_magistrate;
        city.houses_lacking_magistrate = c.lacking_magistrate;
        city.houses_lacking_dentist = c.dentist;
        city.houses_lacking_health_1 = c.health_1;
        city_needs_advice_update();
        EXPECT_EQ(city.advice_services, c.services);
    }
    // The larger count decides: 1 when more houses are short of education, 2 when more lack it.
    // Equal counts above 0 have a code of their own, 3.
    const struct {
        int32_t short_of, lacking, education;
    } education[] = {{0, 0, 0}, {2, 1, 1}, {1, 2, 2}, {3, 3, 3}};
    for (const auto &c : education) {
        SCOPED_TRACE(testing::Message() << "education " << c.short_of << " " << c.lacking);
        city_current().houses_short_of_education = c.short_of;
        city_current().houses_lacking_education = c.lacking;
        city_needs_advice_update();
        EXPECT_EQ(city_current().advice_education, c.education);
    }
    // The fields come in the opposite order to the education rows, lacking first with code 1. A
    // tie above 0 has no separate code here and goes to 2, the same as when more houses are short
    // of entertainment.
    const struct {
        int32_t lacking, short_of, entertainment;
    } entertainment[] = {{0, 0, 0}, {2, 1, 1}, {1, 2, 2}, {2, 2, 2}, {1, 0, 1}};
    for (const auto &c : entertainment) {
        SCOPED_TRACE(testing::Message() << "entertainment " << c.lacking << " " << c.short_of);
        city_current().houses_lacking_entertainment = c.lacking;
        city_current().houses_short_of_entertainment = c.short_of;
        city_needs_advice_update();
        EXPECT_EQ(city_current().advice_entertainment, c.entertainment);
    }
    // Ties go to the lower religion level. With 3, 2, 3 the third count equals the first without
    // passing it, so the code stays 1, and with 1, 2, 2 the second keeps it.
    const struct {
        int32_t r1, r2, r3, religion;
    } religion[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {1, 2, 2, 2}, {3, 2, 3, 1}};
    for (const auto &c : religion) {
        SCOPED_TRACE(testing::Message() << "religion " << c.r1 << " " << c.r2 << " " << c.r3);
        city_current().houses_lacking_religion_1 = c.r1;
        city_current().houses_lacking_religion_2 = c.r2;
        city_current().houses_lacking_religion_3 = c.r3;
        city_needs_advice_update();
        EXPECT_EQ(city_current().advice_religion, c.religion);
    }
}

// All the branches are worked out here by one call from one set of counters. For the services the
// leading count goes from 2 to 3 with the lacking magistrate, the dentist's 3 only ties, and
// health 1 takes over with 4, giving code 3.
TEST_F(HouseEvolution, AdviceCodesFromTheCounters)
{
    CityRecord &c = city_current();
    c.houses_short_of_magistrate = 2;
    c.houses_lacking_magistrate = 3;
    c.houses_lacking_dentist = 3;
    c.houses_lacking_health_1 = 4;
    c.houses_short_of_education = 1;
    c.houses_lacking_education = 1;
    c.houses_lacking_entertainment = 0;
    c.houses_short_of_entertainment = 2;
    c.houses_lacking_religion_1 = 2;
    c.houses_lacking_religion_2 = 2;
    c.houses_lacking_religion_3 = 5;
    c.sentiment_complaint = 1;
    city_needs_advice_update();
    EXPECT_EQ(c.advice_services, 3);
    EXPECT_EQ(c.advice_education, 3);
    EXPECT_EQ(c.advice_entertainment, 2);
    EXPECT_EQ(c.advice_religion, 3);
    EXPECT_EQ(c.advice_sentiment, 2) << "food";

    // The second call has to replace the codes of the first. Health 1 now ties at 3, so the
    // lacking magistrate keeps the lead with code 4, and the three religion counts are all 2, so
    // the first one wins.
    c.houses_lacking_health_1 = 3;
    c.houses_lacking_dentist = 3;
    c.houses_lacking_religion_3 = 2;
    c.sentiment_complaint = 0;
    city_needs_advice_update();
    EXPECT_EQ(c.advice_services, 4) << "a later count only wins when it is strictly larger";
    EXPECT_EQ(c.advice_religion, 1);
    EXPECT_EQ(c.advice_sentiment, 5);
}

} // namespace
