// The route pool arrays, alive for the whole process and cleared per mission.
#include "records/route_pool.h"

uint8_t route_pool_directions[ROUTE_POOL_SLOTS][ROUTE_MAX_STEPS];
int16_t route_pool_owners[ROUTE_POOL_SLOTS];

uint8_t *route_pool_steps(int slot)
{
    if (slot <= 0 || slot >= ROUTE_POOL_SLOTS)
        return route_pool_directions[0];
    return route_pool_directions[slot];
}
