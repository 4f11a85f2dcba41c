// Tests of the demo tree's city pictures against the buildings a player places and the walkers the city
// shows.
#include "figure/figure_walker_images.h"
#include "gfx/iso_blit.h"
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

// A pixel of a one-tile ground picture, (x, y) in the 58 x 30 diamond.
uint16_t diamond_pixel(const DemoSpriteImage &image, int32_t x, int32_t y)
{
    const size_t at = 2 * static_cast<size_t>(iso_row_offset(y) + x - iso_row_first_column(y));
    return static_cast<uint16_t>(image.data.at(at) | image.data.at(at + 1) << 8);
}

// A road goes down to the flood plain only over the four straight pieces of its bank, pictures 48, 50, 52
// and 54 of the plain's group, which face the plain with the upper right, lower right, lower left and upper
// left side. The demo drew every bank piece like the plain, so a player saw neither where the plain ends
// nor where a road may cross its bank. Each straight piece shows a sandy ramp halfway along the side that
// faces the plain; the other bank pieces show no ramp anywhere, and a dark scarp on the sides facing it.
TEST(DemoCityPictures, OnlyTheBankPiecesARoadMayCrossShowARamp)
{
    const std::vector<DemoSpriteImage> group = demo_city_group_images(528);
    ASSERT_GE(group.size(), 88u);
    // Six rows in from the middle of each side: upper left, upper right, lower right, lower left.
    const int32_t probe[4][2] = {{21, 11}, {37, 11}, {37, 19}, {21, 19}};
    const auto red = [](uint16_t p) { return p >> 10 & 31; };
    const auto green = [](uint16_t p) { return p >> 5 & 31; };
    const auto bright = [&](uint16_t p) { return red(p) + green(p) + (p & 31); };
    const auto sandy = [&](uint16_t p) { return red(p) >= green(p) + 3 && bright(p) >= 45; };
    const auto dark = [&](uint16_t p) { return bright(p) < 30; };
    for (int32_t piece = 48; piece < 60; piece++) {
        SCOPED_TRACE(piece);
        const DemoSpriteImage &image = group[static_cast<size_t>(piece)];
        ASSERT_EQ(image.data.size(), static_cast<size_t>(ISO_TILE_BYTES));
        const int32_t o = piece - 48;
        for (int32_t side = 0; side < 4; side++) {
            const uint16_t p = diamond_pixel(image, probe[side][0], probe[side][1]);
            if (o < 8 && o % 2 == 0) {
                // The ramp runs across the piece, from the side facing the plain to the opposite one.
                if (side % 2 == (1 + o / 2) % 2) {
                    EXPECT_TRUE(sandy(p)) << "the ramp on side " << side;
                }
                continue;
            }
            EXPECT_FALSE(sandy(p)) << "side " << side;
            // Corners inside the plain's bend: 49 faces it with the right sides, 51 the lower, 53 the left,
            // 55 the upper ones.
            const int32_t first = 1 + (o - 1) / 2;
            if (o < 8 && o % 2 == 1 && (side == first % 4 || side == (first + 1) % 4)) {
                EXPECT_TRUE(dark(p)) << "the scarp on side " << side;
            }
        }
    }
}

} // namespace
