// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "map/build_menu.h"
#include "map/building_setup.h"
#include "map/construction.h"
#include "map/construction_input.h"
#include "map/construction_undo.h"
#include "map/floodplain_rules.h"
#include "map/map_destinations.h"
#include "map/map_rings.h"
#include "map/map_spans.h"
#include "map/road_venue.h"
#include "map/service_visits.h"
#include "map/water_routes.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "sim/pending_trace.h"

int32_t construction_warship_wharf_count;
