// Log lines held back on a thread other than the game's: the log's file and buffers are the game thread's,
// so such a thread's lines wait in a list of its own until the game thread writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LogLine {
    std::string message;
    std::string detail;
    bool has_detail;
    int32_t number;
};

// While set, the lines this thread writes are appended to lines instead of the file; nullptr writes them
// to the file again.
void log_hold_lines(std::vector<LogLine> *lines);
// For log_write: true when this thread holds its lines, the line then appended to them.
bool log_line_held(const char *message, const char *detail, int32_t number);
// Writes held lines to the file in their order and empties the list.
void log_write_held(std::vector<LogLine> &lines);
