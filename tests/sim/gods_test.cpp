// The gods: mood targets and bounds, the day's points, the monthly roll and the forced outcomes with their
// effects and draws, the effect counters, festivals and the temple complex's lasting effects.
#include "platform/platform.h"
#include "records/building_types.h"
#include "records/flood_state.h"
#include "records/god_types.h"
#include "records/resource_types.h"
#include "sim/gods.h"
#include "sim/temple_complex.h"
#include "sim_state_fixture.h"

#include <algorithm>

namespace
{

// Drives the gods' daily update, their direct events, the festival calls and the temple complex
// queries, then reads the outcome back from the global city record and the posted messages. SetUp
// lays down one base state: five local gods at mood 50 in a city of 1000, away from the month
// start. A test changes only the fields its case needs, makes the call and compares numbers. That
// state is global, so a test that loops over cases must set each field again, clear the messages
// or call SetUp once more. Draws are made predictable by seeding the generator, peeking and
// seeding again.
class Gods : public SimStateTest
{
  protected:
    // The base fixture is set up first, so that the values written here stand on top of whatever
    // it leaves. Several tests count from mood 50 and from the full range of targets without
    // setting either themselves, so a change here shifts their expected numbers.
    void SetUp() override
    {
        SimStateTest::SetUp();
        settings_record.custom_map_flag = 1; // gods are awake outside the campaign's first missions
        settings_record.gods_enabled = 1;
        settings_record.difficulty = 2;
        game_day = 1; // no monthly step unless a test asks for it
        // From 600 people on, targets may take the whole range 0 to 100; with fewer, the
        // population's bounds would clamp the targets that most tests work out from worship alone.
        city_current().population = 1000;
        for (int g = 0; g < GOD_COUNT; g++) {
            scenario_record.gods_known[g] = GOD_STATUS_LOCAL;
            city_current().god_mood[g] = 50;
        }
        gods_reset();
    }

    // The god the next daily update draws, without disturbing the sequence.
    static int drawn_god(uint32_t seed)
    {
        plat_srand(seed);
        const int g = plat_rand() % GOD_COUNT;
        // The second seeding rewinds the generator, so the next gods_update draws the very number
        // that was peeked at. Another plat_rand call between this helper and the update would make
        // the prediction wrong.
        plat_srand(seed);
        return g;
    }

    // Keeps the types in the order they were posted and drops the popup flag. Messages pile up
    // until they are cleared, so a test that expects an exact list has to start from an empty one.
    static std::vector<int32_t> message_types()
    {
        std::vector<int32_t> out;
        for (const auto &[type, popup] : posted_messages())
            out.push_back(type);
        return out;
    }

    // A temple complex of the god at id 40, with the add-on byte.
    static void complex_of(int god, int addons)
    {
        // The complex types follow one another in the order of the gods, so adding the god's index
        // to the first type gives the right building.
        Building &b = place(40, static_cast<int16_t>(BUILD_TEMPLE_COMPLEX_FIRST + god));
        b.show_days[2] = static_cast<uint8_t>(addons);
        // The city record refers to the complex by a flag and an id of its own; both must agree
        // with the building placed at 40.
        city_current().has_temple_complex = 1;
        city_current().temple_complex_id = 40;
    }
};

// A row works out as worship + 12 - min(months, 40), then held within the bounds for the
// population. No worship and 40 months give 0 + 12 - 40 = -28, which a city of 470 raises to 30;
// full worship gives 112, which a city of 450 lowers to 70.
TEST_F(Gods, TargetsFollowWorshipAndFestivalsWithinThePopulationsBounds)
{
    const struct {
        int32_t coverage, months, population, target;
    } cases[] = {
        {50, 0, 1000, 62},   // worship + 12
        {50, 10, 1000, 52},  // a month without a festival costs a point
        {50, 60, 1000, 22},  // at most 40 points
        {100, 0, 1000, 100}, // capped at 100
        {0, 40, 1000, 0},    // below 0 raised to the lower bound
        {100, 0, 399, 50},   // a small city pins every target at 50
        {0, 40, 399, 50},    //
        {100, 0, 420, 60},   // 400..449: 40..60
        {0, 40, 470, 30},    // 450..499: 30..70
        {100, 0, 520, 80},   // 500..549: 20..80
        {0, 40, 560, 10},    // 550..599: 10..90
        {100, 0, 600, 100},  // from 600 the whole range
        // Both sides of every bound's edge.
        {100, 0, 400, 60},
        {100, 0, 449, 60},
        {100, 0, 450, 70},
        {100, 0, 499, 70},
        {100, 0, 500, 80},
        {100, 0, 549, 80},
        {100, 0, 550, 90},
        {100, 0, 599, 90},
        {0, 40, 400, 40},
        {0, 40, 449, 40},
        {0, 40, 450, 30},
        {0, 40, 500, 20},
        {0, 40, 550, 10},
        {0, 40, 600, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.coverage << " % worship, " << c.months << " months, " << c.population << " people");
        city_coverage[COVERAGE_GOD_FIRST + GOD_PTAH] = c.coverage;
        city_current().god_months_since_festival[GOD_PTAH] = c.months;
        city_current().population = c.population;
        // Nothing but the target is read here, and the call with 0 is enough to compute it.
        gods_update(0);
        EXPECT_EQ(city_current().god_target_mood[GOD_PTAH], c.target);
    }
}

TEST_F(Gods, AbsentGodsAndSleepingGodsKeepOutOfTheUpdate)
{
    // Seth's 7 and 9 are marks to be found untouched. With full worship a present god would get
    // the target 100 and its mood would start to climb, so the unchanged values show that absence
    // alone kept him out.
    scenario_record.gods_known[GOD_SETH] = GOD_STATUS_ABSENT;
    city_current().god_target_mood[GOD_SETH] = 7;
    city_current().god_mood[GOD_SETH] = 9;
    city_coverage[COVERAGE_GOD_FIRST + GOD_SETH] = 100;
    gods_update(1);
    EXPECT_EQ(city_current().god_target_mood[GOD_SETH], 7);
    EXPECT_EQ(city_current().god_mood[GOD_SETH], 9);

    // A campaign mission before the tutorial wakes the gods: every mood and target is 30.
    settings_record.custom_map_flag = 0;
    // Sleeping sets the values without asking for the god's status: Seth is still absent here, yet
    // his mood goes from 9 to 30, where the awake update left it alone.
    gods_update(1);
    for (int g = 0; g < GOD_COUNT; g++) {
        EXPECT_EQ(city_current().god_mood[g], 30);
        EXPECT_EQ(city_current().god_target_mood[g], 30);
    }
    // The first campaign mission, awake: a mood never falls below 50 there.
    tutorial_flags[4] = 1;
    // The lower limit acts at once: the mood goes from 30 to 50 in one update, while the daily
    // step by itself could not have brought it past 31.
    gods_update(1);
    EXPECT_EQ(city_current().god_mood[GOD_OSIRIS], 50);
}

// Five updates take Ra from 60 to 65. Bast goes 3, 2, 1, 0 and then rests for the last two days,
// so the step stops at the target and does not overshoot it.
TEST_F(Gods, MoodsStepOnePointADayTowardsTheTarget)
{
    CityRecord &c = city_current();
    city_coverage[COVERAGE_GOD_FIRST + GOD_RA] = 88; // target 100
    c.god_mood[GOD_RA] = 60;
    c.god_months_since_festival[GOD_BAST] = 40; // target 0
    c.god_mood[GOD_BAST] = 3;
    for (int day = 0; day < 5; day++)
        gods_update(1);
    EXPECT_EQ(c.god_mood[GOD_RA], 65);
    EXPECT_EQ(c.god_mood[GOD_BAST], 0);
    EXPECT_EQ(c.god_target_mood[GOD_BAST], 0);
}

// Above 50 the day's god gains blessing points and loses its curse points; below 50 it is the
// other way round. The sum stops at 50: at difficulty 3 and mood 5, 48 + 4 would be 52 and is kept
// at 50.
TEST_F(Gods, TheGodDrawnForTheDayGathersPointsByItsMoodAndTheDifficulty)
{
    const struct {
        int32_t difficulty, mood, blessing, curse, blessing_after, curse_after;
    } cases[] = {
        {0, 95, 10, 0, 16, 0}, {0, 85, 10, 7, 13, 0}, {0, 75, 10, 0, 12, 0},
        {0, 55, 10, 0, 10, 0}, {0, 50, 10, 7, 10, 0}, // at 50 only the curse goes
        {0, 5, 0, 10, 0, 11},  {1, 95, 49, 0, 50, 0}, // capped at 50
        {1, 15, 0, 3, 0, 4},   {2, 5, 0, 10, 0, 12},  {3, 25, 0, 10, 0, 11},
        {3, 5, 0, 48, 0, 50},  {4, 35, 0, 10, 0, 10}, {4, 25, 0, 10, 0, 12},
        {4, 15, 0, 10, 0, 13}, {4, 10, 0, 10, 0, 15}, {4, 85, 30, 5, 30, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", mood " << c.mood);
        settings_record.difficulty = c.difficulty;
        // Only the god drawn for the day gathers points, so the test has to know which one it will
        // be before it can prepare that god's fields. The helper leaves the generator seeded for
        // the update below.
        const int g = drawn_god(1234u + static_cast<uint32_t>(c.mood));
        CityRecord &city = city_current();
        // Targets equal to the moods: the mood step leaves them.
        city_coverage[COVERAGE_GOD_FIRST + g] = std::max(c.mood - 12, 0);
        // Worship alone cannot bring a target below 12, so months without a festival make up the
        // rest. Mood 95 takes 83 % worship and 0 months, 83 + 12 = 95; mood 5 takes no worship and
        // 7 months, 12 - 7 = 5.
        city.god_months_since_festival[g] = std::max(12 - c.mood, 0);
        city.god_mood[g] = static_cast<int8_t>(c.mood);
        city.god_blessing_points[g] = static_cast<int8_t>(c.blessing);
        city.god_curse_points[g] = static_cast<int8_t>(c.curse);
        gods_update(1);
        // The increment depends on the mood's band, so a mood that moved would make the point
        // checks below meaningless; the assertion ends the test there.
        ASSERT_EQ(city.god_mood[g], c.mood);
        EXPECT_EQ(city.god_blessing_points[g], c.blessing_after);
        EXPECT_EQ(city.god_curse_points[g], c.curse_after);
    }
}

// The whole table of the day's points: every difficulty, every mood band on both sides of its edge.
TEST_F(Gods, TheDaysPointsByEveryDifficultyAndMoodBand)
{
    // clang-format off
    const int32_t increments[5][8] = {
        {6, 3, 2, 0, 0, 0, 0, 1},
        {4, 2, 1, 0, 0, 0, 1, 1},
        {2, 1, 0, 0, 0, 0, 1, 2},
        {1, 1, 0, 0, 0, 1, 2, 4},
        {1, 0, 0, 0, 0, 2, 3, 5},
    };
    // clang-format on
    // Each mood and the column of the table it takes; -1 at 50, where only the curse points go.
    const struct {
        // The edges belong to the band further from 50 on both sides. Going up, 70, 80 and 90
        // already take the stronger column, and going down, 30, 20 and 10 do. So 79 is in column 2
        // and 80 in column 1, while 31 is in column 4 and 30 in column 5.
        int32_t mood, column;
    } moods[] = {{90, 0}, {89, 1}, {80, 1}, {79, 2}, {70, 2}, {69, 3}, {51, 3}, {50, -1},
                 {49, 4}, {31, 4}, {30, 5}, {21, 5}, {20, 6}, {11, 6}, {10, 7}, {1, 7}};
    for (int32_t difficulty = 0; difficulty < 5; difficulty++) {
        for (const auto &m : moods) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", mood " << m.mood);
            settings_record.difficulty = difficulty;
            // Multiplying by 5 gives each pair of mood and difficulty a seed of its own, since the
            // difficulty runs from 0 to 4.
            const int g = drawn_god(777u + static_cast<uint32_t>(m.mood * 5 + difficulty));
            CityRecord &city = city_current();
            city_coverage[COVERAGE_GOD_FIRST + g] = std::max(m.mood - 12, 0);
            city.god_months_since_festival[g] = std::max(12 - m.mood, 0);
            city.god_mood[g] = static_cast<int8_t>(m.mood);
            // Both counters start at 10, so that a cleared counter, an unchanged one and an
            // increased one can be told apart.
            city.god_blessing_points[g] = 10;
            city.god_curse_points[g] = 10;
            gods_update(1);
            ASSERT_EQ(city.god_mood[g], m.mood);
            const bool blessing = m.column >= 0 && m.column <= 3;
            // Mood 50 has no column and adds nothing. At difficulty 4, mood 10 takes column 7: the
            // curse points become 10 + 5 = 15 and the blessing points 0. At difficulty 0, mood 90
            // takes column 0 and the blessing points become 16.
            const int32_t add = m.column >= 0 ? increments[difficulty][m.column] : 0;
            // Points of the other kind are cleared: by the draw, and by the side of 50 the mood is on.
            EXPECT_EQ(city.god_blessing_points[g], blessing ? 10 + add : m.mood == 50 ? 10 : 0);
            EXPECT_EQ(city.god_curse_points[g], blessing || m.column < 0 ? 0 : 10 + add);
        }
    }
}

// Clearing the points of the wrong side is not limited to the god drawn for the day. Making that
// god absent leaves nobody to gather points, so any change seen in the other two comes from the
// clearing alone.
TEST_F(Gods, ThePointsOfAllGodsFollowTheirSideOfFifty)
{
    CityRecord &c = city_current();
    const int g = drawn_god(99);
    const int other = (g + 1) % GOD_COUNT;
    const int third = (g + 2) % GOD_COUNT;
    scenario_record.gods_known[g] = GOD_STATUS_ABSENT; // the day's god gathers nothing
    c.god_mood[other] = 70;
    c.god_curse_points[other] = 20;
    c.god_blessing_points[other] = 20;
    c.god_mood[third] = 30;
    c.god_curse_points[third] = 20;
    c.god_blessing_points[third] = 20;
    // Worship of 58 and 18 gives targets of 58 + 12 = 70 and 18 + 12 = 30, equal to the moods,
    // which keeps both gods on their own side of 50.
    city_coverage[COVERAGE_GOD_FIRST + other] = 58;
    city_coverage[COVERAGE_GOD_FIRST + third] = 18;
    gods_update(1);
    EXPECT_EQ(c.god_curse_points[other], 0);
    EXPECT_EQ(c.god_blessing_points[other], 20);
    EXPECT_EQ(c.god_blessing_points[third], 0);
    EXPECT_EQ(c.god_curse_points[third], 20);
}

// A major outcome takes 50 points and a minor one 20. Blessings lower the mood, by 30 or 12, and
// curses raise it by the same amounts, so 50 becomes 20, 38, 80 or 62. The festival limits hold
// for both sizes: 50 blessing points at 15 months bring nothing at all, not even the minor
// blessing.
TEST_F(Gods, TheMonthlyRollByPointsAndTheLastFestival)
{
    const struct {
        int32_t blessing, curse, months;
        int32_t message; // Seth's: 298 major blessing, 324 minor, 281 major curse, 143 minor (no fort)
        int32_t mood;
    } cases[] = {
        {50, 0, 14, 298, 20}, {50, 0, 15, 0, 50}, // a festival 15 months ago cannot bless
        {20, 0, 0, 324, 38},  {19, 0, 0, 0, 50},
        {0, 50, 4, 281, 80},  {0, 50, 3, 0, 50},    // a festival 3 months ago or less cannot curse
        {0, 20, 4, 143, 62},  {50, 50, 4, 298, 20}, // blessings are tried first
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.blessing << " blessing, " << c.curse << " curse, " << c.months << " months");
        // Without this the list would still hold the outcomes of the rows before, and the
        // comparison with a single message would fail.
        city_message_clear_all();
        CityRecord &city = city_current();
        city.god_mood[GOD_SETH] = 50;
        city.god_blessing_points[GOD_SETH] = static_cast<int8_t>(c.blessing);
        city.god_curse_points[GOD_SETH] = static_cast<int8_t>(c.curse);
        city.god_months_since_festival[GOD_SETH] = c.months;
        // Asking for the roll directly leaves out the daily update, so no mood step and no newly
        // gathered points disturb the values set above.
        god_event(GOD_SETH, GOD_EVENT_ROLL);
        EXPECT_EQ(message_types(), c.message ? std::vector<int32_t>{c.message} : std::vector<int32_t>{});
        EXPECT_EQ(city.god_mood[GOD_SETH], c.mood);
        // An outcome spends the points of its own kind down to 0 instead of subtracting its
        // threshold.
        if (c.message == 298 || c.message == 324) {
            EXPECT_EQ(city.god_blessing_points[GOD_SETH], 0);
        }
        if (c.message == 281 || c.message == 143) {
            EXPECT_EQ(city.god_curse_points[GOD_SETH], 0);
        }
    }
}

// The forced call needs neither points nor a recent festival, but it still respects the god's
// status. Seth's two blessings each start their own counter at 10.
TEST_F(Gods, ForcedOutcomesIgnorePointsButNotAbsence)
{
    god_event_forced(GOD_SETH, GOD_EVENT_MAJOR_BLESSING);
    EXPECT_EQ(city_current().god_enemy_bane, 10);
    god_event_forced(GOD_SETH, GOD_EVENT_MINOR_BLESSING);
    EXPECT_EQ(city_current().god_army_shield, 10);
    EXPECT_EQ(message_types(), (std::vector<int32_t>{298, 324}));
    EXPECT_EQ(posted_messages()[0].second, 1) << "god events pop up";

    city_message_clear_all();
    scenario_record.gods_known[GOD_BAST] = GOD_STATUS_ABSENT;
    // None of these five calls may post anything. Bast is absent, the kinds 0 and 5 lie outside
    // the outcomes 1 to 4, and the gods 5 and -1 have no entry in the arrays of five.
    god_event_forced(GOD_BAST, GOD_EVENT_MAJOR_CURSE);
    god_event_forced(GOD_SETH, 0);
    god_event_forced(GOD_SETH, 5);
    god_event(5, GOD_EVENT_MAJOR_BLESSING);
    god_event(-1, GOD_EVENT_MAJOR_BLESSING);
    EXPECT_TRUE(message_types().empty());
}

// Forty seeds less one are tried against the eight pairs of god and kind. The expected outcome is
// worked out from the same draws the code will make, so adding, removing or reordering a draw in
// an outcome breaks the match.
TEST_F(Gods, OsirisAndRaDrawTheirOutcomesInOrder)
{
    // Each outcome is decided by draws of the C library's generator: the even-odd draw first, then the
    // amount (Osiris) or the second one-in-three draw (Ra).
    struct Case {
        int god, kind;
        uint32_t seed;
    };
    for (uint32_t seed = 1; seed < 40; seed++) {
        for (const Case &c : {Case{GOD_OSIRIS, 1, seed}, Case{GOD_OSIRIS, 2, seed}, Case{GOD_OSIRIS, 3, seed},
                              Case{GOD_OSIRIS, 4, seed}, Case{GOD_RA, 1, seed}, Case{GOD_RA, 2, seed},
                              Case{GOD_RA, 3, seed}, Case{GOD_RA, 4, seed}}) {
            SCOPED_TRACE(testing::Message() << "god " << c.god << " kind " << c.kind << " seed " << seed);
            // Each case needs a fresh state: the checks expect exactly one message, and -1 in the
            // counters that the outcome did not start.
            SetUp();
            city_current().kingdom_rating = 50;
            plat_srand(seed);
            const int32_t r1 = plat_rand();
            const int32_t r2 = plat_rand();
            // The generator was used to look at the first two draws and is rewound here, so that
            // god_event receives the same r1 and r2. It has to come after SetUp and directly
            // before the event, with no draw in between.
            plat_srand(seed);
            flood_state.quality_target = 50;
            god_event(c.god, c.kind);
            const std::vector<int32_t> got = message_types();
            ASSERT_EQ(got.size(), 1u);
            const CityRecord &city = city_current();
            const int32_t flood = flood_state.quality_target - 50;
            const bool even = r1 % 2 == 0;
            if (c.god == GOD_OSIRIS) {
                if (c.kind == 1 && even) {
                    EXPECT_EQ(got[0], 295);
                    EXPECT_EQ(city.farm_double_harvest, 1);
                } else if (c.kind == 1) {
                    EXPECT_EQ(got[0], 340);
                    // The first draw was spent on choosing between the two outcomes, so the amount
                    // comes from the second: 20, 30 or 40.
                    EXPECT_EQ(flood, r2 % 3 * 10 + 20);
                } else if (c.kind == 2) {
                    EXPECT_EQ(got[0], 321);
                    // The minor blessing has only one outcome and spends no draw on a choice; its
                    // amount, 5 to 20 in steps of 5, therefore comes from the first draw.
                    EXPECT_EQ(flood, r1 % 4 * 5 + 5);
                } else if (c.kind == 3) {
                    EXPECT_EQ(got[0], 140);
                    EXPECT_EQ(flood, -(r1 % 3 * 10 + 20));
                } else if (even) {
                    EXPECT_EQ(got[0], 290);
                    EXPECT_EQ(city.farm_flood_destroys, 1);
                } else {
                    EXPECT_EQ(got[0], 341);
                    EXPECT_EQ(flood, -(r2 % 4 * 5 + 5));
                }
            } else if (c.kind == 1) {
                EXPECT_EQ(got[0], even ? 296 : 329);
                EXPECT_EQ(city.god_export_bonus, even ? 12 : -1);
                EXPECT_EQ(city.kingdom_rating, even ? 50 : 65);
            } else if (c.kind == 2) {
                EXPECT_EQ(got[0], even ? 331 : 322);
                EXPECT_EQ(city.god_trade_favour, even ? 12 : -1);
                EXPECT_EQ(city.kingdom_rating, even ? 50 : 55);
            } else if (c.kind == 3) {
                // The second draw counts only when the first is not divisible by 3. With r1 = 7
                // and r2 = 4 both remainders are 1 and the message is 280; with r1 = 7 and r2 = 5
                // it is 333; with r1 = 6 it is 332 whatever r2 is.
                const int expected = r1 % 3 == 0 ? 332 : r2 % 3 == 1 ? 280 : 333;
                EXPECT_EQ(got[0], expected);
                EXPECT_EQ(city.god_trade_disfavour, expected == 332 ? 12 : -1);
                EXPECT_EQ(city.kingdom_rating, expected == 280 ? 35 : 50);
                EXPECT_EQ(city.god_trade_embargo, expected == 333 ? 12 : -1);
            } else {
                EXPECT_EQ(got[0], even ? 334 : 291);
                EXPECT_EQ(city.god_trade_wrath, even ? 12 : -1);
                EXPECT_EQ(city.kingdom_rating, even ? 50 : 45);
            }
        }
    }
}

// A counter set to 2 reads 1, 0, -1 and then stays at -1. It has effect only while it is above 0,
// so the second tick already ends the favour, although the counter has not yet reached its idle
// value.
TEST_F(Gods, EffectCountersRunOutAndMoveTheTradeQuotas)
{
    CityRecord &c = city_current();
    c.god_trade_favour = 2;
    god_effect_timers_tick();
    EXPECT_EQ(c.god_trade_favour, 1);
    EXPECT_EQ(god_trade_mood(), 1);
    god_effect_timers_tick();
    EXPECT_EQ(c.god_trade_favour, 0);
    EXPECT_EQ(god_trade_mood(), 0) << "a counter at 0 is over";
    god_effect_timers_tick();
    god_effect_timers_tick();
    EXPECT_EQ(c.god_trade_favour, -1) << "an idle counter rests at -1";
    EXPECT_EQ(c.god_export_bonus, -1);

    // Quotas move along the steps 0, 15, 25 and 40. Favour counts one step up, wrath one down and
    // disfavour two down; disfavour with wrath still moves only two, 40 to 15. A quota of 0 stays
    // 0 even under favour, and a value between steps, such as 10, goes up to the next one, 15.
    const struct {
        int16_t favour, disfavour, wrath;
        int32_t quota, adjusted;
    } cases[] = {
        {5, -1, -1, 0, 0},   {5, -1, -1, 15, 25}, {5, -1, -1, 25, 40}, {5, -1, -1, 40, 40},
        {5, -1, -1, 10, 15}, {-1, -1, 5, 40, 25}, {-1, -1, 5, 25, 15}, {-1, -1, 5, 15, 0},
        {-1, 5, -1, 40, 15}, {-1, 5, -1, 25, 0},  {-1, 5, -1, 15, 0},  {-1, 5, 5, 40, 15},
        {5, 5, -1, 40, 25}, // +1 - 2 = -1
        {5, -1, 5, 25, 25}, // +1 - 1 = 0
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message()
                     << t.favour << "/" << t.disfavour << "/" << t.wrath << " quota " << t.quota);
        c.god_trade_favour = t.favour;
        c.god_trade_disfavour = t.disfavour;
        c.god_trade_wrath = t.wrath;
        EXPECT_EQ(god_adjust_trade_quota(t.quota), t.adjusted);
    }
}

// Curse points come first and moods count only when no present god has any: a single point
// outranks four gods at mood 0. Without points the lowest mood below 40 is taken, and 40 itself is
// not low enough. Among equals the earlier god wins.
TEST_F(Gods, TheAngriestGodForTheAdvisors)
{
    // A god the city does not know keeps the mood the sleeping gods had (30) and any points it had: the
    // advisors never name it.
    const struct {
        int8_t curse[5];
        int8_t mood[5];
        int32_t absent; // a god the city does not know, -1 for none
        int32_t angriest;
    } cases[] = {
        {{0, 4, 9, 9, 0}, {50, 50, 50, 50, 50}, -1, 3}, // most curse points, the first of equals
        {{0, 0, 0, 0, 0}, {50, 39, 20, 20, 60}, -1, 3}, // the lowest mood below 40
        {{0, 0, 0, 0, 0}, {40, 45, 50, 60, 90}, -1, 0}, {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 90}, -1, 5},
        {{0, 0, 0, 0, 0}, {50, 30, 50, 50, 50}, 1, 0},  {{0, 0, 9, 4, 0}, {50, 50, 20, 50, 50}, 2, 4},
        {{0, 0, 0, 0, 0}, {50, 30, 35, 50, 50}, 1, 3},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.absent);
        // The whole scenario record is kept and put back at the end of the row, so that a god made
        // absent in one row is known again in the next.
        const ScenarioRecord kept = scenario_record;
        if (t.absent >= 0)
            scenario_record.gods_known[t.absent] = GOD_STATUS_ABSENT;
        CityRecord &c = city_current();
        std::copy(std::begin(t.curse), std::end(t.curse), c.god_curse_points);
        std::copy(std::begin(t.mood), std::end(t.mood), c.god_mood);
        EXPECT_EQ(god_find_angriest(), t.angriest != 0);
        // The stored number is the god's index plus 1, which leaves 0 free to mean that no god is
        // angry. In the first row gods 2 and 3 both have 9 points, the first of them wins, and 3
        // is stored.
        EXPECT_EQ(c.god_to_warn_about, t.angriest);
        scenario_record = kept;
    }
}

TEST_F(Gods, FestivalsArePlannedChargedAndPostponed)
{
    CityRecord &c = city_current();
    c.festival_cost_small = 30;
    c.festival_cost_large = 60;
    c.festival_cost_grand = 120;
    c.festival_beer_needed = 300;
    // A storage yard (main part 40, spaces 41..48) whose first space holds the beer a grand festival takes.
    const auto beer_yard = [] {
        for (int32_t k = 0; k <= 8; k++) {
            // The parts are linked by hand into a chain from 40 to 48, with 0 as the end on both
            // sides. The spaces are emptied first, which also restores the beer that a former
            // grand festival took.
            Building &b = g_buildings[40 + k];
            b = Building{};
            b.state = BUILDING_STATE_IN_USE;
            b.type = static_cast<int16_t>(k == 0 ? BUILD_WAREHOUSE : BUILD_WAREHOUSE_SPACE);
            b.prev_part = static_cast<int16_t>(k == 0 ? 0 : 40 + k - 1);
            b.next_part = static_cast<int16_t>(k == 8 ? 0 : 40 + k + 1);
        }
        g_buildings[41].sub_type = RESOURCE_BEER;
        g_buildings[41].goods = 400;
        // Raises the mark to cover the yard's last space at 48, and never lowers it if a higher
        // building is already there.
        highest_building_id = std::max(highest_building_id, 48);
    };
    const struct {
        int32_t size, cost, months;
        bool beer;
    } sizes[] = {{1, 30, 2, false}, {2, 60, 3, false}, {3, 120, 4, true}};
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.size);
        c.treasury = 1000;
        c.extra_expense_this_year = 0;
        // Both timers are cleared for each size. Otherwise the 12 left by the small festival would
        // make the large one the second of the year, and the grand one would be postponed.
        c.festival_repeat_a = 0;
        c.festival_repeat_b = 0;
        beer_yard();
        ASSERT_TRUE(festival_schedule(GOD_PTAH, s.size));
        EXPECT_EQ(festival_cost(s.size), s.cost);
        EXPECT_EQ(c.treasury, 1000 - s.cost);
        EXPECT_EQ(c.extra_expense_this_year, s.cost);
        // A festival takes one month more than its size: 2, 3 or 4.
        EXPECT_EQ(c.festival_months_left, s.months);
        EXPECT_EQ(c.festival_planned_size, s.size);
        EXPECT_EQ(c.festival_god, GOD_PTAH);
        EXPECT_EQ(c.festival_repeat_a, 12);
        EXPECT_EQ(c.festival_repeat_b, 0);
        EXPECT_EQ(g_buildings[41].goods, s.beer ? 100 : 400)
            << "a grand festival takes its beer from the yards";
    }
    // The second festival within the year starts the second timer; a third is postponed by the first
    // timer's months.
    c.festival_repeat_a = 9;
    c.festival_repeat_b = 0;
    ASSERT_TRUE(festival_schedule(GOD_RA, 1));
    EXPECT_EQ(c.festival_repeat_b, 12);
    EXPECT_EQ(c.festival_months_left, 2);
    // A festival that is already planned does not block a new one; this call simply plans again.
    // Both timers are now running, the first still at 9, so the wait becomes 2 + 9 = 11 months.
    ASSERT_TRUE(festival_schedule(GOD_RA, 1));
    EXPECT_EQ(c.festival_months_left, 2 + 9);

    // Refused: an empty treasury, a size not chosen, a god outside the five.
    c.treasury = -5000;
    EXPECT_FALSE(festival_schedule(GOD_RA, 1));
    c.treasury = -4999;
    EXPECT_TRUE(festival_schedule(GOD_RA, 1));
    c.treasury = 1000;
    EXPECT_FALSE(festival_schedule(GOD_RA, 0));
    EXPECT_FALSE(festival_schedule(GOD_RA, 4));
    EXPECT_FALSE(festival_schedule(5, 1));
    // The three refused calls above charged nothing.
    EXPECT_EQ(c.treasury, 1000);
}

// The timers drop before the effect is chosen, so one that stands at 1 already counts as done.
// Timer A is asked first: when it is done the effect is full, whatever timer B says. Otherwise B
// decides between the small effect and none. With both running, the festival is still held, posts
// its message and resets the months, but pleases nobody.
TEST_F(Gods, AHeldFestivalPleasesByItsSizeAndTheTimers)
{
    const struct {
        int32_t size, timer_a, timer_b; // timers as they stand at the month end, before they drop
        int32_t sentiment, mood, message;
    } cases[] = {
        {1, 0, 0, 6, 1, 137}, {2, 1, 0, 10, 2, 138}, {3, 0, 5, 15, 3, 139}, // timer A done: the full effect
        {1, 5, 0, 2, 1, 137}, {2, 5, 1, 3, 2, 138},  {3, 5, 0, 5, 5, 139},  // timer B done: the small one
        {3, 5, 5, 0, 0, 139},                                               // both running: none
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message() << "size " << t.size << " timers " << t.timer_a << "/" << t.timer_b);
        SetUp();
        Building &house = place(5, BUILD_HOUSE1, 4);
        house.sentiment = 50;
        CityRecord &c = city_current();
        c.festival_planned_size = t.size;
        // One month left makes the single update below hold the festival.
        c.festival_months_left = 1;
        c.festival_god = GOD_PTAH;
        c.festival_repeat_a = t.timer_a;
        c.festival_repeat_b = t.timer_b;
        c.god_months_since_festival[GOD_PTAH] = 9;
        c.months_since_festival = 9;
        festival_month_update();
        EXPECT_EQ(house.sentiment, 50 + t.sentiment);
        EXPECT_EQ(c.god_mood[GOD_PTAH], 50 + t.mood);
        EXPECT_EQ(c.god_mood[GOD_RA], 50);
        EXPECT_EQ(message_types(), std::vector<int32_t>{t.message});
        EXPECT_EQ(c.god_months_since_festival[GOD_PTAH], 0);
        // The two counts differ after the same update: the city's own reads 1, the god's 0. The
        // god's count is raised elsewhere, by gods_update at the month start.
        EXPECT_EQ(c.months_since_festival, 1);
        EXPECT_EQ(c.festival_planned_size, 0);
        EXPECT_EQ(c.festival_months_left, 0);
    }
}

TEST_F(Gods, AFestivalCountsDownItsMonthsFirst)
{
    CityRecord &c = city_current();
    c.festival_repeat_a = 2;
    festival_month_update();
    EXPECT_EQ(c.festival_repeat_a, 1) << "the timers drop with no festival planned";
    // Timer A still stands at 1, so this is the second festival within the year. It starts timer B
    // and keeps its normal three months; only a third one would be postponed.
    ASSERT_TRUE(festival_schedule(GOD_OSIRIS, 2));
    festival_month_update();
    festival_month_update();
    EXPECT_EQ(c.festival_planned_size, 2) << "three months for a large festival";
    festival_month_update();
    EXPECT_EQ(c.festival_planned_size, 0);
    EXPECT_EQ(message_types(), std::vector<int32_t>{138});
}

// The minor blessing acts as a grand festival held on the spot for the other gods: with timer A
// done, sentiment gains 15 and their moods 3. The festival that was planned is dropped, not
// postponed. Bast herself gets neither the mood nor a reset of her months, so her count stays at
// 7.
TEST_F(Gods, BastsBlessingHoldsHerFestivalAtOnce)
{
    Building &house = place(5, BUILD_HOUSE1, 4);
    house.sentiment = 50;
    CityRecord &c = city_current();
    c.festival_planned_size = 2; // replaced
    c.festival_months_left = 3;
    c.festival_repeat_a = 0;
    for (int g = 0; g < GOD_COUNT; g++)
        c.god_months_since_festival[g] = 7;
    god_event(GOD_BAST, GOD_EVENT_MINOR_BLESSING);
    EXPECT_EQ(message_types(), std::vector<int32_t>{325}) << "Bast's festival has no festival message";
    EXPECT_EQ(house.sentiment, 65);
    EXPECT_EQ(c.god_mood[GOD_OSIRIS], 53);
    EXPECT_EQ(c.god_mood[GOD_SETH], 53);
    EXPECT_EQ(c.god_mood[GOD_BAST], 50 - 12) << "the blessing's own mood change, no festival mood";
    EXPECT_EQ(c.festival_planned_size, 0);
    EXPECT_EQ(c.god_months_since_festival[GOD_OSIRIS], 0);
    EXPECT_EQ(c.god_months_since_festival[GOD_RA], 0);
    EXPECT_EQ(c.god_months_since_festival[GOD_SETH], 0);
    EXPECT_EQ(c.god_months_since_festival[GOD_BAST], 7);
}

TEST_F(Gods, TheMonthStartTicksCountersAndRollsForTheDaysGod)
{
    CityRecord &c = city_current();
    game_day = 0;
    const int g = drawn_god(7);
    c.god_export_bonus = 3;
    c.god_months_since_festival[g] = 5;
    // Thirty points are enough for a minor outcome, which takes 20, but not for a major one, which
    // takes 50. At difficulty 2 a mood of about 30 adds none, and five months since a festival is
    // past the three that hold curses back.
    c.god_curse_points[g] = 30;
    c.god_mood[g] = 30;
    city_coverage[COVERAGE_GOD_FIRST + g] = 0; // target 12 - 5: the mood falls to 29
    gods_update(1);
    EXPECT_EQ(c.god_export_bonus, 2);
    EXPECT_EQ(c.god_months_since_festival[g], 6);
    EXPECT_EQ(c.god_mood[g], 29 + 12) << "the minor curse struck";
    EXPECT_EQ(c.god_curse_points[g], 0);
    EXPECT_EQ(message_types().size(), 1u);

    // With the gods' effects switched off nothing strikes.
    SetUp();
    settings_record.gods_enabled = 0;
    game_day = 0;
    // The same seed draws the same god as above, so the setting is what makes the difference:
    // points, mood and months would again allow a curse.
    const int h = drawn_god(7);
    city_current().god_curse_points[h] = 30;
    city_current().god_mood[h] = 30;
    city_current().god_months_since_festival[h] = 5;
    gods_update(1);
    EXPECT_TRUE(message_types().empty());
}

// At the month start the targets are scaled by the god's status and by the temple complex, and the
// result is rounded to the nearest whole number: 70.56 becomes 71 and 68.4 becomes 68.
TEST_F(Gods, TheMonthScalesTheTargetsTheAdvisorsSee)
{
    CityRecord &c = city_current();
    scenario_record.gods_known[GOD_RA] = GOD_STATUS_PATRON;
    for (int g = 0; g < GOD_COUNT; g++)
        city_coverage[COVERAGE_GOD_FIRST + g] = 60; // targets 72
    game_day = 0;
    // With effects switched off no roll can strike during these month starts, while the targets
    // are still computed and scaled.
    settings_record.gods_enabled = 0;
    gods_update(1);
    EXPECT_EQ(c.god_target_mood[GOD_RA], 71) << "a patron without a complex: 72 x 49 / 50 = 70.56";
    EXPECT_EQ(c.god_target_mood[GOD_OSIRIS], 72);

    complex_of(GOD_PTAH, 0);
    // The month start also adds a month to the gods' counts. Left at 1, they would lower the base
    // target from 72 to 71 and change the scaled numbers below.
    std::fill(std::begin(c.god_months_since_festival), std::end(c.god_months_since_festival), 0);
    gods_update(1);
    EXPECT_EQ(c.god_target_mood[GOD_PTAH], 83) << "the complex's god: 72 x 1.15 = 82.8";
    EXPECT_EQ(c.god_target_mood[GOD_RA], 65) << "another patron: 72 x 0.9 = 64.8";
    EXPECT_EQ(c.god_target_mood[GOD_OSIRIS], 68) << "a local god: 72 x 0.95 = 68.4";
    game_day = 1;
    std::fill(std::begin(c.god_months_since_festival), std::end(c.god_months_since_festival), 0);
    gods_update(0);
    // Scaling does not build up from month to month, because each update starts again from worship
    // and festivals.
    EXPECT_EQ(c.god_target_mood[GOD_PTAH], 72) << "the next update computes them anew";
}

// The add-on byte is read as bits: 3 holds both 1 and 2. Osiris lowers the food eaten from 25 to
// 20 only with bit 1, and Ra gives -2 only with bit 2, while Bast and Seth need no add-on. Seth
// adds 10 to the soldier bonus with or without the academy, 25 to 35 and 0 to 10.
TEST_F(Gods, TheTempleComplexsLastingEffects)
{
    const struct {
        int god, addons;
        int32_t food, ra_modifier, seth_academy, seth_plain;
    } cases[] = {
        {-1, 0, 25, 0, 25, 0},         {GOD_BAST, 0, 20, 0, 25, 0},   {GOD_OSIRIS, 1, 20, 0, 25, 0},
        {GOD_OSIRIS, 2, 25, 0, 25, 0}, {GOD_OSIRIS, 3, 20, 0, 25, 0}, {GOD_RA, 2, 25, -2, 25, 0},
        {GOD_RA, 3, 25, -2, 25, 0},    {GOD_RA, 1, 25, 0, 25, 0},     {GOD_SETH, 0, 25, 0, 35, 10},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message() << "god " << t.god << " add-ons " << t.addons);
        // Removes the complex of the row before, which would otherwise go on giving its effects.
        SetUp();
        if (t.god >= 0)
            complex_of(t.god, t.addons);
        EXPECT_EQ(god_food_consumption(CITY_PLAYER), t.food);
        EXPECT_EQ(city_ra_complex_modifier(), t.ra_modifier);
        EXPECT_EQ(god_seth_soldier_bonus(1), t.seth_academy);
        EXPECT_EQ(god_seth_soldier_bonus(0), t.seth_plain);
        city_current().kingdom_rating = 40;
        gods_year_update();
        // Ra's complex earns one point of kingdom rating a year whatever its add-ons; the rows
        // with 1, 2 and 3 all expect 41.
        EXPECT_EQ(city_current().kingdom_rating, t.god == GOD_RA ? 41 : 40);
    }
}

// The search returns the first god in index order with the wanted status, or -1 when there is
// none. With all five local that is god 0; once Seth is made patron, he is the only match for that
// status. Indexes outside the five count as not present.
TEST_F(Gods, GodWithStatusFindsThePatronFirst)
{
    EXPECT_EQ(god_with_status(GOD_STATUS_PATRON), -1);
    EXPECT_EQ(god_with_status(GOD_STATUS_LOCAL), 0);
    scenario_record.gods_known[GOD_SETH] = GOD_STATUS_PATRON;
    EXPECT_EQ(god_with_status(GOD_STATUS_PATRON), GOD_SETH);
    EXPECT_FALSE(god_is_present(5));
    EXPECT_FALSE(god_is_present(-1));
}

} // namespace
