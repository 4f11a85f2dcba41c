// Saved games: writing and reading the chunk file.
#pragma once

#include <cstdint>
#include <cstdio>

// Writes the running game to the named file of the player's save folder; 0 on failure.
int32_t save_game_write(const char *file_name);
// Reads every chunk of a saved game at the file's position and applies the upgrades; false when a chunk
// could not be read (reading stops there).
bool save_chunks_read(FILE *file);
