// The message queue: posted messages, key codes, characters, mouse and window messages, close requests.
#include "platform/platform.h"
#include "tests/platform/platform_test_window.h"

#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {

// USB HID usage codes of the keys, as the tests feed them in.
enum Usage : int32_t {
    // Letters run on from A in alphabetical order, so X is 4 + 23 = 27 and Z is 4 + 25 = 29.
    USAGE_A = 4,
    USAGE_X = 27,
    USAGE_Z = 29,
    USAGE_1 = 30,
    // The digit row counts from 1 to 9 and puts 0 last, nine after USAGE_1. The keypad does the
    // same, from 89 to 98.
    USAGE_0 = 39,
    USAGE_ENTER = 40,
    USAGE_ESCAPE = 41,
    USAGE_BACKSPACE = 42,
    USAGE_TAB = 43,
    USAGE_SPACE = 44,
    USAGE_MINUS = 45,
    USAGE_EQUALS = 46,
    USAGE_F1 = 58,
    USAGE_F10 = 67,
    USAGE_F12 = 69,
    USAGE_INSERT = 73,
    USAGE_HOME = 74,
    USAGE_PAGE_UP = 75,
    USAGE_DELETE = 76,
    USAGE_END = 77,
    USAGE_RIGHT = 79,
    USAGE_LEFT = 80,
    USAGE_DOWN = 81,
    USAGE_UP = 82,
    USAGE_KP_ENTER = 88,
    USAGE_KP_1 = 89,
    USAGE_KP_0 = 98,
    USAGE_LCTRL = 224,
    USAGE_LSHIFT = 225,
    USAGE_LALT = 226,
    // The right-hand modifiers follow the left-hand ones in the same order, four codes higher: 225
    // + 4.
    USAGE_RSHIFT = 229,
};

// Adds helpers that feed input through plat_test_inject and read back the messages it caused.
// Their ASSERTs leave only the helper, so after a failed injection the test body still runs on.
class PlatformEvents : public PlatformWindowTest
{
  protected:
    // The alt and ctrl arguments describe the modifiers reported with this one event. They do not
    // press those keys; a test that needs Alt held sends USAGE_LALT as a key of its own.
    static void key(int32_t usage, bool down, bool alt = false, bool ctrl = false, bool repeat = false)
    {
        PlatTestInput input{
            down ? PLAT_TEST_KEY_DOWN : PLAT_TEST_KEY_UP, usage, 0, 0, repeat, alt, ctrl, nullptr};
        ASSERT_TRUE(plat_test_inject(input));
    }
    static void text(const char *utf8)
    {
        PlatTestInput input{PLAT_TEST_TEXT, 0, 0, 0, false, false, false, utf8};
        ASSERT_TRUE(plat_test_inject(input));
    }
    // Takes messages until the queue is empty, so a test can check the exact number as well as the
    // order, and nothing is left over for its next step.
    static std::vector<PlatMessage> all()
    {
        std::vector<PlatMessage> out;
        PlatMessage m;
        while (plat_peek_message(&m, true))
            out.push_back(m);
        return out;
    }
};

TEST_F(PlatformEvents, PostedMessagesKeepTheirOrderAndPeekWithoutRemoveLeavesThem)
{
    for (int32_t i = 0; i < 5; i++)
        plat_post_message(PlatMessage{PLAT_MSG_USER, i, 100 + i, 0, 0});
    PlatMessage m{};
    ASSERT_TRUE(plat_peek_message(&m, false));
    EXPECT_EQ(m.type, PLAT_MSG_USER);
    EXPECT_EQ(m.wparam, 0);
    // The second look must find the same first message, which proves that the one before it
    // removed nothing.
    ASSERT_TRUE(plat_peek_message(&m, false));
    EXPECT_EQ(m.wparam, 0) << "a peek without remove took the message";
    for (int32_t i = 0; i < 5; i++) {
        m = next();
        EXPECT_EQ(m.type, PLAT_MSG_USER);
        EXPECT_EQ(m.wparam, i);
        EXPECT_EQ(m.lparam, 100 + i);
    }
    EXPECT_FALSE(plat_peek_message(&m, true));
    // m still held the last user message before this peek, so a failed peek must overwrite it with
    // PLAT_MSG_NONE.
    EXPECT_EQ(m.type, PLAT_MSG_NONE);
    // With the queue empty, the wait has to run out and say so.
    EXPECT_FALSE(plat_wait_message(1));
    plat_post_message(PlatMessage{PLAT_MSG_USER, 7, 0, 0, 0});
    EXPECT_TRUE(plat_wait_message(0)) << "a waiting posted message must end the wait at once";
}

TEST_F(PlatformEvents, SystemEventsAndPostedMessagesArriveInOneOrder)
{
    key(USAGE_A, true);
    plat_post_message(PlatMessage{PLAT_MSG_USER, 1, 0, 0, 0});
    key(USAGE_A, false);
    std::vector<PlatMessage> got = all();
    // Exactly three: the press of a letter adds no character message of its own.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, PLAT_MSG_KEYDOWN) << "messages leave in the order they happened";
    EXPECT_EQ(got[1].type, PLAT_MSG_USER);
    EXPECT_EQ(got[2].type, PLAT_MSG_KEYUP);
}

// Each key is pressed and released before the next one. That matters where two keys share a code,
// as both Shifts give VK_SHIFT and both Enters VK_RETURN: a key left down would fail the later
// check that the code is no longer held.
TEST_F(PlatformEvents, KeysGiveWindowsVirtualKeyCodes)
{
    struct Case {
        int32_t usage;
        int32_t virtual_key;
    };
    // clang-format off
    const Case cases[] = {
        {USAGE_A, 'A'}, {USAGE_X, 'X'}, {USAGE_Z, 'Z'}, {USAGE_1, '1'}, {USAGE_0, '0'},
        {USAGE_F1, VK_F1}, {USAGE_F12, VK_F12}, {USAGE_LEFT, VK_LEFT}, {USAGE_RIGHT, VK_RIGHT},
        {USAGE_UP, VK_UP}, {USAGE_DOWN, VK_DOWN}, {USAGE_HOME, VK_HOME}, {USAGE_END, VK_END},
        {USAGE_INSERT, VK_INSERT}, {USAGE_DELETE, VK_DELETE}, {USAGE_PAGE_UP, VK_PRIOR},
        {USAGE_BACKSPACE, VK_BACK}, {USAGE_ENTER, VK_RETURN}, {USAGE_ESCAPE, VK_ESCAPE},
        {USAGE_SPACE, VK_SPACE}, {USAGE_TAB, VK_TAB}, {USAGE_LSHIFT, VK_SHIFT}, {USAGE_RSHIFT, VK_SHIFT},
        {USAGE_LCTRL, VK_CONTROL}, {USAGE_KP_0, VK_NUMPAD0}, {USAGE_KP_1, VK_NUMPAD0 + 1},
        {USAGE_KP_ENTER, VK_RETURN}, {USAGE_MINUS, VK_OEM_MINUS}, {USAGE_EQUALS, VK_OEM_PLUS},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "usage " << c.usage);
        key(c.usage, true);
        PlatMessage down = next();
        EXPECT_EQ(down.type, PLAT_MSG_KEYDOWN);
        EXPECT_EQ(down.wparam, c.virtual_key);
        // Bit 30 of lparam marks a repeat, so it must be clear on a first press.
        EXPECT_EQ(down.lparam & (1 << 30), 0);
        EXPECT_TRUE(plat_key_held(c.virtual_key));
        drain(); // the control characters of Enter, Escape, Backspace and Tab
        key(c.usage, false);
        PlatMessage up = next();
        EXPECT_EQ(up.type, PLAT_MSG_KEYUP);
        EXPECT_EQ(up.wparam, c.virtual_key);
        EXPECT_FALSE(plat_key_held(c.virtual_key));
    }
}

TEST_F(PlatformEvents, RepeatAltAndCtrlShapeTheKeyMessage)
{
    key(USAGE_A, true, false, false, true);
    PlatMessage m = next();
    EXPECT_EQ(m.type, PLAT_MSG_KEYDOWN);
    EXPECT_NE(m.lparam & (1 << 30), 0) << "a repeat sets bit 30";

    key(USAGE_X, true, true);
    m = next();
    EXPECT_EQ(m.type, PLAT_MSG_SYSKEYDOWN) << "Alt+X";
    EXPECT_EQ(m.wparam, 'X');

    key(USAGE_X, true, true, true);
    EXPECT_EQ(next().type, PLAT_MSG_KEYDOWN) << "Ctrl+Alt types characters, it is no system key";

    // The alt argument is false here, so the system message must follow from the key itself and
    // not from a modifier flag.
    key(USAGE_LALT, true);
    m = next();
    EXPECT_EQ(m.type, PLAT_MSG_SYSKEYDOWN) << "Alt itself";
    EXPECT_EQ(m.wparam, VK_MENU);
    key(USAGE_F10, true);
    EXPECT_EQ(next().type, PLAT_MSG_SYSKEYDOWN) << "F10";
}

TEST_F(PlatformEvents, EditingKeysAlsoGiveTheirControlCharacters)
{
    const int32_t usages[] = {USAGE_BACKSPACE, USAGE_TAB, USAGE_ENTER, USAGE_ESCAPE};
    // The ASCII codes for backspace, tab, carriage return and escape, in the order of usages.
    // Enter gives 13, not the line feed 10.
    const int32_t chars[] = {8, 9, 13, 27};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(testing::Message() << "usage " << usages[i]);
        key(usages[i], true);
        EXPECT_EQ(next().type, PLAT_MSG_KEYDOWN);
        // The character must come directly behind its key-down, with nothing between them.
        PlatMessage c = next();
        EXPECT_EQ(c.type, PLAT_MSG_CHAR);
        EXPECT_EQ(c.wparam, chars[i]);
        key(usages[i], false);
        // Throws away the key-up, so that the next round's first message is its own key-down.
        drain();
    }
    key(USAGE_A, true);
    EXPECT_EQ(all().size(), 1u) << "a letter's character comes from the text input alone";
}

TEST_F(PlatformEvents, TextGivesOneCharacterPerLatin1CodePoint)
{
    // 'a', e acute (2 bytes), the euro sign (3 bytes, outside Latin-1), 'Z', a stray continuation byte.
    text("a\xC3\xA9\xE2\x82\xAC"
         "Z\x80");
    std::vector<PlatMessage> got = all();
    // Five items go in and three come out: the euro sign and the stray byte vanish without a
    // substitute character.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, PLAT_MSG_CHAR);
    EXPECT_EQ(got[0].wparam, 'a');
    // The bytes C3 A9 carry the bits 00011 and 101001, which join to 0xE9. The euro sign decodes
    // to 0x20AC, above 0xFF, so it has no Latin-1 character.
    EXPECT_EQ(got[1].wparam, 0xE9);
    EXPECT_EQ(got[2].wparam, 'Z');

    // With Alt held the system makes no characters (Alt+X must not type an 'x').
    key(USAGE_LALT, true);
    // Removes the message of the Alt key itself, so that the empty queue checked below speaks for
    // the text alone.
    drain();
    text("x");
    EXPECT_TRUE(all().empty());
    key(USAGE_LALT, false);
    drain();
    text("x");
    EXPECT_EQ(next().wparam, 'x');
}

TEST_F(PlatformEvents, ModifiersStayHeldWhileEitherSideIsDownAndFocusLossReleasesAll)
{
    key(USAGE_LSHIFT, true);
    key(USAGE_RSHIFT, true);
    key(USAGE_LSHIFT, false);
    drain();
    // VK_SHIFT stands for either side, while VK_LSHIFT and VK_RSHIFT follow one key each.
    // Releasing the left key must therefore not clear the shared code.
    EXPECT_TRUE(plat_key_held(VK_SHIFT)) << "the right Shift is still down";
    EXPECT_TRUE(plat_key_held(VK_RSHIFT));
    EXPECT_FALSE(plat_key_held(VK_LSHIFT));
    key(USAGE_A, true);
    drain();
    EXPECT_TRUE(plat_key_held('A'));
    // A key released in another window sends no key-up here.
    inject(PLAT_TEST_FOCUS_LOST);
    drain();
    EXPECT_FALSE(plat_key_held(VK_SHIFT));
    EXPECT_FALSE(plat_key_held('A'));
    // Virtual key codes fill 0 to 255. The values just outside on both ends must read as not held.
    EXPECT_FALSE(plat_key_held(-1));
    EXPECT_FALSE(plat_key_held(256));
}

TEST_F(PlatformEvents, MouseMessagesCarryWindowPixelsAndButtons)
{
    inject(PLAT_TEST_MOUSE_MOVE, 0, 10, 20);
    inject(PLAT_TEST_MOUSE_MOVE, 0, 30, 40);
    inject(PLAT_TEST_MOUSE_DOWN, 1, 31, 41);
    inject(PLAT_TEST_MOUSE_DOWN, 3, 32, 42);
    inject(PLAT_TEST_MOUSE_UP, 1, 33, 43);
    inject(PLAT_TEST_MOUSE_UP, 2, 33, 43); // the middle button makes no message
    std::vector<PlatMessage> got = all();
    // Six inputs give four messages: the first move is replaced by the second, and the middle
    // button is ignored.
    ASSERT_EQ(got.size(), 4u) << "two moves in a row leave only the latest";
    EXPECT_EQ(got[0].type, PLAT_MSG_MOUSEMOVE);
    EXPECT_EQ(got[0].x, 30);
    EXPECT_EQ(got[0].y, 40);
    // y sits in the upper 16 bits and x in the lower: 40 * 65536 + 30 = 2621470.
    EXPECT_EQ(got[0].lparam, (40 << 16) | 30);
    EXPECT_EQ(got[1].type, PLAT_MSG_LBUTTONDOWN);
    EXPECT_EQ(got[1].x, 31);
    EXPECT_EQ(got[2].type, PLAT_MSG_RBUTTONDOWN);
    EXPECT_EQ(got[2].y, 42);
    EXPECT_EQ(got[3].type, PLAT_MSG_LBUTTONUP);
    int x = 0, y = 0, buttons = 0;
    plat_mouse_state(&x, &y, &buttons);
    EXPECT_EQ(x, 33);
    EXPECT_EQ(y, 43);
    // The state is a bit mask, not the button number of the input: the right button goes in as 3
    // and is reported as 2. The left button's bit is gone since its release.
    EXPECT_EQ(buttons, 2) << "right still held";
    EXPECT_TRUE(plat_key_held(VK_RBUTTON));
    EXPECT_FALSE(plat_key_held(VK_LBUTTON));
}

// The rows depend on their order, as each starts from the state the previous one left: focus is
// lost and regained, then the window is minimised and restored. Note that wparam 1 means active
// for PLAT_MSG_ACTIVATE but minimised, and so not active, for PLAT_MSG_MINIMIZE.
TEST_F(PlatformEvents, FocusAndMinimiseGiveActivateAndMinimizeMessages)
{
    EXPECT_TRUE(plat_window_is_active());
    struct Case {
        int32_t input;
        int32_t type;
        int32_t wparam;
        bool active_after;
    };
    // clang-format off
    const Case cases[] = {
        {PLAT_TEST_FOCUS_LOST,   PLAT_MSG_ACTIVATE, 0, false},
        {PLAT_TEST_FOCUS_GAINED, PLAT_MSG_ACTIVATE, 1, true},
        {PLAT_TEST_MINIMISED,    PLAT_MSG_MINIMIZE, 1, false},
        {PLAT_TEST_RESTORED,     PLAT_MSG_MINIMIZE, 0, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input);
        ASSERT_TRUE(inject(c.input));
        PlatMessage m = next();
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.wparam, c.wparam);
        EXPECT_EQ(plat_window_is_active(), c.active_after);
    }
    inject(PLAT_TEST_RESTORED);
    EXPECT_TRUE(all().empty()) << "a restore of a window that was not minimised is no message";
}

TEST_F(PlatformEvents, CloseButtonQuitAndSigtermEachGiveOneClose)
{
    for (int32_t input : {PLAT_TEST_WINDOW_CLOSE, PLAT_TEST_QUIT}) {
        SCOPED_TRACE(testing::Message() << "input " << input);
        ASSERT_TRUE(inject(input));
        std::vector<PlatMessage> got = all();
        // One request must give one message, or the program would be asked to close twice.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, PLAT_MSG_CLOSE);
    }
    // The real signal: the process must not die, the program must hear of it.
    plat_close_signals_install();
    std::raise(SIGTERM);
    // Waits with a generous limit instead of peeking, so the test does not depend on the close
    // message being queued the moment raise returns.
    ASSERT_TRUE(plat_wait_message(1000));
    EXPECT_EQ(next().type, PLAT_MSG_CLOSE);
    // Pairs with the install above, so the signal handling does not carry over into later tests of
    // the same process.
    plat_close_signals_remove();
}

TEST_F(PlatformEvents, AFullQueueDropsInputButNotTheCloseRequest)
{
    // The test names no queue limit. It relies on 5000 messages being more than the queue keeps,
    // and accepts whatever number remains.
    for (int32_t i = 0; i < 5000; i++)
        plat_post_message(PlatMessage{PLAT_MSG_USER, i, 0, 0, 0});
    inject(PLAT_TEST_WINDOW_CLOSE);
    std::vector<PlatMessage> got = all();
    // One kept input and the close are the least that makes sense, and back() below needs a
    // non-empty vector.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.back().type, PLAT_MSG_CLOSE);
    // Stops before the last entry, which is the close. If 7, 8 and 9 were kept, it compares 8 with
    // 7 and 9 with 8. A gap would mean that messages were lost from the middle.
    for (size_t i = 1; i + 1 < got.size(); i++)
        ASSERT_EQ(got[i].wparam, got[i - 1].wparam + 1) << "the input kept stays in order";
}

// Uses plain TEST instead of the window fixture, so no window is opened first. Peeking and waiting
// must then report nothing, and injected input must be refused instead of being kept for later.
TEST(PlatformEventsStopped, NothingWaitsBeforeStartUp)
{
    PlatMessage m{};
    EXPECT_FALSE(plat_peek_message(&m, true));
    EXPECT_FALSE(plat_wait_message(1));
    PlatTestInput input{PLAT_TEST_QUIT, 0, 0, 0, false, false, false, nullptr};
    EXPECT_FALSE(plat_test_inject(input));
}

} // namespace
