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

// Null outside tests. Minimal bodies that take several integers or return a value call this hook instead
// of the recorder when it is set: it sees the name and the first three integer arguments (0 for missing
// ones), and its answer becomes the body's result, so that a test can make a button table consume the mouse
// or a query answer yes.
extern int32_t (*pending_call_answer)(const char *name, int32_t a, int32_t b, int32_t c);

inline int32_t pending_call(const char *name, int32_t a = 0, int32_t b = 0, int32_t c = 0)
{
    if (pending_call_answer)
        return pending_call_answer(name, a, b, c);
    pending_trace(name, a);
    return 0;
}
