// The half-day update of all formations, the legions' monthly update, recruiting and the player's orders.

#include "figure/formation_update.h"

#include "core/calc.h"
#include "figure/enemy_army.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/formation_orders.h"
#include "figure/herd_update.h"
#include "figure/legion_soldier.h"
#include "figure/player_ships.h"
#include "gfx/button_params.h"
#include "map/map_destinations.h"
#include "map/route_search.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/settings_record.h"
#include "sim/building_model.h"
#include "sim/city_warning.h"
#include "sim/gods.h"

#include <algorithm>
#include <cstdlib>

// Drives the formations over time and turns the player's orders into member actions. Each half-day
// pass refreshes anchors and member lists first, then derives facing, healing, morale and legion
// behaviour from them, and ends with the armies and herds. Recruiting and the fort sync change a
// legion's members and recount afterwards. Orders first test that the target can be reached, then
// store it in the formation and hand the new action to the members that still obey. Orders and
// updates share waver_count and rout_count: once either is set, the half-day pass makes the
// members flee, and a legion that has wavered once can still be rallied by an order.
int32_t formation_enemy_count;

namespace
{

constexpr int32_t WARNING_UNREACHABLE = 211;
constexpr int32_t WARNING_LOW_MORALE = 51;

bool legion_in_use(const Formation &f)
{
    return f.in_use && f.is_legion;
}

// Compares the anchor with the one saved on the previous run, so the census has to move the
// anchors first. Layouts 1 and 3 turn only for movement in y and layouts 2 and 4 only for movement
// in x. Layouts 0 and 5 follow the longer side, and a tie goes to y: dx 3 with dy -3 faces 0.
// Other layouts keep their facing, as does a formation that has not moved.
void update_facing()
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!f.in_use || f.herd_kind)
            continue;
        const int32_t dx = f.anchor_x - f.previous_x;
        const int32_t dy = f.anchor_y - f.previous_y;
        // While shooting, the formation looks where its first member looks rather than where it
        // last moved.
        if (f.shooting_timer) {
            if (f.members[0])
                f.facing = static_cast<uint8_t>(figure_get(f.members[0])->direction & 7);
        } else if (f.layout == 1 || f.layout == 3) {
            if (dy < 0)
                f.facing = 0;
            else if (dy > 0)
                f.facing = 4;
        } else if (f.layout == 2 || f.layout == 4) {
            if (dx < 0)
                f.facing = 6;
            else if (dx > 0)
                f.facing = 2;
        } else if (f.layout == 0 || f.layout == 5) {
            if (std::abs(dx) > std::abs(dy))
                f.facing = dx < 0 ? 6 : 2;
            else if (dy != 0)
                f.facing = dy < 0 ? 0 : 4;
        }
        // Saved in every case, so that ground covered while shooting does not turn the formation
        // later on.
        f.previous_x = f.anchor_x;
        f.previous_y = f.anchor_y;
    }
}

// One point of damage per run, and only while standing at the fort; a soldier on the way there
// does not heal.
void heal_resting_soldiers()
{
    for (int32_t i = 1; i < MAX_FIGURES; i++) {
        Figure &m = figure_array[i];
        if (m.state == FIGURE_STATE_ALIVE && m.type >= FIG_LEG_MISS && m.type <= FIG_LEG_HEAVY &&
            m.action_state == LEGION_ACTION_AT_FORT && m.damage > 0)
            m.damage--;
    }
}

// Moves all legions or all armies at once, each held to its own cap. Herds have no part in morale.
void shift_morale(bool legions, int32_t delta)
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        const Formation &f = formation_array[id];
        if (f.in_use && !f.herd_kind && (f.is_legion != 0) == legions)
            formation_change_morale(id, delta);
    }
}

// A side's formation that breaks drags its whole side down by 10 and lifts the other by 10. This
// happens once per collapse, because the counters raised at the end make the formation no longer
// steady. Changes take effect at once, so formations with higher ids are judged by morale already
// shifted in this pass.
void balance_morale()
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!f.in_use || f.herd_kind)
            continue;
        const bool steady = f.waver_count == 0 && f.rout_count == 0;
        if (!f.is_legion && f.morale <= 20 && steady) {
            shift_morale(true, 10);
            shift_morale(false, -10);
        } else if (f.is_legion && !f.at_rest && f.distant_battle < 0 && f.morale <= 20 && steady) {
            shift_morale(true, -10);
            shift_morale(false, 10);
        }
        // Read after the shift above. A steady army at 20 has just fallen to 10 and so routs at
        // once, while a legion resting at 20 sets off no shift and only wavers.
        if (f.morale <= 10)
            f.rout_count++;
        else if (f.morale <= 20)
            f.waver_count++;
    }
}

void update_legions()
{
    const CityRecord &city = city_current();
    for (int32_t id = 1; id <= FORMATION_LEGION_MAX; id++) {
        Formation &f = formation_array[id];
        if (!legion_in_use(f))
            continue;
        // Counted down before the fight check, so that a member still fighting sets the engaged
        // timer back to its full 6 even when the timers have just been cleared.
        formation_count_down_timers(f, city.enemy_soldiers == 0);
        for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++)
            if (figure_get(f.members[slot])->action_state == 5)
                f.engaged_timer = 6;
        if (f.waver_count == 0 && f.rout_count == 0) {
            // Once no rioters, barbarians or armies are left, the legion takes back the layout it
            // had before. Until then the order is repeated on each pass, which also brings in
            // members whose fight has ended.
            if (f.layout == LAYOUT_MOP_UP) {
                if (city.rioters == 0 && city.barbarians == 0 && army_formation_count == 0)
                    f.layout = f.saved_layout;
                else
                    for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++) {
                        Figure &m = *figure_get(f.members[slot]);
                        if (m.action_state != 4 && m.action_state != 5)
                            m.action_state = LEGION_ACTION_MOP_UP;
                    }
            }
        } else {
            // One wavering is enough to make the members flee, and this is repeated until the
            // counters are reset at the fort. The old route is freed because it leads to the place
            // they were sent to before.
            for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++) {
                Figure &m = *figure_get(f.members[slot]);
                if (m.action_state != 3 && m.action_state != 4 && m.action_state != 5) {
                    m.action_state = LEGION_ACTION_ROUT;
                    figure_route_free(f.members[slot]);
                }
            }
        }
    }
}

// Distance is the longer side from the fort, not from the recruiter, and on a tie the lower id
// wins. Academies short of their full number of laborers are passed over. Returns 0 when none is
// left.
int32_t formation_academy_nearest(const Formation &legion)
{
    const Building &fort = building_get(legion.fort_building);
    int32_t best = 0, best_distance = 10000;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE ||
            (b.type != BUILD_MILITARY_ACADEMY && b.type != BUILD_MILITARY_ACADEMY2 &&
             b.type != BUILD_MILITARY_ACADEMY3))
            continue;
        if (b.employees < building_model_get(b.type).laborers)
            continue;
        const int32_t d = std::max(std::abs(b.x - fort.x), std::abs(b.y - fort.y));
        if (d < best_distance) {
            best = id;
            best_distance = d;
        }
    }
    return best;
}

// A member may take an order: not dying or fighting, not routing, not at a ferry.
bool obeys(const Formation &f, const Figure &m)
{
    return m.action_state != 4 && m.action_state != 5 && f.rout_count == 0 && f.waver_count < 2 &&
           !formation_member_at_ferry(static_cast<int32_t>(&m - figure_array));
}

// Whether (x, y) can be reached from the standard bearer's tile, or from the anchor while the legion is
// aboard a transport.
bool order_route_exists(const Formation &f, int32_t x, int32_t y)
{
    const Figure &standard = *figure_get(f.standard_figure);
    const int32_t sx = f.transport_figure > 0 ? f.anchor_x : standard.tile_x;
    const int32_t sy = f.transport_figure > 0 ? f.anchor_y : standard.tile_y;
    return route_search_usage9(sx, sy, x, y);
}

// The land flood from the anchor must reach (x, y) at a distance of 1 or more.
bool order_flood_reaches(const Formation &f, int32_t x, int32_t y)
{
    const int32_t offset = map_grid_offset_checked(x, y);
    route_flood_land(f.anchor_x, f.anchor_y, -2, -2);
    return offset >= 0 && route_distance_grid[offset] >= 1;
}

// The checks every order shares; true when the legion can go to (x, y).
bool order_reachable(Formation &f, int32_t x, int32_t y)
{
    route_flood_land(f.anchor_x, f.anchor_y, -2, -2);
    if (!order_route_exists(f, x, y)) {
        city_warning_show(WARNING_UNREACHABLE);
        return false;
    }
    return order_flood_reaches(f, x, y);
}

// Puts the action on the members that obey and drops their old routes, so that none walks on
// toward an earlier target. With clear_target each also gives up the figure it was after.
void give_members(Formation &f, uint8_t action, bool clear_target)
{
    const bool rally = f.waver_count == 1;
    for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++) {
        Figure &m = *figure_get(f.members[slot]);
        if (!obeys(f, m))
            continue;
        // Each obeying member adds 10, so the size of the legion matters: 3 members lift morale
        // from 20 to 50, while 8 would give 100 and are held at the cap.
        if (rally)
            formation_change_morale(static_cast<int32_t>(&f - formation_array), 10);
        m.action_state = action;
        m.spot_offset = 0;
        if (clear_target)
            m.target_figure = 0;
        figure_route_free(f.members[slot]);
    }
}

} // namespace

// The order is part of the logic. The census uses the member lists of the previous recount, facing
// needs the new anchors, and the enemy count is copied before anything later can change the
// armies. A nonzero second_pass leaves out the morale balance, so that a formation is not charged
// twice with wavering or routing.
void formation_update_all(int32_t second_pass)
{
    formation_legion_census();
    formations_recount_members();
    formation_enemy_count = army_formation_count;
    update_facing();
    heal_resting_soldiers();
    if (!second_pass)
        balance_morale();
    for (int32_t id = 1; id < MAX_FORMATIONS; id++)
        if (legion_in_use(formation_array[id]))
            formation_array[id].member_wanted = FORMATION_MAX_MEMBERS;
    update_legions();
    formation_armies_update();
    formation_herds_update();
}

void formation_update_legions_monthly()
{
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!f.in_use || f.herd_kind)
            continue;
        // A change of 0 still applies the cap, which brings an army created at morale 100 down to
        // its own limit.
        if (!f.is_legion) {
            formation_change_morale(id, 0);
        } else if (f.at_rest) {
            // Only a rest at the fort clears the rout and waver counters, and until then the
            // half-day pass keeps the members fleeing.
            f.months_away = 0;
            f.rout_count = 0;
            f.waver_count = 0;
            formation_change_morale(id, 5);
            if (f.layout == LAYOUT_MOP_UP)
                f.layout = f.saved_layout;
        } else if (f.engaged_timer == 0) {
            // The first three months away are free, and from the fourth on each costs 5 morale.
            // Months in which the legion is engaged are not counted. The limit of 100 keeps the
            // value within a byte.
            f.months_away = static_cast<uint8_t>(std::min(100, f.months_away + 1));
            if (f.months_away >= 4)
                formation_change_morale(id, -5);
        }
    }
}

// Here members already includes the recruit. In a legion below 25, a recruit with training 25
// counts as one full member: experience 0 with 4 members becomes 25 / 4, rounded up to 7.
// Otherwise the recruit weighs half a member: experience 40 with 4 members and training 25 becomes
// (7 * 40 + 25) / 8, rounded up to 39. Without members the experience is returned unchanged, which
// also avoids a division by zero.
int32_t recruit_training_mix(int32_t experience, int32_t members, int32_t training)
{
    if (members < 1)
        return experience;
    if (experience < 25 && training == 25)
        return calc_div_round_up((members - 1) * experience + 25, members);
    return std::min(100, calc_div_round_up((2 * members - 1) * experience + training, 2 * members));
}

// Serves one legion per call, the one with the highest request and, among equals, the nearest
// fort, so heavy infantry comes before auxiliaries and these before missile troops. Legions away
// at a battle or aboard a transport are left out.
void formation_recruit_soldier(int32_t building_id)
{
    Building &recruiter = building_get(building_id);
    int32_t best = 0, best_request = 0, best_distance = 10000;
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        const Formation &f = formation_array[id];
        if (!legion_in_use(f) || f.distant_battle >= 0 || f.recruit_request <= 0 || f.transport_figure)
            continue;
        // A request that the building has no goods for is skipped, so that a less urgent legion
        // can still be served.
        if ((f.recruit_request == 3 && recruiter.second_input_stock <= 0) ||
            (f.recruit_request == 2 && recruiter.goods <= 0))
            continue;
        const Building &fort = building_get(f.fort_building);
        const int32_t d = std::max(std::abs(fort.x - recruiter.x), std::abs(fort.y - recruiter.y));
        if (f.recruit_request > best_request || (f.recruit_request == best_request && d < best_distance)) {
            best = id;
            best_request = f.recruit_request;
            best_distance = d;
        }
    }
    if (!best)
        return;
    Formation &legion = formation_array[best];
    // The soldier appears at search_result_tile as the last search left it. Nothing above sets it,
    // so the caller must have searched for this building's tile just before.
    const int32_t id =
        figure_create(recruiter.owner, legion.member_type, search_result_tile.x, search_result_tile.y, 0);
    if (!id)
        return;
    Figure &s = *figure_get(id);
    s.formation = static_cast<int16_t>(best);
    // Marked as being at the fort although he still has to walk there. Otherwise the recount would
    // take the legion as no longer at rest, and formation_sync_with_fort would ask for no more
    // recruits.
    s.at_fort = 1;
    s.source_x = s.tile_x;
    s.source_y = s.tile_y;
    // A recruit never takes a stock below zero.
    if (legion.member_type == FIG_LEG_HEAVY && recruiter.second_input_stock > 0)
        recruiter.second_input_stock = static_cast<int16_t>(std::max(0, recruiter.second_input_stock - 100));
    else if (legion.member_type == FIG_LEG_AUX && recruiter.goods > 0)
        recruiter.goods = static_cast<int16_t>(std::max(0, recruiter.goods - 100));
    const int32_t academy = formation_academy_nearest(legion);
    const int32_t complex = city_current().temple_complex_id;
    const bool seth = complex > 0 && building_type_temple_god(building_get(complex).type) == GOD_SETH;
    if (!academy) {
        s.action_state = LEGION_ACTION_RECRUIT;
    } else {
        const Building &a = building_get(academy);
        if (!map_road_access_for_building(a.x, a.y, a.size)) {
            s.action_state = LEGION_ACTION_TO_FORT;
        } else {
            s.terrain_usage = 10;
            s.action_state = LEGION_ACTION_ACADEMY;
            // The road search in the condition above has replaced search_result_tile, which now
            // holds the tile beside the academy and no longer the recruiter's.
            s.destination_x = static_cast<int16_t>(search_result_tile.x);
            s.destination_y = static_cast<int16_t>(search_result_tile.y);
        }
    }
    // The recruit has to be in member_count before the experience is shared out over the members.
    formations_recount_members();
    const int32_t training = academy ? (seth ? 35 : 25) : (seth ? 10 : 0);
    legion.experience =
        static_cast<int16_t>(recruit_training_mix(legion.experience, legion.member_count, training));
}

// The request is cleared first and set again only for a resting legion below its wanted size, so a
// legion in the field neither asks for recruits nor sends soldiers away.
void formation_sync_with_fort(int32_t building_id)
{
    const Building &fort = building_get(building_id);
    Formation &f = *formation_get(fort.formation_id);
    if (!legion_in_use(f))
        return;
    f.recruit_request = 0;
    if (!f.at_rest)
        return;
    if (f.member_count < f.member_wanted) {
        f.recruit_request = static_cast<int16_t>(fort.sub_type == FIG_LEG_MISS    ? 1
                                                 : fort.sub_type == FIG_LEG_AUX   ? 2
                                                 : fort.sub_type == FIG_LEG_HEAVY ? 3
                                                                                  : 0);
    } else if (f.member_count > f.member_wanted) {
        // Soldiers leave from the last slot backwards: with 16 listed and a surplus of 2, those in
        // slots 15 and 14 go. The front of the list, whose first member stands for the legion in
        // several checks, is kept.
        int32_t surplus = f.member_count - f.member_wanted;
        for (int32_t slot = FORMATION_MAX_MEMBERS - 1; slot >= 0 && surplus > 0; slot--) {
            if (!f.members[slot])
                continue;
            Figure &m = *figure_get(f.members[slot]);
            m.action_state = LEGION_ACTION_LEAVE;
            surplus--;
        }
        formations_recount_members();
    }
}

// Unlike obeys(), this lets fighting members through, so that take() can move them out of the
// fight and the order that follows reaches them as well. The result tells that a charge was under
// way, even if no member could take the new action.
bool formation_call_off_charge(int32_t id, int32_t control, void (*take)(Figure &m))
{
    Formation &f = *formation_get(id);
    if (f.member_type != FIG_LEG_HEAVY || !f.members[0] || control == 1 ||
        figure_get(f.members[0])->action_state != LEGION_ACTION_CHARGE)
        return false;
    for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++) {
        Figure &m = *figure_get(f.members[slot]);
        if (m.action_state == FIGURE_ACTION_DYING || f.rout_count != 0 || f.waver_count > 1 ||
            formation_member_at_ferry(f.members[slot]))
            continue;
        if (f.waver_count == 1)
            formation_change_morale(id, 10);
        // The run is measured anew from the present tile, so the distance already charged does not
        // carry over.
        m.run_tiles = 0;
        m.run_last_x = m.tile_x;
        m.run_last_y = m.tile_y;
        take(m);
    }
    return true;
}

int32_t formation_order_move(int32_t x, int32_t y, int32_t id, int32_t quiet)
{
    Formation &f = *formation_get(id);
    if (!legion_in_use(f) || settings_record.paused)
        return 0;
    if (!order_reachable(f, x, y) || (x == f.anchor_x && y == f.anchor_y))
        return 0;
    if (!quiet && f.morale <= 20)
        city_warning_show(WARNING_LOW_MORALE);
    // Stored before the quiet exit, so a quiet order moves the destination but leaves the members'
    // actions to other code.
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    f.at_rest = 0;
    if (quiet)
        return 1;
    // Fighting members included: taken out of their fights, they take the move below with the rest.
    if (formation_call_off_charge(id, button_param1, [](Figure &m) {
            if (m.action_state == FIGURE_ACTION_FIGHTING)
                m.action_state = LEGION_ACTION_TO_SPOT;
        }))
        f.layout = 15;
    // This comes after the charge is called off, because obeys() turns away members that are still
    // marked as fighting.
    give_members(f, LEGION_ACTION_TO_SPOT, false);
    return 1;
}

int32_t formation_order_attack(int32_t x, int32_t y, int32_t id, int32_t target_formation)
{
    Formation &f = *formation_get(id);
    if (!legion_in_use(f) || settings_record.paused)
        return 0;
    static constexpr int8_t around[9][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0},
                                            {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    route_flood_land(f.anchor_x, f.anchor_y, -2, -2);
    int32_t tx = -1, ty = -1;
    // Takes the first of the nine tiles that lies on the map and has a route. For a target at
    // (20,30) the first try is (19,29), and the target's own tile is the fifth.
    for (const auto &d : around) {
        const int32_t cx = x + d[0], cy = y + d[1];
        if (map_grid_offset_checked(cx, cy) >= 0 && map_tile_in_rect(cx, cy) &&
            order_route_exists(f, cx, cy)) {
            tx = cx;
            ty = cy;
            break;
        }
    }
    // Tiles on the map are never negative, so -1 can stand for none found.
    if (tx < 0) {
        city_warning_show(WARNING_UNREACHABLE);
        return 0;
    }
    if (!order_flood_reaches(f, tx, ty) || (tx == f.anchor_x && ty == f.anchor_y))
        return 0;
    if (f.morale <= 20)
        city_warning_show(WARNING_LOW_MORALE);
    // The legion as a whole stays at its anchor; the chosen tile only proves that the enemy can be
    // reached, and attack_target tells the members whom to go for.
    f.destination_x = f.anchor_x;
    f.destination_y = f.anchor_y;
    f.attack_target = target_formation;
    f.at_rest = 0;
    // A heavy charge is called off: fighting members included, they take the attack; the layout stays.
    formation_call_off_charge(id, button_param1, [](Figure &m) { m.action_state = LEGION_ACTION_ATTACK; });
    give_members(f, LEGION_ACTION_ATTACK, true);
    return 1;
}

// Starts a charge: the layout becomes 0, the charge timer starts over and the members get the
// charge action. It has no quiet form, and members that are fighting or dying are left alone.
int32_t formation_order_move_layout_reset(int32_t x, int32_t y, int32_t id)
{
    Formation &f = *formation_get(id);
    if (!legion_in_use(f) || settings_record.paused)
        return 0;
    if (!order_reachable(f, x, y) || (x == f.anchor_x && y == f.anchor_y))
        return 0;
    if (f.morale <= 20)
        city_warning_show(WARNING_LOW_MORALE);
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    f.charge_flag = 1;
    f.charge_timer = 0;
    f.at_rest = 0;
    f.layout = 0;
    // Each run starts at the member's present tile, so that ground walked before the order does
    // not count toward the charge.
    for (int32_t slot = 0; slot < FORMATION_MAX_MEMBERS && f.members[slot]; slot++) {
        Figure &m = *figure_get(f.members[slot]);
        if (!obeys(f, m))
            continue;
        m.run_tiles = 0;
        m.run_last_x = m.tile_x;
        m.run_last_y = m.tile_y;
    }
    give_members(f, LEGION_ACTION_CHARGE, false);
    return 1;
}

// Unlike the other orders this one also works while paused and gives no result. An ashore legion
// that cannot reach its home tile stays as it is.
void formation_order_return_to_fort(int32_t id, int32_t ship_action)
{
    Formation &f = *formation_get(id);
    if (!legion_in_use(f))
        return;
    if (ship_action != 0 && f.transport_figure > 0) {
        // Aboard: the transport sails the legion towards its fort (its anchor for -1) and lands it there.
        const bool to_anchor = ship_action == -1;
        transport_carry_legion_to(id, to_anchor ? TRANSPORT_ACTION_LAND : ship_action,
                                  to_anchor ? f.anchor_x : f.home_x, to_anchor ? f.anchor_y : f.home_y);
        return;
    }
    if (!order_reachable(f, f.home_x, f.home_y))
        return;
    // Set at once, but the next recount works it out again from the members' at_fort marks.
    f.at_rest = 1;
    give_members(f, LEGION_ACTION_TO_FORT, false);
}
