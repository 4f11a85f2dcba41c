// The kingdom advisor's rules: which confirmation a request row opens and what a yes sends, the amounts
// the rows show, and the salary, donation and gift dialogs moving money between savings, city and king.
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "records/resource_types.h"
#include "scenario/mission_start.h"
#include "scenario/requests.h"
#include "screens/advisor_kingdom.h"
#include "tests/screens/advisor_state_fixture.h"
#include "tests/support/scenario_event_push.h"

namespace
{

using KingdomAdvisor = AdvisorStateTest;

// An open request (announced, waiting) at the end of the list.
ScenarioEvent &open_request(int16_t item, int16_t amount)
{
    // Item, amount and route are lists of four with -1 in the unused places, and the first two are
    // filled alike. The entry is returned by reference so that a test can still change it, as the
    // hidden wheat request does.
    ScenarioEvent &e = scenario_event_push(EVENT_REQUEST);
    e.kind = item == EVENT_ITEM_TROOPS ? 2 : 0;
    e.item = {item, item, -1, -1};
    e.amount = {amount, amount, -1, -1};
    e.route = {-1, -1, -1, -1};
    e.active = 1;
    e.state = REQUEST_WAITING;
    return e;
}

// Everything a press may set first gets a value that no popup leaves, so a row that opens nothing
// can be told from one that opened the same popup as before.
void press_row(int32_t row)
{
    confirm_popup_message = -1;
    confirm_popup_callback = nullptr;
    confirm_popup_button_count = -1;
    chosen_request = -1;
    button_param1 = row;
    request_answer();
}

// The row number and the event number differ on purpose: the unannounced request is event 0, so
// row 0 must choose event 1.
TEST_F(KingdomAdvisor, EachRequestRowOpensItsConfirmationAndAYesSendsIt)
{
    struct Case {
        const char *name;
        int16_t item;
        int16_t amount;
        int32_t treasury;
        int32_t stock;
        int32_t popup;
        bool asks; // a yes/no popup that sends the request
    };
    // Money needs a treasury strictly above the amount: 501 pays 500, but 500 does not. Goods may
    // be used up completely, at 100 units of stock for each one asked, so 3 pottery need 300 and
    // 299 is too little.
    const Case cases[] = {
        {"money below the treasury", EVENT_ITEM_MONEY, 500, 501, 0, POPUP_SEND_GOODS, true},
        {"money equal to the treasury", EVENT_ITEM_MONEY, 500, 500, 0, POPUP_NOT_ENOUGH, false},
        {"goods in stock", RESOURCE_POTTERY, 3, 0, 300, POPUP_SEND_GOODS, true},
        {"goods short by one", RESOURCE_POTTERY, 3, 0, 299, POPUP_NOT_ENOUGH, false},
        {"troops without a legion", EVENT_ITEM_TROOPS, 40, 0, 0, POPUP_NO_LEGION, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scenario_event_list_reset();
        open_request(RESOURCE_WHEAT, 1).active = 0; // announced later: not listed
        open_request(c.item, c.amount);
        city().treasury = c.treasury;
        city().goods_stock[RESOURCE_POTTERY] = c.stock;
        press_row(0);
        EXPECT_EQ(confirm_popup_message, c.popup);
        EXPECT_EQ(confirm_popup_button_count, c.asks ? 2 : 0);
        EXPECT_EQ(chosen_request, c.asks ? 1 : -1);
        // Popups that only inform have no buttons, choose no request and must not carry the
        // sending callback, so there is nothing further to confirm.
        if (!c.asks) {
            EXPECT_NE(confirm_popup_callback, request_send_confirmed);
            continue;
        }
        ASSERT_EQ(confirm_popup_callback, request_send_confirmed);
        // The callback reads the player's answer from confirm_result. No is tried first because a
        // yes closes the request, and the same one is needed for both answers.
        confirm_result = 0;
        request_send_confirmed();
        EXPECT_EQ(scenario_event_list.events[1].state, REQUEST_WAITING) << "no: nothing sent";
        confirm_result = 1;
        request_send_confirmed();
        EXPECT_EQ(scenario_event_list.events[1].state, REQUEST_SENT);
        // A money request of 500 leaves 501 - 500 = 1 in the treasury. Sending goods must not
        // touch it.
        EXPECT_EQ(city().treasury, c.item == EVENT_ITEM_MONEY ? c.treasury - c.amount : c.treasury);
    }
}

// Seven requests are pushed and one is marked as sent, so rows 0 to 5 stand for events 0, 1, 3, 4,
// 5 and 6, and row 6 has no request behind it.
TEST_F(KingdomAdvisor, RowsBeyondTheOpenRequestsOpenNothing)
{
    for (int32_t k = 0; k < 7; k++)
        open_request(EVENT_ITEM_MONEY, 10);
    scenario_event_list.events[2].state = REQUEST_SENT;
    // Well above the 10 each request asks, so a row that chooses nothing does so because it is
    // empty and not for lack of money.
    city().treasury = 1000;
    // The sent one is skipped: row 2 is event 3.
    press_row(2);
    EXPECT_EQ(chosen_request, 3);
    press_row(5);
    EXPECT_EQ(chosen_request, 6);
    press_row(6);
    EXPECT_EQ(confirm_popup_message, -1);
    EXPECT_EQ(chosen_request, -1);
}

// Pottery shows 3 * 100 = 300 with its stock as it is, while the counted items show the plain 3
// and divide the stock by 100. The division drops the rest, so 399 shows 3 and 99 shows 0.
TEST_F(KingdomAdvisor, CountedGoodsShowTheirAmountAsItIsAndTheirStockInHundreds)
{
    struct Case {
        int32_t item;
        int32_t amount, shown;
        int32_t stock, shown_stock;
    };
    const Case cases[] = {
        {RESOURCE_POTTERY, 3, 300, 250, 250},
        {10, 3, 3, 250, 2},
        {24, 3, 3, 399, 3},
        {28, 1, 1, 100, 1},
        {25, 2, 2, 250, 2},
        {26, 4, 4, 400, 4},
        {30, 1, 1, 99, 0},
        {EVENT_ITEM_MONEY, 500, 500, 900, 9},
        {RESOURCE_WHEAT, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(kingdom_shown_amount(c.item, c.amount), c.shown);
        EXPECT_EQ(kingdom_shown_stock(c.item, c.stock), c.shown_stock);
    }
}

TEST_F(KingdomAdvisor, TheDialogsMoveMoneyOnlyWithinWhatTheSavingsHold)
{
    // Donation: presets and arrows stay within 0..savings; giving moves the amount to the treasury.
    city().personal_savings = 1234;
    city().treasury = 100;
    // Opening the dialog must cut the stored amount down to the savings, or a stale value could be
    // given away without any button having been pressed.
    city().donation_amount = 99999; // from an old save
    donation_dialog_open();
    EXPECT_EQ(city().donation_amount, 1234);
    EXPECT_EQ(current_screen_id, DONATION_DIALOG_SCREEN);
    // The steps build on one another. An arrow with parameter 0 adds 10, so 500 becomes 510; the
    // 5000 of preset 3 is cut to the savings of 1234, and the next arrow up stays there. A preset
    // number past the table, 9, also ends at 1234.
    const struct {
        void (*press)();
        int32_t param;
        int32_t amount;
    } steps[] = {
        {donation_preset, 1, 500},  {donation_step, 0, 510},    {donation_preset, 3, 1234},
        {donation_step, 0, 1234},   {donation_preset, 0, 0},    {donation_step, 1, 0},
        {donation_preset, 9, 1234}, {donation_preset, 2, 1234},
    };
    for (const auto &s : steps) {
        button_param1 = s.param;
        s.press();
        EXPECT_EQ(city().donation_amount, s.amount) << s.param;
    }
    // With savings above them the presets give their own amounts.
    city().personal_savings = 2000000;
    // The savings are now two million, so even the last preset of 1000000 comes through whole and
    // the table can be checked without the limit.
    const int32_t presets[] = {0, 500, 2000, 5000, 1000000};
    for (int32_t k = 0; k < 5; k++) {
        button_param1 = k;
        donation_preset();
        EXPECT_EQ(city().donation_amount, presets[k]) << "preset " << k;
    }
    // The same last preset is now cut to 1234 and so gives everything: the treasury goes from 100
    // to 1334 and the savings to 0.
    city().personal_savings = 1234;
    button_param1 = 4;
    donation_preset();
    donation_give();
    EXPECT_EQ(city().treasury, 1334);
    EXPECT_EQ(city().personal_savings, 0);
    EXPECT_EQ(city().donations_this_year, 1234);
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);

    // Salary: only with the residence, never while the won mission's extra months run.
    city().salary_rank_set = 0;
    button_param1 = 0;
    salary_dialog_open();
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
    city().salary_rank_set = 1;
    salary_dialog_open();
    EXPECT_EQ(current_screen_id, SALARY_DIALOG_SCREEN);
    // While extra months are left the choice is refused and the dialog stays open, with the salary
    // still 0.
    city().continue_months_left = 3;
    button_param1 = 7;
    salary_set();
    EXPECT_EQ(city().salary, 0);
    EXPECT_EQ(current_screen_id, SALARY_DIALOG_SCREEN);
    city().continue_months_left = 0;
    // The level of 7 is still in button_param1 from the refused press, so only the months have
    // changed between the two calls.
    salary_set();
    EXPECT_EQ(city().salary_level, 7);
    EXPECT_EQ(city().salary, salary_levels[7]);
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);

    // Gift: sizes the savings cannot pay are not chosen, and nothing is sent without the modest cost.
    city().personal_savings = 10; // modest 21, generous 52, lavish 105
    // Starts with the lavish size chosen. Savings of 10 do not even cover the modest 21, so
    // opening must fall all the way back to 0, and sending then leaves the dialog and the savings
    // as they were.
    city().gift_size_chosen = 2;
    city().kingdom_rating = 40;
    gift_dialog_open();
    EXPECT_EQ(city().gift_size_chosen, 0);
    EXPECT_EQ(current_screen_id, GIFT_DIALOG_SCREEN);
    gift_send();
    EXPECT_EQ(current_screen_id, GIFT_DIALOG_SCREEN);
    EXPECT_EQ(city().personal_savings, 10);
    city().personal_savings = 200; // modest 45, generous 100, lavish 200
    gift_dialog_open();
    // The button numbers run one ahead of the stored size: parameter 3 chooses size 2, the lavish
    // one. It costs exactly the 200 saved, so an equal amount is enough here.
    button_param1 = 3;
    gift_choose();
    EXPECT_EQ(city().gift_size_chosen, 2);
    // At 150 the lavish gift costs 150 / 2 + 100 = 175 and the generous one 37 + 50 = 87, so the
    // choice drops by one size and not to the smallest.
    city().personal_savings = 150;
    gift_dialog_open();
    EXPECT_EQ(city().gift_size_chosen, 1) << "lavish no longer affordable";
    gift_send();
    // The cost is worked out from the savings before the payment, with whole division: 150 - 87
    // leaves 63.
    EXPECT_EQ(city().personal_savings, 150 - (150 / 4 + 50));
    EXPECT_GT(city().kingdom_rating, 40);
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
}

} // namespace
