// The wild animals: antelopes that grow alert, warn each other and flee from a hunter; shot animals; the
// predators' hunting intervals and radii by climate and a hyena's chase of a walker into a fight; the
// crocodile in open water; the birds' flock pictures; animals appearing after their countdown.
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_gatherers.h"
#include "figure/figure_handlers.h"
#include "figure/wild_animals.h"
#include "gfx/sprite_archive.h"
#include "map/map_routing.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "sim/model_files.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"

#include <algorithm>
#include <vector>

namespace
{

class WildAnimals : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        map_routing_update_land_all();
        std::copy(std::begin(g_figure_type_properties), std::end(g_figure_type_properties),
                  std::begin(saved_properties));
        for (int32_t type : {FIG_ANTELOPE, FIG_OSTRICH, FIG_BIRDS, FIG_HYENA, FIG_CROC, FIG_HIPPO, FIG_HUNTER,
                             FIG_IMMIGRANT}) {
            g_figure_type_properties[type].speed_class = 12;
            g_figure_type_properties[type].combat_category = 1;
        }
        random_seed();
        scenario_record = ScenarioRecord{};
    }
    void TearDown() override
    {
        std::copy(std::begin(saved_properties), std::end(saved_properties),
                  std::begin(g_figure_type_properties));
        scenario_record = ScenarioRecord{};
        current_figure_id = MAX_FIGURES;
        FigureStateTest::TearDown();
        map_fixture_new(MAP_CLASS_56);
    }

    static int32_t animal(int32_t type, int32_t x, int32_t y, uint8_t action)
    {
        const int32_t id = figure_create(1, type, x, y, 0);
        figure_array[id].action_state = action;
        figure_array[id].anim_frames = 8;
        return id;
    }
    static void move_to(int32_t id, int32_t x, int32_t y)
    {
        figure_tile_list_remove(id);
        figure_array[id].tile_x = static_cast<int16_t>(x);
        figure_array[id].tile_y = static_cast<int16_t>(y);
        figure_array[id].grid_offset = map_grid_offset(x, y);
        figure_tile_list_add(id);
    }
    static void run(int32_t id, void (*handler)(), int32_t ticks)
    {
        for (int32_t t = 0; t < ticks && figure_array[id].state == FIGURE_STATE_ALIVE; t++) {
            current_figure_id = id;
            handler();
        }
        current_figure_id = MAX_FIGURES;
    }

    decltype(g_figure_type_properties) saved_properties{};
};

TEST_F(WildAnimals, AntelopesGrowAlertWarnEachOtherAndFleeFromAHunter)
{
    scenario_record.climate = 1;
    const int32_t first = animal(FIG_ANTELOPE, 20, 20, ANIMAL_ACTION_REST);
    const int32_t mate = animal(FIG_ANTELOPE, 21, 21, ANIMAL_ACTION_REST);
    const int32_t far = animal(FIG_ANTELOPE, 35, 35, ANIMAL_ACTION_REST);
    const int32_t hunter = figure_create(1, FIG_HUNTER, 26, 20, 0);

    EXPECT_TRUE(prey_fear_update(first));
    EXPECT_EQ(figure_array[first].action_state, ANIMAL_ACTION_ALERT) << "a hunter 6 tiles away";
    EXPECT_TRUE(prey_fear_update(mate));
    EXPECT_EQ(figure_array[mate].action_state, ANIMAL_ACTION_WARNED) << "an alert mate within 3 tiles";
    EXPECT_FALSE(prey_fear_update(far));
    EXPECT_EQ(figure_array[far].action_state, ANIMAL_ACTION_REST);

    // Within 2 tiles the alert antelope flees, one chance in four a tick, to the tile away from the hunter.
    move_to(hunter, 22, 20);
    int32_t tries = 0;
    while (figure_array[first].action_state == ANIMAL_ACTION_ALERT && tries < 20) {
        prey_fear_update(first);
        tries++;
    }
    ASSERT_EQ(figure_array[first].action_state, ANIMAL_ACTION_FLEEING);
    EXPECT_EQ(figure_array[first].destination_x, 19);
    EXPECT_EQ(figure_array[first].destination_y, 20);

    // The warned mate within 1 tile runs with it, to about the same place.
    EXPECT_TRUE(prey_fear_update(mate));
    EXPECT_EQ(figure_array[mate].action_state, ANIMAL_ACTION_FLEEING);
    EXPECT_GE(figure_array[mate].destination_x, 17);
    EXPECT_LE(figure_array[mate].destination_x, 20);

    // Alone and unthreatened, an alert animal calms down after 21 ticks.
    figure_delete(hunter);
    const int32_t lone = animal(FIG_ANTELOPE, 40, 12, ANIMAL_ACTION_ALERT);
    for (int32_t t = 0; t < 20; t++)
        prey_fear_update(lone);
    EXPECT_EQ(figure_array[lone].action_state, ANIMAL_ACTION_ALERT);
    prey_fear_update(lone);
    EXPECT_EQ(figure_array[lone].action_state, ANIMAL_ACTION_START);
}

// Each reach of the prey's fear, one tile beyond it: a hunter 7 tiles off, an alert mate 4 tiles off, a
// hunter 3 tiles from an alert antelope and a fleeing mate 2 tiles from a warned one change nothing.
TEST_F(WildAnimals, PreyFearNothingBeyondTheirReach)
{
    struct Case {
        const char *name;
        uint8_t action;
        int32_t other_type;
        int32_t other_x;
        uint8_t other_action;
        bool reacts;
        uint8_t after;
    };
    const Case cases[] = {
        {"a hunter 6 tiles off", ANIMAL_ACTION_REST, FIG_HUNTER, 26, 0, true, ANIMAL_ACTION_ALERT},
        {"a hunter 7 tiles off", ANIMAL_ACTION_REST, FIG_HUNTER, 27, 0, false, ANIMAL_ACTION_REST},
        {"an alert mate 3 tiles off", ANIMAL_ACTION_REST, FIG_ANTELOPE, 23, ANIMAL_ACTION_ALERT, true,
         ANIMAL_ACTION_WARNED},
        {"an alert mate 4 tiles off", ANIMAL_ACTION_REST, FIG_ANTELOPE, 24, ANIMAL_ACTION_ALERT, false,
         ANIMAL_ACTION_REST},
        {"a hunter 3 tiles from an alert antelope", ANIMAL_ACTION_ALERT, FIG_HUNTER, 23, 0, false,
         ANIMAL_ACTION_ALERT},
        {"a fleeing mate 2 tiles from a warned antelope", ANIMAL_ACTION_WARNED, FIG_ANTELOPE, 22,
         ANIMAL_ACTION_FLEEING, false, ANIMAL_ACTION_WARNED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        scenario_record.climate = 1;
        const int32_t prey = animal(FIG_ANTELOPE, 20, 20, c.action);
        const int32_t other = figure_create(1, c.other_type, c.other_x, 20, 0);
        figure_array[other].action_state = c.other_action;
        // Twenty looks: an alert antelope flees from a near hunter one time in four.
        bool reacted = false;
        for (int32_t look = 0; look < 20 && !reacted; look++)
            reacted = prey_fear_update(prey) && figure_array[prey].action_state != c.action;
        EXPECT_EQ(reacted, c.reacts);
        EXPECT_EQ(figure_array[prey].action_state, c.after);
        TearDown();
    }
}

TEST_F(WildAnimals, AShotAnimalLies500TicksBeforeItDies)
{
    scenario_record.climate = 1;
    const int32_t id = animal(FIG_ANTELOPE, 20, 20, ANIMAL_ACTION_SHOT);
    run(id, antelope_action, 500);
    EXPECT_EQ(figure_array[id].action_state, ANIMAL_ACTION_SHOT);
    run(id, antelope_action, 1);
    EXPECT_EQ(figure_array[id].action_state, FIGURE_ACTION_DYING);
}

TEST_F(WildAnimals, PredatorsLookForPreyByTheirClimatesIntervalAndRadius)
{
    struct Case {
        uint8_t climate;
        int32_t type;
        int32_t interval, radius;
    };
    const Case cases[] = {
        {0, FIG_HIPPO, 90, 4},
        {1, FIG_CROC, 50, 2},
        {2, FIG_HYENA, 16, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(figure_type_name(c.type));
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        scenario_record.climate = c.climate;
        const int32_t predator = animal(c.type, 20, 20, ANIMAL_ACTION_REST);
        const int32_t beyond = figure_create(1, FIG_IMMIGRANT, 20 + c.radius + 1, 20, 0);
        for (int32_t t = 1; t < 3 * c.interval; t++)
            EXPECT_FALSE(predator_hunt_check(predator)) << "nothing within the radius";
        figure_delete(beyond);
        const int32_t walker = figure_create(1, FIG_IMMIGRANT, 20 + c.radius, 20, 0);
        figure_array[predator].action_timer = 0;
        for (int32_t t = 1; t < c.interval; t++)
            ASSERT_FALSE(predator_hunt_check(predator)) << t;
        EXPECT_TRUE(predator_hunt_check(predator));
        EXPECT_EQ(figure_array[predator].action_state, ANIMAL_ACTION_CHASE);
        EXPECT_EQ(figure_array[predator].destination_building, walker);
        EXPECT_EQ(figure_array[predator].wait_ticks, c.radius * 18);
    }
}

TEST_F(WildAnimals, AHyenaChasesAWalkerIntoAFight)
{
    scenario_record.climate = 2;
    g_figure_type_properties[FIG_HYENA].combat_category = 7; // attacks walkers in melee
    const int32_t hyena = animal(FIG_HYENA, 20, 20, ANIMAL_ACTION_REST);
    figure_array[hyena].wait_ticks = 1000;
    const int32_t walker = figure_create(1, FIG_IMMIGRANT, 27, 22, 0);
    run(hyena, hyena_action, 16);
    ASSERT_EQ(figure_array[hyena].action_state, ANIMAL_ACTION_CHASE);
    EXPECT_EQ(figure_array[hyena].destination_building, walker);
    // The walker steps away: on a cycle the hyena turns after it.
    move_to(walker, 28, 24);
    bool met = false;
    for (int32_t t = 0; t < 180 && !met; t++) {
        run(hyena, hyena_action, 1);
        met = figure_array[hyena].tile_x == 28 && figure_array[hyena].tile_y == 24;
    }
    EXPECT_TRUE(met) << "the hyena reached the walker's tile";
    const bool contact = figure_array[hyena].action_state == FIGURE_ACTION_FIGHTING ||
                         figure_array[walker].action_state == FIGURE_ACTION_FIGHTING;
    EXPECT_TRUE(contact) << "entering the walker's tile brings the two into melee";
}

TEST_F(WildAnimals, ACrocodileInOpenWaterCyclesFasterThanOnTheShore)
{
    scenario_record.climate = 1;
    for (int32_t y = 10; y <= 30; y++)
        for (int32_t x = 10; x <= 14; x++)
            terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    map_routing_update_land_all();
    const int32_t swimming = animal(FIG_CROC, 12, 20, ANIMAL_ACTION_REST);
    const int32_t shore = animal(FIG_CROC, 14, 22, ANIMAL_ACTION_REST);
    for (int32_t id : {swimming, shore}) {
        figure_array[id].anim_frames = 12;
        figure_array[id].wait_ticks = 500;
    }
    run(swimming, croc_action, 1);
    run(shore, croc_action, 1);
    EXPECT_EQ(figure_array[swimming].anim_frames, 11);
    EXPECT_EQ(figure_array[shore].anim_frames, 12);
}

// A hippo on its hunt keeps its whole speed class in the water and doubles it on land; swimming about it
// moves at half its speed class. At speed class 12 a walker moves 2 sub-steps a tick, each 1/15 of a tile.
TEST_F(WildAnimals, AHuntingHippoKeepsItsSpeedInTheWaterAndDoublesItOnLand)
{
    scenario_record.climate = 0;
    struct Case {
        const char *name;
        bool water;
        uint8_t action;
        int32_t substeps; // in 12 ticks
    };
    const Case cases[] = {
        {"hunting in the water", true, ANIMAL_ACTION_HIPPO_HUNT, 24},
        {"hunting on land", false, ANIMAL_ACTION_HIPPO_HUNT, 48},
        {"swimming", true, ANIMAL_ACTION_REST_2, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        scenario_record.climate = 0;
        if (c.water)
            for (int32_t y = 14; y <= 26; y++)
                for (int32_t x = 8; x <= 40; x++)
                    terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
        map_routing_update_land_all();
        const int32_t prey = figure_create(1, FIG_IMMIGRANT, 36, 20, 0);
        const int32_t hippo = animal(FIG_HIPPO, 12, 20, c.action);
        Figure &f = figure_array[hippo];
        f.anim_frames = 12;
        f.wait_ticks = 200;
        f.destination_x = 36;
        f.destination_y = 20;
        f.destination_building = static_cast<int16_t>(prey);
        const int32_t start_x = f.precise_x, start_y = f.precise_y;
        run(hippo, hippo_action, 12);
        EXPECT_EQ(f.action_state, c.action) << "still on its way";
        EXPECT_EQ(f.precise_x - start_x, c.substeps);
        EXPECT_EQ(f.precise_y, start_y) << "straight east";
    }
}

TEST_F(WildAnimals, BirdsShowTheFlockWithoutADirectionAndAppearAfterTheirCountdown)
{
    scenario_record.climate = 0;
    const int32_t birds = animal(FIG_BIRDS, 20, 20, ANIMAL_ACTION_APPEARING);
    figure_array[birds].wait_ticks = 3;
    run(birds, birds_action, 2);
    EXPECT_EQ(figure_array[birds].image_id, 0) << "hidden while it counts down";
    run(birds, birds_action, 1);
    EXPECT_EQ(figure_array[birds].action_state, ANIMAL_ACTION_START);
    for (int32_t direction = 0; direction < 8; direction++) {
        figure_array[birds].direction = static_cast<uint8_t>(direction);
        figure_array[birds].action_state = ANIMAL_ACTION_REST;
        figure_array[birds].wait_ticks = 100;
        run(birds, birds_action, 1);
        EXPECT_EQ(figure_array[birds].image_id,
                  sprite_group_first_image(153) + figure_array[birds].anim_frame / 2);
    }
}

} // namespace

namespace
{

// A seeded run of an antelope herd with a hunter from a staffed lodge: the hunter picks an antelope and
// claims it for its lodge, stalks it, and the herd grows alert, warns and flees before it; the spear's hit
// (the hunter's own code) leaves the antelope lying, and after 500 ticks it dies.
TEST_F(WildAnimals, ASeededHuntOfAnAntelopeHerd)
{
    scenario_record.climate = 1;
    Building &lodge = g_buildings[5];
    lodge.state = BUILDING_STATE_IN_USE;
    lodge.type = BUILD_HUNTING_LODGE;
    lodge.x = lodge.access_x = 10;
    lodge.y = lodge.access_y = 20;
    lodge.size = 2;
    lodge.workers = 6;
    lodge.shows = 1; // a hunter out
    formation_array[12].in_use = 1;
    formation_array[12].herd_kind = 2;
    formation_array[12].home_x = formation_array[12].target_x = 30;
    formation_array[12].home_y = formation_array[12].target_y = 20;
    std::vector<int32_t> herd;
    for (int32_t i = 0; i < 5; i++) {
        herd.push_back(animal(FIG_ANTELOPE, 30 + i % 3, 20 + i / 3, ANIMAL_ACTION_REST));
        figure_array[herd.back()].formation = 12;
        figure_array[herd.back()].wait_ticks = 400;
    }
    const int32_t hunter = figure_create(1, FIG_HUNTER, 11, 20, 0);
    figure_array[hunter].home_building = 5;
    figure_array[hunter].action_state = 8; // looking for prey
    int32_t claimed = 0, alert_seen = 0, fled_seen = 0;
    bool spear_thrown = false;
    for (int32_t t = 0; t < 600; t++) {
        for (int32_t id = 1; id < MAX_FIGURES; id++) {
            Figure &f = figure_array[id];
            if (f.state != FIGURE_STATE_ALIVE)
                continue;
            current_figure_id = id;
            if (f.type == FIG_HUNTER)
                hunter_action();
            else if (f.type == FIG_ANTELOPE)
                antelope_action();
            spear_thrown |= f.type == FIG_HUNTER_SPEAR;
        }
        current_figure_id = MAX_FIGURES;
        for (int32_t id : herd) {
            const Figure &a = figure_array[id];
            if (a.hunting_lodge == 5)
                claimed = id;
            alert_seen += a.action_state == ANIMAL_ACTION_ALERT || a.action_state == ANIMAL_ACTION_WARNED;
            fled_seen += a.action_state == ANIMAL_ACTION_FLEEING;
        }
    }
    std::printf("hunt: antelope %d claimed by the lodge, %d alert or warned ticks, %d fleeing ticks\n",
                claimed, alert_seen, fled_seen);
    EXPECT_NE(claimed, 0) << "the hunter picked an antelope for its lodge";
    EXPECT_GT(alert_seen, 0) << "the herd saw the hunter coming";
    EXPECT_GT(fled_seen, 0) << "and ran";
    EXPECT_TRUE(spear_thrown) << "the hunter threw at it";

    // The spear's hit as the hunter's spear gives it: the antelope lies, then dies; a lodge that has no
    // hunter out no longer claims it.
    Figure &prey = figure_array[claimed];
    prey.action_state = ANIMAL_ACTION_SHOT;
    prey.wait_ticks = 0;
    lodge.shows = 0;
    run(claimed, antelope_action, 501);
    EXPECT_EQ(prey.action_state, FIGURE_ACTION_DYING);
    EXPECT_EQ(prey.hunting_lodge, 0);
}

// The same hunt through the whole figure loop: the spear flies and fells an antelope, the hunter butchers
// it and carries the game back to the lodge.
TEST_F(WildAnimals, AHuntersSpearFellsAnAntelopeAndTheGameGoesHome)
{
    scenario_record.climate = 1;
    Building &lodge = g_buildings[5];
    lodge.state = BUILDING_STATE_IN_USE;
    lodge.type = BUILD_HUNTING_LODGE;
    lodge.x = lodge.access_x = 10;
    lodge.y = lodge.access_y = 20;
    lodge.size = 2;
    lodge.workers = 6;
    lodge.shows = 1;
    formation_array[12].in_use = 1;
    formation_array[12].herd_kind = 2;
    formation_array[12].home_x = formation_array[12].target_x = 30;
    formation_array[12].home_y = formation_array[12].target_y = 20;
    for (int32_t i = 0; i < 5; i++) {
        const int32_t a = animal(FIG_ANTELOPE, 30 + i % 3, 20 + i / 3, ANIMAL_ACTION_REST);
        figure_array[a].formation = 12;
        figure_array[a].wait_ticks = 400;
    }
    const int32_t hunter = figure_create(1, FIG_HUNTER, 11, 20, 0);
    lodge.agent = static_cast<int16_t>(hunter);
    figure_array[hunter].home_building = 5;
    figure_array[hunter].action_state = HUNTER_ACTION_LOOKING;
    int32_t shot_at = -1, carrying_at = -1;
    for (int32_t t = 0; t < 4000 && carrying_at < 0; t++) {
        figure_action_all();
        for (int32_t id = 1; id < MAX_FIGURES && shot_at < 0; id++)
            if (figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == FIG_ANTELOPE &&
                figure_array[id].action_state == ANIMAL_ACTION_SHOT)
                shot_at = t;
        if (figure_array[hunter].action_state == HUNTER_ACTION_CARRYING)
            carrying_at = t;
    }
    std::printf("hunt through the figure loop: antelope shot at tick %d, game carried from tick %d\n",
                shot_at, carrying_at);
    EXPECT_GE(shot_at, 0) << "a spear hit an antelope";
    EXPECT_GT(carrying_at, shot_at) << "the hunter carries the game after the kill";
}

// The crocodile's and the hippo's next action: one draw r, and the first action whose cumulative weight
// exceeds r mod 100. Each row is checked on every remainder the draws give, so each weight's edge counts.
TEST_F(WildAnimals, CrocodilesAndHipposChooseTheirNextActionByWeight)
{
    constexpr int32_t SWIM = ANIMAL_ACTION_REST_2, REST = ANIMAL_ACTION_REST, WALLOW = ANIMAL_ACTION_WALLOW;
    constexpr int32_t HUNT = ANIMAL_ACTION_HIPPO_HUNT;
    struct Weight {
        int32_t action, weight;
    };
    struct Row {
        const char *name;
        int32_t type;
        uint8_t current;
        std::vector<Weight> weights;
    };
    const Row rows[] = {
        {"crocodile choosing", FIG_CROC, ANIMAL_ACTION_START, {{SWIM, 50}, {REST, 50}}},
        {"crocodile after a swim", FIG_CROC, SWIM, {{SWIM, 90}, {REST, 10}}},
        {"crocodile otherwise", FIG_CROC, REST, {{SWIM, 25}, {REST, 75}}},
        {"hippo choosing", FIG_HIPPO, ANIMAL_ACTION_START, {{SWIM, 50}, {REST, 50}}},
        {"hippo after a hunt", FIG_HIPPO, HUNT, {{SWIM, 50}, {REST, 50}}},
        {"hippo after a swim", FIG_HIPPO, SWIM, {{SWIM, 75}, {REST, 5}, {WALLOW, 20}}},
        {"hippo after wallowing", FIG_HIPPO, WALLOW, {{SWIM, 90}, {REST, 1}, {WALLOW, 9}}},
        {"hippo otherwise", FIG_HIPPO, REST, {{SWIM, 29}, {REST, 70}, {HUNT, 1}}},
    };
    constexpr int16_t UNTOUCHED = 7;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t id = animal(row.type, 28, 28, row.current);
        bool seen[100] = {};
        for (int32_t draw = 0; draw < 3000; draw++) {
            Figure &f = figure_array[id];
            f.action_state = row.current;
            f.wait_ticks = UNTOUCHED;
            const RandomState before = random_state;
            random_generate();
            const int32_t r = random_state.random_a_15 % 100;
            random_state = before;
            seen[r] = true;
            int32_t expected = row.weights.back().action, sum = 0;
            for (const Weight &w : row.weights) {
                sum += w.weight;
                if (sum > r) {
                    expected = w.action;
                    break;
                }
            }
            row.type == FIG_CROC ? croc_choose_action(id) : hippo_choose_action(id);
            if (expected == HUNT) {
                // With no prey near, the hunt falls back to a swim or a rest but keeps the hunt's timers.
                EXPECT_EQ(f.wait_ticks, 200) << r;
                EXPECT_EQ(f.anim_frames, 7) << r;
            } else if (expected == WALLOW) {
                EXPECT_EQ(f.action_state, WALLOW) << r;
                EXPECT_EQ(f.wait_ticks, 20) << r;
            } else if (expected == REST) {
                EXPECT_EQ(f.action_state, REST) << r;
                EXPECT_GE(f.wait_ticks, 250) << r;
            } else {
                EXPECT_EQ(f.action_state, SWIM) << r;
                EXPECT_EQ(f.wait_ticks, UNTOUCHED) << r;
            }
        }
        EXPECT_EQ(std::count(std::begin(seen), std::end(seen), true), 100) << "every remainder drawn";
        figure_delete(id);
    }
}

// The tick of an animal's cycle is saved with the game; one at the top of its width (a hand-edited file)
// overflowed at the next tick. It starts the cycle again, as any tick past the cycle's length does.
TEST_F(WildAnimals, ACycleTickAtTheTopOfItsWidthStartsTheCycleAgain)
{
    scenario_record.climate = 1;
    const int32_t croc = animal(FIG_CROC, 14, 22, ANIMAL_ACTION_REST);
    figure_array[croc].anim_frames = 12;
    figure_array[croc].wait_ticks = 500;
    figure_array[croc].anim_tick = INT32_MAX;
    run(croc, croc_action, 1);
    EXPECT_EQ(figure_array[croc].anim_tick, 0);
}

} // namespace
