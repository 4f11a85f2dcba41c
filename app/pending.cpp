// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/scratch_buffer.h"

uint8_t *scratch_buffer;
int32_t scratch_buffer_size;
