// The campaign's pages as the demo tree draws them: the choice map shows its map, its title and the chosen
// path's words over its own backdrop; the briefing's button row shows the OK button and nothing else; the
// won result page, the period selection, the main menu with its web-site note, and the warnings' strip.
#include "app/screen_dispatch.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/high_scores.h"
#include "scenario/mission_flow.h"
#include "scenario/period_select.h"
#include "screens/main_menu.h"
#include "sim/mission_goals.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/screen_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{

class CampaignPagesDraw : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        ASSERT_TRUE(campaign_load(campaign_record, "campaign.txt"));
        settings_record = SettingsRecord{};
        settings_record.campaign_current_link = 1; // the link whose victory offers two paths
        settings_record.campaign_previous_link = -1;
        mission_choice_selected = 0;
    }
    void TearDown() override
    {
        campaign_record_clear(campaign_record);
        settings_record = SettingsRecord{};
        mission_choice_selected = 0;
        current_screen_id = 0;
        WidgetDemoTest::TearDown();
    }

    std::vector<uint16_t> snapshot() const
    {
        return std::vector<uint16_t>(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    }

    // Pixels of the rectangle that differ between two snapshots.
    int32_t differences(const std::vector<uint16_t> &a, const std::vector<uint16_t> &b, int32_t left,
                        int32_t top, int32_t right, int32_t bottom) const
    {
        int32_t n = 0;
        for (int32_t y = top; y < bottom; y++)
            for (int32_t x = left; x < right; x++)
                n += a[static_cast<size_t>(y * width_ + x)] != b[static_cast<size_t>(y * width_ + x)];
        return n;
    }
};

// The demo tree's choice backdrop was a small placeholder: the page stayed black, and the title and the
// path's words, drawn in the dark text colour, could not be seen on it.
TEST_F(CampaignPagesDraw, TheChoiceMapShowsItsTitleAndThePathsWords)
{
    const CampaignLink &link = campaign_record.links[1];
    ASSERT_EQ(link.choice_count, 2);
    current_screen_id = SCREEN_CHOICE_MAP;
    struct Row {
        const char *what;
        int32_t top;
        int32_t bottom;
        int32_t first_selected; // with no path chosen the words row holds the page's own prompt
    };
    for (const Row &row : {Row{"title", 410, 430, 0}, Row{"path's words", 440, 470, 1}}) {
        SCOPED_TRACE(row.what);
        for (int32_t selected = row.first_selected; selected <= 2; selected++) {
            SCOPED_TRACE(selected);
            mission_choice_selected = selected;
            mission_choice_screen_draw();
            const std::vector<uint16_t> with_text = snapshot();
            // The same page with no words: what the text adds must show.
            const CampaignLink saved = link;
            campaign_record.links[1].choice_text = 9999;
            for (CampaignChoice &c : campaign_record.links[1].choices)
                c.text_id = 9999;
            mission_choice_screen_draw();
            campaign_record.links[1] = saved;
            EXPECT_GT(differences(with_text, snapshot(), 20, row.top, 580, row.bottom), 50);
        }
    }
    // The map of the link is drawn over the backdrop, and the page fills the screen.
    mission_choice_screen_draw();
    EXPECT_NE(buffer_->at(320, 200), buffer_->at(320, 450)) << "the map lies over the backdrop";
    EXPECT_NE(buffer_->at(620, 460), 0) << "the backdrop fills the page";
    buffer_->write_shot("choice_map");
    // The markers' pictures (group 20): normal, under the mouse and selected, each of the marker's size;
    // the selected state used to fall past a one-picture group into the next one.
    const int32_t first_marker = sprite_group_first_image(20);
    for (int32_t state = 0; state < 3; state++) {
        SCOPED_TRACE(state);
        int32_t w = 0, h = 0;
        EXPECT_TRUE(image_get_size(first_marker + state, &w, &h));
        EXPECT_EQ(w, 44);
        EXPECT_EQ(h, 44);
    }
}

// The two unnamed buttons of the briefing's lower row have no pictures: drawing them painted a picture
// counted from the start of the archive over the page.
TEST_F(CampaignPagesDraw, TheBriefingsButtonRowShowsOnlyItsOkButton)
{
    settings_record.custom_map_flag = 1; // no back button, no speech, no mission start on a review
    current_screen_id = SCREEN_BRIEFING_REVIEW;
    screen_draw_background(1);
    const std::vector<uint16_t> page = snapshot();
    run_screen(mouse_at(0, 0));
    const int32_t ok_x = briefing_origin_x + 564;
    const int32_t ok_y = briefing_origin_y + 410;
    const std::vector<uint16_t> drawn = snapshot();
    EXPECT_GT(differences(page, drawn, ok_x, ok_y, ok_x + 27, ok_y + 27), 0) << "the OK button is drawn";
    EXPECT_EQ(differences(page, drawn, 0, 0, width_, height_),
              differences(page, drawn, ok_x, ok_y, ok_x + 27, ok_y + 27))
        << "only the OK button is drawn";
}

// The won result page drew the score with no caption in the caption column, and its closing line from the
// panel's left edge, over the frame.
TEST_F(CampaignPagesDraw, TheResultPageCaptionsItsScoreAndKeepsItsClosingLineOffTheFrame)
{
    mission_result = MISSION_WON;
    high_score_result = HIGH_SCORE_FIRST;
    mission_result_draw();
    buffer_->write_shot("mission_result_won");
    const std::vector<uint16_t> page = snapshot();
    const int32_t x = mission_result_panel_x;
    const int32_t y = mission_result_panel_y;
    panel_draw(x, y, 34, 27);
    const std::vector<uint16_t> bare = snapshot();
    // The score's row: its caption in the caption column, the number in the value column of the months.
    EXPECT_GT(differences(page, bare, x + 40, y + 312, x + 200, y + 328), 20) << "the score's caption";
    EXPECT_GT(differences(page, bare, x + 240, y + 312, x + 310, y + 328), 5) << "the score";
    // The closing line, inside the frame with the text above it.
    EXPECT_GT(differences(page, bare, x + 24, y + 350, x + 520, y + 400), 20) << "the closing line is drawn";
    EXPECT_EQ(differences(page, bare, x, y + 340, x + 24, y + 420), 0) << "nothing on the left frame";
    EXPECT_EQ(differences(page, bare, x + 520, y + 340, x + 544, y + 420), 0) << "nor on the right";
    high_score_result = 0;
    mission_result = MISSION_GOES_ON;
}

// The period buttons wrote the names of the periods not open in a smaller font than the open ones.
TEST_F(CampaignPagesDraw, EveryPeriodNameIsWrittenInOneSize)
{
    period_unlocked = 0;
    period_selected = 0;
    period_replay_mode = 0;
    period_select_draw();
    buffer_->write_shot("period_select");
    const std::vector<uint16_t> page = snapshot();
    panel_draw(16, 16, 38, 28);
    const std::vector<uint16_t> bare = snapshot();
    std::vector<int32_t> heights;
    for (int32_t p = 0; p < 5; p++) {
        const GenericButton &b = period_select_buttons[p];
        int32_t top = -1, bottom = -1;
        for (int32_t row = b.y1 + 3; row < b.y2 - 3; row++)
            if (differences(page, bare, b.x1 + 3, row, b.x2 - 3, row + 1) > 0) {
                top = top < 0 ? row : top;
                bottom = row;
            }
        heights.push_back(bottom - top + 1);
    }
    for (int32_t p = 1; p < 5; p++) {
        SCOPED_TRACE(p);
        EXPECT_EQ(heights[p], heights[0]);
    }
    EXPECT_GT(heights[0], 8);
    // The way back to the continue menu is drawn while it is open.
    const GenericButton &back = period_select_back_button[0];
    EXPECT_GT(differences(page, bare, back.x1, back.y1, back.x2, back.y2), 50);
}

// The menu's picture wrote its name across the first button.
TEST_F(CampaignPagesDraw, TheMainMenuPicturesNameLeavesTheButtonsClear)
{
    main_menu_draw_background(0);
    const uint16_t white = 0x7FFF;
    int32_t under_buttons = 0;
    for (const GenericButton &b : main_menu_buttons)
        for (int32_t row = b.y1; row < b.y2; row++)
            for (int32_t col = b.x1; col < b.x2; col++)
                under_buttons += buffer_->at(col, row) == white;
    EXPECT_EQ(under_buttons, 0);
    int32_t name = 0;
    for (int32_t row = 0; row < 100; row++)
        for (int32_t col = 0; col < width_; col++)
            name += buffer_->at(col, row) == white;
    EXPECT_GT(name, 500) << "the name stays on the picture, above the buttons";
}

// The web-site button minimised the window and handed the address to the desktop, which here did nothing:
// the player saw nothing happen. It runs nothing now and says so under the button, with the address.
TEST_F(CampaignPagesDraw, TheWebSiteButtonShowsItsNoteInsteadOfOpeningABrowser)
{
    current_screen_id = 0;
    main_menu_web_note = 0;
    main_menu_draw_background(0);
    main_menu_buttons_draw();
    const std::vector<uint16_t> menu = snapshot();
    button_param1 = 1;
    main_menu_action();
    EXPECT_EQ(main_menu_web_note, 1);
    main_menu_buttons_draw();
    const std::vector<uint16_t> noted = snapshot();
    EXPECT_GT(differences(menu, noted, 160, 168, 480, 216), 1000) << "the note's panel and words";
    EXPECT_EQ(differences(menu, noted, 0, 0, width_, 168), 0) << "the buttons above stay as they were";
    buffer_->write_shot("main_menu_web_note");
    // A plain address is written on the note; any other is not.
    char saved[sizeof maker_web_address];
    std::memcpy(saved, maker_web_address, sizeof saved);
    std::snprintf(maker_web_address, sizeof maker_web_address, "%s", "file:///etc/passwd");
    main_menu_buttons_draw();
    EXPECT_GT(differences(noted, snapshot(), 160, 192, 480, 212), 20) << "no address";
    std::memcpy(maker_web_address, saved, sizeof saved);
    // The first button leaves the menu and the note with it.
    button_param1 = 0;
    main_menu_action();
    EXPECT_EQ(main_menu_web_note, 0);
}

namespace
{
// WCAG relative luminance of a 5-5-5 colour.
double luminance(uint16_t c)
{
    auto linear = [](int v) {
        const double s = v / 31.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c >> 10 & 31) + 0.7152 * linear(c >> 5 & 31) + 0.0722 * linear(c & 31);
}
double contrast(uint16_t a, uint16_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// The warnings' words (the warning font) were dark red on a red strip: on the continue menu "This feature is
// not available" could hardly be read.
TEST_F(CampaignPagesDraw, TheWarningsWordsReadOnTheirStrip)
{
    ribbon_strip_draw_step(100, 100, 100, 3, 1, 0);
    const uint16_t grounds[2] = {buffer_->at(124, 105), buffer_->at(124, 114)};
    // The font's ink: the colour most of the letter's pixels have, drawn on black.
    for (int32_t row = 290; row < 320; row++)
        std::fill(buffer_->pixels() + row * width_ + 290, buffer_->pixels() + row * width_ + 330, 0);
    text_draw("H", 300, 300, font_id(FONT_GROUP_NEUTRAL), 0);
    std::map<uint16_t, int32_t> counts;
    for (int32_t row = 290; row < 320; row++)
        for (int32_t col = 290; col < 330; col++)
            if (buffer_->at(col, row) != 0)
                counts[buffer_->at(col, row)]++;
    ASSERT_FALSE(counts.empty()) << "the warning font drew";
    const uint16_t ink = std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                             return a.second < b.second;
                         })->first;
    for (uint16_t ground : grounds) {
        SCOPED_TRACE(ground);
        EXPECT_GE(contrast(ink, ground), 4.5);
    }
}

} // namespace
