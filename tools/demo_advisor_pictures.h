// Demo pictures of the advisor screen: the background, the button row and its bar, portraits, the help
// and close buttons, the ratings picture and pillars, the graph background and bars, bullets, the
// priority mark and the wage and tax arrows.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <vector>

// The images of a group the advisor screen draws, or nothing for any other group. The archive is the one
// being built: a picture in a file of its own adds its bitmap name, and the arrows are placed at the
// global image ids the wage and tax buttons name.
std::vector<DemoSpriteImage> demo_advisor_group_images(int32_t group, DemoSpriteArchive &archive);
