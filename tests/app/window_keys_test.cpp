// The window procedure's key-down and character tables by screen, the effects of their actions on the
// program's state, and the messages that reach the window: Escape, Alt+X, the modal box and close.
#include "app/app_main.h"
#include "app/display.h"
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "cityview/city_view.h"
#include "cityview/view_hotkeys.h"
#include "gfx/button_params.h"
#include "gfx/message_box.h"
#include "map/construction_state.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "tests/cityview/view_fixture.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using Ops = std::vector<std::pair<int, int>>;

// Flattens the filled part of the action list into (op, param) pairs, so that one EXPECT_EQ checks
// the number of actions, their order and their parameters together. Slots at or past count are not
// looked at; an empty result means that the key does nothing.
Ops ops_of(const WindowActions &a)
{
    Ops out;
    for (int32_t i = 0; i < a.count; i++)
        out.emplace_back(a.action[i].op, a.action[i].param);
    return out;
}

// Fields not passed in start zeroed by the braces. A test that needs an order target, an open
// advisor or a tooltip screen sets that field on the returned copy.
KeyContext context_on(int32_t screen, int32_t ctrl = 0, bool list = false)
{
    KeyContext c{};
    c.screen = screen;
    c.ctrl = ctrl;
    c.list_screen = list;
    return c;
}

TEST(WindowKeyTable, KeysByScreen)
{
    // One row of the key table. An empty ops list is an expectation too: the key must give no
    // action on that screen.
    struct Case {
        const char *name;
        int32_t key;
        KeyContext context;
        Ops ops;
    };
    // Most keys appear once on the screen that treats them specially and once elsewhere. Order
    // within a row counts: Left must give the text action, then the empire nudge, then the scroll.
    // Directions run clockwise in steps of two: up 0, right 2, down 4, left 6. Bookmarks count
    // from 0, so F1 is 0 and F4 is 3. In numeric entry (screen 14) letters count from A, so 'A'
    // gives 1 and 'H' gives 8.
    const Case cases[] = {
        {"backspace", VK_BACK, context_on(1), {{OP_TEXT_BACKSPACE, 0}}},
        {"enter in numeric entry", VK_RETURN, context_on(14), {{OP_NUMERIC_OK, 0}}},
        {"enter elsewhere", VK_RETURN, context_on(13), {{OP_TEXT_ENTER, 0}}},
        {"delete in numeric entry", VK_DELETE, context_on(14), {{OP_NUMERIC_CANCEL, 0}}},
        {"delete elsewhere", VK_DELETE, context_on(0), {{OP_TEXT_DELETE, 0}}},
        {"digit in numeric entry", '7', context_on(14), {{OP_NUMERIC_DIGIT, 7}}},
        {"keypad digit", VK_NUMPAD0 + 3, context_on(14), {{OP_NUMERIC_DIGIT, 3}}},
        {"digit elsewhere", '7', context_on(1), {}},
        {"A enters 1", 'A', context_on(14), {{OP_NUMERIC_DIGIT, 1}}},
        {"G enters 7", 'G', context_on(14), {{OP_NUMERIC_DIGIT, 7}}},
        {"H enters 8", 'H', context_on(14), {{OP_NUMERIC_DIGIT, 8}}},
        {"A elsewhere", 'A', context_on(1), {}},
        {"home on the city", VK_HOME, context_on(1), {{OP_TEXT_HOME, 0}, {OP_VIEW_ROTATE_RESET, 0}}},
        {"home elsewhere", VK_HOME, context_on(13), {{OP_TEXT_HOME, 0}}},
        {"end", VK_END, context_on(13), {{OP_TEXT_END, 0}}},
        {"left", VK_LEFT, context_on(1), {{OP_TEXT_LEFT, 0}, {OP_EMPIRE_NUDGE, 6}, {OP_SCROLL_KEY, 6}}},
        {"right", VK_RIGHT, context_on(1), {{OP_TEXT_RIGHT, 0}, {OP_EMPIRE_NUDGE, 2}, {OP_SCROLL_KEY, 2}}},
        {"up on a list", VK_UP, context_on(13, 0, true), {{OP_LIST_STEP, -1}, {OP_SCROLL_KEY, 0}}},
        {"down on a list", VK_DOWN, context_on(13, 0, true), {{OP_LIST_STEP, 1}, {OP_SCROLL_KEY, 4}}},
        {"up elsewhere", VK_UP, context_on(1), {{OP_EMPIRE_NUDGE, 0}, {OP_SCROLL_KEY, 0}}},
        {"page up", VK_PRIOR, context_on(13), {{OP_LIST_PAGE, -1}}},
        {"page down", VK_NEXT, context_on(13), {{OP_LIST_PAGE, 1}}},
        {"insert", VK_INSERT, context_on(13), {{OP_TEXT_INSERT, 0}}},
        {"F1 goes to bookmark 0", VK_F1, context_on(1), {{OP_BOOKMARK_GO, 0}}},
        {"Ctrl+F4 stores bookmark 3", VK_F4, context_on(1, 1), {{OP_BOOKMARK_STORE, 3}}},
        {"F5", VK_F5, context_on(1), {{OP_WINDOW_FIT, 0}}},
        {"F6", VK_F6, context_on(0), {{OP_TOGGLE_FULL_SCREEN, 0}}},
        {"F7", VK_F7, context_on(0), {{OP_RESOLUTION, 1}}},
        {"F9", VK_F9, context_on(0), {{OP_RESOLUTION, 3}}},
        {"F12", VK_F12, context_on(1), {{OP_DEV_FLAG_TOGGLE, 0}}},
        {"escape", VK_ESCAPE, context_on(1), {{OP_ESCAPE, 0}}},
        {"shift", VK_SHIFT, context_on(1), {{OP_SHIFT_DOWN, 0}}},
        {"ctrl", VK_CONTROL, context_on(1), {{OP_CTRL_DOWN, 0}}},
    };
    for (const Case &c : cases) {
        // Names the row in a failure message. EXPECT_EQ does not stop the loop, so one run reports
        // all the rows that differ.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ops_of(window_keydown_actions(c.key, c.context)), c.ops);
    }
}

TEST(WindowKeyTable, CharactersByScreen)
{
    // Transport, army and chariots share screen 9 and differ only in order_target, so the rows
    // below show that the target and not the screen number gives an order letter its meaning.
    KeyContext transport = context_on(9);
    transport.order_target = ORDER_TARGET_TRANSPORT;
    KeyContext warship = context_on(32);
    warship.order_target = ORDER_TARGET_WARSHIP;
    KeyContext army = context_on(9);
    army.order_target = ORDER_TARGET_ARMY;
    KeyContext chariots = context_on(9);
    chariots.order_target = ORDER_TARGET_ARMY_CHARIOTS;
    // With advisor 5 open, '3' maps to that same advisor and is let through to close it, while '4'
    // maps to advisor 6 and must give nothing.
    KeyContext advisor5 = context_on(7);
    advisor5.advisor = 5;
    // The editor panel passes overlay letters on only if the screen in tooltip_screen is the city.
    // The row with plain context_on(18) leaves that field 0 and expects nothing.
    KeyContext editor_over_city = context_on(18);
    editor_over_city.tooltip_screen = 1;
    struct Case {
        const char *name;
        int32_t character;
        KeyContext context;
        Ops ops;
    };
    // An order target claims its letters before the overlays do: 'W' gives OP_WARSHIP_HOME alone
    // for a warship but overlay 44 on the city. Where a key first leaves a screen, as 'D' does on
    // 30, OP_RETURN_TO_CITY must come ahead of the action meant for the city. Foot soldiers and
    // chariots reach layout 1 by different letters, L and C, and each ignores the other's letter.
    const Case cases[] = {
        {"p on the city", 'p', context_on(1), {{OP_PAUSE_TOGGLE, 0}}},
        {"P on legion orders", 'P', context_on(73), {{OP_PAUSE_TOGGLE, 0}}},
        {"p on the main menu", 'p', context_on(0), {}},
        {"[ on the city", '[', context_on(1), {{OP_VIEW_ROTATE_KEY, 1}}},
        {"] on the city", ']', context_on(1), {{OP_VIEW_ROTATE_KEY, 0}}},
        {"[ elsewhere", '[', context_on(7), {}},
        {"space on the city", ' ', context_on(1), {{OP_OVERLAY_SWAP, 0}}},
        {"space on warship orders", ' ', context_on(32), {{OP_RETURN_TO_CITY, 0}, {OP_OVERLAY_SWAP, 0}}},
        {"space on legion orders", ' ', context_on(30), {}},
        {"f on the city", 'f', context_on(1), {{OP_OVERLAY_TOGGLE, 8}}},
        {"W on the city", 'W', context_on(1), {{OP_OVERLAY_TOGGLE, 44}}},
        {"D on legion orders", 'D', context_on(30), {{OP_RETURN_TO_CITY, 0}, {OP_OVERLAY_TOGGLE, 9}}},
        {"T on the editor panel over the city", 'T', editor_over_city, {{OP_OVERLAY_TOGGLE, 30}}},
        {"T on the editor panel elsewhere", 'T', context_on(18), {}},
        {"` opens advisor 1", '`', context_on(1), {{OP_ADVISOR, 1}}},
        {"2 opens advisor 4", '2', context_on(1), {{OP_ADVISOR, 4}}},
        {"= opens advisor 14", '=', context_on(31), {{OP_RETURN_TO_CITY, 0}, {OP_ADVISOR, 14}}},
        {"the open advisor's key closes it", '3', advisor5, {{OP_ADVISOR, 5}}},
        {"another advisor's key on the advisor screen", '4', advisor5, {}},
        {"l on the city", 'l', context_on(1), {{OP_LEGION_NEXT, 0}}},
        {"m on the city", 'm', context_on(1), {{OP_TILE_LOCK_TOGGLE, 0}}},
        {"M on the advisor screen", 'M', context_on(7), {}},
        {"army M sets its layout", 'M', army, {{OP_FORMATION_LAYOUT, 3}}},
        {"transport H", 'h', transport, {{OP_TRANSPORT_ORDER, 0}}},
        {"transport K", 'K', transport, {{OP_TRANSPORT_ORDER, 2}}},
        {"transport W goes home", 'w', transport, {{OP_TRANSPORT_HOME, 4}}},
        {"warship A", 'a', warship, {{OP_WARSHIP_ORDER, 2}}},
        {"warship W goes home before any overlay", 'W', warship, {{OP_WARSHIP_HOME, 4}}},
        {"army T", 't', army, {{OP_FORMATION_LAYOUT, 0}}},
        {"army L", 'L', army, {{OP_FORMATION_LAYOUT, 1}}},
        {"army C does nothing for foot soldiers", 'C', army, {}},
        {"chariots C", 'c', chariots, {{OP_FORMATION_LAYOUT, 1}}},
        {"chariots L does nothing", 'l', chariots, {}},
        {"army R", 'r', army, {{OP_FORMATION_VARIANT, 0}}},
        {"army F", 'f', army, {{OP_FORMATION_FORT, 0}}},
        {"order letters without a page", 'h', context_on(9), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ops_of(window_char_actions(c.character, c.context)), c.ops);
    }
}

// Every advisor key and every overlay letter on the city: each key opens its own advisor (no key opens
// advisor 3) and each letter, in either case, its own overlay.
TEST(WindowKeyTable, EachAdvisorKeyAndOverlayLetterOnTheCity)
{
    // The numbers are written out because no single offset from the digit fits: '1' gives 2, but
    // '2' gives 4 and '9' gives 11.
    const std::pair<char, int> advisors[] = {{'`', 1},  {'1', 2},  {'2', 4}, {'3', 5},  {'4', 6},
                                             {'5', 7},  {'6', 8},  {'7', 9}, {'8', 10}, {'9', 11},
                                             {'0', 12}, {'-', 13}, {'=', 14}};
    for (const auto &[key, advisor] : advisors) {
        SCOPED_TRACE(key);
        // The parentheses around Ops{...} are needed: the preprocessor does not treat braces as
        // grouping, so the comma inside would split the macro's arguments.
        EXPECT_EQ(ops_of(window_char_actions(key, context_on(1))), (Ops{{OP_ADVISOR, advisor}}));
    }
    const std::pair<char, int> overlays[] = {{'F', 8}, {'D', 9}, {'C', 10}, {'T', 30}, {'W', 44}};
    for (const auto &[letter, overlay] : overlays) {
        // Lower case is made by arithmetic: 'F' is 70, and 70 - 65 + 97 is 102, which is 'f'. The
        // sum is an int, and the cast brings it back to char so that both elements of the braced
        // list have one type.
        for (const char c : {letter, static_cast<char>(letter - 'A' + 'a')}) {
            SCOPED_TRACE(c);
            EXPECT_EQ(ops_of(window_char_actions(c, context_on(1))), (Ops{{OP_OVERLAY_TOGGLE, overlay}}));
        }
    }
}

// Runs action lists directly, without a window or a key message. The actions work on global state
// that outlives a test, so SetUp puts the settings, the screen and both overlay numbers back to
// known values.
class WindowActionTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        settings_record_defaults(settings_record);
        current_screen_id = 1;
        overlay_id = 0;
        overlay_id_previous = 0;
    }
    // Builds the list the way the key tables return it and runs it in order. The braces zero
    // count, which then serves as the next free slot; the list has to fit the action array.
    static void run(std::initializer_list<WindowAction> list, const KeyContext &context)
    {
        WindowActions a{};
        for (const WindowAction &w : list)
            a.action[a.count++] = w;
        window_actions_run(a, context);
    }
};

// The pair (shown, previous) starts at (0, 0). Toggling 8 gives (8, 0), toggling it again gives
// (0, 8), and the swap exchanges the two to give (8, 0).
TEST_F(WindowActionTest, OverlayKeysToggleAndSpaceBringsThePreviousBack)
{
    KeyContext city = context_on(1);
    run({{OP_OVERLAY_TOGGLE, 8}}, city);
    EXPECT_EQ(overlay_id, 8);
    EXPECT_EQ(overlay_id_previous, 0);
    run({{OP_OVERLAY_TOGGLE, 8}}, city);
    EXPECT_EQ(overlay_id, 0);
    EXPECT_EQ(overlay_id_previous, 8);
    run({{OP_OVERLAY_SWAP, 0}}, city);
    EXPECT_EQ(overlay_id, 8);
    EXPECT_EQ(overlay_id_previous, 0);
    // The global and the context must name the same screen here. Overlay 8 is still on, so this
    // also shows that another overlay's key replaces it instead of switching overlays off.
    current_screen_id = 31;
    run({{OP_RETURN_TO_CITY, 0}, {OP_OVERLAY_TOGGLE, 9}}, context_on(31));
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(overlay_id, 9);
    EXPECT_EQ(screen_redraw_request, 1);
}

// '[' turns the view to the previous orientation, ']' to the next; Home turns it back.
TEST_F(WindowActionTest, BracketKeysTurnTheViewAQuarterEachWay)
{
    // Orientations are the even numbers 0 to 6 and wrap round: one '[' from 0 gives 6, then two
    // ']' go through 0 to 2.
    view_fixture_new(MAP_CLASS_56, 0);
    const KeyContext city = context_on(1);
    run({{OP_VIEW_ROTATE_KEY, 1}}, city);
    EXPECT_EQ(view_orientation, 6);
    run({{OP_VIEW_ROTATE_KEY, 0}}, city);
    run({{OP_VIEW_ROTATE_KEY, 0}}, city);
    EXPECT_EQ(view_orientation, 2);
    // The map's view record has to stay in step with the global orientation.
    EXPECT_EQ(map_view_record.orientation, 2);
    run({{OP_VIEW_ROTATE_RESET, 0}}, city);
    EXPECT_EQ(view_orientation, 0);
}

TEST_F(WindowActionTest, PauseKeyTogglesThePausedByte)
{
    run({{OP_PAUSE_TOGGLE, 0}}, context_on(1));
    EXPECT_EQ(settings_record.paused, 1);
    run({{OP_PAUSE_TOGGLE, 0}}, context_on(1));
    EXPECT_EQ(settings_record.paused, 0);
}

TEST_F(WindowActionTest, ShipKeysRestoreTheButtonParameterArmyKeysDoNot)
{
    // 42 is a marker that differs from each parameter used below, so a value left behind by an
    // action shows up at once.
    button_param1 = 42;
    run({{OP_TRANSPORT_ORDER, 3}}, context_on(9));
    EXPECT_EQ(button_param1, 42);
    run({{OP_WARSHIP_HOME, 4}}, context_on(9));
    EXPECT_EQ(button_param1, 42);
    run({{OP_FORMATION_LAYOUT, 2}}, context_on(9));
    EXPECT_EQ(button_param1, 2);
    run({{OP_NUMERIC_DIGIT, 7}}, context_on(14));
    EXPECT_EQ(button_param1, 7);
}

TEST_F(WindowActionTest, ArrowKeysSetTheScrollFlagsAndBookmarksNeedTheCity)
{
    // Cleared first because the flags are globals and an earlier test may have set them. Direction
    // 0 sets the up flag and 6 the left one.
    scroll_key_up = scroll_key_left = 0;
    run({{OP_SCROLL_KEY, 0}, {OP_SCROLL_KEY, 6}}, context_on(1));
    EXPECT_EQ(scroll_key_up, 1);
    EXPECT_EQ(scroll_key_left, 1);

    view_fixture_new(MAP_CLASS_226, 0);
    // -1 marks the bookmark as untouched. On screen 7 the store must leave it so; on screen 30 the
    // action itself goes back to the city, with no OP_RETURN_TO_CITY in the list, and then stores
    // the centre cell.
    view_bookmarks[2].grid_offset = -1;
    current_screen_id = 7;
    run({{OP_BOOKMARK_STORE, 2}}, context_on(7));
    EXPECT_EQ(view_bookmarks[2].grid_offset, -1);
    current_screen_id = 30;
    run({{OP_BOOKMARK_STORE, 2}}, context_on(30));
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(view_bookmarks[2].grid_offset, city_view_centre_cell());
    // Equality alone would also hold if both sides were off the map.
    EXPECT_FALSE(map_offset_is_offmap(view_bookmarks[2].grid_offset));
}

// Messages through the window procedure of a started window.
class WindowProcTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // SDL reads this variable when its video part starts, so it must be set before plat_init.
        // The dummy driver needs no display, and the last argument replaces a value already in the
        // environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(plat_init());
        settings_record_defaults(settings_record);
        // Comes after the defaults, which fill the same record, and before window_create.
        settings_record.full_screen = 0;
        ASSERT_EQ(window_create(), 1);
        PlatMessage m;
        // Empties the queue, so that a message a test finds there later was posted by what the
        // test did.
        while (plat_peek_message(&m, true)) {
        }
        current_screen_id = 1;
        answer = PLAT_ANSWER_NO;
        // The hooks answer in place of a person, who would otherwise be waited for. The lambdas
        // capture nothing and can read answer only because it is static.
        plat_message_box_set_hook([](const char *, const char *) { return answer; });
        message_box_set_answer_hook([](const char *, const char *, int32_t) {
            return answer == PLAT_ANSWER_YES ? int32_t(MESSAGE_BOX_ANSWER_YES)
                                             : int32_t(MESSAGE_BOX_ANSWER_NO);
        });
    }
    // GoogleTest calls this even after a failed ASSERT in SetUp, and the close test destroys the
    // window itself, hence the check before destroying it.
    void TearDown() override
    {
        plat_message_box_set_hook(nullptr);
        message_box_set_answer_hook(nullptr);
        ddraw_end(1);
        if (plat_window_exists())
            plat_window_destroy();
        window_instance_release();
        plat_shutdown();
        TempFolderTest::TearDown();
    }
    // Calls the window procedure directly, past the queue, so its effects are complete on return.
    static int32_t send(int32_t type, int32_t wparam, int32_t x = 0, int32_t y = 0)
    {
        PlatMessage m{type, wparam, 0, x, y};
        return window_proc(m);
    }
    static inline int32_t answer;
};

TEST_F(WindowProcTest, EscapeAsksAndAYesGoesToTheExitPicture)
{
    // A nonzero start shows that Escape clears the buttons even when the answer is no.
    mouse_buttons = 3;
    EXPECT_EQ(send(PLAT_MSG_KEYDOWN, VK_ESCAPE), 0);
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(mouse_buttons, 0);
    answer = PLAT_ANSWER_YES;
    send(PLAT_MSG_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(current_screen_id, 55);
}

TEST_F(WindowProcTest, AltXPostsEscape)
{
    // Escape is posted and not handled within this call, so the test looks for it in the queue.
    send(PLAT_MSG_SYSKEYDOWN, 'X');
    PlatMessage m{};
    ASSERT_TRUE(plat_peek_message(&m, true));
    EXPECT_EQ(m.type, PLAT_MSG_KEYDOWN);
    EXPECT_EQ(m.wparam, VK_ESCAPE);
}

TEST_F(WindowProcTest, TheModalBoxLetsOnlyMouseMessagesThrough)
{
    // Screen 84 is the modal box. The key must leave no trace, while the button press below still
    // records its state and position.
    current_screen_id = 84;
    key_pressed_this_frame = 0;
    send(PLAT_MSG_KEYDOWN, 'A');
    EXPECT_EQ(key_pressed_this_frame, 0);
    mouse_buttons = 0;
    send(PLAT_MSG_LBUTTONDOWN, 0, 30, 40);
    EXPECT_EQ(mouse_buttons, 1);
    EXPECT_EQ(mouse_left_down_seen, 1);
    EXPECT_EQ(mouse_message_x, 30);
    EXPECT_EQ(mouse_message_y, 40);
    send(PLAT_MSG_LBUTTONUP, 0, 30, 40);
    EXPECT_EQ(mouse_buttons, 0);
}

// M on the city holds the construction tile where it is, and M again lets it follow the mouse; elsewhere
// the letter leaves the lock alone.
TEST_F(WindowProcTest, MLocksTheConstructionTileOnTheCityAndFreesItAgain)
{
    construction_tile_locked = 0;
    send(PLAT_MSG_CHAR, 'm');
    EXPECT_EQ(construction_tile_locked, 1);
    // Tried while the lock is on, so a wrongly accepted letter would show as 0.
    current_screen_id = 7;
    send(PLAT_MSG_CHAR, 'M');
    EXPECT_EQ(construction_tile_locked, 1);
    current_screen_id = 1;
    send(PLAT_MSG_CHAR, 'M');
    EXPECT_EQ(construction_tile_locked, 0);
}

TEST_F(WindowProcTest, ShiftAndCtrlAreHeldUntilTheirKeyUp)
{
    send(PLAT_MSG_KEYDOWN, VK_CONTROL);
    send(PLAT_MSG_KEYDOWN, VK_SHIFT);
    EXPECT_EQ(ctrl_held, 1);
    EXPECT_EQ(shift_held, 1);
    // Ctrl is released first to show that the two keys are tracked separately.
    send(PLAT_MSG_KEYUP, VK_CONTROL);
    EXPECT_EQ(ctrl_held, 0);
    EXPECT_EQ(shift_held, 1);
    send(PLAT_MSG_KEYUP, VK_SHIFT);
    EXPECT_EQ(shift_held, 0);
}

TEST_F(WindowProcTest, CloseDestroysTheWindowAndPostsQuit)
{
    send(PLAT_MSG_CLOSE, 0);
    EXPECT_EQ(quit_request, 3);
    EXPECT_FALSE(window_exists());
    EXPECT_EQ(display_state.pixels, nullptr);
    PlatMessage m{};
    bool quit = false;
    // Reads the queue to its end, since other messages may come before the quit, and leaves none
    // of them for a later test.
    while (plat_peek_message(&m, true))
        quit = quit || m.type == PLAT_MSG_QUIT;
    EXPECT_TRUE(quit);
    // The request is a global and would otherwise still stand when the next test starts.
    quit_request = 0;
}

} // namespace
