// The scenario's three monument slots and the buildings that fill them.
#pragma once

#include <cstdint>

// Brings monument slot 0..2 of the scenario up to date.
void monument_slot_check(int32_t slot);
