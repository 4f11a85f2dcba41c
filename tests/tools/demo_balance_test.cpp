// The demo balance tables: every building the build menu offers has a price.
#include "map/build_menu.h"
#include "records/building_types.h"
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

} // namespace
