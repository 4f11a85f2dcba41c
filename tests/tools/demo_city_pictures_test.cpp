// Tests of the demo tree's city pictures against the buildings a player places and the walkers the city
// shows.
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/build_menu.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "tools/demo_city_pictures.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace
{

// A picture group may serve several types; the demo draws it for the type placed with that picture, on
// that type's footprint (an isometric picture of n tiles is 60 n - 2 pixels wide). Group 346 serves the
// work camp (2 x 2) and the ranch, reed and fig types, which show other pictures, and was drawn as the
// 3 x 3 ranch.
TEST(DemoCityPictures, EveryOfferedBuildingsPictureSpansItsFootprint)
{
    std::set<int32_t> seen;
    int32_t checked = 0;
    for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++)
        for (int32_t i = 0; i < BUILD_MENU_ITEMS && build_menu_items[category][i] > 0; i++) {
            const int32_t type = build_menu_items[category][i];
            if (type >= BUILD_TYPE_COUNT || !seen.insert(type).second)
                continue;
            // The farms, the ranch and the reed gatherer show pictures of their own, not their group's.
            if (building_type_is_farm(type) || type == BUILD_MEAT_FARM || type == BUILD_REED_FARM)
                continue;
            const BuildingProperties &p = building_properties_get(type);
            if (p.image_group <= 0 || p.size == 0)
                continue;
            const std::vector<DemoSpriteImage> images = demo_city_group_images(p.image_group);
            if (images.size() <= static_cast<size_t>(p.image_offset) ||
                images[p.image_offset].record.type != IMAGE_TYPE_ISO)
                continue;
            SCOPED_TRACE(building_type_name(type));
            EXPECT_EQ(images[p.image_offset].record.width, 60 * p.size - 2) << "group " << p.image_group;
            checked++;
        }
    EXPECT_GT(checked, 50);
}

// The people who leave a house walk in the migrants' groups and die in the group after; the demo had no
// pictures for the vagrants of a house emptied when a raid cut it off from the road, and they were drawn
// as the purple boxes the archive writer puts in groups nobody draws.
TEST(DemoCityPictures, TheMigrantsWalkAndDieInDrawnGroups)
{
    for (const int32_t group : {WALKER_GROUP_IMMIGRANT, WALKER_GROUP_EMIGRANT, WALKER_GROUP_VAGRANT}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(demo_city_group_images(group).size(), static_cast<size_t>(DEMO_WALKER_FRAMES * 8));
        EXPECT_FALSE(demo_city_group_images(group + 1).empty()) << "the dying group";
    }
}

} // namespace
