// Demo pictures of the first screens: the title picture (group 7), the choice map's backdrop (group 12)
// and the map of the demo campaign's branch (group 15) with its path markers (group 20), the menu background
// (group 14), the loading pictures (group 17), the new-player screen's OK button (group 461), and the
// full-screen pictures of the mission flow: the continue menu's (group 31), the one shown before a mission
// and after its end (group 18), the three farewell pictures (groups 4 to 6) and the notice (group 9).
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <vector>

// The images of a group these screens draw; empty for any other group.
std::vector<DemoSpriteImage> demo_first_screen_group_images(int32_t group);
