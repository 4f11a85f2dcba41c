// Tests of the health and education advisors: the intro, the coverage verdicts and people served, the
// disease line and the advice of each page.
#include "screens/advisor_health_education.h"
#include "tests/screens/advisor_state_fixture.h"

namespace
{

// Below 200 people the text is 16 whatever the health, as 199 people with health 100 show. From
// 200 on it is 17 plus a tenth of the health held within 0 to 100: 49 gives 17 + 4 = 21, 130
// counts as 100 and gives 27, and -4 counts as 0.
TEST(HealthEducation, TheIntroWaitsForTwoHundredPeopleThenFollowsTheHealth)
{
    const int32_t cases[][3] = {
        // population, health, text
        {199, 100, 16}, {200, 100, 27}, {200, 0, 17}, {5000, 49, 21}, {5000, 130, 27}, {5000, -4, 17},
    };
    for (const auto &c : cases) {
        // Folds both inputs into one number for the failure message: 5000 people with health 49
        // appear as 5000049.
        SCOPED_TRACE(c[0] * 1000 + c[1]);
        EXPECT_EQ(health_intro_text(c[0], c[1]), c[2]);
    }
}

// The three texts passed in are those for none, for the first tenth and for full coverage. Zero or
// less takes the first. From 1 to 99 the second is raised by coverage / 10, so 99 gives 43 + 9 =
// 52, and from 100 on the third is used.
TEST(HealthEducation, VerdictsRunByTenthsFromNoneToFull)
{
    struct Case {
        int32_t coverage;
        int32_t health;
        int32_t education;
    };
    const Case cases[] = {{0, 2, 7},   {-3, 2, 7},   {1, 43, 8},    {9, 43, 8},
                          {10, 44, 9}, {99, 52, 17}, {100, 53, 18}, {150, 53, 18}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.coverage);
        // The health page's text for none, 2, lies apart from its run of 43 to 53, which is why it
        // is passed separately and not worked out from the first tenth.
        EXPECT_EQ(coverage_verdict_text(c.coverage, 2, 43, 53), c.health);
        EXPECT_EQ(coverage_verdict_text(c.coverage, 7, 8, 18), c.education);
    }
}

// The share is population * coverage / 100, so 500 people at 80 give 400. In the last case the
// product is 199999999900, far beyond 32 bits, and the result must still be exact.
TEST(HealthEducation, PeopleServedAreThePopulationsShareByCoverage)
{
    const int32_t cases[][3] = {{0, 80, 0}, {500, 0, 0}, {500, 80, 400}, {1999999999, 100, 1999999999}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(coverage_people_served(c[0], c[1]), c[2]);
    }
}

// The steps begin at 1, 3, 6 and 9 houses, and the cases sit on both sides of each. A negative
// count reads as none.
TEST(HealthEducation, TheDiseaseLineCountsTheHousesStruckThisMonth)
{
    const int32_t cases[][2] = {{0, 54}, {1, 55}, {2, 55}, {3, 56}, {5, 56},
                                {6, 57}, {8, 57}, {9, 58}, {-1, 54}};
    for (const auto &c : cases)
        EXPECT_EQ(health_disease_text(c[0]), c[1]) << c[0];
}

using HealthAdvisor = AdvisorStateTest;

// Codes 1 to 4 each have a pair of neighbouring texts, the second used once some houses have the
// service. Codes without a pair, here 0 and 9, fall back to text 15.
TEST_F(HealthAdvisor, TheHealthAdviceNamesTheLargestNeedAndWhetherSomeHousesHaveIt)
{
    struct Case {
        int32_t code;
        int32_t CityRecord::*satisfied;
        int32_t without;
        int32_t with;
    };
    const Case cases[] = {
        {0, nullptr, 15, 15},
        {1, &CityRecord::houses_with_magistrate, 7, 8},
        {2, &CityRecord::houses_with_dentist, 9, 10},
        {3, &CityRecord::houses_with_health, 11, 12},
        {4, &CityRecord::houses_with_magistrate_2, 13, 14},
        {9, nullptr, 15, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Clears the count of 3 the previous case left behind, so the first check of each case
        // starts with no house served.
        SetUp();
        city().advice_services = c.code;
        EXPECT_EQ(health_advice_text(city()), c.without);
        if (c.satisfied) {
            city().*c.satisfied = 3;
            EXPECT_EQ(health_advice_text(city()), c.with);
        }
    }
}

// Codes 1 to 3 settle the text before coverage is looked at. With code 0 the counts come next and
// the coverages last. The case of 99 against 0 proves that order: schools are far ahead, which
// would give 27, but with no house at the top level only the question whether schools are full
// counts, so it gives 26.
TEST_F(HealthAdvisor, TheEducationAdviceWeighsSchoolsAgainstLibraries)
{
    struct Case {
        const char *name;
        int32_t code, some, highest, school, library, text;
    };
    const Case cases[] = {
        {"short of a higher level", 1, 0, 0, 0, 0, 19},
        {"short of a higher level, some taught", 1, 5, 0, 0, 0, 20},
        {"lacking any", 2, 0, 0, 0, 0, 21},
        {"lacking any, some at the top", 2, 5, 2, 0, 0, 22},
        {"both alike", 3, 5, 2, 0, 0, 23},
        {"none taught", 0, 0, 0, 100, 100, 24},
        {"none at the top, schools short", 0, 5, 0, 99, 0, 26},
        {"none at the top, schools full", 0, 5, 0, 100, 0, 25},
        {"schools not ahead of libraries", 0, 5, 2, 60, 60, 26},
        {"schools ahead of libraries", 0, 5, 2, 61, 60, 27},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The three fields the cases vary are written anew each time, so no fresh SetUp is needed
        // between them.
        city().advice_education = c.code;
        city().houses_with_education = c.some;
        city().houses_with_education_2 = c.highest;
        EXPECT_EQ(education_advice_text(city(), c.school, c.library), c.text);
    }
}

} // namespace
