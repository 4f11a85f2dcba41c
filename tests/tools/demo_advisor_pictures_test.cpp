// Tests of the advisor screen's demo pictures: their groups belong to no other picture writer, whose
// pictures the advisor writer, asked first, would otherwise replace.
#include "screens/advisor_frame.h"
#include "screens/advisor_labour.h"
#include "screens/advisor_population.h"
#include "screens/advisor_ratings.h"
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

} // namespace
