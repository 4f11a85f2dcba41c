// Demo wording of the texts the advisor pages show: their titles, labels, verdicts and advice, the unit
// words they put after numbers and the era words of the graph dates.
#pragma once

#include <string>
#include <vector>

// Sets those texts in the groups (group index -> strings), growing a group with "g.n" placeholders
// where it is too short.
void demo_texts_advisors(std::vector<std::vector<std::string>> &groups);
