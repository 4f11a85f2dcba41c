// A spy on the figure sounds, for tests of who plays which sound.
#pragma once

#include "audio/sound.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/display_state.h"

#include <cstdint>
#include <cstring>

// Makes the figure sounds observable without audio files, for figures on the tile the view is centred on
// (4, 4 unless given): entry (kind, action) of the table holds the sample number kind * 5 + action, which
// the engine's request shows after each call.
class SoundSpy
{
  public:
    explicit SoundSpy(int32_t tile_x = 4, int32_t tile_y = 4)
        : saved_up(sound_engine_up), saved_effects(settings_record.effects_enabled),
          saved_width(display_state.width), saved_height(display_state.height)
    {
        std::memcpy(saved_table, figure_action_sounds, sizeof saved_table);
        for (int32_t k = 0; k < FIGURE_SOUND_KINDS; k++)
            for (int32_t a = 0; a < FIGURE_SOUND_ACTIONS; a++)
                figure_action_sounds[k][a] = k * FIGURE_SOUND_ACTIONS + a;
        sound_engine_up = 1;
        settings_record.effects_enabled = 1;
        display_state.width = 640;
        display_state.height = 480;
        // The camera looks at the figures' tile whatever an earlier test left in the view.
        saved_geometry = city_view_geometry;
        saved_orientation = view_orientation;
        view_orientation = 0;
        CityViewGeometry &g = city_view_geometry;
        const int32_t gx = map_view_record.map_start_x + tile_x;
        const int32_t gy = map_view_record.map_start_y + tile_y;
        g.viewport_x = 0;
        g.viewport_y = 0;
        g.tile_width = 58;
        g.half_tile_width = 29;
        g.half_tile_height = 15;
        g.camera_column = (230 + gx - gy) / 2 - 5;
        g.camera_row = 1 + gx + gy - 10;
    }
    ~SoundSpy()
    {
        city_view_geometry = saved_geometry;
        view_orientation = saved_orientation;
        std::memcpy(figure_action_sounds, saved_table, sizeof saved_table);
        sound_engine_up = saved_up;
        settings_record.effects_enabled = saved_effects;
        display_state.width = saved_width;
        display_state.height = saved_height;
    }
    void arm()
    {
        sound_engine.request.sample = -1;
    }
    bool played() const
    {
        return sound_engine.request.sample >= 0;
    }
    int32_t kind() const
    {
        return sound_engine.request.sample / FIGURE_SOUND_ACTIONS;
    }
    int32_t action() const
    {
        return sound_engine.request.sample % FIGURE_SOUND_ACTIONS;
    }

  private:
    int32_t saved_table[FIGURE_SOUND_KINDS][FIGURE_SOUND_ACTIONS];
    int32_t saved_up;
    uint8_t saved_effects;
    int32_t saved_width;
    int32_t saved_height;
    CityViewGeometry saved_geometry;
    int32_t saved_orientation;
};
