// The folder calls of the platform door for names that belong to someone: parts matched only as given,
// removals that follow no link, files made new beside another, and where a path leads.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Parts of a path taken only as given, never matched in another letter case: bit n for part n (the first
// part is 0; "." and ".." count). The file layer marks the parts that belong to one player.
using PlatExactParts = uint32_t;
// plat_path_resolve, plat_make_folder, plat_remove_folder, plat_remove_file and plat_list_folder with the
// parts marked in exact taken as given.
bool plat_path_resolve_exact(const char *path, PlatExactParts exact, char *out, size_t out_size);
bool plat_make_folder_exact(const char *path, PlatExactParts exact);
bool plat_remove_folder_exact(const char *path, PlatExactParts exact);
bool plat_remove_file_exact(const char *path, PlatExactParts exact);
int plat_list_folder_exact(const char *folder, const char *pattern, PlatFileCallback callback, void *user,
                           PlatExactParts exact);
// Both removals (these and plat_remove_file, plat_remove_folder) follow no link in the path: a link on
// the way to the last part refuses the removal, and a link as the last part is removed itself, never what
// it leads to. The folder removal also takes a link in the folder's place.

// Creates a new file for writing beside the host path, named host path + "." + a unique text + ".tmp",
// with exclusive creation that follows no link: a name that exists (a link included) is passed over for
// another. Its name goes to made (made_size bytes). Null when none could be made.
FILE *plat_file_create_beside(const char *host_path, char *made, size_t made_size);
// Where the host path leads with every link followed (an absolute path); false when it does not exist
// or out is too small.
bool plat_real_path(const char *host_path, char *out, size_t out_size);
