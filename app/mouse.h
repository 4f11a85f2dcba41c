#pragma once

#include "shell/mouse.h"
