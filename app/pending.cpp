// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/log.h"

#include <cstdio>

void log_write(const char *message, const char *detail, int32_t number)
{
    std::fprintf(stderr, "%s %s %d\n", message, detail ? detail : "", number);
}
