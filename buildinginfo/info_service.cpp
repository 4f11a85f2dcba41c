// Service, culture, military, religion and civic pages: one template (title, state sentence, inset with
// the employment line, a few extra lines) chosen per type from a table, and the pages that break it
// (shipyard, ferry, festival square, temples and shrines, palace and tax collector, mansions).

#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "core/calc.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "screens/advisor_finance.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisor_religion.h"
#include "shell/screen_dispatch.h"
#include "sim/building_model.h"
#include "sim/city_finance.h"
#include "sim/docks.h"
#include "sim/game_clock.h"

#include <algorithm>
#include <iterator>

namespace
{

// One page of the template. dy places the state sentence: y + dy, or y + 16 H + dy when negative.
struct ServiceRow {
    int16_t type;
    int16_t help;
    int16_t group;
    // Also shifts the employment line: insets of 6 or 7 tiles place it 4 pixels higher than the
    // others, see employment.
    int8_t inset; // tiles high of the inset with the employment line; 0 none
    // When set, a page without road access shows the shared road sentence in place of both the
    // state sentence and the second line.
    int8_t road_test;
    int16_t dy;
};

// clang-format off
constexpr ServiceRow SERVICE_ROWS[] = {
    {30, 72, 71, 7, 1, 56},    {31, 71, 72, 6, 1, 56},   {32, 74, 73, 6, 1, 56},   {33, 73, 74, 6, 1, 56},
    {199, 8, 179, 6, 1, 56},   {34, 75, 75, 4, 1, 56},   {35, 75, 76, 4, 1, 56},   {36, 75, 77, 4, 1, 56},
    {37, 75, 78, 4, 1, 56},    {46, 65, 81, 4, 1, 56},   {47, 66, 82, 4, 1, 56},   {49, 63, 84, 4, 1, 56},
    {206, 64, 83, 4, 1, 56},   {51, 68, 85, 4, 1, 56},   {53, 70, 87, 4, 1, 56},   {55, 86, 88, 4, 1, 56},
    {167, 355, 164, 4, 1, 56}, {81, 81, 104, 4, 1, 56},  {184, 76, 176, 4, 1, 63}, {59, 85, 91, 4, 1, 56},
    {172, 85, 169, 4, 1, 56},  {173, 85, 170, 4, 1, 50}, {94, 88, 135, 4, 1, 56},  {185, 88, 135, 4, 1, 56},
    {186, 88, 135, 4, 1, 56},  {95, 88, 136, 4, 1, 90},  {7, 59, 107, 4, 1, -193}, {90, 59, 107, 4, 1, -193},
    {180, 61, 108, 4, 1, -193}, {92, 62, 109, 0, 0, -126}, {57, 37, 89, 0, 0, -158}, {58, 85, 90, 0, 0, -158},
    {200, 85, 90, 0, 0, -158}, {170, 85, 167, 0, 0, -158}, {201, 85, 167, 0, 0, -158}, {171, 85, 168, 0, 0, -158},
    {202, 85, 168, 0, 0, -158}, {41, 79, 80, 0, 0, -158}, {42, 79, 80, 0, 0, -158},  {43, 79, 80, 0, 0, -158},
    {56, 79, 80, 0, 0, -158},  {138, 358, 155, 0, 0, -158}, {98, 67, 110, 0, 0, -143}, {99, 0, 111, 0, 0, -143},
    {80, 8, 134, 0, 0, 106},   {88, 0, 131, 0, 0, -143}, {89, 0, 132, 0, 0, -143}, {93, 0, 133, 0, 0, -143},
    {181, 357, 174, 4, 0, 76}, {182, 356, 175, 4, 0, 76}, {75, 83, 101, 4, 1, 56},  {192, 83, 101, 4, 1, 56},
    {76, 84, 102, 4, 1, 56},
};
// clang-format on

ImageButton tax_rate_buttons[2] = {
    {180, 70, 18, 24, tax_rate_change, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {204, 70, 16, 24, tax_rate_change, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
};
// The salary button is tested against these corners, relative to the page origin, in
// service_page_input, while its frame is drawn separately by salary_button_draw.
GenericButton salary_button[1] = {
    {40, 61, 365, 86, salary_dialog_open, button_none, GENERIC_PRESS_EITHER, 1, 0}};
// Left, top, right and bottom relative to the page origin. The width from 82 to 382 matches the
// 300 pixel frame in festival_button_draw, so the two have to be moved together.
GenericButton festival_button[1] = {
    {82, 154, 382, 174, festival_dialog_open, button_none, GENERIC_PRESS_EITHER, 1, 0}};

// Returns null for the pages that break the template, such as temples or the shipyard;
// service_page_exists and service_page_draw name those types themselves.
const ServiceRow *row_of(int32_t type)
{
    for (const ServiceRow &r : SERVICE_ROWS)
        if (r.type == type)
            return &r;
    return nullptr;
}

bool in(int32_t v, int32_t lo, int32_t hi)
{
    // Both ends are included.
    return v >= lo && v <= hi;
}

// Turns a staffing percentage into one of five consecutive text entries, the best staffed first.
// With a = 2, 100 percent gives 2, 60 gives 4 and 10 gives 6.
int32_t ladder(int32_t percent, int32_t a)
{
    return percent >= 100 ? a : percent >= 75 ? a + 1 : percent >= 50 ? a + 2 : percent >= 25 ? a + 3 : a + 4;
}

bool is_temple(int32_t type)
{
    return in(type, 60, 69) || in(type, 140, 144);
}

// Maps the three runs of five types onto the same god numbers 0 to 4, so 62, 67 and 142 all give
// 2. The type must already have passed is_temple, as the last branch takes any other value for a
// shrine.
int32_t temple_god(int32_t type)
{
    if (in(type, 60, 64))
        return type - 60;
    if (in(type, 65, 69))
        return type - 65;
    return type - 140;
}

bool is_palace(int32_t type)
{
    return type == 84 || type == 85 || in(type, 187, 189);
}

bool is_tax_collector(int32_t type)
{
    return type == 86 || type == 87;
}

bool is_mansion(int32_t type)
{
    return in(type, 77, 79);
}

// Turns a stored figure id into a pointer that is only non-null while that figure is alive, so
// callers can treat no id, no figure and a dead figure alike.
const Figure *live_figure(int32_t id)
{
    if (id <= 0)
        return nullptr;
    const Figure *f = figure_get(id);
    return f && f->state == FIGURE_STATE_ALIVE ? f : nullptr;
}

int32_t width_w()
{
    return building_info.width_tiles;
}

// Converts an offset from the panel's lower edge into a screen position. Offsets are negative to
// land inside the panel: -158 with a height of 20 tiles is y + 162.
int32_t bottom(int32_t dy)
{
    return building_info.y + 16 * building_info.height_tiles + dy;
}

void sentence(int32_t group, int32_t n, int32_t y)
{
    // The width of four tiles less than the page leaves a 32 pixel margin on each side, matching
    // the x offset.
    info_text_wrapped(group, n, building_info.x + 32, y, 16 * (width_w() - 4), FONT_GROUP_SMALL);
}

void days_line(int32_t group, int32_t none, int32_t some, int32_t days, int32_t y)
{
    const int32_t x = building_info.x + 32;
    // Zero selects a complete sentence of its own, with no number after it.
    if (days == 0) {
        info_text(group, none, x, y, FONT_GROUP_BODY);
        return;
    }
    info_text(group, some, x, y, FONT_GROUP_BODY);
    // The stored count is doubled for display, so a value of 5 is printed as 10.
    info_number_and_group(8, 44, 2 * days, info_text_end_x(), y, FONT_GROUP_BODY);
}

// Unlike the other stock lines, the number comes first and the label follows it. The stock is
// printed as it is, without a lower limit of 0.
void stock_line(int32_t resource, int32_t text_group, int32_t text_n, int32_t stock)
{
    const BuildingInfoContext &c = building_info;
    info_icon(resource, c.x + 20, c.y + 30);
    info_number(stock, '@', " ", c.x + 40, c.y + 35, FONT_GROUP_SMALL);
    info_text(text_group, text_n, info_text_end_x(), c.y + 35, FONT_GROUP_SMALL);
}

// Lines drawn before the state sentence.
void extras_before(int32_t type, const Building &b)
{
    const BuildingInfoContext &c = building_info;
    switch (type) {
    case 32:
        info_icon(15, c.x + 32, c.y + 36);
        info_text(73, 7, c.x + 60, c.y + 40, FONT_GROUP_SMALL);
        info_number_and_group(8, 10, std::max<int32_t>(0, b.goods), info_text_end_x(), c.y + 40,
                              FONT_GROUP_SMALL);
        break;
    case 47:
        stock_line(17, 23, 17, b.goods);
        break;
    case 51:
    case 53:
        stock_line(23, 23, 23, b.goods);
        break;
    case 184:
        info_text(176, 9, c.x + 32, c.y + 43, FONT_GROUP_SMALL);
        info_number_and_group(8, 0, b.stored_funds, info_text_end_x(), c.y + 43, FONT_GROUP_SMALL);
        break;
    case 95: {
        info_icon(10, c.x + 30, c.y + 38);
        // Stock is kept in hundreds for each weapon and the division drops the remainder: 250
        // shows as 2 and 99 as 0. The wording below is chosen from this rounded number, with a
        // separate entry for exactly one.
        const int32_t weapons = b.goods / 100;
        info_number(weapons, '@', " ", c.x + 58, c.y + 44, FONT_GROUP_SMALL);
        info_text(136, weapons == 1 ? 15 : 2, info_text_end_x(), c.y + 44, FONT_GROUP_SMALL);
        // The chariot line appears as soon as its stock is not zero, so a stock of 50 draws the
        // line with a count of 0.
        if (b.second_input_stock != 0) {
            const int32_t chariots = b.second_input_stock / 100;
            info_icon(28, c.x + 30, c.y + 64);
            info_number(chariots, '@', " ", c.x + 58, c.y + 70, FONT_GROUP_SMALL);
            info_text(136, chariots == 1 ? 14 : 13, info_text_end_x(), c.y + 70, FONT_GROUP_SMALL);
        }
        break;
    }
    default:
        break;
    }
}

// Lines drawn after the employment line.
void extras_after(int32_t type, const Building &b, const ServiceRow &row)
{
    const BuildingInfoContext &c = building_info;
    const CityRecord &city = city_current();
    switch (type) {
    // The days lines for types 30, 31 and 33 start at y + 182, inside the inset that begins at y +
    // 136. Their rows therefore have insets of 6 or 7 tiles rather than 4.
    case 30:
        days_line(71, 9, 10, b.show_days[0], c.y + 182);
        days_line(71, 7, 8, b.show_days[1], c.y + 202);
        break;
    case 31:
        days_line(72, 5, 6, b.show_days[0], c.y + 182);
        break;
    case 33:
        days_line(74, 11, 12, b.show_days[0], c.y + 182);
        days_line(74, 13, 14, b.show_days[1], c.y + 197);
        days_line(74, 15, 16, b.show_days[2], c.y + 212);
        break;
    case 199:
        sentence(179, 1, bottom(-105));
        break;
    case 55:
        info_number(city.thefts, '@', " thefts this year.", c.x + 32, c.y + 104, FONT_GROUP_SMALL);
        info_number(city.funds_stolen_month, '@', " gold stolen this year.", c.x + 32, c.y + 119,
                    FONT_GROUP_SMALL);
        break;
    case 167:
    case 184:
        sentence(row.group, 1, bottom(-113));
        break;
    case 173:
        sentence(170, 1, c.y + 220);
        break;
    case 7:
    case 90:
    case 98:
        info_text_centered(13, 1, c.x, bottom(-24), 16 * width_w(), FONT_GROUP_BODY);
        break;
    default:
        break;
    }
}

void second_line(int32_t type, const Building &b)
{
    const int32_t n = service_second_line_text(type, b);
    // A negative entry means there is no second line. Type 184 has its state sentence at y + 63
    // instead of y + 56, so its second line moves down as well.
    if (n >= 0)
        sentence(service_page_row_group(type), n, building_info.y + (type == 184 ? 83 : 72));
}

void employment(int32_t inset)
{
    const BuildingInfoContext &c = building_info;
    info_inset(c.x + 16, c.y + 136, width_w() - 2, inset);
    // The taller insets also hold the days lines, and their employment line starts 4 pixels
    // higher.
    employment_line_draw(c.y + (inset == 6 || inset == 7 ? 138 : 142));
}

// Draws one table page in layers: panel, title, lines above the sentence, the state sentence, the
// inset with the employment line, and last the extra lines, some of which lie on top of the inset.
void template_page_draw(const ServiceRow &row, const Building &b)
{
    const BuildingInfoContext &c = building_info;
    const int32_t type = row.type;
    // The portraits are cut from small views drawn over the screen, then the city is drawn again: before
    // the panel, or the city would cover it.
    if (type == 41 || type == 42 || type == 43 || type == 56)
        figure_portraits_prepare();
    building_info_page_begin(row.help);
    int32_t title_n = 0;
    if (type == 56)
        title_n = 2;
    info_title(row.group, title_n, type == 98 ? 12 : 10);
    extras_before(type, b);
    // A negative dy counts from the bottom edge, so the sentence keeps its distance to that edge
    // whatever the page height. A dy of 56 stays 56 pixels below the top.
    const int32_t y = row.dy < 0 ? bottom(row.dy) : c.y + row.dy;
    if (type == 181 || type == 182) {
        // These two types have road_test 0 because the road warning is an addition here, drawn
        // above their fixed sentence and not in its place. Access is worked out from the
        // building's position and size instead of being read from the page context.
        if (!map_road_access_for_building(b.x, b.y, b.size))
            sentence(69, 25, c.y + 40);
        sentence(row.group, 1, y);
    } else if (type == 99) {
        // The former building is named through entry rubble_type of group 41, the same group from
        // which palaces and mansions take their titles.
        info_text(41, c.rubble_type, c.x + 32, bottom(-173), FONT_GROUP_SMALL);
        sentence(111, 1, y);
    } else if (row.road_test && !c.road_access) {
        sentence(69, 25, y);
    } else {
        // The group starts as the row's own, and service_state_text may replace it, so the
        // sentence has to be drawn with the value left after the call.
        int32_t group = row.group;
        const int32_t n = service_state_text(type, b, &group);
        if (n >= 0)
            sentence(group, n, y);
        second_line(type, b);
    }
    // An inset of 0 means the page has no employment line either, since employment draws both.
    if (row.inset)
        employment(row.inset);
    // Has to follow the inset: a 7 tile inset covers y + 136 to y + 248, where the days lines of
    // type 30 are written.
    extras_after(type, b, row);
}

void shipyard_page_draw(const Building &b)
{
    const BuildingInfoContext &c = building_info;
    building_info_page_begin(82);
    info_title(100, 0, 10);
    info_icon(20, c.x + 30, c.y + 38);
    info_text(100, 7, c.x + 58, c.y + 44, FONT_GROUP_SMALL);
    info_number_and_group(8, 10, std::max<int32_t>(0, b.goods), info_text_end_x(), c.y + 44,
                          FONT_GROUP_SMALL);
    // Two tiles narrower than the width used by sentence, which is why the shipyard's longer texts
    // call info_text_wrapped directly.
    const int32_t width = 16 * (width_w() - 6);
    if (!c.road_access) {
        sentence(69, 25, c.y + 62);
    } else {
        // One field packs two values: the bits above the lowest twelve hold the activity and the
        // lowest twelve the boat. For example 0x1019 is activity 1 with boat 25.
        const int32_t activity = b.shipyard_state >> 12;
        const int32_t boat = b.shipyard_state & 0xFFF;
        if (activity == 0) {
            int32_t wanted = 0;
            // While idle the yard asks which boat it would build next. If there is none it says
            // so; if there is one, it mentions the stock only when that is below 100 and the boat
            // is not 25, which is exempt from the check. Otherwise no sentence is drawn.
            if (!shipyard_choose_boat(&wanted))
                info_text_wrapped(100, 4, c.x + 32, c.y + 86, width, FONT_GROUP_SMALL);
            else if (b.goods < 100 && wanted != 25)
                info_text_wrapped(100, 9, c.x + 32, c.y + 86, width, FONT_GROUP_SMALL);
        } else if (activity == 1) {
            info_text(100, 2, c.x + 32, c.y + 62, FONT_GROUP_SMALL);
            // A boat is complete at 160, so a progress of 40 reads as 25%.
            info_number(calc_percentage(b.production_progress, 160), '@', "%", info_text_end_x(), c.y + 62,
                        FONT_GROUP_SMALL);
            info_text(100, 3, info_text_end_x(), c.y + 62, FONT_GROUP_SMALL);
            // During building the same shortage test applies to the boat in work, not to the one
            // wanted next. The sentence is always drawn here, with entry 5 as the normal case.
            info_text_wrapped(100, b.goods < 100 && boat != 25 ? 9 : 5, c.x + 32, c.y + 86, width,
                              FONT_GROUP_SMALL);
        } else if (activity == 2) {
            info_text_wrapped(100, b.goods < 1 ? 10 : 6, c.x + 32, c.y + 86, width, FONT_GROUP_SMALL);
        }
    }
    employment(4);
}

// Reports the first thing that stops the crossing: no road at this end, no partner, no road at the
// partner, or no workers at the partner. When none applies the page shows no sentence, and this
// end's own staffing is left to the employment line.
void ferry_page_draw(const Building &b)
{
    const BuildingInfoContext &c = building_info;
    building_info_page_begin(58);
    info_title(159, 0, 10);
    const int32_t y = c.y + 60;
    if (!map_road_access_for_building(b.x, b.y, b.size)) {
        sentence(69, 25, y);
    } else if (b.ferry_partner <= 0) {
        sentence(159, 1, y);
    } else {
        // The partner may be looked up only after its id has been found positive, which the branch
        // above ensures.
        const Building &p = building_get(b.ferry_partner);
        if (!map_road_access_for_building(p.x, p.y, p.size))
            sentence(159, 2, y);
        else if (p.workers <= 0)
            sentence(159, 3, y);
    }
    employment(4);
}

void festival_page_draw()
{
    const BuildingInfoContext &c = building_info;
    const CityRecord &city = city_current();
    building_info_page_begin(366);
    info_title(188, 0, 10);
    sentence(188, 1, c.y + 55);
    info_inset(c.x + 40, c.y + 118, width_w() - 5, 6);
    const int32_t m = city.months_since_festival;
    info_number_and_group(8, 4, m, c.x + 112, c.y + 130, FONT_GROUP_GOOD);
    info_text(58, 15, info_text_end_x(), c.y + 130, FONT_GROUP_GOOD);
    // Text numbers and month are worked out apart from the drawing; this page only places them.
    const FestivalSquareLines lines = festival_square_lines(city);
    if (city.festival_planned_size == 0) {
        // With nothing planned, the text is centred in the 300 pixels that the festival button
        // covers. With a festival planned it is left aligned, because a month or entry 54 follows
        // it on the same line.
        info_text_centered(58, lines.text, c.x + 82, c.y + 154, 300, FONT_GROUP_GOOD);
    } else {
        info_text(58, lines.text, c.x + 102, c.y + 154, FONT_GROUP_GOOD);
        // No month is given when the festival is one month away; entry 54 takes its place.
        if (lines.month < 0)
            info_text(58, 54, info_text_end_x(), c.y + 154, FONT_GROUP_GOOD);
        else
            info_text(160, lines.month, info_text_end_x(), c.y + 154, FONT_GROUP_GOOD);
    }
    info_text_wrapped(295, lines.advice, c.x + 56, c.y + 175, 380, FONT_GROUP_SMALL);
}

void temple_page_draw(int32_t type)
{
    const BuildingInfoContext &c = building_info;
    // The types that reach this page already give 0 to 4, so the limit changes nothing for them;
    // it keeps the text groups and the image offset below within the five gods.
    const int32_t g = std::min(temple_god(type), 4);
    const bool shrine = in(type, 140, 149);
    building_info_page_begin(67);
    const int32_t inset = shrine ? 0 : 4;
    if (shrine) {
        // Shrine titles share one group and use only its even entries, so god 2 has entry 4.
        // Temples have one group for each god, starting at 92.
        info_title(161, 2 * g, 12);
    } else {
        info_title(92 + g, 0, 12);
        info_inset(c.x + 16, c.y + 56, width_w() - 2, 4);
        employment_line_draw(c.y + 62);
    }
    if (c.road_access)
        image_draw(sprite_group_first_image(20) + 21 + g, c.x + 190,
                   c.y + 16 * (c.height_tiles + inset) - 182);
    else
        sentence(69, 25, c.y + 16 * (c.height_tiles - 8));
}

// The icon stays at a fixed place on the page, while x and y only move the text and the amount
// behind it.
void funds_line(int32_t text_group, int32_t x, int32_t y, int32_t funds)
{
    const BuildingInfoContext &c = building_info;
    image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + 21, c.x + 16, c.y + 36);
    info_text(text_group, 2, x, y, FONT_GROUP_SMALL);
    info_number_and_group(8, 0, funds, info_text_end_x(), y, FONT_GROUP_SMALL);
}

void palace_page_draw(int32_t type, const Building &b)
{
    const BuildingInfoContext &c = building_info;
    const bool tax = is_tax_collector(type);
    building_info_page_begin(tax ? 80 : 77);
    if (tax)
        info_title(106, 0, 10);
    else
        info_title(41, type, 10);
    funds_line(tax ? 106 : 105, c.x + (tax ? 35 : 32), c.y + 43, b.stored_funds);
    info_text(60, 1, c.x + 260, c.y + 43, FONT_GROUP_SMALL);
    info_number(city_current().tax_rate, '@', "%", info_text_end_x(), c.y + 43, FONT_GROUP_SMALL);
    // The offset must equal the one in tax_rate_buttons_handle, or the clickable areas would no
    // longer lie on the drawn buttons. With the button's own 180 and 70 added, the first one
    // appears at x + 406, y + 33.
    image_buttons_draw(c.x + 226, c.y - 37, tax_rate_buttons, 2);
    if (!c.road_access) {
        sentence(69, 25, c.y + 56);
    } else if (tax) {
        int32_t group = 106;
        // Only the tax collector explains its state; a palace with road access shows no sentence.
        // The local group is needed for the call, but the result is always 106 for these types.
        sentence(106, service_state_text(type, b, &group), c.y + 72);
    }
    employment(4);
}

// The salary line is not drawn here but by service_page_foreground, because its frame changes with
// the mouse. Mansions show neither a road warning nor an employment line.
void mansion_page_draw(int32_t type, const Building &b)
{
    const BuildingInfoContext &c = building_info;
    building_info_page_begin(78);
    info_title(41, type, 10);
    funds_line(106, c.x + 48, c.y + 47, b.stored_funds);
    sentence(103, 1, bottom(-143));
}

} // namespace

// Gives 0 for types without a table row, including the special pages that do exist, so it cannot
// serve as a test for whether there is a page.
int32_t service_page_row_group(int32_t type)
{
    const ServiceRow *row = row_of(type);
    return row ? row->group : 0;
}

bool service_page_exists(int32_t type)
{
    // Has to list the same types that service_page_draw handles, table rows and special pages
    // alike; a type added to only one of them is either refused or drawn empty.
    return row_of(type) != nullptr || type == 74 || type == 136 || type == 209 || is_temple(type) ||
           is_palace(type) || is_tax_collector(type) || is_mansion(type);
}

// Picks the staffing sentence shown under the state sentence for four types, and -1 for the rest.
// It reads the percentage from the open page's context, so the building passed in must be the one
// the page shows.
int32_t service_second_line_text(int32_t type, const Building &b)
{
    const int32_t pct = building_info.worker_percent;
    // Without workers the state sentence already says so, and a staffing grade would add nothing.
    if (b.workers <= 0)
        return -1;
    if (type == 55 || type == 167 || type == 81)
        return ladder(pct, 4);
    // This group lists its grades the other way round, from worst at 2 to best at 6, so ladder
    // cannot be used.
    if (type == 184)
        return pct >= 100 ? 6 : pct >= 75 ? 5 : pct >= 50 ? 4 : pct >= 25 ? 3 : 2;
    return -1;
}

// Chooses the texts for the three cases of the square: no festival planned, none planned but both
// repeat fields set, and one being prepared. The month is -1 whenever none should be printed.
FestivalSquareLines festival_square_lines(const CityRecord &city)
{
    const int32_t m = city.months_since_festival;
    if (city.festival_planned_size == 0) {
        // Both repeat fields must be set to leave this branch. The text then grows with the months
        // since the last festival: 1 month gives 0, 12 gives 2, 30 gives 5 and 31 gives 6.
        if (city.festival_repeat_a == 0 || city.festival_repeat_b == 0)
            return {16, m < 2 ? 0 : m < 7 ? 1 : m < 13 ? 2 : m < 19 ? 3 : m < 25 ? 4 : m <= 30 ? 5 : 6, -1};
        return {52, m < 2 ? 7 : m <= 6 ? 8 : 9, -1};
    }
    const int32_t s = city.festival_planned_size;
    const int32_t n = city.festival_months_left;
    // Each festival size has its own run of texts, one for each month left. Size 2 with 3 months
    // left gives 20 - 1 + 3 = 22; one month left gives the base itself.
    const int32_t base = s == 1 ? 10 : s == 2 ? 20 : 31;
    // More than size + 1 months left selects 53, otherwise 34: size 1 with 3 months gives 53, size
    // 2 with 3 months gives 34. The month wraps past the year's end, so 3 months from month 10 is
    // month 1, and the added 12 keeps the index from going negative.
    return {n > s + 1 ? 53 : 34, base - 1 + n, n == 1 ? -1 : ((n + game_month) % 12 + 12) % 12};
}

// Returns the entry of the state sentence, or -1 for none, and sets the group to read it from.
// Most cases test for missing workers first, so later sentences may assume a staffed building.
// Staffing, recruit destinations and the formation come from the open page's context, not from the
// building argument.
int32_t service_state_text(int32_t type, const Building &b, int32_t *group)
{
    const ServiceRow *row = row_of(type);
    if (row)
        *group = row->group;
    const int32_t w = b.workers;
    const int32_t pct = building_info.worker_percent;
    const bool walker = b.walker_id != 0;
    const int32_t j = b.show_days[0];
    const int32_t m = b.show_days[1];
    const int32_t d = b.show_days[2];
    switch (type) {
    case 30:
        // After the checks on workers and shows, the second days counter is looked at before the
        // first, so when both are running the answer is 4. If neither is, there is no sentence.
        return w <= 0 ? 6 : b.shows == 0 ? 2 : b.shows == 2 ? 3 : m ? 4 : j ? 5 : -1;
    case 31:
        return w <= 0 ? 4 : b.shows == 0 ? 2 : j ? 3 : -1;
    case 32:
        return w <= 0 ? 4 : -1;
    case 33:
        if (w <= 0)
            return 10;
        // From here the counters are matched from all three, through the pairs, to single ones.
        // The order matters: the test for a single counter is only right because all combinations
        // were taken out before it, leaving 9 for the third alone.
        if (!j && !m && !d)
            return 2;
        if (j && m && d)
            return 3;
        if (d && m)
            return 4;
        if (d && j)
            return 5;
        if (m && j)
            return 6;
        return j ? 7 : m ? 8 : 9;
    case 199:
        // The two counters act as bits added to 4: none gives 4, the first alone 5, the second
        // alone 6 and both 7.
        return w <= 0 ? 2 : b.shows == 0 ? 3 : 4 + (j ? 1 : 0) + (m ? 2 : 0);
    case 34:
    case 35:
    case 36:
    case 37:
        return w <= 0 ? 7 : ladder(pct, 2);
    case 47:
        return w <= 0 ? 2 : b.goods < 1 ? 4 : 3;
    case 46:
    case 49:
    case 206:
    case 51:
    case 53:
        return w <= 0 ? 2 : 3;
    case 55:
    case 167:
    case 81:
        // With workers, the answer depends on whether a walker is recorded for the building; the
        // staffing grade follows separately in the second line.
        return w <= 0 ? 9 : walker ? 2 : 3;
    case 184:
        return w <= 0 ? 2 : walker ? 7 : 8;
    case 59:
    case 172:
    case 173:
        return w <= 0 ? 2 : !walker ? 4 : 3;
    case 94:
    case 185:
    case 186:
        // The worker count is compared with the full number in the building model, so one missing
        // worker is enough for entry 1.
        return w <= 0 ? 2 : w < building_model_get(type).laborers ? 1 : 3;
    case 95:
        if (w <= 0)
            return 3;
        // Having nowhere to send recruits outranks an empty stock, which is only looked at
        // afterwards.
        if (building_info.recruit_destinations == 0)
            return 4;
        // This building grades its staffing in thirds instead of quarters. At 70 percent it gives
        // 6 with no goods and 10 with goods in stock.
        if (b.goods < 1)
            return pct >= 100 ? 5 : pct >= 66 ? 6 : pct >= 33 ? 7 : 8;
        return pct >= 100 ? 9 : pct >= 66 ? 10 : pct >= 33 ? 11 : 12;
    case 7:
    case 90:
        // Missing water comes before missing workers.
        return b.water_sup == 0 ? 3 : w <= 0 ? 2 : 1;
    case 180:
        // Counts down with each worker: 3 workers give entry 4, and 7 or more give 0.
        return std::clamp(7 - w, 0, 7);
    case 92: {
        const int32_t v = building_area_all_have_flag(building_info.building_id, 2);
        return v == 1 ? 2 : v == 2 ? 3 : 1;
    }
    case 57: {
        const Formation *f = formation_get(building_info.formation_id);
        return f && f->engaged_timer > 0 ? 1 : 2;
    }
    case 56:
        return 3;
    case 58:
    case 200:
    case 170:
    case 201:
    case 171:
    case 202:
    case 41:
    case 42:
    case 43:
    case 138:
    case 98:
    case 80:
    case 88:
    case 89:
    case 93:
        return 1;
    case 75:
    case 192:
        // The same four staffing steps are used with and without a boat, starting at 2 with one
        // and at 6 without. Zero workers needs no test of its own, as a percentage below 1 has its
        // own entry.
        if (b.boat_id == 0)
            return pct < 1 ? 6 : pct < 50 ? 7 : pct < 75 ? 8 : 9;
        return pct < 1 ? 2 : pct < 50 ? 3 : pct < 75 ? 4 : 5;
    case 76: {
        // A switched-off industry is reported before the boat is looked at, whatever the boat is
        // doing.
        if (city_current().industry_mothballed[7])
            return 9;
        const Figure *boat = live_figure(b.boat_id);
        // Covers both a yard that never had a boat and one whose stored id no longer belongs to a
        // living figure.
        if (!boat)
            return 2;
        switch (boat->action_state) {
        case 9:
            return 3;
        case 10:
            return 4;
        case 11:
            return 5;
        case 12:
            return 6;
        case 13:
            return 7;
        default:
            return 8;
        }
    }
    case 86:
    case 87: {
        *group = 106;
        const CityRecord &city = city_current();
        const Building &palace = building_get(city.palace_id);
        // Tax can only be collected with a working palace. The id must name a building that is in
        // use and still of a palace type, since the number alone does not prove that.
        if (city.palace_id <= 0 || palace.state != BUILDING_STATE_IN_USE || !is_palace(palace.type))
            return 11;
        // A palace whose staffing comes out at 0 percent stops the collector too, and this is
        // reported before the collector's own lack of workers.
        if (calc_percentage(palace.workers, building_model_get(palace.type).laborers) == 0)
            return 12;
        if (w <= 0)
            return 10;
        return ladder(pct, 5);
    }
    default:
        return -1;
    }
}

// Tests the special types before the table and draws the first match. A type found in neither
// draws nothing.
void service_page_draw(int32_t type)
{
    const Building &b = building_get(building_info.building_id);
    if (is_temple(type)) {
        temple_page_draw(type);
    } else if (is_palace(type) || is_tax_collector(type)) {
        palace_page_draw(type, b);
    } else if (is_mansion(type)) {
        mansion_page_draw(type, b);
    } else if (type == 74) {
        shipyard_page_draw(b);
    } else if (type == 136) {
        ferry_page_draw(b);
    } else if (type == 209) {
        festival_page_draw();
    } else if (const ServiceRow *row = row_of(type)) {
        if (type == 76)
            info_icon(7, building_info.x + 10, building_info.y + 10);
        template_page_draw(*row, b);
        if (type == 76)
            info_icon(7, building_info.x + 10, building_info.y + 10);
    }
}

// Places its two texts exactly where the template puts them for type 99, but takes the text group
// from the caller.
void rubble_page_draw(int32_t group)
{
    const BuildingInfoContext &c = building_info;
    building_info_page_begin(0);
    info_title(group, 0, 10);
    info_text(41, c.rubble_type, c.x + 32, bottom(-173), FONT_GROUP_SMALL);
    sentence(group, 1, bottom(-143));
}

// Called while the page is being drawn, by service_page_foreground, and not from
// service_page_input, which therefore returns false for palaces and tax collectors.
void tax_rate_buttons_handle()
{
    const BuildingInfoContext &c = building_info;
    image_buttons_hover_index(c.x + 226, c.y - 37, tax_rate_buttons, 2, 10);
    image_buttons_handle_mouse(c.x + 226, c.y - 37, tax_rate_buttons, 2);
}

void salary_button_draw()
{
    const BuildingInfoContext &c = building_info;
    // The highlight depends on hovered_button_index, which service_page_input sets for mansions; 1
    // is the only button of the page.
    info_frame(c.x + 40, c.y + 61, 400, 25, hovered_button_index == 1);
    const CityRecord &city = city_current();
    // The names of the salary levels start at entry 3 of group 103, so level 0 reads entry 3.
    // Entry 2 closes the line after the amount.
    info_text(103, city.salary_level + 3, c.x + 44, c.y + 65, FONT_GROUP_SMALL);
    info_number(city.salary, '@', " ", info_text_end_x(), c.y + 65, FONT_GROUP_SMALL);
    info_text(103, 2, info_text_end_x(), c.y + 65, FONT_GROUP_SMALL);
}

// Drawn by the festival square's input pass, after its button did not fire.
void festival_button_draw()
{
    const BuildingInfoContext &c = building_info;
    // The frame disappears once a festival is planned. It lights up under the mouse only if the
    // city has a festival square.
    if (city_current().festival_planned_size == 0)
        info_frame(c.x + 82, c.y + 153, 300, 20,
                   hovered_button_index == 1 && city_current().has_festival_square);
}

void service_page_foreground(int32_t type)
{
    if (is_palace(type) || is_tax_collector(type))
        tax_rate_buttons_handle();
    else if (is_mansion(type))
        salary_button_draw();
}

// Handles the mouse for mansions and the festival square, and returns true when a button took the
// click. The hover index is stored before the click is handled, so that the frames drawn later can
// show it.
bool service_page_input(int32_t type)
{
    const BuildingInfoContext &c = building_info;
    if (is_mansion(type)) {
        hovered_button_index = generic_button_at(c.x, c.y, salary_button, 1);
        return generic_buttons_handle_mouse(c.x, c.y, salary_button, 1) != 0;
    }
    if (type == 209) {
        hovered_button_index = generic_button_at(c.x, c.y, festival_button, 1);
        // Returning here leaves the frame undrawn for this pass.
        if (generic_buttons_handle_mouse(c.x, c.y, festival_button, 1) != 0)
            return true;
        festival_button_draw();
    }
    return false;
}
