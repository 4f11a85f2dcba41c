// Tests of the demo tree's empire-map pictures: every marker and flag picture the empire map looks up lies
// inside a group the demo archives fill, and the flag's first image carries an animation its frames cover.
#include "gfx/sprite_archive.h"
#include "screens/empire_map.h"
#include "tools/demo_empire_pictures.h"
#include "tools/demo_sprite_archives.h"

#include <gtest/gtest.h>

namespace
{

// Images of group g in the written archive of the slot that holds it.
int32_t written_images(const DemoSpriteArchive &archive, int32_t first_group, int32_t group)
{
    const size_t entry = static_cast<size_t>(group - first_group);
    if (entry >= archive.group_first.size() || archive.group_first[entry] == 0)
        return 0;
    const int32_t first = archive.group_first[entry];
    int32_t next = static_cast<int32_t>(archive.images.size()) + 1;
    for (size_t k = entry + 1; k < archive.group_first.size(); k++)
        if (archive.group_first[k] != 0) {
            next = archive.group_first[k];
            break;
        }
    return next - first;
}

TEST(DemoEmpirePictures, EveryMarkerAndFlagLookupLandsInsideAWrittenGroup)
{
    constexpr int32_t SLOT = 3; // the interface archive holds groups 270..497
    sprite_manager_reset();     // the group count table as at start-up
    ASSERT_LT(sprite_group_count_table[SLOT - 1], EMPIRE_TROOPS_LAND_GROUP);
    ASSERT_GT(sprite_group_count_table[SLOT], EMPIRE_FLAG_GROUP);
    const DemoSpriteArchive archive = demo_sprite_archive_for_slot(SLOT, 0);
    const int32_t first_group = sprite_group_count_table[SLOT - 1];
    struct Lookup {
        const char *what;
        int32_t group;
        int32_t images; // the highest image the map adds to the group's first, plus one
    };
    const Lookup lookups[] = {
        {"army by land", EMPIRE_ARMY_LAND_GROUP, 1},
        {"army by sea", EMPIRE_ARMY_SEA_GROUP, 1},
        {"troops by land", EMPIRE_TROOPS_LAND_GROUP, 1},
        {"troops by sea", EMPIRE_TROOPS_SEA_GROUP, 1},
        {"flag: image 0 and every frame", EMPIRE_FLAG_GROUP, 1 + DEMO_EMPIRE_FLAG_FRAMES},
    };
    for (const Lookup &l : lookups) {
        SCOPED_TRACE(l.what);
        EXPECT_GE(written_images(archive, first_group, l.group), l.images);
    }
    // The written flag group is the empire writer's: its image 0 carries the animation.
    const int32_t flag_first = archive.group_first[static_cast<size_t>(EMPIRE_FLAG_GROUP - first_group)];
    ASSERT_GT(flag_first, 0);
    const DemoSpriteImage *flag = &archive.images[static_cast<size_t>(flag_first - 1)];
    EXPECT_EQ(flag[0].record.frame_count, DEMO_EMPIRE_FLAG_FRAMES);
    EXPECT_GT(flag[0].record.anim_speed, 0) << "the flag waves on a timer, not every frame";
    EXPECT_NE(flag[1].data, flag[2].data) << "consecutive frames differ";
}

} // namespace
