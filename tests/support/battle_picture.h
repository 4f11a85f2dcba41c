// The battle runs' pictures: with MERVASK_TEST_SHOTS naming a folder, a window of the map from above, s
// pixels a tile, written there as name.bmp. Ground by terrain (water, wall, tower, road, forts and other
// buildings, trees, rock, flood plain), then the figures as marks: legion soldiers blue (archers light
// blue), enemies red (archers orange), sentries and ballistas green, enemy ships dark red, missiles yellow,
// standards white; fighters ringed white, the dying dark. Figures kept out of sight are left out.
#pragma once

#include "core/bmp.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

inline void battle_picture(const char *name, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t s)
{
    const char *folder = std::getenv("MERVASK_TEST_SHOTS");
    if (!folder || !*folder)
        return;
    const auto rgb = [](int32_t r, int32_t g, int32_t b) {
        return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    };
    std::vector<uint16_t> pixels(w * s * h * s);
    for (int32_t ty = 0; ty < h; ty++)
        for (int32_t tx = 0; tx < w; tx++) {
            const int32_t o = map_grid_offset(x0 + tx, y0 + ty);
            const uint32_t t = terrain_grid[o];
            uint16_t c = rgb(214, 190, 140);
            if (!map_tile_in_rect(x0 + tx, y0 + ty))
                c = rgb(0, 0, 0);
            else if (t & TERRAIN_WATER)
                c = rgb(40, 90, 200);
            else if (t & TERRAIN_WALL)
                c = rgb(110, 110, 100);
            else if (t & TERRAIN_WALL_BUILDING)
                c = rgb(70, 70, 60);
            else if (t & TERRAIN_ROAD)
                c = rgb(150, 150, 150);
            else if (building_grid[o]) {
                const Building &b = building_get(building_grid[o]);
                c = b.type == BUILD_FORT ? rgb(120, 80, 40) : rgb(170, 140, 110);
            } else if (t & TERRAIN_TREES)
                c = rgb(40, 120, 40);
            else if (t & TERRAIN_ROCK)
                c = rgb(120, 110, 100);
            else if (t & TERRAIN_FLOODPLAIN)
                c = rgb(180, 170, 90);
            for (int32_t py = 0; py < s; py++)
                for (int32_t px = 0; px < s; px++)
                    pixels[(ty * s + py) * w * s + tx * s + px] =
                        (s > 4 && (px == 0 || py == 0)) ? (c & 0x7BDE) >> 1 : c;
        }
    for (const Figure &f : figure_array) {
        if (f.state != FIGURE_STATE_ALIVE || f.draw_apart)
            continue;
        uint16_t c;
        int32_t r = std::max(1, s / 4);
        if (f.type >= FIG_LEG_MISS && f.type <= FIG_LEG_HEAVY)
            c = f.type == FIG_LEG_MISS ? rgb(90, 170, 255) : rgb(20, 40, 220);
        else if (f.type >= FIG_ENEMY_MISS && f.type <= FIG_ENEMY_LEG_HEAVY)
            c = f.type == FIG_ENEMY_MISS ? rgb(255, 120, 60) : rgb(210, 20, 20);
        else if (f.type == FIG_WALLGUY || f.type == FIG_BALLISTA)
            c = rgb(40, 200, 60);
        else if (f.type == FIG_ENEMY_TRANSPORT || f.type == FIG_ENEMY_WARSHIP) {
            c = rgb(120, 0, 0);
            r = std::max(2, s / 2);
        } else if (f.type == FIG_PLAYER_MISSILE || f.type == FIG_ENEMY_MISSILE || f.type == FIG_BOLT) {
            c = rgb(255, 255, 40);
            r = 1;
        } else if (f.type == FIG_STANDARD)
            c = rgb(255, 255, 255);
        else
            continue;
        if (f.action_state == 4)
            c = rgb(50, 40, 40);
        const int32_t cx = (f.precise_x - 15 * x0) * s / 15, cy = (f.precise_y - 15 * y0) * s / 15;
        for (int32_t dy = -r - 1; dy <= r + 1; dy++)
            for (int32_t dx = -r - 1; dx <= r + 1; dx++) {
                const int32_t x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= w * s || y >= h * s)
                    continue;
                const bool ring = std::max(std::abs(dx), std::abs(dy)) == r + 1;
                if (ring && f.action_state == 5)
                    pixels[y * w * s + x] = rgb(255, 255, 255);
                else if (!ring)
                    pixels[y * w * s + x] = c;
            }
    }
    const std::string path = std::string(folder) + "/" + name + ".bmp";
    screenshot_write_bmp_from(path.c_str(), pixels.data(), w * s, h * s, w * s * 2, PLAT_PIXEL_555);
}
