// Tests of the demo tree's city pictures against the buildings a player places and the walkers the city
// shows.
#include "core/text_files.h"
#include "figure/figure_walker_images.h"
#include "gfx/blit_kernels.h"
#include "gfx/iso_blit.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "sim/farm.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_city_pictures.h"
#include "tools/demo_text_files.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <string>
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

// A tall box hid the whole row of tiles behind a large building: a road one tile off its back sides
// looked as if it touched the roof, and a palace placed so stood without road access and workers while
// the street seemed to run along its side. Every building's picture stands low enough above the top
// corner of its footprint that the row behind (30 pixels deep on screen) still partly shows.
TEST(DemoCityPictures, EveryBuildingLeavesTheRowOfTilesBehindItInSight)
{
    constexpr int32_t ROW_BEHIND = 30;
    int32_t checked = 0;
    for (int32_t type = 0; type < BUILD_TYPE_COUNT; type++) {
        const BuildingProperties &p = building_properties_get(type);
        if (p.image_group <= 0 || p.size < 2 || building_type_is_farm(type))
            continue;
        const std::vector<DemoSpriteImage> images = demo_city_group_images(p.image_group);
        if (images.size() <= static_cast<size_t>(p.image_offset) ||
            images[p.image_offset].record.type != IMAGE_TYPE_ISO ||
            images[p.image_offset].record.width != 60 * p.size - 2)
            continue;
        SCOPED_TRACE(building_type_name(type));
        const int32_t above = images[p.image_offset].record.height - 30 * p.size;
        EXPECT_LE(above, ROW_BEHIND * 4 / 5) << "group " << p.image_group;
        checked++;
    }
    EXPECT_GT(checked, 30);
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

// A farm draws each plot's crop as picture 0 to 5 of its crop's group, by growth stage. Wheat's group is
// also the native field's, and the demo gave it the two pictures of a building group: from stage 2 on,
// the wheat plots showed the next group's pictures, the bricklayers' guild ("BRICKL 178"), a box the
// size of a building that went from plot to plot as the crop ripened.
TEST(DemoCityPictures, EveryCropGroupHoldsItsSixGrowthStagesAsSmallPictures)
{
    for (int32_t crop = 0; crop < FARM_CROPS; crop++) {
        const int32_t group = farm_crop_image_group(crop);
        SCOPED_TRACE("crop " + std::to_string(crop) + ", group " + std::to_string(group));
        const std::vector<DemoSpriteImage> images = demo_city_group_images(group);
        ASSERT_GE(images.size(), 6u);
        for (size_t stage = 0; stage < 6; stage++)
            EXPECT_LT(images[stage].record.width, 58) << "stage " << stage;
    }
}

// The yellow pixels of a rock picture: those of its ground diamonds and those of its run-length packed top.
int32_t yellow_pixels(const DemoSpriteImage &image)
{
    const auto yellow = [](uint16_t p) {
        return (p >> 10 & 31) >= 28 && (p >> 5 & 31) >= 22 && (p & 31) <= 8;
    };
    const size_t base =
        image.record.has_top ? static_cast<size_t>(image.record.base_length) : image.data.size();
    int32_t count = 0;
    for (size_t at = 0; at + 1 < base; at += 2)
        count += yellow(static_cast<uint16_t>(image.data[at] | image.data[at + 1] << 8));
    if (!image.record.has_top)
        return count;
    std::vector<uint8_t> top(image.data.begin() + static_cast<ptrdiff_t>(base), image.data.end());
    const int32_t tiles = (image.record.width + 2) / 60;
    size_t rows_bytes = 0;
    const int ok = rle_validate_walk_with(
        top.data(), top.size(), image.record.width, image.record.height - (15 * tiles + 1),
        [&count, &yellow](uint8_t *pixels, int32_t n) {
            for (int32_t i = 0; i < n; i++)
                count += yellow(static_cast<uint16_t>(pixels[2 * i] | pixels[2 * i + 1] << 8));
        },
        &rows_bytes);
    EXPECT_EQ(ok, 1);
    return count;
}

// Rock that holds gold is where a gold mine goes, and the second mission sends a newcomer to "the yellow
// vein" of a knoll: the demo drew gold-bearing rock (group 539) as plain rock (group 503), so no vein could
// be seen. Every picture of it shows a yellow vein; plain rock shows no yellow.
TEST(DemoCityPictures, GoldBearingRockShowsAYellowVeinThatPlainRockHasNot)
{
    const std::vector<DemoSpriteImage> gold = demo_city_group_images(539),
                                       plain = demo_city_group_images(503);
    ASSERT_EQ(gold.size(), plain.size());
    ASSERT_FALSE(gold.empty());
    for (size_t k = 0; k < gold.size(); k++) {
        SCOPED_TRACE(k);
        EXPECT_GE(yellow_pixels(gold[k]), 20);
        EXPECT_EQ(yellow_pixels(plain[k]), 0);
    }
}

// A pixel of a one-tile ground picture, (x, y) in the 58 x 30 diamond.
uint16_t diamond_pixel(const DemoSpriteImage &image, int32_t x, int32_t y)
{
    const size_t at = 2 * static_cast<size_t>(iso_row_offset(y) + x - iso_row_first_column(y));
    return static_cast<uint16_t>(image.data.at(at) | image.data.at(at + 1) << 8);
}

// The mean colour of a group's pictures, each channel 0..31, over the first count pictures' pixels.
struct Colour {
    double red, green, blue;
};
Colour mean_colour(int32_t group, size_t count)
{
    const std::vector<DemoSpriteImage> images = demo_city_group_images(group);
    EXPECT_GE(images.size(), count) << "group " << group;
    Colour sum{0, 0, 0};
    size_t pixels = 0;
    for (size_t i = 0; i < count && i < images.size(); i++)
        for (size_t at = 0; at + 1 < images[i].data.size(); at += 2) {
            const uint16_t p = static_cast<uint16_t>(images[i].data[at] | images[i].data[at + 1] << 8);
            sum.red += p >> 10 & 31;
            sum.green += p >> 5 & 31;
            sum.blue += p & 31;
            pixels++;
        }
    return pixels ? Colour{sum.red / pixels, sum.green / pixels, sum.blue / pixels} : sum;
}

// The minimap colours its cells by kind of ground, from group 410 for land of no other kind and from group
// 415 for the flood plain (and meadow), one picture per cell. The demo painted the minimap's land tan and
// its flood plain green, where the city view shows the land the towns stand on (with ground water under
// it) green and the flood plain's soil brown. A minimap cell's colour is the mean colour of the city view's
// pictures of the same ground, within two steps of 31 in each channel.
TEST(DemoCityPictures, TheMinimapColoursTheLandAndTheFloodPlainAsTheCityViewShowsThem)
{
    constexpr int32_t GROUNDWATER_LAND_GROUP = 543, FLOOD_PLAIN_GROUP = 528;
    constexpr size_t PLAIN_PICTURES = 48; // the flood plain's own pictures, before its bank
    const struct {
        const char *ground;
        int32_t minimap_group;
        size_t minimap_pictures;
        Colour city;
    } grounds[] = {
        {"land", 410, 8, mean_colour(GROUNDWATER_LAND_GROUP, PLAIN_PICTURES)},
        {"flood plain", 415, 4, mean_colour(FLOOD_PLAIN_GROUP, PLAIN_PICTURES)},
    };
    for (const auto &g : grounds) {
        SCOPED_TRACE(g.ground);
        const Colour minimap = mean_colour(g.minimap_group, g.minimap_pictures);
        EXPECT_NEAR(minimap.red, g.city.red, 2.0);
        EXPECT_NEAR(minimap.green, g.city.green, 2.0);
        EXPECT_NEAR(minimap.blue, g.city.blue, 2.0);
    }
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

// True when the letters of a picture's label come in order in the name the game gives what it shows, as
// "TCH" in "Teacher" or "BAZAAR" in "Bazaar".
bool label_abbreviates(const std::string &label, const std::string &name)
{
    size_t at = 0;
    for (char ch : label) {
        if (!std::isalpha(static_cast<unsigned char>(ch)))
            continue;
        const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
        while (at < name.size() && lower(name[at]) != lower(ch))
            at++;
        if (at == name.size())
            return false;
        at++;
    }
    return true;
}

class DemoPictureLabels : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_EQ(demo_text_files_write("."), 0);
        ASSERT_EQ(text_files_load("Mervask_Text.eng", "Mervask_MM.eng"), 1);
    }

    void TearDown() override
    {
        text_files_free();
        TempFolderTest::TearDown();
    }
};

// The label on a walker's or a building's picture is what a player reads before clicking it; it is
// shortened from the name the game gives the figure or building when clicked. The labour seeker walked
// as "GHO", the bazaar trader as "MKT", the homeless as "VAG", the delivery boy as "POR", the charioteers
// as "HVY" and the bazaar stood as "MARKET".
TEST_F(DemoPictureLabels, EveryPicturesLabelShortensTheNameTheGameGivesIt)
{
    constexpr int FIGURE_NAMES_GROUP = 64;
    constexpr int BUILDING_NAMES_GROUP = 41;
    for (const DemoWalkerLabel &w : demo_walker_labels()) {
        const std::string name = text_get(FIGURE_NAMES_GROUP, w.figure_type);
        EXPECT_TRUE(label_abbreviates(w.label, name))
            << "walk group " << w.group << ": \"" << w.label << "\" for \"" << name << "\"";
    }
    int32_t checked = 0;
    for (int32_t type = 0; type < BUILD_TYPE_COUNT; type++) {
        const BuildingProperties &p = building_properties_get(type);
        if (p.image_group <= 0 || p.size == 0 || building_type_is_farm(type) || building_type_is_house(type))
            continue;
        const std::string name = text_get(BUILDING_NAMES_GROUP, type);
        if (name == demo_text_placeholder(BUILDING_NAMES_GROUP, type))
            continue; // a type no screen names
        const std::string label = demo_building_label(type);
        EXPECT_TRUE(label_abbreviates(label, name))
            << building_type_name(type) << ": \"" << label << "\" for \"" << name << "\"";
        checked++;
    }
    EXPECT_GT(checked, 50);
}

} // namespace
