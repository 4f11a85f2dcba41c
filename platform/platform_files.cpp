// Paths of the program's own form on a case-sensitive file system, folders, folder listings, removals that
// follow no link, free memory, the one door of reads (plain files only, never waiting) and read-only views
// of whole files.
#include "platform/platform_files.h"

#include "platform/platform_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>
#include <vector>

namespace
{

bool exists(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of the folder whose name equals want without regard to ASCII case; of several, the first
// in byte order, so the choice does not depend on the order the folder lists them.
bool find_any_case(const std::string &folder, const std::string &want, std::string *found)
{
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool any = false;
    while (const dirent *entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, want.c_str()) != 0)
            continue;
        if (!any || std::strcmp(entry->d_name, found->c_str()) < 0)
            *found = entry->d_name;
        any = true;
    }
    closedir(dir);
    return any;
}

std::string resolve(const char *path, PlatExactParts exact)
{
    std::string in(path);
    std::replace(in.begin(), in.end(), '\\', '/');
    std::string out;
    // Characters, not a one-letter string: GCC 12 at -O3 warns wrongly (-Wrestrict) on that assignment.
    if (!in.empty() && in[0] == '/')
        out.push_back('/');
    // Once a part exists in no case, nothing below it can exist: the rest is kept as given.
    bool searching = true;
    size_t pos = 0;
    bool first = true;
    uint32_t index = 0;
    while (pos <= in.size()) {
        size_t end = in.find('/', pos);
        if (end == std::string::npos)
            end = in.size();
        std::string part = in.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty())
            continue;
        const bool as_given = index < 32 && ((exact >> index) & 1u) != 0;
        index++;
        if (!first && out.back() != '/')
            out += '/';
        first = false;
        std::string folder = out;
        if (as_given) {
            // Never matched in another case; nothing below it exists when it does not.
            searching = searching && exists(out + part);
        } else if (searching && part != "." && part != ".." && !exists(out + part)) {
            std::string match;
            if (find_any_case(folder, part, &match))
                part = match;
            else
                searching = false;
        }
        out += part;
    }
    if (!in.empty() && in.back() == '/' && !out.empty() && out.back() != '/')
        out += '/';
    return out;
}

bool resolve_into(const char *path, std::string *out, PlatExactParts exact)
{
    if (!path)
        return false;
    *out = resolve(path, exact);
    return true;
}

// Opens the folder that holds the host path's last part, walking from the current folder (or the root)
// without following any link on the way: a descriptor, or -1 when a part is missing, not a folder or a
// link. The last part goes to *last (empty when the path has none).
int open_holder_following_no_link(const std::string &host, std::string *last)
{
    std::vector<std::string> parts = plat_path_parts(host);
    last->clear();
    if (parts.empty())
        return -1;
    *last = parts.back();
    parts.pop_back();
    int fd = open(!host.empty() && host[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const std::string &part : parts) {
        if (fd < 0)
            break;
        const int next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        close(fd);
        fd = next;
        // Why the walk stopped, for the caller's failure.
        errno = error;
    }
    return fd;
}

bool name_before(const std::string &a, const std::string &b)
{
    int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
}

} // namespace

std::vector<std::string> plat_path_parts(const std::string &host)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= host.size()) {
        size_t end = host.find('/', pos);
        if (end == std::string::npos)
            end = host.size();
        if (end > pos)
            parts.push_back(host.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

bool plat_path_resolve(const char *path, char *out, size_t out_size)
{
    return plat_path_resolve_exact(path, 0, out, out_size);
}

bool plat_path_resolve_exact(const char *path, PlatExactParts exact, char *out, size_t out_size)
{
    if (!out || out_size == 0)
        return false;
    out[0] = 0;
    std::string resolved;
    if (!resolve_into(path, &resolved, exact) || resolved.size() >= out_size)
        return false;
    std::memcpy(out, resolved.c_str(), resolved.size() + 1);
    return true;
}

bool plat_make_folder(const char *path)
{
    return plat_make_folder_exact(path, 0);
}

bool plat_make_folder_exact(const char *path, PlatExactParts exact, PlatWriteFailure *failure)
{
    std::string host;
    const auto failed = [&](int error) {
        if (failure) {
            failure->fault = error == EEXIST ? PLAT_WRITE_NOT_FOLDER : plat_write_fault_of(error);
            std::snprintf(failure->part, sizeof failure->part, "%s", host.c_str());
        }
        return false;
    };
    if (!resolve_into(path, &host, exact) || host.empty())
        return failed(EINVAL);
    struct stat st;
    if (host[0] == '/') {
        if (mkdir(host.c_str(), 0755) == 0)
            return true;
        const int error = errno;
        return (error == EEXIST && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) || failed(error);
    }
    // Under the working folder (the data folder) a folder is made as files are written: a link on the way
    // would make it wherever it leads, and a link in its place is not the folder.
    std::string last;
    const int holder = open_holder_following_no_link(host, &last);
    if (holder < 0)
        return failed(errno);
    bool made = last != "." && last != ".." && mkdirat(holder, last.c_str(), 0755) == 0;
    const int error = made ? 0 : last == "." || last == ".." ? EEXIST : errno;
    if (!made && error == EEXIST)
        made = fstatat(holder, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    close(holder);
    return made || failed(error);
}

bool plat_remove_folder(const char *path)
{
    return plat_remove_folder_exact(path, 0);
}

bool plat_remove_folder_exact(const char *path, PlatExactParts exact)
{
    std::string host;
    std::string last;
    if (!resolve_into(path, &host, exact))
        return false;
    const int holder = open_holder_following_no_link(host, &last);
    if (holder < 0)
        return false;
    struct stat st;
    bool removed = false;
    if (last != "." && last != ".." && fstatat(holder, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        removed = unlinkat(holder, last.c_str(), S_ISLNK(st.st_mode) ? 0 : AT_REMOVEDIR) == 0;
    close(holder);
    return removed;
}

bool plat_remove_file(const char *path)
{
    return plat_remove_file_exact(path, 0);
}

bool plat_remove_file_exact(const char *path, PlatExactParts exact, PlatWriteFailure *failure)
{
    std::string host;
    std::string last;
    if (!resolve_into(path, &host, exact)) {
        if (failure)
            failure->fault = PLAT_WRITE_FAILED;
        return false;
    }
    const int holder = open_holder_following_no_link(host, &last);
    const bool removed = holder >= 0 && unlinkat(holder, last.c_str(), 0) == 0;
    const int error = errno;
    if (holder >= 0)
        close(holder);
    if (!removed && failure) {
        // A folder on the way that is a link gives ELOOP; a folder in the file's place EISDIR.
        failure->fault = plat_write_fault_of(holder < 0 && error == 0 ? ENOENT : error);
        std::snprintf(failure->part, sizeof failure->part, "%s", host.c_str());
    }
    return removed;
}

bool plat_name_taken(const char *path, PlatExactParts exact)
{
    std::string host;
    struct stat st;
    return resolve_into(path, &host, exact) && !host.empty() && lstat(host.c_str(), &st) == 0;
}

bool plat_real_path(const char *host_path, char *out, size_t out_size)
{
    if (!host_path || !out || out_size == 0)
        return false;
    out[0] = 0;
    char *real = realpath(*host_path ? host_path : ".", nullptr);
    if (!real)
        return false;
    const size_t length = std::strlen(real);
    const bool fits = length < out_size;
    if (fits)
        std::memcpy(out, real, length + 1);
    std::free(real);
    return fits;
}

bool plat_change_folder(const char *path)
{
    std::string host;
    if (!resolve_into(path, &host, 0) || host.empty())
        return false;
    return chdir(host.c_str()) == 0;
}

bool plat_current_folder(char *out, size_t out_size)
{
    if (!out || out_size == 0)
        return false;
    if (getcwd(out, out_size))
        return true;
    out[0] = 0;
    return false;
}

int plat_list_folder(const char *folder, const char *pattern, PlatFileCallback callback, void *user)
{
    return plat_list_folder_exact(folder, pattern, callback, user, 0);
}

int plat_list_folder_exact(const char *folder, const char *pattern, PlatFileCallback callback, void *user,
                           PlatExactParts exact)
{
    std::string host;
    if (!resolve_into(folder, &host, exact))
        return -1;
    if (host.empty())
        host.push_back('.');
    if (!pattern || !*pattern || std::strcmp(pattern, "*.*") == 0)
        pattern = "*";
    DIR *dir = opendir(host.c_str());
    if (!dir)
        return -1;
    std::vector<std::string> names;
    while (const dirent *entry = readdir(dir)) {
        if (!plat_name_matches(pattern, entry->d_name))
            continue;
        struct stat st;
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        names.emplace_back(entry->d_name);
    }
    closedir(dir);
    // Gathered first: the callback may add or remove files in the folder.
    std::sort(names.begin(), names.end(), name_before);
    if (callback)
        for (const std::string &name : names)
            callback(name.c_str(), user);
    return static_cast<int>(names.size());
}

uint64_t plat_memory_available()
{
    struct sysinfo info;
    if (sysinfo(&info) != 0)
        return 0;
    return static_cast<uint64_t>(info.freeram) * info.mem_unit;
}

int plat_file_descriptor_read(const char *host_path, int64_t *size)
{
    *size = 0;
    // Files from outside: only a plain file is opened. Anything else is not looked into at all: an open of
    // a FIFO waits until a writer comes (the game with it, for ever), and a device may act on the open
    // itself or be read without end.
    struct stat st;
    if (!host_path || stat(host_path, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // The name may be given to something else between the look and the open: O_NONBLOCK keeps an open of
    // a FIFO from waiting (O_NOCTTY one of a terminal from taking it over), and what was opened is looked
    // at again.
    const int fd = open(host_path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    *size = st.st_size;
    return fd;
}

FILE *plat_file_open_read(const char *host_path)
{
    int64_t size = 0;
    const int fd = plat_file_descriptor_read(host_path, &size);
    if (fd < 0)
        return nullptr;
    FILE *file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    return file;
}

namespace
{
constexpr size_t LARGE_PAGE = size_t{2} << 20;

size_t page_size()
{
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

size_t whole_pages(size_t bytes)
{
    return (bytes + page_size() - 1) & ~(page_size() - 1);
}
} // namespace

void *plat_block_reserve(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    const size_t length = whole_pages(bytes);
    // Room to start the block on a large-page boundary; the rest is given back at once.
    const size_t reserved = length + LARGE_PAGE;
    void *raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    const uintptr_t end = aligned + length;
    if (start + reserved > end)
        munmap(reinterpret_cast<void *>(end), start + reserved - end);
    void *block = reinterpret_cast<void *>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(block, length, MADV_HUGEPAGE);
#endif
    return block;
}

void plat_block_free(void *block, size_t bytes)
{
    if (block && bytes > 0)
        munmap(block, whole_pages(bytes));
}
