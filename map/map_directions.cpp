// The direction routines between two tiles: by sign, by slope in 8 and 16 steps, and by angle in 32.
#include "map/map_directions.h"

#include "core/calc.h"

#include <cmath>
#include <cstdlib>

namespace
{

// The slope ratio of the two differences in percent: positive when the horizontal one is larger, negative
// when the vertical one is, 100 when equal. Both differences are non-zero here.
int32_t slope_ratio(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t a = std::abs(x1 - x2);
    const int32_t b = std::abs(y1 - y2);
    if (a > b)
        return calc_percentage(a, b);
    if (b > a)
        return -calc_percentage(b, a);
    return 100;
}

} // namespace

int direction_8way(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x2 < x1) {
        if (y2 < y1)
            return DIR_NORTH_WEST;
        return y2 == y1 ? DIR_WEST : DIR_SOUTH_WEST;
    }
    if (x2 == x1) {
        if (y2 < y1)
            return DIR_NORTH;
        return y2 > y1 ? DIR_SOUTH : DIR_NONE;
    }
    if (y2 < y1)
        return DIR_NORTH_EAST;
    return y2 == y1 ? DIR_EAST : DIR_SOUTH_EAST;
}

int direction_8way_by_slope(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x1 == x2)
        return y2 > y1 ? DIR_SOUTH : DIR_NORTH;
    if (y1 == y2)
        return x2 > x1 ? DIR_EAST : DIR_WEST;
    const int32_t r = slope_ratio(x1, y1, x2, y2);
    const bool horizontal = r >= 400;
    const bool diagonal = r > -400;
    if (x2 > x1) {
        if (y2 < y1)
            return horizontal ? DIR_EAST : diagonal ? DIR_NORTH_EAST : DIR_NORTH;
        return horizontal ? DIR_EAST : diagonal ? DIR_SOUTH_EAST : DIR_SOUTH;
    }
    if (y2 > y1)
        return horizontal ? DIR_WEST : diagonal ? DIR_SOUTH_WEST : DIR_SOUTH;
    return horizontal ? DIR_WEST : diagonal ? DIR_NORTH_WEST : DIR_NORTH;
}

int direction_16way_by_slope(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x1 == x2)
        return y2 > y1 ? 8 : 0;
    if (y1 == y2)
        return x2 > x1 ? 4 : 12;
    const int32_t r = slope_ratio(x1, y1, x2, y2);
    // Band 0 the most horizontal (r >= 500) to band 4 the most vertical (r <= -500).
    const int band = r >= 500 ? 0 : r >= 200 ? 1 : r > -200 ? 2 : r > -500 ? 3 : 4;
    if (x2 > x1)
        return y2 < y1 ? 4 - band : 4 + band;
    if (y2 > y1)
        return 12 - band;
    return (12 + band) % 16;
}

int direction_32way(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x1 == x2 && y1 == y2)
        return 0;
    // The constants are the system's own rounded circle (3.1429, 6.2858), kept so facings match.
    const double dx = x2 - x1;
    const double up = y1 - y2;
    const double len = std::sqrt(dx * dx + up * up);
    const double s = std::asin(up / len);
    double angle = dx > 0 ? s : 3.1429 - s;
    angle -= 5.500075;
    while (angle < 0)
        angle += 6.2858;
    return static_cast<int>((6.2858 - angle) * 5.090839670368132);
}
