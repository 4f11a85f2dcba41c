// Demo wording of the city screen's chrome: the menus, the top bar's labels and banners, the overlay
// names and explanations, the option dialogs, the popups, the command window and the tooltips.
#pragma once

#include <string>
#include <vector>

// Sets those texts in the groups (group index -> strings), growing a group with "g.n" placeholders
// where it is too short.
void demo_texts_chrome(std::vector<std::vector<std::string>> &groups);
