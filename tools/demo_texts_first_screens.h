// Demo wording of the texts the first screens show: the loading steps, the title line, the new-player
// screen, the name list's close button and the 42 ready-made player names.
#pragma once

#include <string>
#include <vector>

// Sets those texts in the groups (group index -> strings), growing a group with "g.n" placeholders
// where it is too short.
void demo_texts_first_screens(std::vector<std::vector<std::string>> &groups);
