// Monument work for the work camps' laborers: hauling a block to a block layer that waits for one, or
// preparing the ground of a pyramid site.
#include "monument/monument_labor.h"

#include "monument/mausoleum.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "sim/storage_yard.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Picks one task for a laborer by scanning the pyramids for the nearest site that needs ground
// work or has a block layer waiting. A block job sends the laborer to a storage yard first and
// links it with the layer; ground work sends it straight to the site. Sun temples and mausoleums
// are asked only when no pyramid offers work.
constexpr uint8_t LABORER_TO_YARD = 15;
constexpr uint8_t LABORER_TO_SITE = 17;

struct Job {
    // Starts at the largest value so that the first candidate always wins; part 0 means none was
    // found.
    int32_t distance = 0x7fffffff;
    int32_t part = 0;
    int32_t worker = 0; // a block layer waiting for a block, 0 for ground work
    int32_t resource = 0;
};

// A diagonal step counts as one: from (10, 10) to (13, 18) is 8.
int32_t chebyshev(const Figure &f, const Building &b)
{
    return std::max(std::abs(f.tile_x - b.x), std::abs(f.tile_y - b.y));
}

} // namespace

bool monument_laborer_assign(int32_t laborer_id)
{
    Figure *f = figure_get(laborer_id);
    if (!f)
        return false;
    Job best;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &m = g_buildings[id];
        if (m.state != BUILDING_STATE_IN_USE || m.type != BUILD_PYRAMID || m.sub_type != 0 ||
            m.prev_part != 0)
            continue;
        if (m.pyramid.stage >= PYRAMID_STAGE_SURVEYED) {
            int32_t x, y;
            // Only the existence of a tile matters; its coordinates are not used. The strict
            // comparison leaves ties with the lower building id.
            if (pyramid_prep_find_tile(id, &x, &y, true) && chebyshev(*f, m) < best.distance)
                best = {chebyshev(*f, m), id, 0, 0};
            continue;
        }
        if (m.pyramid.blocks_remaining <= 0)
            continue;
        const int32_t worker = pyramid_find_worker_awaiting_block(id, false);
        if (!worker)
            continue;
        // Distance is measured to the part the waiting layer is bound for, not to the main
        // building.
        const int32_t part = building_grid[figure_array[worker].destination_grid_offset];
        if (chebyshev(*f, g_buildings[part]) < best.distance)
            best = {chebyshev(*f, g_buildings[part]), part, worker, pyramid_block_resource(part)};
    }
    // No pyramid work: the ground of a sun temple or mausoleum.
    if (!best.part)
        return sun_temple_find_with_work(laborer_id) != 0 || mausoleum_find_with_work(laborer_id) != 0;
    if (best.worker) {
        // Looked up before any field is written, so without a source the laborer and the layer
        // stay unchanged; no other site is tried.
        const int32_t yard = storage_find_source(best.part, best.resource, true);
        if (!yard)
            return false;
        f->action_state = LABORER_TO_YARD;
        f->destination_building = static_cast<int16_t>(yard);
        // The yard's tile is read from the shared search result, so no other search may come in
        // between.
        f->destination_x = static_cast<int16_t>(search_result_tile.x);
        f->destination_y = static_cast<int16_t>(search_result_tile.y);
        f->cart_kind = static_cast<uint8_t>(best.resource);
        f->leader_figure = static_cast<int16_t>(best.worker);
        // The link is written at both ends, so laborer and layer can each find the other.
        figure_array[best.worker].leader_figure = static_cast<int16_t>(laborer_id);
        f->wait_ticks = 0;
        return true;
    }
    f->action_state = LABORER_TO_SITE;
    f->destination_building = static_cast<int16_t>(best.part);
    pyramid_worker_go_to_start_part(laborer_id, best.part);
    f->wait_ticks = 0;
    return true;
}
