// Melee: contact on entering a tile, the blows of a fight, dying, the charge; missile launch and the line
// of flight.

#include "figure/figure_combat.h"

#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/missiles.h"
#include "map/map_directions.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "sim/model_files.h"
#include "sim/temple_complex.h"

#include <algorithm>

namespace
{

// Turns a meeting of two figures on a tile into a fight, runs that fight tick by tick until one
// side is gone, and sends the loser through its corpse time. Contact links both figures by
// opponent ids and saves their former actions; from then on each figure works out its own blows
// from the type table and both formations and adds them to its opponent's damage. Deaths by blow
// or charge go through one routine, which changes the action and leaves the state alive until the
// corpse timer runs out. The last functions launch missiles, recheck a stored target and trace a
// line of flight.
constexpr int ACTION_DYING = 4;
constexpr int ACTION_FIGHTING = 5;
constexpr int ACTION_CHARGING = 19;
constexpr int ACTION_THIEF_FLEES = 10;
constexpr int FIG_PLAGUE = FIG_PLAGUE_DUDE;
constexpr int RESOURCE_ROBBED = 21;
constexpr int32_t TILE_LIST_LIMIT = 999;
constexpr int32_t LINE_PASSES = 1000;
constexpr int32_t LINE_WALL_EXEMPT_TILES = 6;

int32_t category(int type)
{
    return figure_type_properties_get(type).combat_category;
}

bool is_boat(int type)
{
    return type == 25 || type == 77 || type == 78 || type == 92 || type == 93 || type == 100 || type == 101;
}

bool fights(int32_t attacker_cat, int32_t victim_cat, int victim_action)
{
    // Hostility is one-sided: category 3 attacks 1, but 1 attacks only 7, so it matters who enters
    // the tile. Category 5 starts no fight and is a victim only of category 2, while its action is
    // 11.
    switch (attacker_cat) {
    case 1:
    case 4:
    case 6:
        return victim_cat == 7;
    case 2:
        return victim_cat == 3 || victim_cat == 4 || victim_cat == 7 ||
               (victim_cat == 5 && victim_action == 11);
    case 3:
        return victim_cat == 1 || victim_cat == 2 || victim_cat == 4 || victim_cat == 7;
    case 7:
        return victim_cat >= 1 && victim_cat <= 6 && victim_cat != 5;
    default:
        return false;
    }
}

bool priest_of_bast(const Figure &f)
{
    // The type is tested first so that the god lookup gets no negative type.
    return f.type == FIG_PRIEST && building_get(f.home_building).type >= 0 &&
           building_type_temple_god(building_get(f.home_building).type) == GOD_BAST;
}

bool alive_not_dying(const Figure &f)
{
    // kill changes the action and not the state, so a corpse is still alive by its state until the
    // timer ends; both must be tested.
    return f.state == FIGURE_STATE_ALIVE && f.action_state != ACTION_DYING;
}

// The victim dies by the blow or shot of the attacker: experience, corpse, sound and morale.
void kill(Figure &victim, int32_t victim_id, const Figure &attacker)
{
    // Killing one of these earns no experience. Any other victim gives a formation of the current
    // city one point, up to 100.
    const bool animal_or_thief = (victim.type >= 82 && victim.type <= 84) ||
                                 (victim.type >= 68 && victim.type <= 70) || victim.type == FIG_THIEF;
    if (!animal_or_thief && attacker.owner == current_city_index && attacker.formation > 0) {
        Formation *own = formation_get(attacker.formation);
        own->experience = static_cast<int16_t>(std::min(100, own->experience + 1));
    }
    victim.action_state = ACTION_DYING;
    // The corpse timer counts in wait_ticks, so a count left from the victim's former action would
    // cut it short.
    victim.wait_ticks = 0;
    figure_play_death_sound(victim_id);
    formation_member_lost_morale(victim.formation);
}

void start_fight(int32_t a_id, Figure &a, int32_t f_id, Figure &f)
{
    a.saved_action = a.action_state;
    a.action_state = ACTION_FIGHTING;
    a.current_opponent = a.opponent_1 = static_cast<int16_t>(f_id);
    a.opponent_count = 1;
    // The figure that moved in strikes sooner: its timer starts at 12 and the blow falls at 24,
    // while a victim drawn in starts from 0.
    a.fight_timer = 12;
    // A victim on its destination is faced at its own tile, one still walking at its previous
    // tile. A result of 8 or more is no heading and becomes 0.
    const bool on_destination = f.tile_x == f.destination_x && f.tile_y == f.destination_y;
    int dir = on_destination ? direction_8way(a.previous_tile_x, a.previous_tile_y, f.tile_x, f.tile_y)
                             : direction_8way(a.previous_tile_x, a.previous_tile_y, f.previous_tile_x,
                                              f.previous_tile_y);
    a.attack_direction = static_cast<uint8_t>(dir >= 8 ? 0 : dir);
    // A victim already fighting keeps its saved action. Saving again would store the fighting
    // action itself, and figure_fight_end would put it straight back into the fight.
    if (f.action_state != ACTION_FIGHTING) {
        f.saved_action = f.action_state;
        f.action_state = ACTION_FIGHTING;
        f.fight_timer = 0;
        // The opposite heading: 6 gives (6 + 4) & 7 = 2.
        f.attack_direction = static_cast<uint8_t>((a.attack_direction + 4) & 7);
    }
    if (f.opponent_count == 0) {
        f.opponent_1 = f.current_opponent = static_cast<int16_t>(a_id);
        f.opponent_count = 1;
    } else {
        // The second attacker is only noted here; the victim goes on striking current_opponent
        // until that one is gone.
        f.opponent_2 = static_cast<int16_t>(a_id);
        f.opponent_count = 2;
    }
}

} // namespace

bool direction_within_one(int32_t a, int32_t b)
{
    // The mask wraps the difference round the compass: 0 and 7 give (0 - 7) & 7 = 1, so they are
    // neighbours.
    const int32_t d = (a - b) & 7;
    return d == 0 || d == 1 || d == 7;
}

int32_t combat_blow_damage(int32_t attack, int32_t defence)
{
    defence = std::clamp(defence, 0, 20);
    if (attack <= 0)
        return 0;
    // The fraction is dropped: attack 10 against defence 5 gives 150 / 20 = 7. Defence 20 stops
    // the blow altogether.
    return std::max(0, attack * (20 - defence) / 20);
}

int32_t combat_charge_damage(int32_t attack, int32_t charger_defence)
{
    if (attack <= 0)
        return 0;
    // The factor is divided out first: a charger of defence 10 or less strikes with its attack, one above
    // 10 (to 30) with nothing.
    return std::max(0, attack * ((30 - charger_defence) / 20));
}

void figure_melee_contact(int32_t attacker_id, int32_t first_on_tile)
{
    Figure &a = *figure_get(attacker_id);
    const int32_t a_cat = category(a.type);
    if (a_cat < 1 || a_cat > 7)
        return;
    // A charger strikes just the head of the tile's list and is not drawn into a fight.
    if (a.action_state == ACTION_CHARGING) {
        figure_charge_hit(attacker_id, first_on_tile);
        return;
    }
    if (figure_get(first_on_tile)->action_state == ACTION_CHARGING || a.action_state == ACTION_FIGHTING)
        return;
    const bool bast_priests = city_temple_complex_has_addon(GOD_BAST, 1);
    int32_t id = first_on_tile;
    // The bound ends the walk should the list ever loop. The first special or hostile meeting
    // returns, so one call starts at most one fight.
    for (int32_t guard = 0; id > 0 && guard < TILE_LIST_LIMIT; guard++) {
        Figure &f = *figure_get(id);
        const int32_t next = f.next_on_tile;
        if (id == attacker_id || is_boat(f.type)) {
            id = next;
            continue;
        }
        // The load changes hands without a blow. The cart is gone at once, and the thief's run is
        // timed from 0; thief_ran_off books the loss when it ends.
        if (a.type == FIG_THIEF && f.type == FIG_CART && f.resource == RESOURCE_ROBBED) {
            a.action_state = ACTION_THIEF_FLEES;
            a.wait_ticks = 0;
            f.state = FIGURE_STATE_DEAD;
            city_current().thefts++;
            return;
        }
        if (a.type == FIG_CART && a.resource == RESOURCE_ROBBED && f.type == FIG_THIEF) {
            f.action_state = ACTION_THIEF_FLEES;
            f.wait_ticks = 0;
            a.state = FIGURE_STATE_DEAD;
            return;
        }
        // Whichever of the two is the plague figure is removed, without a fight. Priests of Bast
        // do this only with the temple complex addon.
        if ((a.type == FIG_APOTHECARY && f.type == FIG_PLAGUE) ||
            (a.type == FIG_PLAGUE && f.type == FIG_APOTHECARY) ||
            (bast_priests &&
             ((priest_of_bast(a) && f.type == FIG_PLAGUE) || (a.type == FIG_PLAGUE && priest_of_bast(f))))) {
            (a.type == FIG_PLAGUE ? a : f).state = FIGURE_STATE_DEAD;
            return;
        }
        // A victim has two opponent slots, so a third attacker passes it by and looks further
        // along the list.
        if (alive_not_dying(f) && fights(a_cat, category(f.type), f.action_state) &&
            !(f.action_state == ACTION_FIGHTING && f.opponent_count >= 2)) {
            start_fight(attacker_id, a, id, f);
            return;
        }
        id = next;
    }
}

void figure_melee_contact_around(int32_t soldier_id)
{
    for (int dir = 0; dir < 8; dir++) {
        const Figure &s = *figure_get(soldier_id);
        // Tested on each round because the contact just made may have put the soldier into a
        // fight.
        if (s.action_state == ACTION_FIGHTING)
            return;
        const int32_t offset = s.grid_offset + direction_grid_offset(dir);
        if (offset < 0 || offset >= MAP_GRID_CELLS || figure_grid[offset] <= 0)
            continue;
        figure_melee_contact(soldier_id, figure_grid[offset]);
    }
}

void figure_fight_end(int32_t id)
{
    Figure &f = *figure_get(id);
    // A count of 0 also tells start_fight that the first opponent slot is free again.
    f.opponent_count = 0;
    f.opponent_1 = f.opponent_2 = f.current_opponent = 0;
    f.action_state = f.saved_action;
    figure_route_free(id);
}

void figure_fight_action(int32_t id)
{
    Figure &f = *figure_get(id);
    // A fight can begin between two tiles; the figure finishes its step, to a progress of 6, while
    // it fights.
    if (f.tile_progress <= 5) {
        f.tile_progress++;
        figure_advance_precise(id);
    }
    const auto gone = [](int32_t o) { return !alive_not_dying(*figure_get(o)) || o <= 0; };
    if (f.opponent_count == 0 || (f.opponent_count == 1 && gone(f.current_opponent))) {
        figure_fight_end(id);
        return;
    }
    // With the current opponent gone, the other one moves into the first slot and the fight goes
    // on with a count of 1.
    if (f.opponent_count >= 2 && gone(f.current_opponent)) {
        const int32_t other = f.current_opponent == f.opponent_1 ? f.opponent_2 : f.opponent_1;
        if (gone(other)) {
            figure_fight_end(id);
            return;
        }
        f.current_opponent = f.opponent_1 = static_cast<int16_t>(other);
        f.opponent_2 = 0;
        f.opponent_count = 1;
    }
    if (++f.fight_timer < 24)
        return;
    const int32_t o_id = f.current_opponent;
    Figure &o = *figure_get(o_id);
    const int32_t o_cat = category(o.type);
    // The next blow falls after 12 ticks against categories 1 and 4, after 24 against the others.
    f.fight_timer = (o_cat == 1 || o_cat == 4) ? 12 : 0;
    int32_t a = figure_type_properties_get(f.type).attack;
    int32_t d = figure_type_properties_get(o.type).defence;
    const Formation *own = formation_get(f.formation);
    const Formation *their = formation_get(o.formation);
    // Experience adds defence only to the current city's soldiers: 30 points give (30 + 10) / 20 =
    // 2, the full 100 give 5.
    if (o.owner == current_city_index && o.formation > 0)
        d += (their->experience + 10) / 20;
    // Both facing nearly the same way, with the opponent busy with another figure, means a blow
    // from behind.
    if (o.current_opponent != id && direction_within_one(f.attack_direction, o.attack_direction) &&
        (own->member_type == 12 || own->member_type == 13))
        a += 4;
    // Layout bonuses need the whole formation arrived and a blow close to its facing. They add to
    // the one above: member type 12 in layout 1, striking from behind, gets 4 + 4 = 8.
    if (f.formation > 0 && own->all_arrived && direction_within_one(f.attack_direction, own->facing)) {
        if ((own->member_type == 11 || own->member_type == 13) && own->layout == 6)
            a += 2;
        else if (own->member_type == 12 && (own->layout == 1 || own->layout == 2))
            a += 4;
        else if (own->member_type == 12 && own->layout == 6)
            a += 2;
    }
    // For member types 11 to 13, being turned away from the formation's facing costs 4 in whatever
    // layout.
    if (o.formation > 0 && their->all_arrived) {
        const bool facing = direction_within_one(o.attack_direction, their->facing);
        if (their->member_type == 11 || their->member_type == 13) {
            if (!facing)
                d -= 4;
            else if (their->layout == 6)
                d -= 2;
        } else if (their->member_type == 12) {
            if (!facing)
                d -= 4;
            else if (their->layout == 1 || their->layout == 2)
                d += 4;
            else if (their->layout == 6)
                d -= 2;
        }
    }
    // Member type 57 has its bonuses without waiting for all_arrived.
    if (f.formation > 0 && own->member_type == 57 && direction_within_one(f.attack_direction, own->facing) &&
        (own->layout == 1 || own->layout == 2))
        a += 4;
    if (o.formation > 0 && their->member_type == 57 &&
        direction_within_one(o.attack_direction, their->facing) && (their->layout == 1 || their->layout == 2))
        d += 4;
    const int32_t total = o.damage + combat_blow_damage(a, d);
    // Stored damage is a byte, so it is capped, while the death test uses the uncapped sum. A
    // total equal to max_damage is survived.
    o.damage = static_cast<uint8_t>(std::min(total, 255));
    if (total > figure_type_properties_get(o.type).max_damage)
        kill(o, o_id, f);
    else
        figure_play_hit_sound(id);
}

void figure_corpse_tick(int32_t id)
{
    Figure &f = *figure_get(id);
    if (f.wait_ticks < 0)
        f.wait_ticks = 0;
    // Counting from 0, the 128th call ends the corpse. The count is held at 127 because the dying
    // image is chosen from it too.
    if (++f.wait_ticks > 127) {
        f.wait_ticks = 127;
        f.state = FIGURE_STATE_DEAD;
    }
}

void figure_charge_hit(int32_t charger_id, int32_t victim_id)
{
    Figure &c = *figure_get(charger_id);
    Figure &v = *figure_get(victim_id);
    if (victim_id <= 0 || victim_id == charger_id || v.owner == current_city_index || !alive_not_dying(v))
        return;
    int32_t attack = figure_type_properties_get(c.type).attack;
    // A run of 6 to 19 tiles makes the charge four times as strong, so attack 5 becomes 20;
    // shorter or longer runs use the plain attack.
    if (c.run_tiles >= 6 && c.run_tiles <= 19)
        attack *= 4;
    // The victim's own defence has no part in this; only its max_damage decides whether it falls.
    const int32_t total = v.damage + combat_charge_damage(attack, figure_type_properties_get(c.type).defence);
    v.damage = static_cast<uint8_t>(std::min(total, 255));
    if (total > figure_type_properties_get(v.type).max_damage)
        kill(v, victim_id, c);
    else
        figure_play_hit_sound(charger_id);
}

int32_t missile_launch(int32_t shooter_id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t type)
{
    const int32_t id = figure_create(current_city_index, type, x0, y0, 0);
    if (!id)
        return 0;
    figure_play_hit_sound(shooter_id);
    Figure &m = *figure_get(id);
    m.flight_height = type == FIG_BOLT ? 60 : 10;
    // On a missile, home_building holds the shooter's figure id and target_sequence the shooter's
    // creation number, not a target's.
    m.home_building = static_cast<int16_t>(shooter_id);
    m.target_sequence = figure_get(shooter_id)->creation_sequence;
    m.byte_128 = static_cast<uint8_t>(missile_attacker_type(shooter_id));
    m.destination_x = static_cast<int16_t>(x1);
    m.destination_y = static_cast<int16_t>(y1);
    m.cross_country = 1;
    figure_set_cross_country_target(id, m.precise_x, m.precise_y, FIGURE_TILE_SUBSTEPS * x1,
                                    FIGURE_TILE_SUBSTEPS * y1, true);
    // This heading is one of 32, so it does not suit helpers for eight directions such as
    // direction_within_one.
    m.direction = static_cast<uint8_t>(direction_32way(x0, y0, x1, y1));
    return id;
}

bool figure_target_valid(int32_t id)
{
    const Figure &f = *figure_get(id);
    if (f.target_figure <= 0)
        return false;
    const Figure &t = *figure_get(f.target_figure);
    // The id alone could name a newer figure in the same slot; the creation number tells them
    // apart.
    return alive_not_dying(t) && t.creation_sequence == f.target_sequence;
}

bool line_of_flight_clear(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    Figure p{};
    p.precise_x = static_cast<int16_t>(FIGURE_TILE_SUBSTEPS * x0);
    p.precise_y = static_cast<int16_t>(FIGURE_TILE_SUBSTEPS * y0);
    const int32_t start = map_grid_offset_checked(x0, y0);
    // From a wall, the first six passes go unchecked, or the wall under the start would block the
    // line at once.
    int32_t exempt = start >= 0 && (terrain_grid[start] & (TERRAIN_WALL | TERRAIN_WALL_BUILDING))
                         ? LINE_WALL_EXEMPT_TILES
                         : 0;
    const int32_t tx = FIGURE_TILE_SUBSTEPS * x1;
    const int32_t ty = FIGURE_TILE_SUBSTEPS * y1;
    const int32_t dx = std::abs(tx - p.precise_x);
    const int32_t dy = std::abs(ty - p.precise_y);
    int32_t delta_x = dx, delta_y = dy;
    // The longer axis moves on each step, the shorter one when the error is not negative. For dx 3
    // and dy 1 the error starts at -1, becomes 1 and moves both axes, then -3, which leaves two
    // straight steps. Equal distances keep it at 0, a pure diagonal.
    int32_t error = dx < dy ? 2 * dx - dy : dy < dx ? 2 * dy - dx : 0;
    const bool x_major = !(dx < dy);
    const auto step = [](int16_t &v, int32_t target) {
        v = static_cast<int16_t>(v + (v < target) - (v > target));
    };
    for (int32_t pass = 0; pass < LINE_PASSES; pass++) {
        // The map is looked at once per eight substeps. When both distances are used up the line
        // is clear, without a check of that last pass.
        for (int32_t i = 0; i < 8; i++) {
            if (delta_x + delta_y < 1)
                return true;
            int32_t &major = x_major ? delta_x : delta_y;
            int32_t &minor = x_major ? delta_y : delta_x;
            error += error < 0 ? 2 * minor : 2 * minor - 2 * major;
            major--;
            step(x_major ? p.precise_x : p.precise_y, x_major ? tx : ty);
            if (error >= 0) {
                minor--;
                step(x_major ? p.precise_y : p.precise_x, x_major ? ty : tx);
            }
        }
        if (exempt > 0) {
            exempt--;
            continue;
        }
        const int32_t offset =
            map_grid_offset_checked(p.precise_x / FIGURE_TILE_SUBSTEPS, p.precise_y / FIGURE_TILE_SUBSTEPS);
        if (offset < 0)
            return false;
        if (terrain_grid[offset] & (TERRAIN_TREES | TERRAIN_WALL | TERRAIN_WALL_BUILDING))
            return false;
        // Buildings of size 1 do not block the line.
        if (building_grid[offset] > 0 && building_get(building_grid[offset]).size > 1)
            return false;
    }
    // A line not finished within 1000 passes counts as blocked.
    return false;
}
