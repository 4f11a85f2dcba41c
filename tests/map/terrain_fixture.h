// A fresh 56 x 56 map whose sprite groups have recognisable first images (group g starts at g * 1000), so
// that a picture id names its group and offset; the group table and the building models come back after
// each test.
#pragma once

#include "gfx/sprite_archive.h"
#include "map/construction_state.h"
#include "map_fixture.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "sim/building_model.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

constexpr int32_t TERRAIN_GROUP_SPACING = 1000;

inline int32_t picture(int32_t group, int32_t offset)
{
    return group * TERRAIN_GROUP_SPACING + offset;
}

class TerrainMapTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::memcpy(saved_groups_, sprite_group_table, sizeof(saved_groups_));
        std::memcpy(saved_models_, g_building_models, sizeof(saved_models_));
        for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
            sprite_group_table[g].first_image = g * TERRAIN_GROUP_SPACING;
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        highest_building_id = 0;
        construction_tiles_placed = 0;
        construction_refunds = 0;
        map_fixture_new(MAP_CLASS_56);
    }
    void TearDown() override
    {
        std::memcpy(sprite_group_table, saved_groups_, sizeof(saved_groups_));
        std::memcpy(g_building_models, saved_models_, sizeof(saved_models_));
        view_orientation = 0;
        map_view_record.orientation = 0;
    }

    static int32_t at(int32_t x, int32_t y)
    {
        return map_grid_offset(x, y);
    }
    // Every playable tile gets this terrain word and picture 0.
    static void fill_playable(uint32_t terrain)
    {
        for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
            if (terrain_grid[o] & TERRAIN_OFFMAP)
                continue;
            terrain_grid[o] = terrain;
            image_grid[o] = 0;
        }
    }
    // A copy of every grid the pictures touch, to find the cells a pass changed.
    struct Grids {
        std::vector<uint32_t> terrain;
        std::vector<int32_t> image;
        std::vector<uint8_t> edge, bitfields, canal;
        std::vector<int16_t> building;
    };
    static Grids grids()
    {
        Grids g;
        g.terrain.assign(terrain_grid, terrain_grid + MAP_GRID_CELLS);
        g.image.assign(image_grid, image_grid + MAP_GRID_CELLS);
        g.edge.assign(edge_grid, edge_grid + MAP_GRID_CELLS);
        g.bitfields.assign(bitfields_grid, bitfields_grid + MAP_GRID_CELLS);
        g.canal.assign(canal_water_grid, canal_water_grid + MAP_GRID_CELLS);
        g.building.assign(building_grid, building_grid + MAP_GRID_CELLS);
        return g;
    }
    static bool cell_changed(const Grids &before, int32_t o)
    {
        return before.terrain[o] != terrain_grid[o] || before.image[o] != image_grid[o] ||
               before.edge[o] != edge_grid[o] || before.bitfields[o] != bitfields_grid[o] ||
               before.canal[o] != canal_water_grid[o] || before.building[o] != building_grid[o];
    }

  private:
    SpriteGroupEntry saved_groups_[SPRITE_GROUP_MAX];
    BuildingModel saved_models_[BUILDING_MODEL_ROWS];
};
