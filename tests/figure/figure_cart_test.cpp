// The goods cart's choice of a taker for its load: a workshop with room, then a storage yard, then a
// granary, each as its orders, stock and staff allow.
#include "figure/figure_cart.h"
#include "figure/figure_store.h"
#include "map/building_setup.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "sim/building_model.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <cstring>

namespace
{

constexpr int32_t ROAD_Y = 27;

// A road from x 5 to 45 with a potter, a storage yard and a granary south of it; a cart at its west end.
class CartDestinationTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        std::memset(g_building_models, 0, sizeof g_building_models);
        g_building_models[BUILD_WAREHOUSE].laborers = 6;
        g_building_models[BUILD_GRANARY].laborers = 10;
        g_building_models[BUILD_POTTERY_WORKSHOP].laborers = 8;
        for (int32_t x = 5; x <= 45; x++)
            terrain_grid[map_grid_offset(x, ROAD_Y)] |= TERRAIN_ROAD;
        potter = goods_town_building(BUILD_POTTERY_WORKSHOP, 10, ROAD_Y + 1);
        yard = goods_town_storage_yard(20, ROAD_Y + 1);
        granary = goods_town_building(BUILD_GRANARY, 30, ROAD_Y + 1);
        ASSERT_TRUE(potter && yard && granary);
        for (int32_t id : {potter, yard, granary}) {
            Building &b = g_buildings[id];
            b.employees = static_cast<int16_t>(building_model_get(b.type).laborers);
            b.storage_flag = 1;
            b.rome = 1;
        }
        goods_town_yard_spaces_follow(yard);
        g_buildings[granary].granary.stock[0] = STORAGE_YARD_CAPACITY;
        for (int32_t id : {yard, granary}) {
            StorageRecord &s = *storage_record_get(g_buildings[id].storage_record);
            for (int32_t r = 0; r < STORAGE_RESOURCE_SLOTS; r++) {
                s.mode[r] = STORAGE_REFUSE;
                s.accept_limit[r] = s.get_limit[r] = STORAGE_YARD_CAPACITY;
            }
        }
        map_routing_update_land_all();
        cart = figure_create(CITY_PLAYER, FIG_CART, 5, ROAD_Y, 0);
        ASSERT_NE(cart, 0);
    }
    void TearDown() override
    {
        figures_clear_all();
        std::memset(g_building_models, 0, sizeof g_building_models);
        SimStateTest::TearDown();
    }

    int32_t potter = 0, yard = 0, granary = 0, cart = 0;
};

TEST_F(CartDestinationTest, TheLoadGoesToTheFirstKindOfTakerThatHasRoomForIt)
{
    enum Taker { NONE, POTTER, YARD, GRANARY };
    struct Case {
        const char *name;
        int32_t resource;
        int16_t potter_stock;
        uint8_t yard_mode, granary_mode;
        bool granary_short_staffed, stockpiled;
        Taker taker;
    };
    const Case cases[] = {
        {"clay to the potter", RESOURCE_CLAY, 0, STORAGE_ACCEPT, STORAGE_ACCEPT, false, false, POTTER},
        {"the potter full: the yard", RESOURCE_CLAY, 1000, STORAGE_ACCEPT, STORAGE_ACCEPT, false, false,
         YARD},
        {"the yard getting it", RESOURCE_CLAY, 1000, STORAGE_GET, STORAGE_ACCEPT, false, false, YARD},
        {"the yard refusing it", RESOURCE_CLAY, 1000, STORAGE_REFUSE, STORAGE_ACCEPT, false, false, NONE},
        {"the yard emptying it", RESOURCE_CLAY, 1000, STORAGE_EMPTY, STORAGE_ACCEPT, false, false, NONE},
        {"wheat to the granary", RESOURCE_WHEAT, 0, STORAGE_REFUSE, STORAGE_ACCEPT, false, false, GRANARY},
        {"a yard taking wheat comes first", RESOURCE_WHEAT, 0, STORAGE_ACCEPT, STORAGE_ACCEPT, false, false,
         YARD},
        {"the granary refusing it", RESOURCE_WHEAT, 0, STORAGE_REFUSE, STORAGE_REFUSE, false, false, NONE},
        {"a granary short of staff", RESOURCE_WHEAT, 0, STORAGE_REFUSE, STORAGE_ACCEPT, true, false, NONE},
        {"wheat held back still finds the granary", RESOURCE_WHEAT, 0, STORAGE_REFUSE, STORAGE_ACCEPT, false,
         true, GRANARY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_buildings[potter].goods = c.potter_stock;
        storage_record_get(g_buildings[yard].storage_record)->mode[c.resource] = c.yard_mode;
        storage_record_get(g_buildings[granary].storage_record)->mode[c.resource] = c.granary_mode;
        if (c.granary_short_staffed)
            g_buildings[granary].employees = 9;
        city_current().goods_stockpiled[c.resource] = c.stockpiled ? 1 : 0;
        Figure &f = figure_array[cart];
        f.resource = static_cast<uint8_t>(c.resource);
        f.load_amount = RESOURCE_LOAD;

        const int32_t found = cart_find_destination(cart, 0);
        const int32_t expected[] = {0, potter, yard, granary};
        EXPECT_EQ(found ? building_main_part(found) : 0, expected[c.taker]);
        if (found) {
            EXPECT_EQ(f.destination_building, found);
            EXPECT_EQ(cart_action_for_destination(found), c.taker == POTTER ? CART_ACTION_TO_WORKSHOP
                                                          : c.taker == YARD ? CART_ACTION_TO_STORAGE_YARD
                                                                            : CART_ACTION_TO_GRANARY);
        }
        TearDown();
    }
}

} // namespace
