// The goods cart: its choice of a taker for its load (a workshop with room, then a storage yard, then a
// granary, each as its orders, stock and staff allow), its walk there and home, unloading, the rest of a
// partly taken load, and its picture.
#include "figure/figure_action.h"
#include "figure/figure_cart.h"
#include "figure/figure_handlers.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "map/building_setup.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/route_pool.h"
#include "sim/building_model.h"
#include "sim/farm.h"
#include "sim/model_files.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"
#include "tests/support/distinct_sprite_groups.h"
#include "tests/support/flood_phase.h"
#include "tests/support/goods_town.h"

#include <cstring>

namespace
{

// Builds a small road town and steers one goods cart through it, calling the search, picture,
// unloading and tick functions directly and reading the outcome from the figure record. A base
// fixture makes the takers with their storage orders closed, so a test opens just what it needs; a
// derived fixture adds a home, a one-tick driver and hand-made routes. Buildings, figures,
// terrain, land routing and the route pool are global, so the order of setup matters: terrain and
// buildings first, then land routing, then the cart. Table tests rebuild the town for a row by
// calling the fixture's setup again.
constexpr int32_t ROAD_Y = 27;

// A road from x 5 to 45 with a potter, a storage yard and a granary south of it; a cart at its west end.
class CartDestinationTest : public SimStateTest
{
  protected:
    // Also called by hand from the table loops, so it starts by clearing figures and map and gives
    // the four ids new values. A reference or id taken before such a call should not be used after
    // it.
    void SetUp() override
    {
        SimStateTest::SetUp();
        figures_clear_all();
        map_fixture_new(MAP_CLASS_56);
        // With the whole table at zero, the three staff numbers below are the ones that count. The
        // staff loop later copies them into the buildings, which makes the granary, for instance,
        // fully staffed with 10 of 10.
        std::memset(g_building_models, 0, sizeof g_building_models);
        g_building_models[BUILD_WAREHOUSE].laborers = 6;
        g_building_models[BUILD_GRANARY].laborers = 10;
        g_building_models[BUILD_POTTERY_WORKSHOP].laborers = 8;
        // The road runs along y 27 and the takers are placed at y 28, so they touch it. The bit is
        // ORed in to keep whatever else the new map holds on those tiles.
        for (int32_t x = 5; x <= 45; x++)
            terrain_grid[map_grid_offset(x, ROAD_Y)] |= TERRAIN_ROAD;
        potter = goods_town_building(BUILD_POTTERY_WORKSHOP, 10, ROAD_Y + 1);
        yard = goods_town_storage_yard(20, ROAD_Y + 1);
        granary = goods_town_building(BUILD_GRANARY, 30, ROAD_Y + 1);
        // An id of 0 means that a building could not be made. The ids are used as array indexes
        // right below, so setup stops here in that case.
        ASSERT_TRUE(potter && yard && granary);
        // Full staff keeps staffing out of the choice of a taker. A test that wants a refusal for
        // lack of staff lowers the granary to 9 of its 10.
        for (int32_t id : {potter, yard, granary}) {
            Building &b = g_buildings[id];
            b.employees = static_cast<int16_t>(building_model_get(b.type).laborers);
            b.storage_flag = 1;
            b.rome = 1;
        }
        // Has to come after the loop above: the yard consists of more than one building record,
        // and its spaces are brought into line with the staff and flags that the yard has just
        // been given.
        goods_town_yard_spaces_follow(yard);
        g_buildings[granary].granary.stock[0] = STORAGE_YARD_CAPACITY;
        // Both stores begin by refusing every resource, with limits at full capacity. Changing one
        // mode entry is then enough to open a store for one resource, and the limits do not get in
        // the way.
        for (int32_t id : {yard, granary}) {
            StorageRecord &s = *storage_record_get(g_buildings[id].storage_record);
            for (int32_t r = 0; r < STORAGE_RESOURCE_SLOTS; r++) {
                s.mode[r] = STORAGE_REFUSE;
                s.accept_limit[r] = s.get_limit[r] = STORAGE_YARD_CAPACITY;
            }
        }
        // Land routing is worked out from terrain and buildings, so it must follow them. Tests
        // that want a special tile under the cart write to land_routing_grid after this, otherwise
        // their value would be lost here.
        map_routing_update_land_all();
        cart = figure_create(CITY_PLAYER, FIG_CART, 5, ROAD_Y, 0);
        ASSERT_NE(cart, 0);
    }
    // The model table outlives the test, so it is zeroed here together with the figures before the
    // base class cleans up. Staff numbers set for this town would otherwise reach tests that run
    // later.
    void TearDown() override
    {
        figures_clear_all();
        std::memset(g_building_models, 0, sizeof g_building_models);
        SimStateTest::TearDown();
    }

    int32_t potter = 0, yard = 0, granary = 0, cart = 0;
};

// The rows fix the order of choice. Clay goes to the potter at stock 0; at stock 1000 the potter
// is passed over and the yard is next, provided its mode is accept or get. Wheat has no workshop
// here, so it tries the yard and then the granary.
TEST_F(CartDestinationTest, TheLoadGoesToTheFirstKindOfTakerThatHasRoomForIt)
{
    // The values are indexes into the expected array further down (0, potter, yard, granary), so
    // the two lists must keep the same order.
    enum Taker { NONE, POTTER, YARD, GRANARY };
    struct Case {
        const char *name;
        int32_t resource;
        int16_t potter_stock;
        uint8_t yard_mode, granary_mode;
        // The second flag marks the resource as stockpiled by the city. The last row shows that
        // this does not keep wheat away from a granary that accepts it.
        bool granary_short_staffed, stockpiled;
        Taker taker;
    };
    // The granary accepts clay by its orders in all the clay rows. The NONE results with a
    // refusing or emptying yard therefore show that a granary is no taker for clay, not that it
    // was closed.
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
        // The model asks for 10 workers, so 9 is the smallest shortage, and it is enough for the
        // granary to be passed over.
        if (c.granary_short_staffed)
            g_buildings[granary].employees = 9;
        city_current().goods_stockpiled[c.resource] = c.stockpiled ? 1 : 0;
        Figure &f = figure_array[cart];
        f.resource = static_cast<uint8_t>(c.resource);
        f.load_amount = RESOURCE_LOAD;

        const int32_t found = cart_find_destination(cart, 0);
        const int32_t expected[] = {0, potter, yard, granary};
        // For a yard the search may return one of its parts, so the id is traced back to the main
        // building before it is compared. The result 0, no taker, is kept out of that lookup.
        EXPECT_EQ(found ? building_main_part(found) : 0, expected[c.taker]);
        if (found) {
            // The search also writes its answer into the cart. The raw id is compared here, so for
            // a yard the cart keeps the part that was found and not the main building.
            EXPECT_EQ(f.destination_building, found);
            EXPECT_EQ(cart_action_for_destination(found), c.taker == POTTER ? CART_ACTION_TO_WORKSHOP
                                                          : c.taker == YARD ? CART_ACTION_TO_STORAGE_YARD
                                                                            : CART_ACTION_TO_GRANARY);
        }
        TearDown();
    }
}

// The cart on the road with a home that names it, one tick of its handler at a time.
class CartTest : public CartDestinationTest
{
  protected:
    // Adds a clay pit north of the road and ties it to the cart in both directions: the pit's
    // agent names the cart and the cart's home names the pit. A cart at home whose home does not
    // name it is ended on its next tick, so both links are needed before a test can tick.
    void SetUp() override
    {
        CartDestinationTest::SetUp();
        home = goods_town_building(BUILD_CLAY_PIT, 6, ROAD_Y - 3);
        ASSERT_NE(home, 0);
        g_buildings[home].agent = static_cast<int16_t>(cart);
        Figure &f = figure_array[cart];
        f.home_building = static_cast<int16_t>(home);
        f.resource = RESOURCE_CLAY;
        f.load_amount = RESOURCE_LOAD;
        f.action_state = CART_ACTION_AT_HOME;
        kept_speed = g_figure_type_properties[FIG_CART].speed_class;
        g_figure_type_properties[FIG_CART].speed_class = 6; // one sub-step a tick
    }
    void TearDown() override
    {
        g_figure_type_properties[FIG_CART].speed_class = kept_speed;
        CartDestinationTest::TearDown();
    }

    Figure &cart_figure()
    {
        return figure_array[cart];
    }
    // The handler takes no argument and works on current_figure_id, so that global is set for the
    // call. It is moved to MAX_FIGURES afterwards, so the cart does not stay the current figure
    // between ticks.
    void tick()
    {
        current_figure_id = cart;
        figure_cart_action();
        current_figure_id = MAX_FIGURES;
    }
    // A route of the given steps from the cart's tile, the cart one sub-step before the tile centre.
    void give_route(std::initializer_list<uint8_t> steps)
    {
        Figure &f = cart_figure();
        int32_t slot = 0;
        ASSERT_TRUE(route_slot_alloc(cart, &slot));
        int32_t n = 0;
        for (uint8_t s : steps)
            route_pool_steps(slot)[n++] = s;
        // The link is kept on both sides: the figure holds the slot number and the pool's owner
        // entry holds the figure. A route_slot of 0 means no route, which is what the tests look
        // for after a route has been given back.
        f.route_slot = static_cast<int16_t>(slot);
        f.route_length = static_cast<int16_t>(n);
        f.route_index = 0;
        route_pool_owners[slot] = static_cast<int16_t>(cart);
        // From 14 a single tick reaches the tile centre, where the next step is taken or the walk
        // ends. One call of the handler is therefore enough to see the result.
        f.tile_progress = 14;
    }

    int32_t home = 0;
    uint8_t kept_speed = 0;
};

// The load picks one of three pictures: 1 to 200 frame 0, 201 to 400 frame 8, above 400 frame 16.
// The steps are eight wide because cart_place_image later adds the facing, 0 to 7, to the
// picture's number.
TEST_F(CartTest, TheCartPictureShowsTheLoadByResourceAndAmount)
{
    // Under this helper an image id splits into group and frame by 1000. Wheat at load 201 must
    // give 117008, that is group 117 and frame 8.
    DistinctSpriteGroups groups;
    // Resources 27 and 31 share group 116 with the empty carts, yet their load still moves the
    // frame: 27 at 300 gives frame 8. An empty cart looks at its kind just when the resource is 0,
    // so wheat with kind stone stays at frame 0 while resource 0 with kind stone gives 8.
    struct Case {
        int32_t resource, load, kind;
        int32_t group, frame;
    };
    // clang-format off
    const Case cases[] = {
        {RESOURCE_WHEAT, 1, 0, 117, 0},       {RESOURCE_WHEAT, 200, 0, 117, 0},
        {RESOURCE_WHEAT, 201, 0, 117, 8},     {RESOURCE_WHEAT, 400, 0, 117, 8},
        {RESOURCE_WHEAT, 401, 0, 117, 16},    {RESOURCE_CLAY, 300, 0, 127, 8},
        {RESOURCE_GRANITE, 100, 0, 142, 0},   {27, 300, 0, 116, 8},
        {RESOURCE_CHARIOTS, 300, 0, 144, 8},  {RESOURCE_COPPER, 300, 0, 146, 8},
        {RESOURCE_SANDSTONE, 100, 0, 147, 0}, {31, 100, 0, 116, 0},
        // The sled goods show one load picture whatever the amount.
        {RESOURCE_BRICKS, 401, 0, 128, 0},    {RESOURCE_STONE, 401, 0, 140, 0},
        {RESOURCE_SPECIAL_STONE, 401, 0, 141, 0}, {RESOURCE_GRANITE, 401, 0, 142, 0},
        {RESOURCE_SANDSTONE, 401, 0, 147, 0},
        // Empty: the second empty picture for the sled goods, by resource, else by the cart's kind.
        {RESOURCE_WHEAT, 0, 0, 116, 0},       {RESOURCE_BRICKS, 0, 0, 116, 8},
        {RESOURCE_SANDSTONE, 0, RESOURCE_WHEAT, 116, 8}, {RESOURCE_WHEAT, 0, RESOURCE_STONE, 116, 0},
        {0, 0, RESOURCE_STONE, 116, 8},       {0, 0, RESOURCE_SPECIAL_STONE, 116, 8},
        {0, 0, RESOURCE_GRANITE, 116, 8},     {0, 0, RESOURCE_CLAY, 116, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "resource " << c.resource << " load " << c.load << " kind " << c.kind);
        Figure &f = cart_figure();
        f.resource = static_cast<uint8_t>(c.resource);
        f.load_amount = static_cast<int16_t>(c.load);
        f.cart_kind = static_cast<uint8_t>(c.kind);
        cart_set_cart_image(cart);
        EXPECT_EQ(f.cart_image_id / 1000, c.group);
        EXPECT_EQ(f.cart_image_id % 1000, c.frame);
    }
}

TEST_F(CartTest, TheCartGoesBesideItsPusherAndASledAheadOfIt)
{
    // Offsets in x and y from the pusher, indexed by facing 0 to 7. The sled uses the same table,
    // read from the opposite side.
    const int8_t beside[8][2] = {{13, -7}, {18, -1},  {12, 7},   {0, 11},
                                 {-13, 6}, {-18, -1}, {-13, -7}, {0, -12}};
    for (int32_t resource : {RESOURCE_CLAY, RESOURCE_STONE}) {
        for (int32_t facing = 0; facing < 8; facing++) {
            SCOPED_TRACE(testing::Message() << "resource " << resource << " facing " << facing);
            Figure &f = cart_figure();
            f.resource = static_cast<uint8_t>(resource);
            // A base well away from 0, so that the facing added by the call can be read off
            // directly: facing 3 must give 5003. It is set again in each pass because the call
            // changes it.
            f.cart_image_id = 5000;
            cart_place_image(f, facing);
            EXPECT_EQ(f.cart_image_id, 5000 + facing);
            // Stone travels on a sled, which takes the offset of the opposite facing. For facing 1
            // that is entry (1 + 4) % 8 = 5, so (-18, -1) instead of (18, -1).
            const int32_t side = resource == RESOURCE_STONE ? (facing + 4) % 8 : facing;
            EXPECT_EQ(f.draw_offset_x, beside[side][0]);
            EXPECT_EQ(f.draw_offset_y, beside[side][1]);
        }
    }
}

// Each row changes one thing: the land under the cart, the state of its home, or the slot of the
// home that names it. Road, rough ground and a staffed ferry path keep the cart; open land, a
// blocked tile and an idle ferry path end it.
TEST_F(CartTest, AtHomeTheCartNeedsARoadAndAHomeThatNamesIt)
{
    struct Case {
        const char *name;
        uint8_t land;
        uint8_t home_state;
        int slot; // 0 walker slot, 1 second walker slot, 2 neither
        bool ends;
    };
    const Case cases[] = {
        {"on a road", LAND_ROUTE_ROAD, BUILDING_STATE_IN_USE, 0, false},
        {"on a staffed ferry path", LAND_ROUTE_FERRY_STAFFED, BUILDING_STATE_IN_USE, 0, false},
        {"on rough ground", LAND_ROUTE_ROUGH, BUILDING_STATE_IN_USE, 0, false},
        {"on an idle ferry path", LAND_ROUTE_FERRY_IDLE, BUILDING_STATE_IN_USE, 0, true},
        {"off the road", LAND_ROUTE_OPEN, BUILDING_STATE_IN_USE, 0, true},
        {"on a blocked tile", LAND_ROUTE_BLOCKED, BUILDING_STATE_IN_USE, 0, true},
        {"named in the second slot", LAND_ROUTE_ROAD, BUILDING_STATE_IN_USE, 1, false},
        {"named in neither slot", LAND_ROUTE_ROAD, BUILDING_STATE_IN_USE, 2, true},
        {"its home gone", LAND_ROUTE_ROAD, BUILDING_STATE_REMOVE, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Building &h = g_buildings[home];
        h.state = c.home_state;
        // Both slots are written in each row, so slot 2 leaves them both at 0 and slot 1 proves
        // that the second one is enough by itself.
        h.agent = static_cast<int16_t>(c.slot == 0 ? cart : 0);
        h.agent_4 = static_cast<int16_t>(c.slot == 1 ? cart : 0);
        // Written after SetUp, which recomputes land routing, so the handler sees the row's value.
        land_routing_grid[cart_figure().grid_offset] = c.land;
        tick();
        EXPECT_EQ(cart_figure().state, c.ends ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        TearDown();
    }
}

// The wait counter rises by one a tick and the search starts when it passes 30. After 30 ticks the
// cart is still at home with the counter at 30; the 31st tick resets it and sends the cart off.
TEST_F(CartTest, TheCartWaits31TicksAtHomeBeforeItLooksForATaker)
{
    Figure &f = cart_figure();
    for (int32_t t = 1; t <= 30; t++)
        tick();
    EXPECT_EQ(f.action_state, CART_ACTION_AT_HOME);
    EXPECT_EQ(f.wait_ticks, 30);
    tick();
    EXPECT_EQ(f.action_state, CART_ACTION_TO_WORKSHOP) << "clay goes to the potter";
    EXPECT_EQ(f.destination_building, potter);
    // The search leaves the tile to walk to in a global, and the cart copies it as its goal. The
    // global holds the latest search only, so it is compared straight after the tick.
    EXPECT_EQ(f.destination_x, search_result_tile.x);
    EXPECT_EQ(f.destination_y, search_result_tile.y);
    EXPECT_EQ(f.wait_ticks, 0);
    EXPECT_EQ(f.anim_frame, 0);
}

TEST_F(CartTest, ACartWithoutATakerSaysWhyItWaits)
{
    struct Case {
        const char *name;
        int32_t resource;
        bool granary_short_staffed;
        uint8_t reason;
    };
    const Case cases[] = {
        {"nobody takes bricks", RESOURCE_BRICKS, false, CART_WAIT_NO_TAKER},
        {"a granary short of staff refused the wheat", RESOURCE_WHEAT, true, CART_WAIT_GRANARIES_REFUSED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Wheat is open at the granary in both rows. In the second row the shortage of staff is
        // then the sole reason for the refusal; bricks find no taker anyway, as every store still
        // refuses them.
        storage_record_get(g_buildings[granary].storage_record)->mode[RESOURCE_WHEAT] = STORAGE_ACCEPT;
        if (c.granary_short_staffed)
            g_buildings[granary].employees = 9;
        Figure &f = cart_figure();
        f.resource = static_cast<uint8_t>(c.resource);
        // Starting at 30 makes the next tick the 31st, the one that searches, without running the
        // whole wait.
        f.wait_ticks = 30;
        tick();
        EXPECT_EQ(f.action_state, CART_ACTION_AT_HOME);
        // A cart keeps the reason for its waiting in risk_seen; the field has no separate name for
        // this use.
        EXPECT_EQ(f.risk_seen, c.reason);
        EXPECT_EQ(f.wait_ticks, 0) << "it tries again after another 31 ticks";
        TearDown();
    }
}

TEST_F(CartTest, AWalkEndsInUnloadingReplanningOrTheCartsEnd)
{
    // UNLOAD goes on to the unloading action. CHOOSE_AGAIN returns to the action at home, from
    // where a new taker is searched. KEEP_ROUTE_FREED stays in the walking action and merely gives
    // up the route, so a new one can be made. ENDS marks the cart dead.
    enum Outcome { UNLOAD, CHOOSE_AGAIN, KEEP_ROUTE_FREED, ENDS };
    struct Case {
        const char *name;
        uint8_t action;
        uint8_t end_direction; // how the move ends: 8 arrived, 9 blocked, 10 no route
        uint8_t land_under_cart;
        Outcome outcome;
        uint8_t unload_action;
    };
    // Being blocked does not end a cart, but having no route does, except on the way to a granary.
    // Rough ground under the cart turns choosing again into keeping the present goal.
    const Case cases[] = {
        {"arrived at a yard", CART_ACTION_TO_STORAGE_YARD, 8, LAND_ROUTE_ROAD, UNLOAD, 12},
        {"arrived at a granary", CART_ACTION_TO_GRANARY, 8, LAND_ROUTE_ROAD, UNLOAD, 13},
        {"arrived at a workshop", CART_ACTION_TO_WORKSHOP, 8, LAND_ROUTE_ROAD, UNLOAD, 14},
        {"arrived at the barracks", CART_ACTION_TO_BARRACKS, 8, LAND_ROUTE_ROAD, UNLOAD, 17},
        {"blocked on the way to a yard", CART_ACTION_TO_STORAGE_YARD, 9, LAND_ROUTE_ROAD, CHOOSE_AGAIN, 0},
        {"blocked on the way to a workshop", CART_ACTION_TO_WORKSHOP, 9, LAND_ROUTE_ROAD, CHOOSE_AGAIN, 0},
        {"blocked on rough ground", CART_ACTION_TO_WORKSHOP, 9, LAND_ROUTE_ROUGH, KEEP_ROUTE_FREED, 0},
        {"no route to a granary", CART_ACTION_TO_GRANARY, 10, LAND_ROUTE_ROAD, CHOOSE_AGAIN, 0},
        {"no route to a granary on rough ground", CART_ACTION_TO_GRANARY, 10, LAND_ROUTE_ROUGH,
         KEEP_ROUTE_FREED, 0},
        {"no route to a yard", CART_ACTION_TO_STORAGE_YARD, 10, LAND_ROUTE_ROAD, ENDS, 0},
        {"no route to a workshop", CART_ACTION_TO_WORKSHOP, 10, LAND_ROUTE_ROAD, ENDS, 0},
        {"no route to the barracks", CART_ACTION_TO_BARRACKS, 10, LAND_ROUTE_ROAD, ENDS, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Taken after SetUp, because that call creates the cart anew and its id may differ.
        Figure &f = cart_figure();
        f.action_state = c.action;
        // The workshop and barracks rows borrow the yard as their goal. What happens at the end of
        // the walk is decided by the action, so the kind of building does not matter to them.
        f.destination_building = static_cast<int16_t>(c.action == CART_ACTION_TO_GRANARY ? granary : yard);
        // Any value but 0 would do: the checks for 0 below then prove that the handler reset the
        // counter.
        f.wait_ticks = 7;
        if (c.end_direction == 8) {
            f.destination_x = f.tile_x;
            f.destination_y = f.tile_y;
            f.tile_progress = 14;
        } else if (c.end_direction == 9) {
            give_route({DIR_SOUTH}); // a building south of the road
            // The tile one grid row south becomes a plain building after the route was laid, so
            // the stored step now leads into an obstacle. The move reports 9 instead of entering
            // it.
            terrain_grid[f.grid_offset + MAP_GRID_SIZE] = TERRAIN_BUILDING;
        } else {
            f.destination_x = 5;
            f.destination_y = ROAD_Y + 10; // off the roads
            f.tile_progress = 14;
        }
        land_routing_grid[f.grid_offset] = c.land_under_cart;
        tick();
        // The direction field also carries the result of a move: 0 to 7 are facings, 8 to 10 the
        // three endings. If the row did not bring about its own ending, the checks below would
        // mean nothing, so the test stops.
        ASSERT_EQ(f.direction, c.end_direction);
        switch (c.outcome) {
        case UNLOAD:
            EXPECT_EQ(f.action_state, c.unload_action);
            EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
            break;
        case CHOOSE_AGAIN:
            EXPECT_EQ(f.action_state, CART_ACTION_AT_HOME);
            EXPECT_EQ(f.route_slot, 0);
            EXPECT_EQ(f.wait_ticks, 0);
            EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
            break;
        case KEEP_ROUTE_FREED:
            EXPECT_EQ(f.action_state, c.action);
            EXPECT_EQ(f.route_slot, 0);
            EXPECT_EQ(f.wait_ticks, 0);
            EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
            break;
        case ENDS:
            EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
            break;
        }
        TearDown();
    }
}

// All four rows aim at the same removed yard and differ only in the action. Carts bound for a yard
// or granary end at once, while those bound for a workshop or the barracks walk on.
TEST_F(CartTest, ACartBoundForARemovedYardOrGranaryEnds)
{
    struct Case {
        uint8_t action;
        bool ends;
    };
    const Case cases[] = {{CART_ACTION_TO_STORAGE_YARD, true},
                          {CART_ACTION_TO_GRANARY, true},
                          {CART_ACTION_TO_WORKSHOP, false},
                          {CART_ACTION_TO_BARRACKS, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        SetUp();
        Figure &f = cart_figure();
        f.action_state = c.action;
        f.destination_building = static_cast<int16_t>(yard);
        g_buildings[yard].state = BUILDING_STATE_REMOVE;
        // Two steps keep the cart under way during the tick, so an arrival or a missing route
        // cannot be what ends it.
        give_route({DIR_EAST, DIR_EAST});
        tick();
        EXPECT_EQ(f.state, c.ends ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        TearDown();
    }
}

TEST_F(CartTest, UnloadingTakesElevenTicksAtAYardAndSixElsewhere)
{
    struct Case {
        uint8_t action;
        int32_t ticks;
    };
    const Case cases[] = {{CART_ACTION_UNLOAD_STORAGE_YARD, 11},
                          {CART_ACTION_UNLOAD_GRANARY, 6},
                          {CART_ACTION_UNLOAD_WORKSHOP, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        SetUp();
        // Both orders are opened in every row, so the taker accepts the load in full and the time
        // is the only thing that varies.
        storage_record_get(g_buildings[yard].storage_record)->mode[RESOURCE_CLAY] = STORAGE_ACCEPT;
        storage_record_get(g_buildings[granary].storage_record)->mode[RESOURCE_WHEAT] = STORAGE_ACCEPT;
        Figure &f = cart_figure();
        f.action_state = c.action;
        // A granary does not take clay, which is the fixture's load, so this row has to carry
        // wheat.
        if (c.action == CART_ACTION_UNLOAD_GRANARY)
            f.resource = RESOURCE_WHEAT;
        f.destination_building = static_cast<int16_t>(c.action == CART_ACTION_UNLOAD_STORAGE_YARD ? yard
                                                      : c.action == CART_ACTION_UNLOAD_GRANARY    ? granary
                                                                                                  : potter);
        // Runs one tick fewer than the row states. The load must still be untouched here, which
        // pins the handover to exactly the next tick.
        for (int32_t t = 1; t < c.ticks; t++)
            tick();
        EXPECT_EQ(f.action_state, c.action);
        EXPECT_EQ(f.load_amount, RESOURCE_LOAD);
        tick();
        EXPECT_EQ(f.action_state, CART_ACTION_GOING_HOME) << "the taker took the whole load";
        EXPECT_EQ(f.load_amount, 0);
        EXPECT_EQ(f.destination_x, f.source_x);
        EXPECT_EQ(f.destination_y, f.source_y);
        EXPECT_EQ(f.wait_ticks, 0);
        TearDown();
    }
}

// The granary takes 200 of 300 and the remaining 100 need another taker. The granary's wheat order
// is still closed from setup, so the search cannot return to it: the yard takes the rest, or the
// cart waits at home.
TEST_F(CartTest, APartlyAcceptedLoadGoesOnToTheNextTakerOrWaitsAtHome)
{
    for (bool yard_takes_wheat : {true, false}) {
        SCOPED_TRACE(yard_takes_wheat);
        SetUp();
        storage_record_get(g_buildings[yard].storage_record)->mode[RESOURCE_WHEAT] =
            yard_takes_wheat ? STORAGE_ACCEPT : STORAGE_REFUSE;
        Building &g = g_buildings[granary];
        Figure &f = cart_figure();
        f.resource = RESOURCE_WHEAT;
        f.load_amount = 300;
        cart_book_delivery(f, granary);
        ASSERT_EQ(g.deliveries, 1);
        ASSERT_EQ(g.deliveries_2, 300);
        f.wait_ticks = 9;
        cart_unloaded(200, cart, 0);
        // The whole booking of 300 goes, not just the 200 delivered. If 100 stayed booked, the
        // granary would go on counting goods that are now bound elsewhere.
        EXPECT_EQ(g.deliveries, 0) << "the granary's booking is released";
        EXPECT_EQ(g.deliveries_2, 0);
        EXPECT_EQ(f.load_amount, 100);
        EXPECT_EQ(f.wait_ticks, 0);
        if (yard_takes_wheat) {
            EXPECT_EQ(f.action_state, CART_ACTION_TO_STORAGE_YARD);
            EXPECT_EQ(building_main_part(f.destination_building), yard);
            EXPECT_EQ(f.destination_x, search_result_tile.x);
        } else {
            EXPECT_EQ(f.action_state, CART_ACTION_AT_HOME);
        }
        TearDown();
    }
}

TEST_F(CartTest, ACartGoingHomeToAFloodplainFarmVanishesWhileTheFloodComes)
{
    struct Case {
        int32_t phase;
        bool on_floodplain;
        bool vanishes;
    };
    // In phases 1 to 3 a cart whose farm lies on the flood plain vanishes; in 5 and 6 it walks on.
    // The last row repeats phase 2 with a farm on dry land, so the phase alone is not the cause.
    const Case cases[] = {{1, true, true},  {2, true, true},  {3, true, true},
                          {5, true, false}, {6, true, false}, {2, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "phase " << c.phase << (c.on_floodplain ? " on" : " off") << " the flood plain");
        SetUp();
        // The nine tiles under the farm must be flood plain before it is placed there, since the
        // placement below asks for that terrain.
        for (int32_t y = 40; y < 43; y++)
            for (int32_t x = 30; x < 33; x++)
                terrain_grid[map_grid_offset(x, y)] = TERRAIN_FLOODPLAIN;
        const int32_t farm = c.on_floodplain
                                 ? goods_town_building(BUILD_WHEAT_FARM, 30, 40, TERRAIN_FLOODPLAIN)
                                 : goods_town_building(BUILD_WHEAT_FARM, 36, 20);
        ASSERT_NE(farm, 0);
        flood_put_in_phase(c.phase);
        // Checks the premises of the row, the phase and the farm's position, so that a failure in
        // the preparation is not mistaken for one in the cart.
        ASSERT_EQ(flood_phase(), c.phase);
        ASSERT_EQ(farm_is_on_floodplain(farm), c.on_floodplain);
        Figure &f = cart_figure();
        f.home_building = static_cast<int16_t>(farm);
        f.action_state = CART_ACTION_GOING_HOME;
        f.load_amount = 0;
        give_route({DIR_EAST, DIR_EAST});
        tick();
        EXPECT_EQ(f.state, c.vanishes ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        if (c.vanishes) {
            EXPECT_EQ(f.route_slot, 0);
        }
        TearDown();
    }
}

// On the way home the rules are simpler than on a delivery: arrival and a missing route both end
// the cart, and a blocked step just frees the route so that it can plan again.
TEST_F(CartTest, GoingHomeEndsOnArrivalOrWithoutARouteAndReplansWhenBlocked)
{
    for (uint8_t end : {8, 9, 10}) {
        SCOPED_TRACE(static_cast<int>(end));
        SetUp();
        Figure &f = cart_figure();
        f.action_state = CART_ACTION_GOING_HOME;
        f.load_amount = 0;
        if (end == 8) {
            f.destination_x = f.tile_x;
            f.destination_y = f.tile_y;
            f.tile_progress = 14;
        } else if (end == 9) {
            give_route({DIR_SOUTH});
            terrain_grid[f.grid_offset + MAP_GRID_SIZE] = TERRAIN_BUILDING;
        } else {
            f.destination_x = 5;
            f.destination_y = ROAD_Y + 10;
            f.tile_progress = 14;
        }
        tick();
        ASSERT_EQ(f.direction, end);
        EXPECT_EQ(f.state, end == 9 ? FIGURE_STATE_ALIVE : FIGURE_STATE_DEAD);
        if (end == 9) {
            EXPECT_EQ(f.route_slot, 0);
        }
        TearDown();
    }
}

// The counter passes 100 on the second tick: 99 becomes 100 and the cart stays queued, then it is
// reset and the queue is asked. No ferry holds this cart, so it starts again at home.
TEST_F(CartTest, AQueuedCartAsksAfter101TicksWhetherTheFerryStillHoldsIt)
{
    Figure &f = cart_figure();
    f.action_state = FIGURE_ACTION_FERRY_QUEUE;
    f.wait_ticks = 99;
    f.anim_frame = 5;
    tick();
    EXPECT_EQ(f.action_state, FIGURE_ACTION_FERRY_QUEUE);
    EXPECT_EQ(f.wait_ticks, 100);
    EXPECT_EQ(f.anim_frame, 0);
    tick();
    EXPECT_EQ(f.wait_ticks, 0);
    EXPECT_EQ(f.action_state, CART_ACTION_AT_HOME) << "no queue holds it";
}

TEST_F(CartTest, OnAFerryTheCartIsNotDrawnAndAnUnknownActionStartsAgainAtHome)
{
    DistinctSpriteGroups groups;
    Figure &f = cart_figure();
    f.action_state = FIGURE_ACTION_ON_FERRY;
    tick();
    EXPECT_EQ(f.image_id, 0);
    EXPECT_EQ(f.cart_image_id, 0);
    // An action number the cart has no rule for. The same tick puts it back at home and gives it a
    // pusher's picture again, after the ferry had set both pictures to 0.
    f.action_state = 3;
    tick();
    EXPECT_EQ(f.action_state, CART_ACTION_AT_HOME);
    EXPECT_EQ(f.image_id / 1000, WALKER_GROUP_CART_PUSHER);
}

} // namespace
