// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/calc.h"
#include "app/display_state.h"
#include "app/log.h"
#include "app/mouse.h"
#include "app/screen_dispatch.h"
#include "sim/pending_trace.h"

#include <cstdio>

void log_write(const char *message, const char *detail, int32_t number)
{
    std::fprintf(stderr, "%s %s %d\n", message, detail ? detail : "", number);
}

int32_t calc_percent_of(int32_t a, int32_t b)
{
    return static_cast<int32_t>(int64_t(a) * b / 100);
}

int32_t calc_percentage(int32_t a, int32_t b)
{
    if (b == 0)
        return 0;
    return static_cast<int32_t>(int64_t(a) * 100 / b);
}

DisplayState display_state;

uint8_t current_screen_id;
uint8_t screen_redraw_request;

void mouse_clear_release_edges()
{
    pending_trace("mouse_clear_release_edges");
}

void backbuffer_clear()
{
    pending_trace("backbuffer_clear");
}
