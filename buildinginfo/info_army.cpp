// The army page of the building information window: a legion's emblem, strength, condition, training and
// morale, and the five order buttons with the layout-variant button.
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "buildinginfo/order_keys.h"
#include "cityview/city_view.h"
#include "core/calc.h"
#include "figure/figure_action.h"
#include "figure/formation.h"
#include "figure/formation_orders.h"
#include "figure/legion_soldier.h"
#include "figure/military_orders.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/sprite_archive.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/settings_record.h"
#include "shell/screen_dispatch.h"

namespace
{

// Text group of nearly all the page's words. Code below computes numbers into it (condition,
// training and morale steps, order titles), so the order of its texts matters.
constexpr int32_t LEGION_TEXTS = 138;
constexpr int32_t FONT_TITLE = 651;
constexpr int32_t FONT_PLAIN = 646;
constexpr int32_t FONT_ORDER_TITLE = 648;
constexpr int32_t FONT_ORDER_TEXT = 647;
constexpr int32_t EMBLEM_GROUP = 395;
constexpr int32_t KIND_GROUP = 394;
constexpr int32_t MORALE_BAR_GROUP = 322;
constexpr int32_t TRAINING_BAR_GROUP = 492;
constexpr int32_t TRAINING_STEPS = 270;
constexpr int32_t BUTTONS = 5;

// Rectangles are relative to the window's corner, 84 pixels wide and 85 apart. The pictures in
// army_page_draw and the frames in army_page_draw_orders repeat this spacing and must move with
// it. The number after the 1 is the order, 0..3 for the layouts, which formation_layout_button
// reads from button_param1.
GenericButton army_buttons[BUTTONS] = {
    {19, 139, 103, 223, formation_layout_button, button_none, 1, 0, 0},
    {104, 139, 188, 223, formation_layout_button, button_none, 1, 1, 0},
    {189, 139, 273, 223, formation_layout_button, button_none, 1, 2, 0},
    {274, 139, 358, 223, formation_layout_button, button_none, 1, 3, 0},
    {359, 139, 443, 223, formation_return_to_fort_button, button_none, 1, 4, 0},
};
// Starts at 0, 0 because its own corner is passed at each call; it depends on the window's height.
GenericButton variant_button[1] = {{0, 0, 320, 30, formation_layout_variant_button, button_none, 1, 0, 0}};

// Each of the three member types has its own set of order pictures: 35 heavy, 34 auxiliary, 33 for
// the rest.
int32_t order_group(const Formation &l)
{
    return l.member_type == FIG_LEG_HEAVY ? 35 : l.member_type == FIG_LEG_AUX ? 34 : 33;
}

// One barracks in use with at least one employee is enough. The answer only picks the text shown
// for an empty legion.
bool barracks_working()
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = building_get(id);
        if (b.state == BUILDING_STATE_IN_USE && b.type == BUILD_BARRACKS && b.employees > 0)
            return true;
    }
    return false;
}

// A picture centred in the 40-pixel column at x.
void column_picture(int32_t image, int32_t x, int32_t y)
{
    int32_t w = 0, h = 0;
    // Without a size for the picture, that of image 0 is used for the centring; the asked picture
    // is still the one drawn.
    if (!image_get_size(image, &w, &h))
        image_get_size(0, &w, &h);
    // A picture 30 pixels wide starts 5 pixels in; one wider than 40 sticks out equally on both
    // sides.
    image_draw(image, x + (40 - w) / 2, y);
}

// Null unless the window's formation is a legion in use, so each pass of the page tests the result
// before reading it.
Formation *shown_legion()
{
    Formation *l = formation_get(building_info.formation_id);
    return building_info.formation_id > 0 && l && l->in_use && l->is_legion ? l : nullptr;
}

// Heavy infantry caught in a charge stop where they stand when the order is not the charge itself.
void break_off_charge(int32_t id, int32_t p)
{
    formation_call_off_charge(id, p, [](Figure &m) {
        m.action_state = LEGION_ACTION_ON_SPOT;
        m.anim_frame = 0;
    });
}

// A legion the orders may act on: the window's, in use and at home (not away at a distant battle).
Formation *orderable_legion()
{
    // A paused game also gives null, so the orders that go through here do nothing then.
    Formation *l = shown_legion();
    return l && l->distant_battle < 0 && !settings_record.paused ? l : nullptr;
}

} // namespace

// Draws four rows, row pixels apart from y: soldiers, condition, training and morale. The morale
// row is replaced by a single text while engaged_timer runs.
void legion_status_rows(const Formation &l, int32_t y, int32_t row)
{
    const BuildingInfoContext &c = building_info;
    // The damage share picks the text, upper bounds included: 30 of 120 is 25 percent, above 20
    // and within 40, so text 28.
    const int32_t d = calc_percentage(l.damage_sum, l.max_damage_sum);
    const int32_t condition = d < 1     ? 26
                              : d <= 20 ? 27
                              : d <= 40 ? 28
                              : d <= 55 ? 29
                              : d <= 70 ? 30
                              : d <= 90 ? 31
                                        : 32;
    info_text(LEGION_TEXTS, 23, c.x + 100, y, FONT_PLAIN);
    info_number(l.member_count, '@', " ", c.x + 294, y, FONT_PLAIN);
    info_text(LEGION_TEXTS, 24, c.x + 100, y + row, FONT_PLAIN);
    info_text(LEGION_TEXTS, condition, c.x + 300, y + row, FONT_PLAIN);
    info_text(LEGION_TEXTS, 73, c.x + 100, y + 2 * row, FONT_PLAIN);
    // Follows directly on text 73. It relies on the end that text left behind, so no other tracked
    // text may be drawn between the two.
    info_text(LEGION_TEXTS, 25, info_text_end_x(), y + 2 * row, FONT_PLAIN);
    // Rounds experience to the nearest fifth of 100: 45 gives step 2, 50 gives 3 and 100 gives 5.
    // The picture and the text beside it use the same step.
    const int32_t step = (l.experience + 10) / 20;
    image_draw(sprite_group_first_image(TRAINING_STEPS) + step, c.x + 275, y + 2 * row);
    info_text(LEGION_TEXTS, 60 + step, c.x + 300, y + 2 * row, FONT_PLAIN);
    if (l.engaged_timer == 0) {
        info_text(LEGION_TEXTS, 73, c.x + 100, y + 3 * row, FONT_PLAIN);
        info_text(LEGION_TEXTS, 36, info_text_end_x(), y + 3 * row, FONT_PLAIN);
        // One text for every 5 points: morale 0 is text 37, 62 is 49 and 100 is 57.
        info_text(LEGION_TEXTS, l.morale / 5 + 37, c.x + 300, y + 3 * row, FONT_PLAIN);
    } else {
        info_text(LEGION_TEXTS, 59, c.x + 100, y + 3 * row, FONT_PLAIN);
    }
}

// Draws the still part of the page; army_page_draw_orders adds the frames and order texts that
// follow the mouse. With no legion to show, the bare panel is left.
void army_page_draw()
{
    BuildingInfoContext &c = building_info;
    c.help_message = 87;
    info_panel();
    const Formation *lp = shown_legion();
    if (!lp)
        return;
    const Formation &l = *lp;
    info_text_centered(LEGION_TEXTS, l.index_in_kind, c.x, c.y + 10, c.width_tiles * 16, FONT_TITLE);
    column_picture(sprite_group_first_image(EMBLEM_GROUP) + l.index_in_kind, c.x + 16, c.y + 16);
    const int32_t kind = l.member_type == FIG_LEG_HEAVY ? 0 : l.member_type == FIG_LEG_AUX ? 18 : 9;
    column_picture(sprite_group_first_image(KIND_GROUP) + kind, c.x + 16, c.y + 56);
    // The bars' images run from full to empty: morale 100 takes image 0 and morale 0 image 20.
    // Values must stay within 0..100 to keep inside those 21 images. Training works alike but
    // rounds, so 98 already counts as full. Both pictures go to the same place, training last.
    column_picture(sprite_group_first_image(MORALE_BAR_GROUP) + 20 - l.morale / 5, c.x + 16, c.y + 96);
    column_picture(sprite_group_first_image(TRAINING_BAR_GROUP) + 20 - (l.experience + 3) / 5, c.x + 16,
                   c.y + 96);
    info_text_centered(LEGION_TEXTS,
                       l.member_type == FIG_LEG_HEAVY ? 76
                       : l.member_type == FIG_LEG_AUX ? 74
                                                      : 75,
                       c.x, c.y + 30, c.width_tiles * 16, FONT_TITLE);
    legion_status_rows(l, c.y + 60, 20);
    // An empty legion gets an explanation in place of its orders. The foreground and input passes
    // make the same test, so no frame appears and no click is taken.
    if (l.member_count == 0) {
        const int32_t group = l.engaged_timer ? 89 : LEGION_TEXTS;
        const int32_t text = l.engaged_timer ? 1 : barracks_working() ? 10 : 11;
        info_text_wrapped(group, text, c.x + 32, c.y + 172, (c.width_tiles - 4) * 16, FONT_PLAIN);
        return;
    }
    const int32_t g = sprite_group_first_image(order_group(l));
    const bool o_axis = view_orientation == 0 || view_orientation == 4;
    for (int32_t i = 0; i < BUTTONS; i++) {
        const int32_t x = c.x + 21 + 85 * i, y = c.y + 141;
        // The heavy legion's charge picture and the picture of a legion at rest are drawn
        // unmirrored in every view.
        if (i == 1 && l.member_type == FIG_LEG_HEAVY) {
            image_draw(g + (l.charge_flag ? 6 : 1), x, y);
        } else if (i == 4 && l.at_rest) {
            image_draw(g + 5, x, y);
        } else {
            // The conditional covers the whole test: for the four layout buttons the variant turns
            // the mirroring round, while the return button follows the view alone. In orientation
            // 2 with the variant set, a layout button is drawn plain.
            const bool mirrored = i < 4 && l.layout_variant ? !o_axis : o_axis;
            if (mirrored)
                image_draw_mirrored(g + i, x, y);
            else
                image_draw(g + i, x, y);
        }
    }
}

void army_page_draw_orders()
{
    const BuildingInfoContext &c = building_info;
    const Formation *lp = shown_legion();
    if (!lp || lp->member_count == 0)
        return;
    const Formation &l = *lp;
    const int32_t h = hovered_button_index;
    // Stays -1, with no frame lit, for a layout that matches no button, and for layout 0 while the
    // charge is running.
    int32_t by_layout = -1;
    if (l.layout == 1 || l.layout == 2)
        by_layout = 0;
    else if (l.layout == 3 || l.layout == 4 || (l.layout == 0 && !l.charge_flag))
        by_layout = 1;
    else if (l.layout == 15)
        by_layout = 2;
    else if (l.layout == 6)
        by_layout = 3;
    // Hover numbers start at 1 and 0 means none. While the mouse is on a button only that one is
    // lit; otherwise the current layout's is.
    for (int32_t i = 0; i < BUTTONS; i++)
        info_frame(c.x + 19 + 85 * i, c.y + 139, 84, 84, h ? h == i + 1 : by_layout == i);
    int32_t title;
    if (h == 1)
        title = 12;
    else if (h == 2)
        title = l.member_type == FIG_LEG_HEAVY ? 20 : 14;
    else if (h == 3)
        title = 16;
    else if (h == 4)
        title = 18;
    else if (h == 5)
        title = 58;
    else
        title = l.layout == 1 || l.layout == 2   ? 12
                : l.layout == 3 || l.layout == 4 ? 14
                : l.layout == 0                  ? 20
                : l.layout == 15                 ? 16
                : l.layout == 6                  ? 18
                                                 : 58;
    info_inset(c.x + 16, c.y + 230, c.width_tiles - 2, 5);
    info_text(LEGION_TEXTS, title, c.x + 24, c.y + 236, FONT_ORDER_TITLE);
    // Each title is followed by its description, 12 by 13 for instance; the exception is 58, whose
    // description is 22.
    info_text_wrapped(LEGION_TEXTS, title == 58 ? 22 : title + 1, c.x + 24, c.y + 252,
                      (c.width_tiles - 4) * 16, FONT_ORDER_TEXT);
    // Centres the 320 pixels: at 29 tiles, 9 * 8 = 72 pixels remain on each side of a 464-pixel
    // window. army_page_handle_input repeats the sum.
    const int32_t vx = c.x + (c.width_tiles - 20) * 8;
    info_frame(vx, c.y + c.height_tiles * 16 - 40, 320, 30, hovered_button_index_2 == 1);
    info_text_centered(LEGION_TEXTS, 77, vx, c.y + (c.height_tiles - 2) * 16, 320, FONT_PLAIN);
}

// Stores the hover results that army_page_draw_orders reads, then tries the clicks. A click taken
// by an order button ends the pass before the variant button is tried.
int32_t army_page_handle_input()
{
    const BuildingInfoContext &c = building_info;
    const Formation *lp = shown_legion();
    if (!lp || lp->member_count == 0)
        return 0;
    hovered_button_index = generic_button_at(c.x, c.y, army_buttons, BUTTONS);
    hovered_button_index = layout_buttons_apply(c.x, c.y, army_buttons, BUTTONS, hovered_button_index);
    const int32_t vx = c.x + (c.width_tiles - 20) * 8;
    const int32_t vy = c.y + c.height_tiles * 16 - 40;
    hovered_button_index_2 = generic_button_at(vx, vy, variant_button, 1);
    if (generic_buttons_handle_mouse(c.x, c.y, army_buttons, BUTTONS))
        return 1;
    return generic_buttons_handle_mouse(vx, vy, variant_button, 1);
}

void formation_layout_button()
{
    const int32_t id = building_info.formation_id;
    Formation *lp = orderable_legion();
    if (!lp)
        return;
    Formation &l = *lp;
    const int32_t p = button_param1;
    // Keeps the layout held before mopping up. Giving the order twice must not overwrite it with
    // the mop-up layout itself.
    if (p == 3 && l.layout != LAYOUT_MOP_UP)
        l.saved_layout = l.layout;
    // Comes before the switch, so the charge is called off while the legion still has its old
    // layout.
    break_off_charge(id, p);
    switch (p) {
    case 0:
        // The variant picks the second layout of a pair: 1 or 2 here, 3 or 4 for order 1.
        l.layout = l.layout_variant ? 2 : 1;
        break;
    case 1:
        if (l.member_type != FIG_LEG_HEAVY) {
            l.layout = l.layout_variant ? 4 : 3;
        } else if (!l.charge_flag) {
            // The charge's own layout 0; the layout before it is kept for the page.
            if (l.layout != 0)
                l.last_layout = l.layout;
            l.layout = 0;
        }
        break;
    case 2:
        l.layout = LAYOUT_CHARGE_HOLD;
        break;
    case 3:
        l.layout = LAYOUT_MOP_UP;
        break;
    default:
        break;
    }
    // The order screens work on selected_legion, so it is set before the screen changes. Mopping
    // up returns to screen 1, a charge goes to 73 and other layouts to 30.
    selected_legion = id;
    l.attack_target = -1;
    // A charge already given keeps the window open; otherwise the next click on the map gives the target.
    if (!(p == 1 && l.charge_flag))
        current_screen_id = l.layout == LAYOUT_MOP_UP ? 1 : l.layout == 0 ? 73 : 30;
    screen_redraw_request = 1;
}

// Nothing happens for a legion already at rest, and the window stays open. Otherwise any charge is
// broken off first and the city screen returns.
void formation_return_to_fort_button()
{
    const int32_t id = building_info.formation_id;
    Formation *l = orderable_legion();
    if (!l || l->at_rest == 1)
        return;
    break_off_charge(id, button_param1);
    formation_order_return_to_fort(id, 14);
    current_screen_id = 1;
    screen_redraw_request = 1;
}

void formation_layout_variant_button()
{
    Formation *l = shown_legion();
    if (!l || settings_record.paused)
        return;
    // Flips between 0 and 1 only; the layout changes when its order is given again. For layout 1,
    // the flip to 1 and order 0 give layout 2. The tests below find that order from the current
    // layout.
    l->layout_variant = static_cast<uint8_t>(1 - l->layout_variant);
    if (l->layout == 1 || l->layout == 2)
        button_param1 = 0;
    else if (l->layout == 3 || l->layout == 4)
        button_param1 = 1;
    else if (l->layout == LAYOUT_CHARGE_HOLD)
        button_param1 = 2;
    // From the order mode's key: the current layout is given again, in its other form, to the legion
    // selected on the map.
    if (button_param2 == 1) {
        building_info.formation_id = selected_legion;
        formation_layout_button();
    }
}
