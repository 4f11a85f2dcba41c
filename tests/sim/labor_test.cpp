// Labour: category needs, the distribution by priorities and fill cycles, each building's share and
// workers, the shown unemployment, the shortage message and the mothball test.
#include "records/building_types.h"
#include "records/resource_types.h"
#include "sim/building_model.h"
#include "sim/labor.h"
#include "sim_state_fixture.h"

#include <array>

namespace
{

using Needs = std::array<int32_t, CITY_LABOR_CATEGORIES>;

// Tests either write the category needs straight into the city or place workplaces and let the
// city count them. The full chain is count needs, distribute, update shares, assign workers; each
// step reads what the one before it stored.
class Labor : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        // With all models at zero a building type asks for workers only after a test has given it
        // a number. The cleared throttle lets the first shortage message through.
        std::memset(g_building_models, 0, sizeof g_building_models);
        std::memset(city_message_throttle_months, 0, sizeof city_message_throttle_months);
    }

    // Skips the counting of buildings. city_labor_update works from these figures too, so they
    // hold for several days in a row without any building on the map.
    static void needs(const Needs &n, int32_t force)
    {
        CityRecord &c = city_current();
        for (int32_t i = 0; i < CITY_LABOR_CATEGORIES; i++)
            c.labor[i].needed = n[i];
        c.labor_force = force;
    }

    // Copies the results into an array, so that one comparison covers all categories.
    static Needs allocated()
    {
        Needs out{};
        for (int32_t i = 0; i < CITY_LABOR_CATEGORIES; i++)
            out[i] = city_current().labor[i].allocated;
        return out;
    }

    // A working building of the type with its walkers reaching acc houses.
    static Building &workplace(int32_t id, int16_t type, int16_t acc, int32_t laborers)
    {
        // The number of workers belongs to the type, not to the building: a later call for the
        // same type changes it for the earlier buildings as well.
        g_building_models[type].laborers = laborers;
        Building &b = place(id, type);
        b.acc = acc;
        return b;
    }
};

TEST_F(Labor, DistributionByPrioritiesAndFillOrder)
{
    struct Case {
        const char *name;
        Needs needed;
        int32_t force;
        // The place in the list is the category; 0 means no priority, and 1 is served before 2.
        Needs priorities;
        Needs allocated;
        // The shortfall is the sum of the needs less the workers handed out: 20 needed and 7 given
        // leaves 13.
        int32_t employed, unemployed_percent, shortfall;
    };
    // The nine-category row adds up as one cycle of 4, 3, 1, 3, 1, 1, 2, 1, 1 (17 workers), then
    // 4, 3, 3, 2 and 1 for categories 0, 1, 3, 6 and 8 (the other 13). In the mixed row category 1
    // gets its 10 first; the other 15 go 4 + 1, 4 + 1, then 2 + 1 as category 0 is full, and the
    // last 2 to category 2.
    const Case cases[] = {
        {"enough for everyone",
         {10, 20, 0, 0, 0, 0, 0, 0, 30, 0},
         100,
         {},
         {10, 20, 0, 0, 0, 0, 0, 0, 30, 0},
         60,
         40,
         0},
        {"the first fill cycle",
         {10, 10, 0, 0, 0, 0, 0, 0, 0, 0},
         7,
         {},
         {4, 3, 0, 0, 0, 0, 0, 0, 0, 0},
         7,
         0,
         13},
        {"cycles in the fill order",
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 0},
         30,
         {},
         {8, 6, 1, 6, 1, 1, 4, 1, 2, 0},
         30,
         0,
         60},
        {"priority 1 takes the whole force",
         {10, 10, 50, 0, 0, 0, 0, 0, 0, 0},
         40,
         {0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 40, 0, 0, 0, 0, 0, 0, 0},
         40,
         0,
         30},
        {"priorities in order, then the rest",
         {10, 10, 10, 0, 0, 0, 0, 0, 0, 0},
         25,
         {0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
         {10, 10, 5, 0, 0, 0, 0, 0, 0, 0},
         25,
         0,
         5},
        {"no workers at all", {5, 5, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {}, {}, 0, 0, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All categories are written each time, so no priority of the row before stays behind.
        for (int32_t i = 0; i < CITY_LABOR_CATEGORIES; i++)
            city_current().labor[i].priority = c.priorities[i];
        needs(c.needed, c.force);
        city_labor_distribute();
        const CityRecord &city = city_current();
        EXPECT_EQ(allocated(), c.allocated);
        EXPECT_EQ(city.workers_employed, c.employed);
        EXPECT_EQ(city.workers_unemployed, c.force - c.employed);
        // A labour force of 0 must give 0 percent here, not a division by zero.
        EXPECT_EQ(city.unemployment_percent, c.unemployed_percent);
        EXPECT_EQ(city.labor_shortfall, c.shortfall);
    }
}

// Fault: two categories with the same priority (a saved game, or a priority set without checking) left
// the second one out of both the priorities and the fill cycles, so it never got a worker.
TEST_F(Labor, ADuplicatePriorityStarvesNoCategory)
{
    CityRecord &c = city_current();
    // Written straight into the record, since city_labor_set_priority would refuse the second 1.
    c.labor[0].priority = 1;
    c.labor[1].priority = 1;
    c.labor[4].priority = 12; // out of range: never served by the priorities
    needs({10, 10, 0, 0, 10, 0, 0, 0, 0, 0}, 18);
    city_labor_distribute();
    // Category 0 is served first and takes 10 of the 18. The other 8 go round in cycles of 3 for
    // category 1 and 1 for category 4: two cycles make 6 and 2.
    EXPECT_EQ(allocated(), (Needs{10, 6, 0, 0, 2, 0, 0, 0, 0, 0}));

    EXPECT_TRUE(city_labor_set_priority(2, 3));
    EXPECT_FALSE(city_labor_set_priority(5, 3)) << "a number another category holds is refused";
    // A refused call leaves the old value in place.
    EXPECT_EQ(c.labor[5].priority, 0);
    EXPECT_TRUE(city_labor_set_priority(2, 3)) << "the category's own number again";
    // Setting 0 takes the priority away and is allowed although other categories have 0 as well.
    EXPECT_TRUE(city_labor_set_priority(2, 0));
    EXPECT_TRUE(city_labor_set_priority(5, 3)) << "free once cleared";
    EXPECT_FALSE(city_labor_set_priority(9, 4)) << "category 9 has no buildings";
    // No category holds 10, so this is refused for its range and not as a duplicate.
    EXPECT_FALSE(city_labor_set_priority(0, 10));
}

TEST_F(Labor, NeedsCountOnlyBuildingsWhoseWalkersReachHouses)
{
    workplace(1, BUILD_POTTERY_WORKSHOP, 10, 12);          // category 1
    workplace(2, BUILD_POTTERY_WORKSHOP, 0, 12);           // reaches no house
    workplace(3, BUILD_TEMP_RA_SMALL, 4, 8).prev_part = 0; // category 3 main part
    workplace(4, BUILD_TEMP_RA_SMALL, 4, 8).prev_part = 3; // a further part: not counted
    Building &off = workplace(5, BUILD_BREWERY, 6, 10);    // production switched off
    off.output_resource = 15;
    city_current().resource_mothballed[15] = 1;
    Building &odd = workplace(6, BUILD_LINEN_WORKSHOP, 6, 10); // a resource byte beyond the table
    odd.output_resource = 200;
    city_labor_count_needs();
    const CityRecord &c = city_current();
    // 12 from the first pottery and 10 from the linen workshop. The pottery without houses and the
    // switched-off brewery add nothing, neither here nor to the houses reached (10 + 6).
    EXPECT_EQ(c.labor[1].needed, 22);
    EXPECT_EQ(c.labor[1].houses_reached, 16);
    EXPECT_EQ(c.labor[1].buildings, 2);
    EXPECT_EQ(c.labor[3].needed, 8);
    EXPECT_EQ(c.labor[3].buildings, 1);
    // The count also notes in each building which category it belongs to.
    EXPECT_EQ(g_buildings[1].labor_category, 1);
    EXPECT_TRUE(building_industry_is_mothballed(5));
    // A resource number outside the table must not be used as an index; such a workshop counts as
    // switched on.
    EXPECT_FALSE(building_industry_is_mothballed(6));
}

TEST_F(Labor, SharesAndWorkersOfAShortCategory)
{
    // Two workshops, each needing 10 and reaching the same number of houses; 7 workers for them.
    workplace(1, BUILD_POTTERY_WORKSHOP, 5, 10);
    workplace(2, BUILD_LINEN_WORKSHOP, 5, 10);
    Building &off = workplace(3, BUILD_BREWERY, 5, 10);
    off.output_resource = 15;
    // Workers left from before, to show that the assignment takes them away and does not merely
    // skip the brewery.
    off.employees = 4;
    city_current().resource_mothballed[15] = 1;
    city_current().labor_force = 7;
    city_labor_count_needs();
    city_labor_distribute();
    building_labor_share_update();
    // A share is in hundredths of a percent of the houses the category reaches: 5 of 10 is 5000.
    // Of 7 workers that makes 3.5, cut to 3 for each workshop, with 1 left over.
    EXPECT_EQ(g_buildings[1].rel, 5000);
    building_labor_assign_workers();
    EXPECT_EQ(g_buildings[1].employees, 4) << "3 by its share, then the remaining 1 to the lower id";
    EXPECT_EQ(g_buildings[2].employees, 3);
    EXPECT_EQ(off.employees, 0) << "a mothballed workshop gets nobody";

    // Shares of 89 % and 11 % of 9 workers: 801 and 99 hundredths, 8 and 0 whole workers; the remaining 1
    // goes to the lower id.
    clear_all();
    // Needing 100 each keeps the category far short of its 200, so the workers follow the shares
    // and not the needs.
    workplace(1, BUILD_POTTERY_WORKSHOP, 89, 100);
    workplace(2, BUILD_LINEN_WORKSHOP, 11, 100);
    city_current().labor_force = 9;
    city_labor_count_needs();
    city_labor_distribute();
    building_labor_share_update();
    EXPECT_EQ(g_buildings[2].rel, 1100);
    building_labor_assign_workers();
    EXPECT_EQ(g_buildings[1].employees, 9);
    EXPECT_EQ(g_buildings[2].employees, 0);
}

TEST_F(Labor, FullCategoriesGetEveryWorkerTheyNeed)
{
    // With 100 workers on hand the category gets all it asks for, and a building that counts
    // receives its full 6 rather than a share.
    workplace(1, BUILD_SCHOOL, 3, 6);
    workplace(2, BUILD_SCHOOL, 0, 6); // reaches nobody: no share, no workers
    Building &stage = workplace(3, BUILD_JUGGLER, 2, 5);
    stage.prev_part = 7; // a venue's second part works through its main part
    city_current().labor_force = 100;
    city_labor_count_needs();
    city_labor_distribute();
    building_labor_share_update();
    building_labor_assign_workers();
    EXPECT_EQ(g_buildings[1].employees, 6);
    EXPECT_EQ(g_buildings[2].employees, 0);
    EXPECT_EQ(stage.employees, 0);
}

// The weapons workshop and the chariot builder of the military category get no workers while their output
// is switched off; the category's other buildings work on.
TEST_F(Labor, SwitchedOffMilitaryWorkshopsGetNoWorkers)
{
    Building &weapons = workplace(1, BUILD_WEAPONS_WORKSHOP, 3, 6);
    Building &chariots = workplace(2, BUILD_CHARIOT_BUILDER, 3, 6);
    Building &fort = workplace(3, BUILD_BARRACKS, 3, 6);
    // The output resource is what ties a workshop to its switch. The barracks is given none and
    // keeps its workers in both rounds.
    weapons.output_resource = RESOURCE_WEAPONS;
    chariots.output_resource = RESOURCE_CHARIOTS;
    // The buildings stay the same in both rounds, so the second must take away the 6 workers
    // assigned in the first.
    for (bool switched_off : {false, true}) {
        SCOPED_TRACE(switched_off);
        city_current().resource_mothballed[RESOURCE_WEAPONS] = switched_off;
        city_current().resource_mothballed[RESOURCE_CHARIOTS] = switched_off;
        city_current().labor_force = 100;
        city_labor_count_needs();
        city_labor_distribute();
        building_labor_share_update();
        building_labor_assign_workers();
        EXPECT_EQ(weapons.employees, switched_off ? 0 : 6);
        EXPECT_EQ(chariots.employees, switched_off ? 0 : 6);
        EXPECT_EQ(fort.employees, 6);
    }
}

// The shown figure climbs by at most 5 points a day towards the real one and stops there, but
// follows a fall in a single step.
TEST_F(Labor, ShownUnemploymentRisesSlowlyAndFallsAtOnce)
{
    CityRecord &c = city_current();
    c.unemployment_shown = 10;
    needs({70, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100); // 30 %
    std::vector<int32_t> shown;
    for (int day = 0; day < 5; day++) {
        city_labor_update();
        shown.push_back(c.unemployment_shown);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{15, 20, 25, 30, 30}));
    // Now 5 of 100 are without work, and the figure drops from 30 to 5 in one day.
    needs({95, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100);
    city_labor_update();
    EXPECT_EQ(c.unemployment_shown, 5);
}

TEST_F(Labor, TheShortageMessageComesWhenAShortageBegins)
{
    CityRecord &c = city_current();
    // The scenario starts in the current year, so the year does not hold the message back.
    scenario_record.start_year = static_cast<int16_t>(game_year);
    needs({20, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10);
    city_labor_update();
    EXPECT_EQ(posted_messages().size(), 1u);
    EXPECT_EQ(posted_messages()[0].first, 136);
    EXPECT_EQ(city_message_throttle_months[8], 6);
    // The shortfall stored by the update before marks this as the same shortage going on.
    city_labor_update();
    EXPECT_EQ(posted_messages().size(), 1u) << "the shortage goes on: no new message";

    // The need drops below the force, which ends the shortage; the next rise to 20 begins a new
    // one, and only the throttle, still running, keeps it quiet.
    needs({5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10);
    city_labor_update();
    needs({20, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10);
    city_labor_update();
    EXPECT_EQ(posted_messages().size(), 1u) << "at most once in six months";

    city_message_throttle_months[8] = 0;
    // Clearing the throttle and the stored shortfall makes the next update look like a fresh
    // shortage, so the start year is the one thing left to stop the message.
    c.labor_shortfall = 0;
    scenario_record.start_year = static_cast<int16_t>(game_year + 1);
    city_labor_update();
    EXPECT_EQ(posted_messages().size(), 1u) << "not before the scenario's start year";
}

} // namespace
