// The whole program on the demo data with a seeded city three years old: from the city screen the advisor
// keys open each built advisor through the real message loop, and each page shows the city record's
// figures where the page puts them. A scripted player also sets a labour priority, picks a rating, swaps
// a population graph and raises the tax. With MERVASK_TEST_SHOTS naming a folder, every page is written
// there as a BMP.
#include "app/app_main.h"
#include "app/screen_dispatch.h"
#include "core/file_io.h"
#include "core/log.h"
#include "figure/figure_reset.h"
#include "figure/legion_soldier.h"
#include "gfx/confirm_popup.h"
#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "platform/platform.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/gifts.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "scenario/tutorial.h"
#include "screens/advisor_chief.h"
#include "screens/advisor_finance.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_health_education.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisor_labour.h"
#include "screens/advisor_monuments.h"
#include "screens/advisor_population.h"
#include "screens/advisor_ratings.h"
#include "screens/advisor_religion.h"
#include "screens/advisors.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/storage_yard.h"
#include "tests/screens/demo_app_run.h"
#include "tests/sim/city_run_fixture.h"
#include "tests/support/app_script.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/goods_town.h"
#include "tests/support/scenario_event_push.h"
#include "tests/support/test_legion.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{

// These years are run inside a single script step, so raising the number makes the test slower
// without using up more of the frames given to app_main.
constexpr int32_t CITY_YEARS = 3;
// Marks scratch pixels that the text did not touch. A glyph pixel of exactly this colour would be
// taken for empty background, so the fonts tested here must not use it.
constexpr uint16_t UNDRAWN = 0xF81F;

// True when every pixel the text leaves at (x, y) in the font is on the back buffer: the text is drawn
// there. Draws into a scratch buffer of the back buffer's size.
bool drawn_at(const std::string &text, int32_t x, int32_t y, int32_t font_group)
{
    // The whole draw state is copied because the next calls point it at the scratch buffer. It has
    // to be put back before returning, or later drawing would go to memory that is freed with the
    // vector. The copy also keeps the pointer to the back buffer that the comparison reads.
    const DrawState kept = draw_state;
    const int32_t w = draw_state.buffer_width;
    const int32_t h = draw_state.buffer_height;
    std::vector<uint16_t> scratch(static_cast<size_t>(w) * h, UNDRAWN);
    draw_state_set_buffer(scratch.data(), w, h);
    text_draw(text.c_str(), x, y, font_id(font_group), 0);
    draw_state = kept;
    int32_t inked = 0;
    for (int32_t i = 0; i < w * h; i++) {
        // Untouched pixels are skipped, so whatever the page has behind and around the glyphs does
        // not matter.
        if (scratch[i] == UNDRAWN)
            continue;
        inked++;
        // The colour has to match as well as the shape, which is how a figure drawn in the wrong
        // font group is caught.
        if (kept.buffer[i] != scratch[i])
            return false;
    }
    // A text that leaves no pixel at all, such as an empty string, would pass the loop without a
    // single comparison. It counts as not drawn.
    return inked > 0;
}

bool drawn_centred(const std::string &text, int32_t x, int32_t y, int32_t width, int32_t font_group)
{
    // Half of the free space goes to the left, rounded down: a text 41 wide in a column of 110
    // starts 34 pixels in. A text wider than its column starts at x and is not moved further left.
    const int32_t offset = std::max(0, (width - text_width(text.c_str(), font_id(font_group))) / 2);
    return drawn_at(text, x + offset, y, font_group);
}

// Holds what a test plays against the running program. The tests fill the steps before app_main
// starts, frame_script calls one of them on each frame, and a step answers true when it is done or
// false to be called again on the next frame.
struct Script {
    std::vector<std::function<bool()>> steps;
    size_t step = 0;
    int32_t frames_on_step = 0;
    // One entry for each advisor opened, in order, with 0 where the advisor screen failed to come
    // up. The test compares the whole list at its end.
    std::vector<int32_t> advisors_shown;
    std::string figures;
};
// Global because the frame hook and the page checks take no arguments. Each test assigns a fresh
// Script before adding steps, otherwise the steps of the test before would be played again.
Script script;

// Input goes through the platform's own translation of system events, as a player's would.
void type_char(char c)
{
    // The event carries its text as a C string, so the key is given a terminating zero.
    const char text[2] = {c, '\0'};
    PlatTestInput input{PLAT_TEST_TEXT, 0, 0, 0, false, false, false, text};
    plat_test_inject(input);
}

void mouse_event(int32_t type, int32_t x, int32_t y)
{
    // Positions come in relative to the advisor dialog, so its origin is added before the
    // conversion from game to window coordinates. A caller that starts from a screen position, as
    // the popup and message steps do, has to subtract the same origin first.
    x += advisor_dialog_x();
    y += advisor_dialog_y();
    game_to_window(x, y);
    PlatTestInput input{type, 1, x, y, false, false, false, nullptr};
    plat_test_inject(input);
}

// A left click at a dialog position: pressed on this frame, released two frames later.
void add_click(int32_t x, int32_t y)
{
    // The coordinates are captured by value, because the step runs long after add_click has
    // returned. The move goes ahead of the press so that the pointer is already over the control
    // when the button goes down.
    script.steps.push_back([=] {
        mouse_event(PLAT_TEST_MOUSE_MOVE, x, y);
        mouse_event(PLAT_TEST_MOUSE_DOWN, x, y);
        return true;
    });
    // An empty step lets one frame pass with the button held down.
    script.steps.push_back([] { return true; });
    script.steps.push_back([=] {
        mouse_event(PLAT_TEST_MOUSE_UP, x, y);
        return true;
    });
    // Another frame passes after the release, so the step that follows a click can check its
    // result. A click therefore takes four steps in all.
    script.steps.push_back([] { return true; });
}

// The attribute makes the compiler check the arguments against the format, as it does for printf.
// The text is added to the script's figures, which the test prints at its end; a note longer than
// 159 characters is cut.
__attribute__((format(printf, 1, 2))) void note(const char *format, ...)
{
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    script.figures += line;
}

void labour_page_check()
{
    const CityRecord &c = city_current();
    for (int32_t i = 0; i < 9; i++) {
        SCOPED_TRACE(i);
        // Rows are 25 pixels apart from 77, with the text 5 pixels into the row, so category 2 is
        // looked for at 77 + 50 + 5 = 132.
        const int32_t y = advisor_dialog_y() + 77 + 25 * i + 5;
        const LaborCategory &cat = c.labor[i];
        EXPECT_TRUE(drawn_at(std::to_string(cat.needed), advisor_dialog_x() + 410, y, FONT_GROUP_NEUTRAL));
        // A category that has exactly the workers it needs is drawn in the neutral font, and any
        // other in the bad one. As drawn_at compares colours, this tests the choice of font as
        // well as the number.
        EXPECT_TRUE(drawn_at(std::to_string(cat.allocated), advisor_dialog_x() + 510, y,
                             cat.allocated == cat.needed ? FONT_GROUP_NEUTRAL : FONT_GROUP_BAD));
        note("labour category %d: needed %d allocated %d\n", i, cat.needed, cat.allocated);
    }
    EXPECT_TRUE(drawn_at(std::to_string(c.workers_employed), advisor_dialog_x() + 32,
                         advisor_dialog_y() + 320, FONT_GROUP_BODY));
    note("employed %d unemployment %d%%\n", c.workers_employed, c.unemployment_percent);
}

void ratings_page_check()
{
    const CityRecord &c = city_current();
    for (int32_t k = 1; k <= 4; k++) {
        SCOPED_TRACE(k);
        // The trailing character is part of the text the page draws. It has to be included here
        // because its width shifts the centred figure.
        EXPECT_TRUE(drawn_centred(std::to_string(c.ratings[k - 1]) + "$",
                                  advisor_dialog_x() + rating_column_x(k), advisor_dialog_y() + 309, 110,
                                  FONT_GROUP_TITLE));
        note("rating %d: %d\n", k, c.ratings[k - 1]);
    }
}

void population_page_check()
{
    const CityRecord &c = city_current();
    // The recorded count is limited to the months the history can hold before it is used to choose
    // the number of columns.
    const int32_t recorded = std::clamp(c.population_history_count, 0, POPULATION_HISTORY_MONTHS);
    const int32_t columns = population_history_columns(recorded);
    int32_t largest = 0;
    // A young city has fewer recorded months than the graph has columns, so the search for the
    // largest value stops at whichever number is smaller. With nothing recorded the largest stays
    // 0 and the axis is scaled from that.
    for (int32_t i = 0; i < std::min(columns, recorded); i++)
        largest = std::max(largest, city_population_history_at(columns, i));
    const int32_t axis = graph_scale(largest).axis_max;
    EXPECT_TRUE(drawn_centred(std::to_string(axis), advisor_dialog_x() - 2, advisor_dialog_y() + 61, 60,
                              FONT_GROUP_SMALL));
    note("population %d, history months %d, graph axis %d\n", c.population, recorded, axis);
}

void health_page_check()
{
    const CityRecord &c = city_current();
    const int32_t slots[3] = {COVERAGE_PHYSICIAN, COVERAGE_DENTIST, COVERAGE_MORTUARY};
    for (int32_t k = 0; k < 3; k++) {
        // The expected number comes from the helper itself, so this tests what the page shows and
        // where, not the helper's arithmetic. The three services stand at 112, 132 and 152.
        const int32_t served = coverage_people_served(c.population, city_coverage[slots[k]]);
        EXPECT_TRUE(drawn_at(std::to_string(served), advisor_dialog_x() + 280,
                             advisor_dialog_y() + 112 + 20 * k, FONT_GROUP_NEUTRAL));
    }
    note("health %d, struck by disease %d\n", c.city_health, c.houses_disease_struck_month);
}

void education_page_check()
{
    // Counts schools that are working, not those merely built, so the capacity expected on the
    // page is that of the working ones.
    const int32_t schools = building_working_by_type[BUILD_SCHOOL];
    EXPECT_TRUE(drawn_at(std::to_string(schools * SCHOOL_CAPACITY), advisor_dialog_x() + 280,
                         advisor_dialog_y() + 105, FONT_GROUP_NEUTRAL));
    note("schools working %d, school coverage %d%%\n", schools, city_coverage[COVERAGE_SCHOOL]);
}

void finance_page_check()
{
    const CityRecord &c = city_current();
    // Each row names its two figures by pointers to members of the city record, so a row added to
    // finance_rows is tested here without further code. The check also runs a second time after
    // the tax is raised, which is why it reads the record afresh on each call.
    for (const FinanceRow &row : finance_rows) {
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(drawn_at(std::to_string(c.*row.last_year), advisor_dialog_x() + 290,
                             advisor_dialog_y() + row.y, FONT_GROUP_BODY));
        EXPECT_TRUE(drawn_at(std::to_string(c.*row.this_year), advisor_dialog_x() + 430,
                             advisor_dialog_y() + row.y, FONT_GROUP_BODY));
        note("finance row %d: %d / %d\n", row.text, c.*row.last_year, c.*row.this_year);
    }
    EXPECT_TRUE(drawn_at(std::to_string(c.tax_rate) + "%", advisor_dialog_x() + 240, advisor_dialog_y() + 76,
                         FONT_GROUP_NEUTRAL));
}

// The military page of a city without legions: the empty text, the threat line moved up to 358.
void military_page_check()
{
    // These heights hold for a page without a company. The same threat line is expected at 368
    // once the script has added one.
    const int32_t x = advisor_dialog_x() + 70, y = advisor_dialog_y();
    EXPECT_TRUE(drawn_at(text_get(51, 8), x, y + 358, FONT_GROUP_BODY)) << "no enemy threatens the city";
    EXPECT_TRUE(drawn_at(text_get(51, 12), x, y + 388, FONT_GROUP_BODY)) << "no request for troops";
}

void chief_page_check()
{
    const CityRecord &c = city_current();
    // The inputs are gathered once and shared by the rows. Each verdict gives both the text and
    // its font, so a wrong colour fails as well as a wrong sentence.
    const ChiefInputs in = chief_inputs_gather();
    for (int32_t k = 0; k < CHIEF_ROWS; k++) {
        SCOPED_TRACE(k);
        const ChiefVerdict v = chief_verdict(k, c, in);
        EXPECT_TRUE(drawn_at(text_get(CHIEF_TEXT_GROUP, v.text), advisor_dialog_x() + 200,
                             advisor_dialog_y() + 66 + 20 * k, v.font));
        note("chief row %d: text %d\n", k, v.text);
    }
}

void entertainment_page_check()
{
    const int32_t jugglers = building_working_by_type[BUILD_JUGGLER];
    EXPECT_TRUE(drawn_centred(std::to_string(jugglers), advisor_dialog_x() + 150, advisor_dialog_y() + 104,
                              100, FONT_GROUP_NEUTRAL));
    note("jugglers working %d, juggler coverage %d%%\n", jugglers, city_coverage[COVERAGE_JUGGLER]);
}

void religion_page_check()
{
    const CityRecord &c = city_current();
    // This page shows the temples that stand in the city, so the count by type is used here and
    // not the count of working buildings that the entertainment check reads.
    const int32_t temples = building_count_by_type[BUILD_TEMP_OSIRIS_SMALL];
    EXPECT_TRUE(drawn_centred(std::to_string(temples), advisor_dialog_x() + 260, advisor_dialog_y() + 66, 50,
                              FONT_GROUP_NEUTRAL));
    note("Osiris: temples %d, mood %d, target %d, months since festival %d\n", temples, c.god_mood[0],
         c.god_target_mood[0], c.god_months_since_festival[0]);
}

// Opens the advisor by its key, checks and shoots the page, runs the extra steps, closes it by its key.
void add_advisor(char key, int32_t advisor, void (*check)(), const char *name,
                 const std::function<void()> &extra = nullptr)
{
    // The key is sent in one step and its effect checked in the next, because the message loop has
    // to handle the event in between.
    script.steps.push_back([=] {
        type_char(key);
        return true;
    });
    script.steps.push_back([=] {
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
        EXPECT_EQ(advisor_current, advisor);
        // A failed EXPECT does not stop the step, so 0 is recorded when another screen is up,
        // instead of an advisor number that may be stale.
        script.advisors_shown.push_back(current_screen_id == ADVISOR_SCREEN ? advisor_current : 0);
        check();
        shot(name);
        return true;
    });
    // Runs now, while the script is being built, and not when it is played. It must therefore add
    // steps rather than act on the game, and they land between the check of the page and the key
    // that closes it. Those steps have to end with the same advisor open, or the closing key will
    // not lead back to the city.
    if (extra)
        extra();
    script.steps.push_back([=] {
        type_char(key);
        return true;
    });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN) << "the open advisor's key closes it";
        return true;
    });
}

// The helpers are static so that frame_script can be set as the frame hook and the script's
// lambdas can call seeded_city without holding the test object.
class AdvisorRun : public DemoAppRun
{
  protected:
    AdvisorRun() : DemoAppRun("mervask_advisors_") {}

    // Inside the running game: the city is built and run for some years on fresh simulation state; the
    // settings the game read at start-up stay.
    static void seeded_city()
    {
        // The settings are copied before everything is cleared and put back before the city
        // starts, so the years are run under the settings that the program loaded.
        const SettingsRecord kept = settings_record;
        clear_all();
        settings_record = kept;
        // The city's population stage is behind it: its message does not pop up over the pages.
        tutorial_flags[1] = 1;
        start_city();
        // The years run straight through inside this call, without returning to the message loop,
        // so no page is drawn and no message is shown meanwhile.
        for (int32_t year = 0; year < CITY_YEARS; year++)
            run_year();
        // The city runs as a mission on a map file would: every advisor is made available.
        for (uint8_t &flag : advisor_available_flags)
            flag = 1;
    }

    static void frame_script()
    {
        // The tests switch the platform clock to manual, so time moves on by this fixed amount per
        // frame, whatever the speed of the machine. It comes before the test for the end of the
        // script so that the clock also runs during the frames left over after the last step.
        plat_clock_advance(100);
        if (script.step >= script.steps.size())
            return;
        // A step that answers false is called again on the next frame, which is how the script
        // waits for a screen. Such a step should change nothing before it answers true, since it
        // may run many times. One that never succeeds leaves the step count short, and the test
        // reports that at its end.
        if (script.steps[script.step]())
            script.step++;
    }
};

// Nothing below touches the game until app_main runs: the body first queues the steps for each
// advisor in turn, then plays them. The advisors share one city, so what one part changes is still
// there for those after it.
TEST_F(AdvisorRun, EachAdvisorOpensFromTheCityAndShowsTheCityRecordsFigures)
{
    script = Script{};
    script.steps.push_back([] {
        // The title picture, after the start-up videos: the city takes over from there.
        if (current_screen_id != 60)
            return false;
        // The city is built before the city screen is opened, so that screen finds a finished city
        // on its first frame.
        seeded_city();
        screen_change(ADVISOR_CITY_SCREEN);
        // The pointer rests inside the window, away from the edges that scroll the city.
        mouse_event(PLAT_TEST_MOUSE_MOVE, 320, 240);
        return true;
    });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN);
        return true;
    });
    add_advisor('`', ADVISOR_LABOUR, labour_page_check, "advisor_01_labour", [] {
        // Height 87 lies in the first row, which runs from 77 to 102, so the dialog opens for
        // category 0.
        add_click(100, 77 + 10);
        script.steps.push_back([] {
            EXPECT_EQ(current_screen_id, LABOUR_PRIORITY_SCREEN)
                << "a category row opens the priority dialog";
            shot("advisor_01_labour_priority_dialog");
            return true;
        });
        // Hits the dialog's choice for priority 1. The next step expects that priority in the
        // record of category 0 and on its row of the page.
        add_click(178 + 10, 221 + 10);
        script.steps.push_back([] {
            EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
            EXPECT_EQ(city_current().labor[0].priority, 1);
            EXPECT_TRUE(
                drawn_at("1", advisor_dialog_x() + 90, advisor_dialog_y() + 77 + 5, FONT_GROUP_NEUTRAL));
            shot("advisor_01_labour_priority_set");
            return true;
        });
    });
    add_advisor('3', ADVISOR_RATINGS, ratings_page_check, "advisor_05_ratings", [] {
        // Twenty pixels inside the left edge of the first column, which selects rating 1.
        add_click(rating_column_x(1) + 20, 300);
        script.steps.push_back([] {
            EXPECT_EQ(city_current().ratings_selected, 1);
            shot("advisor_05_ratings_culture_advice");
            return true;
        });
    });
    add_advisor('5', ADVISOR_POPULATION, population_page_check, "advisor_07_population", [] {
        // The graph mode is set to 0 before the program starts, so finding 2 after this click
        // proves that the click changed it.
        add_click(550, 90);
        script.steps.push_back([] {
            EXPECT_EQ(population_graph_mode, 2) << "the census graph is large now";
            shot("advisor_07_population_census");
            return true;
        });
    });
    add_advisor('6', ADVISOR_HEALTH, health_page_check, "advisor_08_health");
    add_advisor('7', ADVISOR_EDUCATION, education_page_check, "advisor_09_education");
    // Static so that steps without captures can share it: one step stores the rate before the
    // click and a later one compares the new rate with it.
    static int32_t tax_before;
    add_advisor('8', ADVISOR_ENTERTAINMENT, entertainment_page_check, "advisor_10_entertainment");
    add_advisor('9', ADVISOR_RELIGION, religion_page_check, "advisor_11_religion", [] {
        // The city gets a festival square; the festival square's page opens the festival window.
        script.steps.push_back([] {
            CityRecord &c = city_current();
            c.has_festival_square = 1;
            c.festival_square_x = c.festival_square_y = 30;
            c.festival_cost_small = 25;
            c.festival_cost_large = 50;
            c.festival_cost_grand = 100;
            c.festival_beer_needed = 8;
            c.festival_chosen_size = 2;
            c.festival_chosen_god = 4; // left from another mission: Bast is not worshipped here
            // With parameter 1 set the dialog opens as the window over the building information,
            // not as the advisor's own dialog, which the script opens further on by its button.
            button_param1 = 1;
            button_param2 = 1;
            festival_dialog_open();
            return true;
        });
        script.steps.push_back([] {
            EXPECT_EQ(current_screen_id, FESTIVAL_WINDOW_SCREEN);
            EXPECT_EQ(city_current().festival_chosen_god, 0) << "the choice moves on to Osiris";
            shot("festival_window");
            // Goes back to the advisor directly. Closing the window by its own control would lead
            // to the building information instead.
            screen_change(ADVISOR_SCREEN);
            return true;
        });
        // Gives the advisor page a frame of its own before the click on its festival button.
        script.steps.push_back([] { return true; });
        add_click(102 + 150, 348 + 10);
        script.steps.push_back([] {
            EXPECT_EQ(current_screen_id, FESTIVAL_SCREEN) << "the festival button opens the dialog";
            shot("advisor_11_festival_dialog");
            return true;
        });
        // Replaces the size of 2 stored earlier, so the planned size of 1 expected below can only
        // come from this click.
        add_click(102 + 50, 216 + 10); // the small festival
        add_click(400 + 17, 317 + 17); // OK
        script.steps.push_back([] {
            EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
            EXPECT_EQ(city_current().festival_planned_size, 1);
            EXPECT_EQ(city_current().festival_god, 0);
            note("festival planned: size %d for god %d in %d months\n", city_current().festival_planned_size,
                 city_current().festival_god, city_current().festival_months_left);
            shot("advisor_11_religion_festival_planned");
            return true;
        });
    });
    add_advisor('0', ADVISOR_FINANCE, finance_page_check, "advisor_12_finance", [] {
        script.steps.push_back([] {
            tax_before = city_current().tax_rate;
            return true;
        });
        add_click(204 + 12, 70 + 12);
        script.steps.push_back([] {
            EXPECT_EQ(city_current().tax_rate, tax_before + 1);
            // The page is compared with the record again, because the new rate has to appear on
            // the page and not just in the record.
            finance_page_check();
            shot("advisor_12_finance_tax_raised");
            return true;
        });
    });
    add_advisor('-', ADVISOR_CHIEF, chief_page_check, "advisor_13_chief", [] {
        // The work row's details offer the labour advisor's portrait, which opens that advisor.
        add_click(60 + 100, 66 + 20 * CHIEF_WORK + 10);
        script.steps.push_back([] {
            EXPECT_EQ(current_screen_id, 79) << "a row opens its details";
            EXPECT_EQ(chief_detail_advisor(), ADVISOR_LABOUR);
            shot("advisor_13_chief_work_details");
            return true;
        });
        add_click(32 + 13, 272 + 13);
        script.steps.push_back([] {
            EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
            EXPECT_EQ(advisor_current, ADVISOR_LABOUR) << "the portrait opens its advisor";
            // The portrait has left the labour advisor open. The chief advisor is opened again
            // because the step that follows types the chief's key and expects it to close the
            // page.
            button_param1 = ADVISOR_CHIEF;
            advisor_open();
            return true;
        });
    });
    add_advisor('1', ADVISOR_MILITARY, military_page_check, "advisor_02_military", [] {
        // A company of twelve infantry joins the city: its row shows its name, soldiers and morale.
        script.steps.push_back([] {
            const int32_t id = test_legion(FIG_LEG_AUX, 12, 40, LEGION_ACTION_AT_FORT, 20, 20);
            // Morale is shown as a text chosen in steps of five: 75 gives text 37 + 15 = 52, which
            // the next step looks for in the good font.
            formation_array[id].morale = 75;
            formation_array[id].at_rest = 1;
            // The records were changed behind the page's back, so a redraw has to be asked for or
            // the page would keep its old picture.
            screen_redraw_request = 1;
            return true;
        });
        script.steps.push_back([] {
            const int32_t x = advisor_dialog_x(), y = advisor_dialog_y();
            EXPECT_TRUE(drawn_at(text_get(138, 0), x + 100, y + 83, FONT_GROUP_NEUTRAL))
                << "the first company";
            EXPECT_TRUE(drawn_centred(text_get(138, 37 + 75 / 5), x + 200, y + 91, 150, FONT_GROUP_GOOD))
                << "its morale";
            EXPECT_TRUE(drawn_at(text_get(51, 8), x + 70, y + 368, FONT_GROUP_BODY))
                << "the threat line moves down";
            shot("advisor_02_military_company");
            // The company is removed once its page has been checked, so the frames that remain run
            // without it.
            figures_clear_all();
            formations_clear_all();
            return true;
        });
    });
    const size_t steps = script.steps.size();

    population_graph_mode = 0;
    // Clock and hook are set before the program starts and undone after it returns. Both are
    // global, so a hook left in place would go on playing this script in the next test that runs
    // the program.
    plat_clock_manual(true);
    app_frame_hook = frame_script;
    // Allows 60 frames more than one for each step. The spare ones cover the frames spent waiting
    // for the title picture, where the first step repeats.
    EXPECT_EQ(app_main(static_cast<int32_t>(steps) + 60), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);

    EXPECT_EQ(script.step, steps) << "the script ran to its end";
    // The advisors in the order of the add_advisor calls above. A 0 in the list marks one whose
    // screen did not open.
    EXPECT_EQ(script.advisors_shown, (std::vector<int32_t>{1, 5, 7, 8, 9, 10, 11, 12, 13, 2}));
    std::printf("%s", script.figures.c_str());
    std::ofstream(previous_ / "advisor_run_figures.txt") << script.figures;
}

// The kingdom advisor with two open requests from the king and a neighbour: the money request is answered
// through its confirmation; then a neighbour's gift arrives as a message whose answer buttons hold the
// dialog open until the gift is accepted. With MERVASK_TEST_SHOTS set the pages are written as BMPs.
// The right button pressed or released in the middle of the window.
void right_button(int32_t type)
{
    int32_t x = 320 + advisor_dialog_x();
    int32_t y = 240 + advisor_dialog_y();
    game_to_window(x, y);
    // Button 3 is the right one; mouse_event sends button 1, which is why this event is built
    // separately.
    PlatTestInput input{type, 3, x, y, false, false, false, nullptr};
    plat_test_inject(input);
}

ScenarioEvent &run_request(int16_t item, int16_t amount, uint8_t from_ruler)
{
    ScenarioEvent &e = scenario_event_push(EVENT_REQUEST);
    e.from_ruler = from_ruler;
    e.item = {item, item, -1, -1};
    // Money is counted in deben and goods in loads of 100 units: an amount of 3 pottery appears on
    // the page as 300, while 500 deben appear as 500.
    e.amount = {amount, amount, -1, -1};
    e.route = {1, 1, -1, -1};
    e.duration = 12;
    // Month and year are set to the present, so the request is due as soon as it is updated. The
    // year is stored as the number of years since the scenario began.
    e.month = static_cast<uint8_t>(game_month);
    e.year = {static_cast<int16_t>(game_year - scenario_record.start_year), 0, -1, -1};
    return e;
}

TEST_F(AdvisorRun, TheKingdomAdvisorAnswersARequestAndAGiftMessageWaitsForItsAnswer)
{
    script = Script{};
    script.steps.push_back([] {
        if (current_screen_id != 60)
            return false;
        seeded_city();
        std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "Nefer");
        CityRecord &c = city_current();
        // Set after the city has run, since the years would have changed these values. The
        // treasury covers the 500 deben asked for, while 250 pottery fall short of the 300 wanted.
        c.treasury = 1800;
        c.personal_savings = 640;
        c.goods_stock[RESOURCE_POTTERY] = 250;
        // Starting from an empty list gives the money request index 0 and the pottery request
        // index 1, on which the page rows and the later checks rely.
        scenario_event_list_reset();
        run_request(EVENT_ITEM_MONEY, 500, 1);
        run_request(RESOURCE_POTTERY, 3, 0);
        // Announced as the month's pass would: both are open now.
        for (int32_t i = 0; i < scenario_event_list.count; i++)
            scenario_request_update(scenario_event_list.events[i]);
        // Messages left from the years just run would open over the city and take the input meant
        // for the advisor.
        city_message_clear_all();
        screen_change(ADVISOR_CITY_SCREEN);
        mouse_event(PLAT_TEST_MOUSE_MOVE, 320, 240);
        return true;
    });
    script.steps.push_back([] {
        type_char('2');
        return true;
    });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
        EXPECT_EQ(advisor_current, ADVISOR_KINGDOM);
        const int32_t x = advisor_dialog_x();
        const int32_t y = advisor_dialog_y();
        // Row 0: 500 deben, the treasury beside it; row 1: 300 pottery and the stock of 250.
        EXPECT_TRUE(drawn_at("500", x + 66, y + 96 + 6, FONT_GROUP_NEUTRAL));
        EXPECT_TRUE(drawn_at("1800", x + 40, y + 96 + 24, FONT_GROUP_NEUTRAL));
        EXPECT_TRUE(drawn_at("300", x + 66, y + 138 + 6, FONT_GROUP_NEUTRAL));
        EXPECT_TRUE(drawn_at("250", x + 40, y + 138 + 24, FONT_GROUP_NEUTRAL));
        note("kingdom rating %d, savings %d, open requests %d\n", city_current().kingdom_rating,
             city_current().personal_savings, scenario_requests_nth_open_status(1) == 0 ? 1 : 2);
        shot("kingdom_advisor");
        return true;
    });
    // Height 116 lies in the first request row, which starts at 96; the second starts at 138.
    add_click(38 + 100, 96 + 20);
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
        EXPECT_EQ(confirm_popup_message, POPUP_SEND_GOODS);
        EXPECT_EQ(chosen_request, 0);
        shot("kingdom_request_confirm");
        return true;
    });
    // The popup's yes button.
    script.steps.push_back([] {
        // The popup's position is read while the script plays, because it is not known when the
        // steps are built. This is why add_click cannot be used. The dialog origin is subtracted
        // since mouse_event adds it again.
        const int32_t x = confirm_popup_x + 256 + 17 - advisor_dialog_x();
        const int32_t y = confirm_popup_y + 100 + 17 - advisor_dialog_y();
        mouse_event(PLAT_TEST_MOUSE_MOVE, x, y);
        mouse_event(PLAT_TEST_MOUSE_DOWN, x, y);
        return true;
    });
    script.steps.push_back([] { return true; });
    // The position is worked out afresh, since the press step kept nothing. As in add_click, the
    // release comes two frames after the press.
    script.steps.push_back([] {
        const int32_t x = confirm_popup_x + 256 + 17 - advisor_dialog_x();
        const int32_t y = confirm_popup_y + 100 + 17 - advisor_dialog_y();
        mouse_event(PLAT_TEST_MOUSE_UP, x, y);
        return true;
    });
    script.steps.push_back([] { return true; });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
        EXPECT_EQ(scenario_event_list.events[0].state, REQUEST_SENT);
        // The 1800 deben less the 500 sent. The pottery request stays open and plays no further
        // part.
        EXPECT_EQ(city_current().treasury, 1300);
        note("money request sent, treasury %d\n", city_current().treasury);
        shot("kingdom_advisor_after_sending");
        type_char('2');
        return true;
    });
    // The neighbour's gift: its message opens over the city with its answer buttons.
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN);
        // Dated to the present month like the requests, and updated by hand just below, so the
        // offer is made at once without waiting for a month to pass.
        ScenarioEvent &g = scenario_event_push(EVENT_GIFT);
        g.from_ruler = 1;
        g.item = {EVENT_ITEM_MONEY, EVENT_ITEM_MONEY, -1, -1};
        g.amount = {1500, 1500, -1, -1};
        g.route = {1, 1, -1, -1};
        g.month = static_cast<uint8_t>(game_month);
        g.year = {static_cast<int16_t>(game_year - scenario_record.start_year), 0, -1, -1};
        scenario_gift_update(g);
        EXPECT_EQ(g.state, GIFT_FIRST_OFFER);
        return true;
    });
    script.steps.push_back([] {
        // The message does not open in the same frame as the offer, so this step repeats until the
        // dialog is up.
        if (current_screen_id != MESSAGE_DIALOG_SCREEN)
            return false;
        mouse_event(PLAT_TEST_MOUSE_MOVE, 320, 240);
        return true;
    });
    script.steps.push_back([] {
        shot("message_dialog_gift");
        note("gift message shown, answer buttons %d\n", message_dialog.link_flags);
        right_button(PLAT_TEST_MOUSE_DOWN);
        return true;
    });
    // Press and release are each followed by an empty frame, so the loop sees a complete right
    // click before the dialog is checked.
    script.steps.push_back([] { return true; });
    script.steps.push_back([] {
        right_button(PLAT_TEST_MOUSE_UP);
        return true;
    });
    script.steps.push_back([] { return true; });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, MESSAGE_DIALOG_SCREEN) << "a right click leaves the offer open";
        return true;
    });
    // The accept button (the third) of the message.
    script.steps.push_back([] {
        // Measured from the message dialog's own corner, which is known only once the message is
        // open, and then made relative to the advisor dialog for mouse_event.
        const int32_t x = message_dialog.x + 306 + 60 - advisor_dialog_x();
        const int32_t y = message_dialog.y + 280 + 12 - advisor_dialog_y();
        mouse_event(PLAT_TEST_MOUSE_MOVE, x, y);
        mouse_event(PLAT_TEST_MOUSE_DOWN, x, y);
        return true;
    });
    script.steps.push_back([] { return true; });
    script.steps.push_back([] {
        const int32_t x = message_dialog.x + 306 + 60 - advisor_dialog_x();
        const int32_t y = message_dialog.y + 280 + 12 - advisor_dialog_y();
        mouse_event(PLAT_TEST_MOUSE_UP, x, y);
        return true;
    });
    script.steps.push_back([] { return true; });
    script.steps.push_back([] {
        // The picture is taken if the follow-up message happens to be up; the test does not
        // require it. The checks below hold either way.
        if (current_screen_id == MESSAGE_DIALOG_SCREEN && message_dialog.link_flags == 0) {
            // The answer posted its own message, shown in turn.
            shot("message_dialog_gift_accepted");
        }
        // The gift was pushed last, so it is the final event as long as nothing has been added
        // since.
        const ScenarioEvent &g = scenario_event_list.events[scenario_event_list.count - 1];
        EXPECT_EQ(g.state, GIFT_FINISHED);
        // The 1300 left after the request plus the gift of 1500 make 2800.
        EXPECT_EQ(city_current().treasury, 1300 + 1500);
        note("gift accepted, treasury %d\n", city_current().treasury);
        return true;
    });
    const size_t steps = script.steps.size();

    plat_clock_manual(true);
    app_frame_hook = frame_script;
    // More spare frames than in the first test, because this script waits twice: for the title
    // picture and for the gift message.
    EXPECT_EQ(app_main(static_cast<int32_t>(steps) + 80), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);

    EXPECT_EQ(script.step, steps) << "the script ran to its end";
    std::printf("%s", script.figures.c_str());
}

// The monuments advisor with a goal of pottery: its row opens the delivery dialog, whose "all" and send
// buttons take the loads the storage yards hold to the monuments, through the real message loop.
TEST_F(AdvisorRun, TheMonumentsAdvisorSendsStoredGoodsTowardsTheGoal)
{
    script = Script{};
    // Static so that the steps, which capture nothing, can pass the yard and its stock on to one
    // another.
    static int32_t yard = 0;
    static int32_t held = 0;
    script.steps.push_back([] {
        if (current_screen_id != 60)
            return false;
        seeded_city();
        // A goal of 8 loads with 1 already delivered leaves 7 wanted, which the page shows as 700
        // units.
        scenario_record.goods_goal[RESOURCE_POTTERY] = 8;
        scenario_record.goods_goal_reached[RESOURCE_POTTERY] = 1;
        // A staffed storage yard south of the town holding three and a half loads of pottery.
        yard = goods_town_storage_yard(46, ROAD_Y + 4);
        EXPECT_NE(yard, 0);
        Building &b = g_buildings[yard];
        b.employees = 6;
        b.storage_flag = 1;
        StorageRecord &orders = *storage_record_get(b.storage_record);
        // The order to accept pottery and its limit are in place before the goods are added, and
        // the call below must take the full 350 units.
        orders.mode[RESOURCE_POTTERY] = STORAGE_ACCEPT;
        orders.accept_limit[RESOURCE_POTTERY] = STORAGE_YARD_CAPACITY;
        EXPECT_EQ(storage_yard_add_resource(CITY_PLAYER, yard, RESOURCE_POTTERY, 350), 350);
        // Read from the city's stock instead of being assumed to be 350, since the town may hold
        // pottery elsewhere. The later expectations are worked out from this value.
        held = city_current().goods_stock[RESOURCE_POTTERY];
        EXPECT_GE(held, 350);
        city_message_clear_all();
        screen_change(ADVISOR_CITY_SCREEN);
        mouse_event(PLAT_TEST_MOUSE_MOVE, 320, 240);
        return true;
    });
    script.steps.push_back([] {
        type_char('=');
        return true;
    });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
        EXPECT_EQ(advisor_current, ADVISOR_MONUMENTS);
        const int32_t x = advisor_dialog_x(), y = advisor_dialog_y();
        EXPECT_TRUE(drawn_at("700", x + 60, y + 66, FONT_GROUP_NEUTRAL)) << "seven loads of pottery wanted";
        EXPECT_TRUE(drawn_at(std::to_string(held), x + 300, y + 66, FONT_GROUP_NEUTRAL)) << "the stock";
        shot("advisor_14_monuments");
        return true;
    });
    add_click(38 + 100, 58 + 20);
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, MONUMENT_DELIVERY_SCREEN);
        shot("advisor_14_monuments_delivery");
        return true;
    });
    add_click(336 + 20, 208 + 10); // all
    script.steps.push_back([] {
        // Whole loads only, and no more than the goal still wants: a stock of 350 gives 3 loads,
        // while 900 would give 7.
        EXPECT_EQ(monument_delivery_amount(), std::min(7, held / 100));
        return true;
    });
    add_click(128 + 100, 336 + 10); // send
    script.steps.push_back([] {
        // Worked out before the stock changes are compared, from the amount held at the start.
        // With 350 units, 3 loads go out, the goal stands at 1 + 3 = 4 and 50 units stay behind.
        const int32_t sent = std::min(7, held / 100);
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
        EXPECT_EQ(scenario_record.goods_goal_reached[RESOURCE_POTTERY], 1 + sent);
        EXPECT_EQ(city_current().goods_stock[RESOURCE_POTTERY], held - 100 * sent);
        note("monuments: %d loads of pottery sent, %d units left\n", sent,
             city_current().goods_stock[RESOURCE_POTTERY]);
        shot("advisor_14_monuments_after_sending");
        return true;
    });
    const size_t steps = script.steps.size();

    plat_clock_manual(true);
    app_frame_hook = frame_script;
    EXPECT_EQ(app_main(static_cast<int32_t>(steps) + 60), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);

    // A smaller number means the program ended while a step was still waiting, in which case the
    // checks in the later steps never ran.
    EXPECT_EQ(script.step, steps) << "the script ran to its end";
    std::printf("%s", script.figures.c_str());
}

} // namespace
