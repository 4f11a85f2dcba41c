// The monuments advisor: the figures of its goods rows, the texts of its monument rows, the delivery
// dialog's rules (what the city has, the goal left, refusals, sending and cancelling) and the rows' way to
// an unfinished monument.
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/primitives.h"
#include "monument/mausoleum.h"
#include "monument/monument_models.h"
#include "monument/pyramid.h"
#include "monument/pyramid_site.h"
#include "monument/sun_temple.h"
#include "records/storage_record.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_monuments.h"
#include "screens/advisors.h"
#include "shell/mouse.h"
#include "sim/storage_yard.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/goods_town.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// A resource number doubles as a text number in the rows: a singular name is expected at the
// resource's own number and a plural one at that number plus 49.
constexpr int32_t POTTERY = RESOURCE_POTTERY;
constexpr int32_t STONE = RESOURCE_STONE;
constexpr int32_t WEAPONS = RESOURCE_WEAPONS;
constexpr int32_t CHARIOTS = RESOURCE_CHARIOTS;
// Models of the catalogue by monument.
constexpr int16_t BENT = 1, MUDBRICK = 3, STEPPED = 8, PYRAMID = 13, MASTABA = 18;
// These literals are stored as they stand in scenario_record.monuments and monument_models, so a
// renumbering of the catalogue has to be repeated here.
constexpr int16_t SPHINX = 21, OBELISK_SMALL = 22, OBELISK_LARGE = 23, SUN_TEMPLE = 24, MAUSOLEUM = 25;

// Each test starts from a reset city with the advisor screen current. The rows and the dialog work
// on globals (the scenario and city records, the button parameter, the mouse state), so the
// helpers write those directly and no window or real input is involved.
class MonumentAdvisor : public ::testing::Test
{
  protected:
    // RowOpensTheDialogOrRefuses also calls this by hand for each of its cases, so it has to stay
    // repeatable without a TearDown in between.
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        current_screen_id = ADVISOR_SCREEN;
        mouse_state = MouseState{};
    }
    void TearDown() override
    {
        mouse_state = MouseState{};
        current_screen_id = 0;
    }

    // Both figures are in the units the goal counts, such as loads of pottery or blocks of stone,
    // not in stored units. Passing 0 for both takes the good off the rows, and the goods after it
    // move up.
    static void goal(int32_t r, int32_t wanted, int32_t delivered)
    {
        scenario_record.goods_goal[r] = wanted;
        scenario_record.goods_goal_reached[r] = delivered;
    }

    // A staffed yard holding `amount` units of r.
    static int32_t yard_holding(int32_t r, int32_t amount)
    {
        const int32_t yard = goods_town_storage_yard(26, 26);
        // EXPECT rather than ASSERT, because a gtest ASSERT leaves the function with a plain
        // return and this one has to return the yard's number.
        EXPECT_NE(yard, 0);
        Building &b = g_buildings[yard];
        b.employees = 6;
        b.storage_flag = 1;
        // The mode and the limit are set for r alone and before the goods come in. The amount has
        // to fit the yard, since the check below wants all of it taken.
        storage_record_get(b.storage_record)->mode[r] = STORAGE_ACCEPT;
        storage_record_get(b.storage_record)->accept_limit[r] = STORAGE_YARD_CAPACITY;
        EXPECT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, r, amount), amount);
        return yard;
    }

    // Button callbacks take no arguments and read button_param1, so it is set before the call. For
    // the goods rows it is the row counted from 0, for the monument rows the slot.
    static void click(void (*callback)(), int32_t param = 0)
    {
        button_param1 = param;
        callback();
    }
};

TEST_F(MonumentAdvisor, GoodsRowFigures)
{
    // The first line of numbers is the input, the second what the row should show. In these cases
    // remaining_text is -1 while something is left to deliver and 2 once the goal is met.
    struct Case {
        const char *name;
        int32_t r, wanted, delivered, stock;
        int32_t remaining, remaining_text, name_text, stock_shown, stock_text;
    };
    // Pottery with 5 wanted and 2 delivered leaves 3 loads, shown as 300 stored units. Stone with
    // 1000 in store shows 10 blocks, and 150 shows 1, as a part block is dropped. For stone the
    // stock text is 57 at exactly one block and 58 otherwise, 0 included.
    const Case cases[] = {
        // A load of a good that is not counted is 100 stored units: both sides show stored units.
        {"pottery wanted", POTTERY, 5, 2, 250, 300, -1, POTTERY, 250, 1},
        {"pottery delivered in full", POTTERY, 5, 5, 250, 0, 2, POTTERY, 250, 1},
        // Stone is counted in blocks: the plural name always, the stock in blocks.
        {"stone wanted", STONE, 30, 10, 1000, 20, -1, STONE + 49, 10, 58},
        {"one block of stone in store", STONE, 30, 10, 150, 20, -1, STONE + 49, 1, 57},
        {"stone delivered in full", STONE, 30, 30, 0, 0, 2, STONE + 49, 0, 58},
        // Weapons and chariots: the singular name for one, the plural for more.
        {"one weapon left", WEAPONS, 3, 2, 500, 1, -1, WEAPONS, 5, 1},
        {"weapons left", WEAPONS, 5, 1, 500, 4, -1, WEAPONS + 49, 5, 1},
        {"one chariot left", CHARIOTS, 2, 1, 0, 1, -1, CHARIOTS, 0, 1},
        {"chariots left", CHARIOTS, 4, 1, 0, 3, -1, CHARIOTS + 49, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        goal(c.r, c.wanted, c.delivered);
        city_current().goods_stock[c.r] = c.stock;
        // The row is asked for by resource and not by its place on the page, so goals left over
        // from earlier cases do no harm and no reset is needed between them.
        const MonumentGoodsRow g = monument_goods_row(c.r);
        EXPECT_EQ(g.remaining, c.remaining);
        EXPECT_EQ(g.remaining_text, c.remaining_text);
        EXPECT_EQ(g.name_text, c.name_text);
        EXPECT_EQ(g.stock, c.stock_shown);
        EXPECT_EQ(g.stock_text, c.stock_text);
    }
}

TEST_F(MonumentAdvisor, RowOpensTheDialogOrRefuses)
{
    struct Case {
        const char *name;
        int32_t r, wanted, delivered, stock;
        int32_t popup; // 0: the dialog opens
    };
    // The two kinds of goods have different thresholds: pottery needs a full load of 100 in store,
    // while a single unit of stone opens the dialog even though it makes no whole block.
    const Case cases[] = {
        {"goal met", POTTERY, 5, 5, 900, MONUMENT_POPUP_GOAL_MET},
        {"goal passed", POTTERY, 5, 7, 900, MONUMENT_POPUP_GOAL_MET},
        {"less than a load of pottery", POTTERY, 5, 0, 99, MONUMENT_POPUP_NO_STOCK},
        {"a load of pottery", POTTERY, 5, 0, 100, 0},
        {"no stone", STONE, 5, 0, 0, MONUMENT_POPUP_NO_STOCK},
        {"any stone", STONE, 5, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears the goals of the case before. Left in place, they could take the second
        // row and the click would reach another good. It also brings the advisor screen back after
        // a popup or dialog.
        SetUp();
        goal(RESOURCE_WHEAT, 1, 0); // an earlier goal: the case's good is on the second row
        goal(c.r, c.wanted, c.delivered);
        city_current().goods_stock[c.r] = c.stock;
        // 9 is a marker: a refusal has to leave it alone, while an opened dialog has to start
        // again from 0.
        city_current().delivery_amount = 9;
        click(monument_goods_row_open, 1);
        if (c.popup) {
            EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
            EXPECT_EQ(confirm_popup_message, c.popup);
            EXPECT_EQ(city_current().delivery_amount, 9) << "the dialog's state is left alone";
        } else {
            EXPECT_EQ(current_screen_id, MONUMENT_DELIVERY_SCREEN);
            EXPECT_EQ(monument_delivery_resource(), c.r);
            EXPECT_EQ(monument_delivery_amount(), 0);
            // The dialog notes the delivered figure as it opens, and delivery_cancel later writes
            // this figure back.
            EXPECT_EQ(city_current().delivery_saved, c.delivered);
        }
    }
    // A row below the last goal does nothing.
    SetUp();
    goal(POTTERY, 5, 0);
    click(monument_goods_row_open, 1);
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
}

TEST_F(MonumentAdvisor, DialogAmountsStayWithinTheGoalAndTheStock)
{
    // The last number is the most that can be sent: the smaller of the goal left and the stock
    // divided by 100, rounded down.
    struct Case {
        const char *name;
        int32_t r, wanted, delivered, stock, all;
    };
    // In the first case 10 - 3 leaves 7 wanted, but 450 in store makes only 4 loads, so 4. In the
    // second 10 - 8 leaves 2 while the stock would allow 10, so 2. 1250 units of stone make 12
    // blocks, and 50 make none.
    const Case cases[] = {
        {"the stock is short", POTTERY, 10, 3, 450, 4},
        {"the goal is short", POTTERY, 10, 8, 1000, 2},
        {"stone in blocks of 100", STONE, 40, 0, 1250, 12},
        {"less than a block of stone", STONE, 40, 0, 50, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        goal(c.r, c.wanted, c.delivered);
        city_current().goods_stock[c.r] = c.stock;
        click(monument_goods_row_open, 0);
        ASSERT_EQ(current_screen_id, MONUMENT_DELIVERY_SCREEN);
        // 20 presses are more than the largest limit in the table, 12, so each case runs into its
        // limit.
        for (int32_t i = 0; i < 20; i++)
            delivery_more();
        EXPECT_EQ(monument_delivery_amount(), c.all) << "more stops at the limit";
        // delivery_less acts only while the left button is held; delivery_more and delivery_all
        // work here without it.
        mouse_state.left_held = 1;
        for (int32_t i = 0; i < 30; i++)
            delivery_less();
        EXPECT_EQ(monument_delivery_amount(), 0) << "less stops at 0";
        delivery_all();
        EXPECT_EQ(monument_delivery_amount(), c.all);
        mouse_state.left_held = 0;
        delivery_less();
        EXPECT_EQ(monument_delivery_amount(), c.all) << "less needs the left button down";
        delivery_cancel();
        // Dropping the goal keeps the next case's good on row 0; with pottery still wanted, stone
        // would be on the second row. It comes after the cancel, which writes the delivered figure
        // back.
        goal(c.r, 0, 0);
    }
}

TEST_F(MonumentAdvisor, SendingTakesTheGoodsAndCancellingRestores)
{
    const int32_t yard = yard_holding(POTTERY, 450);
    goal(POTTERY, 10, 3);
    // Filling the yard has to raise the city's stock as well, because the dialog's limit comes
    // from goods_stock and not from the yard.
    ASSERT_EQ(city_current().goods_stock[POTTERY], 450);

    click(monument_goods_row_open, 0);
    delivery_more();
    delivery_more();
    delivery_cancel();
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
    EXPECT_EQ(scenario_record.goods_goal_reached[POTTERY], 3);
    EXPECT_EQ(storage_yard_amount(yard, POTTERY), 450) << "cancelling sends nothing";

    click(monument_goods_row_open, 0);
    // What was delivered meanwhile is put back to the figure the dialog opened with.
    scenario_record.goods_goal_reached[POTTERY] = 6;
    delivery_cancel();
    EXPECT_EQ(scenario_record.goods_goal_reached[POTTERY], 3);

    click(monument_goods_row_open, 0);
    // The goal has 7 loads left, but 450 units make only 4. Sending them raises the delivered
    // figure from 3 to 7, takes 400 units from both the yard and the city's stock, and leaves 3
    // loads, shown as 300.
    delivery_all();
    delivery_confirm();
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
    EXPECT_EQ(scenario_record.goods_goal_reached[POTTERY], 7);
    EXPECT_EQ(storage_yard_amount(yard, POTTERY), 50);
    EXPECT_EQ(city_current().goods_stock[POTTERY], 50);
    EXPECT_EQ(monument_goods_row(POTTERY).remaining, 300);
}

// Regression: a delivery amount read from a saved game was sent unchecked, past the goal or the stock.
TEST_F(MonumentAdvisor, ConfirmNeverSendsMoreThanTheCityCan)
{
    const int32_t yard = yard_holding(POTTERY, 300);
    goal(POTTERY, 10, 0);
    click(monument_goods_row_open, 0);
    // The amount is written past the dialog's buttons, which would have stopped at 3. Confirming
    // has to apply the limit itself: 300 in store make 3 loads, whatever the goal of 10 allows.
    city_current().delivery_amount = 50;
    delivery_confirm();
    EXPECT_EQ(scenario_record.goods_goal_reached[POTTERY], 3);
    EXPECT_EQ(storage_yard_amount(yard, POTTERY), 0);

    goal(POTTERY, 10, 0);
    city_current().delivery_resource = 99;
    city_current().delivery_amount = 2;
    delivery_confirm();
    EXPECT_EQ(scenario_record.goods_goal_reached[POTTERY], 0) << "a resource out of range sends nothing";
}

TEST_F(MonumentAdvisor, MonumentRowTexts)
{
    CityRecord &c = city_current();
    // The two counters are shared by kind: both obelisks read the first, while the sun temple and
    // the mausoleum both read the second. The expected delivered figures below follow from that.
    c.obelisk_goods_delivered = 2500;
    c.temple_goods_delivered = 100;
    struct Case {
        const char *name;
        int16_t model;
        int32_t text, text_2, percent, needed, delivered;
    };
    // Monuments not placed yet: the pyramid kinds' own texts, and the goods the others need.
    const Case planned[] = {
        {"pyramid", PYRAMID, 14, 15, 100, 0, 0},
        {"mudbrick pyramid", MUDBRICK, 19, 20, 100, 0, 0},
        {"stepped pyramid", STEPPED, 24, 25, 100, 0, 0},
        {"bent pyramid", BENT, 29, 30, 100, 0, 0},
        {"mastaba", MASTABA, 34, 35, 100, 0, 0},
        {"sphinx", SPHINX, 39, 40, 100, 0, 0},
        {"small obelisk", OBELISK_SMALL, 43, 44, 100, 10000, 2500},
        {"large obelisk", OBELISK_LARGE, 43, 44, 100, 20000, 2500},
        {"sun temple", SUN_TEMPLE, 47, 48, 100, 22000, 100},
        {"mausoleum", MAUSOLEUM, 51, 52, 100, 24000, 100},
    };
    for (const Case &k : planned) {
        SCOPED_TRACE(k.name);
        scenario_record.monuments[1] = k.model;
        // No building is noted for slot 1, so the row treats the monument as still to be placed.
        // Its percent is expected to be 100 all the same, so that figure alone does not tell a
        // planned monument from a finished one.
        const MonumentSlotRow m = monument_slot_row(1);
        EXPECT_TRUE(m.shown);
        EXPECT_EQ(m.text, k.text);
        EXPECT_EQ(m.text_2, k.text_2);
        EXPECT_EQ(m.percent, k.percent);
        EXPECT_EQ(m.needed, k.needed);
        EXPECT_EQ(m.delivered, k.delivered);
        EXPECT_FALSE(m.red_on_hover);
    }
    // Model 0 means an empty slot, which shows no row. Slot 3, which this test never fills, shows
    // none either.
    scenario_record.monuments[1] = 0;
    EXPECT_FALSE(monument_slot_row(1).shown);
    EXPECT_FALSE(monument_slot_row(3).shown);

    // Placed: the sphinx by its stage, the obelisk by its progress byte.
    scenario_record.monuments[0] = SPHINX;
    // A placed monument takes three entries under the same slot: the model in the scenario, the
    // model in the city and the number of its building.
    c.monument_models[0] = SPHINX;
    c.monument_buildings[0] = building_create(CITY_PLAYER, BUILD_SPHINX, 10, 10, 1, 0);
    scenario_record.monuments[2] = OBELISK_LARGE;
    c.monument_models[2] = OBELISK_LARGE;
    const int32_t obelisk = building_create(CITY_PLAYER, BUILD_OBELISK5x5, 20, 10, 1, 0);
    c.monument_buildings[2] = obelisk;
    struct Placed {
        int32_t slot, stage_or_progress, text, text_2, percent;
        bool red;
    };
    for (const Placed &p : {Placed{0, 8, 41, 13, 50, true}, Placed{0, 16, 42, 0, 100, false},
                            Placed{2, 30, 45, 13, 30, true}, Placed{2, 100, 46, 0, 100, false}}) {
        SCOPED_TRACE(testing::Message() << "slot " << p.slot << " at " << p.stage_or_progress);
        // Both fields get the case's value, and the slot decides which one counts. The sphinx has
        // 16 stages, so stage 8 gives 50 percent and 16 gives 100; the obelisk's byte is already a
        // percentage, so 30 stays 30.
        c.sphinx_stage = static_cast<int16_t>(p.stage_or_progress);
        g_buildings[obelisk].obelisk_progress = static_cast<uint8_t>(p.stage_or_progress);
        const MonumentSlotRow m = monument_slot_row(p.slot);
        EXPECT_EQ(m.text, p.text);
        EXPECT_EQ(m.text_2, p.text_2);
        EXPECT_EQ(m.percent, p.percent);
        EXPECT_EQ(m.needed, 0) << "a placed monument shows no goods";
        EXPECT_EQ(m.red_on_hover, p.red);
    }
}

TEST_F(MonumentAdvisor, MausoleumRowByProgressAndTheCompletionFields)
{
    map_view_record.orientation = 0;
    const int32_t main = building_create(CITY_PLAYER, BUILD_MAUSOLEUM, 20, 30, MAUSOLEUM_PARTS, 0);
    ASSERT_GT(main, 0);
    mausoleum_create(20, 30, main);
    // The parts lie in consecutive building records starting at main. They are put in use by hand,
    // as no game tick runs in the test.
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
        g_buildings[main + i].state = BUILDING_STATE_IN_USE;
    CityRecord &c = city_current();
    scenario_record.monuments[0] = MAUSOLEUM;
    c.monument_models[0] = MAUSOLEUM;
    c.monument_buildings[0] = main;

    MonumentSlotRow m = monument_slot_row(0);
    EXPECT_EQ(m.text, 53);
    EXPECT_EQ(m.text_2, 13);
    EXPECT_EQ(m.percent, 0);
    EXPECT_FALSE(m.red_on_hover) << "the mausoleum's row never turns red";
    click(monument_row_go_to, 0);
    EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN) << "an unfinished monument's row goes to it";

    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
        g_buildings[main + i].monument_site.stage = i < MAUSOLEUM_CHAMBERS ? 0xFFFF : 2;
    // Chambers and the other parts reach their finished state at different stage values, so the
    // sum is confirmed here before the texts of a finished mausoleum are checked.
    ASSERT_EQ(mausoleum_progress(main), 100);
    struct Done {
        int32_t flag, months, text;
    };
    // With the flag at 0 the month count decides: 12 gives text 54 and 11 gives 55. With the flag
    // set the text is 55 even at 30 months.
    for (const Done d : {Done{0, 12, 54}, Done{0, 11, 55}, Done{1, 30, 55}}) {
        SCOPED_TRACE(testing::Message() << "flag " << d.flag << " months " << d.months);
        c.monument_complete_flag = d.flag;
        c.monument_complete_months = d.months;
        m = monument_slot_row(0);
        EXPECT_EQ(m.text, d.text);
        EXPECT_EQ(m.percent, 100);
    }
    // The click on the unfinished mausoleum left the city screen current, so the advisor screen is
    // put back; otherwise the check below could not show that nothing happened.
    current_screen_id = ADVISOR_SCREEN;
    click(monument_row_go_to, 0);
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN) << "a finished monument's row does nothing";
}

TEST_F(MonumentAdvisor, RowGoesOnlyToAnUnfinishedMonument)
{
    // Only monument_buildings is filled in, because the click goes by the building it finds there.
    // The warehouse in slot 2 stands for a building that is no monument, which the row must
    // ignore.
    CityRecord &c = city_current();
    c.monument_buildings[0] = building_create(CITY_PLAYER, BUILD_SPHINX, 10, 10, 1, 0);
    const int32_t obelisk = building_create(CITY_PLAYER, BUILD_OBELISK3x3, 20, 10, 1, 0);
    c.monument_buildings[1] = obelisk;
    c.monument_buildings[2] = building_create(CITY_PLAYER, BUILD_WAREHOUSE, 30, 10, 1, 0);
    struct Case {
        int32_t slot, sphinx_stage, obelisk_progress;
        bool goes;
    };
    // The cases sit on both sides of each limit: stage 15 against 16 for the sphinx, progress 99
    // against 100 for the obelisk.
    for (const Case k : {Case{0, 15, 0, true}, Case{0, 16, 0, false}, Case{1, 0, 99, true},
                         Case{1, 0, 100, false}, Case{2, 0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "slot " << k.slot);
        current_screen_id = ADVISOR_SCREEN;
        c.sphinx_stage = static_cast<int16_t>(k.sphinx_stage);
        g_buildings[obelisk].obelisk_progress = static_cast<uint8_t>(k.obelisk_progress);
        click(monument_row_go_to, k.slot);
        EXPECT_EQ(current_screen_id, k.goes ? ADVISOR_CITY_SCREEN : ADVISOR_SCREEN);
    }
    // A pyramid just placed is unfinished: its row goes to it.
    const int32_t kept_kind = pyramid_kind;
    // The kind is a global that outlives the test, so the value found was kept above and the last
    // line puts it back.
    pyramid_kind = PYRAMID_KIND_PYRAMID;
    pyramid_size_index = 0;
    const int32_t pyramid = building_create(CITY_PLAYER, BUILD_PYRAMID, 24, 30, PYRAMID_PARTS_MAX, 0);
    ASSERT_GT(pyramid, 0);
    pyramid_create(CITY_PLAYER, 24, 30, 2, pyramid);
    // The pyramid takes the warehouse's place in slot 2, so the row that did nothing before now
    // has somewhere to go.
    c.monument_buildings[2] = pyramid;
    ASSERT_LT(pyramid_percent_complete(pyramid), 100);
    current_screen_id = ADVISOR_SCREEN;
    click(monument_row_go_to, 2);
    EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN);
    pyramid_kind = kept_kind;
}

} // namespace

namespace
{

// The advisor page drawn with the demo data: goods rows over the page, monument rows below them.
class MonumentAdvisorDrawn : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        walker_city_reset(MAP_CLASS_56);
        map_view_record.orientation = 0;
        advisor_current = ADVISOR_MONUMENTS;
        advisor_panel_stage = 6;
        current_screen_id = ADVISOR_SCREEN;
        // 0 means no button is under the mouse. Buttons count from 1, goods rows first, so
        // monument slot n is button MONUMENT_GOODS_ROWS + 1 + n.
        hovered_button_index = 0;
    }
    void TearDown() override
    {
        current_screen_id = 0;
        advisor_current = 0;
        hovered_button_index = 0;
        WidgetDemoTest::TearDown();
    }

    // Returns a copy of the whole frame, background first and foreground over it. Frames from
    // different states can then be compared pixel by pixel although they are all drawn into the
    // same buffer.
    std::vector<uint16_t> drawn()
    {
        screen_draw_background(1);
        screen_draw_foreground();
        return std::vector<uint16_t>(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    }
};

TEST_F(MonumentAdvisorDrawn, GoodsAndMonumentRows)
{
    // The rows do not follow the order of these lines: stone is set first but is the third goal on
    // the page, which the click near the end relies on.
    scenario_record.goods_goal[RESOURCE_STONE] = 40;
    scenario_record.goods_goal_reached[RESOURCE_STONE] = 12;
    scenario_record.goods_goal[RESOURCE_POTTERY] = 6;
    scenario_record.goods_goal[RESOURCE_TIMBER] = 20;
    scenario_record.goods_goal_reached[RESOURCE_TIMBER] = 20;
    CityRecord &c = city_current();
    c.goods_stock[RESOURCE_STONE] = 1500;
    c.goods_stock[RESOURCE_POTTERY] = 300;
    c.obelisk_goods_delivered = 3200;
    // Slot 0: an obelisk still to place; slot 1: a sun temple begun; slot 2: a mausoleum begun.
    scenario_record.monuments[0] = OBELISK_SMALL;
    scenario_record.monuments[1] = SUN_TEMPLE;
    scenario_record.monuments[2] = MAUSOLEUM;
    const int32_t temple = building_create(CITY_PLAYER, BUILD_SUN_TEMPLE, 25, 25, SUN_TEMPLE_PARTS, 0);
    ASSERT_GT(temple, 0);
    sun_temple_create(25, 25, temple);
    const int32_t mausoleum = building_create(CITY_PLAYER, BUILD_MAUSOLEUM, 20, 40, MAUSOLEUM_PARTS, 0);
    ASSERT_GT(mausoleum, 0);
    mausoleum_create(20, 40, mausoleum);
    // Only slots 1 and 2 get city entries. Slot 0 has just its scenario model, so it is drawn as
    // still to be placed, with its goods.
    c.monument_models[1] = SUN_TEMPLE;
    c.monument_buildings[1] = temple;
    c.monument_models[2] = MAUSOLEUM;
    c.monument_buildings[2] = mausoleum;

    const std::vector<uint16_t> plain = drawn();
    buffer_->write_shot("monuments_advisor");
    // Under the mouse, the unfinished sun temple's row is framed red; the mausoleum's never is.
    hovered_button_index = MONUMENT_GOODS_ROWS + 2;
    // The hovered button is slot 1, the sun temple. Nothing else has changed since the plain
    // frame, so a difference can only come from the hover.
    const std::vector<uint16_t> temple_hovered = drawn();
    buffer_->write_shot("monuments_advisor_temple_hovered");
    EXPECT_NE(temple_hovered, plain);
    const int32_t ox = advisor_dialog_x(), oy = advisor_dialog_y();
    // A difference alone would pass for any change on the page, so one pixel of the frame, 138
    // right and 320 down from the dialog's corner, is checked for the red itself.
    EXPECT_EQ(buffer_->at(ox + 38 + 100, oy + 278 + 42), COLOUR_RED);
    hovered_button_index = MONUMENT_GOODS_ROWS + 3;
    // The whole frame has to match the plain one, which also shows that the temple's red frame is
    // gone once the mouse has moved on.
    EXPECT_EQ(drawn(), plain);
    // A goods row under the mouse lights its frame.
    hovered_button_index = 1;
    EXPECT_NE(drawn(), plain);

    // The stone row (the third goal) opens the delivery dialog over the page; all the stock there is.
    hovered_button_index = 0;
    button_param1 = 2;
    monument_goods_row_open();
    ASSERT_EQ(current_screen_id, MONUMENT_DELIVERY_SCREEN);
    delivery_all();
    // 1500 units of stone make 15 blocks, fewer than the 28 still wanted (40 - 12). Neither of the
    // other two goals could give 15, so this also shows that the click reached the stone row.
    EXPECT_EQ(monument_delivery_amount(), 15);
    // The returned frame is not needed; the call only puts the dialog into the buffer for the
    // picture saved next.
    drawn();
    buffer_->write_shot("monuments_delivery_dialog");
}

} // namespace
