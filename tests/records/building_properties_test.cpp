// The built-in building properties: footprints named elsewhere, houses, labour and bad types.
#include "records/building_properties.h"
#include "records/god_types.h"

#include <climits>
#include <gtest/gtest.h>

// Rows of the built-in property table are checked against what other code expects of them:
// footprints, labour categories and the answer for a type outside the table. Lookups go through
// building_properties_get, and a footprint is the side of a square in tiles. Whole ranges are
// walked where a rule covers a group, such as houses or the buildings of the gods, and single
// types are listed where each has its own value. The floodplain rules are checked last, through
// the type predicates.
TEST(BuildingProperties, FootprintsMatchTheSizesBuildingsAreBuiltWith)
{
    // Footprints that placement, the farms, the venues and the shore tests rely on.
    const struct {
        int type, size;
        const char *what;
    } cases[] = {
        {100, 3, "crop farm"},
        {105, 3, "crop farm"},
        {196, 3, "fig farm"},
        {194, 3, "meat farm"},
        {195, 2, "reed farm"},
        {136, 2, "ferry landing"},
        {88, 1, "native hut"},
        {89, 2, "native chief"},
        {209, 5, "festival square"},
        {210, 6, "sphinx"},
        {207, 3, "small obelisk"},
        {208, 5, "large obelisk"},
        {76, 2, "fishing wharf"},
        {181, 2, "transport wharf"},
        {74, 3, "shipyard"},
        {182, 3, "warship wharf"},
        {75, 3, "dock"},
        {192, 3, "second dock type"},
        {90, 2, "water lift"},
        {59, 2, "tower on walls"},
        {172, 2, "tower on walls"},
        {173, 2, "tower on walls"},
        {58, 2, "gatehouse"},
        {170, 2, "gatehouse"},
        {200, 2, "gatehouse"},
        {201, 2, "gatehouse"},
        {40, 3, "fort"},
        {44, 3, "fort"},
        {45, 3, "fort"},
        {54, 4, "training ground"},
        {72, 1, "storage yard main part (placed as 3x3)"},
        {73, 1, "storage yard space"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.what);
        EXPECT_EQ(building_properties_get(c.type).size, c.size);
    }
    // The type is worked out from god and kind, so this covers that mapping as well. The row gives
    // the size of one part, 3, and not the size of the whole complex.
    for (int god = 0; god < GOD_TYPE_SLOT_COUNT; god++) {
        SCOPED_TRACE(god);
        // A temple complex is three 3x3 temple buildings.
        EXPECT_EQ(
            building_properties_get(religion_building_type_for_god(god, RELIGION_KIND_TEMPLE_COMPLEX)).size,
            3);
    }
}

TEST(BuildingProperties, HouseFootprintIsItsHouseClass)
{
    // Both ends of the house range are included, and the expected side comes from
    // house_class_of_type, so the table and that function must change together.
    for (int type = BUILD_HOUSE_FIRST; type <= BUILD_HOUSE_LAST; type++) {
        SCOPED_TRACE(type);
        EXPECT_EQ(building_properties_get(type).size, house_class_of_type(type));
    }
}

TEST(BuildingProperties, LabourCategoriesAreInRange)
{
    for (int type = 0; type < BUILD_TYPE_COUNT; type++) {
        SCOPED_TRACE(type);
        const BuildingProperties &p = building_properties_get(type);
        // These bounds hold for each row of the table, row 0 included. The largest footprint
        // allowed, 6, is the one the sphinx uses.
        EXPECT_GE(p.labor_category, LABOR_CATEGORY_NONE);
        EXPECT_LE(p.labor_category, 8);
        EXPECT_LE(p.fireproof, 1);
        EXPECT_LE(p.size, 6);
    }
    // Every religious building of every god takes priests from the religion category.
    for (int god = 0; god < GOD_TYPE_SLOT_COUNT; god++)
        for (int kind : {RELIGION_KIND_TEMPLE, RELIGION_KIND_TEMPLE_COMPLEX, RELIGION_KIND_SHRINE})
            EXPECT_EQ(building_properties_get(religion_building_type_for_god(god, kind)).labor_category, 3)
                << god << " " << kind;
    // Houses employ nobody.
    for (int type = BUILD_HOUSE_FIRST; type <= BUILD_HOUSE_LAST; type++)
        EXPECT_EQ(building_properties_get(type).labor_category, LABOR_CATEGORY_NONE) << type;
}

TEST(BuildingProperties, OutOfRangeTypeGetsTheInertRow)
{
    // Types come from saved games; a bad one must not index past the table.
    for (int type : {-1, BUILD_TYPE_COUNT, 32767, INT_MIN, INT_MAX}) {
        // -1 and BUILD_TYPE_COUNT are the first values outside the table on either side; the
        // others are far out, where index arithmetic could overflow.
        SCOPED_TRACE(type);
        const BuildingProperties &p = building_properties_get(type);
        // Addresses are compared: a bad type gets a reference to row 0 itself, so the caller needs
        // no null check and reads size 0 and no labour.
        EXPECT_EQ(&p, &building_properties[0]);
        EXPECT_EQ(p.size, 0);
        EXPECT_EQ(p.labor_category, LABOR_CATEGORY_NONE);
    }
}

TEST(BuildingProperties, FarmsMayStandOnFloodPlainHousePlotsMayNot)
{
    // Types that are neither farm nor house are passed over here; a few of them are checked one by
    // one below.
    for (int type = 0; type < BUILD_TYPE_COUNT; type++) {
        if (building_type_is_farm(type)) {
            EXPECT_TRUE(building_type_allowed_on_floodplain(type)) << type;
        }
        if (building_type_is_house(type)) {
            EXPECT_FALSE(building_type_allowed_on_floodplain(type)) << type;
        }
    }
    EXPECT_TRUE(building_type_allowed_on_floodplain(BUILD_WATERLIFT));
    EXPECT_TRUE(building_type_allowed_on_floodplain(BUILD_DIG));
    // Together with the loop above this means building_type_is_farm must not count the reed farm,
    // or the two checks would contradict each other.
    EXPECT_FALSE(building_type_allowed_on_floodplain(BUILD_REED_FARM));
    EXPECT_FALSE(building_type_allowed_on_floodplain(-1));
}
