// The rule that decides whether a building animates, and the pictures stepped by the animation timers,
// with a driven frame clock.
#include "cityview/building_animation.h"
#include "gfx/sprite_archive.h"
#include "map/construction_state.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "shell/anim_timers.h"
#include "shell/frame.h"
#include "sim/building_model.h"
#include "tests/map/map_fixture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{

void frame_at(int64_t ms)
{
    frame_time_ms = static_cast<int32_t>(static_cast<uint32_t>(ms));
    anim_timers_update();
}

// A picture that a screen animates itself (the empire map's flags): its frame moves when the picture's
// timer fires, wraps or turns at the ends, and a frame from a file is brought back into the picture.
TEST(AnimTimers, ImageAnimStepMovesAFrameByThePicturesOwnAnimation)
{
    constexpr int32_t IMAGE = 7;
    constexpr uint8_t BACK = ANIM_COUNTER_BACKWARDS;
    const ImageRecord saved = sprite_images[IMAGE];
    const int32_t saved_count = sprite_image_count;
    sprite_image_count = std::max(sprite_image_count, IMAGE + 1);
    frame_time_ms = 1000;
    anim_timers_reset();
    frame_at(1000);
    frame_at(1010); // timer 0 fires every frame, timer 5 not 10 ms after the last firing
    struct Case {
        const char *what;
        int16_t frames;
        uint8_t back_and_forth, speed;
        uint8_t frame, next;
    };
    // clang-format off
    const Case cases[] = {
        {"one way: steps on", 4, 0, 0, 2, 3},
        {"one way: wraps to 1 after the last", 4, 0, 0, 4, 1},
        {"a fresh counter starts at 1 and steps on", 4, 0, 0, 0, 2},
        {"timer not fired: held", 4, 0, 5, 3, 3},
        {"timer not fired: a fresh counter shows 1", 4, 0, 5, 0, 1},
        {"back and forth: turns at the last", 4, 1, 0, 3, 4 | BACK},
        {"back and forth: runs down", 4, 1, 0, 3 | BACK, 2 | BACK},
        {"back and forth: turns at 1", 4, 1, 0, 2 | BACK, 1},
        {"a frame past the picture's count from a file", 4, 0, 0, 0x7f, 1},
        {"held frames past the count are brought back too", 4, 1, 5, 9 | BACK, 4 | BACK},
        {"a picture without frames keeps its frame", 0, 0, 0, 2, 2},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sprite_images[IMAGE].frame_count = c.frames;
        sprite_images[IMAGE].anim_back_and_forth = c.back_and_forth;
        sprite_images[IMAGE].anim_speed = c.speed;
        EXPECT_EQ(image_anim_step(IMAGE, c.frame), c.next);
    }
    sprite_images[IMAGE] = saved;
    sprite_image_count = saved_count;
}

class Working : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::memset(static_cast<void *>(&building_get(5)), 0, sizeof(Building));
        std::memset(static_cast<void *>(&building_get(6)), 0, sizeof(Building));
        debug_free_build = 0;
    }
    Building &b()
    {
        return building_get(5);
    }
};

TEST_F(Working, PerTypeRules)
{
    struct Case {
        const char *what;
        int32_t type;
        int16_t employees;
        int16_t goods;
        int16_t second_input;
        uint8_t water;
        uint16_t job;
        bool expected;
    };
    const Case cases[] = {
        {"water lift staffed and supplied", BUILD_WATERLIFT, 3, 0, 0, 1, 0, true},
        {"water lift without water", BUILD_WATERLIFT, 3, 0, 0, 0, 0, false},
        {"large well without staff", BUILD_LARGE_WELL, 0, 0, 0, 1, 0, false},
        {"workshop with goods", 110, 4, 1, 0, 0, 0, true},
        {"workshop without goods", 110, 4, 0, 0, 0, 0, false},
        {"brick maker without its second input", BUILD_BRICK_MAKER, 4, 2, 0, 0, 0, false},
        {"brick maker with both inputs", BUILD_BRICK_MAKER, 4, 2, 1, 0, 0, true},
        {"shipyard building a boat without timber", BUILD_SHIPYARD, 2, 0, 0, 0, 0x1019, true},
        {"shipyard idle without timber", BUILD_SHIPYARD, 2, 0, 0, 0, 0, false},
        {"staffed type", 81, 1, 0, 0, 0, 0, true},
        {"unstaffed type", 81, 0, 0, 0, 0, 0, false},
        {"sphinx", BUILD_SPHINX, 0, 0, 0, 0, 0, true},
        {"granary", 71, 0, 0, 0, 0, 0, false},
        {"palace-class type needs no goods", 187, 1, 0, 0, 0, 0, true},
        {"carpenter lodge without timber", BUILD_CARPENTER_LODGE, 2, 0, 0, 0, 0, false},
        {"mortuary without linen", BUILD_MORTUARY, 2, 0, 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        b().state = 1;
        b().type = static_cast<int16_t>(c.type);
        b().employees = c.employees;
        b().goods = c.goods;
        b().second_input_stock = c.second_input;
        b().water_sup = c.water;
        b().shipyard_state = c.job;
        g_building_models[c.type].laborers = 8;
        EXPECT_EQ(building_counts_as_working(5), c.expected);
    }

    // Types that run only while staffed, though their model row asks for no laborers.
    for (const int32_t type : {BUILD_GRANARY, BUILD_GRANARY2, BUILD_QUARRY, BUILD_ENG_POST}) {
        SCOPED_TRACE(type);
        SetUp();
        b().state = 1;
        b().type = static_cast<int16_t>(type);
        const int32_t laborers = g_building_models[type].laborers;
        g_building_models[type].laborers = 0;
        EXPECT_FALSE(building_counts_as_working(5)) << "unstaffed";
        b().employees = 1;
        EXPECT_TRUE(building_counts_as_working(5)) << "staffed";
        g_building_models[type].laborers = laborers;
    }
}

TEST_F(Working, FloodplainFarmsWellsVenuesAndModelRows)
{
    // A farm on the flood plain works only while staffed, though its model row asks for no laborers;
    // the same farm on dry land counts by its model row.
    map_fixture_new(MAP_CLASS_56);
    b().state = 1;
    b().type = BUILD_WHEAT_FARM;
    b().x = 10;
    b().y = 10;
    const int32_t laborers = g_building_models[BUILD_WHEAT_FARM].laborers;
    g_building_models[BUILD_WHEAT_FARM].laborers = 0;
    b().employees = 0;
    EXPECT_TRUE(building_counts_as_working(5)) << "dry farm";
    terrain_grid[map_grid_offset(11, 11)] |= TERRAIN_FLOODPLAIN;
    EXPECT_FALSE(building_counts_as_working(5)) << "unstaffed flood plain farm";
    b().employees = 1;
    EXPECT_TRUE(building_counts_as_working(5)) << "staffed flood plain farm";
    g_building_models[BUILD_WHEAT_FARM].laborers = laborers;
    map_grids_clear_all();

    // A well works while some house within 2 tiles lacks water-carrier access; with no house near, not.
    map_fixture_new(MAP_CLASS_56);
    b().type = BUILD_WELL;
    b().x = 10;
    b().y = 10;
    EXPECT_FALSE(building_counts_as_working(5));
    Building &house = building_get(6);
    house.state = 1;
    house.house_class = 1;
    building_grid[map_grid_offset(12, 11)] = 6;
    EXPECT_TRUE(building_counts_as_working(5));
    house.service_access[SERVICE_WATER_CARRIER] = 3;
    EXPECT_FALSE(building_counts_as_working(5));
    map_grids_clear_all();
    std::memset(static_cast<void *>(&house), 0, sizeof(Building));

    // Venues: the show days of their own act on the main part (a building with no previous part is its
    // own); another act's days do not run it.
    const std::pair<int32_t, int32_t> venues[] = {{BUILD_JUGGLER, 0}, {BUILD_MUSICIAN, 1}, {BUILD_DANCER, 2}};
    for (const auto &[type, act] : venues) {
        SCOPED_TRACE(type);
        b().type = static_cast<int16_t>(type);
        b().employees = 2;
        for (int32_t other = 0; other < 3; other++)
            b().show_days[other] = static_cast<uint8_t>(other == act ? 0 : 3);
        EXPECT_FALSE(building_counts_as_working(5)) << "only another act's shows";
        b().show_days[act] = 3;
        EXPECT_TRUE(building_counts_as_working(5));
        for (int32_t other = 0; other < 3; other++)
            b().show_days[other] = 0;
    }

    // Any other type: staffed, or a model row without laborers.
    b().type = 120;
    b().employees = 0;
    g_building_models[120].laborers = 0;
    EXPECT_TRUE(building_counts_as_working(5)) << "no laborers in its model row";
    g_building_models[120].laborers = 8;
    EXPECT_FALSE(building_counts_as_working(5));

    EXPECT_FALSE(building_counts_as_working(0));
    EXPECT_FALSE(building_counts_as_working(MAX_BUILDINGS));
}

} // namespace

namespace
{

// A picture with an animation of n frames at a tile, stepped frame by frame.
class BuildingAnim : public ::testing::Test
{
  protected:
    static constexpr int32_t IMAGE = 100;
    static constexpr int32_t TILE = 1000;
    void SetUp() override
    {
        saved_ = sprite_images[IMAGE];
        saved_count_ = sprite_image_count;
        if (sprite_image_count <= IMAGE)
            sprite_image_count = IMAGE + 1; // the lookups treat ids past the loaded ones as none
        building_grid[TILE] = 0;
        bridge_grid[TILE] = 0;
        std::memset(static_cast<void *>(&building_get(5)), 0, sizeof(Building));
        frame_time_ms = 0;
        anim_timers_reset();
        clock_ = 0;
    }
    void TearDown() override
    {
        sprite_images[IMAGE] = saved_;
        sprite_image_count = saved_count_;
        building_grid[TILE] = 0;
        bridge_grid[TILE] = 0;
        std::memset(static_cast<void *>(&building_get(5)), 0, sizeof(Building));
    }
    void picture(int32_t frames, bool back_and_forth, int32_t speed)
    {
        sprite_images[IMAGE].frame_count = static_cast<int16_t>(frames);
        sprite_images[IMAGE].anim_back_and_forth = back_and_forth ? 1 : 0;
        sprite_images[IMAGE].anim_speed = static_cast<uint8_t>(speed);
    }
    // The frames of the next count frames of the game, 1 ms apart.
    std::vector<int32_t> run(int32_t count)
    {
        std::vector<int32_t> frames;
        for (int32_t i = 0; i < count; i++) {
            frame_at(clock_++);
            frames.push_back(building_anim_advance(IMAGE, TILE));
        }
        return frames;
    }
    ImageRecord saved_{};
    int32_t saved_count_ = 0;
    int64_t clock_ = 0;
};

TEST_F(BuildingAnim, OneWayAnimationsWrapAndBackAndForthOnesTurnAtTheirEnds)
{
    struct Case {
        const char *what;
        int32_t frames;
        bool back_and_forth;
        uint8_t counter;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"one way", 3, false, 0, {1, 2, 3, 1, 2}},
        {"back and forth", 3, true, 0, {1, 2, 3, 2, 1, 2, 3, 2}},
        {"a single frame", 1, true, 0, {1, 1, 1}},
        {"a counter left by a longer picture starts again", 3, false, 9, {1, 2}},
        {"running backwards from the middle", 4, true, ANIM_COUNTER_BACKWARDS | 3, {2, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        picture(c.frames, c.back_and_forth, 0);
        bridge_grid[TILE] = c.counter;
        EXPECT_EQ(run(static_cast<int32_t>(c.expected.size())), c.expected);
    }
}

TEST_F(BuildingAnim, TheFrameWaitsForItsTimerAndABuildingThatIsNotWorking)
{
    // Timer 5 fires every 100 ms: the first frame after the reset, then not for 99 frames.
    picture(4, false, 5);
    std::vector<int32_t> frames = run(100);
    EXPECT_EQ(frames.front(), 1);
    EXPECT_EQ(frames.back(), 1);
    EXPECT_EQ(run(1), std::vector<int32_t>{2});

    // A building that does not work shows frame 0 and keeps its counter for when it works again.
    building_get(5).state = BUILDING_STATE_IN_USE;
    building_get(5).type = 110; // a workshop without its goods
    building_get(5).employees = 4;
    building_grid[TILE] = 5;
    picture(4, false, 0);
    EXPECT_EQ(run(3), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(bridge_grid[TILE], 2);
    building_get(5).goods = 1;
    EXPECT_EQ(run(2), (std::vector<int32_t>{3, 4}));
    // A picture without frames does not animate.
    picture(0, false, 0);
    EXPECT_EQ(run(1), std::vector<int32_t>{0});
}

} // namespace
