// Explosions and bubbles: the burst's pieces, their flight and animation, and the bubbles.
#include "figure/figure_action.h"
#include "figure/figure_explosion.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "records/figure_types.h"
#include "tests/figure/figure_state_fixture.h"

namespace
{

class ExplosionTest : public FigureStateTest
{
  protected:
    // The pieces alive, in id order.
    static std::vector<int32_t> pieces()
    {
        std::vector<int32_t> ids;
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == FIG_EXPLOSION)
                ids.push_back(id);
        return ids;
    }

    // Runs the handler of the figure until it ends; the image offsets shown in its group, one per tick.
    static std::vector<int32_t> run_until_dead(int32_t id, int32_t group)
    {
        std::vector<int32_t> frames;
        while (figure_array[id].state == FIGURE_STATE_ALIVE && frames.size() < 100) {
            current_figure_id = id;
            figure_type_handlers[figure_array[id].type]();
            if (figure_array[id].state == FIGURE_STATE_ALIVE)
                frames.push_back(figure_array[id].image_id - sprite_group_first_image(group));
        }
        current_figure_id = MAX_FIGURES;
        return frames;
    }

    static std::vector<int32_t> range(int32_t first, int32_t last)
    {
        std::vector<int32_t> out;
        for (int32_t i = first; i <= last; i++)
            out.push_back(i);
        return out;
    }
};

TEST_F(ExplosionTest, ALargeBurstSendsSixteenPiecesUpTheScreen)
{
    figure_spawn_explosions(50, 50, 3, 1);
    const std::vector<int32_t> ids = pieces();
    ASSERT_EQ(ids.size(), 16u);
    // clang-format off
    const struct { int32_t dx, dy, speed; } flight[16] = {
        {0, -6, 1}, {-2, -5, 2}, {-4, -4, 1}, {-5, -2, 3}, {-6, 0, 2}, {-5, -2, 4}, {-4, -4, 3}, {-2, -5, 2},
        {0, -6, 1}, {-2, -5, 4}, {-4, -4, 2}, {-5, -2, 3}, {-6, 0, 4}, {-5, -2, 1}, {-4, -4, 3}, {-2, -5, 1},
    };
    // clang-format on
    for (int32_t k = 0; k < 16; k++) {
        SCOPED_TRACE(k);
        const Figure &f = figure_array[ids[k]];
        EXPECT_EQ(f.tile_x, 51);
        EXPECT_EQ(f.tile_y, 51);
        EXPECT_EQ(f.precise_x, 15 * 51 + 7);
        EXPECT_EQ(f.precise_y, 15 * 51 + 7);
        EXPECT_EQ(f.destination_x, 51 + flight[k].dx);
        EXPECT_EQ(f.destination_y, 51 + flight[k].dy);
        EXPECT_EQ(f.cc_speed, flight[k].speed);
        EXPECT_EQ(f.order_mode, flight[k].speed < 3 ? EXPLOSION_VARIANT_SLOW : EXPLOSION_VARIANT_FAST);
        EXPECT_EQ(f.cc_target_x, 15 * (51 + flight[k].dx) + 7);
        EXPECT_EQ(f.cc_target_y, 15 * (51 + flight[k].dy) + 7);
    }
    EXPECT_EQ(figure_array[ids[4]].cc_target_x, 15 * 45 + 7) << "piece 4 flies to (15 * 45 + 7, 15 * 51 + 7)";
    EXPECT_EQ(figure_array[ids[4]].cc_target_y, 15 * 51 + 7);
}

TEST_F(ExplosionTest, TheStartDependsOnTheFootprintSize)
{
    struct Case {
        int32_t size;
        int32_t tiles, fine;
    };
    // A 6 x 6 footprint read past the end of the start table; it now continues its pattern.
    const Case cases[] = {{0, 0, 0}, {1, 0, 7}, {2, 0, 14}, {3, 1, 7}, {4, 1, 14}, {5, 2, 7}, {6, 2, 14}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        clear_all();
        figure_spawn_explosions(20, 30, c.size, 0);
        const std::vector<int32_t> ids = pieces();
        ASSERT_EQ(ids.size(), 4u) << "a small burst has four pieces";
        const Figure &f = figure_array[ids[0]];
        EXPECT_EQ(f.tile_x, 20 + c.tiles);
        EXPECT_EQ(f.precise_y, 15 * (30 + c.tiles) + c.fine);
    }
}

TEST_F(ExplosionTest, AFullStoreDropsSinglePieces)
{
    for (int32_t id = 1; id < MAX_FIGURES - 3; id++)
        figure_array[id].state = FIGURE_STATE_ALIVE;
    figure_spawn_explosions(20, 20, 1, 1);
    EXPECT_EQ(pieces().size(), 3u);
}

TEST_F(ExplosionTest, PiecesAnimateByTheirSpeedAndIdParity)
{
    struct Case {
        const char *what;
        int32_t id;
        int32_t variant;
        int32_t group;
        std::vector<int32_t> frames;
    };
    const Case cases[] = {
        // Fast: 3 ticks a frame from age 16 to 44, frames 5 to 14; it ends on its 30th tick.
        {"fast", 1, EXPLOSION_VARIANT_FAST, EXPLOSION_GROUP_FAST, {}},
        // Slow, even id: a tick a frame, frames 16 to 19, ends on its 5th tick.
        {"slow, even id", 2, EXPLOSION_VARIANT_SLOW, EXPLOSION_GROUP_SLOW, range(16, 19)},
        // Slow, odd id: two ticks a frame from age 16 to 39, frames 8 to 19, ends on its 25th tick.
        {"slow, odd id", 3, EXPLOSION_VARIANT_SLOW, EXPLOSION_GROUP_SLOW, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(figure_create(1, FIG_EXPLOSION, 10, 10, 0), c.id);
        Figure &f = figure_array[c.id];
        f.order_mode = c.variant;
        f.cc_speed = 2;
        figure_set_cross_country_target(c.id, f.precise_x, f.precise_y, f.precise_x - 30, f.precise_y, false);
        const std::vector<int32_t> frames = run_until_dead(c.id, c.group);
        EXPECT_EQ(f.cross_country, 1);
        if (c.variant == EXPLOSION_VARIANT_FAST) {
            ASSERT_EQ(frames.size(), 29u);
            EXPECT_EQ(frames.front(), 5);
            EXPECT_EQ(frames.back(), 14);
        } else if (c.id == 3) {
            ASSERT_EQ(frames.size(), 24u);
            EXPECT_EQ(frames.front(), 8);
            EXPECT_EQ(frames.back(), 19);
        } else {
            EXPECT_EQ(frames, c.frames);
        }
    }
}

TEST_F(ExplosionTest, BubblesPlayImagesTwoToTwentyThreeOnce)
{
    const int32_t id = figure_create(1, FIG_BUBBLES, 10, 10, 0);
    EXPECT_EQ(run_until_dead(id, BUBBLES_GROUP), range(2, 23));
}

} // namespace
