// Demo pictures of the small monuments: the obelisks' progress archives, the sun temple's stage archives,
// the mausoleum's chamber archives and the extra monument archives (the obelisks' scaffold, the sun
// temple's part pictures and scaffolds, the mausoleum's finished ground), each under the name the game
// loads it by.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <string>
#include <utility>
#include <vector>

// Every archive name the small monuments load, with the archive written under it.
std::vector<std::pair<std::string, DemoSpriteArchive>> demo_monument_archives();
// Writes them all under root; 0 on success.
int demo_monument_archives_write(const std::string &root);
