// Storage carts that fetch food for their granary: what they take at the supplier and whose delivery
// bookings they release when they settle their load.
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_storage_cart.h"
#include "figure/figure_store.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "sim/granary.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

namespace
{

class StorageCartTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        home = goods_town_building(BUILD_GRANARY, 20, 27);
        supplier = goods_town_building(BUILD_GRANARY, 30, 27);
        ASSERT_TRUE(home && supplier);
        cart = figure_create(CITY_PLAYER, FIG_WAREHOUSEMAN, 30, 26, 0);
        ASSERT_NE(cart, 0);
        g_buildings[home].agent = static_cast<int16_t>(cart);
        Figure &f = figure_array[cart];
        f.home_building = static_cast<int16_t>(home);
        f.cart_kind = RESOURCE_WHEAT;
    }
    void TearDown() override
    {
        figures_clear_all();
        SimStateTest::TearDown();
    }

    int32_t home = 0, supplier = 0, cart = 0;
};

// Regression: a cart that had fetched food from another granary released a delivery booking on that
// granary when it unloaded at home, wiping out the booking of a cart still on its way there.
TEST_F(StorageCartTest, ACartThatFetchedFoodReleasesNoBookingAtItsSupplier)
{
    Building &s = g_buildings[supplier];
    s.granary.stock[RESOURCE_WHEAT] = 500;
    s.granary.stock[0] = STORAGE_YARD_CAPACITY - 500;
    s.deliveries = 1; // another cart bringing 100 units
    s.deliveries_2 = 100;
    Figure &f = figure_array[cart];
    f.action_state = STORAGE_CART_TAKING_AT_GRANARY;
    f.destination_building = static_cast<int16_t>(supplier);
    f.wait_ticks = 10;
    current_figure_id = cart;
    storage_cart_action();
    EXPECT_EQ(f.load_amount, STORAGE_CART_CAPACITY) << "a full cart, as far as the supplier holds it";
    EXPECT_EQ(f.resource, RESOURCE_WHEAT);
    EXPECT_EQ(s.granary.stock[RESOURCE_WHEAT], 100);
    EXPECT_EQ(f.action_state, STORAGE_CART_FOOD_HOME);

    storage_cart_unloaded(granary_add_food(home, RESOURCE_WHEAT, 0, f.load_amount), cart, 0, false);
    EXPECT_EQ(g_buildings[home].granary.stock[RESOURCE_WHEAT], STORAGE_CART_CAPACITY);
    EXPECT_EQ(f.load_amount, 0);
    EXPECT_EQ(s.deliveries, 1) << "the other cart's booking stands";
    EXPECT_EQ(s.deliveries_2, 100);
}

TEST_F(StorageCartTest, ACartTakesNoMoreThanTheSupplierHolds)
{
    Building &s = g_buildings[supplier];
    s.granary.stock[RESOURCE_WHEAT] = 60;
    Figure &f = figure_array[cart];
    f.action_state = STORAGE_CART_TAKING_AT_GRANARY;
    f.destination_building = static_cast<int16_t>(supplier);
    f.wait_ticks = 10;
    current_figure_id = cart;
    storage_cart_action();
    EXPECT_EQ(f.load_amount, 60);
    EXPECT_EQ(s.granary.stock[RESOURCE_WHEAT], 0);

    // Nothing left: the cart goes back empty-handed.
    f.load_amount = 0;
    f.resource = 0;
    f.action_state = STORAGE_CART_TAKING_AT_GRANARY;
    f.destination_building = static_cast<int16_t>(supplier);
    f.wait_ticks = 10;
    storage_cart_action();
    EXPECT_EQ(f.resource, 0);
    EXPECT_EQ(f.action_state, STORAGE_CART_AT_HOME);
    EXPECT_EQ(s.granary.stock[RESOURCE_WHEAT], 0);
}

} // namespace
