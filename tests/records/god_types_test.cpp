// Gods and their religious building types.
#include "records/building_types.h"
#include "records/god_types.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

// Checks how a god number and a building kind combine into a building type, and how far the way
// back goes. Gods below GOD_COUNT have names, type tests and a reverse lookup; the slots above
// them up to GOD_TYPE_SLOT_COUNT only have type numbers. A bad god or kind gives -1.
TEST(GodTypes, FiveGodsOwnTemplesComplexesAndShrines)
{
    // Indexed by god number, so the order matters: the names below are built from it.
    const char *god_names[GOD_COUNT] = {"OSIRIS", "RA", "PTAH", "SETH", "BAST"};
    for (int god = 0; god < GOD_COUNT; god++) {
        SCOPED_TRACE(god);
        const int temple = religion_building_type_for_god(god, RELIGION_KIND_TEMPLE);
        const int complex = religion_building_type_for_god(god, RELIGION_KIND_TEMPLE_COMPLEX);
        const int shrine = religion_building_type_for_god(god, RELIGION_KIND_SHRINE);
        // Each kind has a block of five numbers in god order; god 3 gets temple 63, complex 68 and
        // shrine 143.
        EXPECT_EQ(temple, 60 + god);
        EXPECT_EQ(complex, 65 + god);
        EXPECT_EQ(shrine, 140 + god);
        EXPECT_TRUE(building_type_is_temple(temple));
        EXPECT_TRUE(building_type_is_temple_complex(complex));
        EXPECT_TRUE(building_type_is_shrine(shrine));
        EXPECT_EQ(building_type_temple_god(temple), god);
        EXPECT_EQ(building_type_temple_god(complex), god);
        // The reverse lookup covers temples and complexes only, so a shrine answers -1 even for a
        // known god.
        EXPECT_EQ(building_type_temple_god(shrine), -1);
        // The type names carry the god: BUILD_TEMP_<god>_SMALL, BUILD_TEMP_<god>_LARGE, BUILD_SHRINE_GOD<n>.
        const std::string g = god_names[god];
        EXPECT_EQ(std::string(building_type_name(temple)), "BUILD_TEMP_" + g + "_SMALL");
        EXPECT_EQ(std::string(building_type_name(complex)), "BUILD_TEMP_" + g + "_LARGE");
        EXPECT_EQ(std::string(building_type_name(shrine)), "BUILD_SHRINE_GOD" + std::to_string(god));
    }
}

TEST(GodTypes, GodsFiveToNineExistOnlyAsTypeNumbers)
{
    // Collects the types of all gods and kinds together; a -1 returned for two pairs would fail
    // here as a duplicate.
    std::set<int> types;
    for (int god = 0; god < GOD_TYPE_SLOT_COUNT; god++)
        for (int kind : {RELIGION_KIND_TEMPLE, RELIGION_KIND_TEMPLE_COMPLEX, RELIGION_KIND_SHRINE})
            EXPECT_TRUE(types.insert(religion_building_type_for_god(god, kind)).second) << god << " " << kind;
    for (int god = GOD_COUNT; god < GOD_TYPE_SLOT_COUNT; god++) {
        SCOPED_TRACE(god);
        const int temple = religion_building_type_for_god(god, RELIGION_KIND_TEMPLE);
        const int complex = religion_building_type_for_god(god, RELIGION_KIND_TEMPLE_COMPLEX);
        const int shrine = religion_building_type_for_god(god, RELIGION_KIND_SHRINE);
        // The later gods count from a second base: god 7 gets temple 151 + 7 - 5 = 153, complex
        // 158 and shrine 147. Shrines carry straight on from 144, while temples and complexes jump
        // to a new block.
        EXPECT_EQ(temple, 151 + god - GOD_COUNT);
        EXPECT_EQ(complex, 156 + god - GOD_COUNT);
        EXPECT_EQ(shrine, 145 + god - GOD_COUNT);
        // Only gods 0..4 are known to the temple-god lookup and the type tests.
        EXPECT_EQ(building_type_temple_god(temple), -1);
        EXPECT_EQ(building_type_temple_god(complex), -1);
        EXPECT_FALSE(building_type_is_temple(temple) || building_type_is_temple_complex(complex) ||
                     building_type_is_shrine(shrine));
    }
    EXPECT_EQ(religion_building_type_for_god(9, RELIGION_KIND_SHRINE), BUILD_SHRINE_GOD9);
}

TEST(GodTypes, BadGodOrKindGivesNoType)
{
    // Each argument must be checked by itself: {4, 99} pairs a known god with a bad kind.
    const struct {
        int god, kind;
    } cases[] = {{-1, 0}, {GOD_TYPE_SLOT_COUNT, 0}, {0, -1}, {0, 3}, {4, 99}, {-100, -100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.god << " " << c.kind);
        EXPECT_EQ(religion_building_type_for_god(c.god, c.kind), -1);
    }
}
