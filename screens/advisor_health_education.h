// The health (advisor 8) and education (advisor 9) advisors: their service buildings with the people they
// can serve and a coverage verdict, and advice chosen from the city's needs.
#pragma once

#include "records/city_record.h"

#include <cstdint>

constexpr int32_t HEALTH_TEXT_GROUP = 56;
constexpr int32_t EDUCATION_TEXT_GROUP = 57;
// People one working school and one working library can serve.
constexpr int32_t SCHOOL_CAPACITY = 300;
constexpr int32_t LIBRARY_CAPACITY = 800;

// The intro text of the health page (group 56).
int32_t health_intro_text(int32_t population, int32_t health);
// The coverage verdict: the text for none, the text for full, or first + coverage / 10 between them.
int32_t coverage_verdict_text(int32_t coverage, int32_t none, int32_t first, int32_t full);
// People a coverage percentage serves: population x coverage / 100.
int32_t coverage_people_served(int32_t population, int32_t coverage);
// The text on the houses struck by disease this month (group 56).
int32_t health_disease_text(int32_t houses_struck);
// The advice under the health page (group 56), from the health advice code and its satisfied counter.
int32_t health_advice_text(const CityRecord &c);
// The advice under the education page (group 57).
int32_t education_advice_text(const CityRecord &c, int32_t school_coverage, int32_t library_coverage);
