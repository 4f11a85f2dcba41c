// Demo pictures of the building information window: the walkers' portraits (groups 24 to 26), the gods'
// pictures, the advisor shortcuts, the orders' buttons that lower and raise a limit, the occupants' and
// workers' icons after the inset pieces, and the picture whose height keeps the portraits below the top bar.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <vector>

// Portrait pictures: image t of group 24 shows figure type t; group 25 image 0 and group 26 images 0 to 4
// the hunters of the other climates and the priests of gods 4, 2, 1 and 3.
constexpr int32_t DEMO_PORTRAIT_GROUP = 24;
constexpr int32_t DEMO_PORTRAIT_WIDTH = 56;
constexpr int32_t DEMO_PORTRAIT_HEIGHT = 60;

// The five gods' pictures (Osiris, Ra, Ptah, Seth, Bast), plain then lit: images 16 to 25 of group 20 (the
// temple pages and the festival window over them) and of group 21 (the religion advisor and its festival
// dialog). Each fills the festival window's frame, 4 pixels inside it.
constexpr int32_t DEMO_GOD_PICTURE_FIRST = 16;
constexpr int32_t DEMO_GOD_PICTURE_WIDTH = 82;
constexpr int32_t DEMO_GOD_PICTURE_HEIGHT = 92;
std::vector<DemoSpriteImage> demo_god_pictures();
// Small plain pictures that fill a group up to the image a screen draws first.
void demo_pictures_pad(std::vector<DemoSpriteImage> &images, size_t count);

// The images of such a group (the inset set and the chariot maker's pictures with the window's own
// images after them), or nothing for any other group.
std::vector<DemoSpriteImage> demo_info_group_images(int32_t group, int32_t variant);
