// Sound start-up and the tables, user-interface effects and their switch, the walker sounds' pan and
// off-screen rule, the ambient categories and the ambient loop with its fade-in.
#include "cityview/city_frame.h"
#include "cityview/view_geometry.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "screens/city_chrome.h"
#include "shell/display_state.h"
#include "tests/audio/audio_fixture.h"

#include <cstring>

namespace
{

class SoundTest : public AudioTest
{
  protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        put_wav("audio\\wavs\\button.wav", 300);
        put_wav("audio\\wavs\\arch_atk.wav", 300);
        put_wav("audio\\wavs\\hyenaatk.wav", 300);
        for (const char *loop : {"housing1", "meadow", "desert", "water"})
            put_wav(std::string("audio\\ambient\\") + loop + ".mp3", 1000);
        ASSERT_TRUE(sound_startup());
        display_state.width = 800;
        display_state.height = 600;
        side_panel_collapsed = 0;
        side_panel_x = 640;
    }
    void TearDown() override
    {
        display_state.width = 0;
        display_state.height = 0;
        side_panel_x = 0;
        figure_array[1] = Figure{};
        AudioTest::TearDown();
    }
    // The sample the last request named, -1 when none was made.
    int32_t requested()
    {
        return sound_engine.request.sample;
    }
};

TEST_F(SoundTest, StartUpFillsTheTablesWithTheFilesThatExist)
{
    EXPECT_GE(ui_effect_sounds[0], 0);
    EXPECT_STREQ(sound_engine.sample_name(ui_effect_sounds[0]), "audio\\wavs\\button.wav");
    EXPECT_EQ(ui_effect_sounds[1], -1) << "a missing file leaves its entry empty";
    EXPECT_EQ(figure_action_sounds[8][2], figure_action_sounds[15][2]) << "one file, one index";
    EXPECT_GE(figure_action_sounds[0][2], 0);
    EXPECT_EQ(ambient_category_of_building(10), 1);
    EXPECT_EQ(ambient_category_of_building(71), 2);
    EXPECT_EQ(ambient_category_of_building(101), 3);
    EXPECT_EQ(ambient_category_of_building(183), 4);
    EXPECT_EQ(ambient_category_of_building(100), 0);
    EXPECT_EQ(ambient_current, -1);
}

TEST_F(SoundTest, EffectsFollowTheirSwitchAndStayInTheirTable)
{
    for (uint8_t on : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(on));
        settings_record.effects_enabled = on;
        sound_engine.request.sample = -1;
        sound_play_effect(0);
        EXPECT_EQ(requested(), on ? ui_effect_sounds[0] : -1);
        sound_engine.request.sample = -1;
        figure_array[1].type = 43;
        sound_play_figure_action(1, 0, 2);
        EXPECT_EQ(requested(), on ? figure_action_sounds[0][2] : -1);
    }
    settings_record.effects_enabled = 1;
    sound_engine.request.sample = -1;
    for (int32_t n : {-1, 19, 99, 1000})
        sound_play_effect(n);
    sound_play_figure_action(1, 30, 0);
    sound_play_figure_action(1, 0, 5);
    sound_play_figure_action(1, -1, 0);
    sound_play_figure_action(MAX_FIGURES, 0, 2);
    EXPECT_EQ(requested(), -1);
}

TEST_F(SoundTest, FigureSoundsArePannedAndOnlySoldiersAndBoatsAreHeardOffScreen)
{
    struct Case {
        const char *name;
        uint8_t type;
        int32_t screen_x;
        bool heard;
        int32_t volume;
        int32_t pan;
    };
    const Case cases[] = {
        {"walker in the middle", 4, 320, true, 80, 64},
        {"walker at the left edge", 4, 0, true, 80, 0},
        {"walker off the left edge", 4, -20, false, 0, 0},
        {"soldier off the left edge", 43, -20, true, 20, -4},
        {"boat beyond the right edge", 78, 700, true, 20, 140},
        {"animal off screen", 83, 900, false, 0, 0},
    };
    settings_record.effects_volume = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        figure_array[1].type = c.type;
        figure_array[1].state = FIGURE_STATE_ALIVE;
        figure_array[1].tile_x = 10;
        figure_array[1].tile_y = 10;
        // The view is moved so that the figure's tile stands at the case's screen position.
        const CityViewGeometry saved = city_view_geometry;
        int32_t x, y;
        city_view_tile_to_screen(10, 10, &x, &y);
        city_view_geometry.viewport_x += c.screen_x - x;
        city_view_geometry.viewport_y += 100 - y;
        sound_engine.request = SoundRequest{-1, -1, -1, -1, -1};
        sound_play_figure_action(1, 8, 2);
        city_view_geometry = saved;
        ASSERT_EQ(requested() >= 0, c.heard);
        if (c.heard) {
            EXPECT_EQ(sound_engine.request.volume, c.volume);
            EXPECT_EQ(sound_engine.request.pan, c.pan);
        }
    }
}

TEST_F(SoundTest, TheLoopFollowsWhatTheViewShowsMostAndFadesIn)
{
    settings_record.ambient_volume = 30;
    ambient_counts_reset();
    // A view of open water: ten water tiles against five meadow tiles.
    const int32_t water = map_grid_offset(100, 100);
    const int32_t meadow = map_grid_offset(101, 100);
    terrain_grid[water] = TERRAIN_WATER;
    terrain_grid[meadow] = TERRAIN_MEADOW;
    for (int i = 0; i < 10; i++)
        ambient_count_tile(water);
    for (int i = 0; i < 5; i++)
        ambient_count_tile(meadow);
    EXPECT_EQ(ambient_area_counts[10], 10);
    EXPECT_EQ(ambient_area_counts[7], 5);
    EXPECT_EQ(ambient_tiles_counted, 15);
    ambient_loop_update();
    EXPECT_EQ(ambient_current, 10);
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT), 0) << "starts silent";
    std::vector<int32_t> volumes;
    for (int i = 0; i < 8; i++) {
        ambient_loop_update();
        volumes.push_back(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT));
    }
    EXPECT_EQ(volumes, (std::vector<int32_t>{5, 10, 15, 20, 25, 30, 30, 30})) << "up to the ambience volume";

    // A pyramid site (category 4) stops the loop.
    ambient_counts_reset();
    building_get(5).type = 183;
    building_grid[water] = 5;
    for (int i = 0; i < 3; i++)
        ambient_count_tile(water);
    building_grid[water] = 0;
    building_get(5).type = 0;
    terrain_grid[water] = 0;
    terrain_grid[meadow] = 0;
    EXPECT_EQ(ambient_area_counts[4], 3);
    ambient_loop_update();
    EXPECT_EQ(ambient_current, 4);
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));

    // Ambience off: nothing moves.
    settings_record.ambient_enabled = 0;
    ambient_counts_reset();
    ambient_loop_update();
    EXPECT_EQ(ambient_current, 4);
}

// A loaded game or a new one must not keep the last city's loop; the switch must stop a loop that plays.
TEST_F(SoundTest, ANewCityRestartsTheLoopAndTheSwitchStopsIt)
{
    settings_record.ambient_volume = 30;
    const int32_t water = map_grid_offset(100, 100);
    terrain_grid[water] = TERRAIN_WATER;
    const auto view_water = [water] {
        ambient_counts_reset();
        for (int i = 0; i < 4; i++)
            ambient_count_tile(water);
    };
    view_water();
    for (int i = 0; i < 8; i++)
        ambient_loop_update();
    ASSERT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT), 30);

    ambient_channel_counter = 5;
    stream_fade_request[SOUND_CHANNEL_AMBIENT] = 1;
    ambient_channels_init();
    ambient_channels_reset();
    EXPECT_EQ(ambient_current, -1);
    EXPECT_EQ(ambient_area_counts[10], 0);
    EXPECT_EQ(ambient_channel_counter, 0);
    EXPECT_EQ(stream_fade_request[SOUND_CHANNEL_AMBIENT], 0);
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    view_water();
    ambient_loop_update();
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT), 0) << "the same track starts silent again";

    for (int i = 0; i < 3; i++)
        ambient_loop_update();
    stream_fade_request[SOUND_CHANNEL_AMBIENT] = 1;
    ambient_channels_update();
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_AMBIENT), 10) << "a requested fade steps down by 5";
    ambient_channels_update();
    ambient_channels_update();
    ambient_channels_update();
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    EXPECT_EQ(stream_fade_request[SOUND_CHANNEL_AMBIENT], 0) << "the request ends with the stream";

    ambient_loop_update();
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    settings_record.ambient_enabled = 0;
    ambient_channels_update();
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT)) << "ambience switched off";
    EXPECT_EQ(ambient_current, -1) << "switched on again, the loop starts afresh";
    terrain_grid[water] = 0;
}

} // namespace
