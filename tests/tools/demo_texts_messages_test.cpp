// The demo message file's words where they depend on when the game posts a message.
#include "tools/demo_events.h"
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

} // namespace
