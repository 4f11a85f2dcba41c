// The campaign flow over the demo campaign: a period begun, won missions advancing link by link, the
// choice map and its markers, the end of a period, a replayed period and links that lead nowhere; the won
// result page's way on; the campaign taken up again past the won missions; the period selection's unlocks;
// the main menu's web address rule.
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "map/construction_state.h"
#include "records/city_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission.h"
#include "scenario/mission_flow.h"
#include "scenario/mission_start.h"
#include "scenario/period_select.h"
#include "screens/empire_editor.h"
#include "shell/display_state.h"
#include "shell/window.h"
#include "sim/mission_goals.h"
#include "tests/screens/screen_run.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_campaign.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class MissionFlowTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        put("campaign.txt", demo_campaign_text());
        ASSERT_TRUE(campaign_load(campaign_record, "campaign.txt"));
        settings_record = SettingsRecord{};
        settings_record.difficulty = 2;
        city_current() = CityRecord{};
        mission_start_mode = MISSION_START_PERIOD_BEGUN;
        mission_result = MISSION_WON;
        period_selected = period_unlocked = period_replay_mode = 0;
        current_screen_id = 1;
        frame_time_ms = 0;
        key_pressed_this_frame = 0;
    }
    void TearDown() override
    {
        campaign_record_clear(campaign_record);
        settings_record = SettingsRecord{};
        TempFolderTest::TearDown();
    }

    // The timed picture ends after its second: the screen it leads to.
    static int32_t screen_after_timed_picture()
    {
        EXPECT_EQ(current_screen_id, SCREEN_TIMED_PICTURE);
        frame_time_ms += 1000;
        timed_screen_tick();
        return current_screen_id;
    }
};

TEST_F(MissionFlowTest, APeriodRunsLinkByLinkThroughItsChoiceToThePeriodSelection)
{
    campaign_period_begin(0);
    EXPECT_EQ(settings_record.campaign_current_link, 0);
    EXPECT_EQ(settings_record.campaign_mission, 0);
    EXPECT_EQ(settings_record.campaign_previous_link, -1);
    EXPECT_EQ(settings_record.start_kingdom_rating, 50) << "difficulty 2 starts at 50";

    // Each won mission: the link it leaves, the screen that follows and the mission then current.
    struct Step {
        const char *what;
        int32_t choice; // marker picked on the choice map first, 0 none
        int32_t link_won;
        int32_t screen;
        int32_t mission;
        int32_t current_link;
    };
    const Step steps[] = {
        {"the first mission leads to the second's briefing", 0, 0, SCREEN_BRIEFING, 1, 1},
        {"the second has two choices: the choice map", 0, 1, SCREEN_CHOICE_MAP, 1, 1},
        {"the second marker's path leads to Red Cliffs", 2, -1, SCREEN_BRIEFING, 3, 3},
        {"both paths merge into the last mission", 0, 3, SCREEN_BRIEFING, 4, 4},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.choice) {
            ASSERT_EQ(current_screen_id, SCREEN_CHOICE_MAP);
            mission_flow_continue();
            EXPECT_EQ(current_screen_id, SCREEN_CHOICE_MAP) << "OK without a selected marker does nothing";
            const CampaignChoice &marker = campaign_record.links[1].choices[step.choice - 1];
            ButtonMouse m = mouse_at(briefing_origin_x + marker.x + 5, briefing_origin_y + marker.y + 5);
            m.left_pressed = 1;
            m.left_held = 1;
            run_screen(m);
            EXPECT_EQ(mission_choice_selected, step.choice);
            mission_flow_continue();
            EXPECT_EQ(settings_record.campaign_previous_link, 1);
        } else {
            mission_won_advance();
            EXPECT_EQ(campaign_record.links[step.link_won].won, 1);
        }
        if (step.screen == SCREEN_BRIEFING)
            EXPECT_EQ(screen_after_timed_picture(), SCREEN_BRIEFING);
        else
            EXPECT_EQ(current_screen_id, step.screen);
        EXPECT_EQ(settings_record.campaign_mission, step.mission);
        EXPECT_EQ(settings_record.campaign_current_link, step.current_link);
    }

    city_current().kingdom_rating = 64;
    city_current().personal_savings = 300;
    mission_won_advance();
    EXPECT_EQ(current_screen_id, SCREEN_PERIOD_SELECT) << "the period is complete";
    EXPECT_EQ(period_unlocked, 1);
    EXPECT_EQ(period_selected, 1);
    EXPECT_EQ(period_replay_mode, 0);
    EXPECT_TRUE(campaign_period_completed(campaign_record, 0));
}

TEST_F(MissionFlowTest, TheEndOfAReplayedPeriodReturnsToTheMainMenu)
{
    mission_start_mode = MISSION_START_PERIOD_REPLAYED;
    settings_record.campaign_current_link = 4;
    settings_record.campaign_mission = 4;
    mission_won_advance();
    EXPECT_EQ(current_screen_id, 0);
    EXPECT_EQ(settings_record.campaign_mission, 4);
}

TEST_F(MissionFlowTest, AWonMissionCarriesItsKingdomRatingAndSavings)
{
    campaign_period_begin(0);
    city_current().kingdom_rating = 64;
    city_current().personal_savings = 300;
    mission_won_advance();
    EXPECT_EQ(settings_record.start_kingdom_rating, 64);
    EXPECT_EQ(settings_record.carried_savings, 300);
    EXPECT_EQ(settings_record.period_missions_won, 1);
    EXPECT_EQ(mission_result, MISSION_GOES_ON);
}

// A choice whose path no link follows used to name whatever mission the missing link held.
TEST_F(MissionFlowTest, AChoiceThatLeadsNowhereKeepsTheChoiceMapAndTheMission)
{
    campaign_record.links[1].choices[1].path = 9;
    settings_record.campaign_current_link = 1;
    settings_record.campaign_mission = 1;
    current_screen_id = SCREEN_CHOICE_MAP;
    mission_choice_selected = 2;
    mission_flow_continue();
    EXPECT_EQ(current_screen_id, SCREEN_CHOICE_MAP);
    EXPECT_EQ(settings_record.campaign_mission, 1);
    EXPECT_EQ(settings_record.campaign_current_link, 1);
    EXPECT_EQ(campaign_link_mission_or(57, 3), 3);
    EXPECT_EQ(campaign_link_mission_or(-1, 3), 3);
}

TEST_F(MissionFlowTest, TheBriefingBackButtonReturnsToTheChoiceMap)
{
    settings_record.campaign_previous_link = 1;
    settings_record.campaign_current_link = 3;
    EXPECT_TRUE(campaign_previous_link_has_choices());
    mission_choice_selected = 2;
    mission_choice_back();
    EXPECT_EQ(current_screen_id, SCREEN_CHOICE_MAP);
    EXPECT_EQ(settings_record.campaign_current_link, 1);
    EXPECT_EQ(settings_record.campaign_previous_link, -1);
    EXPECT_EQ(mission_choice_selected, 0);
}

TEST_F(MissionFlowTest, TheTimedPictureEndsAtOnceOnAKeyOrAClick)
{
    timed_screen_open(TIMED_PICTURE_ONLY, SCREEN_MISSION_RESULT, 1000);
    timed_screen_tick();
    EXPECT_EQ(current_screen_id, SCREEN_TIMED_PICTURE) << "before its second";
    ButtonMouse m = mouse_at(10, 10);
    m.left_released = 1;
    run_screen(m);
    EXPECT_EQ(current_screen_id, SCREEN_MISSION_RESULT);
}

TEST_F(MissionFlowTest, BriefingAndResultTextsFollowTheLinkOrTheMissionNumber)
{
    settings_record.campaign_current_link = 2;
    EXPECT_EQ(mission_briefing_message_id(), 202);
    EXPECT_EQ(mission_result_text_id(), 12);
    settings_record.custom_map_flag = 1;
    settings_record.campaign_mission = 3;
    EXPECT_EQ(mission_briefing_message_id(), 203);
    EXPECT_EQ(mission_result_text_id(), 37);
    settings_record.campaign_mission = CAMPAIGN_CHOICE_SCREEN_MISSION;
    EXPECT_EQ(mission_briefing_message_id(), 200);
}

TEST_F(MissionFlowTest, PeriodsStartableByModeAndUnlock)
{
    // Period 0 completed, so replay mode may start it.
    for (int32_t i = 0; i < 5; i++)
        campaign_record.links[i].won = 1;
    struct Case {
        int32_t replay;
        int32_t unlocked;
        bool startable[5];
        int32_t status[5]; // the status text: 1 done, 2 open, 3 locked
    };
    const Case cases[] = {
        {0, 0, {true, true, false, false, false}, {2, 2, 3, 3, 3}},  // a new campaign: periods 0 and 1
        {0, 2, {false, true, true, false, false}, {1, 1, 2, 3, 3}},  // each side of the unlocked period
        {0, 3, {false, true, false, true, false}, {1, 1, 1, 2, 3}},  // period 1 always stays open
        {1, 0, {true, false, false, false, false}, {2, 3, 3, 3, 3}}, // replay: only completed periods
    };
    for (const Case &c : cases) {
        period_replay_mode = c.replay;
        period_unlocked = c.unlocked;
        for (int32_t p = 0; p < 5; p++) {
            SCOPED_TRACE(testing::Message()
                         << "replay " << c.replay << " unlocked " << c.unlocked << " period " << p);
            EXPECT_EQ(period_startable(p), c.startable[p]);
            EXPECT_EQ(period_select_status(p), c.status[p]);
            period_selected = p;
            EXPECT_EQ(period_select_button_state() != 0, c.startable[p]);
        }
    }
    EXPECT_FALSE(period_startable(5));
    EXPECT_FALSE(period_startable(-1));
}

// A disabled period starts nothing (the unsaved-data mark stays as it was); an open one marks the data
// saved and begins.
TEST_F(MissionFlowTest, StartingADisabledPeriodDoesNothingAndAnOpenOneMarksTheDataSaved)
{
    empire_saved = 0;
    period_replay_mode = 1;
    period_selected = 0;
    current_screen_id = SCREEN_PERIOD_SELECT;
    period_select_start();
    EXPECT_EQ(current_screen_id, SCREEN_PERIOD_SELECT);
    EXPECT_EQ(empire_saved, 0);

    period_replay_mode = 0;
    period_selected = 1;
    period_select_start();
    EXPECT_EQ(empire_saved, 1);
    EXPECT_EQ(mission_start_mode, MISSION_START_PERIOD_BEGUN);
    EXPECT_EQ(settings_record.campaign_period, 1);
    EXPECT_EQ(settings_record.campaign_mission, 5);
    EXPECT_EQ(screen_after_timed_picture(), SCREEN_BRIEFING);
}

TEST_F(MissionFlowTest, OnlyPlainWebAddressesAreShown)
{
    const struct {
        const char *address;
        bool allowed;
    } cases[] = {
        {"https://example.org/", true},
        {"HTTP://example.org", true},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/ --new-window", false},
        {"https://example.org/\n", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address ? c.address : "(null)");
        EXPECT_EQ(web_address_allowed(c.address), c.allowed);
    }
}

// The won result page went on only at a right release: a left click did nothing there. It goes on at any
// key or click, but not at one meant for the city it came over: nothing in its first second counts, nor the
// release of a right press made before it.
TEST_F(MissionFlowTest, AnyKeyOrClickGoesOnFromTheWonResultPage)
{
    struct Case {
        const char *what;
        bool left_press, left_release, right_press, right_release, key;
        bool goes_on;
        bool settled = true;        // a second after the page was first drawn
        bool pressed_right = false; // a right press made on the page a frame before
    };
    const Case cases[] = {
        {"a left press", true, false, false, false, false, true},
        {"a right press and its release", false, false, false, true, false, true, true, true},
        {"a key", false, false, false, false, true, true},
        {"a left release alone (a press held over from the timed picture)", false, true, false, false, false,
         false},
        {"a right release alone (a press made before the page)", false, false, false, true, false, false},
        {"a right press", false, false, true, false, false, false},
        {"nothing", false, false, false, false, false, false},
        {"a left press in the page's first second", true, false, false, false, false, false, false},
        {"a key in the page's first second", false, false, false, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        campaign_period_begin(0);
        mission_result = MISSION_WON;
        current_screen_id = 1;
        run_screen(mouse_at(10, 10));
        current_screen_id = SCREEN_MISSION_RESULT;
        run_screen(mouse_at(320, 240)); // the page's first frame
        if (c.settled)
            frame_time_ms += 1000;
        if (c.pressed_right) {
            ButtonMouse press = mouse_at(320, 240);
            press.right_pressed = 1;
            press.right_held = 1;
            run_screen(press);
        }
        ButtonMouse m = mouse_at(320, 240);
        m.left_pressed = c.left_press;
        m.left_held = c.left_press;
        m.left_released = c.left_release;
        m.right_pressed = c.right_press;
        m.right_held = c.right_press;
        m.right_released = c.right_release;
        key_pressed_this_frame = c.key;
        run_screen(m);
        key_pressed_this_frame = 0;
        if (c.goes_on) {
            EXPECT_EQ(current_screen_id, SCREEN_TIMED_PICTURE) << "the next mission's briefing";
            EXPECT_EQ(settings_record.campaign_mission, 1);
        } else {
            EXPECT_EQ(current_screen_id, SCREEN_MISSION_RESULT);
        }
        campaign_record.links[0].won = 0;
    }
}

// The continue menu without a game to continue, with the missions the player won: the campaign is taken up
// past them (it used to begin the campaign again from the period selection).
TEST_F(MissionFlowTest, TheCampaignIsTakenUpPastTheWonMissions)
{
    struct Case {
        const char *what;
        std::vector<int32_t> won;
        int32_t screen;
        int32_t mission;
        int32_t current_link;
        int32_t unlocked;
    };
    const Case cases[] = {
        {"the first mission won: the second's briefing", {0}, SCREEN_BRIEFING, 1, 1, 0},
        {"the second won too: its choice map", {0, 1}, SCREEN_CHOICE_MAP, 1, 1, 0},
        {"a path's mission won: the merged last one", {0, 1, 3}, SCREEN_BRIEFING, 4, 4, 0},
        {"the period complete: the next period", {0, 1, 2, 4}, SCREEN_PERIOD_SELECT, -1, -1, 1},
        {"a mission of the second period won: its end", {0, 1, 2, 4, 5}, SCREEN_PERIOD_SELECT, -1, -1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (CampaignLink &l : campaign_record.links)
            l.won = 0;
        for (int32_t link : c.won)
            campaign_record.links[link].won = 1;
        settings_record.campaign_current_link = 3;
        settings_record.carried_savings = 77;
        mission_start_mode = MISSION_START_CAMPAIGN_CHOSEN;
        period_unlocked = 0;
        current_screen_id = 48;
        ASSERT_TRUE(mission_campaign_resume());
        EXPECT_EQ(mission_start_mode, MISSION_START_PERIOD_BEGUN);
        if (c.screen == SCREEN_BRIEFING)
            EXPECT_EQ(screen_after_timed_picture(), SCREEN_BRIEFING);
        else
            EXPECT_EQ(current_screen_id, c.screen);
        if (c.mission >= 0) {
            EXPECT_EQ(settings_record.campaign_mission, c.mission);
            EXPECT_EQ(settings_record.campaign_current_link, c.current_link);
            EXPECT_EQ(settings_record.carried_savings, 0) << "the period's starting values";
            EXPECT_EQ(settings_record.start_kingdom_rating, 50);
        } else {
            EXPECT_EQ(period_unlocked, c.unlocked);
        }
    }

    for (CampaignLink &l : campaign_record.links)
        l.won = 0;
    current_screen_id = 48;
    settings_record.campaign_current_link = 3;
    EXPECT_FALSE(mission_campaign_resume()) << "nothing won";
    EXPECT_EQ(current_screen_id, 48);
    EXPECT_EQ(settings_record.campaign_current_link, 3);
}

// The last game was saved before its mission was won: continuing it replayed the victory. The campaign goes
// on from the next mission with the values the game carries; a game whose mission is not won stays loaded.
TEST_F(MissionFlowTest, ALoadedGameWhoseMissionWasWonSinceGoesOnToTheNextMission)
{
    campaign_period_begin(0);
    settings_record.period_missions_won = 0;
    city_current().kingdom_rating = 64;
    city_current().personal_savings = 300;
    current_screen_id = 48;
    EXPECT_FALSE(mission_won_game_resume()) << "the first mission is not won yet";
    EXPECT_EQ(current_screen_id, 48);
    EXPECT_EQ(settings_record.campaign_current_link, 0);

    campaign_record.links[0].won = 1;
    ASSERT_TRUE(mission_won_game_resume());
    EXPECT_EQ(screen_after_timed_picture(), SCREEN_BRIEFING);
    EXPECT_EQ(settings_record.campaign_mission, 1);
    EXPECT_EQ(settings_record.campaign_current_link, 1);
    EXPECT_EQ(settings_record.campaign_previous_link, 0);
    EXPECT_EQ(settings_record.start_kingdom_rating, 64);
    EXPECT_EQ(settings_record.carried_savings, 300);
    EXPECT_EQ(settings_record.period_missions_won, 1);

    // Won twice since: the second mission's choice map.
    campaign_period_begin(0);
    campaign_record.links[1].won = 1;
    ASSERT_TRUE(mission_won_game_resume());
    EXPECT_EQ(current_screen_id, SCREEN_CHOICE_MAP);
    EXPECT_EQ(settings_record.campaign_current_link, 1);
    EXPECT_EQ(mission_choice_selected, 0);

    settings_record.custom_map_flag = 1;
    current_screen_id = 1;
    EXPECT_FALSE(mission_won_game_resume()) << "a custom map is no campaign";
    EXPECT_EQ(current_screen_id, 1);
}

TEST_F(MissionFlowTest, ReplayWithoutItsFileOpensTheContinueMenu)
{
    mission_start_mode = MISSION_START_PERIOD_BEGUN;
    EXPECT_FALSE(mission_replay_available());
    mission_replay_start();
    EXPECT_EQ(current_screen_id, 48);
    mission_start_mode = MISSION_START_CAMPAIGN_CHOSEN;
    EXPECT_TRUE(mission_replay_available());
    mission_replay_start();
    EXPECT_EQ(screen_after_timed_picture(), SCREEN_BRIEFING);
}

// Replaying a period, its mission list opens on the player's best results, not on the missions' goals;
// outside the replay, or from another screen, the button does nothing.
TEST_F(MissionFlowTest, TheReplayedPeriodsMissionListOpensOnTheBestResults)
{
    const struct {
        uint8_t screen;
        int32_t replay;
        uint8_t screen_after;
    } cases[] = {{SCREEN_PERIOD_SELECT, 1, 61}, {SCREEN_PERIOD_SELECT, 0, SCREEN_PERIOD_SELECT}, {1, 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.screen} << " replay " << c.replay);
        current_screen_id = c.screen;
        period_replay_mode = c.replay;
        new_game_sub_mode = 0;
        period_select_mission_list();
        EXPECT_EQ(current_screen_id, c.screen_after);
        EXPECT_EQ(new_game_sub_mode, c.screen_after == 61 ? 2 : 0);
    }
}

} // namespace
