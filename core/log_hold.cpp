// Log lines held back on a thread other than the game's until the game thread writes them.
#include "core/log_hold.h"

#include "core/log.h"

namespace
{
thread_local std::vector<LogLine> *held_lines = nullptr;
}

void log_hold_lines(std::vector<LogLine> *lines)
{
    held_lines = lines;
}

bool log_line_held(const char *message, const char *detail, int32_t number)
{
    if (!held_lines)
        return false;
    held_lines->push_back({message ? message : "", detail ? detail : "", detail != nullptr, number});
    return true;
}

void log_write_held(std::vector<LogLine> &lines)
{
    for (const LogLine &line : lines)
        log_write(line.message.c_str(), line.has_detail ? line.detail.c_str() : nullptr, line.number);
    lines.clear();
}
