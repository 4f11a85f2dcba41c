// The running log "status.txt": one line per call, opened, written, flushed and closed each time.
#pragma once

#include <cstdint>
#include <ctime>

// Whether a line has reached the file in this run; the next line while 0 starts a new file.
extern int32_t log_started;

// Appends one line. number is the value plus one: 0 prints no number, n > 0 prints n - 1.
void log_write(const char *message, const char *detail, int32_t number);
// Formats the message with printf rules (cut to the log's 100 characters) and writes it without detail
// or number.
void log_writef(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Fills the local time the log stamps its lines with.
using LogTimeSource = void (*)(std::tm *out);
// Replaces the clock of the log (tests); nullptr goes back to the system's local time.
void log_set_time_source(LogTimeSource source);
