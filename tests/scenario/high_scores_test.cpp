// The mission score with its edge cases, the ranking against the shared high-score file and the
// profile's best results, and the file reader's checks.
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/high_scores.h"
#include "scenario/mission_start.h"
#include "sim/game_clock.h"
#include "tests/support/temp_folder.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

class HighScoresTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::filesystem::create_directories("save");
        city_current() = CityRecord{};
        settings_record = SettingsRecord{};
        campaign_record_clear(campaign_record);
        std::memset(high_score_table, 0, sizeof high_score_table);
        high_score_unranked = 0;
    }
    void TearDown() override
    {
        settings_record = SettingsRecord{};
        TempFolderTest::TearDown();
    }

    static void city(int32_t culture, int32_t prosperity, int32_t kingdom, int32_t population,
                     int32_t treasury, int32_t difficulty)
    {
        CityRecord &c = city_current();
        c.culture_rating = culture;
        c.prosperity_rating = prosperity;
        c.kingdom_rating = kingdom;
        c.population = population;
        c.treasury = treasury;
        c.difficulty = difficulty;
    }
};

TEST_F(HighScoresTest, ScoreFormulaAndItsEdges)
{
    const struct {
        const char *what;
        int32_t culture, prosperity, kingdom, population, treasury, difficulty, months, penalty;
        int32_t score;
    } cases[] = {
        // (R * P * 0.002 + T / (m / 30)) * (D / 3): R 150, P 1000 -> 300; T 3000 over 10 months -> 9000.
        {"plain", 50, 50, 50, 1000, 3000, 2, 10, 0, 9300},
        {"very easy divides by three", 50, 50, 50, 1000, 3000, 0, 10, 0, 3100},
        // 9300 x 5 x 0.333... falls just short of 15500 and is truncated.
        {"impossible scores five thirds", 50, 50, 50, 1000, 3000, 4, 10, 0, 15499},
        {"the cheat penalty is taken off", 50, 50, 50, 1000, 3000, 2, 10, 300, 9000},
        {"a debt lowers the score", 0, 0, 0, 0, -3000, 2, 10, 0, -9000},
        // A mission won in its first month has taken no whole month; it counts as one.
        {"zero months count as one", 50, 50, 50, 1000, 100, 2, 0, 0, 3300},
        {"one month", 50, 50, 50, 1000, 100, 2, 1, 0, 3300},
        // The total does not fit an int32: held at the top before the penalty.
        {"a huge treasury saturates", 100, 100, 100, INT_MAX, INT_MAX, 4, 1, 0, INT_MAX},
        {"saturated, then the penalty", 100, 100, 100, INT_MAX, INT_MAX, 4, 1, 7, INT_MAX - 7},
        {"a huge debt saturates low", 0, 0, 0, 0, INT_MIN, 4, 1, 5, INT_MIN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        city(c.culture, c.prosperity, c.kingdom, c.population, c.treasury, c.difficulty);
        city_current().cheat_penalty = c.penalty;
        EXPECT_EQ(mission_score_compute(c.months), c.score);
    }
}

// The monuments term: the score weights b of the complete monuments, b / (months^2 x 0.00015625) x b x 20.
// A monument counts only once its progress is 100 (the sphinx at stage 16 of 16).
TEST_F(HighScoresTest, CompleteMonumentsAddTheirWeightOverTheSquaredMonths)
{
    const struct {
        const char *what;
        int32_t small_obelisk_progress, sphinx_stage, months;
        int32_t score;
    } cases[] = {
        // b = 3 (the large obelisk): 3 / (100 x 0.00015625) x 60 = 11520.
        {"the large obelisk alone", 99, 15, 10, 11520},
        // Twice the months: a quarter of it.
        {"twice the months", 99, 15, 20, 2880},
        // b = 3 + 1: 4 / 0.015625 x 80 = 20480.
        {"the small obelisk complete too", 100, 15, 10, 20480},
        // b = 3 + 10: 13 / 0.015625 x 260 = 216320.
        {"the sphinx at its last stage", 99, 16, 10, 216320},
    };
    const int32_t ids[3] = {10, 11, 12};
    const int32_t types[3] = {BUILD_OBELISK5x5, BUILD_OBELISK3x3, BUILD_SPHINX};
    const int32_t models[3] = {23, 22, 21};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        city(0, 0, 0, 0, 0, 2); // D = 3: the total is taken as it is
        CityRecord &city_record = city_current();
        for (int32_t slot = 0; slot < 3; slot++) {
            Building &b = g_buildings[ids[slot]];
            b = Building{};
            b.type = static_cast<int16_t>(types[slot]);
            b.state = BUILDING_STATE_IN_USE;
            city_record.monument_models[slot] = models[slot];
            city_record.monument_buildings[slot] = ids[slot];
        }
        g_buildings[10].obelisk_progress = 100;
        g_buildings[11].obelisk_progress = static_cast<uint8_t>(c.small_obelisk_progress);
        city_record.sphinx_stage = static_cast<int16_t>(c.sphinx_stage);
        EXPECT_EQ(mission_score_compute(c.months), c.score);
    }
    for (int32_t id : ids)
        g_buildings[id] = Building{};
}

TEST_F(HighScoresTest, RankingAgainstTheStoredRecord)
{
    const struct {
        const char *what;
        const char *stored_name; // nullptr: no stored record
        int32_t stored_score;
        int32_t result;
        bool stored_after; // the table holds the new score afterwards
    } cases[] = {
        {"a first result", nullptr, 0, HIGH_SCORE_FIRST, true},
        {"the player's own record beaten", "Ahmose", 100, HIGH_SCORE_OWN_BEATEN, true},
        {"the same name in another case is the same player", "AHMOSE", 100, HIGH_SCORE_OWN_BEATEN, true},
        {"an equal score never replaces the own record", "Ahmose", 9300, HIGH_SCORE_OWN_NOT_BEATEN, false},
        {"another player's record beaten", "Tiye", 100, HIGH_SCORE_OTHER_BEATEN, true},
        {"an equal score never replaces another's record", "Tiye", 9300, HIGH_SCORE_OTHER_NOT_BEATEN, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(high_score_table, 0, sizeof high_score_table);
        if (c.stored_name) {
            HighScoreRecord &r = high_score_table[3];
            r.used = 1;
            r.score = c.stored_score;
            std::snprintf(r.player_name, sizeof r.player_name, "%s", c.stored_name);
        }
        ASSERT_TRUE(high_score_file_write(high_score_table, HIGH_SCORE_FILE));
        std::memset(high_score_table, 0, sizeof high_score_table);
        city(50, 50, 50, 1000, 3000, 2);
        std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", "Ahmose");
        settings_record.campaign_mission = 3;
        scenario_record.start_year = static_cast<int16_t>(game_year);
        game_month = 10;
        high_score_rank_mission();
        EXPECT_EQ(high_score_result, c.result);
        HighScoreRecord on_disk[HIGH_SCORE_RECORD_COUNT]{};
        ASSERT_TRUE(high_score_file_read(on_disk, HIGH_SCORE_FILE));
        // The stored record had no months; the city's took 10.
        EXPECT_EQ(on_disk[3].months == 10, c.stored_after);
        if (c.stored_after) {
            EXPECT_EQ(on_disk[3].score, 9300);
            EXPECT_STREQ(on_disk[3].player_name, "Ahmose");
            EXPECT_EQ(on_disk[3].difficulty, 2);
        } else {
            EXPECT_STREQ(on_disk[3].player_name, c.stored_name);
        }
        if (c.result == HIGH_SCORE_OTHER_BEATEN) {
            EXPECT_STREQ(high_score_beaten_name, "Tiye");
        }
        EXPECT_EQ(campaign_record.best_results[3].score, 9300) << "the profile keeps the player's best";
    }
}

// The profile keeps the player's best: only a score above the one it holds replaces it, and an unused
// record holds 0, so a won mission that scored 0 or less leaves it unused.
TEST_F(HighScoresTest, TheProfileTakesOnlyAHigherScore)
{
    const struct {
        const char *what;
        bool used;
        int32_t stored;  // the profile's score
        int32_t penalty; // the city scores 9300 less this
        bool stored_after;
    } cases[] = {
        {"an unused record and a score of 0", false, 0, 9300, false},
        {"an unused record and a score below 0", false, 0, 9305, false},
        {"an unused record and a score of 1", false, 0, 9299, true},
        {"a record just below", true, 9299, 0, true},
        {"an equal record", true, 9300, 0, false},
        {"a record just above", true, 9301, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        campaign_record_clear(campaign_record);
        HighScoreRecord &best = campaign_record.best_results[3];
        best.used = c.used ? 1 : 0;
        best.score = c.stored;
        city(50, 50, 50, 1000, 3000, 2);
        city_current().cheat_penalty = c.penalty;
        std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "%s", "Ahmose");
        settings_record.campaign_mission = 3;
        scenario_record.start_year = static_cast<int16_t>(game_year);
        game_month = 10;
        high_score_rank_mission();
        EXPECT_EQ(best.months == 10, c.stored_after);
        EXPECT_EQ(best.score, c.stored_after ? 9300 - c.penalty : c.stored);
        EXPECT_EQ(best.used, c.stored_after || c.used ? 1 : 0);
    }
}

TEST_F(HighScoresTest, CustomMapsAndUnrankedWinsAreNotRanked)
{
    city(50, 50, 50, 1000, 3000, 2);
    settings_record.custom_map_flag = 1;
    high_score_rank_mission();
    EXPECT_EQ(high_score_result, HIGH_SCORE_CUSTOM_MAP);
    settings_record.custom_map_flag = 0;
    high_score_unranked = 1;
    high_score_rank_mission();
    EXPECT_EQ(high_score_result, HIGH_SCORE_UNRANKED);
    EXPECT_EQ(high_score_unranked, 0) << "cleared by the win it kept out";
    EXPECT_FALSE(exists("save/highscore.vqm"));
}

TEST_F(HighScoresTest, TheFileReaderRefusesWrongSizesAndTerminatesNames)
{
    HighScoreRecord table[HIGH_SCORE_RECORD_COUNT]{};
    table[5].used = 1;
    table[5].score = 77;
    std::memset(table[5].player_name, 'x', sizeof table[5].player_name);
    ASSERT_TRUE(high_score_file_write(table, HIGH_SCORE_FILE));
    HighScoreRecord read[HIGH_SCORE_RECORD_COUNT]{};
    ASSERT_TRUE(high_score_file_read(read, HIGH_SCORE_FILE));
    EXPECT_EQ(read[5].score, 77);
    // A full 32-byte name from the file has no NUL of its own: it is cut to 31 characters.
    EXPECT_EQ(std::strlen(read[5].player_name), 31u);

    const std::string whole = this->read("save/highscore.vqm");
    for (const std::string &bad : {whole.substr(0, 7599), whole + "x", std::string()}) {
        SCOPED_TRACE(bad.size());
        put("save/highscore.vqm", bad);
        HighScoreRecord kept[HIGH_SCORE_RECORD_COUNT]{};
        kept[0].score = 42;
        EXPECT_FALSE(high_score_file_read(kept, HIGH_SCORE_FILE));
        EXPECT_EQ(kept[0].score, 42) << "the table stays as it was";
    }
}

TEST_F(HighScoresTest, TheListCountsTheUsedRecordsOfTheFile)
{
    HighScoreRecord table[HIGH_SCORE_RECORD_COUNT]{};
    for (int32_t m : {2, 7, 40})
        table[m].used = 1;
    ASSERT_TRUE(high_score_file_write(table, HIGH_SCORE_FILE));
    highscore_screen_open();
    EXPECT_EQ(high_score_entry_count, 3);
    EXPECT_EQ(high_score_row_record(0), 2);
    EXPECT_EQ(high_score_row_record(2), 40);
    EXPECT_EQ(high_score_row_record(3), -1);
}

} // namespace
