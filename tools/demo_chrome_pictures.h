// Demo pictures of the city screen's chrome: the side panel (expanded and collapsed, with the edge and
// lower pieces of the larger screens), the top bar, the build category, action, advisor and empire
// buttons, the slide and overlay buttons and the pictures of the build categories.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <vector>

// The images of a chrome sprite group, or nothing when the group is not one of them.
std::vector<DemoSpriteImage> demo_chrome_group_images(int32_t group);
