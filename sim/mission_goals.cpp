// The win/lose test and its goal routines.
#include "sim/mission_goals.h"

#include "audio/video.h"
#include "map/construction_state.h"
#include "monument/monument_slots.h"
#include "monument/pyramid.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/mission.h"
#include "screens/city_chrome.h"
#include "screens/continue_menu.h"
#include "shell/display.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/city_finance.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"

#include <iterator>

// Decides at the end of a tick whether the mission is won, lost or goes on, and starts the windows
// or the video that announce it. mission_goals_check takes a verdict from goals_result, lets the
// editor, a running continuation and a forced win override it in that order, and hands a final one
// to mission_won or mission_lost. Those two work in two steps through flags in the city record:
// the first call announces, a later one ends the mission. The continue routines set up a countdown
// that stands in for the goals.
int8_t mission_result;
uint8_t mission_force_win;
uint8_t mission_replay_possible;

namespace
{

// The four ratings are indices into the city's ratings as well as the scenario's goals and enable
// flags, so all three arrays must keep this order.
constexpr int32_t RATING_CULTURE = 0;
constexpr int32_t RATING_PROSPERITY = 1;
constexpr int32_t RATING_MONUMENT = 2;
constexpr int32_t RATING_KINGDOM = 3;
constexpr int32_t MESSAGE_MISSION_LOST = 311;
constexpr uint8_t SCREEN_VICTORY_VIDEO_NEXT = 66;
constexpr int32_t SCREEN_DEFEAT_WINDOW = 51;
constexpr int32_t TIMED_SCREEN_VARIANT_DEFEAT = 1;
constexpr int32_t DEFEAT_DELAY_MS = 1000;
constexpr int32_t VICTORY_VIDEO_WIDTH = 400;
constexpr int32_t VICTORY_VIDEO_HEIGHT = 292;
constexpr int32_t FINAL_CAMPAIGN_MISSION = 10;
constexpr int32_t CONTINUE_MONTHS_SHORT = 24;
constexpr int32_t CONTINUE_MONTHS_LONG = 60;
constexpr int16_t SPHINX_STAGE_COMPLETE = 16;

// The resources the goods goal looks at; the others are never tested.
constexpr int32_t goods_goal_resources[] = {
    RESOURCE_WHEAT, RESOURCE_GAME,          RESOURCE_WEAPONS,      RESOURCE_POTTERY,  RESOURCE_BEER,
    RESOURCE_LINEN, RESOURCE_GEMS,          RESOURCE_LUXURY_GOODS, RESOURCE_TIMBER,   RESOURCE_PAPYRUS,
    RESOURCE_STONE, RESOURCE_SPECIAL_STONE, RESOURCE_GRANITE,      RESOURCE_CHARIOTS, RESOURCE_SANDSTONE,
};

// Adds a rating goal to the count and clears the result when the rating falls short of it.
void rating_goal(const CityRecord &city, int32_t rating, int32_t &goals, int32_t &result)
{
    if (!scenario_record.rating_goals_enabled[rating])
        return;
    goals++;
    // A rating equal to its goal meets it. The result is only ever cleared here, so one missed
    // goal cannot be made good by a later one.
    if (city.ratings[rating] < scenario_record.rating_goals[rating])
        result = 0;
}

// Starts from a win and lets each enabled goal that falls short clear it; the time limit and the
// loss rules come last because they overrule the goals. goals returns how many conditions apply,
// and the caller drops the result when it is 0.
int32_t goals_result(const CityRecord &city, int32_t &goals)
{
    const ScenarioRecord &scenario = scenario_record;
    int32_t result = 1;
    goals = 0;
    rating_goal(city, RATING_CULTURE, goals, result);
    rating_goal(city, RATING_PROSPERITY, goals, result);
    if (scenario.goal_population_enabled) {
        goals++;
        if (city.population < scenario.goal_population)
            result = 0;
    }
    if (scenario.rating_goals_enabled[RATING_MONUMENT]) {
        // The monument goal brings the goods goals with it: they are tested only when this rating
        // is enabled, and they add nothing to the goal count.
        rating_goal(city, RATING_MONUMENT, goals, result);
        if (!city_goods_goals_met())
            result = 0;
        // Called for its effect alone, on every test while the monument goal is enabled, whether
        // or not the other goals are met.
        for (int32_t slot = 0; slot < 3; slot++)
            monument_slot_check(slot);
    }
    rating_goal(city, RATING_KINGDOM, goals, result);
    if (scenario.goal_houses_count != 0) {
        goals++;
        if (city_houses_at_level_count(scenario.goal_houses_level) < scenario.goal_houses_count)
            result = 0;
    }
    // With no goal to reach, the untouched 1 would be an instant win, so it is cleared. A time
    // limit or survival still counts as a condition, which keeps the caller from throwing away the
    // verdict of the end year.
    if (goals == 0) {
        result = 0;
        if (scenario.time_limit_enabled)
            goals++;
        if (scenario.survival_enabled)
            goals++;
    }
    // From the end year on, a time limit loses even if the goals are met in this tick, and it goes
    // before survival when both are set.
    if (game_year >= mission_end_year) {
        if (scenario.time_limit_enabled)
            result = -1;
        else if (scenario.survival_enabled)
            result = 1;
    }
    // Defeat needs both a lost field and a collapsed city. With 10 own soldiers and a highest
    // population of 1000, it takes at least 13 enemies and fewer than 250 people.
    const int32_t enemies = city.enemy_soldiers + city.enemy_heavy_soldiers;
    if (enemies > city.own_soldiers + 2 && city.population < city.population_highest / 4)
        result = -1;
    // An empty city is lost to a single enemy, however many soldiers it still has; without enemies
    // it is not lost here.
    if (enemies > 0 && city.population <= 0)
        result = -1;
    return result;
}

void mission_won(CityRecord &city)
{
    // The first win only opens the window and leaves mission_force_win set, so a forced win is
    // still there for the next test, which then comes to the video below.
    if (city.win_shown == 0) {
        city.win_shown = 1;
        city_message_popup_request = 1;
        // The window opens in the tick that met the goals, before the frame draws the top bar, and the bar
        // is not drawn over it: drawn now, it shows the figures the goals were met with.
        top_bar_draw(1);
        current_screen_id = SCREEN_VICTORY_WINDOW;
        screen_redraw_request = 1;
        return;
    }
    mouse_clear_release_edges();
    // Request 2: the screen after the video is redrawn whole.
    video_request = 2;
    backbuffer_clear();
    // Centred on the screen: at 1024 by 768 the corner is at (1024 - 400) / 2 = 312 and (768 -
    // 292) / 2 = 238. Choosing the video flips the settings' toggle, so it must be done once per
    // playing.
    video_play(mission_victory_video_choose(), (display_state.width - VICTORY_VIDEO_WIDTH) / 2,
               (display_state.height - VICTORY_VIDEO_HEIGHT) / 2, 1, SCREEN_VICTORY_VIDEO_NEXT);
    mission_force_win = 0;
}

void mission_lost(CityRecord &city)
{
    // The first loss posts the message and leaves the mission running; the next test that still
    // finds a loss opens the defeat window.
    if (city.loss_shown == 0) {
        city.loss_shown = 1;
        city_message_popup_request = 1;
        city_message_post(MESSAGE_MISSION_LOST, 0, 0, nullptr);
        mission_force_win = 0;
        return;
    }
    // Must come before the window opens, because mission_end_button_count reads the value noted
    // here.
    mission_replay_note();
    timed_screen_open(TIMED_SCREEN_VARIANT_DEFEAT, SCREEN_DEFEAT_WINDOW, DEFEAT_DELAY_MS);
    mission_force_win = 0;
}

} // namespace

void mission_goals_check()
{
    if (scenario_record.open_play)
        return;
    CityRecord &city = city_current();
    int32_t goals = 0;
    int32_t result = goals_result(city, goals);
    // No victory or defeat while a map is edited, not even a forced one or the end of a continuation.
    if (editor_mode)
        return;
    if (goals == 0)
        result = 0;
    // A continuation replaces the verdict altogether: while months remain neither the goals nor a
    // loss count, and when they run out it is a win.
    if (city.continue_goal_active)
        result = city.continue_months_left <= 0 ? 1 : 0;
    if (mission_force_win)
        result = 1;
    else if (result == 0)
        return;

    mission_result = static_cast<int8_t>(result);
    construction_type = 0;
    if (result == 1)
        mission_won(city);
    else
        mission_lost(city);
}

// Adds up sizes, not houses: two houses of size 2 and one of size 4 at the level give 8, and this
// is what the scenario's house goal is compared with.
int32_t city_houses_at_level_count(int32_t level)
{
    int32_t count = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_FREE || b.house_class == 0 || b.pop <= 0)
            continue;
        const int32_t house_level = house_level_of_type(b.type);
        if (house_level < 0 || house_level < level)
            continue;
        count += building_properties_get(b.type).size;
    }
    return count;
}

bool city_goods_goals_met()
{
    for (int32_t resource : goods_goal_resources) {
        // A resource without a goal has 0 here and passes with nothing reached.
        if (scenario_record.goods_goal_reached[resource] < scenario_record.goods_goal[resource])
            return false;
    }
    return true;
}

bool monument_any_complete()
{
    const CityRecord &city = city_current();
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        // Every piece with no work left asks the complex trace: it alone knows whether a piece is missing.
        if (b.type == BUILD_PYRAMID && b.pyramid.blocks_remaining <= 0) {
            // The trace reports through this global, so it is cleared first; a value left by an
            // earlier trace would make a whole complex look incomplete.
            pyramid_complex_trace_result = 0;
            pyramid_complex_trace(b.x, b.y, PYRAMID_TRACE_FIND_MISSING, 0);
            if (pyramid_complex_trace_result == 0)
                return true;
        }
        // The stage belongs to the city, not to the building, but a sphinx must still stand for it
        // to count.
        if (b.type == BUILD_SPHINX && city.sphinx_stage >= SPHINX_STAGE_COMPLETE)
            return true;
    }
    return false;
}

void mission_continue_month()
{
    CityRecord &city = city_current();
    // The count may pass below zero, which is why the win test asks for 0 or less.
    if (city.continue_goal_active)
        city.continue_months_left--;
}

void mission_continue_governing(int32_t button)
{
    const int32_t grant = button == 1 ? CONTINUE_MONTHS_SHORT : button == 2 ? CONTINUE_MONTHS_LONG : 0;
    if (grant) {
        CityRecord &city = city_current();
        city.continue_goal_active = 1;
        // Added to what is left, while continue_months_granted keeps just the latest grant: with 0
        // left, button 2 gives 60 in both.
        city.continue_months_left += grant;
        city.continue_months_granted = grant;
        city.salary_level = 0;
        city.salary = 0;
        city_finance_show_salary();
    }
    // Clearing both keeps the verdict that opened the window from being carried into the resumed
    // city.
    mission_result = MISSION_GOES_ON;
    mission_force_win = 0;
    current_screen_id = SCREEN_CITY;
    screen_redraw_request = 1;
}

void mission_continue_reset()
{
    CityRecord &city = city_current();
    // All three are cleared before the menu opens, so a grant chosen from now on counts from zero.
    city.continue_goal_active = 0;
    city.continue_months_left = 0;
    city.continue_months_granted = 0;
    continue_menu_open();
    screen_redraw_request = 1;
}

const char *mission_victory_video_choose()
{
    // This return comes before the toggle is touched, so the final video does not disturb the
    // alternation of the other two.
    if (settings_record.campaign_mission >= FINAL_CAMPAIGN_MISSION && !settings_record.custom_map_flag)
        return "smk\\win_game.smk";
    const bool balcony = settings_record.victory_video_toggle == 0;
    settings_record.victory_video_toggle = balcony ? 1 : 0;
    return balcony ? "smk\\victory_balcony.smk" : "smk\\victory_senate.smk";
}

int32_t mission_end_button_count()
{
    return mission_replay_possible ? 2 : 1;
}

void mission_replay_note()
{
    mission_replay_possible = mission_replay_available() ? 1 : 0;
}

void mission_replay()
{
    mission_replay_start();
}
