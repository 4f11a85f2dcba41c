// Monument builders and laborers: the craftsmen's idle search clock, their roam limit and lodge test, the
// carpenter's return from a mausoleum, the laborer's sandstone hauls to a sun temple part, its ground-work
// series, its return to the farms, its rest after a delivery, and the block team's spacing.
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "monument/mausoleum.h"
#include "monument/monument_jobs.h"
#include "monument/monument_slots.h"
#include "monument/sun_temple.h"
#include "platform/platform.h"
#include "records/resource_types.h"
#include "records/worker_animation.h"
#include "sim/flood.h"
#include "sim/storage_yard.h"
#include "tests/support/flood_phase.h"
#include "tests/support/goods_town.h"
#include "tests/support/walker_city.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

constexpr uint8_t IDLE = 8;

class MonumentWorkers : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        plat_srand(4);
        worker_animations_clear();
    }
    static void tick(int32_t id)
    {
        current_figure_id = id;
        figure_type_handlers[figure_array[id].type]();
        current_figure_id = MAX_FIGURES;
    }
    // A lodge or camp of the type at (20, 20) as a record in use, and a figure of it on (20, 18).
    static int32_t worker_of(int32_t lodge_type, int32_t figure_type, int32_t lodge_id = 90)
    {
        Building &b = g_buildings[lodge_id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(lodge_type);
        b.x = 20;
        b.y = 20;
        b.size = 2;
        b.access_x = 20;
        b.access_y = 19;
        b.shows = 1;
        const int32_t id = figure_create(CITY_PLAYER, figure_type, 20, 18, 0);
        figure_array[id].home_building = static_cast<int16_t>(lodge_id);
        return id;
    }
};

// The idle craftsman searches when its wait passes a fresh draw's 15-bit value mod 30 plus 30: so no
// sooner than 31 ticks and no later than 61 after the last search.
TEST_F(MonumentWorkers, AnIdleCraftsmanSearchesForWorkOnADrawnClock)
{
    struct Case {
        int32_t lodge, type;
    };
    const Case cases[] = {{BUILD_CARPENTER_LODGE, FIG_CARPENTER},
                          {BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER},
                          {BUILD_STONEMASON_LODGE, FIG_STONE_MASON}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        random_seed();
        const int32_t id = worker_of(c.lodge, c.type);
        Figure &f = figure_array[id];
        f.action_state = IDLE;
        int32_t searches = 0;
        for (int32_t t = 0; t < 400; t++) {
            const RandomState before = random_state;
            random_generate();
            const int32_t limit = random_state.random_a_15 % 30 + 30;
            random_state = before;
            const int32_t wait = f.wait_ticks + 1;
            tick(id);
            ASSERT_EQ(f.action_state, IDLE) << "no monument anywhere";
            if (wait > limit) {
                EXPECT_EQ(f.wait_ticks, 0) << "tick " << t;
                searches++;
            } else {
                EXPECT_EQ(f.wait_ticks, wait) << "tick " << t;
            }
            f.roam_counter = 0;
        }
        EXPECT_GE(searches, 6);
        TearDown();
    }
}

TEST_F(MonumentWorkers, AfterRoaming512TicksACraftsmanWalksHomeOrCollapsesWithoutARoad)
{
    struct Case {
        int32_t lodge, type;
        uint8_t home_action;
    };
    const Case cases[] = {{BUILD_CARPENTER_LODGE, FIG_CARPENTER, 13},
                          {BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, 9},
                          {BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 12}};
    for (const Case &c : cases) {
        for (bool road : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.type << (road ? " with" : " without") << " a road");
            SetUp();
            if (road)
                walker_city_road(22, 21);
            walker_city_finish();
            const int32_t id = worker_of(c.lodge, c.type);
            Figure &f = figure_array[id];
            f.action_state = IDLE;
            f.roam_counter = 510;
            // Mid-tile and already roaming: no tile centre is met in these two ticks, whose choice of way
            // (with no way open) would push the count to its end by itself.
            f.roam_mode = 1;
            f.tile_progress = 0;
            tick(id);
            EXPECT_EQ(f.action_state, IDLE);
            tick(id);
            EXPECT_EQ(f.action_state, road ? c.home_action : FIGURE_ACTION_DYING);
            if (road) {
                EXPECT_EQ(f.destination_x, 22);
                EXPECT_EQ(f.destination_y, 21);
            }
            TearDown();
        }
    }
}

TEST_F(MonumentWorkers, ACraftsmanOfAGoneOrReplacedLodgeEnds)
{
    struct Case {
        int32_t lodge, type;
    };
    const Case cases[] = {{BUILD_CARPENTER_LODGE, FIG_CARPENTER},
                          {BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER},
                          {BUILD_STONEMASON_LODGE, FIG_STONE_MASON},
                          {BUILD_PEASANT_HOUSE, FIG_LABORER}};
    for (const Case &c : cases) {
        for (int variant = 0; variant < 3; variant++) {
            SCOPED_TRACE(testing::Message() << c.type << " variant " << variant);
            SetUp();
            const int32_t id = worker_of(c.lodge, c.type);
            figure_array[id].action_state = IDLE;
            figure_array[id].wait_ticks = 5;
            if (variant == 1)
                g_buildings[90].state = BUILDING_STATE_REMOVE;
            if (variant == 2)
                g_buildings[90].type = BUILD_WAREHOUSE;
            tick(id);
            const bool ends = variant == 1 || (variant == 2 && c.type != FIG_LABORER);
            EXPECT_EQ(figure_array[id].state, ends ? FIGURE_STATE_DEAD : FIGURE_STATE_ALIVE);
            TearDown();
        }
    }
}

TEST_F(MonumentWorkers, ACarpenterBackInItsLodgeStaysInsideForTenTicks)
{
    const int32_t id = worker_of(BUILD_CARPENTER_LODGE, FIG_CARPENTER);
    Figure &f = figure_array[id];
    f.action_state = IDLE;
    f.draw_apart = 1;
    f.wait_ticks = 0;
    for (int32_t t = 1; t <= 10; t++)
        tick(id);
    EXPECT_EQ(f.draw_apart, 1);
    EXPECT_EQ(f.roam_counter, 0) << "inside it does not roam";
    tick(id);
    EXPECT_EQ(f.draw_apart, 0);
}

// Regression: a carpenter whose mausoleum work ended left for home like at the other monuments; it goes
// back to idleness with its wait at 10, so it searches again 21 to 50 ticks later.
TEST_F(MonumentWorkers, ACarpenterDoneAtTheMausoleumIdlesWithItsWaitAt10)
{
    map_view_record.orientation = 0;
    const int32_t main = building_create(CITY_PLAYER, BUILD_MAUSOLEUM, 30, 30, MAUSOLEUM_PARTS, 0);
    ASSERT_GT(main, 0);
    mausoleum_create(30, 30, main);
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
        g_buildings[main + i].state = BUILDING_STATE_IN_USE;
    const int32_t id = worker_of(BUILD_CARPENTER_LODGE, FIG_CARPENTER);
    Figure &f = figure_array[id];
    f.action_state = 10;
    f.destination_grid_offset = g_buildings[main].grid_offset;
    int32_t ticks = 0;
    while (f.action_state == 10 && ticks < 100) {
        tick(id);
        ticks++;
    }
    EXPECT_EQ(f.action_state, IDLE);
    EXPECT_EQ(f.wait_ticks, 10);
    EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
}

constexpr int32_t TEMPLE = 100;
constexpr int32_t TX = 30;
constexpr int32_t TY = 30;

// A sun temple laid as records at ids 100 to 199 around (30, 30), with each part on the building grid,
// a laborers' camp and a storage yard holding sandstone.
class SunTempleLaborer : public MonumentWorkers
{
  protected:
    void SetUp() override
    {
        MonumentWorkers::SetUp();
        sun_temple_jobs_reset();
        for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
            const SunTempleRow &r = sun_temple_row(i);
            Building &b = g_buildings[TEMPLE + i];
            b.state = BUILDING_STATE_IN_USE;
            b.type = BUILD_SUN_TEMPLE;
            b.sub_type = static_cast<int16_t>(i);
            b.x = static_cast<int16_t>(TX + r.dx);
            b.y = static_cast<int16_t>(TY + r.dy);
            b.size = static_cast<uint8_t>(r.size);
            b.grid_offset = map_grid_offset(b.x, b.y);
            b.monument_site.main_flag = i == 0;
            building_grid[b.grid_offset] = static_cast<int16_t>(TEMPLE + i);
        }
        yard = goods_town_storage_yard(14, 40);
        ASSERT_NE(yard, 0);
        goods_town_yard_spaces_follow(yard);
        storage_yard_add_resource(CITY_PLAYER, yard, RESOURCE_SANDSTONE, 800);
        ASSERT_EQ(storage_yard_amount(yard, RESOURCE_SANDSTONE), 800);
    }
    int32_t yard = 0;
};

// Regression: a laborer sent to fetch sandstone for a sun temple part's mason died at the yard, since it
// asked whether a pyramid part was worked; it takes its block and hauls it to the part, and the mason
// waiting there sets to work when it arrives.
TEST_F(SunTempleLaborer, SandstoneIsHauledToTheMasonOfASunTemplePart)
{
    const int32_t altar = TEMPLE + 1;
    g_buildings[altar].monument_site.stage = 1;
    g_buildings[TEMPLE].monument_site.completion_flags = SUN_FLAG_TEMPLE;
    const int32_t mason = worker_of(BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 91);
    ASSERT_EQ(sun_temple_find_with_work(mason), altar);
    Figure &m = figure_array[mason];
    ASSERT_EQ(m.action_state, 9);
    // At the altar the mason waits for its sandstone, bound to the part.
    figure_place_on_tile(mason, m.destination_x, m.destination_y);
    m.tile_progress = 14;
    tick(mason);
    ASSERT_EQ(m.action_state, 10);
    for (int32_t t = 0; t < 60; t++)
        tick(mason);
    EXPECT_EQ(m.action_state, 10) << "still waiting";
    EXPECT_EQ(g_buildings[altar].monument_site.stage, 1);
    const int32_t laborer = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
    ASSERT_TRUE(sun_temple_part_find_work(altar, laborer, true));
    Figure &l = figure_array[laborer];
    ASSERT_EQ(l.action_state, 15);
    ASSERT_EQ(l.leader_figure, mason);

    l.action_state = 16;
    l.wait_ticks = 4;
    tick(laborer);
    ASSERT_EQ(l.state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(l.action_state, 23);
    EXPECT_EQ(storage_yard_amount(yard, RESOURCE_SANDSTONE), 400) << "one block of 400";
    int32_t x = 0, y = 0;
    sun_temple_access_tile(altar, &x, &y);
    EXPECT_EQ(l.destination_x, x);
    EXPECT_EQ(l.destination_y, y);
    int32_t team = 0;
    for (int32_t i = 1; i < MAX_FIGURES; i++)
        team += figure_array[i].state == FIGURE_STATE_ALIVE &&
                (figure_array[i].type == FIG_STONE_PULLER || figure_array[i].type == FIG_PULLED_STONE);
    EXPECT_EQ(team, 6) << "five pullers and the block";

    // At the part: the mason gets its stone, lays it in 50 ticks and goes home.
    figure_place_on_tile(laborer, x, y);
    l.tile_progress = 14;
    tick(laborer);
    EXPECT_EQ(l.action_state, 29);
    EXPECT_EQ(m.action_state, 11);
    EXPECT_EQ(m.wait_ticks, 0);
    int32_t ticks = 0;
    while (m.action_state == 11 && ticks < 100) {
        tick(mason);
        ticks++;
    }
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(m.action_state, 12);
    EXPECT_EQ(g_buildings[altar].monument_site.stage, 2) << "the altar's stone work is done";
}

// A mason arriving at the sun temple itself sets to work; at any other part of it, and at the mausoleum, it
// waits for the sandstone a laborer brings, for as long as the part keeps it as its worker.
TEST_F(SunTempleLaborer, AMasonWaitsForItsSandstoneOnAPartOfTheSunTempleOrTheMausoleum)
{
    map_view_record.orientation = 0;
    const int32_t mausoleum = building_create(CITY_PLAYER, BUILD_MAUSOLEUM, 4, 44, MAUSOLEUM_PARTS, 0);
    ASSERT_GT(mausoleum, 0);
    mausoleum_create(4, 44, mausoleum);
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
        g_buildings[mausoleum + i].state = BUILDING_STATE_IN_USE;
    const struct {
        const char *name;
        int32_t part;
        uint8_t action; // on arrival
    } cases[] = {
        {"the temple", TEMPLE, 11},
        {"the altar", TEMPLE + 1, 10},
        {"a wall", TEMPLE + 5, 10},
        {"a mausoleum chamber's work tile", mausoleum + 20, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Building &part = g_buildings[c.part];
        const int32_t mason = worker_of(BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 91);
        Figure &m = figure_array[mason];
        m.action_state = 9;
        m.destination_x = part.x;
        m.destination_y = part.y;
        m.destination_grid_offset = part.grid_offset;
        part.monument_site.worker = mason;
        figure_place_on_tile(mason, part.x, part.y);
        m.tile_progress = 14;
        tick(mason);
        EXPECT_EQ(m.action_state, c.action);
        if (c.action == 10) {
            for (int32_t t = 0; t < 30; t++)
                tick(mason);
            EXPECT_EQ(m.action_state, 10) << "waiting while the part keeps it";
            part.monument_site.worker = 0;
            tick(mason);
            EXPECT_EQ(m.action_state, 12) << "a part that let it go sends it home";
        }
        figure_delete(mason);
        part.monument_site.worker = 0;
    }
}

// A laborer sent to the yard takes its block only when the yard still holds a whole one on arrival; a yard
// short of it by a single unit keeps what it has and the laborer goes back to idling. The block is taken
// after four ticks of waiting at the yard.
TEST_F(SunTempleLaborer, AYardShortOfABlockByOneGivesNone)
{
    struct Case {
        int32_t in_yard; // on the laborer's arrival
        int16_t waited;  // ticks at the yard before this one
        bool takes;
    };
    // It takes the block on its fifth tick at the yard, not on its fourth.
    const Case cases[] = {{401, 4, true}, {400, 4, true}, {399, 4, false}, {800, 3, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.in_yard << " after " << c.waited);
        SetUp();
        const int32_t altar = TEMPLE + 1;
        g_buildings[altar].monument_site.stage = 1;
        g_buildings[TEMPLE].monument_site.completion_flags = SUN_FLAG_TEMPLE;
        const int32_t mason = figure_create(CITY_PLAYER, FIG_STONE_MASON, TX + 1, TY + 2, 0);
        ASSERT_EQ(sun_temple_find_with_work(mason), altar);
        figure_array[mason].action_state = 10;
        const int32_t laborer = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
        ASSERT_TRUE(sun_temple_part_find_work(altar, laborer, true));
        storage_yard_remove_resource(CITY_PLAYER, yard, RESOURCE_SANDSTONE, 800 - c.in_yard);
        ASSERT_EQ(storage_yard_amount(yard, RESOURCE_SANDSTONE), c.in_yard);
        Figure &l = figure_array[laborer];
        l.action_state = 16;
        l.wait_ticks = c.waited;
        tick(laborer);
        EXPECT_EQ(l.state, FIGURE_STATE_ALIVE);
        EXPECT_EQ(l.action_state, c.takes ? 23 : c.waited < 4 ? 16 : IDLE);
        EXPECT_EQ(storage_yard_amount(yard, RESOURCE_SANDSTONE), c.takes ? c.in_yard - 400 : c.in_yard);
        TearDown();
    }
}

// Regression: a laborer doing ground work at a sun temple went back to its camp after every job; it takes
// up to four jobs there in a row.
TEST_F(SunTempleLaborer, GroundWorkTakesUpToFourJobsInARow)
{
    for (uint8_t done_before : {0, 2, 3}) {
        SCOPED_TRACE(int{done_before});
        SetUp();
        const int32_t laborer = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
        const int32_t part = sun_temple_find_with_work(laborer);
        ASSERT_NE(part, 0);
        Figure &l = figure_array[laborer];
        l.action_state = 25;
        l.retry_count = done_before;
        l.wait_ticks = 0;
        int32_t ticks = 0;
        while (l.action_state == 25 && ticks < 100) {
            tick(laborer);
            ticks++;
        }
        ASSERT_EQ(ticks, 50);
        if (done_before < 3) {
            EXPECT_EQ(l.action_state, 24) << "on to the next part";
            EXPECT_EQ(l.retry_count, done_before + 1);
        } else {
            EXPECT_EQ(l.action_state, IDLE) << "the fourth job done: back to the camp";
            EXPECT_EQ(l.retry_count, 0);
        }
        TearDown();
    }
}

// Regression: a laborer levelling a pyramid site went on levelling while a floodplain farm lacked hands.
TEST_F(MonumentWorkers, ALevellingLaborerGoesBackWhenAFarmNeedsAWorker)
{
    for (bool farm_needs : {false, true}) {
        SCOPED_TRACE(farm_needs);
        SetUp();
        flood_put_in_phase(6); // a quiet river: the farms are open
        ASSERT_EQ(flood_phase(), 6);
        if (farm_needs) {
            for (int32_t y = 40; y < 43; y++)
                for (int32_t x = 40; x < 43; x++)
                    terrain_grid[map_grid_offset(x, y)] = TERRAIN_FLOODPLAIN;
            ASSERT_NE(goods_town_building(BUILD_WHEAT_FARM, 40, 40, TERRAIN_FLOODPLAIN), 0);
        }
        const int32_t laborer = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
        Figure &l = figure_array[laborer];
        l.action_state = 22;
        tick(laborer);
        EXPECT_EQ(l.action_state, IDLE);
        EXPECT_EQ(l.retry_count, farm_needs ? 0 : 1) << "a retry counts only when no farm called";
        TearDown();
    }
}

TEST_F(MonumentWorkers, ALaborerRestsFortyThreeTicksAfterADelivery)
{
    const int32_t id = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
    Figure &f = figure_array[id];
    f.action_state = 29;
    f.site_substate = 3;
    for (int32_t t = 1; t <= 42; t++)
        tick(id);
    EXPECT_EQ(f.action_state, 29);
    tick(id);
    EXPECT_EQ(f.action_state, IDLE);
    EXPECT_EQ(f.site_substate, 0);
    EXPECT_EQ(f.wait_ticks, 0);
    EXPECT_EQ(f.draw_apart, 1);
}

TEST_F(MonumentWorkers, ALaborersTimerCountsTo119AndAtTheCampItStepsOutToARoadOrCollapses)
{
    const int32_t id = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
    Figure &f = figure_array[id];
    f.action_state = 29;
    f.action_timer = 118;
    tick(id);
    EXPECT_EQ(f.action_timer, 119);
    tick(id);
    EXPECT_EQ(f.action_timer, 0);

    for (bool road : {true, false}) {
        SCOPED_TRACE(road);
        SetUp();
        if (road)
            walker_city_road(22, 21);
        walker_city_finish();
        const int32_t l = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
        Figure &g = figure_array[l];
        g.action_state = IDLE;
        g.wait_ticks = 2;
        tick(l);
        EXPECT_EQ(g.action_state, IDLE);
        tick(l);
        EXPECT_EQ(g.action_state, road ? 9 : FIGURE_ACTION_DYING);
        TearDown();
    }
}

TEST_F(MonumentWorkers, ADeadLaborerLowersItsCampsCount)
{
    const int32_t id = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
    g_buildings[90].shows = 3;
    Figure &f = figure_array[id];
    f.action_state = 13; // back to the camp, with no way there
    f.destination_x = 50;
    f.destination_y = 50;
    for (int32_t x = 0; x < 56; x++)
        terrain_grid[map_grid_offset(x, 30)] = TERRAIN_WATER;
    walker_city_finish();
    f.tile_progress = 14;
    tick(id);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
    EXPECT_EQ(g_buildings[90].shows, 2);
}

// Each way a builder ends lowers its lodge's count of builders out once, so that the lodge may send another:
// a walk home with no way there, and the corpse at the end of its dying time.
TEST_F(MonumentWorkers, ABuilderThatEndsLowersItsLodgesCount)
{
    struct Case {
        const char *name;
        int32_t lodge, type;
        uint8_t action;
    };
    const Case cases[] = {
        {"a brick layer with no way home", BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, 9},
        {"a stone mason with no way home", BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 12},
        {"a carpenter with no way home", BUILD_CARPENTER_LODGE, FIG_CARPENTER, 13},
        {"a brick layer's corpse", BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, FIGURE_ACTION_DYING},
        {"a carpenter's corpse", BUILD_CARPENTER_LODGE, FIG_CARPENTER, FIGURE_ACTION_DYING},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        figure_delete(worker_of(c.lodge, c.type));
        g_buildings[90].shows = 3;
        // South of a river across the map, with the lodge on its north bank.
        for (int32_t x = 0; x < 56; x++)
            terrain_grid[map_grid_offset(x, 30)] = TERRAIN_WATER;
        walker_city_finish();
        const int32_t id = figure_create(CITY_PLAYER, c.type, 20, 40, 0);
        Figure &f = figure_array[id];
        f.home_building = 90;
        f.action_state = c.action;
        f.destination_x = 20;
        f.destination_y = 19;
        for (int32_t t = 0; t < 200 && f.state == FIGURE_STATE_ALIVE; t++)
            tick(id);
        EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
        EXPECT_EQ(g_buildings[90].shows, 2);
        TearDown();
    }
}

// A stone mason bound to a pyramid part lets go of it and heads home once the part is no longer a pyramid
// part in use, or once the part names another worker; while it names the mason, the mason waits on.
// A brick layer at the sphinx works the sphinx's job bound to it; laying at a building of a pyramid's
// complex, a brick layer or a mason lowers that building's blocks remaining and goes home; at a building
// outside the monuments it goes home and the building keeps its goods.
TEST_F(MonumentWorkers, ABlockLayerAtAnotherBuildingThanAPyramidPart)
{
    constexpr int32_t AT = 120;
    const struct {
        const char *name;
        int32_t lodge, figure_type;
        uint8_t action;
        int16_t building_type;
        uint8_t after_one_tick;
        int16_t word_after; // the blocks-remaining word, 7 before
    } cases[] = {
        {"a brick layer at the sphinx", BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, 12, BUILD_SPHINX, 12, 7},
        {"a brick layer at the causeway", BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, 12, BUILD_CAUSEWAY, 9, 6},
        {"a brick layer at a house", BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER, 12, BUILD_HOUSE5, 9, 7},
        {"a mason at the valley temple", BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 11, BUILD_VALLEY_TEMPLE, 12,
         6},
        {"a mason at a house", BUILD_STONEMASON_LODGE, FIG_STONE_MASON, 11, BUILD_HOUSE5, 12, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Building &b = g_buildings[AT];
        b.state = BUILDING_STATE_IN_USE;
        b.type = c.building_type;
        b.x = 30;
        b.y = 30;
        b.size = 1;
        b.grid_offset = map_grid_offset(30, 30);
        b.pyramid.blocks_remaining = 7;
        building_grid[b.grid_offset] = AT;
        // The sphinx's job the worker took up.
        const JobList jobs = sphinx_job_list();
        g_city_records[CITY_PLAYER].sphinx_stage = static_cast<int16_t>(jobs.jobs[0].stage);
        const int32_t id = worker_of(c.lodge, c.figure_type);
        jobs.animations[0].bound_figure = static_cast<int16_t>(id);
        jobs.animations[0].work_left = 5;
        Figure &f = figure_array[id];
        f.action_state = c.action;
        f.destination_grid_offset = b.grid_offset;
        tick(id);
        EXPECT_EQ(f.action_state, c.after_one_tick);
        EXPECT_EQ(b.pyramid.blocks_remaining, c.word_after);
        building_grid[b.grid_offset] = 0;
        b = Building{};
        worker_animations_clear();
        g_city_records[CITY_PLAYER].sphinx_stage = 0;
        TearDown();
    }
}

// A brick layer reaching the sphinx sets to laying there.
TEST_F(MonumentWorkers, ABrickLayerArrivingAtTheSphinxLays)
{
    constexpr int32_t SPHINX = 120;
    Building &b = g_buildings[SPHINX];
    b.state = BUILDING_STATE_IN_USE;
    b.type = BUILD_SPHINX;
    b.x = 30;
    b.y = 30;
    b.size = 1;
    b.grid_offset = map_grid_offset(30, 30);
    building_grid[b.grid_offset] = SPHINX;
    const int32_t id = worker_of(BUILD_BRICKLAYER_LODGE, FIG_BRICK_LAYER);
    Figure &f = figure_array[id];
    f.action_state = 10;
    f.destination_x = 30;
    f.destination_y = 30;
    f.destination_grid_offset = b.grid_offset;
    figure_place_on_tile(id, 30, 30);
    f.tile_progress = 14;
    tick(id);
    EXPECT_EQ(f.action_state, 12);
    EXPECT_EQ(f.wait_ticks, 0);
    building_grid[b.grid_offset] = 0;
    b = Building{};
}

TEST_F(MonumentWorkers, AWaitingStoneMasonLetsGoOfAPartGoneOrTaken)
{
    constexpr int32_t PART = 120;
    struct Case {
        const char *name;
        int8_t part_state;
        int16_t part_type;
        bool bound_to_another;
        bool lets_go;
    };
    const Case cases[] = {
        {"its part, bound to it", BUILDING_STATE_IN_USE, BUILD_PYRAMID, false, false},
        {"its part, bound to another mason", BUILDING_STATE_IN_USE, BUILD_PYRAMID, true, true},
        {"its part being removed", BUILDING_STATE_REMOVE, BUILD_PYRAMID, false, true},
        {"its part rebuilt as something else", BUILDING_STATE_IN_USE, BUILD_WAREHOUSE, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = worker_of(BUILD_STONEMASON_LODGE, FIG_STONE_MASON);
        Building &part = g_buildings[PART];
        part.state = c.part_state;
        part.type = c.part_type;
        part.pyramid.worker = static_cast<int16_t>(c.bound_to_another ? id + 1 : id);
        const int32_t offset = map_grid_offset(30, 30);
        building_grid[offset] = PART;
        Figure &f = figure_array[id];
        f.action_state = 10; // waiting at its part
        f.destination_grid_offset = offset;
        f.site_to_part = PART;
        f.site_substate = 4;
        tick(id);
        if (c.lets_go) {
            EXPECT_EQ(f.site_substate, 0);
            EXPECT_TRUE(f.action_state == 12 || f.state == FIGURE_STATE_DEAD) << "home";
        } else {
            EXPECT_EQ(f.site_substate, 4);
            EXPECT_EQ(f.action_state, 10);
        }
        building_grid[offset] = 0;
        part = Building{};
        TearDown();
    }
}

// While the laborer rests after its delivery the team closes up: each member's lag is its place in the
// line times 7 less the laborer's rest (the block 5 more), held to 1..7 (the block 1..12).
TEST_F(MonumentWorkers, TheTeamClosesUpWhileTheLaborerRests)
{
    const int32_t laborer = worker_of(BUILD_PEASANT_HOUSE, FIG_LABORER);
    Figure &l = figure_array[laborer];
    l.action_state = 29;
    int32_t leader = laborer;
    int32_t members[6];
    for (int32_t k = 0; k < 6; k++) {
        members[k] = figure_create(CITY_PLAYER, k == 5 ? FIG_PULLED_STONE : FIG_STONE_PULLER, 20, 18, 0);
        figure_array[members[k]].action_state = IDLE;
        figure_array[members[k]].leader_figure = static_cast<int16_t>(leader);
        leader = members[k];
    }
    for (int16_t rest : {0, 5, 10, 20, 40}) {
        SCOPED_TRACE(rest);
        l.wait_ticks = rest;
        l.tile_progress = 14;
        for (int32_t k = 0; k < 6; k++) {
            Figure &m = figure_array[members[k]];
            Figure &ahead = figure_array[m.leader_figure];
            ahead.tile_progress = 14;
            tick(members[k]);
            const int32_t position = k + 1;
            const bool block = k == 5;
            const int32_t lag = std::clamp(position * 7 - rest + (block ? 5 : 0), 1, block ? 12 : 7);
            const int32_t progress = 14 - lag;
            EXPECT_EQ(m.tile_progress, progress < 0 ? progress + 15 : progress) << "member " << position;
        }
    }
}

} // namespace
