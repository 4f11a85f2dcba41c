// Picture numbering of the pyramid parts inside the kind's archive (archive slot 5): the part group with
// its rough, top and descending blocks, work spots and cornerstones, and the prepared-ground group.
#pragma once

#include <cstdint>

struct Building;

// Groups of the first archive slot-5 groups.
constexpr int32_t PYRAMID_PART_GROUP = 564;
constexpr int32_t PYRAMID_GROUND_GROUP = 565;
// Walker groups of the monument builders (each followed by its corpse group where it has one), clear of
// the ships' groups and of the physician's corpse group (111).
constexpr int32_t WALKER_GROUP_CARPENTER = 93;
constexpr int32_t WALKER_GROUP_BRICK_LAYER = 112;
constexpr int32_t WALKER_GROUP_STONE_MASON = 77;
constexpr int32_t WALKER_GROUP_LABORER = 98;
constexpr int32_t WALKER_GROUP_LABORER_PULLING = 100;
constexpr int32_t WALKER_GROUP_LABORER_WORKING = 101;
constexpr int32_t WALKER_GROUP_PULLER = 102;       // + side 0 or 1
constexpr int32_t WALKER_GROUP_PULLED_BLOCK = 104; // + set * 8 + facing: five resources, five climbing
constexpr int32_t WALKER_GROUP_CARPENTER_WORKING = 105;
constexpr int32_t WALKER_GROUP_BRICK_LAYER_IDLE = 106;   // frames 0..8 also prepare a block
constexpr int32_t WALKER_GROUP_BRICK_LAYER_LAYING = 107; // 23 frames
constexpr int32_t WALKER_GROUP_MASON_PREPARING = 108;
constexpr int32_t WALKER_GROUP_MASON_LAYING = 109; // 7 frames
constexpr int32_t WALKER_GROUP_MASON_IDLE = 252;

// Offsets inside the part group.
constexpr int32_t PYRAMID_PIC_TOP = 0;       // + shape + (blocks - 1) * 8, blocks 1..6 of the top layer
constexpr int32_t PYRAMID_PIC_DESCEND = 40;  // + shape + (6 - blocks) * 8, blocks 6..0 of the downward pass
constexpr int32_t PYRAMID_PIC_ROUGH = 96;    // + blocks - 1 + 6 * variant, blocks of a lower layer
constexpr int32_t PYRAMID_PIC_BODY = 108;    // a full lower layer, drawn below the current one
constexpr int32_t PYRAMID_PIC_SPOT = 109;    // + 0 on +y faces, + 1 on +x faces
constexpr int32_t PYRAMID_PIC_MASTABA = 112; // + 0 body, + 1 main part: a mastaba's finished top
constexpr int32_t PYRAMID_PIC_CORNER = 116;  // + view * 4 + part index 0..3: the cornerstone
constexpr int32_t PYRAMID_PART_PICTURES = 132;

// Offsets inside the prepared-ground group.
constexpr int32_t PYRAMID_PIC_MARKER = 0;
constexpr int32_t PYRAMID_PIC_LEVELLED = 1;     // + random & 7
constexpr int32_t PYRAMID_PIC_COURSES = 9;      // + (stage - 5) * 24 + pattern
constexpr int32_t PYRAMID_PIC_FOUNDATION = 153; // the 2 x 2 ground under a part in block laying
constexpr int32_t PYRAMID_GROUND_PICTURES = 154;

// Pixels a part is lifted per six-block layer, and per three-block bent layer.
constexpr int32_t PYRAMID_LAYER_LIFT = 90;
constexpr int32_t PYRAMID_BENT_LAYER_LIFT = 45;

// The picture of a part in block laying; 0 when it shows no part picture yet.
int32_t pyramid_part_picture(const Building &part);
// The work-spot picture of a part, 0 when it shows none.
int32_t pyramid_spot_picture(const Building &part);
// The preparation stage whose ground a bare part shows once the site is prepared.
int32_t pyramid_foundation_stage();
// The picture of one prepared tile at a stage, by its neighbours.
int32_t pyramid_prep_tile_image(int32_t grid_offset, int32_t stage);
// The pictures of a part in preparation.
void pyramid_part_prep_images(int32_t part_id);
// Lift in pixels of a part at a layer.
int32_t pyramid_layer_lift(int32_t size, int32_t layer);
