// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "monument/sun_temple.h"

int32_t sun_temple_part_size(int32_t)
{
    return 1;
}
