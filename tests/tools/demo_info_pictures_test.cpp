// Tests of the building information window's demo pictures as the game loads them: every picture a page
// names by group and offset is a picture of its group, of the size its control has.
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "gfx/panels.h"
#include "sim/city_warning.h"
#include "tests/gfx/widget_demo_fixture.h"

#include <gtest/gtest.h>

namespace
{

class DemoInfoPictures : public WidgetDemoTest
{
  protected:
    // Pictures the group holds: up to the next group's first.
    static int32_t images_in(int32_t group)
    {
        return sprite_group_first_image(group + 1) - sprite_group_first_image(group);
    }
    static void expect_size(int32_t id, int32_t width, int32_t height)
    {
        int32_t w = 0, h = 0;
        ASSERT_TRUE(image_get_size(id, &w, &h));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }
};

// The advisor shortcuts showed a picture of another group at every offset but the first, and lost it
// under the mouse: the lit picture (offset + 1) was another group's.
TEST_F(DemoInfoPictures, EveryAdvisorShortcutHasItsPictureLitAndPressedInItsGroup)
{
    for (int32_t u = 1; u < BUILDING_INFO_ADVISORS; u++) {
        SCOPED_TRACE(u);
        const SpriteButton &b = advisor_shortcut_tables[u][0];
        ASSERT_EQ(b.group, ADVISOR_SHORTCUT_GROUP);
        EXPECT_LT(b.image_offset + 2, images_in(b.group)) << "the pressed picture is the group's own";
        for (int32_t state = 0; state < 3; state++)
            expect_size(sprite_group_first_image(b.group) + b.image_offset + state, b.width, b.height);
    }
}

// The orders' raise button showed a 48 x 24 panel of another set that covered the mode text beside it
// ("cept all"); the lower button's group held the warnings' ornament.
TEST_F(DemoInfoPictures, TheOrdersLimitButtonsArePicturesOfTheirSize)
{
    for (int32_t group : {ORDERS_LOWER_GROUP, ORDERS_RAISE_GROUP}) {
        SCOPED_TRACE(group);
        ASSERT_GE(images_in(group), 4) << "normal, lit, pressed and disabled";
        for (int32_t state = 0; state < 4; state++)
            expect_size(sprite_group_first_image(group) + state, 17, 17);
    }
    EXPECT_NE(CITY_WARNING_ORNAMENT_GROUP, ORDERS_LOWER_GROUP);
    EXPECT_GE(images_in(CITY_WARNING_ORNAMENT_GROUP), 1);
}

// The occupants' and the workers' icons were images 13 and 14 of the inset set, two of its edge pieces:
// the pages drew a bar of the frame before "7 people live here" and the worker count.
TEST_F(DemoInfoPictures, ThePageIconsAreNoPiecesOfTheInsetFrame)
{
    constexpr int32_t INSET_PIECES = 49; // a 7 x 7 grid of corners, edges and centres
    ASSERT_EQ(INFO_ICONS_GROUP, PANEL_GROUP_INSET);
    for (int32_t icon : {INFO_OCCUPANTS_ICON, INFO_WORKERS_ICON}) {
        SCOPED_TRACE(icon);
        EXPECT_GE(icon, INSET_PIECES);
        EXPECT_LT(icon, images_in(INFO_ICONS_GROUP));
        expect_size(sprite_group_first_image(INFO_ICONS_GROUP) + icon, 16, 16);
    }
}

// The portraits were cut no higher than image 8 of the chariot maker's group, which was the next group's
// 450-pixel picture: every portrait showed the ground at the foot of the screen, not its walker.
TEST_F(DemoInfoPictures, PortraitsAreCutFromTheCityViewBelowTheTopBar)
{
    ASSERT_LT(PORTRAIT_TOP_IMAGE, images_in(PORTRAIT_TOP_GROUP));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(image_get_size(sprite_group_first_image(PORTRAIT_TOP_GROUP) + PORTRAIT_TOP_IMAGE, &w, &h));
    EXPECT_EQ(h, 30) << "the city view's top";
}

// The figure pictures beside a walker's details (image t of group 24 for type t) ran into later groups:
// a jumping fish showed the emigrant's walking picture.
TEST_F(DemoInfoPictures, EveryFigureTypeHasItsPortrait)
{
    EXPECT_GE(images_in(24), 102);
    EXPECT_GE(images_in(25), 1);
    EXPECT_GE(images_in(26), 5) << "the hunter of the marshes and the priests of four gods";
}

// The gods' pictures, plain (images 16 to 20) and lit (21 to 25), in group 20 for the temple and shrine
// pages and the festival window over the information window, and in group 21 for the religion advisor and
// its festival dialog, where image 15 is the festival status picture. Both groups ended before them: the
// Temple of Ra's page showed image 2 of the walkers' portraits, the emigrant ("EMI"). Each picture fills the
// festival window's 90 x 100 frame, 4 pixels inside it.
TEST_F(DemoInfoPictures, EveryGodHasItsPictureAndItsLitPictureInBothGroupsThatShowThem)
{
    for (int32_t group : {20, 21}) {
        SCOPED_TRACE(group);
        ASSERT_GE(images_in(group), 26);
        for (int32_t k = 16; k < 26; k++) {
            SCOPED_TRACE(k);
            expect_size(sprite_group_first_image(group) + k, 90 - 2 * 4, 100 - 2 * 4);
        }
    }
    int32_t w = 0, h = 0;
    ASSERT_TRUE(image_get_size(sprite_group_first_image(21) + 15, &w, &h));
    EXPECT_LE(h, 6 * 16 - 6) << "the festival status picture stands inside its inset box";
    EXPECT_LE(460 + w, 48 + 34 * 16 - 3);
}

} // namespace
