#pragma once

#include "shell/screen_shell.h"
