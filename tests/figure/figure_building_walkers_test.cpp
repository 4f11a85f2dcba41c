// Service walkers that leave through their building: the leave, roam, return and re-enter cycle, the plague
// walker's fixed roam, the fire fighter's fires and the policeman's search for hostile figures.
#include "figure/figure_action.h"
#include "figure/figure_building_walkers.h"
#include "figure/formation_update.h"
#include "sim/fire.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// A road along row 28 from x 14 to 42; the buildings stand just north of it.
class BuildingWalkers : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
        formation_enemy_count = 0;
    }
    // The walker the spawner makes: at the building's road tile, action 8, named in the walker slot.
    static int32_t sent_from(int32_t building, int32_t type, int16_t wait)
    {
        Building &b = g_buildings[building];
        const int32_t id = figure_create(CITY_PLAYER, type, b.access_x, b.access_y, 0);
        figure_array[id].action_state = 8;
        figure_array[id].home_building = static_cast<int16_t>(building);
        figure_array[id].wait_ticks = wait;
        b.agent = static_cast<int16_t>(id);
        return id;
    }
};

TEST_F(BuildingWalkers, AnEngineerLeavesRoamsReturnsAndStepsBackInside)
{
    const int32_t post = walker_city_building(BUILD_ENG_POST, 20, 27);
    const int32_t id = sent_from(post, FIG_ENGINEER, 3);
    std::vector<int32_t> actions;
    int32_t ticks = 0;
    for (; ticks < 3000 && figure_array[id].state != FIGURE_STATE_FREE; ticks++) {
        figure_action_all();
        const int32_t a = figure_array[id].action_state;
        if (figure_array[id].state != FIGURE_STATE_FREE && (actions.empty() || actions.back() != a))
            actions.push_back(a);
    }
    EXPECT_EQ(actions, (std::vector<int32_t>{8, 9, 10, 11, 9})) << "leave, cross, roam, return, cross in";
    EXPECT_GT(ticks, 640);
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_FREE);
}

// Once at the spot its roam set out for, the taxman roams 512 ticks, the others 640, before they turn home.
TEST_F(BuildingWalkers, EachTypeRoamsItsOwnNumberOfTicks)
{
    const struct {
        int32_t building_type, figure_type, ticks;
    } cases[] = {{BUILD_FORUM1, FIG_TAXMAN, 512},
                 {BUILD_ENG_POST, FIG_ENGINEER, 640},
                 {BUILD_COURTHOUSE, FIG_MAGISTRATE, 640}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.figure_type);
        SetUp();
        const int32_t home =
            walker_city_building(c.building_type, 20, 28 - building_properties_get(c.building_type).size);
        ASSERT_GT(home, 0);
        const int32_t id = sent_from(home, c.figure_type, 0);
        int32_t roaming = 0;
        for (int32_t t = 0; t < 3000 && figure_array[id].action_state != 11; t++) {
            const bool free_roam = figure_array[id].action_state == 10 && figure_array[id].roam_mode == 1;
            figure_action_all();
            roaming += free_roam;
        }
        EXPECT_EQ(roaming, c.ticks);
        TearDown();
    }
}

TEST_F(BuildingWalkers, WithoutARoadNearItsBuildingATaxmanNeverLeaves)
{
    const int32_t forum = walker_city_building(BUILD_FORUM1, 30, 20); // eight rows from the road
    const int32_t id = sent_from(forum, FIG_TAXMAN, 3);
    figure_action_all();
    figure_action_all();
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_ALIVE) << "waiting out its start delay";
    figure_action_all();
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_FREE) << "removed when the delay is over";
}

TEST_F(BuildingWalkers, APlagueWalkerRoamsItsLengthAndVanishes)
{
    const int32_t post = walker_city_building(BUILD_PHYSICIAN, 30, 26);
    const int32_t house = walker_city_building(BUILD_HOUSE1, 30, 29, 10); // across the road
    const int32_t id = sent_from(post, FIG_PLAGUE_DUDE, 200);
    g_buildings[post].agent = 0; // nobody names it; it needs no home
    Figure &f = figure_array[id];
    for (int32_t t = 0; t < 100 && f.action_state != 10; t++)
        figure_action_all();
    ASSERT_EQ(f.action_state, 10);
    f.roam_mode = 1; // roaming freely: its count runs from here
    f.roam_counter = 0;
    int32_t ticks = 0;
    while (f.state != FIGURE_STATE_FREE && ticks < 1000) {
        figure_action_all();
        ticks++;
    }
    EXPECT_EQ(ticks, 200) << "it vanishes when its count reaches its length, though a road leads home";
    EXPECT_EQ(g_buildings[house].pop, 0) << "the house it passed is struck";
    EXPECT_EQ(g_buildings[house].disease_struck, 1);
}

// A plague walker has no corpse or fight of its own: put into either it used to stand there for ever.
TEST_F(BuildingWalkers, APlagueWalkerForcedIntoAnEndActionEnds)
{
    for (uint8_t action : {FIGURE_ACTION_DYING, FIGURE_ACTION_FIGHTING, uint8_t{17}}) {
        SCOPED_TRACE(action);
        const int32_t id = figure_create(CITY_PLAYER, FIG_PLAGUE_DUDE, 20, 28, 0);
        figure_array[id].action_state = action;
        figure_array[id].wait_ticks = 100;
        figure_action_all();
        EXPECT_EQ(figure_array[id].state, FIGURE_STATE_FREE);
    }
}

TEST_F(BuildingWalkers, HostileFiguresAreWeighedByKindAgainstTheRange)
{
    struct Case {
        const char *name;
        int32_t type;
        uint8_t action;
        int32_t distance; // tiles east along the road
        bool aimed_at;
        bool found;
    };
    const Case cases[] = {
        {"a raiding barbarian at 20 counts 20", FIG_BARBARIAN, 11, 10, false, true},
        {"a barbarian that is not raiding is no threat", FIG_BARBARIAN, 10, 5, false, false},
        {"an enemy soldier at 15 counts 30", FIG_ENEMY_AUX, 1, 15, false, false},
        {"an enemy soldier at 14 counts 28", FIG_ENEMY_AUX, 1, 14, false, true},
        {"a hyena at 9 counts 27", FIG_HYENA, 1, 9, false, true},
        {"a hyena at 10 counts 30", FIG_HYENA, 1, 10, false, false},
        {"a hostile figure another policeman aims at", FIG_ENEMY_AUX, 1, 3, true, false},
        {"a cart is no threat", FIG_CART, 1, 2, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        figures_clear_all();
        const int32_t id = figure_create(CITY_PLAYER, c.type, 20 + c.distance, 28, 0);
        figure_array[id].action_state = c.action;
        figure_array[id].targeted_by = c.aimed_at ? 77 : 0;
        EXPECT_EQ(hostile_figure_find_nearest(20, 28, 30), c.found ? id : 0);
    }
}

TEST_F(BuildingWalkers, APolicemanSearchesEvery120TicksWhileRoamingOrReturning)
{
    const int32_t prefecture = walker_city_building(BUILD_PREFECTURE, 20, 27);
    const int32_t id = sent_from(prefecture, FIG_POLICEMAN, 1);
    city_current().criminal_alarm = 0;
    formation_enemy_count = 1; // enemies about: searches run
    const int32_t enemy = figure_create(CITY_PLAYER, FIG_ENEMY_AUX, 26, 29, 0);
    figure_array[enemy].action_state = 1;
    Figure &f = figure_array[id];
    int32_t chase_tick = -1;
    int32_t roam_start_tick = -1;
    for (int32_t t = 0; t < 400 && chase_tick < 0; t++) {
        figure_action_all();
        if (f.action_state == 10 && roam_start_tick < 0)
            roam_start_tick = t;
        if (f.action_state == 14)
            chase_tick = t;
    }
    ASSERT_GE(roam_start_tick, 0);
    ASSERT_GE(chase_tick, 0);
    EXPECT_GT(chase_tick - roam_start_tick, 108) << "ten frame cycles while roaming, not nine";
    EXPECT_LE(chase_tick - roam_start_tick, 120) << "nor eleven";
    EXPECT_EQ(f.target_figure, enemy);
    EXPECT_EQ(figure_array[enemy].targeted_by, id);
    EXPECT_EQ(f.target_sequence, figure_array[enemy].creation_sequence);
}

// A roaming fire fighter looks for a fire on every twentieth tick and takes a ruin up to 25 tiles away,
// not 26.
TEST_F(BuildingWalkers, AFireFighterTakesARuinUpTo25TilesAwayOnItsTwentiethTick)
{
    for (const auto &[distance, taken] : {std::pair{25, true}, std::pair{26, false}}) {
        SCOPED_TRACE(distance);
        SetUp();
        const int32_t ruin = walker_city_building(BUILD_HOUSE1, 14 + distance, 29);
        ASSERT_GT(ruin, 0);
        Building &r = g_buildings[ruin];
        r.type = BUILD_RUIN;
        r.house_class = 0;
        r.fire_timer = 5;
        r.entry_distance = 1;
        burning_ruins_update();
        const int32_t id = figure_create(CITY_PLAYER, FIG_FIREMAN, 14, 28, 0);
        figure_array[id].action_state = 10;
        for (int32_t call = 1; call < 20; call++)
            ASSERT_FALSE(fireman_find_fire(id)) << call;
        EXPECT_EQ(fireman_find_fire(id), taken);
        TearDown();
    }
}

TEST_F(BuildingWalkers, AFireFighterTakesANearRuinAndSpraysItOut)
{
    const int32_t firehouse = walker_city_building(BUILD_FIREHOUSE, 20, 27);
    const int32_t ruin = walker_city_building(BUILD_HOUSE1, 26, 29);
    const int32_t far_ruin = 300; // a record far east of where the fire fighter walks
    g_buildings[far_ruin].state = BUILDING_STATE_IN_USE;
    g_buildings[far_ruin].x = 55;
    g_buildings[far_ruin].y = 28;
    for (int32_t r : {ruin, far_ruin}) {
        g_buildings[r].type = BUILD_RUIN;
        g_buildings[r].house_class = 0;
        g_buildings[r].fire_timer = 5;
        g_buildings[r].entry_distance = 1; // connected to the roads
    }
    // At first only the far ruin burns.
    g_buildings[ruin].fire_kind = 1;
    burning_ruins_update();
    const int32_t id = sent_from(firehouse, FIG_FIREMAN, 1);
    Figure &f = figure_array[id];
    for (int32_t t = 0; t < 60; t++)
        figure_action_all();
    EXPECT_NE(f.action_state, 12) << "a ruin more than 25 tiles away is left alone";
    g_buildings[ruin].fire_kind = 0;
    burning_ruins_update();
    for (int32_t t = 0; t < 60 && f.action_state != 12; t++)
        figure_action_all();
    ASSERT_EQ(f.action_state, 12);
    EXPECT_EQ(f.destination_building, ruin);
    EXPECT_EQ(g_buildings[ruin].agent_3, id) << "the ruin records its fire fighter";
    int32_t sprayed = 0;
    for (int32_t t = 0; t < 300 && f.action_state != 11 && f.state == FIGURE_STATE_ALIVE; t++) {
        figure_action_all();
        sprayed += f.action_state == 13;
    }
    EXPECT_EQ(f.action_state, 11) << "done, it heads home";
    EXPECT_GE(sprayed, 36);
    EXPECT_LE(sprayed, 50);
    EXPECT_EQ(g_buildings[ruin].fire_timer, 32) << "the ruin burns out at the next fire update";
}

// Spraying from two tiles away puts nothing out: the ruin must lie within one tile of the fire fighter.
TEST_F(BuildingWalkers, AFireFighterTwoTilesFromItsRuinSpraysInVain)
{
    const int32_t firehouse = walker_city_building(BUILD_FIREHOUSE, 20, 27);
    const int32_t ruin = walker_city_building(BUILD_HOUSE1, 26, 30);
    ASSERT_GT(ruin, 0);
    Building &r = g_buildings[ruin];
    r.type = BUILD_RUIN;
    r.house_class = 0;
    r.fire_timer = 5;
    r.entry_distance = 1;
    r.access_x = 26; // on the road, two tiles north of the ruin
    r.access_y = 28;
    burning_ruins_update();
    const int32_t id = sent_from(firehouse, FIG_FIREMAN, 1);
    Figure &f = figure_array[id];
    for (int32_t t = 0; t < 300 && f.action_state != 11; t++)
        figure_action_all();
    EXPECT_EQ(f.destination_building, ruin);
    EXPECT_EQ(f.action_state, 11) << "done spraying";
    EXPECT_EQ(r.fire_timer, 6);
}

// A ruin that is gone while the fire fighter sprays: it ends its spray after its 36 ticks.
TEST_F(BuildingWalkers, AFireFighterWhoseRuinIsGoneSpraysOutItsThirtySixTicks)
{
    const int32_t firehouse = walker_city_building(BUILD_FIREHOUSE, 20, 27);
    const int32_t ruin = walker_city_building(BUILD_HOUSE1, 26, 29);
    Building &r = g_buildings[ruin];
    r.type = BUILD_RUIN;
    r.house_class = 0;
    r.fire_timer = 5;
    r.entry_distance = 1;
    burning_ruins_update();
    const int32_t id = sent_from(firehouse, FIG_FIREMAN, 1);
    Figure &f = figure_array[id];
    for (int32_t t = 0; t < 200 && f.action_state != 13; t++)
        figure_action_all();
    ASSERT_EQ(f.action_state, 13);
    r.state = BUILDING_STATE_DESTROYED;
    int32_t sprayed = 0; // ticks after which it still sprays
    for (int32_t t = 0; t < 100 && f.action_state == 13; t++) {
        figure_action_all();
        sprayed += f.action_state == 13;
    }
    EXPECT_EQ(f.action_state, 11);
    EXPECT_EQ(sprayed, 36);
}

} // namespace
