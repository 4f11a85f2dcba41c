// "dialog.loc": blocks read in order, later records winning the lookups, buttons moved once, the
// text-mode reading of the bytes, cut-off blocks dropped and out-of-range files ignored.
#include "app/screen_dispatch.h"
#include "core/log.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_dialog_loc.h"
#include "tools/demo_writer.h"

#include <gtest/gtest.h>
#include <utility>

namespace
{

// The override table, its loaded flag and the current screen are globals, so they are reset on
// both sides of each test. The temporary folder is set up first and removed last, as the tests
// write the layout file into the current folder and read the log there.
class LayoutOverridesTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        layout_overrides_reset();
        current_screen_id = 1;
    }
    void TearDown() override
    {
        layout_overrides_reset();
        TempFolderTest::TearDown();
    }

    static std::vector<uint8_t> build(const std::vector<DemoLayoutScreen> &screens)
    {
        // The builder clears ok when the bytes would not survive text-mode reading, so tests that
        // want such a file call it directly. EXPECT is used because a gtest ASSERT cannot return
        // from a function with a result.
        bool ok = false;
        std::vector<uint8_t> bytes = demo_dialog_loc_build(screens, &ok);
        EXPECT_TRUE(ok);
        return bytes;
    }
};

TEST_F(LayoutOverridesTest, LookupsByScreenKindAndKeyLaterRecordWins)
{
    std::vector<DemoLayoutScreen> screens(3);
    // The index in screens is the screen number. A record holds the key x and y, the new x and y,
    // then width and height; both texts share the key (100, 40) and differ in what follows.
    screens[2].texts = {{100, 40, 150, 60, 300, 0}, {100, 40, 160, 70, 310, 0}};
    screens[2].boxes = {{100, 40, 7, 8, 9, 10}};
    std::vector<uint8_t> bytes = build(screens);
    ASSERT_EQ(layout_overrides_parse(bytes.data(), static_cast<int32_t>(bytes.size())), 0);
    const LayoutOverride *o = layout_override_find(LAYOUT_TEXT, 2, 100, 40);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->new_x, 160) << "of two records with one key the one read last is found";
    EXPECT_EQ(layout_override_find(LAYOUT_BOX, 2, 100, 40)->new_x, 7);
    // Kinds and screens are kept apart, and an unknown kind or a screen number of 100 or -1 gives
    // null like any other miss.
    EXPECT_EQ(layout_override_find(LAYOUT_BUTTON, 2, 100, 40), nullptr);
    EXPECT_EQ(layout_override_find(LAYOUT_TEXT, 1, 100, 40), nullptr);
    EXPECT_EQ(layout_override_find(4, 2, 100, 40), nullptr);
    EXPECT_EQ(layout_override_find(LAYOUT_TEXT, 100, 100, 40), nullptr);
    EXPECT_EQ(layout_override_find(LAYOUT_TEXT, -1, 100, 40), nullptr);
}

// Nothing here calls layout_overrides_load: the first draw has to load the file itself. The key is
// the position relative to the origin, so (ox + 100, oy + 40) finds the record for (100, 40).
TEST_F(LayoutOverridesTest, FrameDrawnAtTheOverrideOnItsScreenOnly)
{
    std::vector<DemoLayoutScreen> screens(5);
    screens[4].boxes = {{100, 40, 200, 50, 48, 32}};
    std::vector<uint8_t> bytes = build(screens);
    ASSERT_TRUE(demo_write_file(".", LAYOUT_FILE_NAME, bytes.data(), bytes.size()));
    const int32_t ox = 80, oy = 60;
    current_screen_id = 4;
    layout_button_frame_draw(ox + 100, oy + 40, 32, 32, 0, ox, oy);
    // The last piece is the bottom-right corner of a 48 x 32 frame at origin + (200, 50).
    EXPECT_EQ(image_last_draw.x, ox + 200 + 32);
    // Frames are built from 16-pixel pieces, so the last one starts 16 short of the far edge: 60 +
    // 50 + (32 - 16) = 126.
    EXPECT_EQ(image_last_draw.y, oy + 50 + 16);
    current_screen_id = 3;
    layout_button_frame_draw(ox + 100, oy + 40, 32, 32, 0, ox, oy);
    EXPECT_EQ(image_last_draw.x, ox + 100 + 16);
    EXPECT_EQ(image_last_draw.y, oy + 40 + 16);
}

// A box override gives a frame its width and height and a title strip its width in tiles, whatever sizes
// the code passes: two draws with different sizes end at the same last piece.
TEST_F(LayoutOverridesTest, BoxOverrideSizesReplaceTheCodesSizes)
{
    std::vector<DemoLayoutScreen> screens(5);
    screens[4].boxes = {{100, 40, 200, 50, 48, 32}, {10, 300, 20, 310, 6, 0}};
    std::vector<uint8_t> bytes = build(screens);
    ASSERT_TRUE(demo_write_file(".", LAYOUT_FILE_NAME, bytes.data(), bytes.size()));
    const int32_t ox = 80, oy = 60;
    current_screen_id = 4;
    // At their own sizes the two frames would end 16 and 80 pixels to the right of their start;
    // ending at 32 in both cases shows that the override's width of 48 was used.
    for (const auto &[w, h] : {std::pair{32, 16}, std::pair{96, 64}}) {
        layout_button_frame_draw(ox + 100, oy + 40, w, h, 0, ox, oy);
        EXPECT_EQ(image_last_draw.x, ox + 200 + 32) << w << "x" << h;
        EXPECT_EQ(image_last_draw.y, oy + 50 + 16) << w << "x" << h;
    }
    for (const int32_t tiles : {3, 9}) {
        // The strip's override width of 6 counts tiles, so the last tile starts at 80 + 20 + 16 *
        // 5 = 180 for either length passed in.
        layout_strip_draw(0, ox + 10, oy + 300, tiles, 1, 0, ox, oy);
        EXPECT_EQ(image_last_draw.x, ox + 20 + 16 * 5) << tiles << " tiles";
        EXPECT_EQ(image_last_draw.y, oy + 310) << tiles << " tiles";
    }
}

TEST_F(LayoutOverridesTest, ButtonsMoveOnceAndTheFirstPassReportsNoHover)
{
    std::vector<DemoLayoutScreen> screens(2);
    // For buttons the key is the index in the table followed by 0, and the last four values are x,
    // y, width and height: 50 and 30 give x1 = 50 and x2 = 80.
    screens[1].buttons = {{2, 0, 50, 60, 30, 20}, {2, 0, 1, 1, 1, 1}, {9, 0, 5, 5, 5, 5}};
    std::vector<uint8_t> bytes = build(screens);
    ASSERT_EQ(layout_overrides_parse(bytes.data(), static_cast<int32_t>(bytes.size())), 0);
    // The records come straight from the parser and no file exists, so the flag is set by hand to
    // the value layout_overrides_load leaves.
    layout_overrides_loaded = 1;
    GenericButton table[2] = {{0, 0, 10, 10, nullptr, nullptr, 1, 0, 0},
                              {20, 0, 30, 10, nullptr, nullptr, 1, 0, 0}};
    current_screen_id = 0;
    EXPECT_EQ(layout_buttons_apply(0, 0, table, 2, 1), 1) << "screen 0 has nothing to apply";
    current_screen_id = 1;
    // The last argument is the hover result worked out from the old rectangles. The pass that
    // moves the buttons returns 0 in its place; passes with nothing to move hand it back, as the 1
    // above and the 2 below show.
    EXPECT_EQ(layout_buttons_apply(0, 0, table, 2, 2), 0);
    EXPECT_EQ(table[1].x1, 50) << "of two records for one button the one read first takes effect";
    EXPECT_EQ(table[1].y1, 60);
    EXPECT_EQ(table[1].x2, 80);
    EXPECT_EQ(table[1].y2, 80);
    EXPECT_EQ(table[0].x2, 10) << "button 9 is outside the table and moves nothing";
    EXPECT_EQ(layout_buttons_apply(0, 0, table, 2, 2), 2);
    // Putting the old x1 back makes a second move visible: were the records applied again, it
    // would return to 50.
    table[1].x1 = 20;
    layout_buttons_apply(0, 0, table, 2, 2);
    EXPECT_EQ(table[1].x1, 20) << "applied once";
}

TEST_F(LayoutOverridesTest, CutOffBlockIsDroppedWhole)
{
    std::vector<DemoLayoutScreen> screens(2);
    screens[0].texts = {{1, 2, 3, 4, 5, 6}};
    screens[1].texts = {{1, 2, 3, 4, 5, 6}};
    screens[1].boxes = {{7, 8, 9, 10, 11, 12}};
    std::vector<uint8_t> bytes = build(screens);
    bytes.resize(bytes.size() - 10); // into screen 1's box list
    // The parser returns 1 when the data ends inside a block and 0 when it is whole; it is not a
    // count of blocks. Screen 1's text list was complete, yet it goes with its block, while screen
    // 0 stays.
    EXPECT_EQ(layout_overrides_parse(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
    EXPECT_NE(layout_override_find(LAYOUT_TEXT, 0, 1, 2), nullptr);
    EXPECT_EQ(layout_override_find(LAYOUT_TEXT, 1, 1, 2), nullptr);
}

TEST_F(LayoutOverridesTest, TextModeReading)
{
    // 0x1A ends the data: a count of 26 is read as the end of the file.
    std::vector<DemoLayoutScreen> screens(2);
    screens[0].texts = {{1, 2, 3, 4, 5, 6}};
    // Keys start at 30 so that none of them contains the byte 0x1A; the end mark comes from the
    // count alone.
    for (int i = 0; i < 26; i++)
        screens[1].texts.push_back({i + 30, 0, 0, 0, 0, 0});
    bool ok = true;
    std::vector<uint8_t> bytes = demo_dialog_loc_build(screens, &ok);
    EXPECT_FALSE(ok) << "the builder knows the file cannot hold the byte 0x1A";
    EXPECT_EQ(layout_overrides_parse(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
    EXPECT_NE(layout_override_find(LAYOUT_TEXT, 0, 1, 2), nullptr);
    EXPECT_EQ(layout_override_find(LAYOUT_TEXT, 1, 30, 0), nullptr);

    // A CR LF pair is read as LF: a record with key x 0x0A0D loses a byte and shifts what follows.
    std::vector<DemoLayoutScreen> crlf(1);
    // Stored low byte first, 0x0A0D is the byte pair 0D 0A, which is CR LF.
    crlf[0].texts = {{0x0A0D, 2, 3, 4, 5, 6}};
    bytes = demo_dialog_loc_build(crlf, &ok);
    EXPECT_FALSE(ok);
    layout_overrides_parse(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(layout_override_find(LAYOUT_TEXT, 0, 0x0A0D, 2), nullptr);
}

TEST_F(LayoutOverridesTest, CorruptFilesAreIgnoredWithALogLine)
{
    struct Case {
        const char *name;
        LayoutOverride record;
    };
    // Each record has one value out of range, in the order key x, key y, new x, new y, width,
    // height. Unlike a cut-off block, such a value discards the whole file, even screen 0's good
    // text.
    const Case cases[] = {
        {"huge width", {5, 5, 0, 0, 0x7FFFFFF0, 10}},
        {"huge height", {5, 5, 0, 0, 10, 0x40000000}},
        {"x far off", {5, 5, 100000, 0, 10, 10}},
        {"y far off", {5, 5, 0, -70000, 10, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DemoLayoutScreen> screens(3);
        screens[0].texts = {{1, 2, 3, 4, 5, 6}};
        screens[2].boxes = {c.record};
        std::vector<uint8_t> bytes = demo_dialog_loc_build(screens, nullptr);
        ASSERT_TRUE(demo_write_file(".", LAYOUT_FILE_NAME, bytes.data(), bytes.size()));
        // The previous case left the loaded flag set and the file has just been rewritten, so each
        // case starts from a cleared table.
        layout_overrides_reset();
        layout_overrides_load();
        EXPECT_EQ(layout_overrides_loaded, 1);
        EXPECT_EQ(layout_override_find(LAYOUT_TEXT, 0, 1, 2), nullptr) << "nothing of the file is used";
        EXPECT_EQ(layout_override_find(LAYOUT_BOX, 2, 5, 5), nullptr);
        EXPECT_NE(read("status.txt").find("ERR:Layout file ignored"), std::string::npos);
    }
    // A count far beyond the data only cuts the file there.
    std::vector<uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0x7F};
    // Low byte first this is a count of 0x7FFFFFFF with no records behind it, reported as a
    // cut-off file.
    EXPECT_EQ(layout_overrides_parse(bytes.data(), 4), 1);
}

// A missing file still counts as loaded, and every screen is marked as applied, so
// layout_buttons_apply has no work left on any of them.
TEST_F(LayoutOverridesTest, MissingFileMeansNoOverrides)
{
    layout_overrides_load();
    EXPECT_EQ(layout_overrides_loaded, 1);
    for (int32_t s = 0; s < LAYOUT_SCREEN_COUNT; s++)
        EXPECT_EQ(layout_override_table[s].applied, 1);
}

} // namespace
