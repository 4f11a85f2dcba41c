// The whole program on a demo map, driven by mouse messages through the real message loop: each dialog of
// the menu bar opened from its menu, looked at and left again (the menu an entry closes must not stay drawn
// behind the dialog it opened); games saved, deleted and loaded from the File menu; the saved-game dialog's
// hint with words too wide for its room. MERVASK_TEST_SHOTS=FOLDER keeps a picture of each step looked at.
#include "app/app_main.h"
#include "app/settings.h"
#include "app/window.h"
#include "cityview/view_hotkeys.h"
#include "core/file_io.h"
#include "gfx/menu_bar.h"
#include "gfx/text_lookup.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "scenario/player_profiles.h"
#include "screens/city_chrome.h"
#include "screens/dialogs.h"
#include "screens/file_dialog.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/screen_dispatch.h"
#include "tests/support/app_script.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_maps.h"
#include "tools/demo_text_files.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

struct Point {
    int32_t x;
    int32_t y;
};

struct Rect {
    int32_t x, y, w, h;
    bool holds(int32_t px, int32_t py) const
    {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

using Step = std::function<bool()>;

// One dialog of the menu bar: the menu and entry that open it, the screen it is, and the panel it draws.
struct DialogCase {
    const char *name;
    int32_t menu;
    int32_t entry;
    int32_t screen;
    std::function<Rect()> panel;
    // The button that leaves the dialog; a right click where there is none.
    std::function<Point()> leave = nullptr;
};

struct DialogsRun {
    std::vector<Step> steps;
    size_t next = 0;
    int32_t frames_on_step = 0;
    std::string prefix;
    int32_t menu = 0;
    Rect dropdown{};
    bool title_seen_open = false;
    std::vector<uint16_t> menu_pixels; // the open menu's rectangle as it was drawn
    std::vector<std::string> seen;
};
DialogsRun run;

int32_t ox()
{
    return (display_state.width - 640) / 2;
}

int32_t oy()
{
    return (display_state.height - 480) / 2;
}

uint16_t pixel(int32_t x, int32_t y)
{
    return display_state.pixels[y * (display_state.pitch / 2) + x];
}

Point menu_title(int32_t i)
{
    return {menu_bar_game[i].x_start + 4, 10};
}

Point menu_item(int32_t menu, int32_t item)
{
    return {menu_bar_game[menu].x_start + 20, 6 + menu_bar_game[menu].items[item].y_offset + 30 + 6};
}

void post_move(Point p)
{
    post_mouse(PLAT_MSG_MOUSEMOVE, p.x, p.y);
}

// A click rests the pointer on the control, then holds the button down for two frames.
void click(std::vector<Step> &s, const std::function<Point()> &where)
{
    s.push_back([where] {
        post_move(where());
        return true;
    });
    s.push_back([] { return true; });
    s.push_back([where] {
        const Point p = where();
        post_move(p);
        post_mouse(PLAT_MSG_LBUTTONDOWN, p.x, p.y);
        return true;
    });
    s.push_back([] { return true; });
    s.push_back([where] {
        const Point p = where();
        post_mouse(PLAT_MSG_LBUTTONUP, p.x, p.y);
        return true;
    });
}

void right_click(std::vector<Step> &s, const std::function<Point()> &where)
{
    s.push_back([where] {
        const Point p = where();
        post_mouse(PLAT_MSG_RBUTTONDOWN, p.x, p.y);
        return true;
    });
    s.push_back([where] {
        const Point p = where();
        post_mouse(PLAT_MSG_RBUTTONUP, p.x, p.y);
        return true;
    });
}

void wait_for(std::vector<Step> &s, const std::function<bool()> &condition)
{
    s.push_back(condition);
}

void picture(std::vector<Step> &s, const std::string &name)
{
    s.push_back([name] {
        shot((run.prefix + name).c_str());
        return true;
    });
}

// Pixels of the open menu's title drawn in the open menu's colour.
int32_t title_open_pixels()
{
    const MenuBarEntry &e = menu_bar_game[run.menu];
    int32_t count = 0;
    for (int32_t y = e.y; y < e.y + 12; y++)
        for (int32_t x = e.x_start; x < e.x_end; x++)
            count += pixel(x, y) == MENU_COLOUR_OPEN ? 1 : 0;
    return count;
}

// The open menu's rectangle: its panel from below the bar, as wide and as high as the drop-down draws it.
Rect dropdown_rect(int32_t menu)
{
    const MenuBarEntry &e = menu_bar_game[menu];
    const int32_t rows = (MENU_ITEM_SPACING * e.item_count + 20) / 16;
    return {e.x_start, e.y + 18, menu_width_by_index(menu) * 16, rows * 16};
}

// Whether any of the open menu stays on the screen: a row of its rectangle (the part outside the dialog's
// panel) that is still the row the menu drew, or its title still in the open menu's colour.
bool menu_left_behind(const Rect &panel)
{
    const Rect &r = run.dropdown;
    for (int32_t y = r.y; y < r.y + r.h; y++) {
        int32_t same = 0;
        int32_t counted = 0;
        for (int32_t x = r.x; x < r.x + r.w; x++) {
            if (panel.holds(x, y))
                continue;
            counted++;
            if (pixel(x, y) == run.menu_pixels[(y - r.y) * r.w + (x - r.x)])
                same++;
        }
        if (counted > 16 && same * 10 >= counted * 9)
            return true;
    }
    return title_open_pixels() > 0;
}

// The file dialog's red right-click hint ends 4 pixels or more before its first button and above the
// panel's lower edge; its red is looked for from the list's left edge to the buttons' right edge, from the
// hint's first row to the screen's foot.
bool hint_clear_of_buttons()
{
    const uint16_t red = 0xF800;
    int32_t right = -1;
    int32_t bottom = -1;
    for (int32_t y = oy() + 338; y < oy() + 480; y++)
        for (int32_t x = ox() + 144; x < ox() + 426; x++)
            if (pixel(x, y) == red) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return right >= 0 && right < ox() + 344 - 4 && bottom < oy() + 40 + 21 * 16;
}

// The message dialog's panel: where it drew it, as large as its template (6 blocks at least).
Rect message_rect()
{
    const MessageTemplate *m = message_template_get(message_dialog.message);
    const int32_t w = m ? std::max<int32_t>(m->width_blocks, 6) : 6;
    const int32_t h = m ? std::max<int32_t>(m->height_blocks, 6) : 6;
    return {message_dialog.x, message_dialog.y, w * 16, h * 16};
}

// A panel at (x, y) from the dialog origin, w by h blocks.
std::function<Rect()> panel_at(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return [=] { return Rect{ox() + x, oy() + y, w * 16, h * 16}; };
}

std::vector<DialogCase> dialog_cases()
{
    // The difficulty dialog is left by its OK button, under the difficulty's name.
    const auto difficulty_ok = [] { return Point{ox() + 240, oy() + 218}; };
    return {
        {"display_options", 1, 0, 10, panel_at(96, 80, 18, 12)},
        {"sound_options", 1, 1, 11, panel_at(48, 80, 24, 18)},
        {"speed_options", 1, 2, 12, panel_at(96, 80, 18, 14)},
        {"difficulty", 1, 4, 69, panel_at(48, 80, 24, 12), difficulty_ok},
        {"save_dialog", 0, 3, 13, panel_at(128, 40, 24, 21)},
        {"load_dialog", 0, 2, 13, panel_at(128, 40, 24, 21)},
        {"delete_dialog", 0, 4, 13, panel_at(128, 40, 24, 21)},
        {"help_index", 2, 0, 5, message_rect},
        {"about", 2, 4, 5, message_rect},
        {"labour_advisor", 3, 0, 7, [] { return Rect{}; }},
    };
}

// The title picture, the main menu, the new-game list and the first demo map's city.
void reach_the_city(std::vector<Step> &s)
{
    wait_for(s, [] { return current_screen_id == 60; });
    click(s, [] { return Point{320, 240}; });
    wait_for(s, [] { return current_screen_id == 0; });
    s.push_back([] {
        new_game_campaign_mode = 0;
        new_game_list_fill();
        current_screen_id = 61;
        screen_redraw_request = 1;
        return true;
    });
    wait_for(s, [] { return current_screen_id == 61 && ++run.frames_on_step > 2; });
    s.push_back([] {
        for (int32_t row = 0; row < new_game_scenario_list.count; row++)
            if (std::string(demo_maps[0].name) == scenario_list_name(row)) {
                button_param1 = row;
                new_game_row_select();
            }
        new_game_start();
        settings_record.tooltip_level = 0;
        settings_record.message_flash_always = 1;
        return true;
    });
    wait_for(s, [] { return current_screen_id == 1 && ++run.frames_on_step > 4; });
}

std::vector<Step> script(const std::vector<DialogCase> &cases)
{
    std::vector<Step> s;
    reach_the_city(s);
    for (const DialogCase &c : cases) {
        click(s, [c] { return menu_title(c.menu); });
        s.push_back([c] {
            post_move(menu_item(c.menu, c.entry));
            return true;
        });
        wait_for(s, [] { return ++run.frames_on_step > 2; });
        s.push_back([c] {
            run.menu = c.menu;
            run.title_seen_open = title_open_pixels() > 0;
            run.dropdown = dropdown_rect(c.menu);
            run.menu_pixels.clear();
            for (int32_t y = run.dropdown.y; y < run.dropdown.y + run.dropdown.h; y++)
                for (int32_t x = run.dropdown.x; x < run.dropdown.x + run.dropdown.w; x++)
                    run.menu_pixels.push_back(pixel(x, y));
            return true;
        });
        picture(s, std::string(c.name) + "_menu");
        click(s, [c] { return menu_item(c.menu, c.entry); });
        // The pointer leaves the dialog's buttons alone while it is looked at.
        s.push_back([] {
            post_move({ox() + 4, oy() + 470});
            return true;
        });
        wait_for(s, [c] { return current_screen_id == c.screen && ++run.frames_on_step > 3; });
        picture(s, c.name);
        s.push_back([c] {
            const bool left = !run.title_seen_open || menu_left_behind(c.panel());
            run.seen.push_back(std::string(c.name) + (left ? " shows the menu behind it" : " alone"));
            if (c.screen == SCREEN_FILE_DIALOG)
                run.seen.push_back(std::string(c.name) +
                                   (hint_clear_of_buttons() ? " hint clear" : " hint touches"));
            return true;
        });
        if (c.leave)
            click(s, c.leave);
        else
            right_click(s, [] { return Point{ox() + 4, oy() + 470}; });
        wait_for(s, [] { return current_screen_id == 1 && ++run.frames_on_step > 2; });
    }
    return s;
}

// Chooses an entry of the menu bar: a click on the menu's title, then one on the entry.
void menu_choose(std::vector<Step> &s, int32_t menu, int32_t entry)
{
    click(s, [menu] { return menu_title(menu); });
    click(s, [menu, entry] { return menu_item(menu, entry); });
}

Point file_dialog_row(int32_t row)
{
    return {ox() + 200, oy() + 128 + 16 * row + 8};
}

Point file_dialog_ok()
{
    return {ox() + 392 + 17, oy() + 335 + 17};
}

// What the file dialog shows: its screen, its rows and its title's not-found state.
std::string file_dialog_note()
{
    std::string out = "screen " + std::to_string(current_screen_id) + ":";
    for (int32_t i = 0; i < file_list.count; i++)
        out += std::string(" ") + file_list.name(i);
    if (file_not_found_countdown > 0)
        out += " (not found)";
    return out + ", box \"" + file_dialog_game_name + "\"";
}

void note_file_dialog(std::vector<Step> &s)
{
    s.push_back([] {
        run.seen.push_back(file_dialog_note());
        return true;
    });
}

void wait_for_screen(std::vector<Step> &s, int32_t screen)
{
    wait_for(s, [screen] { return current_screen_id == screen && ++run.frames_on_step > 2; });
}

// Two games saved from the File menu, the first deleted from it, then the load list opened and its first
// row loaded.
std::vector<Step> save_delete_load_script()
{
    std::vector<Step> s;
    reach_the_city(s);
    // The player's folder, which the player list makes for a player it makes.
    s.push_back([] {
        std::string folder = player_save_dir_path();
        std::replace(folder.begin(), folder.end(), '\\', '/');
        std::filesystem::create_directories(folder);
        return true;
    });
    menu_choose(s, 0, 3);
    wait_for_screen(s, 13);
    click(s, file_dialog_ok);
    wait_for_screen(s, 1);
    menu_choose(s, 0, 3);
    wait_for_screen(s, 13);
    s.push_back([] {
        plat_post_message(PlatMessage{PLAT_MSG_CHAR, '2', 0, 0, 0});
        return true;
    });
    wait_for(s, [] { return ++run.frames_on_step > 2; });
    click(s, file_dialog_ok);
    wait_for_screen(s, 1);
    menu_choose(s, 0, 4);
    wait_for_screen(s, 13);
    note_file_dialog(s);
    click(s, [] { return file_dialog_row(0); });
    click(s, file_dialog_ok);
    wait_for(s, [] { return ++run.frames_on_step > 2; });
    note_file_dialog(s);
    picture(s, "after_delete");
    right_click(s, [] { return Point{ox() + 4, oy() + 470}; });
    wait_for_screen(s, 1);
    menu_choose(s, 0, 2);
    wait_for_screen(s, 13);
    note_file_dialog(s);
    picture(s, "load_after_delete");
    click(s, [] { return file_dialog_row(0); });
    click(s, file_dialog_ok);
    wait_for(s, [] { return ++run.frames_on_step > 2; });
    s.push_back([] {
        run.seen.push_back("screen " + std::to_string(current_screen_id) + " game " + last_game_name);
        return true;
    });
    return s;
}

// The save dialog opened from the File menu, its hint looked at.
std::vector<Step> save_dialog_hint_script()
{
    std::vector<Step> s;
    reach_the_city(s);
    menu_choose(s, 0, 3);
    wait_for_screen(s, SCREEN_FILE_DIALOG);
    picture(s, "long_hint");
    s.push_back([] {
        run.seen.push_back(hint_clear_of_buttons() ? "hint clear" : "hint touches");
        return true;
    });
    return s;
}

void run_step()
{
    plat_clock_advance(100);
    view_scrolling = 0;
    if (run.next >= run.steps.size())
        return;
    if (run.steps[run.next]()) {
        run.next++;
        run.frames_on_step = 0;
    }
}

class DialogsRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        SettingsRecord s{};
        settings_record_defaults(s);
        s.resolution_mode = 3;
        s.confirmed_resolution_mode = 3;
        s.full_screen = 0;
        ASSERT_EQ(file_write_all("Mervask.inf", &s, sizeof s), 1);
    }
    void TearDown() override
    {
        app_frame_hook = nullptr;
        view_scrolling = 0;
        current_screen_id = 0;
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

// A menu entry that opens a dialog closed its menu: the dialog is drawn over the city, not over the menu.
TEST_F(DialogsRunTest, ADialogOpenedFromAMenuIsNotDrawnOverThatMenu)
{
    const std::vector<DialogCase> cases = dialog_cases();
    run = DialogsRun{};
    run.prefix = "dialogs_";
    run.steps = script(cases);
    app_frame_hook = run_step;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(900), 0);
    plat_clock_manual(false);
    ASSERT_EQ(run.next, run.steps.size()) << "the script ran to its end";
    std::vector<std::string> expected;
    for (const DialogCase &c : cases) {
        expected.push_back(std::string(c.name) + " alone");
        if (c.screen == SCREEN_FILE_DIALOG)
            expected.push_back(std::string(c.name) + " hint clear");
    }
    EXPECT_EQ(run.seen, expected);
}

} // namespace

namespace
{

// A deleted game's name stayed in the dialog's name box, which the load dialog shares: the load dialog
// opened next offered it there and its OK answered "No such game". The delete empties the box with the
// list; the load dialog offers only the games on disk, and its first row loads.
TEST_F(DialogsRunTest, AGameDeletedFromTheFileMenuIsNoLongerOffered)
{
    run = DialogsRun{};
    run.prefix = "files_";
    run.steps = save_delete_load_script();
    app_frame_hook = run_step;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(1200), 0);
    plat_clock_manual(false);
    ASSERT_EQ(run.next, run.steps.size()) << "the script ran to its end";
    const std::vector<std::string> expected = {
        "screen 13: Savegame Savegame2, box \"Savegame2\"",
        "screen 13: Savegame2, box \"\"",
        "screen 13: Savegame2, box \"\"",
        "screen 1 game Savegame2",
    };
    EXPECT_EQ(run.seen, expected);
}

} // namespace

namespace
{

// The save dialog's hint was drawn on one line from its place, whatever its width: a text wider than the
// room left of the OK and cancel buttons ran into them. Such a text is wrapped in that room.
TEST_F(DialogsRunTest, AHintTooWideForItsRoomIsWrappedLeftOfTheButtons)
{
    std::vector<std::vector<std::string>> groups = demo_text_groups();
    demo_text_set(groups, 43, 5,
                  "A right click anywhere on this dialog closes it and keeps everything as it was");
    const std::vector<uint8_t> text = demo_text_file_build(groups);
    ASSERT_EQ(file_write_all("Mervask_Text.eng", text.data(), static_cast<int32_t>(text.size())), 1);
    run = DialogsRun{};
    run.prefix = "hint_";
    run.steps = save_dialog_hint_script();
    app_frame_hook = run_step;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(600), 0);
    plat_clock_manual(false);
    ASSERT_EQ(run.next, run.steps.size()) << "the script ran to its end";
    EXPECT_EQ(run.seen, std::vector<std::string>{"hint clear"});
}

} // namespace
