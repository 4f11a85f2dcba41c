// The small file layer over the host's files, with the fallback to the alternative data root.
#include "core/file_io.h"

#include "core/file_guard.h"
#include "core/log.h"
#include "platform/platform_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

char start_folder[START_FOLDER_SIZE];
char alt_root_prefix[4] = {'D', ':', '\\', '\0'};
char remembered_extension[4];

namespace
{

constexpr size_t HOST_PATH_SIZE = 4096;

bool has_drive_prefix(const char *name)
{
    char c = name[0];
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && name[1] == ':' &&
           (name[2] == '\\' || name[2] == '/');
}

char upper_ascii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Bytes in an open file, -1 when it cannot be measured.
int64_t open_file_size(FILE *f)
{
    if (std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    long size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

// Reads count bytes at the offset and closes the file; bytes read.
int32_t read_and_close(FILE *f, void *buffer, int32_t count, int32_t offset)
{
    int32_t got = 0;
    if (std::fseek(f, offset, SEEK_SET) == 0)
        got = static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), f));
    std::fclose(f);
    return got;
}

// Opens the name, else alt_root_prefix + name.
FILE *open_with_alt_root(const char *name)
{
    FILE *f = file_open(name, "rb");
    if (!f)
        f = file_open((std::string(alt_root_prefix) + name).c_str(), "rb");
    return f;
}

thread_local FileWriteFailure last_failure;

// Names under the working folder (the data folder) are walked to with no link on the way; an absolute
// path (a drive's root named by its variable) was given from outside and may lead through links to its
// folder. The file itself is never taken through a link either way.
PlatFolderWalk walk_for(const char *host)
{
    return host[0] == '/' ? PLAT_WALK_FOLLOW_LINKS : PLAT_WALK_NO_LINK;
}

bool failed(const char *name, const FileWriteFailure &failure, bool report)
{
    if (report)
        log_writef("ERR:%s could not be written: %s", name, file_write_failure_text(failure).c_str());
    // Kept after the line is logged: the log's own append fails too on a read-only disk, and its failure
    // is not the one the caller asks about.
    last_failure = failure;
    return false;
}

// Writes the block through a replacement of the file; a write that fails is told by the commit, which
// takes the stream's own failure.
bool write_replacing(const char *name, const void *data, size_t count, bool report)
{
    FileReplacement replacement;
    if (!file_replacement_open(name, replacement))
        return failed(name, replacement.failure, report);
    if (count > 0)
        std::fwrite(data, 1, count, replacement.file);
    if (!file_replacement_commit(replacement))
        return failed(name, replacement.failure, report);
    return true;
}

int32_t append(const char *name, const void *data, int32_t count, bool report)
{
    if (count <= 0 || !data)
        return 0;
    char host[HOST_PATH_SIZE];
    FileWriteFailure failure;
    if (!file_host_path(name, host, sizeof(host))) {
        failure.fault = PLAT_WRITE_FAILED;
        std::snprintf(failure.part, sizeof failure.part, "%s", name);
        failed(name, failure, report);
        return 0;
    }
    if (!plat_file_append(host, walk_for(host), data, static_cast<size_t>(count), &failure)) {
        failed(name, failure, report);
        return 0;
    }
    return count;
}

void start_folder_ensure()
{
    if (start_folder[0] == '\0')
        start_folder_take();
}

} // namespace

std::string file_write_failure_text(const FileWriteFailure &failure)
{
    const std::string part = failure.part[0] ? failure.part : "the file";
    switch (failure.fault) {
    case PLAT_WRITE_DONE:
        return "nothing failed";
    case PLAT_WRITE_LINK:
        return part + " is a link";
    case PLAT_WRITE_NOT_FOLDER:
        return part + " is not a folder";
    case PLAT_WRITE_NOT_FILE:
        return part + " is not a plain file";
    case PLAT_WRITE_MISSING:
        return part + " does not exist";
    case PLAT_WRITE_READ_ONLY:
        return part + " may not be written (a read-only disk or folder)";
    case PLAT_WRITE_FULL:
        return "the disk is full";
    default:
        return part + " could not be written";
    }
}

const FileWriteFailure &file_write_last_failure()
{
    return last_failure;
}

bool file_replacement_prepare(const char *name, FileReplacement &replacement)
{
    char host[HOST_PATH_SIZE];
    replacement.failure = FileWriteFailure{};
    replacement.name = name ? name : "";
    if (replacement.file || !file_host_path(name, host, sizeof(host))) {
        replacement.failure.fault = PLAT_WRITE_FAILED;
        std::snprintf(replacement.failure.part, sizeof replacement.failure.part, "%s",
                      replacement.name.c_str());
        return false;
    }
    return plat_replacement_prepare(host, walk_for(host), &replacement.plat, &replacement.failure);
}

bool file_replacement_create(FileReplacement &replacement, const char *stale_pattern)
{
    if (!plat_replacement_create(&replacement.plat, stale_pattern, &replacement.failure)) {
        plat_replacement_abandon(&replacement.plat);
        return false;
    }
    replacement.file = replacement.plat.file;
    return true;
}

bool file_replacement_open(const char *name, FileReplacement &replacement)
{
    if (!file_replacement_prepare(name, replacement))
        return false;
    // A write of this file that was cut short left its temporary file here; this one takes it away. A name
    // with a wildcard in it would match others: then none is taken.
    const char *own = std::strpbrk(replacement.plat.name, "*?") ? nullptr : replacement.plat.name;
    return file_replacement_create(replacement, own);
}

bool file_replacement_open_host(const char *host, FileReplacement &replacement)
{
    replacement.failure = FileWriteFailure{};
    replacement.name = host ? host : "";
    if (replacement.file || !host)
        return false;
    // The tool's output folder is the user's: links on the way to it are followed, the files are not.
    if (!plat_replacement_prepare(host, PLAT_WALK_FOLLOW_LINKS, &replacement.plat, &replacement.failure))
        return false;
    return file_replacement_create(replacement, nullptr);
}

bool file_replacement_commit(FileReplacement &replacement)
{
    replacement.file = nullptr;
    return plat_replacement_commit(&replacement.plat, &replacement.failure);
}

void file_replacement_abandon(FileReplacement &replacement)
{
    replacement.file = nullptr;
    plat_replacement_abandon(&replacement.plat, &replacement.failure);
}

void file_replacement_drop(FileReplacement &replacement)
{
    replacement.file = nullptr;
    plat_replacement_drop(&replacement.plat);
}

void start_folder_take()
{
    if (!plat_current_folder(start_folder, sizeof(start_folder)))
        start_folder[0] = '\0';
}

void alt_root_set_drive(char letter)
{
    alt_root_prefix[0] = upper_ascii(letter);
    alt_root_prefix[1] = ':';
    alt_root_prefix[2] = '\\';
    alt_root_prefix[3] = '\0';
}

PlatExactParts file_exact_parts(const char *name)
{
    if (!name || has_drive_prefix(name))
        return 0;
    // A player's profile and folder are theirs in their own case only: a match in another case would be
    // another player's ("nebet" reaching "Nebet"). The save folder itself is the game's, in any case.
    const size_t length = std::strlen(SAVE_FOLDER_NAME);
    if (strncasecmp(name, SAVE_FOLDER_NAME, length) != 0 || (name[length] != '\\' && name[length] != '/'))
        return 0;
    return PlatExactParts{1} << 1;
}

bool file_host_path(const char *name, char *out, size_t out_size)
{
    if (!name || !out || out_size == 0)
        return false;
    if (!has_drive_prefix(name))
        return plat_path_resolve_exact(name, file_exact_parts(name), out, out_size);
    // No drive letters here: the drive's root is the folder its environment variable names.
    std::string variable = "MERVASK_DRIVE_";
    variable += upper_ascii(name[0]);
    const char *root = std::getenv(variable.c_str());
    if (!root || root[0] == '\0')
        return false;
    std::string joined = std::string(root) + "/" + (name + 3);
    return plat_path_resolve(joined.c_str(), out, out_size);
}

FILE *file_open(const char *name, const char *mode)
{
    char host[HOST_PATH_SIZE];
    // A stream opened to write would follow a link at the name or on the way and write wherever it leads:
    // writes go through the replacement and the append, which never do.
    if (!mode || std::strpbrk(mode, "wa+") || !file_host_path(name, host, sizeof(host)))
        return nullptr;
    // Every read of the file layer comes through here: only a plain file opens, and never after a wait (a
    // FIFO, a folder, a socket or a device at the name is missing to every reader).
    return plat_file_open_read(host);
}

bool file_remove(const char *name, FileWriteFailure *failure)
{
    const bool removed = plat_remove_file_exact(name, file_exact_parts(name), failure);
    // The temporary files of writes of this file that were cut short go with it: nothing else would ever
    // take them away (a player's folder holding one could not be removed).
    char host[HOST_PATH_SIZE];
    if (name && file_host_path(name, host, sizeof(host))) {
        std::string folder = host;
        const size_t slash = folder.rfind('/');
        const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
        folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
        if (!last.empty() && !std::strpbrk(last.c_str(), "*?"))
            plat_remove_temporaries(folder.c_str(), walk_for(host), last.c_str());
    }
    return removed;
}

bool file_name_taken(const char *name)
{
    return name && plat_name_taken(name, file_exact_parts(name));
}

bool file_folder_make(const char *name, FileWriteFailure *failure)
{
    return plat_make_folder_exact(name, file_exact_parts(name), failure);
}

bool file_folder_remove(const char *name)
{
    return plat_remove_folder_exact(name, file_exact_parts(name));
}

int file_folder_list(const char *folder, const char *pattern, PlatFileCallback callback, void *user)
{
    return plat_list_folder_exact(folder, pattern, callback, user, file_exact_parts(folder));
}

int file_temporaries_remove(const char *folder, const char *pattern)
{
    char host[HOST_PATH_SIZE];
    if (!folder || !file_host_path(folder, host, sizeof(host)))
        return -1;
    return plat_remove_temporaries(host, walk_for(host), pattern);
}

bool file_lies_inside(const char *name, const char *folder)
{
    char host[HOST_PATH_SIZE];
    char real[HOST_PATH_SIZE];
    char here[HOST_PATH_SIZE];
    if (!file_host_path(folder, host, sizeof(host)) || !plat_real_path(".", here, sizeof(here)))
        return false;
    // Where the folder's name places it, links or not; the name must lead there once they are followed.
    std::string inside = host[0] == '/' ? std::string(host) : std::string(here) + "/" + host;
    while (!inside.empty() && inside.back() == '/')
        inside.pop_back();
    inside += '/';
    if (!file_host_path(name, host, sizeof(host)) || !plat_real_path(host, real, sizeof(real)))
        return false;
    return std::strncmp(real, inside.c_str(), inside.size()) == 0;
}

int file_read_all(const char *name, void *buffer, int32_t capacity)
{
    FILE *f = file_open(name, "rb");
    if (!f)
        return 0;
    int64_t size = open_file_size(f);
    if (size < 0 || size > capacity) {
        std::fclose(f);
        return 0;
    }
    return read_and_close(f, buffer, static_cast<int32_t>(size), 0) == size ? 1 : 0;
}

int file_read_from_offset(const char *name, void *buffer, int32_t capacity, int32_t offset)
{
    if (offset < 0)
        return 0;
    FILE *f = open_with_alt_root(name);
    if (!f)
        return 0;
    int64_t size = open_file_size(f);
    if (size < offset || size - offset > capacity) {
        std::fclose(f);
        return 0;
    }
    int32_t rest = static_cast<int32_t>(size - offset);
    return read_and_close(f, buffer, rest, offset) == rest ? 1 : 0;
}

int32_t file_read_at(const char *name, void *buffer, int32_t count, int32_t offset)
{
    if (count <= 0 || offset < 0)
        return 0;
    // 1. The name, else the name under the alternative root.
    if (FILE *f = open_with_alt_root(name)) {
        int32_t got = read_and_close(f, buffer, count, offset);
        if (got > 0)
            return got;
    }
    // 2. Pixel files also live in the "555" subfolder of the working folder.
    path_remember_extension(name);
    std::string second = name;
    if (std::strcmp(remembered_extension, "555") == 0)
        second = std::string("555\\") + name;
    if (FILE *f = file_open(second.c_str(), "rb")) {
        int32_t got = read_and_close(f, buffer, count, offset);
        if (got > 0)
            return got;
    }
    // 3. The alternative data folder, for the kinds of file that may live there.
    if (!data_dir_enter_alternate(name))
        return 0;
    int32_t got = 0;
    if (FILE *f = file_open(name, "rb"))
        got = read_and_close(f, buffer, count, offset);
    data_dir_restore();
    return got;
}

int32_t file_size(const char *name)
{
    FILE *f = file_open(name, "rb");
    if (!f)
        return 0;
    int64_t size = open_file_size(f);
    std::fclose(f);
    // A file longer than the count holds is as long as it may say: a reader checking the size against what
    // its format holds refuses it for its size, rather than taking it for a missing file.
    return size < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

int32_t file_size_from_offset(const char *name, int32_t offset)
{
    FILE *f = open_with_alt_root(name);
    if (!f)
        return 0;
    int64_t size = open_file_size(f);
    std::fclose(f);
    if (size < 0 || size < offset || offset < 0)
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(size - offset, INT32_MAX));
}

int file_write_all(const char *name, const void *data, int32_t count)
{
    if (count < 0 || (count > 0 && !data))
        return 0;
    return write_replacing(name, data, static_cast<size_t>(count), true) ? 1 : 0;
}

int file_write_all_unreported(const char *name, const void *data, int32_t count)
{
    if (count < 0 || (count > 0 && !data))
        return 0;
    return write_replacing(name, data, static_cast<size_t>(count), false) ? 1 : 0;
}

int32_t file_write_at(const char *name, const void *data, int32_t count, int32_t offset)
{
    if (count <= 0 || offset < 0 || !data || count > INT32_MAX - offset)
        return 0;
    char host[HOST_PATH_SIZE];
    if (!file_host_path(name, host, sizeof(host)))
        return 0;
    // The bytes kept are read as the replacement will write them: a link at the name is not taken for the
    // file (its target's bytes would be copied in), and the write is refused.
    std::vector<uint8_t> bytes;
    FileWriteFailure failure;
    if (FILE *f = plat_file_open_for_rewrite(host, walk_for(host), &failure)) {
        int64_t size = open_file_size(f);
        if (size < 0 || size > INT32_MAX) {
            std::fclose(f);
            return 0;
        }
        bytes.resize(static_cast<size_t>(size) + 1);
        if (read_and_close(f, bytes.data(), static_cast<int32_t>(size), 0) != size)
            return 0;
        bytes.resize(static_cast<size_t>(size));
    } else if (failure.fault != PLAT_WRITE_MISSING) {
        failed(name, failure, true);
        return 0;
    }
    size_t end = static_cast<size_t>(offset) + static_cast<size_t>(count);
    if (bytes.size() < end)
        bytes.resize(end, 0);
    std::memcpy(bytes.data() + offset, data, static_cast<size_t>(count));
    return write_replacing(name, bytes.data(), bytes.size(), true) ? count : 0;
}

int32_t file_append(const char *name, const void *data, int32_t count)
{
    return append(name, data, count, true);
}

int32_t file_append_unreported(const char *name, const void *data, int32_t count)
{
    return append(name, data, count, false);
}

bool file_data_folder_writable(FileWriteFailure *failure)
{
    FileWriteFailure found;
    const bool writable = plat_folder_writable(".", &found);
    // The folder is told by its full name: "." says nothing to the player.
    char here[START_FOLDER_SIZE];
    if (!writable && std::strcmp(found.part, ".") == 0 && plat_current_folder(here, sizeof here)) {
        const size_t length = std::min(std::strlen(here), sizeof found.part - 1);
        std::memcpy(found.part, here, length);
        found.part[length] = '\0';
    }
    if (failure)
        *failure = found;
    return writable;
}

bool file_exists(const char *name)
{
    if (FILE *f = file_open(name, "rb")) {
        std::fclose(f);
        return true;
    }
    if (!data_dir_enter_alternate(name))
        return false;
    FILE *f = file_open(name, "rb");
    if (f)
        std::fclose(f);
    data_dir_restore();
    return f != nullptr;
}

bool file_exists_local(const char *name)
{
    data_dir_restore();
    FILE *f = file_open(name, "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

void path_remember_extension(const char *path)
{
    const char *dot = path ? std::strchr(path, '.') : nullptr;
    size_t n = 0;
    if (dot) {
        for (; n < 3 && dot[1 + n] != '\0'; n++)
            remembered_extension[n] = dot[1 + n];
    }
    remembered_extension[n] = '\0';
}

void path_replace_extension(char *path, size_t path_size)
{
    char *dot = path ? std::strchr(path, '.') : nullptr;
    if (!dot)
        return;
    size_t at = static_cast<size_t>(dot - path) + 1;
    size_t length = std::strlen(remembered_extension);
    if (at + length + 1 > path_size)
        return;
    std::memcpy(path + at, remembered_extension, length + 1);
}

void path_set_extension(char *path, size_t path_size, const char *extension)
{
    path_remember_extension(extension ? (std::string(".") + extension).c_str() : "");
    path_replace_extension(path, path_size);
}

void path_append_extension(char *path, size_t path_size)
{
    if (!path)
        return;
    size_t length = std::strlen(path);
    size_t ext_length = std::strlen(remembered_extension);
    if (length + 1 + ext_length + 1 > path_size)
        return;
    path[length] = '.';
    std::memcpy(path + length + 1, remembered_extension, ext_length + 1);
}

char path_strip_extension(char *path)
{
    char *dot = path ? std::strchr(path, '.') : nullptr;
    if (!dot)
        return 0;
    *dot = '\0';
    return '.';
}

int data_dir_enter_alternate(const char *path)
{
    path_remember_extension(path);
    for (char &c : remembered_extension)
        c = upper_ascii(c);
    if (std::strcmp(remembered_extension, "WAV") != 0 && std::strcmp(remembered_extension, "SMK") != 0 &&
        std::strcmp(remembered_extension, "555") != 0)
        return 0;
    start_folder_ensure();
    char root[HOST_PATH_SIZE];
    if (!file_host_path(alt_root_prefix, root, sizeof(root)))
        return 0;
    return plat_change_folder(root) ? 1 : 0;
}

void data_dir_restore()
{
    start_folder_ensure();
    if (plat_change_folder(start_folder))
        return;
    char current[START_FOLDER_SIZE];
    if (!plat_current_folder(current, sizeof(current)))
        current[0] = '\0';
    log_write("ERR:CHD  not reserted is now", current, 0);
}

void (*file_measured_hook)(const char *name) = nullptr;

FILE *file_open_measured(const char *name, int64_t *size)
{
    *size = 0;
    if (!name)
        return nullptr;
    FILE *f = open_with_alt_root(name);
    if (!f)
        return nullptr;
    // Unbuffered: its readers take it in large pieces, and a seek of a buffered stream reads ahead, so
    // that bytes gone from the file since it was measured could still be served from the buffer.
    std::setvbuf(f, nullptr, _IONBF, 0);
    const int64_t measured = open_file_size(f);
    if (measured < 0) {
        std::fclose(f);
        return nullptr;
    }
    *size = measured;
    if (file_measured_hook)
        file_measured_hook(name);
    return f;
}

FileView file_view_from_offset(const char *name, int32_t offset, int64_t most)
{
    FileView view;
    if (!name || offset < 0)
        return view;
    int64_t size = 0;
    FILE *f = file_open_measured(name, &size);
    if (!f)
        return view;
    const int64_t rest = size - offset;
    if (rest <= 0) {
        std::fclose(f);
        return view;
    }
    view.found_size = rest;
    // The size first: a file longer than its reader takes (or than an int32_t counts) is refused before a
    // byte of it is read or memory is taken for it.
    if (rest > most || rest > INT32_MAX) {
        std::fclose(f);
        view.status = FILE_VIEW_TOO_LARGE;
        return view;
    }
    view.block = static_cast<uint8_t *>(std::malloc(static_cast<size_t>(rest)));
    if (!view.block) {
        std::fclose(f);
        return view;
    }
    // A file cut short since it was measured reads fewer bytes: refused, never taken for the whole.
    if (read_and_close(f, view.block, static_cast<int32_t>(rest), offset) != rest) {
        std::free(view.block);
        view.block = nullptr;
        view.status = FILE_VIEW_SHORT;
        return view;
    }
    view.data = view.block;
    view.size = static_cast<int32_t>(rest);
    view.status = FILE_VIEW_READ;
    return view;
}

void file_view_release(FileView &view)
{
    std::free(view.block);
    view = FileView{};
}
