// Test support: things that are not plain files planted at a name (a FIFO with no writer, a folder, a
// socket, a link to a device), and a watchdog that lets an open waiting on such a FIFO go. An open of a
// FIFO for reading waits until a writer comes; without the watchdog a reader that waits would hang the
// test for ever. After the deadline the watchdog opens each planted FIFO for writing, which an open
// waiting to read takes as its writer (it then reads an empty file), and notes that it had to: a reader
// that waits fails the test instead of hanging it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// What stands at the name instead of a plain file.
enum class NotAFile {
    Fifo,       // a FIFO with no writer: an open for reading waits for one
    Folder,     // a folder (fopen opens one for reading on this system)
    Socket,     // a bound local socket
    DeviceLink, // a link to a character device ("/dev/zero": opens, and reads zeros for ever)
    FifoLink,   // a link to a FIFO beside it
};

inline const char *not_a_file_name(NotAFile kind)
{
    switch (kind) {
    case NotAFile::Fifo:
        return "a FIFO";
    case NotAFile::Folder:
        return "a folder";
    case NotAFile::Socket:
        return "a socket";
    case NotAFile::DeviceLink:
        return "a link to a device";
    case NotAFile::FifoLink:
        return "a link to a FIFO";
    }
    return "?";
}

constexpr NotAFile NOT_A_FILE_KINDS[] = {NotAFile::Fifo, NotAFile::Folder, NotAFile::Socket,
                                         NotAFile::DeviceLink, NotAFile::FifoLink};

class NotAFileGuard
{
  public:
    explicit NotAFileGuard(std::chrono::milliseconds deadline = std::chrono::milliseconds(1500))
        : deadline_(deadline)
    {
    }
    ~NotAFileGuard()
    {
        for (int fd : sockets_)
            close(fd);
    }
    NotAFileGuard(const NotAFileGuard &) = delete;
    NotAFileGuard &operator=(const NotAFileGuard &) = delete;

    // Stands the thing at the path (whose folder exists), replacing whatever stood there. False when the
    // system refuses to make it.
    bool plant(NotAFile kind, const std::filesystem::path &path)
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        switch (kind) {
        case NotAFile::Fifo:
            if (mkfifo(path.c_str(), 0600) != 0)
                return false;
            fifos_.push_back(path);
            return true;
        case NotAFile::Folder:
            return std::filesystem::create_directory(path, ec);
        case NotAFile::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string absolute = std::filesystem::absolute(path).string();
            if (absolute.size() >= sizeof address.sun_path)
                return false;
            absolute.copy(address.sun_path, absolute.size());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0)
                return false;
            sockets_.push_back(fd);
            return bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        }
        case NotAFile::DeviceLink:
            std::filesystem::create_symlink("/dev/zero", path, ec);
            return !ec;
        case NotAFile::FifoLink: {
            const std::filesystem::path target = path.string() + ".fifo";
            std::filesystem::remove_all(target, ec);
            if (mkfifo(target.c_str(), 0600) != 0)
                return false;
            fifos_.push_back(target);
            std::filesystem::create_symlink(target.filename(), path, ec);
            return !ec;
        }
        }
        return false;
    }

    // Runs the call with the watchdog on: true when it returned without an open of a planted FIFO being
    // let go.
    bool returns_without_waiting(const std::function<void()> &call)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> let_go{false};
        std::mutex mutex;
        std::condition_variable finished;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (finished.wait_for(lock, deadline_, [&] { return done.load(); }))
                return;
            while (!finished.wait_for(lock, std::chrono::milliseconds(10), [&] { return done.load(); }))
                for (const std::filesystem::path &fifo : fifos_) {
                    // Succeeds only while someone holds the FIFO open to read, or waits to.
                    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        let_go = true;
                        close(fd);
                    }
                }
        });
        call();
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_all();
        watchdog.join();
        return !let_go;
    }

  private:
    std::chrono::milliseconds deadline_;
    std::vector<std::filesystem::path> fifos_;
    std::vector<int> sockets_;
};
