// Building footprints on the map: writing, removing and burning them, finding their origin, and the
// placement and shore tests.
#pragma once

#include <cstdint>

constexpr int32_t FOOTPRINT_MAX_SIZE = 6;

// Terrain bits a building keeps from the ground under it.
constexpr uint32_t FOOTPRINT_GROUND_BITS = 0x3052e80;
// What removal keeps: the ground bits and water.
constexpr uint32_t FOOTPRINT_REMOVAL_KEEP = 0x3052e84;

// Offsets within a footprint, row-major (row i, column j): grid-offset delta 228 i + j and edge code 8 i + j.
struct FootprintOffset {
    int32_t delta;
    int32_t edge_code;
};
extern const FootprintOffset footprint_offsets[FOOTPRINT_MAX_SIZE][FOOTPRINT_MAX_SIZE];

// Width and height of the footprint the last origin lookup or floodplain preview test named.
extern int32_t footprint_removal_width;
extern int32_t footprint_removal_height;
// Results of the shore fits: the side facing the water relative to the view, and in map terms.
extern int32_t shore_fit_orientation;
extern int32_t shore_fit_pattern;
// Set when a preview test marked a footprint.
extern int32_t preview_footprint_ok;

// Writers: a footprint that does not lie wholly inside the map rectangle, or whose sides are not
// 1..6, is left untouched.
void map_building_tiles_add(int32_t building_id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t image_id,
                            uint32_t terrain_bits);
void map_building_tiles_add_per_tile(int32_t building_id, int32_t x, int32_t y, int32_t w, int32_t h,
                                     int32_t image_base, uint32_t terrain_bits);
void map_building_tiles_add_oriented_2x2(int32_t building_id, int32_t x, int32_t y, int32_t image_id);
void map_building_tiles_add_oriented_3x3(int32_t building_id, int32_t x, int32_t y, int32_t image_id);
void map_building_tiles_to_rubble(int32_t building_id, int32_t x, int32_t y, int32_t w, int32_t h);
// Takes a building off the map; with building_id 0 whatever footprint covers (x, y).
void map_building_tiles_remove(int32_t building_id, int32_t x, int32_t y);
// Grid offset of the origin of the footprint covering (x, y); sets the removal width and height.
// -1 for a tile outside the map rectangle.
int32_t map_footprint_origin_at(int32_t x, int32_t y);
// The ground pass with keep set over the footprint grown by 5 tiles.
void map_tiles_update_around(int32_t x, int32_t y, int32_t size);
void building_animate_step(int32_t building_id);

// Moves the cursor tile so that a footprint of side s extends behind it for the view orientation.
void anchor_by_orientation(int32_t orientation, int32_t s, int32_t &x, int32_t &y);

// Tests.
int32_t map_footprint_is_free(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t forbidden_mask,
                              int32_t expected_image_plus_one, int32_t floodplain_allowed);
// The footprint test of the ground pictures' blocks of size x size: as map_footprint_is_free with mask
// 0xffff, image 0 and flood plain allowed, except that figures standing there do not count (a picture must
// not depend on where the walkers and animals stood when it was laid).
int32_t map_ground_block_is_free(int32_t x, int32_t y, int32_t size);
int32_t map_footprint_terrain_equals(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t terrain_value,
                                     int32_t expected_image_plus_one);
int32_t construction_footprint_check_floodplain(int32_t size, int32_t x, int32_t y, uint32_t forbidden_mask,
                                                int32_t keep_anchor, int32_t floodplain_allowed);
int32_t construction_footprint_check_margin(int32_t size, int32_t x, int32_t y, uint32_t forbidden_mask,
                                            int32_t floodplain_allowed);
void map_footprint_clear_distances(int32_t skip, int32_t x, int32_t y, int32_t w, int32_t h);
// Obstacles in the way of the first orientation that fits, or 999 when none does.
int32_t map_shore_fit_2x2(int32_t x, int32_t y, int32_t anchor_by_view, int32_t flood_bank_allowed);
int32_t map_shore_fit_3x3(int32_t x, int32_t y, int32_t anchor_by_view);
int32_t map_shore_orientation_2x2(int32_t x, int32_t y);
int32_t building_on_flood_bank(int32_t building_id);
int32_t building_front_is_water(int32_t building_id);
// First image of the water lift's picture group for side 0..3 relative to the view, plus 4 on flood
// plain.
int32_t building_image_base_by_side(int32_t side, int32_t on_floodplain);
void building_set_oriented_images(int32_t building_id);
int32_t map_offset_9_6(int32_t x, int32_t y);
