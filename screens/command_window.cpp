// The Alt keys of the city screen and the command window (screen 85): a typed code, put through the
// same byte scrambling as the stored codes, picks one of 27 developer commands.
#include "screens/command_window.h"

#include "figure/figure_queries.h"
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_input.h"
#include "gfx/ui_buttons.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/mission_start.h"
#include "screens/city_chrome.h"
#include "screens/city_hotkeys.h"
#include "screens/dialogs.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "shell/screenshot.h"
#include "sim/city_warning.h"
#include "sim/gods.h"
#include "sim/mission_goals.h"

#include <array>
#include <cstring>
#include <string>

// Turns a key combination on the city screen into a text window whose typed line can run a
// command. The key handler opens the window, which remembers the screen it came from, and the
// input step then waits for Enter or a click on the button. Enter switches commands on and the
// button switches them off; both then go back to the remembered screen and pass the text through
// matching and running. The on/off state outlives the window, while the typed line is emptied at
// each opening.
uint8_t command_rows_restricted = 1;
uint8_t commands_enabled;
int32_t command_window_hovered;
int32_t command_return_screen = SCREEN_ID_CITY;
uint8_t command_hippo_flag;

namespace
{

constexpr uint8_t SCREEN_COMMAND_WINDOW = 85;
constexpr uint8_t SCREEN_NEW_PLAYER = 54;
constexpr int32_t COMMAND_FIELD = 7;
constexpr int32_t WARNING_COMMANDS_ON = 217;
constexpr int32_t WARNING_COMMANDS_OFF = 218;
constexpr uint16_t HIGHLIGHT = 0xFAC1;
constexpr int32_t MONEY_CEILING = 15000;
constexpr int32_t MONEY_STEP = 1000;
constexpr uint8_t SCRAMBLE_KEY = 0x5A;
// Room for 23 characters and the closing NUL; scrambled() cuts anything longer.
constexpr size_t CODE_SIZE = 24;

using Code = std::array<char, CODE_SIZE>;

// The scrambling step: each byte XORed with the key and with its position, so the stored codes never
// appear as plain text.
constexpr char scramble_byte(char c, size_t i)
{
    // For example, 'a' (0x61) at position 0 becomes 0x3B, and a NUL at position 2 becomes 0x5A ^
    // 14 = 0x54. Matching compares scrambled with scrambled, so nothing is ever turned back.
    return static_cast<char>(static_cast<uint8_t>(c) ^ SCRAMBLE_KEY ^ static_cast<uint8_t>(i * 7));
}

// Every position is scrambled, the unused ones as NULs, so no text can match a longer code.
constexpr Code scrambled(const char *plain)
{
    Code out{};
    bool ended = false;
    for (size_t i = 0; i < CODE_SIZE; i++) {
        // Once the end is found, the short circuit stops plain from being read past its NUL.
        ended = ended || plain[i] == '\0' || i + 1 == CODE_SIZE;
        out[i] = scramble_byte(ended ? '\0' : plain[i], i);
    }
    return out;
}

void no_command() {}

// The god rows start at row 7 and run four to a god, so the table's order carries the meaning. Row
// 13, for example, gives god (13 - 7) / 4 = 1 and event 6 % 4 + 1 = 3. A row inserted before or
// among them shifts every later event.
void command_god_event(int32_t row)
{
    god_event_forced((row - 7) / 4, (row - 7) % 4 + 1);
}

// The handler is given its own row number, which lets one function serve many rows. Rows with
// allowed 0 are passed over in matching while command_rows_restricted is set.
struct CommandRow {
    Code code;
    void (*handler)(int32_t row);
    uint8_t allowed;
};

void run_force_win(int32_t)
{
    command_force_win();
}
void run_add_money(int32_t)
{
    command_add_money();
}
void run_toggle_hippo(int32_t)
{
    command_toggle_hippo_flag();
}
void run_spawn_hippos(int32_t)
{
    command_spawn_hippos();
}
void run_nothing(int32_t)
{
    no_command();
}

// clang-format off
constexpr CommandRow command_table[COMMAND_ROWS] = {
    {scrambled("ankh of victory"), run_force_win, 1},
    {scrambled("gold of nubia"), run_add_money, 1},
    {scrambled("restless hippos"), run_toggle_hippo, 1},
    {scrambled("river horses"), run_spawn_hippos, 1},
    {scrambled("walkers one"), run_nothing, 0},
    {scrambled("walkers two"), run_nothing, 0},
    {scrambled("nothing at all"), run_nothing, 0},
    {scrambled("osiris great gift"), command_god_event, 1}, {scrambled("osiris small gift"), command_god_event, 1},
    {scrambled("osiris great wrath"), command_god_event, 1}, {scrambled("osiris small wrath"), command_god_event, 1},
    {scrambled("ra great gift"), command_god_event, 1}, {scrambled("ra small gift"), command_god_event, 1},
    {scrambled("ra great wrath"), command_god_event, 1}, {scrambled("ra small wrath"), command_god_event, 1},
    {scrambled("ptah great gift"), command_god_event, 1}, {scrambled("ptah small gift"), command_god_event, 1},
    {scrambled("ptah great wrath"), command_god_event, 1}, {scrambled("ptah small wrath"), command_god_event, 1},
    {scrambled("seth great gift"), command_god_event, 1}, {scrambled("seth small gift"), command_god_event, 1},
    {scrambled("seth great wrath"), command_god_event, 1}, {scrambled("seth small wrath"), command_god_event, 1},
    {scrambled("bast great gift"), command_god_event, 1}, {scrambled("bast small gift"), command_god_event, 1},
    {scrambled("bast great wrath"), command_god_event, 1}, {scrambled("bast small wrath"), command_god_event, 1},
};
// clang-format on

int32_t ox()
{
    return (display_state.width - 640) / 2;
}

int32_t oy()
{
    return (display_state.height - 480) / 2;
}

GenericButton command_window_button[1] = {
    {50, 246, 200, 276, command_window_cancel, button_none, GENERIC_PRESS_EITHER, 0, 0},
};

// The field is set up over the command line at every mission start; before the first one it is set up
// here the same way.
void field_define()
{
    text_input_define(COMMAND_FIELD, command_text, sizeof command_text - 1, 280, 0,
                      font_id(FONT_GROUP_SMALL));
}

// Back to the screen the window was opened from, then the typed text is matched and run.
void leave_and_run()
{
    // The screen changes first because a command may depend on it: command_spawn_hippos does
    // nothing unless the city screen is current.
    screen_change(command_return_screen);
    command_run(command_match(command_text));
}

} // namespace

bool city_alt_key_command(int32_t message, int32_t key)
{
    if (current_screen_id != SCREEN_ID_CITY)
        return false;
    if (message == PLAT_MSG_SYSKEYDOWN) {
        // The screenshot keys do not return true; they fall through to the Ctrl+Alt test below.
        if (key == '1')
            screenshot_write_bmp("shot1.bmp");
        else if (key == '2')
            screenshot_write_bmp("shot2.bmp");
    }
    if (message != PLAT_MSG_KEYDOWN && message != PLAT_MSG_SYSKEYDOWN)
        return false;
    if (!plat_key_held(VK_CONTROL) || !plat_key_held(VK_MENU))
        return false;
    if (key == 'C' || key == 'c') {
        command_window_open();
        return true;
    }
    if (key == 'F' || key == 'f') {
        // The profile's file name is built from the player's name, so with an empty name nothing
        // is marked or written, though the key still counts as taken.
        if (settings_record.player_name[0] != '\0' && current_screen_id != SCREEN_NEW_PLAYER) {
            campaign_mark_all_won(campaign_record);
            const std::string path = std::string("save\\") + settings_record.player_name + ".dat";
            campaign_profile_write(campaign_record, path.c_str());
        }
        return true;
    }
    return false;
}

void command_window_open()
{
    // An Enter left over from before, such as one pressed in the frame the button was clicked,
    // would otherwise submit the empty line at once.
    text_input.enter_pressed = 0;
    if (text_input_fields[COMMAND_FIELD].buffer != command_text)
        field_define();
    command_text[0] = '\0';
    command_return_screen = current_screen_id;
    screen_change(SCREEN_COMMAND_WINDOW);
}

void command_window_draw()
{
    const int32_t x = ox();
    const int32_t y = oy();
    const bool hovered = command_window_hovered != 0;
    panel_draw(x + 10, y + 160, 24, 8);
    // The frame covers the same rectangle as command_window_button, which stores right and bottom
    // edges: 50 + 150 = 200 and 246 + 30 = 276. Move both together.
    layout_button_frame_draw(x + 50, y + 246, 150, 30, hovered ? 1 : 0, x, y);
    layout_text_draw(191, 1, x + 55, y + 256, font_id(FONT_GROUP_BODY), hovered ? HIGHLIGHT : 0, x, y);
    inset_box_draw(x + 42, y + 208, 20, 2);
    text_draw_counters_reset();
    text_draw(command_text, x + 58, y + 216, font_id(FONT_GROUP_NEUTRAL), 0);
    text_input_cursor_draw(x + 58, y + 217, 0xFFFF);
}

void command_window_input()
{
    if (text_input_fields[COMMAND_FIELD].buffer != command_text)
        field_define();
    text_input_select(COMMAND_FIELD);
    command_window_hovered = generic_button_at(ox(), oy(), command_window_button, 1);
    if (generic_buttons_handle_mouse(ox(), oy(), command_window_button, 1))
        return;
    if (!text_input.enter_pressed)
        return;
    text_input.enter_pressed = 0;
    // The notice appears on the change from off to on, not at every Enter.
    if (!commands_enabled)
        city_warning_show(WARNING_COMMANDS_ON);
    // Must be set before leave_and_run, since command_match refuses all text while commands are
    // off. The first Enter therefore both enables commands and runs its own code.
    commands_enabled = 1;
    leave_and_run();
}

void command_window_cancel()
{
    if (commands_enabled)
        city_warning_show(WARNING_COMMANDS_OFF);
    // With commands off, command_match returns -1, so leave_and_run just restores the screen and
    // the typed text has no effect.
    commands_enabled = 0;
    leave_and_run();
}

// Returns the matching row, -1 when commands are off or there is no text, and COMMAND_ROWS when no
// code fits. command_run rejects both of the latter values.
int32_t command_match(const char *text)
{
    if (!commands_enabled || !text)
        return -1;
    // Text of 24 characters or more is turned away here, because scrambled() would cut it to 23
    // and compare just the beginning.
    if (strnlen(text, COMMAND_TEXT_SIZE - 1) >= CODE_SIZE)
        return COMMAND_ROWS;
    const Code typed = scrambled(text);
    for (int32_t row = 0; row < COMMAND_ROWS; row++) {
        const CommandRow &r = command_table[row];
        if (command_rows_restricted && !r.allowed)
            continue;
        if (r.code == typed)
            return row;
    }
    return COMMAND_ROWS;
}

bool command_run(int32_t row)
{
    if (row < 0 || row >= COMMAND_ROWS)
        return false;
    // Counted for each row that runs, before its handler, even if the handler then changes
    // nothing.
    city_current().cheat_penalty++;
    command_table[row].handler(row);
    return true;
}

void command_force_win()
{
    mission_force_win = 1;
    high_score_unranked = 1;
}

// The ceiling is tested before adding, so a treasury of 14999 still rises to 15999. The penalty
// grows by the same 1000, on top of the 1 from command_run; at 15000 or more just that 1 is
// charged.
void command_add_money()
{
    CityRecord &city = city_current();
    if (city.treasury >= MONEY_CEILING)
        return;
    city.treasury += MONEY_STEP;
    city.cheat_penalty += MONEY_STEP;
}

void command_toggle_hippo_flag()
{
    command_hippo_flag = command_hippo_flag ? 0 : 1;
}

void command_spawn_hippos()
{
    if (current_screen_id != SCREEN_ID_CITY)
        return;
    // The herd is placed from the map view's cursor offset, so the mouse position on the map
    // matters when the command runs.
    figure_hippo_herd_create(map_view_record.cursor_grid_offset);
}
