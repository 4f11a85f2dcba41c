// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/scratch_buffer.h"
#include "app/mouse.h"
#include "app/screen_dispatch.h"
#include "sim/pending_trace.h"

uint8_t *scratch_buffer;

int32_t scratch_buffer_size;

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
