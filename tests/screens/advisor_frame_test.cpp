// Tests of the advisor screen's frame: which advisors open and how, switching, help, the keys, the refresh
// order, the stage that holds the first page back, and the frame's pictures on the demo data.
#include "figure/distant_battle.h"
#include "figure/figure_store.h"
#include "gfx/button_params.h"
#include "gfx/sprite_archive.h"
#include "records/formation.h"
#include "screens/city_hotkeys.h"
#include "screens/message_dialog.h"
#include "shell/mouse.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/advisor_state_fixture.h"
#include "tests/screens/screen_run.h"

#include <string>
#include <vector>

namespace
{

using AdvisorFrame = AdvisorStateTest;

// The button callbacks take no arguments and read their number from button_param1, so it has to be
// written before advisor_open runs.
void open_advisor(int32_t advisor)
{
    button_param1 = advisor;
    advisor_open();
}

// The fixture's SetUp runs again for each case, and every figure a successful open rewrites is
// first given a mark. A refused open must leave all the marks standing, so the same lines check
// both outcomes.
TEST_F(AdvisorFrame, AnAdvisorOpensWhenAvailableOrInACustomMission)
{
    struct Case {
        const char *name;
        int32_t advisor;
        int32_t flag;
        int32_t custom;
        bool opens;
    };
    // Number 0 and number 15 come with the custom mission set, and number 0 with its flag set as
    // well, so the range of the number alone can refuse them.
    const Case cases[] = {
        {"available", ADVISOR_FINANCE, 1, 0, true},
        {"not available", ADVISOR_FINANCE, 0, 0, false},
        {"custom mission, flags all zero", ADVISOR_FINANCE, 0, 1, true},
        {"fleet through its own flag", ADVISOR_FLEET, 1, 0, true},
        {"number 0", 0, 1, 1, false},
        {"number past the table", 15, 1, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The flags are indexed by the advisor's own number, with ADVISOR_COUNT the last one
        // written here. A number past it would write outside that range, so such a case only
        // passes the number on to the call.
        if (c.advisor >= 0 && c.advisor <= ADVISOR_COUNT)
            advisor_available_flags[c.advisor] = static_cast<uint8_t>(c.flag);
        settings_record.custom_map_flag = c.custom;
        // A remembered advisor that a refused open has to keep; an accepted one replaces it with
        // the number opened.
        settings_record.last_advisor = 4;
        city_coverage[COVERAGE_SCHOOL] = 77; // no school stands: a refresh makes it 0
        city().player_city = 1;
        city().food_total = 9; // no granary stands: the granary recount makes it 0
        city().trade_price_view = 1;
        open_advisor(c.advisor);
        EXPECT_EQ(current_screen_id, c.opens ? ADVISOR_SCREEN : ADVISOR_CITY_SCREEN);
        EXPECT_EQ(advisor_current, c.opens ? c.advisor : 0);
        EXPECT_EQ(settings_record.last_advisor, c.opens ? c.advisor : 4);
        // Opening puts the stage straight to 6, past the 5 a page needs, so the page can be drawn
        // in the first frame. A refusal leaves it at 0.
        EXPECT_EQ(advisor_panel_stage, c.opens ? 6 : 0);
        EXPECT_EQ(city_coverage[COVERAGE_SCHOOL], c.opens ? 0 : 77) << "the figures are refreshed";
        EXPECT_EQ(city().food_total, c.opens ? 0 : 9);
        EXPECT_EQ(city().trade_price_view, c.opens ? 0 : 1) << "the trade advisor opens on its stock view";
        // A value of 0 means no warning came up.
        EXPECT_EQ(warning_shown(), c.opens ? 0 : ADVISOR_WARNING_NOT_AVAILABLE);
    }
}

// The refusal has to be seen on the city screen, so the dialog goes first and the warning follows.
// The test leaves the chief's flag unset and relies on the fixture not making that advisor
// available.
TEST_F(AdvisorFrame, AnAdvisorAskedForFromTheMessageDialogThatIsNotAvailableClosesTheDialogFirst)
{
    current_screen_id = ADVISOR_CITY_SCREEN;
    message_show(120, 0, 0);
    ASSERT_EQ(current_screen_id, ADVISOR_MESSAGE_SCREEN);
    // Set by hand as a mark, so the 0 expected below shows that the dialog was really shut and not
    // just replaced by another screen.
    message_video_playing = 1;
    open_advisor(ADVISOR_CHIEF);
    EXPECT_EQ(message_video_playing, 0) << "the dialog was closed";
    EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN);
    EXPECT_EQ(warning_shown(), ADVISOR_WARNING_NOT_AVAILABLE);
}

// Stale inputs are planted, one refresh runs, and the results are read. The salary and the totals
// are the pair where order shows: the expenses come to 120 only if salary_shown was filled before
// the totals were added up.
TEST_F(AdvisorFrame, TheRefreshRunsTheServicesInTheOrderThePagesDependOn)
{
    // Each step is seen by what it writes.
    CityRecord &c = city();
    // None of the planted values is backed by anything on the map, so the steps that count
    // buildings or figures must bring theirs down to 0. The labour force and the salary are inputs
    // that must come through as 40 unemployed and 120 paid.
    c.player_city = 1;
    c.food_total = 9;
    c.labor_force = 40;
    c.salary_this_year = 120;
    c.houses_short_of_education = 3;
    city_coverage[COVERAGE_LIBRARY] = 55;
    // A legion and a ship count left over from an earlier count, with no figure on the map.
    figures_clear_all();
    // Recounting has to overwrite the old number instead of adding to it: with no figures left,
    // both the 7 members and the 3 warships must end at 0.
    formation_array[1].member_count = 7;
    ship_counts.warships = 3;
    advisors_refresh();
    EXPECT_EQ(formation_array[1].member_count, 0) << "the legions' members were recounted";
    EXPECT_EQ(ship_counts.warships, 0) << "the ships were counted";
    EXPECT_EQ(c.food_total, 0) << "the granaries were recounted";
    EXPECT_EQ(c.workers_unemployed, 40) << "the labour force was distributed over no needs";
    EXPECT_EQ(c.salary_shown, 120);
    EXPECT_EQ(c.expenses_this_year, 120) << "the totals count the salary shown just before them";
    // Three houses short of education give advice code 1, the code the education page turns into
    // its text about a higher level.
    EXPECT_EQ(c.advice_education, 1);
    EXPECT_EQ(city_coverage[COVERAGE_LIBRARY], 0);
}

// Switching along the row differs from opening: it changes the page and the remembered advisor but
// keeps the stage and the figures. The test therefore spoils the stage and two figures after
// opening and checks that they stay spoiled.
TEST_F(AdvisorFrame, TheRowSwitchesAdvisorsWithoutARefreshAndItsExitGoesBackToTheCity)
{
    advisor_available_flags[ADVISOR_RATINGS] = 1;
    advisor_available_flags[ADVISOR_CHIEF] = 1;
    open_advisor(ADVISOR_RATINGS);
    // Opening would leave 6 here, so a 5 that survives tells a switch from a second opening.
    advisor_panel_stage = 5;
    screen_redraw_request = 0;
    // Marks that a refresh of the figures would clear.
    city_coverage[COVERAGE_LIBRARY] = 55;
    city().food_total = 9;

    button_param1 = ADVISOR_FINANCE; // not available: nothing happens
    advisor_select();
    EXPECT_EQ(advisor_current, ADVISOR_RATINGS);
    EXPECT_EQ(screen_redraw_request, 0);

    button_param1 = ADVISOR_CHIEF;
    advisor_select();
    EXPECT_EQ(advisor_current, ADVISOR_CHIEF);
    EXPECT_EQ(settings_record.last_advisor, ADVISOR_CHIEF);
    EXPECT_EQ(screen_redraw_request, 1);
    EXPECT_EQ(advisor_panel_stage, 5) << "switching leaves the stage alone";
    EXPECT_EQ(city_coverage[COVERAGE_LIBRARY], 55) << "switching does not refresh the figures";
    EXPECT_EQ(city().food_total, 9);

    // Parameter 0 is the exit. It is acted on before any question of availability, as no flag was
    // set for number 0 in this test.
    button_param1 = 0;
    advisor_select();
    EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN);
}

// Fleet and military share button 1, so the way from advisor to button cannot be reversed: the
// button's own parameter names the military advisor. In the cases listed the help number is 20
// plus the button, for example button 10 gives 30, except for the monuments, whose 373 stands
// outside that run.
TEST_F(AdvisorFrame, TheButtonOfTheFleetIsTheMilitaryOnesAndTheHelpFollowsTheAdvisor)
{
    struct Case {
        int32_t advisor;
        int32_t button;
        int32_t help;
    };
    const Case cases[] = {
        {ADVISOR_LABOUR, 0, 20},      {ADVISOR_MILITARY, 1, 21}, {ADVISOR_FLEET, 1, 21},
        {ADVISOR_KINGDOM, 2, 22},     {ADVISOR_FINANCE, 10, 30}, {ADVISOR_CHIEF, 11, 31},
        {ADVISOR_MONUMENTS, 12, 373},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.advisor);
        EXPECT_EQ(advisor_row_button_index(c.advisor), c.button);
        EXPECT_EQ(advisor_buttons[c.button].param1,
                  c.advisor == ADVISOR_FLEET ? ADVISOR_MILITARY : c.advisor);
        // Opening the help leaves the message screen current, so every pass must put the advisor
        // screen back. Otherwise previous_screen would record the dialog itself and closing the
        // help would have no advisor to return to.
        current_screen_id = ADVISOR_SCREEN;
        advisor_current = c.advisor;
        advisor_help_open();
        ASSERT_EQ(current_screen_id, ADVISOR_MESSAGE_SCREEN);
        EXPECT_EQ(message_dialog.message, c.help);
        EXPECT_EQ(message_dialog.param, 1) << "the help opens without the city behind it";
        EXPECT_EQ(message_dialog.previous_screen, ADVISOR_SCREEN);
    }
    // Numbers on both sides of the valid range open no help and have no button. The index of -1
    // has to be checked by a caller before it is used on advisor_buttons.
    for (int32_t outside : {0, 15, -1}) {
        current_screen_id = ADVISOR_SCREEN;
        advisor_current = outside;
        advisor_help_open();
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN) << outside;
        EXPECT_EQ(advisor_row_button_index(outside), -1);
    }
}

// The key works as a toggle on the open advisor: the second press for health closes the screen,
// while the press for health over the population page only switches.
TEST_F(AdvisorFrame, TheKeyOfTheOpenAdvisorClosesItAnyOtherOpensItsAdvisor)
{
    // With a custom mission both advisors open without their flags, so the test does not depend on
    // which numbers are available.
    settings_record.custom_map_flag = 1;
    advisor_key(ADVISOR_POPULATION);
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
    EXPECT_EQ(advisor_current, ADVISOR_POPULATION);
    advisor_key(ADVISOR_HEALTH);
    EXPECT_EQ(advisor_current, ADVISOR_HEALTH);
    advisor_key(ADVISOR_HEALTH);
    EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN);
}

// A page is drawn from stage 5 on; the foreground raises a stage of 5 or less to 6 and asks for a redraw.
TEST_F(AdvisorFrame, APageIsDrawnFromStageFiveAndTheForegroundRaisesTheStageToSix)
{
    // The last case matters as much as the others: at stage 6 no redraw is asked for. If it were,
    // the screen would request another full draw in every frame and never settle.
    const struct {
        int32_t stage;
        bool drawn;
        int32_t redraw;
    } cases[] = {{0, false, 1}, {4, false, 1}, {5, true, 1}, {6, true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stage);
        advisor_panel_stage = c.stage;
        screen_redraw_request = 0;
        // The page is asked for before the foreground step, as in a real frame. The other way
        // round the stage would already be 6 and the page would be drawn in all four cases.
        EXPECT_EQ(advisor_page_begin(ADVISOR_CHIEF), c.drawn);
        advisor_panel_animation_finish();
        EXPECT_EQ(advisor_panel_stage, 6);
        EXPECT_EQ(screen_redraw_request, c.redraw);
    }
}

// The screen's passes with the demo pictures and texts loaded.
class AdvisorFrameDrawn : public WidgetDemoTest
{
  protected:
    // This fixture derives from the demo one and not from the advisor state fixture, so it has to
    // clear the city, the flags, the settings and the stage itself.
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        std::memset(g_city_records, 0, sizeof g_city_records);
        std::memset(advisor_available_flags, 0, sizeof advisor_available_flags);
        settings_record = SettingsRecord{};
        advisor_panel_stage = 0;
        // A hovered button or a running press timer left by an earlier test could change which
        // picture a row button shows, and row_image_shown tells states apart by the picture alone.
        hovered_button_index = 0;
        for (SpriteButton &b : advisor_buttons)
            b.hover_countdown = b.press_timer = 0;
    }

    // The image drawn at the row button's place; compares the back buffer with the button's pictures.
    int32_t row_image_shown(int32_t button)
    {
        // The state is found by drawing the button's four pictures one by one and comparing a
        // single pixel, halfway across and two rows below the top. This relies on the pictures
        // differing at that point; where two agree, the lower state number is returned.
        const SpriteButton &b = advisor_buttons[button];
        const int32_t x = b.x + b.width / 2;
        const int32_t y = 432 + b.y + 2;
        const uint16_t shown = buffer_->at(x, y);
        for (int32_t state = 0; state < 4; state++) {
            // Each state gets a new buffer, so nothing from the state before can show through at
            // the sampled point. Drawing is steered by two globals, display_state.pixels and the
            // draw state, and both must be pointed at the probe.
            TestBackBuffer probe(640, 480);
            display_state.pixels = probe.pixels();
            draw_state_set_buffer(probe.pixels(), 640, 480);
            image_draw(sprite_group_first_image(ADVISOR_ROW_GROUP) + b.image_offset + state, b.x, 432 + b.y);
            const bool same = probe.at(x, y) == shown;
            // Both targets go back to the real buffer before the possible return. The probe ends
            // with this pass of the loop, and a later draw through the old pointers would write to
            // freed memory.
            display_state.pixels = buffer_->pixels();
            draw_state_set_buffer(buffer_->pixels(), 640, 480);
            if (same)
                return state;
        }
        // None of the four pictures matched, for example because something else was drawn over the
        // button; -1 differs from every state a test expects.
        return -1;
    }
};

// The states read back are 0 for normal, 2 for pressed and 3 for disabled. Opening and showing
// follow different rules: the custom mission lets an advisor open, while the picture in the row
// depends on the flag.
TEST_F(AdvisorFrameDrawn, TheRowShowsTheCurrentAdvisorPressedAndUnavailableOnesDisabledButNotTheExit)
{
    settings_record.custom_map_flag = 1; // every advisor opens, yet the row follows the flags
    advisor_available_flags[ADVISOR_LABOUR] = 1;
    advisor_available_flags[ADVISOR_MILITARY] = 1;
    draw_state_set_buffer(buffer_->pixels(), 640, 480);
    // The fleet has no button of its own, so button 1 must look pressed although the current
    // advisor is not the number in its parameter.
    advisor_current = ADVISOR_FLEET;
    screen_redraw_request = 1;
    advisor_frame_draw();
    screen_redraw_request = 0;
    EXPECT_EQ(row_image_shown(0), 0) << "labour: available";
    EXPECT_EQ(row_image_shown(1), 2) << "the fleet shows the military button pressed";
    EXPECT_EQ(row_image_shown(2), 3) << "kingdom: not available";
    EXPECT_EQ(row_image_shown(13), 0) << "the exit stays usable with the table's first byte 0";
    // Drawing the row also writes each button's enabled field, so what can be clicked agrees with
    // the picture shown.
    EXPECT_EQ(advisor_buttons[13].enabled, 1);
    EXPECT_EQ(advisor_buttons[2].enabled, 0);
}

// The screen id is set by hand here, without advisor_open, so the stage starts at 0 and not at 6.
// The sequence is background without page, foreground raising the stage and asking for a redraw,
// then background with page.
TEST_F(AdvisorFrameDrawn, AScreenEnteredWithoutOpeningDrawsItsPageOnlyFromTheNextFrame)
{
    draw_state_set_buffer(buffer_->pixels(), 640, 480);
    advisor_current = ADVISOR_CHIEF;
    current_screen_id = ADVISOR_SCREEN;
    screen_redraw_request = 1;
    screen_draw_background(0);
    // One pixel inside the title area is kept from the first pass. It must change in the second
    // pass, which shows that the first drew no panel there.
    const uint16_t title_area = buffer_->at(100, 25);
    EXPECT_EQ(advisor_panel_stage, 0);
    screen_draw_foreground();
    EXPECT_EQ(advisor_panel_stage, 6);
    EXPECT_EQ(screen_redraw_request, 1) << "the foreground asks for the page";
    screen_draw_background(0);
    EXPECT_NE(buffer_->at(100, 25), title_area) << "the panel and title are drawn now";
    EXPECT_EQ(advisor_panel_rows, 24);
    // The current screen is a global that outlives the fixture, so it is reset before the next
    // test runs.
    current_screen_id = 0;
}

// Closing by the right button belongs to the frame and not to single pages, so the loop covers the
// advisor numbers from 1 to ADVISOR_COUNT without opening them first.
TEST_F(AdvisorFrameDrawn, ARightReleaseClosesTheAdvisorsFromEveryPage)
{
    for (int32_t advisor = 1; advisor <= ADVISOR_COUNT; advisor++) {
        SCOPED_TRACE(advisor);
        advisor_current = advisor;
        // A successful pass ends on the city screen with the trade view cleared, so the screen,
        // the advisor and the view of 1 have to be set again for the next number.
        current_screen_id = ADVISOR_SCREEN;
        city_current().trade_price_view = 1;
        ButtonMouse m = mouse_at(600, 20);
        m.right_released = 1;
        run_screen(m);
        EXPECT_EQ(current_screen_id, ADVISOR_CITY_SCREEN);
        EXPECT_EQ(city_current().trade_price_view, 0) << "the trade advisor's view is cleared on leaving";
    }
    current_screen_id = 0;
}

TEST_F(AdvisorFrameDrawn, TheDemoArchivesHoldTheArrowsAtTheIdsTheButtonsNameAndAFullScreenBackground)
{
    for (int16_t id : {ADVISOR_ARROW_UP_IMAGE, ADVISOR_ARROW_DOWN_IMAGE}) {
        SCOPED_TRACE(id);
        const ImageRecord *normal = sprite_image_record(id);
        // The buttons name the normal arrow, and its pressed picture lies one id before it, not
        // after. New arrow pictures must keep this order.
        const ImageRecord *pressed = sprite_image_record(id - 1);
        EXPECT_EQ(normal->width, 24);
        EXPECT_EQ(pressed->width, 24);
        EXPECT_EQ(normal->slot, 0);
    }
    const ImageRecord *background = sprite_image_record(sprite_group_first_image(ADVISOR_BACKGROUND_GROUP));
    EXPECT_TRUE(background->external);
    EXPECT_EQ(background->width, 1024);
    EXPECT_EQ(background->height, 768);
    for (int32_t i = 0; i < ADVISOR_COUNT; i++) {
        SCOPED_TRACE(i);
        // A button's pictures are four ids in a row starting at its image_offset within the group.
        // They must share the button's width, since the picture is swapped in place while the
        // clickable area stays the same.
        const int32_t first = sprite_group_first_image(ADVISOR_ROW_GROUP) + advisor_buttons[i].image_offset;
        for (int32_t state = 0; state < 4; state++)
            EXPECT_EQ(sprite_image_record(first + state)->width, advisor_buttons[i].width);
    }
}

} // namespace
