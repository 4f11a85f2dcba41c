// Image drawing by id: dispatch, placement, mirroring, clipping, masks, external and full-screen pictures.
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_sprite_archives.h"
#include "tools/demo_writer.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr uint16_t K = SPRITE_TRANSPARENT_KEY;

// Archive image numbers of the fixture (slot 6 holds one group; ids equal these numbers).
enum FixtureImage : int32_t {
    IMG_RLE = 1,        // 4 x 3
    IMG_RAW,            // 3 x 2
    IMG_MIRROR,         // mirror of IMG_RLE
    IMG_TILE10,         // 4 x 2 raw type 10 with a key pixel
    IMG_DIAMOND,        // 58 x 30
    IMG_FOOTPRINT,      // 2 x 2 with a top part
    IMG_ISO26,          // 26 x 14 isometric, drawn as nothing
    IMG_GLYPH,          // 3 x 2 shape
    IMG_PICTURE,        // external 1024 x 768 raw
    IMG_EXTERNAL,       // external 4 x 3 RLE
    IMG_MIRROR_BEYOND,  // mirror of an id past the count
    IMG_UNUSABLE,       // raw, flagged unusable
    IMG_MIRROR_BEFORE,  // mirror of an id below 1
    IMG_COUNT_PLUS_ONE, // first id past the fixture
};

const std::vector<uint16_t> rle_pixels = {K,      0x0101, 0x0102, 0x0103, //
                                          0x0201, K,      K,      0x0204, //
                                          0x0301, 0x0302, 0x0303, 0x0304};

uint16_t picture_pixel(int x, int y)
{
    return static_cast<uint16_t>((x * 3 + y * 1024) & 0x7FFF);
}

DemoSpriteArchive fixture_archive()
{
    DemoSpriteArchive a;
    a.bitmaps = {"sprites.bmp", "picture.bmp", "small.bmp"};
    a.images.push_back(demo_image_rle(4, 3, rle_pixels));
    a.images.push_back(demo_image_raw(3, 2, {0x0011, 0x0012, 0x0013, 0x0021, 0x0022, 0x0023}));
    a.images.push_back(demo_image_mirror_of(a.images[0], -2));
    a.images.push_back(demo_image_raw(4, 2, {0x0A01, K, 0x0A03, 0x0A04, 0x0A05, 0x0A06, 0x0A07, 0x0A08}, 10));
    a.images.push_back(demo_image_iso(1, 0x2222, 0));
    a.images.push_back(demo_image_iso(2, 0x3333, 20));
    DemoSpriteImage iso26 = demo_image_raw(26, 14, std::vector<uint16_t>(26 * 14, 0x4444), IMAGE_TYPE_ISO);
    a.images.push_back(iso26);
    a.images.push_back(demo_image_shape(3, 2, {0x7FFF, K, 0x7FFF, K, 0x7FFF, K}));
    std::vector<uint16_t> picture(1024 * 768);
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++)
            picture[y * 1024 + x] = picture_pixel(x, y);
    a.images.push_back(demo_image_external(1024, 768, picture, false, 1));
    a.images.push_back(demo_image_external(4, 3, rle_pixels, true, 2));
    a.images.push_back(demo_image_mirror_of(a.images[0], 1000));
    DemoSpriteImage unusable = demo_image_raw(3, 2, std::vector<uint16_t>(6, 0x0555));
    unusable.record.unusable = 1;
    a.images.push_back(unusable);
    a.images.push_back(demo_image_mirror_of(a.images[0], -100));
    a.group_first = {1};
    return a;
}

class ImageDraw : public SpriteFolderTest
{
  protected:
    void SetUp() override
    {
        SpriteFolderTest::SetUp();
        scratch_.assign(1200000, 0);
        image_scratch_set(scratch_.data(), static_cast<int32_t>(scratch_.size()));
        image_draw_screen = 0;
        ASSERT_EQ(demo_sprite_archive_write(root(), "Fixture", fixture_archive()), 0);
        ASSERT_TRUE(sprite_archive_load("Fixture", 6));
        ASSERT_EQ(sprite_image_count, IMG_COUNT_PLUS_ONE);
    }

    void TearDown() override
    {
        image_scratch_set(nullptr, 0);
        SpriteFolderTest::TearDown();
    }

    std::vector<uint8_t> scratch_;
};

TEST_F(ImageDraw, BadIdsUnusableAndPixelLessRecordsDrawNothing)
{
    TestBackBuffer buffer(64, 48);
    for (int32_t id : {0, -1, 25000, static_cast<int32_t>(IMG_COUNT_PLUS_ONE), 24999,
                       static_cast<int32_t>(IMG_MIRROR_BEYOND), static_cast<int32_t>(IMG_UNUSABLE),
                       static_cast<int32_t>(IMG_MIRROR_BEFORE)}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(image_draw(id, 5, 5), 0);
        EXPECT_EQ(image_draw_mirrored(id, 5, 5), 0);
        EXPECT_EQ(image_draw_mask(id, 5, 5, 0x0F0F), 0);
        EXPECT_EQ(image_draw_top(id, 5, 5), 0);
        image_draw_pixel_pair(id, 5, 5);
    }
    EXPECT_EQ(buffer.changed_count(), 0);
    EXPECT_EQ(image_last_draw.id, static_cast<int32_t>(IMG_MIRROR_BEFORE));
}

// The city view's passes test for a top part with the in-line copy; a copy that drifted from
// image_has_top would draw tops that image_draw_top refuses, or leave out ones it draws.
TEST_F(ImageDraw, InLineHasTopTestAnswersAsImageHasTop)
{
    ImageRecord &footprint = sprite_images[IMG_FOOTPRINT];
    EXPECT_TRUE(sprite_image_has_top(IMG_FOOTPRINT));
    const ImageRecord saved = footprint;
    const auto agree = [](const char *what) {
        SCOPED_TRACE(what);
        for (int32_t id = -2; id <= IMG_COUNT_PLUS_ONE + 1; id++)
            EXPECT_EQ(sprite_image_has_top(id), image_has_top(id)) << id;
        for (int32_t id : {SPRITE_IMAGE_MAX - 1, SPRITE_IMAGE_MAX, SPRITE_IMAGE_MAX + 1})
            EXPECT_EQ(sprite_image_has_top(id), image_has_top(id)) << id;
    };
    agree("as loaded");
    footprint.unusable = 1;
    agree("unusable");
    footprint = saved;
    footprint.offset = 0;
    agree("without pixels");
    footprint = saved;
    sprite_images[IMG_RAW].has_top = 1;
    agree("a flat picture flagged");
    sprite_images[IMG_RAW].has_top = 0;
    footprint = saved;
}

TEST_F(ImageDraw, PlacementMirrorAndClip)
{
    TestBackBuffer buffer(64, 48);
    EXPECT_EQ(image_draw(IMG_RLE, 10, 5), 4);
    EXPECT_EQ(buffer.at(11, 5), 0x0101);
    EXPECT_EQ(buffer.at(10, 5), TEST_BACKGROUND);
    EXPECT_EQ(buffer.at(13, 7), 0x0304);
    EXPECT_EQ(buffer.changed_count(), 9);
    EXPECT_EQ(image_last_draw.x, 10);
    EXPECT_EQ(image_last_draw.y, 5);

    // The mirror record draws image 1 mirrored, one column to the right: columns 31..34.
    EXPECT_EQ(image_draw(IMG_MIRROR, 30, 20), 4);
    EXPECT_EQ(buffer.at(34, 20), TEST_BACKGROUND); // row 0 starts with a transparent pixel
    EXPECT_EQ(buffer.at(33, 20), 0x0101);
    EXPECT_EQ(buffer.at(31, 20), 0x0103);
    EXPECT_EQ(buffer.at(34, 22), 0x0301);
    EXPECT_EQ(buffer.at(30, 22), TEST_BACKGROUND);

    // Cut at the left edge of the buffer: 2 columns remain.
    EXPECT_EQ(image_draw(IMG_RAW, -1, 40), 2);
    EXPECT_EQ(buffer.at(0, 40), 0x0012);
    EXPECT_EQ(buffer.at(1, 41), 0x0023);
    // Wholly outside.
    EXPECT_EQ(image_draw(IMG_RAW, 64, 10), 0);
    EXPECT_EQ(image_draw(IMG_RAW, 10, -2), 0);
    // Cut by a clip rectangle at the bottom: one row.
    clip_rect_set(0, 0, 64, 31);
    EXPECT_EQ(image_draw(IMG_RAW, 50, 30), 3);
    EXPECT_EQ(buffer.at(50, 30), 0x0011);
    EXPECT_EQ(buffer.at(50, 31), TEST_BACKGROUND);
    EXPECT_TRUE(buffer.guards_intact());
}

TEST_F(ImageDraw, OpaqueTypesCopyTheKeyOnlyWhenWhollyVisible)
{
    TestBackBuffer buffer(64, 48);
    EXPECT_EQ(image_draw(IMG_TILE10, 10, 10), 4);
    EXPECT_EQ(buffer.at(11, 10), K);
    EXPECT_EQ(image_draw(IMG_TILE10, 62, 20), 2); // cut at the right: drawn keyed
    EXPECT_EQ(buffer.at(62, 20), 0x0A01);
    EXPECT_EQ(buffer.at(63, 20), TEST_BACKGROUND);
    EXPECT_EQ(image_draw(IMG_TILE10, 10, 47), 4); // cut at the bottom: keyed too
    EXPECT_EQ(buffer.at(11, 47), TEST_BACKGROUND);
}

TEST_F(ImageDraw, IsometricImagesByWidth)
{
    TestBackBuffer buffer(320, 200);
    EXPECT_EQ(image_draw(IMG_ISO26, 10, 10), 26);
    EXPECT_EQ(buffer.changed_count(), 0);
    EXPECT_EQ(image_draw(IMG_DIAMOND, 10, 10), 58);
    EXPECT_EQ(buffer.changed_count(), 900);
    EXPECT_TRUE(buffer.changed(38, 10));
    EXPECT_FALSE(buffer.changed(37, 10));
    // A 2 x 2 footprint at (100, 50) covers columns 70..187 and rows 50..109, whatever is clipped.
    TestBackBuffer big(320, 200);
    EXPECT_EQ(image_draw(IMG_FOOTPRINT, 100, 50), 58);
    EXPECT_EQ(big.changed_count(), 4 * 900);
    EXPECT_FALSE(big.changed_outside(70, 50, 188, 110));
    EXPECT_EQ(image_draw(IMG_FOOTPRINT, -500, 50), 58);
    // The top part: image height 80 -> 49 rows drawn from y + 60 - 80 = 30, at x - 30.
    TestBackBuffer top(320, 200);
    EXPECT_EQ(image_draw_top(IMG_FOOTPRINT, 100, 50), 1);
    EXPECT_GT(top.changed_count(), 0);
    EXPECT_FALSE(top.changed_outside(70, 30, 188, 79));
    EXPECT_EQ(image_draw_top(IMG_DIAMOND, 100, 50), 0); // no top part
    EXPECT_TRUE(top.guards_intact());
}

TEST_F(ImageDraw, GlyphsTakeTheTextColourAndMasksTintOnlyDrawnPixels)
{
    TestBackBuffer buffer(64, 48);
    draw_state.text_colour = 0x7C00;
    EXPECT_EQ(image_draw(IMG_GLYPH, 4, 4), 3);
    EXPECT_EQ(buffer.at(4, 4), 0x7C00);
    EXPECT_EQ(buffer.at(5, 4), TEST_BACKGROUND);
    EXPECT_EQ(buffer.at(5, 5), 0x7C00);

    // With a colour mask an RLE image drawn mirrored is tinted exactly where it was drawn.
    draw_state.colour_mask = 0x00FF;
    EXPECT_EQ(image_draw_mirrored(IMG_RLE, 20, 20), 4);
    EXPECT_EQ(buffer.at(23, 20), 0x0101 & 0x00FF);
    EXPECT_EQ(buffer.at(21, 20), 0x0103 & 0x00FF);
    EXPECT_EQ(buffer.at(24, 20), TEST_BACKGROUND);
    EXPECT_EQ(buffer.at(22, 21), TEST_BACKGROUND);
    draw_state.colour_mask = 0;

    // image_draw_mask ANDs what lies under the opaque pixels, nothing else.
    EXPECT_EQ(image_draw_mask(IMG_RLE, 40, 10, 0x0F0F), 4);
    EXPECT_EQ(buffer.at(40, 10), TEST_BACKGROUND);
    EXPECT_EQ(buffer.at(41, 10), TEST_BACKGROUND & 0x0F0F);
    EXPECT_EQ(buffer.at(41, 11), TEST_BACKGROUND);
    EXPECT_EQ(image_draw_mask(IMG_DIAMOND, 0, 0, 0x0F0F), 0);
}

TEST_F(ImageDraw, FullScreenPictureShowsItsCentredWindow)
{
    TestBackBuffer buffer(800, 600);
    EXPECT_EQ(image_draw(IMG_PICTURE, 37, 41), 800);
    EXPECT_EQ(buffer.at(0, 0), picture_pixel(112, 84));
    EXPECT_EQ(buffer.at(799, 599), picture_pixel(911, 683));
    EXPECT_EQ(picture_window.left, 112);
    EXPECT_EQ(picture_window.top, 84);
    EXPECT_EQ(external_image_buffer, scratch_.data());

    // A missing picture file draws nothing: not the picture still in the scratch buffer.
    TestBackBuffer again(800, 600);
    std::filesystem::remove(folder_ / "data" / "picture.555");
    EXPECT_EQ(image_draw(IMG_PICTURE, 0, 0), 0);
    EXPECT_EQ(again.changed_count(), 0);
}

TEST_F(ImageDraw, ExternalImagesAreReadCheckedAndDrawn)
{
    TestBackBuffer buffer(64, 48);
    EXPECT_EQ(image_draw(IMG_EXTERNAL, 10, 10), 4);
    EXPECT_EQ(buffer.at(11, 10), 0x0101);
    EXPECT_EQ(buffer.at(13, 12), 0x0304);
    EXPECT_EQ(image_draw(IMG_EXTERNAL, 62, 10), 4); // cut, still the image width
    EXPECT_EQ(buffer.at(63, 10), 0x0101);
    EXPECT_EQ(image_draw_mirrored(IMG_EXTERNAL, 30, 30), 4);
    EXPECT_EQ(buffer.at(33, 30), 0x0101);

    // A scratch buffer too small for the image, a shortened file and a corrupt one draw nothing.
    TestBackBuffer clean(64, 48);
    image_scratch_set(scratch_.data(), 4);
    EXPECT_EQ(image_draw(IMG_EXTERNAL, 10, 10), 0);
    image_scratch_set(scratch_.data(), static_cast<int32_t>(scratch_.size()));
    std::vector<uint8_t> bytes = demo_rle_encode(rle_pixels, 4, 3);
    ASSERT_TRUE(demo_write_file(root(), "data/small.555", bytes.data(), bytes.size() - 1));
    EXPECT_EQ(image_draw(IMG_EXTERNAL, 10, 10), 0);
    bytes[2] = 17;
    ASSERT_TRUE(demo_write_file(root(), "data/small.555", bytes.data(), bytes.size()));
    EXPECT_EQ(image_draw(IMG_EXTERNAL, 10, 10), 0);
    std::filesystem::remove(folder_ / "data" / "small.555");
    EXPECT_EQ(image_draw(IMG_EXTERNAL, 10, 10), 0);
    EXPECT_EQ(clean.changed_count(), 0);
}

TEST_F(ImageDraw, PixelPairStaysOnTheBuffer)
{
    TestBackBuffer buffer(64, 48);
    image_draw_pixel_pair(IMG_RAW, 62, 47);
    EXPECT_EQ(buffer.at(62, 47), 0x0011);
    EXPECT_EQ(buffer.at(63, 47), 0x0012);
    image_draw_pixel_pair(IMG_RAW, 63, 0);
    image_draw_pixel_pair(IMG_RAW, 0, 48);
    image_draw_pixel_pair(IMG_RAW, -1, 0);
    EXPECT_EQ(buffer.changed_count(), 2);
    EXPECT_TRUE(buffer.guards_intact());
}

TEST_F(ImageDraw, PictureWindowRefusesAWindowLargerThanItsBuffer)
{
    draw_state.image_width = 1024;
    uint8_t small[64];
    EXPECT_EQ(picture_read_window("picture.bmp", small, sizeof small, 64, 2, 0), 0);
    EXPECT_EQ(picture_read_window("picture.bmp", small, sizeof small, 32, 2, 0), 64);
    EXPECT_EQ(small[32], static_cast<uint8_t>(picture_pixel(0, 1)));
    EXPECT_EQ(picture_read_window("nothing.bmp", small, sizeof small, 32, 2, 0), 0);
}

} // namespace
