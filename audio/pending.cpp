// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "audio/sound.h"

void sound_play_effect(int32_t) {}
