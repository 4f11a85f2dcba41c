// The walker details' next-phrase button: shown for the talking walkers while some other concern than the
// one they speak of still weighs 2 or more.
#include "audio/speech.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_pages.h"
#include "records/figure.h"
#include "tests/gfx/widget_demo_fixture.h"

#include <algorithm>
#include <vector>

namespace
{

class NextPhraseButton : public WidgetDemoTest
{
  protected:
    void TearDown() override
    {
        figure_array[FIGURE] = Figure{};
        building_info = {};
        std::fill(std::begin(speech_relevance), std::end(speech_relevance), 0);
        speech_category = -1;
        WidgetDemoTest::TearDown();
    }
    static constexpr int32_t FIGURE = 5;
};

TEST_F(NextPhraseButton, ShowsWhileAnotherConcernWeighsTwoOrMore)
{
    const struct {
        uint8_t type;
        int32_t category;
        std::vector<uint8_t> relevance;
        bool shown;
    } cases[] = {
        {15, 0, {8, 2, 1, 1, 1, 1, 1, 1}, true},  // another concern at 2
        {15, 0, {8, 1, 1, 1, 1, 1, 1, 1}, false}, // the others weigh 1: no concern
        {15, 1, {1, 6, 1, 1, 1, 1, 1, 1}, false}, // only the concern spoken of
        {2, 0, {8, 6, 6, 1, 1, 1, 1, 1}, false},  // a walker that does not talk of concerns
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << ", category " << c.category);
        buffer_ = std::make_unique<TestBackBuffer>(width_, height_);
        display_state.pixels = buffer_->pixels();
        Figure &f = figure_array[FIGURE];
        f = Figure{};
        f.state = FIGURE_STATE_ALIVE;
        f.type = c.type;
        building_info = {};
        building_info.figure_ids[0] = FIGURE;
        building_info.figure_count = 1;
        building_info.selected_figure = 0;
        building_info.x = 100;
        building_info.y = 40;
        speech_category = c.category;
        std::copy(c.relevance.begin(), c.relevance.end(), speech_relevance);
        figure_next_phrase_draw();
        bool drawn = false;
        for (int32_t y = 40 + 195; y < 40 + 220; y++)
            for (int32_t x = 100 + 285; x < 100 + 435; x++)
                drawn = drawn || buffer_->changed(x, y);
        EXPECT_EQ(drawn, c.shown);
    }
}

} // namespace
