// Demo pictures of the advisor screen: the background, the button row and its bar, the portraits (which
// are the goods' icons) and the goods' small icons, the help and close buttons, the ratings picture and
// pillars, the graph background and bars, bullets, the priority mark and the wage and tax arrows.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <vector>

// The images of a group the advisor screen draws, or nothing for any other group. The archive is the one
// being built: a picture in a file of its own adds its bitmap name, and the arrows are placed at the
// global image ids the wage and tax buttons name.
std::vector<DemoSpriteImage> demo_advisor_group_images(int32_t group, DemoSpriteArchive &archive);

// The goods' icons, which are the advisor portraits too (group 397), and their small icons, which are the
// message list's row icons too (group 398).
constexpr int32_t RESOURCE_ICON_WIDTH = 24;
constexpr int32_t RESOURCE_ICON_HEIGHT = 16;
constexpr int32_t SMALL_TOKEN_WIDTH = 16;
constexpr int32_t SMALL_TOKEN_HEIGHT = 13;
