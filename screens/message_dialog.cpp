// The message dialog (screen 5): the template's panel, title, pictures and rich-text body with its scroll
// bar, a city message's date line, figures and request line, the buttons of each kind of message, links
// with their history, and the video layout of a message that plays its video.
#include "screens/message_dialog.h"

#include "audio/video.h"
#include "cityview/city_view.h"
#include "core/log.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/city_message_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/gifts.h"
#include "scenario/message_phrases.h"
#include "scenario/scenario_events.h"
#include "screens/advisor_frame.h"
#include "screens/city_chrome.h"
#include "screens/rich_text.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"
#include "sim/city_message.h"
#include "sim/city_sentiment.h"

#include <algorithm>
#include <cstring>

// Runs the message dialog around one shared state, message_dialog. message_show fills it and
// switches to the dialog's screen; the background draw then lays the message out, the foreground
// draw adds the buttons, and the input handler acts on them. The layout has to run first, because
// it stores the position, text top and box size that the buttons, the scroll bar and the mouse
// tests use. The body is measured once per page, and reset_layout makes the next page measure
// anew. A message with a video uses a fixed layout without scrolling.
int32_t message_video_playing;
int32_t message_popped_up;
MessageDialogContext message_dialog_context;
MessageDialogState message_dialog;

namespace
{

// Pixels that measure() takes off the text box's height. With 28 blocks and the text 48 px down, a
// help page gets 28 - 96 / 16 - 1 = 21 rows and another message 28 - 80 / 16 - 1 = 22.
constexpr int32_t HEADER_HELP = 48;
constexpr int32_t HEADER_OTHER = 32;
constexpr int32_t TITLE_Y = 14;
constexpr int32_t PICTURE_GROUP = 10;
constexpr int32_t FIRST_MESSAGE_PICTURE_GROUP = 25;
constexpr int32_t VIDEO_PICTURE_GROUP = 16;
constexpr int32_t RESOURCE_ICON_GROUP = 398;
constexpr int32_t MONEY_ICON = 21;
constexpr int32_t THUMB_GROUP = 284;
constexpr int32_t THUMB_IMAGE = 39;
constexpr int32_t MONTH_GROUP = 25;
constexpr int32_t WORDS_GROUP = 8;
constexpr int32_t DIALOG_WORDS_GROUP = 12;
constexpr int32_t ANSWER_LABEL_GROUP = 44;
constexpr int32_t MESSAGE_NEEDING_UNITS = 251;
constexpr int32_t VIDEO_WIDTH = 466;
constexpr int32_t VIDEO_HEIGHT = 239;
constexpr int32_t VIDEO_BODY_TOP = 277;
constexpr int32_t VIDEO_TITLE_Y = 414;
// A redraw request other than 1: the layout then redraws the city view behind the panel but not
// the city screen's background.
constexpr int32_t SCROLL_REDRAW = 2;

// The position stays 0, 0 because the caller passes the place when drawing the button and when
// testing the mouse. The parameter arrives as button_param1.
SpriteButton sprite(int16_t width, int16_t height, int16_t kind, int16_t group, int16_t offset,
                    ButtonCallback cb, int32_t param)
{
    return SpriteButton{0, 0, width, height, kind, group, offset, cb, button_none, 1, 0, 0, 0, param, 0};
}

// Buttons are 130 px wide and 25 high. Starting at 38, 172 and 306 they leave gaps of 4 px.
GenericButton answer(int16_t x1, ButtonCallback cb)
{
    return GenericButton{x1, 280, static_cast<int16_t>(x1 + 130), 305, cb, button_none, GENERIC_PRESS_EITHER,
                         0,  0};
}

int32_t origin_x()
{
    return (display_state.width - 640) / 2;
}

int32_t origin_y()
{
    return (display_state.height - 480) / 2;
}

// The pointer is used untested, so message_dialog.message must be a valid template number.
// message_show and message_follow_link check the range before storing one, and message_back
// restores only numbers stored that way.
const MessageTemplate &shown()
{
    return *message_template_get(message_dialog.message);
}

// The template's kind decides the layout: a city message has its date line and its buttons whether or
// not it was posted with phrases (fire and collapse carry none). The phrases decide only the texts.
bool is_city_message()
{
    return shown().kind == MESSAGE_KIND_CITY;
}

const CityMessage &city_message()
{
    return *city_message_get(city_message_current);
}

// Needs both the answers category and at least one flag. In this mode the answers replace the
// category button, and a right click does not close the dialog.
bool answer_mode()
{
    return message_dialog_advisor == MESSAGE_CATEGORY_ANSWERS && message_dialog.link_flags != 0;
}

// The answer buttons the link flags offer: bit 1 the first, 2 the second, 4 the third.
bool answer_offered(int32_t i)
{
    return (message_dialog.link_flags & (1 << i)) != 0;
}

// The advisor button of a category, -1 when the category has none.
int32_t advisor_button_for(int32_t category)
{
    // The result indexes message_advisor_buttons, which open advisors 1, 2, 4 and 8 in that order;
    // category 5 thus gives index 1 and advisor 2.
    switch (category) {
    case 1:
        return 0;
    case 5:
        return 1;
    case 4:
        return 2;
    case 6:
        return 3;
    default:
        return -1;
    }
}

// Amounts of these are shown as they stand, while the others are kept in hundreds: a stored 5 is
// drawn as 500.
bool counted_in_units(int32_t resource)
{
    return resource == 10 || resource == 24 || resource == 25 || resource == 26 || resource == 28 ||
           resource == 30 || resource == EVENT_ITEM_MONEY;
}

int32_t resource_icon(int32_t resource)
{
    const int32_t first = sprite_group_first_image(RESOURCE_ICON_GROUP);
    return first + (resource == EVENT_ITEM_MONEY ? MONEY_ICON : resource);
}

const char *resource_name(int32_t resource, int32_t amount)
{
    // Plural names lie 49 texts after the singular ones. Resources 28 and 10 use them only above
    // one: one of 28 reads text 28, three read text 77. The other four listed here take the plural
    // at any amount.
    const bool plural = resource == 24 || resource == 25 || resource == 26 || resource == 30 ||
                        ((resource == 28 || resource == 10) && amount > 1);
    return text_get(23, plural ? resource + 49 : resource);
}

// The texts: the template's, or the expansion of the city message's phrases where it names them.
struct Texts {
    const char *title;
    const char *subtitle;
    const char *body;
};

Texts texts()
{
    // Static, so the returned pointers stay valid after the call; the next call may overwrite what
    // they point to.
    static char title[MESSAGE_TITLE_BUFFER];
    static char subtitle[MESSAGE_TITLE_BUFFER];
    static char body[MESSAGE_BODY_BUFFER];
    Texts t{message_title(message_dialog.message), message_subtitle(message_dialog.message),
            message_body(message_dialog.message)};
    if (!message_dialog.from_city_message)
        return t;
    const MessagePhraseRecord &r = city_message().phrases;
    // A negative phrase number means there is none, and the template's own text stays.
    if (r.body_phrase >= 0) {
        message_phrase_expand(r.body_phrase, body, sizeof body);
        t.body = body;
    }
    if (r.title_phrase >= 0) {
        message_phrase_expand(r.title_phrase, title, sizeof title);
        t.title = title;
    }
    if (r.spare_phrase >= 0) {
        message_phrase_expand(r.spare_phrase, subtitle, sizeof subtitle);
        t.subtitle = subtitle;
    }
    return t;
}

// Month, year with its era word, and the number or addressee after them; x_after is where the addressee
// starts relative to the end of the year in the video layout (0: after the month and year, + 80).
void date_line_draw(int32_t x, int32_t y, int32_t number_x, int32_t addressee_gap)
{
    const int32_t font = font_id(FONT_GROUP_NEUTRAL);
    const MessageDialogContext &c = message_dialog_context;
    // Zeroed before the month is drawn, so that the value afterwards is the month's width and the
    // year can follow it.
    text_x_advance = 0;
    text_draw(text_get(MONTH_GROUP, c.month), x, y, font, 0);
    const int32_t month_width = text_x_advance;
    text_draw_amount(0, c.year, x + 2 + month_width, y, font, 0);
    const int32_t year_width = text_x_advance;
    const int16_t type = shown().category;
    if (type == MESSAGE_TYPE_GO_TO) {
        // A zero parameter leaves the line at month and year. Otherwise one message type shows it
        // as a count with its word, and the others use it as an index into text group 41.
        if (c.param1 == 0)
            return;
        if (c.message_type == MESSAGE_NEEDING_UNITS)
            text_draw_number_and_group(WORDS_GROUP, 0, c.param1, number_x, y, font, 0);
        else
            text_draw(text_get(41, c.param1), number_x, y, font, 0);
        return;
    }
    // A positive gap ignores the year's width: a month 40 px wide and a gap of 90 put the
    // addressee at x + 130.
    const int32_t at =
        addressee_gap > 0 ? x + month_width + addressee_gap : x + 70 + month_width + year_width;
    text_x_advance = 0;
    text_draw(text_get(63, 5), at, y, font, 0);
    text_draw(msgvar_player_name(), at + text_x_advance, y, font, 0);
}

// Below a request's body: the amount of the resource asked and, while the request is open, its months.
void request_line_draw(int32_t icon_x, int32_t icon_y, int32_t amount_x, int32_t name_x, int32_t months_x,
                       int32_t y)
{
    if (shown().category != MESSAGE_TYPE_REQUEST)
        return;
    const ScenarioEvent *e = scenario_event_get(message_dialog_context.param1);
    const MessagePhraseRecord &r = city_message().phrases;
    // Draws nothing when the event cannot be found, or for a request for troops.
    if (!e || r.item == EVENT_ITEM_TROOPS)
        return;
    const int32_t font = font_id(FONT_GROUP_NEUTRAL);
    const int32_t amount = counted_in_units(r.item) ? r.amount : 100 * r.amount;
    image_draw(resource_icon(r.item), icon_x, icon_y);
    text_x_advance = 0;
    text_draw_number(amount, '@', "", amount_x, y, font, 0);
    // A name_x of 0 places the name straight after the amount; the video layout passes a fixed
    // column instead.
    text_draw(resource_name(r.item, amount), name_x > 0 ? name_x : amount_x + text_x_advance, y, font, 0);
    if (e->type == EVENT_REQUEST && e->state < 2) {
        const int32_t months = scenario_event_progress_value(*e);
        text_x_advance = 0;
        text_draw_number_and_group(WORDS_GROUP, 4, months, months_x, y, font, 0);
        text_draw(text_get(DIALOG_WORDS_GROUP, 2), months_x + text_x_advance, y, font, 0);
    }
}

// Works out the text box and the scroll range from the final text_top, so it must run after the
// title, pictures and subtitle are placed. The body is first measured in a box narrow enough to
// leave room for the scroll bar.
void measure(const Texts &t, int32_t width, int32_t height)
{
    MessageDialogState &d = message_dialog;
    d.box_rows = height - (d.text_top - d.y + d.header) / 16 - 1;
    // One row less than the box holds, but at least one, so a very low panel still shows text.
    d.visible_rows = std::max(1, d.box_rows - 1);
    d.box_width = width - 4;
    rich_text_style = RichTextStyle{d.body_font, d.link_font, 0, d.visible_rows};
    d.row_count = rich_text_draw(t.body, d.text_box_left + 8, d.text_top + 6, d.box_width * 16 - 16, 1);
    d.measured = 1;
    for (SpriteButton &b : message_scroll_buttons)
        b.enabled = 1;
    if (d.row_count > d.visible_rows) {
        d.scroll_range = d.row_count - d.visible_rows;
    } else {
        d.scroll_range = 0;
        for (SpriteButton &b : message_scroll_buttons)
            b.enabled = 0;
        // Without a scroll bar the box takes back two blocks of 16 px. The row count is still the
        // one from the narrower box.
        d.box_width = width - 2;
    }
    // A row restored by message_back arrives here unchecked and is brought into the range of the
    // page just measured.
    d.scroll_row = std::clamp(d.scroll_row, 0, d.scroll_range);
    screen_redraw_request = 1;
}

int32_t body_draw(const char *body, int32_t x, int32_t y, int32_t width)
{
    const MessageDialogState &d = message_dialog;
    // The style is shared by all rich-text drawing and is set again before each draw, since
    // measuring and the video layout set other rows.
    rich_text_style = RichTextStyle{d.body_font, d.link_font, d.scroll_row, d.visible_rows};
    return rich_text_draw(body, x, y, width, 0);
}

// Works from top to bottom: the title sets a first text_top, pictures and subtitle can only push
// it down, and then the box is measured and the body drawn inside it. The fields it leaves in
// message_dialog are what the foreground and the input handler go by.
void normal_layout_draw()
{
    MessageDialogState &d = message_dialog;
    const MessageTemplate &m = shown();
    const Texts t = texts();
    d.x = origin_x() + m.dialog_x;
    d.y = origin_y() + m.dialog_y;
    const int32_t X = d.x;
    const int32_t Y = d.y;
    // At least six blocks each way. bottom_row_y and right_button_x use the same minimum, so the
    // buttons stay on the panel.
    const int32_t width = std::max<int32_t>(m.width_blocks, 6);
    const int32_t height = std::max<int32_t>(m.height_blocks, 6);
    // The city is drawn behind the panel only for a message opened with parameter 0, and the city
    // screen's background only on a full redraw, not on scrolling.
    if (d.param == 0) {
        city_view_draw();
        if (screen_redraw_request == 1)
            city_screen_draw_background();
    }
    d.header = m.kind == MESSAGE_KIND_HELP ? HEADER_HELP : HEADER_OTHER;
    d.text_box_left = X + 16;
    panel_draw(X, Y, width, height);
    const int32_t title_font = font_id(FONT_GROUP_TITLE);
    // A title_x of 0 asks for a centred title; any other value is its offset from the panel's left
    // edge.
    if (m.title_x == 0) {
        text_draw_centered(t.title, X, Y + (m.category == MESSAGE_TYPE_NO_DATE ? m.title_y : TITLE_Y),
                           width * 16, title_font, 0);
        d.text_top = Y + 48;
    } else {
        text_draw(t.title, X + m.title_x, Y + m.title_y, title_font, 0);
        d.text_top = Y + 32;
    }
    struct Picture {
        int32_t number, x, y;
    };
    const Picture pictures[2] = {{m.picture1, m.picture1_x, m.picture1_y},
                                 {m.picture2, m.picture2_x, m.picture2_y}};
    for (int32_t k = 0; k < 2; k++) {
        const Picture &p = pictures[k];
        int32_t image = 0, px = p.x, py = p.y;
        // Message 0 has a fixed first picture at (16, 16), whatever its template says.
        if (k == 0 && d.message == 0) {
            image = sprite_group_first_image(FIRST_MESSAGE_PICTURE_GROUP);
            px = py = 16;
        } else if (p.number > 0) {
            image = sprite_group_first_image(PICTURE_GROUP) + p.number - 1;
        }
        int32_t pw = 0, ph = 0;
        if (image <= 0 || !image_get_size(image, &pw, &ph))
            continue;
        image_draw(image, X + px, Y + py);
        // The text starts 8 px below the lowest picture. One at y 16 and 100 px high moves it from
        // Y + 48 to Y + 124; a picture that ends higher changes nothing.
        d.text_top = std::max(d.text_top, Y + py + ph + 8);
    }
    if (m.subtitle_x != 0) {
        const int32_t font = font_id(FONT_GROUP_BODY);
        const int32_t lines = text_draw_wrapped(t.subtitle, X + m.subtitle_x, Y + m.subtitle_y,
                                                width * 16 - m.subtitle_x - 16, font, 0);
        const int32_t bottom =
            Y + m.subtitle_y + lines * (font_metrics(font).line_height + TEXT_WRAP_LINE_GAP);
        if (bottom > d.text_top)
            d.text_top = bottom + 4;
    }
    // Done once per page, after text_top is final; reset_layout clears the flag.
    if (!d.measured)
        measure(t, width, height);
    if (d.scroll_range > 0)
        inset_box_draw(X + width * 16 - 46, d.text_top + 26, 2, std::max(1, d.box_rows - 2));
    inset_box_draw(d.text_box_left, d.text_top, d.box_width, std::max(1, d.box_rows));
    // Keeps the body 3 px inside the frame, so long text cannot run over the border.
    clip_rect_set(d.text_box_left + 3, d.text_top + 3, d.text_box_left + d.box_width * 16 - 3,
                  d.text_top + d.box_rows * 16 - 3);
    // Links belong to the page and scroll row drawn last; left in place, old ones could still be
    // clicked where they no longer show.
    message_links_clear();
    const int32_t body_x = d.text_box_left + 8;
    const int32_t body_width = d.box_width * 16 - 16;
    if (!is_city_message()) {
        body_draw(t.body, body_x, d.text_top + 6, body_width);
    } else {
        const int32_t tt = d.text_top;
        if (m.category != MESSAGE_TYPE_NO_DATE)
            date_line_draw(d.text_box_left + 10, tt + 6, X + 240, 0);
        // 86 px leaves room for the date line and a second line at 44. Kinds without that second
        // line start at 56, and those without a date at 6.
        int32_t body_y = tt + 86;
        const int32_t font = font_id(FONT_GROUP_NEUTRAL);
        const MessageDialogContext &c = message_dialog_context;
        switch (m.category) {
        case MESSAGE_TYPE_GO_TO:
        case MESSAGE_TYPE_LOCATED:
            text_draw(text_get(DIALOG_WORDS_GROUP, 1), X + 100, tt + 44, font, 0);
            break;
        case MESSAGE_TYPE_MOOD:
            // Levels 1 to 5 pick texts 3 to 7; the clamp holds other levels to the nearest of
            // them.
            text_draw(text_get(DIALOG_WORDS_GROUP, 2 + std::clamp(city_sentiment_level(), 1, 5)), X + 64,
                      tt + 44, font, 0);
            break;
        case MESSAGE_TYPE_NO_DATE:
            body_y = tt + 6;
            break;
        case MESSAGE_TYPE_TRADE_CITY:
        case MESSAGE_TYPE_MONEY:
            image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + c.param2, X + 64, tt + 40);
            if (m.category == MESSAGE_TYPE_MONEY) {
                text_draw_number(c.param1, '@', " Db", X + 100, tt + 44, font, 0);
            } else if (const TradeCity *city = trade_city_get(c.param1)) {
                // The name style setting chooses between two text groups for the same city. A city
                // that is not found leaves the line without a name.
                text_draw(text_get(settings_record.city_name_style ? 21 : 195, city->subkind), X + 100,
                          tt + 44, font, 0);
            }
            break;
        case MESSAGE_TYPE_REQUEST:
            break;
        default:
            body_y = tt + 56;
            break;
        }
        const int32_t rows = body_draw(t.body, body_x, body_y, body_width);
        // The request line follows the body: four rows make D 64 and put its text at tt + 150. For
        // other categories the call returns at once.
        const int32_t D = 16 * rows;
        request_line_draw(d.text_box_left + 8, tt + 81 + D, d.text_box_left + 20, 0, d.text_box_left + 220,
                          tt + 86 + D);
    }
    // Must come before the thumb is drawn, which lies to the right of the clipped box.
    clip_rect_reset();
    message_scroll_thumb_draw();
}

const char *video_name()
{
    return message_video(message_dialog.message);
}

// Uses a fixed panel of 30 x 28 blocks and ignores the template's position and size. It does not
// set the text box or the scroll range, so the foreground and the input handler return early for
// this layout.
void video_layout_draw()
{
    MessageDialogState &d = message_dialog;
    const Texts t = texts();
    d.x = origin_x();
    d.y = origin_y() + 28;
    const int32_t X = d.x;
    const int32_t Y = d.y;
    panel_draw(X, Y, 30, 28);
    draw_rect(X + 7, Y + 9, VIDEO_WIDTH, VIDEO_HEIGHT, 0);
    message_links_clear();
    const char *name = video_name();
    // A name starting with '@' stands for a still picture: "@3" is the third image of the group,
    // centred in the video's frame. Without a positive number after the sign the frame stays
    // empty.
    if (name[0] == '@') {
        const int32_t n = std::atoi(name + 1);
        const int32_t image = sprite_group_first_image(VIDEO_PICTURE_GROUP) + n - 1;
        int32_t pw = 0, ph = 0;
        if (n > 0 && image_get_size(image, &pw, &ph))
            image_draw(image, X + 8 + (VIDEO_WIDTH - pw) / 2, Y + 8 + (VIDEO_HEIGHT - ph) / 2);
    } else if (!smacker.playing) {
        // Playback starts from the drawing code, so the test above keeps a redraw during the video
        // from starting it again.
        video_play(name, X + 8, Y + 8, 0, current_screen_id);
    }
    inset_box_draw(X + 8, Y + 245, 29, 10);
    text_draw_centered(t.title, X + 8, Y + VIDEO_TITLE_Y, 464, font_id(FONT_GROUP_BODY), 0);
    date_line_draw(X + 16, Y + 257, X + 16 + 90, 90);
    // Nothing is measured here: the rows between the body's top and the title are drawn from the first.
    rich_text_style = RichTextStyle{d.body_font, d.link_font, 0, (VIDEO_TITLE_Y - VIDEO_BODY_TOP) / 16};
    // The space holds (414 - 277) / 16 = 8 rows; there is no scrolling in this layout.
    rich_text_draw(t.body, X + 16, Y + VIDEO_BODY_TOP, 480, 0);
    request_line_draw(X + 70, Y + 379, X + 8, X + 100, X + 250, Y + 384);
}

void answer_buttons_draw(int32_t x, int32_t y)
{
    const int32_t font = font_id(FONT_GROUP_BODY);
    // In the order of message_answer_buttons, not of the text numbers: the third button has text
    // 207.
    constexpr int32_t labels[3] = {208, 209, 207};
    for (int32_t i = 0; i < 3; i++) {
        if (!answer_offered(i))
            continue;
        const GenericButton &b = message_answer_buttons[i];
        button_border_draw(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1,
                           hovered_button_index == i + 1 ? 1 : 0);
        text_draw_centered(text_get(ANSWER_LABEL_GROUP, labels[i]), x + b.x1, y + b.y1 + 7, b.x2 - b.x1, font,
                           0);
    }
}

// Answer buttons: a button the flags do not offer acts as if it were not there.
bool answer_buttons_step(int32_t x, int32_t y)
{
    // The offered buttons are copied without gaps, and index maps a copy back to its button.
    GenericButton offered[3];
    int32_t count = 0;
    int32_t index[3] = {0, 0, 0};
    for (int32_t i = 0; i < 3; i++)
        if (answer_offered(i)) {
            index[count] = i;
            offered[count++] = message_answer_buttons[i];
        }
    const int32_t hover = generic_button_at(x, y, offered, count);
    // With flags 5 the first and third buttons are offered; hovering the second copy gives
    // index[1] + 1 = 3, the number answer_buttons_draw compares with for the third button.
    hovered_button_index = hover > 0 ? index[hover - 1] + 1 : 0;
    return generic_buttons_handle_mouse(x, y, offered, count) != 0;
}

// Returns true when the button took the mouse, which tells the input handler to stop there. A
// tooltip of 0 skips the hover step.
bool sprite_step(int32_t x, int32_t y, SpriteButton *b, int32_t tooltip)
{
    if (tooltip > 0)
        sprite_buttons_hover_index(x, y, b, 1, tooltip);
    return sprite_buttons_handle_mouse(x, y, b, 1) != 0;
}

// Where the bottom row of buttons sits: the back, category and close buttons share one row.
int32_t bottom_row_y()
{
    return message_dialog.y + std::max<int32_t>(shown().height_blocks, 6) * 16 - 36;
}

int32_t right_button_x()
{
    return message_dialog.x + std::max<int32_t>(shown().width_blocks, 6) * 16 - 38;
}

// Category 0 gets the help button, and one without an advisor gets null, which callers take as no
// button to draw or test.
SpriteButton *category_button()
{
    if (message_dialog_advisor == 0)
        return message_help_button;
    const int32_t k = advisor_button_for(message_dialog_advisor);
    return k >= 0 ? &message_advisor_buttons[k] : nullptr;
}

// Called for each page change. Clearing measured makes the next normal draw compute the box and
// the scroll range for the new text.
void reset_layout()
{
    MessageDialogState &d = message_dialog;
    d.scroll_row = 0;
    d.row_count = 0;
    d.measured = 0;
    d.thumb_dragging = 0;
    message_links_clear();
    screen_redraw_request = 1;
}

} // namespace

SpriteButton message_back_button[1] = {sprite(31, 20, SPRITE_MOMENTARY, 359, 8, message_back, 0)};
SpriteButton message_close_button[1] = {sprite(24, 24, SPRITE_MOMENTARY, 403, 4, message_close, 0)};
SpriteButton message_scroll_buttons[2] = {sprite(39, 26, SPRITE_HELD, 365, 8, message_scroll_step, 0),
                                          sprite(39, 26, SPRITE_HELD, 365, 12, message_scroll_step, 1)};
SpriteButton message_help_button[1] = {sprite(18, 27, SPRITE_MOMENTARY, 403, 0, message_dialog_show_help, 0)};
SpriteButton message_go_to_button[1] = {
    sprite(27, 27, SPRITE_MOMENTARY, 462, 0, message_dialog_go_to_place, 0)};
SpriteButton message_advisor_buttons[4] = {
    sprite(27, 27, SPRITE_MOMENTARY, 375, 0, advisor_open, 1),
    sprite(27, 27, SPRITE_MOMENTARY, 375, 3, advisor_open, 2),
    sprite(27, 27, SPRITE_MOMENTARY, 375, 9, advisor_open, 4),
    sprite(27, 27, SPRITE_MOMENTARY, 375, 21, advisor_open, 8),
};
GenericButton message_answer_buttons[3] = {
    answer(38, message_answer_first), answer(172, message_answer_second), answer(306, message_answer_third)};

// A number out of range is logged and leaves an open dialog as it was. The history is emptied, so
// a page opened this way has nothing to go back to.
void message_show(int32_t message_type, int32_t param, int32_t has_phrases)
{
    if (message_type < 0 || message_type >= MESSAGE_TEMPLATE_COUNT) {
        log_writef("ERR:message %d: the message file has %d messages", message_type, MESSAGE_TEMPLATE_COUNT);
        return;
    }
    MessageDialogState &d = message_dialog;
    // Without phrases no answer is offered, whatever the current city message holds.
    d.link_flags = has_phrases ? city_message().phrases.answer : 0;
    std::memset(d.history, 0, sizeof d.history);
    d.from_city_message = has_phrases ? 1 : 0;
    d.message = message_type;
    d.param = param;
    d.depth = 0;
    message_popped_up = city_message_popup_request == 1 ? 1 : 0;
    // video_name reads message_dialog.message, which must be stored by now. The video layout is
    // used only if the template names a video and the message popped up by request; opened in
    // another way, the same message gets the normal layout.
    d.video = video_name()[0] && message_popped_up ? 1 : 0;
    message_video_playing = d.video;
    d.body_font = font_id(FONT_GROUP_NEUTRAL);
    d.link_font = font_id(FONT_GROUP_LINK);
    reset_layout();
    // A message opened from inside the dialog (a category button's page, an answer's follow-up) returns
    // to the dialog's caller: remembering the dialog itself would reopen it on every close.
    if (current_screen_id != MESSAGE_DIALOG_SCREEN)
        d.previous_screen = current_screen_id;
    screen_change(MESSAGE_DIALOG_SCREEN);
}

// Stops a running video before leaving and clears the category, so that it does not carry over to
// the next message.
void message_close()
{
    if (smacker.playing)
        video_close();
    message_dialog.video = 0;
    message_video_playing = 0;
    message_dialog_advisor = 0;
    screen_change(message_dialog.previous_screen);
}

void message_back()
{
    MessageDialogState &d = message_dialog;
    if (d.depth <= 0)
        return;
    d.depth--;
    const MessageHistoryEntry &h = d.history[d.depth];
    d.message = h.message;
    // reset_layout scrolls to the top, so the remembered row is put back after it; measuring then
    // clamps it.
    const int32_t row = h.scroll_row;
    reset_layout();
    d.scroll_row = row;
}

void message_follow_link(int32_t target)
{
    MessageDialogState &d = message_dialog;
    if (target < 0 || target >= MESSAGE_TEMPLATE_COUNT)
        return;
    // When the history is full the link still opens, but the page being left is not remembered,
    // and going back leads to the last one that was.
    if (d.depth < MESSAGE_HISTORY_KEPT)
        d.history[d.depth++] = MessageHistoryEntry{d.message, d.scroll_row};
    d.message = target;
    reset_layout();
}

void message_scroll_step()
{
    MessageDialogState &d = message_dialog;
    // Parameter 0 goes up and 1 down, and the row stays between 0 and scroll_range.
    if (button_param1 == 0 && d.scroll_row > 0)
        d.scroll_row--;
    else if (button_param1 == 1 && d.scroll_row < d.scroll_range)
        d.scroll_row++;
    message_links_clear();
    // Makes the thumb follow the row again instead of the place it was last dragged to.
    d.thumb_dragging = 0;
    screen_redraw_request = SCROLL_REDRAW;
}

// Sets the row from the mouse's height while the left button is held over the track, and reports
// whether it did. It goes by the box stored at the last layout.
bool message_scroll_thumb_drag()
{
    MessageDialogState &d = message_dialog;
    if (d.scroll_range <= 0 || !screen_mouse_left_held())
        return false;
    const int32_t track = std::max(1, d.box_rows * 16 - 52);
    const int32_t column = d.text_box_left + d.box_width * 16;
    const int32_t mx = screen_mouse_x();
    const int32_t my = screen_mouse_y();
    if (mx < column + 1 || mx > column + 41 || my < d.text_top + 26 || my > d.text_top + 26 + track)
        return false;
    const int32_t p = std::clamp(my - d.text_top - 11, 0, track);
    // Goes through whole percents: with 22 box rows the track is 300 px, so p 150 gives 50 percent
    // and, in a range of 40, row 20.
    d.scroll_row = d.scroll_range * (p * 100 / track) / 100;
    // Kept in pixels, so that during a drag the thumb follows the mouse and does not jump between
    // the places that rows round to.
    d.thumb_offset = std::max(p - 25, 0);
    d.thumb_dragging = 1;
    message_links_clear();
    screen_redraw_request = SCROLL_REDRAW;
    return true;
}

void message_scroll_thumb_draw()
{
    const MessageDialogState &d = message_dialog;
    if (d.scroll_range <= 0)
        return;
    int32_t t;
    if (d.thumb_dragging) {
        t = d.thumb_offset;
    } else {
        const int32_t q = scroll_thumb_percent(d.scroll_row, d.scroll_range);
        // The thumb's travel is the box height less 77 px: 22 rows give 275, and 50 percent puts
        // it 137 px down.
        t = (d.box_rows * 16 - 77) * q / 100;
    }
    image_draw(sprite_group_first_image(THUMB_GROUP) + THUMB_IMAGE, d.text_box_left + d.box_width * 16 + 6,
               d.text_top + 26 + t);
}

void message_dialog_draw_background()
{
    if (message_dialog.video)
        video_layout_draw();
    else
        normal_layout_draw();
}

// Draws at the positions the last background draw stored. The conditions for a button here match
// those in message_dialog_handle_input and must change together with them, or a button would show
// without working, or work unseen.
void message_dialog_draw_foreground()
{
    const MessageDialogState &d = message_dialog;
    const MessageTemplate &m = shown();
    sprite_buttons_redraw_all = 1;
    if (d.video) {
        if (answer_mode()) {
            answer_buttons_draw(d.x, d.y);
        } else if (SpriteButton *c = category_button()) {
            sprite_buttons_draw(d.x + 16, d.y + 408, c, 1);
        }
        sprite_buttons_draw(d.x + 436, d.y + 410, message_close_button, 1);
        return;
    }
    // The back button needs a remembered page, so the first help page has none.
    if (m.kind == MESSAGE_KIND_HELP && d.depth > 0) {
        sprite_buttons_draw(d.x + 16, bottom_row_y(), message_back_button, 1);
        text_draw(text_get(DIALOG_WORDS_GROUP, 0), d.x + 52, bottom_row_y() + 5, font_id(FONT_GROUP_BODY), 0);
    }
    if (is_city_message()) {
        if (answer_mode())
            answer_buttons_draw(d.x, d.y);
        else if (SpriteButton *c = category_button())
            sprite_buttons_draw(d.x + 16, bottom_row_y(), c, 1);
        if (m.category == MESSAGE_TYPE_GO_TO || m.category == MESSAGE_TYPE_LOCATED)
            sprite_buttons_draw(d.x + 64, d.text_top + 36, message_go_to_button, 1);
    }
    sprite_buttons_draw(right_button_x(), bottom_row_y(), message_close_button, 1);
    if (d.scroll_range > 0) {
        const int32_t x = d.text_box_left + d.box_width * 16 - 1;
        sprite_buttons_draw(x, d.text_top, &message_scroll_buttons[0], 1);
        // The button is 26 px high, so it ends level with the bottom of the text box.
        sprite_buttons_draw(x, d.text_top + d.box_rows * 16 - 26, &message_scroll_buttons[1], 1);
    }
}

// Tests one control after another and stops at the first that takes the mouse, as its callback may
// already have changed the page or the screen.
void message_dialog_handle_input()
{
    const MessageDialogState &d = message_dialog;
    const MessageTemplate &m = shown();
    const bool answers = answer_mode();
    // A right click closes the dialog, except while an answer is awaited.
    if (!answers && screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        message_close();
        return;
    }
    if (d.video) {
        if (answers) {
            answer_buttons_step(d.x, d.y);
            return;
        }
        if (SpriteButton *c = category_button(); c && sprite_step(d.x + 16, d.y + 408, c, 0))
            return;
        sprite_step(d.x + 436, d.y + 410, message_close_button, 11);
        return;
    }
    if (m.kind == MESSAGE_KIND_HELP) {
        if (d.depth > 0 && sprite_step(d.x + 16, bottom_row_y(), message_back_button, 10))
            return;
    } else if (is_city_message()) {
        if (answers) {
            answer_buttons_step(d.x, d.y);
            // While the answers are offered the dialog ends only through one of them.
            return;
        }
        if (SpriteButton *c = category_button(); c && sprite_step(d.x + 16, bottom_row_y(), c, 0))
            return;
        if ((m.category == MESSAGE_TYPE_GO_TO || m.category == MESSAGE_TYPE_LOCATED) &&
            sprite_step(d.x + 64, d.text_top + 36, message_go_to_button, 15))
            return;
    }
    if (sprite_step(right_button_x(), bottom_row_y(), message_close_button, 11))
        return;
    if (d.scroll_range > 0) {
        const int32_t x = d.text_box_left + d.box_width * 16 - 1;
        if (sprite_step(x, d.text_top, &message_scroll_buttons[0], 12) ||
            sprite_step(x, d.text_top + d.box_rows * 16 - 26, &message_scroll_buttons[1], 13))
            return;
        if (message_scroll_thumb_drag())
            return;
    }
    // Links come last, so a click that a button or the scroll bar took does not also follow a
    // link. A negative target means the mouse is on none.
    const int32_t target = message_link_at();
    if (target >= 0)
        message_follow_link(target);
}

// The three answer callbacks go with the link flags and labels by position: the first refuses, the
// second postpones and the third accepts. Reordering message_answer_buttons would need the labels
// and flags to move as well.
void message_answer_first()
{
    gift_message_refuse();
}

void message_answer_second()
{
    gift_message_postpone();
}

void message_answer_third()
{
    gift_message_accept();
}
