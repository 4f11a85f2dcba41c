// Building type numbering: house levels, the name table and the type helpers.
#include "records/building_types.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <string>

// Checks the building type numbers from two sides: helpers that turn a house level or a type
// number into another value, and the name table indexed by type. Each test walks a range of
// numbers and compares the helpers with fixed values or with each other, so a type inserted or
// moved in the numbering shows up as a mismatch. The tests only read, so their order does not
// matter.
TEST(BuildingTypes, HouseLevelsAreTypes10To29)
{
    for (int level = 0; level < HOUSE_LEVEL_COUNT; level++) {
        SCOPED_TRACE(level);
        const int type = house_type_of_level(level);
        EXPECT_EQ(type, 10 + level);
        EXPECT_TRUE(building_type_is_house(type));
        EXPECT_EQ(house_level_of_type(type), level);
        // Names count from 1 while levels count from 0: level 0 is type 10 and BUILD_HOUSE1, level
        // 19 is type 29 and BUILD_HOUSE20.
        EXPECT_EQ(std::string(building_type_name(type)), "BUILD_HOUSE" + std::to_string(level + 1));
    }
    for (int type : {0, 9, 30, -1, BUILD_TYPE_COUNT}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(building_type_is_house(type));
        // Failure is -1 here because 0 is a real level, while the class can use 0 since its bands
        // start at 1.
        EXPECT_EQ(house_level_of_type(type), -1);
        EXPECT_EQ(house_class_of_type(type), 0);
    }
    for (int level : {-1, HOUSE_LEVEL_COUNT, INT_MAX})
        EXPECT_EQ(house_type_of_level(level), BUILD_NOTHING);
}

TEST(BuildingTypes, HouseClassFollowsTheLevelBands)
{
    // Levels 0..9 stand on 1x1 plots, 10..13 on 2x2, 14..17 on 3x3, 18 and 19 on 4x4.
    const struct {
        // Both ends are inclusive, hence the <= in the loop below; level 13, type 23, is the last
        // of class 2.
        int first_level, last_level, house_class;
    } bands[] = {{0, 9, 1}, {10, 13, 2}, {14, 17, 3}, {18, 19, 4}};
    for (const auto &band : bands) {
        for (int level = band.first_level; level <= band.last_level; level++) {
            SCOPED_TRACE(level);
            EXPECT_EQ(house_class_of_type(house_type_of_level(level)), band.house_class);
        }
    }
}

TEST(BuildingTypes, NamesAreUniqueAndCarryThePrefix)
{
    std::set<std::string> seen;
    int named = 0;
    for (int type = 0; type < BUILD_TYPE_COUNT; type++) {
        const std::string name = building_type_name(type);
        EXPECT_EQ(name, building_type_names[static_cast<size_t>(type)]);
        // Unused numbers have an empty name, which would fail both the prefix and the uniqueness
        // check.
        if (name.empty())
            continue;
        SCOPED_TRACE(name);
        named++;
        EXPECT_EQ(name.rfind("BUILD_", 0), 0u);
        EXPECT_TRUE(seen.insert(name).second) << "name used twice";
    }
    EXPECT_GT(named, 0);
    EXPECT_STREQ(building_type_name(BUILD_NOTHING), "BUILD_NOTHING");
    EXPECT_STREQ(building_type_name(BUILD_MAUSOLEUM), "BUILD_MAUSOLEUM");
}

TEST(BuildingTypes, OutOfRangeTypesHaveNoName)
{
    // Types come from saved games and map files, so any 16-bit value may be asked for.
    for (int type : {-1, BUILD_TYPE_COUNT, 32767, -32768, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(building_type_is_valid(type));
        // The answer must be an empty string and not null, which EXPECT_STREQ tells apart.
        EXPECT_STREQ(building_type_name(type), "");
    }
}

TEST(BuildingTypes, EveryFarmTypeIsNamedAsAFarm)
{
    int farms = 0;
    for (int type = 0; type < BUILD_TYPE_COUNT; type++) {
        if (!building_type_is_farm(type))
            continue;
        SCOPED_TRACE(type);
        farms++;
        const std::string name = building_type_name(type);
        // A shorter name would make size() - 5 wrap around and substr throw, so the test stops
        // here first.
        ASSERT_GE(name.size(), 5u);
        EXPECT_EQ(name.substr(name.size() - 5), "_FARM");
    }
    EXPECT_EQ(farms, 7);
    // The reed and meat farms are not crop farms: they do not stand on the flood plain.
    EXPECT_FALSE(building_type_is_farm(BUILD_REED_FARM));
    EXPECT_FALSE(building_type_is_farm(BUILD_MEAT_FARM));
}

TEST(BuildingTypes, PalacesAndMansionsAreDisjoint)
{
    // Runs one step past both ends, so the helpers must also agree on invalid types.
    for (int type = -1; type <= BUILD_TYPE_COUNT; type++) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(building_type_is_palace(type) && building_type_is_mansion(type));
        EXPECT_EQ(building_type_is_palace_or_mansion(type),
                  building_type_is_palace(type) || building_type_is_mansion(type));
    }
    EXPECT_TRUE(building_type_is_palace(BUILD_PALACE1));
    EXPECT_TRUE(building_type_is_palace(BUILD_PALACE3));
}
