// The campaign file parser against the demo campaign and a table of broken files, the link-graph queries,
// and the profile file with its repair pass.
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_campaign.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Feeds campaign texts to the parser and checks the record it fills, the reasons it logs and the
// queries that walk the links. The fixture's tests go through load(), which puts the text into a
// file of the temporary folder and parses it into one static record, so a test must load before it
// looks at that record. The profile tests take the loaded record further, as a raw byte image that
// is written, damaged or cut and then read back. The closing tests call the trims and the append
// function directly, with no file involved.
constexpr const char *NAMES = "[MISSION_NAMES]\nFirst\nSecond\nThird\n";

class CampaignFileTest : public TempFolderTest
{
  protected:
    // Writes the text as "campaign.txt" and parses it into record.
    bool load(const std::string &text)
    {
        put("campaign.txt", text);
        return campaign_load(record, "campaign.txt");
    }
    // Gives an empty string while no status.txt exists, so a test can search the log even when
    // nothing has been logged.
    std::string log_text() const
    {
        return exists("status.txt") ? read("status.txt") : std::string();
    }

    static CampaignRecord record;
};
CampaignRecord CampaignFileTest::record;

TEST_F(CampaignFileTest, DemoCampaignLoadsWithItsGraph)
{
    ASSERT_TRUE(load(demo_campaign_text()));
    EXPECT_EQ(log_text().find("ERR"), std::string::npos) << log_text();
    ASSERT_EQ(record.name_count, 6);
    EXPECT_STREQ(record.mission_names[0], "Reed Marsh");
    EXPECT_STREQ(campaign_mission_name(record, 5), "Granite Quarry");
    // Six names have the indices 0 to 5; index 6 is the first one past them and yields an empty
    // text.
    EXPECT_STREQ(campaign_mission_name(record, 6), "");
    ASSERT_EQ(record.link_count, 6);

    const CampaignLink &choice_link = record.links[1];
    EXPECT_EQ(choice_link.mission, 1);
    EXPECT_EQ(choice_link.choice_background, 2);
    EXPECT_EQ(choice_link.choice_text, 50);
    ASSERT_EQ(choice_link.choice_count, 2);
    EXPECT_EQ(choice_link.choices[1].path, 2);
    EXPECT_EQ(choice_link.choices[1].x, 400);
    EXPECT_EQ(choice_link.choices[1].y, 260);
    EXPECT_EQ(choice_link.choices[1].text_id, 52);
    const CampaignLink &merge_link = record.links[4];
    EXPECT_EQ(merge_link.path, 3);
    ASSERT_EQ(merge_link.merge_count, 2);
    EXPECT_EQ(merge_link.merges[0], 1);
    EXPECT_EQ(merge_link.merges[1], 2);
    EXPECT_EQ(record.links[5].period, 1);
    EXPECT_EQ(record.links[5].intro_id, 205);
    EXPECT_EQ(record.links[5].transition_text, 15);

    // Both choices lead through their own mission into the merged one, which ends the period.
    EXPECT_EQ(campaign_link_find_next(record, 0, -1, 0), 0);
    // The arguments after the record are the period, the index of the link just finished (-1 at
    // the start of a period) and the index of the chosen path among that link's choices.
    EXPECT_EQ(campaign_link_find_next(record, 0, 0, 0), 1);
    EXPECT_EQ(campaign_link_find_next(record, 0, 1, 0), 2);
    // Choice 1 of link 1 carries path 2, which leads to link 3; choice 0 leads to link 2 above.
    EXPECT_EQ(campaign_link_find_next(record, 0, 1, 1), 3);
    EXPECT_EQ(campaign_link_find_next(record, 0, 2, 0), 4);
    // Links 2 and 3 both arrive at link 4: its own path is 3, but it lists paths 1 and 2 as
    // merges.
    EXPECT_EQ(campaign_link_find_next(record, 0, 3, 0), 4);
    // Link 5 follows in the array but belongs to period 1, so period 0 ends here with -1.
    EXPECT_EQ(campaign_link_find_next(record, 0, 4, 0), -1);
    EXPECT_EQ(campaign_link_find_next(record, 1, -1, 0), 5);
    // Index 6 equals link_count, and in the next line choice 2 equals choice_count; both lie just
    // past the end and must give -1.
    EXPECT_EQ(campaign_link_find_next(record, 0, 6, 0), -1);
    EXPECT_EQ(campaign_link_find_next(record, 0, 1, 2), -1);
    EXPECT_EQ(campaign_link_find_by_mission(record, 4), 4);
    EXPECT_EQ(campaign_link_find_by_mission(record, 9), -1);
}

TEST_F(CampaignFileTest, ProgressQueriesOnTheDemoCampaign)
{
    ASSERT_TRUE(load(demo_campaign_text()));
    EXPECT_FALSE(campaign_any_mission_won(record));
    EXPECT_FALSE(campaign_any_period_completed(record));
    record.links[2].won = 1; // a won link with a next link does not complete the period
    EXPECT_TRUE(campaign_any_mission_won(record));
    EXPECT_FALSE(campaign_period_completed(record, 0));
    // Link 4 has no next link in period 0, so winning it completes the period, although links 0, 1
    // and 3 are still not won.
    record.links[4].won = 1;
    EXPECT_TRUE(campaign_period_completed(record, 0));
    EXPECT_FALSE(campaign_period_completed(record, 1));
    EXPECT_TRUE(campaign_any_period_completed(record));
    campaign_mark_all_won(record);
    EXPECT_TRUE(campaign_period_completed(record, 1));
    // The five periods are numbered 0 to 4.
    EXPECT_TRUE(campaign_period_valid(4));
    EXPECT_FALSE(campaign_period_valid(5));
    EXPECT_FALSE(campaign_period_valid(-1));

    // The previous link in the session is read from the live record and may be anything.
    CampaignRecord saved = campaign_record;
    // The query below takes no arguments and reads two process-wide records, so both values are
    // saved here and put back at the end of the test.
    int8_t saved_previous = settings_record.campaign_previous_link;
    campaign_record = record;
    // Link 1 offers two choices and link 0 none. The other values are no links of this campaign:
    // -1, 6 (equal to link_count) and 120, which lies beyond the 100 links a record can hold.
    const std::pair<int8_t, bool> previous_cases[] = {
        {1, true}, {0, false}, {-1, false}, {6, false}, {120, false}};
    for (auto [previous, expected] : previous_cases) {
        SCOPED_TRACE(previous);
        settings_record.campaign_previous_link = previous;
        EXPECT_EQ(campaign_previous_link_has_choices(), expected);
    }
    settings_record.campaign_previous_link = saved_previous;
    campaign_record = saved;
}

TEST_F(CampaignFileTest, BlanksAndCapitalsReadLikeTheCompactForm)
{
    ASSERT_TRUE(
        load(std::string(NAMES) + "[predynastic_period]\n  MISSION , 2 =\t-7 , 30 , 4 , MERGE , 9\n"));
    // A copy is needed because the next load overwrites the shared record.
    CampaignLink spaced = record.links[0];
    ASSERT_TRUE(load(std::string(NAMES) + "[PREDYNASTIC_PERIOD]\nmission,2,-7,30,4,merge,9\n"));
    // Comparing whole links also covers the fields that the line does not set. The spaced text has
    // an equals sign where the compact one has a comma, so both must separate values.
    EXPECT_EQ(std::memcmp(&spaced, &record.links[0], sizeof spaced), 0);
    EXPECT_EQ(record.links[0].mission, 2);
    EXPECT_EQ(record.links[0].intro_id, -7);
    EXPECT_EQ(record.links[0].path, 4);
    EXPECT_EQ(record.links[0].merge_count, 1);
    EXPECT_EQ(record.links[0].merges[0], 9);
}

TEST_F(CampaignFileTest, MissionNameLengths)
{
    // 49 characters is the longest name accepted; the blank at index 10 shows that blanks inside a
    // name survive.
    std::string name49(49, 'n');
    name49[10] = ' ';
    ASSERT_TRUE(load("[MISSION_NAMES]\nX\n  Lead blank kept  \t\r\n" + name49 + "\n"));
    // Three lines follow the header but two names result: the one-letter line X adds none, while
    // the two-letter Ab further down does. Blanks at the start of a name stay; blanks, tabs and
    // the carriage return at its end go.
    ASSERT_EQ(record.name_count, 2);
    EXPECT_STREQ(record.mission_names[0], "  Lead blank kept");
    EXPECT_EQ(record.mission_names[1], name49);

    // One character more than the limit fails the load, and the name read before it stays in the
    // record.
    EXPECT_FALSE(load("[MISSION_NAMES]\nAb\n" + std::string(50, 'n') + "\n"));
    EXPECT_EQ(record.name_count, 1);
    EXPECT_NE(log_text().find("line 3: " + std::string(10, 'n')), std::string::npos) << log_text();
    EXPECT_NE(log_text().find("mission name too long"), std::string::npos) << log_text();
}

TEST_F(CampaignFileTest, ChoiceScreenLinks)
{
    // A choice screen before a mission line is a link of its own; the mission line after it starts the next.
    ASSERT_TRUE(load(std::string(NAMES) +
                     "[OLD_KINGDOM]\nchoicescreen,4,60\nchoice,1,10,20,7\nchoice,2,30,40,8\n"
                     "mission,0,200,10\n"));
    ASSERT_EQ(record.link_count, 2);
    // The section header sets the period of the links under it; the Old Kingdom is period 2.
    EXPECT_EQ(record.links[0].period, 2);
    EXPECT_EQ(record.links[0].mission, CAMPAIGN_CHOICE_SCREEN_MISSION);
    EXPECT_EQ(record.links[0].choice_count, 2);
    EXPECT_EQ(record.links[1].mission, 0);
    // The two choices stay with the choice screen's link and do not carry over to the mission
    // after it.
    EXPECT_EQ(record.links[1].choice_count, 0);

    EXPECT_FALSE(load(std::string(NAMES) +
                      "[OLD_KINGDOM]\nmission,0,200,10,1\nchoice,1,10,20,7\nchoice,1,30,40,8\n"
                      "choice,2,50,60,9\nmission,1,201,11,1\n"));
    EXPECT_NE(log_text().find("line 9: choice,2,50,60,9 too many choices"), std::string::npos) << log_text();
    EXPECT_EQ(record.links[0].choice_count, 2);
}

TEST_F(CampaignFileTest, FindNextFollowsPathsAndMerges)
{
    ASSERT_TRUE(load(std::string(NAMES) +
                     "[MIDDLE_KINGDOM]\nmission,0,1,1,5\nmission,1,1,1,6\nmission,2,1,1,5\n"
                     "mission,0,1,1,7,m,6\nmission,1,1,1\n[NEW_KINGDOM]\nmission,2,1,1\n"));
    // Own path 5 skips the path-6 link; path 0 is reached from anywhere; other periods are not searched.
    EXPECT_EQ(campaign_link_find_next(record, 3, 0, 0), 2);
    // Link 1 is on path 6. Link 2 is on path 5 and is passed over; link 3 is on path 7 but merges
    // path 6, so it is next.
    EXPECT_EQ(campaign_link_find_next(record, 3, 1, 0), 3);
    // Link 2 is on path 5, which link 3 neither has nor merges, so the search goes on to link 4,
    // whose line names no path and which therefore has path 0.
    EXPECT_EQ(campaign_link_find_next(record, 3, 2, 0), 4);
    EXPECT_EQ(campaign_link_find_next(record, 3, 4, 0), -1);
    // At the start of a period no path has been taken yet, so links 0 to 3 with their own paths
    // are passed over and link 4 is the first to fit.
    EXPECT_EQ(campaign_link_find_next(record, 3, -1, 0), 4);
    EXPECT_EQ(campaign_link_find_next(record, 4, -1, 0), 5);
}

TEST_F(CampaignFileTest, BrokenFilesLogTheLineAndReason)
{
    std::string many_names = "[MISSION_NAMES]\n";
    for (int i = 0; i < 101; i++)
        many_names += "Name " + std::to_string(i) + "\n";
    // One mission more than a record has room for; the first 100 must be kept.
    std::string many_links = std::string(NAMES) + "[NEW_KINGDOM]\n";
    for (int i = 0; i < 101; i++)
        many_links += "mission,0,1,1\n";

    struct Case {
        const char *name;
        std::string text;
        const char *expected_log;
        int32_t links; // links kept
    };
    const std::string start = std::string(NAMES) + "[PREDYNASTIC_PERIOD]\n";
    const Case cases[] = {
        {"unknown keyword", start + "missions,0,1,1\n", "line 6: missions,0,1,1 unrecognized line", 0},
        {"separators only outside the names", start + ",,=\n", "unrecognized line", 0},
        {"text before any section", "Hello\n", "line 1: Hello unrecognized line", 0},
        {"keyword inside the names", "[MISSION_NAMES]\nFirst\nmission,0,1,1\n", "bad mission name", 0},
        {"mission id beyond the names", start + "mission,3,1,1\n", "bad mission id", 0},
        {"negative mission id", start + "mission,-1,1,1\n", "bad mission id", 0},
        {"mission id with letters", start + "mission,1x,1,1\n", "bad mission id", 0},
        {"mission id too large for 32 bits", start + "mission,99999999999,1,1\n", "bad mission id", 0},
        {"bare minus", start + "mission,-,1,1\n", "bad mission id", 0},
        {"missing mission id", start + "mission\n", "bad mission id", 0},
        {"missing intro", start + "mission,1\n", "bad intro id", 0},
        {"intro beyond 32 bits", start + "mission,1,-2147483649,1\n", "bad intro id", 0},
        {"missing transition", start + "mission,1,5\n", "bad transition text id", 0},
        {"path above 255", start + "mission,1,5,5,256\n", "bad path_id", 0},
        {"merge above 255", start + "mission,1,5,5,1,merge,300\n", "bad merge id", 0},
        {"six merges", start + "mission,1,5,5,1,m,1,m,2,m,3,m,4,m,5,m,6\n", "bad merge id", 0},
        {"background not a number", start + "choicescreen,b,1\n", "bad background id", 0},
        {"choice screen without text", start + "choicescreen,1\n", "bad text id", 0},
        {"choice path negative", start + "choice,-1,1,1,1\n", "bad path_id", 0},
        {"choice x not a number", start + "choice,1,x,1,1\n", "bad x value", 0},
        {"choice without y", start + "choice,1,1\n", "bad y value", 0},
        {"choice text beyond 16 bits", start + "choice,1,1,1,40000\n", "bad text id", 0},
        {"choice screen before any period", "choicescreen,1,2\n[ARCHAIC_PERIOD]\n",
         "line 2: [ARCHAIC_PERIOD] failed to add mission link", 0},
        {"choice at the end before any period", "choice,1,2,3,4\n", "line 1:  failed to add mission link", 0},
        {"too many names", many_names, "line 102: Name 100 max missions exceeded", 0},
        {"too many links", many_links, "failed to add mission link", 100},
        {"line longer than 199 characters",
         start + "mission,0,1,1," + std::string(300, '7') + "\nmission,1,1,1\n", "line 6: mission,0,1,1,7777",
         1},
        {"a choice that leads nowhere",
         start + "mission,0,1,1\nchoice,1,1,1,1\nchoice,9,1,1,1\nmission,1,1,1,1\n",
         "line 9:  [PREDYNASTIC_PERIOD] mission 0: choice 9 not found", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log_started = 0;
        EXPECT_FALSE(load(c.text));
        EXPECT_NE(log_text().find(c.expected_log), std::string::npos) << log_text();
        // The count comes from this text alone: the case after the one that keeps 100 links
        // expects 1, so a load that fails has still emptied the record first.
        EXPECT_EQ(record.link_count, c.links);
        EXPECT_LE(record.name_count, CAMPAIGN_MAX_NAMES);
    }
    // The long line's reason is not cut off by the log's line length.
    load(start + "mission,0,1,1," + std::string(300, '7') + "\n");
    EXPECT_NE(log_text().find("line too long"), std::string::npos) << log_text();
}

TEST_F(CampaignFileTest, AcceptedOddities)
{
    struct Case {
        const char *name;
        std::string text;
        int32_t links;
    };
    // Each text is odd but must load without an error; even an empty file is a success with no
    // links. The zero byte is built with std::string(1, '\0') because a literal would end there
    // when appended. The letters after it must be ignored, or the transition id would not be a
    // number.
    const Case cases[] = {
        {"no line end after the last line", std::string(NAMES) + "[ARCHAIC_PERIOD]\nmission,1,1,1", 1},
        {"carriage returns only inside lines", std::string(NAMES) + "[ARCHAIC_PERIOD]\r\nmission,1,1,1\r\n",
         1},
        {"comments and empty lines", std::string(NAMES) + ";x\n\n \t\n[ARCHAIC_PERIOD]\n; mission,9\n", 0},
        {"path token missing ends the line", std::string(NAMES) + "[ARCHAIC_PERIOD]\nmission,1,1,1,\n", 1},
        {"a merge word without its id", std::string(NAMES) + "[ARCHAIC_PERIOD]\nmission,1,1,1,2,merge\n", 1},
        {"an empty file", "", 0},
        {"zero bytes inside a line",
         std::string(NAMES) + "[ARCHAIC_PERIOD]\nmission,1,1,1" + std::string(1, '\0') + "zz\n", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(load(c.text)) << log_text();
        EXPECT_EQ(record.link_count, c.links);
    }
}

// Every prefix of the demo file parses without a read outside the text (caught by the address sanitizer)
// and keeps only whole links.
TEST_F(CampaignFileTest, TruncatedDemoFiles)
{
    const std::string text = demo_campaign_text();
    // The bound is inclusive, so both the empty text and the complete one are tried.
    for (size_t n = 0; n <= text.size(); n++) {
        SCOPED_TRACE(n);
        // The result is left unchecked because a cut may or may not fall where the text still
        // parses; what matters is the state of the record afterwards.
        load(text.substr(0, n));
        EXPECT_LE(record.link_count, 6);
        for (int32_t i = 0; i < record.link_count; i++)
            EXPECT_LT(record.links[i].mission, record.name_count);
    }
}

TEST_F(CampaignFileTest, UnopenableOrOversizedFileLeavesTheRecord)
{
    ASSERT_TRUE(load(demo_campaign_text()));
    CampaignRecord before = record;
    EXPECT_FALSE(campaign_load(record, "missing.txt"));
    // A file that cannot be opened fails without a log line, and the good load before it wrote
    // none either.
    EXPECT_EQ(log_text(), "");

    std::string huge = demo_campaign_text();
    // Brings the text to 262145 bytes, one over the limit. The filler is the comment sign, so the
    // size is the reason for the refusal.
    huge.resize(static_cast<size_t>(CAMPAIGN_FILE_MAX_SIZE) + 1, ';');
    EXPECT_FALSE(load(huge));
    EXPECT_NE(log_text().find("ERR: campaign.txt: more than 262144 bytes"), std::string::npos) << log_text();
    // Both refusals come before the record is cleared, so the earlier campaign stays in place,
    // unlike after a parse error, which leaves the record with what was read up to then.
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

TEST_F(CampaignFileTest, LoadClearsProgress)
{
    ASSERT_TRUE(load(demo_campaign_text()));
    campaign_mark_all_won(record);
    // Results, won marks and the last saved game share the record with the campaign's own data, so
    // a new load has to reset them too.
    record.best_results[3].score = 99;
    std::strcpy(record.last_saved_game, "Save\\a.sav");
    ASSERT_TRUE(load(demo_campaign_text()));
    EXPECT_FALSE(campaign_any_mission_won(record));
    EXPECT_EQ(record.best_results[3].score, 0);
    EXPECT_STREQ(record.last_saved_game, "");
    // The demo has six links, so link 6 is the first unused one and must hold the cleared values:
    // period 0xff, and 100 as the x of its second choice.
    EXPECT_EQ(record.links[6].period, 0xff);
    EXPECT_EQ(record.links[6].choices[1].x, 100);
}

TEST_F(CampaignFileTest, ProfileRoundTripsByteForByte)
{
    ASSERT_TRUE(load(demo_campaign_text()));
    record.links[2].won = 1;
    std::strcpy(record.last_saved_game, "save\\Ana\\run.sav");
    record.best_results[2] = {1234, 2, "Ana", 40, 50, 60, 900, 5000, 30, 2, 1, 1};
    std::filesystem::create_directories(folder_ / "save");
    ASSERT_TRUE(campaign_profile_write(record, "save\\Ana.dat"));
    // The profile is written under a name with a backslash and found here with a slash, so the
    // writer must treat the backslash as a folder separator.
    std::string bytes = read("save/Ana.dat");
    ASSERT_EQ(bytes.size(), static_cast<size_t>(CAMPAIGN_PROFILE_SIZE));
    // The file is the record's memory image with no header, so a change to the record's layout
    // changes the profile format as well.
    EXPECT_EQ(std::memcmp(bytes.data(), &record, bytes.size()), 0);

    static CampaignRecord loaded;
    // Cleared first, so that the match below can come from nothing but the file.
    campaign_record_clear(loaded);
    ASSERT_TRUE(campaign_profile_read(loaded, "save\\Ana.dat"));
    EXPECT_EQ(std::memcmp(&loaded, &record, sizeof record), 0);
    EXPECT_EQ(log_text().find("ERR"), std::string::npos) << log_text();
}

TEST_F(CampaignFileTest, ProfileOfTheWrongSizeIsRefused)
{
    ASSERT_TRUE(load(demo_campaign_text()));
    std::string good(reinterpret_cast<const char *>(&record), sizeof record);
    CampaignRecord before = record;
    static CampaignRecord target;
    const std::pair<const char *, std::string> cases[] = {
        {"empty", ""},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte long", good + "x"},
        {"twice the size", good + good},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        put("p.dat", bytes);
        // Filled anew for each case, so the comparison shows that a refused profile changes no
        // byte of the target.
        target = before;
        EXPECT_FALSE(campaign_profile_read(target, "p.dat"));
        EXPECT_EQ(std::memcmp(&before, &target, sizeof target), 0);
        EXPECT_NE(log_text().find("ERR: profile p.dat"), std::string::npos);
    }
    EXPECT_FALSE(campaign_profile_read(target, "none.dat"));
}

// A profile holds counts and texts that later queries index with; a corrupt one must not send them past
// the arrays.
TEST_F(CampaignFileTest, CorruptProfileIsRepaired)
{
    ASSERT_TRUE(load(demo_campaign_text()));
    CampaignRecord bad = record;
    // Counts above their limit must come back as the limit and negative ones as 0: 5000 links
    // become CAMPAIGN_MAX_LINKS, -4 names become 0, 7 choices become 2 and -3 choices become 0.
    bad.link_count = 5000;
    bad.name_count = -4;
    bad.links[1].choice_count = 7;
    bad.links[2].choice_count = -3;
    bad.links[3].merge_count = 200;
    // Fills the whole field and leaves no terminating NUL; the repair has to give up the last byte
    // for one, hence the lengths of size minus 1 below.
    std::memset(bad.mission_names[9], 'a', CAMPAIGN_NAME_SIZE);
    std::memset(bad.last_saved_game, 'b', CAMPAIGN_LAST_SAVED_GAME_SIZE);
    put_bytes("bad.dat", std::vector<uint8_t>(reinterpret_cast<uint8_t *>(&bad),
                                              reinterpret_cast<uint8_t *>(&bad) + sizeof bad));

    static CampaignRecord loaded;
    // A damaged profile of the right size is still accepted; the repair is reported in the log and
    // not through the result.
    ASSERT_TRUE(campaign_profile_read(loaded, "bad.dat"));
    EXPECT_EQ(loaded.link_count, CAMPAIGN_MAX_LINKS);
    EXPECT_EQ(loaded.name_count, 0);
    EXPECT_EQ(loaded.links[1].choice_count, 2);
    EXPECT_EQ(loaded.links[2].choice_count, 0);
    EXPECT_EQ(loaded.links[3].merge_count, CAMPAIGN_MAX_MERGES);
    EXPECT_EQ(std::strlen(loaded.mission_names[9]), static_cast<size_t>(CAMPAIGN_NAME_SIZE - 1));
    EXPECT_EQ(std::strlen(loaded.last_saved_game), static_cast<size_t>(CAMPAIGN_LAST_SAVED_GAME_SIZE - 1));
    EXPECT_NE(log_text().find("ERR: bad.dat: link count 5000 out of range, repaired"), std::string::npos)
        << log_text();
    // A second pass finds nothing left to repair and returns 0.
    EXPECT_EQ(campaign_record_repair(loaded, "again"), 0);

    // The repaired record answers every query inside its arrays.
    EXPECT_EQ(campaign_link_find_next(loaded, 0, 99, 0), -1);
    EXPECT_EQ(campaign_link_find_by_mission(loaded, 12345), -1);
    campaign_mark_all_won(loaded);
    EXPECT_TRUE(campaign_any_mission_won(loaded));
    // With the name count repaired to 0 even mission 0 has no name, although the name fields are
    // not wiped: field 9 above still holds its letters.
    EXPECT_STREQ(campaign_mission_name(loaded, 0), "");
}

TEST(CampaignTrim, NameAndLineTrims)
{
    struct Case {
        const char *in;
        const char *name;
        const char *line;
    };
    // The name trim cuts blanks at both ends and keeps the inner ones; the line trim removes them
    // everywhere. In the last case the control characters 0x01 and 0x1f count as blanks while 0x7f
    // and 0xe9 stay, so the byte 0xe9 must not be compared as a negative char.
    const Case cases[] = {
        {"  Ana Bel \t", "Ana Bel", "AnaBel"},
        {"\t\r\n", "", ""},
        {"", "", ""},
        {"x", "x", "x"},
        {" m i s s ion , 1 ", "m i s s ion , 1", "mission,1"},
        {"\x01\x1f!\x7f\xe9 ", "!\x7f\xe9", "!\x7f\xe9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        char name[64];
        char line[64];
        // Both trims work in place, so each gets its own copy of the input.
        std::strcpy(name, c.in);
        std::strcpy(line, c.in);
        player_name_trim(name, sizeof name);
        campaign_line_trim(line);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(line, c.line);
    }
}

// The player name field holds 32 bytes with no room promised for a NUL.
TEST(CampaignTrim, NameFillingItsBufferStaysInside)
{
    // The four bytes past the field are guards that a write beyond the given size would change.
    char name[SETTINGS_PLAYER_NAME_SIZE + 4];
    std::memset(name, 'z', sizeof name);
    name[0] = ' ';
    player_name_trim(name, SETTINGS_PLAYER_NAME_SIZE);
    // Of the 32 bytes the leading blank is dropped and one more gives way to the NUL, which leaves
    // 30 letters.
    EXPECT_EQ(std::string(name), std::string(SETTINGS_PLAYER_NAME_SIZE - 2, 'z'));
    EXPECT_EQ(name[SETTINGS_PLAYER_NAME_SIZE], 'z');
}

TEST(CampaignRecordTest, ClearedRecordAndAppendLimits)
{
    static CampaignRecord r;
    campaign_record_clear(r);
    EXPECT_EQ(r.link_count, 0);
    // Period 0xff marks a link that belongs to no period yet; the append below refuses such a
    // link.
    EXPECT_EQ(r.links[99].period, 0xff);
    EXPECT_EQ(r.links[0].intro_id, -1);
    EXPECT_EQ(r.links[0].choices[0].x, 50);
    EXPECT_EQ(r.links[0].choices[0].text_id, -1);
    // The process-wide record is cleared before main.
    EXPECT_EQ(campaign_record.links[99].mission, -1);

    CampaignLink link;
    campaign_link_clear(link);
    EXPECT_FALSE(campaign_link_append(r, link)); // period 0xff
    // One past the last period, 4, and refused like the unset one.
    link.period = 5;
    EXPECT_FALSE(campaign_link_append(r, link));
    link.period = 4;
    for (int i = 0; i < CAMPAIGN_MAX_LINKS; i++)
        ASSERT_TRUE(campaign_link_append(r, link));
    // A full record refuses the link and keeps its count, so nothing is written past the array.
    EXPECT_FALSE(campaign_link_append(r, link));
    EXPECT_EQ(r.link_count, CAMPAIGN_MAX_LINKS);
}

} // namespace
