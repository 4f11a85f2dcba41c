// The drag builders: roads and canals along placement paths, wall bands, house plots, plazas, park areas,
// and clearing land with its confirmations; the plaza pictures.
#include "map/construction_drag.h"

#include "audio/sound.h"
#include "gfx/confirm_popup.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/map_rings.h"
#include "map/map_routing.h"
#include "map/map_spans.h"
#include "map/placement_path.h"
#include "map/road_venue.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "monument/pyramid.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "records/terrain_shape.h"
#include "shell/screen_dispatch.h"
#include "sim/building_lifecycle.h"
#include "sim/building_pools.h"
#include "sim/city_warning.h"
#include "sim/flood.h"
#include "sim/placement_advice.h"
#include "sim/population.h"

#include <algorithm>
#include <cstring>

// Turns a drag over the map into roads, canals, walls, house plots, plazas, parks or cleared land,
// and gives plaza tiles their pictures. Builders with a count mode run the same tile loop for the
// preview and the real placement, and stop before the routing updates when only counting. Builders
// that write terrain in the preview first restore the state saved at the drag's start, so
// successive steps don't pile up. The result reaches the caller through construction_tiles_placed.
// Clearing may pause for a confirmation, whose answer is kept per class in clear_land_permission:
// 1 agreed, -1 refused, 0 not asked.
int32_t clear_land_permission[CLEAR_CLASS_COUNT];

namespace
{

// Bits that neither end of a road or canal drag may carry (trees, rock, water, parks, walls, rubble,
// reeds, dunes, open water and the rest of the natural kinds).
constexpr uint32_t PATH_END_FORBIDDEN = 0x6345237;
// Bits that keep a wall off a tile.
constexpr uint32_t WALL_FORBIDDEN = 0x635177f;
// Terrain that counts as nothing for plots and parks: groundwater, meadow, the reaches, monument sites
// (and, for plots, flood plain, which they test on their own).
constexpr uint32_t PLOT_IGNORED = 0xeefed77f;
// Like the plot mask, this one keeps the bits that refuse a tile; the ignored kinds are its zero
// bits. The two masks differ in bit 0x10000 alone, which refuses a park here, while plots test
// flood plain separately.
constexpr uint32_t PARK_IGNORED = 0xeeffd77f;
// Clearing leaves rock, elevation edges, reeds and dunes alone.
constexpr uint32_t CLEAR_UNTOUCHED = 0x2040202;
constexpr int32_t WARNING_PLOTS_WITHOUT_ROAD = 62;
constexpr int32_t WARNING_FIGURE_ON_BRIDGE = 55;
constexpr int32_t SOUND_EFFECT_CLEARED = 2;
constexpr int32_t GROUP_VACANT_PLOT = 305;
constexpr int32_t GROUP_PLAZA = 437;
constexpr int32_t CONFIRM_MONUMENTS = 104;
constexpr int32_t CONFIRM_TEMPLE_COMPLEXES = 106;
constexpr int32_t CONFIRM_FORTS = 16;
constexpr int32_t CONFIRM_BRIDGES = 20;
// Bounds the walk along a chain of parts, so that links forming a loop cannot hang the game.
constexpr int32_t MAX_PART_STEPS = 144;

struct Rect {
    int32_t x0, y0, x1, y1;
};

Rect normalized(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Limits each coordinate on its own and does not reorder corners. On a map 100 wide, x from -3 to
// 120 becomes 0 to 99. A rectangle wholly off the map collapses onto the border tiles rather than
// becoming empty.
Rect clamped(Rect r)
{
    const MapViewRecord &v = map_view_record;
    r.x0 = std::clamp(r.x0, 0, v.map_width - 1);
    r.x1 = std::clamp(r.x1, 0, v.map_width - 1);
    r.y0 = std::clamp(r.y0, 0, v.map_height - 1);
    r.y1 = std::clamp(r.y1, 0, v.map_height - 1);
    return r;
}

// Gives 0 for a tile without a building id, so callers can compare the result with types without
// testing the grid first.
int32_t building_type_at(int32_t o)
{
    return building_grid[o] > 0 ? building_get(building_grid[o]).type : 0;
}

// An end tile of a road or canal drag: none of the forbidden bits, and the building bit only on a
// no-access building when allowed.
bool path_end_ok(int32_t x, int32_t y, bool building_allowed)
{
    if (!map_tile_in_rect(x, y))
        return false;
    int32_t o = map_grid_offset(x, y);
    uint32_t t = terrain_grid[o];
    if (t & PATH_END_FORBIDDEN)
        return false;
    // A building bit refuses the end unless the caller allows buildings here and the one on the
    // tile is of the no-access type.
    return !(t & TERRAIN_BUILDING) || (building_allowed && building_type_at(o) == BUILD_NO_ACCESS);
}

bool path_flood(int32_t x, int32_t y, int32_t mode)
{
    return editor_mode ? placement_path_flood_whole_map(x, y, mode) : placement_path_flood(x, y, mode);
}

// Restores the drag's start, then lays a road or canal along the placement path between the drag's ends;
// false when an end refuses the drag or no path starts (nothing laid). A canal may end on a no-access
// building at either end, a road only at its start.
bool lay_path(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t mode)
{
    // The restore comes before the end tests and the flood, so they judge the land as it was at
    // the drag's start and not the path laid by the previous preview step.
    undo_restore_terrain_and_canals();
    construction_tiles_placed = 0;
    bool canal = mode == PLACEMENT_PATH_CANAL;
    // The flood starts from the drag's start and runs only once both ends have passed. A refusal
    // leaves the tile count at 0 and the land restored.
    if (!path_end_ok(x0, y0, true) || !path_end_ok(x1, y1, canal) || !path_flood(x0, y0, mode))
        return false;
    placement_path_build(x0, y0, x1, y1, canal ? PLACEMENT_WALK_CANAL : PLACEMENT_WALK_ROAD);
    return true;
}

bool tile_is_playable(int32_t x, int32_t y)
{
    // The playable test works in coordinates offset by the map's start, so the local tile
    // coordinates are shifted first.
    return map_inside_playable(x + map_view_record.map_start_x, y + map_view_record.map_start_y);
}

// ---- clearing -------------------------------------------------------------------------------------

Rect clear_land_rect;
// The class the open confirmation asks about.
int32_t clear_land_asked;
// Buildings already counted by the running pass (count mode marks nothing on the buildings themselves).
uint8_t clear_counted[MAX_BUILDINGS];

// Types whose removal needs the player's consent under CLEAR_MONUMENTS. The dig's search and the
// removal both use this test, so a type added here is asked about and protected alike.
bool is_monument(int32_t type)
{
    return type == BUILD_PYRAMID || type == BUILD_OBELISK3x3 || type == BUILD_OBELISK5x5 ||
           type == BUILD_SPHINX || type == BUILD_SUN_TEMPLE || type == BUILD_MAUSOLEUM;
}

bool is_temple_complex(int32_t type)
{
    return (type >= BUILD_TEMP_OSIRIS_LARGE && type <= BUILD_TEMP_BAST_LARGE) || type == 97 ||
           (type >= BUILD_TEMP_LARGE5 && type <= BUILD_TEMP_LARGE9);
}

bool is_fort(int32_t type)
{
    return type == BUILD_FORT || type == BUILD_TRAINING_GROUND;
}

// Buildings that clearing passes over in both modes: they are neither marked nor counted in the
// preview, and no confirmation unlocks them.
bool never_cleared(int32_t type)
{
    return type == BUILD_NATIVE_HUT || type == BUILD_NATIVE_CHEIF || type == BUILD_NATIVE_FEILD ||
           type == BUILD_RUIN || type == BUILD_THINGAMABOB ||
           (type >= BUILD_MORTUARY_TEMPLE && type <= BUILD_VALLEY_TEMPLE);
}

void mark_cleared(int32_t id)
{
    Building &b = building_get(id);
    // The undo is told of the building before its state changes; keep this order. The building is
    // only flagged here, and its tiles stay on the map until the later sweep.
    construction_undo_remember(id);
    b.state = BUILDING_STATE_CLEARED;
    b.marked_for_removal = 1;
}

// Every part before and after the building in its chain, at most 144 steps each way.
template <typename Visit> void for_chain(int32_t id, Visit visit)
{
    // The building itself is not visited. The next link is read after the visit, so a visitor must
    // leave prev_part and next_part alone, and it must bear seeing a part twice if the links form
    // a loop.
    int32_t part = building_get(id).prev_part;
    for (int32_t steps = 0; steps < MAX_PART_STEPS && building_id_valid(part); steps++) {
        visit(part);
        part = building_get(part).prev_part;
    }
    part = building_get(id).next_part;
    for (int32_t steps = 0; steps < MAX_PART_STEPS && building_id_valid(part); steps++) {
        visit(part);
        part = building_get(part).next_part;
    }
}

// A cleared building gives up its storage record, repair queue and ferry queue at once.
void release_pools(Building &b)
{
    if (b.storage_record > 0 && b.storage_record < MAX_STORAGE_RECORDS)
        storage_records[b.storage_record].in_use = 0;
    // The id is worked out from the building's position in g_buildings, so the reference must be
    // to an element of that array and not to a copy.
    shipyard_repair_queue_free(static_cast<int32_t>(&b - g_buildings));
    if (b.ferry_queue > 0 && b.ferry_queue < FERRY_QUEUE_COUNT)
        ferry_queues[b.ferry_queue].reserved_0 = 0;
}

// Building tiles: count mode only counts (and marks the footprint for the preview); place mode removes.
void clear_building_tile(int32_t count_only, int32_t o, int32_t &count)
{
    int32_t id = building_grid[o];
    Building &b = building_get(id);
    // In place mode the state test also makes a large building count once: its first tile sets the
    // state to cleared, and its remaining tiles return here.
    if (never_cleared(b.type) || b.state == BUILDING_STATE_CLEARED)
        return;
    if (count_only) {
        // The mark goes on every tile of the footprint, but the count rises once per building. A
        // 3x3 building wholly inside the drag gets nine marks and adds 1.
        bitfields_grid[o] |= 0x40;
        if (clear_counted[id])
            return;
        clear_counted[id] = 1;
        count++;
        // Parts of the same chain are flagged as counted too, so a building made of several parts
        // adds 1 in total, as it does on removal.
        for_chain(id, [](int32_t part) { clear_counted[part] = 1; });
        return;
    }
    if (is_fort(b.type)) {
        if (clear_land_permission[CLEAR_FORTS] != 1)
            return;
        // Clearing a fort switches the undo off for the whole action.
        undo_possible = 0;
    }
    // Permission must be exactly 1: a refused class (-1) and one that was never asked about (0)
    // both leave the building standing.
    if (is_monument(b.type) && clear_land_permission[CLEAR_MONUMENTS] != 1)
        return;
    if (is_temple_complex(b.type) && clear_land_permission[CLEAR_TEMPLE_COMPLEXES] != 1)
        return;
    if (b.type == BUILD_PYRAMID) {
        pyramid_complex_clear(id);
        pyramid_entrance_release(id, 1);
    }
    release_pools(b);
    if (b.house_class != 0 && b.pop > 0) {
        // The people are turned out while pop still holds their number; it is zeroed afterwards so
        // that the same residents are not counted again.
        figure_create_homeless(b.owner, b.x, b.y, b.pop);
        b.pop = 0;
    }
    if (b.type == BUILD_LUMBER_MILL || b.type == BUILD_HUNTING_LODGE || b.type == BUILD_REED_FARM)
        b.shows = 0;
    count++;
    mark_cleared(id);
    sound_play_effect(SOUND_EFFECT_CLEARED);
    // Linked parts go with the tile that was hit, without adding to the count or playing the sound
    // again. The state test keeps a part from being handed to the undo twice.
    for_chain(id, [](int32_t part) {
        if (building_get(part).state != BUILDING_STATE_CLEARED)
            mark_cleared(part);
    });
}

// Strips the canal from one tile, then corrects the canal_water_grid values of its four
// neighbours. This also runs in the preview, where the next step's restore brings the canal back.
void clear_canal_tile(int32_t o)
{
    terrain_set(o, terrain_grid[o] & FOOTPRINT_GROUND_BITS);
    canal_water_grid[o] = 0;
    // Changes a neighbour only if it holds the expected value. The tile at o + 1 goes from 6 to 2,
    // but stays as it is when it holds 5. Cells outside the grid are skipped.
    auto adjust = [](int32_t n, uint8_t from, uint8_t to) {
        if (n >= 0 && n < MAP_GRID_CELLS && canal_water_grid[n] == from)
            canal_water_grid[n] = to;
    };
    adjust(o - MAP_GRID_SIZE, 5, 1);
    adjust(o + 1, 6, 2);
    adjust(o + MAP_GRID_SIZE, 5, 3);
    adjust(o - 1, 6, 4);
}

void clear_land_callback()
{
    // The clearing runs whatever the answer was: a refusal only spares the class asked about, and
    // the rest of the rectangle is still cleared and charged.
    clear_land_permission[clear_land_asked] = confirm_result ? 1 : -1;
    const Rect &r = clear_land_rect;
    construction_clear_land(0, r.x0, r.y0, r.x1, r.y1);
    construction_dig_finish();
}

} // namespace

void construction_build_road(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The preview lays the road in the terrain as well and stops here, before routing, so walkers'
    // routes don't follow a road that is still being dragged.
    if (!lay_path(x0, y0, x1, y1, PLACEMENT_PATH_ROAD) || count_only)
        return;
    // Ordered corners are needed because the updates start from the low corner. A drag from (10,
    // 4) to (3, 6) becomes (3, 4) to (10, 6), and the refresh below then starts at (3, 4) with
    // size 7.
    Rect r = normalized(x0, y0, x1, y1);
    map_routing_update_land(r.x0, r.y0, r.x1, r.y1, 1);
    map_routing_update_noncitizen(r.x0, r.y0, r.x1, r.y1);
    // The whole dragged rectangle, whichever way the drag went.
    map_tiles_update_around(r.x0, r.y0, std::max(r.x1 - r.x0, r.y1 - r.y0));
    screen_redraw_request = 1;
}

void construction_build_canal(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!lay_path(x0, y0, x1, y1, PLACEMENT_PATH_CANAL) || count_only)
        return;
    Rect r = normalized(x0, y0, x1, y1);
    // The region reaches one tile past the rectangle so that water tiles bordering it are
    // refreshed too.
    map_tiles_update_region_water(r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1, 1);
    map_routing_update_water(r.x0, r.y0, r.x1, r.y1);
    map_routing_update_land_all();
    map_routing_update_noncitizen(r.x0, r.y0, r.x1, r.y1);
    map_routing_update_walls_all();
    screen_redraw_request = 1;
}

void construction_build_wall(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                             uint32_t wall_bits)
{
    undo_restore_terrain_and_canals();
    construction_tiles_placed = 0;
    // Clamped but not yet ordered, so (c.x0, c.y0) is still the drag's start and the band stays
    // beside it. From (10, 10) to (20, 14) the end's y is cut to 11; dragging up to y 5 instead
    // cuts it to 9. With equal sides the x extent is cut.
    Rect c = clamped(Rect{x0, y0, x1, y1});
    // A straight band along the longer side, at most two tiles thick.
    if (std::abs(c.x1 - c.x0) > std::abs(c.y1 - c.y0))
        c.y1 = std::clamp(c.y1, c.y0 - 1, c.y0 + 1);
    else
        c.x1 = std::clamp(c.x1, c.x0 - 1, c.x0 + 1);
    // Ordering comes after the cut; done earlier, a drag up or left would anchor the band at its
    // far end.
    Rect band = normalized(c.x0, c.y0, c.x1, c.y1);
    for (int32_t y = band.y0; y <= band.y1; y++) {
        for (int32_t x = band.x0; x <= band.x1; x++) {
            int32_t o = map_grid_offset(x, y);
            // A blocked tile is skipped rather than ending the wall, so a band may come out with
            // gaps.
            if ((terrain_grid[o] & WALL_FORBIDDEN) || flood_tile_is_bank(o) || !tile_is_playable(x, y) ||
                construction_area_has_herd_points(x, y, x, y) || figure_grid[o] != 0)
                continue;
            map_tile_set_wall(x, y, 1, wall_bits);
        }
    }
    if (count_only)
        return;
    map_routing_update_land(band.x0, band.y0, band.x1, band.y1, 1);
    map_routing_update_noncitizen(band.x0, band.y0, band.x1, band.y1);
    map_routing_update_walls_all();
    screen_redraw_request = 1;
}

// Creates one 1x1 house per free tile. The preview touches only the 0x10 mark and the count, so
// unlike the builders that write terrain it needs no restore first.
void construction_build_house_plots(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    Rect r = clamped(normalized(x0, y0, x1, y1));
    construction_tiles_placed = 0;
    construction_undo_clear();
    bool plot_without_road = false;
    for (int32_t y = r.y0; y <= r.y1; y++) {
        for (int32_t x = r.x0; x <= r.x1; x++) {
            int32_t o = map_grid_offset(x, y);
            uint32_t t = terrain_grid[o];
            if ((t & TERRAIN_FLOODPLAIN) || flood_tile_is_bank(o) || (t & PLOT_IGNORED) ||
                figure_grid[o] != 0)
                continue;
            if (count_only) {
                bitfields_grid[o] |= 0x10;
                construction_tiles_placed++;
                continue;
            }
            int32_t id = building_create(current_city_index, BUILD_HOUSE1, x, y, 1, 0);
            construction_undo_remember(id);
            // When no building could be created, the tile is left unchanged and uncounted.
            if (id <= 0)
                continue;
            construction_tiles_placed++;
            map_building_tiles_add(id, x, y, 1, 1, sprite_group_first_image(GROUP_VACANT_PLOT),
                                   TERRAIN_BUILDING);
            // Looks for a road within two tiles of the plot. One plot without a road is enough for
            // the warning, which is shown once after the loop however many there are.
            if (!map_any_bit_around(x, y, 1, 2, TERRAIN_ROAD))
                plot_without_road = true;
        }
    }
    if (count_only)
        return;
    placement_advice_house_plots();
    if (plot_without_road)
        city_warning_show(WARNING_PLOTS_WITHOUT_ROAD);
    map_routing_update_land(r.x0, r.y0, r.x1, r.y1, 1);
    map_routing_update_noncitizen(r.x0, r.y0, r.x1, r.y1);
    screen_redraw_request = 1;
}

// The mode is ignored: preview and placement do the same work, and the restores at the top take
// back the previous step.
void construction_build_plaza(int32_t, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    undo_restore_terrain_and_canals();
    undo_restore_bitfields_and_edges();
    Rect r = clamped(normalized(x0, y0, x1, y1));
    construction_tiles_placed = 0;
    for (int32_t y = r.y0; y <= r.y1; y++) {
        for (int32_t x = r.x0; x <= r.x1; x++) {
            int32_t o = map_grid_offset(x, y);
            uint32_t t = terrain_grid[o];
            // Plazas go only on plain road: a tile also carrying water, a building or a canal, or
            // holding a building id, is passed over.
            if (!(t & TERRAIN_ROAD) || (t & (TERRAIN_WATER | TERRAIN_BUILDING | TERRAIN_CANAL)) ||
                building_grid[o] != 0)
                continue;
            // A road that already has the plaza bit 0x80 is not counted, so dragging over six
            // tiles of which two are plazas gives 4.
            if (!(bitfields_grid[o] & 0x80))
                construction_tiles_placed++;
            // Picture 0 means not yet chosen; map_tiles_update_plaza gives pictures only to plaza
            // tiles in that state.
            image_grid[o] = 0;
            bitfields_grid[o] = static_cast<uint8_t>((bitfields_grid[o] & 0xf0) | 0x80);
            edge_grid[o] |= 0x40;
        }
    }
    map_tiles_update_plaza(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1, 1);
}

void construction_build_park_area(int32_t, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    undo_restore_terrain_and_canals();
    undo_restore_bitfields_and_edges();
    Rect r = clamped(normalized(x0, y0, x1, y1));
    construction_tiles_placed = 0;
    for (int32_t y = r.y0; y <= r.y1; y++) {
        for (int32_t x = r.x0; x <= r.x1; x++) {
            int32_t o = map_grid_offset(x, y);
            if ((terrain_grid[o] & PARK_IGNORED) || flood_tile_is_bank(o) ||
                construction_area_has_herd_points(x, y, x, y))
                continue;
            construction_tiles_placed++;
            // Only the terrain bit is set here; the pictures follow from the update of all parks
            // after the loop.
            terrain_grid[o] |= TERRAIN_PARK;
        }
    }
    map_tiles_update_park_all();
}

// Returns 1 when the land was cleared at once, and 0 for a preview or while a confirmation is
// open. In the latter case the callback does the clearing and calls construction_dig_finish
// itself.
int32_t construction_dig(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (count_only) {
        construction_clear_land(1, x0, y0, x1, y1);
        return 0;
    }
    // Answers hold for one dig only; without the reset, consent given earlier would apply to the
    // next clearing.
    std::memset(clear_land_permission, 0, sizeof clear_land_permission);
    Rect r = clamped(normalized(x0, y0, x1, y1));
    bool found[CLEAR_CLASS_COUNT] = {};
    for (int32_t y = r.y0; y <= r.y1; y++) {
        for (int32_t x = r.x0; x <= r.x1; x++) {
            int32_t o = map_grid_offset(x, y);
            int32_t type = building_type_at(o);
            if (is_fort(type))
                found[CLEAR_FORTS] = true;
            else if (is_monument(type))
                found[CLEAR_MONUMENTS] = true;
            else if (is_temple_complex(type))
                found[CLEAR_TEMPLE_COMPLEXES] = true;
            else if ((terrain_grid[o] & TERRAIN_WATER) && bridge_grid[o] != 0 && building_grid[o] == 0)
                found[CLEAR_BRIDGES] = true;
        }
    }
    // Kept for the callback, which receives no arguments and needs the same corners once the
    // player has answered.
    clear_land_rect = Rect{x0, y0, x1, y1};
    static constexpr int32_t messages[CLEAR_CLASS_COUNT] = {CONFIRM_MONUMENTS, CONFIRM_TEMPLE_COMPLEXES,
                                                            CONFIRM_FORTS, CONFIRM_BRIDGES};
    // Asks about the first class found, in index order, and about no other. With a monument and a
    // fort in the rectangle, the question is about monuments, and the fort keeps permission 0 and
    // stays. The messages table is indexed by class, so its order must match the CLEAR_ constants.
    for (int32_t k = 0; k < CLEAR_CLASS_COUNT; k++) {
        if (!found[k])
            continue;
        clear_land_asked = k;
        confirm_popup_open(messages[k], clear_land_callback, 2);
        return 0;
    }
    construction_clear_land(0, x0, y0, x1, y1);
    return 1;
}

// Serves preview and removal. Plain terrain and canals are really stripped in both, relying on the
// restore at the start of the next call; buildings and bridges are only counted in the preview.
void construction_clear_land(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    construction_tiles_placed = 0;
    construction_undo_clear();
    undo_restore_terrain_and_canals();
    std::memset(clear_counted, 0, sizeof clear_counted);
    if (!count_only) {
        // The preview's marks go: the buildings now wait for the sweep as themselves.
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
            bitfields_grid[o] &= 0xaf;
    }
    Rect r = clamped(normalized(x0, y0, x1, y1));
    int32_t margin = 0;
    int32_t count = 0;
    for (int32_t y = r.y0; y <= r.y1; y++) {
        for (int32_t x = r.x0; x <= r.x1; x++) {
            int32_t o = map_grid_offset(x, y);
            uint32_t flags = terrain_grid[o] & PLOT_IGNORED;
            // One of these bits spares the whole tile, whatever else stands on it.
            if (flags & CLEAR_UNTOUCHED)
                continue;
            // Removing a building, road or canal widens the ground refresh below by five tiles on
            // each side: (10, 10) to (12, 12) becomes (5, 5) to (17, 17).
            if (!count_only && (flags & (TERRAIN_BUILDING | TERRAIN_ROAD | TERRAIN_CANAL)))
                margin = 5;
            if ((flags & TERRAIN_BUILDING) && building_grid[o] != 0) {
                clear_building_tile(count_only, o, count);
            } else if ((flags & TERRAIN_CANAL) && !(flags & TERRAIN_BUILDING)) {
                clear_canal_tile(o);
                count++;
            } else if (flags & TERRAIN_WATER) {
                // A bridge goes whole and counts its tiles once, in the preview as when it is removed.
                if (bridge_grid[o] == 0)
                    continue;
                if (count_only) {
                    if (!(bitfields_grid[o] & 0x40))
                        count += map_bridge_remove_at(o, 1);
                } else if (map_bridge_figures_on(o) > 0) {
                    // A bridge with figures on it stays even when its removal was confirmed.
                    city_warning_show(WARNING_FIGURE_ON_BRIDGE);
                } else if (clear_land_permission[CLEAR_BRIDGES] == 1) {
                    count += map_bridge_remove_at(o, 0);
                }
            } else if (flags) {
                terrain_set(o, terrain_grid[o] & FOOTPRINT_GROUND_BITS);
                edge_grid[o] |= 0x40;
                // Removal drops the plaza bit 0x80 along with the low four bits; the preview keeps
                // the bit.
                bitfields_grid[o] &= count_only ? 0xf0 : 0x70;
                count++;
            }
        }
    }
    construction_tiles_placed = count;
    int32_t w = r.x1 - r.x0 + 1;
    int32_t h = r.y1 - r.y0 + 1;
    // The road and wall refreshes take a square, so the longer side decides: a 4 by 2 drag gives
    // 6.
    int32_t square = std::max(w, h) + 2;
    map_tiles_update_region_ground(r.x0, r.y0, r.x1, r.y1, 0, 1);
    if (margin == 5)
        map_tiles_update_region_ground(r.x0 - 5, r.y0 - 5, r.x1 + 5, r.y1 + 5, 1, 1);
    map_tiles_update_region_meadow(r.x0, r.y0, r.x1, r.y1);
    map_tiles_update_region_reeds(r.x0, r.y0, r.x1, r.y1);
    map_tiles_update_region_floodplain(r.x0, r.y0, r.x1, r.y1);
    map_tiles_update_canals_between(r.x0, r.y0, r.x1, r.y1, 0);
    map_tiles_update_roads_square(r.x0, r.y0, square);
    map_tiles_update_region_rubble(r.x0, r.y0, r.x1, r.y1);
    map_tiles_update_park_all();
    map_tiles_update_plaza(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1, 1);
    road_venue_images_refresh_all();
    map_tiles_update_walls_area(r.x0, r.y0, square);
    map_tiles_update_region_water(r.x0, r.y0, r.x1, r.y1, 0);
    // The refreshes above run in both modes so that the preview shows the land as cleared. Routing
    // is left for the real removal.
    if (count_only)
        return;
    // One tile beyond the rectangle, because canals and roads just outside may have lost a
    // neighbour.
    map_tiles_update_region_canals(r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1);
    map_tiles_update_roads_in_area(r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1);
    map_routing_update_water_all();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
    screen_redraw_request = 1;
}

// Tests the other three tiles of the block whose first corner is grid_offset; the caller has
// already checked that corner. A suitable tile scores 1 and each fault takes 1 away, so the total
// is 3 only if all three suit. One tile that already has a picture scores 0 and brings the total
// to 2, which refuses the block.
bool plaza_block_2x2_free(int32_t grid_offset)
{
    int32_t score = 0;
    for (int32_t d : {1, MAP_GRID_SIZE, MAP_GRID_SIZE + 1}) {
        int32_t o = grid_offset + d;
        if (o < 0 || o >= MAP_GRID_CELLS)
            return false;
        uint32_t t = terrain_grid[o];
        if (t & TERRAIN_ROAD)
            score++;
        if (!(bitfields_grid[o] & 0x80))
            score--;
        if (t & TERRAIN_WATER)
            score--;
        if (t & TERRAIN_BUILDING)
            score--;
        if (t & TERRAIN_CANAL)
            score--;
        if (image_grid[o] != 0)
            score--;
    }
    return score == 3;
}

// Works in two passes: with reset, plaza pictures in the area are wiped, then plaza tiles without
// a picture receive one. Wiping everything first lets 2x2 blocks form anew after tiles were added
// or removed. Without reset, existing pictures stay.
void map_tiles_update_plaza(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t reset)
{
    Rect r = clamped(normalized(x0, y0, x1, y1));
    auto is_plaza_road = [](int32_t o) {
        return (terrain_grid[o] & TERRAIN_ROAD) && (bitfields_grid[o] & 0x80);
    };
    if (reset) {
        for (int32_t y = r.y0; y <= r.y1; y++)
            for (int32_t x = r.x0; x <= r.x1; x++) {
                int32_t o = map_grid_offset(x, y);
                // Plaza road under a no-access building keeps its picture, as it is not wiped
                // here.
                if (!is_plaza_road(o) || (building_grid[o] != 0 && building_type_at(o) == BUILD_NO_ACCESS))
                    continue;
                image_grid[o] = 0;
                bitfields_grid[o] &= 0xf0;
                edge_grid[o] |= 0x40;
            }
    }
    int32_t group = sprite_group_first_image(GROUP_PLAZA);
    for (int32_t y = r.y0; y <= r.y1; y++) {
        for (int32_t x = r.x0; x <= r.x1; x++) {
            int32_t o = map_grid_offset(x, y);
            if (!is_plaza_road(o) || image_grid[o] != 0)
                continue;
            if (plaza_block_2x2_free(o)) {
                // The choice between the two large pictures comes from random_grid and not from a
                // fresh roll, so laying the plazas again does not make them flicker. Building id 0
                // is passed because a plaza is not a building.
                map_building_tiles_add(0, x, y, 2, 2, group + 6 + (random_grid[o] & 1), TERRAIN_ROAD);
                continue;
            }
            // Single tiles follow a fixed pattern by the parity of x and y: (4, 6) takes the
            // group's first picture, (3, 5) the second, and (4, 5) or (3, 6) the third.
            int32_t odd = (x & 1) + (y & 1);
            image_grid[o] = group + (odd == 2 ? 1 : odd == 1 ? 2 : 0);
            edge_grid[o] |= 0x40;
        }
    }
}
