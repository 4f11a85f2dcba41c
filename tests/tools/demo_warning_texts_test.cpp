// Every warning the city can raise and every tutorial hint has words of its own in the demo text file:
// a warning without them shows its bare "group.index" placeholder in the banner.
#include "core/text_files.h"
#include "gfx/font.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/settings_record.h"
#include "scenario/tutorial.h"
#include "screens/menu_bars.h"
#include "sim/city_coverage.h"
#include "sim/city_warning.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_text_files.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

struct IdRange {
    const char *source;
    int first;
    int last;
};

// Every warning id passed to the warning banner, by the code that raises it.
// clang-format off
const IdRange warning_ids[] = {
    {"construction refusals", 2, 4},     {"construction refusals", 20, 23}, {"construction refusals", 25, 25},
    {"construction refusals", 49, 50},   {"construction refusals", 52, 52}, {"construction refusals", 56, 56},
    {"construction refusals", 58, 58},   {"construction refusals", 60, 61}, {"construction refusals", 66, 66},
    {"construction refusals", 68, 68},   {"construction refusals", 73, 79}, {"construction refusals", 84, 86},
    {"construction refusals", 88, 91},   {"construction refusals", 190, 190},
    {"construction refusals", 206, 206}, {"construction refusals", 213, 215},
    {"bridge with a walker", 55, 55},    {"plots without road", 62, 62},    {"second ferry landing", 67, 67},
    {"not available", 13, 13},           {"feature unavailable", 48, 48},  {"commands on/off", 217, 218},
    {"display size", 57, 57},            {"cut off", 63, 64},              {"no building id", 65, 65},
    {"road access", 11, 11},             {"shrine road access", 207, 207}, {"workers", 17, 17},
    {"granary", 19, 19},                 {"entertainer schools", 44, 46},  {"fort", 42, 42},
    {"defence", 104, 104},               {"barracks", 43, 43},             {"tower", 41, 41},
    {"well", 38, 38},                    {"unemployment", 92, 92},         {"food stock", 93, 93},
    {"food", 94, 94},                    {"workshops", 27, 30},            {"workshops", 34, 37},
    {"workshops", 80, 81},               {"import pair", 31, 32},          {"meat farm, brick maker", 82, 83},
    {"brick maker", 145, 149},           {"finished goods", 137, 142},     {"finished goods", 191, 196},
    {"senet and mortuary raw imports", 168, 169}, {"senet and mortuary raw imports", 174, 175},
    {"school reeds", 170, 171},          {"carpenter", 143, 144},          {"sandstone", 164, 165},
    {"pyramid", 150, 163},               {"venue schools", 208, 210},
    {"migration", 216, 216},             {"migration", 122, 123},          {"migration reasons", 124, 136},
    {"sentiment and complaints", 105, 121},                                {"health", 95, 101},
    {"robberies", 102, 103},             {"robberies", 197, 198},          {"robberies", 203, 203},
    {"fires", 199, 202},                 {"harvest", 204, 205},            {"low morale", 51, 51},
    {"unreachable", 211, 211},           {"saved", 212, 212},
};
// clang-format on

class DemoWarningTexts : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_EQ(demo_text_files_write("."), 0);
        ASSERT_EQ(text_files_load("Mervask_Text.eng", "Mervask_MM.eng"), 1);
    }

    void TearDown() override
    {
        text_files_free();
        TempFolderTest::TearDown();
    }

    static void expect_worded(int group, int n)
    {
        const std::string text = text_get(group, n);
        EXPECT_FALSE(text.empty()) << "text " << group << "/" << n;
        EXPECT_NE(text, demo_text_placeholder(group, n)) << "text " << group << "/" << n;
    }
};

TEST_F(DemoWarningTexts, EveryRaisedWarningHasWords)
{
    for (const IdRange &r : warning_ids)
        for (int id = r.first; id <= r.last; id++) {
            SCOPED_TRACE(std::string(r.source) + ": warning " + std::to_string(id));
            expect_worded(CITY_WARNING_TEXT_GROUP, id - 2);
        }
    // Warning 1 names the view orientation.
    for (int orientation = 0; orientation < 8; orientation += 2) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        expect_worded(CITY_WARNING_ORIENTATION_GROUP, orientation);
    }
}

TEST_F(DemoWarningTexts, EveryTutorialHintHasWords)
{
    for (int n = 17; n <= 28; n++)
        expect_worded(TUTORIAL_HINT_GROUP, n);
}

// A mission's own hint, the one its rules give while none of the later stages is open, stays for the whole
// mission whatever the player builds, so its words advise rather than set a task the player can finish: the
// second mission's hint asked for farms, a granary and a bazaar, and stayed while they stood; the first
// mission's, "Houses want a road beside them and a well close by", stood all mission in its red strip like
// a warning. They read as tips.
TEST_F(DemoWarningTexts, AMissionsStandingHintSetsNoTask)
{
    settings_record = SettingsRecord{};
    std::memset(tutorial_flags, 0, sizeof tutorial_flags);
    std::fill(std::begin(building_working_by_type), std::end(building_working_by_type), 1);
    for (int8_t mission : {0, 1, 2}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        settings_record.campaign_mission = mission;
        ASSERT_TRUE(tutorial_hint_text());
        const std::string hint = text_current_pointer;
        EXPECT_EQ(hint.find("build"), std::string::npos) << hint;
        EXPECT_EQ(hint.find("Build"), std::string::npos) << hint;
        EXPECT_EQ(hint.rfind("Tip: ", 0), 0u) << hint;
    }
    std::fill(std::begin(building_working_by_type), std::end(building_working_by_type), 0);
    settings_record = SettingsRecord{};
}

// The harvest warnings come before the flood when the coming harvest is more than the free room of all
// granaries, so also while none stands, as in the first months of the first mission, when none can be
// built yet: "The harvest is more than the granaries can take" spoke of granaries that were not there.
// They speak of the room, which is short in both cases.
TEST_F(DemoWarningTexts, TheHarvestWarningsHoldWhileNoGranaryStands)
{
    for (int id : {204, 205}) {
        const std::string text = text_get(CITY_WARNING_TEXT_GROUP, id - 2);
        EXPECT_NE(text.find("granary room"), std::string::npos) << text;
        EXPECT_EQ(text.find("the granaries"), std::string::npos) << text;
    }
}

// A venue placed with no school of its performers at all raises two warnings, the one for the missing
// working school and the one for no school in the city: a booth showed "Jugglers need a juggling school"
// above "Entertainers need a juggling school". The second says that the city has none.
TEST_F(DemoWarningTexts, AVenuesTwoSchoolWarningsSayDifferentThings)
{
    const struct {
        int working; // no working school of the venue's own performers
        int none;    // no such school in the city at all
        const char *school;
    } pairs[] = {{44, 208, "juggling school"}, {45, 209, "conservatory"}, {46, 210, "dance school"}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.school);
        const std::string working = text_get(CITY_WARNING_TEXT_GROUP, p.working - 2);
        const std::string none = text_get(CITY_WARNING_TEXT_GROUP, p.none - 2);
        EXPECT_NE(working.find(p.school), std::string::npos) << working;
        EXPECT_NE(none.find(std::string("no ") + p.school), std::string::npos) << none;
        EXPECT_EQ(working.find(std::string("no ") + p.school), std::string::npos) << working;
    }
}

// A well is refused on land with no water under it ("This ground cannot take this building"), and such
// land is plain land to the terrain page as much as land with ground water is: its words said "Open land,
// ready to build on." where the well had just been refused. They say what the well needs.
TEST_F(DemoWarningTexts, ThePlainLandPageNamesWhatAWellNeeds)
{
    constexpr int TERRAIN_GROUP = 70, DESCRIPTIONS = 35, PLAIN_LAND = 10;
    const std::string text = text_get(TERRAIN_GROUP, DESCRIPTIONS + PLAIN_LAND);
    EXPECT_EQ(text.find("ready to build"), std::string::npos) << text;
    EXPECT_NE(text.find("well"), std::string::npos) << text;
    EXPECT_NE(text.find("water overlay"), std::string::npos) << text;
}

// Warning 76 refuses, on ground with no water under it, the buildings that need it there: wells, water
// supplies, mansions and palaces. Its words, "This ground cannot take this building", gave no reason, and a
// player on the dry hills of the second mission saw every well refused on sand without knowing why. They
// name the water under the ground, which all of them need, and where to see it.
TEST_F(DemoWarningTexts, TheGroundWaterRefusalNamesTheWaterUnderTheGround)
{
    const std::string text = text_get(CITY_WARNING_TEXT_GROUP, 76 - 2);
    EXPECT_NE(text.find("water under the ground"), std::string::npos) << text;
    EXPECT_NE(text.find("water overlay"), std::string::npos) << text;
}

// The information pages' lines that read one fixed entry each: a page showed "154.13 0 units" on the
// hunting lodge and "41.0" above the rubble of no known building (type 0, as a map's first rubble).
TEST_F(DemoWarningTexts, EveryFixedLineOfTheProductionAndRubblePagesHasWords)
{
    const struct {
        const char *line;
        int group;
        int n;
    } lines[] = {
        {"reed gatherer's stock", 116, 2},  {"meat farm's straw", 23, 9},
        {"hunting lodge's stock", 154, 13}, {"brick maker's clay", 180, 13},
        {"brick maker's straw", 180, 14},   {"rubble of building type 0", 41, 0},
    };
    for (const auto &l : lines) {
        SCOPED_TRACE(l.line);
        expect_worded(l.group, l.n);
    }
}

// The Help menu's message entry names the state the message toggle is in. Set, the city keeps every
// message in the list and opens none over the city; clear, it opens the messages it marks as important.
// Text 7, which the entry shows while the toggle is set, read "Messages: always shown".
TEST_F(DemoWarningTexts, TheHelpMenusMessageEntryNamesWhatTheCityDoesWithItsMessages)
{
    const MenuItem *entry = nullptr;
    for (const MenuItem &item : game_menu_help)
        if (item.handler == message_flash_toggle)
            entry = &item;
    ASSERT_NE(entry, nullptr);
    for (const int32_t toggle : {1, 0}) {
        SCOPED_TRACE(toggle ? "set" : "clear");
        settings_record = SettingsRecord{};
        settings_record.message_flash_always = toggle;
        menu_bar_texts_sync();
        const std::string text = text_get(MENU_GROUP_HELP, entry->text_number);
        EXPECT_EQ(text.find("list only") != std::string::npos, toggle == 1) << text;
        EXPECT_EQ(text.find("open") != std::string::npos, toggle == 0) << text;
        EXPECT_EQ(text.find("always"), std::string::npos) << text;
    }
    settings_record = SettingsRecord{};
    menu_bar_texts_sync();
}

// A farm on the flood plain is harvested once a year just before the flood (while the river rises, before
// it covers the plain), and its page names the flood's month after the harvest line. The line read "After
// the flood, the harvest comes in", against the farms' help page and the rule the farms follow.
TEST_F(DemoWarningTexts, TheFloodPlainFarmsHarvestLineSaysTheHarvestComesBeforeTheFlood)
{
    const std::string text = text_get(177, 2);
    EXPECT_NE(text.find("before the flood"), std::string::npos) << text;
    EXPECT_EQ(text.find("fter the flood"), std::string::npos) << text;
}

// The harvest estimate counts every food farm on the flood plain at 800 or more, the most one harvest gives,
// and warning 204 comes once that exceeds the granaries' free room by 50: three full farms beside a
// granary holding 800 of its 3,200 raised "Too little granary room for the coming harvest", though all
// 2,400 of their harvest would fit. The words say the room is short or has nothing to spare.
TEST_F(DemoWarningTexts, TheHarvestWarningAlsoHoldsWhenTheRoomJustHoldsTheHarvest)
{
    const std::string text = text_get(CITY_WARNING_TEXT_GROUP, 204 - 2);
    EXPECT_NE(text.find("to spare"), std::string::npos) << text;
    EXPECT_EQ(text.find("oo little"), std::string::npos) << text;
}

// Newcomers are turned away on a day when no house with room is free of an immigrant already on the way;
// the room the population page counts includes the places those immigrants will take. "There is no room
// in the houses for more newcomers" stood under "Room in the houses for 34 more people". The turned-away
// lines of the population page and the chief advisor name both causes.
TEST_F(DemoWarningTexts, TheTurnedAwayLinesAgreeWithTheRoomLeftForThoseOnTheirWay)
{
    const struct {
        int group, n;
    } lines[] = {{55, 20}, {61, 45}, {61, 52}, {61, 60}, {61, 69}};
    for (const auto &l : lines) {
        const std::string text = text_get(l.group, l.n);
        SCOPED_TRACE(std::to_string(l.group) + "/" + std::to_string(l.n) + ": " + text);
        EXPECT_EQ(text.find("no room"), std::string::npos);
        EXPECT_NE(text.find(" full"), std::string::npos);
    }
}

// A god's mood follows a target bounded by the city's size (a town of fewer than 400 keeps its gods at
// 50, "Calm") and lowered by the months the god waited for its festival while the gods were awake, which
// the page's column counts; the city's own count below runs from the mission's start. The festival advice
// read "the gods are displeased" beside gods shown "Calm", and the column's "Months since festival" stood
// at 78 above "143 months since the last festival". The advice says what a festival would do; the column
// and the line say whose wait they count.
TEST_F(DemoWarningTexts, TheReligionPagesFestivalWordsAgreeWithTheGodsMoods)
{
    for (int n = 0; n <= 9; n++) {
        const std::string advice = text_get(295, n);
        SCOPED_TRACE(advice);
        for (const char *mood : {"displeased", "impatient", "angry"})
            EXPECT_EQ(advice.find(mood), std::string::npos) << mood;
    }
    EXPECT_STREQ(text_get(59, 8), "without");
    EXPECT_NE(std::string(text_get(58, 15)).find("city's last festival"), std::string::npos)
        << text_get(58, 15);
}

class DemoHintStrip : public WidgetDemoTest
{
};

// A hint is drawn centred in its 460-pixel strip, between two ornaments 30 pixels wide at its ends: its
// words fit between them in the warnings' font.
TEST_F(DemoHintStrip, EveryTutorialHintFitsBetweenTheStripsOrnaments)
{
    for (int n = 17; n <= 28; n++) {
        const char *hint = text_get(TUTORIAL_HINT_GROUP, n);
        EXPECT_LE(text_width(hint, font_id(FONT_GROUP_NEUTRAL)), 460 - 2 * 30) << hint;
    }
}

} // namespace
