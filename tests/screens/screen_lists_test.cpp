// The Page and arrow keys on the screens that show lists, pressed through the window procedure's key
// table: which screens take the arrows, how far a key moves a list, where each list stops, and the
// selection that follows the arrows on the profile list.
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "buildinginfo/building_info.h"
#include "gfx/button_params.h"
#include "records/city_record.h"
#include "scenario/file_lists.h"
#include "scenario/goods_lists.h"
#include "scenario/player_profiles.h"
#include "screens/advisors.h"
#include "screens/file_dialog.h"
#include "screens/screen_lists.h"
#include "sim/city_records.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Each test sets a screen id and fills the global list behind it, then sends keys through press
// and reads back the scroll and selection globals. Those globals outlive a test, so SetUp resets
// them beforehand and TearDown empties the lists and puts the screen id back to 0.
class ScreenListKeys : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::memset(g_city_records, 0, sizeof g_city_records);
        current_city_index = CITY_PLAYER;
        // The case of an information window without orders in the arrows test relies on this zero.
        building_info.orders_page = 0;
        building_info.building_id = 0;
        advisor_current = 1;
        file_list.clear();
        player_profile_list.clear();
        file_list_first_row = 0;
        player_list_scroll = 0;
        // -1 stands for no row chosen; 0 would already be the first profile.
        player_list_selected = -1;
    }

    void TearDown() override
    {
        file_list.clear();
        player_profile_list.clear();
        current_screen_id = 0;
        screen_redraw_request = 0;
        TempFolderTest::TearDown();
    }

    // Appends to what the list already holds, so a list must be cleared before it is filled again.
    // Numbering from 100 keeps the names equally long, name100, name101 and so on, so text order
    // matches number order.
    static void fill(FileList &list, int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
            list.append(("name" + std::to_string(100 + i)).c_str());
    }

    // A key as the window procedure takes it on the current screen.
    static void press(int32_t key)
    {
        // The context is taken anew for each key, and the same one serves both the lookup and the
        // run of the actions.
        const KeyContext context = window_key_context();
        window_actions_run(window_keydown_actions(key, context), context);
    }
};

TEST_F(ScreenListKeys, TheArrowsMoveAListOnlyWhereOneIsShown)
{
    struct Case {
        const char *name;
        int32_t screen;
        int32_t advisor;
        bool arrows;
    };
    // Screen 7 stands here twice, since there the answer hangs on the advisor and not on the
    // screen id alone.
    const Case cases[] = {
        {"saved games", 13, 1, true},
        {"maps", 16, 1, true},
        {"player profiles", 47, 1, true},
        {"new game", 61, 1, true},
        {"the trade advisor's goods", 7, 6, true},
        {"another advisor", 7, 5, false},
        {"an information window without orders", 9, 1, false},
        {"the message list takes only the page keys", 17, 1, false},
        {"the high scores take only the page keys", 83, 1, false},
        {"the city", 1, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        advisor_current = c.advisor;
        EXPECT_EQ(screen_has_key_list(c.screen), c.arrows);
    }
}

TEST_F(ScreenListKeys, PageAndArrowKeysScrollTheFileListARowAndStopAtItsEnds)
{
    current_screen_id = 13;
    fill(file_list, 15); // 12 rows shown: three rows to scroll
    press(VK_NEXT);
    press(VK_DOWN);
    EXPECT_EQ(file_list_first_row, 2);
    // From row 2 the first press reaches 15 - 12 = 3 and the second must change nothing.
    press(VK_DOWN);
    press(VK_DOWN);
    EXPECT_EQ(file_list_first_row, 3) << "the last name stays on the last row";
    // Four steps up from row 3, one more than needed, so the last one tests the stop at 0.
    press(VK_PRIOR);
    press(VK_UP);
    press(VK_UP);
    press(VK_UP);
    EXPECT_EQ(file_list_first_row, 0);

    file_list.clear();
    fill(file_list, 12);
    press(VK_DOWN);
    EXPECT_EQ(file_list_first_row, 0) << "a list that fits does not move";
}

TEST_F(ScreenListKeys, TheKeysLeaveTheButtonParametersAsTheyWere)
{
    current_screen_id = 13;
    fill(file_list, 15);
    button_param1 = 7;
    button_param2 = 9;
    press(VK_DOWN);
    // Shows that the key really scrolled; otherwise unchanged parameters would prove nothing.
    EXPECT_EQ(file_list_first_row, 1);
    EXPECT_EQ(button_param1, 7);
    EXPECT_EQ(button_param2, 9);
}

TEST_F(ScreenListKeys, TheProfileArrowsMoveTheSelectionAndTheListFollowsIt)
{
    current_screen_id = SCREEN_PLAYER_LIST;
    fill(player_profile_list, 14); // 12 rows shown
    press(VK_DOWN);
    EXPECT_EQ(player_list_selected, 0) << "with nothing chosen, the first row shown";
    // Row 11 is the last one visible at scroll 0, so the next step down has to scroll.
    player_list_selected = 11;
    press(VK_DOWN);
    EXPECT_EQ(player_list_selected, 12);
    EXPECT_EQ(player_list_scroll, 1) << "the chosen row scrolls into view";
    press(VK_DOWN);
    // The second press finds 13, the last index of 14 names, and stays; the scroll ends at 14 - 12
    // = 2.
    press(VK_DOWN);
    EXPECT_EQ(player_list_selected, 13);
    EXPECT_EQ(player_list_scroll, 2);
    // Row 2 is the top visible row at scroll 2, so moving up to 1 pulls the scroll back to 1.
    player_list_selected = 2;
    press(VK_UP);
    EXPECT_EQ(player_list_selected, 1);
    EXPECT_EQ(player_list_scroll, 1);
    press(VK_NEXT);
    EXPECT_EQ(player_list_scroll, 2) << "the page keys scroll without choosing";
    EXPECT_EQ(player_list_selected, 1);
}

TEST_F(ScreenListKeys, TheTradeAdvisorsGoodsScrollWithinTheList)
{
    current_screen_id = 7;
    advisor_current = 6;
    // SetUp does not reset this count, so the test restores it at its end.
    const int32_t saved_count = goods_list_count;
    goods_list_count = 17; // 15 rows shown
    CityRecord &city = city_current();
    // The first row counts from 1 here, so 17 goods with 15 shown allow 1 to 3; four page presses
    // go 2, 3, 3, 3.
    city.trade_advisor_first_row = 1;
    for (int32_t i = 0; i < 4; i++)
        press(VK_NEXT);
    EXPECT_EQ(city.trade_advisor_first_row, 3);
    press(VK_UP);
    EXPECT_EQ(city.trade_advisor_first_row, 2);
    // The list stands at 2, with room to move down, so a key wrongly taken would show as 3.
    advisor_current = 5;
    press(VK_DOWN);
    EXPECT_EQ(city.trade_advisor_first_row, 2) << "another advisor has no goods list";
    goods_list_count = saved_count;
}

} // namespace
