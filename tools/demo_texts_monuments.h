// Demo wording of the monuments advisor, its delivery popups and the monument pages of the building
// information window, with the variables the pages fill from the monument's figures.
#pragma once

#include <string>
#include <vector>

// Sets those texts in the groups (group index -> strings).
void demo_texts_monuments(std::vector<std::vector<std::string>> &groups);
