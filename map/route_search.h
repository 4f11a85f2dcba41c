// Breadth-first route searches over the land, non-citizen and wall routing grids, and the extraction of a
// found route into a figure's route slot. One shared distance grid and queue: searches never nest.
#pragma once

#include "records/map_grid.h"

#include <cstdint>

// The ring of grid offsets waiting to be expanded. A tile is appended once at most, so it never overflows.
constexpr int32_t ROUTE_QUEUE_SIZE = MAP_GRID_CELLS;
// Steps path extraction collects; a route of this many steps or more is refused.
constexpr int32_t ROUTE_PATH_SCRATCH_STEPS = 500;
// Figure.action_state of a figure in a fight: its tile is closed to searches of its side.
constexpr uint8_t ROUTE_FIGHTING_ACTION = 5;
// The step limit the route planners give the weighted non-citizen search.
constexpr int32_t ROUTE_STEP_LIMIT_PLANNER = 100000;

// route_distance_grid (map/map_grid.h) holds the result of the last search: 0 unreached, 1 the source,
// more the steps (or the weighted cost) from it. It stays valid until the next search.
// Code outside these searches that writes non-zero distances or queue entries (the placement and water
// floods) starts with route_distance_grid_clear: a search clears only the cells the last plain search
// marked, and this tells it that others may be marked.
void route_distance_grid_clear();
extern int32_t route_queue[ROUTE_QUEUE_SIZE];
extern int32_t route_queue_head;
extern int32_t route_queue_tail;
// Grid offset of the last search's source; path extraction sets it to its start tile. -1 when the last
// search started outside the 228 x 228 square (nothing was searched).
extern int32_t route_search_source;
// Searches run, for the developer overlay only.
extern int32_t route_search_count;
extern int32_t route_search_count_noncitizen;
extern uint8_t route_path_scratch[ROUTE_PATH_SCRATCH_STEPS];

// Searches to one target over land_routing_grid, by terrain usage; true when the target was reached.
// A source outside the 228 x 228 square searches nothing; a target outside it is never reached, so the
// search floods everything it can reach (callers pass (-2, -2) for that).
bool route_search_usage0(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_search_usage1(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_search_usage3_fallback(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_search_usage5(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_search_usage6(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_search_usage7(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_search_usage7_fallback(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_search_usage9(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_search_usage10(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
bool route_flood_land(int32_t sx, int32_t sy, int32_t tx, int32_t ty);
// As route_flood_land, but the first blocked neighbour met that is a wall, canal or park tile is turned
// into open ground (terrain, edge and size code) and the search ends returning false; the caller rebuilds
// the routing grids and searches again.
bool route_search_open_blocker(int32_t sx, int32_t sy, int32_t tx, int32_t ty);

// Over wall_routing_grid.
bool route_search_usage4(int32_t sx, int32_t sy, int32_t tx, int32_t ty);

// Over noncitizen_routing_grid. With through_building 0 a weighted search: entering a building costs 11
// steps, a wall 41, forts and blocked tiles never; it stops after step_limit expansions. With a building
// id a plain search over open ground, ramps and that building's tiles only.
bool route_search_usage2(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t through_building,
                         int32_t step_limit);
bool route_search_usage2_fallback(int32_t sx, int32_t sy, int32_t tx, int32_t ty);

// Floods without a target; callers read route_distance_grid afterwards.
void route_flood_from_tile(int32_t x, int32_t y); // land values 0..2
void route_flood_open_land(int32_t x, int32_t y); // land value 4 only; not counted

// Searches for the nearest tile of a list of grid offsets: the 1-based index of the entry found, 0 when
// none is reached. Entries are matched when taken from the queue, the later of two equal entries first,
// so a listed source is found at once.
int32_t route_nearest_usage0(int32_t sx, int32_t sy, const int32_t *list, int32_t count);
int32_t route_nearest_usage1(int32_t sx, int32_t sy, const int32_t *list, int32_t count);
int32_t route_nearest_usage4(int32_t sx, int32_t sy, const int32_t *list, int32_t count);
int32_t route_nearest_usage9(int32_t sx, int32_t sy, const int32_t *list, int32_t count);
int32_t route_nearest_usage10(int32_t sx, int32_t sy, const int32_t *list, int32_t count);
int32_t route_nearest_usage2(int32_t sx, int32_t sy, const int32_t *list, int32_t count,
                             int32_t through_building, int32_t step_limit);
int32_t route_nearest_usage2_fallback(int32_t sx, int32_t sy, const int32_t *list, int32_t count);
// Found when a listed tile is stepped onto through a passing value; the source itself is never found.
int32_t route_nearest_usage3(int32_t sx, int32_t sy, const int32_t *list, int32_t count);

// The grid offset one step in direction dir (0..7) from offset; -1 off the 228 x 228 grid.
int32_t route_grid_neighbour(int32_t offset, int dir);
// One step of the walk back from a target: among the neighbours (every dir_step-th direction, skip left
// out) with a distance from 1 to *best, the one with the smallest; of equal ones the direction
// toward_source, else the first. Returns the direction (its distance in *best, its offset in
// *chosen_offset), or -1 when no neighbour qualifies.
int route_step_toward_source(int32_t current, int skip, int dir_step, int toward_source, int32_t *best,
                             int32_t *chosen_offset);
// Walks back from the target to the source of the last search over decreasing distances and writes the
// steps, source first, into the route slot (figure/route_pool.h). directions 8 uses all eight
// neighbours, anything else the four straight ones. Returns the number of steps (1..499), or 0 when the
// target was not reached, is the source, or the route would take 500 steps or more.
int32_t route_extract_path(int32_t directions, int32_t route_slot, int32_t sx, int32_t sy, int32_t tx,
                           int32_t ty);
