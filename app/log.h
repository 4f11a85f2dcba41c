// The running log "status.txt": one line per call, opened, written, flushed and closed each time.
#pragma once

#include <cstdint>

// Appends one line. number is the value plus one: 0 prints no number, n > 0 prints n - 1.
void log_write(const char *message, const char *detail, int32_t number);
