// The drawing flags the city view reads of a figure, taken from the bytes the figure handlers keep.
#include "figure/figure_view.h"

#include "records/figure_types.h"

int32_t figure_relative_direction;

bool figure_is_mounted(const Figure &)
{
    // No figure rides: no handler marks one mounted, and the record keeps no byte for it.
    return false;
}

bool figure_delivery_blocked(const Figure &f)
{
    return f.delivery_blocked != 0;
}
