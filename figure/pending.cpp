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
#include "figure/formation.h"
#include "figure/formation_legion.h"
#include "figure/formation_update.h"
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

void city_count_ships()
{
    pending_trace("city_count_ships");
}

// Handlers of the figure types whose behaviour is not built yet: each only reports the figure it ran for.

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

int32_t city_warship_count()
{
    return pending_call("city_warship_count");
}

bool wallguy_send_to_tower(int32_t building_id)
{
    return pending_call("wallguy_send_to_tower", building_id) != 0;
}

void wallguys_remove_near(int32_t x, int32_t y)
{
    pending_call("wallguys_remove_near", x, y);
}

int32_t figure_dest_dock_activity(int32_t figure_id)
{
    return pending_call("figure_dest_dock_activity", figure_id);
}

int32_t climate_animal_figure_type()
{
    return pending_call("climate_animal_figure_type");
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

int32_t figure_monument_work(const Figure &)
{
    return 0;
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

bool terrain_passable_for_climate(uint32_t terrain, int32_t water)
{
    return pending_call("terrain_passable_for_climate", static_cast<int32_t>(terrain), water) != 0;
}

void figures_reset_with_map_flags()
{
    pending_trace("figures_reset_with_map_flags");
}

void figures_spawn_seagulls_flotsam(int32_t river_x, int32_t, int32_t)
{
    pending_trace("figures_spawn_seagulls_flotsam", river_x);
}

void figures_spawn_jumping_fish()
{
    pending_trace("figures_spawn_jumping_fish");
}

void figures_spawn_herds()
{
    pending_trace("figures_spawn_herds");
}

void formation_legions_send_away(int32_t request)
{
    pending_trace("formation_legions_send_away", request);
}

void formation_legions_recall(int32_t request)
{
    pending_trace("formation_legions_recall", request);
}

void formation_legions_look_at(int32_t x, int32_t y)
{
    pending_call("formation_legions_look_at", x, y);
}

bool carpenter_find_work(int32_t figure_id)
{
    return pending_call("carpenter_find_work", figure_id) != 0;
}

void figure_hippo_herd_create(int32_t grid_offset)
{
    pending_trace("figure_hippo_herd_create", grid_offset);
}

void formation_herds_update() {}
