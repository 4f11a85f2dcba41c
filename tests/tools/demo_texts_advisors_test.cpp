// The advisors with the demo text file: every advisor page, on the first two campaign missions as they
// start and on a small town with buildings of each kind the pages count, and every dialog and box a page
// opens, each in the states that change which texts it shows. A surface that shows a placeholder names it.
#include "core/scratch_buffer.h"
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/message_box.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/flood_state.h"
#include "records/formation.h"
#include "records/god_types.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_route.h"
#include "scenario/goods_lists.h"
#include "scenario/mission_start.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_advisor.h"
#include "scenario/trade_permissions.h"
#include "scenario/tutorial.h"
#include "screens/advisor_chief.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisor_labour.h"
#include "screens/advisor_monuments.h"
#include "screens/advisor_population.h"
#include "screens/advisor_ratings.h"
#include "screens/advisor_religion.h"
#include "screens/advisors.h"
#include "screens/editor_dialogs.h"
#include "sim/city_coverage.h"
#include "sim/city_population.h"
#include "sim/population.h"
#include "tests/support/demo_mission.h"
#include "tests/support/goods_town.h"
#include "tests/tools/demo_texts_town.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

void advisor_show(int32_t advisor)
{
    current_screen_id = ADVISOR_SCREEN;
    advisor_current = advisor;
    advisor_panel_stage = 6;
    hovered_button_index = 0;
    screen_now_draw();
}

// A control of the advisor screen pressed: its callback with its parameter, then whatever screen it left
// shown is drawn.
void press(int32_t advisor, void (*callback)(), int32_t param1, int32_t param2 = 0)
{
    current_screen_id = ADVISOR_SCREEN;
    advisor_current = advisor;
    advisor_panel_stage = 6;
    hovered_button_index = 0;
    confirm_popup_message = 0;
    button_param1 = param1;
    button_param2 = param2;
    callback();
    screen_now_draw();
}

// ---- the surfaces -------------------------------------------------------------------------------------

// Every advisor page, the ratings page with each rating picked, the population page with each graph large,
// and the dialogs and boxes its controls open, as the city stands.
std::vector<Surface> advisor_surfaces(const std::string &city)
{
    std::vector<Surface> s;
    for (int32_t advisor = 1; advisor <= ADVISOR_COUNT; advisor++)
        s.push_back({city + " advisor " + std::to_string(advisor), [advisor] { advisor_show(advisor); }});
    for (int32_t rating = 1; rating <= 4; rating++)
        s.push_back({city + " ratings advisor with rating " + std::to_string(rating) + " picked", [rating] {
                         city_current().ratings_selected = rating;
                         advisor_show(ADVISOR_RATINGS);
                         city_current().ratings_selected = 0;
                     }});
    for (int32_t mode = 1; mode < 6; mode++)
        s.push_back({city + " population advisor with graph mode " + std::to_string(mode), [mode] {
                         population_graph_mode = mode;
                         advisor_show(ADVISOR_POPULATION);
                         population_graph_mode = 0;
                     }});
    // The labour page's priority dialog, on the first category and on one given a priority.
    for (int32_t category : {0, 3})
        s.push_back({city + " labour priority dialog of category " + std::to_string(category),
                     [category] { press(ADVISOR_LABOUR, labour_priority_open, category); }});
    // The kingdom page's dialogs and the answers to each request row.
    s.push_back({city + " salary dialog", [] { press(ADVISOR_KINGDOM, salary_dialog_open, 0); }});
    s.push_back({city + " salary dialog of the governor's mansion",
                 [] { press(ADVISOR_KINGDOM, salary_dialog_open, 1); }});
    s.push_back({city + " donation dialog", [] { press(ADVISOR_KINGDOM, donation_dialog_open, 0); }});
    s.push_back({city + " gift dialog", [] { press(ADVISOR_KINGDOM, gift_dialog_open, 0); }});
    for (int32_t row = 0; row < KINGDOM_REQUEST_ROWS; row++)
        s.push_back({city + " kingdom request row " + std::to_string(row),
                     [row] { press(ADVISOR_KINGDOM, request_answer, row); }});
    // The religion page's festival button and god rows.
    s.push_back({city + " festival dialog", [] { press(ADVISOR_RELIGION, festival_dialog_open, 0); }});
    for (int32_t god = 0; god < GOD_COUNT; god++)
        s.push_back({city + " god details " + std::to_string(god),
                     [god] { press(ADVISOR_RELIGION, god_details_open, god); }});
    // The chief advisor's rows.
    for (int32_t row = 0; row < 12; row++)
        s.push_back({city + " chief advisor row " + std::to_string(row),
                     [row] { press(ADVISOR_CHIEF, chief_row_open, row); }});
    // The monuments page's goods rows.
    for (int32_t row = 0; row < MONUMENT_GOODS_ROWS; row++)
        s.push_back({city + " monuments goods row " + std::to_string(row),
                     [row] { press(ADVISOR_MONUMENTS, monument_goods_row_open, row); }});
    return s;
}

// With the tutorial's stages behind the city, the gods' moods follow it (asleep until then).
void gods_awake()
{
    std::fill(std::begin(tutorial_flags), std::end(tutorial_flags), uint8_t{1});
}

// The town in the states that change which texts a page shows, as a player meets them while the town grows:
// each coverage verdict, each advice, each mood, festival and migration state, each chief verdict and its
// detail, each rating's advice, the salary, gift and trade good pages in each of their cases.
std::vector<Surface> town_state_surfaces(const std::string &city)
{
    std::vector<Surface> s;
    const auto page = [&s, &city](const std::string &name, int32_t advisor, std::function<void()> set) {
        s.push_back({city + " " + name, [advisor, set] {
                         set();
                         advisor_show(advisor);
                     }});
    };
    // Coverage by tenths, none and full.
    for (int32_t coverage = 0; coverage <= 100; coverage += coverage == 0 || coverage == 95 ? 5 : 10) {
        const std::string at = " at coverage " + std::to_string(coverage);
        const auto cover = [coverage](std::initializer_list<int32_t> slots) {
            for (const int32_t slot : slots)
                city_coverage[slot] = coverage;
        };
        page("entertainment" + at, ADVISOR_ENTERTAINMENT, [cover] {
            cover({COVERAGE_JUGGLER, COVERAGE_MUSICIAN, COVERAGE_DANCER, COVERAGE_SENET});
        });
        page("health" + at, ADVISOR_HEALTH, [cover] {
            cover({COVERAGE_PHYSICIAN, COVERAGE_DENTIST, COVERAGE_MORTUARY, COVERAGE_APOTHECARY});
        });
        page("education" + at, ADVISOR_EDUCATION, [cover] { cover({COVERAGE_SCHOOL, COVERAGE_LIBRARY}); });
    }
    // The entertainment advice: houses with none, houses short of some, and the show most often missing.
    for (const int32_t lacking : {0, 5})
        for (const int32_t short_of : {0, 3})
            for (int32_t missing = 0; missing <= 4; missing++)
                page("entertainment advice " + std::to_string(lacking) + " " + std::to_string(short_of) +
                         " " + std::to_string(missing),
                     ADVISOR_ENTERTAINMENT, [lacking, short_of, missing] {
                         CityRecord &c = city_current();
                         c.houses_lacking_entertainment = lacking;
                         c.houses_short_of_entertainment = short_of;
                         c.show_most_missing = missing;
                     });
    // The gods awake: each mood by tenths with its anger and blessings, and each god angry in turn.
    for (int32_t mood = 0; mood <= 100; mood += 10)
        page("religion with the gods at mood " + std::to_string(mood), ADVISOR_RELIGION, [mood] {
            gods_awake();
            CityRecord &c = city_current();
            for (int32_t g = 0; g < GOD_COUNT; g++) {
                c.god_mood[g] = static_cast<int8_t>(mood);
                c.god_curse_points[g] = static_cast<int8_t>(mood < 40 ? 20 : 0);
                c.god_anger_2[g] = static_cast<uint8_t>(mood > 60 ? 20 : 0);
            }
        });
    for (int32_t god = 0; god < GOD_COUNT; god++)
        page("religion with god " + std::to_string(god) + " angry", ADVISOR_RELIGION, [god] {
            gods_awake();
            city_current().god_curse_points[god] = 10;
        });
    // The religion advice by the houses' wants.
    for (int32_t advice = 0; advice <= 3; advice++)
        for (const int32_t served : {0, 4})
            page("religion advice " + std::to_string(advice) + " with " + std::to_string(served) + " served",
                 ADVISOR_RELIGION, [advice, served] {
                     city_current().advice_religion = advice;
                     city_current().houses_with_religion = served;
                 });
    // The festival: planned in each size, due now, soon or put off; held too often; months since the last.
    for (int32_t size = 1; size <= 3; size++)
        for (const int32_t months : {1, 2, size + 4})
            page("religion with festival " + std::to_string(size) + " in " + std::to_string(months) +
                     " months",
                 ADVISOR_RELIGION, [size, months] {
                     city_current().festival_planned_size = size;
                     city_current().festival_months_left = months;
                 });
    for (const int32_t since : {0, 1, 4, 8, 14, 20, 26, 40})
        for (const int32_t repeats : {0, 1})
            page("religion " + std::to_string(since) + " months after a festival, repeats " +
                     std::to_string(repeats),
                 ADVISOR_RELIGION, [since, repeats] {
                     city_current().months_since_festival = since;
                     city_current().festival_repeat_a = city_current().festival_repeat_b = repeats * 12;
                 });
    // The health page: a small city, then each health by tenths; the houses struck by disease; the advice.
    for (const int32_t people : {150, 600})
        for (int32_t health = 0; health <= 100; health += 10)
            page("health " + std::to_string(health) + " of " + std::to_string(people) + " people",
                 ADVISOR_HEALTH, [people, health] {
                     city_current().population = people;
                     city_current().city_health = health;
                 });
    for (const int32_t struck : {0, 2, 4, 7, 12})
        page("health with " + std::to_string(struck) + " houses struck", ADVISOR_HEALTH,
             [struck] { city_current().houses_disease_struck_month = struck; });
    for (int32_t advice = 0; advice <= 4; advice++)
        for (const int32_t served : {0, 3})
            page("health advice " + std::to_string(advice) + " with " + std::to_string(served) + " served",
                 ADVISOR_HEALTH, [advice, served] {
                     CityRecord &c = city_current();
                     c.advice_services = advice;
                     c.houses_with_magistrate = c.houses_with_dentist = c.houses_with_health = served;
                     c.houses_with_magistrate_2 = served;
                 });
    // The education advice by the houses' wants, and the schools against the libraries.
    for (int32_t advice = 0; advice <= 3; advice++)
        for (const int32_t schooled : {0, 5})
            for (const int32_t school : {50, 100})
                page("education advice " + std::to_string(advice) + " with " + std::to_string(schooled) +
                         " schooled, schools at " + std::to_string(school),
                     ADVISOR_EDUCATION, [advice, schooled, school] {
                         CityRecord &c = city_current();
                         c.advice_education = advice;
                         c.houses_with_education = schooled;
                         c.houses_with_education_2 = schooled / 2;
                         city_coverage[COVERAGE_SCHOOL] = school;
                         city_coverage[COVERAGE_LIBRARY] = 70;
                     });
    // Migration as the population and chief pages tell it, with each reason, and the people's mood with
    // each complaint; each state also opens the chief advisor's details of its row.
    struct Migration {
        const char *name;
        int32_t state, enemies, refused_month, refused, room, rate;
    };
    const Migration migrations[] = {
        {"enemies", 0, 6, 0, 0, 10, 0},      {"many turned away", 0, 0, 6, 6, 10, 50},
        {"no room", 0, 0, 0, 3, 0, 50},      {"strong", 0, 0, 1, 0, 10, 90},
        {"by reason", 0, 0, 0, 0, 10, 30},   {"few, room", 1, 0, 0, 0, 10, 30},
        {"few, no room", 1, 0, 0, 2, 0, 30}, {"leaving", 2, 0, 0, 0, 10, 0},
        {"still", 3, 0, 0, 0, 10, 0},
    };
    for (const Migration &m : migrations)
        for (int32_t reason = 0; reason <= 5; reason++) {
            const auto set = [m, reason] {
                CityRecord &c = city_current();
                c.migration_state = m.state;
                c.enemy_soldiers = m.enemies;
                c.migration_month = m.refused_month;
                c.immigrants_refused = m.refused;
                c.housing_vacancies = m.room;
                c.migration_rate = m.rate;
                c.advice_sentiment = reason;
            };
            const std::string name = std::string("migration ") + m.name + " reason " + std::to_string(reason);
            page(name + " on the population page", ADVISOR_POPULATION, set);
            s.push_back({city + " " + name + " in the chief's details", [set] {
                             set();
                             press(ADVISOR_CHIEF, chief_row_open, 1);
                         }});
        }
    // The chief advisor's rows: one field swept over its verdicts, the page and the row's details drawn.
    struct ChiefSweep {
        const char *name;
        int32_t row;
        std::vector<int32_t> values;
        void (*set)(int32_t);
    };
    const ChiefSweep sweeps[] = {
        {"sentiment",
         0,
         {0, 5, 15, 25, 35, 45, 55, 65, 75, 85, 95, 100},
         [](int32_t v) { city_current().sentiment = v; }},
        {"complaint",
         0,
         {0, 1, 2, 3, 4, 5},
         [](int32_t v) {
             city_current().sentiment = 30;
             city_current().sentiment_complaint = v;
         }},
        {"complaint of the furious",
         0,
         {1, 2, 3, 4, 5},
         [](int32_t v) {
             city_current().sentiment = 0;
             city_current().sentiment_complaint = v;
         }},
        {"unemployment",
         2,
         {0, 3, 8, 14, 25},
         [](int32_t v) {
             city_current().unemployment_percent = v;
             city_current().labor_shortfall = 0;
         }},
        {"labour shortfall",
         2,
         {0, 3, 8, 15, 30},
         [](int32_t v) {
             city_current().unemployment_percent = 0;
             city_current().labor_shortfall = v;
         }},
        {"months of food",
         3,
         {0, 1, 3},
         [](int32_t v) {
             CityRecord &c = city_current();
             c.food_months = v;
             c.food_consumption = 100;
             c.food_total = v == 1 ? 30 : 100 * v;
         }},
        {"health",
         5,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
         [](int32_t v) { city_current().city_health = v; }},
        {"gods' moods",
         6,
         {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15},
         [](int32_t v) {
             // v / 10 very angry ones, else v angry gods and the rest pleased.
             for (int32_t g = 0; g < GOD_COUNT; g++) {
                 int8_t &mood = city_current().god_target_mood[g];
                 mood = static_cast<int8_t>(v >= 10 ? (g < v - 10 ? 10 : 50) : (g < v ? 25 : 80));
                 city_current().god_mood[g] = mood;
             }
         }},
        {"gods content",
         6,
         {0, 1, 2, 3, 4},
         [](int32_t v) {
             for (int32_t g = 0; g < GOD_COUNT; g++) {
                 city_current().god_target_mood[g] = static_cast<int8_t>(g < v ? 80 : 50);
                 city_current().god_mood[g] = city_current().god_target_mood[g];
             }
         }},
        {"treasury change",
         7,
         {-300, 0, 300},
         [](int32_t v) { city_current().treasury = city_current().treasury_year_start + v; }},
        {"taxes missed",
         7,
         {1},
         [](int32_t) {
             city_current().taxes_missed_lower = 500;
             city_current().taxes_collected_lower = 10;
         }},
        {"thefts",
         8,
         {0, 1, 3, 7, 12},
         [](int32_t v) {
             city_current().thefts = v;
             city_current().robbed_funds = 40 * v;
         }},
        {"enemies",
         9,
         {0, 1, 2},
         [](int32_t v) {
             city_current().enemy_soldiers = v == 1 ? 4 : 0;
             city_current().enemy_heavy_soldiers = v == 2 ? 4 : 0;
         }},
        {"flood quality", 11, {0, 10, 30, 50, 70, 90, 100}, [](int32_t v) { flood_state.quality = v; }},
        {"flood month",
         11,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         [](int32_t v) {
             flood_state.quality = 60;
             flood_state.start = 30 * v;
             flood_state.next_start = 30 * v + 20;
         }},
    };
    for (const ChiefSweep &sweep : sweeps)
        for (const int32_t v : sweep.values) {
            const std::string name = std::string("chief with ") + sweep.name + " " + std::to_string(v);
            const auto set = sweep.set;
            page(name, ADVISOR_CHIEF, [set, v] { set(v); });
            const int32_t row = sweep.row;
            s.push_back({city + " " + name + " in the details", [set, v, row] {
                             set(v);
                             press(ADVISOR_CHIEF, chief_row_open, row);
                         }});
        }
    // Each rating picked, above 90 and below with each of its reasons: the culture row with the lowest
    // score, the prosperity's trend and reason, the kingdom's advice.
    const int32_t prosperity_reasons[] = {0, 3, 4, 5, 6, 7, 8, 10, 11};
    for (int32_t rating = 1; rating <= 4; rating++)
        for (int32_t reason = 0; reason <= 13; reason++)
            for (const int32_t value : {40, 95}) {
                if (value > 90 && reason > 0)
                    continue;
                const int32_t prosperity = prosperity_reasons[reason % std::size(prosperity_reasons)];
                page("ratings picked " + std::to_string(rating) + " at " + std::to_string(value) +
                         " reason " + std::to_string(reason),
                     ADVISOR_RATINGS, [rating, reason, value, prosperity] {
                         CityRecord &c = city_current();
                         c.ratings_selected = rating;
                         c.culture_rating = c.prosperity_rating = c.monument_rating = c.kingdom_rating =
                             value;
                         c.culture_advice = std::min(reason, 9);
                         c.prosperity_reason = prosperity;
                         c.prosperity_trend = reason % 3;
                         c.kingdom_advice = reason;
                     });
            }
    // The kingdom's favour by fives, the governor's ranks and salaries.
    for (int32_t rating = 0; rating <= 100; rating += 5)
        page("kingdom at favour " + std::to_string(rating), ADVISOR_KINGDOM, [rating] {
            CityRecord &c = city_current();
            c.kingdom_rating = rating;
            c.rank = rating / 10;
            c.salary_level = rating / 10;
        });
    // The salary dialog's comment: after a won mission, above the rank, at it; the gift dialog too poor for
    // any gift and with each gift's words.
    for (const int32_t state : {0, 1, 2})
        s.push_back({city + " salary dialog comment " + std::to_string(state), [state] {
                         CityRecord &c = city_current();
                         c.continue_months_left = state == 0 ? 6 : 0;
                         c.salary_level = state == 1 ? 8 : 0;
                         c.rank = 2;
                         press(ADVISOR_KINGDOM, salary_dialog_open, 0);
                     }});
    for (const int32_t savings : {0, 5000})
        for (int32_t words = 0; words < 4; words++)
            s.push_back({city + " gift dialog with savings " + std::to_string(savings) + " words " +
                             std::to_string(words),
                         [savings, words] {
                             CityRecord &c = city_current();
                             c.personal_savings = savings;
                             for (int32_t size = 0; size < 3; size++)
                                 c.gifts_by_size[size] = words;
                             press(ADVISOR_KINGDOM, gift_dialog_open, 0);
                         }});
    return s;
}

// The trade page and each good's page in every trade setting, with and without an industry of its own.
std::vector<Surface> trade_surfaces(const std::string &city)
{
    std::vector<Surface> s;
    s.push_back({city + " trade advisor with prices", [] {
                     city_current().trade_price_view = 1;
                     advisor_show(ADVISOR_TRADE);
                 }});
    for (int32_t state = TRADE_STATE_NONE; state <= TRADE_STATE_EXPORT_AUTO; state++)
        s.push_back(
            {city + " trade advisor with every good in trade state " + std::to_string(state), [state] {
                 for (int32_t r = 0; r < RESOURCE_COUNT; r++) {
                     city_current().trade_state[r] = static_cast<int16_t>(state);
                     city_current().goods_stockpiled[r] = static_cast<uint8_t>(state == 1);
                 }
                 advisor_show(ADVISOR_TRADE);
             }});
    goods_lists_update();
    for (int32_t i = 0; i < goods_list_count; i++)
        for (int32_t state = TRADE_STATE_NONE; state <= TRADE_STATE_EXPORT_AUTO; state++) {
            const int32_t r = goods_list[i];
            s.push_back(
                {city + " trade good page " + std::to_string(r) + " in trade state " + std::to_string(state),
                 [r, state] {
                     CityRecord &c = city_current();
                     c.trade_state[r] = static_cast<int16_t>(state);
                     c.trade_level[r] = 2;
                     // The industries: none, all working, one idle, switched off.
                     industry_count_by_resource[r] = state % 4 == 0 ? 0 : 2;
                     industry_working_by_resource[r] = state % 4 == 2 ? 1 : 2;
                     c.industry_mothballed[r] = static_cast<uint8_t>(state == 3);
                     c.goods_stockpiled[r] = static_cast<uint8_t>(state == 1);
                     trade_advisor_selected_good = r;
                     current_screen_id = 40;
                     advisor_current = ADVISOR_TRADE;
                     advisor_panel_stage = 6;
                     screen_now_draw();
                 }});
        }
    return s;
}

} // namespace

// The population page's last two bullets carry the migration lines. While newcomers come slowly the reason
// stands on the second line at its bullet; while nobody comes it follows on the second line after the width
// of the first line's words, and while people leave one text is wrapped over both lines. With "Few people
// come to the city:" above it, the reason stood some 200 pixels right of its bullet, and "People are
// leaving the city for better places." filled one line and left the last bullet bare. The first line is a
// word, so the reason reads on near its bullet, and the leaving text fills both lines.
TEST_F(DemoTextsShown, ThePopulationPagesMigrationLinesStandBesideTheirBullets)
{
    const bool own_scratch = scratch_buffer == nullptr;
    ASSERT_TRUE(!own_scratch || scratch_buffer_allocate(0, 0));
    const SettingsRecord kept_settings = settings_record;
    const ScenarioRecord kept_scenario = scenario_record;
    ASSERT_TRUE(mission_begin(first_missions[0]));
    ASSERT_EQ(text_files_load(DEMO_TEXT, "Mervask_MM.eng"), 1);
    constexpr int32_t BULLET_X = 56, BULLET_ROWS[2] = {380, 398}, BOX_RIGHT = 48 + 34 * 16;
    // The migration rate and the state the game gives it (newcomers come, nobody comes, people leave).
    const struct {
        const char *name;
        int32_t rate, state;
    } states[] = {{"newcomers come slowly", 30, 0}, {"nobody comes", 0, 1}, {"people leave", -20, 2}};
    for (const auto &st : states)
        for (int32_t reason = 0; reason <= 5; reason++) {
            SCOPED_TRACE(std::string(st.name) + ", reason " + std::to_string(reason));
            CityRecord &c = city_current();
            c.migration_rate = st.rate;
            c.migration_state = st.state;
            c.advice_sentiment = reason;
            c.housing_vacancies = 10;
            c.immigrants_refused = c.migration_month = 0;
            c.enemy_soldiers = c.enemy_heavy_soldiers = 0;
            advisor_show(ADVISOR_POPULATION);
            const int32_t ox = advisor_panel_x, oy = advisor_panel_y;
            // The box's own colours, from its strip above the first line; any other colour is ink.
            std::set<uint16_t> box;
            for (int32_t y = oy + 308; y < oy + 320; y++)
                for (int32_t x = ox + 52; x < ox + BOX_RIGHT - 4; x++)
                    box.insert(buffer_->at(x, y));
            for (const int32_t row : BULLET_ROWS) {
                SCOPED_TRACE("bullet at y " + std::to_string(row));
                int32_t first = -1;
                for (int32_t x = ox + BULLET_X + 14; x < ox + BOX_RIGHT - 4 && first < 0; x++)
                    for (int32_t y = oy + row - 4; y <= oy + row + 10 && first < 0; y++)
                        if (!box.count(buffer_->at(x, y)))
                            first = x - ox;
                ASSERT_GE(first, 0) << "a bullet with no line beside it";
                EXPECT_LT(first - BULLET_X, 120)
                    << "the line starts " << first - BULLET_X << " px from its bullet";
            }
        }
    settings_record = kept_settings;
    scenario_record = kept_scenario;
    advisor_current = 0;
    advisor_panel_stage = 0;
    no_city();
    if (own_scratch)
        scratch_buffer_free();
}

// The entertainment and religion pages showed placeholders on an empty city ("58.1", "59.37", "158.0"):
// the checks drew the advisor screen with the labour page alone.
TEST_F(DemoTextsShown, EveryAdvisorAndItsDialogsShowNoPlaceholderOnTheFirstMissions)
{
    const bool own_scratch = scratch_buffer == nullptr;
    ASSERT_TRUE(!own_scratch || scratch_buffer_allocate(0, 0));
    const SettingsRecord kept_settings = settings_record;
    const ScenarioRecord kept_scenario = scenario_record;
    for (const FirstMission &m : first_missions) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(mission_begin(m));
        const std::string name = m.name;
        check(from_now(advisor_surfaces(name + " as it starts,")));
        check(from_now(trade_surfaces(name + " as it starts,")));
        town_build();
        check(from_now(advisor_surfaces(name + " town,")));
        // The states the pages pass through as a town grows read the city's figures alone: one town shows
        // them all.
        if (&m == &first_missions[0])
            check(from_now(town_state_surfaces(name + " town,")));
        figures_clear_all();
        formations_clear_all();
        scenario_event_list_reset();
    }
    settings_record = kept_settings;
    scenario_record = kept_scenario;
    message_box_set_answer_hook(nullptr);
    advisor_current = 0;
    advisor_panel_stage = 0;
    no_city();
    if (own_scratch)
        scratch_buffer_free();
}
