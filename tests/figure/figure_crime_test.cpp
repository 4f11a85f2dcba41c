// Caravan followers, petty crime, thieves and rioters: their actions, their pictures and what robberies
// cost the city.
#include "cityview/city_view.h"
#include "figure/figure_action.h"
#include "figure/figure_crime.h"
#include "figure/figure_handlers.h"
#include "gfx/sprite_archive.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/support/city_warnings.h"
#include "tests/support/pending_recorder.h"

namespace
{

class CrimeTest : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        std::memset(&settings_record, 0, sizeof settings_record);
        settings_record.warnings_enabled = 1;
        city_warning_layout_reset();
        city_message_popup_request = 0;
        view_orientation = 0;
    }
    void TearDown() override
    {
        city_warning_layout_reset();
        std::memset(&settings_record, 0, sizeof settings_record);
        current_figure_id = MAX_FIGURES;
        FigureStateTest::TearDown();
    }

    static Figure &make(int32_t id, int32_t type, uint8_t action = 0)
    {
        Figure &f = figure_array[id];
        f = Figure{};
        f.state = FIGURE_STATE_ALIVE;
        f.type = static_cast<uint8_t>(type);
        f.action_state = action;
        return f;
    }

    static void tick(int32_t id)
    {
        current_figure_id = id;
        figure_type_handlers[figure_array[id].type]();
        current_figure_id = MAX_FIGURES;
    }

    static Building &building(int32_t id, int32_t type, int32_t funds)
    {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.stored_funds = funds;
        b.access_x = static_cast<int16_t>(id);
        b.access_y = 3;
        return b;
    }

    // A thief standing at its target, about to arrive there.
    static Figure &thief_arriving(int32_t target)
    {
        Figure &f = make(30, FIG_THIEF, THIEF_ACTION_GOING_TO_ROB);
        f.destination_building = static_cast<int16_t>(target);
        f.direction = FIGURE_DIRECTION_ARRIVED; // what the move leaves when the walk is over
        return f;
    }
};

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
        PendingRecorder rec;
        make(1, FIG_CARAVAN, c.caravan_action);
        Figure &first = make(2, FIG_VAN_FOLLOWER);
        first.leader_figure = 1;
        first.draw_apart = 1;
        Figure &second = make(3, FIG_VAN_FOLLOWER);
        second.leader_figure = 2;
        second.anim_frame = 3;
        second.direction = 2;
        EXPECT_EQ(figure_follower_head(3), 1) << "the second follower's head is the caravan";
        EXPECT_EQ(figure_follower_head(2), 1);
        tick(3);
        EXPECT_EQ(rec.called("figure_follow_step"), c.moves);
        if (c.moves) {
            EXPECT_EQ(rec.calls[0].a, 3);
            EXPECT_EQ(rec.calls[0].b, 2) << "it follows the first follower";
            EXPECT_EQ(rec.calls[0].c, 1) << "one sub-step a tick";
        }
        EXPECT_EQ(second.anim_frame, c.frame);
        if (c.drawn) {
            EXPECT_EQ(second.image_id, sprite_group_first_image(FOLLOWER_GROUP) + 8 * c.frame + 2);
            EXPECT_EQ(second.draw_apart, 0);
        } else {
            EXPECT_EQ(second.image_id, 0);
            EXPECT_EQ(second.draw_apart, 1) << "drawn apart like its leader";
        }
        EXPECT_EQ(second.state, FIGURE_STATE_ALIVE);
    }
}

TEST_F(CrimeTest, AFollowerEndsWithItsLeader)
{
    struct Case {
        const char *what;
        int32_t leader_type;
        uint8_t leader_state, leader_action;
        int16_t leader_id;
    };
    const Case cases[] = {
        {"no leader", FIG_CARAVAN, FIGURE_STATE_ALIVE, 1, 0},
        {"a dying leader", FIG_CARAVAN, FIGURE_STATE_ALIVE, FIGURE_ACTION_DYING, 1},
        {"a leader that ended", FIG_CARAVAN, FIGURE_STATE_DEAD, 1, 1},
        {"a leader of another kind", FIG_IMMIGRANT, FIGURE_STATE_ALIVE, 1, 1},
        {"a leader id outside the store", FIG_CARAVAN, FIGURE_STATE_ALIVE, 1, MAX_FIGURES},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Figure &leader = make(1, c.leader_type, c.leader_action);
        leader.state = c.leader_state;
        Figure &f = make(2, FIG_VAN_FOLLOWER);
        f.leader_figure = c.leader_id;
        tick(2);
        EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
    }
}

TEST_F(CrimeTest, PettyCrimeStandsForTwoHundredTicks)
{
    Figure &f = make(4, FIG_SIMPLE_CRIME);
    int32_t ticks = 0;
    while (f.state == FIGURE_STATE_ALIVE && ticks < 1000) {
        tick(4);
        ticks++;
    }
    EXPECT_EQ(ticks, 201);
    EXPECT_EQ(f.anim_frame, 0);
}

TEST_F(CrimeTest, AThiefPicksOnlyBuildingsHoldingMoneyItsCityHas)
{
    struct Case {
        const char *what;
        int32_t savings, treasury;
        std::vector<int32_t> candidates; // the buildings offered to the route search
    };
    const Case cases[] = {
        {"savings and treasury", 100, 100, {10, 11, 12}},
        {"no savings: no mansion", 0, 100, {11, 12}},
        {"no treasury: no palace", 100, -5, {10}},
        {"no money at all", 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear_all();
        PendingRecorder rec;
        rec.answer = [](const PendingCall &call, size_t) {
            return call.name == "figure_route_compute_to_any" ? call.b : 0; // the last candidate
        };
        city_current().personal_savings = c.savings;
        city_current().treasury = c.treasury;
        building(10, 78, 50);            // a mansion
        building(11, 86, 50);            // a palace of the first kind
        building(12, BUILD_PALACE1, 50); // a palace
        building(13, BUILD_PALACE2, 0);  // holds nothing
        building(14, BUILD_MARKET, 50);  // neither
        make(30, FIG_THIEF, THIEF_ACTION_LURKING);
        const int32_t target = thief_choose_target(30);
        if (c.candidates.empty()) {
            EXPECT_EQ(target, 0);
            EXPECT_FALSE(rec.called("figure_route_compute_to_any"));
        } else {
            EXPECT_EQ(target, c.candidates.back());
            ASSERT_TRUE(rec.called("figure_route_compute_to_any"));
            EXPECT_EQ(rec.calls.back().b, static_cast<int32_t>(c.candidates.size()));
        }
    }
}

TEST_F(CrimeTest, AThiefLurksThenWalksToItsTarget)
{
    PendingRecorder rec;
    rec.answer = [](const PendingCall &call, size_t) { return call.name == "figure_route_compute_to_any"; };
    city_current().treasury = 1000;
    building(11, BUILD_PALACE1, 500);
    Figure &f = make(30, FIG_THIEF, THIEF_ACTION_LURKING);
    f.wait_ticks = 35;
    for (int32_t i = 0; i < 5; i++)
        tick(30);
    EXPECT_EQ(f.action_state, THIEF_ACTION_LURKING) << "it lurks until its count passes 40";
    tick(30);
    EXPECT_EQ(f.action_state, THIEF_ACTION_GOING_TO_ROB);
    EXPECT_EQ(f.destination_building, 11);
    EXPECT_EQ(f.destination_x, 11);
    EXPECT_EQ(f.destination_y, 3);
    EXPECT_EQ(f.wait_ticks, 0);
    // Blocked on the way: it gives up.
    f.direction = FIGURE_DIRECTION_BLOCKED;
    tick(30);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
    // Nothing to rob: it ends after lurking.
    Figure &g = make(31, FIG_THIEF, 0);
    tick(31);
    EXPECT_EQ(g.action_state, THIEF_ACTION_LURKING);
    EXPECT_LT(g.wait_ticks, 10);
    city_current().treasury = 0;
    g.wait_ticks = 41;
    tick(31);
    EXPECT_EQ(g.state, FIGURE_STATE_DEAD);
}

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
        {"a mansion, impossible", 79, 4, 1000, 0, 150, 0, WARNING_MANSION_ROBBED},
        {"a palace of the first kind", 86, 2, 1000, 400, 0, 36, 197},
        {"a palace of the second kind", 184, 2, 1000, 400, 0, 36, 198},
        {"a palace", BUILD_PALACE3, 1, 1000, 400, 0, 24, 102},
        {"a palace holding too little", BUILD_PALACE3, 0, 1000, 20, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clear_all();
        city_warning_layout_reset();
        settings_record.difficulty = c.difficulty;
        CityRecord &city = city_current();
        city.personal_savings = c.savings;
        city.treasury = 5000;
        building(11, c.type, c.funds);
        Figure &f = thief_arriving(11);
        tick(30);
        EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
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
    building(11, BUILD_PALACE1, 400).state = BUILDING_STATE_REMOVE;
    thief_arriving(11);
    tick(30);
    EXPECT_EQ(city_current().treasury, 5000);
    EXPECT_EQ(city_current().robberies, 0);
}

TEST_F(CrimeTest, AThiefRunningOffWithACartsLoadCountsALossOnItsEleventhTick)
{
    CityRecord &city = city_current();
    city.treasury = 5000;
    Figure &f = make(30, FIG_THIEF, THIEF_ACTION_RUNNING_OFF);
    for (int32_t i = 0; i < 10; i++)
        tick(30);
    EXPECT_EQ(f.state, FIGURE_STATE_ALIVE);
    tick(30);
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
    // A fault left the pop-up request of a robbery set: robberies post no message, so the next message
    // posted by anything else popped up in its place.
    city_current().treasury = 5000;
    building(11, BUILD_PALACE1, 400);
    thief_arriving(11);
    tick(30);
    EXPECT_EQ(city_message_popup_request, 0);
    make(31, FIG_THIEF, THIEF_ACTION_RUNNING_OFF).wait_ticks = 10;
    tick(31);
    EXPECT_EQ(city_current().robberies, 2);
    EXPECT_EQ(city_message_popup_request, 0);
}

TEST_F(CrimeTest, RiotersGatherThenMarchOnTheirTargets)
{
    PendingRecorder rec;
    int32_t target = 40;
    rec.answer = [&](const PendingCall &call, size_t) {
        if (call.name != "formation_army_first_priority_building")
            return 0;
        search_result_tile = {7, 9};
        return target;
    };
    Figure &f = make(20, FIG_RIOTER_TORCH, 0);
    tick(20);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_GATHERING);
    EXPECT_EQ(f.terrain_usage, 2);
    EXPECT_EQ(f.roam_length, 480);
    for (int32_t i = 0; i < RIOTER_GATHER_TICKS - 1; i++)
        tick(20);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_GATHERING);
    tick(20);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_MARCHING);
    EXPECT_EQ(f.destination_building, 40);
    EXPECT_EQ(f.destination_x, 7);
    EXPECT_EQ(f.destination_y, 9);
    // Blocked: back to gathering, and as the count stands at 160 it marches again at once.
    f.direction = FIGURE_DIRECTION_BLOCKED;
    tick(20);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_GATHERING);
    tick(20);
    EXPECT_EQ(f.action_state, RIOTER_ACTION_MARCHING);
    // Arrived with no target left: it ends.
    target = 0;
    f.direction = FIGURE_DIRECTION_ARRIVED;
    tick(20);
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD);
}

TEST_F(CrimeTest, OnlyAnUnchasedRioterHoldsTheCriminalAlarm)
{
    for (int16_t chased_by : {0, 5}) {
        SCOPED_TRACE(chased_by);
        city_figure_tally() = CityFigureTally{};
        Figure &f = make(20, FIG_RIOTER_TORCH, RIOTER_ACTION_GATHERING);
        f.targeted_by = chased_by;
        tick(20);
        EXPECT_EQ(city_figure_tally().rioters, 1);
        EXPECT_EQ(city_figure_tally().criminal_alarm, chased_by ? 0 : 10);
    }
}

TEST_F(CrimeTest, RioterPictures)
{
    PendingRecorder rec;
    const int32_t attack = sprite_group_first_image(RIOTER_GROUP_ATTACK);
    // Attacking the building ahead: the frames 0, 0, 1, 2 .. 7, 7, 6 .. as the animation runs 0 to 11.
    Figure &f = make(20, FIG_RIOTER_TORCH, RIOTER_ACTION_MARCHING);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < 12; i++) {
        f.direction = FIGURE_DIRECTION_ATTACKING;
        tick(20);
        frames.push_back(f.image_id - attack);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 0}))
        << "the animation advances before the picture: frames of 1, 2 .. 11, then 0";
    // Marching: its walk by facing; gathering: every frame twice.
    f.direction = 3;
    view_orientation = 2;
    f.anim_frame = 4;
    tick(20);
    EXPECT_EQ(f.image_id, sprite_group_first_image(RIOTER_GROUP) + 8 * 5 + 1);
    Figure &g = make(21, FIG_RIOTER_TORCH, RIOTER_ACTION_GATHERING);
    g.anim_frame = 30; // the animation runs to 31 before the picture
    tick(21);
    EXPECT_EQ(g.image_id, attack + 1) << "frame table at 31 / 2";
    // An attack frame past the table (a rioter gathering while facing a building) stays in the table.
    g.direction = FIGURE_DIRECTION_ATTACKING;
    g.anim_frame = 19;
    tick(21);
    EXPECT_EQ(g.image_id, attack + 3);
}

} // namespace
