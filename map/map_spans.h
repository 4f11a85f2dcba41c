// Spans over water and the structures that connect across it: bridges, ferry routes between landings,
// and the canal previewed between two water lifts.
#pragma once

#include <cstdint>

// The last span scan: start and end offsets (end 0 when the scan failed), length in tiles, map direction
// (0, 2, 4, 6) and grid step.
struct BridgeScan {
    int32_t start_offset;
    int32_t end_offset;
    int32_t length;
    int32_t direction;
    int32_t step;
};
extern BridgeScan bridge_scan;

// Scans a span from the water tile (x, y); the span's length (2..5), 0 when it cannot be bridged.
int32_t map_bridge_scan(int32_t x, int32_t y);
// Lays the span of the last scan from (x, y): road 0 a foot bridge, 1 a road bridge (exactly 5 tiles).
// Returns the span length, 0 when nothing was built.
int32_t map_bridge_build(int32_t x, int32_t y, int32_t road);
// Clears the bridge holding the tile: count_only marks its tiles for the preview; otherwise the road bit
// and the piece code go. Returns the bridge's tiles.
int32_t map_bridge_remove_at(int32_t grid_offset, int32_t count_only);
// Clears the preview marks along the bridge; the number of its tiles with a figure on them.
int32_t map_bridge_figures_on(int32_t grid_offset);

// Neighbour counts and tests for the previews.
int32_t map_count_bit_orthogonal(int32_t grid_offset, uint32_t mask);
int32_t map_count_bit_diagonal(int32_t grid_offset, uint32_t mask);
bool map_bit_left_or_right(int32_t grid_offset, uint32_t mask);
bool map_bit_up_or_down(int32_t grid_offset, uint32_t mask);
bool map_water_on_four_sides(int32_t grid_offset);
bool map_is_water_lift_at(int32_t grid_offset);
// The ferry landing whose 2 x 2 block lies at the tile (moved by the map orientation); 0 when none, 999
// when the block leaves the map.
int32_t map_is_ferry_landing_at(int32_t grid_offset);

// Ferry pairing: landings are placed in pairs.
constexpr int32_t FERRY_PAIRING_NONE = 0;
constexpr int32_t FERRY_PAIRING_WAITING = 1; // one landing placed, waiting for its partner
constexpr int32_t FERRY_PAIRING_HOVER = 2;   // the cursor is over an unpaired landing
constexpr int32_t FERRY_PAIRING_JOINED = 3;  // a pair has just been joined
extern int32_t ferry_pairing_state;
extern int32_t ferry_first_landing;
extern int32_t ferry_site_ok;
extern int32_t ferry_click_taken;
// A ferry path holds at most this many steps, for the plan and for the extraction alike.
constexpr int32_t FERRY_PATH_CAPACITY = 1000;

// At creation of a landing: the first of a pair is remembered, the second becomes its partner.
void ferry_pairing_link(int32_t landing_id);
// After the set-up of a new landing: the first asks for its partner (warning 67); the second ends the
// pairing and the first landing joins the undo.
void ferry_pairing_step(int32_t landing_id);
// A half-made pairing is dropped: the waiting landing is removed.
void ferry_pairing_cancel();
// The site verdict ferry_site_ok for a landing at the cursor block (x, y): the 2 x 2 shore fit and, while
// a landing waits for its partner, a ferry path to it. Kept current for the construction tile every
// frame, so that the ghost shows and placement reads the verdict of the tile under the cursor.
void ferry_site_update(int32_t x, int32_t y);
// The preview of a landing at the cursor block (x, y): the site verdict, and the pairing of existing
// landings under the cursor.
void ferry_pairing_preview(int32_t x, int32_t y);
// Whether a landing whose 2 x 2 block starts at (x, y), with its water on `side` (0 top, 1 right,
// 2 bottom, 3 left, in map terms), pairs with the first landing: it faces the first across the water, lies
// in the band in front of it, and open water beside both is joined by a ferry path.
bool ferry_route_plan(int32_t x, int32_t y, int32_t side, int32_t first_landing);
// The same for a first landing of first_size whose block starts at (first_x, first_y) with its water on
// first_side, which may not stand yet.
bool ferry_route_plan_at(int32_t x, int32_t y, int32_t side, int32_t first_x, int32_t first_y,
                         int32_t first_size, int32_t first_side);
// The straight water line in front of a shore block, up to 40 tiles: its length, 0 when the scan ends
// unfinished.
struct FerryFacingScan {
    int32_t length;
    int32_t end_offset;
    int32_t direction;
    int32_t step;
};
extern FerryFacingScan ferry_facing;
// In front of the block at the cursor tile (x, y), which lies behind the cursor by the view orientation.
int32_t ferry_facing_scan(int32_t x, int32_t y);
// In front of the block starting at (x, y) whose water lies on `side`.
int32_t ferry_facing_scan_block(int32_t x, int32_t y, int32_t side);
// Marks (set != 0) or clears the ferry crossing of a paired landing on the road bits and the land routing
// grid; a marked crossing gets staffed_value 1 (staffed) or 3 (idle).
void ferry_path_mark(int32_t landing_id, int32_t set, int32_t staffed_value);

// The canal previewed between two water lifts during a water-lift drag (count mode only).
void water_lift_route_preview(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
