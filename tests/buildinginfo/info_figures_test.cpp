// The walker details: the next-phrase button, shown for the talking walkers while some other concern than
// the one they speak of still weighs 2 or more; the words the details show on the demo data.
#include "audio/speech.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_pages.h"
#include "figure/figure_action.h"
#include "gfx/text_lookup.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/walker_city.h"

#include <algorithm>
#include <string>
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

// A text file entry's placeholder ("group.number"), whichever entry it names.
bool is_placeholder(const std::string &text)
{
    const size_t dot = text.find('.');
    const auto digits = [&](size_t from, size_t to) {
        return to > from && std::all_of(text.begin() + static_cast<ptrdiff_t>(from),
                                        text.begin() + static_cast<ptrdiff_t>(to),
                                        [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    return dot != std::string::npos && digits(0, dot) && digits(dot + 1, text.size());
}

// The demo data gave no words to the kinds of walker (text group 64), their names (groups 254..290), their
// sayings (groups 202..252) or the figure details' own words (group 129): the window showed "64.1",
// "254.11" and "202.0" where words belong; and the jumping fish, the standard and the showman, whose name
// is the empty text 0 of group 0, were named "0.1", the entry after it.
class WalkerDetailsWorded : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        walker_city_reset(MAP_CLASS_56);
    }
    void TearDown() override
    {
        building_info = {};
        WidgetDemoTest::TearDown();
    }
};

TEST_F(WalkerDetailsWorded, EveryListedWalkerShowsWordsNotPlaceholders)
{
    const int32_t home = building_create(CITY_PLAYER, BUILD_BREWERY, 20, 20, 1, 0);
    const int32_t destination = building_create(CITY_PLAYER, BUILD_WAREHOUSE, 30, 20, 1, 0);
    ASSERT_GT(home, 0);
    ASSERT_GT(destination, 0);
    building_info.x = 100;
    building_info.y = 40;
    building_info.width_tiles = BUILDING_INFO_WIDTH_TILES;
    building_info.height_tiles = 22;
    std::vector<std::string> shown;
    for (int32_t type = 1; type < FIG_TYPE_COUNT; type++) {
        // The kinds the window never lists: the collection at opening skips them.
        static const int32_t unlisted[] = {6, 36, 37, 59, 60, 61, 62, 63, 65, 71, 72, 74};
        if (std::find(std::begin(unlisted), std::end(unlisted), type) != std::end(unlisted))
            continue;
        // Enough walkers of the kind to take every name of the longest name group, each saying in turn
        // every phrase its speech group holds.
        for (int32_t k = 0; k < 128; k++) {
            const int32_t id = figure_create(CITY_PLAYER, type, 10, 10, 0);
            ASSERT_GT(id, 0);
            Figure &f = *figure_get(id);
            f.home_building = static_cast<int16_t>(home);
            f.destination_building = static_cast<int16_t>(destination);
            f.resource = 15;
            f.load_amount = 100;
            f.phrase_number = static_cast<int8_t>(k % VOICE_ROW_ENTRIES);
            building_info.figure_ids[0] = id;
            building_info.figure_count = 1;
            building_info.selected_figure = 0;
            std::vector<FigureDetailItem> items(FIGURE_DETAIL_ITEMS);
            items.resize(static_cast<size_t>(figure_details_plan(id, items.data(), FIGURE_DETAIL_ITEMS)));
            for (const FigureDetailItem &it : items) {
                if (it.kind != DETAIL_TEXT && it.kind != DETAIL_WRAPPED)
                    continue;
                // Any entry's placeholder: the lookup passes an empty entry over for the next one.
                const std::string text = text_get(it.a, it.b);
                if (is_placeholder(text))
                    shown.push_back("type " + std::to_string(type) + ": " + text);
            }
            figure_delete(id);
        }
    }
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
}

} // namespace
