// The temple complex: a main building with two parts and its precinct.
#pragma once

#include <cstdint>

// Removes the precinct cells of the complex whose main building is main_id.
void temple_complex_clear_surroundings(int32_t main_id);
