// Tests of the title screen, the menu pictures, the new-player screen and the list of ready-made names.
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "gfx/button_params.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "records/settings_record.h"
#include "screens/first_screens.h"
#include "shell/mouse.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/screen_run.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace
{

// Drives the opening screens frame by frame against an in-memory picture buffer and checks which
// screen comes next, what is drawn and what ends up in the player name. Input tests set the
// current screen, build a mouse state and pass it to run_screen, then read the globals it changed.
// Drawing tests call a draw function directly and probe single pixels on both sides of an expected
// edge. The screens keep their state in globals, so the fixture resets those it uses before each
// test. The name tests follow one buffer, the settings record's player name, through typing,
// picking from the list and being read back.
class FirstScreensTest : public WidgetDemoTest
{
  protected:
    // The base fixture is set up first, then the globals, which would otherwise carry a name,
    // hover or screen over from the test before. A choice of -1 means that no name has been
    // picked; 0 would be a valid cell index.
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        settings_record = SettingsRecord{};
        settings_record.resolution_mode = 1;
        text_input_fields[PLAYER_NAME_FIELD] = TextInputField{};
        text_input = TextInputState{};
        hovered_button_index = 0;
        player_name_choice = -1;
        current_screen_id = 0;
        screen_redraw_request = 0;
    }

    // Calls the base SetUp, not this class's own, so the buffer is set up again for the new size
    // while the screen globals keep their values. The mode is passed separately from the size,
    // which lets a test pair a mode with a window it does not match.
    void use_size(int32_t width, int32_t height, int32_t mode)
    {
        width_ = width;
        height_ = height;
        WidgetDemoTest::SetUp();
        settings_record.resolution_mode = mode;
    }
};

TEST_F(FirstScreensTest, TitleScreenLeavesOnReleaseNotOnPress)
{
    struct Case {
        const char *name;
        uint8_t ButtonMouse::*edge;
        bool leaves;
    };
    const Case cases[] = {
        {"left press", &ButtonMouse::left_pressed, false},
        {"right press", &ButtonMouse::right_pressed, false},
        {"left held", &ButtonMouse::left_held, false},
        {"left-down message", &ButtonMouse::left_down_message_seen, false},
        {"left release", &ButtonMouse::left_released, true},
        {"right release", &ButtonMouse::right_released, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        current_screen_id = SCREEN_TITLE;
        screen_redraw_request = 0;
        // A fresh mouse state for each case, so exactly one flag is set when the frame runs.
        ButtonMouse m = mouse_at(320, 240);
        m.*c.edge = 1;
        run_screen(m);
        EXPECT_EQ(current_screen_id, c.leaves ? SCREEN_MAIN_MENU : SCREEN_TITLE);
        EXPECT_EQ(screen_redraw_request, c.leaves ? 1 : 0);
    }
}

TEST_F(FirstScreensTest, PicturesSitAtTheDialogOriginAndOnlyForcedDrawsKeepTheScreen)
{
    // At 1024x768 the 640x480 dialog is centred: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144.
    // Column 191, checked below, is the last one left of the picture.
    use_size(1024, 768, 3);
    display_state.pixel_format_mode = PIXEL_FORMAT_555;
    title_screen_draw();
    EXPECT_EQ(buffer_->at(0, 0), 0) << "outside the picture the back buffer is cleared";
    EXPECT_NE(buffer_->at(192 + 320, 144 + 100), 0) << "the picture covers the dialog";
    EXPECT_EQ(buffer_->at(191, 300), 0);

    // Filling with a non-zero colour tells a cleared pixel (0) from an untouched one.
    std::fill(buffer_->pixels(), buffer_->pixels() + 1024 * 768, TEST_BACKGROUND);
    loading_picture_draw(1);
    EXPECT_EQ(buffer_->at(0, 0), TEST_BACKGROUND) << "a non-zero picture number does not clear";
    EXPECT_NE(buffer_->at(192 + 320, 144 + 240), TEST_BACKGROUND);
    loading_picture_draw(0);
    EXPECT_EQ(buffer_->at(0, 0), 0);

    std::fill(buffer_->pixels(), buffer_->pixels() + 1024 * 768, TEST_BACKGROUND);
    background_fade_counter = 0;
    main_menu_draw_background(1);
    EXPECT_EQ(buffer_->at(0, 0), TEST_BACKGROUND);
    EXPECT_EQ(background_fade_counter, 100);
    main_menu_draw_background(0);
    EXPECT_EQ(buffer_->at(0, 0), 0);
}

TEST_F(FirstScreensTest, PickingANameReplacesALongerTypedOne)
{
    player_name_field_select();
    // Types four characters more than the buffer's size; the field stops at size - 1 and leaves
    // room for the terminator.
    for (int i = 0; i < SETTINGS_PLAYER_NAME_SIZE + 4; i++)
        text_input_char('w');
    ASSERT_EQ(std::strlen(settings_record.player_name), size_t(SETTINGS_PLAYER_NAME_SIZE - 1));

    button_param1 = 3;
    player_name_pick();
    const std::string expected = text_get(PLAYER_NAME_TEXT_GROUP, 3);
    ASSERT_FALSE(expected.empty());
    // The picked name has to be shorter than the typed one, or there would be no tail to look for
    // below.
    ASSERT_LT(expected.size(), size_t(SETTINGS_PLAYER_NAME_SIZE - 1));
    EXPECT_EQ(std::string(settings_record.player_name), expected);
    // Compares byte by byte to the end of the buffer, because a string comparison stops at the
    // first terminator and would miss leftovers behind it.
    for (size_t i = expected.size(); i < size_t(SETTINGS_PLAYER_NAME_SIZE); i++)
        EXPECT_EQ(settings_record.player_name[i], '\0') << "no tail of the typed name is left at " << i;
    EXPECT_EQ(text_input.current, PLAYER_NAME_FIELD);
    EXPECT_EQ(text_input_fields[PLAYER_NAME_FIELD].length, int32_t(expected.size()));
    EXPECT_EQ(text_input_current_cursor(), int32_t(expected.size()));
    EXPECT_EQ(player_name_choice, 3);

    // Typing goes on at the end of the picked name.
    text_input_char('x');
    EXPECT_EQ(std::string(settings_record.player_name), expected + "x");
}

TEST_F(FirstScreensTest, ListPanelFollowsTheResolutionModeNotTheDialogOrigin)
{
    struct Case {
        int32_t mode;
        int32_t width;
        int32_t height;
        int32_t x;
        int32_t y;
    };
    // The offset (110, 30) is added to the dialog origin belonging to the mode: mode 2 gives 80 +
    // 110 = 190 and 60 + 30 = 90. Mode 0 lands where mode 3 does. The last two rows pair a mode
    // with another window size, and the mode decides.
    const Case cases[] = {
        {1, 640, 480, 110, 30},   {2, 800, 600, 190, 90},  {3, 1024, 768, 302, 174},
        {0, 1024, 768, 302, 174}, {1, 1024, 768, 110, 30}, {2, 640, 480, 190, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.width));
        use_size(c.width, c.height, c.mode);
        int32_t x = -1;
        int32_t y = -1;
        player_name_list_position(&x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);

        // A release on the fourth row of the second column picks entry 24 there.
        current_screen_id = SCREEN_PLAYER_NAME_LIST;
        player_name_choice = -1;
        // The second column starts at x 230 with cell 21, its header. Rows are 20 pixels high from
        // y 14, so three rows down is cell 21 + 3 = 24. The hovered index counts from 1 and reads
        // 25.
        ButtonMouse m = mouse_at(c.x + 230 + 10, c.y + 14 + 3 * 20 + 5);
        run_screen(m); // the list shown a frame before the press
        m.left_pressed = 1;
        m.left_held = 1;
        run_screen(m);
        EXPECT_EQ(player_name_choice, -1) << "cells act on release";
        m.left_pressed = m.left_held = 0;
        m.left_released = 1;
        run_screen(m);
        EXPECT_EQ(player_name_choice, 24);
        EXPECT_EQ(std::string(settings_record.player_name), text_get(PLAYER_NAME_TEXT_GROUP, 24));
        EXPECT_EQ(hovered_button_index, 25);

        player_name_list_draw();
        EXPECT_TRUE(buffer_->changed(c.x + 3, c.y + 3)) << "panel drawn at its position";
    }
}

// A click on the list: the list shown, then a press and its release over the point.
void click_on_list(int32_t x, int32_t y)
{
    ButtonMouse m = mouse_at(x, y);
    run_screen(m);
    m.left_pressed = m.left_held = 1;
    run_screen(m);
    m.left_pressed = m.left_held = 0;
    m.left_released = 1;
    run_screen(m);
}

TEST_F(FirstScreensTest, HeaderCellsPickNothingAndCloseCellsGoBack)
{
    int32_t x = 0;
    int32_t y = 0;
    player_name_list_position(&x, &y);
    // Cells 0 and 21 head the two columns; they share the index range of the names but must not be
    // picked.
    for (int32_t header : {0, 21}) {
        SCOPED_TRACE(header);
        const GenericButton &c = player_name_cells[header];
        current_screen_id = SCREEN_PLAYER_NAME_LIST;
        click_on_list(x + c.x1 + 2, y + c.y1 + 2);
        EXPECT_EQ(player_name_choice, -1);
        EXPECT_EQ(current_screen_id, SCREEN_PLAYER_NAME_LIST);
    }
    // The first cell after the name entries. The list is still open from the loop above, so the
    // screen need not be set again.
    const GenericButton &close = player_name_cells[PLAYER_NAME_ENTRIES];
    click_on_list(x + close.x1 + 2, y + close.y1 + 2);
    EXPECT_EQ(current_screen_id, SCREEN_NEW_PLAYER);
    ButtonMouse m;

    current_screen_id = SCREEN_PLAYER_NAME_LIST;
    // The right release is off the panel, so closing this way does not depend on a cell being hit.
    m = mouse_at(0, 0);
    m.right_released = 1;
    run_screen(m);
    EXPECT_EQ(current_screen_id, SCREEN_NEW_PLAYER);
}

TEST_F(FirstScreensTest, NameListButtonOpensTheListOnAPress)
{
    current_screen_id = SCREEN_NEW_PLAYER;
    // The first frame only hovers over the button, which sets the hovered index and makes the name
    // field current; the second adds the press. Unlike the list's cells, this button acts without
    // waiting for the release.
    ButtonMouse m = mouse_at(352 + 12, 246 + 12);
    run_screen(m);
    EXPECT_EQ(current_screen_id, SCREEN_NEW_PLAYER);
    EXPECT_EQ(hovered_button_index, 1);
    EXPECT_EQ(text_input.current, PLAYER_NAME_FIELD) << "the name field is current on this screen";
    EXPECT_EQ(text_input_fields[PLAYER_NAME_FIELD].buffer, settings_record.player_name);
    m.left_pressed = 1;
    m.left_held = 1;
    run_screen(m);
    EXPECT_EQ(current_screen_id, SCREEN_PLAYER_NAME_LIST);
}

TEST_F(FirstScreensTest, NewPlayerLabelTurnsRedOnlyWhileTheListButtonIsHovered)
{
    for (int32_t hovered : {0, 1}) {
        SCOPED_TRACE(hovered);
        use_size(800, 600, 2);
        current_screen_id = SCREEN_NEW_PLAYER;
        // The hover is set by hand and only the draw function runs, so no input pass can work it
        // out anew from the mouse.
        hovered_button_index = hovered;
        new_player_draw();
        const int32_t ox = 80;
        const int32_t oy = 60;
        int32_t red = 0;
        for (int32_t y = oy + 250; y < oy + 272; y++)
            for (int32_t x = ox + 145; x < ox + 325; x++)
                red += buffer_->at(x, y) == 0xF800;
        EXPECT_EQ(red > 0, hovered == 1);
        // The panel's left edge is at 80 + 128 = 208, so x 210 lies just inside it and x 206 just
        // outside.
        EXPECT_TRUE(buffer_->changed(ox + 130, oy + 162)) << "panel at the dialog origin + (128, 160)";
        EXPECT_FALSE(buffer_->changed(ox + 126, oy + 162));
    }
}

// The player name becomes "save\<name>" (the profile's folder) and "save\<name>.dat": a name that kept
// "..", '\', '/' or ':' would name a folder or file outside the save folder.
TEST_F(FirstScreensTest, TypedOrStoredNameNeverLeavesTheSaveFolder)
{
    const char *const hostile[] = {"..", "..\\..\\Windows", "../../etc", "a/b", "C:\\x", ".\\.", "x..y"};
    // Refuses any dot, separator or colon first, since a backslash or a drive colon is special
    // only on some platforms. The path check then resolves the name without touching the disk and
    // allows at most "save" and one part below it; an empty name also passes.
    auto inside_save_folder = [](const char *name) {
        if (std::strpbrk(name, ".\\/:"))
            return false;
        const std::filesystem::path p = (std::filesystem::path("save") / name).lexically_normal();
        return *p.begin() == "save" && std::distance(p.begin(), p.end()) <= 2;
    };
    for (const char *text : hostile) {
        SCOPED_TRACE(text);
        // Typed into the field.
        settings_record = SettingsRecord{};
        text_input_fields[PLAYER_NAME_FIELD] = TextInputField{};
        player_name_field_select();
        for (const char *c = text; *c; c++)
            text_input_char(static_cast<uint8_t>(*c));
        EXPECT_TRUE(inside_save_folder(settings_record.player_name)) << settings_record.player_name;

        // Read back from a settings file that holds it.
        std::strncpy(settings_record.player_name, text, SETTINGS_PLAYER_NAME_SIZE - 1);
        text_input_fields[PLAYER_NAME_FIELD] = TextInputField{};
        current_screen_id = SCREEN_NEW_PLAYER;
        // One frame of the new-player screen is what mends a stored name. Characters are replaced
        // one for one, so "x..y" must still be four long.
        run_screen(mouse_at(0, 0));
        EXPECT_TRUE(inside_save_folder(settings_record.player_name)) << settings_record.player_name;
        EXPECT_EQ(std::strlen(settings_record.player_name), std::strlen(text)) << "mended, not cut";
    }
}

} // namespace
