// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "buildinginfo/building_info.h"
#include "sim/pending_trace.h"
