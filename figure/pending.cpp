// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "figure/figure_action.h"
#include "figure/figure_cargo.h"
#include "figure/figure_ferry.h"
#include "figure/figure_wallguy.h"
#include "figure/formation.h"
#include "figure/formation_update.h"
#include "figure/military_orders.h"
#include "sim/pending_trace.h"

void figure_action_all()
{
    pending_trace("figure_action_all");
}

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

int32_t formation_find_army_by_key(int32_t key)
{
    return pending_call("formation_find_army_by_key", key);
}
