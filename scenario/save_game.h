// Saved games: writing and reading the chunk file.
#pragma once

#include <cstdint>

// Writes the running game to the named file of the player's save folder; 0 on failure.
int32_t save_game_write(const char *file_name);
