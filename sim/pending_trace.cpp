// The hook of the minimal bodies; see pending_trace.h.
#include "sim/pending_trace.h"

void (*pending_call_recorder)(const char *name, int32_t arg) = nullptr;
