// Construction placement and preview: the refusals of a placement with their on-screen warnings, the
// creation and set-up of the building, the charge and the undo; the tentative result of each drag step.
#pragma once

#include "map/construction_state.h"

#include <cstdint>

// Warnings of the refusals (texts of the text file).
enum ConstructionWarning : int32_t {
    WARNING_CONSTRUCTION_BLOCKED = 2,
    WARNING_CONSTRUCTION_FUNDS = 3,
    WARNING_CONSTRUCTION_ONE_PER_CITY = 4,
    WARNING_NEED_FARM_GROUND = 20,
    WARNING_NEED_WATER = 21,
    WARNING_NEED_ROCK = 22,
    WARNING_NEED_TREES = 23,
    WARNING_SHORE_OR_SPAN = 25,
    WARNING_NEED_WALL = 49,
    WARNING_ENEMIES_NEAR = 50,
    WARNING_LEGIONS_FULL = 52,
    WARNING_NO_WATER_ROUTE = 56,
    WARNING_NEED_REEDS = 58,
    WARNING_GOLD_MINE_NO_PALACE = 60,
    WARNING_HERD_POINT = 61,
    WARNING_NEED_ROAD = 66,
    WARNING_FERRY_SITE = 68,
    WARNING_ADDON_NO_COMPLEX = 73,
    WARNING_ADDON_PRESENT = 74,
    WARNING_ADDON_NOT_A_COMPLEX = 75,
    WARNING_NEED_BIT80 = 76,
    WARNING_VENUE_FIT = 77,
    WARNING_ADDON_STAGE = 78,
    WARNING_LIBRARY_GOODS = 79,
    WARNING_WARSHIP_WHARVES_FULL = 84,
    WARNING_OBELISK_GOODS = 85,
    WARNING_LARGE_OBELISK_GOODS = 86,
    WARNING_OBELISK_UNFINISHED = 88,
    WARNING_NO_PALACE = 89,
    WARNING_SUN_TEMPLE_GOODS = 90,
    WARNING_SUN_TEMPLE_EXISTS = 91,
    WARNING_MAUSOLEUM_GOODS = 190,
    WARNING_DOCKS_FULL = 206,
    WARNING_PYRAMID_SITE = 213,
    WARNING_PYRAMID_COMPLEX = 214,
    WARNING_FESTIVAL_FIT = 215,
};

// Placement at release with the current city, the map orientation (0, 2, 4, 6), the drag start and end
// (map coordinates) and the type. Refusals show one warning and leave the treasury, the buildings and the
// undo store untouched.
void construction_place(int32_t city, int32_t orientation, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        int32_t type);
// The tentative result of a drag step: footprint marks and preview_cost.
void construction_update_preview(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t type);
// The placement tests the city view's ghost shares, so that its red and green agree with a click: the
// warning of the first set need that fails for the square of size at the anchored tile (x, y), 0 when it
// passes; the terrain bits that block a single building of the type; and whether the city already has
// its one building of the type's kind.
int32_t construction_need_refusal(int32_t x, int32_t y, int32_t size);
uint32_t construction_forbidden_mask(int32_t type);
bool construction_one_per_city_taken(int32_t type);
// Whether placement lays the type along the drag (roads, walls, canals, plots, plazas, parks, the dig, the
// venues, spans) rather than as one building on its footprint.
bool construction_builds_by_drag(int32_t type);
// True when one of the scenario's animal herd points lies in the rectangle (corners in any order).
bool construction_area_has_herd_points(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The end of a clearing that waited for a confirmation: the charge for what was removed.
void construction_dig_finish();

// Warship wharves on the map; construction allows at most six.
extern int32_t construction_warship_wharf_count;
