// The table of calls into the program, empty until the program fills it.
#include "shell/hooks.h"

ShellHooks shell_hooks;
