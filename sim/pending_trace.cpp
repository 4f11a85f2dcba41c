// The hook of the minimal bodies; see pending_trace.h.
#include "sim/pending_trace.h"

void (*pending_call_recorder)(const char *name, int32_t arg) = nullptr;
int32_t (*pending_call_answer)(const char *name, int32_t a, int32_t b, int32_t c) = nullptr;
