// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "figure/figure_ferry.h"
#include "figure/figure_wallguy.h"
#include "figure/formation.h"
#include "figure/figure_cargo.h"
#include "figure/formation_update.h"
#include "sim/pending_trace.h"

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
