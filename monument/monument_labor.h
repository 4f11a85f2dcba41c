// Work for the work camps' laborers on the monuments: hauling blocks to a pyramid's workers, preparing
// its site, and the sun temple's and mausoleum's parts.
#pragma once

#include <cstdint>

// The nearest monument job for the laborer (by the larger of the x and y distances to the part); the
// laborer is bound to it and sent on its way. False when there is none: the caller removes the laborer.
bool monument_laborer_assign(int32_t laborer_id);
