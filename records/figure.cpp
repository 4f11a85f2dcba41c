// The figure array, alive for the whole process and reset per mission.
#include "records/figure.h"

Figure figure_array[MAX_FIGURES];
