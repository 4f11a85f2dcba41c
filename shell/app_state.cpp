// The program's run state.
#include "shell/app_state.h"

uint8_t quit_request;
int32_t app_active;
int32_t app_paused;
