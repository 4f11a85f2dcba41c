// Tests of the demo tree's trader pictures: every picture a caravan, its follower, a docker or a trade ship
// looks up lies inside a group the city writer fills. A caravan whose walk group was never written drew
// with image ids outside the archive and was invisible in the city view.
#include "figure/figure_crime.h"
#include "figure/figure_trade.h"
#include "tools/demo_city_pictures.h"

#include <gtest/gtest.h>

TEST(DemoTraderPictures, EveryTraderLookupLandsInsideAWrittenGroup)
{
    // Walkers: frame 0..11 x 8 facings; ships moving frame / 3 x 8 facings,
    // lying still 8 facings, dying wait ticks 0..32 / 3, sinking 0..22.
    const struct {
        const char *what;
        int32_t group;
        int32_t images;
    } lookups[] = {
        {"caravan", GROUP_CARAVAN, 12 * 8},       {"caravan follower", FOLLOWER_GROUP, 12 * 8},
        {"docker", GROUP_DOCKER, 12 * 8},         {"ship moving", GROUP_SHIP_MOVING, 4 * 8},
        {"ship still", GROUP_SHIP_STILL, 8},      {"ship dying", GROUP_SHIP_DYING, 11},
        {"ship sinking", GROUP_SHIP_SINKING, 23},
    };
    for (const auto &l : lookups) {
        SCOPED_TRACE(l.what);
        EXPECT_GE(static_cast<int32_t>(demo_city_group_images(l.group).size()), l.images);
    }
}
