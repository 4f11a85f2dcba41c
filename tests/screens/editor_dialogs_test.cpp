// The editor's settings dialogs: goal toggles, allowed-building conditions, monument offers and goals,
// flood cycles, range-checked pads, the god click table and the new-map price reset.
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/confirm_popup.h"
#include "records/empire.h"
#include "records/flood_state.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "screens/dialogs.h"
#include "screens/editor_dialogs.h"
#include "screens/numeric_entry.h"
#include "tests/scenario/empire_city.h"

#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace
{

// Calls the editor dialogs' callbacks, refusal checks and pad routines and compares the global
// records they change. The fixture zeroes the scenario and the empire before a test, sold()
// decides which goods can be had, and click() stands in for a button press by loading the global
// button parameters. Many tests are tables of cases run in a loop, where a case sets its start
// state, makes one call and reads the record back. The price table, the map view and the last
// popup message are not reset here and carry over between tests.
class EditorDialogsTest : public ::testing::Test
{
  protected:
    // The allowed-buildings loop also calls this by hand between its cases, so it has to restore
    // the whole start state by itself.
    void SetUp() override
    {
        std::memset(&scenario_record, 0, sizeof scenario_record);
        // With an empty empire no city sells anything, so conditions on goods fail until a test
        // fills slot 1.
        std::memset(empire_objects, 0, sizeof empire_objects);
        // A popup left open by an earlier test would make revalidation return 0 at once. Tests
        // also read an unchanged 1 as "no popup opened".
        current_screen_id = 1;
    }
    // The empire's one trading city sells these resources, which makes them obtainable.
    static void sold(std::initializer_list<uint8_t> resources)
    {
        // The whole object is replaced, so a second call drops the goods of the first instead of
        // adding to them.
        empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 1, resources);
    }
    // The callbacks take no arguments and read the two globals. Both are written on each click, so
    // a default of 0 also wipes what the previous click left.
    static void click(void (*callback)(), int32_t param1 = 0, int32_t param2 = 0)
    {
        button_param1 = param1;
        button_param2 = param2;
        callback();
    }
};

// Switching one flag on clears the other, while switching it off leaves both at 0. From time limit
// 0 and survival 1, a time limit click gives 1 and 0.
TEST_F(EditorDialogsTest, TimeLimitAndSurvivalAreNeverBothSet)
{
    struct Case {
        int32_t time_limit, survival;
        bool click_time_limit;
        int32_t want_time_limit, want_survival;
    };
    const Case cases[] = {
        {0, 0, true, 1, 0},  {0, 1, true, 1, 0},  {1, 0, true, 0, 0},
        {0, 0, false, 0, 1}, {1, 0, false, 0, 1}, {0, 1, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.time_limit << c.survival << c.click_time_limit);
        scenario_record.time_limit_enabled = c.time_limit;
        scenario_record.survival_enabled = c.survival;
        click(c.click_time_limit ? time_limit_toggle : survival_toggle);
        EXPECT_EQ(scenario_record.time_limit_enabled, c.want_time_limit);
        EXPECT_EQ(scenario_record.survival_enabled, c.want_survival);
    }
}

// A refused click opens a popup and leaves the row at 0, even if it was on before: row 14 starts
// at 1 with nothing sold and ends at 0 with message 50.
TEST_F(EditorDialogsTest, AllowedBuildingClicksFollowTheirConditions)
{
    struct Case {
        int32_t row;
        std::vector<uint8_t> sold;
        // Other rows switched on before the click, for rows that depend on them.
        std::vector<int32_t> flags_set;
        int32_t flag_before;
        int32_t want_popup; // 0: toggled
        int32_t want_flag;
    };
    // Rows 37 and 39 show two conditions in order. Without row 36 row 37 gives message 70, even
    // with weapons sold. With row 36 on it still needs weapons on sale or row 41 allowed, else
    // message 84. Row 39 does the same with row 42 and message 86.
    const Case cases[] = {
        {22, {}, {}, 0, 48, 0},
        {22, {17}, {}, 0, 0, 1},
        {22, {17}, {}, 1, 0, 0},
        {14, {}, {}, 1, 50, 0},
        {16, {}, {}, 0, 52, 0},
        {17, {RESOURCE_PAPYRUS}, {}, 0, 0, 1},
        {41, {}, {}, 0, 62, 0},
        {42, {RESOURCE_TIMBER}, {}, 0, 0, 1},
        // Row 37 with row 36 clear refuses, whatever its own state was.
        {37, {RESOURCE_WEAPONS}, {}, 1, 70, 0},
        {37, {}, {36}, 0, 84, 0},
        {37, {}, {36, 41}, 0, 0, 1},
        {37, {RESOURCE_WEAPONS}, {36}, 0, 0, 1},
        {38, {}, {}, 0, 70, 0},
        {38, {}, {36}, 0, 0, 1},
        {39, {}, {36}, 0, 86, 0},
        {39, {}, {36, 42}, 0, 0, 1},
        {40, {}, {36}, 1, 0, 0},
        // Rows without a condition just toggle.
        {1, {}, {}, 0, 0, 1},
        {44, {}, {}, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        // Clears the flags of the previous case and puts the screen id back from its popup, which
        // the check for an unchanged screen relies on.
        SetUp();
        empire_objects[1] = empire_city(EMPIRE_ROLE_TRADING, 1, {});
        // The goods are copied one by one because sold() takes an initializer_list, which cannot
        // be made from a vector.
        for (size_t i = 0; i < c.sold.size(); i++)
            empire_objects[1].sells[i] = c.sold[i];
        for (int32_t f : c.flags_set)
            scenario_record.allowed_buildings[f] = 1;
        scenario_record.allowed_buildings[c.row] = static_cast<int16_t>(c.flag_before);
        click(allowed_building_toggle, c.row);
        EXPECT_EQ(scenario_record.allowed_buildings[c.row], c.want_flag);
        if (c.want_popup) {
            EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
            EXPECT_EQ(confirm_popup_message, c.want_popup);
        } else {
            EXPECT_EQ(current_screen_id, 1);
        }
    }
}

// Revalidation returns the row it cleared, or 0 if it cleared none. A popup holds one message, so
// further failing rows wait for a later call.
TEST_F(EditorDialogsTest, RevalidationClearsOneRowPerPopupInItsOrder)
{
    // Rows 16 and 14 both lose their materials; 14 comes first in the check order.
    scenario_record.allowed_buildings[14] = 1;
    scenario_record.allowed_buildings[16] = 1;
    EXPECT_EQ(allowed_buildings_revalidate(), 14);
    // Revalidation has its own messages: a refused click on row 14 gives 50, losing the row here
    // gives 56.
    EXPECT_EQ(confirm_popup_message, 56);
    EXPECT_EQ(scenario_record.allowed_buildings[16], 1);
    // While the popup is open nothing more happens.
    EXPECT_EQ(allowed_buildings_revalidate(), 0);
    EXPECT_EQ(scenario_record.allowed_buildings[16], 1);
    // Going back to the dialog's screen id stands in for closing the popup. Without it the next
    // call would return 0 again and row 16 would stay on.
    current_screen_id = 27;
    EXPECT_EQ(allowed_buildings_revalidate(), 16);
    EXPECT_EQ(confirm_popup_message, 58);
    current_screen_id = 27;
    EXPECT_EQ(allowed_buildings_revalidate(), 0);
}

// Model 0 is the empty slot, 1 to 20 are family 1 and 21 to 27 family 2. What the other two slots
// hold narrows or closes a family for the slot asked about.
TEST_F(EditorDialogsTest, MonumentSlotOffersFollowTheOtherSlots)
{
    // Everything a monument needs is sold, so only the other slots limit the offer.
    sold({RESOURCE_BRICKS, RESOURCE_STONE, 25, RESOURCE_TIMBER, 26, 30});
    // The empty choice and the whole of family 1, which is what remains when family 2 is closed.
    std::vector<int32_t> pyramids(21);
    for (int32_t m = 0; m <= 20; m++)
        pyramids[m] = m;
    struct Case {
        int16_t slots[3];
        int32_t slot;
        std::vector<int32_t> want;
    };
    const Case cases[] = {
        // A stepped pyramid elsewhere: only stepped pyramids of family 1, any family-2 model.
        {{8, 0, 0}, 1, {0, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26, 27}},
        // A sphinx elsewhere closes family 2; a mausoleum too.
        {{0, 21, 0}, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {{0, 0, 26}, 1, pyramids},
        // An obelisk elsewhere: only obelisks of family 2.
        {{22, 8, 0}, 2, {0, 8, 9, 10, 11, 12, 22, 23}},
        // A slot's own model does not limit its offer.
        {{24, 0, 0}, 0, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                         14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots[0] << "," << c.slots[1] << "," << c.slots[2]);
        std::memcpy(scenario_record.monuments, c.slots, sizeof c.slots);
        // The longest offer expected has 28 entries, 0 to 27, so 32 leaves room. Entries past the
        // returned count are not set and must not be read.
        int32_t out[32];
        const int32_t n = monument_slot_offer(c.slot, out, 32);
        EXPECT_EQ(std::vector<int32_t>(out, out + n), c.want);
    }
}

// The slots are empty here, so materials alone shorten the list: the stepped pyramids 8 to 12 and
// the sphinx 21 need just stone and timber.
TEST_F(EditorDialogsTest, MonumentOffersLeaveOutModelsWhoseMaterialsAreMissing)
{
    sold({RESOURCE_STONE, RESOURCE_TIMBER}); // no bricks, no 25, 26 or 30
    int32_t out[32];
    const int32_t n = monument_slot_offer(0, out, 32);
    EXPECT_EQ(std::vector<int32_t>(out, out + n), (std::vector<int32_t>{0, 8, 9, 10, 11, 12, 21}));
}

// Slots 9, 24, 21 first lose model 24, then the rest is sorted with the highest model first and
// the gap last: 21, 9, 0.
TEST_F(EditorDialogsTest, SlotsLosingTheirMaterialsEmptyAndResort)
{
    sold({RESOURCE_STONE, RESOURCE_TIMBER});
    scenario_record.monuments[0] = 9;  // stepped: stone and timber
    scenario_record.monuments[1] = 24; // sun temple needs 30
    scenario_record.monuments[2] = 21; // sphinx: stone and timber
    monument_slots_validate();
    EXPECT_EQ(scenario_record.monuments[0], 21);
    EXPECT_EQ(scenario_record.monuments[1], 9);
    EXPECT_EQ(scenario_record.monuments[2], 0);
}

// A refusal is the number of a message and 0 means the goal is allowed: 26 stands for too many
// goals, 28 for goods that cannot be had.
TEST_F(EditorDialogsTest, MonumentGoodsGoalsAllowFiveAndGuardWeaponsAndChariots)
{
    sold({1, 8, 13, 15, 17, 18, 19, RESOURCE_WEAPONS});
    for (int32_t r : {1, 8, 13, 15, 17})
        scenario_record.goods_goal[r] = 100;
    EXPECT_EQ(monument_goal_refusal(18), 26) << "a sixth goal";
    EXPECT_EQ(monument_goal_refusal(13), 0) << "changing one of five";
    // Five goals are still set here, yet the answer is 28 and not 26, so missing goods are
    // reported ahead of the full list.
    EXPECT_EQ(monument_goal_refusal(RESOURCE_WEAPONS), 28) << "weapons need allowed building 41";
    // Leaves four goals, so the limit of five no longer stands in the way of weapons once row 41
    // is on.
    scenario_record.goods_goal[17] = 0;
    scenario_record.allowed_buildings[41] = 1;
    EXPECT_EQ(monument_goal_refusal(RESOURCE_WEAPONS), 0);
    EXPECT_EQ(monument_goal_refusal(23), 28) << "nobody sells it";
    EXPECT_EQ(monument_goal_refusal(0), 28);
    EXPECT_EQ(monument_goal_refusal(99), 28);

    EXPECT_EQ(monument_goal_count(-1), 4);
    // Goals are numbered from 0 in resource order. With 1, 8, 13 and 15 left, number 3 is resource
    // 15 and number 4 is past the end and gives 0.
    EXPECT_EQ(monument_goal_resource(0), 1);
    EXPECT_EQ(monument_goal_resource(3), 15);
    EXPECT_EQ(monument_goal_resource(4), 0);
}

// Weapons and chariots as monument goals each need their own workshop allowed, not the other's.
TEST_F(EditorDialogsTest, WeaponsAndChariotGoalsEachNeedTheirOwnWorkshop)
{
    sold({RESOURCE_WEAPONS, RESOURCE_CHARIOTS});
    const struct {
        const char *what;
        int16_t weapons_allowed, chariots_allowed;
        int32_t weapons, chariots;
    } cases[] = {
        {"neither allowed", 0, 0, 28, 28},
        {"only the weapons workshop", 1, 0, 0, 28},
        {"only the chariot maker", 0, 1, 28, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags are written for each case, so a workshop allowed in the case before does not
        // carry over. No goods goals are set, which keeps message 26 out of the results.
        scenario_record.allowed_buildings[41] = c.weapons_allowed;
        scenario_record.allowed_buildings[42] = c.chariots_allowed;
        EXPECT_EQ(monument_goal_refusal(RESOURCE_WEAPONS), c.weapons);
        EXPECT_EQ(monument_goal_refusal(RESOURCE_CHARIOTS), c.chariots);
    }
}

// The start goes from 150 to 255 in steps of 15 and returns to 150. The duration wraps from 120 to
// 60, not to its first value 30. Quality goes up by 20 and falls from 100 to 0. Values outside a
// cycle, such as 1000 or -500, land on its first value.
TEST_F(EditorDialogsTest, FloodCyclesWrapAsTheyShould)
{
    struct Case {
        int32_t (*next)(int32_t);
        int32_t from;
        std::vector<int32_t> want;
    };
    const Case cases[] = {
        {flood_start_next, 0, {150, 165, 180, 195, 210, 225, 240, 255, 150}},
        {flood_start_next, 1000, {150}},
        {flood_duration_next, 0, {30, 60, 90, 120, 60, 90}},
        {flood_duration_next, -500, {30}},
        {flood_quality_next, 60, {80, 100, 0, 20}},
        {flood_quality_next, 100, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        int32_t v = c.from;
        for (int32_t want : c.want) {
            // The result is fed into the next call, so the wanted values read as a run of clicks.
            v = c.next(v);
            EXPECT_EQ(v, want);
        }
    }
}

// The store reports whether it took the value. Field, index and value are all checked, and a
// refusal must leave the record byte for byte as it was.
TEST_F(EditorDialogsTest, PadValuesOutsideTheirRangeAreNotStored)
{
    struct Case {
        int32_t field, index, value;
        bool stored;
    };
    // Pairs sit on either side of a limit, such as 100 and 101 for the interest. Goods index 36
    // and -1 are refused for their index alone, since 10 is a valid amount.
    const Case cases[] = {
        {PAD_DEBT_INTEREST, 0, 100, true},    {PAD_DEBT_INTEREST, 0, 101, false},
        {PAD_RATING_GOAL_2, 0, 100, true},    {PAD_RATING_GOAL_2, 0, 250, false},
        {PAD_OPEN_PLAY_NUMBER, 0, 255, true}, {PAD_OPEN_PLAY_NUMBER, 0, 256, false},
        {PAD_TIME_LIMIT_YEARS, 0, 0, false},  {PAD_SURVIVAL_YEARS, 0, 12, true},
        {PAD_GOODS_GOAL, 5, 3200, true},      {PAD_GOODS_GOAL, 5, 3201, false},
        {PAD_GOODS_GOAL, 36, 10, false},      {PAD_GOODS_GOAL, -1, 10, false},
        {PAD_TRADE_SELL, 40, 10, false},      {PAD_START_YEAR, 0, -2500, true},
        {PAD_START_YEAR, 0, 40000, false},    {PAD_INITIAL_FUNDS, 0, -1, false},
        {PAD_FIELD_COUNT, 0, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.value);
        const ScenarioRecord before = scenario_record;
        // Prices live outside the scenario record, so the comparison of the record would miss a
        // write there. The last entry is where a clamped index 40 would land.
        const TradePrice prices_before = trade_prices[RESOURCE_COUNT - 1];
        EXPECT_EQ(editor_pad_store(c.field, c.index, c.value), c.stored);
        if (!c.stored) {
            EXPECT_EQ(std::memcmp(&before, &scenario_record, sizeof before), 0);
            EXPECT_EQ(prices_before.sell, trade_prices[RESOURCE_COUNT - 1].sell);
        }
    }
    // The record is not cleared between cases, so these values also show that the refused 101, 256
    // and 3201 did not replace the accepted ones.
    EXPECT_EQ(scenario_record.debt_interest, 100);
    EXPECT_EQ(scenario_record.goal_panel_number, 255);
    EXPECT_EQ(scenario_record.goods_goal[5], 3200);
    EXPECT_EQ(scenario_record.start_year, -2500);
}

// The pad takes digits without a sign. The year was negative when it opened, so 3, 1, 5, 0 is
// stored as -3150.
TEST_F(EditorDialogsTest, TheTypedStartYearKeepsItsEraThroughThePad)
{
    scenario_record.start_year = -2000;
    editor_pad_open(240, 180, PAD_START_YEAR, 0);
    for (int32_t d : {3, 1, 5, 0}) {
        button_param1 = d;
        numeric_entry_digit();
    }
    numeric_entry_ok();
    EXPECT_EQ(scenario_record.start_year, -3150);

    editor_pad_open(300, 200, PAD_DEBT_INTEREST, 0);
    for (int32_t d : {5, 0, 0}) {
        button_param1 = d;
        numeric_entry_digit();
    }
    numeric_entry_ok();
    EXPECT_EQ(scenario_record.debt_interest, 0) << "500 % is refused";
}

// Rows are 24 pixels apart from y 80: row 4 is clicked at 176 and must still work, row 5 at 200
// must hit nothing.
TEST_F(EditorDialogsTest, TheGodTableReachesOnlyTheFiveGods)
{
    // A click on every row a ten-row column would have; rows 5..9 must change nothing.
    for (int32_t row = 0; row < 10; row++) {
        for (int32_t column_x : {150, 250}) {
            SCOPED_TRACE(testing::Message() << "row " << row << " x " << column_x);
            // Taken afresh for each click because clicks on the first five rows do change the
            // record.
            const ScenarioRecord before = scenario_record;
            ButtonMouse m{};
            m.x = column_x;
            m.y = 80 + 24 * row;
            m.left_pressed = 1;
            m.left_held = 1;
            const int32_t hit = generic_buttons_handle_mouse(m, 0, 0, editor_dialog_70_buttons, 20);
            if (row >= SCENARIO_GOD_COUNT) {
                EXPECT_EQ(hit, 0);
                EXPECT_EQ(std::memcmp(&before, &scenario_record, sizeof before), 0);
            }
        }
    }
    // Presence cycles 1, 2, 0; back at 0 the temple complex goes too.
    EXPECT_EQ(scenario_record.gods_known[4], 1);
    // Set directly to the last step of the cycle, whatever the clicks above left, so that one more
    // click brings it to 0.
    scenario_record.gods_known[2] = 2;
    scenario_record.large_temples_allowed[2] = 1;
    click(god_presence_cycle, 2);
    EXPECT_EQ(scenario_record.gods_known[2], 0);
    EXPECT_EQ(scenario_record.large_temples_allowed[2], 0);
    click(god_complex_toggle, 2);
    EXPECT_EQ(scenario_record.large_temples_allowed[2], 0) << "no complex for an absent god";
    // A god index from outside the table is ignored.
    const ScenarioRecord before = scenario_record;
    // 5 is one past the last god and -1 lies before the first, so both ends of the index check are
    // covered.
    click(god_presence_cycle, 5);
    click(god_complex_toggle, -1);
    EXPECT_EQ(std::memcmp(&before, &scenario_record, sizeof before), 0);
}

TEST_F(EditorDialogsTest, NewMapResetsPricesOnlyWhenASizeIsPicked)
{
    // 7 and 3 differ from the defaults checked below, so an entry that was reset can be told from
    // one left alone.
    for (TradePrice &p : trade_prices)
        p = {7, 3};
    editor_new_map_choose();
    EXPECT_EQ(trade_prices[1].buy, 7) << "opening the list changes nothing";
    EXPECT_EQ(select_list_count, 7);
    button_param1 = 0; // the smallest size
    select_list_pick();
    // Resource, buying price, selling price. Resource 21 is reset too, to 0 and 0.
    const int32_t defaults[][3] = {{1, 28, 21},  {10, 325, 275}, {21, 0, 0},
                                   {26, 60, 45}, {28, 375, 315}, {30, 40, 32}};
    for (const auto &d : defaults) {
        SCOPED_TRACE(d[0]);
        EXPECT_EQ(trade_prices[d[0]].buy, d[1]);
        EXPECT_EQ(trade_prices[d[0]].sell, d[2]);
    }
    for (int32_t r : {27, 31, 35}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(trade_prices[r].buy, 7) << "not on the trade list";
    }
}

// The largest of the six map sizes makes a new map like the others, larger than the fifth; the list's
// last entry is no size and leaves the map as it is.
TEST_F(EditorDialogsTest, EveryOneOfTheSixSizesMakesANewMap)
{
    int32_t widths[3] = {};
    // Entries count from 0: 4 and 5 are the fifth and sixth sizes, 6 is the entry after them.
    for (int32_t entry = 4; entry <= 6; entry++) {
        // A width of 1 marks the map as untouched. It is set again before each pick, so a width
        // left by the previous entry cannot pass for a new map.
        map_view_record.map_width = 1;
        editor_new_map_choose();
        button_param1 = entry;
        select_list_pick();
        widths[entry - 4] = map_view_record.map_width;
    }
    EXPECT_GT(widths[0], 1) << "the fifth size";
    EXPECT_GT(widths[1], widths[0]) << "the sixth size";
    EXPECT_EQ(widths[2], 1) << "past the sizes";
}

// Parameter 1 steps back and 0 steps forward. Pictures run from 0 to 18, so back from 0 gives 18
// and forward from 18 gives 0.
TEST_F(EditorDialogsTest, PictureArrowsWrapWithinTheNineteenPictures)
{
    scenario_record.picture = 0;
    click(scenario_picture_step, 1);
    EXPECT_EQ(scenario_record.picture, 18);
    click(scenario_picture_step, 0);
    EXPECT_EQ(scenario_record.picture, 0);
}

} // namespace
