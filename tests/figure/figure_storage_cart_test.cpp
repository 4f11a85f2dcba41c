// Storage carts of granaries and storage yards: what they decide at home, what they take at a source,
// how long they stand at a building, how a walk ends, and whose delivery bookings they release when they
// settle their load.
#include "figure/figure_action.h"
#include "figure/figure_cart.h"
#include "figure/figure_handlers.h"
#include "figure/figure_route.h"
#include "figure/figure_storage_cart.h"
#include "figure/figure_store.h"
#include "map/building_setup.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/route_pool.h"
#include "scenario/goods_lists.h"
#include "sim/building_model.h"
#include "sim/granary.h"
#include "sim/model_files.h"
#include "sim/storage_yard.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/goods_town.h"

#include <cstring>
#include <functional>

namespace
{

// Fixture with two granaries and one cart on a fresh map. The tests write the cart's state by hand
// instead of letting it walk, so each one starts at the moment the cart stands before its
// supplier. The home names the cart in its agent slot and the cart names the home in
// home_building; both links are made here, because a cart and its home have to agree on each
// other.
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
        // Id 0 stands for no building, so a placement that failed ends the test here instead of
        // letting the later writes land in record 0.
        ASSERT_TRUE(home && supplier);
        cart = figure_create(CITY_PLAYER, FIG_WAREHOUSEMAN, 30, 26, 0);
        ASSERT_NE(cart, 0);
        g_buildings[home].agent = static_cast<int16_t>(cart);
        Figure &f = figure_array[cart];
        f.home_building = static_cast<int16_t>(home);
        // The good the cart is sent to fetch. It is separate from resource, the good actually
        // aboard, which stays 0 until something has been loaded.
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
    // Slot 0 is set to the capacity less the 500 of wheat, in step with the town fixture below,
    // which gives an empty granary the whole capacity there.
    s.granary.stock[0] = STORAGE_YARD_CAPACITY - 500;
    s.deliveries = 1; // another cart bringing 100 units
    s.deliveries_2 = 100;
    Figure &f = figure_array[cart];
    f.action_state = STORAGE_CART_TAKING_AT_GRANARY;
    f.destination_building = static_cast<int16_t>(supplier);
    // Loading happens once the wait counter reaches 5, so a counter already at 10 makes the single
    // call below take the food at once.
    f.wait_ticks = 10;
    // storage_cart_action takes no argument and works on the figure this global names, so it has
    // to be set before the call.
    current_figure_id = cart;
    storage_cart_action();
    EXPECT_EQ(f.load_amount, STORAGE_CART_CAPACITY) << "a full cart, as far as the supplier holds it";
    EXPECT_EQ(f.resource, RESOURCE_WHEAT);
    // The cart takes its full 400 out of the 500, which leaves 100. The booking of the other cart
    // plays no part in that sum.
    EXPECT_EQ(s.granary.stock[RESOURCE_WHEAT], 100);
    EXPECT_EQ(f.action_state, STORAGE_CART_FOOD_HOME);

    // The inner call stores the load and returns how much the granary accepted, and the outer call
    // settles the cart with that amount. The last argument is false so that the cart outlives a
    // complete unloading and its load can still be read below.
    storage_cart_unloaded(granary_add_food(home, RESOURCE_WHEAT, 0, f.load_amount), cart, 0, false);
    EXPECT_EQ(g_buildings[home].granary.stock[RESOURCE_WHEAT], STORAGE_CART_CAPACITY);
    EXPECT_EQ(f.load_amount, 0);
    // The supplier was this cart's destination when it loaded. Settling the load at home must not
    // be mistaken for a delivery arriving there, or the count would fall to 0 and the 100 booked
    // units would be lost.
    EXPECT_EQ(s.deliveries, 1) << "the other cart's booking stands";
    EXPECT_EQ(s.deliveries_2, 100);
}

TEST_F(StorageCartTest, ACartTakesNoMoreThanTheSupplierHolds)
{
    Building &s = g_buildings[supplier];
    // Less than a full cart of 400, so the stock and not the cart sets the limit: 60 are taken and
    // 0 remain.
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
    // Load and resource are cleared to make the same cart arrive empty a second time, now at a
    // supplier with no wheat. The resource has to stay 0 afterwards, since a good set without a
    // load would make the cart look laden.
    f.resource = 0;
    f.action_state = STORAGE_CART_TAKING_AT_GRANARY;
    f.destination_building = static_cast<int16_t>(supplier);
    f.wait_ticks = 10;
    storage_cart_action();
    EXPECT_EQ(f.resource, 0);
    EXPECT_EQ(f.action_state, STORAGE_CART_AT_HOME);
    EXPECT_EQ(s.granary.stock[RESOURCE_WHEAT], 0);
}

constexpr int32_t TOWN_ROAD_Y = 27;

// A road from x 5 to 50 with, south of it, two storage yards, a potter and two granaries; the cart stands
// on the road before the first yard or granary, its home, named in the home's walker slot.
class StorageCartTown : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        // All models are zeroed first so that only the three types used here need workers. The
        // staffing loop further down reads these numbers, so they must be set before it runs.
        std::memset(g_building_models, 0, sizeof g_building_models);
        g_building_models[BUILD_WAREHOUSE].laborers = 6;
        g_building_models[BUILD_GRANARY].laborers = 10;
        g_building_models[BUILD_POTTERY_WORKSHOP].laborers = 8;
        for (int32_t x = 5; x <= 50; x++)
            terrain_grid[map_grid_offset(x, TOWN_ROAD_Y)] |= TERRAIN_ROAD;
        yard = goods_town_storage_yard(6, TOWN_ROAD_Y + 1);
        other_yard = goods_town_storage_yard(12, TOWN_ROAD_Y + 1);
        potter = goods_town_building(BUILD_POTTERY_WORKSHOP, 18, TOWN_ROAD_Y + 1);
        granary = goods_town_building(BUILD_GRANARY, 24, TOWN_ROAD_Y + 1);
        other_granary = goods_town_building(BUILD_GRANARY, 32, TOWN_ROAD_Y + 1);
        ASSERT_TRUE(yard && other_yard && potter && granary && other_granary);
        for (int32_t id : {yard, other_yard, potter, granary, other_granary}) {
            Building &b = g_buildings[id];
            // Each building gets exactly the workers its model asks for, for example 6 in a yard
            // and 10 in a granary, so that a lack of staff cannot be the reason for a cart's
            // choice.
            b.employees = static_cast<int16_t>(building_model_get(b.type).laborers);
            b.storage_flag = 1;
            b.rome = 1;
        }
        for (int32_t id : {yard, other_yard})
            goods_town_yard_spaces_follow(id);
        for (int32_t id : {yard, other_yard, granary, other_granary}) {
            StorageRecord &st = *storage_record_get(g_buildings[id].storage_record);
            for (int32_t r = 0; r < STORAGE_RESOURCE_SLOTS; r++) {
                // Every good is refused everywhere to begin with, and both limits are at full
                // capacity. A case then opens only the orders it is about, and no limit can
                // interfere with the outcome it expects.
                st.mode[r] = STORAGE_REFUSE;
                st.accept_limit[r] = st.get_limit[r] = STORAGE_YARD_CAPACITY;
            }
        }
        g_buildings[granary].granary.stock[0] = STORAGE_YARD_CAPACITY;
        g_buildings[other_granary].granary.stock[0] = STORAGE_YARD_CAPACITY;
        g_buildings[potter].goods = 1000; // the potter has no room
        // Runs after the road and the buildings are in place, so that the routing data the carts
        // depend on describes the finished town.
        map_routing_update_land_all();
        kept_speed = g_figure_type_properties[FIG_WAREHOUSEMAN].speed_class;
        g_figure_type_properties[FIG_WAREHOUSEMAN].speed_class = 6;
        // The goods the city has, as the getting yards look through them.
        goods_list_count = 0;
        // The count doubles as the write index and must start at 0. It ends at 3, with wheat,
        // straw and clay in the list, and the teardown sets it back to 0 so that later tests do
        // not see these goods.
        for (int32_t r : {RESOURCE_WHEAT, RESOURCE_STRAW, RESOURCE_CLAY})
            goods_list[goods_list_count++] = r;
        foods_list_count = 1;
        foods_list[0] = RESOURCE_WHEAT;
    }
    void TearDown() override
    {
        goods_list_count = 0;
        foods_list_count = 0;
        g_figure_type_properties[FIG_WAREHOUSEMAN].speed_class = kept_speed;
        std::memset(g_building_models, 0, sizeof g_building_models);
        figures_clear_all();
        SimStateTest::TearDown();
    }

    // Returns the record itself, so that a case changes an order by assigning through it. The
    // pointer is not checked, so the building must be one with a storage record, a yard or a
    // granary. Being static, it can be called from the case lambdas, which capture nothing.
    static StorageRecord &orders(int32_t building)
    {
        return *storage_record_get(g_buildings[building].storage_record);
    }
    // A cart of the home, on the road before it, in action 8.
    int32_t make_cart(int32_t home_id, int16_t Building::*slot = &Building::agent)
    {
        const Building &h = g_buildings[home_id];
        const int32_t id = figure_create(CITY_PLAYER, FIG_WAREHOUSEMAN, h.x, TOWN_ROAD_Y, 0);
        g_buildings[home_id].*slot = static_cast<int16_t>(id);
        Figure &f = figure_array[id];
        f.home_building = static_cast<int16_t>(home_id);
        f.action_state = STORAGE_CART_AT_HOME;
        return id;
    }
    static void tick(int32_t id)
    {
        current_figure_id = id;
        storage_cart_action();
        // MAX_FIGURES is one past the last valid id, so that between ticks no real figure is left
        // marked as the current one.
        current_figure_id = MAX_FIGURES;
    }
    // The cart's walk ends this tick with the given direction: 8 on its destination, 9 before a building,
    // 10 with its destination off the roads.
    static void end_walk_with(int32_t id, uint8_t direction)
    {
        Figure &f = figure_array[id];
        // One short of 15, the progress of a figure that stands fully on its tile. The next tick
        // therefore completes the tile and has to decide where to go, which is when the direction
        // codes are set.
        f.tile_progress = 14;
        if (direction == FIGURE_DIRECTION_ARRIVED) {
            f.destination_x = f.tile_x;
            f.destination_y = f.tile_y;
        } else if (direction == FIGURE_DIRECTION_BLOCKED) {
            int32_t slot = 0;
            ASSERT_TRUE(route_slot_alloc(id, &slot));
            // A route of one step north is built by hand and registered to the cart, and then a
            // building is put on the tile it leads to. Subtracting MAP_GRID_SIZE from the offset
            // moves one row north. The cart thus holds a valid route whose very next step is
            // barred.
            route_pool_steps(slot)[0] = DIR_NORTH;
            f.route_slot = static_cast<int16_t>(slot);
            f.route_length = 1;
            f.route_index = 0;
            route_pool_owners[slot] = static_cast<int16_t>(id);
            terrain_grid[f.grid_offset - MAP_GRID_SIZE] = TERRAIN_BUILDING;
        } else {
            // The road lies at y 27, so a destination at y 50 is far from it. The cart holds no
            // route here and has to plan one, which fails.
            f.destination_x = f.tile_x;
            f.destination_y = 50;
        }
    }

  public:
    // Public because the case lambdas reach these ids through a plain StorageCartTown reference,
    // and C++ does not let a derived test class read protected members that way.
    int32_t yard = 0, other_yard = 0, potter = 0, granary = 0, other_granary = 0;
    uint8_t kept_speed = 0;
};

TEST_F(StorageCartTown, AtHomeTheCartChoosesByItsHomeAndItsLoad)
{
    // The table writes two actions as bare numbers: 8 is STORAGE_CART_AT_HOME, so the cart stayed,
    // and 9 is STORAGE_CART_DELIVERING.
    enum Home { YARD, GRANARY };
    struct Case {
        const char *name;
        Home home;
        int32_t resource, load;
        std::function<void(StorageCartTown &)> orders;
        uint8_t action; // after its choice
        int32_t taker;  // 1 the other yard, 2 the other granary, 3 the home or granary, 4 the potter, 0 none
        bool ends;
    };
    const Case cases[] = {
        {"a yard's clay goes to another yard taking it", YARD, RESOURCE_CLAY, 400,
         [](StorageCartTown &t) { orders(t.other_yard).mode[RESOURCE_CLAY] = STORAGE_ACCEPT; }, 9, 1, false},
        {"a yard's linen that nobody takes waits with the cart", YARD, RESOURCE_LINEN, 400,
         [](StorageCartTown &) {}, 8, 0, false},
        {"a yard's clay goes at last to any workshop using it, full or not", YARD, RESOURCE_CLAY, 400,
         [](StorageCartTown &) {}, 9, 4, false},
        {"a yard's wheat goes to a granary", YARD, RESOURCE_WHEAT, 400,
         [](StorageCartTown &t) { orders(t.granary).mode[RESOURCE_WHEAT] = STORAGE_ACCEPT; }, 9, 3, false},
        {"a granary's wheat goes to another granary", GRANARY, RESOURCE_WHEAT, 400,
         [](StorageCartTown &t) { orders(t.other_granary).mode[RESOURCE_WHEAT] = STORAGE_ACCEPT; }, 9, 2,
         false},
        {"a granary's wheat goes to a yard taking it", GRANARY, RESOURCE_WHEAT, 400,
         [](StorageCartTown &t) { orders(t.other_yard).mode[RESOURCE_WHEAT] = STORAGE_ACCEPT; }, 9, 1, false},
        {"a granary's wheat nobody takes goes back into the granary", GRANARY, RESOURCE_WHEAT, 400,
         [](StorageCartTown &) {}, 9, 3, false},
        {"unless the granary empties wheat", GRANARY, RESOURCE_WHEAT, 400,
         [](StorageCartTown &t) { orders(t.granary).mode[RESOURCE_WHEAT] = STORAGE_EMPTY; }, 8, 0, false},
        {"an empty yard cart fetches clay from another yard", YARD, 0, 0,
         [](StorageCartTown &t) {
             // A fetch needs both sides: a home ordered to get the good, and a source ordered to
             // empty it that really holds some. The 800 placed here is twice a full cart of clay.
             orders(t.yard).mode[RESOURCE_CLAY] = STORAGE_GET;
             orders(t.other_yard).mode[RESOURCE_CLAY] = STORAGE_EMPTY;
             storage_yard_add_resource(CITY_PLAYER, t.other_yard, RESOURCE_CLAY, 800);
         },
         STORAGE_CART_TO_YARD, 1, false},
        {"an empty yard cart fetches wheat from a granary", YARD, 0, 0,
         [](StorageCartTown &t) {
             orders(t.yard).mode[RESOURCE_WHEAT] = STORAGE_GET;
             orders(t.other_granary).mode[RESOURCE_WHEAT] = STORAGE_EMPTY;
             granary_add_food(t.other_granary, RESOURCE_WHEAT, 0, 800);
         },
         STORAGE_CART_TO_GRANARY, 2, false},
        {"an empty yard cart with nothing to fetch ends", YARD, 0, 0, [](StorageCartTown &) {}, 8, 0, true},
        {"an empty granary cart with nothing to fetch waits", GRANARY, 0, 0, [](StorageCartTown &) {}, 8, 0,
         false},
        {"an empty granary cart fetches wheat from a yard", GRANARY, 0, 0,
         [](StorageCartTown &t) {
             orders(t.granary).mode[RESOURCE_WHEAT] = STORAGE_GET;
             orders(t.other_yard).mode[RESOURCE_WHEAT] = STORAGE_EMPTY;
             storage_yard_add_resource(CITY_PLAYER, t.other_yard, RESOURCE_WHEAT, 800);
         },
         STORAGE_CART_GRANARY_TO_YARD, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new town, because orders, stock and carts left by one case would change
        // what the next cart chooses.
        SetUp();
        c.orders(*this);
        const int32_t home = c.home == YARD ? yard : granary;
        const int32_t id = make_cart(home);
        Figure &f = figure_array[id];
        f.resource = static_cast<uint8_t>(c.resource);
        f.load_amount = static_cast<int16_t>(c.load);
        if (c.resource == 0)
            f.cart_kind = RESOURCE_WHEAT;
        // The cart chooses when its counter reaches 3, so starting at 2 makes the one tick below
        // the deciding one.
        f.wait_ticks = 2;
        tick(id);
        EXPECT_EQ(f.state, c.ends ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        if (c.ends) {
            // A cart that has ended leaves nothing more to check, but the town built for this case
            // must still be taken down before the loop goes on.
            TearDown();
            continue;
        }
        EXPECT_EQ(f.action_state, c.action);
        // Indexed by the taker number of the case. Entry 3 is the granary when a yard sends wheat
        // and otherwise the home itself, which covers a granary taking its own wheat back.
        const int32_t takers[] = {0, other_yard, other_granary,
                                  home == yard && c.resource == RESOURCE_WHEAT ? granary : home, potter};
        if (c.taker) {
            // Compared through the main part, so that a destination naming one of a yard's storage
            // spaces counts as that yard.
            EXPECT_EQ(building_main_part(f.destination_building), takers[c.taker]);
        }
        if (c.action == STORAGE_CART_TO_YARD) {
            EXPECT_EQ(f.terrain_usage, TERRAIN_USAGE_PREFER_ROADS);
        }
        if (c.action != STORAGE_CART_AT_HOME) {
            // The counter is shared by the waiting states. Leaving home with the old count would
            // shorten the stay at the next building.
            EXPECT_EQ(f.wait_ticks, 0);
        }
        EXPECT_EQ(f.load_amount, c.load) << "the load stays on the cart";
        TearDown();
    }
}

TEST_F(StorageCartTown, TheCartChoosesOnItsThirdTickAndOnlyWhileItsHomeNamesIt)
{
    orders(other_yard).mode[RESOURCE_CLAY] = STORAGE_ACCEPT;
    const int32_t id = make_cart(yard);
    Figure &f = figure_array[id];
    f.resource = RESOURCE_CLAY;
    f.load_amount = 400;
    tick(id);
    tick(id);
    EXPECT_EQ(f.action_state, STORAGE_CART_AT_HOME);
    tick(id);
    EXPECT_EQ(f.action_state, STORAGE_CART_DELIVERING);

    for (int16_t Building::*slot : {&Building::agent, &Building::second_agent, &Building::agent_4}) {
        SetUp();
        const int32_t named = make_cart(yard, slot);
        tick(named);
        EXPECT_EQ(figure_array[named].state, FIGURE_STATE_ALIVE);
        // With the slot cleared, the very next tick ends the cart. This is only its second tick,
        // so the check comes ahead of the choice made on the third.
        g_buildings[yard].*slot = 0;
        tick(named);
        EXPECT_EQ(figure_array[named].state, FIGURE_STATE_DEAD) << "named in no slot";
        TearDown();
    }
}

TEST_F(StorageCartTown, TheThirdCartOfAYardFetchesTheSecondNeediestGood)
{
    orders(yard).mode[RESOURCE_CLAY] = STORAGE_GET;
    orders(yard).mode[RESOURCE_STRAW] = STORAGE_GET;
    orders(other_yard).mode[RESOURCE_CLAY] = STORAGE_EMPTY;
    orders(other_yard).mode[RESOURCE_STRAW] = STORAGE_EMPTY;
    storage_yard_add_resource(CITY_PLAYER, other_yard, RESOURCE_CLAY, 800);
    storage_yard_add_resource(CITY_PLAYER, other_yard, RESOURCE_STRAW, 800);
    // The yard now holds 400 straw and no clay, which ranks clay first and straw second. The cart
    // in agent takes the first rank and the one in agent_4 the second, so the two do not chase the
    // same good.
    storage_yard_add_resource(CITY_PLAYER, yard, RESOURCE_STRAW, 400); // clay is lacked most
    const int32_t first = make_cart(yard, &Building::agent);
    const int32_t third = make_cart(yard, &Building::agent_4);
    for (int32_t id : {first, third}) {
        figure_array[id].wait_ticks = 2;
        tick(id);
    }
    EXPECT_EQ(figure_array[first].cart_kind, RESOURCE_CLAY);
    EXPECT_EQ(figure_array[third].cart_kind, RESOURCE_STRAW);
}

TEST_F(StorageCartTown, ACartTakesWhatTheSourceHoldsUpToItsLoadOfTheGood)
{
    struct Case {
        int32_t resource, held;
        bool from_granary;
        int32_t taken;
    };
    // With 800 in stock the load of the good decides: 400 of clay or wheat, but 100 of the others
    // listed. With less in stock the stock decides, so 300 clay gives 300 and 150 wheat gives 150.
    // With nothing there the cart must leave empty.
    const Case cases[] = {
        {RESOURCE_CLAY, 800, false, 400},    {RESOURCE_STONE, 800, false, 100},
        {RESOURCE_WEAPONS, 800, false, 100}, {RESOURCE_CHARIOTS, 800, false, 100},
        {RESOURCE_BRICKS, 800, false, 100},  {RESOURCE_SANDSTONE, 800, false, 100},
        {RESOURCE_GRANITE, 800, false, 100}, {RESOURCE_SPECIAL_STONE, 800, false, 100},
        {RESOURCE_CLAY, 300, false, 300},    {RESOURCE_CLAY, 0, false, 0},
        {RESOURCE_WHEAT, 150, true, 150},    {RESOURCE_WHEAT, 800, true, 400},
        {RESOURCE_WHEAT, 0, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "resource " << c.resource << " held " << c.held);
        SetUp();
        const int32_t source = c.from_granary ? other_granary : other_yard;
        if (c.from_granary)
            granary_add_food(source, c.resource, 0, c.held);
        else
            storage_yard_add_resource(CITY_PLAYER, source, c.resource, c.held);
        const int32_t id = make_cart(yard);
        Figure &f = figure_array[id];
        f.cart_kind = static_cast<uint8_t>(c.resource);
        f.destination_building = static_cast<int16_t>(source);
        f.action_state = c.from_granary ? STORAGE_CART_TAKING_AT_GRANARY : STORAGE_CART_TAKING_AT_YARD;
        // The first tick raises the counter to 4 and nothing may happen. The second raises it to 5
        // and the goods are taken.
        f.wait_ticks = 3;
        tick(id);
        EXPECT_EQ(f.load_amount, 0) << "nothing before the fifth tick";
        tick(id);
        EXPECT_EQ(f.load_amount, c.taken);
        EXPECT_EQ(f.resource, c.taken ? c.resource : 0);
        EXPECT_EQ(f.action_state, c.taken ? STORAGE_CART_GOODS_HOME : STORAGE_CART_AT_HOME);
        // The cart must hold no route when it changes its goal, so that the way home is planned
        // anew instead of following the steps that led here.
        EXPECT_EQ(f.route_slot, 0);
        TearDown();
    }
}

TEST_F(StorageCartTown, FetchedFoodGoesHomeByTheHomesKind)
{
    struct Case {
        bool granary_home;
        uint8_t taking, home_action;
    };
    // The home's kind decides the way back, not the place where the food was taken: wheat from the
    // same granary goes home as FOOD_HOME for a granary and as GOODS_HOME for a yard.
    const Case cases[] = {{true, STORAGE_CART_TAKING_AT_GRANARY, STORAGE_CART_FOOD_HOME},
                          {false, STORAGE_CART_TAKING_AT_GRANARY, STORAGE_CART_GOODS_HOME},
                          {true, STORAGE_CART_GRANARY_TAKING_AT_YARD, STORAGE_CART_FOOD_HOME},
                          {false, STORAGE_CART_TAKING_AT_YARD, STORAGE_CART_GOODS_HOME}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "taking in " << int{c.taking} << " for a " << (c.granary_home ? "granary" : "yard"));
        SetUp();
        const bool at_granary = c.taking == STORAGE_CART_TAKING_AT_GRANARY;
        const int32_t source = at_granary ? other_granary : other_yard;
        if (at_granary)
            granary_add_food(source, RESOURCE_WHEAT, 0, 800);
        else
            storage_yard_add_resource(CITY_PLAYER, source, RESOURCE_WHEAT, 800);
        const int32_t id = make_cart(c.granary_home ? granary : yard);
        Figure &f = figure_array[id];
        f.cart_kind = RESOURCE_WHEAT;
        f.destination_building = static_cast<int16_t>(source);
        f.action_state = c.taking;
        f.wait_ticks = 4;
        // A tile that differs from the x at which the home was placed, 6 or 24. Finding 7 in the
        // destination shows that it was copied from the cart's source.
        f.source_x = 7;
        f.source_y = TOWN_ROAD_Y;
        tick(id);
        EXPECT_EQ(f.action_state, c.home_action);
        EXPECT_EQ(f.destination_x, 7);
        EXPECT_EQ(f.destination_y, TOWN_ROAD_Y);
        EXPECT_EQ(f.wait_ticks, 0);
        TearDown();
    }
}

TEST_F(StorageCartTown, UnloadingWaitsFiveTicksThenTheTakerTakesTheLoad)
{
    orders(other_yard).mode[RESOURCE_CLAY] = STORAGE_ACCEPT;
    const int32_t id = make_cart(yard);
    Figure &f = figure_array[id];
    f.resource = RESOURCE_CLAY;
    f.load_amount = 400;
    f.destination_building = static_cast<int16_t>(other_yard);
    f.action_state = STORAGE_CART_UNLOADING;
    // Four ticks bring the counter to 4, and the load must still be aboard. The fifth, after the
    // loop, hands over all 400 and turns the cart homeward.
    for (int32_t t = 1; t < 5; t++)
        tick(id);
    EXPECT_EQ(f.load_amount, 400);
    EXPECT_EQ(f.action_state, STORAGE_CART_UNLOADING);
    tick(id);
    EXPECT_EQ(storage_yard_amount(other_yard, RESOURCE_CLAY), 400);
    EXPECT_EQ(f.action_state, STORAGE_CART_GOING_HOME);
    EXPECT_EQ(f.load_amount, 0);
}

TEST_F(StorageCartTown, SettlingALoadSendsTheCartHomeOnOrEndsIt)
{
    struct Case {
        const char *name;
        int32_t accepted;
        bool remove_when_done, rest_taken;
        uint8_t action;
        bool ends;
    };
    // The cart carries 400 in every case. With 400 accepted it goes home, or ends if
    // remove_when_done is set. With 300 accepted, 100 stay aboard, and the cart must live on even
    // with remove_when_done, or that rest would vanish.
    const Case cases[] = {
        {"all taken", 400, false, false, STORAGE_CART_GOING_HOME, false},
        {"all placed in its own yard", 400, true, false, 0, true},
        {"a rest another yard takes", 300, false, true, STORAGE_CART_DELIVERING, false},
        {"a rest nobody takes", 300, false, false, STORAGE_CART_AT_HOME, false},
        {"a rest of goods fetched for the own yard", 300, true, false, STORAGE_CART_AT_HOME, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.rest_taken)
            orders(other_yard).mode[RESOURCE_CLAY] = STORAGE_ACCEPT;
        const int32_t id = make_cart(yard);
        Figure &f = figure_array[id];
        f.resource = RESOURCE_CLAY;
        f.load_amount = 400;
        f.wait_ticks = 6;
        f.source_x = 7;
        // The third argument is the road network under the cart, which limits the search for
        // another taker of the rest to places it can reach by road.
        storage_cart_unloaded(c.accepted, id, road_network_grid[f.grid_offset], c.remove_when_done);
        EXPECT_EQ(f.state, c.ends ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        EXPECT_EQ(f.wait_ticks, 0);
        if (!c.ends) {
            EXPECT_EQ(f.action_state, c.action);
            EXPECT_EQ(f.load_amount, 400 - c.accepted);
        }
        if (c.action == STORAGE_CART_GOING_HOME) {
            EXPECT_EQ(f.destination_x, 7);
        }
        if (c.action == STORAGE_CART_AT_HOME) {
            // The reason for waiting is recorded on the cart whenever a rest finds no taker.
            EXPECT_EQ(f.risk_seen, CART_WAIT_GRANARIES_REFUSED);
        }
        TearDown();
    }
}

TEST_F(StorageCartTown, EachWalkArrivesReplansWhenBlockedAndEndsWithoutARoute)
{
    struct Case {
        uint8_t action, on_arrival;
        bool ends_on_arrival;
    };
    const Case cases[] = {
        {STORAGE_CART_DELIVERING, STORAGE_CART_UNLOADING, false},
        {STORAGE_CART_GOING_HOME, 0, true},
        {STORAGE_CART_TO_YARD, STORAGE_CART_TAKING_AT_YARD, false},
        {STORAGE_CART_TO_GRANARY, STORAGE_CART_TAKING_AT_GRANARY, false},
        {STORAGE_CART_GRANARY_TO_YARD, STORAGE_CART_GRANARY_TAKING_AT_YARD, false},
    };
    for (const Case &c : cases) {
        // The three ways a walk can end: 8 on arrival, 9 when the next tile is blocked, 10 when no
        // route exists.
        for (uint8_t end : {8, 9, 10}) {
            SCOPED_TRACE(testing::Message() << "action " << int{c.action} << " direction " << int{end});
            SetUp();
            const int32_t id = make_cart(yard);
            Figure &f = figure_array[id];
            f.action_state = c.action;
            f.wait_ticks = 3;
            end_walk_with(id, end);
            tick(id);
            // Confirms that the prepared state really produced the intended end. Without this, the
            // checks below could pass for a walk that ended in another way.
            ASSERT_EQ(f.direction, end);
            if (end == FIGURE_DIRECTION_ARRIVED) {
                EXPECT_EQ(f.state, c.ends_on_arrival ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
                if (!c.ends_on_arrival) {
                    EXPECT_EQ(f.action_state, c.on_arrival);
                }
            } else if (end == FIGURE_DIRECTION_BLOCKED) {
                EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
                EXPECT_EQ(f.action_state, c.action);
                // Only the route is dropped. The action stays the same, so the cart keeps its goal
                // and looks for another way on a later tick.
                EXPECT_EQ(f.route_slot, 0) << "the route is planned again";
            } else {
                EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
            }
            TearDown();
        }
    }
}

TEST_F(StorageCartTown, FetchingFromAYardKeepsToRoadsWherePossible)
{
    for (uint8_t action : {STORAGE_CART_TO_YARD, STORAGE_CART_TAKING_AT_YARD, STORAGE_CART_GOODS_HOME,
                           STORAGE_CART_DELIVERING, STORAGE_CART_TO_GRANARY}) {
        SCOPED_TRACE(int{action});
        SetUp();
        const int32_t id = make_cart(yard);
        Figure &f = figure_array[id];
        f.action_state = action;
        f.destination_building = static_cast<int16_t>(other_yard);
        f.cart_kind = RESOURCE_CLAY;
        tick(id);
        // Three states may leave the road where they must: going to a yard, taking there, and
        // bringing goods home. Delivering and going to a granary stay strictly on roads.
        const bool fetching = action == STORAGE_CART_TO_YARD || action == STORAGE_CART_TAKING_AT_YARD ||
                              action == STORAGE_CART_GOODS_HOME;
        EXPECT_EQ(f.terrain_usage, fetching ? TERRAIN_USAGE_PREFER_ROADS : TERRAIN_USAGE_ROADS);
        TearDown();
    }
}

TEST_F(StorageCartTown, AQueuedCartAsksAfter101TicksWhetherTheFerryStillHoldsIt)
{
    const int32_t id = make_cart(yard);
    Figure &f = figure_array[id];
    f.action_state = FIGURE_ACTION_FERRY_QUEUE;
    // The first tick brings the counter to 100 and the cart keeps waiting. The second brings it to
    // 101, the check runs, and since the test put the cart in no ferry's queue it returns to its
    // choosing state with the counter at 0.
    f.wait_ticks = 99;
    f.anim_frame = 4;
    tick(id);
    EXPECT_EQ(f.action_state, FIGURE_ACTION_FERRY_QUEUE);
    EXPECT_EQ(f.anim_frame, 0);
    tick(id);
    EXPECT_EQ(f.wait_ticks, 0);
    EXPECT_EQ(f.action_state, STORAGE_CART_AT_HOME);
}

} // namespace
