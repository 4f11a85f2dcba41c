// Demo "campaign.txt": the demo tree's six maps as a small campaign.
//
// The first period runs Reed Marsh, then Flint Hills, whose choice screen offers Palm Oasis (path 1) or
// Red Cliffs (path 2); both paths merge into Delta Crossing (path 3), the period's last mission. The second
// period holds Granite Quarry alone. Briefings are messages 200 + mission number, result texts 10 + it.
#include "tools/demo_campaign.h"

#include "tools/demo_writer.h"

#include <iterator>

namespace
{

// clang-format off
constexpr const char *demo_campaign_lines[] = {
    "; Demo campaign: mission names first, then the links of each period.",
    "[MISSION_NAMES]",
    "Reed Marsh",
    "Flint Hills",
    "Palm Oasis",
    "Red Cliffs",
    "Delta Crossing",
    "Granite Quarry",
    "",
    "[PREDYNASTIC_PERIOD]",
    "mission, 0, 200, 10",
    "mission, 1, 201, 11",
    "choicescreen, 2, 50",
    "choice, 1, 120, 200, 51",
    "choice, 2, 400, 260, 52",
    "mission, 2, 202, 12, 1",
    "mission, 3, 203, 13, 2",
    "mission, 4, 204, 14, 3, merge, 1, merge, 2",
    "",
    "[ARCHAIC_PERIOD]",
    "mission, 5, 205, 15",
};
// clang-format on

} // namespace

std::string demo_campaign_text()
{
    std::string text;
    for (const char *line : demo_campaign_lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

int demo_campaign_mission_count()
{
    int count = 0;
    bool names = false;
    for (const char *line : demo_campaign_lines) {
        if (line[0] == '[')
            names = std::string(line) == "[MISSION_NAMES]";
        else if (names && line[0] && line[0] != ';')
            count++;
    }
    return count;
}

int32_t demo_campaign_population_goal(int32_t mission)
{
    // Palm Oasis lies far from the road's entry, beside a narrow band of green ground; Red Cliffs and Delta
    // Crossing lie on green land as small as the marsh's.
    constexpr int32_t goals[] = {0, 0, 550, 700, 800, 0};
    return mission >= 0 && mission < static_cast<int32_t>(std::size(goals)) ? goals[mission] : 0;
}

int demo_campaign_write(const std::string &root)
{
    std::string text = demo_campaign_text();
    return demo_write_file(root, "campaign.txt", text.data(), text.size()) ? 0 : 1;
}

namespace
{
DemoWriterRegistration reg("campaign", 50, demo_campaign_write);
} // namespace
