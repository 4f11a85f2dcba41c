// The health and education advisors: service rows with working buildings, people served and a coverage
// verdict, the disease and food lines of the health page, and the advice of each page.
#include "screens/advisor_health_education.h"

#include "gfx/font.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/building_types.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "sim/city_coverage.h"

#include <algorithm>

namespace
{

// Draws the health and education pages, each a small table of service buildings followed by
// advice. Both go through headers_draw and service_row_draw, which place everything from the panel
// origin stored by advisor_page_begin. Building counts and coverage percentages come from shared
// tables, read through two range-checked helpers; advisors_refresh recalculates the coverage when
// the screen is opened. The public functions other than the two page bodies draw nothing: they
// turn city figures into text numbers or a head count for the bodies to show.
constexpr int32_t WRAP_WIDTH = 512;
// Below this population the health intro is text 16 whatever the health figure says.
constexpr int32_t HEALTHY_POPULATION = 200;

// The building type and the coverage slot index two different tables, so a row has to carry both;
// text is a number in group 56.
struct ServiceRow {
    int32_t type;
    int32_t text;
    int32_t coverage_slot;
};
// clang-format off
constexpr ServiceRow health_rows[] = {
    {BUILD_PHYSICIAN, 39, COVERAGE_PHYSICIAN},
    {BUILD_DENTIST,   40, COVERAGE_DENTIST},
    {BUILD_MORTUARY,  42, COVERAGE_MORTUARY},
};
// clang-format on

int32_t working(int32_t type)
{
    // A type outside the table counts as no buildings instead of reading past its end.
    return type >= 0 && type < BUILDING_COUNT_TYPES ? building_working_by_type[type] : 0;
}

int32_t coverage(int32_t slot)
{
    return slot >= 0 && slot < CITY_COVERAGE_SLOTS ? city_coverage[slot] : 0;
}

void headers_draw(int32_t group, int32_t y)
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const int32_t body = font_id(FONT_GROUP_BODY);
    // The same three columns have different heading numbers in each group: 3, 4 and 5 for health,
    // 1, 2 and 3 for education.
    layout_text_draw(group, group == HEALTH_TEXT_GROUP ? 3 : 1, ox + 180, oy + y, body, 0, ox, oy);
    layout_text_draw(group, group == HEALTH_TEXT_GROUP ? 4 : 2, ox + 290, oy + y, body, 0, ox, oy);
    layout_text_draw(group, group == HEALTH_TEXT_GROUP ? 5 : 3, ox + 478, oy + y, body, 0, ox, oy);
}

// One service row: name, working buildings, what they serve, the verdict.
void service_row_draw(int32_t group, int32_t text, int32_t count, int32_t served, int32_t served_text,
                      int32_t verdict, int32_t y)
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    layout_text_draw(group, text, ox + 40, oy + y, neutral, 0, ox, oy);
    advisor_number_centered(count, "", ox + 150, oy + y, 100, FONT_GROUP_NEUTRAL);
    AdvisorTextRun people(ox + 280, oy + y, FONT_GROUP_NEUTRAL);
    people.number(served);
    people.text(group, served_text);
    layout_text_draw_centered(group, verdict, ox + 420, oy + y, 200, neutral, 0, ox, oy);
}

} // namespace

int32_t health_intro_text(int32_t population, int32_t health)
{
    if (population < HEALTHY_POPULATION)
        return 16;
    // One text for each ten points, from 17 to 27: a health of 64 gives 23 and 100 gives 27. The
    // clamp keeps values outside 0..100 within these texts.
    return 17 + std::clamp(health, 0, 100) / 10;
}

int32_t coverage_verdict_text(int32_t coverage, int32_t none, int32_t first, int32_t full)
{
    if (coverage <= 0)
        return none;
    if (coverage >= 100)
        return full;
    // Only 1..99 gets here, so 0 to 9 is added. With the health page's first text 43, a coverage
    // of 57 gives 48 and 99 gives 52, just below its full text 53.
    return first + coverage / 10;
}

int32_t coverage_people_served(int32_t population, int32_t coverage)
{
    if (population <= 0 || coverage <= 0)
        return 0;
    // Multiplies before dividing to keep the remainder, and in 64 bits so that a large population
    // cannot overflow: 150 people at 33 percent give 49, where dividing first would give 33.
    return static_cast<int32_t>(int64_t(population) * coverage / 100);
}

// The steps are none, 1 to 2, 3 to 5, 6 to 8, and 9 or more houses; a negative count reads as
// none.
int32_t health_disease_text(int32_t houses_struck)
{
    if (houses_struck <= 0)
        return 54;
    if (houses_struck <= 2)
        return 55;
    if (houses_struck <= 5)
        return 56;
    if (houses_struck <= 8)
        return 57;
    return 58;
}

int32_t health_advice_text(const CityRecord &c)
{
    // Each need has a pair of texts. The odd one is used while its counter is 0 and the even one
    // otherwise, so code 2 gives 9 or 10. Codes outside 1..4 give the general text 15.
    switch (c.advice_services) {
    case 1:
        return c.houses_with_magistrate ? 8 : 7;
    case 2:
        return c.houses_with_dentist ? 10 : 9;
    case 3:
        return c.houses_with_health ? 12 : 11;
    case 4:
        return c.houses_with_magistrate_2 ? 14 : 13;
    default:
        return 15;
    }
}

int32_t education_advice_text(const CityRecord &c, int32_t school_coverage, int32_t library_coverage)
{
    // A code of 1 to 3 settles the advice by itself; the counters and coverages below decide only
    // when there is no such code.
    switch (c.advice_education) {
    case 1:
        return c.houses_with_education > 0 ? 20 : 19;
    case 2:
        return c.houses_with_education_2 > 0 ? 22 : 21;
    case 3:
        return 23;
    default:
        break;
    }
    if (c.houses_with_education <= 0)
        return 24;
    // With the second counter at 0, school coverage decides alone: 80 gives 26 and 100 gives 25.
    if (c.houses_with_education_2 <= 0)
        return school_coverage < 100 ? 26 : 25;
    // The weaker coverage picks the advice, and a tie goes to the school side: 60 against 70 gives
    // 26, 70 against 60 gives 27.
    return school_coverage <= library_coverage ? 26 : 27;
}

void health_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    const int32_t body = font_id(FONT_GROUP_BODY);
    layout_text_draw_wrapped(HEALTH_TEXT_GROUP, health_intro_text(c.population, c.city_health), ox + 60,
                             oy + 46, WRAP_WIDTH, body, 0, ox, oy);
    headers_draw(HEALTH_TEXT_GROUP, 94);
    inset_box_draw(ox + 32, oy + 108, 36, 4);
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(health_rows)); k++) {
        const ServiceRow &row = health_rows[k];
        // One percentage feeds both the people served and the verdict, so the two columns of a row
        // agree.
        const int32_t cov = coverage(row.coverage_slot);
        service_row_draw(HEALTH_TEXT_GROUP, row.text, working(row.type),
                         coverage_people_served(c.population, cov), 6, coverage_verdict_text(cov, 2, 43, 53),
                         112 + 20 * k);
    }

    // The apothecaries' count is centred in a 5-pixel box, so it starts at the box; the text follows it.
    AdvisorTextRun apothecaries(ox + 60, oy + 194, FONT_GROUP_BODY);
    apothecaries.number(working(BUILD_APOTHECARY));
    const int32_t lines =
        text_draw_group_wrapped(HEALTH_TEXT_GROUP, 59, apothecaries.x, apothecaries.y, WRAP_WIDTH, body, 0);
    // The disease line moves down with the number of lines the text above took. Counting at least
    // one keeps it off the apothecaries' line if the wrapped draw returns 0.
    const int32_t disease_y = oy + 194 + std::max(lines, 1) * (text_line_height + TEXT_WRAP_LINE_GAP);
    AdvisorTextRun disease(ox + 60, disease_y, FONT_GROUP_BODY);
    disease.text(HEALTH_TEXT_GROUP, health_disease_text(c.houses_disease_struck_month));
    disease.text(HEALTH_TEXT_GROUP, 60);

    AdvisorTextRun food(ox + 60, oy + 250, FONT_GROUP_BODY);
    food.number(c.food_kinds);
    // Begins where the number ended. This line and the advice below stand at fixed heights; only
    // the disease line shifts.
    text_draw_group_wrapped(HEALTH_TEXT_GROUP, 61, food.x, food.y, WRAP_WIDTH, body, 0);

    layout_text_draw_wrapped(HEALTH_TEXT_GROUP, health_advice_text(c), ox + 60, oy + 275, WRAP_WIDTH, body, 0,
                             ox, oy);
}

void education_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    headers_draw(EDUCATION_TEXT_GROUP, 86);
    inset_box_draw(ox + 32, oy + 100, 36, 3);
    const int32_t schools = working(BUILD_SCHOOL);
    const int32_t libraries = working(BUILD_LIBRARY);
    const int32_t school_cov = coverage(COVERAGE_SCHOOL);
    const int32_t library_cov = coverage(COVERAGE_LIBRARY);
    // Unlike the health rows, the people shown are the capacity of the buildings and not a share
    // of the population: 3 schools give 900. Coverage enters only through the verdict.
    service_row_draw(EDUCATION_TEXT_GROUP, 28, schools, schools * SCHOOL_CAPACITY, 4,
                     coverage_verdict_text(school_cov, 7, 8, 18), 105);
    service_row_draw(EDUCATION_TEXT_GROUP, 29, libraries, libraries * LIBRARY_CAPACITY, 6,
                     coverage_verdict_text(library_cov, 7, 8, 18), 125);
    layout_text_draw_wrapped(EDUCATION_TEXT_GROUP, education_advice_text(c, school_cov, library_cov), ox + 60,
                             oy + 180, WRAP_WIDTH, font_id(FONT_GROUP_BODY), 0, ox, oy);
}
