// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "figure/enemy_army.h"
#include "figure/figure_action.h"
#include "figure/figure_cargo.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_roam.h"
#include "figure/figure_route.h"
#include "figure/figure_ship.h"
#include "figure/figure_store.h"
#include "figure/figure_wallguy.h"
#include "figure/formation_update.h"
#include "figure/military_orders.h"
#include "records/formation.h"
#include "records/route_pool.h"
#include "sim/pending_trace.h"

int32_t figure_find_enemy_on_tile(int32_t grid_offset)
{
    return pending_call("figure_find_enemy_on_tile", grid_offset);
}

int32_t figure_tile_find_legion(int32_t grid_offset)
{
    return pending_call("figure_tile_find_legion", grid_offset);
}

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

void ferry_release_queued_figures(int32_t) {}

void formation_delete(int32_t) {}

void formation_update_all(int32_t second_pass)
{
    pending_trace("formation_update_all", second_pass);
}

void formation_update_legions_monthly()
{
    pending_trace("formation_update_legions_monthly");
}

void buildings_recount_incoming_goods()
{
    pending_trace("buildings_recount_incoming_goods");
}

void figure_route_free(int32_t figure_id)
{
    pending_trace("figure_route_free", figure_id);
}

bool ship_leave_repair_queue(int32_t ship_id)
{
    return pending_call("ship_leave_repair_queue", ship_id) != 0;
}

// Handlers of the figure types whose behaviour is not built yet: each only reports the figure it ran for.

void figure_immigrant_action()
{
    pending_trace("figure_immigrant_action", current_figure_id);
}

void figure_emigrant_action()
{
    pending_trace("figure_emigrant_action", current_figure_id);
}

void figure_vagrant_action()
{
    pending_trace("figure_vagrant_action", current_figure_id);
}

void figure_cart_action()
{
    pending_trace("figure_cart_action", current_figure_id);
}

void figure_roaming_service_action()
{
    pending_trace("figure_roaming_service_action", current_figure_id);
}

void taxman_action()
{
    pending_trace("taxman_action", current_figure_id);
}

void engineer_action()
{
    pending_trace("engineer_action", current_figure_id);
}

void fireman_action()
{
    pending_trace("fireman_action", current_figure_id);
}

void policeman_action()
{
    pending_trace("policeman_action", current_figure_id);
}

void magistrate_action()
{
    pending_trace("magistrate_action", current_figure_id);
}

void plague_walker_action()
{
    pending_trace("plague_walker_action", current_figure_id);
}

void storage_cart_action()
{
    pending_trace("storage_cart_action", current_figure_id);
}

void figure_legion_soldier_action()
{
    pending_trace("figure_legion_soldier_action", current_figure_id);
}

void figure_standard_action()
{
    pending_trace("figure_standard_action", current_figure_id);
}

void figure_entertainer_action()
{
    pending_trace("figure_entertainer_action", current_figure_id);
}

void caravan_action()
{
    pending_trace("caravan_action", current_figure_id);
}

void trade_ship_action()
{
    pending_trace("trade_ship_action", current_figure_id);
}

void docker_action()
{
    pending_trace("docker_action", current_figure_id);
}

void fishing_boat_action()
{
    pending_trace("fishing_boat_action", current_figure_id);
}

void map_flag_action()
{
    pending_trace("map_flag_action", current_figure_id);
}

void flotsam_action()
{
    pending_trace("flotsam_action", current_figure_id);
}

void creature_action()
{
    pending_trace("creature_action", current_figure_id);
}

void seagulls_action()
{
    pending_trace("seagulls_action", current_figure_id);
}

void shipwreck_action()
{
    pending_trace("shipwreck_action", current_figure_id);
}

void jumping_fish_action()
{
    pending_trace("jumping_fish_action", current_figure_id);
}

void market_buyer_action()
{
    pending_trace("market_buyer_action", current_figure_id);
}

void porter_action()
{
    pending_trace("porter_action", current_figure_id);
}

void patrician_action()
{
    pending_trace("patrician_action", current_figure_id);
}

void missionary_action()
{
    pending_trace("missionary_action", current_figure_id);
}

void water_carrier_action()
{
    pending_trace("water_carrier_action", current_figure_id);
}

void festival_walker_action()
{
    pending_trace("festival_walker_action", current_figure_id);
}

void showman_action()
{
    pending_trace("showman_action", current_figure_id);
}

void figure_barbarian_action()
{
    pending_trace("figure_barbarian_action", current_figure_id);
}

void figure_barb_donkey_action()
{
    pending_trace("figure_barb_donkey_action", current_figure_id);
}

void figure_bedouin_action()
{
    pending_trace("figure_bedouin_action", current_figure_id);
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

void birds_action()
{
    pending_trace("birds_action", current_figure_id);
}

void ostrich_action()
{
    pending_trace("ostrich_action", current_figure_id);
}

void antelope_action()
{
    pending_trace("antelope_action", current_figure_id);
}

void croc_action()
{
    pending_trace("croc_action", current_figure_id);
}

void hyena_action()
{
    pending_trace("hyena_action", current_figure_id);
}

void hippo_action()
{
    pending_trace("hippo_action", current_figure_id);
}

void hunter_action()
{
    pending_trace("hunter_action", current_figure_id);
}

void hunter_spear_action()
{
    pending_trace("hunter_spear_action", current_figure_id);
}

void lumberjack_action()
{
    pending_trace("lumberjack_action", current_figure_id);
}

void reed_cutter_action()
{
    pending_trace("reed_cutter_action", current_figure_id);
}

void ferry_boat_action()
{
    pending_trace("ferry_boat_action", current_figure_id);
}

void transport_action()
{
    pending_trace("transport_action", current_figure_id);
}

void warship_action()
{
    pending_trace("warship_action", current_figure_id);
}

void carpenter_action()
{
    pending_trace("carpenter_action", current_figure_id);
}

void brick_layer_action()
{
    pending_trace("brick_layer_action", current_figure_id);
}

void stone_mason_action()
{
    pending_trace("stone_mason_action", current_figure_id);
}

void laborer_action()
{
    pending_trace("laborer_action", current_figure_id);
}

void pulled_stone_action()
{
    pending_trace("pulled_stone_action", current_figure_id);
}

void stone_puller_action()
{
    pending_trace("stone_puller_action", current_figure_id);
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

int32_t city_warship_count()
{
    return pending_call("city_warship_count");
}

int32_t formation_find_army_by_key(int32_t key)
{
    return pending_call("formation_find_army_by_key", key);
}

// Movement, routes, combat and roaming of figures.

int32_t figure_speed_class(int32_t type)
{
    return pending_call("figure_speed_class", type);
}

void figure_move_by_speed(int32_t id, int32_t)
{
    pending_trace("figure_move_by_speed", id);
}

void figure_follow_step(int32_t id, int32_t leader, int32_t n)
{
    pending_call("figure_follow_step", id, leader, n);
}

// A recorder sees the figure and the target (x1, y1).
void figure_set_cross_country_target(int32_t id, int32_t, int32_t, int32_t x1, int32_t y1, bool)
{
    pending_call("figure_set_cross_country_target", id, x1, y1);
}

bool figure_move_cross_country(int32_t id, int32_t n)
{
    return pending_call("figure_move_cross_country", id, n) != 0;
}

int32_t figure_dying_frame(int32_t wait_ticks)
{
    return pending_call("figure_dying_frame", wait_ticks);
}

int32_t figure_route_compute_to_any(int32_t figure_id, const int32_t *, int32_t count)
{
    return pending_call("figure_route_compute_to_any", figure_id, count);
}

void figure_fight_action(int32_t id)
{
    pending_trace("figure_fight_action", id);
}

void figure_corpse_tick(int32_t id)
{
    pending_trace("figure_corpse_tick", id);
}

void figure_roam_start(int32_t id)
{
    pending_trace("figure_roam_start", id);
}

int32_t formation_army_first_priority_building()
{
    return pending_call("formation_army_first_priority_building");
}

void wallguys_remove_near(int32_t x, int32_t y)
{
    pending_call("wallguys_remove_near", x, y);
}
