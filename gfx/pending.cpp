// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "gfx/sprite_groups.h"

// Until the sprite archives are read every group starts at its own number, which keeps groups apart.
int32_t sprite_group_first_image(int32_t group)
{
    return group;
}
