// Demo pictures of the small monuments: the extra monument archives, which all hold the obelisks', the sun
// temple's and the mausoleum's pictures in one layout.
#pragma once

#include "tools/demo_sprite_archives.h"

constexpr int32_t DEMO_MONUMENT_EXTRA_NAMES = 6;
// Every name the extra monument archive is loaded under.
extern const char *const demo_monument_extra_names[DEMO_MONUMENT_EXTRA_NAMES];
// The archive written under each of them.
DemoSpriteArchive demo_monument_extra_archive();
