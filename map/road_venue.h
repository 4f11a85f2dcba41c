// Entertainment venues laid over a road junction: the square keeps working as road, its other tiles
// become garden, and stage buildings stand on its non-road tiles.
#pragma once

#include <cstdint>

// Venue data kept in the main stage building's venue_links: the square's origin (grid offset), the axis
// flag of a two-tile stage, and the flag marking the building that owns the venue pictures.
constexpr int32_t VENUE_LINK_ORIGIN = 0;
constexpr int32_t VENUE_LINK_AXIS = 1;
constexpr int32_t VENUE_LINK_SET = 2;

// Stage kinds of road_venue_stage_place.
constexpr int32_t VENUE_STAGE_JUGGLER = 0;  // 1 x 1
constexpr int32_t VENUE_STAGE_MUSICIAN = 1; // 1 x 2, else 2 x 1
constexpr int32_t VENUE_STAGE_DANCER = 2;   // 2 x 2

// Edge of the square by venue type (31: 2, 30: 3, 33: 4, 209: 5); 0 for any other type.
int32_t road_venue_size(int32_t type);
// The fit test over the square at construction_tile.
bool road_venue_fits(int32_t type);
// Whether the road tile (x, y) is a junction of the square of size at (square_x, square_y).
bool road_junction_at(int32_t x, int32_t y, int32_t square_x, int32_t square_y, int32_t size);
// The road map of the square at (x, y): 1 where the tile has the road bit.
void road_venue_mark_roads(int32_t x, int32_t y, int32_t type);
// Chooses a stage position on the road map and marks it; the axis flag of a two-tile stage, 0, or -1
// when no position exists. The top-left tile comes back in (out_x, out_y).
int32_t road_venue_stage_place(int32_t x, int32_t y, int32_t *out_x, int32_t *out_y, int32_t venue_type,
                               int32_t stage_kind);
// Builders: 1 when the venue fits (and, in place mode, was built), 0 otherwise.
int32_t road_venue_build_juggler(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
int32_t road_venue_build_musician(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
int32_t road_venue_build_dancer(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
int32_t road_venue_build_festival(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Pictures of the square at origin for the venue building: paving on road tiles, garden elsewhere.
void road_venue_set_images(int32_t origin_grid_offset, int32_t type, int32_t building_id);
// The two extra parts of a musician venue get their footprints and pictures again.
void road_venue_restore_parts(int32_t building_id, int32_t x, int32_t y);
// The two musician stage pictures for the axis flag and the map orientation.
void road_venue_stage_images(int32_t axis, int32_t *first, int32_t *second);
// Takes the venue off the map and gives the road back; plain ground elsewhere, or rubble while
// road_venue_rubble is set. The ruin of a part that burnt first keeps its tile.
void road_venue_remove(int32_t building_id);
extern int32_t road_venue_rubble;
// The placement ghost of a venue at construction_tile; 1 when the venue does not fit.
int32_t road_venue_ghost_draw(int32_t type);
// Pictures of every live venue (after the clear-land picture passes).
void road_venue_images_refresh_all();
