// The small monuments' demo archives load into the monument slots and hold the pictures the monument code
// indexes: footprints of the right size and the extra archive's part pictures.
#include "gfx/sprite_archive.h"
#include "monument/mausoleum.h"
#include "monument/sun_temple.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_monument_pictures.h"
#include "tools/demo_sprite_archives.h"

#include <gtest/gtest.h>

namespace
{

using DemoMonumentPictures = SpriteFolderTest;

int32_t tiles_of(int32_t image)
{
    return sprite_iso_tiles_for_width(sprite_image_record(image)->width);
}

TEST_F(DemoMonumentPictures, EachArchiveLoadsIntoItsSlotWithTheFootprintItIsDrawnOn)
{
    ASSERT_EQ(demo_sprite_archives_write_all(root()), 0);
    for (const auto &[name, archive] : demo_monument_archives())
        ASSERT_EQ(demo_sprite_archive_write(root(), name, archive), 0) << name;
    ASSERT_TRUE(sprite_archives_load_remaining(sprite_startup_archive_names));
    struct Case {
        const char *name;
        int32_t slot;
        int32_t tiles;  // of the group's first picture
        int32_t images; // the group's pictures the code reaches
    };
    const Case cases[] = {
        {"Obelisk3x3c", 7, 3, 1},        {"Obelisk5x5f", 8, 5, 1},        {"suntemple2", 6, 5, 2},
        {"suntemple3", 8, 5, 2},         {"maus0_1a", 6, 4, 2},           {"maus2_3d", 9, 4, 2},
        {"SUN_TEMPLE_EXTRA", 10, 2, 15}, {"MAUSOLEUM1_EXTRA", 10, 1, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sprite_archive_load(c.name, c.slot));
        const int32_t group = 570 + c.slot; // slots 6..10 hold groups 576..580
        const int32_t first = sprite_group_first_image(group);
        EXPECT_EQ(tiles_of(first), c.tiles);
        EXPECT_GT(sprite_image_record(first + c.images - 1)->width, 0);
        EXPECT_EQ(sprite_image_record(first + c.images - 1)->slot, c.slot);
    }
    ASSERT_TRUE(sprite_archive_load("SUN_TEMPLE_EXTRA", 10));
    const int32_t temple = sprite_group_first_image(SUN_TEMPLE_IMAGE_GROUP);
    EXPECT_EQ(tiles_of(temple + 12), 3) << "the gateway";
    EXPECT_EQ(tiles_of(temple + 8), 1) << "the court";
}

} // namespace
