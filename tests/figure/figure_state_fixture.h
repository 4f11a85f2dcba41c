// A fixture for the figure tests: zeroed figures, tile lists, buildings, formations, ferry pools and city
// records before and after each test, on a map whose first tile sits at a known grid offset.
#pragma once

#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/building_pools.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

class FigureStateTest : public ::testing::Test
{
  public:
    static constexpr int32_t MAP_FIRST_TILE = 2 * MAP_GRID_SIZE + 2;

    static void clear_all()
    {
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        std::memset(g_buildings, 0, sizeof g_buildings);
        std::memset(formation_array, 0, sizeof formation_array);
        std::memset(g_city_records, 0, sizeof g_city_records);
        std::memset(figure_phrase_counters, 0, sizeof figure_phrase_counters);
        ferry_queues_clear();
        figure_aux_pool_clear();
        current_city_index = 1;
        map_view_record.map_first_tile = MAP_FIRST_TILE;
        plat_srand(1);
    }

    // The ids in the tile's list, head first; stops after MAX_FIGURES links.
    static std::vector<int32_t> tile_list(int32_t grid_offset)
    {
        std::vector<int32_t> ids;
        for (int32_t id = figure_grid[grid_offset]; id && ids.size() < MAX_FIGURES;
             id = figure_array[id].next_on_tile)
            ids.push_back(id);
        return ids;
    }

  protected:
    void SetUp() override
    {
        clear_all();
    }
    void TearDown() override
    {
        clear_all();
        map_view_record.map_first_tile = 0;
    }
};
