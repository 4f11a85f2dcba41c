// The folder calls of the platform door for names that belong to someone: parts matched only as given,
// removals that follow no link, where a path leads, and the writes: files replaced through a new file
// beside them and appends, neither ever through a link.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Parts of a path taken only as given, never matched in another letter case: bit n for part n (the first
// part is 0; "." and ".." count). The file layer marks the parts that belong to one player.
using PlatExactParts = uint32_t;
struct PlatWriteFailure;
// plat_path_resolve, plat_make_folder, plat_remove_folder, plat_remove_file and plat_list_folder with the
// parts marked in exact taken as given.
bool plat_path_resolve_exact(const char *path, PlatExactParts exact, char *out, size_t out_size);
bool plat_make_folder_exact(const char *path, PlatExactParts exact, PlatWriteFailure *failure = nullptr);
bool plat_remove_folder_exact(const char *path, PlatExactParts exact);
bool plat_remove_file_exact(const char *path, PlatExactParts exact, PlatWriteFailure *failure = nullptr);
int plat_list_folder_exact(const char *folder, const char *pattern, PlatFileCallback callback, void *user,
                           PlatExactParts exact);
// Both removals (these and plat_remove_file, plat_remove_folder) follow no link in the path: a link on
// the way to the last part refuses the removal, and a link as the last part is removed itself, never what
// it leads to. The folder removal also takes a link in the folder's place. A file removal or a folder made
// that fails tells why in the failure when one is given (a folder in the file's place: PLAT_WRITE_NOT_FILE;
// a file in the folder's: PLAT_WRITE_NOT_FOLDER).

// Whether anything at all stands at the path (a file, a folder, a link, even one that leads nowhere, a
// FIFO), looked at without opening it or following a link at its last part.
bool plat_name_taken(const char *path, PlatExactParts exact);

// Where the host path leads with every link followed (an absolute path); false when it does not exist
// or out is too small.
bool plat_real_path(const char *host_path, char *out, size_t out_size);

// Whether the name matches the pattern without regard to ASCII case: '*' any run, '?' one character.
bool plat_name_matches(const char *pattern, const char *name);

// ---- writes ---------------------------------------------------------------------------------------

// Why a write failed.
enum PlatWriteFault : int32_t {
    PLAT_WRITE_DONE = 0,
    PLAT_WRITE_LINK,       // a link stands where a folder on the way, or the file itself, belongs
    PLAT_WRITE_NOT_FOLDER, // something other than a folder stands where a folder belongs
    PLAT_WRITE_NOT_FILE,   // something other than a plain file (a folder, a pipe) stands in the file's place
    PLAT_WRITE_MISSING,    // a folder on the way does not exist
    PLAT_WRITE_READ_ONLY,  // the file system, the folder or the file may not be written
    PLAT_WRITE_FULL,       // no room left: the disk, a quota, or the size a file may grow to
    PLAT_WRITE_FAILED,     // any other failure of the system
};
constexpr size_t PLAT_WRITE_PART_SIZE = 512;
struct PlatWriteFailure {
    PlatWriteFault fault = PLAT_WRITE_DONE;
    // The path up to the part the fault is about (a folder on the way or the file), when it is known.
    char part[PLAT_WRITE_PART_SIZE] = {};
};

// How the folders on the way to a file are taken. The game's own names lie under its data folder, the
// working folder, and no part of them may be a link: one would carry the write out of the data folder.
// A path the user gave (a tool's output folder, an absolute path) may lead through links to its last
// folder; the file itself is never taken through one either way.
enum PlatFolderWalk : int32_t {
    PLAT_WALK_NO_LINK,
    PLAT_WALK_FOLLOW_LINKS,
};

constexpr size_t PLAT_FILE_NAME_SIZE = 256;
// A file written under a new name in its folder and renamed over the one it replaces. The folder is held
// open from the check of the path on: the temporary file is made in it and renamed in it, so a folder
// that is moved or replaced by a link after the check cannot carry the file anywhere else.
struct PlatReplacement {
    FILE *file = nullptr;
    int folder = -1;
    char name[PLAT_FILE_NAME_SIZE] = {};
    char temporary[PLAT_FILE_NAME_SIZE + 32] = {};
    // The host path, for the failures.
    char path[PLAT_WRITE_PART_SIZE] = {};
    // The stream's state (the descriptor and the first error of its writes); the platform's own.
    void *stream = nullptr;
};
// Opens the folder that will hold the host path's last part, walking to it as told; nothing is made yet.
// False, with the failure, when a folder on the way is missing, is a link (PLAT_WALK_NO_LINK) or is not a
// folder, or the last part names no file ("", ".", ".." : PLAT_WRITE_NOT_FILE).
bool plat_replacement_prepare(const char *host_path, PlatFolderWalk walk, PlatReplacement *replacement,
                              PlatWriteFailure *failure);
// Removes from the folder the temporary files that writes cut short left behind ("<a name matching
// stale_pattern>.<hex digits>.tmp", a pattern as plat_list_folder's; none when null), then makes the new
// temporary file "<name>.<hex digits>.tmp" for writing, with exclusive creation that follows no link. False,
// with the failure, when it cannot be made.
bool plat_replacement_create(PlatReplacement *replacement, const char *stale_pattern,
                             PlatWriteFailure *failure);
// Hands the temporary file to the disk (flush and sync), closes it and renames it over the name in the held
// folder. False, with the failure (a write that failed before counts), the temporary file removed and the
// old file untouched, when any step fails. The folder is let go either way.
bool plat_replacement_commit(PlatReplacement *replacement, PlatWriteFailure *failure);
// Closes and removes the temporary file, if any, and lets the folder go; the old file stays. When given,
// failure takes the first error the file's writes met, if any.
void plat_replacement_abandon(PlatReplacement *replacement, PlatWriteFailure *failure = nullptr);
// Closes the temporary file and lets the folder go, leaving the file where it is, as a kill would (tests).
void plat_replacement_drop(PlatReplacement *replacement);

// Appends the bytes to the file at the host path, creating it when it is missing. The folders are walked
// as told; the file itself must be a plain file with no other name: a link, a second hard link, a pipe or
// a device is refused (PLAT_WRITE_LINK or PLAT_WRITE_NOT_FILE), so the bytes never reach a file
// elsewhere. False, with the failure, when not every byte was written.
bool plat_file_append(const char *host_path, PlatFolderWalk walk, const void *data, size_t count,
                      PlatWriteFailure *failure);
// Opens the file at the host path for reading as a writer that will replace it does: the folders walked as
// told, the file no link. Null, with the failure (PLAT_WRITE_MISSING when the file itself is missing).
FILE *plat_file_open_for_rewrite(const char *host_path, PlatFolderWalk walk, PlatWriteFailure *failure);
// Removes from the folder, walked as told, the temporary files of stale_pattern as plat_replacement_create
// does. The number removed; -1 when the folder cannot be opened.
int plat_remove_temporaries(const char *host_folder, PlatFolderWalk walk, const char *stale_pattern);
// Whether a new file can be made in the folder (one is made and removed at once); the failure when not.
bool plat_folder_writable(const char *host_folder, PlatWriteFailure *failure);

// Tests: the disk as a test wants it. read_only refuses every new file, append and rename as a read-only
// file system does; new_file_room, when 0 or more, is the bytes that new files together may still take,
// writes past it failing as on a full disk (appends still fit: the last block of a file often has room).
struct PlatTestDisk {
    bool read_only = false;
    int64_t new_file_room = -1;
};
void plat_test_disk_set(const PlatTestDisk &disk);

// The parts of a host path between its slashes, empty parts (doubled or trailing slashes) left out.
std::vector<std::string> plat_path_parts(const std::string &host);
