// A small city for the city view's tests, screenshots and benchmark, placed directly in the records and
// grids around the centre of a map of a size class: a river with open water, flood-plain banks and reeds,
// meadow, trees, rock and dunes, roads with a bridge and a canal, houses, storage, workshops, a temple, a
// farm, a fort, a water lift and a dock, and walkers on the roads.
//
// The terrain is one step (city_scene_terrain) so that a test can start from a demo map file instead and
// go on with the buildings and walkers; everything else only needs the map's size and the sprite archives.
#pragma once

#include "cityview/camera.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_store.h"
#include "gfx/anim_counters.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "map/view_rotation.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/goods_lists.h"
#include "shell/display_state.h"
#include "sim/building_lifecycle.h"
#include "tests/map/map_fixture.h"
#include "tools/demo_city_pictures.h"
#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes the demo archives into folder/data and loads the sixteen start-up archives from the working
// folder (which must be folder).
inline bool city_scene_load_sprites(const std::string &folder)
{
    sprite_manager_reset();
    if (demo_sprite_archives_write_all(folder) != 0)
        return false;
    return sprite_archive_load_next(sprite_startup_archive_names) &&
           sprite_archives_load_remaining(sprite_startup_archive_names);
}

struct CityScene {
    int32_t centre_x = 0; // map coordinates of the scene's middle
    int32_t centre_y = 0;
    int32_t granary = 0;
    int32_t storage_yard = 0;
    int32_t brewery = 0;
    int32_t removed_house = 0;
    int32_t sick_house = 0;
    std::vector<int32_t> figures;
};

inline CityScene &city_scene()
{
    static CityScene scene;
    return scene;
}

namespace city_scene_detail
{

// Terrain on which nothing may be built (every bit but ground water, meadow, reach marks, flood plain).
constexpr uint32_t TERRAIN_NOT_PLAIN_GROUND = 0xEEFED77F;

inline void terrain_rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t bits)
{
    for (int32_t y = y0; y <= y1; y++)
        for (int32_t x = x0; x <= x1; x++)
            if (map_tile_in_rect(x, y) && !(terrain_grid[map_grid_offset(x, y)] & TERRAIN_OFFMAP))
                terrain_grid[map_grid_offset(x, y)] |= bits;
}

inline int32_t picture(int32_t group, int32_t offset = 0)
{
    return sprite_group_first_image(group) + offset;
}

// A building record in use with its footprint on the map; the first free id.
inline int32_t add_building(int32_t type, int32_t x, int32_t y, int32_t size, int32_t image)
{
    int32_t id = highest_building_id + 1;
    Building &b = building_get(id);
    b = Building{};
    b.state = BUILDING_STATE_IN_USE;
    b.owner = 1;
    b.type = static_cast<int16_t>(type);
    b.size = static_cast<uint8_t>(size);
    b.x = static_cast<int16_t>(x);
    b.y = static_cast<int16_t>(y);
    b.grid_offset = map_grid_offset(x, y);
    b.employees = 10;
    b.house_class = building_type_is_house(type) ? 1 : 0;
    highest_building_id = id;
    map_building_tiles_add(id, x, y, size, size, image, TERRAIN_BUILDING);
    return id;
}

// Facing of a figure relative to the view, as the figure code chooses its sprite.
inline int32_t relative_facing(const Figure &f)
{
    int32_t d = f.direction < 8 ? f.direction : 0;
    return ((d - map_view_record.orientation) % 8 + 8) % 8;
}

inline void figure_picture(Figure &f)
{
    static const int8_t cart_offsets[8][2] = {{13, -7}, {18, -1},  {12, 7},   {0, 11},
                                              {-13, 6}, {-18, -1}, {-13, -7}, {0, -12}};
    int32_t group = 0;
    for (const DemoWalkerGroup &w : demo_walker_groups())
        if (w.figure_type == f.type)
            group = w.group;
    const int32_t facing = relative_facing(f);
    f.image_id = picture(group, f.anim_frame * 8 + facing);
    if (f.type == FIG_CART) {
        f.cart_image_id = picture(DEMO_CART_GROUP_EMPTY + f.resource, facing);
        f.draw_offset_x = cart_offsets[facing][0];
        f.draw_offset_y = cart_offsets[facing][1];
    }
}

} // namespace city_scene_detail

// Every terrain picture chosen again, in the order of the whole-map recompute (the view's turns need it).
inline void city_scene_terrain_images()
{
    const int32_t x1 = map_view_record.map_width - 1, y1 = map_view_record.map_height - 1;
    map_tiles_update_region_rock(0, 0, x1, y1);
    map_tiles_update_rock_all();
    map_tiles_update_region_trees(0, 0, x1, y1);
    map_tiles_update_park_all();
    map_tiles_update_region_ground(0, 0, x1, y1, 0, 0);
    map_tiles_update_region_floodplain(0, 0, x1, y1);
    map_tiles_update_region_meadow(0, 0, x1, y1);
    map_tiles_update_region_reeds(0, 0, x1, y1);
    map_tiles_update_dunes_all();
    map_tiles_update_region_floodplain(0, 0, x1, y1);
    map_tiles_update_region_water(0, 0, x1, y1, 1);
    map_tiles_update_region_rubble(0, 0, x1, y1);
    map_tiles_update_all_roads();
    map_tiles_update_walls_all();
    map_tiles_update_canals_between(0, 0, x1, y1, 0);
}

// Terrain of the scene on a fresh map of the size class, with every terrain picture chosen.
inline void city_scene_terrain(int32_t size_class)
{
    using namespace city_scene_detail;
    map_fixture_new(size_class);
    CityScene &s = city_scene();
    s = CityScene{};
    const int32_t cx = map_view_record.map_width / 2, cy = map_view_record.map_height / 2;
    s.centre_x = cx;
    s.centre_y = cy;
    const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
    terrain_rect(cx + 8, 0, cx + 12, h - 1, TERRAIN_WATER);
    terrain_rect(cx + 5, 0, cx + 7, h - 1, TERRAIN_FLOODPLAIN);
    terrain_rect(cx + 13, 0, cx + 15, h - 1, TERRAIN_FLOODPLAIN);
    terrain_rect(cx + 13, cy - 9, cx + 14, cy - 4, TERRAIN_REEDS);
    terrain_rect(cx - 17, cy - 12, cx - 13, cy - 7, TERRAIN_TREES);
    terrain_rect(cx - 17, cy + 7, cx - 13, cy + 12, TERRAIN_MEADOW);
    terrain_rect(cx - 6, cy + 8, cx - 2, cy + 11, TERRAIN_ROCK);
    terrain_rect(cx + 16, cy + 3, cx + 20, cy + 8, TERRAIN_DUNES);
    // Roads: a main street across the river (a bridge over the water) and a ring of side streets.
    terrain_rect(0, cy, w - 1, cy, TERRAIN_ROAD);
    terrain_rect(cx - 1, cy - 12, cx - 1, cy + 12, TERRAIN_ROAD);
    terrain_rect(cx - 12, cy - 6, cx + 4, cy - 6, TERRAIN_ROAD);
    terrain_rect(cx - 12, cy + 6, cx + 4, cy + 6, TERRAIN_ROAD);
    terrain_rect(cx - 12, cy - 6, cx - 12, cy + 6, TERRAIN_ROAD);
    for (int32_t x = cx + 8; x <= cx + 12; x++)
        bridge_grid[map_grid_offset(x, cy)] = static_cast<uint8_t>(x == cx + 8 ? 1 : x == cx + 12 ? 3 : 2);
    // A canal from the river over the west bank.
    terrain_rect(cx + 3, cy + 5, cx + 7, cy + 5, TERRAIN_CANAL);
    city_scene_terrain_images();
}

// Houses, storage, workshops, a temple, a farm, a fort, a water lift and a dock around the centre; a house
// is being removed and one is struck by disease.
inline void city_scene_buildings()
{
    using namespace city_scene_detail;
    CityScene &s = city_scene();
    const int32_t cx = s.centre_x, cy = s.centre_y;
    building_clear_all();
    // North-west block: houses of several levels, a temple, small services.
    for (int32_t i = 0; i < 5; i++) {
        const int32_t id = add_building(BUILD_HOUSE1 + 2 * i, cx - 11 + i, cy - 5, 1, picture(295 + i));
        building_get(id).subtype = static_cast<int16_t>(2 * i);
    }
    s.sick_house = add_building(BUILD_HOUSE5, cx - 6, cy - 5, 1, picture(297));
    building_get(s.sick_house).disease_struck = 1;
    s.removed_house = add_building(BUILD_HOUSE11, cx - 11, cy - 3, 2, picture(300));
    building_get(s.removed_house).marked_for_removal = 1;
    add_building(BUILD_HOUSE15, cx - 8, cy - 4, 3, picture(302));
    add_building(BUILD_TEMP_RA_SMALL, cx - 5, cy - 4, 3, picture(288));
    add_building(BUILD_SHRINE_GOD1, cx - 2, cy - 5, 1, picture(341));
    add_building(BUILD_WELL, cx - 11, cy - 1, 1, picture(292));
    add_building(BUILD_FIREHOUSE, cx - 10, cy - 1, 1, picture(347));
    add_building(BUILD_DENTIST, cx - 9, cy - 1, 1, picture(336));
    // North-east block: the granary with its food piles, a water lift on the bank.
    s.granary = add_building(BUILD_GRANARY, cx, cy - 5, 4, picture(368));
    Building &granary = building_get(s.granary);
    const int16_t stocks[9] = {0, 601, 1200, 2400, 300, 3200, 0, 0, 0};
    for (int32_t k = 0; k < 9; k++)
        granary.granary.stock[k] = stocks[k];
    foods_list_count = 5;
    for (int32_t k = 0; k < 5; k++)
        foods_list[k] = k + 1;
    const int32_t lift = add_building(BUILD_WATERLIFT, cx + 6, cy - 5, 2, picture(547, 1));
    building_get(lift).water_sup = 1;
    // North of the ring: market, storage yard (its main building and eight spaces), entertainment.
    add_building(BUILD_MARKET, cx - 4, cy - 9, 2, picture(291));
    s.storage_yard = add_building(BUILD_WAREHOUSE, cx, cy - 10, 1, picture(351));
    for (int32_t k = 1; k < 9; k++) {
        const int32_t image = k % 3 == 0 ? picture(352) : picture(353, (k - 1) * 4 + k % 4);
        add_building(73, cx + k % 3, cy - 10 + k / 3, 1, image);
    }
    add_building(BUILD_SENET_HOUSE, cx - 11, cy - 11, 4, picture(286));
    // South-west block: workshops with their input piles, a farm and a fort with its banner.
    s.brewery = add_building(BUILD_BREWERY, cx - 11, cy + 1, 2, picture(385));
    building_get(s.brewery).goods = 500;
    const int32_t pottery = add_building(BUILD_POTTERY_WORKSHOP, cx - 9, cy + 1, 2, picture(394));
    building_get(pottery).goods = 150;
    const int32_t school = add_building(BUILD_SCHOOL, cx - 7, cy + 1, 2, picture(311));
    building_get(school).goods = 250;
    const int32_t lumber = add_building(BUILD_LUMBER_MILL, cx - 5, cy + 1, 2, picture(334));
    building_get(lumber).goods = 400;
    add_building(BUILD_QUARRY, cx - 3, cy + 1, 2, picture(456));
    add_building(BUILD_BARLEY_FARM, cx - 11, cy + 3, 3, picture(494));
    const int32_t fort = add_building(BUILD_FORT, cx - 7, cy + 3, 3, picture(335));
    building_get(fort).subtype = 13;
    // South-east block, the far bank: a library, a dock facing the river, a military academy.
    add_building(BUILD_LIBRARY, cx, cy + 1, 3, picture(312));
    add_building(BUILD_DOCK, cx + 13, cy + 2, 3, picture(546, 3));
    add_building(BUILD_MILITARY_ACADEMY, cx + 16, cy - 5, 4, picture(442));
}

// Fills the free dry land within radius tiles of the centre with houses of the first levels: the
// busiest view the scene can give.
inline void city_scene_crowd(int32_t radius)
{
    using namespace city_scene_detail;
    const CityScene &s = city_scene();
    constexpr uint32_t taken = TERRAIN_NOT_PLAIN_GROUND;
    for (int32_t y = s.centre_y - radius; y <= s.centre_y + radius; y++)
        for (int32_t x = s.centre_x - radius; x <= s.centre_x + radius; x++) {
            if (!map_tile_in_rect(x, y))
                continue;
            const int32_t o = map_grid_offset(x, y);
            if ((terrain_grid[o] & taken) || building_grid[o] != 0 ||
                highest_building_id + 1 >= MAX_BUILDINGS)
                continue;
            const int32_t level = (x + 3 * y) % 6;
            add_building(BUILD_HOUSE1 + level, x, y, 1, picture(295 + level / 2, (x + y) & 1));
        }
}

// count walkers along the streets, of every type the demo pictures show, going every way at every
// progress; the first is a cart pusher with a load of goods.
inline void city_scene_figures(int32_t count)
{
    using namespace city_scene_detail;
    CityScene &s = city_scene();
    figures_clear_all();
    s.figures.clear();
    const std::vector<DemoWalkerGroup> &walkers = demo_walker_groups();
    struct Street {
        int32_t x0, y0, dx, dy, length;
    };
    const int32_t cx = s.centre_x, cy = s.centre_y;
    const Street streets[] = {
        {cx - 16, cy, 1, 0, 36},     {cx - 1, cy - 12, 0, 1, 25}, {cx - 12, cy - 6, 1, 0, 17},
        {cx - 12, cy + 6, 1, 0, 17}, {cx - 12, cy - 6, 0, 1, 13},
    };
    for (int32_t i = 0; i < count && i + 1 < MAX_FIGURES; i++) {
        const Street &st = streets[i % std::size(streets)];
        const int32_t along = (i * 7 / static_cast<int32_t>(std::size(streets))) % st.length;
        const int32_t x = st.x0 + st.dx * along, y = st.y0 + st.dy * along;
        if (!map_tile_in_rect(x, y))
            continue;
        const int32_t id = i + 1;
        Figure &f = *figure_get(id);
        f = Figure{};
        f.state = FIGURE_STATE_ALIVE;
        f.type = static_cast<uint8_t>(i == 0 ? FIG_CART : walkers[i % walkers.size()].figure_type);
        f.resource = static_cast<uint8_t>(1 + i % 8);
        f.tile_x = static_cast<int16_t>(x);
        f.tile_y = static_cast<int16_t>(y);
        f.grid_offset = map_grid_offset(x, y);
        // Along the street one way or back, at every progress.
        const int32_t forward = st.dx ? 2 : 4;
        f.direction = static_cast<uint8_t>((i / 2) % 2 ? forward : (forward + 4) % 8);
        f.previous_direction = f.direction;
        f.tile_progress = static_cast<uint8_t>(i % 16);
        f.anim_frame = static_cast<uint8_t>(i % DEMO_WALKER_FRAMES);
        figure_picture(f);
        figure_tile_list_add(id);
        s.figures.push_back(id);
    }
}

// The figure code picks sprites by the view orientation; the scene's walkers stand still, so their
// pictures are chosen again after a turn.
inline void city_scene_refresh_figure_images()
{
    for (int32_t id : city_scene().figures)
        city_scene_detail::figure_picture(*figure_get(id));
}

// Lays the view out for a screen width, turns it to the orientation and centres the camera on the scene.
inline void city_scene_view(int32_t screen_width, int32_t orientation)
{
    const int32_t saved_width = display_state.width;
    display_state.width = screen_width;
    city_view_layout_panel_collapsed();
    display_state.width = saved_width;
    while (view_orientation != orientation) {
        city_view_orientation_next();
        map_view_record.orientation = view_orientation;
        view_rotation_direction = 0;
        map_view_rotate_quarter();
        city_scene_terrain_images();
    }
    city_view_build_tile_table(view_orientation);
    camera_bounds_compute();
    city_scene_refresh_figure_images();
    city_view_go_to(map_grid_offset(city_scene().centre_x, city_scene().centre_y));
    camera_clamp();
}

// The whole scene: terrain, buildings and count walkers on the largest or a smaller map.
inline void city_scene_build(int32_t size_class, int32_t walkers)
{
    // What the view draws besides the scene starts as in a fresh game, whatever an earlier test left:
    // no overlay, no building being placed, the first climate, the animations at their start.
    overlay_id = 0;
    construction_type = 0;
    construction_in_progress = 0;
    construction_tile = ConstructionTile{};
    preview_cost = 0;
    scenario_record.climate = 0;
    anim_counters_reset();
    view_orientation = 0;
    city_scene_terrain(size_class);
    city_scene_buildings();
    city_scene_figures(walkers);
    city_view_build_tile_table(0);
    camera_bounds_compute();
}
