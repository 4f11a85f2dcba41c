// The menu bar with a scripted mouse: opening on a title, switching by hover, picking an item, keeping
// the menu open, closing by a press beside the list or a right release.
#include "app/screen_dispatch.h"
#include "gfx/menu_bar.h"
#include "screens/city_chrome.h"

#include <gtest/gtest.h>

namespace
{

// Drives the menu bar's mouse functions with hand-built ButtonMouse values and checks the globals
// they leave behind: the current screen, the open menu, the hovered item and the redraw flags.
// Nothing is drawn, so SetUp writes the title boxes and widths itself. The tests open menu A
// first, then send a hover and after it a press, and on_pick records which item ran.
constexpr uint8_t SCREEN_CITY = 1;

int picks;
int32_t picked_param;
bool keep_open;

void on_pick()
{
    picks++;
    picked_param = button_param1;
    if (keep_open)
        menu_keep_open = 1;
}

// The first number is an item's row offset inside the list and the last is the value on_pick reads
// from button_param1. The last numbers differ across both lists, so picked_param alone tells which
// item ran. With the titles at y 6 the items of menu A start at rows 36, 56 and 76.
MenuItem items_a[3] = {{0, 1, on_pick, 0, 11}, {20, 2, on_pick, 0, 12}, {40, 3, on_pick, 0, 13}};
MenuItem items_b[2] = {{0, 1, on_pick, 0, 21}, {20, 2, on_pick, 0, 22}};

class MenuBarTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The counters and the menu state are globals that outlive a test, so each test has to
        // start from known values.
        picks = 0;
        picked_param = -1;
        keep_open = false;
        // Titles as a bar draw leaves them: "A" over x 10..40, "B" over 50..90, both at y 6.
        bar[0] = {10, 40, 6, 1, items_a, 3};
        bar[1] = {50, 90, 6, 2, items_b, 2};
        // Widths are stored from index 0 while menu groups count from 1: group 2 reads entry 1,
        // which is 5 tiles.
        menu_width_tiles[0] = 6;
        menu_width_tiles[1] = 5;
        // The screen current at the moment of opening is the one a closing menu goes back to.
        current_screen_id = SCREEN_CITY;
        menu_open = 0;
        menu_open_entry = nullptr;
        menu_hovered_item = 0;
    }

    static ButtonMouse at(int32_t x, int32_t y, bool left_press = false, bool right_release = false)
    {
        ButtonMouse m{};
        m.x = x;
        m.y = y;
        m.left_pressed = m.left_held = left_press;
        m.right_released = right_release;
        return m;
    }

    // Opens menu A from the city screen.
    void open_a()
    {
        // A failed ASSERT leaves only this helper, not the calling test, whose later checks then
        // run with the menu closed.
        ASSERT_EQ(menu_open_on_click(at(20, 10, true), bar, 2), 1);
    }

    MenuBarEntry bar[2];
};

TEST_F(MenuBarTest, TitleHitTestEndsAtTwelveRows)
{
    EXPECT_EQ(menu_bar_title_at(at(10, 6), bar, 2), 1);
    // The last pixel inside: the right edge 40 is exclusive, and row 17 is 6 + 11.
    EXPECT_EQ(menu_bar_title_at(at(39, 17), bar, 2), 1);
    EXPECT_EQ(menu_bar_title_at(at(40, 10), bar, 2), 0);
    EXPECT_EQ(menu_bar_title_at(at(20, 18), bar, 2), 0) << "12 pixels below the title's y is outside";
    EXPECT_EQ(menu_bar_title_at(at(60, 10), bar, 2), 2);
}

TEST_F(MenuBarTest, OpenOnTitleClickAndSwitchByHover)
{
    EXPECT_EQ(menu_open_on_click(at(20, 10), bar, 2), 0) << "hovering alone opens nothing";
    EXPECT_EQ(menu_open_on_click(at(45, 10, true), bar, 2), 0) << "between titles";
    // Cleared first, so that the values of 1 checked below can only come from the opening click.
    top_bar_redraw_pending = screen_redraw_request = 0;
    open_a();
    EXPECT_EQ(current_screen_id, SCREEN_MENU_DROPDOWN);
    EXPECT_EQ(menu_return_screen, SCREEN_CITY);
    EXPECT_EQ(menu_open, 1);
    EXPECT_EQ(top_bar_redraw_pending, 1);
    EXPECT_EQ(screen_redraw_request, 1);

    // Switching menus still returns 0; in these tests 1 comes back when a press runs an item.
    EXPECT_EQ(menu_bar_handle_mouse(at(60, 10), bar, 2), 0);
    EXPECT_EQ(menu_open, 2) << "moving over another title opens it";
    EXPECT_EQ(menu_open_entry, &bar[1]);
    EXPECT_EQ(menu_bar_handle_mouse(at(45, 10), bar, 2), 0);
    EXPECT_EQ(menu_open, 2) << "the bar outside any title keeps the open menu";
    EXPECT_EQ(current_screen_id, SCREEN_MENU_DROPDOWN);
}

TEST_F(MenuBarTest, HoverAndPickRunsTheItemAndCloses)
{
    open_a();
    // Item 2 covers x 10..105 (6 tiles) and y 6 + 20 + 30 = 56 .. 70; item 3 starts at 76.
    EXPECT_EQ(menu_bar_handle_mouse(at(100, 60), bar, 2), 0);
    EXPECT_EQ(menu_hovered_item, 2);
    EXPECT_EQ(menu_bar_handle_mouse(at(106, 60), bar, 2), 0);
    EXPECT_EQ(menu_hovered_item, 0) << "right of the menu's width";
    EXPECT_EQ(menu_bar_handle_mouse(at(100, 71), bar, 2), 0);
    EXPECT_EQ(menu_hovered_item, 0) << "the gap below an item";
    EXPECT_EQ(menu_bar_handle_mouse(at(100, 55), bar, 2), 0);
    EXPECT_EQ(menu_hovered_item, 0) << "the gap above an item";
    // Row 56 is the item's first row and counts as inside, while row 55 above was still the gap.
    menu_bar_handle_mouse(at(30, 56), bar, 2);
    ASSERT_EQ(menu_hovered_item, 2);
    EXPECT_EQ(menu_bar_handle_mouse(at(30, 56, true), bar, 2), 1);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(picked_param, 12);
    EXPECT_EQ(current_screen_id, SCREEN_CITY);
    EXPECT_EQ(menu_open, 0);
    EXPECT_EQ(menu_hovered_item, 0);
}

TEST_F(MenuBarTest, HandlerKeepsTheMenuOpen)
{
    open_a();
    keep_open = true;
    menu_bar_handle_mouse(at(30, 36), bar, 2);
    EXPECT_EQ(menu_bar_handle_mouse(at(30, 36, true), bar, 2), 1);
    EXPECT_EQ(picked_param, 11);
    EXPECT_EQ(current_screen_id, SCREEN_MENU_DROPDOWN);
    EXPECT_EQ(menu_open, 1);
}

TEST_F(MenuBarTest, PressBesideTheListOrRightReleaseCloses)
{
    struct Case {
        int32_t x, y;
        bool left, right;
    };
    // The items of menu A cover rows 36..50, 56..70 and 76..90 and end at x 105. The first press
    // is below the list, the second to its right. The last case is on item 1 itself, where a right
    // release closes without picking.
    const Case cases[] = {{30, 120, true, false}, {200, 40, true, false}, {30, 40, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The framework runs SetUp once per test, so it is called again here to give each case a
        // closed menu and zero picks.
        SetUp();
        open_a();
        menu_dropdown_handle_input(at(c.x, c.y), bar, 2); // hover first
        menu_dropdown_handle_input(at(c.x, c.y, c.left, c.right), bar, 2);
        EXPECT_EQ(picks, 0);
        EXPECT_EQ(current_screen_id, SCREEN_CITY);
        EXPECT_EQ(menu_open, 0);
    }
}

TEST_F(MenuBarTest, WidthsOutsideTheBarDefaultToTen)
{
    EXPECT_EQ(menu_width_by_group(2), 5);
    EXPECT_EQ(menu_width_by_group(7), MENU_WIDTH_DEFAULT);
    EXPECT_EQ(menu_width_by_index(0), 6);
    EXPECT_EQ(menu_width_by_index(4), MENU_WIDTH_DEFAULT);
    EXPECT_EQ(menu_width_by_index(-1), MENU_WIDTH_DEFAULT);
}

} // namespace
