// Loads the demo fonts into their groups 646..653: slots 0..13 get one-pixel archives with the right
// group counts (the fonts' group numbers depend on them), slot 14 the demo font archive.
#pragma once

#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "gfx/sprite_archive.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_fonts.h"
#include "tools/demo_sprite_archives.h"

#include <gtest/gtest.h>

class FontFolderTest : public SpriteFolderTest
{
  protected:
    void SetUp() override
    {
        SpriteFolderTest::SetUp();
        constexpr int32_t FONT_SLOT = 14;
        for (int32_t slot = 0; slot <= FONT_SLOT; slot++) {
            DemoSpriteArchive archive;
            if (slot == FONT_SLOT) {
                archive = demo_sprite_archive_for_slot(slot, 0);
            } else {
                int32_t groups = slot == 0
                                     ? sprite_group_count_table[0] - 1
                                     : sprite_group_count_table[slot] - sprite_group_count_table[slot - 1];
                for (int32_t g = 0; g < groups; g++) {
                    archive.group_first.push_back(g + 1);
                    archive.images.push_back(demo_image_raw(1, 1, {0x7FFF}));
                }
            }
            ASSERT_EQ(demo_sprite_archive_write(root(), sprite_startup_archive_names[slot], archive), 0);
            ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names)) << slot;
        }
        for (int32_t i = 0; i < FONT_COUNT; i++)
            fonts[i] = font_id(FONT_GROUP_FIRST + i);
        ASSERT_GT(fonts[0], 0);
    }

    void TearDown() override
    {
        draw_state = DrawState{}; // no test leaves the draw state pointing at its freed buffer
        SpriteFolderTest::TearDown();
    }

    // Width of the glyph image of a character in a font.
    int32_t glyph_width(char c, int32_t font) const
    {
        return font_glyph_width(font, font_glyph_table[static_cast<uint8_t>(c)]);
    }

    int32_t fonts[FONT_COUNT] = {};
};
