// The flood put in a chosen phase for tests of what depends on it: a short river with a strip of flood
// plain at the map's east side (away from whatever a test builds in the middle), the flood's year begun
// and the clock set to a unit of the phase, then one flood tick.
#pragma once

#include "records/flood_state.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/flood.h"
#include "sim/game_clock.h"

inline void flood_put_in_phase(int32_t phase)
{
    for (int32_t y = 24; y <= 30; y++) {
        terrain_grid[map_grid_offset(46, y)] = TERRAIN_WATER;
        terrain_grid[map_grid_offset(47, y)] = TERRAIN_WATER;
        terrain_grid[map_grid_offset(45, y)] = TERRAIN_FLOODPLAIN;
        terrain_grid[map_grid_offset(44, y)] = TERRAIN_FLOODPLAIN;
    }
    flood_build_tile_levels(40, 20, 50, 34);
    scenario_record.start_year = 0;
    flood_state_init(flood_state);
    flood_state_begin_year(flood_state);
    flood_state.effective_quality = 100;
    // Units of the flood's first year inside each phase (a unit is 25 ticks).
    static const int32_t units[7] = {340, 190, 205, 250, 290, 310, 340};
    const int32_t h = units[phase >= 1 && phase <= 6 ? phase : 0] * 25 + 1;
    game_year = scenario_record.start_year;
    game_tick_number = h % GAME_TICKS_PER_DAY;
    game_day = (h / GAME_TICKS_PER_DAY) % GAME_DAYS_PER_MONTH;
    game_month = h / GAME_TICKS_PER_DAY / GAME_DAYS_PER_MONTH;
    flood_tick();
}
