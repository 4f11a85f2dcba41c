// Demo pictures of the empire map's markers and trade flag: a marching army and troops sent abroad, as
// small banners, and a flag that waves through a few frames.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <vector>

// Frames of the demo flag and the animation timer they run on (20 ms steps).
constexpr int32_t DEMO_EMPIRE_FLAG_FRAMES = 6;
constexpr uint8_t DEMO_EMPIRE_FLAG_TIMER = 5;

// The images of an empire-map marker or flag group, or nothing when the group is not one of them.
std::vector<DemoSpriteImage> demo_empire_group_images(int32_t group);
