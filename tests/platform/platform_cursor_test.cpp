// Cursors by program id: definitions, the built-in ids and the fallback to the arrow.
#include "platform/platform.h"
#include "tests/platform/platform_test_window.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using PlatformCursor = PlatformWindowTest;

TEST_F(PlatformCursor, DefinedBuiltInAndUnknownIds)
{
    std::vector<uint16_t> picture(32 * 32, 0);
    picture[0] = 0xFFFF;
    ASSERT_TRUE(plat_cursor_define(10, picture.data(), 32, 32, 0, 0));
    plat_cursor_set(10);
    EXPECT_EQ(plat_cursor_current(), 10);
    plat_cursor_set(PLAT_CURSOR_WAIT);
    EXPECT_EQ(plat_cursor_current(), PLAT_CURSOR_WAIT);
    // Ids nobody defined show the arrow, as id 0.
    for (int32_t id : {11, 19, -1, PLAT_CURSOR_COUNT}) {
        plat_cursor_set(id);
        EXPECT_EQ(plat_cursor_current(), PLAT_CURSOR_ARROW) << "id " << id;
    }
    // Redefining the shown cursor keeps it shown.
    plat_cursor_set(10);
    ASSERT_TRUE(plat_cursor_define(10, picture.data(), 16, 16, 8, 8));
    EXPECT_EQ(plat_cursor_current(), 10);
}

TEST_F(PlatformCursor, BadDefinitionsAreRefused)
{
    std::vector<uint16_t> picture(300 * 300, 1);
    struct Case {
        int32_t id;
        int w, h, hot_x, hot_y;
    };
    // clang-format off
    const Case cases[] = {
        {-1, 16, 16, 0, 0}, {PLAT_CURSOR_COUNT, 16, 16, 0, 0}, {5, 0, 16, 0, 0}, {5, 16, 300, 0, 0},
        {5, 16, 16, 16, 0}, {5, 16, 16, 0, -1},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_FALSE(plat_cursor_define(c.id, picture.data(), c.w, c.h, c.hot_x, c.hot_y))
            << c.id << " " << c.w << "x" << c.h << " hot " << c.hot_x << "," << c.hot_y;
    EXPECT_FALSE(plat_cursor_define(5, nullptr, 16, 16, 0, 0));
    plat_cursor_set(5);
    EXPECT_EQ(plat_cursor_current(), PLAT_CURSOR_ARROW) << "a refused definition defines nothing";
}

} // namespace
