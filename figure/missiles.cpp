// Missiles in flight and their hits, and the ballista on a tower.

#include "figure/missiles.h"

#include "cityview/city_view.h"
#include "core/calc.h"
#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_queries.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/legion_soldier.h"
#include "gfx/sprite_archive.h"
#include "map/map_directions.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/model_files.h"

#include <algorithm>

namespace
{

// Moves missiles, applies their hits and runs the tower ballista. Each missile handler calls fly()
// with a victim finder, a hit function and a sprite group; fly() moves the missile, looks for a
// victim on its tile and ends the missile on a hit, on arrival or when its time is up. The hit
// functions work out damage from attack and defence and take it from a ship's damage_capacity or
// add it to another figure's damage. A missile's home_building holds the figure id of its shooter,
// which may have died since launch, so shooter_unchanged() guards the uses that need the same
// shooter.
constexpr int32_t FLIGHT_TICKS = 120;
constexpr int32_t SUBSTEPS_PER_TICK = 4;

bool is_ship(int type)
{
    return type == FIG_ENEMY_TRANSPORT || type == FIG_ENEMY_WARSHIP || type == FIG_EGYPT_WARSHIP ||
           type == FIG_EGYPT_TRANSPORT;
}

bool is_own_ship(int type)
{
    return type == 77 || type == 78 || type == 25;
}

// A figure slot can be reused while the missile is in the air, so the id alone proves nothing. If
// the missile carries sequence 7 and the slot now holds a living figure with sequence 9, the
// answer is false.
bool shooter_unchanged(const Figure &m)
{
    const Figure &s = *figure_get(m.home_building);
    return m.home_building > 0 && s.state == FIGURE_STATE_ALIVE && s.creation_sequence == m.target_sequence;
}

// A figure outside any formation has nothing to mark. Otherwise the formation learns which
// formation shot at it, and its timer starts again at 6 with each hit.
void mark_victim_formation(const Figure &victim, const Figure &missile)
{
    if (victim.formation <= 0)
        return;
    Formation &vf = *formation_get(victim.formation);
    vf.shot_at_timer = 6;
    vf.shot_by_formation = figure_get(missile.home_building)->formation;
}

void sink(Figure &ship, int32_t ship_id, int32_t damage)
{
    // The subtraction is done in 64 bits and then brought back into 32, so no damage value can
    // wrap it round. Unlike the damage of other figures, this field counts down: 30 left and a hit
    // of 40 gives -10, which is stored as 0 and sinks the ship.
    ship.damage_capacity = calc_saturate_i32(int64_t{ship.damage_capacity} - damage);
    if (ship.damage_capacity <= 0) {
        ship.damage_capacity = 0;
        ship.action_state = 4;
        ship.wait_ticks = 0;
        figure_play_death_sound(ship_id);
        formation_member_lost_morale(ship.formation);
    }
}

void wound(Figure &victim, int32_t victim_id, int32_t damage)
{
    const int32_t max = figure_type_properties_get(victim.type).max_damage;
    const int32_t total = victim.damage + damage;
    // Damage equal to the maximum is survived. With a maximum of 10, a figure at 8 lives through a
    // hit of 2 and dies from a hit of 3.
    if (total > max) {
        // The field is one byte, so the value stored at death is held to 255.
        victim.damage = static_cast<uint8_t>(std::min(max + 1, 255));
        victim.action_state = 4;
        victim.wait_ticks = 0;
        figure_play_death_sound(victim_id);
        formation_member_lost_morale(victim.formation);
    } else {
        victim.damage = static_cast<uint8_t>(total);
    }
}

void player_missile_hit(const Figure &m, int32_t victim_id)
{
    Figure &v = *figure_get(victim_id);
    const Figure &shooter = *figure_get(m.home_building);
    // The attacker's type was fixed at launch; a warship that sank (or whose slot went to another figure)
    // no longer aims its bolts.
    if (m.byte_128 == 78 && !shooter_unchanged(m))
        return;
    // Defence counts up to 20, at which the damage is 0. The product is formed before the division
    // to keep precision: attack 10 against defence 5 gives 15 * 10 / 20 = 7.
    const int32_t d = std::min(20, figure_type_properties_get(v.type).missile_defence);
    const int32_t damage = std::max(0, (20 - d) * figure_type_properties_get(m.byte_128).missile_attack / 20);
    if (is_ship(v.type)) {
        sink(v, victim_id, damage);
    } else {
        // Taken before wound() changes the state, so that a further hit on a figure already dying
        // earns no second point of experience.
        const bool was_alive = v.action_state != 4;
        wound(v, victim_id, damage);
        const bool animal = (v.type >= 68 && v.type <= 70) || (v.type >= 82 && v.type <= 84);
        // The point goes to the shooter's formation only while the shooter itself still lives and
        // belongs to the current city. Killing a thief or one of the listed animal types earns
        // nothing, and experience stops at 100.
        if (was_alive && v.action_state == 4 && !animal && v.type != FIG_THIEF && shooter_unchanged(m) &&
            shooter.owner == current_city_index && shooter.formation > 0) {
            Formation &own = *formation_get(shooter.formation);
            own.experience = static_cast<int16_t>(std::min(100, own.experience + 1));
        }
    }
    mark_victim_formation(v, m);
}

void enemy_missile_hit(const Figure &m, int32_t victim_id)
{
    Figure &v = *figure_get(victim_id);
    int32_t bonus = 0;
    const Formation &legion = *formation_get(v.formation);
    if (v.owner == current_city_index) {
        // Experience adds one point of defence for each 20, rounded to the nearest: 9 gives 0, 10
        // gives 1 and 100 gives 5.
        if (v.type >= FIG_LEG_MISS && v.type <= FIG_LEG_HEAVY)
            bonus = (legion.experience + 10) / 20;
        else if (v.type == 78 && v.action_state == 20)
            bonus = 2;
    }
    int32_t d = figure_type_properties_get(v.type).missile_defence + bonus;
    // The cap comes before the formation adjustments, so a penalty always shows: 18 + 5 is cut to
    // 20, and a legion hit from the wrong side then defends with 16, not 19.
    d = std::min(d, 20);
    // Layout and facing matter only for a legion whose members have all arrived. For the first two
    // member types a wrong facing costs 4 and cancels any gain from the layout.
    if (v.formation > 0 && legion.is_legion && legion.all_arrived) {
        const bool facing = direction_within_one(v.attack_direction, legion.facing);
        if (legion.member_type == FIG_LEG_MISS || legion.member_type == FIG_LEG_AUX) {
            if (!facing)
                d -= 4;
            else if (legion.layout == 3 || legion.layout == 4)
                d += 4;
            else if (legion.layout == 6)
                d -= 2;
        } else if (legion.member_type == FIG_LEG_HEAVY) {
            if (!facing)
                d -= 4;
            else if (legion.layout == 6)
                d -= 2;
        }
    }
    // The adjustments can leave the range at either end, so defence is brought back to 0..20
    // before the damage is worked out.
    d = std::clamp(d, 0, 20);
    int32_t attack;
    // Against the city's ships the attack value comes from the shooter's type, not the missile's.
    // If the shooter is gone its slot may hold some other figure, so the hit then does no damage,
    // though fly() still ends the missile.
    if (is_own_ship(v.type)) {
        if (!shooter_unchanged(m))
            return;
        attack = figure_type_properties_get(figure_get(m.home_building)->type).missile_attack;
    } else {
        attack = figure_type_properties_get(m.type).missile_attack;
    }
    const int32_t damage = enemy_missile_damage(attack, d);
    if (is_own_ship(v.type)) {
        v.damage_capacity = calc_saturate_i32(int64_t{v.damage_capacity} - damage);
        if (v.damage_capacity <= 0) {
            v.damage_capacity = 0;
            v.action_state = 4;
            v.wait_ticks = 0;
            figure_play_death_sound(victim_id);
        }
        // Ships leave here, so neither the formation's morale nor its shot-at mark is touched.
        return;
    }
    wound(v, victim_id, damage);
    mark_victim_formation(v, m);
}

void missile_image(Figure &m, int32_t group)
{
    // Missiles have 32 headings, and one step of view_orientation equals 4 of them. Adding 32
    // keeps the sum from going negative before the mask: direction 2 in view 2 gives 2 - 8 + 32 =
    // 26.
    const int32_t dir = (m.direction - 4 * view_orientation + 32) & 31;
    m.image_id = sprite_group_first_image(group) + dir;
}

// One tick of flight; the victim finder names the side it strikes.
void fly(int32_t id, int32_t (*victim_of)(int32_t), void (*hit)(const Figure &, int32_t), int32_t group)
{
    Figure &m = *figure_get(id);
    m.cross_country = 1;
    // Past its flight time the missile is done, but it still strikes whoever stands where it comes down.
    if (++m.tile_progress > FLIGHT_TICKS)
        m.state = FIGURE_STATE_DEAD;
    const bool arrived = figure_move_cross_country(id, SUBSTEPS_PER_TICK);
    // The victim is looked for once, after all substeps of the tick, so the tile reached at the
    // end of the move is the one that counts. The search comes before the arrival test, which lets
    // a missile strike on its last tile.
    const int32_t victim = victim_of(id);
    if (victim) {
        hit(m, victim);
        m.state = FIGURE_STATE_DEAD;
    } else if (arrived) {
        m.state = FIGURE_STATE_DEAD;
    }
    missile_image(m, group);
}

int32_t first_living_citizen(int32_t id)
{
    return figure_first_citizen_on_own_tile(id);
}

} // namespace

int32_t enemy_missile_damage(int32_t attack, int32_t defence)
{
    return ((30 - defence) / 20) * attack;
}

// Gives the figure type whose properties stand for the shooter's attack. Members of a formation in
// use count as its member_type, while a ballista and type 78 keep their own type even with a
// formation.
int32_t missile_attacker_type(int32_t shooter_id)
{
    const Figure &s = *figure_get(shooter_id);
    if (s.type == FIG_BALLISTA || s.type == 78)
        return s.type;
    // A shooter without a formation (a wall sentry) uses its own type's row.
    if (s.formation > 0 && formation_get(s.formation)->in_use)
        return formation_get(s.formation)->member_type;
    return s.type;
}

void figure_player_missile_action()
{
    fly(current_figure_id, figure_first_enemy_on_own_tile, player_missile_hit, MISSILE_GROUP_PLAYER);
}

void figure_enemy_missile_action()
{
    fly(current_figure_id, first_living_citizen, enemy_missile_hit, MISSILE_GROUP_ENEMY);
}

// Flies just as figure_enemy_missile_action does; a difference in damage can come only from the
// properties of the missile's own type.
void figure_arrow_action()
{
    fly(current_figure_id, first_living_citizen, enemy_missile_hit, MISSILE_GROUP_ENEMY);
}

void figure_bolt_action()
{
    fly(current_figure_id, figure_first_enemy_on_own_tile, enemy_missile_hit, MISSILE_GROUP_PLAYER);
}

void figure_ballista_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    const Building &tower = building_get(f.home_building);
    f.terrain_usage = 4;
    f.cross_country = 0;
    f.draw_apart = 1;
    f.height = 45;
    f.height_ticks = 10;
    // The tower must still name this very figure as its ballista, so a leftover one removes
    // itself, as does one whose tower has lost its workers.
    if (tower.state != BUILDING_STATE_IN_USE || tower.agent_3 != id || tower.employees <= 0 ||
        tower.agent <= 0) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // The figure is linked into the list of the tile it stands on, so it has to leave that list
    // before its coordinates change and join the new one afterwards.
    figure_tile_list_remove(id);
    static constexpr int8_t by_view[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The ballista moves to another of the tower's four tiles as the map is turned: views 0, 2, 4
    // and 6 give rows 0 to 3 of the table.
    const int32_t v = (view_orientation / 2) & 3;
    f.tile_x = static_cast<int16_t>(tower.x + by_view[v][0]);
    f.tile_y = static_cast<int16_t>(tower.y + by_view[v][1]);
    f.grid_offset = map_grid_offset(f.tile_x, f.tile_y);
    figure_tile_list_add(id);
    const FigureTypeProperties &p = figure_type_properties_get(f.type);
    switch (f.action_state) {
    case 4:
        f.state = FIGURE_STATE_DEAD;
        break;
    case 8:
        // Targets are searched for on every 21st tick rather than each tick. When one is found the
        // reload timer starts full, so there is no wait before the first shot's sequence.
        if (++f.wait_ticks >= 21) {
            f.wait_ticks = 0;
            if (legion_missile_target(id, p.missile_range)) {
                f.action_state = 9;
                f.action_timer = static_cast<uint8_t>(std::clamp(p.reload_ticks, 0, 255));
            }
        }
        break;
    case 9: {
        // Counted before the test: a ballista that has just found its target shoots at once.
        f.action_timer = static_cast<uint8_t>(std::min(f.action_timer + 1, 255));
        if (f.action_timer <= p.reload_ticks)
            break;
        // The target is looked up afresh on each tick past the reload, which also refreshes
        // search_result_tile for the aim and the launch below. Losing it sends the ballista back
        // to searching.
        const int32_t target = legion_missile_target(id, p.missile_range);
        if (!target) {
            f.action_state = 8;
            break;
        }
        f.direction = static_cast<uint8_t>(
            direction_8way_by_slope(f.tile_x, f.tile_y, search_result_tile.x, search_result_tile.y));
        // The missile leaves on the 10th tick of a 24-tick sequence, after which both counters
        // restart. With a reload of 50, shots at a lasting target are thus 74 ticks apart.
        if (++f.wait_ticks == 10)
            missile_launch(id, f.tile_x, f.tile_y, search_result_tile.x, search_result_tile.y,
                           FIG_PLAYER_MISSILE);
        if (f.wait_ticks >= 24) {
            f.wait_ticks = 0;
            f.action_timer = 0;
        }
        break;
    }
    default:
        f.action_state = 8;
        break;
    }
    // The picture depends on the heading relative to the turned view; adding 8 keeps the value
    // positive before it is wrapped to 0..7.
    f.image_id = sprite_group_first_image(BALLISTA_GROUP) + ((f.direction - view_orientation + 8) & 7);
}
