// A 56 x 56 map for the construction tests: the terrain fixture's recognisable pictures, a player city
// with money, no herd points, and a clean construction state and undo store.
#pragma once

#include "map/build_menu.h"
#include "map/construction.h"
#include "map/construction_drag.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/map_routing.h"
#include "map/map_spans.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/city_warning.h"
#include "terrain_fixture.h"
#include "tests/support/goods_town.h"
#include "tests/support/player_construction.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// A tile in the middle of the 56 x 56 diamond.
constexpr int32_t MID_X = 28;
constexpr int32_t MID_Y = 28;
constexpr int32_t START_TREASURY = 100000;

class ConstructionTest : public TerrainMapTest
{
  public:
    void SetUp() override
    {
        TerrainMapTest::SetUp();
        std::memset(static_cast<void *>(g_city_records), 0, sizeof(g_city_records));
        current_city_index = CITY_PLAYER;
        city_current().treasury = START_TREASURY;
        city_current().festival_square_x = -1;
        city_current().festival_square_y = -1;
        std::memset(static_cast<void *>(&scenario_record), 0, sizeof(scenario_record));
        for (int32_t k = 0; k < 4; k++) {
            scenario_record.predator_points_x[k] = scenario_record.predator_points_y[k] = -1;
            scenario_record.prey_points_x[k] = scenario_record.prey_points_y[k] = -1;
        }
        std::memset(building_count_by_type, 0, sizeof(building_count_by_type));
        construction_warship_wharf_count = 0;
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        map_routing_update_water_all();
        map_routing_update_walls_all();
        formation_legion_count = 0;
        settings_record.paused = 0;
        settings_record.warnings_enabled = 1;
        city_warning_layout_reset();
        editor_mode = 0;
        debug_free_build = 0;
        construction_type = 0;
        construction_tile = ConstructionTile{};
        construction_tile_locked = 0;
        construction_in_progress = 0;
        construction_rotation = 0;
        construction_needs_clear();
        construction_cost = 0;
        preview_cost = 0;
        ferry_pairing_state = FERRY_PAIRING_NONE;
        ferry_first_landing = 0;
        ferry_site_ok = 0;
        ferry_click_taken = 0;
        undo_possible = undo_armed = undo_lifetime = undo_cost = undo_count = undo_type = 0;
        std::memset(undo_building_ids, 0, sizeof(undo_building_ids));
        std::memset(undo_goods_taken, 0, sizeof(undo_goods_taken));
        for (int32_t t = 0; t < BUILDING_MODEL_ROWS; t++)
            g_building_models[t].cost = 10 + t;
    }
    void TearDown() override
    {
        city_warning_layout_reset();
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
        highest_building_id = 0;
        undo_possible = undo_armed = undo_count = 0;
        construction_type = 0;
        // A case that turned the editor or free building on must not leave it on for the next suite.
        editor_mode = 0;
        debug_free_build = 0;
        ferry_pairing_state = FERRY_PAIRING_NONE;
        TerrainMapTest::TearDown();
    }

    // Working storage yards west of the middle, accepting r, holding `amount` of it (3200 a yard): as many
    // yards as that takes, at least one.
    static void yards_holding(int32_t r, int32_t amount)
    {
        for (int32_t k = 0; k == 0 || amount > 0; k++) {
            const int32_t yard = goods_town_storage_yard(6 + 4 * k, 26);
            ASSERT_NE(yard, 0);
            Building &b = g_buildings[yard];
            b.employees = 10;
            b.storage_flag = 1;
            b.rome = 1;
            StorageRecord &s = *storage_record_get(b.storage_record);
            s.mode[r] = STORAGE_ACCEPT;
            s.accept_limit[r] = s.get_limit[r] = STORAGE_YARD_CAPACITY;
            const int32_t put = std::min(amount, STORAGE_YARD_CAPACITY);
            ASSERT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, r, put), put);
            amount -= put;
        }
    }
    // Units of r over the city's storage yards.
    static int32_t yards_total(int32_t r)
    {
        int32_t total = 0;
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == BUILD_WAREHOUSE)
                total += storage_yard_amount(id, r);
        return total;
    }

    // The warnings on screen, in the order shown.
    static std::vector<int32_t> warnings()
    {
        std::vector<int32_t> ids;
        for (const CityWarningSlot &slot : city_warning_slot)
            if (slot.in_use)
                ids.push_back(slot.id);
        return ids;
    }
    // What the city has been charged for construction this year (undo hands it back).
    static int32_t charged()
    {
        return city_current().construction_this_year;
    }
    int32_t buildings_in_use() const
    {
        int32_t n = 0;
        for (const Building &b : g_buildings)
            n += b.state != BUILDING_STATE_FREE;
        return n;
    }
    // A building of the type in use at (x, y) with its footprint on the map.
    static int32_t put(int32_t type, int32_t x, int32_t y, int32_t size = 1)
    {
        int32_t id = ++highest_building_id;
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.size = static_cast<uint8_t>(size);
        b.owner = CITY_PLAYER;
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.grid_offset = at(x, y);
        for (int32_t dy = 0; dy < size; dy++)
            for (int32_t dx = 0; dx < size; dx++) {
                building_grid[at(x + dx, y + dy)] = static_cast<int16_t>(id);
                terrain_grid[at(x + dx, y + dy)] |= TERRAIN_BUILDING;
            }
        return id;
    }
    // A living enemy soldier standing at (x, y).
    static void enemy_at(int32_t x, int32_t y)
    {
        Figure &f = figure_array[1];
        f.state = FIGURE_STATE_ALIVE;
        f.type = FIG_ENEMY_MISS;
        f.tile_x = static_cast<int16_t>(x);
        f.tile_y = static_cast<int16_t>(y);
    }
    static void set_terrain(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t terrain)
    {
        for (int32_t y = y0; y <= y1; y++)
            for (int32_t x = x0; x <= x1; x++)
                terrain_grid[at(x, y)] = terrain;
    }
    // Open water from row y down to the bottom of the playable area.
    static void river_from_row(int32_t y)
    {
        for (int32_t row = y; row < 56; row++)
            for (int32_t x = 0; x < 56; x++)
                if (!(terrain_grid[at(x, row)] & TERRAIN_OFFMAP))
                    terrain_grid[at(x, row)] = TERRAIN_WATER | TERRAIN_OPEN_WATER;
    }

    // Every byte of the grids a construction may touch, to compare a map before and after.
    struct Snapshot {
        std::vector<uint32_t> terrain;
        std::vector<int32_t> image;
        std::vector<int16_t> building;
        std::vector<uint8_t> edge, bitfields, canal, bridge;
        bool operator==(const Snapshot &) const = default;
    };
    // Preview marks (bitfields 0x10 and 0x40) are left out unless asked for.
    static Snapshot snapshot(bool with_marks = false)
    {
        Snapshot s;
        s.terrain.assign(terrain_grid, terrain_grid + MAP_GRID_CELLS);
        s.image.assign(image_grid, image_grid + MAP_GRID_CELLS);
        s.building.assign(building_grid, building_grid + MAP_GRID_CELLS);
        s.edge.assign(edge_grid, edge_grid + MAP_GRID_CELLS);
        s.bitfields.assign(bitfields_grid, bitfields_grid + MAP_GRID_CELLS);
        if (!with_marks)
            for (uint8_t &b : s.bitfields)
                b &= 0xaf;
        s.canal.assign(canal_water_grid, canal_water_grid + MAP_GRID_CELLS);
        s.bridge.assign(bridge_grid, bridge_grid + MAP_GRID_CELLS);
        return s;
    }
    // The cells where two snapshots differ.
    static std::vector<int32_t> changed_cells(const Snapshot &a, const Snapshot &b)
    {
        std::vector<int32_t> out;
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
            if (a.terrain[o] != b.terrain[o] || a.image[o] != b.image[o] || a.building[o] != b.building[o] ||
                a.edge[o] != b.edge[o] || a.bitfields[o] != b.bitfields[o] || a.canal[o] != b.canal[o] ||
                a.bridge[o] != b.bridge[o])
                out.push_back(o);
        return out;
    }

    // Mouse down as the input does it: the drag starts at (x0, y0) with a backup for undo.
    static void begin_drag(int32_t type, int32_t x0, int32_t y0)
    {
        construction_type = type;
        construction_drag_start_x = x0;
        construction_drag_start_y = y0;
        construction_in_progress = 1;
        construction_undo_backup();
    }
    // Preview at the drag end, then release.
    static void drag_and_place(int32_t type, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        player_construction_drag_and_place(type, x0, y0, x1, y1);
    }
};
