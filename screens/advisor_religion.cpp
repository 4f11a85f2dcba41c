// The entertainment and religion advisors and the festival dialog opened from the religion page or the
// festival square's page.
#include "screens/advisor_religion.h"

#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "records/building_types.h"
#include "records/god_types.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/message_dialog.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/city_coverage.h"
#include "sim/game_clock.h"
#include "sim/gods.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr int32_t WRAP_WIDTH = 512;
constexpr int32_t MONTH_TEXT_GROUP = 160;
constexpr int32_t GOD_NAME_GROUP = 157;
constexpr int32_t GOD_TITLE_GROUP = 158;
constexpr int32_t GOD_PRESENCE_GROUP = 187;
constexpr int32_t FESTIVAL_ADVICE_GROUP = 295;
constexpr int32_t MONEY_TEXT_GROUP = 8;
constexpr int32_t RESOURCE_NAME_GROUP = 23;
constexpr int32_t MONEY_TEXT = 0;        // 8/0 (8/1 plural)
constexpr int32_t BEER_AMOUNT_TEXT = 10; // 8/10 (8/11 plural)
constexpr int32_t MONTHS_TEXT = 4;       // 8/4 (8/5 plural)
constexpr int32_t RESOURCE_ICON_GROUP = 397;
// The treasury at or below which no festival is paid for (one below the gods' floor).
constexpr int32_t FESTIVAL_BROKE = FESTIVAL_TREASURY_FLOOR - 1;
// Indexed by dialog_kind(), so the order must stay advisor first, building information window
// second.
constexpr int32_t CITY_SCREEN_OF_DIALOG[2] = {ADVISOR_SCREEN, BUILDING_INFO_SCREEN};

// One line of the entertainment page: text is in group 58, type indexes the count of working
// buildings, people_per_venue multiplies that count and coverage_slot indexes city_coverage. The
// row's position in venue_rows is also the kind handed to shows_of(), so reordering the rows means
// reordering the shows there too.
struct VenueRow {
    int32_t text;
    int32_t type;
    int32_t people_per_venue;
    int32_t coverage_slot;
};
// clang-format off
constexpr VenueRow venue_rows[] = {
    {47, BUILD_JUGGLER,     400,  COVERAGE_JUGGLER},
    {48, BUILD_MUSICIAN,    700,  COVERAGE_MUSICIAN},
    {49, BUILD_DANCER,      1200, COVERAGE_DANCER},
    {50, BUILD_SENET_HOUSE, 5000, COVERAGE_SENET},
};
// clang-format on

int32_t count_of(const int32_t *table, int32_t type)
{
    // A type outside the table counts as 0, so whatever religion_building_type_for_god() returns
    // can be passed here without reading past the array.
    return type >= 0 && type < BUILDING_COUNT_TYPES ? table[type] : 0;
}

// kind is not range checked: it must be 0..3, which holds for the caller because it passes the
// index of a venue_rows entry.
int32_t shows_of(const CityRecord &c, int32_t kind)
{
    const int32_t shows[4] = {c.shows_playing_a, c.shows_playing_b, c.shows_playing_c, c.shows_playing_d};
    return shows[kind];
}

// An index outside 0..4 answers false, so callers can pass a raw button parameter or a stored
// choice. Any nonzero entry of gods_known counts as worshipped.
bool god_worshipped(int32_t god)
{
    return god >= 0 && god < GOD_COUNT && scenario_record.gods_known[god] != 0;
}

// 0 from the advisor (screen 43), 1 over the building information window (screen 82).
int32_t dialog_kind()
{
    return button_param2 == 1 ? 1 : 0;
}

// Works out where to return from button_param2 of the click being handled, so it belongs in button
// callbacks whose buttons carry the dialog kind there.
void back_to_page()
{
    screen_change(CITY_SCREEN_OF_DIALOG[dialog_kind()]);
    screen_redraw_request = 1;
}

// A coordinate of -1 means no square; one of the two being -1 is enough to fail.
bool festival_square_set(const CityRecord &c)
{
    return c.festival_square_x != -1 && c.festival_square_y != -1;
}

void religion_festival_status_draw(const CityRecord &c)
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    inset_box_draw(ox + 48, oy + 320, 34, 6);
    image_draw(advisor_group_image(FESTIVAL_PICTURE_GROUP, FESTIVAL_STATUS_IMAGE), ox + 460, oy + 323);
    AdvisorTextRun since(ox + 112, oy + 328, FONT_GROUP_NEUTRAL);
    since.amount(c.months_since_festival, MONEY_TEXT_GROUP, MONTHS_TEXT);
    since.text(ENTERTAINMENT_TEXT_GROUP, 15);

    const FestivalStatus status = festival_status(c);
    // The same range test as in festival_status(), so a month is added only after the texts for a
    // planned festival. Without one the status text stands alone, centred.
    if (c.festival_planned_size >= FESTIVAL_SMALL && c.festival_planned_size <= FESTIVAL_GRAND) {
        AdvisorTextRun when(ox + 102, oy + 352, FONT_GROUP_NEUTRAL);
        when.text(ENTERTAINMENT_TEXT_GROUP, status.text);
        // With one month left a fixed text replaces the month name. Otherwise the festival's month
        // is counted on from the current one: game_month 10 with 3 months left gives 13 % 12 = 1.
        // Adding 12 and taking the remainder again keeps the index in 0..11 even for a negative
        // sum, since -1 % 12 is -1 in C++.
        if (c.festival_months_left == 1)
            when.text(ENTERTAINMENT_TEXT_GROUP, 54);
        else
            when.text(MONTH_TEXT_GROUP, ((c.festival_months_left + game_month) % 12 + 12) % 12);
    } else {
        layout_text_draw_centered(ENTERTAINMENT_TEXT_GROUP, status.text, ox + 102, oy + 352, 300, neutral, 0,
                                  ox, oy);
    }
    layout_text_draw_wrapped(FESTIVAL_ADVICE_GROUP, status.advice, ox + 56, oy + 373, 380, neutral, 0, ox,
                             oy);
}

// Draws god g's line, 40 pixels below the previous one, in step with the click areas of
// advisor11_buttons_2. g must be 0..4, as it indexes the scenario and city arrays directly.
void god_row_draw(const CityRecord &c, int32_t g)
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const int32_t y = oy + 66 + 40 * g;
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    const int32_t status = scenario_record.gods_known[g];
    layout_text_draw(GOD_NAME_GROUP, g, ox + 40, oy + 67 + 40 * g, neutral, 0, ox, oy);
    layout_text_draw(GOD_PRESENCE_GROUP, status, ox + 100, y + 1, neutral, 0, ox, oy);
    layout_text_draw(GOD_TITLE_GROUP, g, ox + 40, y + 21, font_id(FONT_GROUP_GOOD), 0, ox, oy);
    // A god with status 0 gets text 37 in the four columns from x 260 on; the others get temple
    // and shrine counts, months since their festival and mood. The large temple column is decided
    // separately below, by its own flag.
    if (status == 0) {
        for (int32_t x : {260, 330, 390, 460})
            layout_text_draw_centered(RELIGION_TEXT_GROUP, 37, ox + x, y, 50, neutral, 0, ox, oy);
    } else {
        const int32_t temple = religion_building_type_for_god(g, 0);
        const int32_t shrine = religion_building_type_for_god(g, 2);
        advisor_number_centered(count_of(building_count_by_type, temple), "", ox + 260, y, 50,
                                FONT_GROUP_NEUTRAL);
        advisor_number_centered(count_of(building_count_by_type, shrine), "", ox + 330, y, 50,
                                FONT_GROUP_NEUTRAL);
        advisor_number_centered(c.god_months_since_festival[g], "", ox + 390, y, 50, FONT_GROUP_NEUTRAL);
        AdvisorTextRun mood(ox + 450, y, FONT_GROUP_NEUTRAL);
        mood.text(RELIGION_TEXT_GROUP, god_mood_text(c.god_mood[g]));
        // The pictures start where the mood text ended, and px runs on through both loops so the
        // second kind follows the first. Only full tens count: 25 curse points and 30 in
        // god_anger_2 give two pictures, then three more starting 20 pixels further right.
        int32_t px = mood.x;
        for (int32_t k = 0; k < c.god_curse_points[g] / 10; k++, px += 10)
            image_draw(advisor_group_image(GOD_ANGER_PICTURE_GROUP), px, y - 4);
        for (int32_t k = 0; k < c.god_anger_2[g] / 10; k++, px += 10)
            image_draw(advisor_group_image(GOD_BLESSING_PICTURE_GROUP), px, y - 4);
    }
    // Only the value 1 shows a count; other values show text 37. This does not depend on status,
    // so it applies to unworshipped gods as well.
    if (scenario_record.large_temples_allowed[g] == 1)
        advisor_number_centered(count_of(building_count_by_type, religion_building_type_for_god(g, 1)), "",
                                ox + 200, y, 50, FONT_GROUP_NEUTRAL);
    else
        layout_text_draw_centered(RELIGION_TEXT_GROUP, 37, ox + 200, y, 50, neutral, 0, ox, oy);
}

} // namespace

void festival_god_pictures_draw(int32_t x0, int32_t y0, int32_t group, int32_t origin_x, int32_t origin_y)
{
    const CityRecord &c = city_current();
    for (int32_t g = 0; g < GOD_COUNT; g++) {
        const int32_t x = x0 + 100 * g;
        // Tested before the chosen god, so a god that is chosen but not worshipped is still greyed
        // and never lit. The greying works on pixels already in the back buffer and therefore has
        // to follow image_draw.
        if (!god_worshipped(g)) {
            image_draw(advisor_group_image(group, FESTIVAL_GOD_IMAGE + g), x, y0);
            backbuffer_rect_to_grey(x + 5, y0 + 5, 72, 82, 0);
        } else if (c.festival_chosen_god == g) {
            // The frame starts 4 pixels outside the picture and is drawn first, so that the
            // picture lies on top of it.
            layout_button_frame_draw(x - 4, y0 - 4, 90, 100, 1, origin_x, origin_y);
            image_draw(advisor_group_image(group, FESTIVAL_GOD_LIT_IMAGE + g), x, y0);
        } else {
            image_draw(advisor_group_image(group, FESTIVAL_GOD_IMAGE + g), x, y0);
        }
    }
}

// The same rectangle as the frame in advisor11_buttons_draw(): 102 + 300 = 402 and 348 + 20 = 368.
// Parameter 0 makes festival_dialog_open() choose the advisor's dialog, screen 43.
GenericButton advisor11_buttons[1] = {
    {102, 348, 402, 368, festival_dialog_open, button_none, GENERIC_PRESS_EITHER, 0, 0},
};

// One click area per god row, 40 pixels apart as in god_row_draw(), with the god's index as the
// first parameter.
GenericButton advisor11_buttons_2[5] = {
    {40, 67, 568, 106, god_details_open, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {40, 107, 568, 146, god_details_open, button_none, GENERIC_PRESS_EITHER, 1, 0},
    {40, 147, 568, 186, god_details_open, button_none, GENERIC_PRESS_EITHER, 2, 0},
    {40, 187, 568, 226, god_details_open, button_none, GENERIC_PRESS_EITHER, 3, 0},
    {40, 227, 568, 266, god_details_open, button_none, GENERIC_PRESS_EITHER, 4, 0},
};

// A k outside 0..3 is held to the nearest entry. param2 is stored in the button and comes back as
// button_param2 on a click, which is how back_to_page() knows which screen to return to.
SpriteButton festival_sprite_button(int32_t k, int32_t param2)
{
    struct Sprite {
        int16_t x, y, size, group, offset;
        ButtonCallback callback;
        int32_t param1;
    };
    static constexpr Sprite sprites[4] = {
        {58, 316, 27, ADVISOR_HELP_GROUP, 0, festival_help_open, 0},
        {558, 319, 24, ADVISOR_HELP_GROUP, 4, festival_dialog_close, 0},
        {400, 317, 34, FESTIVAL_OK_GROUP, 0, festival_hold, 1},
        {358, 317, 34, FESTIVAL_OK_GROUP, 4, festival_dialog_close, 0},
    };
    const Sprite &s = sprites[std::clamp(k, 0, 3)];
    return {s.x, s.y, s.size, s.size, SPRITE_MOMENTARY, s.group, s.offset, s.callback, button_none,
            1,   0,   0,      0,      s.param1,         param2};
}

GenericButton festival_generic_button(int32_t k, int32_t param2)
{
    k = std::clamp(k, 0, 7);
    // The gods come first, 100 pixels apart to match festival_god_pictures_draw(): k = 2 covers x
    // 270..350. The casts are required because braces do not allow a computed int32_t to narrow to
    // int16_t.
    if (k < GOD_COUNT)
        return {static_cast<int16_t>(70 + 100 * k),
                96,
                static_cast<int16_t>(150 + 100 * k),
                186,
                festival_god_choose,
                button_none,
                GENERIC_PRESS_EITHER,
                k,
                param2};
    // The rest are sizes, and their parameter counts from 1 because size 0 means none. k = 6 gives
    // s = 1, y 246..272 and size 2, the same place as the second row of festival_sizes_draw().
    const int32_t s = k - GOD_COUNT;
    return {102,
            static_cast<int16_t>(216 + 30 * s),
            532,
            static_cast<int16_t>(242 + 30 * s),
            festival_size_choose,
            button_none,
            GENERIC_PRESS_EITHER,
            s + 1,
            param2};
}

// Built with param2 0, so closing or confirming returns to the advisor screen.
SpriteButton festival_dialog_sprite_buttons[4] = {
    festival_sprite_button(0, 0),
    festival_sprite_button(1, 0),
    festival_sprite_button(2, 0),
    festival_sprite_button(3, 0),
};

// The order matters: gods at 0..4, sizes at 5..7. festival_sizes_draw() relies on these positions
// to find the hovered row.
GenericButton festival_dialog_buttons[8] = {
    festival_generic_button(0, 0), festival_generic_button(1, 0), festival_generic_button(2, 0),
    festival_generic_button(3, 0), festival_generic_button(4, 0), festival_generic_button(5, 0),
    festival_generic_button(6, 0), festival_generic_button(7, 0),
};

// Returns 35 for no coverage, 46 for full coverage and one text per ten points between: 1..9 give
// 36, 47 gives 40, 99 gives 45.
int32_t entertainment_verdict_text(int32_t coverage)
{
    if (coverage <= 0)
        return 35;
    if (coverage >= 100)
        return 46;
    return 36 + coverage / 10;
}

// The first matching rule wins. Fewer houses short of entertainment than lacking it gives 10
// whatever show is missing; with none short, the answer is 8 or 7 depending on whether a show is
// missing at all. Only then does the missing show choose the text: 3 short, 2 lacking and show 2
// missing gives 12.
int32_t entertainment_advice_text(const CityRecord &c)
{
    if (c.houses_short_of_entertainment < c.houses_lacking_entertainment)
        return 10;
    if (c.houses_short_of_entertainment == 0)
        return c.show_most_missing != 0 ? 8 : 7;
    switch (c.show_most_missing) {
    case 0:
        return 9;
    case 1:
        return 11;
    case 2:
        return 12;
    case 3:
        return 13;
    default:
        return 14;
    }
}

// Yields texts 20..30: mood 47 gives 24, and only a mood of 100 or more reaches 30.
int32_t god_mood_text(int32_t mood)
{
    return 20 + std::clamp<int32_t>(mood, 0, 100) / 10;
}

int32_t religion_advice_text(const CityRecord &c, int32_t warned)
{
    // A god with 5 or more curse points overrides the general advice, giving texts 15..19 for
    // warned 1..5. The range check must come first, as warned - 1 is used as an index.
    if (warned >= 1 && warned <= GOD_COUNT && c.god_curse_points[warned - 1] >= 5)
        return 14 + warned;
    switch (c.advice_religion) {
    case 1:
        return c.houses_with_religion ? 10 : 9;
    case 2:
        return 11;
    case 3:
        return 12;
    default:
        // With no houses reached by religion the text is 13. Otherwise warned 0 gives 14 and a god
        // gives its own text, even with fewer than 5 curse points. The clamp keeps the result
        // within 14..19.
        return c.houses_with_religion <= 0 ? 13 : 14 + std::clamp(warned, 0, GOD_COUNT);
    }
}

FestivalStatus festival_status(const CityRecord &c)
{
    const int32_t size = c.festival_planned_size;
    if (size >= FESTIVAL_SMALL && size <= FESTIVAL_GRAND) {
        // Indexed by size 1..3, so entry 0 only fills the gap. Each size has its own run of advice
        // texts, and the months left pick one: a small festival with 2 months left gives 10 + 2 -
        // 1 = 11, a grand one with 4 left gives 31 + 4 - 1 = 34.
        constexpr int32_t base[4] = {0, 10, 20, 31};
        // The delay is 2, 3 or 4 months for sizes 1 to 3.
        const int32_t delay = size + 1;
        return {c.festival_months_left > delay ? 53 : 34, base[size] + c.festival_months_left - 1};
    }
    const int32_t since = c.months_since_festival;
    // Both timers must be nonzero. They have advice texts of their own, 7..9, above the 0..6 used
    // below.
    if (c.festival_repeat_a != 0 && c.festival_repeat_b != 0)
        return {52, since <= 1 ? 7 : since <= 6 ? 8 : 9};
    constexpr int32_t limits[] = {1, 6, 12, 18, 24, 30};
    int32_t advice = 0;
    // Counts the limits already passed: 1 month gives 0, 2 to 6 give 1, 13 gives 3 and more than
    // 30 gives 6. The bound is tested first so that limits is not read past its end.
    while (advice < static_cast<int32_t>(std::size(limits)) && since > limits[advice])
        advice++;
    return {16, advice};
}

void festival_chosen_god_settle()
{
    CityRecord &c = city_current();
    // Brings the stored value into range before the loop, whose remainder step would not repair a
    // negative one.
    if (c.festival_chosen_god < 0 || c.festival_chosen_god >= GOD_COUNT)
        c.festival_chosen_god = 0;
    // At most five steps, so the loop ends even when no god is worshipped; it has then come full
    // circle. From god 3 with only god 1 worshipped it goes 4, 0, 1 and stops.
    for (int32_t step = 0; step < GOD_COUNT && !god_worshipped(c.festival_chosen_god); step++)
        c.festival_chosen_god = (c.festival_chosen_god + 1) % GOD_COUNT;
}

void entertainment_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    const int32_t body = font_id(FONT_GROUP_BODY);
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    layout_text_draw(ENTERTAINMENT_TEXT_GROUP, 1, ox + 180, oy + 66, body, 0, ox, oy);
    layout_text_draw(ENTERTAINMENT_TEXT_GROUP, 55, ox + 180, oy + 86, body, 0, ox, oy);
    layout_text_draw(ENTERTAINMENT_TEXT_GROUP, 2, ox + 260, oy + 86, body, 0, ox, oy);
    layout_text_draw(ENTERTAINMENT_TEXT_GROUP, 3, ox + 340, oy + 86, body, 0, ox, oy);
    layout_text_draw(ENTERTAINMENT_TEXT_GROUP, 4, ox + 480, oy + 86, body, 0, ox, oy);
    inset_box_draw(ox + 32, oy + 100, 36, 6);
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(venue_rows)); k++) {
        const VenueRow &row = venue_rows[k];
        const int32_t y = oy + 104 + 24 * k;
        // Counts working venues, not all that are built, and the people figure below is derived
        // from it: 3 working senet houses give 3 * 5000 = 15000.
        const int32_t working = count_of(building_working_by_type, row.type);
        layout_text_draw(ENTERTAINMENT_TEXT_GROUP, row.text, ox + 40, y, neutral, 0, ox, oy);
        advisor_number_centered(working, "", ox + 150, y, 100, FONT_GROUP_NEUTRAL);
        advisor_number_centered(shows_of(c, k), "", ox + 230, y, 100, FONT_GROUP_NEUTRAL);
        AdvisorTextRun people(ox + 340, y, FONT_GROUP_NEUTRAL);
        people.number(working * row.people_per_venue);
        people.text(ENTERTAINMENT_TEXT_GROUP, 5);
        const int32_t coverage = city_coverage[row.coverage_slot];
        layout_text_draw_centered(ENTERTAINMENT_TEXT_GROUP, entertainment_verdict_text(coverage), ox + 470, y,
                                  100, neutral, 0, ox, oy);
    }
    layout_text_draw_wrapped(ENTERTAINMENT_TEXT_GROUP, entertainment_advice_text(c), ox + 60, oy + 220,
                             WRAP_WIDTH, body, 0, ox, oy);
}

void religion_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    // Both calls come before the city record is read, so the rows and the advice below use the
    // state they leave behind. Drawing this page therefore runs simulation code as well.
    gods_update(0);
    god_find_angriest();
    const CityRecord &c = city_current();
    const int32_t body = font_id(FONT_GROUP_BODY);
    layout_text_draw_centered(RELIGION_TEXT_GROUP, 5, ox + 180, oy + 32, 65, body, 0, ox, oy);
    layout_text_draw_centered(RELIGION_TEXT_GROUP, 2, ox + 180, oy + 46, 65, body, 0, ox, oy);
    layout_text_draw(RELIGION_TEXT_GROUP, 1, ox + 255, oy + 46, body, 0, ox, oy);
    layout_text_draw(28, 150, ox + 325, oy + 46, body, 0, ox, oy);
    layout_text_draw(RELIGION_TEXT_GROUP, 3, ox + 490, oy + 46, body, 0, ox, oy);
    layout_text_draw_centered(RELIGION_TEXT_GROUP, 6, ox + 390, oy + 18, 65, body, 0, ox, oy);
    layout_text_draw_centered(RELIGION_TEXT_GROUP, 8, ox + 390, oy + 32, 65, body, 0, ox, oy);
    layout_text_draw_centered(RELIGION_TEXT_GROUP, 7, ox + 390, oy + 46, 65, body, 0, ox, oy);
    inset_box_draw(ox + 32, oy + 60, 36, 13);
    for (int32_t g = 0; g < GOD_COUNT; g++)
        god_row_draw(c, g);
    layout_text_draw_wrapped(RELIGION_TEXT_GROUP, religion_advice_text(c, c.god_to_warn_about), ox + 60,
                             oy + 272, WRAP_WIDTH, body, 0, ox, oy);
    religion_festival_status_draw(c);
}

// Draws nothing while a festival is planned, matching festival_dialog_open(), which ignores clicks
// then. The frame lights up under the mouse only if there is a festival square; without one a
// click still opens a popup.
void advisor11_buttons_draw()
{
    const CityRecord &c = city_current();
    if (c.festival_planned_size != 0)
        return;
    layout_button_frame_draw(advisor_panel_x + 102, advisor_panel_y + 348, 300, 20,
                             hovered_button_index == 1 && c.has_festival_square ? 1 : 0, advisor_panel_x,
                             advisor_panel_y);
}

// The checks run in a fixed order and the first failure decides: a city with neither a square nor
// enough money is told about the square. The god is settled before the screen changes, so the
// dialog opens on a worshipped god if there is one.
void festival_dialog_open()
{
    const CityRecord &c = city_current();
    if (c.festival_planned_size != 0)
        return;
    if (!c.has_festival_square) {
        confirm_popup_open(FESTIVAL_POPUP_NO_SQUARE, button_none, 1);
    } else if (c.treasury < FESTIVAL_TREASURY_FLOOR) {
        confirm_popup_open(FESTIVAL_POPUP_NO_MONEY, button_none, 1);
    } else {
        festival_chosen_god_settle();
        screen_change(button_param1 == 1 ? FESTIVAL_WINDOW_SCREEN : FESTIVAL_SCREEN);
    }
    screen_redraw_request = 1;
}

// A click on an unworshipped god leaves the earlier choice in place.
void festival_god_choose()
{
    if (god_worshipped(button_param1))
        city_current().festival_chosen_god = button_param1;
    screen_redraw_request = 1;
}

// Only records the choice; nothing is planned or paid for until festival_hold(). A refused click
// returns early and keeps the earlier size. A treasury of exactly FESTIVAL_TREASURY_FLOOR still
// passes.
void festival_size_choose()
{
    CityRecord &c = city_current();
    const int32_t size = button_param1;
    if (c.treasury < FESTIVAL_TREASURY_FLOOR || size < FESTIVAL_SMALL || size > FESTIVAL_GRAND ||
        (size == FESTIVAL_GRAND && c.festival_grand_blocked) || !festival_square_set(c))
        return;
    c.festival_chosen_size = size;
    screen_redraw_request = 1;
}

// The OK button. It checks everything again because the god and size are kept in the city record
// and conditions may have changed since they were picked. On refusal it returns without leaving
// the dialog; on success it schedules first and then goes back to the page.
void festival_hold()
{
    CityRecord &c = city_current();
    if (c.treasury < FESTIVAL_TREASURY_FLOOR)
        return;
    // A festival needs a worshipped god and a size the city can hold now: a size left over from another
    // game, or the grand size once its beer ran short, plans nothing.
    festival_chosen_god_settle();
    const int32_t size = c.festival_chosen_size;
    if (size < FESTIVAL_SMALL || size > FESTIVAL_GRAND ||
        (size == FESTIVAL_GRAND && c.festival_grand_blocked) || !god_worshipped(c.festival_chosen_god))
        return;
    festival_schedule(c.festival_chosen_god, size);
    back_to_page();
}

// Serves both the close and cancel buttons. The chosen god and size stay in the city record, so
// the next opening starts from them.
void festival_dialog_close()
{
    back_to_page();
}

void festival_help_open()
{
    message_show(FESTIVAL_HELP_MESSAGE, 1, 0);
    screen_redraw_request = 1;
}

void god_details_open()
{
    screen_change(GOD_DETAILS_SCREEN);
    screen_redraw_request = 1;
}

// Shared by both festival screens. grey_by_cost changes two things: the grand row shows its beer
// as an amount with an icon instead of a number and a name, and rows the treasury cannot cover are
// greyed too.
void festival_sizes_draw(int32_t x0, int32_t y0, int32_t hovered, int32_t font_group, bool grey_by_cost,
                         int32_t origin_x, int32_t origin_y)
{
    const CityRecord &c = city_current();
    for (int32_t s = FESTIVAL_SMALL; s <= FESTIVAL_GRAND; s++) {
        const int32_t y = y0 + 30 * (s - 1);
        // Hovered buttons are numbered from 1 and the five gods come first, so size s is number 5
        // + s.
        layout_button_frame_draw(x0, y, 430, 26, hovered == 5 + s ? 1 : 0, origin_x, origin_y);
        AdvisorTextRun row(x0 + 8, y + 8, font_group);
        row.text(ENTERTAINMENT_TEXT_GROUP, 30 + s);
        row.amount(festival_cost(s), MONEY_TEXT_GROUP, MONEY_TEXT);
        if (s == FESTIVAL_GRAND) {
            if (grey_by_cost) {
                row.skip(10);
                row.amount(c.festival_beer_needed, MONEY_TEXT_GROUP, BEER_AMOUNT_TEXT);
                image_draw(advisor_group_image(RESOURCE_ICON_GROUP, RESOURCE_BEER), row.x, row.y - 5);
            } else {
                row.number(c.festival_beer_needed);
                row.text(RESOURCE_NAME_GROUP, RESOURCE_BEER);
            }
        }
        // At or below FESTIVAL_BROKE is the same as below FESTIVAL_TREASURY_FLOOR, so greying
        // follows the limit the callbacks apply.
        bool grey = c.treasury <= FESTIVAL_BROKE || (s == FESTIVAL_GRAND && c.festival_grand_blocked);
        if (grey_by_cost && c.treasury < festival_cost(s))
            grey = true;
        // Comes last because it recolours what is already drawn. The area is inset by 2 pixels on
        // each side (426 by 22 within 430 by 26), which leaves the frame's edge in colour.
        if (grey)
            backbuffer_rect_to_grey(x0 + 2, y + 2, 426, 22, 0);
    }
}

void festival_dialog_draw_background()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    // Must come before the drawing: the title is text 25 plus the god, and settling holds that to
    // 25..29 and agrees with the lit picture.
    festival_chosen_god_settle();
    const CityRecord &c = city_current();
    panel_draw(ox + 48, oy + 48, 34, 20);
    festival_god_pictures_draw(ox + 70, oy + 96, FESTIVAL_PICTURE_GROUP, ox, oy);
    layout_text_draw_centered(ENTERTAINMENT_TEXT_GROUP, 25 + c.festival_chosen_god, ox + 48, oy + 60, 544,
                              font_id(FONT_GROUP_TITLE), 0, ox, oy);
    festival_dialog_draw();
    // The clamp keeps the text within 30..33 even for a stale size in the record; 30 is the text
    // when no size is chosen.
    layout_text_draw(ENTERTAINMENT_TEXT_GROUP, 30 + std::clamp(c.festival_chosen_size, 0, FESTIVAL_GRAND),
                     ox + 180, oy + 322, font_id(FONT_GROUP_BODY), 0, ox, oy);
}

// Redraws only the size rows, the part of the dialog that depends on the hovered button. The
// background pass calls it too, so both share one layout.
void festival_dialog_draw()
{
    festival_sizes_draw(advisor_panel_x + 102, advisor_panel_y + 216, hovered_button_index, FONT_GROUP_BODY,
                        false, advisor_panel_x, advisor_panel_y);
}
