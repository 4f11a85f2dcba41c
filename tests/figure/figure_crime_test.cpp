// Caravan followers, petty crime, thieves and rioters in a small road town: their actions, their pictures
// and what robberies cost the city.
#include "cityview/city_view.h"
#include "figure/figure_action.h"
#include "figure/figure_crime.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "gfx/sprite_archive.h"
#include "records/building_types.h"
#include "records/city_message_record.h"
#include "records/figure_types.h"
#include "records/settings_record.h"
#include "shell/screen_dispatch.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "tests/support/city_warnings.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

// Runs the per-tick handlers of caravan followers, petty criminals, thieves and rioters on a small
// town built anew for each test, and checks the state, pictures, money, warnings and messages they
// leave behind. A test places buildings beside the road, creates figures on it, sets their action
// and counters directly, then drives one figure's handler or the whole figure loop. Handlers take
// no arguments: they work through the global figure and building arrays, the current figure id and
// the current city. Loops over cases therefore have to reset whatever the previous case left there
// before building the next one.
constexpr int32_t ROAD = WALKER_TOWN_ROAD_ROW;

// The town of the walker tests: a road along row 28 from x 14 to 42.
class CrimeTest : public ::testing::Test
{
  protected:
    // The town is laid first and the city's values are written afterwards, an order the case loops
    // repeat when they lay the town again. The treasury starts at 0, so a test that wants a palace
    // robbed must put money in it.
    void SetUp() override
    {
        walker_city_road_town();
        std::memset(&settings_record, 0, sizeof settings_record);
        settings_record.warnings_enabled = 1;
        city_warning_layout_reset();
        city_message_popup_request = 0;
        view_orientation = 0;
        city_current().treasury = 0;
    }
    // Settings, warnings and the current figure id are globals that outlive the fixture, so they
    // are put back here for whatever test runs next.
    void TearDown() override
    {
        city_warning_layout_reset();
        std::memset(&settings_record, 0, sizeof settings_record);
        current_figure_id = MAX_FIGURES;
        walker_city_reset(MAP_CLASS_56);
    }

    // The reference points into figure_array, so it stays usable across ticks, but after
    // figures_clear_all it names a slot that a later figure may take. The action is written after
    // creation, which lets a test start a figure in the middle of its behaviour.
    static Figure &make(int32_t type, int32_t x, int32_t y, uint8_t action = 0)
    {
        const int32_t id = figure_create(CITY_PLAYER, type, x, y, 0);
        Figure &f = figure_array[id];
        f.action_state = action;
        return f;
    }

    // Works by pointer distance, so the argument must be an element of figure_array itself; a
    // copied Figure would give a meaningless id.
    static int32_t id_of(const Figure &f)
    {
        return static_cast<int32_t>(&f - figure_array);
    }

    // Runs a single handler once and leaves the other figures still, unlike figure_action_all. The
    // handler learns which figure it serves from current_figure_id, so that is set before the call
    // and put back to MAX_FIGURES after it.
    static void tick(const Figure &f)
    {
        current_figure_id = id_of(f);
        figure_type_handlers[f.type]();
        current_figure_id = MAX_FIGURES;
    }

    // A palace or mansion north of the road, keeping funds.
    static Building &building(int32_t type, int32_t x, int32_t funds)
    {
        const int32_t size = building_properties_get(type).size;
        // Subtracting the size puts the bottom row of the building directly against the road
        // whatever its type: a size of 4, say, would start at row 24 and end at row 27, with the
        // road on 28.
        const int32_t id = walker_city_building(type, x, ROAD - size);
        Building &b = g_buildings[id];
        b.stored_funds = funds;
        return b;
    }

    // A thief that reaches its target on this tick: it stands on the target's road tile.
    static Figure &thief_arriving(const Building &target)
    {
        // Relies on the access tile being known as soon as the building is placed, since the tests
        // using this helper do not call walker_city_finish.
        Figure &f = make(FIG_THIEF, target.access_x, target.access_y, THIEF_ACTION_GOING_TO_ROB);
        f.destination_building = static_cast<int16_t>(&target - g_buildings);
        return f;
    }
};

// Three figures form a chain: the second follower's leader is the first, whose leader is the
// caravan. The first follower's own action stays 0, so whether the second walks, waits or vanishes
// has to come from the caravan at the head of the chain. Only the second is ticked, which keeps
// the other two fixed as inputs.
TEST_F(CrimeTest, FollowersWalkBehindTheirLeaderAndWaitWithTheCaravanAtAFerry)
{
    struct Case {
        const char *what;
        uint8_t caravan_action;
        bool moves;
        bool drawn;
        uint8_t frame;
    };
    const Case cases[] = {
        {"walking", 1, true, true, 4},
        {"the caravan queued at a landing", FIGURE_ACTION_FERRY_QUEUE, false, true, 0},
        {"the caravan on board", FIGURE_ACTION_ON_FERRY, false, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        figures_clear_all();
        Figure &caravan = make(FIG_CARAVAN, 24, ROAD, c.caravan_action);
        Figure &first = make(FIG_VAN_FOLLOWER, 23, ROAD);
        first.leader_figure = static_cast<int16_t>(id_of(caravan));
        // Set on the leader so that copying shows: the second follower must take the 1 over when
        // the caravan is on board and end with 0 in the other two cases.
        first.draw_apart = 1;
        first.previous_tile_x = 22; // where the second follower goes next
        Figure &second = make(FIG_VAN_FOLLOWER, 21, ROAD);
        second.leader_figure = static_cast<int16_t>(id_of(first));
        // Starting at 3 tells the outcomes apart: an advancing animation gives 4, a waiting one is
        // put back to 0. On the ferry it still advances to 4 although nothing is drawn.
        second.anim_frame = 3;
        second.direction = 2;
        EXPECT_EQ(figure_follower_head(id_of(second)), id_of(caravan)) << "the second follower's head";
        EXPECT_EQ(figure_follower_head(id_of(first)), id_of(caravan));
        const int16_t x_before = second.precise_x;
        tick(second);
        EXPECT_EQ(second.precise_x, x_before + (c.moves ? 1 : 0)) << "one sub-step a tick after its leader";
        EXPECT_EQ(second.anim_frame, c.frame);
        if (c.drawn) {
            // Pictures are laid out as eight directions per frame. With direction 2, walking at
            // frame 4 gives offset 8 * 4 + 2 = 34, and waiting at frame 0 gives offset 2.
            EXPECT_EQ(second.image_id, sprite_group_first_image(FOLLOWER_GROUP) + 8 * c.frame + 2);
            EXPECT_EQ(second.draw_apart, 0);
        } else {
            EXPECT_EQ(second.image_id, 0);
            EXPECT_EQ(second.draw_apart, 1) << "drawn apart like its leader";
        }
        EXPECT_EQ(second.state, FIGURE_STATE_ALIVE);
    }
}

// A follower needs a leader that exists, is alive, is not dying and is of a fitting kind; failing
// any one of these ends it on its next tick. Each case breaks one condition and keeps the rest
// valid.
TEST_F(CrimeTest, AFollowerEndsWithItsLeader)
{
    struct Case {
        const char *what;
        int32_t leader_type;
        uint8_t leader_state, leader_action;
        bool no_leader;
    };
    const Case cases[] = {
        {"no leader", FIG_CARAVAN, FIGURE_STATE_ALIVE, 1, true},
        {"a dying leader", FIG_CARAVAN, FIGURE_STATE_ALIVE, FIGURE_ACTION_DYING, false},
        {"a leader that ended", FIG_CARAVAN, FIGURE_STATE_DEAD, 1, false},
        {"a leader of another kind", FIG_IMMIGRANT, FIGURE_STATE_ALIVE, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        figures_clear_all();
        Figure &leader = make(c.leader_type, 24, ROAD, c.leader_action);
        leader.state = c.leader_state;
        Figure &f = make(FIG_VAN_FOLLOWER, 23, ROAD);
        f.leader_figure = static_cast<int16_t>(c.no_leader ? 0 : id_of(leader));
        tick(f);
        EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
    }
    Figure &f = make(FIG_VAN_FOLLOWER, 23, ROAD);
    // MAX_FIGURES is the value used here for no current figure, so it can't be a leader's id. The
    // handler must end the follower instead of treating it as one.
    f.leader_figure = MAX_FIGURES; // from a damaged record
    tick(f);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
}

TEST_F(CrimeTest, PettyCrimeStandsForTwoHundredTicks)
{
    Figure &f = make(FIG_SIMPLE_CRIME, 20, ROAD);
    int32_t ticks = 0;
    // The tick that ends the figure is counted too, so 201 means it was still alive after 200. The
    // bound of 1000 turns a figure that never ends into a failed check rather than an endless
    // loop.
    while (f.state == FIGURE_STATE_ALIVE && ticks < 1000) {
        tick(f);
        ticks++;
    }
    EXPECT_EQ(ticks, 201);
    EXPECT_EQ(f.anim_frame, 0);
}

// The candidates stand at x 22, 30 and 36 and the thief at 16, so their order along the road is
// also their order by distance. A mansion counts only while the governor has savings; a palace
// needs both a treasury above 0 and funds of its own. Taking money from the nearer ones in turn
// pushes the choice outwards.
TEST_F(CrimeTest, AThiefPicksTheNearestBuildingHoldingMoneyItsCityHas)
{
    struct Case {
        const char *what;
        int32_t savings, treasury;
        int32_t palace_funds;
        int32_t chosen; // 0 none, 1 the mansion, 2 the near palace, 3 the far palace
    };
    const Case cases[] = {
        {"savings and treasury: the nearest", 100, 100, 50, 1},
        {"no savings: no mansion", 0, 100, 50, 2},
        {"no treasury: no palace", 100, -5, 50, 1},
        {"a palace holding nothing is passed over", 0, 100, 0, 3},
        {"no money at all", 0, 0, 50, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        walker_city_road_town();
        city_current().personal_savings = c.savings;
        city_current().treasury = c.treasury;
        const Building *candidates[] = {&building(78, 22, 50), &building(86, 30, c.palace_funds),
                                        &building(BUILD_PALACE1, 36, 50)};
        walker_city_finish();
        Figure &f = make(FIG_THIEF, 16, ROAD, THIEF_ACTION_LURKING);
        const int32_t target = thief_choose_target(id_of(f));
        // The distance from the start of g_buildings is the building's id, and id 0 stands for no
        // target.
        EXPECT_EQ(target, c.chosen ? candidates[c.chosen - 1] - g_buildings : 0);
        EXPECT_EQ(f.route_slot != 0, c.chosen != 0) << "its route is planned";
    }
}

TEST_F(CrimeTest, AThiefLurksThenWalksToItsTargetAndRobsIt)
{
    settings_record.difficulty = 2;
    city_current().treasury = 1000;
    Building &palace = building(BUILD_PALACE1, 30, 500);
    walker_city_finish();
    Figure &f = make(FIG_THIEF, 16, ROAD, THIEF_ACTION_LURKING);
    // Starts close to the limit: five ticks bring the count to 40, which is not yet enough, and
    // the sixth brings it to 41, when the thief chooses its target and the count returns to 0.
    f.wait_ticks = 35;
    const int32_t id = id_of(f);
    for (int32_t i = 0; i < 5; i++)
        figure_action_all();
    EXPECT_EQ(f.action_state, THIEF_ACTION_LURKING) << "it lurks until its count passes 40";
    figure_action_all();
    EXPECT_EQ(f.action_state, THIEF_ACTION_GOING_TO_ROB);
    EXPECT_EQ(f.destination_building, &palace - g_buildings);
    EXPECT_EQ(f.destination_x, palace.access_x);
    EXPECT_EQ(f.wait_ticks, 0);
    EXPECT_GE(walker_city_run_until_gone(id, 2000), 0);
    EXPECT_EQ(city_current().robberies, 1);
    // At difficulty 2 the share is 9 %, taken from the 500 the palace holds and not from the
    // treasury of 1000: 500 * 9 / 100 = 45.
    EXPECT_EQ(city_current().treasury, 1000 - 45) << "9 % of the palace's funds";
}

TEST_F(CrimeTest, AThiefWithNothingToRobEnds)
{
    Figure &f = make(FIG_THIEF, 16, ROAD, 0);
    tick(f);
    EXPECT_EQ(f.action_state, THIEF_ACTION_LURKING);
    // The first tick only moves action 0 on to lurking. The starting count is checked as a range,
    // so the test does not depend on its exact value.
    EXPECT_LT(f.wait_ticks, 10);
    // Skips the wait, so the next tick has to choose a target. The town has no building to rob and
    // the treasury is 0, and a thief without a target ends instead of lurking on.
    f.wait_ticks = 41;
    tick(f);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
}

// The cases show a share of 3, 6, 9, 12 and 15 % for difficulties 0 to 4. Mansions lose it from
// the governor's savings, even with no funds in the building; palaces lose it from the treasury,
// reckoned on their own funds: 400 at 9 % is 36. Fractions are dropped, so 33 at 3 % (0.99) and 20
// at 3 % (0.6) give nothing.
TEST_F(CrimeTest, RobberiesTakeTheirShareByDifficulty)
{
    struct Case {
        const char *what;
        int32_t type;
        int32_t difficulty;
        int32_t savings, funds;
        int32_t savings_taken, treasury_taken;
        int32_t warning;
    };
    const Case cases[] = {
        {"a mansion, very easy", 77, 0, 1000, 0, 30, 0, WARNING_MANSION_ROBBED},
        {"savings of 33 at 3 % give nothing", 77, 0, 33, 0, 0, 0, 0},
        {"a mansion, hard", 78, 3, 1000, 0, 120, 0, WARNING_MANSION_ROBBED},
        {"a mansion, impossible", 79, 4, 1000, 0, 150, 0, WARNING_MANSION_ROBBED},
        {"a palace of the first kind", 86, 2, 1000, 400, 0, 36, 197},
        {"a palace of the second kind", 184, 2, 1000, 400, 0, 36, 198},
        {"a palace", BUILD_PALACE3, 1, 1000, 400, 0, 24, 102},
        {"a palace holding too little", BUILD_PALACE3, 0, 1000, 20, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        walker_city_road_town();
        // Warnings stay in their slots across cases, and the check below compares the whole list,
        // so one left from the previous case would fail it.
        city_warning_layout_reset();
        settings_record.difficulty = c.difficulty;
        CityRecord &city = city_current();
        city.personal_savings = c.savings;
        city.treasury = 5000;
        Figure &f = thief_arriving(building(c.type, 24, c.funds));
        tick(f);
        EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
        // A robbery that yields 0 is not counted and raises no warning, though the thief still
        // ends.
        const bool robbed = c.savings_taken || c.treasury_taken;
        EXPECT_EQ(city.personal_savings, c.savings - c.savings_taken);
        EXPECT_EQ(city.savings_lost_this_year, c.savings_taken);
        EXPECT_EQ(city.treasury, 5000 - c.treasury_taken);
        EXPECT_EQ(city.losses_this_year, c.treasury_taken);
        EXPECT_EQ(city.robbed_funds, c.treasury_taken);
        EXPECT_EQ(city.loss_count_this_year, c.treasury_taken ? 1 : 0);
        EXPECT_EQ(city.robberies, robbed ? 1 : 0);
        EXPECT_EQ(city.thefts, robbed ? 1 : 0);
        EXPECT_EQ(city_warnings_in_slots(),
                  c.warning ? std::vector<int32_t>{c.warning} : std::vector<int32_t>{});
    }
}

TEST_F(CrimeTest, AThiefArrivingAtARemovedBuildingTakesNothing)
{
    city_current().treasury = 5000;
    Building &palace = building(BUILD_PALACE1, 24, 400);
    // The building is marked after it is placed, so its access tile and funds are intact and its
    // state alone must stop the robbery.
    palace.state = BUILDING_STATE_REMOVE;
    tick(thief_arriving(palace));
    EXPECT_EQ(city_current().treasury, 5000);
    EXPECT_EQ(city_current().robberies, 0);
}

TEST_F(CrimeTest, AThiefRunningOffWithACartsLoadCountsALossOnItsEleventhTick)
{
    CityRecord &city = city_current();
    city.treasury = 5000;
    Figure &f = make(FIG_THIEF, 16, ROAD, THIEF_ACTION_RUNNING_OFF);
    // The count starts at 0 and the thief is still alive after ten ticks; the eleventh ends it and
    // books the loss. The loss enters the yearly figures without being taken from the treasury.
    for (int32_t i = 0; i < 10; i++)
        tick(f);
    EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
    tick(f);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
    EXPECT_EQ(city.losses_this_year, THIEF_CART_LOSS);
    EXPECT_EQ(city.robbed_funds, THIEF_CART_LOSS);
    EXPECT_EQ(city.loss_count_this_year, 1);
    EXPECT_EQ(city.robberies, 1);
    EXPECT_EQ(city.treasury, 5000) << "the treasury is not touched";
    EXPECT_EQ(city_warnings_in_slots(), std::vector<int32_t>{WARNING_CART_ROBBED});
}

TEST_F(CrimeTest, ARobberyLeavesNoPopUpRequestForTheNextMessage)
{
    // The pop-up request of a robbery goes with its own message: a request left set made the next message
    // posted by anything else pop up in its place.
    city_current().treasury = 5000;
    tick(thief_arriving(building(BUILD_PALACE1, 24, 400)));
    EXPECT_EQ(city_message_popup_request, 0);
    Figure &runaway = make(FIG_THIEF, 16, ROAD, THIEF_ACTION_RUNNING_OFF);
    // Puts the runaway one tick from its end, so a single tick books the robbery. The total of 2
    // below proves that both robberies really happened and the cleared request isn't just the
    // result of nothing taking place.
    runaway.wait_ticks = 10;
    tick(runaway);
    EXPECT_EQ(city_current().robberies, 2);
    EXPECT_EQ(city_message_popup_request, 0);
}

// A robbery of the palace, or of a cart's gold, is a message in the city's list that pops up: it names the
// robbed building (none for a cart) and the place, and it is the message the robbery's pop-up request is
// for (a banner alone left no trace of it, and the request made the next message of anything else pop up).
TEST_F(CrimeTest, ARobberyOfThePalaceOrOfACartIsAMessageWithItsPlace)
{
    struct Case {
        const char *what;
        bool palace;
    };
    for (const Case &c : {Case{"the palace", true}, Case{"a cart's gold", false}}) {
        SCOPED_TRACE(c.what);
        walker_city_road_town();
        // The message list has to be empty before each case, because the checks read the robbery
        // from entry 0 and expect a count of exactly 1.
        city_message_clear_all();
        city_current().treasury = 5000;
        Figure *f = nullptr;
        int32_t type = 0, place = 0;
        if (c.palace) {
            const Building &palace = building(BUILD_PALACE1, 24, 400);
            type = palace.type;
            place = palace.grid_offset;
            f = &thief_arriving(palace);
        } else {
            f = &make(FIG_THIEF, 16, ROAD, THIEF_ACTION_RUNNING_OFF);
            f->wait_ticks = THIEF_RUN_OFF_TICKS;
            // Read before the tick, while the figure is still alive; the type stays 0 because a
            // cart's robbery names no building.
            place = f->grid_offset;
        }
        tick(*f);
        EXPECT_EQ(f->state, FIGURE_STATE_DEAD);
        ASSERT_EQ(city_message_count, 1);
        const CityMessage &m = city_message_array[0];
        EXPECT_EQ(m.type, MESSAGE_ROBBERY);
        EXPECT_EQ(m.param1, type) << "the robbed building's name";
        EXPECT_EQ(m.param2, place) << "where the go-to button leads";
        EXPECT_EQ(city_message_popup_request, 0) << "the request went with the robbery's own message";
    }
    // Thieves come in bands: the next robbery enters the list without popping up, until the cool-down of
    // the first has run out.
    city_message_clear_all();
    for (int32_t months_left : {ROBBERY_POPUP_MONTHS, 0}) {
        SCOPED_TRACE(months_left);
        walker_city_road_town();
        city_current().treasury = 5000;
        // Set after the town is laid and before the thief's tick, which is when the cool-down is
        // consulted. With months left the robbery is listed at index 1, behind the message posted
        // below, but not queued; with 0 it is queued as well.
        city_message_throttle_months[THROTTLE_ROBBERY] = months_left;
        city_message_post(101, 0, 0, nullptr); // the robbery's sequence number is then not 0, an empty slot
        current_screen_id = 0;                 // not the city screen: a pop-up waits in the queue
        tick(thief_arriving(building(BUILD_PALACE1, 24, 400)));
        EXPECT_EQ(city_message_array[1].type, MESSAGE_ROBBERY);
        EXPECT_EQ(city_message_popup_queue[0] != 0, months_left == 0) << "popped up";
        city_message_clear_all();
    }
    // A mansion's robbery takes the governor's savings, not the city's: a banner, as before.
    walker_city_road_town();
    city_message_clear_all();
    // The mansion's loss is a share of these savings, so they must be large enough for the robbery
    // to count; otherwise an empty message list would prove nothing.
    city_current().personal_savings = 1000;
    tick(thief_arriving(building(77, 24, 100)));
    EXPECT_EQ(city_current().robberies, 1);
    EXPECT_EQ(city_message_count, 0);
}

// Follows one rioter through its whole life: gathering, marching, losing its way, marching again
// and ending. The stages build on each other, since the gathering count reached in the first
// decides how fast it resumes later.
TEST_F(CrimeTest, RiotersGatherThenMarchOnTheirTargets)
{
    // The armies' first-priority building: a school, 1 x 1 at (30, ROAD + 1) south of the road.
    const int32_t school = walker_city_building(BUILD_SCHOOL, 30, ROAD + 1);
    ASSERT_GT(school, 0);
    Figure &f = make(FIG_RIOTER_TORCH, 20, ROAD);
    tick(f);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_GATHERING);
    EXPECT_EQ(f.terrain_usage, 2);
    EXPECT_EQ(f.roam_length, 480);
    for (int32_t i = 0; i < 159; i++) // the literal count, so a changed constant is noticed
        tick(f);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_GATHERING);
    tick(f);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_MARCHING) << "on the 160th count";
    EXPECT_EQ(f.destination_building, school);
    // The destination is the school's own tile, one row below the road, where a thief would head
    // for the access tile.
    EXPECT_EQ(f.destination_x, 30);
    EXPECT_EQ(f.destination_y, ROAD + 1);
    // Marching towards it, a step a tick or so.
    for (int32_t i = 0; i < 40; i++)
        tick(f);
    EXPECT_GT(f.tile_x, 20);
    // Cut off: back to gathering, and as the count stands at 160 it marches again at once.
    std::memset(noncitizen_routing_grid, 255, sizeof noncitizen_routing_grid);
    // Dropping the stored route makes the rioter plan again on the grid just blocked, rather than
    // carry on along the path it already had.
    figure_route_free(id_of(f));
    f.destination_x = 40;
    for (int32_t i = 0; i < 40 && f.action_state == RIOTER_ACTION_MARCHING; i++)
        tick(f);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_GATHERING);
    tick(f);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_MARCHING);
    // Arrived with no target left: it ends.
    g_buildings[school].state = BUILDING_STATE_FREE;
    f.destination_x = f.tile_x;
    f.destination_y = f.tile_y;
    for (int32_t i = 0; i < 40 && f.state == FIGURE_STATE_ALIVE; i++)
        tick(f);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
}

TEST_F(CrimeTest, OnlyAnUnchasedRioterHoldsTheCriminalAlarm)
{
    for (int16_t chased_by : {0, 5}) {
        SCOPED_TRACE(chased_by);
        // Both values are cleared for each pass, and only the new rioter is ticked, so the one
        // left from the first pass adds nothing to the count. Any non-zero targeted_by stands for
        // being chased: the rioter is still counted, but the alarm stays at 0 instead of 10.
        city_current().rioters = 0;
        city_current().criminal_alarm = 0;
        Figure &f = make(FIG_RIOTER_TORCH, 20, ROAD, RIOTER_ACTION_GATHERING);
        f.targeted_by = chased_by;
        tick(f);
        EXPECT_EQ(city_current().rioters, 1);
        EXPECT_EQ(city_current().criminal_alarm, chased_by ? 0 : 10);
    }
}

TEST_F(CrimeTest, RioterPictures)
{
    const int32_t attack = sprite_group_first_image(RIOTER_GROUP_ATTACK);
    // Facing a building it attacks: the frames 0, 0, 1, 2 .. 7, 7, 6 .. by the animation frame.
    Figure &f = make(FIG_RIOTER_TORCH, 20, ROAD, RIOTER_ACTION_GATHERING);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < 12; i++) {
        // Set again before each tick, so the picture is chosen for an attack whatever direction
        // the previous tick left.
        f.direction = FIGURE_DIRECTION_ATTACKING;
        tick(f);
        frames.push_back(f.image_id - attack);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4}))
        << "the animation advances before the picture: frames of 1, 2 .. 12";
    // Gathering: every frame twice.
    Figure &g = make(FIG_RIOTER_TORCH, 21, ROAD, RIOTER_ACTION_GATHERING);
    // Gathering halves the frame before the table lookup: 31 / 2 is entry 15, which holds 1, the
    // end of the descending run 7, 6, 5 and so on.
    g.anim_frame = 30; // the animation runs to 31 before the picture
    tick(g);
    EXPECT_EQ(g.image_id, attack + 1) << "frame table at 31 / 2";
    // An attack frame past the table (gathering frames run to 31) stays in the table.
    g.direction = FIGURE_DIRECTION_ATTACKING;
    // The tick raises this to 20, beyond entry 15. The expected 3 agrees with wrapping by 16, as
    // 20 - 16 is entry 4 of 0, 0, 1, 2, 3.
    g.anim_frame = 19;
    tick(g);
    EXPECT_EQ(g.image_id, attack + 3);
    // Dying: its corpse frames.
    Figure &h = make(FIG_RIOTER_TORCH, 22, ROAD, FIGURE_ACTION_DYING);
    tick(h);
    // The expected frame is worked out after the tick, from the count the tick left, because the
    // handler may change wait_ticks before it picks the picture.
    EXPECT_EQ(h.image_id, sprite_group_first_image(RIOTER_GROUP_DYING) + figure_dying_frame(h.wait_ticks));
}

} // namespace
