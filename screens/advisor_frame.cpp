// The advisor screen (screen 7): opening and closing, availability, the button row along the bottom, the
// help button, the page dispatch by advisor and the refresh of the figures the pages show.
#include "screens/advisor_frame.h"

#include "figure/formation_update.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisor_population.h"
#include "screens/advisors.h"
#include "screens/city_hotkeys.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "sim/city_coverage.h"
#include "sim/city_finance.h"
#include "sim/city_ratings.h"
#include "sim/city_warning.h"
#include "sim/granary.h"
#include "sim/house_evolution.h"
#include "sim/labor.h"

#include <cstdio>
#include <iterator>

// Runs the advisor screen: opens it, switches between advisors, draws the frame and hands over to
// the page of the current advisor. advisor_open checks availability, changes the screen,
// recomputes the figures and sets the stage that lets pages draw, while advisor_select only
// changes the current advisor. On a redraw the frame comes first, then advisor_page_begin stores
// the panel origin and draws panel and title, and the page body from advisor_pages runs last. The
// bodies take their position from the panel globals and place running text with AdvisorTextRun.
int32_t advisor_current;
int32_t advisor_panel_x;
int32_t advisor_panel_y;
int32_t advisor_panel_rows;
int32_t advisor_panel_stage;

namespace
{

constexpr int32_t PANEL_WIDTH_TILES = 40;
constexpr int32_t PAGE_DRAW_STAGE = 5;
constexpr int32_t PAGE_OPEN_STAGE = 6;
constexpr int32_t ROW_Y = 432;
constexpr int32_t TITLE_X = 60;
constexpr int32_t TITLE_Y = 12;
constexpr int32_t PORTRAIT_X = 10;
constexpr int32_t PORTRAIT_Y = 10;
// Stands for more than a missing picture: with this value advisor_page_begin draws no panel and no
// title either, but still returns true so that the body runs.
constexpr int32_t NO_PORTRAIT = -1;

// One row per advisor 1..14 (row 0 unused): its text group, portrait, panel height and page body.
struct AdvisorPage {
    int32_t text_group;
    int32_t portrait;
    int32_t rows;
    // Message that advisor_help_open shows; 0 means that there is none.
    int32_t help_message;
    // Null in row 0, so the advisor number must be checked before the call.
    void (*body)();
};
// clang-format off
const AdvisorPage advisor_pages[ADVISOR_COUNT + 1] = {
    {0,   NO_PORTRAIT, 0,  0,   nullptr},                    // none
    {50,  0,           26, 20,  labour_advisor_draw},        // 1 labour
    {51,  1,           26, 21,  military_advisor_draw},      // 2 military
    {51,  1,           26, 21,  fleet_advisor_draw},         // 3 fleet
    {52,  2,           27, 22,  kingdom_advisor_draw},       // 4 kingdom
    {53,  3,           27, 23,  ratings_advisor_draw},       // 5 ratings
    {54,  NO_PORTRAIT, 27, 24,  trade_advisor_draw},         // 6 trade: the page draws its own panel
    {55,  5,           27, 25,  population_advisor_draw},    // 7 population
    {56,  6,           22, 26,  health_advisor_draw},        // 8 health
    {57,  7,           16, 27,  education_advisor_draw},     // 9 education
    {58,  8,           19, 28,  entertainment_advisor_draw}, // 10 entertainment
    {59,  9,           27, 29,  religion_advisor_draw},      // 11 religion
    {60,  10,          27, 30,  finance_advisor_draw},       // 12 finance
    {61,  11,          24, 31,  chief_advisor_draw},         // 13 chief
    {199, 12,          27, 373, monuments_advisor_draw},     // 14 monuments
};
// clang-format on
static_assert(std::size(advisor_pages) == ADVISOR_COUNT + 1, "one page per advisor and the unused row 0");

// Guards the lookups by advisor number: row 0 of advisor_pages has no body, and numbers above
// ADVISOR_COUNT lie past the end of the table.
bool advisor_in_range(int32_t advisor)
{
    return advisor >= 1 && advisor <= ADVISOR_COUNT;
}

// The advisor number travels as the button's first parameter, where advisor_select finds it; 0
// marks the exit button. Each button owns four images, so image_offset is four times its place in
// the row.
SpriteButton row_button(int16_t x, int16_t width, int16_t image_offset, int32_t advisor)
{
    return SpriteButton{x,
                        9,
                        width,
                        32,
                        SPRITE_MOMENTARY,
                        ADVISOR_ROW_GROUP,
                        image_offset,
                        advisor_select,
                        button_none,
                        1,
                        0,
                        0,
                        0,
                        advisor,
                        0};
}

} // namespace

// clang-format off
SpriteButton advisor_buttons[ADVISOR_COUNT] = {
    row_button(12,  33, 0,  ADVISOR_LABOUR),
    row_button(52,  39, 4,  ADVISOR_MILITARY),
    row_button(96,  34, 8,  ADVISOR_KINGDOM),
    row_button(135, 38, 12, ADVISOR_RATINGS),
    row_button(178, 46, 16, ADVISOR_TRADE),
    row_button(229, 48, 20, ADVISOR_POPULATION),
    row_button(282, 35, 24, ADVISOR_HEALTH),
    row_button(321, 38, 28, ADVISOR_EDUCATION),
    row_button(363, 39, 32, ADVISOR_ENTERTAINMENT),
    row_button(406, 35, 36, ADVISOR_RELIGION),
    row_button(445, 40, 40, ADVISOR_FINANCE),
    row_button(490, 46, 44, ADVISOR_CHIEF),
    row_button(542, 40, 48, ADVISOR_MONUMENTS),
    row_button(588, 42, 52, 0), // exit
};
// clang-format on

// Placed from (panel x, panel y + 16 x height - 32).
SpriteButton advisor_help_button[1] = {
    {11, -7, 27, 27, SPRITE_MOMENTARY, ADVISOR_HELP_GROUP, 0, advisor_help_open, button_none, 1, 0, 0, 0, 0,
     0},
};

// Centres the 640 x 480 dialog on the display: a width of 1024 gives 192.
int32_t advisor_dialog_x()
{
    return (display_state.width - 640) / 2;
}

int32_t advisor_dialog_y()
{
    return (display_state.height - 480) / 2;
}

int32_t advisor_group_image(int32_t group, int32_t offset)
{
    // The offset is added only to a loaded group. Otherwise a missing group with offset 2 would
    // yield image 2, which belongs to something else.
    const int32_t first = sprite_group_first_image(group);
    return first > 0 ? first + offset : 0;
}

bool advisor_is_available(int32_t advisor)
{
    if (!advisor_in_range(advisor))
        return false;
    // The range check above has to come first because the number indexes the flags. On a custom
    // map the flags are not consulted.
    return settings_record.custom_map_flag != 0 || advisor_available_flags[advisor] != 0;
}

int32_t advisor_row_button_index(int32_t advisor)
{
    if (!advisor_in_range(advisor))
        return -1;
    // The fleet has no button of its own, so numbers from 3 on move back by one more: 2 and 3 both
    // give 1, 4 gives 2 and 14 gives 12. The exit button's index 13 is not returned.
    return advisor <= ADVISOR_MILITARY ? advisor - 1 : advisor - 2;
}

int32_t advisor_help_message(int32_t advisor)
{
    return advisor_in_range(advisor) ? advisor_pages[advisor].help_message : 0;
}

int32_t advisor_text_group(int32_t advisor)
{
    return advisor_in_range(advisor) ? advisor_pages[advisor].text_group : 0;
}

int32_t advisor_panel_height(int32_t advisor)
{
    return advisor_in_range(advisor) ? advisor_pages[advisor].rows : 0;
}

void advisors_refresh()
{
    city_labor_distribute();
    building_labor_share_update();
    building_labor_assign_workers();
    city_finance_estimate_taxes();
    city_finance_project_wages();
    city_finance_show_salary();
    city_finance_show_interest();
    // Stands after the tax, wage, salary and interest steps so that the totals can take in their
    // new figures. tax_rate_change keeps the same order for the steps it repeats.
    city_finance_calculate_totals();
    city_finance_update_tribute_due();
    city_needs_advice_update();
    city_coverage_calculate();
    city_granaries_update();
    formations_recount_members();
    city_count_ships();
    city_culture_advice_refresh();
    city_prosperity_explain();
    city_kingdom_advice_update();
}

void advisor_open()
{
    const int32_t advisor = button_param1;
    if (advisor_is_available(advisor)) {
        screen_change(ADVISOR_SCREEN);
        advisor_current = advisor;
        settings_record.last_advisor = advisor;
        trade_advisor_state_clear();
        advisors_refresh();
        screen_redraw_request = 1;
        // This value passes both tests made on the stage: pages draw from 5 on, and the lower part
        // of the kingdom page only above 5.
        advisor_panel_stage = PAGE_OPEN_STAGE;
        return;
    }
    // When a message is on screen, it is closed and the city brought back before the warning is
    // shown. From other screens the warning comes without a change of screen.
    if (current_screen_id == ADVISOR_MESSAGE_SCREEN) {
        message_close();
        screen_change(ADVISOR_CITY_SCREEN);
    }
    city_warning_show(ADVISOR_WARNING_NOT_AVAILABLE);
}

void advisor_select()
{
    const int32_t advisor = button_param1;
    // The exit button must be handled before the availability test, which refuses 0 and would
    // leave the button without effect.
    if (advisor == 0) {
        screen_change(ADVISOR_CITY_SCREEN);
        return;
    }
    if (!advisor_is_available(advisor))
        return;
    // Switching pages neither refreshes the figures nor clears the trade page's state; both happen
    // in advisor_open. An unavailable advisor is ignored here without a warning.
    advisor_current = advisor;
    settings_record.last_advisor = advisor;
    screen_redraw_request = 1;
}

void advisor_help_open()
{
    const int32_t message = advisor_help_message(advisor_current);
    if (message == 0)
        return;
    message_show(message, 1, 0);
    screen_redraw_request = 1;
}

void advisor_key(int32_t advisor)
{
    // The key works as a toggle: pressed on the page it names, it leaves for the city. From
    // another advisor's page it goes through advisor_open, so the figures are recomputed as well.
    if (current_screen_id == ADVISOR_SCREEN && advisor_current == advisor) {
        screen_change(ADVISOR_CITY_SCREEN);
        return;
    }
    // advisor_open takes its argument from the button globals, so they are filled as a click would
    // fill them.
    button_param1 = advisor;
    button_param2 = 0;
    advisor_open();
}

void advisor_panel_animation_finish()
{
    // Once the stage is past 5 the call does nothing, so repeating it causes no further redraws.
    if (advisor_panel_stage <= PAGE_DRAW_STAGE) {
        advisor_panel_stage = PAGE_OPEN_STAGE;
        screen_redraw_request = 1;
    }
}

void advisor_frame_draw()
{
    const int32_t x = advisor_dialog_x();
    const int32_t y = advisor_dialog_y();
    // A full-screen picture centres itself on the back buffer and fills it whole.
    if (screen_redraw_request == 1)
        image_draw(advisor_group_image(ADVISOR_BACKGROUND_GROUP), 0, 0);
    // Drawn on every call, unlike the background, which waits for a redraw request of 1.
    image_draw(advisor_group_image(ADVISOR_ROW_BAR_GROUP), x, y + ROW_Y);
    for (SpriteButton &b : advisor_buttons)
        b.enabled = b.param1 == 0 ? 1 : (advisor_available_flags[b.param1] != 0 ? 1 : 0);
    // The exit button stays usable whatever the availability table's unused first byte holds: missions
    // that open only a few advisors leave it 0, and a dead exit button would leave only the right click.
    sprite_buttons_draw(x, y + ROW_Y, advisor_buttons, ADVISOR_COUNT);
    // The current advisor's button is painted over with its pressed image, the third of its four.
    // Finance, number 12, has index 10 and so image 42. This must follow the row, whose own
    // picture would otherwise cover it, and an advisor out of range gets no highlight.
    const int32_t i = advisor_row_button_index(advisor_current);
    if (i >= 0) {
        const SpriteButton &b = advisor_buttons[i];
        image_draw(advisor_group_image(ADVISOR_ROW_GROUP, 4 * i + 2), x + b.x, y + ROW_Y + b.y);
    }
}

bool advisor_page_begin(int32_t advisor)
{
    // Stored before the early return, so origin and height match the advisor and the display size
    // even while the stage holds drawing back.
    advisor_panel_x = advisor_dialog_x();
    advisor_panel_y = advisor_dialog_y();
    advisor_panel_rows = advisor_panel_height(advisor);
    if (advisor_panel_stage < PAGE_DRAW_STAGE || !advisor_in_range(advisor))
        return false;
    const AdvisorPage &page = advisor_pages[advisor];
    if (page.portrait == NO_PORTRAIT)
        return true;
    const int32_t x = advisor_panel_x;
    const int32_t y = advisor_panel_y;
    panel_draw(x, y, PANEL_WIDTH_TILES, page.rows);
    image_draw(advisor_group_image(ADVISOR_PORTRAIT_GROUP, page.portrait), x + PORTRAIT_X, y + PORTRAIT_Y);
    // The kingdom page's title names the player after its text.
    if (advisor == ADVISOR_KINGDOM) {
        kingdom_advisor_title_draw(x + TITLE_X, y + TITLE_Y);
        return true;
    }
    // Number of the title within the page's text group. The fleet shares group 51 with the
    // military page and so needs a text of its own, and the population title changes with the page
    // shown there.
    const int32_t title = advisor == ADVISOR_POPULATION ? population_page_title()
                          : advisor == ADVISOR_FLEET    ? 19
                                                        : 0;
    layout_text_draw(page.text_group, title, x + TITLE_X, y + TITLE_Y, font_id(FONT_GROUP_TITLE), 0, x, y);
    return true;
}

void advisor_screen_draw_background()
{
    advisor_frame_draw();
    // The call is made only for the panel values it stores; for such a number it sets the height
    // to 0 and draws nothing.
    if (!advisor_in_range(advisor_current)) {
        advisor_page_begin(advisor_current);
        return;
    }
    // The body paints on top of the panel, so it may run only after advisor_page_begin has drawn
    // and returned true.
    if (advisor_page_begin(advisor_current))
        advisor_pages[advisor_current].body();
}

AdvisorTextRun::AdvisorTextRun(int32_t x_, int32_t y_, int32_t font_group)
    : x(x_), y(y_), font(font_id(font_group))
{
}

void AdvisorTextRun::text(int32_t group, int32_t n)
{
    // The text routines report the width they used through this shared global. Clearing it first
    // makes sure that x moves by this text alone and not by a width left from an earlier one.
    text_x_advance = 0;
    layout_text_draw(group, n, x, y, font, colour, advisor_dialog_x(), advisor_dialog_y());
    x += text_x_advance;
}

void AdvisorTextRun::string(const std::string &s)
{
    text_x_advance = 0;
    text_draw(s.c_str(), x, y, font, colour);
    x += text_x_advance;
}

void AdvisorTextRun::number(int32_t value, const char *suffix)
{
    char buffer[48];
    // A null suffix is replaced by an empty one because %s may not be given null. The buffer holds
    // 47 characters; the longest number takes 11, and snprintf cuts a suffix longer than the
    // remaining 36.
    std::snprintf(buffer, sizeof buffer, "%d%s", value, suffix ? suffix : "");
    string(buffer);
}

void advisor_number_centered(int32_t value, const char *suffix, int32_t x, int32_t y, int32_t width,
                             int32_t font_group)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d%s", value, suffix ? suffix : "");
    text_draw_centered(buffer, x, y, width, font_id(font_group), 0);
}

void AdvisorTextRun::amount(int32_t value, int32_t group, int32_t n)
{
    number(value);
    // Only exactly 1 takes the singular, so 0 and negative values use the plural: amount(3, 8, 4)
    // prints 3 and then text 5 of group 8.
    text(group, value == 1 ? n : n + 1);
}

void AdvisorTextRun::skip(int32_t pixels)
{
    x += pixels;
}
