// The new-game window's difficulty estimate and its invasion count over linked events.
#include "map/construction_state.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/new_game.h"

#include <gtest/gtest.h>

namespace
{

class NewGameWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        scenario_record = ScenarioRecord{};
        scenario_event_list_defaults(scenario_event_list);
    }
    void TearDown() override
    {
        scenario_event_list_defaults(scenario_event_list);
        scenario_record = ScenarioRecord{};
    }
    // Appends an event of the type with its flags; its index.
    static int32_t event(uint8_t type, uint32_t flags = 0)
    {
        const int32_t i = scenario_event_list.count++;
        ScenarioEvent &e = scenario_event_list.events[i];
        e.type = type;
        e.flags = flags;
        e.link_comply = e.link_refuse = e.link_too_late = e.link_lost_battle = -1;
        return i;
    }
};

TEST_F(NewGameWindowTest, AnEmptyScenarioRatesTwentyFromTheRequestStepAlone)
{
    EXPECT_EQ(scenario_invasion_count(), 0) << "the fixed invasion record is not counted";
    EXPECT_EQ(scenario_difficulty_rating(), 20);
    EXPECT_EQ(scenario_difficulty_level(20), 0);
}

TEST_F(NewGameWindowTest, RatingStepsOfGoalsPopulationRequestsAndGods)
{
    const struct {
        const char *what;
        void (*set)();
        int32_t rating;
    } cases[] = {
        {"rating goals weigh 1, 2, 2 and 20",
         [] {
             scenario_record.rating_goals[0] = 10; // culture
             scenario_record.rating_goals[1] = 10; // prosperity
             scenario_record.rating_goals[2] = 1;  // monuments
             scenario_record.rating_goals[3] = 5;  // kingdom
         },
         20 + 20 + 20 + 20 + 5},
        {"a population goal of 500 adds nothing",
         [] {
             scenario_record.goal_population_enabled = 1;
             scenario_record.goal_population = 500;
         },
         20},
        {"a population goal of 2000",
         [] {
             scenario_record.goal_population_enabled = 1;
             scenario_record.goal_population = 2000;
         },
         40},
        {"a population goal above 8000",
         [] {
             scenario_record.goal_population_enabled = 1;
             scenario_record.goal_population = 8001;
         },
         120},
        {"a population goal switched off", [] { scenario_record.goal_population = 9000; }, 20},
        {"six requests",
         [] {
             for (int i = 0; i < 6; i++)
                 event(1);
         },
         40},
        {"a local and a patron god",
         [] {
             scenario_record.gods_known[0] = 1;
             scenario_record.gods_known[1] = 2;
         },
         20 + 50},
        {"two invasions",
         [] {
             event(EVENT_TYPE_INVASION);
             event(EVENT_TYPE_INVASION);
         },
         20 + 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        EXPECT_EQ(scenario_difficulty_rating(), c.rating);
    }
}

TEST_F(NewGameWindowTest, InvasionsBehindALowFavourAttackAreNotCounted)
{
    // A low-favour attack leads through a request's refusal to a linked invasion; a second invasion
    // stands alone.
    const int32_t attack = event(EVENT_TYPE_INVASION, 0x10);
    const int32_t request = event(1, 0x01);
    const int32_t follow = event(EVENT_TYPE_INVASION, 0x01);
    const int32_t alone = event(EVENT_TYPE_INVASION);
    const int32_t unlinked = event(EVENT_TYPE_INVASION);
    scenario_event_list.events[attack].link_comply = static_cast<int16_t>(request);
    scenario_event_list.events[request].link_refuse = static_cast<int16_t>(follow);
    // Not linked-only: a link to it is not followed.
    scenario_event_list.events[request].link_comply = static_cast<int16_t>(unlinked);
    (void)alone;
    EXPECT_EQ(scenario_invasion_count(), 2);

    // A chain longer than seven events stops marking at depth 7.
    SetUp();
    int32_t previous = event(1, 0x10);
    for (int i = 0; i < 8; i++) {
        const int32_t next = event(i == 7 ? EVENT_TYPE_INVASION : 1, 0x01);
        scenario_event_list.events[previous].link_comply = static_cast<int16_t>(next);
        previous = next;
    }
    EXPECT_EQ(scenario_invasion_count(), 1) << "the ninth event lies beyond the walk";
}

// Every link the walk follows from a low-favour attack hides the invasion it reaches: a gift's refusal and
// late answer as well as a request's, a request's lost battle, and a chain down to the seventh event.
TEST_F(NewGameWindowTest, InvasionsReachedThroughEachFollowedLinkAreHidden)
{
    constexpr uint8_t REQUEST = 1, GIFT = 23;
    enum Link { COMPLY, REFUSE, TOO_LATE, LOST_BATTLE };
    const struct {
        const char *what;
        uint8_t via;
        Link link;
        int32_t chain; // linked-only requests between the attack's first event and the one that links
        int32_t counted;
    } cases[] = {
        {"a gift refused", GIFT, REFUSE, 0, 0},
        {"a gift answered too late", GIFT, TOO_LATE, 0, 0},
        {"a request's lost battle", REQUEST, LOST_BATTLE, 0, 0},
        {"the invasion at the seventh step", REQUEST, COMPLY, 4, 0},
        {"the invasion at the eighth step", REQUEST, COMPLY, 5, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int32_t attack = event(EVENT_TYPE_INVASION, 0x10); // step 1
        int32_t previous = attack;
        for (int32_t i = 0; i < c.chain; i++) {
            const int32_t next = event(REQUEST, 0x01);
            scenario_event_list.events[previous].link_comply = static_cast<int16_t>(next);
            previous = next;
        }
        const int32_t via = event(c.via, 0x01);
        scenario_event_list.events[previous].link_comply = static_cast<int16_t>(via);
        const int32_t invasion = event(EVENT_TYPE_INVASION, 0x01);
        ScenarioEvent &e = scenario_event_list.events[via];
        int16_t *links[] = {&e.link_comply, &e.link_refuse, &e.link_too_late, &e.link_lost_battle};
        *links[c.link] = static_cast<int16_t>(invasion);
        EXPECT_EQ(scenario_invasion_count(), c.counted);
    }
}

// The population goal counts once it is above 500 (20 for the request step alone below that).
TEST_F(NewGameWindowTest, APopulationGoalCountsAboveFiveHundred)
{
    const int32_t cases[][2] = {{500, 20},  {501, 40},   {2000, 40},  {2001, 70},
                                {4000, 70}, {4001, 100}, {8000, 100}, {8001, 120}};
    for (const auto &c : cases) {
        SetUp();
        scenario_record.goal_population_enabled = 1;
        scenario_record.goal_population = c[0];
        EXPECT_EQ(scenario_difficulty_rating(), c[1]) << c[0];
    }
}

// The difficulty arrows act on map files and on a campaign mission's goals page, but not on its page of
// the player's best results, nor in the editor.
TEST_F(NewGameWindowTest, TheDifficultyArrowsActExceptOnTheBestResultsPage)
{
    const struct {
        uint8_t editor;
        int32_t campaign, sub_mode;
        bool enabled;
    } cases[] = {{0, 1, 2, false}, {0, 1, 3, true}, {0, 0, 2, true}, {1, 0, 3, false}};
    for (const auto &c : cases) {
        editor_mode = c.editor;
        new_game_campaign_mode = c.campaign;
        new_game_sub_mode = c.sub_mode;
        EXPECT_EQ(new_game_difficulty_enabled(), c.enabled)
            << "editor " << int{c.editor} << ", campaign " << c.campaign << ", page " << c.sub_mode;
    }
    editor_mode = 0;
    new_game_campaign_mode = 0;
    new_game_sub_mode = 0;
}

TEST_F(NewGameWindowTest, DifficultyLevelsByRating)
{
    const int32_t cases[][2] = {{0, 0}, {100, 0}, {101, 1}, {200, 1}, {400, 2}, {2500, 8}, {2501, 9}};
    for (const auto &c : cases)
        EXPECT_EQ(scenario_difficulty_level(c[0]), c[1]) << c[0];
}

} // namespace
