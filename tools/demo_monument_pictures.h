// Demo pictures of the small monuments: the obelisks' progress archives, the sun temple's stage archives,
// the mausoleum's chamber archives and the extra monument archives with the sun temple's and mausoleum's
// part pictures and the scaffolds.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <string>
#include <vector>

// Every archive name the small monuments load, with the archive written under it.
std::vector<std::pair<std::string, DemoSpriteArchive>> demo_monument_archives();
