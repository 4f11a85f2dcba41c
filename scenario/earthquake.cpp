// Earthquakes: from their month on, one step per tick opens a crack from the scenario's earthquake point
// along four branches; a cracked tile becomes rock and loses what stood on it.
#include "audio/sound.h"
#include "core/random.h"
#include "figure/figure_store.h"
#include "map/construction.h"
#include "map/construction_drag.h"
#include "map/construction_state.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/terrain_shape.h"
#include "scenario/event_effects.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/scenario_events.h"
#include "sim/building_lifecycle.h"
#include "sim/fire.h"

#include <algorithm>

namespace
{

constexpr int16_t QUAKE_WAITING = 0;
constexpr int16_t QUAKE_RUNNING = 1;
constexpr int16_t QUAKE_DONE = 2;

// The step of a draw r (0..15): the branch it moves and by how much.
struct QuakeStep {
    int8_t branch;
    int8_t dx;
    int8_t dy;
};
// clang-format off
constexpr QuakeStep quake_steps[16] = {
    {0, 0, -1}, {1, 1, 0},  {2, 0, 1},  {3, -1, 0}, // 0..3
    {0, 0, -1}, {0, -1, 0}, {0, 1, 0},              // 4..6
    {1, 1, 0},  {1, 0, -1}, {1, 0, 1},              // 7..9
    {2, 0, 1},  {2, -1, 0}, {2, 1, 0},              // 10..12
    {3, -1, 0}, {3, 0, -1}, {3, 0, 1},              // 13..15
};
// clang-format on

bool start(ScenarioEvent &e)
{
    if (!scenario_event_date_is_now(e, 0))
        return false;
    e.flags |= EVENT_FIRED;
    e.active = 1;
    e.state = QUAKE_RUNNING;
    e.steps_done = 0;
    e.tick_counter = 0;
    const int32_t x = e.crack_heads[0];
    const int32_t y = e.crack_heads[1];
    earthquake_crack_tile(x, y);
    const MessagePhraseRecord r = scenario_event_phrase_record(e, 215, 216, phrase_no_reason(e));
    event_message_post(MESSAGE_EARTHQUAKE, 0, map_grid_offset(x, y), &r);
    return true;
}

} // namespace

bool earthquake_tile_allowed(int32_t x, int32_t y)
{
    if (!map_tile_in_rect(x, y))
        return false;
    return (terrain_grid[map_grid_offset(x, y)] & EARTHQUAKE_BLOCKING_TERRAIN) == 0;
}

void earthquake_crack_tile(int32_t x, int32_t y)
{
    // The head comes from the scenario's point and from saved games: a tile outside the map is no tile, and
    // neither is a cell of the map's rectangle outside its playable diamond. Cracked, such a cell would lose
    // its off-map mark, and no saved game of the map would load again.
    if (!map_tile_in_rect(x, y))
        return;
    const int32_t o = map_grid_offset(x, y);
    if (map_offset_is_offmap(o))
        return;
    const int32_t b = building_grid[o];
    if (b > 0 && building_id_valid(b)) {
        building_burn_to_ruins(b, RUIN_FIRE_KIND_NONE);
        building_parts_destroy(b, 1);
        sound_play_effect(EARTHQUAKE_EFFECT);
    }
    // The ruin left on the cracked tile goes; so does the tile's id, which would name the freed record, and
    // later whatever building takes its id, from the rock.
    const int32_t ruin = building_grid[o];
    if (ruin > 0 && building_id_valid(ruin)) {
        building_get(ruin).state = BUILDING_STATE_FREE_ONLY;
        building_grid[o] = 0;
    }
    terrain_set(o, 0);
    map_tile_set_rock(x, y, 1);
    map_tiles_update_park_all();
    map_tiles_update_all_roads();
    map_tiles_update_plaza(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1, 1);
    map_routing_update_land(x - 1, y - 1, x + 1, y + 1, 0);
    map_routing_update_noncitizen(x - 1, y - 1, x + 1, y + 1);
    map_routing_update_walls_all();
    figure_spawn_explosions(x, y, 1, 1);
}

bool earthquake_step(ScenarioEvent &e)
{
    switch (e.state) {
    case QUAKE_WAITING:
        return start(e);
    case QUAKE_RUNNING:
        break;
    default:
        return false;
    }
    e.tick_counter++;
    if (e.tick_counter < e.step_period)
        return true;
    e.tick_counter = 0;
    // The steps made are counted in 16 bits: a quake of more steps than they count would never end.
    const int32_t steps = std::clamp(EARTHQUAKE_STEPS_PER_AMOUNT * e.amount.value,
                                     EARTHQUAKE_STEPS_PER_AMOUNT, int32_t{INT16_MAX});
    const int32_t done = std::max(0, int32_t{e.steps_done}) + 1;
    e.steps_done = static_cast<int16_t>(std::min(done, int32_t{INT16_MAX}));
    if (done >= steps) {
        e.state = QUAKE_DONE;
        e.active = 0;
    }
    const int32_t r = random_state.random_a_7 % 16;
    e.last_direction = static_cast<int16_t>(r);
    const QuakeStep &s = quake_steps[r];
    int16_t &hx = e.crack_heads[2 * s.branch];
    int16_t &hy = e.crack_heads[2 * s.branch + 1];
    const int32_t x = std::clamp(hx + s.dx, 0, std::max(0, map_view_record.map_width - 1));
    const int32_t y = std::clamp(hy + s.dy, 0, std::max(0, map_view_record.map_height - 1));
    if (earthquake_tile_allowed(x, y)) {
        hx = static_cast<int16_t>(x);
        hy = static_cast<int16_t>(y);
        earthquake_crack_tile(x, y);
    }
    return true;
}

void scenario_events_map_event_tick()
{
    if (editor_mode || scenario_record.earthquake_point.x == -1 || scenario_record.earthquake_point.y == -1)
        return;
    for (int32_t i = 0; i < scenario_event_count(); i++) {
        ScenarioEvent &e = scenario_event_list.events[i];
        if (e.type == EVENT_EARTHQUAKE && earthquake_step(e)) {
            scenario_event_list.map_event_ran = 1;
            return;
        }
    }
}
