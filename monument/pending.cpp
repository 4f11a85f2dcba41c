// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "sim/pending_trace.h"
