// Service walkers that step out of their building cross-country, roam, walk back and step inside: the
// taxman, engineer, fire fighter, policeman, magistrate and plague walker.
#pragma once

#include <cstdint>

// The fire fighter's search: true when it was sent to a burning ruin.
bool fireman_find_fire(int32_t id);
// The policeman's search: true when it was sent after a hostile figure.
bool policeman_find_target(int32_t id);
// Among at most 100 living figures nobody aims at, weighted by kind (a raiding barbarian 1, enemy soldiers
// and bedouins 2, predators 3 times the larger of the x and y distances), those below range; the one the
// land search from (x, y) reaches first. 0 when none.
int32_t hostile_figure_find_nearest(int32_t x, int32_t y, int32_t range);
