// Saved games: the running game written as the 175 chunks of the saved-game table, read back whole into
// staging memory before anything live changes, upgraded from older versions and rebuilt.
#pragma once

#include "scenario/save_chunk.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// The monthly autosave.
constexpr const char *SAVE_AUTOSAVE_NAME = "last.sav";
// Older files need the 30-resource record layouts to be moved to 36 resources; they are refused.
constexpr int32_t SAVE_OLDEST_READABLE_VERSION = 124;
// Warning shown once a game was saved.
constexpr int32_t SAVE_WARNING_SAVED = 212;

// Results of save_game_write and save_game_load.
enum SaveGameResult : int32_t {
    SAVE_GAME_OK = 0,
    SAVE_GAME_FAILED = 1,
};

// Every chunk of a saved game, read and checked but not yet in the live arrays.
struct SaveGameImage {
    ChunkFileState state;
    std::vector<uint8_t> rows[SAVE_CHUNK_COUNT];
};

// The message converter: city messages of 44 bytes (files up to version 136) become 48-byte records.
extern const SaveChunkConverter city_message_converters[];
void city_message_convert_v136(uint8_t *record, int32_t flag);

// Writes the 175 chunks of the running game to the open file; false when a write failed. The trade
// routes' paths and the edge markers are put back whatever happened.
bool save_game_write_to(FILE *file);
// Writes the running game to the path through a temporary file in the same folder that is flushed to the
// disk and renamed over the old file only when every byte was written; then shows warning 212.
// SAVE_GAME_FAILED, with an "ERR:" log line, the box of a game not saved and the old file as it was, when
// the folders are refused (a link, not a folder, missing), the file cannot be created or a write fails.
// save_game_write_start, then save_game_write_finish.
int32_t save_game_write(const char *path);
// A player's save without the stop: waits for the saves before it, checks the folders and holds the
// save's folder open, copies the chunks on the game thread, then leaves the packing, the writing and the
// rename to the worker thread. SAVE_GAME_FAILED, reported at once (the log line and the box), when the
// folders are refused. Whatever reads or removes saved games (a load, a list of them, the next save, the
// end of the program) finishes the saves in flight before. written, when given, is called on the game
// thread with the path once the file is in place, and never for a save that failed.
int32_t save_game_write_start(const char *path, void (*written)(const char *path) = nullptr);
// The month's autosave: as save_game_write_start, but it never waits for a save still being written. The
// worker has one place for a save waiting to be begun; a snapshot still waiting there gives way to this
// newer one (logged). A refusal and every outcome are reported by the next poll or finish.
int32_t save_game_autosave_start(const char *path);
// Waits for the saves in flight, if any, and reports on this thread how each ended, as save_game_write
// does: the log lines and the box, or warning 212. The result of the last one: SAVE_GAME_FAILED when it
// failed; SAVE_GAME_OK also when none was in flight.
int32_t save_game_write_finish();
// Reports the saves the worker is done with, without waiting (each frame).
void save_game_write_poll();
// Tests: asked on the worker once every byte is written, just before the rename; true stops the worker
// there as a kill would, leaving the temporary file and the previous save as they are.
extern bool (*save_game_write_interrupt)();

// Reads the chunks at the file's position into the image; nothing live changes. name is the file's name for
// the log lines. False, with an "ERR:" log line, when a chunk cannot be read, the writer's table does not
// describe this program's chunks, or the file is older than SAVE_OLDEST_READABLE_VERSION or newer than
// SAVE_FILE_VERSION (those two also show the message box of a file that cannot be loaded, and set *shown).
// The chunks are not judged as a game: save_game_read does that.
bool save_game_decode(FILE *file, SaveGameImage &image, const char *name, bool *shown);
// save_game_decode, then the chunks judged: false, with an "ERR:" log line, too when what they hold is no
// game this program could have written: no map of 1 to 226 tiles each way (with exactly its cells outside
// the map marked and a picture on it), a random register at 0, no player's city (marked as the player's,
// its entry and exit on the map), or tiles naming figures or buildings that the records do not hold.
bool save_game_read(FILE *file, SaveGameImage &image, const char *name = nullptr);
// The same; *shown tells whether the refusal showed its message box.
bool save_game_read_shown(FILE *file, SaveGameImage &image, const char *name, bool *shown);
// Puts a read image into the live arrays: trade routes rebuilt, the version upgrades, the job animations'
// path kinds put back, stored indices checked.
void save_game_image_apply(SaveGameImage &image);
// save_game_read, then save_game_image_apply when every chunk was read: false (nothing changed) otherwise.
bool save_chunks_read(FILE *file);

// The live bytes of every chunk as the writer would store them; nothing changes. For comparisons, and to
// put the game back after other games were set up in the live arrays.
void save_game_snapshot(SaveGameImage &image);
// Puts a snapshot back byte for byte, without upgrades, checks or rebuilds.
void save_game_snapshot_restore(const SaveGameImage &image);
// Puts a snapshot back as the running game, with everything derived from it rebuilt as after a load.
void save_game_snapshot_resume(const SaveGameImage &image);

// Loads the saved game at the path and rebuilds everything derived from it. SAVE_GAME_FAILED, with the
// running game untouched, an "ERR:" log line and the message box, when the file does not open or
// save_game_read refuses it.
int32_t save_game_load(const char *path);
// Removes the saved game; SAVE_GAME_FAILED, with an "ERR:" line and a box that says why, when it could not
// be removed or no plain file stands at the path (a folder there stays), else the file dialog's list is
// filled again from the player's folder.
int32_t save_game_delete(const char *path);
