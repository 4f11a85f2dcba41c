// Walker service visits: the per-tile visit counters that roaming walkers read at junctions, the service
// each walker kind gives to the buildings around the tiles it reaches, and the edge-grid area marks.
#pragma once

#include "records/figure_types.h"

#include <cstdint>

// Visit counter kind of each figure type, -1 for a type that gives no service: 0 water carrier, 1 fireman,
// 2 engineer, 3 patrician and the police, 4 entertainers, 5 teachers, 6 priests and the missionary,
// 7 labour seeker and taxman, 8 market walkers, 9 health walkers.
constexpr int32_t SERVICE_KIND_COUNT = 10;
extern const int8_t service_kind_by_figure_type[FIG_TYPE_COUNT];
// The kind of a figure type, -1 for none and for a type outside the table.
int32_t service_kind_of_figure_type(int32_t type);

// Ten 3-bit counters per tile in service_visit_grid (records/map_grid.h): counter k at bits 3k..3k+2.
int32_t service_visits_get(int32_t kind, int32_t grid_offset);
// Counter + 1, held at 7. A kind outside 0..9 changes nothing.
void service_visits_add(int32_t kind, int32_t grid_offset);
// Days counted towards the next decay, 0..19; neither saved nor reset.
extern int32_t visit_decay_counter;
// Once a day: every 20th call lowers every non-zero counter of every playable tile by 1.
void service_visits_decay();
// The exits a roamer on the tile may take: tile_neighbour_snapshot (map/tile_match.h) slots 0, 2, 4, 6
// (north, east, south, west) nonzero for an open road or ramp exit, the diagonals 0. An exit onto a stone
// gatehouse, a ferry landing or a no-access tile (the plague walker passes that one) is closed. With three
// or more open, only those least visited by the figure's kind stay open. Returns the number left open.
int32_t service_visits_read_area(int32_t grid_offset, int32_t figure_id);

// Results of the last visit that writes them, copied into the walker by the figure code.
extern int32_t service_max_damage_seen;
extern int32_t service_max_crime_seen;
extern int32_t service_max_tax_multiplier_seen;

// The service operations. (x, y) is the walker's tile in map coordinates; each serves the square of
// radius 2 around it (4 for the missionary) clipped to the map, tile by tile, row by row, using
// search_result_tile as its cursor (it is left overwritten). A building with several tiles in the square
// is served once per tile. The result counts the occupied house tiles met, unless said otherwise.
int32_t service_juggler_visit(int32_t x, int32_t y);
int32_t service_musician_visit(int32_t x, int32_t y);
int32_t service_dancer_visit(int32_t x, int32_t y);
int32_t service_bullfighter_visit(int32_t x, int32_t y);
int32_t service_water_carrier_visit(int32_t x, int32_t y);
int32_t service_teacher_visit(int32_t x, int32_t y);
int32_t service_librarian_visit(int32_t x, int32_t y);
int32_t service_dentist_visit(int32_t x, int32_t y);
int32_t service_physician_visit(int32_t x, int32_t y);
int32_t service_apothecary_visit(int32_t x, int32_t y);
int32_t service_embalmer_visit(int32_t x, int32_t y);
// Returns 0: the magistrate counts no houses.
int32_t service_magistrate_visit(int32_t x, int32_t y);
// The priests of god 0..4 mark their own access byte; another god marks nothing but still counts.
int32_t service_priest_visit(int32_t x, int32_t y, int32_t god);
int32_t service_ghost_count_houses(int32_t x, int32_t y);
// Houses' tax coverage 50; service_max_tax_multiplier_seen = the highest tax multiplier of their levels.
int32_t service_taxman_visit(int32_t x, int32_t y);
// Main parts' damage lowered by the engineer post's visit reduction, bare wall tiles' damage grid too;
// service_max_damage_seen = the highest damage met before the repair.
int32_t service_engineer_visit(int32_t x, int32_t y);
// Main parts' fire risk lowered by the firehouse's visit reduction.
int32_t service_fireman_visit(int32_t x, int32_t y);
// Every building's crime lowered by amount, not below its level's floor, not above 1000;
// service_max_crime_seen = the highest crime met. Returns 0.
int32_t service_police_visit(int32_t x, int32_t y, int32_t amount);
// Houses' malaria risk (apothecary) or disease risk (physician) lowered by amount, not below 0. Return 0.
int32_t service_apothecary_clear_risk(int32_t x, int32_t y, int32_t amount);
int32_t service_physician_clear_risk(int32_t x, int32_t y, int32_t amount);
// Houses lose their disease mark. Returns 0.
int32_t service_priest_clear_flag(int32_t x, int32_t y);
// Radius 4: native huts and the chief's hut lose their sentiment. Returns 1.
int32_t service_missionary_visit(int32_t x, int32_t y);
// Houses take foods and goods from the market for their next level; the market's demand for each good a
// house needs is set to 10.
int32_t service_market_girl_visit(int32_t market_id, int32_t x, int32_t y);

// Bit 0x80 of edge_grid set or cleared over x - r .. x + size + r - 1, y - r .. y + size + r - 1, clipped.
void map_edge_mark_square(int32_t x, int32_t y, int32_t size, int32_t r);
void map_edge_unmark_square(int32_t x, int32_t y, int32_t size, int32_t r);
