// The figure array, alive for the whole process and reset per mission.
#include "records/figure.h"

Figure figure_array[MAX_FIGURES];

Figure *figure_get(int id)
{
    if (id <= 0 || id >= MAX_FIGURES)
        return &figure_array[0];
    return &figure_array[id];
}
