// The demo balance tables: every building the build menu offers has a price; a young untaxed town short of
// jobs keeps its people at Normal.
#include "map/build_menu.h"
#include "records/building_types.h"
#include "sim/city_sentiment.h"
#include "sim/model_files.h"
#include "tests/sim/sim_state_fixture.h"
#include "tools/demo_balance.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// The categories of the game's build lists (the editor's tool lists and the monuments' and the temple
// additions' named lists are left out).
bool building_list(int32_t category)
{
    return (category >= 1 && category <= 12) || (category >= 20 && category <= 25) ||
           (category >= 29 && category <= 35);
}

// A building the build menu offers is bought: the list shows its price beside its name, and placing it
// takes the price from the treasury. The roadblock had no row and was offered as "Roadblock 0Db".
TEST(DemoBalance, EveryBuildingTheBuildMenuOffersHasAPrice)
{
    BuildingModel models[BUILDING_MODEL_ROWS];
    for (int32_t difficulty = 0; difficulty <= 4; difficulty++) {
        demo_balance_buildings(difficulty, models);
        for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++) {
            if (!building_list(category))
                continue;
            for (int32_t item = 0; item < BUILD_MENU_ITEMS && build_menu_items[category][item] > 0; item++) {
                const int32_t type = build_menu_items[category][item];
                if (build_menu_sub_category(type) != 0)
                    continue;
                SCOPED_TRACE("difficulty " + std::to_string(difficulty) + ", category " +
                             std::to_string(category) + ", type " + std::to_string(type));
                // The water lift is placed as the water structure and priced as it.
                EXPECT_GT(models[type == 7 ? 90 : type].cost, 0);
            }
        }
    }
}

class DemoBalanceMood : public SimStateTest
{
};

// The first missions have no labour advisor and no tax collectors until a palace stands, and their goals
// lie past the 300 people where the houses' mood starts to move. A town of huts with nearly two thirds of
// its workers idle, taxed by nobody, was driven to leave over its second year at Normal (a player's town
// of 680 fell to 300 and grew back, in waves of two years). At Normal and easier such a town now holds
// the mood that brings newcomers for two years; on the hard levels idleness still drives people away.
TEST_F(DemoBalanceMood, AnUntaxedTownShortOfJobsKeepsItsPeopleUpToNormal)
{
    constexpr int32_t UPDATES_IN_TWO_YEARS = 48;
    constexpr int32_t NEWCOMERS_COME = 50; // the mood from which the migration rate is positive
    constexpr int32_t PEOPLE_LEAVE = 40;   // at or below it the rate is negative
    constexpr int16_t HUTS = 40, PEOPLE_IN_A_HUT = 10;
    for (int32_t difficulty = 0; difficulty <= 4; difficulty++) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        clear_all();
        demo_balance_tax_sentiment(difficulty, g_tax_sentiment_table);
        demo_balance_houses(difficulty, g_house_models);
        settings_record.difficulty = difficulty;
        CityRecord &c = city_current();
        c.population = HUTS * PEOPLE_IN_A_HUT;
        c.population_by_age[30] = static_cast<int16_t>(c.population);
        c.tax_rate = 9;
        c.percent_taxed_all = 0;
        c.wage_rate = c.kingdom_wage_rate = 30;
        c.unemployment_percent = 63;
        for (int16_t id = 1; id <= HUTS; id++)
            place(id, BUILD_HOUSE2, PEOPLE_IN_A_HUT).sentiment =
                static_cast<uint8_t>(city_sentiment_base(difficulty));
        for (int32_t u = 0; u < UPDATES_IN_TWO_YEARS; u++)
            city_sentiment_update();
        if (difficulty <= 2)
            EXPECT_GE(c.sentiment, NEWCOMERS_COME);
        else
            EXPECT_LE(c.sentiment, PEOPLE_LEAVE);
    }
}

} // namespace
