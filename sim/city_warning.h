// On-screen warnings: the short numbered messages shown over the city view.
#pragma once

#include <cstdint>

// Shows warning id (an entry of the text file's warning group).
void city_warning_show(int32_t id);
