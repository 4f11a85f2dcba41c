// Text lookup: every text is named by a group and a number in the text file.
#pragma once

#include <cstdint>

// The text's string; an empty string for a group or number the file does not hold.
const char *text_get(int32_t group, int32_t number);
