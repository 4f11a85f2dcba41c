// The process itself: SIGINT and SIGTERM turned into a close request, and the single-instance lock file.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Raised by the handler, compared with what the program has taken: a signal never blocks on anything
// and never writes, so it cannot leave a file half-written.
volatile std::sig_atomic_t close_signals_raised = 0;
std::sig_atomic_t close_signals_taken = 0;
bool close_signals_installed = false;
struct sigaction previous_sigint;
struct sigaction previous_sigterm;

extern "C" void close_signal_handler(int)
{
    close_signals_raised = close_signals_raised + 1;
}

int lock_fd = -1;
std::string lock_path_held;
std::string lock_folder_override;

// The lock file lives in the temporary folder: $TMPDIR when it names an absolute folder, else /tmp.
std::string lock_folder()
{
    if (!lock_folder_override.empty())
        return lock_folder_override;
    const char *tmp = std::getenv("TMPDIR");
    if (tmp && tmp[0] == '/')
        return tmp;
    return "/tmp";
}

} // namespace

void plat_close_signals_install()
{
    if (close_signals_installed)
        return;
    struct sigaction action {
    };
    action.sa_handler = close_signal_handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for the next message returns at once and the caller sees the request.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previous_sigint);
    sigaction(SIGTERM, &action, &previous_sigterm);
    close_signals_installed = true;
}

void plat_close_signals_remove()
{
    if (!close_signals_installed)
        return;
    sigaction(SIGINT, &previous_sigint, nullptr);
    sigaction(SIGTERM, &previous_sigterm, nullptr);
    close_signals_installed = false;
    close_signals_taken = close_signals_raised;
}

bool plat_close_signal_take()
{
    std::sig_atomic_t raised = close_signals_raised;
    if (raised == close_signals_taken)
        return false;
    close_signals_taken = raised;
    return true;
}

bool plat_close_signal_pending()
{
    return close_signals_raised != close_signals_taken;
}

bool plat_instance_lock_path(const char *key, char *out, size_t out_size)
{
    if (!key || !out || out_size == 0)
        return false;
    size_t hash = std::hash<std::string>{}(key);
    int n = std::snprintf(out, out_size, "%s/mervask-%016zx.lock", lock_folder().c_str(), hash);
    return n > 0 && static_cast<size_t>(n) < out_size;
}

void plat_instance_lock_folder_set(const char *folder)
{
    lock_folder_override = folder ? folder : "";
}

bool plat_instance_lock_take(const char *key)
{
    if (lock_fd >= 0)
        return true;
    char path[4096];
    if (!plat_instance_lock_path(key, path, sizeof path))
        return false;
    // A copy that is ending removes the file while it still holds the lock; a start that opened the file
    // just before that holds a lock on a name that no longer exists, so it checks and tries again.
    // The temporary folder is everyone's: a link planted at the lock's name is never followed (it would
    // have the game make or hold a file wherever the link leads), and the start is refused instead.
    for (int attempt = 0; attempt < 8; attempt++) {
        int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return false;
        }
        struct stat held {
        };
        struct stat named {
        };
        if (fstat(fd, &held) == 0 && lstat(path, &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            lock_fd = fd;
            lock_path_held = path;
            return true;
        }
        close(fd);
    }
    return false;
}

void plat_instance_lock_release()
{
    if (lock_fd < 0)
        return;
    // Removed before the lock is let go, so no other copy can hold a lock on the removed file.
    unlink(lock_path_held.c_str());
    flock(lock_fd, LOCK_UN);
    close(lock_fd);
    lock_fd = -1;
    lock_path_held.clear();
}
