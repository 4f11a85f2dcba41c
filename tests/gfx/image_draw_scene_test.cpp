// A headless scene of demo-archive images (terrain, footprints with tops, walkers mirrored and clipped,
// panels, icons, glyphs, a tinted building, the empire picture window) drawn into a 1024 x 768 buffer
// and written as "image_draw_scene.bmp" in the test's working folder for a look.
#include "core/bmp.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "shell/display_state.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_advisor_pictures.h"
#include "tools/demo_chrome_pictures.h"
#include "tools/demo_city_pictures.h"
#include "tools/demo_empire_pictures.h"
#include "tools/demo_first_screen_pictures.h"
#include "tools/demo_sprite_archives.h"
#include "tools/demo_ui_pictures.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using ImageDrawScene = SpriteFolderTest;

// A group of the main archive that holds the archive writer's filler building of n tiles: the groups
// 39 + 4 m that no picture writer draws hold boxes of 1 + m % 6 tiles; 0 when none is left.
int32_t filler_building_group(int32_t n)
{
    for (int32_t g = 39 + 4 * (n - 1); g < sprite_group_count_table[1]; g += 24) {
        DemoSpriteArchive archive;
        if (demo_first_screen_group_images(g).empty() && demo_advisor_group_images(g, archive).empty() &&
            demo_chrome_group_images(g).empty() && demo_ui_group_images(g, 0).empty() &&
            demo_city_group_images(g).empty() && demo_empire_group_images(g).empty())
            return g;
    }
    return 0;
}

TEST_F(ImageDrawScene, DemoArchivesDrawAScene)
{
    ASSERT_EQ(demo_sprite_archives_write_all(root()), 0);
    ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
    ASSERT_TRUE(sprite_archives_load_remaining(sprite_startup_archive_names));
    std::vector<uint8_t> scratch(1200000);
    image_scratch_set(scratch.data(), static_cast<int32_t>(scratch.size()));
    TestBackBuffer buffer(1024, 768);
    fill_rect(0, 0, 1024, 768, 0x0842);

    // Terrain: a diamond field of the terrain groups, cut at the left edge and by the clip rectangle.
    clip_rect_set(0, 0, 1024, 400);
    for (int row = 0; row < 26; row++)
        for (int col = 0; col < 18; col++) {
            int32_t id = sprite_group_first_image(498 + (row + col) % 8) + (row * 3 + col) % 8;
            EXPECT_GT(image_draw(id, -29 + col * 60 + (row % 2) * 30, 380 - 15 * row), 0);
        }
    clip_rect_reset();

    // Buildings of every footprint size with their tops.
    int32_t x = 80;
    for (int n = 1; n <= 6; n++) {
        ASSERT_GT(filler_building_group(n), 0) << n;
        int32_t id = sprite_group_first_image(filler_building_group(n));
        EXPECT_EQ(image_draw(id, x, 420), 58);
        EXPECT_EQ(image_draw_top(id, x, 420), 1);
        x += 60 * n + 10;
    }
    // The same building tinted red.
    draw_state.colour_mask = 0x7C00 | 0x0063;
    int32_t tinted = sprite_group_first_image(filler_building_group(2));
    image_draw(tinted, 900, 600);
    image_draw_top(tinted, 900, 600);
    draw_state.colour_mask = 0;

    // Walkers: 8 directions (5..7 are mirror records), then mirrored and clipped at the right edge.
    int32_t walker = sprite_group_first_image(40);
    for (int d = 0; d < 16; d++)
        EXPECT_GT(image_draw(walker + d, 20 + 30 * d, 640), 0);
    EXPECT_GT(image_draw_mirrored(walker + 2, 1010, 700), 0);
    EXPECT_GT(image_draw(walker + 2, -10, 700), 0);

    // Interface: panel tiles (types 10, 12, 13), a button, resource icons, glyphs in the text colour.
    int32_t panel = sprite_group_first_image(270);
    for (int i = 0; i < 3; i++)
        image_draw(panel + i, 520 + 40 * i, 640);
    image_draw(sprite_group_first_image(271), 640, 640);
    image_draw(sprite_group_first_image(271) + 1, 700, 640);
    for (int r = 1; r <= 35; r++)
        image_draw(sprite_group_first_image(397) + r, 20 + 26 * (r - 1), 735);
    draw_state.text_colour = 0x7FE0;
    auto glyph_of = [](char c) {
        return c >= 'a' && c <= 'z'   ? c - 'a' + 1
               : c >= 'A' && c <= 'Z' ? c - 'A' + 27
               : c >= '1' && c <= '9' ? c - '1' + 53
               : c == '0'             ? 62
                                      : 0;
    };
    const int32_t fonts[3] = {646, 647, 652};
    for (int f = 0; f < 3; f++) {
        int32_t font = sprite_group_first_image(fonts[f]);
        int32_t gx = 520;
        for (const char *c = "Glyphs of the demo fonts 0123"; *c; c++) {
            int g = glyph_of(*c);
            gx += g ? image_draw(font + g - 1, gx, 580 + 18 * f) : 5;
        }
    }

    // The empire picture window as its screen draws it.
    image_draw_screen = 20;
    picture_window = {240, 160, 300, 200};
    EXPECT_EQ(image_draw(sprite_group_first_image(588), 770, 10), 240);
    image_draw_screen = 0;
    EXPECT_TRUE(buffer.guards_intact());

    std::filesystem::path out = previous_ / "image_draw_scene.bmp";
    EXPECT_EQ(screenshot_write_bmp_from(out.c_str(), buffer.pixels(), 1024, 768, 2048, PIXEL_FORMAT_555), 1);
    image_scratch_set(nullptr, 0);
}

} // namespace
