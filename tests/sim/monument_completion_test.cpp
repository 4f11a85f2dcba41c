// The daily announcement of finished monuments: one message a day, the first finished monument not yet
// announced, each with its phrase pair and its mark.
#include "monument/monument_models.h"
#include "records/building_types.h"
#include "records/city_message_record.h"
#include "sim/building_lifecycle.h"
#include "sim_state_fixture.h"

namespace
{

using MonumentCompletion = SimStateTest;

struct Posted {
    int32_t type;
    int32_t body;
    int32_t title;
    bool operator==(const Posted &) const = default;
};

std::vector<Posted> posted()
{
    std::vector<Posted> out;
    for (int32_t i = 0; i < city_message_count; i++) {
        const CityMessage &m = city_message_array[i];
        out.push_back({m.type, m.phrases.body_phrase, m.phrases.title_phrase});
    }
    return out;
}

TEST_F(MonumentCompletion, OneFinishedMonumentIsAnnouncedADayInIdOrder)
{
    Building &unfinished = place(3, BUILD_OBELISK5x5);
    unfinished.obelisk.progress = 99;
    Building &large = place(5, BUILD_OBELISK5x5);
    large.obelisk.progress = 100;
    place(7, BUILD_SPHINX);
    place(8, BUILD_SPHINX).prev_part = 7; // the sphinx's second half is not announced again
    city_current().sphinx_stage = 16;

    // The pair's first phrase, the "_congratulations_title" key, heads the message; it once stood as the body
    // under the congratulations as the title.
    monument_completion_check();
    EXPECT_EQ(posted(), (std::vector<Posted>{{146, 563, 562}}));
    EXPECT_EQ(large.house_entertainment, 1);
    EXPECT_EQ(unfinished.house_entertainment, 0);
    EXPECT_EQ(city_current().sphinx_completion_mark, 0) << "one message a day";

    monument_completion_check();
    EXPECT_EQ(posted().size(), 2u);
    EXPECT_EQ(posted().back(), (Posted{146, 561, 560}));
    EXPECT_EQ(city_current().sphinx_completion_mark, 1);

    monument_completion_check();
    EXPECT_EQ(posted().size(), 2u) << "every finished monument was announced once";
}

TEST_F(MonumentCompletion, UnfinishedSphinxWaitsForItsLastStage)
{
    place(7, BUILD_SPHINX);
    city_current().sphinx_stage = 15;
    monument_completion_check();
    EXPECT_EQ(city_message_count, 0);
    EXPECT_EQ(city_current().sphinx_completion_mark, 0);
}

// A finished pyramid is announced with the phrase pair of the mission's pyramid kind, once its last block
// is laid.
TEST_F(MonumentCompletion, APyramidIsAnnouncedWithThePhrasesOfItsKind)
{
    const int32_t kind_before = pyramid_kind;
    const struct {
        int32_t kind;
        int32_t title;
    } pyramids[] = {{1, 554}, {2, 556}, {3, 552}, {4, 550}, {5, 558}};
    for (const auto &c : pyramids) {
        SCOPED_TRACE(c.kind);
        clear_all();
        pyramid_kind = c.kind;
        Building &pyramid = place(10, BUILD_PYRAMID);
        pyramid.pyramid.blocks_remaining = 1;
        monument_completion_check();
        EXPECT_EQ(city_message_count, 0) << "a block still to lay";
        pyramid.pyramid.blocks_remaining = 0;
        monument_completion_check();
        EXPECT_EQ(posted(), (std::vector<Posted>{{146, c.title + 1, c.title}}));
        EXPECT_EQ(pyramid.house_entertainment, 1);
    }
    pyramid_kind = kind_before;
}

} // namespace
