// Walker spawning: the daily pass that lets buildings send their walkers.
#pragma once

// Tick 31.
void building_figure_generate();
