// The monuments advisor: goods rows and monument rows of advisor 14, and the goods delivery dialog.
#include "screens/advisor_monuments.h"

#include "cityview/view_hotkeys.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/confirm_popup.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/text_lookup.h"
#include "monument/monument_models.h"
#include "monument/mausoleum.h"
#include "monument/pyramid.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "scenario/empire_objects.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/editor_dialogs.h"
#include "screens/empire_screens.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/storage_yard.h"

#include <algorithm>

namespace
{

// Shows how far the scenario's monument goods and buildings have come and lets the player deliver
// goods from the city's stock. monument_goods_row and monument_slot_row turn the records into text
// numbers and amounts, which the row drawers only print. Clicking a goods row starts a delivery
// held in three fields of the current city's record: the resource, the goal count at the start and
// the chosen amount. The dialog's buttons change only the amount, and delivery_confirm applies it
// to goal and storage yards. Goals and delivery amounts count in units of 100 stock, so
// conversions by 100 run through the whole code.
constexpr int32_t G = MONUMENT_ADVISOR_GROUP;
constexpr int32_t RESOURCE_NAME_GROUP = 23;
// Added to the resource number to reach the plural name in the same text group: resource 24 has
// its plural at 73.
constexpr int32_t RESOURCE_PLURAL_OFFSET = 49;
constexpr int32_t RESOURCE_ICON_GROUP = 398;
// Progress is stage * 100 / 16, so stage 15 still reads 93 percent. unfinished_monument tests for
// stage 15 or below and must agree with this.
constexpr int32_t SPHINX_LAST_STAGE = 16;
constexpr int32_t ROW_HEIGHT = 42;
constexpr int32_t ROW_X1 = 38;
constexpr int32_t ROW_X2 = 598;
// Five rows of 42 from here end at 268, ten pixels above the first slot row at 278.
constexpr int32_t GOODS_ROW_Y = 58;
constexpr int32_t SLOT_ROW_Y = 278;
// Goods units a monument that is not placed yet needs, shown on its row.
constexpr int32_t OBELISK_SMALL_GOODS = 10000;
constexpr int32_t OBELISK_LARGE_GOODS = 20000;
constexpr int32_t SUN_TEMPLE_GOODS = 22000;
constexpr int32_t MAUSOLEUM_GOODS = 24000;

// Resource 0 means none, and the upper bound keeps the goal and stock arrays from being read past
// their end.
bool resource_valid(int32_t r)
{
    return r >= 1 && r < SCENARIO_RESOURCE_COUNT;
}

// An invalid resource has a stock of 0, so the limit and stock tests need no check of their own.
int32_t stock_of(int32_t r)
{
    return resource_valid(r) ? city_current().goods_stock[r] : 0;
}

// The stone goods name their stock in blocks.
bool counted_in_blocks(int32_t r)
{
    return r == 24 || r == 25 || r == 26 || r == 30;
}

// Makes a click area as wide and high as the drawn row, from 38 to 598. The parameter is the goods
// row or the slot, each counted from 0.
constexpr GenericButton row(int32_t y, ButtonCallback callback, int32_t param)
{
    const auto y1 = static_cast<int16_t>(y);
    const auto y2 = static_cast<int16_t>(y + ROW_HEIGHT);
    return GenericButton{ROW_X1, y1, ROW_X2, y2, callback, button_none, GENERIC_PRESS_EITHER, param, 0};
}

// Texts and numbers one after another on a line, from (x, y) of the advisor panel.
AdvisorTextRun run_at(int32_t x, int32_t y)
{
    return AdvisorTextRun(advisor_panel_x + x, advisor_panel_y + y, FONT_GROUP_NEUTRAL);
}

void goods_rows_draw()
{
    for (int32_t k = 0; k < MONUMENT_GOODS_ROWS; k++) {
        const int32_t r = monument_goal_resource(k);
        // The first empty entry ends the list, so goals must stand without gaps to be shown.
        if (r == 0)
            break;
        const int32_t y = 66 + ROW_HEIGHT * k;
        image_draw(advisor_group_image(RESOURCE_ICON_GROUP, r), advisor_panel_x + 40, advisor_panel_y + y);
        // Hover numbers count from 1 while k counts from 0; row k is entry k + 1 of
        // advisor14_buttons.
        layout_button_frame_draw(advisor_panel_x + ROW_X1, advisor_panel_y + GOODS_ROW_Y + ROW_HEIGHT * k,
                                 ROW_X2 - ROW_X1, ROW_HEIGHT, hovered_button_index == k + 1, advisor_panel_x,
                                 advisor_panel_y);
        const MonumentGoodsRow g = monument_goods_row(r);
        AdvisorTextRun wanted = run_at(60, y);
        // A text number of 0 or more takes the place of the amount; -1 means print the number.
        if (g.remaining_text >= 0)
            wanted.text(G, g.remaining_text);
        else
            wanted.number(g.remaining);
        wanted.text(RESOURCE_NAME_GROUP, g.name_text);
        AdvisorTextRun stock = run_at(300, y);
        stock.number(g.stock);
        stock.text(G, g.stock_text);
    }
}

void slot_rows_draw()
{
    inset_box_draw(advisor_panel_x + 38, advisor_panel_y + 282, 35, 8);
    for (int32_t s = 0; s < MONUMENT_SLOTS; s++) {
        const MonumentSlotRow m = monument_slot_row(s);
        // An empty slot is skipped, not the end of the list, so later monuments keep their own row
        // and match their button.
        if (!m.shown)
            continue;
        const int32_t x = ROW_X1;
        const int32_t y = SLOT_ROW_Y + ROW_HEIGHT * s;
        // The slots' hover numbers go on after those of the goods rows.
        if (m.red_on_hover && hovered_button_index == MONUMENT_GOODS_ROWS + 1 + s)
            draw_rect(advisor_panel_x + x, advisor_panel_y + y, ROW_X2 - ROW_X1, ROW_HEIGHT, COLOUR_RED);
        AdvisorTextRun first = run_at(x + 8, y + 8);
        first.text(G, m.text);
        // 100 percent stands both for a finished monument and for one not placed, and neither
        // shows a percentage.
        if (m.percent < 100) {
            first.number(m.percent, "%");
            first.text(G, 2);
        }
        // Needs are kept in goods units and shown in hundreds: 10000 appears as 100.
        if (m.needed > 0)
            first.number(m.needed / 100);
        AdvisorTextRun second = run_at(x + 8, y + 24);
        second.text(G, m.text_2);
        if (m.needed > 0) {
            second.number(m.delivered / 100);
            // The singular text fits exactly one block, that is 100 units delivered. 250 units
            // show as 2 with the plural.
            second.text(G, m.delivered == 100 ? 57 : 58);
        }
    }
}

// The building of a slot when it stands unfinished, else 0.
int32_t unfinished_monument(int32_t slot)
{
    // The slot comes from a button parameter and is checked before it indexes the city's array.
    if (slot < 0 || slot >= MONUMENT_SLOTS)
        return 0;
    const int32_t id = city_current().monument_buildings[slot];
    const Building &b = building_get(id);
    // Each building type measures its progress in its own way. A type not listed here gives 0, so
    // the row click does nothing.
    switch (b.type) {
    case BUILD_PYRAMID:
        return pyramid_percent_complete(id) < 100 ? id : 0;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        return b.obelisk_progress <= 99 ? id : 0;
    case BUILD_SPHINX:
        return city_current().sphinx_stage <= 15 ? id : 0;
    case BUILD_SUN_TEMPLE:
        return sun_temple_progress(id) < 100 ? id : 0;
    case BUILD_MAUSOLEUM:
        return mausoleum_progress(id) < 100 ? id : 0;
    default:
        return 0;
    }
}

} // namespace

// clang-format off
// Five goods rows (hover 1..5), then the three monument slots (hover 6..8).
GenericButton advisor14_buttons[8] = {
    row(GOODS_ROW_Y,                  monument_goods_row_open, 0),
    row(GOODS_ROW_Y + ROW_HEIGHT,     monument_goods_row_open, 1),
    row(GOODS_ROW_Y + 2 * ROW_HEIGHT, monument_goods_row_open, 2),
    row(GOODS_ROW_Y + 3 * ROW_HEIGHT, monument_goods_row_open, 3),
    row(GOODS_ROW_Y + 4 * ROW_HEIGHT, monument_goods_row_open, 4),
    row(SLOT_ROW_Y,                   monument_row_go_to,      0),
    row(SLOT_ROW_Y + ROW_HEIGHT,      monument_row_go_to,      1),
    row(SLOT_ROW_Y + 2 * ROW_HEIGHT,  monument_row_go_to,      2),
};
// All (hover 1), send (2) and back (3); more and less repeat while held, from (304, 233) of the panel.
GenericButton dialog_76_buttons[3] = {
    {336, 208, 496, 230, delivery_all,     button_none, GENERIC_PRESS_EITHER, 0, 0},
    {128, 336, 368, 356, delivery_confirm, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {400, 336, 560, 356, delivery_cancel,  button_none, GENERIC_PRESS_EITHER, 0, 0},
};
ImageButton dialog_76_image_buttons[2] = {
    {0, 0,  ADVISOR_ARROW_UP_IMAGE,   24, delivery_more, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {0, 25, ADVISOR_ARROW_DOWN_IMAGE, 24, delivery_less, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
};
// clang-format on

int32_t monument_goal_remaining(int32_t r)
{
    // Counts in goal units, not stock units. It can fall below 0 if more than the goal has been
    // reached, so callers clamp it or test for <= 0.
    return resource_valid(r) ? scenario_record.goods_goal[r] - scenario_record.goods_goal_reached[r] : 0;
}

int32_t monument_delivery_limit(int32_t r)
{
    // The smaller of what the goal still lacks and the whole hundreds in stock, never below 0.
    // With 7 lacking and 450 in stock the limit is 4.
    return std::max(0, std::min(monument_goal_remaining(r), stock_of(r) / 100));
}

MonumentGoodsRow monument_goods_row(int32_t r)
{
    MonumentGoodsRow g{};
    g.resource = r;
    // Counted goods show the goal units themselves, others their stock amount: 3 remaining reads 3
    // for a counted good and 300 for another.
    const int32_t remaining = monument_goal_remaining(r) * (monument_resource_counted(r) ? 1 : 100);
    g.remaining = remaining;
    g.remaining_text = remaining == 0 ? 2 : -1;
    // Block goods take the plural name whatever the amount; resources 10 and 28 only above one,
    // and the rest keep the plain name.
    const bool plural = counted_in_blocks(r) || ((r == 10 || r == 28) && remaining > 1);
    g.name_text = plural ? r + RESOURCE_PLURAL_OFFSET : r;
    // Stock is brought to the same scale as the remaining amount, so the two numbers on the row
    // can be compared. 450 shows as 4 for a counted good.
    g.stock = monument_resource_counted(r) ? stock_of(r) / 100 : stock_of(r);
    g.stock_text = counted_in_blocks(r) ? (g.stock == 1 ? 57 : 58) : 1;
    return g;
}

MonumentSlotRow monument_slot_row(int32_t slot)
{
    MonumentSlotRow m{};
    // Starting from 100 keeps the percentage off the row unless the monument is under way.
    m.percent = 100;
    if (slot < 0 || slot >= MONUMENT_SLOTS || scenario_record.monuments[slot] == 0)
        return m;
    m.shown = true;
    const CityRecord &c = city_current();
    const MonumentModel &model = monument_model_get(scenario_record.monuments[slot]);
    const int32_t id = c.monument_buildings[slot];
    const bool placed = c.monument_models[slot] != 0;
    // True once the completion flag is clear and more than 11 months have been counted. Until then
    // a finished pyramid or mausoleum has a text of its own.
    const bool long_done = c.monument_complete_flag == 0 && c.monument_complete_months > 11;
    // Texts of one monument: base + 0 planned (two texts), + 2 under way, + 3 finished.
    auto texts = [&](int32_t base, int32_t percent, int32_t needed, int32_t delivered) {
        // The case of a monument not placed must come first, because its percent argument has no
        // meaning and is ignored. Needs and deliveries are filled in only here.
        if (!placed) {
            m.text = base;
            m.text_2 = base + 1;
            m.needed = needed;
            m.delivered = needed > 0 ? delivered : 0;
            return;
        }
        if (percent < 100) {
            m.text = base + 2;
            m.text_2 = 13;
            m.percent = percent;
            // Red marks a row that can be clicked: only a monument under way has a place to go to.
            m.red_on_hover = true;
            return;
        }
        m.text = base + 3;
    };
    if (model.family == 1) {
        const int32_t kind_base[6] = {20, 15, 5, 10, 0, 20};
        // Kinds outside 1 to 4 use base 20. Kind 2 has base 5, so its texts are 19 and 20 while
        // planned, 21 under way and 22 when finished.
        const int32_t b = model.kind >= 1 && model.kind <= 4 ? kind_base[model.kind] : 20;
        texts(b + 14, placed ? pyramid_percent_complete(id) : 100, 0, 0);
        // b + 17 is the finished text, since texts was given b + 14. It becomes b + 18 until the
        // monument counts as long done.
        if (placed && m.text == b + 17 && !long_done)
            m.text = b + 18;
        return m;
    }
    switch (model.kind) {
    case 1:
        texts(39, placed ? c.sphinx_stage * 100 / SPHINX_LAST_STAGE : 100, 0, 0);
        break;
    case 2: {
        const int32_t needed = scenario_monument_obelisk_type(slot) == BUILD_OBELISK3x3 ? OBELISK_SMALL_GOODS
                                                                                        : OBELISK_LARGE_GOODS;
        // The progress needs no test for placed, as texts ignores it for a monument still planned.
        texts(43, building_get(id).obelisk_progress, needed, c.obelisk_goods_delivered);
        break;
    }
    case 3:
        texts(47, placed ? sun_temple_progress(id) : 100, SUN_TEMPLE_GOODS, c.temple_goods_delivered);
        break;
    default:
        // The goods delivered come from the same city field as for the sun temple.
        texts(51, placed ? mausoleum_progress(id) : 100, MAUSOLEUM_GOODS, c.temple_goods_delivered);
        // texts may have switched the highlight on, so it is cleared after the call; a mausoleum
        // row does not turn red.
        m.red_on_hover = false;
        if (placed && m.text == 54 && !long_done)
            m.text = 55;
        break;
    }
    return m;
}

// Zero entries in the material list are unused places. A model without materials therefore passes.
bool monument_materials_available(int32_t model)
{
    for (int16_t r : monument_model_get(model).materials)
        if (r != 0 && !empire_resource_available(r))
            return false;
    return true;
}

void monuments_advisor_draw()
{
    const int32_t x = advisor_panel_x;
    const int32_t y = advisor_panel_y;
    inset_box_draw(x + 32, y + 53, 36, 14);
    if (monument_goal_count(0) > 0) {
        // The body text starts after the title, whose width depends on the words and font and so
        // is measured.
        const int32_t title = text_width_group(G, 0, font_id(FONT_GROUP_TITLE));
        layout_text_draw(G, 3, x + 60 + title, y + 30, font_id(FONT_GROUP_BODY), 0, x, y);
    } else {
        layout_text_draw(G, 12, x + 84, y + 140, font_id(FONT_GROUP_NEUTRAL), 0, x, y);
    }
}

void monuments_advisor_draw_status()
{
    // Without goods goals the goods rows are left out, but the monument slots are still drawn.
    if (monument_goal_count(0) > 0)
        goods_rows_draw();
    slot_rows_draw();
}

void monument_goods_row_open()
{
    const int32_t r = monument_goal_resource(button_param1);
    if (r == 0)
        return;
    // A goal already met is reported before the stock is looked at, so the player is not told of
    // missing goods that nobody needs.
    if (monument_goal_remaining(r) <= 0) {
        confirm_popup_open(MONUMENT_POPUP_GOAL_MET, nullptr, 0);
        return;
    }
    if (stock_of(r) < (monument_resource_counted(r) ? 1 : 100)) {
        confirm_popup_open(MONUMENT_POPUP_NO_STOCK, nullptr, 0);
        return;
    }
    CityRecord &c = city_current();
    c.delivery_resource = r;
    // Remembers the count reached so far, which delivery_cancel writes back. The amount starts
    // from 0 each time the dialog opens.
    c.delivery_saved = scenario_record.goods_goal_reached[r];
    c.delivery_amount = 0;
    screen_change(MONUMENT_DELIVERY_SCREEN);
}

void monument_row_go_to()
{
    const int32_t id = unfinished_monument(button_param1);
    // An empty slot or a finished monument gives 0, and the click is ignored.
    if (!id)
        return;
    city_view_go_to(building_get(id).grid_offset);
    screen_change(ADVISOR_CITY_SCREEN);
}

int32_t monument_delivery_resource()
{
    // The value comes from the city record, so it is checked again here. The dialog's functions
    // can use the result as an index or treat 0 as none.
    const int32_t r = city_current().delivery_resource;
    return resource_valid(r) ? r : 0;
}

int32_t monument_delivery_amount()
{
    return city_current().delivery_amount;
}

void delivery_all()
{
    CityRecord &c = city_current();
    c.delivery_amount = monument_delivery_limit(monument_delivery_resource());
    screen_redraw_request = 1;
}

void delivery_more()
{
    CityRecord &c = city_current();
    // The limit is worked out anew on each step, so holding the button stops at the goal or the
    // stock, and an amount above a shrunken limit is pulled down.
    c.delivery_amount =
        std::min(c.delivery_amount + 1, monument_delivery_limit(monument_delivery_resource()));
    screen_redraw_request = 1;
}

void delivery_less()
{
    // The press itself counts: a click pressed and released between two frames still steps down.
    const ButtonMouse mouse = button_mouse_current();
    CityRecord &c = city_current();
    if ((mouse.left_held || mouse.left_down_message_seen) && c.delivery_amount > 0)
        c.delivery_amount--;
    screen_redraw_request = 1;
}

void delivery_confirm()
{
    CityRecord &c = city_current();
    const int32_t r = monument_delivery_resource();
    // The saved amount may come from a file: never more than the city can deliver now.
    const int32_t amount = std::clamp(c.delivery_amount, 0, monument_delivery_limit(r));
    // A delivery of nothing still closes the dialog but leaves goal and yards alone.
    if (r != 0 && amount > 0) {
        scenario_record.goods_goal_reached[r] += amount;
        // The goal grows in units of 100 while the yards give up stock units: an amount of 4 adds
        // 4 to the goal and takes 400 from storage.
        storage_yards_take_round_robin(current_city_index, r, amount * 100);
    }
    screen_change(ADVISOR_SCREEN);
}

void delivery_cancel()
{
    const CityRecord &c = city_current();
    const int32_t r = monument_delivery_resource();
    // Puts back the count saved when the dialog opened. The resource is checked first because it
    // indexes the scenario's goal array.
    if (r != 0)
        scenario_record.goods_goal_reached[r] = c.delivery_saved;
    screen_change(ADVISOR_SCREEN);
}
