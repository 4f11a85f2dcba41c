// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "figure/enemy_army.h"
#include "figure/figure_action.h"
#include "figure/figure_cargo.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_monument_workers.h"
#include "figure/figure_queries.h"
#include "figure/figure_reset.h"
#include "figure/figure_ship.h"
#include "figure/figure_store.h"
#include "figure/figure_view.h"
#include "figure/figure_wallguy.h"
#include "figure/formation_legion.h"
#include "figure/formation_update.h"
#include "figure/herd_update.h"
#include "figure/military_orders.h"
#include "records/formation.h"
#include "records/route_pool.h"
#include "sim/pending_trace.h"

int32_t military_selected_formation;

int32_t transport_order_ship;

int32_t transport_order_armed;

int32_t warship_order_ship;

int32_t warship_order_armed;

int32_t military_select_legion_at_cursor()
{
    return pending_call("military_select_legion_at_cursor");
}

int32_t military_select_transport_at_cursor()
{
    return pending_call("military_select_transport_at_cursor");
}

int32_t military_select_warship_at_cursor()
{
    return pending_call("military_select_warship_at_cursor");
}

void military_order_legion_at_cursor()
{
    pending_trace("military_order_legion_at_cursor");
}

void military_order_legion_other_at_cursor()
{
    pending_trace("military_order_legion_other_at_cursor");
}

void military_order_transport_at_cursor()
{
    pending_trace("military_order_transport_at_cursor");
}

void military_order_warship_at_cursor()
{
    pending_trace("military_order_warship_at_cursor");
}

bool transport_ship_has_troops(int32_t figure_id)
{
    return pending_call("transport_ship_has_troops", figure_id) != 0;
}

void figure_wallguys_relocate() {}

void figure_melee_contact(int32_t attacker_id, int32_t)
{
    pending_trace("figure_melee_contact", attacker_id);
}

void figure_fight_action(int32_t id)
{
    pending_trace("figure_fight_action", id);
}

void figure_corpse_tick(int32_t id)
{
    pending_trace("figure_corpse_tick", id);
}

bool figure_target_valid(int32_t id)
{
    return pending_call("figure_target_valid", id) != 0;
}

void formation_delete(int32_t) {}

void formation_update_legions_monthly()
{
    pending_trace("formation_update_legions_monthly");
}

void formations_recount_members()
{
    pending_trace("formations_recount_members");
}

void city_count_ships()
{
    pending_trace("city_count_ships");
}

// Handlers of the figure types whose behaviour is not built yet: each only reports the figure it ran for.

void figure_legion_soldier_action()
{
    pending_trace("figure_legion_soldier_action", current_figure_id);
}

void figure_standard_action()
{
    pending_trace("figure_standard_action", current_figure_id);
}

void figure_barb_donkey_action()
{
    pending_trace("figure_barb_donkey_action", current_figure_id);
}

void figure_wallguy_action()
{
    pending_trace("figure_wallguy_action", current_figure_id);
}

void enemy_soldier_action()
{
    pending_trace("enemy_soldier_action", current_figure_id);
}

void figure_arrow_action()
{
    pending_trace("figure_arrow_action", current_figure_id);
}

void figure_player_missile_action()
{
    pending_trace("figure_player_missile_action", current_figure_id);
}

void figure_bolt_action()
{
    pending_trace("figure_bolt_action", current_figure_id);
}

void figure_ballista_action()
{
    pending_trace("figure_ballista_action", current_figure_id);
}

void figure_enemy_missile_action()
{
    pending_trace("figure_enemy_missile_action", current_figure_id);
}

void transport_action()
{
    pending_trace("transport_action", current_figure_id);
}

void warship_action()
{
    pending_trace("warship_action", current_figure_id);
}

void enemy_transport_action()
{
    pending_trace("enemy_transport_action", current_figure_id);
}

void enemy_warship_action()
{
    pending_trace("enemy_warship_action", current_figure_id);
}

void egypt_warship_action()
{
    pending_trace("egypt_warship_action", current_figure_id);
}

void egypt_transport_action()
{
    pending_trace("egypt_transport_action", current_figure_id);
}

int32_t formation_legion_count;

int32_t formation_enemy_count;

int32_t city_warship_count()
{
    return pending_call("city_warship_count");
}

int32_t formation_find_army_by_key(int32_t key)
{
    return pending_call("formation_find_army_by_key", key);
}

bool wallguy_send_to_tower(int32_t building_id)
{
    return pending_call("wallguy_send_to_tower", building_id) != 0;
}

void formation_recruit_soldier(int32_t building_id)
{
    pending_trace("formation_recruit_soldier", building_id);
}

void formation_sync_with_fort(int32_t building_id)
{
    pending_trace("formation_sync_with_fort", building_id);
}

int32_t formation_army_first_priority_building()
{
    return pending_call("formation_army_first_priority_building");
}

void wallguys_remove_near(int32_t x, int32_t y)
{
    pending_call("wallguys_remove_near", x, y);
}

bool figure_is_hidden(const Figure &f)
{
    return f.draw_apart != 0;
}

bool figure_draws_on_top(const Figure &)
{
    return false;
}

bool figure_is_mounted(const Figure &)
{
    return false;
}

bool figure_delivery_blocked(const Figure &)
{
    return false;
}

int32_t figure_relative_direction;

bool formation_is_selectable(int32_t formation_id)
{
    const Formation *f = formation_get(formation_id);
    return f->in_use && f->is_legion;
}

bool formation_standard_top_only(int32_t formation_id)
{
    return pending_call("formation_standard_top_only", formation_id) != 0;
}

int32_t formation_standard_strength(int32_t formation_id)
{
    return pending_call("formation_standard_strength", formation_id);
}

void invasion_armies_clear()
{
    pending_trace("invasion_armies_clear");
}

void formation_legions_send_away(int32_t request)
{
    pending_trace("formation_legions_send_away", request);
}

void formation_legions_recall(int32_t request)
{
    pending_trace("formation_legions_recall", request);
}

bool line_of_flight_clear(int32_t x1, int32_t y1, int32_t x2, int32_t)
{
    return pending_call("line_of_flight_clear", x1, y1, x2) != 0;
}

int32_t formation_create_legion(int32_t fort_building_id)
{
    return pending_call("formation_create_legion", fort_building_id);
}

void formation_legions_look_at(int32_t x, int32_t y)
{
    pending_call("formation_legions_look_at", x, y);
}

int32_t missile_launch(int32_t shooter_id, int32_t, int32_t, int32_t, int32_t, int32_t type)
{
    return pending_call("missile_launch", shooter_id, type);
}

void figure_hippo_herd_create(int32_t grid_offset)
{
    pending_trace("figure_hippo_herd_create", grid_offset);
}

// Stand-ins of the formation store for the herds: creation in ids 10..49, the new game's clearing, the spot
// search (the point itself), and the half-day update reduced to the herds' member lists and their step.

int32_t formation_create(int32_t member_type, int32_t layout, int32_t facing, int32_t x, int32_t y)
{
    for (int32_t id = FORMATION_FIRST_OTHER; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (f.in_use)
            continue;
        f = Formation{};
        f.in_use = 1;
        f.member_type = static_cast<int16_t>(member_type);
        f.index_in_kind = static_cast<uint8_t>(id - FORMATION_FIRST_OTHER);
        f.morale = 100;
        f.layout = static_cast<int16_t>(layout == 10 ? (facing == 0 || facing == 4 ? 1 : 2) : layout);
        f.home_x = static_cast<int16_t>(x);
        f.home_y = static_cast<int16_t>(y);
        return id;
    }
    return 0;
}

bool formation_find_spot(int32_t, int32_t *, int32_t *)
{
    return true;
}

void formations_clear_all()
{
    for (Formation &f : formation_array)
        f = Formation{};
    formation_legion_count = 0;
}

void formation_update_all(int32_t second_pass)
{
    pending_trace("formation_update_all", second_pass);
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        Formation &f = formation_array[id];
        if (!f.herd_kind)
            continue;
        f.member_count = 0;
        for (int16_t &m : f.members)
            m = 0;
    }
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &a = figure_array[id];
        if (a.state != FIGURE_STATE_ALIVE || a.action_state == FIGURE_ACTION_DYING || a.formation <= 0 ||
            a.formation >= MAX_FORMATIONS || !formation_array[a.formation].herd_kind)
            continue;
        Formation &f = formation_array[a.formation];
        if (f.member_count < FORMATION_MAX_MEMBERS) {
            f.members[f.member_count] = static_cast<int16_t>(id);
            a.formation_slot = f.member_count;
        }
        if (f.member_count == 0) {
            f.anchor_x = a.tile_x;
            f.anchor_y = a.tile_y;
        }
        f.member_count++;
    }
    formation_herds_update();
}
