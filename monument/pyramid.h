// The pyramid family: part chains, temple complexes and their progress.
#pragma once

#include <cstdint>

// Modes of the complex walk: test, ghost, mark, find the next missing piece, restore, clear, find owner.
constexpr int32_t PYRAMID_TRACE_TEST = 0;
constexpr int32_t PYRAMID_TRACE_GHOST = 1;
constexpr int32_t PYRAMID_TRACE_MARK = 2;
constexpr int32_t PYRAMID_TRACE_FIND_MISSING = 3;
constexpr int32_t PYRAMID_TRACE_RESTORE = 4;
constexpr int32_t PYRAMID_TRACE_CLEAR = 5;
constexpr int32_t PYRAMID_TRACE_OWNER = 6;

// What the last walk found: the valley temple's grid offset (0 when the walk failed), the causeway pieces
// walked, in mode 3 the first missing piece's offset and type, in mode 6 whether the building was found.
struct PyramidComplexTrace {
    int32_t end_offset;
    int32_t causeway_pieces;
    int32_t found_offset;
    int32_t found_type;
    int32_t owner_found;
};
extern PyramidComplexTrace pyramid_complex_trace_state;

// Walks the temple complex whose first piece (the mortuary temple) is at (x, y) in the given mode; mode 3
// looks for the next missing piece and leaves its type in pyramid_complex_trace_result (0 when none is
// missing).
void pyramid_complex_trace(int32_t x, int32_t y, int32_t mode, int32_t colour);
extern int32_t pyramid_complex_trace_result;
// A piece's work in the drawing and clearing modes (ghost 1, mark 2, restore 4, clear 5, owner 6); true
// ends the walk.
bool pyramid_complex_piece_act(int32_t mode, int32_t grid_offset, int32_t type, int32_t colour);
// Column of the ramp start from the main part's top-left tile (its row is the next one down): the tile
// just beyond the pyramid's +x side, for the two sizes with a complex.
constexpr int32_t pyramid_ramp_dx(int32_t size)
{
    return size == 3 ? 12 : 14;
}
// The ramp start (the mortuary temple's tile) of the pyramid of a part; false when it has no complex.
bool pyramid_ramp_start(int32_t part_id, int32_t *x, int32_t *y);
// Walks the complex of the pyramid of a part in the mode; nothing without a complex.
void pyramid_complex_run(int32_t part_id, int32_t mode, int32_t colour);
// The next missing piece of the complex: its type (0 when none is missing or there is no complex) and
// grid offset.
int32_t pyramid_complex_next_piece(int32_t part_id, int32_t *grid_offset);
// A tick of a block layer's work at the complex piece it stands on: after 200 ticks the piece is built;
// the worker then gets the action, as it does at once when its tile is not the next missing piece.
void pyramid_build_complex_piece(int32_t part_id, int32_t worker_id, uint8_t action);
// The main part of the pyramid whose complex holds the building; the building's own id when none does.
int32_t pyramid_owner_of(int32_t building_id);

// Kind 1..5 of the pyramid-family monument being placed (by material: 1 and 4 stone and special stone, 2
// bricks and special stone, 3 stone only, 5 bricks only); 0 when the placement is no pyramid.
int32_t pyramid_placement_kind();
// Construction stage the tile of a pyramid part shows (2 before its work began); -1 for a tile without a
// pyramid part.
int32_t pyramid_tile_stage(int32_t grid_offset);
// The stage whose picture the tile shows: its stage, except that the tiles of a corner-marker part still
// to be levelled show levelled ground (the part's first levelled tile levelled all four).
int32_t pyramid_tile_picture_stage(int32_t grid_offset);
// For stages 3 and 5..10 writes the tile's stage picture and returns true; for stage 4 returns redraw
// (first redrawing the tile's ground with redraw set); false for other stages.
bool pyramid_stage_picture(int32_t building_id, int32_t grid_offset, int32_t stage, int32_t redraw);
// Queues the pyramid of a pyramid part for a redraw of its temple complex (at most four are queued).
void pyramid_region_remember(int32_t building_id);
// Redraws the complexes of the queued pyramids and empties the queue.
void pyramid_region_restore_complexes();
// One step of a worker on a pyramid site by increment sub-steps along its site step; true when the step
// completed.
bool pyramid_worker_step(int32_t figure_id, int32_t increment);

// Size number 0..4 of the chosen pyramid-family model.
extern int32_t pyramid_size_index;
// Moves construction_tile to the nearest tile around the cursor where the chosen pyramid fits.
void pyramid_site_snap();
// 1 when a pyramid of the size fits with its corner at the tile; reason bits otherwise (exactly 2: only
// its temple complex does not fit).
int32_t pyramid_site_test(int32_t grid_offset, int32_t size_index, int32_t *reason);
void pyramid_create(int32_t city, int32_t x, int32_t y, int32_t size, int32_t main_building_id);
void pyramid_place_images(int32_t main_building_id);
// Clearing a pyramid part: its temple complex goes, and its entrance building is marked for removal.
void pyramid_complex_clear(int32_t building_id);
void pyramid_entrance_release(int32_t building_id, int32_t undoable);
// Percent complete (0..100) of the pyramid-family monument whose main part is the building.
int32_t pyramid_percent_complete(int32_t building_id);
// The monument an entrance building (type 215) serves; any other building stands for itself.
int32_t monument_helper_owner(int32_t building_id);
