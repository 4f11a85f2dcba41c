// The sound manager: start-up and the tables that name every sample, user-interface effects, the sounds of
// walkers panned by their place on screen, random sounds of what the view shows, the ambient loop, the
// stream fades and the per-frame services the frame driver calls.
#pragma once

#include "audio/music.h"
#include "audio/sound_engine.h"

#include <cstdint>

constexpr int32_t UI_EFFECT_TABLE_SIZE = 100;
constexpr int32_t UI_EFFECT_LAST = 18;
constexpr int32_t FIGURE_SOUND_KINDS = 30;
constexpr int32_t FIGURE_SOUND_ACTIONS = 5; // 0 cry, 1 roam, 2 attack, 3 die, 4 run
constexpr int32_t BUILDING_SOUND_TYPES = 223;
constexpr int32_t BUILDING_SOUNDS_MAX = 3;
constexpr int32_t TERRAIN_SOUND_CATEGORIES = 6; // desert, water, rock, farmland, floodplain, forest
constexpr int32_t TERRAIN_SOUNDS_MAX = 10;
constexpr int32_t AMBIENT_AREA_ENTRIES = 12;
constexpr int32_t SOUND_NAME_CAPACITY = 500;
constexpr int32_t STREAM_FADE_STEP = 5;

struct AmbientSoundRow {
    int32_t samples[TERRAIN_SOUNDS_MAX];
    int32_t count;
};

extern int32_t ui_effect_sounds[UI_EFFECT_TABLE_SIZE];
extern int32_t figure_action_sounds[FIGURE_SOUND_KINDS][FIGURE_SOUND_ACTIONS];
extern AmbientSoundRow building_ambient_sounds[BUILDING_SOUND_TYPES]; // at most 3 samples a row
extern AmbientSoundRow terrain_ambient_sounds[TERRAIN_SOUND_CATEGORIES];
// Filled by the city frame's terrain pass each frame; the largest entry chooses the ambient loop.
extern int32_t ambient_area_counts[AMBIENT_AREA_ENTRIES];
extern int32_t ambient_tiles_counted;
// The category whose loop plays, -1 none.
extern int32_t ambient_current;
// Fade-out requests per channel (the music's is set when a battle ends); cleared once the fade stopped it.
extern int32_t stream_fade_request[SOUND_CHANNEL_COUNT];
// The ambient channels' counter: 0 from a new game or a load; the victory step sets it to 0 again.
extern int32_t ambient_channel_counter;

// New game and after a load: the loop's category forgotten (the next loop update chooses it from the new
// view), the area counts, the ambient fade request and the channel counter 0.
void ambient_channels_init();
// New game and after a load: the ambient stream stopped, so the next loop starts silent and fades in.
void ambient_channels_reset();
// Starts the engine and fills the tables; false when no output opened (the program then runs silent).
bool sound_startup();
void sound_shutdown();
// The sample index of a file (tried in the working folder, then on the alternative data drive), -1 when
// it opens in neither.
int32_t sound_register_file(const char *path);
// Plays user-interface effect n (0..18) once; nothing when sound or effects are off.
void sound_play_effect(int32_t n);
// Plays the figure sound of a kind (0..29) and action (0..4), panned by the figure's place on screen.
void sound_play_figure_action(int32_t figure_id, int32_t kind, int32_t action);
// One random sound of a building or terrain under a random point of the view.
void sound_random_ambience();
// The row of building_ambient_sounds a building of the type sounds by: a fort (57) by its kind, the
// sub-type byte (13 the chariots' row 40, 11 the archers' row 44, any other the infantry's row 45).
int32_t ambient_building_sound_row(int32_t type, int32_t sub_type);
// The terrain_ambient_sounds category of a tile without a building, by its terrain flags: trees 5 (forest),
// else rock 2, else water off the map's edge 1, else meadow 3 (farmland), else flood plain 4; -1 for none.
int32_t ambient_terrain_sound_category(uint32_t terrain);
// The frame's name for it.
void city_ambient_effect_random();
// 0..4: the ambient category a building tile of that type counts for.
int32_t ambient_category_of_building(int32_t type);
// Zeroes the counts and the tile counter; the city frame calls it before its terrain pass.
void ambient_counts_reset();
// Counts one tile of the terrain pass (one within 2 tiles of the view's centre).
void ambient_count_tile(int32_t grid_offset);
// One step of the ambient loop: the loop of the category the view shows most, fading in.
void ambient_loop_update();
// Once a frame, after the present: a loop still playing while ambience is off (or without sound) stops;
// a requested fade-out of the ambient channel takes its step of 5.
void ambient_channels_update();
// Volume steps of 5 on a stream channel.
void stream_fade_in_step(int32_t channel);
void stream_fade_out_step(int32_t channel);
void stream_fade_out_stop(int32_t channel);
// The frame's name for stream_fade_out_step.
void sound_stream_fade_step(int32_t channel);
// Stops the music, ambient and speech streams (the window was minimised).
void sound_streams_stop();
// Calls back with every sample file the tables name (names may repeat).
void sound_sample_files_list(void (*each)(const char *path, void *user), void *user);
// The width in pixels of the city view beside the side panel (collapsed or expanded).
int32_t sound_view_width();
