// A seeded run of the gods' days, months and years for several years in a city of 1000 people with three
// gods: Osiris well worshipped and honoured by festivals, Ra with a little worship and Seth with none.
// The moods follow their worship and festivals; Osiris blesses the city and Seth curses it, each with its
// effect. The yearly moods are printed and written to "gods_run_years.txt" beside the test binary.
#include "platform/platform.h"
#include "records/god_types.h"
#include "sim/city_coverage.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "sim/gods.h"
#include "tests/sim/sim_state_fixture.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

constexpr int32_t YEARS = 6;

constexpr int32_t DAYS_A_MONTH = 16;

class GodsRun : public SimStateTest
{
};

TEST_F(GodsRun, MoodsFollowWorshipAndFestivalsAndTheGodsBlessAndCurse)
{
    plat_srand(2026);
    settings_record.custom_map_flag = 1;
    settings_record.gods_enabled = 1;
    settings_record.difficulty = 2;
    scenario_record.gods_known[GOD_OSIRIS] = GOD_STATUS_PATRON;
    scenario_record.gods_known[GOD_RA] = GOD_STATUS_LOCAL;
    scenario_record.gods_known[GOD_SETH] = GOD_STATUS_LOCAL;
    gods_reset();
    CityRecord &c = city_current();
    c.population = 1000;
    c.treasury = 5000;
    c.festival_cost_small = 20;
    c.festival_cost_large = 40;
    c.festival_square_x = c.festival_square_y = 10;
    // The daily worship counts: most houses reach Osiris's temples, a few Ra's shrines, none Seth.
    city_coverage[COVERAGE_GOD_FIRST + GOD_OSIRIS] = 75;
    city_coverage[COVERAGE_GOD_FIRST + GOD_RA] = 35;
    city_coverage[COVERAGE_GOD_FIRST + GOD_SETH] = 0;

    struct Event {
        int32_t year;
        int32_t god;
        int32_t mood_change;
    };
    std::vector<Event> events;
    std::string report;
    int32_t festivals = 0;
    int32_t osiris_festival_months = 0;
    int32_t seth_anger_peak = 0;
    int32_t ra_first_target = 0;
    for (int32_t year = 0; year < YEARS; year++) {
        for (game_month = 0; game_month < 12; game_month++) {
            // Every five months a small festival for Osiris is planned when none is.
            if (game_month % 5 == 1 && c.festival_planned_size == 0 &&
                festival_schedule(GOD_OSIRIS, FESTIVAL_SMALL))
                festivals++;
            for (game_day = 0; game_day < DAYS_A_MONTH; game_day++) {
                int8_t before[GOD_COUNT];
                std::copy(std::begin(c.god_mood), std::end(c.god_mood), before);
                gods_update(1);
                for (int32_t g = 0; g < GOD_COUNT; g++)
                    if (std::abs(c.god_mood[g] - before[g]) >= 12)
                        events.push_back({year, g, c.god_mood[g] - before[g]});
                seth_anger_peak = std::max<int32_t>(seth_anger_peak, c.god_curse_points[GOD_SETH]);
                osiris_festival_months =
                    std::max(osiris_festival_months, c.god_months_since_festival[GOD_OSIRIS]);
            }
            festival_month_update();
        }
        gods_year_update();
        if (year == 0)
            ra_first_target = c.god_target_mood[GOD_RA];
        char line[200];
        std::snprintf(
            line, sizeof line,
            "year %d: population %d, moods Osiris %d Ra %d Seth %d, targets %d %d %d, festivals %d\n",
            year + 1, c.population, c.god_mood[GOD_OSIRIS], c.god_mood[GOD_RA], c.god_mood[GOD_SETH],
            c.god_target_mood[GOD_OSIRIS], c.god_target_mood[GOD_RA], c.god_target_mood[GOD_SETH], festivals);
        report += line;
    }
    for (const Event &e : events) {
        char line[120];
        const char *names[GOD_COUNT] = {"Osiris", "Ra", "Ptah", "Seth", "Bast"};
        std::snprintf(line, sizeof line, "year %d: %s %s (mood %+d)\n", e.year + 1, names[e.god],
                      e.mood_change < 0 ? "blessed the city" : "cursed the city", e.mood_change);
        report += line;
    }
    std::printf("%s", report.c_str());
    std::ofstream("gods_run_years.txt") << report;

    // Worship and festivals set the order of the targets: Ra's sinks as its months without a festival
    // pile up, while Osiris's festivals keep its own high.
    EXPECT_GT(c.god_target_mood[GOD_OSIRIS], c.god_target_mood[GOD_RA]);
    EXPECT_GE(c.god_target_mood[GOD_RA], c.god_target_mood[GOD_SETH]);
    EXPECT_GT(ra_first_target, c.god_target_mood[GOD_RA]);
    EXPECT_GT(festivals, 3);
    EXPECT_LT(osiris_festival_months, 15) << "the festivals keep Osiris able to bless";
    EXPECT_GT(seth_anger_peak, 0);
    bool blessed = false, cursed = false;
    for (const Event &e : events) {
        blessed = blessed || (e.god == GOD_OSIRIS && e.mood_change < 0);
        cursed = cursed || (e.god == GOD_SETH && e.mood_change > 0);
    }
    EXPECT_TRUE(blessed) << "Osiris blesses the city";
    EXPECT_TRUE(cursed) << "Seth curses the city";
    // Each outcome leaves its message.
    bool osiris_message = false, seth_message = false;
    for (const auto &[type, popup] : posted_messages()) {
        osiris_message = osiris_message || type == 295 || type == 340 || type == 321;
        seth_message =
            seth_message || type == 281 || type == 293 || type == 143 || type == 324 || type == 298;
    }
    EXPECT_TRUE(osiris_message);
    EXPECT_TRUE(seth_message);
}

} // namespace
