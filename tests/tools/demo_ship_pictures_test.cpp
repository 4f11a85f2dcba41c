// Tests of the demo tree's ship pictures: every picture the ship code looks up lies inside a group the city
// writer fills, in the archive slot that holds the group, and no walker of the city draws with a ship's,
// the birds' or the monument animations' groups while the moved walkers still find theirs.
#include "figure/figure_explosion.h"
#include "figure/figure_ship.h"
#include "figure/figure_walker_images.h"
#include "figure/legion_soldier.h"
#include "gfx/sprite_archive.h"
#include "monument/pyramid_pictures.h"
#include "monument/worker_animations.h"
#include "tools/demo_advisor_pictures.h"
#include "tools/demo_chrome_pictures.h"
#include "tools/demo_city_pictures.h"
#include "tools/demo_empire_pictures.h"
#include "tools/demo_first_screen_pictures.h"
#include "tools/demo_ui_pictures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <vector>

namespace
{

struct ShipType {
    const char *what;
    ShipGroups groups;
    int32_t slot; // the archive slot that holds the groups
};

const ShipType ship_types[] = {
    {"transport", TRANSPORT_GROUPS, 1},
    {"warship", WARSHIP_GROUPS, 1},
    {"enemy transport", ENEMY_TRANSPORT_GROUPS, 2},
    {"enemy warship", ENEMY_WARSHIP_GROUPS, 2},
    {"Egyptian transport", EGYPT_TRANSPORT_GROUPS, 15},
    {"Egyptian warship", EGYPT_WARSHIP_GROUPS, 15},
};

bool other_writer_takes(int32_t group)
{
    DemoSpriteArchive archive;
    return !demo_first_screen_group_images(group).empty() ||
           !demo_advisor_group_images(group, archive).empty() || !demo_chrome_group_images(group).empty() ||
           !demo_ui_group_images(group, 0).empty() || !demo_empire_group_images(group).empty();
}

bool in_slot(int32_t group, int32_t slot)
{
    const int32_t first = slot == 0 ? 1 : sprite_group_count_table[slot - 1];
    return group >= first && group < sprite_group_count_table[slot];
}

int32_t written(int32_t group)
{
    return static_cast<int32_t>(demo_city_group_images(group).size());
}

TEST(DemoShipPictures, EveryShipLookupLandsInsideAWrittenGroup)
{
    for (const ShipType &s : ship_types) {
        SCOPED_TRACE(s.what);
        // Moving: frame 0..3 x 8 facings; standing: 8 facings; sinking: wait ticks 0..32 / 3.
        const std::pair<int32_t, int32_t> lookups[] = {{s.groups.moving, SHIP_MOVING_FRAMES * 8},
                                                       {s.groups.standing, 8},
                                                       {s.groups.sinking, (SHIP_SINKING_TICKS - 1) / 3 + 1}};
        for (auto [group, images] : lookups) {
            SCOPED_TRACE(group);
            EXPECT_TRUE(in_slot(group, s.slot));
            EXPECT_GE(written(group), images);
            EXPECT_FALSE(other_writer_takes(group));
        }
    }
    // Where a ship went down (also the bubbles, up to image 24), the debris of a ram (fast pieces frames 0
    // to 15, slow ones 0 to 20) and the marker over the ship chosen for orders (anim frame 0..11 x 8 / 12).
    for (auto [group, slot, images] :
         {std::tuple{SHIP_DROWNING_GROUP, 13, 25}, std::tuple{EXPLOSION_GROUP_FAST, 13, 16},
          std::tuple{EXPLOSION_GROUP_SLOW, 13, 21}, std::tuple{SHIP_SELECTION_GROUP, 3, 11 * 8 / 12 + 1}}) {
        SCOPED_TRACE(group);
        EXPECT_TRUE(in_slot(group, slot));
        EXPECT_GE(written(group), images);
        EXPECT_FALSE(other_writer_takes(group));
    }
}

TEST(DemoShipPictures, FleetsAndKindsLookApartAndShipsTurn)
{
    std::vector<std::vector<uint8_t>> looks;
    for (const ShipType &s : ship_types) {
        const std::vector<DemoSpriteImage> moving = demo_city_group_images(s.groups.moving);
        ASSERT_GE(moving.size(), 8u) << s.what;
        EXPECT_TRUE(std::find(looks.begin(), looks.end(), moving[0].data) == looks.end())
            << s.what << " looks like another fleet's";
        looks.push_back(moving[0].data);
        EXPECT_NE(moving[0].data, moving[2].data) << s.what << " looks the same heading up and right";
        const std::vector<DemoSpriteImage> sinking = demo_city_group_images(s.groups.sinking);
        ASSERT_GE(sinking.size(), 2u);
        EXPECT_NE(sinking.front().data, sinking.back().data) << s.what << " does not go down";
    }
}

// The walkers whose groups the code chose, with what each lookup needs: walk groups of 12 frames x 8
// facings with a dying group after them, and pose groups.
struct WalkerGroup {
    const char *what;
    int32_t group;
    int32_t images;
    bool dying;
};

const WalkerGroup worker_groups[] = {
    {"carpenter", WALKER_GROUP_CARPENTER, 96, true},
    {"brick layer", WALKER_GROUP_BRICK_LAYER, 96, true},
    {"stone mason idle", WALKER_GROUP_MASON_IDLE, 96, false},
    {"lumberjack", WALKER_GROUP_LUMBERJACK, 96, true},
    {"lumberjack cutting", WALKER_GROUP_LUMBERJACK_CUT, 96, false},
    {"lumberjack carrying", WALKER_GROUP_LUMBERJACK_CARRY, 96, false},
    {"reed cutter", WALKER_GROUP_REED_CUTTER, 96, true},
    {"reed cutter cutting", WALKER_GROUP_REED_CUTTER_CUT, 96, false},
    {"reed cutter carrying", WALKER_GROUP_REED_CUTTER_CARRY, 96, false},
    {"hunter carrying", WALKER_GROUP_HUNTER_CARRY, 96, false},
    {"physician", WALKER_GROUP_PHYSICIAN, 96, true},
    {"legion infantry", LEGION_GROUP_INFANTRY, 96, true},
    {"legion archers", LEGION_GROUP_ARCHER, 96, true},
    {"legion heavy", LEGION_GROUP_HEAVY, 96, true},
    {"legion standard", LEGION_GROUP_STANDARD, 21, false},
    {"enemy kind 1", ENEMY_GROUP_FIRST, 96, false},
    {"enemy kind 6", ENEMY_GROUP_FIRST + 5, 96, false},
};

TEST(DemoWorkerPictures, NoWalkerDrawsWithAShipsOrAnotherFiguresGroup)
{
    // Groups other figures own: the ships', the birds' (flying, falling) and the monument workers'
    // animations.
    std::set<int32_t> owned = {SHIP_DROWNING_GROUP, 153, 154};
    for (const ShipType &s : ship_types)
        owned.insert({s.groups.moving, s.groups.sinking, s.groups.standing});
    for (int32_t g = 184; g <= 194; g++)
        owned.insert(g);
    std::set<int32_t> used;
    for (const WalkerGroup &w : worker_groups) {
        SCOPED_TRACE(w.what);
        std::vector<int32_t> groups = {w.group};
        if (w.dying)
            groups.push_back(w.group + 1);
        for (int32_t g : groups) {
            EXPECT_EQ(owned.count(g), 0u) << g;
            EXPECT_TRUE(used.insert(g).second) << g << " shared by two walkers";
        }
        EXPECT_GE(written(w.group), w.images);
        if (w.dying) {
            EXPECT_GE(written(w.group + 1), 8);
        }
    }
}

TEST(DemoWorkerPictures, MonumentJobAnimationsFindEveryFrameInTheirOwnGroups)
{
    // The groups the gatherers used to share: every run of frames, in any of the 8 directions, stays
    // inside the group the writer fills for it.
    for (const WorkerFrameRecord &r : worker_frame_records) {
        SCOPED_TRACE(r.group);
        EXPECT_GE(written(r.group), r.first + 7 * (r.step / 8) + r.step * (r.count - 1) + 1);
        EXPECT_FALSE(other_writer_takes(r.group));
    }
}

} // namespace
