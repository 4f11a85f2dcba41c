// Demo wording of the building information window: the house page with its reasons, the vacant plot,
// the employment line, the titles and state sentences of the service, production, storage, temple and
// civic pages, and the pages of the grounds.
#pragma once

#include <string>
#include <vector>

// Sets those texts in the groups (group index -> strings), growing a group with "g.n" placeholders
// where it is too short.
void demo_texts_buildinginfo(std::vector<std::vector<std::string>> &groups);
