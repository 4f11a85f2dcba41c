// Demo pictures of the interface tile sets and buttons: panels, inset boxes, button borders, ribbons,
// the top bar, the popup buttons, image-button arrows and the view rotation control.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <functional>
#include <vector>

// Demo arrow pictures for image buttons: pressed up, up, pressed down, down, left, pressed right, right (a
// button names the normal picture; the one before it is its pressed picture).
constexpr int32_t DEMO_ARROW_GROUP = 430;

// The images of an interface sprite group, or nothing when the group is not one of them; variant tints
// the pictures of swapped archives.
std::vector<DemoSpriteImage> demo_ui_group_images(int32_t group, int32_t variant);

// An RGB 555 colour from components 0..31 (clamped), and a w x h picture whose pixel (x, y) is fn(x, y):
// the two steps every demo interface picture is drawn with.
uint16_t demo_ui_rgb(int r, int g, int b);
DemoSpriteImage demo_ui_picture(int w, int h, const std::function<uint16_t(int x, int y)> &fn);
