// The key-down and character tables of the window procedure, and the actions they run.
#include "app/display.h"
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "audio/video.h"
#include "buildinginfo/order_keys.h"
#include "cityview/view_hotkeys.h"
#include "gfx/button_params.h"
#include "gfx/message_box.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/settings_record.h"
#include "scenario/empire_editor.h"
#include "screens/city_hotkeys.h"
#include "screens/display_options.h"
#include "screens/numeric_entry.h"
#include "screens/screen_lists.h"
#include "screens/tooltip.h"
#include "sim/city_warning.h"

namespace
{

// Turns key presses and characters into short lists of actions, then carries those lists out. The
// two table functions read nothing but the key and a KeyContext and change no program state, so
// what a key means can be worked out apart from its effects. window_key_context takes the context
// from the program's globals, and window_actions_run performs the list in order against the
// screen, overlay, display and order-button state. The context is a snapshot: actions that read
// the screen or Ctrl from it see the values from before the list began, even when an earlier
// action has changed the current screen.
constexpr int32_t SCREEN_ADVISORS = 7;
constexpr int32_t SCREEN_BUILDING_INFO = 9;
constexpr int32_t SCREEN_NUMERIC_ENTRY = 14;
constexpr int32_t SCREEN_EXIT_PICTURE = 55;
constexpr int32_t MESSAGE_BOX_YES = 6;

// Appends one action. The parameter is narrowed to eight bits, so table values must stay within
// -128..127; the largest overlay id used here is 44.
void add(WindowActions &out, uint8_t op, int32_t param = 0)
{
    // A full list drops further actions silently. The longest list built below has three entries
    // (left or right arrow), so a key that needs more than four also needs a larger
    // WINDOW_ACTIONS_MAX.
    if (out.count < WINDOW_ACTIONS_MAX)
        out.action[out.count++] = WindowAction{op, static_cast<int8_t>(param)};
}

// Screens that a city hotkey leaves through OP_RETURN_TO_CITY before its own action. The space key
// has its own test, which names 31, 32 and 73 but not 30.
bool is_order_screen(int32_t screen)
{
    return screen == 30 || screen == 31 || screen == 32 || screen == 73;
}

// Screens on which the city hotkeys work after going back to the city screen.
bool is_city_or_order_screen(int32_t screen)
{
    return screen == SCREEN_ID_CITY || is_order_screen(screen);
}

// Folds a..z to upper case and leaves other ASCII characters as they are: 'p' is 112, 112 - 97 +
// 65 = 80, which is 'P'.
char upper_ascii(int32_t c)
{
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// clang-format off
// Advisor keys: ` 1 2 3 4 5 6 7 8 9 0 - = open advisors 1, 2, 4 .. 14 (there is no key for advisor 3).
struct AdvisorKey { char key; int8_t advisor; };
// Matched against the character as typed, without case folding, unlike the overlay keys.
constexpr AdvisorKey advisor_keys[] = {
    {'`', 1}, {'1', 2}, {'2', 4}, {'3', 5}, {'4', 6}, {'5', 7}, {'6', 8},
    {'7', 9}, {'8', 10}, {'9', 11}, {'0', 12}, {'-', 13}, {'=', 14},
};
// Overlay keys on the city screen.
struct OverlayKey { char key; int8_t overlay; };
// Keys are stored in upper case because they are compared with the folded letter; 'f' and 'F' both
// find overlay 8.
constexpr OverlayKey overlay_keys[] = {{'F', 8}, {'D', 9}, {'C', 10}, {'T', 30}, {'W', 44}};
// clang-format on

// The order letters; true when the letter is one for the target.
bool order_letter_actions(char letter, int32_t target, WindowActions &out)
{
    // The parameters are button numbers that the order buttons later read from button_param1. A
    // true result means the letter is used up even if no action was added, and the caller then
    // stops looking at the city's letters.
    switch (target) {
    case ORDER_TARGET_TRANSPORT:
        switch (letter) {
        case 'H':
            add(out, OP_TRANSPORT_ORDER, 0);
            return true;
        case 'E':
            add(out, OP_TRANSPORT_ORDER, 1);
            return true;
        case 'K':
            add(out, OP_TRANSPORT_ORDER, 2);
            return true;
        case 'R':
            add(out, OP_TRANSPORT_ORDER, 3);
            return true;
        case 'W':
            add(out, OP_TRANSPORT_HOME, 4);
            return true;
        default:
            return false;
        }
    case ORDER_TARGET_WARSHIP:
        switch (letter) {
        case 'H':
            add(out, OP_WARSHIP_ORDER, 0);
            return true;
        case 'N':
            add(out, OP_WARSHIP_ORDER, 1);
            return true;
        case 'A':
            add(out, OP_WARSHIP_ORDER, 2);
            return true;
        case 'R':
            add(out, OP_WARSHIP_ORDER, 3);
            return true;
        case 'W':
            add(out, OP_WARSHIP_HOME, 4);
            return true;
        default:
            return false;
        }
    case ORDER_TARGET_ARMY:
    case ORDER_TARGET_ARMY_CHARIOTS:
    case ORDER_TARGET_ARMY_CHARIOTS_ORDERED:
        switch (letter) {
        case 'T':
            add(out, OP_FORMATION_LAYOUT, 0);
            return true;
        case 'N':
            add(out, OP_FORMATION_LAYOUT, 2);
            return true;
        case 'M':
            add(out, OP_FORMATION_LAYOUT, 3);
            return true;
        case 'L':
            // L and C share layout 1: L works for an army without chariots, C for
            // ORDER_TARGET_ARMY_CHARIOTS. The letter that does not fit is still used up, so C for
            // a plain army does nothing instead of leaving for the city and showing overlay 10.
            if (target == ORDER_TARGET_ARMY)
                add(out, OP_FORMATION_LAYOUT, 1);
            return true;
        case 'C':
            if (target == ORDER_TARGET_ARMY_CHARIOTS)
                add(out, OP_FORMATION_LAYOUT, 1);
            return true;
        case 'R':
            add(out, OP_FORMATION_VARIANT);
            return true;
        case 'F':
            add(out, OP_FORMATION_FORT);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// Calls a button handler as though its button had been clicked. Handlers take no argument and find
// their number in the global button_param1, so it has to be set before the call. With restore the
// former value comes back afterwards; without it the new number stays in place.
void order_button(void (*button)(), int32_t param, bool restore)
{
    int32_t saved = button_param1;
    button_param1 = param;
    button();
    if (restore)
        button_param1 = saved;
}

// An overlay key shows its overlay and forgets the previous one; pressed again it switches the overlay
// off and keeps it as the previous overlay, which the space key brings back.
void overlay_toggle_key(int32_t overlay)
{
    // With overlay 8 showing, its key leaves overlay_id 0 and overlay_id_previous 8. Pressed once
    // more, it gives 8 and 0 again.
    if (overlay_id == overlay) {
        overlay_id_previous = overlay;
        overlay_id = 0;
    } else {
        overlay_id = overlay;
        overlay_id_previous = 0;
    }
    screen_redraw_request = 1;
}

} // namespace

// Builds the list for a virtual key without running it. Text editing keys are added whatever the
// screen is; the screen matters for Home, Return, Delete, the vertical arrows and the digits. A
// key without an entry gives an empty list.
WindowActions window_keydown_actions(int32_t key, const KeyContext &c)
{
    WindowActions out{};
    bool numeric = c.screen == SCREEN_NUMERIC_ENTRY;
    switch (key) {
    case VK_BACK:
        add(out, OP_TEXT_BACKSPACE);
        break;
    case VK_RETURN:
        add(out, numeric ? OP_NUMERIC_OK : OP_TEXT_ENTER);
        break;
    case VK_SHIFT:
        add(out, OP_SHIFT_DOWN);
        break;
    case VK_CONTROL:
        add(out, OP_CTRL_DOWN);
        break;
    case VK_ESCAPE:
        add(out, OP_ESCAPE);
        break;
    case VK_PRIOR:
        add(out, OP_LIST_PAGE, -1);
        break;
    case VK_NEXT:
        add(out, OP_LIST_PAGE, 1);
        break;
    case VK_END:
        add(out, OP_TEXT_END);
        break;
    case VK_HOME:
        add(out, OP_TEXT_HOME);
        // The text cursor action is added on the city screen too, so Home does both there.
        if (c.screen == SCREEN_ID_CITY)
            add(out, OP_VIEW_ROTATE_RESET);
        break;
    case VK_LEFT:
        add(out, OP_TEXT_LEFT);
        // Directions run clockwise in steps of two: 0 up, 2 right, 4 down, 6 left. The nudge and
        // the scroll action use the same numbers, and OP_SCROLL_KEY picks its flag by them.
        add(out, OP_EMPIRE_NUDGE, 6);
        add(out, OP_SCROLL_KEY, 6);
        break;
    case VK_RIGHT:
        add(out, OP_TEXT_RIGHT);
        add(out, OP_EMPIRE_NUDGE, 2);
        add(out, OP_SCROLL_KEY, 2);
        break;
    case VK_UP:
    case VK_DOWN: {
        bool up = key == VK_UP;
        // On a screen with a key list the arrows step through the list instead of nudging an
        // empire object. The scroll flag is set in both cases.
        if (c.list_screen)
            add(out, OP_LIST_STEP, up ? -1 : 1);
        else
            add(out, OP_EMPIRE_NUDGE, up ? 0 : 4);
        add(out, OP_SCROLL_KEY, up ? 0 : 4);
        break;
    }
    case VK_INSERT:
        add(out, OP_TEXT_INSERT);
        break;
    case VK_DELETE:
        add(out, numeric ? OP_NUMERIC_CANCEL : OP_TEXT_DELETE);
        break;
    case VK_F1:
    case VK_F2:
    case VK_F3:
    case VK_F4:
        // Relies on the function key codes being consecutive: F3 gives 2, the third bookmark. Ctrl
        // comes from the context, so the context must be taken after the Ctrl key-down has been
        // run.
        add(out, c.ctrl ? OP_BOOKMARK_STORE : OP_BOOKMARK_GO, key - VK_F1);
        break;
    case VK_F5:
        add(out, OP_WINDOW_FIT);
        break;
    case VK_F6:
        add(out, OP_TOGGLE_FULL_SCREEN);
        break;
    case VK_F7:
    case VK_F8:
    case VK_F9:
        // The modes start at 1, hence the added one: F7 gives 1, F8 gives 2 and F9 gives 3.
        add(out, OP_RESOLUTION, key - VK_F7 + 1);
        break;
    case VK_F12:
        add(out, OP_DEV_FLAG_TOGGLE);
        break;
    default:
        // Digits become actions on the numeric entry screen alone; elsewhere they reach the
        // program through the character table, for example as advisor keys.
        if (!numeric)
            break;
        if (key >= '0' && key <= '9')
            add(out, OP_NUMERIC_DIGIT, key - '0');
        else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
            add(out, OP_NUMERIC_DIGIT, key - VK_NUMPAD0);
        // The letter keys A, G and H share their codes with the keypad's 1, 7 and 8 in this table.
        else if (key == 'A')
            add(out, OP_NUMERIC_DIGIT, 1);
        else if (key == 'G')
            add(out, OP_NUMERIC_DIGIT, 7);
        else if (key == 'H')
            add(out, OP_NUMERIC_DIGIT, 8);
        break;
    }
    return out;
}

// Builds the list for a typed character. The tests run from the most specific to the most general
// and a matching group returns at once, even when the screen lets it add nothing, so the order of
// the blocks decides which meaning wins. For example, T on screen 31 with an army as the target
// sets layout 0 and never reaches overlay 30.
WindowActions window_char_actions(int32_t character, const KeyContext &c)
{
    WindowActions out{};
    char letter = upper_ascii(character);
    // An order letter on an order page or in an armed order mode wins over the city's letters.
    if (c.screen == SCREEN_BUILDING_INFO || c.screen == 31 || c.screen == 32) {
        // Without a matching target the letter falls through to the city's keys. Screens 30 and 73
        // are not asked here, so order letters have no effect on them.
        if (order_letter_actions(letter, c.order_target, out))
            return out;
    }
    if (letter == 'P') {
        if (is_city_or_order_screen(c.screen))
            add(out, OP_PAUSE_TOGGLE);
        return out;
    }
    if (character == '[' || character == ']') {
        // The parameter is the turning direction handed to view_rotate_key: 1 for the opening
        // bracket, 0 for the closing one.
        if (c.screen == SCREEN_ID_CITY)
            add(out, OP_VIEW_ROTATE_KEY, character == '[' ? 1 : 0);
        return out;
    }
    if (character == ' ') {
        // Going back to the city must come before the swap in the list, so that the overlay
        // changes with the city as the current screen.
        if (c.screen == 31 || c.screen == 32 || c.screen == 73)
            add(out, OP_RETURN_TO_CITY);
        if (c.screen == SCREEN_ID_CITY || c.screen == 31 || c.screen == 32 || c.screen == 73)
            add(out, OP_OVERLAY_SWAP);
        return out;
    }
    for (const OverlayKey &k : overlay_keys) {
        if (k.key != letter)
            continue;
        // Screens 18 and 35 accept overlay keys while the tooltip screen is the city. No return
        // action is added for them, so the overlay changes and the panel stays open.
        bool editor_panel = (c.screen == 18 || c.screen == 35) && c.tooltip_screen == SCREEN_ID_CITY;
        // On screen 31 with no order target, 'f' gives two actions: return to the city, then
        // toggle overlay 8.
        if (is_order_screen(c.screen))
            add(out, OP_RETURN_TO_CITY);
        if (is_city_or_order_screen(c.screen) || editor_panel)
            add(out, OP_OVERLAY_TOGGLE, k.overlay);
        return out;
    }
    for (const AdvisorKey &k : advisor_keys) {
        if (k.key != character)
            continue;
        // As with overlays, an order screen is left first, so advisor_key runs with the city as
        // the current screen. Key '4' on screen 73 gives the return and then advisor 6; on the
        // advisor screen it counts only while advisor 6 is open.
        if (is_order_screen(c.screen))
            add(out, OP_RETURN_TO_CITY);
        // On the advisor screen only the key of the open advisor counts: it closes it.
        if (is_city_or_order_screen(c.screen) || (c.screen == SCREEN_ADVISORS && c.advisor == k.advisor))
            add(out, OP_ADVISOR, k.advisor);
        return out;
    }
    if (letter == 'L' && c.screen == SCREEN_ID_CITY)
        add(out, OP_LEGION_NEXT);
    // M holds the construction tile where it is, or lets it follow the mouse again.
    if (letter == 'M' && c.screen == SCREEN_ID_CITY)
        add(out, OP_TILE_LOCK_TOGGLE);
    return out;
}

// Gathers the context from the globals at the moment of the call. Take a new one for each key,
// because running a list can change the screen and the held keys.
KeyContext window_key_context()
{
    KeyContext c{};
    c.screen = current_screen_id;
    c.ctrl = ctrl_held;
    c.tooltip_screen = tooltip_screen_id;
    c.advisor = advisor_current;
    c.order_target = building_info_order_target();
    c.list_screen = screen_has_key_list(current_screen_id);
    return c;
}

// Runs the list from first to last. An op without a case here, OP_NONE included, is passed over.
void window_actions_run(const WindowActions &actions, const KeyContext &c)
{
    for (int32_t i = 0; i < actions.count; i++) {
        const WindowAction &a = actions.action[i];
        switch (a.op) {
        case OP_SHIFT_DOWN:
            shift_held = 1;
            break;
        case OP_CTRL_DOWN:
            ctrl_held = 1;
            break;
        case OP_ESCAPE:
            // The video is stopped before the question, which holds up the rest of the list until
            // it is answered. Yes moves to the exit picture instead of ending the program here;
            // the mouse buttons are cleared after either answer.
            video_stop();
            if (message_box_run(text_get(5, 0), text_get(5, 1), 4) == MESSAGE_BOX_YES) {
                current_screen_id = SCREEN_EXIT_PICTURE;
                screen_redraw_request = 1;
            }
            mouse_buttons = 0;
            break;
        case OP_TEXT_BACKSPACE:
            text_input_backspace();
            break;
        case OP_TEXT_ENTER:
            text_input_delete();
            text_input_enter();
            break;
        case OP_TEXT_END:
            text_input_cursor_end();
            break;
        case OP_TEXT_HOME:
            text_input_cursor_home();
            break;
        case OP_TEXT_LEFT:
            text_input_cursor_left();
            break;
        case OP_TEXT_RIGHT:
            text_input_cursor_right();
            break;
        case OP_TEXT_INSERT:
            text_input_toggle_insert();
            break;
        case OP_TEXT_DELETE:
            text_input_delete();
            break;
        case OP_NUMERIC_OK:
            numeric_entry_ok();
            break;
        case OP_NUMERIC_CANCEL:
            numeric_entry_cancel();
            break;
        case OP_NUMERIC_DIGIT:
            // The digit travels through button_param1 as for a clicked digit button, and the value
            // is left there afterwards.
            button_param1 = a.param;
            numeric_entry_digit();
            break;
        case OP_VIEW_ROTATE_RESET:
            view_rotate_button(0);
            break;
        case OP_EMPIRE_NUDGE:
            empire_editor_nudge_object(a.param, c.ctrl ? 8 : 1);
            break;
        case OP_SCROLL_KEY:
            // The flags are raised here and not lowered; whoever reads them has to handle the
            // release of the key.
            if (a.param == 0)
                scroll_key_up = 1;
            else if (a.param == 2)
                scroll_key_right = 1;
            else if (a.param == 4)
                scroll_key_down = 1;
            else
                scroll_key_left = 1;
            break;
        case OP_LIST_PAGE:
            screen_list_page(c.screen, a.param);
            break;
        case OP_LIST_STEP:
            screen_list_step(c.screen, a.param);
            break;
        case OP_BOOKMARK_STORE:
            view_bookmark_store(a.param);
            break;
        case OP_BOOKMARK_GO:
            view_bookmark_go(a.param);
            break;
        case OP_WINDOW_FIT:
            // Applies to windowed mode with an existing window. The window is set back to the
            // display's size first, and the stored rectangle is refreshed after that so it
            // describes the new window.
            if (!settings_record.full_screen && plat_window_exists()) {
                plat_window_set_mode(display_state.width, display_state.height, false);
                display_window_rect_refresh();
            }
            break;
        case OP_TOGGLE_FULL_SCREEN:
            // The flag marks the time between taking the display down and bringing it up again.
            // The setting is flipped before the restart so that the setting already holds the new
            // mode when the display comes back.
            display_restarting = 1;
            settings_record.full_screen = settings_record.full_screen ? 0 : 1;
            ddraw_end(1);
            ddraw_restart();
            display_restarting = 0;
            screen_redraw_request = 1;
            break;
        case OP_RESOLUTION: {
            display_restarting = 1;
            ddraw_end(1);
            // The order matters: the new resolution is chosen while the display is down, the
            // layouts that depend on it are recomputed, and then the display restarts. The
            // confirmation opens last, once the flag is cleared and there is a display to show it
            // on.
            display_resolution_switch(a.param);
            display_layout_refresh();
            city_warning_layout_reset();
            ddraw_restart();
            display_restarting = 0;
            display_mode_confirm_open();
            screen_redraw_request = 1;
            break;
        }
        case OP_DEV_FLAG_TOGGLE:
            dev_display_flag = dev_display_flag ? 0 : 1;
            break;
        case OP_PAUSE_TOGGLE:
            settings_record.paused = settings_record.paused ? 0 : 1;
            city_warning_layout_reset();
            break;
        case OP_VIEW_ROTATE_KEY:
            view_rotate_key(a.param);
            break;
        case OP_RETURN_TO_CITY:
            current_screen_id = SCREEN_ID_CITY;
            screen_redraw_request = 1;
            break;
        case OP_OVERLAY_SWAP: {
            // Exchanges the two ids, so a second press undoes the first. From overlay 8 with
            // previous 0 it gives none with previous 8, then 8 again.
            int32_t previous = overlay_id_previous;
            overlay_id_previous = overlay_id;
            overlay_id = previous;
            screen_redraw_request = 1;
            break;
        }
        case OP_OVERLAY_TOGGLE:
            overlay_toggle_key(a.param);
            break;
        case OP_ADVISOR:
            advisor_key(a.param);
            break;
        case OP_LEGION_NEXT:
            legion_select_next_key();
            break;
        case OP_TILE_LOCK_TOGGLE:
            construction_tile_locked = construction_tile_locked ? 0 : 1;
            break;
        case OP_TRANSPORT_ORDER:
            // Transport and warship orders put button_param1 back afterwards, so a key press does
            // not disturb the number left by an earlier click.
            order_button(transport_order_button, a.param, true);
            break;
        case OP_TRANSPORT_HOME:
            order_button(transport_return_home_button, a.param, true);
            break;
        case OP_WARSHIP_ORDER:
            order_button(warship_order_button, a.param, true);
            break;
        case OP_WARSHIP_HOME:
            order_button(warship_return_home_button, a.param, true);
            break;
        case OP_FORMATION_LAYOUT:
            // Unlike the transport and warship orders, the layout number stays in button_param1
            // after the call.
            order_button(formation_layout_button, a.param, false);
            break;
        case OP_FORMATION_VARIANT:
            formation_layout_variant_button();
            break;
        case OP_FORMATION_FORT:
            formation_return_to_fort_button();
            break;
        default:
            break;
        }
    }
}
