// A hook through which the minimal bodies of services not built yet report their calls, so that tests of
// their callers can see which services ran, in which order and with which first argument.
#pragma once

#include <cstdint>

// Null outside tests. When set, every minimal body calls it with its own name and its first integer
// argument (0 when it has none).
extern void (*pending_call_recorder)(const char *name, int32_t arg);

inline void pending_trace(const char *name, int32_t arg = 0)
{
    if (pending_call_recorder)
        pending_call_recorder(name, arg);
}
