// Demo fonts: the eight font groups of the font archive ("Mervask_Fonts", slot 14) as glyph images,
// rasterised from the DejaVu fonts with FreeType when the tools are built with it, else block shapes.
#pragma once

#include "tools/demo_sprite_archives.h"

#include <cstdint>
#include <vector>

// The glyph images 1..134 of font group 646 + font_index (0..7). Every glyph is line-height rows tall
// except accented letters that reach above the line, which are taller by that much (text drawing lifts
// them back onto the baseline). Fonts 646, 647 and 652 are solid-colour shapes drawn in the text colour;
// 648 (green), 649 (amber), 650 (red), 651 (blue) and 653 (gold with a shadow) keep their own colours.
// The result is computed once and kept.
const std::vector<DemoSpriteImage> &demo_font_group_images(int32_t font_index);

// The character code (1..255) whose glyph is g: the first code the glyph table maps to it, plain ASCII
// first, then the upper half (read as Latin-1 from 169 and as the old PC code page below); 0 for none.
uint32_t demo_font_glyph_character(int32_t glyph);
