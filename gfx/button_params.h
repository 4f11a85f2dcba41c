// The two integers of the control that fired; every control callback reads them.
#pragma once

#include <cstdint>

extern int32_t button_param1;
extern int32_t button_param2;
