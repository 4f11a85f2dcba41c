// Writes that never go through a link: files replaced through a new file made in their folder, held open
// from the check of the path until the rename, and appends to plain files only; why a write failed; the
// disk a test asks for.
#include "platform/platform_files.h"
#include "platform/platform_internal.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace
{

std::atomic<bool> test_read_only{false};
std::atomic<int64_t> test_new_file_room{-1};
std::atomic<uint32_t> temporary_serial{0};

void copy_text(char *out, size_t out_size, const std::string &text)
{
    std::snprintf(out, out_size, "%s", text.c_str());
}

} // namespace

PlatWriteFault plat_write_fault_of(int error)
{
    switch (error) {
    case ELOOP:
        return PLAT_WRITE_LINK;
    case ENOTDIR:
        return PLAT_WRITE_NOT_FOLDER;
    case EISDIR:
    case ENXIO:
        return PLAT_WRITE_NOT_FILE;
    case ENOENT:
        return PLAT_WRITE_MISSING;
    case EROFS:
    case EACCES:
    case EPERM:
        return PLAT_WRITE_READ_ONLY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return PLAT_WRITE_FULL;
    default:
        return PLAT_WRITE_FAILED;
    }
}

namespace
{

// Keeps the first failure: the one that stopped the write is the one to tell.
void fail(PlatWriteFailure *failure, PlatWriteFault fault, const std::string &part)
{
    if (!failure || failure->fault != PLAT_WRITE_DONE)
        return;
    failure->fault = fault;
    copy_text(failure->part, sizeof failure->part, part);
}

// Opens the folder that holds the host path's last part and puts that part in *last: a descriptor, or -1
// with the failure. With PLAT_WALK_NO_LINK each folder on the way is opened from the one before it, none
// through a link (O_NOFOLLOW), so what was checked is what is held; a link, a file or nothing where a folder
// belongs is told as such.
int open_holder(const std::string &host, PlatFolderWalk walk, std::string *last, PlatWriteFailure *failure)
{
    std::vector<std::string> parts = plat_path_parts(host);
    const bool absolute = !host.empty() && host[0] == '/';
    if (parts.empty() || parts.back() == "." || parts.back() == "..") {
        fail(failure, PLAT_WRITE_NOT_FILE, host);
        return -1;
    }
    *last = parts.back();
    parts.pop_back();
    std::string walked = absolute ? "/" : "";
    if (walk == PLAT_WALK_FOLLOW_LINKS) {
        for (const std::string &part : parts)
            walked += (walked.empty() || walked.back() == '/' ? "" : "/") + part;
        const int fd = open(walked.empty() ? "." : walked.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            fail(failure, plat_write_fault_of(errno), walked);
        return fd;
    }
    int fd = open(absolute ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(failure, plat_write_fault_of(errno), absolute ? "/" : ".");
        return -1;
    }
    for (const std::string &part : parts) {
        walked += (walked.empty() || walked.back() == '/' ? "" : "/") + part;
        const int next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            PlatWriteFault fault = plat_write_fault_of(error);
            struct stat st;
            if ((error == ENOTDIR || error == ELOOP) &&
                fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                fault = S_ISLNK(st.st_mode) ? PLAT_WRITE_LINK : PLAT_WRITE_NOT_FOLDER;
            // A folder that may not be entered is not a write refused for want of room or rights.
            if (error == EACCES)
                fault = PLAT_WRITE_FAILED;
            fail(failure, fault, walked);
            close(fd);
            return -1;
        }
        close(fd);
        fd = next;
    }
    return fd;
}

// The stream of a file being written: its descriptor and the first error its writes met, kept so that the
// reason of a write that failed early is still known when the file is committed.
struct WriteStream {
    int fd = -1;
    int first_error = 0;
};

bool take_new_file_room(size_t size)
{
    int64_t room = test_new_file_room.load();
    for (;;) {
        if (room < 0)
            return true;
        if (static_cast<uint64_t>(room) < size) {
            test_new_file_room.store(0);
            return false;
        }
        if (test_new_file_room.compare_exchange_weak(room, room - static_cast<int64_t>(size)))
            return true;
    }
}

ssize_t stream_write(void *cookie, const char *buffer, size_t size)
{
    auto *stream = static_cast<WriteStream *>(cookie);
    if (!take_new_file_room(size)) {
        if (stream->first_error == 0)
            stream->first_error = ENOSPC;
        errno = ENOSPC;
        return 0;
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(stream->fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (stream->first_error == 0)
                stream->first_error = n < 0 ? errno : ENOSPC;
            return static_cast<ssize_t>(done);
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

int stream_close(void *cookie)
{
    auto *stream = static_cast<WriteStream *>(cookie);
    const int result = stream->fd >= 0 ? close(stream->fd) : 0;
    if (result != 0 && stream->first_error == 0)
        stream->first_error = errno;
    stream->fd = -1;
    return result;
}

// Makes "<base>.<hex digits>.tmp" in the folder with exclusive creation, which refuses any name that exists
// (a link too, never followed): a descriptor, its name in *made, or -1 with the failure.
int make_temporary(int folder, const std::string &base, const std::string &where, std::string *made,
                   PlatWriteFailure *failure)
{
    if (test_read_only.load()) {
        fail(failure, PLAT_WRITE_READ_ONLY, where);
        return -1;
    }
    for (int attempt = 0; attempt < 64; attempt++) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const uint32_t stir =
            static_cast<uint32_t>(now.tv_nsec) ^ static_cast<uint32_t>(now.tv_sec) * 2654435761u;
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%x%x%x.tmp", static_cast<unsigned>(getpid()),
                      ++temporary_serial, stir);
        *made = base + suffix;
        if (made->size() >= PLAT_FILE_NAME_SIZE + 32) {
            fail(failure, PLAT_WRITE_FAILED, where);
            return -1;
        }
        const int fd =
            openat(folder, made->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            fail(failure, plat_write_fault_of(errno), where);
            return -1;
        }
    }
    fail(failure, PLAT_WRITE_FAILED, where);
    return -1;
}

// "<a name matching the pattern>.<hex digits>.tmp": the name a write of the program gives its temporary
// file.
bool is_temporary_of(const char *entry, const char *pattern)
{
    std::string name(entry);
    const std::string tail = ".tmp";
    if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    name.resize(name.size() - tail.size());
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return false;
    for (size_t i = dot + 1; i < name.size(); i++)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) ||
            std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    name.resize(dot);
    return plat_name_matches(pattern, name.c_str());
}

int sweep_temporaries(int folder, const char *pattern)
{
    if (!pattern || !*pattern)
        return 0;
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return -1;
    DIR *dir = fdopendir(listing);
    if (!dir) {
        close(listing);
        return -1;
    }
    std::vector<std::string> names;
    while (const dirent *entry = readdir(dir))
        if (is_temporary_of(entry->d_name, pattern))
            names.emplace_back(entry->d_name);
    closedir(dir);
    int removed = 0;
    for (const std::string &name : names) {
        struct stat st;
        // A folder of that name is nobody's temporary file; a link is removed itself, never what it names.
        if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        removed += unlinkat(folder, name.c_str(), 0) == 0;
    }
    return removed;
}

std::string joined(const std::string &folder, const std::string &name)
{
    return folder.empty() || folder == "." ? name : folder + "/" + name;
}

void release(PlatReplacement *replacement)
{
    if (replacement->folder >= 0)
        close(replacement->folder);
    replacement->folder = -1;
    delete static_cast<WriteStream *>(replacement->stream);
    replacement->stream = nullptr;
    replacement->file = nullptr;
}

// Closes the stream; the first error of its writes or of the close, 0 when none.
int close_stream(PlatReplacement *replacement)
{
    auto *stream = static_cast<WriteStream *>(replacement->stream);
    if (replacement->file)
        std::fclose(replacement->file);
    replacement->file = nullptr;
    return stream ? stream->first_error : 0;
}

} // namespace

bool plat_name_matches(const char *pattern, const char *name)
{
    const char *star = nullptr;
    const char *resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && std::tolower(static_cast<unsigned char>(*pattern)) ==
                                                       std::tolower(static_cast<unsigned char>(*name)))) {
            pattern++;
            name++;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        pattern++;
    return *pattern == 0;
}

bool plat_replacement_prepare(const char *host_path, PlatFolderWalk walk, PlatReplacement *replacement,
                              PlatWriteFailure *failure)
{
    if (!replacement || replacement->folder >= 0 || replacement->file)
        return false;
    if (!host_path || !*host_path) {
        fail(failure, PLAT_WRITE_NOT_FILE, "");
        return false;
    }
    std::string last;
    const int folder = open_holder(host_path, walk, &last, failure);
    if (folder < 0)
        return false;
    if (last.size() >= sizeof replacement->name) {
        close(folder);
        fail(failure, PLAT_WRITE_FAILED, host_path);
        return false;
    }
    replacement->folder = folder;
    copy_text(replacement->name, sizeof replacement->name, last);
    copy_text(replacement->path, sizeof replacement->path, host_path);
    replacement->temporary[0] = 0;
    return true;
}

bool plat_replacement_create(PlatReplacement *replacement, const char *stale_pattern,
                             PlatWriteFailure *failure)
{
    if (!replacement || replacement->folder < 0 || replacement->file) {
        fail(failure, PLAT_WRITE_FAILED, replacement ? replacement->path : "");
        return false;
    }
    // Writes cut short (a kill, a power cut) leave their temporary files; the next one in the folder
    // takes them away, or they would pile up for ever.
    sweep_temporaries(replacement->folder, stale_pattern);
    std::string made;
    const int fd = make_temporary(replacement->folder, replacement->name, replacement->path, &made, failure);
    if (fd < 0)
        return false;
    auto *stream = new WriteStream;
    stream->fd = fd;
    const cookie_io_functions_t functions = {nullptr, stream_write, nullptr, stream_close};
    FILE *file = fopencookie(stream, "wb", functions);
    if (!file) {
        close(fd);
        unlinkat(replacement->folder, made.c_str(), 0);
        delete stream;
        fail(failure, PLAT_WRITE_FAILED, replacement->path);
        return false;
    }
    copy_text(replacement->temporary, sizeof replacement->temporary, made);
    replacement->stream = stream;
    replacement->file = file;
    return true;
}

bool plat_replacement_commit(PlatReplacement *replacement, PlatWriteFailure *failure)
{
    if (!replacement || !replacement->file || replacement->folder < 0) {
        fail(failure, PLAT_WRITE_FAILED, replacement ? replacement->path : "");
        if (replacement)
            plat_replacement_abandon(replacement);
        return false;
    }
    auto *stream = static_cast<WriteStream *>(replacement->stream);
    int error = 0;
    if (std::fflush(replacement->file) != 0 || std::ferror(replacement->file))
        error = stream->first_error ? stream->first_error : (errno ? errno : EIO);
    if (error == 0 && fsync(stream->fd) != 0)
        error = errno;
    const int closed_error = close_stream(replacement);
    if (error == 0)
        error = closed_error;
    if (error == 0 && test_read_only.load())
        error = EROFS;
    if (error == 0 &&
        renameat(replacement->folder, replacement->temporary, replacement->folder, replacement->name) != 0)
        error = errno;
    if (error != 0) {
        unlinkat(replacement->folder, replacement->temporary, 0);
        fail(failure, plat_write_fault_of(error), replacement->path);
    }
    release(replacement);
    return error == 0;
}

void plat_replacement_abandon(PlatReplacement *replacement, PlatWriteFailure *failure)
{
    if (!replacement)
        return;
    const bool made = replacement->file != nullptr;
    const bool stream_failed = made && std::ferror(replacement->file);
    const int error = close_stream(replacement);
    if (error != 0)
        fail(failure, plat_write_fault_of(error), replacement->path);
    else if (stream_failed)
        fail(failure, PLAT_WRITE_FAILED, replacement->path);
    if (made && replacement->folder >= 0)
        unlinkat(replacement->folder, replacement->temporary, 0);
    release(replacement);
}

void plat_replacement_drop(PlatReplacement *replacement)
{
    if (!replacement)
        return;
    close_stream(replacement);
    release(replacement);
}

bool plat_file_append(const char *host_path, PlatFolderWalk walk, const void *data, size_t count,
                      PlatWriteFailure *failure)
{
    if (!host_path || (count > 0 && !data)) {
        fail(failure, PLAT_WRITE_FAILED, host_path ? host_path : "");
        return false;
    }
    if (test_read_only.load()) {
        fail(failure, PLAT_WRITE_READ_ONLY, host_path);
        return false;
    }
    std::string last;
    const int folder = open_holder(host_path, walk, &last, failure);
    if (folder < 0)
        return false;
    // O_NOFOLLOW: a link at the file's name (to a file elsewhere, or to none, which O_CREAT would make)
    // is refused rather than written through. O_NONBLOCK: a pipe planted there cannot hold the game up.
    const int fd = openat(folder, last.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    const int open_error = errno;
    close(folder);
    if (fd < 0) {
        fail(failure, plat_write_fault_of(open_error), host_path);
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        fail(failure, plat_write_fault_of(errno), host_path);
    } else if (!S_ISREG(st.st_mode)) {
        // A pipe or a device in the file's place is not the file.
        fail(failure, PLAT_WRITE_NOT_FILE, host_path);
        ok = false;
    } else if (st.st_nlink > 1) {
        // A second name for the file (a hard link) may lie anywhere on the disk: the bytes would reach
        // that file too.
        fail(failure, PLAT_WRITE_LINK, host_path);
        ok = false;
    }
    size_t done = 0;
    while (ok && done < count) {
        const ssize_t n = write(fd, static_cast<const uint8_t *>(data) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(failure, n < 0 ? plat_write_fault_of(errno) : PLAT_WRITE_FULL, host_path);
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (close(fd) != 0 && ok) {
        fail(failure, plat_write_fault_of(errno), host_path);
        ok = false;
    }
    return ok;
}

FILE *plat_file_open_for_rewrite(const char *host_path, PlatFolderWalk walk, PlatWriteFailure *failure)
{
    if (!host_path) {
        fail(failure, PLAT_WRITE_FAILED, "");
        return nullptr;
    }
    std::string last;
    const int folder = open_holder(host_path, walk, &last, failure);
    if (folder < 0)
        return nullptr;
    const int fd = openat(folder, last.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int open_error = errno;
    close(folder);
    if (fd < 0) {
        fail(failure, plat_write_fault_of(open_error), host_path);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        fail(failure, PLAT_WRITE_NOT_FILE, host_path);
        return nullptr;
    }
    FILE *file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        fail(failure, PLAT_WRITE_FAILED, host_path);
    }
    return file;
}

int plat_remove_temporaries(const char *host_folder, PlatFolderWalk walk, const char *stale_pattern)
{
    if (!host_folder)
        return -1;
    // The folder is walked to as a file inside it would be.
    std::string last;
    const int folder = open_holder(joined(host_folder, "x"), walk, &last, nullptr);
    if (folder < 0)
        return -1;
    const int removed = sweep_temporaries(folder, stale_pattern);
    close(folder);
    return removed;
}

bool plat_folder_writable(const char *host_folder, PlatWriteFailure *failure)
{
    if (!host_folder)
        return false;
    std::string last;
    const int folder = open_holder(joined(host_folder, "x"), PLAT_WALK_NO_LINK, &last, failure);
    if (folder < 0)
        return false;
    std::string made;
    const int fd = make_temporary(folder, "write-test", host_folder, &made, failure);
    if (fd >= 0) {
        close(fd);
        unlinkat(folder, made.c_str(), 0);
    }
    close(folder);
    return fd >= 0;
}

void plat_test_disk_set(const PlatTestDisk &disk)
{
    test_read_only.store(disk.read_only);
    test_new_file_room.store(disk.new_file_room);
}
