// Demo wording of the on-screen warnings (text group 19, entry warning id - 2) and of the tutorial hints
// (text group 62) shown above them during the first campaign missions.
#pragma once

#include <string>
#include <vector>

// Sets those texts in the groups (group index -> strings), growing a group with "g.n" placeholders
// where it is too short.
void demo_texts_warnings(std::vector<std::vector<std::string>> &groups);
