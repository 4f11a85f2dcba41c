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
#include "figure/military_orders.h"
#include "records/formation.h"
#include "records/route_pool.h"
#include "sim/pending_trace.h"

// Handlers of the figure types whose behaviour is not built yet: each only reports the figure it ran for.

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

void figure_hippo_herd_create(int32_t grid_offset)
{
    pending_trace("figure_hippo_herd_create", grid_offset);
}
