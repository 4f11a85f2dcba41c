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
#include "figure/formation_legion.h"
#include "figure/formation_update.h"
#include "figure/military_orders.h"
#include "records/formation.h"
#include "records/route_pool.h"
#include "sim/pending_trace.h"
#include "figure/figure_wallguy.h"

bool transport_ship_has_troops(int32_t figure_id)
{
    return pending_call("transport_ship_has_troops", figure_id) != 0;
}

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

void formation_legions_look_at(int32_t x, int32_t y)
{
    pending_call("formation_legions_look_at", x, y);
}
