// The order of one game tick, and what the editor leaves out.
#include "app/game_tick.h"
#include "app/screen_dispatch.h"
#include "audio/video.h"
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "gfx/anim_counters.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/flood_state.h"
#include "records/scenario_record.h"
#include "records/worker_animation.h"
#include "scenario/scenario_events.h"
#include "shell/mouse.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/mission_goals.h"

#include <gtest/gtest.h>

namespace
{

// A forced win with the victory window already seen plays the video, which marks where the goal test
// ran in the tick; one live transport marks where the figures ran
// (the loop's observer reports its handler).
TEST(GameTick, StepsInOrderAndTheEditorSkipsTheDayAndTheFlood)
{
    struct Case {
        uint8_t editor;
        int32_t tick_after;
        int8_t result;
        uint8_t release_after;
    };
    const Case cases[] = {
        {0, 7, MISSION_WON, 0},
        {1, 6, MISSION_GOES_ON, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.editor));
        // No figure but the transport below: one left by an earlier city would draw the generator too.
        figures_clear_all();
        editor_mode = c.editor;
        random_seed();
        // Tick 6 of the day has no city update of its own, so only the day's clock moves.
        game_tick_number = 6;
        mission_force_win = 1;
        mission_result = MISSION_GOES_ON;
        city_current().win_shown = 1;
        current_screen_id = SCREEN_CITY;
        video_request = 0;
        mouse_state.left_released = 1;
        figure_array[1].state = FIGURE_STATE_ALIVE;
        figure_array[1].type = FIG_TRANSPORT;
        smacker.file_name[0] = '\0';
        // Without flood plain the flood's tick sets the quality to 0: the sign that it ran.
        flood_tiles_reset();
        flood_state.quality = 55;
        // An armed road undo: the tick counts its lifetime down by one.
        undo_possible = 1;
        undo_armed = 1;
        undo_type = 5;
        undo_lifetime = 5;
        // A running earthquake waiting out a long step period: the tick's map-event pass counts it on.
        scenario_event_list_reset();
        scenario_event_list.count = 1;
        ScenarioEvent &quake = scenario_event_list.events[0];
        quake.type = EVENT_EARTHQUAKE;
        quake.state = 1;
        quake.step_period = 100;
        scenario_record.earthquake_point = {5, 5};
        // A sphinx worker's animation on its walk: the tick moves it one frame, after the figures.
        worker_animations_clear();
        sphinx_job_animations[0].state = WORKER_ANIMATION_RUNNING;
        sphinx_job_animations[0].segment = 0;
        // The figures see the animation counters already moved on by this tick.
        anim_tick_counter = 40;
        static uint32_t counter_seen_by_figures;
        counter_seen_by_figures = 0;
        // The map events come after the figures: the earthquake has not yet been counted on when they run.
        static int32_t quake_seen_by_figures;
        quake_seen_by_figures = -1;
        figure_handler_observer = [](int32_t) {
            counter_seen_by_figures = anim_tick_counter;
            quake_seen_by_figures = scenario_event_list.events[0].tick_counter;
        };
        game_tick();
        EXPECT_EQ(sphinx_job_animations[0].frame, 1);
        figure_handler_observer = nullptr;
        EXPECT_EQ(anim_tick_counter, 41u) << "the animation counters move once per tick, in the editor too";
        EXPECT_EQ(counter_seen_by_figures, 41u) << "before the figures run";
        EXPECT_EQ(quake_seen_by_figures, 0) << "the map events after the figures";
        EXPECT_EQ(flood_state.quality, c.editor ? 55 : 0) << "the flood runs outside the editor only";
        EXPECT_EQ(quake.tick_counter, c.editor ? 0 : 1) << "the earthquakes advance outside the editor only";
        EXPECT_EQ(scenario_event_list.map_event_ran, c.editor ? 0 : 1);
        EXPECT_EQ(undo_lifetime, 4) << "the construction undo counts down once per tick, in the editor too";
        EXPECT_EQ(game_tick_number, c.tick_after) << "the day's schedule runs outside the editor only";
        EXPECT_EQ(mission_result, c.result) << "the goal test never ends a mission in the editor";
        EXPECT_EQ(smacker.file_name[0] != '\0', c.result == MISSION_WON)
            << "the won mission asks for its video";
        EXPECT_EQ(mouse_state.left_released, c.release_after) << "the victory video clears the release edges";
        EXPECT_EQ(random_state.reg_a, 0x292321EFu) << "one draw of the generator per tick";
    }
    figures_clear_all();
    worker_animations_clear();
    scenario_event_list_reset();
    scenario_record = ScenarioRecord{};
    undo_possible = undo_armed = undo_lifetime = undo_type = 0;
    editor_mode = 0;
    mission_force_win = 0;
    mission_result = MISSION_GOES_ON;
    city_current().win_shown = 0;
    current_screen_id = 0;
    video_request = 0;
    mouse_state.left_released = 0;
}

} // namespace
