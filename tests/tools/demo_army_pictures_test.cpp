// Tests of the demo tree's army pictures: every soldier, standard, missile and ballista picture the figure
// code looks up lies inside a group the city writer fills, and no writer asked before it takes the group.
#include "figure/legion_soldier.h"
#include "records/figure_types.h"
#include "tools/demo_advisor_pictures.h"
#include "tools/demo_chrome_pictures.h"
#include "tools/demo_city_pictures.h"
#include "tools/demo_first_screen_pictures.h"
#include "tools/demo_ui_pictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

enum class Corpse { None, NextGroup, InGroup };

struct ArmyPicture {
    const char *what;
    int32_t group;
    int32_t images; // the highest image the lookup adds to the group's first, plus one
    Corpse corpse;  // where the corpse frames lie: the dying group after it, or after the walking frames
};

// Soldiers walk and fight through 12 frames of 8 facings; the enemy types share six kinds, one group each.
const ArmyPicture army_pictures[] = {
    {"legion infantry", LEGION_GROUP_INFANTRY, 12 * 8, Corpse::NextGroup},
    {"legion archers", LEGION_GROUP_ARCHER, 12 * 8, Corpse::NextGroup},
    {"legion heavy", LEGION_GROUP_HEAVY, 12 * 8, Corpse::NextGroup},
    {"legion heavy's second picture", LEGION_GROUP_HEAVY_SECOND, 12 * 8, Corpse::None},
    {"standard pole by morale", LEGION_GROUP_STANDARD, 21, Corpse::None},
    {"standard flag", LEGION_GROUP_FLAG, 27, Corpse::None},
    {"player missile", MISSILE_GROUP_PLAYER, 32, Corpse::None},
    {"enemy missile", MISSILE_GROUP_ENEMY, 32, Corpse::None},
    {"ballista", BALLISTA_GROUP, 8, Corpse::None},
    {"enemy kind 1", ENEMY_GROUP_FIRST + 0, 12 * 8, Corpse::InGroup},
    {"enemy kind 2", ENEMY_GROUP_FIRST + 1, 12 * 8, Corpse::InGroup},
    {"enemy kind 3", ENEMY_GROUP_FIRST + 2, 12 * 8, Corpse::InGroup},
    {"enemy kind 4", ENEMY_GROUP_FIRST + 3, 12 * 8, Corpse::InGroup},
    {"enemy kind 5", ENEMY_GROUP_FIRST + 4, 12 * 8, Corpse::InGroup},
    {"enemy kind 6", ENEMY_GROUP_FIRST + 5, 12 * 8, Corpse::InGroup},
};

bool other_writer_takes(int32_t group)
{
    DemoSpriteArchive archive;
    return !demo_first_screen_group_images(group).empty() ||
           !demo_advisor_group_images(group, archive).empty() || !demo_chrome_group_images(group).empty() ||
           !demo_ui_group_images(group, 0).empty();
}

TEST(DemoArmyPictures, EveryArmyLookupLandsInsideAWrittenGroup)
{
    for (const ArmyPicture &p : army_pictures) {
        SCOPED_TRACE(p.what);
        const int32_t needed = p.corpse == Corpse::InGroup ? ENEMY_GROUP_CORPSE + 8 : p.images;
        EXPECT_GE(static_cast<int32_t>(demo_city_group_images(p.group).size()), needed);
        EXPECT_FALSE(other_writer_takes(p.group));
        if (p.corpse == Corpse::NextGroup) {
            EXPECT_GE(demo_city_group_images(p.group + 1).size(), 8u);
            EXPECT_FALSE(other_writer_takes(p.group + 1));
        }
    }
}

TEST(DemoArmyPictures, EnemiesLookUnlikeTheLegions)
{
    // The walk pictures of every army kind differ from each other, so a player tells the sides apart.
    std::vector<std::vector<uint8_t>> looks;
    for (const ArmyPicture &p : army_pictures) {
        if (p.corpse == Corpse::None)
            continue;
        const std::vector<DemoSpriteImage> images = demo_city_group_images(p.group);
        ASSERT_FALSE(images.empty()) << p.what;
        EXPECT_TRUE(std::find(looks.begin(), looks.end(), images[0].data) == looks.end()) << p.what;
        looks.push_back(images[0].data);
    }
}

} // namespace
