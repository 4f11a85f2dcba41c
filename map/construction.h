// Construction state shared by the build menu, the input, placement and the city view.
#pragma once

#include <cstdint>

// Variant of a rotatable building, chosen at selection and turned by the ghost.
extern int32_t construction_variant;
