// Sprite archive loading, swapping, lookups, pixel conversion and the refusal of corrupt archives.
#include "core/log.h"
#include "gfx/sprite_archive.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_sprite_archives.h"
#include "tools/demo_writer.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

uint16_t pixel_at(const uint8_t *p, int index)
{
    return static_cast<uint16_t>(p[2 * index] | p[2 * index + 1] << 8);
}

std::vector<uint16_t> solid(int w, int h, uint16_t c)
{
    return std::vector<uint16_t>(static_cast<size_t>(w) * h, c);
}

// One group (as slots 6 to 10 hold): an RLE image, a raw image, a mirror of image 1, an external image.
DemoSpriteArchive small_archive(uint16_t colour)
{
    DemoSpriteArchive a;
    a.bitmaps = {"one.bmp", "pic.bmp"};
    std::vector<uint16_t> rle = {SPRITE_TRANSPARENT_KEY,
                                 colour,
                                 colour,
                                 0x7FFF, //
                                 colour,
                                 SPRITE_TRANSPARENT_KEY,
                                 SPRITE_TRANSPARENT_KEY,
                                 colour,
                                 0x0001,
                                 0x0002,
                                 0x0003,
                                 0x0004};
    a.images.push_back(demo_image_rle(4, 3, rle));
    a.images.push_back(demo_image_raw(3, 2, {colour, 0x7FFF, SPRITE_TRANSPARENT_KEY, 1, 2, 3}));
    a.images.push_back(demo_image_mirror_of(a.images[0], -2));
    a.images.push_back(demo_image_external(2, 2, solid(2, 2, 0x7FFF), false, 1));
    a.group_first = {1};
    return a;
}

// Seven groups (slot 11), with unused entries between them.
DemoSpriteArchive seven_group_archive(int images)
{
    DemoSpriteArchive a;
    for (int i = 0; i < images; i++)
        a.images.push_back(demo_image_raw(2, 2, solid(2, 2, static_cast<uint16_t>(i + 1))));
    a.group_first = {0, 1, 0, 0, 2, 3, 0, 4, 5, 0, 6, images};
    return a;
}

std::vector<std::pair<std::string, std::string>> boxes;

std::string read_text(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void record_box(const char *title, const char *text)
{
    boxes.emplace_back(title, text);
}

using SpriteArchive = SpriteFolderTest;

TEST_F(SpriteArchive, DemoTreeLoadsAllSixteenSlotsWithTheirGroupRanges)
{
    ASSERT_EQ(demo_sprite_archives_write_all(root()), 0);
    sprite_sync_box_set_hook(record_box);
    boxes.clear();
    ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
    for (int i = 0; i < 6; i++)
        ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
    ASSERT_TRUE(sprite_archives_load_remaining(sprite_startup_archive_names));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(sprite_manager.next_slot, 16);
    EXPECT_EQ(sprite_manager.next_group, 671);
    for (int32_t slot = 0; slot < SPRITE_SLOT_COUNT; slot++) {
        SCOPED_TRACE(slot);
        const SpriteArchiveSlot &s = sprite_manager.slots[slot];
        int32_t first_group = slot == 0 ? 1 : sprite_group_count_table[slot - 1];
        EXPECT_EQ(s.first_group, first_group);
        EXPECT_EQ(sprite_group_table[first_group].slot, slot);
        EXPECT_EQ(sprite_group_table[sprite_group_count_table[slot] - 1].slot, slot);
        int32_t id = sprite_group_first_image(first_group);
        EXPECT_EQ(id, s.first_image_id);
        EXPECT_EQ(sprite_image_record(id)->group, first_group);
        EXPECT_STRCASEEQ(s.name, sprite_startup_archive_names[slot]);
    }
    EXPECT_EQ(sprite_image_record(sprite_group_first_image(646))->type, IMAGE_TYPE_SHAPE);
    EXPECT_EQ(sprite_image_record(sprite_group_first_image(498))->width, 58);
    // Full-screen pictures of slot 0 are external 1024 x 768 images.
    const ImageRecord *title = sprite_image_record(sprite_group_first_image(1));
    EXPECT_TRUE(title->external);
    EXPECT_EQ(title->offset, 1);
    EXPECT_EQ(title->width, 1024);
    int32_t last = sprite_image_count - 1;
    EXPECT_EQ(sprite_image_record(last)->slot, 15);
    EXPECT_EQ(sprite_image_record(sprite_image_count), &sprite_images[0]);
}

TEST_F(SpriteArchive, NewLoadPlacesImagesPixelsAndExternalOffsets)
{
    ASSERT_EQ(demo_sprite_archive_write(root(), "Small", small_archive(0x1234)), 0);
    ASSERT_TRUE(sprite_archive_load("Small", 6));
    const SpriteArchiveSlot &s = sprite_manager.slots[6];
    EXPECT_EQ(s.first_image_id, 1);
    EXPECT_EQ(s.first_group, 1);
    EXPECT_EQ(s.image_count, 4);
    EXPECT_EQ(sprite_image_count, 5);
    EXPECT_EQ(sprite_manager.next_slot, 1);
    EXPECT_STREQ(s.bitmap_names[1], "pic.bmp");
    const ImageRecord *rle = sprite_image_record(1);
    EXPECT_EQ(rle->offset, 4); // the block's first 4 bytes are not used
    EXPECT_EQ(rle->group, 1);
    EXPECT_EQ(rle->slot, 6);
    const ImageRecord *raw = sprite_image_record(2);
    EXPECT_EQ(raw->offset, 4 + rle->length);
    const uint8_t *px = sprite_image_pixels(raw);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(pixel_at(px, 0), 0x1234); // 555 mode keeps pixels as stored
    EXPECT_EQ(pixel_at(px, 1), 0x7FFF);
    const ImageRecord *mirror = sprite_image_record(3);
    EXPECT_TRUE(mirror->mirror);
    EXPECT_EQ(mirror->offset, 0);
    EXPECT_EQ(sprite_image_pixels(mirror), nullptr);
    const ImageRecord *ext = sprite_image_record(4);
    EXPECT_TRUE(ext->external);
    EXPECT_EQ(ext->offset, 1); // stored 0: byte 0 of its own pixel file
    EXPECT_EQ(sprite_image_pixels(ext), nullptr);
    int32_t w = -1, h = -1;
    EXPECT_TRUE(image_get_size(2, &w, &h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(image_get_size(24999, &w, &h)); // past the count: record 0's size
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(image_get_size(25000, &w, &h));
    EXPECT_FALSE(image_get_size(0, &w, &h));
    EXPECT_EQ(sprite_group_first_image(0), 0);
    EXPECT_EQ(sprite_group_first_image(1000), 0);
    EXPECT_EQ(sprite_group_first_image(-3), 0);
}

TEST_F(SpriteArchive, SameNameInAnyCaseReadsNothing)
{
    ASSERT_EQ(demo_sprite_archive_write(root(), "Small", small_archive(0x1234)), 0);
    ASSERT_TRUE(sprite_archive_load("Small", 6));
    std::filesystem::remove_all(folder_ / "data");
    EXPECT_TRUE(sprite_archive_load("SMALL", 6));
    EXPECT_EQ(sprite_image_count, 5);
    EXPECT_EQ(sprite_manager.next_slot, 1);
    EXPECT_NE(sprite_image_pixels(sprite_image_record(2)), nullptr);
}

TEST_F(SpriteArchive, UnusedGroupEntriesLeaveNoGapInTheNumbering)
{
    ASSERT_EQ(demo_sprite_archive_write(root(), "Seven", seven_group_archive(9)), 0);
    ASSERT_TRUE(sprite_archive_load("Seven", 11));
    const int32_t firsts[7] = {1, 2, 3, 4, 5, 6, 9};
    for (int g = 0; g < 7; g++) {
        SCOPED_TRACE(g);
        EXPECT_EQ(sprite_group_table[1 + g].first_image, firsts[g]);
        EXPECT_EQ(sprite_group_table[1 + g].slot, 11);
        EXPECT_EQ(sprite_image_record(firsts[g])->group, 1 + g);
    }
    EXPECT_EQ(sprite_manager.next_group, 8);
}

TEST_F(SpriteArchive, SwapKeepsIdsGroupsAndTheLargerCount)
{
    ASSERT_EQ(demo_sprite_archive_write(root(), "Seven", seven_group_archive(12)), 0);
    ASSERT_EQ(demo_sprite_archive_write(root(), "SevenSmall", seven_group_archive(8)), 0);
    ASSERT_EQ(demo_sprite_archive_write(root(), "Small", small_archive(0x1234)), 0);
    ASSERT_TRUE(sprite_archive_load("Seven", 11));
    ASSERT_TRUE(sprite_archive_load("Small", 6)); // a later slot right behind it
    EXPECT_EQ(sprite_manager.slots[6].first_image_id, 13);
    ASSERT_TRUE(sprite_archive_load("SevenSmall", 11));
    const SpriteArchiveSlot &s = sprite_manager.slots[11];
    EXPECT_STREQ(s.name, "SevenSmall");
    EXPECT_EQ(s.first_image_id, 1);
    EXPECT_EQ(s.first_group, 1);
    EXPECT_EQ(s.image_count, 12);
    EXPECT_EQ(sprite_image_count, 17);
    EXPECT_EQ(sprite_manager.next_group, 9);
    EXPECT_EQ(sprite_group_table[7].first_image, 8);
    // Ids 9..12 held the previous archive's images; they are never drawn now.
    for (int id = 9; id <= 12; id++) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(sprite_image_record(id)->unusable);
        EXPECT_EQ(sprite_image_pixels(sprite_image_record(id)), nullptr);
    }
    EXPECT_EQ(sprite_image_record(13)->slot, 6); // the next slot's images are untouched
    // Swapping back to the bigger archive fits the range the slot already owns.
    EXPECT_TRUE(sprite_archive_load("Seven", 11));
    EXPECT_FALSE(sprite_image_record(12)->unusable);
}

// Regression: the lookup remembers which pictures it found ready; a swap into the slot must forget them,
// or the new archive's pictures would be handed out before they are read (a block of unread bytes).
TEST_F(SpriteArchive, ASwapForgetsWhichPicturesWereReady)
{
    DemoSpriteArchive other = seven_group_archive(12);
    for (size_t i = 0; i < other.images.size(); i++)
        other.images[i] = demo_image_raw(2, 2, solid(2, 2, static_cast<uint16_t>(0x100 + i)));
    ASSERT_EQ(demo_sprite_archive_write(root(), "Seven", seven_group_archive(12)), 0);
    ASSERT_EQ(demo_sprite_archive_write(root(), "Other", other), 0);
    for (const char *name : {"Seven", "Other", "Seven"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sprite_archive_load(name, 11));
        const uint16_t base = std::strcmp(name, "Other") == 0 ? 0x100 : 1;
        for (int id : {3, 7, 3}) {
            const uint8_t *px = sprite_image_pixels(sprite_image_record(id));
            ASSERT_NE(px, nullptr);
            EXPECT_EQ(pixel_at(px, 0), base + id - 1);
            EXPECT_EQ(px, sprite_manager.slots[11].pixels + sprite_image_record(id)->offset);
        }
    }
    // A record moved to another picture's offset is looked up again, not taken from what was remembered.
    ImageRecord moved = *sprite_image_record(3);
    sprite_images[3].offset = sprite_image_record(7)->offset;
    EXPECT_EQ(pixel_at(sprite_image_pixels(sprite_image_record(3)), 0), 7);
    sprite_images[3] = moved;
    EXPECT_EQ(pixel_at(sprite_image_pixels(sprite_image_record(3)), 0), 3);
}

TEST_F(SpriteArchive, RefusedSwapsLeaveThePreviousArchiveInPlace)
{
    sprite_sync_box_set_hook(record_box);
    boxes.clear();
    ASSERT_EQ(demo_sprite_archive_write(root(), "Seven", seven_group_archive(8)), 0);
    ASSERT_EQ(demo_sprite_archive_write(root(), "SevenBig", seven_group_archive(10)), 0);
    DemoSpriteArchive six = seven_group_archive(8);
    six.group_first = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(demo_sprite_archive_write(root(), "Six", six), 0);
    ASSERT_EQ(demo_sprite_archive_write(root(), "Small", small_archive(0x1234)), 0);
    ASSERT_TRUE(sprite_archive_load("Seven", 11));
    ASSERT_TRUE(sprite_archive_load("Small", 6));

    // More images than the ids between this slot and the next loaded one.
    EXPECT_FALSE(sprite_archive_load("SevenBig", 11));
    // Another group count: the out-of-sync box, and the archive is not taken.
    EXPECT_FALSE(sprite_archive_load("Six", 11));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Graphic file out of sync");
    EXPECT_EQ(boxes[0].second,
              "The file \"Six\" contains 6 tags, whereas the program expected 7 tags. This could "
              "very well lead to a crash!");
    // A missing archive.
    EXPECT_FALSE(sprite_archive_load("Nowhere", 11));

    const SpriteArchiveSlot &s = sprite_manager.slots[11];
    EXPECT_STREQ(s.name, "Seven");
    EXPECT_EQ(s.image_count, 8);
    EXPECT_EQ(sprite_image_record(9)->slot, 6);
    const uint8_t *px = sprite_image_pixels(sprite_image_record(8));
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(pixel_at(px, 0), 8);
}

// Swap slots after the start-up ones: each has its one group number after 670 and keeps an id range at
// least as large as its start-up slot's, so a later swap fits even after another swap slot was loaded.
TEST_F(SpriteArchive, SwapSlotsTakeTheirOwnGroupAndAnIdRangeAsLargeAsTheirStartUpSlot)
{
    sprite_sync_box_set_hook(record_box);
    boxes.clear();
    DemoSpriteArchive big;
    for (int i = 0; i < 6; i++)
        big.images.push_back(demo_image_raw(2, 2, solid(2, 2, static_cast<uint16_t>(0x100 + i))));
    big.group_first = {1};
    ASSERT_EQ(demo_sprite_archive_write(root(), "Big", big), 0);
    ASSERT_EQ(demo_sprite_archive_write(root(), "Small", small_archive(0x1234)), 0);
    ASSERT_EQ(demo_sprite_archive_write(root(), "Seven", seven_group_archive(8)), 0);
    ASSERT_TRUE(sprite_archive_load("Big", 6)); // ids 1..6, group 1
    const int32_t next_group = sprite_manager.next_group, next_slot = sprite_manager.next_slot;

    EXPECT_EQ(sprite_swap_slot_mirror(16), 6);
    EXPECT_EQ(sprite_swap_slot_mirror(23), 9);
    EXPECT_EQ(sprite_swap_slot_mirror(27), 10);
    EXPECT_EQ(sprite_swap_slot_mirror(15), -1);
    ASSERT_TRUE(sprite_archive_load("Small", 16)); // 4 images, room for slot 6's 6
    EXPECT_EQ(sprite_manager.slots[16].first_image_id, 7);
    EXPECT_EQ(sprite_manager.slots[16].first_group, 671);
    EXPECT_EQ(sprite_group_table[671].slot, 16);
    EXPECT_EQ(sprite_group_first_image(671), 7);
    EXPECT_EQ(sprite_image_count, 13);
    EXPECT_TRUE(sprite_image_record(11)->unusable); // the reserve holds no pictures
    EXPECT_EQ(sprite_manager.next_group, next_group);
    EXPECT_EQ(sprite_manager.next_slot, next_slot);

    ASSERT_TRUE(sprite_archive_load("Small", 27));
    EXPECT_EQ(sprite_manager.slots[27].first_image_id, 13);
    EXPECT_EQ(sprite_group_first_image(682), 13);
    // Slot 16 takes the larger archive within its own range, the other swap slot untouched.
    ASSERT_TRUE(sprite_archive_load("Big", 16));
    EXPECT_EQ(sprite_image_record(12)->slot, 16);
    EXPECT_FALSE(sprite_image_record(12)->unusable);
    EXPECT_EQ(pixel_at(sprite_image_pixels(sprite_image_record(12)), 0), 0x105);
    EXPECT_EQ(sprite_image_record(13)->slot, 27);

    // A swap slot expects its start-up slot's group count.
    EXPECT_FALSE(sprite_archive_load("Seven", 17));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].second.find("expected 1 tags"), std::string::npos);
    sprite_manager_reset();
    EXPECT_EQ(sprite_manager.slots[16].name[0], '\0');
    EXPECT_EQ(sprite_manager.slots[27].image_count, 0);
}

TEST_F(SpriteArchive, SystemBitmapImagesAreLeftOutOfNonZeroSlots)
{
    DemoSpriteArchive a = small_archive(0x0ABC);
    a.system_images = true;
    ASSERT_EQ(demo_sprite_archive_write(root(), "Sys", a), 0);
    std::vector<uint8_t> file = demo_sprite_pixel_bytes(a);
    ASSERT_GT(file.size(), 39218u);
    ASSERT_TRUE(sprite_archive_load("Sys", 7));
    const SpriteArchiveSlot &s = sprite_manager.slots[7];
    EXPECT_EQ(s.image_count, 4);
    EXPECT_EQ(s.pixel_block_size, static_cast<int32_t>(file.size()) - SPRITE_SYSTEM_PIXEL_OFFSET);
    EXPECT_STREQ(s.bitmap_names[0], "system.bmp");
    const ImageRecord *first = sprite_image_record(1);
    EXPECT_EQ(first->width, 4); // archive image 201
    EXPECT_EQ(first->group, 1);
    const uint8_t *px = sprite_image_pixels(first);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px, s.pixels + 4);
    EXPECT_EQ(std::memcmp(px, file.data() + 39218, first->length), 0);
    EXPECT_EQ(sprite_image_record(4)->bitmap_index, 2); // "pic.bmp" after "system.bmp" and "one.bmp"
}

// Only slots other than 0 leave the system bitmap's 200 images out, and only when the first bitmap is
// named exactly "system.bmp"; slot 0 keeps them all.
TEST_F(SpriteArchive, SlotZeroKeepsTheSystemBitmapImages)
{
    const struct {
        int32_t slot;
        bool system_images;
        const char *first_bitmap; // the archive's own first bitmap name
        int32_t images;
        int32_t first_width;    // 14 for a system image, 4 for the archive's own first image
        int32_t pixels_skipped; // bytes of the pixel file before the slot's pixels
    } cases[] = {{0, true, "one.bmp", 204, 14, 0},
                 {7, true, "one.bmp", 4, 4, SPRITE_SYSTEM_PIXEL_OFFSET},
                 {7, false, "system.bmps", 4, 4, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.first_bitmap);
        sprite_manager_reset();
        // The slot's own number of groups, all starting at the archive's first image.
        DemoSpriteArchive a = small_archive(0x0ABC);
        a.system_images = c.system_images;
        a.bitmaps[0] = c.first_bitmap;
        const int32_t groups = c.slot == 0
                                   ? sprite_group_count_table[0] - 1
                                   : sprite_group_count_table[c.slot] - sprite_group_count_table[c.slot - 1];
        a.group_first.assign(static_cast<size_t>(groups), 1);
        ASSERT_EQ(demo_sprite_archive_write(root(), "Sys", a), 0);
        ASSERT_TRUE(sprite_archive_load("Sys", c.slot));
        const SpriteArchiveSlot &s = sprite_manager.slots[c.slot];
        EXPECT_EQ(s.image_count, c.images);
        EXPECT_EQ(s.pixel_block_size,
                  static_cast<int32_t>(demo_sprite_pixel_bytes(a).size()) - c.pixels_skipped);
        EXPECT_EQ(sprite_image_record(s.first_image_id)->width, c.first_width);
    }
}

TEST_F(SpriteArchive, PixelsConvertTo565OnlyInThatMode)
{
    ASSERT_EQ(demo_sprite_archive_write(root(), "Small", small_archive(0x7FFF)), 0);
    display_state.pixel_format_mode = PIXEL_FORMAT_565;
    ASSERT_TRUE(sprite_archive_load("Small", 6));
    const uint8_t *raw = sprite_image_pixels(sprite_image_record(2));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(pixel_at(raw, 0), 0xFFDF);
    EXPECT_EQ(pixel_at(raw, 2), SPRITE_TRANSPARENT_KEY);
    EXPECT_EQ(pixel_at(raw, 3), 0x0001);
    // RLE: 0xFF 1 | 3 pixels | then row 2: 1 pixel, 0xFF 2, 1 pixel | row 3: 4 pixels
    const uint8_t *rle = sprite_image_pixels(sprite_image_record(1));
    ASSERT_NE(rle, nullptr);
    EXPECT_EQ(rle[0], 0xFF);
    EXPECT_EQ(rle[1], 1);
    EXPECT_EQ(rle[2], 3);
    EXPECT_EQ(pixel_at(rle + 3, 0), 0xFFDF);
    EXPECT_EQ(pixel_at(rle + 3, 2), 0xFFDF);

    // The conversions themselves, both modes.
    uint8_t bytes[6] = {0xFF, 0x7F, 0x1F, 0xF8, 0x21, 0x04}; // 0x7FFF, key, 0x0421
    display_state.pixel_format_mode = PIXEL_FORMAT_555;
    pixels_555_to_565(bytes, 6);
    EXPECT_EQ(pixel_at(bytes, 0), 0x7FFF);
    display_state.pixel_format_mode = PIXEL_FORMAT_565;
    pixels_555_to_565(bytes, 6);
    EXPECT_EQ(pixel_at(bytes, 0), 0xFFDF);
    EXPECT_EQ(pixel_at(bytes, 1), 0xF81F);
    EXPECT_EQ(pixel_at(bytes, 2), 0x0841);
    // An RLE run longer than the bytes given stops the walk without touching past them.
    uint8_t cut[5] = {0xFF, 0x02, 0x03, 0xFF, 0x7F};
    rle_555_to_565(cut, 5);
    EXPECT_EQ(cut[3], 0xFF);
    EXPECT_EQ(cut[4], 0x7F);
}

// The has-top flag belongs to isometric pictures only: on a plain picture it is cleared, and the picture's
// pixels are converted whole as the raw picture they are.
TEST_F(SpriteArchive, OnlyAnIsometricPictureKeepsItsTopFlag)
{
    DemoSpriteArchive a;
    a.images.push_back(demo_image_raw(2, 2, {0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF}));
    a.images[0].record.has_top = 1;
    a.images[0].record.base_length = 2;
    a.group_first = {1};
    ASSERT_EQ(demo_sprite_archive_write(root(), "TopFlag", a), 0);
    display_state.pixel_format_mode = PIXEL_FORMAT_565;
    ASSERT_TRUE(sprite_archive_load("TopFlag", 6));
    const ImageRecord *r = sprite_image_record(1);
    EXPECT_EQ(r->has_top, 0);
    const uint8_t *pixels = sprite_image_pixels(r);
    ASSERT_NE(pixels, nullptr);
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(pixel_at(pixels, i), 0xFFDF) << "pixel " << i;
}

// The loader checks each picture when the archive loads and converts it in the same walk that checks it
// again when it is first asked for. Its pixels must be byte for byte what the two passes gave: the
// archive loaded as 5-5-5, then every internal picture converted with the conversions by their kinds.
TEST_F(SpriteArchive, ConvertingWhileCheckingGivesTheBlocksOfSeparatePasses)
{
    ASSERT_EQ(demo_sprite_archives_write_all(root()), 0);
    const auto load_all = [] {
        sprite_manager_reset();
        return sprite_archive_load_next(sprite_startup_archive_names) &&
               sprite_archives_load_remaining(sprite_startup_archive_names);
    };
    const auto drawn = [](const ImageRecord &r) {
        return !r.external && r.length > 0 && !r.unusable && r.offset > 0;
    };
    display_state.pixel_format_mode = PIXEL_FORMAT_555;
    ASSERT_TRUE(load_all());
    std::vector<std::vector<uint8_t>> expected(static_cast<size_t>(sprite_image_count));
    display_state.pixel_format_mode = PIXEL_FORMAT_565;
    int32_t converted = 0;
    for (int32_t id = 1; id < sprite_image_count; id++) {
        const ImageRecord &r = *sprite_image_record(id);
        if (!drawn(r))
            continue;
        const uint8_t *pixels = sprite_image_pixels(&r);
        ASSERT_NE(pixels, nullptr) << id;
        std::vector<uint8_t> &data = expected[static_cast<size_t>(id)];
        data.assign(pixels, pixels + r.length);
        if (r.type == IMAGE_TYPE_ISO && r.has_top) {
            pixels_555_to_565(data.data(), r.base_length);
            rle_555_to_565(data.data() + r.base_length, r.length - r.base_length);
        } else if (r.type == IMAGE_TYPE_ISO || !r.rle) {
            pixels_555_to_565(data.data(), r.length);
        } else {
            rle_555_to_565(data.data(), r.length);
        }
        converted++;
    }
    ASSERT_GT(converted, 1000);
    ASSERT_TRUE(load_all());
    int32_t wrong = 0;
    for (int32_t id = 1; id < sprite_image_count; id++) {
        const ImageRecord &r = *sprite_image_record(id);
        if (!drawn(r))
            continue;
        const uint8_t *pixels = sprite_image_pixels(&r);
        // Asked twice: the second answer is the same converted picture, not converted again.
        const uint8_t *again = sprite_image_pixels(&r);
        wrong += !pixels || again != pixels ||
                 std::vector<uint8_t>(pixels, pixels + r.length) != expected[static_cast<size_t>(id)];
    }
    EXPECT_EQ(wrong, 0);
}

// A picture is read from its pixel file when it is first asked for. A file that no longer holds what
// the loader checked (rewritten or cut short while the game runs) must not give unchecked data to the
// drawing code: such a picture is not drawn.
TEST_F(SpriteArchive, APixelFileChangedAfterLoadingGivesNoPixelsForItsPictures)
{
    ASSERT_EQ(demo_sprite_archives_write_all(root()), 0);
    sprite_manager_reset();
    ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
    // A copy of a live record (not the one in the table) finds the same picture.
    ImageRecord first{};
    ImageRecord cut_off{};
    for (int32_t id = 1; id < sprite_image_count; id++) {
        const ImageRecord &r = *sprite_image_record(id);
        if (r.external || r.length <= 0 || r.unusable)
            continue;
        if (first.length == 0)
            first = r;
        cut_off = r;
    }
    ASSERT_GT(cut_off.offset, first.offset);
    const uint8_t *pixels = sprite_image_pixels(&first);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(sprite_image_pixels(&first), pixels);
    // The file cut short before the last picture: that picture is refused, the one already read stays.
    std::filesystem::resize_file(std::filesystem::path(root()) / "data" / "Mervask_Unloaded.555",
                                 static_cast<uintmax_t>(cut_off.offset));
    EXPECT_EQ(sprite_image_pixels(&cut_off), nullptr);
    EXPECT_EQ(sprite_image_pixels(&cut_off), nullptr);
    EXPECT_EQ(sprite_image_pixels(&first), pixels);
    ImageRecord nowhere = first;
    nowhere.offset += 1; // no picture starts there
    EXPECT_EQ(sprite_image_pixels(&nowhere), nullptr);
}

TEST(SpriteStages, SphinxStageArchivesAndAdvance)
{
    const char *names[3];
    sphinx_stage_archives(0, names);
    EXPECT_STREQ(names[0], "SPHINX1A");
    sphinx_stage_archives(9, names);
    EXPECT_STREQ(names[0], "SPHINX4A");
    EXPECT_STREQ(names[1], "SPHINX4B");
    EXPECT_STREQ(names[2], "SPHINX3C");
    sphinx_stage_archives(16, names);
    EXPECT_STREQ(names[2], "SPHINX6C");
    EXPECT_EQ(sphinx_stage_next(0), 0);
    EXPECT_EQ(sphinx_stage_next(1), 2);
    EXPECT_EQ(sphinx_stage_next(15), 16);
    EXPECT_EQ(sphinx_stage_next(16), 16);
    EXPECT_STREQ(monument_extra_archive_name(2, 0), "OBELISK_EXTRA");
    EXPECT_STREQ(monument_extra_archive_name(4, 2), "MAUSOLEUM2_EXTRA");
    EXPECT_STREQ(monument_extra_archive_name(4, 7), "MAUSOLEUM0_EXTRA");
    EXPECT_STREQ(monument_extra_archive_name(9, 0), "SPHINX_EXTRA");
}

TEST_F(SpriteArchive, SphinxStageSwapsSlotsSixToNine)
{
    ASSERT_EQ(demo_sprite_archives_write_all(root()), 0);
    ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
    for (int i = 0; i < 9; i++)
        ASSERT_TRUE(sprite_archive_load_next(sprite_startup_archive_names));
    ASSERT_TRUE(monument_archives_load_sphinx_stage(3));
    EXPECT_STREQ(sprite_manager.slots[6].name, "SPHINX2A");
    EXPECT_STREQ(sprite_manager.slots[7].name, "SPHINX2B");
    EXPECT_STREQ(sprite_manager.slots[8].name, "SPHINX1C");
    EXPECT_STREQ(sprite_manager.slots[9].name, "SPHINX1D");
}

// Corrupt archives: each is refused with a log line, leaves the slot empty and the counters unmoved.
struct Corruption {
    const char *what;
    std::function<void(std::vector<uint8_t> &index, std::vector<uint8_t> &pixels)> apply;
};

void put32(std::vector<uint8_t> &b, size_t at, int32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

size_t record_at(int image)
{
    return SPRITE_INDEX_RECORDS_AT + static_cast<size_t>(image) * SPRITE_INDEX_RECORD_SIZE;
}

TEST_F(SpriteArchive, CorruptArchivesAreRefused)
{
    const DemoSpriteArchive base = small_archive(0x1234);
    // The RLE image 1 is 4 x 3: row 1 = FF 01 | 03 p p p.
    const std::vector<Corruption> cases = {
        {"index shorter than its header", [](auto &index, auto &) { index.resize(1000); }},
        {"index cut inside the records", [](auto &index, auto &) { index.resize(index.size() - 10); }},
        {"image count past the records", [](auto &index, auto &) { put32(index, 16, 5); }},
        {"image count negative", [](auto &index, auto &) { put32(index, 16, -1); }},
        {"image count past the index reserve", [](auto &index, auto &) { put32(index, 16, 20000); }},
        {"bitmap count past 200", [](auto &index, auto &) { put32(index, 20, 201); }},
        {"bitmap count negative", [](auto &index, auto &) { put32(index, 20, -2); }},
        {"group entry past the images", [](auto &index, auto &) { index[80] = 5; }},
        {"bitmap name not terminated",
         [](auto &index, auto &) { std::memset(index.data() + SPRITE_INDEX_BITMAPS_AT + 200, 'a', 200); }},
        {"index larger than the reserve",
         [](auto &index, auto &) { index.resize(SPRITE_INDEX_MAX_BYTES + 1); }},
        {"negative length", [](auto &index, auto &) { put32(index, record_at(2) + 4, -6); }},
        {"length past the pixel file", [](auto &index, auto &) { put32(index, record_at(2) + 4, 1 << 30); }},
        {"pixel file cut short", [](auto &, auto &pixels) { pixels.resize(pixels.size() - 1); }},
        {"pixel file empty", [](auto &, auto &pixels) { pixels.clear(); }},
        {"raw image shorter than its size", [](auto &index, auto &) { index[record_at(2) + 20] = 9; }},
        {"RLE image wider than its runs", [](auto &index, auto &) { index[record_at(1) + 20] = 5; }},
        {"RLE count 17", [](auto &, auto &pixels) { pixels[4 + 2] = 17; }},
        {"RLE run past the row end", [](auto &, auto &pixels) { pixels[4 + 1] = 3; }},
        {"RLE rows past its length", [](auto &index, auto &) { index[record_at(1) + 22] = 4; }},
        {"negative width", [](auto &index, auto &) { index[record_at(1) + 21] = 0x80; }},
        {"external image names no bitmap", [](auto &index, auto &) { index[record_at(4) + 56] = 2; }},
        {"glyph without RLE data", [](auto &index, auto &) { index[record_at(2) + 50] = IMAGE_TYPE_SHAPE; }},
        {"isometric image shorter than its diamond",
         [](auto &index, auto &) {
             index[record_at(2) + 50] = IMAGE_TYPE_ISO;
             index[record_at(2) + 20] = 58;
         }},
        {"top part outside the data",
         [](auto &index, auto &) {
             index[record_at(2) + 50] = IMAGE_TYPE_ISO;
             index[record_at(2) + 53] = 1;
             put32(index, record_at(2) + 8, 100);
         }},
    };
    for (const Corruption &c : cases) {
        SCOPED_TRACE(c.what);
        sprite_manager_reset();
        std::vector<uint8_t> index = demo_sprite_index_bytes(base);
        std::vector<uint8_t> pixels = demo_sprite_pixel_bytes(base);
        c.apply(index, pixels);
        ASSERT_TRUE(demo_write_file(root(), "data/Bad.kx3", index.data(), index.size()));
        ASSERT_TRUE(demo_write_file(root(), "data/Bad.555", pixels.data(), pixels.size()));
        EXPECT_FALSE(sprite_archive_load("Bad", 6));
        EXPECT_EQ(sprite_manager.slots[6].name[0], '\0');
        EXPECT_EQ(sprite_manager.slots[6].pixels, nullptr);
        EXPECT_EQ(sprite_image_count, 1);
        EXPECT_EQ(sprite_manager.next_slot, 0);
        EXPECT_EQ(sprite_manager.next_group, 1);
    }
    // The same files unchanged load.
    std::vector<uint8_t> index = demo_sprite_index_bytes(base);
    std::vector<uint8_t> pixels = demo_sprite_pixel_bytes(base);
    ASSERT_TRUE(demo_write_file(root(), "data/Good.kx3", index.data(), index.size()));
    ASSERT_TRUE(demo_write_file(root(), "data/Good.555", pixels.data(), pixels.size()));
    EXPECT_TRUE(sprite_archive_load("Good", 6));
}

// Archive files changed by someone else while the game reads them, and files far larger than an archive
// can be. The reader mapped both files: one cut short underneath (a copy over it truncates it first, then
// writes) killed the game with a signal at the first read past its new end, and a 4 GB file was mapped
// and read whole before it was refused. Each is refused with its "ERR:" line, the slot left empty: a file
// too large from its size alone, before a byte is read; a file shorter than it was measured by a short
// read. The large files are sparse: they take no disk.
TEST_F(SpriteArchive, FilesCutShortUnderneathOrTooLargeAreRefusedWithoutReadingThem)
{
    namespace fs = std::filesystem;
    const DemoSpriteArchive base = small_archive(0x1234);
    constexpr uintmax_t four_gb = uintmax_t{4} << 30;
    struct Case {
        const char *what;
        const char *extension;      // of the file changed
        uintmax_t size_at_write;    // the file's size when the load begins (0: as written)
        int64_t size_when_measured; // cut to this once measured, before it is read (-1: left)
        const char *line;
    };
    const Case cases[] = {
        {"a 4 GB index", "kx3", four_gb, -1, "ERR:Sprite index larger than 887080 bytes"},
        {"a 4 GB pixel file", "555", four_gb, -1, "ERR:Sprite pixel file larger than"},
        {"a pixel file one byte past 2 GB", "555", uintmax_t{INT32_MAX} + 1, -1,
         "ERR:Sprite pixel file larger than"},
        {"an index emptied underneath", "kx3", 0, 0, "ERR:Sprite index shorter than its size"},
        {"an index cut inside its records", "kx3", 0, SPRITE_INDEX_RECORDS_AT + 70,
         "ERR:Sprite index shorter than its size"},
        {"a pixel file emptied underneath", "555", 0, 0, "ERR:Sprite pixel file shorter than its size"},
        {"a pixel file cut inside its last picture", "555", 0, -2,
         "ERR:Sprite pixel file shorter than its size"},
    };
    static fs::path cut_file;
    static int64_t cut_to = -1;
    // Cuts the file once it is measured, when the reader opened that file.
    file_measured_hook = [](const char *name) {
        const std::string opened = name;
        if (cut_to < 0 || opened.size() < 3 ||
            opened.substr(opened.size() - 3) != cut_file.extension().string().substr(1))
            return;
        fs::resize_file(cut_file, static_cast<uintmax_t>(cut_to));
        cut_to = -1;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sprite_manager_reset();
        fs::remove(folder_ / "status.txt");
        log_started = 0;
        ASSERT_EQ(demo_sprite_archive_write(root(), "Cut", base), 0);
        const fs::path changed = folder_ / "data" / (std::string("Cut.") + c.extension);
        if (c.size_at_write > 0)
            fs::resize_file(changed, c.size_at_write); // sparse past the written bytes
        cut_file = changed;
        cut_to = c.size_when_measured == -2 ? static_cast<int64_t>(fs::file_size(changed)) - 1
                                            : c.size_when_measured;
        EXPECT_FALSE(sprite_archive_load("Cut", 6));
        EXPECT_EQ(sprite_manager.slots[6].name[0], '\0');
        EXPECT_EQ(sprite_manager.slots[6].pixels, nullptr);
        EXPECT_EQ(sprite_image_count, 1);
        EXPECT_NE(read_text(folder_ / "status.txt").find(c.line), std::string::npos);
        fs::remove(changed);
    }
    cut_to = -1;
    file_measured_hook = nullptr;
    // The same archive, left alone, loads.
    ASSERT_EQ(demo_sprite_archive_write(root(), "Cut", base), 0);
    EXPECT_TRUE(sprite_archive_load("Cut", 6));
}

TEST_F(SpriteArchive, MissingFilesAndBadArgumentsAreRefused)
{
    ASSERT_EQ(demo_sprite_archive_write(root(), "Small", small_archive(0x1234)), 0);
    EXPECT_FALSE(sprite_archive_load(nullptr, 6));
    EXPECT_FALSE(sprite_archive_load("Small", SPRITE_SLOT_TOTAL));
    EXPECT_FALSE(sprite_archive_load("Small", -2));
    EXPECT_FALSE(sprite_archive_load("", 6));
    EXPECT_FALSE(sprite_archive_load(std::string(300, 'x').c_str(), 6));
    std::filesystem::remove(folder_ / "data" / "Small.kx3");
    EXPECT_FALSE(sprite_archive_load("Small", 6)); // a missing index is not taken with a stale layout
    ASSERT_EQ(demo_sprite_archive_write(root(), "Small", small_archive(0x1234)), 0);
    std::filesystem::remove(folder_ / "data" / "Small.555");
    EXPECT_FALSE(sprite_archive_load("Small", 6));
    EXPECT_EQ(sprite_image_count, 1);
    const char *names[SPRITE_SLOT_COUNT] = {};
    EXPECT_FALSE(sprite_archive_load_next(names));
    EXPECT_FALSE(sprite_archives_load_remaining(names));
}

} // namespace
