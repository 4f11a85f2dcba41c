// Tests of the advisor screen's demo pictures: their groups belong to no other picture writer, whose
// pictures the advisor writer, asked first, would otherwise replace.
#include "screens/advisor_frame.h"
#include "screens/advisor_labour.h"
#include "screens/advisor_population.h"
#include "screens/advisor_ratings.h"
#include "screens/city_message_list.h"
#include "tools/demo_advisor_pictures.h"
#include "tools/demo_city_pictures.h"
#include "tools/demo_first_screen_pictures.h"
#include "tools/demo_ui_pictures.h"

#include <gtest/gtest.h>

namespace
{

TEST(DemoAdvisorPictures, TheAdvisorGroupsAreNoOtherWritersGroups)
{
    const int32_t groups[] = {
        RATINGS_PICTURE_GROUP,
        ADVISOR_BACKGROUND_GROUP,
        13, // the arrows' group
        POPULATION_GRAPH_BACKGROUND_GROUP,
        LABOUR_PRIORITY_ICON_GROUP,
        ADVISOR_PORTRAIT_GROUP,
        ADVISOR_HELP_GROUP,
        POPULATION_GRAPH_BAR_GROUP,
        ADVISOR_BULLET_GROUP,
        ADVISOR_ROW_GROUP,
        ADVISOR_ROW_BAR_GROUP,
        RATING_PILLAR_GROUP,
        MESSAGE_ICON_GROUP,
    };
    for (int32_t group : groups) {
        SCOPED_TRACE(group);
        DemoSpriteArchive archive;
        EXPECT_FALSE(demo_advisor_group_images(group, archive).empty());
        EXPECT_TRUE(demo_first_screen_group_images(group).empty());
        EXPECT_TRUE(demo_ui_group_images(group, 0).empty());
        EXPECT_TRUE(demo_city_group_images(group).empty());
    }
}

// Group 397 holds the advisor portraits and the goods' icons at once. The house page draws its food icons
// 20 pixels above its goods icons and each amount 32 pixels right of its icon; the demo's 40 x 40
// portraits covered the goods row, and the goods past the thirteenth portrait took the next group's
// pictures.
TEST(DemoAdvisorPictures, EveryGoodsIconIsInItsGroupAndFitsTheHousePagesRows)
{
    DemoSpriteArchive archive;
    const std::vector<DemoSpriteImage> icons = demo_advisor_group_images(ADVISOR_PORTRAIT_GROUP, archive);
    ASSERT_GE(icons.size(), 36u) << "resources 1..35 have an icon of their own";
    for (size_t r = 0; r < icons.size(); r++) {
        SCOPED_TRACE(r);
        EXPECT_LE(icons[r].record.height, 20);
        EXPECT_LE(icons[r].record.width, 30);
    }
}

} // namespace
