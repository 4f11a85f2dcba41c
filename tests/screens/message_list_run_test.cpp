// The city's message list and its messages in the whole program on a demo map, driven by mouse messages
// through the real message loop: the side panel's messages button opens the list, a click on each row's
// subject text (its top, middle and bottom glyph lines) opens that row's message, and the message closed
// again leaves the city beside the list as it was; a right click on a row deletes that row and nothing
// more; a fire and a collapse, opened as a pop-up and from the list, show their date line and the go-to
// button that leads to their place. MERVASK_TEST_SHOTS=FOLDER keeps the list (message_list.bmp), the list
// with the mouse on the top of the third subject (message_list_hovered.bmp), the list after the messages
// were read (message_list_read.bmp) and after a right click on a row (message_list_after_right_click.bmp),
// and the fire and collapse messages (fire_message.bmp, collapse_message.bmp).
#include "app/app_main.h"
#include "cityview/city_view.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "screens/city_chrome.h"
#include "screens/city_message_list.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "sim/city_message.h"
#include "sim/fire.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/new_game_script.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int32_t MESSAGE_DIALOG_SCREEN = 5;
// Messages with words in the demo message file, posted oldest first (the list shows the newest first):
// news, two about a place (a brighter icon) and a lesson (kept when the read ones are deleted).
constexpr int32_t message_types[] = {101, 102, 111, 103, 112, 104, 246};
constexpr int32_t MESSAGES = static_cast<int32_t>(std::size(message_types));
constexpr uint16_t TEXT_COLOUR = 0;

struct Point {
    int32_t x;
    int32_t y;
};

// A subject line as drawn: the text's top and bottom pixel rows and a column where the text has a pixel on
// each of its top, middle and bottom rows.
struct TextLine {
    int32_t top = 0;
    int32_t bottom = 0;
    Point at_top{}, at_middle{}, at_bottom{};
};

using Step = std::function<bool()>;

struct ListRun {
    NewGameScript start;
    std::vector<Step> steps;
    size_t next = 0;
    std::vector<uint16_t> list_shown; // the back buffer once the list is drawn
    std::vector<TextLine> lines;
    std::vector<std::string> opened; // per click: the row clicked, where, and the message that opened
    int32_t dialogs_beside_the_list = 0;
    std::vector<std::string> left_behind; // per closed message: pixels beside the list that changed
    bool done = false;
    std::function<void()> script;
};
ListRun run;

uint16_t pixel(int32_t x, int32_t y)
{
    return display_state.pixels[static_cast<ptrdiff_t>(y) * (display_state.pitch / 2) + x];
}

std::vector<uint16_t> back_buffer()
{
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < display_state.height; y++)
        for (int32_t x = 0; x < display_state.width; x++)
            out.push_back(pixel(x, y));
    return out;
}

int32_t box_x()
{
    return (display_state.width - 640) / 2 + MESSAGE_LIST_BOX_DX;
}

int32_t box_y()
{
    return (display_state.height - 480) / 2 + MESSAGE_LIST_BOX_DY;
}

// The list window: 30 x 22 blocks of 16 pixels.
bool in_list_window(int32_t x, int32_t y)
{
    const int32_t wx = (display_state.width - 640) / 2;
    const int32_t wy = (display_state.height - 480) / 2 + MESSAGE_LIST_WINDOW_DY;
    return x >= wx && x < wx + 30 * 16 && y >= wy && y < wy + 22 * 16;
}

// Pixels outside the list window that differ from the list as first shown.
int32_t changed_beside_the_list()
{
    int32_t n = 0;
    for (int32_t y = 0; y < display_state.height; y++)
        for (int32_t x = 0; x < display_state.width; x++)
            if (!in_list_window(x, y) &&
                pixel(x, y) != run.list_shown[static_cast<size_t>(y) * display_state.width + x])
                n++;
    return n;
}

// The subject column's text lines, top to bottom, found from the drawn pixels: runs of pixel rows that hold
// the text colour.
std::vector<TextLine> subject_lines()
{
    const int32_t x1 = box_x() + 200;
    const int32_t x2 = box_x() + 400;
    auto first_text_x = [&](int32_t y) {
        for (int32_t x = x1; x < x2; x++)
            if (pixel(x, y) == TEXT_COLOUR)
                return x;
        return -1;
    };
    std::vector<TextLine> lines;
    int32_t top = -1;
    for (int32_t y = box_y() - 12; y <= box_y() + 13 * 16; y++) {
        const bool text = first_text_x(y) >= 0;
        if (text && top < 0)
            top = y;
        if (!text && top >= 0) {
            TextLine l;
            l.top = top;
            l.bottom = y - 1;
            const int32_t middle = (l.top + l.bottom) / 2;
            l.at_top = {first_text_x(l.top), l.top};
            l.at_bottom = {first_text_x(l.bottom), l.bottom};
            l.at_middle = {first_text_x(middle) >= 0 ? first_text_x(middle) : l.at_top.x, middle};
            lines.push_back(l);
            top = -1;
        }
    }
    return lines;
}

void mouse(int32_t type, Point p, int32_t button = 1)
{
    city_mouse_input(type, button, p.x, p.y);
}

void step(Step s)
{
    run.steps.push_back(std::move(s));
}

void frames(int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        step([] { return true; });
}

// A left click holds the button down for two frames.
void click(const std::function<Point()> &where)
{
    auto at = std::make_shared<Point>();
    step([at, where] {
        *at = where();
        mouse(PLAT_TEST_MOUSE_MOVE, *at);
        mouse(PLAT_TEST_MOUSE_DOWN, *at);
        return true;
    });
    frames(2);
    step([at] {
        mouse(PLAT_TEST_MOUSE_UP, *at);
        return true;
    });
}

void wait_screen(int32_t screen)
{
    step([screen] { return current_screen_id == screen; });
    frames(2);
}

// Clicks a point of the subject line of row k, then notes what opened and closes it again with a right
// click on the city beside the message.
void open_row(int32_t row, Point TextLine::*where, const char *name)
{
    click([row, where] { return run.lines[static_cast<size_t>(row)].*where; });
    frames(2);
    step([row, name] {
        const int32_t record = city_message_scroll + row;
        std::string note = "row " + std::to_string(row) + " (" + name + "): ";
        if (current_screen_id != MESSAGE_DIALOG_SCREEN) {
            note += "no message opened";
        } else {
            const int32_t expected = city_message_array[record].type;
            note += message_dialog.message == expected ? "its own message"
                                                       : "message " + std::to_string(message_dialog.message) +
                                                             ", row's is " + std::to_string(expected);
            if (changed_beside_the_list() > 0)
                run.dialogs_beside_the_list++;
        }
        run.opened.push_back(note);
        return true;
    });
    step([] {
        if (current_screen_id == MESSAGE_DIALOG_SCREEN)
            mouse(PLAT_TEST_MOUSE_DOWN, Point{100, display_state.height - 40}, 3);
        return true;
    });
    step([] {
        if (current_screen_id == MESSAGE_DIALOG_SCREEN)
            mouse(PLAT_TEST_MOUSE_UP, Point{100, display_state.height - 40}, 3);
        return true;
    });
    wait_screen(SCREEN_MESSAGE_LIST);
    step([row, name] {
        const int32_t changed = changed_beside_the_list();
        if (changed > 0)
            run.left_behind.push_back("after row " + std::to_string(row) + " (" + name +
                                      "): " + std::to_string(changed) + " pixels");
        return true;
    });
}

void script()
{
    // The city, paused over a dry corner of the map, where nothing on screen moves by itself.
    step([] {
        settings_record.paused = 1;
        current_screen_id = 1;
        map_view_record.camera_x = 0;
        map_view_record.camera_y = 0;
        camera_clamp();
        city_message_clear_all();
        for (int32_t type : message_types)
            city_message_post(type, 0, 0, nullptr);
        screen_redraw_request = 1;
        return true;
    });
    frames(30);
    click([] { return Point{side_panel_x + 46 + 19, 30 + 404 + 22}; });
    wait_screen(SCREEN_MESSAGE_LIST);
    step([] {
        // Off the rows, so that none is drawn hovered.
        mouse(PLAT_TEST_MOUSE_MOVE, Point{box_x() + 100, box_y() + 230});
        return true;
    });
    frames(3);
    step([] {
        shot("message_list");
        run.list_shown = back_buffer();
        run.lines = subject_lines();
        return true;
    });
    // The mouse on the top of the third subject: that row is drawn hovered.
    step([] {
        mouse(PLAT_TEST_MOUSE_MOVE, run.lines[2].at_top);
        return true;
    });
    frames(3);
    step([] {
        shot("message_list_hovered");
        return true;
    });
    for (int32_t row = 0; row < MESSAGES; row++) {
        open_row(row, &TextLine::at_middle, "middle");
        open_row(row, &TextLine::at_top, "top");
        open_row(row, &TextLine::at_bottom, "bottom");
    }
    step([] {
        mouse(PLAT_TEST_MOUSE_MOVE, Point{box_x() + 100, box_y() + 230});
        return true;
    });
    frames(3);
    step([] {
        shot("message_list_read");
        run.done = true;
        PlatMessage close{};
        close.type = PLAT_MSG_CLOSE;
        plat_post_message(close);
        return true;
    });
}

void list_run_frame()
{
    if (run.next == 0 && run.steps.empty()) {
        if (!new_game_script_step(run.start, "River Bend"))
            return;
        run.script();
    }
    if (run.next < run.steps.size() && run.steps[run.next]())
        run.next++;
}

class MessageListRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
    }
};

// A row's subject was drawn from the row's y, 3 pixels above it, while its click band started 4 pixels
// below: a click on the upper half of a subject opened the row above it (or nothing on the first row), and
// the first subject stood above the list's box. And the list drew no city behind its window, so a message
// opened from it and closed left its lower part drawn beside the list.
TEST_F(MessageListRunTest, AClickOnEachRowsSubjectOpensThatRowsMessage)
{
    run = ListRun{};
    run.script = script;
    app_frame_hook = list_run_frame;
    EXPECT_EQ(app_main(20000), 0);
    app_frame_hook = nullptr;
    ASSERT_TRUE(run.done) << "stopped at step " << run.next << " of " << run.steps.size();

    ASSERT_EQ(run.lines.size(), static_cast<size_t>(MESSAGES)) << "one subject line per message";
    EXPECT_GE(run.lines[0].top, box_y()) << "the first subject inside the list's box";
    ASSERT_EQ(run.opened.size(), static_cast<size_t>(3 * MESSAGES));
    for (const std::string &note : run.opened)
        EXPECT_NE(note.find("its own message"), std::string::npos) << note;
    EXPECT_GT(run.dialogs_beside_the_list, 0) << "some message was drawn beyond the list's window";
    for (const std::string &note : run.left_behind)
        ADD_FAILURE() << "the closed message left its picture beside the list " << note;
}

// ---- a right click on a row, and the messages of a place ---------------------------------------------

struct Tile {
    int32_t x;
    int32_t y;
};

// What a shown message looks like where a city message has its date line and its go-to button: the pixels
// that drawing the month name and the go-to picture there once more changes (none when they are there
// already), and the pixels the two change when drawn one pixel aside (some, or the test sees nothing).
struct MessageLook {
    int32_t message = -1;
    int32_t date_line_redrawn = -1;
    int32_t go_to_redrawn = -1;
    int32_t aside_redrawn = -1;
    bool place_shown_before = false; // the place in the middle of the view before the go-to button
    int32_t screen_after_go_to = -1;
    bool place_shown_after = false;
};

struct PlacesRun {
    Tile places[2]{};     // of the fire and of the collapse
    MessageLook looks[3]; // the fire, the collapse, a help page
    // The right click on a row.
    std::vector<int32_t> rows_before; // message types, top row first
    std::vector<int32_t> rows_after;
    int32_t screen_after_row_click = -1;
    int32_t screen_after_click_beside = -1;
};
PlacesRun places_run;

void put_back_buffer(const std::vector<uint16_t> &pixels)
{
    for (int32_t y = 0; y < display_state.height; y++)
        for (int32_t x = 0; x < display_state.width; x++)
            display_state.pixels[static_cast<ptrdiff_t>(y) * (display_state.pitch / 2) + x] =
                pixels[static_cast<size_t>(y) * display_state.width + x];
}

// Pixels that the drawing changes in the back buffer, which is then put back as it was.
int32_t changed_by(const std::function<void()> &draw)
{
    const std::vector<uint16_t> before = back_buffer();
    draw();
    const std::vector<uint16_t> after = back_buffer();
    put_back_buffer(before);
    int32_t n = 0;
    for (size_t i = 0; i < before.size(); i++)
        n += before[i] != after[i];
    return n;
}

void look_at_message(MessageLook *look, const char *picture)
{
    step([look, picture] {
        shot(picture);
        const MessageDialogState &d = message_dialog;
        look->message = d.message;
        const int32_t font = font_id(FONT_GROUP_NEUTRAL);
        const char *month = text_get(MONTH_NAME_TEXT_GROUP, message_dialog_context.month);
        const int32_t go_to = sprite_group_first_image(462);
        const auto month_at = [&](int32_t dx) {
            text_draw(month, d.text_box_left + 10 + dx, d.text_top + 6, font, 0);
        };
        const auto go_to_at = [&](int32_t dx) { image_draw(go_to, d.x + 64 + dx, d.text_top + 36); };
        look->date_line_redrawn = changed_by([&] { month_at(0); });
        look->go_to_redrawn = changed_by([&] { go_to_at(0); });
        look->aside_redrawn = std::min(changed_by([&] { month_at(1); }), changed_by([&] { go_to_at(1); }));
        return true;
    });
}

bool place_in_view(const Tile &t)
{
    int32_t sx = 0, sy = 0;
    return city_screen_point(t.x, t.y, sx, sy);
}

// The go-to button of the shown message, and where the city is then.
void go_to_place(MessageLook *look, const Tile *place)
{
    step([look, place] {
        look->place_shown_before = place_in_view(*place);
        return true;
    });
    click([] { return Point{message_dialog.x + 64 + 13, message_dialog.text_top + 36 + 13}; });
    frames(3);
    step([look, place] {
        look->screen_after_go_to = current_screen_id;
        look->place_shown_after = place_in_view(*place);
        return true;
    });
}

// The mouse on the message's title, over no button, until a button pressed in an earlier message is
// drawn up again (a press shows for 20 frames of its dialog).
void rest_mouse_on_the_message()
{
    step([] {
        mouse(PLAT_TEST_MOUSE_MOVE, Point{message_dialog.x + 200, message_dialog.y + 20});
        return true;
    });
    frames(25);
}

void the_paused_city(const std::function<void()> &post)
{
    step([post] {
        settings_record.paused = 1;
        settings_record.message_flash_always = 0;
        current_screen_id = 1;
        map_view_record.camera_x = 0;
        map_view_record.camera_y = 0;
        camera_clamp();
        city_message_clear_all();
        post();
        screen_redraw_request = 1;
        return true;
    });
    frames(5);
}

// From the city; a message that its go-to button left open is closed first, so that the run goes on.
void open_the_list()
{
    step([] {
        if (current_screen_id == MESSAGE_DIALOG_SCREEN)
            message_close();
        return true;
    });
    frames(2);
    click([] { return Point{side_panel_x + 46 + 19, 30 + 404 + 22}; });
    wait_screen(SCREEN_MESSAGE_LIST);
}

Point row_middle(int32_t row)
{
    return Point{box_x() + 100, box_y() + 4 + MESSAGE_LIST_ROW_STEP * row + 9};
}

// A right click holds the button down for two frames, like the left one.
void right_click(const std::function<Point()> &where)
{
    auto at = std::make_shared<Point>();
    step([at, where] {
        *at = where();
        mouse(PLAT_TEST_MOUSE_MOVE, *at);
        mouse(PLAT_TEST_MOUSE_DOWN, *at, 3);
        return true;
    });
    frames(2);
    step([at] {
        mouse(PLAT_TEST_MOUSE_UP, *at, 3);
        return true;
    });
}

std::vector<int32_t> rows_shown()
{
    std::vector<int32_t> types;
    for (int32_t row = 0; row < MESSAGE_LIST_ROWS; row++) {
        const int32_t id = city_message_scroll + row;
        if (city_message_array[id].type != 0)
            types.push_back(city_message_array[id].type);
    }
    return types;
}

void end_run()
{
    step([] {
        run.done = true;
        PlatMessage close{};
        close.type = PLAT_MSG_CLOSE;
        plat_post_message(close);
        return true;
    });
}

void right_click_script()
{
    PlacesRun &p = places_run;
    the_paused_city([] {
        for (int32_t type : message_types)
            city_message_post(type, 0, 0, nullptr);
    });
    open_the_list();
    step([&p] {
        mouse(PLAT_TEST_MOUSE_MOVE, Point{box_x() + 100, box_y() + 230});
        p.rows_before = rows_shown();
        return true;
    });
    frames(2);
    right_click([] { return row_middle(2); });
    frames(3);
    step([&p] {
        p.screen_after_row_click = current_screen_id;
        p.rows_after = rows_shown();
        mouse(PLAT_TEST_MOUSE_MOVE, Point{box_x() + 100, box_y() + 230});
        return true;
    });
    frames(2);
    step([] {
        shot("message_list_after_right_click");
        return true;
    });
    // Below the rows the right click closes the list.
    right_click([] { return Point{box_x() + 100, box_y() + 230}; });
    frames(2);
    step([&p] {
        p.screen_after_click_beside = current_screen_id;
        return true;
    });
    end_run();
}

void places_script()
{
    PlacesRun &p = places_run;
    the_paused_city([&p] {
        const int32_t w = map_view_record.map_width;
        const int32_t h = map_view_record.map_height;
        p.places[0] = Tile{w / 2, h / 2};
        p.places[1] = Tile{w / 2 + 8, h / 2 - 6};
        city_message_post(MESSAGE_COLLAPSE, BUILD_POTTERY_WORKSHOP,
                          map_grid_offset(p.places[1].x, p.places[1].y), nullptr);
        // The fire pops up over the city, as the daily fire update posts it: without phrases.
        city_message_popup_request = 1;
        city_message_post(MESSAGE_FIRE, BUILD_POTTERY_WORKSHOP, map_grid_offset(p.places[0].x, p.places[0].y),
                          nullptr);
    });
    wait_screen(MESSAGE_DIALOG_SCREEN);
    rest_mouse_on_the_message();
    look_at_message(&p.looks[0], "fire_message");
    go_to_place(&p.looks[0], &p.places[0]);
    // The collapse from the list (the fire, newer, is its first row).
    step([] {
        map_view_record.camera_x = 0;
        map_view_record.camera_y = 0;
        camera_clamp();
        screen_redraw_request = 1;
        return true;
    });
    frames(3);
    open_the_list();
    click([] { return row_middle(1); });
    wait_screen(MESSAGE_DIALOG_SCREEN);
    rest_mouse_on_the_message();
    look_at_message(&p.looks[1], "collapse_message");
    go_to_place(&p.looks[1], &p.places[1]);
    // The list's help page, which is no city message.
    open_the_list();
    click([] {
        return Point{(display_state.width - 640) / 2 + 16 + 13,
                     (display_state.height - 480) / 2 + MESSAGE_LIST_WINDOW_DY + 310 + 13};
    });
    wait_screen(MESSAGE_DIALOG_SCREEN);
    rest_mouse_on_the_message();
    look_at_message(&p.looks[2], "help_message");
    end_run();
}

void run_script(const std::function<void()> &script_of_run, int32_t frames_at_most)
{
    run = ListRun{};
    places_run = PlacesRun{};
    run.script = script_of_run;
    plat_clock_manual(true);
    app_frame_hook = list_run_frame;
    EXPECT_EQ(app_main(frames_at_most), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);
}

// A right click on a row deleted the row on the press and closed the list on the release: the player saw
// the list vanish and a message gone from it. The row takes the whole click; a right click beside the rows
// still closes the list.
TEST_F(MessageListRunTest, ARightClickOnARowDeletesThatRowAndTheListStaysOpen)
{
    run_script(right_click_script, 3000);
    ASSERT_TRUE(run.done) << "stopped at step " << run.next << " of " << run.steps.size();
    const PlacesRun &p = places_run;
    ASSERT_EQ(p.rows_before.size(), static_cast<size_t>(MESSAGES));
    std::vector<int32_t> expected = p.rows_before;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(p.screen_after_row_click, SCREEN_MESSAGE_LIST);
    EXPECT_EQ(p.rows_after, expected) << "the third row, and only it, is gone";
    EXPECT_EQ(p.screen_after_click_beside, 1);
}

// Fire and collapse messages carry no phrases, and the dialog took a message without phrases for no city
// message: no date line, no building's name, no go-to button, though their words send the player to it.
// The template's kind decides the layout: both show the month of the posting and a go-to button that
// centres the view on the place, opened as a pop-up and from the list alike; a help page has neither.
TEST_F(MessageListRunTest, FireAndCollapseMessagesShowTheirDateLineAndAGoToButtonToThePlace)
{
    run_script(places_script, 3000);
    ASSERT_TRUE(run.done) << "stopped at step " << run.next << " of " << run.steps.size();
    const PlacesRun &p = places_run;
    const int32_t expected_message[3] = {MESSAGE_FIRE, MESSAGE_COLLAPSE, MESSAGE_LIST_HELP};
    for (int32_t i = 0; i < 3; i++) {
        const MessageLook &l = p.looks[i];
        SCOPED_TRACE(expected_message[i]);
        EXPECT_EQ(l.message, expected_message[i]);
        EXPECT_GT(l.aside_redrawn, 0);
        if (i == 2) {
            EXPECT_GT(l.date_line_redrawn, 0) << "a help page has no date line";
            EXPECT_GT(l.go_to_redrawn, 0) << "a help page has no go-to button";
            continue;
        }
        EXPECT_EQ(l.date_line_redrawn, 0) << "the month of the posting on the date line";
        EXPECT_EQ(l.go_to_redrawn, 0) << "the go-to button";
        EXPECT_FALSE(l.place_shown_before);
        EXPECT_EQ(l.screen_after_go_to, 1);
        EXPECT_TRUE(l.place_shown_after) << "the view shows the place";
    }
}

} // namespace
