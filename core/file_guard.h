// The file layer's guards for files that belong to someone. A player's part of a name, right below the
// save folder ("save\\Nebet.dat", "save\\Nebet\\g.sav"), is matched only in its own letter case by every
// call of the file layer (file_host_path and all that use it), so players whose names differ only in
// case never reach each other's files; the save folder itself, the names inside a player's folder and the
// game's own files are found in any case. Removals follow no link; a name can be tested to lie inside a
// folder; a file can be replaced by its host path.
#pragma once

#include "core/file_io.h"
#include "platform/platform_files.h"

#include <cstdint>

// The folder of the players' profiles and their saved-game folders.
constexpr const char *SAVE_FOLDER_NAME = "save";

// The parts of the name matched only in their own case (the player's part below the save folder).
PlatExactParts file_exact_parts(const char *name);
// The platform's folder calls on program names, with the player's part matched as above. The removals
// never follow a link: one on the way refuses the removal, one as the last part is removed itself. A file
// removal or a folder made that fails tells why in the failure, when one is given.
bool file_remove(const char *name, FileWriteFailure *failure = nullptr);
bool file_folder_make(const char *name, FileWriteFailure *failure = nullptr);
bool file_folder_remove(const char *name);
int file_folder_list(const char *folder, const char *pattern, PlatFileCallback callback, void *user);
// Whether anything at all stands at the name (a file, a folder, a link, a FIFO), looked at without opening
// it: what a reader takes for missing may still be there to refuse a removal.
bool file_name_taken(const char *name);
// Removes from the folder (reached through no link) the temporary files that writes cut short left there:
// "<a name matching the pattern>.<hex digits>.tmp". The number removed, -1 when the folder cannot be opened.
int file_temporaries_remove(const char *folder, const char *pattern);
// Whether the name, with every link followed, lies inside the folder where the folder's own name places
// it under the working folder: false when it is missing or a link on the way leads anywhere else.
bool file_lies_inside(const char *name, const char *folder);
// file_replacement_open for a host path taken as it stands (the demo tree writer's): links on the way to
// its folder are followed (the folder is the user's), the file is not taken through one.
bool file_replacement_open_host(const char *host, FileReplacement &replacement);
