// The campaign's pages as the demo tree draws them: the choice map shows its map, its title and the chosen
// path's words over its own backdrop; the briefing's button row shows the OK button and nothing else.
#include "app/screen_dispatch.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_flow.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/screens/screen_run.h"

#include <gtest/gtest.h>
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

} // namespace
