// The demo message file's words where they depend on when the game posts a message.
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission_start.h"
#include "scenario/tutorial.h"
#include "tools/demo_events.h"
#include "tools/demo_text_files.h"
#include "tools/demo_texts_flow.h"
#include "tools/demo_texts_messages.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <iterator>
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

// The construction ghost is green where the ground takes the building; placement never asks for a road,
// and the advice after it warns when no road runs along a side of the new building (a road at a corner does
// not count). A farm and a temple placed on green ghosts then said "This building has no road access". The
// building help says what the green means and what a building needs besides.
TEST(DemoMessageWords, TheBuildingHelpSaysTheGreenGhostDoesNotLookForRoads)
{
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    demo_messages_words(messages);
    const std::string &help = messages[110].body;
    EXPECT_NE(help.find("does not look for roads"), std::string::npos) << help;
    EXPECT_NE(help.find("corner does not count"), std::string::npos) << help;
    const int32_t no_road_warning = 11, warning_group = 19;
    const std::string warning = demo_text_groups()[warning_group][no_road_warning - 2];
    EXPECT_NE(warning.find("along a side"), std::string::npos) << warning;
}

// An engineer lowers the damage of what stands within two tiles of the tiles it walks, and a post sends
// engineers only while it has workers; a collapse pops up at most once a year, the rest go to the list.
// A gold mine, a granary and a bazaar fell with a post nearby in a town short of workers, and a mine's
// fall showed only as a line in the list. The collapse words say what keeps a post's engineers at work and
// where later collapses are told.
TEST(DemoMessageWords, TheCollapseWordsSayWhatAnEngineersPostNeeds)
{
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    demo_messages_words(messages);
    const int32_t collapse = 112, engineers_post = 81, workers_short = 136, lesson = 253;
    for (int32_t id : {collapse, engineers_post}) {
        SCOPED_TRACE(id);
        const std::string &body = messages[static_cast<size_t>(id)].body;
        EXPECT_NE(body.find("workers"), std::string::npos) << body;
        EXPECT_NE(body.find("within two tiles"), std::string::npos) << body;
    }
    EXPECT_NE(messages[workers_short].body.find("engineer's posts"), std::string::npos)
        << messages[workers_short].body;
    EXPECT_NE(messages[lesson].body.find("listed in the messages"), std::string::npos)
        << messages[lesson].body;
}

// The words a player of the first two missions meets name only the advisors those missions open: the
// messages any mission posts (not the help pages, which describe every advisor), the mission's own
// briefing and lessons, the warnings, the tips and the information window's employment lines. "Workers are
// short" sent the player to the labour advisor, and a building's page said "see the labour advisor", while
// the advisor's button said "Not available here".
TEST(DemoMessageWords, TheFirstMissionsNameOnlyTheAdvisorsTheyOpen)
{
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    demo_messages_flow(messages);
    demo_messages_words(messages);
    const std::vector<std::vector<std::string>> groups = demo_text_groups();
    const struct {
        int32_t advisor;
        const char *name;
    } advisors[] = {{1, "labour advisor"},    {2, "military advisor"},  {4, "kingdom advisor"},
                    {5, "ratings advisor"},   {6, "trade advisor"},     {7, "population advisor"},
                    {8, "health advisor"},    {9, "education advisor"}, {10, "entertainment advisor"},
                    {11, "religion advisor"}, {12, "finance advisor"},  {13, "chief advisor"},
                    {14, "monuments advisor"}};
    const SettingsRecord kept = settings_record;
    for (int32_t mission : {0, 1}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        // The advisors the mission opens by its end: its start's, then every lesson of its own.
        settings_record = SettingsRecord{};
        settings_record.campaign_mission = static_cast<int8_t>(mission);
        mission_unlocks_apply(mission, false);
        std::vector<int32_t> lessons;
        for (int32_t row = 0; row < MISSION_UNLOCK_ROWS; row++)
            if (mission_unlock_table[row].mission == mission) {
                tutorial_flags[row] = 1;
                lessons.push_back(mission_unlock_table[row].message);
            }
        advisor_availability_update();

        std::vector<std::pair<std::string, std::string>> words;
        for (size_t id = 0; id < messages.size(); id++) {
            const DemoMessage &m = messages[id];
            const bool posted = m.layout.kind == 2 && m.layout.category != 4 && (id < 200 || id > 205);
            const bool own =
                id == static_cast<size_t>(200 + mission) ||
                std::find(lessons.begin(), lessons.end(), static_cast<int32_t>(id)) != lessons.end();
            if (posted || own)
                words.push_back({"message " + std::to_string(id), m.title + " " + m.body});
        }
        for (const int32_t group : {19, 62, 69})
            for (size_t n = 0; n < groups[static_cast<size_t>(group)].size(); n++)
                words.push_back({"text " + std::to_string(group) + "/" + std::to_string(n),
                                 groups[static_cast<size_t>(group)][n]});
        for (auto &[where, text] : words) {
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            for (const auto &a : advisors)
                EXPECT_TRUE(advisor_available_flags[a.advisor] || text.find(a.name) == std::string::npos)
                    << where << " names the " << a.name << ": " << text;
        }
    }
    settings_record = kept;
    mission_unlocks_apply(0, false);
}

} // namespace
