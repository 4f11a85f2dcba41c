// A game in the live arrays for tests that save and load one without caring what it holds: a new empty map
// of the smallest size, as the editor's new map sets it up, played in the player's city. A load refuses a
// file that holds no game, so the arrays of a program that has set none up do not save as one.
#pragma once

#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "scenario/scenario_rules.h"

inline void blank_game_set_up()
{
    editor_new_map(0);
    current_city_index = CITY_PLAYER;
    CityRecord &city = g_city_records[CITY_PLAYER];
    city.player_city = 1;
    city.player_city_2 = 1;
    // The entry and exit where a mission on a map without them puts them: on the map's land.
    scenario_entry_exit_defaults();
    city.entry_x = scenario_record.entry_point.x;
    city.entry_y = scenario_record.entry_point.y;
    city.entry_offset = map_grid_offset(city.entry_x, city.entry_y);
    city.exit_x = scenario_record.exit_point.x;
    city.exit_y = scenario_record.exit_point.y;
    city.exit_offset = map_grid_offset(city.exit_x, city.exit_y);
}
