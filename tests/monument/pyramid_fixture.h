// A small map with one pyramid-family site on it, for the tests of the site's preparation, blocks, workers
// and status: the site is made by the creation code, every part in use.
#pragma once

#include "cityview/view_geometry.h"
#include "monument/monument_models.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

class PyramidFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        pyramid_kind = PYRAMID_KIND_PYRAMID;
        view_orientation = 0;
        map_view_record.orientation = 0;
    }
    void TearDown() override
    {
        pyramid_kind = PYRAMID_KIND_PYRAMID;
        map_view_record.orientation = 0;
    }

    // A site of the kind and size with its main part at (x, y), every part in use.
    int32_t place(int32_t kind, int32_t size, int32_t x = 24, int32_t y = 20)
    {
        pyramid_kind = kind;
        pyramid_size_index = size;
        const int32_t main = building_create(CITY_PLAYER, BUILD_PYRAMID, x, y, PYRAMID_PARTS_MAX, 0);
        pyramid_create(CITY_PLAYER, x, y, 2, main);
        for (int32_t id = main; id; id = g_buildings[id].next_part)
            g_buildings[id].state = BUILDING_STATE_IN_USE;
        return main;
    }

    // Every part of the site at the stage with the tile mask.
    void set_all(int32_t main, int32_t stage, int32_t mask)
    {
        for (int32_t id = main; id; id = g_buildings[id].next_part) {
            g_buildings[id].pyramid.stage = static_cast<uint8_t>(stage);
            g_buildings[id].pyramid.tile_mask = static_cast<uint8_t>(mask);
        }
    }

    // Past preparation: every part at stage 0 with no block yet.
    int32_t place_prepared(int32_t kind, int32_t size, int32_t x = 24, int32_t y = 20)
    {
        const int32_t main = place(kind, size, x, y);
        set_all(main, PYRAMID_STAGE_LAYING, 15);
        return main;
    }

    Building &part(int32_t main, int32_t index)
    {
        return g_buildings[pyramid_part_id(main, index)];
    }

    // A part's level as layer and blocks in that layer.
    void set_level(Building &p, int32_t layer, int32_t blocks)
    {
        p.pyramid.layer = static_cast<uint8_t>(layer);
        p.pyramid.blocks_in_layer = static_cast<uint8_t>(blocks);
    }

    int32_t worker(int32_t type, uint8_t action)
    {
        const int32_t id = figure_create(CITY_PLAYER, type, 5, 5, 0);
        figure_array[id].action_state = action;
        return id;
    }

    // Binds a worker to a part, standing there.
    void bind(int32_t part_id, int32_t figure_id)
    {
        g_buildings[part_id].pyramid.worker = static_cast<int16_t>(figure_id);
        figure_array[figure_id].destination_grid_offset = g_buildings[part_id].grid_offset;
        figure_array[figure_id].destination_building = static_cast<int16_t>(part_id);
    }
};
