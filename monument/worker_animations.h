// The monument workers' job animations.
#pragma once

// Advances every monument job animation once per game tick.
void worker_animations_tick_all();
