// The small screens over the advisor screen: the chief advisor's detail text of a row with a shortcut to
// the advisor it concerns (screen 79), a god's details (screen 80), and the drawing of the monument goods
// delivery dialog (screen 76).
#include "buildinginfo/info_pages.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/text_draw.h"
#include "records/city_record.h"
#include "screens/advisor_chief.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisor_monuments.h"
#include "screens/advisors.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <algorithm>

namespace
{

// Draws the panels that lie over the advisor page. For the chief advisor, chief_detail turns a row
// into a text and the number of a related advisor, using the same city record and gathered inputs
// as the row verdicts. dialog_79_draw keeps that advisor in chief_shortcut, which
// chief_detail_advisor hands out, so the shortcut is current only after the dialog has been drawn
// for the row. The delivery dialog is drawn in two parts, a background and the amounts with their
// hover states.
constexpr int32_t RELIGION_GROUP = 59;
constexpr int32_t MONUMENT_GROUP = 199;
constexpr int32_t GODS = 5;
// The darkened area behind the detail panels, relative to the panel origin.
constexpr int32_t SHADE_X = 32;
constexpr int32_t SHADE_Y = 60;
constexpr int32_t SHADE_WIDTH = 576;
constexpr int32_t SHADE_HEIGHT = 272;
// Each mask clears the top bit of the three colour channels in its pixel format: a 5-bit value of
// 31 becomes 15, while 10 stays 10.
constexpr uint16_t SHADE_MASK_565 = 0x7BEF;
constexpr uint16_t SHADE_MASK_555 = 0x3DEF;

// The advisor the chief advisor's detail screen offers (0 none).
int32_t chief_shortcut;

// The frame both detail screens share: the page behind darkened, a panel, the text and the way back.
void detail_frame(int32_t group, int32_t text, int32_t rows, int32_t back_y)
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    // Has to come before the panel, which would be darkened as well. Masking the same pixels twice
    // changes nothing more, so repeated draws do not get darker.
    and_mask_rect(ox + SHADE_X, oy + SHADE_Y, SHADE_WIDTH, SHADE_HEIGHT,
                  display_state.pixel_format_mode == PIXEL_FORMAT_565 ? SHADE_MASK_565 : SHADE_MASK_555);
    panel_draw(ox + 16, oy + 144, 38, rows);
    layout_text_draw_wrapped(group, text, ox + 32, oy + 160, 612, font_id(FONT_GROUP_BODY), 0, ox, oy);
    layout_text_draw_centered(13, 1, ox + 16, oy + back_y, 608, font_id(FONT_GROUP_BODY), 0, ox, oy);
}

ChiefDetail detail(int32_t text, int32_t advisor)
{
    return ChiefDetail{text, advisor};
}

ChiefDetail sentiment_detail(const CityRecord &c)
{
    const int32_t r = c.sentiment_complaint;
    // Indexed by complaint; entry 0 stands for no complaint and offers no advisor.
    constexpr int32_t advisors[6] = {0, 7, 1, 12, 1, 7};
    if (c.sentiment >= 100)
        return detail(-1, 0);
    if (c.sentiment >= 50)
        return detail(42, 0);
    // The text uses the clamped complaint but the advisor the raw one: complaint 3 gives text 40
    // and advisor 12, while 7 gives text 42 without a shortcut.
    return detail(37 + std::clamp(r, 0, 5), r >= 1 && r <= 5 ? advisors[r] : 0);
}

ChiefDetail migration_detail(const CityRecord &c)
{
    const int32_t r = c.advice_sentiment;
    // Tested on the raw reason, so a value outside 0..3 offers no advisor even though the text
    // below is picked from the clamped one.
    const int32_t a = r == 0 || r == 1 ? 1 : r == 2 || r == 3 ? 7 : 0;
    const int32_t reason = std::clamp(r, 0, 5);
    const bool turned_away = c.immigrants_refused > 0;
    const bool room = c.housing_vacancies > 0;
    if (c.migration_state == 0) {
        // The same condition keeps chief_row_open from opening this screen; change both together.
        if (c.enemy_soldiers + c.enemy_heavy_soldiers > 3)
            return detail(-1, 0);
        if (c.migration_month >= 5)
            return detail(68, 0);
        // Housing comes before the migration rate and the reason: while people are refused or
        // nothing is vacant, the text is 60 with advisor 7.
        if (turned_away || !room)
            return detail(60, 7);
        if (c.migration_rate >= 80)
            return detail(68, 0);
        // Reason 2 gives text 63 and advisor 7.
        return detail(61 + reason, a);
    }
    if (c.migration_state == 1)
        return !turned_away && room ? detail(70 + reason, a) : detail(69, 7);
    return detail(67, 0);
}

// The limits are those of work_verdict, written with > instead of >=, and unemployment again comes
// first. There is no shared balanced case, though: 3 percent unemployed with a shortfall of 2
// gives text 88 here, while the row shows text 84. Advisor 1 is offered in each case.
ChiefDetail work_detail(const CityRecord &c)
{
    const int32_t u = c.unemployment_percent;
    const int32_t w = c.labor_shortfall;
    if (u > 17)
        return detail(85, 1);
    if (u > 10)
        return detail(86, 1);
    if (u > 5)
        return detail(87, 1);
    if (u > 0)
        return detail(88, 1);
    if (w > 20)
        return detail(89, 1);
    if (w > 10)
        return detail(90, 1);
    if (w > 5)
        return detail(91, 1);
    if (w > 0)
        return detail(92, 1);
    return detail(93, 1);
}

ChiefDetail food_stocks_detail(const CityRecord &c)
{
    if (c.food_months <= 0)
        return detail(99, 7);
    // The test prevents a division by zero; without consumption the share counts as 0 and picks
    // text 100.
    const int32_t percent = c.food_consumption > 0 ? c.food_total * 100 / c.food_consumption : 0;
    return detail(percent < 50 ? 100 : 102, 7);
}

ChiefDetail food_supply_detail(const CityRecord &c, const ChiefInputs &in)
{
    // Also keeps the division below from failing when nobody lives in the city.
    if (c.population <= 0)
        return detail(212, 7);
    // Estimated production per hundred people, computed in 64 bits. An estimate of 120 for 100
    // people gives 120 and text 216; the limits are exclusive, so exactly 110 gives 215.
    const int64_t v = 100LL * in.food_estimate / c.population;
    const int32_t t = v > 150 ? 217 : v > 110 ? 216 : v > 95 ? 215 : v > 85 ? 214 : v > 70 ? 213 : 212;
    return detail(t, 7);
}

ChiefDetail religion_detail(const CityRecord &c)
{
    int32_t low = 0, high = 0, lowest = 100;
    for (int32_t g = 0; g < GODS; g++) {
        // Reads god_moods with limits 40 and 60, whereas religion_verdict reads god_target_mood
        // with 30 and 70, so the row and its detail are judged separately.
        const int32_t mood = c.god_moods[g];
        low += mood < 40 ? 1 : 0;
        high += mood > 60 ? 1 : 0;
        lowest = std::min(lowest, mood);
    }
    // Picks the second text of each pair. Moods 15, 35, 50, 50 and 70 give two low gods and a
    // lowest of 15, so text 142 + 1 = 143.
    const int32_t worse = lowest < 20 ? 1 : 0;
    if (low > 3)
        return detail(138 + worse, 11);
    if (low == 3)
        return detail(140 + worse, 11);
    if (low == 2)
        return detail(142 + worse, 11);
    if (low == 1)
        return detail(144 + worse, 11);
    if (high >= 3)
        return detail(-1, 11);
    // Only 0 to 2 pleased gods get here, giving texts 146..148.
    return detail(146 + high, 11);
}

ChiefDetail finance_detail(const CityRecord &c)
{
    const int32_t p = c.taxes_missed_lower + c.taxes_missed_upper;
    const int32_t q = c.taxes_collected_lower + c.taxes_collected_upper;
    // As in finance_verdict, a quotient below 1 means less was collected than missed, and the
    // first test guards the division.
    if (p != 0 && q / p < 1)
        return detail(155, 12);
    if (c.treasury > c.treasury_year_start)
        return detail(156, 12);
    return detail(c.treasury < c.treasury_year_start ? 158 : 157, 12);
}

ChiefDetail crime_detail(const CityRecord &c)
{
    const int32_t t = static_cast<int16_t>(c.thefts);
    // The bands are those of crime_verdict: 10 and more, 5 to 9, 2 to 4, one, none.
    const int32_t text = t >= 10 ? 165 : t >= 5 ? 166 : t >= 2 ? 167 : t == 1 ? 168 : 169;
    return detail(text, 12);
}

// Tests in the order of military_verdict, so the detail fits the verdict shown in the row. Only
// the last case looks further, at the city's own soldiers.
ChiefDetail military_detail(const CityRecord &c, const ChiefInputs &in)
{
    if (c.enemy_heavy_soldiers > 0)
        return detail(181, 2);
    if (c.enemy_soldiers > 0)
        return detail(180, 2);
    if (in.invasion_due)
        return detail(179, 2);
    if (in.troop_request_sent)
        return detail(183, 2);
    if (in.troop_request_open)
        return detail(182, 2);
    return detail(c.own_soldiers < 0 ? 177 : 178, 2);
}

ChiefDetail requests_detail(const ChiefInputs &in)
{
    const int32_t n = std::clamp(in.open_requests, 0, 5);
    // Uses the bands of requests_verdict, so both texts change at the same number of requests.
    return detail(n == 0 ? 191 : n <= 2 ? 190 : n <= 4 ? 189 : 188, 4);
}

} // namespace

ChiefDetail chief_detail(int32_t row, const CityRecord &c, const ChiefInputs &in)
{
    switch (row) {
    case CHIEF_SENTIMENT:
        return sentiment_detail(c);
    case CHIEF_MIGRATION:
        return migration_detail(c);
    case CHIEF_WORK:
        return work_detail(c);
    case CHIEF_FOOD_STOCKS:
        return food_stocks_detail(c);
    case CHIEF_FOOD_SUPPLY:
        return food_supply_detail(c, in);
    case CHIEF_HEALTH:
        // Health 45 gives text 118 and 100 gives 124, one text per ten points.
        return detail(114 + std::clamp(c.city_health, 0, 100) / 10, 8);
    case CHIEF_RELIGION:
        return religion_detail(c);
    case CHIEF_FINANCE:
        return finance_detail(c);
    case CHIEF_CRIME:
        return crime_detail(c);
    case CHIEF_MILITARY:
        return military_detail(c, in);
    case CHIEF_REQUESTS:
        return requests_detail(in);
    case CHIEF_FLOOD:
        // Rounds up like flood_verdict: quality 0 gives text 198, 45 gives 201 and 100 gives 203.
        return detail(198 + (std::clamp(in.flood_quality, 0, 100) + 19) / 20, 7);
    default:
        return detail(-1, 0);
    }
}

// Returns 0 before the first draw and after a detail that offers no advisor.
int32_t chief_detail_advisor()
{
    return chief_shortcut;
}

void dialog_79_draw()
{
    // The row is read from button_param1 on each draw, so the parameter must keep its value while
    // the screen is open.
    const ChiefDetail d = chief_detail(button_param1, city_current(), chief_inputs_gather());
    // Stored before the early return, so a row without text also replaces the shortcut of the row
    // shown earlier.
    chief_shortcut = d.advisor;
    if (d.text < 0)
        return;
    detail_frame(CHIEF_TEXT_GROUP, d.text, 11, 296);
    // The range test must come first, as the number is then used as an index into the shortcut
    // tables. An advisor the mission keeps closed gets no button.
    if (d.advisor >= 1 && d.advisor <= ADVISOR_COUNT && advisor_is_available(d.advisor)) {
        sprite_buttons_redraw_all = 1;
        sprite_buttons_draw(advisor_panel_x + 32, advisor_panel_y + 272, advisor_shortcut_tables[d.advisor],
                            1);
    }
}

void dialog_80_draw()
{
    // The texts start at 32, so parameter 2 shows text 34.
    const int32_t text = button_param1 + 32;
    if (text < 0)
        return;
    detail_frame(RELIGION_GROUP, text, 13, 328);
}

void dialog_76_draw_background()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    panel_draw(ox + 96, oy + 144, 30, 15);
    image_draw(advisor_group_image(398, monument_delivery_resource()), ox + 128, oy + 160);
    layout_text_draw_centered(MONUMENT_GROUP, 10, ox + 128, oy + 160, 432, font_id(FONT_GROUP_TITLE), 0, ox,
                              oy);
    inset_box_draw(ox + 112, oy + 208, 28, 5);
    // Caption of the right-hand button, whose frame dialog_76_draw adds around it.
    layout_text_draw_centered(13, 4, ox + 400, oy + 341, 160, font_id(FONT_GROUP_BODY), 0, ox, oy);
}

void dialog_76_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const int32_t resource = monument_delivery_resource();
    const bool units = monument_resource_counted(resource);
    const int32_t amount = monument_delivery_amount();
    AdvisorTextRun chosen(ox + 128, oy + 213, FONT_GROUP_NEUTRAL);
    chosen.text(MONUMENT_GROUP, 4);
    // Counted resources are shown as they are, the others in hundreds: an amount of 4 reads 400.
    chosen.number(units ? amount : 100 * amount);
    // Two hover sources are in play: the labels for more and less follow the image buttons with
    // tooltips 10 and 11, while the other entries follow hovered_button_index 1 to 3.
    const int32_t hover = image_button_tooltip_index;
    AdvisorTextRun all(ox + 338, oy + 213, hovered_button_index == 1 ? FONT_GROUP_BAD : FONT_GROUP_NEUTRAL);
    all.text(MONUMENT_GROUP, 5);
    AdvisorTextRun more(ox + 338, oy + 238, hover == 10 ? FONT_GROUP_BAD : FONT_GROUP_NEUTRAL);
    more.text(MONUMENT_GROUP, 8);
    AdvisorTextRun less(ox + 338, oy + 263, hover == 11 ? FONT_GROUP_BAD : FONT_GROUP_NEUTRAL);
    less.text(MONUMENT_GROUP, 9);
    layout_text_draw_centered(MONUMENT_GROUP, 6, ox + 128, oy + 341, 240, font_id(FONT_GROUP_BODY), 0, ox,
                              oy);
    layout_button_frame_draw(ox + 128, oy + 336, 240, 20, hovered_button_index == 2 ? 1 : 0, ox, oy);
    // Only the frame is drawn here; its caption comes from the background, which therefore has to
    // be drawn as well.
    layout_button_frame_draw(ox + 400, oy + 336, 160, 20, hovered_button_index == 3 ? 1 : 0, ox, oy);
}
