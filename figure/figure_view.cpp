// The drawing flags the city view reads of a figure, taken from the bytes the figure handlers keep.
#include "figure/figure_view.h"

#include "records/figure_types.h"

int32_t figure_relative_direction;

bool figure_is_hidden(const Figure &f)
{
    return f.draw_apart != 0;
}

bool figure_draws_on_top(const Figure &f)
{
    // A sentry keeps draw_apart set while it is up on its wall or tower, where the wall's own picture would
    // cover it in the row pass; on the roads to its tower it walks like any walker.
    if (f.type == FIG_WALLGUY)
        return f.draw_apart != 0;
    // Boats lie against docks and wharves that would hide them; a boat kept apart (away or waiting out of
    // sight) stays out of this pass too.
    return f.boat_kind != 0 && f.draw_apart == 0;
}

bool figure_is_mounted(const Figure &)
{
    // No figure rides: no handler marks one mounted, and the record keeps no byte for it.
    return false;
}

bool figure_delivery_blocked(const Figure &f)
{
    return f.delivery_blocked != 0;
}
