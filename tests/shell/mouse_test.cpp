// The mouse sample: window-to-game scaling, held buttons, their edges and the click sound; edge-scroll
// directions, cursor ids and the grey rectangle.
#include "app/display.h"
#include "app/frame.h"
#include "app/window.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "shell/hooks.h"
#include "shell/mouse.h"
#include "tests/platform/platform_test_window.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

TEST(MouseScale, WindowPositionsScaleToTheGameAndStayInsideIt)
{
    struct Case {
        int32_t value, game, window, expected;
    };
    const Case cases[] = {
        {200, 640, 1280, 100},                        // a window twice the game size
        {100, 480, 960, 50},    {320, 640, 640, 320}, // same size
        {1919, 640, 1920, 639}, // the last pixel of a desktop three times as wide reaches the last column
        {1365, 640, 1366, 639}, // a width the integer percentage would cut short
        {5000, 640, 1280, 639}, // outside the window: held at the edge
        {-3, 640, 1280, 0},     {77, 640, 0, 77}, // no window size known yet
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(mouse_scale(c.value, c.game, c.window), c.expected);
    }
}

class MouseSampleTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        mouse_state = MouseState{};
        mouse_buttons = 0;
        // A camera jump left by an earlier run makes the mouse follow the system cursor, not the messages.
        view_scrolling = 0;
        display_state.width = 640;
        display_state.height = 480;
        display_state.window_rect = DisplayRect{0, 0, 1280, 960};
    }
};

void expect_edges(uint8_t left_pressed, uint8_t left_released, uint8_t right_pressed, uint8_t right_released)
{
    EXPECT_EQ(mouse_state.left_pressed, left_pressed);
    EXPECT_EQ(mouse_state.left_released, left_released);
    EXPECT_EQ(mouse_state.right_pressed, right_pressed);
    EXPECT_EQ(mouse_state.right_released, right_released);
}

TEST_F(MouseSampleTest, PositionIsScaledAndEdgesComeFromHeldStatesOnly)
{
    struct Frame {
        int16_t x, y;
        uint8_t buttons;
        int32_t game_x, game_y;
        uint8_t left_pressed, left_released, right_pressed, right_released, moved;
    };
    const Frame frames[] = {
        {200, 100, 0, 100, 50, 0, 0, 0, 0, 1}, {200, 100, 1, 100, 50, 1, 0, 0, 0, 1}, // left down
        {200, 100, 1, 100, 50, 0, 0, 0, 0, 0}, // still held: no edge, no move
        {200, 100, 2, 100, 50, 0, 1, 1, 0, 1}, // left up and right down in one frame
        {202, 100, 0, 101, 50, 0, 0, 0, 1, 1}, {202, 100, 0, 101, 50, 0, 0, 0, 0, 0},
    };
    for (size_t i = 0; i < std::size(frames); i++) {
        const Frame &f = frames[i];
        SCOPED_TRACE(i);
        mouse_message_x = f.x;
        mouse_message_y = f.y;
        mouse_buttons = f.buttons;
        mouse_sample();
        EXPECT_EQ(mouse_state.x, f.game_x);
        EXPECT_EQ(mouse_state.y, f.game_y);
        expect_edges(f.left_pressed, f.left_released, f.right_pressed, f.right_released);
        EXPECT_EQ(mouse_state.moved, f.moved);
    }
}

TEST_F(MouseSampleTest, APressAndReleaseBetweenTwoFramesGivesNoEdge)
{
    mouse_message_x = 10;
    mouse_message_y = 10;
    mouse_sample();
    // The window procedure saw the press and the release before the next sample.
    mouse_buttons |= 1;
    mouse_buttons &= static_cast<uint8_t>(~1);
    mouse_sample();
    EXPECT_EQ(mouse_state.left_pressed, 0);
    EXPECT_EQ(mouse_state.left_released, 0);
    EXPECT_TRUE(mouse_in_rect(5, 5, 1, 1));
    EXPECT_FALSE(mouse_in_rect(0, 0, 5, 5));
}

// A rectangle holds its left and top edges and not its right and bottom ones.
TEST_F(MouseSampleTest, MouseInRectHoldsTheLeftAndTopEdgesOnly)
{
    mouse_state.x = 5;
    mouse_state.y = 5;
    const struct {
        int32_t x, y, w, h;
        bool inside;
    } cases[] = {
        {5, 5, 1, 1, true},   {0, 0, 6, 6, true},   {0, 0, 5, 10, false}, {0, 0, 10, 5, false},
        {6, 0, 5, 10, false}, {0, 6, 10, 5, false}, {5, 0, 1, 6, true},   {0, 5, 6, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        EXPECT_EQ(mouse_in_rect(c.x, c.y, c.w, c.h), c.inside);
    }
}

// Button messages that come between two samples: a press and a release of one button both reach the
// next sample, whichever way round they came; a single change gives its one edge as before.
TEST_F(MouseSampleTest, BothEdgesOfATapBetweenTwoSamplesReachTheNextOne)
{
    struct Case {
        const char *what;
        uint8_t held_before;
        uint8_t edges; // the messages seen since the sample before
        uint8_t held_now;
        uint8_t left_pressed, left_released, right_pressed, right_released, left_held;
        int32_t clicks; // interface effect 0 played by the second sample
    };
    const uint8_t LD = MOUSE_EDGE_LEFT_DOWN, LU = MOUSE_EDGE_LEFT_UP;
    const uint8_t RD = MOUSE_EDGE_RIGHT_DOWN, RU = MOUSE_EDGE_RIGHT_UP;
    // clang-format off
    const Case cases[] = {
        {"left tap",                     0, LD | LU,           0, 1, 1, 0, 0, 0, 1},
        {"right tap",                    0, RD | RU,           0, 0, 0, 1, 1, 0, 0},
        {"left let go and taken again",  1, LU | LD,           1, 1, 1, 0, 0, 1, 1},
        {"taps of both buttons",         0, LD | LU | RD | RU, 0, 1, 1, 1, 1, 0, 1},
        {"a plain press",                0, LD,                1, 1, 0, 0, 0, 1, 1},
        {"a plain release",              1, LU,                0, 0, 1, 0, 0, 0, 0},
        {"a right press",                0, RD,                2, 0, 0, 1, 0, 0, 0},
        {"held, no message",             1, 0,                 1, 0, 0, 0, 0, 1, 0},
    };
    // clang-format on
    const auto saved_click = shell_hooks.click_effect;
    static std::vector<int32_t> effects;
    shell_hooks.click_effect = [](int32_t effect) { effects.push_back(effect); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mouse_buttons = c.held_before;
        mouse_button_edges = 0;
        mouse_sample();
        effects.clear();
        mouse_buttons = c.held_now;
        mouse_button_edges = c.edges;
        mouse_sample();
        expect_edges(c.left_pressed, c.left_released, c.right_pressed, c.right_released);
        EXPECT_EQ(mouse_state.left_held, c.left_held);
        EXPECT_EQ(effects, std::vector<int32_t>(static_cast<size_t>(c.clicks), 0)) << "the click sound";
        EXPECT_EQ(mouse_button_edges, 0) << "a sample takes the messages it saw";
        mouse_sample();
        EXPECT_EQ(mouse_state.left_pressed + mouse_state.left_released + mouse_state.right_pressed +
                      mouse_state.right_released,
                  0)
            << "each edge is seen once";
    }
    shell_hooks.click_effect = saved_click;
}

TEST(EdgeScroll, SidesGiveTheDirectionsWithDiagonalsFirst)
{
    struct Case {
        bool left, right, up, down;
        int32_t direction;
    };
    const Case cases[] = {
        {false, false, false, false, 8}, {true, false, true, false, 7},  {true, false, false, true, 5},
        {false, true, true, false, 1},   {false, true, false, true, 3},  {true, false, false, false, 6},
        {false, false, true, false, 0},  {false, false, false, true, 4}, {false, true, false, false, 2},
        {true, true, false, false, 6},   {false, false, true, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.up << c.down);
        EXPECT_EQ(edge_scroll_direction_of(c.left, c.right, c.up, c.down), c.direction);
    }
}

// The pointer scrolls the map from the window's outermost pixel on each side, not one pixel further in;
// a side it touches marks the view as scrolling.
class EdgeScrollPointerTest : public PlatformWindowTest
{
};

TEST_F(EdgeScrollPointerTest, OnlyTheOutermostPixelOfEachSideScrolls)
{
    const auto saved_due = shell_hooks.scroll_step_due;
    shell_hooks.scroll_step_due = [] { return int32_t{1}; };
    display_state.window_rect = DisplayRect{0, 0, 640, 480};
    struct Case {
        int32_t x, y;
        int32_t direction;
    };
    const Case cases[] = {
        {0, 240, 6},   {1, 240, 8},   {639, 240, 2}, {638, 240, 8}, {320, 0, 0},   {320, 1, 8},
        {320, 479, 4}, {320, 478, 8}, {0, 479, 5},   {639, 0, 1},   {320, 240, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ASSERT_TRUE(inject(PLAT_TEST_MOUSE_MOVE, 0, c.x, c.y));
        drain();
        view_scrolling = c.direction == 8 ? 1 : 0;
        EXPECT_EQ(edge_scroll_direction(), c.direction);
        EXPECT_EQ(view_scrolling, c.direction == 8 ? 0 : 1);
    }
    shell_hooks.scroll_step_due = saved_due;
}

TEST(Cursors, IdsOutsideTheTableShowCursorZero)
{
    EXPECT_EQ(cursor_resource_table[0], 102);
    EXPECT_EQ(cursor_resource_table[18], 160);
    cursor_set(5);
    EXPECT_EQ(cursor_current, 5);
    cursor_set(19);
    EXPECT_EQ(cursor_current, 0);
    cursor_set(-1);
    EXPECT_EQ(cursor_current, 0);
}

TEST(BackbufferGrey, ChannelsBecomeTheirMeanInBothFormatsAndStayInsideTheBuffer)
{
    std::vector<uint16_t> pixels(4 * 3, 0);
    display_state.pixels = pixels.data();
    display_state.width = 4;
    display_state.height = 3;
    // 565: red 30 (bits 11..15), green field bits 6..10 = 3, blue 0 -> mean 11.
    pixels[5] = static_cast<uint16_t>((30 << 11) | (3 << 6));
    display_state.pixel_format_mode = PIXEL_FORMAT_565;
    backbuffer_rect_to_grey(1, 1, 100, 100, 0);
    EXPECT_EQ(pixels[5], static_cast<uint16_t>((11 << 11) | (11 << 6) | 11));
    // 555 with a shift of 1: (31 + 31 + 31) / 3 = 31 -> 15.
    pixels[0] = 0x7FFF;
    display_state.pixel_format_mode = PIXEL_FORMAT_555;
    backbuffer_rect_to_grey(-5, -5, 6, 6, 1);
    EXPECT_EQ(pixels[0], static_cast<uint16_t>((15 << 10) | (15 << 5) | 15));
    display_state.pixels = nullptr;
}

} // namespace

namespace
{

// The start-up progress box: a white box 52 x 22 larger than the text with a black frame, centred across,
// three quarters of the free height down (24 higher in a window), the text in black inside it.
TEST(GdiTextBox, BoxIsPlacedBelowTheMiddleAndHoldsItsText)
{
    std::vector<uint16_t> pixels(640 * 480, 0x1234);
    display_state.pixels = pixels.data();
    display_state.width = 640;
    display_state.height = 480;
    display_state.pitch = 640 * 2;
    const char *text = "Loading";
    int text_w = 0;
    int text_h = 0;
    plat_system_text_size(text, &text_w, &text_h);
    const int box_w = text_w + 52;
    const int box_h = text_h + 22;
    const int free_h = 480 - box_h;
    for (int full_screen = 0; full_screen < 2; full_screen++) {
        SCOPED_TRACE(full_screen);
        std::fill(pixels.begin(), pixels.end(), 0x1234);
        settings_record.full_screen = full_screen;
        gdi_text_box_draw(text);
        const int top = free_h / 2 + free_h / 4 - (full_screen ? 0 : 24);
        const int left = (640 - box_w) / 2;
        auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 640 + x]; };
        EXPECT_EQ(at(left - 1, top + 5), 0x1234);
        EXPECT_EQ(at(left, top + 5), 0);
        EXPECT_EQ(at(left + 1, top + 5), 0xFFFF);
        EXPECT_EQ(at(left + box_w - 1, top + 5), 0);
        EXPECT_EQ(at(left + 5, top + box_h - 1), 0);
        EXPECT_EQ(at(left + 5, top + box_h), 0x1234);
        int ink = 0;
        for (int y = top + 1; y < top + box_h - 1; y++)
            for (int x = left + 1; x < left + box_w - 1; x++)
                ink += at(x, y) == 0;
        EXPECT_GT(ink, 20) << "the text is written inside the box";
    }
    // An empty text draws nothing.
    std::fill(pixels.begin(), pixels.end(), 0x1234);
    gdi_text_box_draw("");
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x1234), 640 * 480);
    display_state.pixels = nullptr;
}

} // namespace
