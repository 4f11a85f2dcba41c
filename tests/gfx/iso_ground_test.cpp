// The ground tile draw: its direct path gives what image_draw gives, pixels and side effects alike.
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/iso_blit.h"
#include "gfx/iso_ground.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_sprite_archives.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

enum GroundImage : int32_t {
    IMG_GROUND = 1,  // 58 x 30 diamond, every pixel its own value
    IMG_OTHER,       // another diamond
    IMG_MIRROR,      // mirror of IMG_GROUND
    IMG_FOOTPRINT,   // 2 x 2 footprint
    IMG_SMALL_ISO,   // 26 x 14 isometric
    IMG_RAW,         // plain raw picture
    IMG_UNUSABLE,    // diamond flagged unusable
    IMG_COUNT_PLUS_ONE,
};

DemoSpriteImage diamond(uint16_t seed)
{
    DemoSpriteImage image;
    image.record.width = ISO_TILE_WIDTH;
    image.record.height = ISO_TILE_HEIGHT;
    image.record.type = IMAGE_TYPE_ISO;
    for (int32_t i = 0; i < ISO_TILE_PIXELS; i++) {
        const uint16_t v = static_cast<uint16_t>((i * 37 + seed) & 0x7FFF);
        image.data.push_back(static_cast<uint8_t>(v & 0xFF));
        image.data.push_back(static_cast<uint8_t>(v >> 8));
    }
    return image;
}

DemoSpriteArchive ground_archive(uint16_t seed)
{
    DemoSpriteArchive a;
    a.bitmaps = {"ground.bmp"};
    a.images.push_back(diamond(seed));
    a.images.push_back(diamond(static_cast<uint16_t>(seed + 5000)));
    a.images.push_back(demo_image_mirror_of(a.images[0], -2));
    a.images.push_back(demo_image_iso(2, 0x3333, 0));
    a.images.push_back(demo_image_raw(26, 14, std::vector<uint16_t>(26 * 14, 0x4444), IMAGE_TYPE_ISO));
    a.images.push_back(demo_image_raw(3, 2, {0x0011, 0x0012, 0x0013, 0x0021, 0x0022, 0x0023}));
    DemoSpriteImage unusable = diamond(7);
    unusable.record.unusable = 1;
    a.images.push_back(unusable);
    a.group_first = {1};
    return a;
}

constexpr int32_t BUFFER_W = 160;
constexpr int32_t BUFFER_H = 100;

// Everything a draw leaves in draw_state, field by field (the struct has padding).
void expect_same_state(const DrawState &a, const DrawState &b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.image_width, b.image_width);
    EXPECT_EQ(a.image_height, b.image_height);
    EXPECT_EQ(a.visible_width, b.visible_width);
    EXPECT_EQ(a.visible_rows, b.visible_rows);
    EXPECT_EQ(a.first_column, b.first_column);
    EXPECT_EQ(a.first_row, b.first_row);
    EXPECT_EQ(a.source_skip, b.source_skip);
    EXPECT_EQ(a.destination_skip, b.destination_skip);
    EXPECT_EQ(a.clip_mode_horizontal, b.clip_mode_horizontal);
    EXPECT_EQ(a.clip_mode_vertical, b.clip_mode_vertical);
    EXPECT_EQ(a.clip.left, b.clip.left);
    EXPECT_EQ(a.clip.top, b.clip.top);
    EXPECT_EQ(a.clip.right, b.clip.right);
    EXPECT_EQ(a.clip.bottom, b.clip.bottom);
    EXPECT_EQ(a.colour_mask, b.colour_mask);
    EXPECT_EQ(a.text_colour, b.text_colour);
    EXPECT_EQ(a.image_type, b.image_type);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.ants_colour, b.ants_colour);
}

class IsoGround : public SpriteFolderTest
{
  protected:
    void SetUp() override
    {
        SpriteFolderTest::SetUp();
        image_draw_screen = 0;
        ASSERT_EQ(demo_sprite_archive_write(root(), "Ground", ground_archive(100)), 0);
        ASSERT_EQ(demo_sprite_archive_write(root(), "Ground2", ground_archive(900)), 0);
        ASSERT_TRUE(sprite_archive_load("Ground", 6));
        ASSERT_EQ(sprite_image_count, IMG_COUNT_PLUS_ONE);
    }

    void TearDown() override
    {
        image_draw_screen = 0;
        SpriteFolderTest::TearDown();
    }

    // Draws id at (x, y) once through image_draw and once through iso_ground_draw, each into a fresh
    // buffer with the same clip rectangle, mask and leftover draw state, and compares all they leave.
    void expect_same_draw(int32_t id, int32_t x, int32_t y, uint16_t mask)
    {
        SCOPED_TRACE(testing::Message() << "id " << id << " at " << x << "," << y << " mask " << mask);
        TestBackBuffer general(BUFFER_W, BUFFER_H);
        clip_rect_set(10, 8, 150, 90);
        draw_state.colour_mask = mask;
        draw_state.first_row = 77; // left over from an earlier draw
        image_last_draw = {-5, -5, -5};
        const int32_t want = image_draw(id, x, y);
        const DrawState want_state = draw_state;
        const ImageLastDraw want_last = image_last_draw;

        TestBackBuffer direct(BUFFER_W, BUFFER_H);
        clip_rect_set(10, 8, 150, 90);
        draw_state.colour_mask = mask;
        draw_state.first_row = 77;
        image_last_draw = {-5, -5, -5};
        EXPECT_EQ(iso_ground_draw(id, x, y), want);
        expect_same_state(draw_state, want_state);
        EXPECT_EQ(image_last_draw.id, want_last.id);
        EXPECT_EQ(image_last_draw.x, want_last.x);
        EXPECT_EQ(image_last_draw.y, want_last.y);
        int32_t differing = 0;
        for (int32_t py = 0; py < BUFFER_H; py++)
            for (int32_t px = 0; px < BUFFER_W; px++)
                differing += general.at(px, py) != direct.at(px, py);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(direct.guards_intact(), true);
    }
};

TEST_F(IsoGround, DrawsAsImageDrawAtEveryClipEdge)
{
    // The clip rectangle is [10, 150) x [8, 90): the diamond fits it for 10 <= x <= 92, 8 <= y <= 60.
    const int32_t xs[] = {-60, 9, 10, 50, 92, 93, 149, 150};
    const int32_t ys[] = {-25, 7, 8, 40, 60, 61, 89, 90};
    for (int32_t id : {0, -3, static_cast<int32_t>(IMG_GROUND), static_cast<int32_t>(IMG_OTHER),
                       static_cast<int32_t>(IMG_MIRROR), static_cast<int32_t>(IMG_FOOTPRINT),
                       static_cast<int32_t>(IMG_SMALL_ISO), static_cast<int32_t>(IMG_RAW),
                       static_cast<int32_t>(IMG_UNUSABLE), static_cast<int32_t>(IMG_COUNT_PLUS_ONE),
                       SPRITE_IMAGE_MAX})
        for (uint16_t mask : {uint16_t{0}, uint16_t{0x7C1F}})
            for (int32_t x : xs)
                for (int32_t y : ys)
                    expect_same_draw(id, x, y, mask);
}

TEST_F(IsoGround, EmpireScreensAndMissingBufferGoTheGeneralWay)
{
    for (int32_t screen : {20, 21}) {
        image_draw_screen = screen;
        expect_same_draw(IMG_GROUND, 40, 30, 0);
    }
    image_draw_screen = 0;
    TestBackBuffer buffer(BUFFER_W, BUFFER_H);
    draw_state.buffer = nullptr;
    EXPECT_EQ(iso_ground_draw(IMG_GROUND, 40, 30), 0);
    EXPECT_EQ(image_last_draw.id, static_cast<int32_t>(IMG_GROUND));
}

// The direct path keeps where it found a picture's pixels: a record pointed at other pixels, or an archive
// swapped into the slot, must not leave it drawing the old ones.
TEST_F(IsoGround, KeptPixelsFollowTheRecordAndTheArchive)
{
    expect_same_draw(IMG_GROUND, 40, 30, 0);
    ImageRecord &ground = sprite_images[IMG_GROUND];
    const ImageRecord saved = ground;
    ground.offset = sprite_images[IMG_OTHER].offset;
    expect_same_draw(IMG_GROUND, 40, 30, 0);
    ground = saved;
    expect_same_draw(IMG_GROUND, 40, 30, 0);

    ASSERT_TRUE(sprite_archive_load("Ground2", 6));
    expect_same_draw(IMG_GROUND, 40, 30, 0);
    TestBackBuffer buffer(BUFFER_W, BUFFER_H);
    iso_ground_draw(IMG_GROUND, 40, 30);
    // Row 0 holds the diamond's first two pixels at columns 28 and 29: the new archive's values.
    EXPECT_EQ(buffer.at(40 + 28, 30), 900);
    EXPECT_EQ(buffer.at(40 + 29, 30), 937);
}

} // namespace
