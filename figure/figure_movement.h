// Walker movement: by route at the speed of the figure's type, tile by tile with a test of the tile ahead,
// in a straight cross-country line in 1/15 tile, by following another figure, and roaming the roads.
// Positions have 15 sub-steps per tile; a figure changes its tile halfway, at tile_progress 8.
#pragma once

#include <cstdint>

// Sub-steps from one tile centre to the next.
constexpr int32_t FIGURE_TILE_SUBSTEPS = 15;

// Set by the roaming step while a roamer walks by route to its roam target; cleared at the end of every
// figure_move_ticks. While set, gatehouses and ferry landings block the walker.
extern bool figure_roaming_route_phase;

// The speed class of the figure type (FigureTypeProperties column 8).
int32_t figure_speed_class(int32_t type);
// Moves along the route by the sub-steps of the speed class's current phase, then advances the phase.
void figure_move_by_speed(int32_t id, int32_t speed_class);
// The figure leaves its tile list, takes tile (x, y) and joins that tile's list.
void figure_place_on_tile(int32_t id, int32_t x, int32_t y);
// A new destination for the figure; its route is freed only when the destination changes.
void figure_walk_to(int32_t id, int32_t x, int32_t y);
// Up to n sub-steps along the route. At each tile centre the tile's service is given, a route is planned
// when the figure has none and the tile ahead is tested; a walk that ends (direction 8 arrived, 9 blocked,
// 10 no route, 11 attacking) leaves the figure at the centre and drops the rest of n.
void figure_move_ticks(int32_t id, int32_t n);
// n sub-steps inside the current tile only, stopping at its centre.
void figure_move_ticks_in_tile(int32_t id, int32_t n);
// The passability test of the tile ahead: may block (9), attack (11), put the figure back on land, queue it
// at a ferry landing or end it. Nothing when direction is 8 or more.
void figure_check_next_tile(int32_t id);
// The tile change at progress 8: tile lists, on-road flag, bridge climb, melee contact.
void figure_advance_tile(int32_t id);
// One sub-step of the precise position and of the bridge height.
void figure_advance_precise(int32_t id);
// n sub-steps towards the leader's previous tile, without route or passability test.
void figure_follow_step(int32_t id, int32_t leader, int32_t n);
// Keeps a follower lag sub-steps behind its leader, on the ground or on a monument site.
void follow_figure_closely(int32_t id, int32_t leader, int32_t step, int32_t lag);
// A straight line between two precise positions (1/15 tile). exact: the 16-way heading; otherwise the
// 8-way direction, snapped to an axis for steep lines.
void figure_set_cross_country_target(int32_t id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool exact);
// n sub-steps along that line; true when the target is reached.
bool figure_move_cross_country(int32_t id, int32_t n);

// The facing for images: direction, or previous_direction once the walk ended, made relative to the view
// orientation (0..7).
int32_t figure_view_direction(int32_t direction, int32_t previous_direction);
// The corpse frame 0..6 of a dying figure by its wait_ticks.
int32_t figure_dying_frame(int32_t wait_ticks);
