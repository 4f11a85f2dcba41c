#pragma once

#include "shell/display_state.h"
