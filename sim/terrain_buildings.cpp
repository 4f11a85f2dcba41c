// The native villages a map file carries only as pictures: each native picture on a building tile without
// a building becomes its hut, chief's hut or field again, and every hut is linked to its nearest chief.
// A hut names its chief's hut in its sub-type, the field its walker spawning and its natives read; its part
// links stay 0, so that no walk along a building's parts takes a hut for a part of its chief's hut.
#include "sim/terrain_buildings.h"

#include "map/building_footprint.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/building_lifecycle.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Huts link to the nearest of at most this many chiefs.
constexpr int32_t MAX_CHIEFS = 499;
constexpr uint8_t NATIVE_SENTIMENT = 100;

// The native type a picture marks, from the pictures the map file was written with: the hut in either of
// its two looks, the chief's hut, the field in either of its two looks. 0 for any other picture.
int32_t native_type_of(int32_t image, bool *variant)
{
    const int32_t *images = scenario_record.terrain_building_images;
    *variant = false;
    if (image <= 0)
        return 0;
    if (image == images[0] || image == images[0] + 1)
        return BUILD_NATIVE_HUT;
    if (image == images[1])
        return BUILD_NATIVE_CHEIF;
    if (image == images[2] || image == images[2] + 1) {
        *variant = image == images[2] + 1;
        return BUILD_NATIVE_FEILD;
    }
    return 0;
}

void link_huts_to_chiefs(const int32_t *chiefs, int32_t chief_count)
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &hut = g_buildings[id];
        if (hut.state != BUILDING_STATE_IN_USE || hut.type != BUILD_NATIVE_HUT)
            continue;
        int32_t best = 0;
        int32_t best_distance = 0;
        for (int32_t k = 0; k < chief_count; k++) {
            const Building &chief = g_buildings[chiefs[k]];
            const int32_t d = std::max(std::abs(chief.x - hut.x), std::abs(chief.y - hut.y));
            if (!best || d < best_distance) {
                best = chiefs[k];
                best_distance = d;
            }
        }
        hut.sub_type = static_cast<int16_t>(best);
    }
}

bool is_chief(int32_t id)
{
    return id > 0 && id < MAX_BUILDINGS && g_buildings[id].state != BUILDING_STATE_FREE &&
           g_buildings[id].type == BUILD_NATIVE_CHEIF;
}

} // namespace

bool terrain_building_image_is_native(int32_t image)
{
    bool variant = false;
    return native_type_of(image, &variant) != 0;
}

void map_spawn_terrain_buildings()
{
    const MapViewRecord &v = map_view_record;
    int32_t chiefs[MAX_CHIEFS];
    int32_t chief_count = 0;
    bool chief_stored = false;
    for (int32_t y = 0; y < v.map_height; y++) {
        for (int32_t x = 0; x < v.map_width; x++) {
            if (!map_inside_playable(x + v.map_start_x, y + v.map_start_y))
                continue;
            const int32_t o = map_grid_offset(x, y);
            if (!(terrain_grid[o] & TERRAIN_BUILDING) || building_grid[o] != 0)
                continue;
            bool variant = false;
            const int32_t type = native_type_of(image_grid[o], &variant);
            if (!type) {
                // A building tile of no known building: the map's picture stays, the claim goes.
                terrain_grid[o] &= ~TERRAIN_BUILDING;
                bitfields_grid[o] &= 0xf0;
                continue;
            }
            const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
            if (!id)
                return;
            Building &b = g_buildings[id];
            b.state = BUILDING_STATE_IN_USE;
            // The footprint keeps the map's own picture; the chief's 2 x 2 claims its other tiles here.
            map_building_tiles_add(id, x, y, b.size, b.size, image_grid[o], TERRAIN_BUILDING);
            if (type == BUILD_NATIVE_FEILD) {
                b.inventory[0] = variant ? 1 : 0;
                continue;
            }
            b.sentiment = NATIVE_SENTIMENT;
            if (type == BUILD_NATIVE_CHEIF) {
                if (!chief_stored) {
                    CityRecord &c = city_current();
                    c.native_chief_x = static_cast<int16_t>(x);
                    c.native_chief_y = static_cast<int16_t>(y);
                    chief_stored = true;
                }
                if (chief_count < MAX_CHIEFS)
                    chiefs[chief_count++] = id;
            }
        }
    }
    link_huts_to_chiefs(chiefs, chief_count);
}

void native_huts_link_after_load()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &hut = g_buildings[id];
        if (hut.state == BUILDING_STATE_FREE || hut.type != BUILD_NATIVE_HUT || hut.sub_type > 0 ||
            !is_chief(hut.prev_part))
            continue;
        hut.sub_type = hut.prev_part;
        hut.prev_part = 0;
    }
}
