// Natives walk from their hut to a free tile by the chief's hut and back, and only that; a native whose hut
// no longer names it, or on a flooded field, is gone; a bedouin whose formation became a herd is gone. The
// chief's trade donkeys buy what the city exports at its storage yards and carry it home.
#include "cityview/city_view.h"
#include "figure/figure_cart.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_walker_images.h"
#include "figure/legion_soldier.h"
#include "gfx/sprite_archive.h"
#include "map/map_routing.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/route_pool.h"
#include "records/storage_record.h"
#include "records/trade_city.h"
#include "scenario/trade_permissions.h"
#include "sim/model_files.h"
#include "sim/storage_yard.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"
#include "tests/support/goods_town.h"
#include "tests/support/sound_spy.h"

#include <set>

namespace
{

// Builds a small world by hand, runs a figure's handler for a counted number of ticks and then
// checks the records it left behind. This fixture holds the shared tools: native() links a figure,
// its hut and a chief's hut, prepare_walk() decides how the next move will end, and tick() runs
// one handler step. TradeDonkeys adds a stocked storage yard and a donkey on top. Figures,
// buildings, terrain and type properties are all global, so set-up saves what it changes and
// tear-down puts it back. Table-driven tests rebuild this world between their rows.
class Natives : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        // The order matters: the base fixture goes first, then the new map, and the routing grids
        // last because they are worked out from that map's terrain.
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        // The speed class sits in a table shared by the whole test program, so the old value is
        // kept for TearDown() before it is overwritten.
        saved_speed = g_figure_type_properties[FIG_BARBARIAN].speed_class;
        g_figure_type_properties[FIG_BARBARIAN].speed_class = 12;
        // Group g starts at image 1000 g, so that an image names its group.
        std::memcpy(saved_groups, sprite_group_table, sizeof saved_groups);
        // Dividing an image id by 1000 gives its group back as long as the offset inside the group
        // stays below 1000: image 44012 is picture 12 of group 44. Entry 0 is left as it was.
        for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
            sprite_group_table[g].first_image = 1000 * g;
    }
    void TearDown() override
    {
        // The group table and the speed class go back before the base fixture is torn down, so
        // later tests in the same program see the original values.
        std::memcpy(sprite_group_table, saved_groups, sizeof saved_groups);
        g_figure_type_properties[FIG_BARBARIAN].speed_class = saved_speed;
        // The same resting value that tick() leaves behind, so no figure of this test stays
        // current.
        current_figure_id = MAX_FIGURES;
        FigureStateTest::TearDown();
        // Water and closed tiles painted by a test would otherwise stay in the global grids for
        // whichever test runs next.
        map_fixture_new(MAP_CLASS_56);
    }
    // Fills a building record in the slot the caller picks and returns it for further linking.
    // Only these fields are written: no map tile is marked as built on, and an earlier record in
    // the same slot is overwritten.
    static Building &building(int32_t id, int32_t type, int32_t x, int32_t y, int32_t size)
    {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.size = static_cast<uint8_t>(size);
        return b;
    }
    // Handlers take no argument and find their figure through current_figure_id, so it is set just
    // for the call and parked again afterwards.
    static void tick(int32_t id, void (*handler)())
    {
        current_figure_id = id;
        handler();
        current_figure_id = MAX_FIGURES;
    }
    // How the figure's next step is to end.
    enum class Walk { Arrive, Block, NoRoute, Walking };
    // Sets the figure up so that its next move ends as asked: at its own tile, before water (or a closed
    // enemy tile) put beside it after its route was planned, towards a tile outside the map, or on its way.
    static void prepare_walk(int32_t id, Walk w)
    {
        Figure &f = figure_array[id];
        // A route left from an earlier plan would still lead to the old destination, so it is
        // dropped before a new one is chosen.
        figure_route_free(id);
        // Brings the figure far enough along its tile that the single tick run by the walk tests
        // reaches the point where the next direction is decided.
        f.tile_progress = 15;
        switch (w) {
        case Walk::Arrive:
            f.destination_x = f.tile_x;
            f.destination_y = f.tile_y;
            break;
        case Walk::NoRoute:
            f.destination_x = 100;
            f.destination_y = 100;
            break;
        case Walk::Block:
        case Walk::Walking:
            // Six tiles along the same row, for example from x 21 to x 27, is too far to be
            // reached in the one tick that follows.
            f.destination_x = static_cast<int16_t>(f.tile_x + 6);
            f.destination_y = f.tile_y;
            // No route is planned here for a figure that is just walking; that is left to the tick
            // itself.
            if (w == Walk::Walking)
                break;
            // The route has to exist before the water does. Planned afterwards, it would find the
            // figure walled in and the walk would end as having no route instead of being blocked.
            figure_route_compute(id);
            // All eight neighbours are closed, so whichever tile the route enters first is shut.
            for (int32_t dy = -1; dy <= 1; dy++)
                for (int32_t dx = -1; dx <= 1; dx++) {
                    // The figure's own tile stays as it was, so that a blocked walk is not mixed
                    // up with a figure standing in water.
                    if (dx == 0 && dy == 0)
                        continue;
                    const int32_t o = map_grid_offset(f.tile_x + dx, f.tile_y + dy);
                    terrain_grid[o] |= TERRAIN_WATER;
                    // The non-citizen grid is not recomputed after the water is added, so it is
                    // closed by hand. Marching natives plan on this grid and would otherwise walk
                    // on as if nothing had changed.
                    noncitizen_routing_grid[o] = 255;
                }
            break;
        }
    }
    // Gives the direction code a finished walk must leave in the figure. The 0 for a figure still
    // walking is a filler: both callers skip the comparison in that case.
    static uint8_t direction_after(Walk w)
    {
        switch (w) {
        case Walk::Arrive:
            return FIGURE_DIRECTION_ARRIVED;
        case Walk::Block:
            return FIGURE_DIRECTION_BLOCKED;
        case Walk::NoRoute:
            return FIGURE_DIRECTION_NO_ROUTE;
        default:
            return 0;
        }
    }
    // A native of hut `hut_id` at (x, y) beside its hut, in the action, linked through its hut to the chief's
    // hut 10 at (30, 20).
    static int32_t native(int32_t hut_id, int32_t x, int32_t y, uint8_t action)
    {
        // Slot 10 is written again on each call, so several natives can share one chief. A test
        // that wants another type or state there must change it after calling native().
        building(10, BUILD_NATIVE_CHEIF, 30, 20, 2);
        // The hut is the tile just west of the figure: a native at (21, 20) belongs to a hut at
        // (20, 20).
        Building &hut = building(hut_id, BUILD_NATIVE_HUT, x - 1, y, 1);
        hut.sub_type = 10;
        const int32_t id = figure_create(1, FIG_BARBARIAN, x, y, 0);
        // The link has to hold both ways, the hut naming the figure and the figure naming the hut.
        // With either half missing the native is removed on its next tick.
        hut.agent = static_cast<int16_t>(id);
        Figure &f = figure_array[id];
        f.home_building = static_cast<int16_t>(hut_id);
        f.action_state = action;
        // The source tile is where the native heads when it turns back from the chief's hut.
        f.source_x = static_cast<int16_t>(x);
        f.source_y = static_cast<int16_t>(y);
        return id;
    }
    int32_t saved_speed = 0;
    // A copy of the whole table, since set-up overwrites the first image of nearly every group.
    SpriteGroupEntry saved_groups[SPRITE_GROUP_MAX];
};

TEST_F(Natives, ANativeWalksToTheChiefsHutAndBackOnly)
{
    Building &hut = building(3, BUILD_NATIVE_HUT, 20, 20, 1);
    building(4, BUILD_NATIVE_CHEIF, 30, 20, 2);
    hut.sub_type = 4; // linked to the chief
    const int32_t id = figure_create(1, FIG_BARBARIAN, 21, 20, 0);
    hut.agent = static_cast<int16_t>(id);
    figure_array[id].home_building = 3;
    figure_array[id].action_state = 10;
    // The rest depends on the two low bits of the id. Figure 1 rests 1 + 10 = 11 ticks in action
    // 10, and the tick after those sends it off.
    const int32_t wait = (id & 3) + 10;
    for (int32_t t = 0; t < wait; t++)
        tick(id, figure_barbarian_action);
    EXPECT_EQ(figure_array[id].action_state, 10);
    tick(id, figure_barbarian_action);
    ASSERT_EQ(figure_array[id].action_state, 8);
    // The chief's hut covers x 30 and 31, so the tiles around it run from 29 to 32, at most 2 away
    // from 30.
    EXPECT_LE(std::abs(figure_array[id].destination_x - 30), 2) << "a tile beside the chief's hut";
    std::set<int32_t> actions;
    // The limit of 2000 ticks makes a native that never gets home fail the checks below instead of
    // hanging the test.
    for (int32_t t = 0; t < 2000 && figure_array[id].state == FIGURE_STATE_ALIVE; t++) {
        // The action is noted before the tick, so whatever the last tick leaves in a dead figure
        // is not counted. Action 10 is absent because the rest is already over.
        actions.insert(figure_array[id].action_state);
        tick(id, figure_barbarian_action);
    }
    EXPECT_EQ(actions, (std::set<int32_t>{8, 9})) << "to the chief and home, never marching";
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_DEAD) << "gone back into its hut";
    // It vanishes on the tile where it was created, beside the hut, and not somewhere along the
    // way.
    EXPECT_EQ(figure_array[id].tile_x, 21);
}

TEST_F(Natives, NativesAndBedouinsWithoutTheirPlaceAreGone)
{
    Building &hut = building(3, BUILD_NATIVE_HUT, 20, 20, 1);
    const int32_t orphan = figure_create(1, FIG_BARBARIAN, 21, 20, 0);
    figure_array[orphan].home_building = 3;
    // The figure still names hut 3, but the hut names nobody, so the link is broken on one side
    // only.
    hut.agent = 0;
    tick(orphan, figure_barbarian_action);
    EXPECT_EQ(figure_array[orphan].state, FIGURE_STATE_DEAD) << "its hut sent another";

    const int32_t flooded = figure_create(1, FIG_BARBARIAN, 22, 20, 0);
    figure_array[flooded].home_building = 3;
    // The hut now names this second native, which leaves the flooded tile as the sole reason for
    // it to go.
    hut.agent = static_cast<int16_t>(flooded);
    terrain_grid[map_grid_offset(22, 20)] |= TERRAIN_WATER | TERRAIN_FLOODPLAIN;
    tick(flooded, figure_barbarian_action);
    EXPECT_EQ(figure_array[flooded].state, FIGURE_STATE_DEAD) << "on a flooded field";

    formation_array[15].in_use = 1;
    const int32_t bedouin = figure_create(0, FIG_BEDOUIN, 30, 30, 0);
    figure_array[bedouin].formation = 15;
    // Compared as a difference, so the test does not depend on the count the city starts with.
    const int32_t enemies_before = city_current().enemy_soldiers;
    tick(bedouin, figure_bedouin_action);
    EXPECT_EQ(figure_array[bedouin].state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(city_current().enemy_soldiers, enemies_before + 1) << "fights (and counts) as an enemy soldier";
    // The same bedouin has just lived through a tick, so turning its formation into a herd is the
    // one change that can account for its end.
    formation_array[15].herd_kind = 2;
    tick(bedouin, figure_bedouin_action);
    EXPECT_EQ(figure_array[bedouin].state, FIGURE_STATE_DEAD);
}

// Bedouins are drawn from a group of their own, and a fighting bedouin plays the bedouins' fight sound (kind
// 7, the attack).
TEST_F(Natives, ABedouinHasItsOwnPicturesAndSoundsItsFight)
{
    formation_array[15].in_use = 1;
    const int32_t bedouin = figure_create(0, FIG_BEDOUIN, 4, 4, 0);
    Figure &f = figure_array[bedouin];
    f.formation = 15;
    f.action_state = 14;
    SoundSpy spy;
    spy.arm();
    tick(bedouin, figure_bedouin_action);
    // Group g starts at 1000 g, so the division leaves the group number whatever frame or
    // direction is shown.
    EXPECT_EQ(f.image_id / 1000, ENEMY_GROUP_BEDOUIN) << "standing";
    EXPECT_FALSE(spy.played());

    // The foe shares the bedouin's tile, so the fight can go on without either of them having to
    // walk.
    const int32_t foe = figure_create(1, FIG_IMMIGRANT, 4, 4, 0);
    f.action_state = FIGURE_ACTION_FIGHTING;
    f.opponent_count = 1;
    // The fight is put together by hand: one opponent counted, and both the first slot and the
    // current opponent pointing to it.
    f.opponent_1 = f.current_opponent = static_cast<int16_t>(foe);
    f.fight_timer = 0;
    // Armed again so that the fighting tick is judged on its own, apart from the silent standing
    // tick before it.
    spy.arm();
    tick(bedouin, figure_bedouin_action);
    // If the fight had ended in this tick, the picture and sound checks below would prove nothing,
    // so the test stops here in that case.
    ASSERT_EQ(f.action_state, FIGURE_ACTION_FIGHTING);
    EXPECT_EQ(f.image_id / 1000, ENEMY_GROUP_BEDOUIN) << "fighting";
    ASSERT_TRUE(spy.played());
    EXPECT_EQ(spy.kind(), 7);
    EXPECT_EQ(spy.action(), 2);
}

TEST_F(Natives, ANativeRestsAtItsHutTenTicksPlusItsIdsLowBits)
{
    // Figures 1 to 4 cover the four values of the id's two low bits.
    struct Case {
        int32_t id;
        int32_t rest; // ticks it stays in action 10
    };
    // Each rest is 10 + (id & 3): ids 1, 2 and 3 give 11, 12 and 13, while 4 & 3 is 0 and gives
    // 10.
    const Case cases[] = {{1, 11}, {2, 12}, {3, 13}, {4, 10}};
    // Huts 3 to 6 stand three rows apart, on rows 13, 16, 19 and 22. The check on the returned id
    // matters because the expected rests hold only if the figures really get ids 1 to 4.
    for (const Case &c : cases)
        ASSERT_EQ(native(2 + c.id, 21, 10 + 3 * c.id, 10), c.id);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        Figure &f = figure_array[c.id];
        // A frame other than 0, so that the reset to the standing picture can be seen.
        f.anim_frame = 5;
        for (int32_t t = 0; t < c.rest; t++)
            tick(c.id, figure_barbarian_action);
        EXPECT_EQ(f.action_state, 10);
        // The counter equals the full rest and the native is still waiting: it leaves on the tick
        // that takes the counter past this value.
        EXPECT_EQ(f.wait_ticks, c.rest);
        EXPECT_EQ(f.anim_frame, 0) << "standing still at the hut";
        tick(c.id, figure_barbarian_action);
        EXPECT_EQ(f.action_state, 8) << "off to the chief's hut";
        EXPECT_EQ(f.wait_ticks, 0);
    }
}

TEST_F(Natives, ANativeSetsOutOnlyTowardsTheChiefsHutItsHutIsLinkedTo)
{
    struct Case {
        const char *what;
        int32_t chief_type;
        int16_t chief_state;
        bool sets_out;
    };
    const Case cases[] = {
        {"the chief's hut", BUILD_NATIVE_CHEIF, BUILDING_STATE_IN_USE, true},
        {"a chief's hut no longer in use", BUILD_NATIVE_CHEIF, BUILDING_STATE_REMOVE, false},
        {"a hut linked to a field", BUILD_NATIVE_FEILD, BUILDING_STATE_IN_USE, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh world. TearDown() must come before SetUp(): a second SetUp() on
        // its own would save the changed speed and image tables as if they were the originals, and
        // they would never be restored.
        TearDown();
        SetUp();
        const int32_t id = native(3, 21, 20, 10);
        // Changed after native(), which always writes an in-use chief's hut into slot 10.
        g_buildings[10].type = static_cast<int16_t>(c.chief_type);
        g_buildings[10].state = static_cast<uint8_t>(c.chief_state);
        // Longer than the longest rest, 13 ticks, so a single tick is enough to make the native
        // decide.
        figure_array[id].wait_ticks = 20;
        tick(id, figure_barbarian_action);
        EXPECT_EQ(figure_array[id].action_state, c.sets_out ? 8 : 10);
        EXPECT_EQ(figure_array[id].wait_ticks, 0) << "the rest starts again either way";
        if (c.sets_out) {
            // With the hut on x 30 and 31, the ring of tiles around it spans 29 to 32.
            EXPECT_GE(figure_array[id].destination_x, 29) << "a free tile around the chief's 2 x 2 hut";
            EXPECT_LE(figure_array[id].destination_x, 32);
        }
    }
}

TEST_F(Natives, EveryTickANativeIsResetOrGone)
{
    struct Case {
        const char *what;
        uint32_t terrain; // added to its tile
        bool hut_in_use;
        bool hut_names_it;
        // For a living native the frame moves on by one and wraps at 12, so 10 becomes 11 and 11
        // becomes 0. The value after is not looked at in rows where the native dies.
        uint8_t anim_before, anim_after;
        bool dead;
    };
    // Water alone and flood plain alone are both harmless; it takes the two bits together on one
    // tile to remove the native.
    const Case cases[] = {
        {"in order", 0, true, true, 10, 11, false},
        {"its frames wrap at 12", 0, true, true, 11, 0, false},
        {"water that is no flood plain", TERRAIN_WATER, true, true, 0, 1, false},
        {"dry flood plain", TERRAIN_FLOODPLAIN, true, true, 0, 1, false},
        {"a flooded flood plain", TERRAIN_WATER | TERRAIN_FLOODPLAIN, true, true, 0, 0, true},
        {"its hut is no longer in use", 0, false, true, 0, 0, true},
        {"its hut sent another", 0, true, false, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int32_t id = native(3, 21, 20, 9);
        Figure &f = figure_array[id];
        prepare_walk(id, Walk::Walking);
        terrain_grid[map_grid_offset(21, 20)] |= c.terrain;
        if (!c.hut_in_use)
            g_buildings[3].state = BUILDING_STATE_REMOVE;
        // Any id other than the native's own will do: the hut then belongs to another figure.
        if (!c.hut_names_it)
            g_buildings[3].agent = static_cast<int16_t>(id + 1);
        f.anim_frame = c.anim_before;
        // These three start with values the handler must replace, so a reset that did not happen
        // shows up as 0, 1 or 3 instead of 800, 0 and 0.
        f.roam_length = 0;
        f.cross_country = 1;
        f.terrain_usage = 3;
        tick(id, figure_barbarian_action);
        EXPECT_EQ(f.state, c.dead ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        if (c.dead)
            continue;
        EXPECT_EQ(f.anim_frame, c.anim_after);
        EXPECT_EQ(f.roam_length, 800);
        EXPECT_EQ(f.cross_country, 0);
        EXPECT_EQ(f.terrain_usage, 0);
    }
}

TEST_F(Natives, HowANativesWalksEnd)
{
    struct Case {
        const char *what;
        uint8_t action;
        Walk walk;
        bool dead;
        uint8_t action_after;
    };
    // A native on its way to the chief or home is removed when its walk fails, while a marching
    // one falls back to action 10, the rest at the hut. Actions without a case of their own also
    // end in 10.
    const Case cases[] = {
        {"to the chief: arrived, home next", 8, Walk::Arrive, false, 9},
        {"to the chief: blocked", 8, Walk::Block, true, 0},
        {"to the chief: no route", 8, Walk::NoRoute, true, 0},
        {"to the chief: on its way", 8, Walk::Walking, false, 8},
        {"home: arrived", 9, Walk::Arrive, true, 0},
        {"home: blocked", 9, Walk::Block, true, 0},
        {"home: no route", 9, Walk::NoRoute, true, 0},
        {"home: on its way", 9, Walk::Walking, false, 9},
        {"marching: arrived", 11, Walk::Arrive, false, 10},
        {"marching: blocked", 11, Walk::Block, false, 10},
        {"marching: no route", 11, Walk::NoRoute, false, 10},
        {"marching: on its way", 11, Walk::Walking, false, 11},
        {"an unknown action", 3, Walk::Walking, false, 10},
        {"no action", 0, Walk::Walking, false, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int32_t id = native(3, 21, 20, c.action);
        Figure &f = figure_array[id];
        // Set before prepare_walk(), because the blocked case plans its route there and the usage
        // decides which grid is used.
        if (c.action == 11)
            f.terrain_usage = 2; // its route is planned on the enemies' grid
        // Unlike the native's own tile (21, 20), so a destination of (17, 23) after arrival can
        // only have come from the source fields.
        f.source_x = 17;
        f.source_y = 23;
        prepare_walk(id, c.walk);
        tick(id, figure_barbarian_action);
        if (c.walk != Walk::Walking && c.action >= 8) {
            // Guards the set-up itself: different endings can lead to the same action, so a walk
            // that ended in another way could otherwise pass unnoticed.
            ASSERT_EQ(f.direction, direction_after(c.walk)) << "the walk ended as the case asks";
        }
        EXPECT_EQ(f.state, c.dead ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        if (c.dead)
            continue;
        EXPECT_EQ(f.action_state, c.action_after);
        if (c.action == 8 && c.walk == Walk::Arrive) {
            EXPECT_EQ(f.destination_x, 17) << "back to the tile it came from";
            EXPECT_EQ(f.destination_y, 23);
        }
        // A marching native raises the city's enemies-near countdown (the policemen's alarm) to 10 on
        // every tick and counts as a barbarian. Regression: the march used to leave the alarm alone.
        const bool marching = c.action == 11;
        // marching is taken from the action before the tick, so a march that ends in this very
        // tick still raises the alarm and is still counted.
        EXPECT_EQ(city_current().criminal_alarm, marching ? 10 : 0);
        EXPECT_EQ(city_current().barbarians, marching ? 1 : 0);
        if (marching) {
            EXPECT_EQ(f.terrain_usage, 2) << "it walks the enemies' routes";
        }
        // Worked out from the figure as the tick left it. A native still in action 11 gets the
        // picture 96 further on, but one whose march has just ended is back in action 10 and shows
        // the plain one.
        const int32_t walking = walker_image(f, 45);
        EXPECT_EQ(f.image_id, f.action_state == 11 ? walking + 96 : walking)
            << "the hostile pictures follow the 96 walking ones";
    }
}

// Adds a yard with 800 linen for export at (40, 20) and a donkey waiting beside the chief's hut at
// (20, 20). Tests then change the yard, the trade state or the donkey's action to reach the step
// they want.
class TradeDonkeys : public Natives
{
  protected:
    void SetUp() override
    {
        // The base set-up has to run first, since it prepares the map and records that the yard
        // and donkey are then placed in.
        Natives::SetUp();
        trade_prices_reset();
        saved_donkey_speed = g_figure_type_properties[FIG_BARB_DONKEY].speed_class;
        g_figure_type_properties[FIG_BARB_DONKEY].speed_class = 12;
        CityRecord &c = city_current();
        c.trade_state[RESOURCE_LINEN] = TRADE_STATE_EXPORT;
        c.trade_level[RESOURCE_LINEN] = 0;
        yard = goods_town_storage_yard(40, 20);
        Building &b = g_buildings[yard];
        b.employees = 6;
        b.storage_flag = 1;
        b.rome = 5;
        // The donkey walks to this access tile, (40, 19), and not to the yard's own corner at (40,
        // 20).
        b.access_x = 40;
        b.access_y = 19;
        Building &space = g_buildings[storage_yard_space(yard, 0)];
        space.sub_type = RESOURCE_LINEN;
        space.goods = 800;
        // The city's total is kept equal to what lies in the yard, as the linen was put there by
        // hand and not delivered.
        c.goods_stock[RESOURCE_LINEN] = 800;
        building(4, BUILD_NATIVE_CHEIF, 20, 20, 2);
        donkey = figure_create(1, FIG_BARB_DONKEY, 22, 20, 0);
        Figure &f = figure_array[donkey];
        f.home_building = 4;
        // Action 10 is the wait at the chief's hut, where the donkey's round begins.
        f.action_state = 10;
        f.source_x = 22;
        f.source_y = 20;
    }
    void TearDown() override
    {
        // The donkey's speed is restored here because the base tear-down knows only about the
        // native's.
        g_figure_type_properties[FIG_BARB_DONKEY].speed_class = saved_donkey_speed;
        Natives::TearDown();
    }
    int32_t yard = 0;
    int32_t donkey = 0;
    int32_t saved_donkey_speed = 0;
};

TEST_F(TradeDonkeys, ADonkeyBuysThreeLoadsAtTheYardAndCarriesTheLastHome)
{
    const int32_t treasury = city_current().treasury;
    std::set<int32_t> actions;
    bool load_shown_on_the_way_home = false;
    // The limit turns a donkey that never returns into a failed check. The action is noted after
    // each tick, so the wait in action 10 is part of the set.
    for (int32_t t = 0; t < 5000 && figure_array[donkey].state == FIGURE_STATE_ALIVE; t++) {
        tick(donkey, figure_barb_donkey_action);
        const Figure &f = figure_array[donkey];
        actions.insert(f.action_state);
        // The second sprite is looked for while the donkey lives and walks home.
        if (f.action_state == 9 && f.cart_image_id != 0)
            load_shown_on_the_way_home = true;
    }
    const Figure &f = figure_array[donkey];
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD) << "home again";
    EXPECT_EQ(actions, (std::set<int32_t>{8, 9, 10, 11}));
    // Each load adds 3 to trade_state and takes 100 from the yard, so three loads give 9 and leave
    // 800 - 300 = 500. The city is paid the sell price once for each load.
    EXPECT_EQ(f.trade_state, 9) << "three loads, each counting three towards the trader's limit";
    EXPECT_EQ(f.resource, RESOURCE_LINEN);
    EXPECT_TRUE(load_shown_on_the_way_home);
    EXPECT_EQ(storage_yard_amount(yard, RESOURCE_LINEN), 500);
    EXPECT_EQ(city_current().treasury, treasury + 3 * trade_prices[RESOURCE_LINEN].sell);
}

TEST_F(TradeDonkeys, ADonkeyWithNothingToBuyOrWhoseYardIsGoneDisappears)
{
    struct Case {
        const char *what;
        bool export_linen;
        bool demolish_on_the_way;
    };
    for (const Case c : {Case{"nothing exported", false, false}, Case{"yard demolished", true, true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (!c.export_linen)
            city_current().trade_state[RESOURCE_LINEN] = TRADE_STATE_NONE;
        // Ten ticks of waiting and an eleventh on which the donkey either picks a yard or goes.
        for (int32_t t = 0; t < 11; t++)
            tick(donkey, figure_barb_donkey_action);
        if (!c.export_linen) {
            EXPECT_EQ(figure_array[donkey].state, FIGURE_STATE_DEAD) << "no yard trades with it";
            continue;
        }
        ASSERT_EQ(figure_array[donkey].action_state, 8);
        ASSERT_EQ(figure_array[donkey].destination_building, yard);
        // One tick on the road first, so the yard disappears during the walk and not at the moment
        // it is chosen.
        tick(donkey, figure_barb_donkey_action);
        g_buildings[yard].state = BUILDING_STATE_REMOVE;
        tick(donkey, figure_barb_donkey_action);
        EXPECT_EQ(figure_array[donkey].state, FIGURE_STATE_DEAD);
    }
    // Reads the yard of the last row, where the donkey had set out but never arrived, so its stock
    // must be untouched.
    EXPECT_EQ(storage_yard_amount(yard, RESOURCE_LINEN), 800) << "nothing was sold";
}

TEST_F(TradeDonkeys, ADonkeyWaitsTenTicksAtTheChiefsHutThenSetsOutOrGoes)
{
    struct Case {
        const char *what;
        bool export_linen;
        int32_t ticks;
        bool dead;
        uint8_t action;
    };
    // Rows come in pairs, one tick apart, to pin the decision to the 11th tick: a wait one tick
    // shorter or longer would break one row of each pair.
    const Case cases[] = {
        {"still waiting after 10 ticks", true, 10, false, 10},
        {"off to the yard on the 11th", true, 11, false, 8},
        {"no yard: still waiting after 10", false, 10, false, 10},
        {"no yard: gone on the 11th", false, 11, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (!c.export_linen)
            city_current().trade_state[RESOURCE_LINEN] = TRADE_STATE_NONE;
        Figure &f = figure_array[donkey];
        // A frame other than 0 shows that setting out really puts the animation back to its start.
        f.anim_frame = 4;
        for (int32_t t = 0; t < c.ticks; t++)
            tick(donkey, figure_barb_donkey_action);
        EXPECT_EQ(f.state, c.dead ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        if (c.dead)
            continue;
        EXPECT_EQ(f.action_state, c.action);
        if (c.action == 10) {
            EXPECT_EQ(f.draw_apart, 1) << "inside the chief's hut";
            // The counter goes up by one a tick while waiting, and is back at 0 once the donkey
            // has left.
            EXPECT_EQ(f.wait_ticks, c.ticks);
        } else {
            EXPECT_EQ(f.wait_ticks, 0);
            EXPECT_EQ(f.destination_building, yard);
            EXPECT_EQ(f.destination_x, 40) << "the yard's road tile";
            EXPECT_EQ(f.destination_y, 19);
            EXPECT_EQ(f.anim_frame, 0);
        }
    }
}

TEST_F(TradeDonkeys, AtTheYardADonkeyBuysALoadEvery11TicksOrHeadsHome)
{
    struct Case {
        const char *what;
        int16_t goods; // linen in the yard
        int32_t ticks;
        uint8_t action;
        uint8_t trade_state;
    };
    const Case cases[] = {
        {"waiting 10 ticks", 800, 10, 11, 0},
        {"one load bought on the 11th", 800, 11, 11, 3},
        {"a second on the 22nd", 800, 22, 11, 6},
        {"nothing left: still waiting after 10", 0, 10, 11, 0},
        {"nothing left: home on the 11th", 0, 11, 9, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Only the yard's space changes; the city's total stays at 800. The empty rows therefore
        // show that the donkey goes by what the yard itself holds.
        g_buildings[storage_yard_space(yard, 0)].goods = c.goods;
        Figure &f = figure_array[donkey];
        // The donkey is still on tile (22, 20). The action and the destination building alone make
        // it trade, which skips the walk and starts the count at 0.
        f.action_state = 11;
        f.destination_building = static_cast<int16_t>(yard);
        f.wait_ticks = 0;
        for (int32_t t = 0; t < c.ticks; t++)
            tick(donkey, figure_barb_donkey_action);
        EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
        EXPECT_EQ(f.action_state, c.action);
        EXPECT_EQ(f.trade_state, c.trade_state) << "each load counts 3";
        // The counter starts again with every decision: 10 ticks leave 10, while 11 and 22 both
        // leave 0.
        EXPECT_EQ(f.wait_ticks, c.ticks % 11);
        EXPECT_EQ(f.resource, c.trade_state ? RESOURCE_LINEN : 0) << "the load bought is shown";
        if (c.action == 9) {
            EXPECT_EQ(f.destination_x, 22) << "back to where it came from";
            EXPECT_EQ(f.destination_y, 20);
        }
    }
}

TEST_F(TradeDonkeys, HowADonkeysWalksEnd)
{
    struct Case {
        const char *what;
        uint8_t action;
        Walk walk;
        bool yard_gone;
        bool dead;
        uint8_t action_after;
    };
    // Unlike a native, a blocked donkey keeps its action and tries again. It is removed when there
    // is no route, when it gets home, or when the yard it is heading for or trading at is gone.
    const Case cases[] = {
        {"to the yard: arrived", 8, Walk::Arrive, false, false, 11},
        {"to the yard: blocked, plans again", 8, Walk::Block, false, false, 8},
        {"to the yard: no route", 8, Walk::NoRoute, false, true, 0},
        {"to the yard: on its way", 8, Walk::Walking, false, false, 8},
        {"to the yard: the yard is gone", 8, Walk::Walking, true, true, 0},
        {"at the yard: the yard is gone", 11, Walk::Walking, true, true, 0},
        {"home: arrived", 9, Walk::Arrive, false, true, 0},
        {"home: blocked, plans again", 9, Walk::Block, false, false, 9},
        {"home: no route", 9, Walk::NoRoute, false, true, 0},
        {"home: on its way", 9, Walk::Walking, false, false, 9},
        {"an unknown action", 3, Walk::Walking, false, false, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Figure &f = figure_array[donkey];
        f.action_state = c.action;
        // Set in every row, since a donkey walking to or standing at a yard checks that this
        // building is still there.
        f.destination_building = static_cast<int16_t>(yard);
        if (c.yard_gone)
            g_buildings[yard].state = BUILDING_STATE_REMOVE;
        prepare_walk(donkey, c.walk);
        // Leftover values that the tick must clear or move on: frame 11 wraps to 0, and the other
        // three fields have to come back as 0.
        f.anim_frame = 11;
        f.draw_apart = 1;
        f.terrain_usage = 3;
        f.cart_image_id = 77;
        tick(donkey, figure_barb_donkey_action);
        if (c.walk != Walk::Walking) {
            ASSERT_EQ(f.direction, direction_after(c.walk)) << "the walk ended as the case asks";
        }
        EXPECT_EQ(f.state, c.dead ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        if (c.action == 8 && c.walk == Walk::NoRoute) {
            EXPECT_EQ(f.draw_apart, 1) << "a lost donkey is hidden";
        }
        if (c.dead)
            continue;
        EXPECT_EQ(f.action_state, c.action_after);
        if (c.walk == Walk::Block) {
            // With the slot empty the next tick has to plan a new route from where the donkey
            // stands, instead of running into the same closed tile.
            EXPECT_EQ(f.route_slot, 0) << "its route was freed";
        }
        EXPECT_EQ(f.anim_frame, 0) << "frames wrap at 12";
        EXPECT_EQ(f.draw_apart, 0);
        EXPECT_EQ(f.terrain_usage, 0);
        EXPECT_EQ(f.cart_image_id, 0) << "no load, no second sprite";
        EXPECT_EQ(f.image_id, walker_image(f, 90)) << "the caravans' pictures";
    }
}

TEST_F(TradeDonkeys, TheLoadRidesOnTheDonkeysBackByDirection)
{
    struct Case {
        int32_t view; // orientation of the view
        uint8_t direction;
        int32_t facing; // relative to the view
        int8_t dx, dy;
    };
    // The facing is the direction less the view, wrapped at 8: view 2 with direction 1 gives 1 - 2
    // + 8 = 7, and view 6 with direction 3 gives 5. The offsets follow the facing, so both rows
    // with facing 7 expect (0, -12).
    const Case cases[] = {
        {0, 0, 0, 13, -7}, {0, 1, 1, 18, -1},  {0, 2, 2, 12, 7},   {0, 3, 3, 0, 11},
        {0, 4, 4, -13, 6}, {0, 5, 5, -18, -1}, {0, 6, 6, -13, -7}, {0, 7, 7, 0, -12},
        {2, 1, 7, 0, -12}, {6, 3, 5, -18, -1},
    };
    // The view is global and the fixture does not restore it, so the test does so itself at the
    // end.
    const int32_t saved_view = view_orientation;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " direction " << int(c.direction));
        view_orientation = c.view;
        Figure &f = figure_array[donkey];
        // Waiting at the yard keeps the donkey from walking and turning during the tick, and a
        // counter of 0 keeps it from buying.
        f.action_state = 11;
        f.destination_building = static_cast<int16_t>(yard);
        f.wait_ticks = 0;
        f.resource = RESOURCE_LINEN;
        // Both directions are set alike, so the expected facing is the same whichever of them the
        // picture is taken from.
        f.direction = f.previous_direction = c.direction;
        tick(donkey, figure_barb_donkey_action);
        // The load's pictures lie in order of facing from the first image of its group, so facing
        // 7 is the first image plus 7.
        EXPECT_EQ(f.cart_image_id, sprite_group_first_image(cart_load_group(RESOURCE_LINEN)) + c.facing);
        EXPECT_EQ(f.draw_offset_x, c.dx);
        EXPECT_EQ(f.draw_offset_y, c.dy);
    }
    view_orientation = saved_view;
}

TEST_F(Natives, EveryTickABedouinIsResetOrGone)
{
    struct Case {
        const char *what;
        uint32_t terrain;
        uint8_t herd_kind;
        bool dead;
    };
    // The same two terrain bits as for natives, tried one at a time and together. Any herd kind
    // other than 0 means the formation is no longer an army.
    const Case cases[] = {
        {"in its army", 0, 0, false},
        {"on water that is no flood plain", TERRAIN_WATER, 0, false},
        {"on a dry flood plain", TERRAIN_FLOODPLAIN, 0, false},
        {"on a flooded flood plain", TERRAIN_WATER | TERRAIN_FLOODPLAIN, 0, true},
        {"its formation became a herd", 0, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        formation_array[15].in_use = 1;
        formation_array[15].herd_kind = c.herd_kind;
        const int32_t bedouin = figure_create(0, FIG_BEDOUIN, 30, 30, 0);
        Figure &f = figure_array[bedouin];
        f.formation = 15;
        // Values the tick must replace: the speed has to rise from 0 to 2, the second sprite has
        // to go, and frame 11 has to wrap.
        f.cc_speed = 0;
        f.cart_image_id = 5;
        f.anim_frame = 11;
        terrain_grid[map_grid_offset(30, 30)] |= c.terrain;
        tick(bedouin, figure_bedouin_action);
        EXPECT_EQ(f.state, c.dead ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
        if (c.dead)
            continue;
        // Regression: the enemy soldiers' shared action ran their prologue again, with the row of type 57,
        // so a bedouin moved one sub-step a tick and its frames advanced by two.
        EXPECT_EQ(f.cc_speed, 2);
        // Starting at 11 tells one step from two: a single advance wraps to 0, a double one would
        // end at 1.
        EXPECT_EQ(f.anim_frame, 0) << "frames wrap at 12, one a tick";
        EXPECT_EQ(f.cart_image_id, 0);
    }
}

} // namespace
