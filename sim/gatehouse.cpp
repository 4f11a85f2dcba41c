// The stone gatehouses: two 2 x 2 towers either side of a two-tile road crossing, four pieces of one
// building record. The rotation r (0 or 1, in the variant byte) lays the gatehouse along y or along x.
#include "sim/gatehouse.h"

#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_undo.h"
#include "map/tile_setters.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/building_lifecycle.h"
#include "sim/gods.h"

namespace
{

// Lays the four pieces of a gatehouse on the map and takes them off again as removal, rubble or
// fire. The gatehouse_parts table gives each piece's offsets, and gatehouse_piece_origin turns
// them into map tiles for a rotation, so the site test, preview, set-up and destruction agree on
// the same ground. Set-up and destruction read position and rotation from the building record:
// both must be stored before gatehouse_map_setup and stay unchanged until the tiles are gone.
constexpr int32_t GROUP_RUBBLE_RUIN = 533;
constexpr uint32_t EVERY_TERRAIN_BIT = 0xFFFFFFFFu;
constexpr int32_t WALLS_REDRAWN_AROUND = 5;
// Tower groups by god 0..4.
constexpr int32_t tower_groups[GOD_COUNT] = {486, 482, 485, 483, 484};
// Pieces in draw order by e = (rotation + view orientation) mod 8.
constexpr int32_t draw_orders[8][GATEHOUSE_PIECES] = {
    {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 2, 1, 3}, {3, 1, 2, 0},
    {3, 2, 1, 0}, {3, 2, 1, 0}, {3, 1, 2, 0}, {0, 2, 1, 3},
};

int32_t rotation_of(int32_t id)
{
    // Only the lowest bit counts, so the result is 0 or 1 for any variant byte.
    return building_get(id).variant & 1;
}

int32_t view_e(int32_t r)
{
    // The mask leaves 0, 2, 4 or 6 and r fills the odd places: view 6 with r 1 gives 7.
    return (r + (map_view_record.orientation & 6)) % 8;
}

bool offset_by_one(int32_t e)
{
    // These are r 0 in views 0 and 4 and r 1 in views 2 and 6; gatehouse_map_setup then takes the
    // second picture of the group.
    return e == 0 || e == 3 || e == 4 || e == 7;
}

// Runs fn(x, y) over every tile of the piece.
template <typename Fn> void piece_tiles(const GatehousePiece &p, int32_t x, int32_t y, int32_t r, Fn fn)
{
    // The origin is the piece's corner with the lowest x and y, so the loops only count upwards.
    const GatehouseTile o = gatehouse_piece_origin(p, x, y, r);
    for (int32_t dy = 0; dy < p.size; dy++)
        for (int32_t dx = 0; dx < p.size; dx++)
            fn(o.x + dx, o.y + dy);
}

} // namespace

// Along a, the first tower covers 0 and 1, the road pieces stand at 2 and the second tower covers
// 3 and 4; b runs over 0 and 1. The whole is 5 x 2 tiles with rotation 1 and 2 x 5 with rotation
// 0.
const GatehousePiece gatehouse_parts[GATEHOUSE_PIECES] = {
    {false, 2, 0, 0, 0},
    {true, 1, 2, 0, 488},
    {true, 1, 2, 1, 487},
    {false, 2, 3, 0, 0},
};

GatehouseTile gatehouse_piece_origin(const GatehousePiece &p, int32_t x, int32_t y, int32_t r)
{
    // Any value but 1 gives the layout along y, so callers reduce r to its lowest bit first.
    if (r == 1)
        return {x + p.a, y + p.b};
    return {x + p.b, y + p.a};
}

namespace
{

// Runs fn(piece, origin) over the pieces of the gatehouse record.
template <typename Fn> void pieces_of(int32_t id, Fn fn)
{
    if (!building_id_valid(id))
        return;
    const Building &b = building_get(id);
    for (const GatehousePiece &p : gatehouse_parts)
        fn(p, gatehouse_piece_origin(p, b.x, b.y, rotation_of(id)));
}

} // namespace

int32_t gatehouse_tower_group()
{
    int32_t god = god_with_status(GOD_STATUS_PATRON);
    if (god < 0)
        god = god_with_status(GOD_STATUS_LOCAL);
    return tower_groups[god < 0 ? 0 : god];
}

const int32_t *gatehouse_draw_order(int32_t e)
{
    // The remainder of a negative number is negative in C++, so 8 is added: -1 becomes 7.
    return draw_orders[((e % 8) + 8) % 8];
}

bool gatehouse_placement_check(int32_t x, int32_t y, int32_t r)
{
    bool free = true;
    for (const GatehousePiece &p : gatehouse_parts)
        piece_tiles(p, x, y, r & 1, [&](int32_t tx, int32_t ty) {
            if (!free)
                return;
            // A road piece accepts an existing road tile without the free test; elsewhere it needs
            // free ground like a tower. The bounds test comes first because it guards the read of
            // terrain_grid.
            if (p.on_road && map_tile_in_rect(tx, ty) &&
                (terrain_grid[map_grid_offset(tx, ty)] & TERRAIN_ROAD))
                return;
            if (!map_footprint_is_free(tx, ty, 1, 1, EVERY_TERRAIN_BIT, 0, 0))
                free = false;
        });
    return free;
}

void gatehouse_preview_check(int32_t x, int32_t y, int32_t r)
{
    const int32_t view = map_view_record.orientation & 6;
    for (const GatehousePiece &p : gatehouse_parts) {
        GatehouseTile o = gatehouse_piece_origin(p, x, y, r & 1);
        // The preview test takes the tile the piece is drawn from and turns it back into the origin.
        if (view == 2 || view == 4)
            o.x += p.size - 1;
        // In view 4 a 2 x 2 tower moves by 1 in both x and y; the road pieces have size 1 and
        // never move.
        if (view == 4 || view == 6)
            o.y += p.size - 1;
        construction_footprint_check_floodplain(p.size, o.x, o.y, ~static_cast<uint32_t>(TERRAIN_ROAD), 0, 0);
    }
}

void gatehouse_map_setup(int32_t id)
{
    if (!building_id_valid(id))
        return;
    const Building &b = building_get(id);
    const int32_t r = rotation_of(id);
    const int32_t e = view_e(r);
    const int32_t tower = gatehouse_tower_group();
    for (int32_t k = 0; k < GATEHOUSE_PIECES; k++) {
        const GatehousePiece &p = gatehouse_parts[gatehouse_draw_order(e)[k]];
        const GatehouseTile o = gatehouse_piece_origin(p, b.x, b.y, r);
        const int32_t image =
            sprite_group_first_image(p.on_road ? p.group : tower) + (offset_by_one(e) ? 1 : 0);
        uint32_t bits = TERRAIN_WALL_BUILDING | TERRAIN_BUILDING;
        // Keeps the crossing marked as road under the gatehouse.
        if (p.on_road)
            bits |= TERRAIN_ROAD;
        map_building_tiles_add(id, o.x, o.y, p.size, p.size, image, bits);
    }
    // Runs once all pieces are on the map, so the redrawn walls can take them into account.
    map_tiles_update_walls_area(b.x, b.y, WALLS_REDRAWN_AROUND);
}

void gatehouse_remove_tiles(int32_t id)
{
    pieces_of(id, [id](const GatehousePiece &, const GatehouseTile &o) {
        map_building_tiles_remove(id, o.x, o.y);
    });
}

void gatehouse_to_rubble(int32_t id)
{
    pieces_of(id, [id](const GatehousePiece &p, const GatehouseTile &o) {
        map_building_tiles_to_rubble(id, o.x, o.y, p.size, p.size);
    });
}

void gatehouse_burn(int32_t id, int32_t fire_kind)
{
    if (!building_id_valid(id))
        return;
    undo_possible = 0;
    Building &b = building_get(id);
    b.damage = 0;
    b.fire_risk = 0;
    b.output_resource = 0;
    b.entry_distance = 0;
    // Copied out because the record becomes a ruin below while the loop still needs the
    // gatehouse's position, rotation and owner.
    const int32_t x = b.x;
    const int32_t y = b.y;
    const int32_t r = rotation_of(id);
    const int32_t owner = b.owner;
    building_detach_links(id);
    // Must run while the record still describes the gatehouse and before the first ruin is put on
    // the same ground.
    gatehouse_remove_tiles(id);
    // Every tile of every piece burns as its own 1 x 1 ruin; the record itself becomes the ruin at its
    // origin.
    auto ruin = [&](int32_t ruin_id) {
        Building &u = building_get(ruin_id);
        u.type = BUILD_RUIN;
        u.agent_3 = 0;
        u.size = 1;
        u.properties_flag = 1;
        // Gives 1 to 8, varying by building: tile_variant 13 has low bits 5, so the timer is 6.
        u.fire_timer = static_cast<int16_t>((u.tile_variant & 7) + 1);
        u.fire_kind = static_cast<uint8_t>(fire_kind);
        const int32_t o = map_grid_offset_checked(u.x, u.y);
        // Picks one of four pictures 9 apart: a random value of 6 gives 2 and so an offset of 18.
        // A negative offset counts as 0, which avoids reading outside random_grid.
        const int32_t picture =
            sprite_group_first_image(GROUP_RUBBLE_RUIN) + 9 * ((o < 0 ? 0 : random_grid[o]) & 3);
        map_building_tiles_add(ruin_id, u.x, u.y, 1, 1, picture, TERRAIN_BUILDING);
    };
    ruin(id);
    for (const GatehousePiece &p : gatehouse_parts)
        piece_tiles(p, x, y, r, [&](int32_t tx, int32_t ty) {
            // The old record already burns on this tile, so the other nine of the ten tiles get
            // new records.
            if (tx == x && ty == y)
                return;
            const int32_t made = building_create(owner, BUILD_RUIN, tx, ty, 1, 0);
            // When no record could be created, the tile simply gets no ruin.
            if (made > 0)
                ruin(made);
        });
}
