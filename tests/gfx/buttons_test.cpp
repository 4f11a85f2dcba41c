// Control tables with a scripted mouse and clock: generic triggers and edges, the image-button repeat
// schedule, sprite radio groups, momentary and held buttons, hover, flash, and the rotation control.
#include "app/screen_dispatch.h"
#include "gfx/buttons.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "shell/display_state.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

int left_calls;
int right_calls;
int32_t seen_param1;
int32_t seen_param2;

void on_left()
{
    left_calls++;
    seen_param1 = button_param1;
    seen_param2 = button_param2;
}

void on_right()
{
    right_calls++;
    seen_param1 = button_param1;
    seen_param2 = button_param2;
}

class ButtonsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        left_calls = right_calls = 0;
        seen_param1 = seen_param2 = -1;
        sprite_buttons_redraw_all = 0;
        screen_redraw_request = 0;
        image_button_step_clock = 0;
        display_state.present_now_request = 0;
        kept_rotate_control_ = rotate_control;
        kept_rotate_zone_ = rotate_control_zone;
    }
    // The rotation test moves the city chrome's control and gives it this file's callback: the chrome's
    // own is put back for the tests that run the city screen after.
    void TearDown() override
    {
        rotate_control = kept_rotate_control_;
        rotate_control_zone = kept_rotate_zone_;
    }

  private:
    SpriteButton kept_rotate_control_{};
    int32_t kept_rotate_zone_ = 0;
};

ButtonMouse at(int32_t x, int32_t y)
{
    ButtonMouse m{};
    m.x = x;
    m.y = y;
    return m;
}

enum Event { LEFT_PRESS, LEFT_DOWN_MESSAGE, RIGHT_PRESS, LEFT_RELEASE, RIGHT_RELEASE, LEFT_HELD, NONE };

ButtonMouse with_event(ButtonMouse m, Event e)
{
    switch (e) {
    case LEFT_PRESS:
        m.left_pressed = m.left_held = 1;
        break;
    case LEFT_DOWN_MESSAGE:
        m.left_down_message_seen = 1; // pressed and released between two frames
        break;
    case RIGHT_PRESS:
        m.right_pressed = m.right_held = 1;
        break;
    case LEFT_RELEASE:
        m.left_released = 1;
        break;
    case RIGHT_RELEASE:
        m.right_released = 1;
        break;
    case LEFT_HELD:
        m.left_held = 1;
        break;
    case NONE:
        break;
    }
    return m;
}

// The thumb stands at 0 on the first row and at 100 once the last row shows, in between at the row's
// share of the range (rounded down).
TEST(ScrollThumb, StandsAtTheRowsShareOfTheRange)
{
    const struct {
        int32_t row, range, percent;
    } cases[] = {{0, 8, 0},   {1, 8, 12},  {4, 8, 50}, {7, 8, 87},
                 {8, 8, 100}, {9, 8, 100}, {-1, 8, 0}, {3, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " of " << c.range);
        EXPECT_EQ(scroll_thumb_percent(c.row, c.range), c.percent);
    }
}

TEST_F(ButtonsTest, GenericTriggersByKindAndEvent)
{
    struct Case {
        uint8_t kind;
        Event event;
        int left;
        int right;
    };
    // clang-format off
    const Case cases[] = {
        {GENERIC_PRESS_EITHER, LEFT_PRESS, 1, 0},   {GENERIC_PRESS_EITHER, LEFT_DOWN_MESSAGE, 1, 0},
        {GENERIC_PRESS_EITHER, RIGHT_PRESS, 0, 1},  {GENERIC_PRESS_EITHER, LEFT_RELEASE, 0, 0},
        {GENERIC_RELEASE_EITHER, LEFT_PRESS, 0, 0}, {GENERIC_RELEASE_EITHER, LEFT_RELEASE, 1, 0},
        {GENERIC_RELEASE_EITHER, RIGHT_RELEASE, 0, 1}, {GENERIC_RELEASE_EITHER, LEFT_DOWN_MESSAGE, 0, 0},
        {GENERIC_PRESS_LEFT, LEFT_PRESS, 1, 0},     {GENERIC_PRESS_LEFT, LEFT_DOWN_MESSAGE, 1, 0},
        {GENERIC_PRESS_LEFT, RIGHT_PRESS, 0, 0},    {GENERIC_PRESS_LEFT, LEFT_HELD, 0, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " event " << c.event);
        left_calls = right_calls = 0;
        GenericButton table[2] = {
            {0, 0, 10, 10, on_left, on_right, c.kind, 5, 6},
            {20, 0, 40, 30, on_left, on_right, c.kind, 7, 8},
        };
        const int32_t fired =
            generic_buttons_handle_mouse(with_event(at(125, 110), c.event), 100, 100, table, 2);
        EXPECT_EQ(left_calls, c.left);
        EXPECT_EQ(right_calls, c.right);
        EXPECT_EQ(fired, c.left + c.right ? 2 : 0);
        if (c.left + c.right) {
            EXPECT_EQ(seen_param1, 7);
            EXPECT_EQ(seen_param2, 8);
        }
    }
}

TEST_F(ButtonsTest, GenericRightAndBottomEdgesAreOutside)
{
    GenericButton table[1] = {{10, 20, 30, 40, on_left, on_right, GENERIC_PRESS_EITHER, 0, 0}};
    struct Probe {
        int32_t x, y, expected;
    };
    const Probe probes[] = {{10, 20, 1}, {29, 39, 1}, {30, 25, 0}, {15, 40, 0}, {9, 25, 0}, {15, 19, 0}};
    for (const Probe &p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        tooltip_anchor = {-1, -1};
        EXPECT_EQ(generic_button_at(at(p.x, p.y), 0, 0, table, 1), p.expected);
        EXPECT_EQ(tooltip_anchor.x, p.expected ? p.x : -1);
    }
}

// Frames of an image button held from the press on, each frame at frame_ms intervals: the frames (and
// clock times) at which it fired.
std::vector<int32_t> held_image_button_fires(int32_t frames, double frame_ms, std::vector<uint32_t> *times)
{
    ImageButton button[1] = {{0, 0, 100, 24, on_left, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0}};
    std::vector<int32_t> fires;
    const uint32_t start = 5000;
    image_button_step_clock = start;
    for (int32_t f = 0; f < frames; f++) {
        const uint32_t now = start + static_cast<uint32_t>(f * frame_ms);
        ButtonMouse m = with_event(at(5, 5), f == 0 ? LEFT_PRESS : LEFT_HELD);
        if (image_buttons_handle_mouse(m, now, 0, 0, button, 1)) {
            fires.push_back(f);
            if (times)
                times->push_back(now - start);
        }
    }
    return fires;
}

TEST_F(ButtonsTest, ImageButtonRepeatScheduleAtOneStepPerFrame)
{
    // A 30 ms frame makes every call one step: the press, the listed steps, then every step from 48 on.
    std::vector<int32_t> fires = held_image_button_fires(53, 30.0, nullptr);
    const std::vector<int32_t> expected = {0,  8,  14, 19, 23, 26, 29, 32, 34, 36, 39, 40,
                                           41, 42, 43, 44, 45, 46, 48, 49, 50, 51, 52};
    EXPECT_EQ(fires, expected);
}

TEST_F(ButtonsTest, ImageButtonHeldTwoSecondsAtSixtyFrames)
{
    std::vector<uint32_t> times;
    std::vector<int32_t> fires = held_image_button_fires(120, 1000.0 / 60, &times);
    // The press and 17 steps of the list; a step needs 30 ms, so at 60 frames a second one comes every
    // second frame and the schedule stretches to 33 ms a step.
    ASSERT_GE(fires.size(), 18u);
    EXPECT_EQ(fires[0], 0);
    for (size_t i = 1; i < 18; i++)
        EXPECT_LT(times[i], 1600u) << i;
    EXPECT_GE(times[17] - times[16], 16u);
    // After step 46 comes step 47 without a shot, then every step fires.
    EXPECT_GE(times[18] - times[17], 2 * 30u);
    for (size_t i = 19; i < times.size(); i++)
        EXPECT_LE(times[i] - times[i - 1], 34u) << i;
}

TEST_F(ButtonsTest, ImageButtonPressedPictureStaysThreeFramesAfterRelease)
{
    ImageButton button[1] = {{0, 0, 100, 24, on_left, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0}};
    image_buttons_handle_mouse(with_event(at(5, 5), LEFT_PRESS), 1000, 0, 0, button, 1);
    EXPECT_EQ(left_calls, 1);
    std::vector<int32_t> drawn;
    for (int f = 0; f < 5; f++) {
        image_buttons_draw(0, 0, button, 1);
        drawn.push_back(image_last_draw.id);
        image_buttons_handle_mouse(at(200, 200), 1000 + 16 * f, 0, 0, button, 1);
    }
    EXPECT_EQ(drawn, (std::vector<int32_t>{99, 99, 99, 100, 100}));
    // A click between two frames still fires an image button; the square's right edge is outside.
    EXPECT_EQ(image_buttons_handle_mouse(with_event(at(23, 5), LEFT_DOWN_MESSAGE), 2000, 0, 0, button, 1), 1);
    EXPECT_EQ(image_buttons_handle_mouse(with_event(at(24, 5), LEFT_PRESS), 2000, 0, 0, button, 1), 0);
}

SpriteButton sprite(int16_t x, int16_t kind, int32_t param)
{
    return SpriteButton{x, 0, 20, 20, kind, 300, 0, on_left, on_right, 1, 0, 0, 0, param, 0};
}

TEST_F(ButtonsTest, RadioButtonsStayPressedUntilAnotherIsClicked)
{
    SpriteButton table[3] = {sprite(0, SPRITE_RADIO, 1), sprite(30, SPRITE_RADIO, 2),
                             sprite(60, SPRITE_RADIO, 3)};
    EXPECT_EQ(sprite_buttons_handle_mouse(with_event(at(5, 5), LEFT_PRESS), 0, 0, table, 3), 1);
    for (int f = 0; f < 40; f++)
        sprite_buttons_handle_mouse(at(100, 100), 0, 0, table, 3);
    EXPECT_EQ(table[0].press_timer, SPRITE_PRESS_FRAMES) << "a radio button's timer does not run down";

    EXPECT_EQ(sprite_buttons_handle_mouse(with_event(at(35, 5), LEFT_PRESS), 0, 0, table, 3), 2);
    EXPECT_EQ(table[0].press_timer, 0);
    EXPECT_EQ(table[1].press_timer, SPRITE_PRESS_FRAMES);
    EXPECT_EQ(seen_param1, 2);
    EXPECT_EQ(sprite_buttons_redraw_all, 1);

    // A right click on another radio button releases them all and runs its right callback.
    EXPECT_EQ(sprite_buttons_handle_mouse(with_event(at(65, 5), RIGHT_RELEASE), 0, 0, table, 3), 3);
    EXPECT_EQ(right_calls, 1);
    EXPECT_EQ(seen_param1, 3);
    for (const SpriteButton &b : table)
        EXPECT_EQ(b.press_timer, 0);
}

TEST_F(ButtonsTest, MomentaryAndHeldButtons)
{
    SpriteButton table[2] = {sprite(0, SPRITE_MOMENTARY, 1), sprite(30, SPRITE_HELD, 2)};
    EXPECT_EQ(sprite_buttons_handle_mouse(with_event(at(5, 5), LEFT_PRESS), 0, 0, table, 2), 1);
    int frames = 0;
    while (table[0].press_timer && frames < 100) {
        sprite_buttons_redraw_all = 0;
        sprite_buttons_handle_mouse(at(100, 100), 0, 0, table, 2);
        frames++;
    }
    EXPECT_EQ(frames, SPRITE_PRESS_FRAMES);
    EXPECT_EQ(sprite_buttons_redraw_all, 1) << "the timer reaching 0 asks for a redraw";

    left_calls = 0;
    for (int f = 0; f < 5; f++)
        sprite_buttons_handle_mouse(with_event(at(35, 5), f == 0 ? LEFT_PRESS : LEFT_HELD), 0, 0, table, 2);
    EXPECT_EQ(left_calls, 5) << "a held button fires every frame";
    sprite_buttons_handle_mouse(with_event(at(35, 5), NONE), 0, 0, table, 2);
    EXPECT_EQ(left_calls, 5);

    // Sprite buttons ignore a click that fell between two frames (entering is only a hover change).
    EXPECT_EQ(sprite_buttons_handle_mouse(with_event(at(5, 5), LEFT_DOWN_MESSAGE), 0, 0, table, 2), 1);
    EXPECT_EQ(left_calls, 5);
}

// Regression: the button still lit from the previous frame used to take a click aimed at the button
// now under the mouse, and a click on empty space right after leaving a button fired that button.
TEST_F(ButtonsTest, ClickGoesToTheButtonUnderTheMouse)
{
    SpriteButton table[2] = {sprite(0, SPRITE_MOMENTARY, 1), sprite(30, SPRITE_MOMENTARY, 2)};
    sprite_buttons_handle_mouse(at(5, 5), 0, 0, table, 2);
    EXPECT_EQ(sprite_buttons_handle_mouse(with_event(at(35, 5), LEFT_PRESS), 0, 0, table, 2), 2);
    EXPECT_EQ(seen_param1, 2);
    EXPECT_EQ(table[0].press_timer, 0);

    left_calls = 0;
    sprite_buttons_handle_mouse(at(5, 5), 0, 0, table, 2);
    sprite_buttons_handle_mouse(with_event(at(5, 50), LEFT_PRESS), 0, 0, table, 2);
    EXPECT_EQ(left_calls, 0);
    EXPECT_EQ(table[0].press_timer, 0);
    EXPECT_EQ(table[0].hover_countdown, 1) << "still lit for the frame after leaving";
}

TEST_F(ButtonsTest, HoverLightsOneFrameAfterLeavingAndReportsChanges)
{
    SpriteButton table[1] = {sprite(0, SPRITE_MOMENTARY, 1)};
    const int32_t base = sprite_group_first_image(300);
    EXPECT_EQ(sprite_buttons_handle_mouse(at(5, 5), 0, 0, table, 1), 1) << "entering is a hover change";
    EXPECT_EQ(sprite_buttons_handle_mouse(at(5, 5), 0, 0, table, 1), 0);
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(0, 0, table, 1);
    EXPECT_EQ(image_last_draw.id, base + 1);
    EXPECT_EQ(sprite_buttons_handle_mouse(at(50, 5), 0, 0, table, 1), 0) << "still lit for one frame";
    sprite_buttons_draw(0, 0, table, 1);
    EXPECT_EQ(image_last_draw.id, base + 1);
    EXPECT_EQ(sprite_buttons_handle_mouse(at(50, 5), 0, 0, table, 1), 1);
    sprite_buttons_draw(0, 0, table, 1);
    EXPECT_EQ(image_last_draw.id, base);
}

TEST_F(ButtonsTest, DisabledButtonIsNotLitNorFiresButHasItsTooltip)
{
    SpriteButton table[2] = {sprite(0, SPRITE_MOMENTARY, 1), sprite(30, SPRITE_MOMENTARY, 2)};
    table[1].enabled = 0;
    const ButtonMouse m = with_event(at(35, 5), LEFT_PRESS);
    EXPECT_EQ(sprite_buttons_handle_mouse(m, 0, 0, table, 2), 0);
    EXPECT_EQ(table[1].hover_countdown, 0);
    EXPECT_EQ(left_calls, 0);
    sprite_button_tooltip_index = 0;
    sprite_buttons_hover_index(m, 0, 0, table, 2, 40);
    EXPECT_EQ(sprite_button_tooltip_index, 41);
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(0, 0, table, 2);
    EXPECT_EQ(image_last_draw.id, sprite_group_first_image(300) + 3);
}

TEST_F(ButtonsTest, FlashAlternatesEverySixteenDrawsUntilClicked)
{
    SpriteButton table[1] = {sprite(0, SPRITE_MOMENTARY, 1)};
    const int32_t base = sprite_group_first_image(300);
    table[0].flash_state = 1;
    std::vector<int32_t> lit;
    for (int f = 0; f < 64; f++) {
        sprite_buttons_draw(0, 0, table, 1); // no redraw request: flashing draws anyway
        ASSERT_EQ(image_last_draw.x, 0);
        lit.push_back(image_last_draw.id - base);
        image_last_draw.id = -1;
    }
    for (int f = 0; f < 64; f++)
        EXPECT_EQ(lit[f], (f / 16) % 2 == 0 ? 1 : 0) << f;
    sprite_buttons_handle_mouse(with_event(at(5, 5), LEFT_PRESS), 0, 0, table, 1);
    EXPECT_EQ(table[0].flash_state, 0);
    sprite_buttons_draw(0, 0, table, 1);
    EXPECT_EQ(image_last_draw.id, -1) << "without a request a still button is not redrawn";
}

TEST_F(ButtonsTest, RotationControlZones)
{
    struct Case {
        int32_t x;
        int32_t zone;
    };
    const Case cases[] = {{500, 1}, {511, 1}, {512, 0}, {523, 0}, {524, 2}, {535, 2}};
    rotate_control.x = 500;
    rotate_control.left_callback = on_left;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        left_calls = 0;
        rotate_control.hover_countdown = 0;
        EXPECT_TRUE(rotate_control_handle_mouse(with_event(at(c.x, 10), LEFT_PRESS)));
        EXPECT_EQ(left_calls, 1);
        EXPECT_EQ(seen_param1, c.zone);
        EXPECT_EQ(rotate_control_zone, c.zone + 1);
    }
    rotate_control.hover_countdown = 0;
    EXPECT_FALSE(rotate_control_handle_mouse(at(400, 10)));
    EXPECT_EQ(rotate_control_zone, 0);
}

} // namespace
