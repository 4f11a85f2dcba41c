#pragma once

#include "cityview/building_animation.h"
#include "shell/anim_timers.h"
