// What follows reading a saved game or a mission pack position: the mission pack reader, the rebuild of
// every value the stored data does not hold, and two checks of stored buildings.
#pragma once

#include <cstdint>

// "mission1.pak" .. "mission5.pak" for packs 0..4; every caller uses pack 0.
constexpr int32_t MISSION_PACK_COUNT = 5;
constexpr const char *MISSION_PACK_FILE_NAME = "mission1.pak";

// Reads the campaign mission's start position from the pack: true when it was read. False, with nothing
// changed, for mission 127 (a choice screen comes next), a missing pack, a mission without a start
// position or a position that save_game_read refuses; without preview each refusal but mission 127's
// shows the message box of a file that cannot be loaded, once. Without preview the flood begins its year
// and the derived state is rebuilt.
bool mission_pack_load(int32_t pack, int32_t preview);
// The rebuild after a saved game or pack position, in its fixed order.
void save_game_rebuild_derived();
// Each granary's free space from its food, and its storage limits rounded up to 800, 1600, 2400 or 3200.
void granary_space_fix();
// The current city forgets its festival square when no festival square stands.
void festival_square_check();
