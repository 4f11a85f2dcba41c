// The win/lose test: goal cases, the first and later announcements, continuing to govern, the forced win,
// the editor, and the goal helpers.
#include "audio/video.h"
#include "monument/pyramid.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "sim/mission_goals.h"
#include "sim_state_fixture.h"
#include "tests/map/map_fixture.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

using MissionGoals = SimStateTest;

// In the house cases below, the building type less 10 is the level: 22 is level 12, 21 level 11,
// 19 level 9 and 10 level 0.
constexpr int16_t HOUSE_LEVEL_12 = 22; // a 2x2 house

// A culture goal the city misses: one goal, result 0 unless something else decides.
void unmet_culture_goal()
{
    // Only the goal is set here. It counts as missed because the city's culture rating starts
    // below 50, so call this on a cleared state.
    scenario_record.rating_goals_enabled[0] = 1;
    scenario_record.rating_goals[0] = 50;
}

void met_culture_goal()
{
    // Builds on the unmet goal and raises the rating to exactly 50, so the cases using it also pin
    // that reaching the goal is enough.
    unmet_culture_goal();
    city_current().culture_rating = 50;
}

TEST_F(MissionGoals, GoalCases)
{
    // One row of the table. The setup runs on freshly cleared state, so it names only what differs
    // from an empty game.
    struct Case {
        const char *name;
        std::function<void()> setup;
        // The same value also decides the expected screen, build type and loss flag in the loop
        // below, so a row needs no other expectations.
        int8_t result; // 0: the test leaves mission_result alone and the mission goes on
    };
    const Case cases[] = {
        {"no goals and no end-year flag", [] { game_year = 3000; }, 0},
        {"survival before the end year",
         [] {
             scenario_record.survival_enabled = 1;
             mission_end_year = 2100;
             game_year = 2099;
         },
         0},
        {"survival in the end year",
         [] {
             // The end year itself already counts as survived: 2099 of 2100 gives 0 in the row
             // above, 2100 gives 1 here.
             scenario_record.survival_enabled = 1;
             mission_end_year = 2100;
             game_year = 2100;
         },
         1},
        {"time limit reached",
         [] {
             scenario_record.time_limit_enabled = 1;
             mission_end_year = 2100;
             game_year = 2101;
         },
         -1},
        {"time limit wins over survival",
         [] {
             scenario_record.time_limit_enabled = 1;
             scenario_record.survival_enabled = 1;
             // In 2100 both conditions hold at once, and the expected -1 pins that the time limit
             // takes precedence.
             mission_end_year = 2100;
             game_year = 2100;
         },
         -1},
        {"culture met", met_culture_goal, 1},
        {"culture met, prosperity missed",
         [] {
             met_culture_goal();
             // Every enabled goal has to hold: culture stands at 50 of 50, but the second rating
             // is still short of 10, so there is no win.
             scenario_record.rating_goals_enabled[1] = 1;
             scenario_record.rating_goals[1] = 10;
         },
         0},
        {"population met",
         [] {
             scenario_record.goal_population_enabled = 1;
             scenario_record.goal_population = 500;
             city_current().population = 500;
         },
         1},
        {"population one short",
         [] {
             scenario_record.goal_population_enabled = 1;
             scenario_record.goal_population = 500;
             city_current().population = 499;
         },
         0},
        {"kingdom missed",
         [] {
             // Rating goal 3 is compared with the kingdom rating; 59 against 60 misses by one.
             scenario_record.rating_goals_enabled[3] = 1;
             scenario_record.rating_goals[3] = 60;
             city_current().kingdom_rating = 59;
         },
         0},
        {"100 enemies, 97 soldiers, a quarter of the highest population",
         [] {
             unmet_culture_goal();
             CityRecord &c = city_current();
             // Both enemy kinds are added, 60 + 40 = 100. With 97 soldiers the army is too weak,
             // but 25 people out of a highest 100 is exactly a quarter, and defeat needs fewer
             // than that.
             c.enemy_soldiers = 60;
             c.enemy_heavy_soldiers = 40;
             c.own_soldiers = 97;
             c.population = 25;
             c.population_highest = 100;
         },
         0},
        {"100 enemies, 98 soldiers, few people",
         [] {
             unmet_culture_goal();
             CityRecord &c = city_current();
             c.enemy_soldiers = 100;
             // One soldier more than in the neighbouring rows is enough to avoid defeat, even with
             // 1 person left of 100. The army limit for 100 enemies therefore lies between 97 and
             // 98.
             c.own_soldiers = 98;
             c.population = 1;
             c.population_highest = 100;
         },
         0},
        {"100 enemies, 97 soldiers, below a quarter",
         [] {
             unmet_culture_goal();
             CityRecord &c = city_current();
             c.enemy_soldiers = 100;
             c.own_soldiers = 97;
             // Weak army and low population must come together: 24 of 100 is below the quarter,
             // and with 97 soldiers that loses the mission.
             c.population = 24;
             c.population_highest = 100;
         },
         -1},
        {"one enemy in an empty city",
         [] {
             unmet_culture_goal();
             // Current and highest population are both zero, so "below a quarter" alone would
             // compare 0 with 0 and not hold. The row pins that an empty city facing an enemy is
             // lost all the same.
             city_current().enemy_heavy_soldiers = 1;
         },
         -1},
        {"empty city without enemies", unmet_culture_goal, 0},
        {"army defeat without any goal is no defeat", [] { city_current().enemy_soldiers = 5; }, 0},
        {"three 2x2 houses make a houses goal of 6",
         [] {
             // A 2x2 house adds two to the count, not one, so three of them give 3 * 2 = 6 and
             // just meet the goal.
             scenario_record.goal_houses_count = 6;
             scenario_record.goal_houses_level = 12;
             for (int id = 1; id <= 3; id++)
                 SimStateTest::place(id, HOUSE_LEVEL_12, 10);
         },
         1},
        {"two 2x2 houses and lower or empty ones miss a houses goal of 6",
         [] {
             // Only the first two houses count, 2 + 2 = 4. If the empty house were counted too,
             // the sum would reach 6 and the row would wrongly win.
             scenario_record.goal_houses_count = 6;
             scenario_record.goal_houses_level = 12;
             SimStateTest::place(1, HOUSE_LEVEL_12, 10);
             SimStateTest::place(2, HOUSE_LEVEL_12, 10);
             SimStateTest::place(3, HOUSE_LEVEL_12, 0);      // empty
             SimStateTest::place(4, HOUSE_LEVEL_12 - 1, 10); // level 11
             SimStateTest::place(5, 10, 10);                 // level 0
         },
         0},
        {"two 2x2 houses and a 1x1 make 5 of a houses goal of 6",
         [] {
             scenario_record.goal_houses_count = 6;
             // The goal level is a minimum: the level 12 houses count towards level 9. The sum is
             // 2 + 2 + 1 = 5, one short of 6.
             scenario_record.goal_houses_level = 9;
             SimStateTest::place(1, HOUSE_LEVEL_12, 10);
             SimStateTest::place(2, HOUSE_LEVEL_12, 10);
             SimStateTest::place(3, HOUSE_LEVEL_12 - 3, 10); // level 9, on one tile
         },
         0},
        {"monument goal with a goods goal missed",
         [] {
             // The monument rating is met at 40 of 40, so the single missing unit of resource 13,
             // 9 of 10, is what holds back the win.
             scenario_record.rating_goals_enabled[2] = 1;
             scenario_record.rating_goals[2] = 40;
             city_current().monument_rating = 40;
             scenario_record.goods_goal[13] = 10;
             scenario_record.goods_goal_reached[13] = 9;
         },
         0},
        {"monument goal with the goods goal met and an untested resource short",
         [] {
             scenario_record.rating_goals_enabled[2] = 1;
             city_current().monument_rating = 1;
             scenario_record.goods_goal[30] = 10;
             scenario_record.goods_goal_reached[30] = 10;
             // Resource 2 has 0 of 10 delivered but is not among the tested resources, so it does
             // not stop the win; resource 30 is tested and met at 10 of 10.
             scenario_record.goods_goal[2] = 10;
         },
         1},
        {"missing goods do not block a win without the monument goal",
         [] {
             met_culture_goal();
             // The same kind of shortfall as in the monument row above, but goods are looked at
             // only when rating goal 2 is enabled.
             scenario_record.goods_goal[13] = 10;
         },
         1},
        {"continuing with months left: goals no longer count",
         [] {
             met_culture_goal();
             city_current().continue_goal_active = 1;
             city_current().continue_months_left = 3;
         },
         0},
        {"continuing, countdown done",
         [] {
             unmet_culture_goal();
             // The months left stay at zero from the clearing, which means the countdown is over.
             // The win comes although the culture goal is missed.
             city_current().continue_goal_active = 1;
         },
         1},
        {"forced win without goals", [] { mission_force_win = 1; }, 1},
        {"forced win over a defeat",
         [] {
             unmet_culture_goal();
             // An enemy in an empty city would give -1 by itself, as an earlier row shows; the
             // forced win overrides it.
             city_current().enemy_soldiers = 1;
             mission_force_win = 1;
         },
         1},
        {"editor: no victory",
         [] {
             met_culture_goal();
             editor_mode = 1;
         },
         0},
        {"editor: no defeat",
         [] {
             scenario_record.time_limit_enabled = 1;
             game_year = 2200;
             editor_mode = 1;
         },
         0},
        {"editor: no forced or continued win",
         [] {
             mission_force_win = 1;
             city_current().continue_goal_active = 1;
             editor_mode = 1;
         },
         0},
        {"a scenario without the test",
         [] {
             met_culture_goal();
             mission_force_win = 1;
             // This flag switches the whole test off, so neither the met goal nor the forced win
             // has an effect.
             scenario_record.open_play = 1;
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share global state. Without clearing, a result or an announcement flag from
        // one row would change what the next one does.
        clear_all();
        // Any nonzero value would do: it lets the check tell a cleared build type from an
        // untouched one.
        construction_type = 55;
        c.setup();
        mission_goals_check();
        EXPECT_EQ(mission_result, c.result);
        EXPECT_EQ(construction_type, c.result ? 0 : 55) << "an ended mission clears the chosen build type";
        // A first win opens the window at once, while a first loss leaves the screen alone and
        // only marks itself as shown.
        EXPECT_EQ(current_screen_id, c.result == 1 ? SCREEN_VICTORY_WINDOW : 0);
        EXPECT_EQ(city_current().loss_shown, c.result == -1 ? 1 : 0);
    }
}

TEST_F(MissionGoals, MonumentGoalBringsTheThreeSlotsUpToDate)
{
    // The mission asks for a small obelisk, a large one and a sun temple; the two obelisks stand.
    const int16_t wanted[3] = {22, 23, 24};
    for (int32_t i = 0; i < 3; i++)
        scenario_record.monuments[i] = wanted[i];
    // The buildings are written straight into the array. The wanted models 22 and 23 must be
    // matched to them by type, giving buildings 5 and 6.
    g_buildings[5].state = 1;
    g_buildings[5].type = BUILD_OBELISK3x3;
    g_buildings[6].state = 1;
    g_buildings[6].type = BUILD_OBELISK5x5;
    // The upper bound takes in ids 8 and 9 as well, so the outdated slots point inside the used
    // range and not past its end.
    highest_building_id = 9;
    CityRecord &city = city_current();
    // Slot 0 still names a building that was removed, slot 1 names none, slot 2 a removed sun temple.
    city.monument_models[0] = 22;
    city.monument_buildings[0] = 9;
    city.monument_models[2] = 24;
    city.monument_buildings[2] = 8;
    scenario_record.rating_goals_enabled[2] = 1;
    mission_goals_check();
    EXPECT_EQ(city.monument_models[0], 22);
    EXPECT_EQ(city.monument_buildings[0], 5);
    EXPECT_EQ(city.monument_models[1], 23);
    EXPECT_EQ(city.monument_buildings[1], 6);
    // The scenario still wants model 24, but no sun temple stands, so both halves of the slot go
    // back to zero.
    EXPECT_EQ(city.monument_models[2], 0);
    EXPECT_EQ(city.monument_buildings[2], 0);

    // Without the monument goal the slots are left as they are.
    scenario_record.rating_goals_enabled[2] = 0;
    // An outdated id is put back on purpose: if the slots were still refreshed, it would turn into
    // 5 again.
    city.monument_buildings[0] = 9;
    mission_goals_check();
    EXPECT_EQ(city.monument_buildings[0], 9);
}

// The same check is called twice with the win still in force. The first call announces it and sets
// the shown flag, and the second call, finding that flag set, goes on to the video.
TEST_F(MissionGoals, AWinOpensTheVictoryWindowThenPlaysTheVideo)
{
    display_state.width = 800;
    display_state.height = 600;
    mission_force_win = 1;
    video_request = 0;
    smacker.file_name[0] = '\0';
    mission_goals_check();
    EXPECT_EQ(city_current().win_shown, 1);
    EXPECT_EQ(city_message_popup_request, 1) << "the victory message that follows pops up";
    EXPECT_EQ(current_screen_id, SCREEN_VICTORY_WINDOW);
    EXPECT_EQ(screen_redraw_request, 1);
    EXPECT_EQ(video_request, 0) << "the video waits until the player leaves the window";
    EXPECT_STREQ(smacker.file_name, "");

    // The player came back from the window without continuing: the next test plays the video, on a
    // cleared back buffer and with a request that redraws the screen after it.
    current_screen_id = SCREEN_CITY;
    mouse_state.left_released = 1;
    video_request = 0;
    // One nonzero pixel for each of the 800 x 600 screen positions, so that a cleared buffer can
    // be told from an untouched one.
    std::vector<uint16_t> pixels(800 * 600, 0x7FFF);
    display_state.pixels = pixels.data();
    smacker.file_name[0] = '\0';
    smacker.x = -1;
    mission_goals_check();
    // No video file is there, so the player leaves its traces: the request kept, the position and the
    // name stored, the next screen with a full redraw, and the cleared back buffer left as it was.
    const bool cleared = std::all_of(pixels.begin(), pixels.end(), [](uint16_t p) { return p == 0; });
    const int32_t request_after = video_request;
    // The vector is local to this test, so the global pointer must be dropped before it goes out
    // of scope. The values still needed were copied just above.
    display_state.pixels = nullptr;
    video_request = 0;
    // The release edges and the back buffer are cleared by the real mouse and display code.
    EXPECT_EQ(mouse_state.left_released, 0);
    EXPECT_STREQ(smacker.file_name, "smk\\victory_balcony.smk");
    EXPECT_TRUE(cleared);
    EXPECT_EQ(request_after, 2);
    EXPECT_EQ(smacker.x, 200) << "centred: (800 - 400) / 2";
    EXPECT_EQ(current_screen_id, 66);
    EXPECT_EQ(screen_redraw_request, 1);
    EXPECT_EQ(mission_force_win, 0);
    EXPECT_EQ(settings_record.victory_video_toggle, 1);
}

// Like a win, a loss takes two checks: the first posts the message and sets the shown flag, the
// second moves on to the defeat screens.
TEST_F(MissionGoals, ALossIsAnnouncedThenEndsTheMission)
{
    scenario_record.time_limit_enabled = 1;
    game_year = 2500;
    mission_force_win = 0;
    mission_goals_check();
    EXPECT_EQ(mission_result, -1);
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{311, 1}}));
    EXPECT_EQ(city_current().loss_shown, 1);

    // A custom map whose file is gone cannot be replayed.
    settings_record.custom_map_flag = 1;
    std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", "no such map");
    // Starts at 1 so that the 0 expected below can only come from the check finding no map file.
    mission_replay_possible = 1;
    mission_goals_check();
    EXPECT_EQ(current_screen_id, 4) << "the picture shown before the defeat window";
    EXPECT_EQ(mission_replay_possible, 0) << "taken from the scenario layer just before the defeat window";
    EXPECT_EQ(mission_end_button_count(), 1);
}

// Each row sets all the inputs, so the order of rows does not matter. An ordinary win flips the
// toggle, 0 to 1 or 1 to 0. Mission 10 has its own video and leaves the toggle alone, unless a
// custom map is played, which falls back to the alternating pair.
TEST_F(MissionGoals, VictoryVideosAlternateAndTheLastMissionsHaveTheirOwn)
{
    const struct {
        int8_t mission;
        int32_t custom_map;
        int32_t toggle_before;
        const char *video;
        int32_t toggle_after;
    } cases[] = {
        {3, 0, 0, "smk\\victory_balcony.smk", 1},
        {3, 0, 1, "smk\\victory_senate.smk", 0},
        {10, 0, 1, "smk\\win_game.smk", 1},
        {10, 1, 0, "smk\\victory_balcony.smk", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.video);
        settings_record.campaign_mission = c.mission;
        settings_record.custom_map_flag = c.custom_map;
        settings_record.victory_video_toggle = c.toggle_before;
        EXPECT_STREQ(mission_victory_video_choose(), c.video);
        EXPECT_EQ(settings_record.victory_video_toggle, c.toggle_after);
    }
}

TEST_F(MissionGoals, ContinueGoverningTwoYearsThenWinsAgain)
{
    met_culture_goal();
    CityRecord &city = city_current();
    // The win counts as already announced, so the one at the end of the continuation goes straight
    // to the video without opening the window again.
    city.win_shown = 1;
    city.salary = 80;
    city.salary_level = 6;
    city.salary_this_year = 320;
    mission_result = 1;
    mission_force_win = 1;
    mission_continue_governing(1);
    EXPECT_EQ(city.continue_goal_active, 1);
    EXPECT_EQ(city.continue_months_left, 24);
    EXPECT_EQ(city.continue_months_granted, 24);
    EXPECT_EQ(city.salary, 0);
    EXPECT_EQ(city.salary_level, 0);
    // The yearly total of 320 is carried over for display, while the salary and its level drop to
    // zero.
    EXPECT_EQ(city.salary_shown, 320);
    EXPECT_EQ(mission_result, 0);
    EXPECT_EQ(mission_force_win, 0);
    EXPECT_EQ(current_screen_id, SCREEN_CITY);

    smacker.file_name[0] = '\0';
    // After 23 of the 24 months one is left, so the goals, which are still met, must not bring a
    // win yet.
    for (int month = 0; month < 23; month++) {
        mission_continue_month();
        mission_goals_check();
    }
    EXPECT_STREQ(smacker.file_name, "") << "the goals met do not end a continuation";
    // The 24th month brings the countdown to zero, and the next check turns that into a win.
    mission_continue_month();
    mission_goals_check();
    EXPECT_EQ(mission_result, 1);
    EXPECT_STRNE(smacker.file_name, "") << "the victory video was asked for";
    video_request = 0;
}

TEST_F(MissionGoals, ContinueButtonsAndReset)
{
    CityRecord &city = city_current();
    mission_continue_governing(2);
    EXPECT_EQ(city.continue_months_left, 60);
    mission_continue_governing(2);
    EXPECT_EQ(city.continue_months_left, 120) << "grants add up";
    // Only the time left accumulates, 60 + 60 = 120; the granted field holds just the latest
    // grant.
    EXPECT_EQ(city.continue_months_granted, 60);
    mission_continue_governing(7);
    EXPECT_EQ(city.continue_months_left, 120) << "other buttons grant nothing";
    EXPECT_EQ(current_screen_id, SCREEN_CITY);

    mission_continue_reset();
    EXPECT_EQ(city.continue_goal_active, 0);
    EXPECT_EQ(city.continue_months_left, 0);
    EXPECT_EQ(city.continue_months_granted, 0);
    EXPECT_EQ(current_screen_id, 48) << "the continue menu";
}

// Only fifteen resources are tested for the goods goals: a shortfall of any other resource never blocks.
TEST_F(MissionGoals, TheGoodsGoalsTestTheirFifteenResources)
{
    const std::vector<int32_t> tested = {1, 8, 10, 13, 15, 17, 18, 19, 20, 23, 24, 25, 26, 28, 30};
    for (int32_t r = 0; r < RESOURCE_COUNT; r++) {
        SCOPED_TRACE(r);
        // Clearing for each resource leaves it as the only one with a goal, so the result depends
        // on that resource alone.
        clear_all();
        scenario_record.goods_goal[r] = 10;
        scenario_record.goods_goal_reached[r] = 9;
        const bool counted = std::find(tested.begin(), tested.end(), r) != tested.end();
        EXPECT_EQ(city_goods_goals_met(), !counted);
        scenario_record.goods_goal_reached[r] = 10;
        EXPECT_TRUE(city_goods_goals_met()) << "the goal reached exactly";
    }
}

TEST_F(MissionGoals, MonumentCompleteByPyramidOrSphinx)
{
    // A pyramid piece counts once its work is done and the complex walk from its tile finds no missing
    // piece; a piece with work left never counts.
    map_fixture_new(MAP_CLASS_56);
    Building &main_part = place(10, 183);
    main_part.x = 20;
    main_part.y = 20;
    main_part.pyramid.blocks_remaining = 40;
    // The grid entry and the building's own coordinates must agree, so that a walk starting from
    // this tile finds building 10.
    building_grid[map_grid_offset(20, 20)] = 10;
    EXPECT_FALSE(monument_any_complete());

    main_part.pyramid.blocks_remaining = 0;
    EXPECT_FALSE(monument_any_complete()) << "open land beyond it: the walk finds a missing piece";
    EXPECT_EQ(pyramid_complex_trace_result, 219);

    // Rock across the walk's first step: nothing is missing along it.
    terrain_grid[map_grid_offset(21, 20)] |= TERRAIN_ROCK;
    EXPECT_TRUE(monument_any_complete());

    // Takes the finished pyramid piece out of the running by its state, so from here on the sphinx
    // alone decides.
    main_part.state = BUILDING_STATE_CREATED;
    place(20, 210);
    city_current().sphinx_stage = 15;
    EXPECT_FALSE(monument_any_complete());
    // Stage 15 is still unfinished and stage 16 is complete; the stage is read from the city
    // record, not from the building.
    city_current().sphinx_stage = 16;
    EXPECT_TRUE(monument_any_complete());
}

} // namespace
