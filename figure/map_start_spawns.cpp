// The figures a map starts with: the map flags of the editor, the herds at the scenario's predator and prey
// points, a jumping fish and seagulls at each fishing point and the flotsam at the river entry; and the
// hippo herd the developer command puts under the mouse.
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_queries.h"
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/herd_tables.h"
#include "figure/herd_update.h"
#include "figure/wild_animals.h"
#include "map/construction_state.h"
#include "map/map_directions.h"
#include "platform/platform.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"

#include <cstddef>
#include <iterator>

namespace
{

constexpr uint8_t ANIMAL_ACTION_APPEARING = 24;
constexpr uint8_t FLOTSAM_ACTION_WAITING = 8;
constexpr int16_t HERD_ALARM_AT_START = 24;
constexpr int32_t HIPPO_HERD_LAYOUT = 5;
constexpr int32_t HIPPO_HERD_SIZE = 8;
constexpr uint8_t HERD_KIND_PREDATORS = 1;

struct FlotsamStart {
    uint8_t kind;
    int16_t delay; // ticks before the first drift
};
// clang-format off
constexpr FlotsamStart FLOTSAM_STARTS[] = {
    {3, 10},  {1, 50},  {3, 100}, {2, 130}, {1, 200}, {3, 250}, {2, 400}, {3, 430}, {2, 500}, {1, 600},
    {3, 70},  {3, 750}, {2, 820}, {3, 830}, {3, 900}, {3, 980}, {1, 1010}, {2, 1030}, {0, 1200}, {1, 1300},
};
// clang-format on

// A tile of the map; a point beyond the map (a damaged file) names none.
bool point_on_map(int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && map_tile_in_rect(x, y);
}

// A herd or fishing point that brings its animals: its x above 0 (0 and -1 mark a point not placed) and
// its tile on the map.
bool point_placed(int32_t x, int32_t y)
{
    return x > 0 && point_on_map(x, y);
}

bool passable_at(int32_t x, int32_t y, int32_t prey)
{
    return map_tile_in_rect(x, y) && terrain_passable_for_climate(terrain_grid[map_grid_offset(x, y)], prey);
}

// One herd at (x, y): its formation and its animals, hidden until their countdown ends.
void spawn_herd(int32_t x, int32_t y, int32_t prey)
{
    const int32_t *row = herd_row(prey);
    const int32_t f = formation_create(row[HERD_FIELD_TYPE], row[HERD_FIELD_LAYOUT], 0, x, y);
    if (f <= 0 || f >= MAX_FORMATIONS)
        return;
    Formation &herd = formation_array[f];
    herd.target_x = static_cast<int16_t>(x);
    herd.target_y = static_cast<int16_t>(y);
    herd.herd_flee_state = 0;
    herd.herd_kind = prey ? 2 : 1;
    herd.army_age = HERD_ALARM_AT_START;
    herd.member_wanted = static_cast<uint8_t>(row[HERD_FIELD_SIZE]);
    const HerdOffset *layout = prey ? herd_layout9 : herd_layout5;
    for (int32_t i = 0; i < row[HERD_FIELD_SIZE]; i++) {
        random_generate();
        // With no passable slot the animal stands on its own slot's tile after all.
        int32_t j = i % 16;
        for (int32_t tries = 0; tries < 16; tries++) {
            if (passable_at(x + layout[j].dx, y + layout[j].dy, prey))
                break;
            j = (j + 1) % 16;
        }
        random_generate();
        const int32_t direction = random_state.random_a_3;
        const int32_t id =
            figure_create(1, row[HERD_FIELD_TYPE], x + layout[j].dx, y + layout[j].dy, direction);
        if (!id)
            return;
        Figure &animal = figure_array[id];
        animal.action_state = ANIMAL_ACTION_APPEARING;
        animal.formation = static_cast<int16_t>(f);
        random_generate();
        const int32_t wait = random_state.random_a_15 % 25;
        animal.wait_ticks = static_cast<int16_t>(prey ? wait : wait * 4);
        animal.formation_slot = static_cast<uint8_t>(i);
    }
}

} // namespace

void figures_reset_with_map_flags()
{
    figures_clear_all();
    invasion_armies_clear();
    const auto flag = [](int32_t number) {
        const int32_t id = figure_create(1, FIG_MAP_FLAG, -1, -1, 0);
        if (!id)
            return;
        // A flag stands nowhere until its handler finds its point placed.
        figure_tile_list_remove(id);
        figure_array[id].grid_offset = -1;
        figure_array[id].resource = static_cast<uint8_t>(number);
    };
    for (int32_t n : {1, 2, 3, 0})
        flag(n);
    for (int32_t n = 12; n <= 32; n++)
        flag(n);
    for (int32_t n = 50; n <= 65; n++)
        flag(n);
}

void figures_spawn_herds()
{
    if (editor_mode)
        return;
    for (int32_t i = 0; i < 4; i++)
        if (point_placed(scenario_record.predator_points_x[i], scenario_record.predator_points_y[i]))
            spawn_herd(scenario_record.predator_points_x[i], scenario_record.predator_points_y[i], 0);
    for (int32_t i = 0; i < 4; i++)
        if (point_placed(scenario_record.prey_points_x[i], scenario_record.prey_points_y[i]))
            spawn_herd(scenario_record.prey_points_x[i], scenario_record.prey_points_y[i], 1);
}

void figures_spawn_jumping_fish()
{
    if (editor_mode)
        return;
    for (int32_t i = 0; i < 8; i++) {
        const int32_t x = scenario_record.fishing_points_x[i], y = scenario_record.fishing_points_y[i];
        if (!point_placed(x, y))
            continue;
        random_generate();
        const int32_t id = figure_create(1, FIG_JUMPING_FISH, x, y, 0);
        if (id)
            figure_array[id].anim_frame = static_cast<uint8_t>(plat_rand() & 31);
    }
}

void figures_spawn_seagulls_flotsam(int32_t x, int32_t y, int32_t with_flotsam)
{
    if (!editor_mode) {
        for (int32_t i = 0; i < 8; i++) {
            const int32_t px = scenario_record.fishing_points_x[i], py = scenario_record.fishing_points_y[i];
            if (!point_placed(px, py))
                continue;
            random_generate();
            const int32_t id = figure_create(1, FIG_SEAGULLS, px, py, 0);
            if (!id)
                continue;
            figure_array[id].anim_frame = static_cast<uint8_t>(plat_rand() & 31);
            figure_array[id].tile_progress = static_cast<uint8_t>(plat_rand() & 7);
        }
    }
    if (!with_flotsam || (!editor_mode && !scenario_record.flotsam_enabled))
        return;
    for (int32_t id = 1; id < MAX_FIGURES; id++)
        if (figure_array[id].state != FIGURE_STATE_FREE && figure_array[id].type == FIG_FLOTSAM)
            figure_delete(id);
    for (const FlotsamStart &start : FLOTSAM_STARTS) {
        const int32_t id = figure_create(1, FIG_FLOTSAM, x, y, 0);
        if (!id)
            return;
        figure_array[id].action_state = FLOTSAM_ACTION_WAITING;
        figure_array[id].resource = start.kind;
        figure_array[id].wait_ticks = start.delay;
    }
}

void figure_hippo_herd_create(int32_t grid_offset)
{
    const int32_t local = grid_offset - map_view_record.map_first_tile;
    if (local < 0)
        return;
    const int32_t x = local % MAP_GRID_SIZE, y = local / MAP_GRID_SIZE;
    if (!point_on_map(x, y))
        return;
    const int32_t f = formation_create(FIG_HIPPO, HIPPO_HERD_LAYOUT, 0, x, y);
    if (f <= 0 || f >= MAX_FORMATIONS)
        return;
    // Marked as a predator herd: an unmarked formation of animals would count as an invading army.
    Formation &herd = formation_array[f];
    herd.herd_kind = HERD_KIND_PREDATORS;
    herd.target_x = static_cast<int16_t>(x);
    herd.target_y = static_cast<int16_t>(y);
    for (int32_t k = 0; k < HIPPO_HERD_SIZE; k++) {
        // The k-th hippo takes the first tile next to the mouse's, clockwise from direction k, that an
        // animal may stand on; with none it stands on the mouse's tile.
        int32_t hx = x, hy = y;
        for (int32_t i = 0; i < DIR_COUNT; i++) {
            const DirectionStep step = route_direction_steps[static_cast<size_t>((k + i) % DIR_COUNT)];
            if (passable_at(x + step.dx, y + step.dy, 0)) {
                hx = x + step.dx;
                hy = y + step.dy;
                break;
            }
        }
        random_generate();
        const int32_t id = figure_create(1, FIG_HIPPO, hx, hy, random_state.random_a_3);
        if (!id)
            return;
        Figure &hippo = figure_array[id];
        hippo.action_state = ANIMAL_ACTION_HIPPO_HUNT;
        hippo.formation = static_cast<int16_t>(f);
        hippo.formation_slot = static_cast<uint8_t>(k);
    }
}
