// Granaries and the houses' food: what a granary stores and counts as delivered, and what each house eats
// at the month's end by its people and the kinds of food its level eats.
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "scenario/goods_lists.h"
#include "sim/granary.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <algorithm>
#include <array>

namespace
{

class GranaryTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        foods_list_count = 0;
    }
    void TearDown() override
    {
        foods_list_count = 0;
        SimStateTest::TearDown();
    }
};

struct GranaryCase {
    const char *name;
    int32_t id_offset; // added to the granary's id: -100 names no building
    int32_t food;
    uint8_t mode;
    int16_t limit;
    int32_t held, offered, stored;
};

TEST_F(GranaryTest, AGranaryStoresFoodToItsLimitAndCountsOnlyWhatItTookAsDelivered)
{
    // Regression: the month's delivered food counted what the carts offered, and a missing granary
    // answered that it took a unit.
    const GranaryCase cases[] = {
        {"takes all", 0, RESOURCE_WHEAT, STORAGE_ACCEPT, 3200, 0, 300, 300},
        {"to its free space", 0, RESOURCE_WHEAT, STORAGE_ACCEPT, 3200, 3100, 300, 100},
        {"at its accept limit", 0, RESOURCE_WHEAT, STORAGE_ACCEPT, 400, 400, 100, 0},
        {"at its get limit", 0, RESOURCE_WHEAT, STORAGE_GET, 400, 400, 100, 0},
        {"not a food", 0, RESOURCE_POTTERY, STORAGE_ACCEPT, 3200, 0, 100, 0},
        {"no building", -100, RESOURCE_WHEAT, STORAGE_ACCEPT, 3200, 0, 100, 0},
    };
    for (const GranaryCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = goods_town_building(BUILD_GRANARY, 32, 26);
        Building &g = g_buildings[id];
        StorageRecord &s = *storage_record_get(g.storage_record);
        s.mode[c.food] = c.mode;
        s.accept_limit[c.food] = s.get_limit[c.food] = c.limit;
        g.granary.stock[RESOURCE_WHEAT] = static_cast<int16_t>(c.held);
        g.granary.stock[0] = static_cast<int16_t>(STORAGE_YARD_CAPACITY - c.held);
        city_current().food_delivered_month = 7;
        const int32_t target = c.id_offset < 0 ? 0 : id;
        EXPECT_EQ(granary_add_food(target, c.food, 1, c.offered), c.stored);
        EXPECT_EQ(city_current().food_delivered_month, 7 + c.stored);
        EXPECT_EQ(g.granary.stock[0] + g.granary.stock[RESOURCE_WHEAT], STORAGE_YARD_CAPACITY)
            << "free space and stock add up";
        TearDown();
    }
}

TEST_F(GranaryTest, EachHouseEatsItsPeoplesShareOfEachKindItsLevelEats)
{
    // A quarter of the people's number, split over the kinds of food the level eats.
    struct Case {
        const char *name;
        int16_t people;
        int16_t kinds;
        std::array<int16_t, 3> held; // wheat, figs, fish
        std::array<int16_t, 3> left;
        int32_t level_reached, eaten;
    };
    const Case cases[] = {
        {"one kind", 40, 1, {30, 50, 0}, {20, 50, 0}, 1, 10},
        {"one kind, the first food missing", 40, 1, {0, 15, 0}, {0, 5, 0}, 1, 10},
        {"two kinds, one short: emptied, the full need counted", 80, 2, {4, 20, 0}, {0, 10, 0}, 2, 20},
        {"two kinds, three held", 80, 2, {40, 40, 40}, {30, 30, 40}, 2, 20},
        {"nothing to eat", 80, 2, {0, 0, 0}, {0, 0, 0}, 0, 0},
        {"a level that eats nothing", 80, 0, {40, 0, 0}, {40, 0, 0}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        foods_list_count = 3;
        foods_list[0] = RESOURCE_WHEAT;
        foods_list[1] = RESOURCE_FIGS;
        foods_list[2] = RESOURCE_FISH;
        Building &house = place(5, BUILD_HOUSE1 + 2, c.people);
        g_house_models[2].food_types = c.kinds;
        const int32_t foods[3] = {RESOURCE_WHEAT, RESOURCE_FIGS, RESOURCE_FISH};
        for (size_t i = 0; i < 3; i++)
            house.inventory[foods[i] - 1] = c.held[i];
        city_current().food_delivered_month = 300;
        houses_eat_food();
        for (size_t i = 0; i < 3; i++)
            EXPECT_EQ(house.inventory[foods[i] - 1], c.left[i]) << "food " << foods[i];
        EXPECT_EQ(house.house_food_level, c.level_reached);
        EXPECT_EQ(city_current().food_eaten_month, c.eaten);
        EXPECT_EQ(city_current().food_delivered_last, 300) << "the month's deliveries roll over";
        EXPECT_EQ(city_current().food_delivered_month, 0);
        TearDown();
    }
}

TEST_F(GranaryTest, WhereTheScenarioFeedsTheMarketsEachHouseGetsItsNeed)
{
    scenario_record.granary_flag = 1;
    foods_list_count = 1;
    foods_list[0] = RESOURCE_WHEAT;
    Building &house = place(5, BUILD_HOUSE1 + 2, 40);
    g_house_models[2].food_types = 1;
    houses_eat_food();
    EXPECT_EQ(house.inventory[0], 10);
    EXPECT_EQ(house.house_food_level, 1);
}

} // namespace
