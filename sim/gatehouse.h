// Gatehouses: buildings of several pieces that stand across a road.
#pragma once

#include <cstdint>

// Takes every piece of the gatehouse off the map.
void gatehouse_remove_tiles(int32_t id);
// Fire or collapse of a large stone gatehouse: its own destruction to rubble.
void gatehouse_to_rubble(int32_t id);
// The statues of a large stone gatehouse by its orientation and the map orientation, at a tile's screen
// position (tinted red while it is being removed).
void gatehouse_draw_upper(int32_t building_id, int32_t x, int32_t y);
// The placement ghost of the stone gatehouses (171, 202); the R key toggles their two layouts.
void gatehouse_draw_ghost(int32_t type);
// Placement of a large stone gatehouse at (x, y) with the rotation r: the site test, the preview's
// footprint marks and the set-up of its pieces.
bool gatehouse_placement_check(int32_t x, int32_t y, int32_t r);
void gatehouse_preview_check(int32_t x, int32_t y, int32_t r);
void gatehouse_map_setup(int32_t id);

// The four pieces of a stone gatehouse: towers 0 and 3 (2 x 2, the patron god's group) and the two road
// tiles 1 and 2 between them. With rotation 0 a piece stands at (x + b, y + a), with rotation 1 at
// (x + a, y + b).
constexpr int32_t GATEHOUSE_PIECES = 4;
struct GatehousePiece {
    bool on_road; // may stand on a road
    int32_t size;
    int32_t a;
    int32_t b;
    int32_t group; // 0: the tower group of the patron god
};
extern const GatehousePiece gatehouse_parts[GATEHOUSE_PIECES];
struct GatehouseTile {
    int32_t x;
    int32_t y;
};
GatehouseTile gatehouse_piece_origin(const GatehousePiece &p, int32_t x, int32_t y, int32_t r);
// The towers' group: the patron god's, else the first local god's, else god 0's.
int32_t gatehouse_tower_group();
// The pieces in drawing order for e = (rotation + view orientation) mod 8.
const int32_t *gatehouse_draw_order(int32_t e);
// Fire: the gatehouse becomes burning 1 x 1 ruins on every tile of its pieces.
void gatehouse_burn(int32_t id, int32_t fire_kind);
