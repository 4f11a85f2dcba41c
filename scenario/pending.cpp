// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "scenario/scenario_points.h"

void scenario_map_entry_point(int32_t *x, int32_t *y)
{
    *x = -1;
    *y = -1;
}

void scenario_map_exit_point(int32_t *x, int32_t *y)
{
    *x = -1;
    *y = -1;
}
