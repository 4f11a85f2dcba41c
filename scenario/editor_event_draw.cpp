// Drawing of the editor's event list and event detail panels.
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/scenario_record.h"
#include "scenario/editor_event_panels.h"
#include "scenario/editor_screens.h"
#include "scenario/scenario_events.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int32_t LABELS = 44;
constexpr int32_t TYPE_NAMES = 156;
// The button table holds its add and delete entries directly after the rows, at indexes 12 and 13,
// and the panel code keeps a constant of the same name. The rows drawn, the table and the scroll
// arithmetic have to agree on this number.
constexpr int32_t LIST_ROWS = 12;
constexpr uint16_t HIGHLIGHT = 0xFAC1;
constexpr int32_t THUMB_GROUP = 284;
constexpr int32_t THUMB_IMAGE = 39;

int32_t body()
{
    return font_id(FONT_GROUP_BODY);
}

// The framed button of the detail table (0-based) with the hovered one highlighted.
const GenericButton &detail_button(int32_t index)
{
    return editor_event_detail_buttons[index];
}

// Table coordinates are relative to the dialog's corner, so x and y shift them onto the screen.
// hovered_button_index counts from 1 while the table counts from 0: entry 3 is highlighted when
// the hovered value is 4.
void detail_frame(int32_t index, int32_t x, int32_t y)
{
    const GenericButton &b = detail_button(index);
    button_border_draw(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1,
                       hovered_button_index == index + 1 ? 1 : 0);
}

// The frame goes down first and the text on top of it, centred over the button's width and 6
// pixels below its top edge.
void detail_text(int32_t index, int32_t x, int32_t y, int32_t group, int32_t n)
{
    detail_frame(index, x, y);
    const GenericButton &b = detail_button(index);
    text_draw_group_centered(group, n, x + b.x1, y + b.y1 + 6, b.x2 - b.x1, body(), 0);
}

void detail_number(int32_t index, int32_t x, int32_t y, int32_t value)
{
    detail_frame(index, x, y);
    const GenericButton &b = detail_button(index);
    text_draw_number_centered(value, '@', "", x + b.x1, y + b.y1 + 6, b.x2 - b.x1, body(), 0);
}

// The bounds a range shows: low and high of a range, the value twice for a single value, none (-1)
// for the choice reading.
void range_bounds(const EventValueRange &r, int32_t &lo, int32_t &hi)
{
    // A negative fixed marks a span: fixed -1, low 2, high 5 shows 2 and 5. Fixed 7 with low and
    // high both -1 shows 7 and 7. Fixed 3 with low 4 is a set of choices, has no bounds and gives
    // -1 and -1.
    if (r.fixed < 0) {
        lo = r.low;
        hi = r.high;
    } else if (r.low < 0 && r.high < 0) {
        lo = hi = r.fixed;
    } else {
        lo = hi = -1;
    }
}

// Two bound buttons starting at table index first, with the "to" word between them.
void range_row(int32_t first, int32_t x, int32_t y, const EventValueRange &r)
{
    int32_t lo = 0;
    int32_t hi = 0;
    range_bounds(r, lo, hi);
    detail_number(first, x, y, lo);
    detail_number(first + 1, x, y, hi);
    const GenericButton &a = detail_button(first);
    const GenericButton &b = detail_button(first + 1);
    // The word is centred in the gap from the right edge of the first button to the left edge of
    // the second, so it follows the table. For the route buttons that gap runs from 370 to 420.
    text_draw_group_centered(LABELS, 145, x + a.x2, y + a.y1 + 6, b.x1 - a.x2, body(), 0);
}

// Only the upper bound is tested, so a route range of 3 to 9 counts although it starts at 3. A
// route read as choices has the bound -1 and never counts.
bool invasion_reaches_sea(const ScenarioEvent &e)
{
    if (e.type != EVENT_INVASION)
        return false;
    int32_t lo = 0;
    int32_t hi = 0;
    range_bounds(e.route, lo, hi);
    return hi > 8;
}

// Which fields a type shows beside its own columns.
bool ruler_or_gift(int32_t type)
{
    return type == EVENT_REQUEST || type == EVENT_GIFT;
}
} // namespace

const char *scenario_event_type_name(int32_t type)
{
    // The text group holds more strings than there are types; an unknown type (from a file) names none.
    return type >= 0 && type < EVENT_TYPE_COUNT ? text_get(TYPE_NAMES, type) : "";
}

void editor_event_list_draw()
{
    const int32_t x = display_dialog_x();
    const int32_t y = display_dialog_y();
    const int32_t count = scenario_event_count();
    // top is a reference, so the clamp corrects the stored scroll position itself, for example
    // after events were deleted: with 5 events a position of 9 becomes 4. The limit is count - 1
    // and not a full page, and an empty list gives 0.
    int32_t &top = scenario_event_list.scroll_top;
    top = std::clamp(top, 0, std::max(count - 1, 0));
    panel_draw(x, y, 40, 27);
    for (int32_t k = 0; k < LIST_ROWS; k++) {
        const int32_t i = top + k;
        const ScenarioEvent *e = scenario_event_get(i);
        if (i >= count || !e)
            break;
        char row[160];
        // snprintf cuts a long description at the size of the row and still terminates it.
        std::snprintf(row, sizeof row, "%2d %s %s", e->id, scenario_event_type_name(e->type),
                      scenario_event_describe(*e));
        // Rows are 24 pixels apart from y + 46, the same spacing as the row buttons, so row 2 has
        // its button at 94 and its text at 98. Changing one without the other would make clicks
        // land on the wrong event.
        text_draw(row, x + 32 + 4, y + 46 + 24 * k + 4, body(),
                  i == scenario_event_list.selected ? HIGHLIGHT : 0);
    }
    for (int32_t b = 0; b < 2; b++) {
        const GenericButton &button = editor_event_list_buttons[LIST_ROWS + b];
        button_border_draw(x + button.x1, y + button.y1, button.x2 - button.x1, button.y2 - button.y1,
                           hovered_button_index == LIST_ROWS + b + 1 ? 1 : 0);
        text_draw_group_centered(LABELS, 96 + b, x + button.x1, y + button.y1 + 4, button.x2 - button.x1,
                                 body(), 0);
    }
    // The panel has just been painted over the place of the arrows, so the redraw flag is raised
    // before they are drawn.
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(x, y, editor_event_list_sprite_buttons, 2);
    // The thumb's position in percent, with -1 for no thumb. For 20 events and top 4 it is 400 / 8
    // = 50. The cap is needed because top may go up to count - 1, past the last full page. A short
    // list that is still scrolled puts the thumb at the bottom, which shows that it can be dragged
    // back.
    int32_t p = -1;
    if (count > LIST_ROWS)
        p = std::min(100, top * 100 / (count - LIST_ROWS));
    else if (top != 0)
        p = 100;
    // The thumb travels 196 pixels from y + 80, so 50 percent puts it at y + 178.
    // event_list_scroll_for_y reverses this with the same two numbers.
    if (p >= 0)
        image_draw(sprite_group_first_image(THUMB_GROUP) + THUMB_IMAGE, x + 516, y + 80 + 196 * p / 100);
}

void editor_event_detail_draw()
{
    // This call can change state before anything is drawn: it deletes a selected event of type
    // EVENT_NONE and leaves the screen when no event remains. On null the screen change has
    // already been requested, so drawing just stops.
    ScenarioEvent *selected = editor_event_detail_check();
    if (!selected)
        return;
    const ScenarioEvent &e = *selected;
    const EventTypeProperties &p = event_type_properties(e.type);
    const int32_t x = display_dialog_x();
    const int32_t y = display_dialog_y();
    const int32_t font = body();
    panel_draw(x, y, 38, 25);
    text_draw_group(LABELS, 139, x + 40, y + 20, font, 0);
    text_draw_number(e.id, '@', "", x + 40 + text_width(text_get(LABELS, 139), font) + 4, y + 20, font, 0);

    detail_text(EVENT_DETAIL_TYPE, x, y, TYPE_NAMES, e.type);
    if (ruler_or_gift(e.type))
        detail_text(EVENT_DETAIL_RULER, x, y, LABELS, e.from_ruler ? 161 : 162);
    // The flags are tested bit by bit in order of precedence, so an event with several of them
    // shows the first match: linked-only, then recurring, then low favour. Other bits do not
    // affect the label.
    const int32_t repeat = (e.flags & EVENT_LINKED_ONLY)         ? 159
                           : (e.flags & EVENT_RECURRING)         ? 158
                           : (e.flags & EVENT_LOW_FAVOUR_ATTACK) ? 160
                                                                 : 157;
    detail_text(EVENT_DETAIL_REPEAT, x, y, LABELS, repeat);
    if ((e.type == EVENT_REQUEST || e.type == 19 || e.type == 20) && p.kind_text_group >= 0)
        detail_text(EVENT_DETAIL_KIND, x, y, p.kind_text_group, e.kind);
    const bool linked_only = (e.flags & EVENT_LINKED_ONLY) != 0;
    const bool low_favour = (e.flags & EVENT_LOW_FAVOUR_ATTACK) != 0;
    if (!linked_only && !low_favour) {
        detail_frame(EVENT_DETAIL_MONTH, x, y);
        // A month outside 0..11 keeps its frame but gets no name, so the value never picks a
        // string past the twelve months.
        if (e.month < 12) {
            const GenericButton &b = detail_button(EVENT_DETAIL_MONTH);
            text_draw_group_centered(25, e.month, x + b.x1, y + b.y1 + 6, b.x2 - b.x1, font, 0);
        }
    }
    if (!low_favour) {
        int32_t lo = 0;
        int32_t hi = 0;
        range_bounds(e.year, lo, hi);
        const int32_t bounds[2] = {lo, hi};
        for (int32_t j = 0; j < 2; j++) {
            const GenericButton &b = detail_button(EVENT_DETAIL_YEAR + j);
            text_draw_group_centered(LABELS, 141 + j, x + b.x1, y + b.y1 - 18, b.x2 - b.x1, font, 0);
            detail_number(EVENT_DETAIL_YEAR + j, x, y, bounds[j]);
            // The bounds are offsets from the scenario's start year: a start of -50 and a bound of
            // 3 show -47 below the button. A linked-only event has no calendar date of its own, so
            // a fixed word stands there instead.
            if (linked_only)
                text_draw_group_centered(LABELS, 150, x + b.x1, y + b.y1 + 24, b.x2 - b.x1, font, 0);
            else
                text_draw_number_centered(scenario_record.start_year + bounds[j], '@', "", x + b.x1,
                                          y + b.y1 + 24, b.x2 - b.x1, font, 0);
        }
    }
    if (p.shows_route) {
        text_draw_group(LABELS, p.route_label_alt ? 144 : 143, x + 160, y + 104, font, 0);
        range_row(EVENT_DETAIL_ROUTE, x, y, e.route);
    }
    if (p.shows_amount) {
        text_draw_group(LABELS, e.type == EVENT_EARTHQUAKE ? 147 : 146, x + 339, y + 148, font, 0);
        range_row(EVENT_DETAIL_AMOUNT, x, y, e.amount);
    }
    if (e.type == EVENT_INVASION) {
        text_draw_group(LABELS, 32, x + 339, y + 186, font, 0);
        range_row(EVENT_DETAIL_ARMY_ROUTE, x, y, e.army_route);
        detail_text(EVENT_DETAIL_TARGET, x, y, 36, e.target);
    }
    if (p.has_items) {
        // For items the three numbers of the range are separate choices and not bounds. An empty
        // slot (-1), or an item not valid for this event, shows as an empty frame.
        const int16_t choices[3] = {e.item.fixed, e.item.low, e.item.high};
        for (int32_t j = 0; j < 3; j++) {
            detail_frame(EVENT_DETAIL_ITEM + j, x, y);
            if (choices[j] >= 0 && event_item_valid(e, choices[j])) {
                const GenericButton &b = detail_button(EVENT_DETAIL_ITEM + j);
                text_draw_group_centered(p.item_text_group, choices[j], x + b.x1, y + b.y1 + 6, b.x2 - b.x1,
                                         font, 0);
            }
        }
        if (e.type == EVENT_REQUEST)
            text_draw_group(LABELS, 213, x + 290, y + 168, font, 0);
    }
    if (e.type == EVENT_REQUEST || e.type == EVENT_INVASION) {
        detail_frame(EVENT_DETAIL_DURATION, x, y);
        const GenericButton &b = detail_button(EVENT_DETAIL_DURATION);
        char text[24];
        std::snprintf(text, sizeof text, "%d", e.duration);
        text_draw_two_centered(text, text_get(LABELS, e.duration == 1 ? 140 : 150), x + b.x1, y + b.y1 + 6,
                               b.x2 - b.x1, font, 0);
    }
    // The extra field has two readings: a plain number for an invasion whose route goes above 8,
    // and an index into text group 157 for a request of kind 3. The tests exclude each other
    // because they ask for different types, so the button is drawn once at most.
    if (invasion_reaches_sea(e)) {
        text_draw_group(LABELS, 163, x + 388, y + 218, font, 0);
        detail_number(EVENT_DETAIL_EXTRA, x, y, e.extra);
    } else if (e.type == EVENT_REQUEST && e.kind == 3) {
        text_draw_group(LABELS, 212, x + 388, y + 218, font, 0);
        detail_text(EVENT_DETAIL_EXTRA, x, y, 157, e.extra);
    }
    // Links: the first for every type, the next two for requests and gifts, the last for requests.
    for (int32_t j = 0; j < 4; j++) {
        const bool shown = j == 0 || (j < 3 && ruler_or_gift(e.type)) || (j == 3 && e.type == EVENT_REQUEST);
        if (!shown)
            continue;
        int32_t label = 156;
        if (j == 0)
            label = ruler_or_gift(e.type) ? 151 : 156;
        else if (j == 1)
            label = 152;
        else if (j == 2)
            label = e.type == EVENT_GIFT ? 154 : 153;
        else
            label = 155;
        const GenericButton &b = detail_button(EVENT_DETAIL_LINK + j);
        text_draw_group(LABELS, label, x + 40, y + b.y1 + 6, font, 0);
        const int32_t link = scenario_event_link(e, j);
        detail_number(EVENT_DETAIL_LINK + j, x, y, link);
        // The linked event is read without a null test, so the validity check has to come first. A
        // link that fails it shows string 105 in place of a type name.
        if (scenario_event_link_valid(e, link))
            text_draw_group(TYPE_NAMES, scenario_event_get(link)->type, x + 410, y + b.y1 + 6, font, 0);
        else
            text_draw_group(LABELS, 105, x + 410, y + b.y1 + 6, font, 0);
        // Modes 0..6 are shown here with strings 7..13 of the group that the mode chooser also
        // opens.
        detail_text(EVENT_DETAIL_REASON + j, x, y, 299, e.reason_mode[j] + 7);
    }
}
