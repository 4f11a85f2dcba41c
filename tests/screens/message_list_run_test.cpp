// The city's message list in the whole program on a demo map, driven by mouse messages through the real
// message loop: the side panel's messages button opens the list, a click on each row's subject text (its
// top, middle and bottom glyph lines) opens that row's message, and the message closed again leaves the
// city beside the list as it was. MERVASK_TEST_SHOTS=FOLDER keeps the list (message_list.bmp), the list
// with the mouse on the top of the third subject (message_list_hovered.bmp) and the list after the
// messages were read (message_list_read.bmp).
#include "app/app_main.h"
#include "records/settings_record.h"
#include "screens/city_chrome.h"
#include "screens/city_message_list.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "sim/city_message.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/new_game_script.h"
#include "tests/support/temp_folder.h"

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
        script();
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

} // namespace
