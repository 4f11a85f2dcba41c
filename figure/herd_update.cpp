// The herds' half of the formation update and the herd counts.
#include "figure/herd_update.h"

#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "figure/herd_tables.h"
#include "figure/map_spiral.h"
#include "map/map_directions.h"
#include "platform/platform.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "sim/gods.h"
#include "sim/temple_complex.h"

#include <cstdlib>

namespace
{

constexpr uint8_t ANIMAL_ACTION_WALK_TO_SPOT = 8;
constexpr uint8_t ANIMAL_ACTION_SHOT = 12;
constexpr uint8_t ANIMAL_ACTION_ALERT = 14;
constexpr uint8_t ANIMAL_ACTION_FLEEING = 16;
constexpr uint8_t ANIMAL_ACTION_FLEEING_FAR = 17;
constexpr uint8_t ANIMAL_ACTION_APPEARING = 24;
constexpr int16_t BIRTH_WAIT = 10;
constexpr int32_t ALARM_RADIUS = 6;
constexpr int16_t ALARM_TICKS = 50;

// The listed living members, in slot order.
template <typename Visit> void for_each_member(const Formation &herd, Visit &&visit)
{
    // The list ends at the first id outside 1..MAX_FIGURES - 1, so members behind a gap are not
    // visited. A dead member is skipped without ending the walk.
    for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS; slot++) {
        const int32_t id = herd.members[slot];
        if (id <= 0 || id >= MAX_FIGURES)
            break;
        if (figure_array[id].state == FIGURE_STATE_ALIVE)
            visit(figure_array[id]);
    }
}

bool tile_free_for_birth(int32_t x, int32_t y, int32_t prey)
{
    // The bounds test must come first, since the offset indexes the terrain and building grids
    // directly.
    if (!map_tile_in_rect(x, y))
        return false;
    const int32_t o = map_grid_offset(x, y);
    return terrain_passable_for_climate(terrain_grid[o], prey) && building_grid[o] == 0;
}

// One animal born at a free tile among the 16 breeding offsets round the home point; false when none is.
bool breed(int32_t id, Formation &herd, int32_t prey)
{
    random_generate();
    // A random start spreads the births over the layout, and the wrap still tries each offset
    // once: k = 14 tests 14, 15, 0 and so on up to 13.
    const int32_t k = random_state.random_a_15 & 15;
    for (int32_t n = 0; n < 16; n++) {
        const HerdOffset &d = herd_layout9[(k + n) & 15];
        const int32_t x = herd.home_x + d.dx, y = herd.home_y + d.dy;
        if (!tile_free_for_birth(x, y, prey))
            continue;
        int32_t direction = 0;
        if (!prey) {
            random_generate();
            direction = random_state.random_a_3;
        }
        const int32_t animal = figure_create(1, herd.member_type, x, y, direction);
        if (animal) {
            figure_array[animal].action_state = ANIMAL_ACTION_APPEARING;
            figure_array[animal].formation = static_cast<int16_t>(id);
            figure_array[animal].wait_ticks = BIRTH_WAIT;
        }
        // True means that a free tile was found; it is also returned when figure_create gave 0 and
        // no animal was made.
        return true;
    }
    return false;
}

// The herd's next point: round its target, or now and then back home. False when no point was found.
bool choose_point(Formation &herd, int32_t radius, int32_t prey, int32_t *x, int32_t *y)
{
    // A herd whose target is its home draws no random number here and goes straight to the spiral
    // search. Only a herd that is away can be sent home.
    const bool at_home = herd.target_x == herd.home_x && herd.target_y == herd.home_y;
    if (!at_home) {
        random_generate();
        if ((random_state.random_a_3) == 0) {
            *x = herd.home_x;
            *y = herd.home_y;
            return true;
        }
    }
    return map_spiral_find_herd_tile(herd.target_x, herd.target_y, radius, x, y, prey) != 0;
}

void update_predators(int32_t id, Formation &herd, const int32_t *row)
{
    // Type and size are written again from the climate's row at each update, so values stored in
    // the formation before do not last.
    herd.member_type = static_cast<int16_t>(row[HERD_FIELD_TYPE]);
    herd.member_wanted = static_cast<uint8_t>(row[HERD_FIELD_SIZE]);
    // A herd that is short of animals and may still breed does nothing else: the return below
    // keeps its point where it is until it is full. With interval 16 the counter must exceed 16,
    // so a birth is tried at the 17th update.
    if (herd.member_count < herd.member_wanted &&
        (row[HERD_FIELD_NO_REBREED] == 0 || herd.member_count > 0)) {
        if (++herd.herd_spawn_counter > row[HERD_FIELD_BREED_INTERVAL]) {
            herd.herd_spawn_counter = 0;
            breed(id, herd, 0);
        }
        return;
    }
    if (++herd.regroup_timer <= row[HERD_FIELD_MOVE_INTERVAL])
        return;
    herd.regroup_timer = 0;
    herd.herd_direction = 0;
    // The third predator row has 10, giving 5 plus 0..4, so 5..9 tiles. The test for a radius
    // above 0 also keeps the remainder from dividing by zero in the rows that hold 0.
    int32_t radius = row[HERD_FIELD_MOVE_RADIUS] / 2;
    if (radius > 0)
        radius += plat_rand() % radius;
    int32_t x = 0, y = 0;
    if (!choose_point(herd, radius, 0, &x, &y))
        return;
    // The point is passed by pointer, and the target takes whatever values formation_find_spot
    // leaves in it. On failure the old target stays, and the timer, already reset, runs a full
    // interval again.
    if (formation_find_spot(id, &x, &y)) {
        herd.target_x = static_cast<int16_t>(x);
        herd.target_y = static_cast<int16_t>(y);
    }
}

// Unlike predators, prey go on to the move step while the herd is still short of animals.
void update_prey(int32_t id, Formation &herd, const int32_t *row)
{
    herd.member_type = static_cast<int16_t>(row[HERD_FIELD_TYPE]);
    herd.member_wanted = static_cast<uint8_t>(row[HERD_FIELD_SIZE]);
    // The state is derived anew at each update: one living member in action 17 marks the whole
    // herd, and the mark goes once none is left.
    herd.herd_flee_state =
        herd_count_in_action(id, ANIMAL_ACTION_FLEEING_FAR) > 0 ? ANIMAL_ACTION_FLEEING_FAR : 0;
    if (herd.member_count < herd.member_wanted) {
        int32_t interval = row[HERD_FIELD_BREED_INTERVAL];
        // The temple complex of god 0 with its second add-on makes the herds breed twice as fast.
        if (city_temple_complex_has_addon(0, 2))
            interval /= 2;
        // Interval 8 gives a birth try at the 9th update, the halved 4 at the 5th. A try that
        // finds no free tile leaves the update before the move timer is advanced.
        if (++herd.herd_spawn_counter > interval) {
            herd.herd_spawn_counter = 0;
            if (!breed(id, herd, 1))
                return;
        }
    }
    // The timer is counted before the other tests, so it keeps growing while animals are alert or
    // fleeing. The first calm update after the interval has passed therefore moves the herd at
    // once.
    if (++herd.regroup_timer <= row[HERD_FIELD_MOVE_INTERVAL] ||
        herd_count_in_action(id, ANIMAL_ACTION_ALERT) > 0 ||
        herd_count_in_action(id, ANIMAL_ACTION_FLEEING) > 0 ||
        herd.herd_flee_state == ANIMAL_ACTION_FLEEING_FAR)
        return;
    herd.regroup_timer = 0;
    // A table value of 5 gives 2 plus 0..1, and 10 gives 5 plus 0..4.
    int32_t radius = row[HERD_FIELD_MOVE_RADIUS] / 2;
    if (radius > 0) {
        random_generate();
        radius += random_state.random_a_15 % radius;
    }
    random_generate();
    herd.herd_direction = static_cast<uint8_t>(random_state.random_a_15 & 7);
    int32_t x = 0, y = 0;
    if (!choose_point(herd, radius, 1, &x, &y) || !formation_find_spot(id, &x, &y))
        return;
    herd.target_x = static_cast<int16_t>(x);
    herd.target_y = static_cast<int16_t>(y);
    for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS; slot++) {
        const int32_t m = herd.members[slot];
        if (m <= 0 || m >= MAX_FIGURES)
            break;
        Figure &animal = figure_array[m];
        // Members that are dying, fighting or shot keep their action; overwriting it would break
        // off their death or fight. The rest drop their wait and set out for the new point.
        switch (animal.action_state) {
        case FIGURE_ACTION_DYING:
        case FIGURE_ACTION_FIGHTING:
        case ANIMAL_ACTION_SHOT:
        case ANIMAL_ACTION_ALERT:
        case ANIMAL_ACTION_FLEEING:
        case ANIMAL_ACTION_FLEEING_FAR:
            break;
        default:
            if (animal.state == FIGURE_STATE_ALIVE) {
                animal.action_state = ANIMAL_ACTION_WALK_TO_SPOT;
                animal.wait_ticks = 0;
            }
        }
    }
}

} // namespace

// The type test admits prey alone, so a herd of predators counts as 0 here.
int32_t herd_count_alive(int32_t formation_id)
{
    int32_t n = 0;
    for_each_member(*formation_get(formation_id), [&n](const Figure &f) {
        if (herd_prey_type(f.type) && f.action_state != FIGURE_ACTION_DYING &&
            f.action_state != ANIMAL_ACTION_SHOT)
            n++;
    });
    return n;
}

int32_t herd_count_in_action(int32_t formation_id, int32_t action)
{
    int32_t n = 0;
    for_each_member(*formation_get(formation_id), [&n, action](const Figure &f) {
        if (f.action_state == action)
            n++;
    });
    return n;
}

void formation_herds_update()
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &herd = formation_array[id];
        if (!herd.in_use || herd.is_legion || !herd.herd_kind)
            continue;
        // Kind 1 means predators; any other nonzero kind is handled as prey.
        if (herd.herd_kind == 1)
            update_predators(id, herd, herd_row(0));
        else
            update_prey(id, herd, herd_row(1));
    }
}

void formation_herds_alarm(int32_t x, int32_t y)
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &herd = formation_array[id];
        if (!herd.in_use || !herd.herd_kind || herd.member_count == 0)
            continue;
        // The distance is tested on each axis, so the area is a square: an anchor 6 tiles off both
        // ways is still alarmed.
        if (std::abs(herd.anchor_x - x) > ALARM_RADIUS || std::abs(herd.anchor_y - y) > ALARM_RADIUS)
            continue;
        herd.army_age = ALARM_TICKS;
        // The direction runs from the building to the anchor, which makes the herd face away. When
        // it is no step direction, as it may be with both on one tile, 0 is used.
        const int32_t d = direction_8way(x, y, herd.anchor_x, herd.anchor_y);
        herd.herd_direction = static_cast<uint8_t>(direction_is_step(d) ? d : 0);
    }
}
