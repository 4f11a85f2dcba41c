// Tick and scroll pacing with a driven clock: the cadence of every game speed, each hold, the wrap.
#include "app/display.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "audio/video.h"
#include "core/random.h"
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/military_orders.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/worker_animation.h"
#include "screens/tooltip.h"
#include "shell/anim_timers.h"
#include "shell/frame.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"

#include <gtest/gtest.h>

namespace
{

class Pacing : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plat_clock_manual(true);
        plat_clock_set(100000);
        settings_record_defaults(settings_record);
        settings_record.paused = 0;
        settings_record.game_speed = 90;
        current_screen_id = 1;
        tooltip_id = 0;
        tooltip_screen_id = 0;
        construction_in_progress = 0;
        view_scrolling = 0;
        last_tick_time = 0;
        last_scroll_time = 0;
    }
    void TearDown() override
    {
        plat_clock_manual(false);
    }

    // Ticks over a run of 1 ms frames.
    int ticks_over(int frames)
    {
        int ticks = 0;
        for (int i = 0; i < frames; i++) {
            plat_clock_advance(1);
            if (sim_tick_due() > 0)
                ticks++;
        }
        return ticks;
    }
};

TEST_F(Pacing, EachGameSpeedTicksAtItsInterval)
{
    struct Case {
        int32_t speed;
        int32_t interval; // ms between ticks, 0 = never
    };
    const Case cases[] = {{100, 2},  {90, 22},  {80, 37}, {70, 57}, {60, 82}, {50, 112}, {40, 162}, {30, 242},
                          {20, 352}, {10, 502}, {5, 502}, {1, 502}, {0, 0},   {-10, 0},  {150, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        SetUp();
        settings_record.game_speed = c.speed;
        ASSERT_EQ(sim_tick_due(), c.interval ? SIM_TICK_DUE : 0) << "the first frame finds a tick due";
        if (c.interval == 0) {
            EXPECT_EQ(ticks_over(5000), 0);
            continue;
        }
        EXPECT_EQ(last_tick_time, 100000);
        // Just short of the interval: nothing; at the interval: exactly one tick.
        plat_clock_advance(static_cast<uint32_t>(c.interval - 1));
        EXPECT_EQ(sim_tick_due(), 0);
        plat_clock_advance(1);
        EXPECT_EQ(sim_tick_due(), SIM_TICK_DUE);
        EXPECT_EQ(last_tick_time, 100000 + c.interval);
        EXPECT_EQ(ticks_over(c.interval * 10), 10);
    }
}

TEST_F(Pacing, EveryHoldStopsTheTick)
{
    struct Case {
        const char *what;
        void (*hold)();
    };
    const Case cases[] = {
        {"paused", [] { settings_record.paused = 1; }},
        {"construction drag", [] { construction_in_progress = 1; }},
        {"view scrolling", [] { view_scrolling = 1; }},
        {"advisors", [] { current_screen_id = 7; }},
        {"main menu", [] { current_screen_id = 0; }},
        {"screen id out of range", [] { current_screen_id = 200; }},
        {"side panel only, tooltip elsewhere",
         [] {
             current_screen_id = 18;
             tooltip_screen_id = 7;
         }},
        {"city tooltip, tooltip elsewhere",
         [] {
             current_screen_id = 35;
             tooltip_screen_id = 0;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.hold();
        EXPECT_EQ(ticks_over(1000), 0);
        EXPECT_EQ(last_tick_time, 0) << "a held tick leaves the time of the last tick alone";
    }
}

TEST_F(Pacing, ScreensThatLetTheSimulationRun)
{
    for (int32_t id : {1, 2, 6, 8, 29, 30, 31, 32, 39, 72, 73}) {
        SCOPED_TRACE(id);
        SetUp();
        current_screen_id = static_cast<uint8_t>(id);
        EXPECT_EQ(sim_tick_due(), SIM_TICK_DUE);
    }
    // 18 and 35 tick only while the tooltip screen is the city.
    for (int32_t id : {18, 35}) {
        SCOPED_TRACE(id);
        SetUp();
        current_screen_id = static_cast<uint8_t>(id);
        tooltip_screen_id = 1;
        EXPECT_EQ(sim_tick_due(), SIM_TICK_DUE);
    }
}

TEST_F(Pacing, AClockWrapMakesTheNextTickDueAtOnce)
{
    settings_record.game_speed = 10; // 502 ms
    plat_clock_set(0xFFFFFFF0u);
    ASSERT_EQ(sim_tick_due(), SIM_TICK_DUE);
    plat_clock_set(5); // wrapped: 21 ms later in real time, but below the last tick's clock value
    EXPECT_EQ(sim_tick_due(), SIM_TICK_DUE);
    EXPECT_EQ(last_tick_time, 5);
    plat_clock_advance(501);
    EXPECT_EQ(sim_tick_due(), 0);
    plat_clock_advance(1);
    EXPECT_EQ(sim_tick_due(), SIM_TICK_DUE);
}

TEST_F(Pacing, ScrollStepsFollowTheScrollSpeed)
{
    struct Case {
        int32_t speed;
        int32_t interval; // 0 = never
    };
    for (const Case &c : {Case{100, 2}, Case{50, 62}, Case{10, 110}, Case{0, 0}, Case{120, 1}}) {
        SCOPED_TRACE(c.speed);
        SetUp();
        settings_record.scroll_speed = c.speed;
        if (c.interval == 0) {
            EXPECT_EQ(scroll_step_due(), 0);
            continue;
        }
        ASSERT_EQ(scroll_step_due(), 1);
        plat_clock_advance(static_cast<uint32_t>(c.interval - 1));
        if (c.interval > 1) {
            EXPECT_EQ(scroll_step_due(), 0);
        }
        plat_clock_advance(1);
        EXPECT_EQ(scroll_step_due(), 1);
        EXPECT_EQ(static_cast<uint32_t>(last_scroll_time), plat_time_ms());
    }
}

// The message loop waits for what comes first: the next present, tick, scroll step, animation timer or
// time asked by something shown. Scroll steps and timers count only when the last frame asked about them;
// a screen that took over in the last frame runs at once. Other screens run a frame with every present;
// the city screen, once the window shows its last frame, rests until something is due (at most a second),
// unless a redraw is asked or a mouse button is held.
TEST_F(Pacing, TheLoopWaitsUntilTheFirstThingDue)
{
    enum Hold { NONE, REDRAW, LEFT_HELD, RIGHT_HELD };
    struct Case {
        const char *what;
        bool paused;
        int32_t screen;
        bool unshown;        // the last frame's present was skipped by the pacing
        int32_t present_ago; // ms since the present clock, nothing accumulated before
        uint8_t present_asked;
        int32_t tick_ago;   // ms since the last tick (speed 90: one every 22 ms)
        int32_t scroll_ago; // ms since the last scroll step (speed 50: one every 62 ms); -1 not asked
        int32_t timer_ago;  // ms since timer 1 (every 20 ms) fired; -1 not asked
        bool screen_changed;
        int32_t video_in; // ms until the playing Smacker video's next frame; -1 no video
        int32_t wake_in;  // ms after the last frame's start asked by something shown; -1 none
        Hold hold;
        int32_t wait;
    };
    // clang-format off
    const Case cases[] = {
        {"paused, all shown: the city rests",   true,  1, false, 10, 0, 0,  -1, -1, false, -1, -1,  NONE, 1000},
        {"paused, a frame not shown yet",       true,  1, true,  10, 0, 0,  -1, -1, false, -1, -1,  NONE, 40},
        {"paused, a redraw asked",              true,  1, false, 10, 0, 0,  -1, -1, false, -1, -1,  REDRAW, 40},
        {"paused, the left button held",        true,  1, false, 10, 0, 0,  -1, -1, false, -1, -1,  LEFT_HELD, 40},
        {"paused, the right button held",       true,  1, false, 10, 0, 0,  -1, -1, false, -1, -1,  RIGHT_HELD, 40},
        {"another screen: the next present",    true,  0, false, 10, 0, 0,  -1, -1, false, -1, -1,  NONE, 40},
        {"50 ms of presents gathered",          true,  1, true,  50, 0, 0,  -1, -1, false, -1, -1,  NONE, 0},
        {"a present asked for",                 true,  1, false, 10, 1, 0,  -1, -1, false, -1, -1,  NONE, 0},
        {"a tick before the present",           false, 1, true,  10, 0, 10, -1, -1, false, -1, -1,  NONE, 12},
        {"a tick overdue",                      false, 1, false, 10, 0, 30, -1, -1, false, -1, -1,  NONE, 0},
        {"a scroll step asked about",           true,  1, false, 10, 0, 0,  30, -1, false, -1, -1,  NONE, 32}, // pointer on the edge
        {"an animation timer asked about",      true,  1, false, 10, 0, 0,  -1, 5,  false, -1, -1,  NONE, 15},
        {"a scroll step not asked about",       true,  1, true,  10, 0, 0,  -1, -1, false, -1, -1,  NONE, 40},
        {"another screen took over",            true,  1, false, 10, 0, 0,  -1, -1, true,  -1, -1,  NONE, 0},
        {"a video frame before the present",    true,  0, false, 10, 0, 0,  -1, -1, false, 7,  -1,  NONE, 7},
        {"a video frame overdue",               true,  0, false, 10, 0, 0,  -1, -1, false, -5, -1,  NONE, 0},
        {"a time asked by something shown",     true,  1, false, 10, 0, 0,  -1, -1, false, -1, 150, NONE, 150},
        {"a time asked waits for the present",  true,  1, false, 10, 0, 0,  -1, -1, false, -1, 15,  NONE, 40},
        {"a time asked that has passed",        true,  1, false, 50, 0, 0,  -1, 3,  false, -1, 2,   NONE, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const uint32_t now = plat_time_ms();
        settings_record.paused = c.paused ? 1 : 0;
        settings_record.scroll_speed = 50;
        current_screen_id = c.screen;
        // A forced present shows what was drawn; an unforced one within the 50 ms leaves it unshown.
        display_state.present_now_request = 0;
        display_present(1);
        if (c.unshown)
            display_present(0);
        display_state.present_clock = now - static_cast<uint32_t>(c.present_ago);
        display_state.present_elapsed = 0;
        display_state.present_now_request = c.present_asked;
        screen_redraw_request = c.hold == REDRAW ? 1 : 0;
        mouse_state.left_held = c.hold == LEFT_HELD ? 1 : 0;
        mouse_state.right_held = c.hold == RIGHT_HELD ? 1 : 0;
        last_tick_time = static_cast<int32_t>(now - static_cast<uint32_t>(c.tick_ago));
        scroll_step_asked = 0;
        if (c.scroll_ago >= 0) {
            last_scroll_time = static_cast<int32_t>(now - static_cast<uint32_t>(c.scroll_ago));
            ASSERT_EQ(scroll_step_due(), 0);
        }
        anim_timers_reset();
        frame_time_ms = static_cast<int32_t>(now - static_cast<uint32_t>(c.timer_ago >= 0 ? c.timer_ago : 0));
        anim_timers_update();
        if (c.timer_ago >= 0)
            anim_timer_fired(1);
        anim_timer_fired(0); // timer 0 fires with every frame and never calls for one
        frame_wake_clear();
        if (c.wake_in >= 0)
            frame_wake_after(c.wake_in);
        frame_screen_id = c.screen_changed ? 60 : current_screen_id;
        smacker.playing = c.video_in != -1;
        smacker.handle = c.video_in != -1;
        smacker.next_due_ms = now + static_cast<uint32_t>(c.video_in);
        EXPECT_EQ(frame_wait_ms(), c.wait);
    }
    display_state.present_now_request = 0;
    display_present(1);
    screen_redraw_request = 0;
    mouse_state = MouseState{};
    frame_wake_clear();
    smacker = SmackerState{};
}

// The cursor of the city and order screens: a legion's target shows its layout, or the attack cursor
// over an enemy (the auxiliaries' own one for their figure type).
TEST_F(Pacing, CursorFollowsTheScreenTheLayoutAndAnEnemyUnderTheMouse)
{
    constexpr int32_t TILE = 30000;
    constexpr int32_t ENEMY = 7;
    map_view_record.cursor_grid_offset = TILE;
    selected_legion = 3;
    Formation &formation = formation_array[3];
    const struct {
        int32_t screen, layout, member_type;
        bool enemy;
        int32_t construction, cursor;
    } cases[] = {
        {30, 1, 1, false, 0, 11}, {30, 2, 1, false, 0, 12},       {30, 3, 1, false, 0, 13},
        {30, 4, 1, false, 0, 14}, {30, 15, 1, false, 0, 15},      {30, 6, 1, false, 0, 1},
        {30, 0, 1, false, 0, 1},  {30, 1, 1, true, 0, 9},         {30, 1, FIG_LEG_AUX, true, 0, 8},
        {73, 1, 1, true, 0, 10},  {1, 0, 0, false, BUILD_DIG, 2}, {1, 0, 0, false, 0, 0},
        {32, 0, 0, true, 0, 9},   {7, 1, 1, true, BUILD_DIG, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "screen " << c.screen << " layout " << c.layout << " enemy " << c.enemy);
        current_screen_id = static_cast<uint8_t>(c.screen);
        formation.layout = static_cast<int16_t>(c.layout);
        formation.member_type = static_cast<int16_t>(c.member_type);
        construction_type = c.construction;
        figure_array[ENEMY] = Figure{};
        figure_array[ENEMY].type = FIG_ENEMY_MISS;
        figure_grid[TILE] = c.enemy ? ENEMY : 0;
        EXPECT_EQ(frame_cursor_for_screen(), c.cursor);
    }
    figure_grid[TILE] = 0;
    figure_array[ENEMY] = Figure{};
    formation = Formation{};
    selected_legion = 0;
    construction_type = 0;
    map_view_record.cursor_grid_offset = 0;
}

// The cursor over the ship order screens tells what a click would order: by the selected ship's action
// state, whether the order buttons armed it, whether it carries troops, and whether a legion or dry land
// lies under the mouse. -1 leaves the cursor as it was.
TEST_F(Pacing, ShipOrderCursorsFollowTheShipsStateAndWhatAClickWouldOrder)
{
    constexpr int32_t TILE = 30000;
    constexpr int32_t SHIP = 6;
    constexpr int32_t SOLDIER = 7;
    enum Under { LAND, WATER, LEGION };
    struct Case {
        int32_t screen;
        int32_t action;
        bool armed, troops;
        Under under;
        int32_t cursor;
    };
    // clang-format off
    const Case cases[] = {
        {31, 9,  true,  false, LEGION, 5},  {31, 9,  true,  true,  LAND,   4},  {31, 9,  true,  true,  WATER,  18},
        {31, 9,  false, false, LEGION, 18}, {31, 9,  true,  false, LAND,   18}, {31, 10, true,  false, LEGION, 16},
        {31, 11, true,  false, LAND,   18}, {31, 11, false, false, LAND,   -1}, {31, 12, true,  false, LEGION, 5},
        {31, 12, true,  true,  LAND,   18}, {31, 13, true,  true,  LAND,   4},  {31, 13, true,  false, LEGION, 18},
        {31, 20, true,  false, LAND,   6},  {31, 20, false, false, LAND,   -1}, {31, 8,  true,  false, LEGION, 3},
        {32, 10, false, false, WATER,  17}, {32, 20, true,  false, WATER,  7},  {32, 20, false, false, WATER,  -1},
        {32, 23, true,  false, WATER,  3},  {32, 9,  true,  false, WATER,  0},
        // A ship carrying troops loads no legion: over one it shows the landing cursor, or none.
        {31, 9,  true,  true,  LEGION, 4},  {31, 12, true,  true,  LEGION, 18},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " action " << c.action << " armed "
                                        << c.armed << " troops " << c.troops << " under " << c.under);
        current_screen_id = static_cast<uint8_t>(c.screen);
        map_view_record.cursor_grid_offset = TILE;
        figure_array[SHIP] = Figure{};
        figure_array[SHIP].state = FIGURE_STATE_ALIVE;
        figure_array[SHIP].type = c.screen == 31 ? FIG_TRANSPORT : FIG_WARSHIP;
        figure_array[SHIP].action_state = static_cast<uint8_t>(c.action);
        figure_array[SHIP].troops_aboard = c.troops ? 1 : 0;
        transport_order_ship = c.screen == 31 ? SHIP : 0;
        warship_order_ship = c.screen == 32 ? SHIP : 0;
        transport_order_armed = warship_order_armed = c.armed ? 1 : 0;
        figure_array[SOLDIER] = Figure{};
        figure_array[SOLDIER].state = FIGURE_STATE_ALIVE;
        figure_array[SOLDIER].type = FIG_LEG_HEAVY;
        figure_array[SOLDIER].formation = 2;
        figure_grid[TILE] = c.under == LEGION ? SOLDIER : 0;
        terrain_grid[TILE] = c.under == WATER ? static_cast<uint32_t>(TERRAIN_WATER) : 0u;
        EXPECT_EQ(frame_cursor_for_screen(), c.cursor);
    }
    figure_grid[TILE] = 0;
    terrain_grid[TILE] = 0;
    figure_array[SHIP] = Figure{};
    figure_array[SOLDIER] = Figure{};
    transport_order_ship = warship_order_ship = 0;
    transport_order_armed = warship_order_armed = 0;
    map_view_record.cursor_grid_offset = 0;
}

// One frame takes the time first, runs at most one tick however long overdue (a tick draws the game
// generator once in an empty editor map), and ends on the screen it leaves on.
TEST_F(Pacing, AFrameTakesTheTimeThenRunsAtMostOneTick)
{
    // The empty map: figures, formations and the monuments' workers an earlier city left would move in the
    // tick and draw the generator themselves.
    figures_clear_all();
    formations_clear_all();
    worker_animations_clear();
    editor_mode = 1;
    current_screen_id = 29; // lets the simulation run and has no routines of its own
    settings_record.game_speed = 100;
    frame_screen_id = -1;
    random_seed();
    const RandomState before = random_state;
    random_generate();
    const RandomState one_draw = random_state;
    random_state = before;

    plat_clock_set(250000);
    frame_run();
    EXPECT_EQ(frame_time_ms, 250000);
    EXPECT_EQ(last_tick_time, 250000);
    EXPECT_EQ(random_state.reg_a, one_draw.reg_a) << "one tick, not one per overdue interval";
    EXPECT_EQ(random_state.reg_b, one_draw.reg_b);
    EXPECT_EQ(frame_screen_id, 29);

    plat_clock_advance(1); // under the 2 ms of speed 100
    frame_run();
    EXPECT_EQ(frame_time_ms, 250001);
    EXPECT_EQ(random_state.reg_a, one_draw.reg_a) << "no tick due";
    editor_mode = 0;
    current_screen_id = 1;
}

} // namespace
