// The enemy soldiers' shared handler: walking in their army's layout, charging legions, archers' shots.

#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "figure/formation.h"
#include "figure/legion_soldier.h"
#include "gfx/sprite_archive.h"
#include "map/map_directions.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "sim/model_files.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr int32_t WAIT_TICKS = 50;
constexpr int32_t SHOT_PHASE_WRAP = 101;

// cc_speed is copied into the figure on every tick, floodplain_death removes the soldier on
// flooded ground, and archer lets it shoot while it stands in state 9.
struct EnemyType {
    uint8_t cc_speed;
    bool floodplain_death;
    bool archer;
};
// Types 43..57.
constexpr EnemyType enemy_types[] = {
    {1, true, true},   {1, true, false},  {1, true, false},  {1, false, true}, {1, false, false},
    {3, false, false}, {2, false, false}, {1, false, false}, {2, false, true}, {3, true, true},
    {1, true, false},  {2, true, false},  {2, true, true},   {2, true, false}, {1, true, false},
};
// The row index is the type minus FIG_ENEMY_MISS, so the table needs one row for each type from 43
// to 57, 15 in all, in type order.
static_assert(std::size(enemy_types) == FIG_ENEMY_LEG_HEAVY - FIG_ENEMY_MISS + 1);

// A type outside the table takes the nearest end row. A bedouin (99) gets the row of 57, of which
// only archer is read, because the prologue checks the type range itself.
const EnemyType &row(int type)
{
    return enemy_types[std::clamp(type, FIG_ENEMY_MISS, FIG_ENEMY_LEG_HEAVY) - FIG_ENEMY_MISS];
}

// Runs on each tick that an archer stays in state 9. action_timer spaces the target searches,
// while fight_timer is 0 at rest, 1 on the tick of the shot and then counts the shot's phase.
void shoot(int32_t id, Figure &f, Formation &army)
{
    const FigureTypeProperties &p = figure_type_properties_get(f.type);
    // The count must exceed reload_ticks: with a value of 20, the search comes on the 21st call.
    if (++f.action_timer > p.reload_ticks) {
        f.action_timer = 0;
        const int32_t target = enemy_missile_target(id, p.missile_range);
        if (!target) {
            f.fight_timer = 0;
        } else {
            f.fight_timer = 1;
            f.target_figure = static_cast<int16_t>(target);
            const Figure &t = *figure_get(target);
            f.direction =
                static_cast<uint8_t>(direction_8way_by_slope(f.tile_x, f.tile_y, t.tile_x, t.tile_y));
        }
    }
    if (f.fight_timer == 0)
        return;
    if (f.fight_timer == 1) {
        const Figure &t = *figure_get(f.target_figure);
        missile_launch(id, f.tile_x, f.tile_y, t.tile_x, t.tile_y, FIG_ENEMY_MISSILE);
        army.shooting_timer = 6;
    }
    // The launching call already moves the phase from 1 to 2, so one search gives one missile. The
    // phase then runs to 100 and falls back to 0, unless a new search sets it sooner.
    if (++f.fight_timer >= SHOT_PHASE_WRAP)
        f.fight_timer = 0;
}

void enemy_image(Figure &f)
{
    // The six image groups repeat through the types: 43 and 49 both give remainder 0 and share the
    // first group, while 57 gives 14 % 6 = 2.
    const int32_t group =
        f.type == FIG_BEDOUIN ? ENEMY_GROUP_BEDOUIN : ENEMY_GROUP_FIRST + (f.type - FIG_ENEMY_MISS) % 6;
    if (f.action_state == FIGURE_ACTION_DYING)
        f.image_id = sprite_group_first_image(group) + ENEMY_GROUP_CORPSE + figure_dying_frame(f.wait_ticks);
    else
        f.image_id = walker_image(f, group);
}

} // namespace

void enemy_soldier_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    const EnemyType &t = row(f.type);
    // The prologue of the enemy soldier types; a bedouin's handler runs its own before the shared action.
    if (f.type >= FIG_ENEMY_MISS && f.type <= FIG_ENEMY_LEG_HEAVY) {
        const int32_t offset = f.grid_offset;
        // Both terrain bits must be set, so water without floodplain does not kill. The early
        // return leaves the soldier out of the enemy count, and the figure loop deletes it right
        // after this handler.
        if (t.floodplain_death && offset >= 0 && offset < MAP_GRID_CELLS &&
            (terrain_grid[offset] & TERRAIN_WATER) && (terrain_grid[offset] & TERRAIN_FLOODPLAIN)) {
            f.state = FIGURE_STATE_DEAD;
            return;
        }
        f.anim_frame = static_cast<uint8_t>(f.anim_frame >= 11 ? 0 : f.anim_frame + 1);
        f.cart_image_id = 0;
        f.cc_speed = t.cc_speed;
    }
    f.terrain_usage = 2;
    const int32_t speed = figure_type_properties_get(f.type).speed_class;
    // The figure loop zeroes this count before the handlers run. Dying soldiers are included, as
    // the state is not looked at until later.
    city_current().enemy_soldiers++;
    Formation &army = *formation_get(f.formation);
    // The place in the layout is worked out anew on every tick, so a changed army target or layout
    // shows up in spot_x and spot_y at once.
    const FormationOffset slot = formation_layout_offset(army.layout, f.formation_slot, army.member_type);
    f.formation_spot_x = slot.x;
    f.formation_spot_y = slot.y;
    const int32_t spot_x = army.target_x + slot.x;
    const int32_t spot_y = army.target_y + slot.y;
    switch (f.action_state) {
    case 5:
        figure_fight_action(id);
        break;
    case 4:
        figure_corpse_tick(id);
        break;
    case 14:
        f.wait_ticks = 0;
        break;
    case 9:
        figure_tile_list_reposition(id);
        f.anim_frame = 0;
        figure_route_free(id);
        // Orders are looked at once in 50 ticks, which keeps a standing soldier from asking for a
        // walk on every tick.
        if (--f.wait_ticks <= 0) {
            f.wait_ticks = WAIT_TICKS;
            f.draw_apart = 0;
            if (army.engaged_timer == 0) {
                figure_walk_to(id, spot_x, spot_y);
                if (f.tile_x != spot_x || f.tile_y != spot_y)
                    f.action_state = 11;
            } else {
                f.action_state = 12;
            }
        }
        // The state is tested again because the step above may just have sent the soldier walking
        // or charging, and then it must not shoot.
        if (t.archer && f.action_state == 9)
            shoot(id, f, army);
        break;
    case 3:
        figure_walk_to(id, f.source_x, f.source_y);
        figure_move_by_speed(id, speed);
        // The range takes in a failed route as well as arrival, so a soldier that cannot reach its
        // source point is also removed.
        if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        break;
    case 10:
        figure_tile_list_reposition(id);
        break;
    case 11:
        if (--f.wait_ticks <= 0) {
            f.wait_ticks = WAIT_TICKS;
            // A destination that differs from the spot means the army's place has moved since the
            // walk began. A soldier already on the new spot stops without another walk.
            if (f.destination_x != spot_x || f.destination_y != spot_y) {
                if (f.tile_x == spot_x && f.tile_y == spot_y) {
                    f.action_state = 9;
                    break;
                }
                figure_walk_to(id, spot_x, spot_y);
                f.destination_building = army.target_building;
            }
        }
        figure_move_by_speed(id, speed);
        // A failed walk also ends in state 9, where the running wait count leads to another try.
        if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_NO_ROUTE)
            f.action_state = 9;
        break;
    case 12: {
        if (army.engaged_timer == 0) {
            f.action_state = 9;
            break;
        }
        const Figure &target = *figure_get(f.target_figure);
        // A target that is dying still has its record, so action state 4 is tested besides the
        // figure state.
        if (f.target_figure <= 0 || target.state != FIGURE_STATE_ALIVE || target.action_state == 4) {
            f.target_figure = 0;
            const int32_t found = enemy_nearest_legion_soldier(f.tile_x, f.tile_y);
            if (found) {
                Figure &n = *figure_get(found);
                f.target_figure = static_cast<int16_t>(found);
                f.target_sequence = n.creation_sequence;
                // The figure loop clears this back link once the aimer is no longer alive or has
                // turned to another target.
                n.targeted_by = static_cast<int16_t>(id);
                figure_walk_to(id, n.tile_x, n.tile_y);
            }
        }
        if (!f.target_figure) {
            f.action_state = 9;
            f.wait_ticks = WAIT_TICKS;
            break;
        }
        figure_move_by_speed(id, speed);
        // Dropping the target makes the next charge search afresh instead of keeping one that
        // could not be reached.
        if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.action_state = 9;
            f.target_figure = 0;
        } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // Arrival is at the tile where the target stood when it was last aimed at. The
            // destination moves to its present tile, and the route to the old one is given up.
            const Figure &n = *figure_get(f.target_figure);
            f.destination_x = n.tile_x;
            f.destination_y = n.tile_y;
            figure_route_free(id);
        }
        break;
    }
    // Without this case the default branch would put the soldier back into state 9.
    case 13:
        break;
    default:
        f.action_state = 9;
        break;
    }
    // The image comes last so that it fits the state chosen in this tick.
    enemy_image(f);
}
