// Parts shared by the sun temple and the mausoleum: their chain, bare ground, bound workers and sandstone.
#include "monument/monument_site_parts.h"

#include "gfx/sprite_archive.h"
#include "map/construction_undo.h"
#include "map/terrain_images.h"
#include "monument/monument_jobs.h"
#include "monument/pyramid_pictures.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "sim/building_lifecycle.h"
#include "sim/storage_yard.h"

#include <algorithm>

namespace
{
// Action state given to a laborer sent to a storage yard for sandstone.
constexpr uint8_t LABORER_TO_YARD = 15;
// A single bit shared with a tile's terrain is enough to close the tile to a site.
constexpr uint32_t BLOCKING_TERRAIN = 0xFEFFD76Eu;

// Judges the figure by its present action alone. Id 0 means no figure and is never active.
bool alive_in(int32_t figure_id, std::initializer_list<int32_t> actions)
{
    const Figure *f = figure_get(figure_id);
    if (!figure_id || !f || f->state != FIGURE_STATE_ALIVE)
        return false;
    return std::find(actions.begin(), actions.end(), f->action_state) != actions.end();
}

// The same for a worker bound to a part: one waiting at or riding a ferry is judged by the action it will
// take up again.
bool working_in(int32_t figure_id, std::initializer_list<int32_t> actions)
{
    const Figure *f = figure_get(figure_id);
    if (!figure_id || !f || f->state != FIGURE_STATE_ALIVE)
        return false;
    // A carpenter in action 7 with saved action 10 is tested as 10 and so keeps his part during
    // the crossing.
    const int32_t action = f->action_state == 6 || f->action_state == 7 ? f->saved_action : f->action_state;
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}
} // namespace

// Lays parts 1 to count - 1 behind an existing main part, which is part 0. Every part must get the
// id right after the previous one: with main part 40 and count 4 they are 41, 42 and 43.
void monument_parts_chain(int32_t main_id, int32_t type, int32_t count,
                          const std::function<void(int32_t index, int32_t *x, int32_t *y)> &tile_of,
                          const std::function<void(int32_t id, int32_t index)> &setup)
{
    int32_t previous = main_id;
    for (int32_t i = 1; i < count; i++) {
        int32_t x = 0, y = 0;
        tile_of(i, &x, &y);
        const int32_t id = building_create(g_buildings[main_id].owner, type, x, y, 0, previous + 1);
        // A part with any other id is freed again and the chain ends at the last good part, whose
        // next_part is still 0. If 42 cannot be had, the chain is 40 and 41.
        if (id != previous + 1) {
            if (id > 0)
                g_buildings[id].state = BUILDING_STATE_FREE;
            break;
        }
        Building &part = g_buildings[id];
        part.prev_part = static_cast<int16_t>(previous);
        part.next_part = 0;
        part.sub_type = static_cast<int16_t>(i);
        g_buildings[previous].next_part = static_cast<int16_t>(id);
        // Called after the links and sub_type are set, so the callback may use them, and before
        // the part is remembered for undo.
        setup(id, i);
        construction_undo_remember(id);
        previous = id;
    }
}

// Marks the tile as part of the site and draws its ground. The terrain bit and the part id are
// written first because the passes below draw the tile according to them. With image 0 the ground
// from those passes stays.
void monument_part_ground_tile(int32_t part_id, int32_t x, int32_t y, int32_t image)
{
    const int32_t grid_offset = map_grid_offset(x, y);
    terrain_grid[grid_offset] |= TERRAIN_MONUMENT_SITE;
    building_grid[grid_offset] = static_cast<int16_t>(part_id);
    // The ground under the part drawn anew from no picture, by the passes that draw it over the whole map
    // at a load: they lay plain or meadow ground on a site tile as a tile of the part (the building bit),
    // and a site laid without them would gain that bit at the next load.
    image_grid[grid_offset] = 0;
    map_tiles_update_region_trees(x, y, x, y);
    map_tiles_update_region_buildings(x, y, x, y, 0, 1);
    map_tiles_update_region_meadow(x, y, x, y);
    bitfields_grid[grid_offset] &= static_cast<uint8_t>(~0x1F);
    edge_grid[grid_offset] |= 0x40;
    if (!image)
        return;
    const bool levelled = image == sprite_group_first_image(PYRAMID_GROUND_GROUP) + PYRAMID_PIC_LEVELLED;
    // Levelled ground has eight variants picked by the tile's random value: 13 & 7 gives the
    // picture 5 places after the first. Other pictures are used exactly as passed in.
    image_grid[grid_offset] = image + (levelled ? random_grid[grid_offset] & 7 : 0);
}

// Not a pure question: when the bound worker is gone, has another type or does something else, the
// binding is cleared and the part can take a new worker. The type check also catches an id that
// now belongs to a different figure.
bool monument_part_worker_active(int32_t part_id, std::initializer_list<int32_t> laborer_actions)
{
    Building &b = g_buildings[part_id];
    const int32_t id = b.monument_site.worker;
    const Figure *f = figure_get(id);
    bool active = false;
    if (id && f && f->state == FIGURE_STATE_ALIVE) {
        if (f->type == FIG_CARPENTER)
            active = working_in(id, {9, 10});
        else if (f->type == FIG_STONE_MASON)
            active = working_in(id, {9, 10, 11});
        else if (f->type == FIG_LABORER)
            active = working_in(id, laborer_actions);
    }
    if (!active)
        b.monument_site.worker = 0;
    return active;
}

// The worker must exist, as the figure is used without a test. Any earlier binding of the part is
// overwritten, so first make sure that its worker is no longer active.
void monument_part_send(int32_t part_id, int32_t worker_id, int32_t x, int32_t y, uint8_t action)
{
    Building &b = g_buildings[part_id];
    monument_job_send_worker(worker_id, x, y, b.grid_offset);
    Figure &f = *figure_get(worker_id);
    f.roam_counter = 0;
    // Set after the send so that this action stands, whatever the send itself wrote.
    f.action_state = action;
    b.monument_site.worker = worker_id;
}

// Searches in rising id order and returns the first part that accepts the worker, or 0.
int32_t monument_parts_find_with_work(int32_t type,
                                      bool (*find)(int32_t part_id, int32_t worker_id, bool bind),
                                      int32_t worker_id)
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        // The callback comes last because it binds: it must run only for a part of the right type
        // in use, and the worker is already taken when the id is returned.
        if (b.state == BUILDING_STATE_IN_USE && b.type == type && find(id, worker_id, true))
            return id;
    }
    return 0;
}

// Finds out whether the part's stone mason lacks a laborer to bring sandstone and, with bind set,
// sends this one. Without bind nothing is changed.
bool monument_sandstone_fetcher(int32_t part_id, int32_t laborer_id, bool bind,
                                std::initializer_list<int32_t> served_actions)
{
    const int32_t mason_id = g_buildings[part_id].monument_site.worker;
    Figure *mason = figure_get(mason_id);
    if (!mason_id || !mason || mason->type != FIG_STONE_MASON)
        return false;
    // Mason and laborer must name each other. A laborer who has since turned to another mason does
    // not count, even if his action is among the served ones.
    if (alive_in(mason->leader_figure, served_actions) &&
        figure_get(mason->leader_figure)->leader_figure == mason_id)
        return false;
    if (!bind)
        return true;
    Figure &f = *figure_get(laborer_id);
    const int32_t yard = storage_find_source(part_id, RESOURCE_SANDSTONE, true);
    if (!yard) {
        // With no yard to fetch from, the laborer is removed, yet the answer is true so that the
        // search ends here and does not offer him to further parts.
        f.state = FIGURE_STATE_DEAD;
        return true;
    }
    f.cart_kind = static_cast<uint8_t>(RESOURCE_SANDSTONE);
    f.destination_building = static_cast<int16_t>(yard);
    f.leader_figure = static_cast<int16_t>(mason_id);
    f.action_state = LABORER_TO_YARD;
    f.wait_ticks = 0;
    // Read straight after the yard search, because search_result_tile is shared and another search
    // in between could change it.
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
    mason->leader_figure = static_cast<int16_t>(laborer_id);
    return true;
}

// Tests the size by size square whose lowest x and y are given; one unfit tile refuses it.
bool monument_square_is_open(int32_t x, int32_t y, int32_t size)
{
    const MapViewRecord &v = map_view_record;
    for (int32_t ty = y; ty < y + size; ty++) {
        for (int32_t tx = x; tx < x + size; tx++) {
            // The bounds test stands first so that terrain_grid is not read for a tile outside the
            // map. The edge band is tested with the map start added, the other two with the plain
            // coordinates.
            if (!map_tile_in_rect(tx, ty) || map_in_edge_band(tx + v.map_start_x, ty + v.map_start_y, 3) ||
                (terrain_grid[map_grid_offset(tx, ty)] & BLOCKING_TERRAIN))
                return false;
        }
    }
    return true;
}
