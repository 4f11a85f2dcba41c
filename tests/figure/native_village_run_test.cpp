// A native village as a map file carries it, through the whole game: a demo map with a chief's hut and
// three huts painted on open land is written by the map writer and started as a new game, whose set-up
// turns the pictures into buildings; then the game ticks run, and every hut's natives walk to the chief's
// hut and back home. A hut is no part of its chief's hut: one struck down leaves the chief's standing.
#include "app/game_tick.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "scenario/map_file.h"
#include "scenario/mission_start.h"
#include "sim/fire.h"
#include "sim/game_clock.h"
#include "sim/model_files.h"
#include "sim/terrain_buildings.h"
#include "tests/support/demo_mission.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{

constexpr const char *VILLAGE_MAP = "Native Village";
constexpr const char *VILLAGE_FILE = "maps\\Native Village.map";
constexpr int32_t VILLAGE_DAYS = 30;

struct Tile {
    int32_t x, y;
};

// The village's footprint: the chief's 2 x 2 hut at the origin and three huts around it, each with room.
constexpr Tile CHIEF_AT = {5, 4};
constexpr Tile HUTS_AT[] = {{0, 4}, {11, 5}, {5, 0}};
constexpr int32_t VILLAGE_W = 12, VILLAGE_H = 8;

// Distance from a tile to a building's footprint.
int32_t distance_to(const Building &b, int32_t x, int32_t y)
{
    const int32_t dx = x < b.x ? b.x - x : (x >= b.x + b.size ? x - (b.x + b.size - 1) : 0);
    const int32_t dy = y < b.y ? b.y - y : (y >= b.y + b.size ? y - (b.y + b.size - 1) : 0);
    return std::max(dx, dy);
}

// Open land: nothing on the tile but ground water or meadow, inside the map and clear of its edge.
bool open_land(int32_t x, int32_t y)
{
    const MapViewRecord &v = map_view_record;
    if (!map_tile_in_rect(x, y) || !map_inside_playable(x + v.map_start_x, y + v.map_start_y) ||
        map_in_edge_band(x + v.map_start_x, y + v.map_start_y, 4))
        return false;
    const int32_t o = map_grid_offset(x, y);
    return !(terrain_grid[o] & ~(TERRAIN_GROUNDWATER | TERRAIN_MEADOW)) && building_grid[o] == 0;
}

// The first corner (row by row) of a VILLAGE_W x VILLAGE_H block of open land; x = -1 when none.
Tile open_block()
{
    for (int32_t y = 0; y + VILLAGE_H <= map_view_record.map_height; y++) {
        for (int32_t x = 0; x + VILLAGE_W <= map_view_record.map_width; x++) {
            bool open = true;
            for (int32_t dy = 0; dy < VILLAGE_H && open; dy++)
                for (int32_t dx = 0; dx < VILLAGE_W && open; dx++)
                    open = open_land(x + dx, y + dy);
            if (open)
                return {x, y};
        }
    }
    return {-1, -1};
}

// A building tile as the map editor leaves a native building: the picture and the building bit.
void paint(int32_t x, int32_t y, int32_t image, int32_t size)
{
    for (int32_t dy = 0; dy < size; dy++) {
        for (int32_t dx = 0; dx < size; dx++) {
            const int32_t o = map_grid_offset(x + dx, y + dy);
            terrain_grid[o] |= TERRAIN_BUILDING;
            image_grid[o] = image;
        }
    }
}

// The demo tree's pictures are loaded: the map writer stores the native pictures by the ids they have.
class NativeVillageRun : public DemoMissionTest
{
  protected:
    void SetUp() override
    {
        DemoMissionTest::SetUp();
        sprite_manager_reset();
        ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
        ASSERT_TRUE(sprite_archives_load_remaining(sprite_startup_archive_names));
    }
    void TearDown() override
    {
        sprite_manager_reset();
        DemoMissionTest::TearDown();
    }
};

TEST_F(NativeVillageRun, NativesWalkFromEveryHutToTheChiefsHutAndBack)
{
    // The models as the program loads them at start-up: the natives' speed is the figure model's.
    ASSERT_EQ(figure_model_load(), 1);
    ASSERT_EQ(building_model_load(), 1);
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    const Tile at = open_block();
    ASSERT_GE(at.x, 0) << "open land for the village on " << demo_maps[0].name;
    const int32_t hut_picture = sprite_group_first_image(IMAGE_GROUP_NATIVE_HUT);
    ASSERT_GT(hut_picture, 0) << "the native pictures are loaded";
    paint(at.x + CHIEF_AT.x, at.y + CHIEF_AT.y, hut_picture + 2, 2);
    for (const Tile &h : HUTS_AT)
        paint(at.x + h.x, at.y + h.y, hut_picture + (h.x & 1), 1);
    ASSERT_EQ(map_file_write(VILLAGE_FILE), 0);

    // A new game on the written map: its set-up makes the village's buildings.
    ASSERT_EQ(mission_start(VILLAGE_MAP, 0), MISSION_STARTED);
    const int32_t chief = building_grid[map_grid_offset(at.x + CHIEF_AT.x, at.y + CHIEF_AT.y)];
    ASSERT_GT(chief, 0);
    ASSERT_EQ(g_buildings[chief].type, BUILD_NATIVE_CHEIF);
    std::vector<int32_t> huts;
    for (const Tile &h : HUTS_AT) {
        const int32_t id = building_grid[map_grid_offset(at.x + h.x, at.y + h.y)];
        ASSERT_GT(id, 0);
        ASSERT_EQ(g_buildings[id].type, BUILD_NATIVE_HUT);
        EXPECT_EQ(g_buildings[id].prev_part, 0) << "a hut is no part of its chief's hut";
        huts.push_back(id);
    }

    // Each native's walk: it reaches the chief's hut, then comes home and ends there.
    struct Walk {
        int32_t hut = 0;
        bool at_chief = false;
        uint8_t action = 0;
        int32_t x = 0, y = 0;
    };
    std::map<int32_t, Walk> walking;
    std::map<int32_t, int32_t> round_trips; // by hut
    int32_t natives_seen = 0;
    const Building &c = g_buildings[chief];
    for (int32_t t = 0; t < VILLAGE_DAYS * GAME_TICKS_PER_DAY; t++) {
        game_tick();
        for (auto it = walking.begin(); it != walking.end();) {
            const Figure &f = figure_array[it->first];
            if (f.state == FIGURE_STATE_ALIVE && f.type == FIG_BARBARIAN) {
                ++it;
                continue;
            }
            // Gone: a native home from the chief's hut ends beside its own hut.
            const Walk &w = it->second;
            const Building &hut = g_buildings[w.hut];
            if (w.at_chief && w.action == 9 && distance_to(hut, w.x, w.y) <= 1)
                round_trips[w.hut]++;
            it = walking.erase(it);
        }
        for (int32_t id = 1; id < MAX_FIGURES; id++) {
            const Figure &f = figure_array[id];
            if (f.state != FIGURE_STATE_ALIVE || f.type != FIG_BARBARIAN)
                continue;
            Walk &w = walking[id];
            if (!w.hut) {
                w.hut = f.home_building;
                natives_seen++;
            }
            w.at_chief = w.at_chief || (f.action_state == 9 && distance_to(c, f.tile_x, f.tile_y) <= 1);
            w.action = f.action_state;
            w.x = f.tile_x;
            w.y = f.tile_y;
        }
    }
    EXPECT_GE(natives_seen, 3) << "each hut sends its natives";
    for (int32_t hut : huts) {
        SCOPED_TRACE(hut);
        EXPECT_GE(round_trips[hut], 1) << "a native of the hut walked to the chief's hut and home again";
    }

    // A hut struck down is that hut alone, not its chief's hut.
    const Building &first = g_buildings[huts[0]];
    building_destroy_at_tile(first.x, first.y, first.grid_offset);
    EXPECT_NE(g_buildings[huts[0]].state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(g_buildings[chief].state, BUILDING_STATE_IN_USE);
}

} // namespace
