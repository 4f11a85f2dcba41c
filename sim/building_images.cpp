// Pictures that follow the view orientation: after a quarter turn of the view or a load, each building
// whose picture depends on the orientation is put on the map again by its own set-up, then the pyramids
// and the mausoleums redraw their parts.
#include "sim/building_images.h"

#include "map/building_setup.h"
#include "map/construction_state.h"
#include "monument/monument_slots.h"
#include "monument/pyramid_site.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/god_types.h"

namespace
{

constexpr int32_t FIRST_STATUE = 41, LAST_STATUE = 43;
constexpr int32_t DOCK2 = 192;

bool picture_follows_view(int32_t type)
{
    if (type >= FIRST_STATUE && type <= LAST_STATUE)
        return true;
    if (type >= BUILD_SHRINE_FIRST && type <= BUILD_SHRINE_GOD9)
        return true;
    if ((type >= BUILD_TEMP_OSIRIS_LARGE && type <= BUILD_TEMP_BAST_LARGE) ||
        (type >= BUILD_TEMP_LARGE5 && type <= BUILD_TEMP_LARGE9))
        return true;
    switch (type) {
    case BUILD_MUSICIAN:
    case BUILD_JUGGLER:
    case BUILD_DANCER:
    case BUILD_FESTIVAL:
    case BUILD_SHIPYARD:
    case BUILD_DOCK:
    case DOCK2:
    case BUILD_FISHING_WHARF:
    case BUILD_TRANSPORT_WHARF:
    case BUILD_WARSHIP_WHARF:
    case BUILD_FERRY:
    case BUILD_WATERLIFT:
    case BUILD_STONE_GATEHOUSE:
    case BUILD_LARGE_STONE_GATEHOUSE:
    case BUILD_SPHINX:
    case BUILD_THINGAMABOB:
    case BUILD_MORTUARY_TEMPLE:
    case BUILD_CAUSEWAY:
    case BUILD_VALLEY_TEMPLE:
        return true;
    default:
        return false;
    }
}

} // namespace

void building_images_refresh_all()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        // A record on its way out has left the map already; only standing buildings are redrawn, or a
        // removed one would come back.
        if (b.state != BUILDING_STATE_IN_USE && b.state != BUILDING_STATE_CREATED)
            continue;
        if (b.type == BUILD_MAUSOLEUM) {
            // The main part redraws every part of its mausoleum.
            if (b.prev_part == 0)
                mausoleum_images_refresh(id);
            continue;
        }
        if (!picture_follows_view(b.type))
            continue;
        placement_size = building_properties_get(b.type).size;
        building_map_setup(current_city_index, b.type, id, b.x, b.y, placement_size, 0);
    }
    pyramid_images_refresh_all();
}
