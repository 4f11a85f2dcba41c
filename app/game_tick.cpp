// One simulation tick: the fixed order in which the subsystems advance.
#include "app/game_tick.h"

#include "core/random.h"
#include "figure/figure_action.h"
#include "gfx/anim_counters.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "monument/worker_animations.h"
#include "scenario/scenario_events.h"
#include "sim/flood.h"
#include "sim/game_tick_schedule.h"
#include "sim/mission_goals.h"

void game_tick()
{
    random_generate();
    anim_counters_tick();
    construction_undo_tick();
    // The editor shows a map, not a city: no day passes and the river stays put.
    if (!editor_mode) {
        game_tick_run();
        flood_tick();
    }
    figure_action_all();
    worker_animations_tick_all();
    scenario_events_map_event_tick();
    // The goal test itself never ends a mission while the editor runs.
    mission_goals_check();
}
