// The values of a game read from a file, judged before it replaces the running one: a loaded game holds
// only values this program can reach. A saved game, a mission pack's start position or a map file whose
// chunks all read whole may still hold numbers no game ever has (a clock past the year's end, a count that
// divides below zero, a building whose footprint leaves the map) or contradict itself across its chunks
// (the city's entry on the river, a tile naming a building that stands elsewhere); the simulation that
// trusts them divides by zero, overflows or walks off its arrays ticks later. Each check names the class
// of value it stops; the first value that fails is logged with an "ERR:" line.
#pragma once

#include "scenario/map_file.h"
#include "scenario/save_game.h"

// False, with an "ERR:" log line, when a saved game's chunks (read whole, their map sound, their player's
// city present) hold a value no game this program runs can reach.
bool save_game_values_reachable(const SaveGameImage &image);
// The same for a map file's chunks (read whole, their map sound): the values every game set up from the
// map takes from it (the flood's forecast).
bool map_file_values_reachable(const MapFileImage &image);
// What a mission started from the map takes into its city: the entry and exit tiles it gives the city
// (unset points as the mission start places them) on land of the map. The editor opens a map whatever
// its points, to move them. False, with an "ERR:" log line, otherwise.
bool map_file_city_reachable(const MapFileImage &image);
