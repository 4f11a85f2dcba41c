// The small monuments' archives: the extra archive chosen by the scenario's monuments, the sphinx's stage
// archives, the slot each monument's archives load into (a city with several small monuments never
// loads two of them into one slot), and the demo pictures under every name the game reads.
#include "gfx/sprite_archive.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_monument_pictures.h"
#include "tools/demo_sprite_archives.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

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
        ASSERT_EQ(demo_monument_archives_write(root()), 0);
        ASSERT_TRUE(sprite_archives_load_remaining(sprite_startup_archive_names));
    }

    void TearDown() override
    {
        scenario_record = {};
        g_city_records[CITY_PLAYER].sphinx_stage = 0;
        SpriteFolderTest::TearDown();
    }

    static void list(int16_t a, int16_t b, int16_t c)
    {
        scenario_record.monuments[0] = a;
        scenario_record.monuments[1] = b;
        scenario_record.monuments[2] = c;
    }
};

// Monument models: 13 a pyramid, 21 the sphinx, 22 / 23 the small / large obelisk, 24 the sun temple,
// 25..27 the mausoleum of size 0..2.
constexpr int16_t PYRAMID = 13, SPHINX = 21, OBELISK = 22, LARGE_OBELISK = 23, SUN_TEMPLE = 24, MAUS0 = 25,
                  MAUS1 = 26, MAUS2 = 27;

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
        {{0, 0, 0}, "SPHINX_EXTRA"},
        {{OBELISK, 0, 0}, "OBELISK_EXTRA"},
        {{PYRAMID, SUN_TEMPLE, 0}, "SUN_TEMPLE_EXTRA"},
        {{SPHINX, MAUS0, 0}, "SPHINX_EXTRA"},
        {{0, 0, SUN_TEMPLE}, "SPHINX_EXTRA"}, // the third entry is not scanned
        {{MAUS0, OBELISK, 0}, "MAUSOLEUM0_EXTRA"},
        {{PYRAMID, MAUS1, 0}, "MAUSOLEUM1_EXTRA"},
        {{MAUS2, SUN_TEMPLE, OBELISK}, "MAUSOLEUM2_EXTRA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.archive);
        list(c.monuments[0], c.monuments[1], c.monuments[2]);
        monument_archive_load_extra();
        EXPECT_STREQ(sprite_manager.slots[10].name, c.archive);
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

// Where each monument's stage archive (position 0..3) and extra archive (4) live, by monument list.
TEST_F(DemoMonumentPictures, ArchivePlacesByMonumentList)
{
    constexpr int32_t X = MONUMENT_ARCHIVE_EXTRA;
    struct Case {
        const char *what;
        int16_t monuments[3];
        int32_t monument_slot, archive, slot, group;
    };
    const Case cases[] = {
        // One small monument: the start-up slots and groups, wherever it is listed.
        {"lone obelisk", {OBELISK, 0, 0}, 0, 0, 6, 576},
        {"lone obelisk, extra", {OBELISK, 0, 0}, 0, X, 10, 580},
        {"lone large obelisk in slot 2", {PYRAMID, 0, LARGE_OBELISK}, 2, 2, 8, 578},
        {"lone sun temple in slot 1", {PYRAMID, SUN_TEMPLE, 0}, 1, 1, 7, 577},
        {"lone mausoleum, chamber d", {MAUS1, 0, 0}, 0, 3, 9, 579},
        {"lone mausoleum, extra", {MAUS1, 0, 0}, 0, X, 10, 580},
        // Obelisk, sun temple, mausoleum: the obelisk keeps 6 and 10, the sun temple's 7 is free, the
        // mausoleum's chambers move to 16..19; the other kinds' extra archives to their swap slots.
        {"three: obelisk", {OBELISK, SUN_TEMPLE, MAUS0}, 0, 0, 6, 576},
        {"three: obelisk extra", {OBELISK, SUN_TEMPLE, MAUS0}, 0, X, 10, 580},
        {"three: sun temple", {OBELISK, SUN_TEMPLE, MAUS0}, 1, 1, 7, 577},
        {"three: sun temple extra", {OBELISK, SUN_TEMPLE, MAUS0}, 1, X, 26, 681},
        {"three: chamber a", {OBELISK, SUN_TEMPLE, MAUS0}, 2, 0, 16, 671},
        {"three: chamber d", {OBELISK, SUN_TEMPLE, MAUS0}, 2, 3, 19, 674},
        {"three: mausoleum extra", {OBELISK, SUN_TEMPLE, MAUS0}, 2, X, 27, 682},
        // A mausoleum first: the sun temple in slot 2 and the obelisk in slot 1 both move out.
        {"mausoleum first: chamber b", {MAUS2, OBELISK, SUN_TEMPLE}, 0, 1, 7, 577},
        {"mausoleum first: obelisk", {MAUS2, OBELISK, SUN_TEMPLE}, 1, 1, 17, 672},
        {"mausoleum first: sun temple", {MAUS2, OBELISK, SUN_TEMPLE}, 2, 2, 18, 673},
        {"mausoleum first: obelisk extra", {MAUS2, OBELISK, SUN_TEMPLE}, 1, X, 25, 680},
        // Two mausoleums: the second takes the next free block.
        {"second mausoleum", {OBELISK, MAUS0, MAUS1}, 2, 0, 20, 675},
        {"second mausoleum, extra", {OBELISK, MAUS0, MAUS1}, 2, X, 27, 682},
        // Two obelisks of one kind share the extra archive and keep their own start-up slots.
        {"second obelisk", {OBELISK, LARGE_OBELISK, 0}, 1, 1, 7, 577},
        {"second obelisk, extra", {OBELISK, LARGE_OBELISK, 0}, 1, X, 10, 580},
        // The sphinx always fills 6..9, so an obelisk listed before it moves out.
        {"obelisk before the sphinx", {OBELISK, SPHINX, 0}, 0, 0, 16, 671},
        {"its extra, the one slot 10 was loaded for", {OBELISK, SPHINX, 0}, 0, X, 10, 580},
        {"the sphinx", {OBELISK, SPHINX, 0}, 1, 0, 6, 576},
        {"the sphinx's extra", {OBELISK, SPHINX, 0}, 1, X, 24, 679},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        list(c.monuments[0], c.monuments[1], c.monuments[2]);
        const MonumentArchivePlace place = monument_archive_place(c.monument_slot, c.archive);
        EXPECT_EQ(place.slot, c.slot);
        EXPECT_EQ(place.group, c.group);
    }
}

// The city with an obelisk, a sun temple and a mausoleum: every archive each of them draws from is
// loaded at once, each in its own slot, with its own group and its own pictures.
TEST_F(DemoMonumentPictures, ThreeMonumentsHoldEveryArchiveAtOnce)
{
    list(OBELISK, SUN_TEMPLE, MAUS0);
    monument_archive_load_extra();
    struct Load {
        int32_t monument_slot, archive;
        const char *name;
        int32_t tiles; // footprint of the group's first picture
    };
    const Load loads[] = {
        {0, 0, "Obelisk3x3d", 3},
        {0, MONUMENT_ARCHIVE_EXTRA, "OBELISK_EXTRA", 1},
        {1, 1, "suntemple3", 5},
        {1, MONUMENT_ARCHIVE_EXTRA, "SUN_TEMPLE_EXTRA", 2},
        {2, 0, "maus0_3a", 4},
        {2, 1, "maus0_2b", 4},
        {2, 2, "maus0_1c", 4},
        {2, 3, "maus0_3d", 4},
        {2, MONUMENT_ARCHIVE_EXTRA, "MAUSOLEUM0_EXTRA", 1},
    };
    std::set<int32_t> firsts;
    for (const Load &l : loads) {
        SCOPED_TRACE(l.name);
        const int32_t first = monument_archive_load_image(l.monument_slot, l.archive, l.name);
        EXPECT_EQ(tiles_of(first), l.tiles);
        firsts.insert(first);
    }
    EXPECT_EQ(firsts.size(), std::size(loads)) << "two archives share a group";
    for (const Load &l : loads) {
        SCOPED_TRACE(l.name);
        const MonumentArchivePlace place = monument_archive_place(l.monument_slot, l.archive);
        EXPECT_STREQ(sprite_manager.slots[place.slot].name, l.name) << "overwritten by a later load";
        EXPECT_EQ(sprite_image_record(sprite_group_first_image(place.group))->slot, place.slot);
    }
}

// Every archive name a small monument loads is written, with the pictures the monument code indexes.
TEST_F(DemoMonumentPictures, EveryArchiveHoldsThePicturesItsMonumentIndexes)
{
    const auto archives = demo_monument_archives();
    EXPECT_EQ(archives.size(), 4u + 6u + 3u + 36u + 5u);
    struct Case {
        const char *name;
        int32_t offset;
        int32_t tiles;
    };
    const Case cases[] = {
        {"Obelisk3x3a", 0, 3},       {"Obelisk5x5f", 0, 5},   {"suntemple1", 1, 5},
        {"maus2_3d", 1, 4},          {"OBELISK_EXTRA", 0, 1}, {"SUN_TEMPLE_EXTRA", 1, 2}, // altar
        {"SUN_TEMPLE_EXTRA", 12, 3},                                                      // gateway
        {"SUN_TEMPLE_EXTRA", 14, 1},                                                      // last scaffold
        {"MAUSOLEUM2_EXTRA", 15, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " +" + std::to_string(c.offset));
        ASSERT_TRUE(sprite_archive_load(c.name, 10));
        EXPECT_EQ(tiles_of(sprite_group_first_image(580) + c.offset), c.tiles);
    }
    // Each fits the start-up slot it may swap into: the extra archives slot 10, the others slot 6, the
    // smallest of the stage slots.
    for (const auto &[name, archive] : archives) {
        SCOPED_TRACE(name);
        const bool extra = name.find("_EXTRA") != std::string::npos;
        EXPECT_LE(static_cast<int32_t>(archive.images.size()),
                  sprite_manager.slots[extra ? 10 : 6].image_count);
        EXPECT_EQ(archive.group_first.size(), 1u);
    }
}

} // namespace
