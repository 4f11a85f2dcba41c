// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.
#include "platform/platform.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Folds ASCII letters only; other bytes, such as accented letters in UTF-8, must match exactly.
bool same_without_case(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    return true;
}

} // namespace

// Rebuilds the path part by part, since each folder's real name is needed before the next part can
// be looked up in it.
bool plat_path_resolve(const char *path, char *out, size_t out_size)
{
    if (!path || !out || out_size == 0)
        return false;
    std::string in(path);
    for (char &c : in)
        if (c == '\\')
            c = '/';
    std::string result;
    size_t pos = 0;
    if (!in.empty() && in[0] == '/') {
        result = "/";
        pos = 1;
    }
    // Reaching pos == size gives one empty part, which is skipped, so an empty path ends as an
    // empty result.
    while (pos <= in.size()) {
        size_t end = in.find('/', pos);
        if (end == std::string::npos)
            end = in.size();
        std::string part = in.substr(pos, end - pos);
        pos = end + 1;
        // Drops doubled and trailing slashes: "/a//b/" becomes "/a/b".
        if (part.empty())
            continue;
        fs::path folder = result.empty() ? fs::path(".") : fs::path(result);
        std::error_code ec;
        // An exact name wins, and the folder is searched only when there is none.
        if (part != "." && part != ".." && !fs::exists(folder / part, ec)) {
            // A folder that cannot be read ends the search without an exception, and the part
            // stays as given.
            for (fs::directory_iterator it(folder, ec), stop; !ec && it != stop; it.increment(ec)) {
                std::string name = it->path().filename().string();
                if (same_without_case(name, part)) {
                    part = name;
                    break;
                }
            }
        }
        if (!result.empty() && result.back() != '/')
            result += '/';
        result += part;
    }
    // The extra byte is the closing zero; out is untouched when the result does not fit.
    if (result.size() + 1 > out_size)
        return false;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return true;
}

bool plat_change_folder(const char *path)
{
    std::error_code ec;
    // The error code form reports failure without throwing.
    fs::current_path(path, ec);
    return !ec;
}

bool plat_current_folder(char *out, size_t out_size)
{
    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    if (ec || cwd.size() + 1 > out_size)
        return false;
    std::memcpy(out, cwd.c_str(), cwd.size() + 1);
    return true;
}

// The millisecond clock until the platform's own lands: steady time since first use, or a value set by
// hand in tests.
#include <chrono>

namespace
{
bool clock_is_manual = false;
uint32_t clock_manual_ms = 0;

uint32_t clock_steady_ms()
{
    // The first call fixes the zero point, so that call returns about 0.
    static const auto start = std::chrono::steady_clock::now();
    auto since = std::chrono::steady_clock::now() - start;
    // The cast drops the high bits, so the clock wraps to 0 after about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
} // namespace

uint32_t plat_time_ms()
{
    return clock_is_manual ? clock_manual_ms : clock_steady_ms();
}

void plat_clock_manual(bool manual)
{
    // Going manual freezes the clock at its current reading, so time does not jump. Repeating the
    // call keeps a value set by hand.
    if (manual && !clock_is_manual)
        clock_manual_ms = clock_steady_ms();
    clock_is_manual = manual;
}

// Call it after switching to manual; the switch overwrites a value set earlier.
void plat_clock_set(uint32_t ms)
{
    clock_manual_ms = ms;
}

void plat_clock_advance(uint32_t ms)
{
    // Unsigned addition wraps like the steady clock does.
    clock_manual_ms += ms;
}
