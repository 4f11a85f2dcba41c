// A game in the live arrays for tests that save and load one without caring what it holds: a new empty map
// of the smallest size, as the editor's new map sets it up, played in the player's city. A load refuses a
// file that holds no game, so the arrays of a program that has set none up do not save as one.
#pragma once

#include "records/city_record.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"

inline void blank_game_set_up()
{
    editor_new_map(0);
    current_city_index = CITY_PLAYER;
    g_city_records[CITY_PLAYER].player_city = 1;
    g_city_records[CITY_PLAYER].player_city_2 = 1;
    // The entry and exit on the map's first tile.
    g_city_records[CITY_PLAYER].entry_offset = map_view_record.map_first_tile;
    g_city_records[CITY_PLAYER].exit_offset = map_view_record.map_first_tile;
}
