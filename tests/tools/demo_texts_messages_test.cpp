// The demo message file's words where they depend on when the game posts a message.
#include "tools/demo_events.h"
#include "tools/demo_texts_flow.h"
#include "tools/demo_texts_messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The flood's forecast is posted in the weeks after a flood, at the quality the next one is heading for:
// it spoke of "this year's flood", the one the player had just seen.
TEST(DemoMessageWords, TheFloodsForecastSpeaksOfTheNextFlood)
{
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    demo_messages_events(messages);
    demo_messages_words(messages);
    for (int32_t id = 342; id <= 349; id++) {
        SCOPED_TRACE(id);
        const DemoMessage &m = messages[static_cast<size_t>(id)];
        const std::string words = m.title + " " + m.body;
        EXPECT_EQ(words.find("this year"), std::string::npos) << words;
        EXPECT_EQ(words.find("This year"), std::string::npos) << words;
        EXPECT_NE(m.body.find("next flood"), std::string::npos) << m.body;
    }
}

// Newcomers move into any plot on a road that leads to the city's entry, watered or not; water is what
// lets their house grow. The first mission's briefing said "settlers come as soon as there is water"
// while its welcome lesson said they settle even without it: both say what the town does.
TEST(DemoMessageWords, TheFirstMissionsBriefingAndWelcomeAgreeThatSettlersComeWithoutWater)
{
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    demo_messages_flow(messages);
    demo_messages_words(messages);
    const int32_t briefing = 200, welcome = 249;
    for (int32_t id : {briefing, welcome}) {
        SCOPED_TRACE(id);
        const std::string &body = messages[static_cast<size_t>(id)].body;
        EXPECT_NE(body.find("even without water"), std::string::npos) << body;
        EXPECT_NE(body.find("grows only once water reaches it"), std::string::npos) << body;
        EXPECT_EQ(body.find("as soon as there is water"), std::string::npos) << body;
    }
}

} // namespace
