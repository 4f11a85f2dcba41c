// File name lists: folder passes, regrowth, appends, sorting and the new-game list's accessors.

#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <strings.h>
#include <vector>

namespace
{

using FileListTest = TempFolderTest;

// Copies the names out, so the result stays valid when the list is later refilled or its buffers
// move.
std::vector<std::string> names_of(const FileList &list)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.count; ++i)
        out.emplace_back(list.name(i));
    return out;
}

int compare_nocase(const char *a, const char *b)
{
    return strcasecmp(a, b);
}

int compare_reverse(const char *a, const char *b)
{
    return strcasecmp(b, a);
}

// Answers "less" both ways round: no order at all.
int compare_always_less(const char *, const char *)
{
    return -1;
}

TEST_F(FileListTest, FillTakesMatchingFilesOfTheFolderAndSorts)
{
    // Each file tests one rule: the extension matches in either case, another extension is left
    // out, and neither a subfolder nor the working folder is searched. The names come back without
    // their folder.
    put("maps/b.map", "");
    put("maps/A.map", "");
    put("maps/c.MAP", "");
    put("maps/d.sav", "");
    put("maps/sub/e.map", "");
    put("top.map", "");
    FileList list;
    ASSERT_TRUE(list.fill("maps\\*.map", false));
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"A.map", "b.map", "c.MAP"}));
    EXPECT_EQ(list.name(-1), nullptr);
    // An index equal to the count is already out of range and gives null, just as a negative one
    // does.
    EXPECT_EQ(list.name(3), nullptr);

    list.sort(compare_reverse);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"c.MAP", "b.map", "A.map"}));
    list.sort(compare_nocase);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"A.map", "b.map", "c.MAP"}));
    // No order can be expected from a comparison that contradicts itself, so only the count is
    // checked: the sort must come to an end and keep its entries.
    list.sort(compare_always_less);
    EXPECT_EQ(list.count, 3);

    // Without append the earlier three names are replaced, not added to.
    ASSERT_TRUE(list.fill("*.map", false)) << "a bare pattern reads the working folder";
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"top.map"}));

    // Two names are already enough to sort.
    FileList two;
    ASSERT_TRUE(two.append("b.map"));
    ASSERT_TRUE(two.append("A.map"));
    two.sort(compare_nocase);
    EXPECT_EQ(names_of(two), (std::vector<std::string>{"A.map", "b.map"}));
}

TEST_F(FileListTest, NothingMatchingEmptiesTheListUnlessAppending)
{
    put("maps/a.map", "");
    // The first fill leaves one name, "a.map", which takes 6 bytes with its zero. A fill that
    // finds nothing returns false either way, but with append it must leave that name and its
    // bytes as they were.
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append);
        FileList list;
        ASSERT_TRUE(list.fill("maps\\*.map", false));
        EXPECT_FALSE(list.fill("maps\\*.sav", append));
        // A folder that does not exist counts as nothing matching.
        EXPECT_FALSE(list.fill("nowhere\\*.map", append));
        EXPECT_EQ(list.count, append ? 1 : 0);
        EXPECT_EQ(list.text_used, append ? 6 : 0);
    }
    FileList empty;
    EXPECT_FALSE(empty.fill("*.sav", false));
    EXPECT_EQ(empty.text, nullptr);
    // The list has no text buffer at this point, so sorting and reading must cope with a null
    // pointer.
    empty.sort(compare_nocase);
    EXPECT_EQ(empty.name(0), nullptr);
}

TEST_F(FileListTest, NamesNeedingExactlyTheRemainingRoomFitWithoutRegrowth)
{
    put("a/x.sav", "");
    FileList list;
    ASSERT_TRUE(list.fill("a\\*.sav", false));
    // A fill allocates what it needs plus a fixed slack: here 6 bytes for "x.sav" and its zero,
    // and one offset.
    ASSERT_EQ(list.text_capacity, 6 + FILE_LIST_TEXT_SLACK);
    ASSERT_EQ(list.offset_capacity, 1 + FILE_LIST_OFFSET_SLACK);
    // Kept to show later that the buffers were not replaced: unchanged pointers mean the second
    // fill used the room already there.
    const char *text_before = list.text;
    const int32_t *offsets_before = list.offsets;

    // Four names of 250 bytes with their zeros and "q.sav" with its zero fill the room of 1006 exactly.
    for (int i = 0; i < 4; ++i)
        put("b/" + std::string(245, static_cast<char>('a' + i)) + ".sav", "");
    put("b/q.sav", "");
    // This fill does not append, so "x.sav" is dropped and the whole capacity is free again: 4 *
    // 250 + 6 = 1006 bytes.
    ASSERT_TRUE(list.fill("b\\*.sav", false));
    EXPECT_EQ(list.count, 5);
    // Used equals capacity, the edge where a test for "less than" instead of "at most" would grow
    // the buffer without need.
    EXPECT_EQ(list.text_used, list.text_capacity);
    EXPECT_EQ(list.text, text_before);
    EXPECT_EQ(list.offsets, offsets_before);
    EXPECT_EQ(list.name(4), std::string("q.sav"));
}

// Regression: an append whose names fit the capacity on their own but not after the names already held
// was answered as "nothing matched" instead of growing the buffers.
TEST_F(FileListTest, AppendingKeepsEarlierNamesAndGrowsWhenTheRestDoesNotFit)
{
    // Each name takes 200 + 4 + 1 = 205 bytes. The three held need 615, and with the slack of 1000
    // the capacity is 1615. The five appended need 1025, which fits alone, but all eight need 1640
    // and force a regrowth.
    for (int i = 0; i < 3; ++i)
        put("a/" + std::string(200, static_cast<char>('a' + i)) + ".sav", "");
    for (int i = 0; i < 5; ++i)
        put("b/" + std::string(200, static_cast<char>('k' + i)) + ".map", "");
    FileList list;
    ASSERT_TRUE(list.fill("a\\*.sav", false));
    // Taken as copies before the append, since growing may move the buffers and leave pointers
    // into them dangling.
    const std::vector<std::string> first = names_of(list);
    const std::vector<int32_t> first_offsets(list.offsets, list.offsets + list.count);
    ASSERT_LT(5 * 205, list.text_capacity) << "the appended names alone fit";

    ASSERT_TRUE(list.fill("b\\*.map", true));
    ASSERT_EQ(list.count, 8);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.name(i), first[static_cast<size_t>(i)]);
        // The offsets must stay the same too: they count from the start of the text, so they hold
        // even when the buffer moves.
        EXPECT_EQ(list.offsets[i], first_offsets[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(list.name(7), std::string(200, 'o') + ".map");
    EXPECT_EQ(list.text_used, 8 * 205);
}

TEST_F(FileListTest, HugeFoldersLongAndOddNamesAreKeptWhole)
{
    constexpr int files = 1500;
    std::vector<std::string> expected;
    for (int i = 0; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%05d.sav", i);
        expected.emplace_back(name);
        put(std::string("big/") + name, "");
    }
    // The first name is 255 bytes long, the usual limit for a file name on Linux. The others hold
    // bytes outside ASCII, printf conversions, a space and a leading dash, and all must be taken
    // as plain text.
    const std::vector<std::string> odd = {std::string(251, 'z') + ".sav", "\xc3\xa9t\xc3\xa9 #1 %s%n.sav",
                                          "with space.sav", "-.sav"};
    for (const std::string &name : odd)
        put("big/" + name, "");

    FileList list;
    ASSERT_TRUE(list.fill("big\\*.sav", false));
    ASSERT_EQ(list.count, files + static_cast<int32_t>(odd.size()));
    list.sort(compare_nocase);
    std::vector<std::string> all = expected;
    all.insert(all.end(), odd.begin(), odd.end());
    std::vector<std::string> got = names_of(list);
    // Both sides are sorted again by byte value, because the list's order ignores case. The
    // comparison then shows that no name was lost, doubled or altered, whatever the order.
    std::sort(all.begin(), all.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, all);
    EXPECT_LE(list.text_used, list.text_capacity);
    EXPECT_LE(list.count, list.offset_capacity);
    // Offset plus length must land on the closing zero, which ties each name to its own offset
    // after the sort.
    for (int32_t i = 0; i < list.count; ++i)
        EXPECT_EQ(list.text[list.offsets[i] + static_cast<int32_t>(std::strlen(list.name(i)))], '\0');
}

class ScenarioListTest : public ::testing::Test
{
  protected:
    // The list, the mode and the campaign record are globals that outlive a test, so they are put
    // back here for whatever runs next.
    void TearDown() override
    {
        new_game_scenario_list.clear();
        new_game_campaign_mode = 0;
        campaign_record_clear(campaign_record);
    }
};

TEST_F(ScenarioListTest, AccessorsFollowTheWindowMode)
{
    ScenarioList &list = new_game_scenario_list;
    // A campaign list filled before: its first entry was mission 0.
    list.clear();
    ASSERT_TRUE(list.append("0"));
    ASSERT_TRUE(list.set_mission(0, 0));
    // Clearing must forget the mission numbers as well as the names; otherwise entry 0 of the next
    // filling would still appear as mission 0.
    list.clear();
    EXPECT_EQ(scenario_list_kind(0), SCENARIO_LIST_KIND_NONE);
    EXPECT_EQ(scenario_list_mission(0), -1);
    EXPECT_EQ(scenario_list_name(0), nullptr);

    // Two entries written straight into the buffers, as a filling pass would.
    static char text[] = "Nile Delta\0Giza";
    // "Nile Delta" has 10 characters and a zero, so "Giza" starts at 11.
    static int32_t offsets[] = {0, 11};
    // The old buffers are freed before their pointers are overwritten. The new ones come from
    // malloc, not from the static arrays, because the list owns its buffers.
    std::free(list.text);
    std::free(list.offsets);
    list.text = static_cast<char *>(std::malloc(sizeof text));
    std::memcpy(list.text, text, sizeof text);
    list.text_capacity = list.text_used = sizeof text;
    list.offsets = static_cast<int32_t *>(std::malloc(sizeof offsets));
    std::memcpy(list.offsets, offsets, sizeof offsets);
    list.offset_capacity = list.count = 2;
    // The count has to be set first, since an index at or past it is refused, as the next line
    // shows for 2. Entry 0 is left without a mission on purpose.
    ASSERT_TRUE(list.set_mission(1, 2));
    EXPECT_FALSE(list.set_mission(2, 0));
    campaign_record.name_count = 3;
    std::strcpy(campaign_record.mission_names[2], "The Second Cataract");

    new_game_campaign_mode = 0;
    EXPECT_EQ(scenario_list_kind(1), SCENARIO_LIST_KIND_MAP);
    EXPECT_STREQ(scenario_list_name(1), "Giza");
    EXPECT_EQ(scenario_list_mission(0), -1);
    EXPECT_EQ(scenario_list_mission(1), 2);
    // The same entries now take their names through the mission number: entry 1 has mission 2, so
    // mission_names[2] is shown in place of "Giza".
    new_game_campaign_mode = 1;
    EXPECT_EQ(scenario_list_kind(0), SCENARIO_LIST_KIND_CAMPAIGN);
    EXPECT_STREQ(scenario_list_name(1), "The Second Cataract");
    EXPECT_STREQ(scenario_list_name(0), "") << "an entry without a mission shows no name";
    EXPECT_EQ(scenario_list_kind(2), SCENARIO_LIST_KIND_NONE);
    EXPECT_EQ(scenario_list_name(-1), nullptr);
}

} // namespace
