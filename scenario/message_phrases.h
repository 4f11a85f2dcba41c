// The event phrase store: phrases with bracketed variables filled from the current city message.
#pragma once

#include <cstdint>

// Writes phrase n of the store, its variables expanded from city_message_current's fields, into out
// (out_size bytes, always NUL-terminated when out_size > 0).
void message_phrase_expand(int32_t phrase, char *out, int32_t out_size);
