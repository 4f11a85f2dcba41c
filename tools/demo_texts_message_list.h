// Demo wording of the texts the city message list shows: its window texts and the month names.
#pragma once

#include <string>
#include <vector>

// Sets those texts in the groups (group index -> strings), growing a group with "g.n" placeholders
// where it is too short.
void demo_texts_message_list(std::vector<std::vector<std::string>> &groups);
