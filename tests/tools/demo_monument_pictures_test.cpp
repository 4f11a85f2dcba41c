// The small monuments' demo archives: the sphinx's stage archives and the scenario's extra monument
// archive load into their slots, and the extra archive holds every picture the monument code indexes.
#include "gfx/sprite_archive.h"
#include "monument/monument_pictures.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_monument_pictures.h"
#include "tools/demo_sprite_archives.h"

#include <gtest/gtest.h>

namespace
{

class DemoMonumentPictures : public SpriteFolderTest
{
  protected:
    void SetUp() override
    {
        SpriteFolderTest::SetUp();
        scenario_record = {};
        ASSERT_EQ(demo_sprite_archives_write_all(root()), 0);
        for (const char *name : demo_monument_extra_names)
            ASSERT_EQ(demo_sprite_archive_write(root(), name, demo_monument_extra_archive()), 0) << name;
        ASSERT_TRUE(sprite_archives_load_remaining(sprite_startup_archive_names));
    }

    void TearDown() override
    {
        scenario_record = {};
        g_city_records[CITY_PLAYER].sphinx_stage = 0;
        SpriteFolderTest::TearDown();
    }
};

int32_t tiles_of(int32_t image)
{
    return sprite_iso_tiles_for_width(sprite_image_record(image)->width);
}

TEST_F(DemoMonumentPictures, ExtraArchiveIsChosenByTheFirstSmallMonumentOfTheFirstTwoEntries)
{
    struct Case {
        int16_t monuments[3];
        const char *archive;
    };
    const Case cases[] = {
        {{0, 0, 0}, "SPHINX_EXTRA"},        {{22, 0, 0}, "OBELISK_EXTRA"},
        {{13, 24, 0}, "SUN_TEMPLE_EXTRA"},  {{21, 25, 0}, "SPHINX_EXTRA"},
        {{0, 0, 24}, "SPHINX_EXTRA"}, // the third entry is not scanned
        {{25, 22, 0}, "MAUSOLEUM0_EXTRA"},  {{13, 26, 0}, "MAUSOLEUM1_EXTRA"},
        {{27, 24, 22}, "MAUSOLEUM2_EXTRA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.archive);
        for (int32_t i = 0; i < 3; i++)
            scenario_record.monuments[i] = c.monuments[i];
        monument_archive_load_extra();
        EXPECT_STREQ(sprite_manager.slots[10].name, c.archive);
        EXPECT_GE(sprite_manager.slots[10].image_count, MONUMENT_PIC_COUNT);
    }
}

TEST_F(DemoMonumentPictures, SphinxArchivesFollowTheCitysStage)
{
    g_city_records[CITY_PLAYER].sphinx_stage = 9;
    monument_archives_load_sphinx();
    EXPECT_STREQ(sprite_manager.slots[6].name, "SPHINX4A");
    EXPECT_STREQ(sprite_manager.slots[7].name, "SPHINX4B");
    EXPECT_STREQ(sprite_manager.slots[8].name, "SPHINX3C");
    EXPECT_STREQ(sprite_manager.slots[9].name, "SPHINX1D");
}

TEST_F(DemoMonumentPictures, ExtraArchiveHoldsEachPictureWithTheFootprintItIsDrawnOn)
{
    scenario_record.monuments[0] = 24;
    monument_archive_load_extra();
    const int32_t first = sprite_group_first_image(MONUMENT_EXTRA_GROUP);
    struct Case {
        const char *what;
        int32_t offset;
        int32_t tiles;
    };
    const Case cases[] = {
        {"altar", MONUMENT_PIC_SUN_TEMPLE_PARTS + 1, 2},
        {"court", MONUMENT_PIC_SUN_TEMPLE_PARTS + 8, 1},
        {"gateway", MONUMENT_PIC_SUN_TEMPLE_PARTS + 12, 3},
        {"mausoleum ground", MONUMENT_PIC_MAUSOLEUM_GROUND + 15, 1},
        {"sun temple, last stage", MONUMENT_PIC_SUN_TEMPLE_STAGES + 5, 5},
        {"small obelisk, last", MONUMENT_PIC_OBELISK_SMALL + 3, 3},
        {"large obelisk, first", MONUMENT_PIC_OBELISK_LARGE, 5},
        {"large obelisk, last", MONUMENT_PIC_OBELISK_LARGE + 5, 5},
        {"first chamber", monument_pic_chamber(0, 1, 0, 0), 4},
        {"last chamber", monument_pic_chamber(2, 3, 3, 1), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tiles_of(first + c.offset), c.tiles);
        EXPECT_EQ(sprite_image_record(first + c.offset)->slot, 10);
    }
    EXPECT_EQ(monument_pic_chamber(2, 3, 3, 1), MONUMENT_PIC_COUNT - 1);
}

} // namespace
