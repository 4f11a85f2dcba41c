// The order of one game tick, and what the editor leaves out.
#include "app/game_tick.h"
#include "app/random.h"
#include "map/construction_state.h"
#include "tests/support/pending_recorder.h"

#include <gtest/gtest.h>

namespace
{

TEST(GameTick, StepsInOrderAndTheEditorSkipsTheDayAndTheFlood)
{
    struct Case {
        uint8_t editor;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0,
         {"anim_counters_tick", "construction_undo_tick", "game_tick_run", "flood_tick", "figure_action_all",
          "worker_animations_tick_all", "scenario_events_map_event_tick", "mission_goals_check"}},
        {1,
         {"anim_counters_tick", "construction_undo_tick", "figure_action_all", "worker_animations_tick_all",
          "scenario_events_map_event_tick", "mission_goals_check"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.editor));
        editor_mode = c.editor;
        random_seed();
        PendingRecorder recorder;
        game_tick();
        EXPECT_EQ(recorder.names(), c.expected);
        EXPECT_EQ(random_state.reg_a, 0x292321EFu) << "one draw of the generator per tick";
    }
    editor_mode = 0;
}

} // namespace
