#pragma once

#include "shell/screenshot.h"
