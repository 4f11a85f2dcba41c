// The formation array, alive for the whole process and reset per mission.
#include "records/formation.h"

Formation formation_array[MAX_FORMATIONS];

Formation *formation_get(int id)
{
    if (id <= 0 || id >= MAX_FORMATIONS)
        return &formation_array[0];
    return &formation_array[id];
}
