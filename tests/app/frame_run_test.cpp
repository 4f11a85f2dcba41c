// The whole program headless on the demo data: the start-up videos play through the chain
// 68 -> 64 -> 65 -> 60; a click on the title picture reaches the main menu, and frames go on until the
// window is closed. A scripted player names itself on the new-player screen.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "audio/sound.h"
#include "audio/video.h"
#include "cityview/camera.h"
#include "core/bmp.h"
#include "gfx/text_lookup.h"
#include "platform/platform.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "screens/first_screens.h"
#include "shell/display_state.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/new_game_script.h"
#include "tests/support/temp_folder.h"
#include "tools/smacker_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{

class FrameRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
    }
};

// The scripted player: on the title picture it presses and releases the left button, one message per
// frame, as the window would deliver them. The clock is driven by hand, 100 ms a frame, so that every
// frame of the start-up videos is due in its own frame of the game.
std::vector<int32_t> screens_seen;
int32_t click_step;
// The most lit pixels the back buffer had after a frame's passes while each screen was current.
std::map<int32_t, int64_t> lit_pixels;
// A pixel of the logo video's checked border, and whether the music played on the main menu.
uint16_t logo_border_pixel;
bool menu_music_playing;

int64_t back_buffer_lit_pixels()
{
    int64_t lit = 0;
    if (!display_state.pixels)
        return 0;
    for (int32_t y = 0; y < display_state.height; y++)
        for (int32_t x = 0; x < display_state.width; x++)
            lit += display_state.pixels[static_cast<ptrdiff_t>(y) * (display_state.pitch / 2) + x] != 0;
    return lit;
}

void note_screen()
{
    if (screens_seen.empty() || screens_seen.back() != current_screen_id)
        screens_seen.push_back(current_screen_id);
}

// Every log line notes the screen too: the video player logs while the screen that asked for the video
// is still current, and again when the video ends.
void log_time_watch(std::tm *out)
{
    note_screen();
    *out = std::tm{};
}

void watch_frames()
{
    note_screen();
    lit_pixels[current_screen_id] = std::max(lit_pixels[current_screen_id], back_buffer_lit_pixels());
    if (current_screen_id == 19 && std::strcmp(smacker.file_name, "smk\\logo.smk") == 0 &&
        display_state.pixels)
        logo_border_pixel =
            display_state
                .pixels[static_cast<ptrdiff_t>(smacker.y + 1) * (display_state.pitch / 2) + smacker.x + 1];
    if (current_screen_id == 0)
        menu_music_playing = menu_music_playing || sound_engine.stream_playing(SOUND_CHANNEL_MUSIC);
    if (current_screen_id == 60 && click_step < 2) {
        PlatMessage message{click_step == 0 ? PLAT_MSG_LBUTTONDOWN : PLAT_MSG_LBUTTONUP, 0, 0, 320, 240};
        plat_post_message(message);
        click_step++;
    }
    plat_clock_advance(100);
}

// Whether two 5-6-5 pixels differ by at most one step in each component.
bool close_565(uint16_t a, uint16_t b)
{
    const int da = std::abs((a >> 11) - (b >> 11));
    const int dg = std::abs(((a >> 5) & 63) - ((b >> 5) & 63));
    const int db = std::abs((a & 31) - (b & 31));
    return da <= 1 && dg <= 1 && db <= 1;
}

TEST_F(FrameRunTest, PlaysTheStartUpVideosThenReachesTheMainMenuWithMusic)
{
    screens_seen.clear();
    lit_pixels.clear();
    click_step = 0;
    logo_border_pixel = 0;
    menu_music_playing = false;
    plat_clock_manual(true);
    log_set_time_source(log_time_watch);
    app_frame_hook = watch_frames;
    EXPECT_EQ(app_main(60), 0);
    app_frame_hook = nullptr;
    log_set_time_source(fixed_time);
    plat_clock_manual(false);
    EXPECT_GE(app_frames_run, 60);
    // Each start-up screen asks for its video, the video screen shows it, and its end leads on.
    const std::vector<int32_t> chain = {68, 19, 64, 19, 65, 19, 60, 0};
    std::vector<int32_t> seen_chain;
    const auto from = std::find(screens_seen.begin(), screens_seen.end(), 68);
    for (int32_t id : std::vector<int32_t>(from, screens_seen.end()))
        if (std::find(chain.begin(), chain.end(), id) != chain.end() &&
            (seen_chain.empty() || seen_chain.back() != id))
            seen_chain.push_back(id);
    EXPECT_EQ(seen_chain, chain);
    EXPECT_EQ(current_screen_id, 0) << "the main menu keeps running frames until the window closes";
    // The border's first checked cell of the demo logo is palette colour 201, (30, 12, 0) in 6 bits.
    const uint16_t expected =
        static_cast<uint16_t>((smacker_palette_level(30) >> 3) << 11 | (smacker_palette_level(12) >> 2) << 5 |
                              (smacker_palette_level(0) >> 3));
    EXPECT_TRUE(close_565(logo_border_pixel, expected))
        << std::hex << logo_border_pixel << " vs " << expected;
    EXPECT_GT(lit_pixels[19], 500 * 292 / 2) << "the video frames reached the back buffer";
    // Both pictures cover the whole 640 x 480 screen; neither may be left black.
    const int64_t half_screen = 640 * 480 / 2;
    EXPECT_GT(lit_pixels[60], half_screen) << "the title picture was drawn";
    EXPECT_GT(lit_pixels[0], half_screen) << "the main menu's picture was drawn";
    EXPECT_TRUE(menu_music_playing) << "the main menu starts its theme";
}

} // namespace

namespace
{

// The scripted player on the new-player screen: types a name, opens the list, picks a ready-made name
// and closes the list. Each step runs in its own frame (after the frame's draw and input passes) and
// posts what the window would deliver. With MERVASK_TEST_SHOTS naming a folder, the back buffer of
// every step is written there as a BMP to look at.
struct NameScript {
    int32_t step = 0;
    int32_t frames_on_step = 0;
    std::string typed_name_seen;
    std::string name_with_list_open; // the click that opened the list once also picked the name under it
    std::string list_entry_5;        // read while the game runs: the texts are unloaded at its end
    std::vector<int32_t> screens;
};
NameScript name_script;

void run_name_script()
{
    NameScript &s = name_script;
    // The start-up videos show one frame per frame of the game.
    plat_clock_advance(100);
    if (s.screens.empty() || s.screens.back() != current_screen_id)
        s.screens.push_back(current_screen_id);
    // Let each step's effect be drawn for a frame before the next step.
    if (++s.frames_on_step < 2)
        return;
    s.frames_on_step = 0;
    // The list panel sits at (110, 30) at 640 x 480; the new-player screen's items at the dialog origin.
    switch (s.step) {
    case 0: // the title picture: a click leads to the main menu
        if (current_screen_id != 60)
            return;
        shot("1_title");
        post_mouse(PLAT_MSG_LBUTTONDOWN, 320, 240);
        break;
    case 1:
        post_mouse(PLAT_MSG_LBUTTONUP, 320, 240);
        break;
    case 2: // the main menu's new-game button belongs to the mission flow: its step is taken here
        if (current_screen_id != 0)
            return;
        shot("2_main_menu");
        std::memset(settings_record.player_name, 0, sizeof settings_record.player_name);
        current_screen_id = 54;
        screen_redraw_request = 1;
        break;
    case 3:
        // A name the list does not hold, so that a name the list put in its place shows.
        for (const char *c = "Tiye"; *c; c++)
            plat_post_message(PlatMessage{PLAT_MSG_CHAR, static_cast<uint8_t>(*c), 0, 0, 0});
        break;
    case 4: // the typed name is on screen; the 25 x 25 button opens the list on a press
        s.typed_name_seen = settings_record.player_name;
        shot("3_new_player_typed");
        post_mouse(PLAT_MSG_MOUSEMOVE, 360, 255);
        post_mouse(PLAT_MSG_LBUTTONDOWN, 360, 255);
        break;
    case 5:
        post_mouse(PLAT_MSG_LBUTTONUP, 360, 255);
        break;
    case 6: // entry 5 of the first column: row 5 at y 114..132 of the panel
        shot("4_name_list");
        s.name_with_list_open = settings_record.player_name;
        post_mouse(PLAT_MSG_MOUSEMOVE, 110 + 50, 30 + 120);
        post_mouse(PLAT_MSG_LBUTTONDOWN, 110 + 50, 30 + 120);
        break;
    case 7:
        post_mouse(PLAT_MSG_LBUTTONUP, 110 + 50, 30 + 120);
        break;
    case 8: // the close cell in the panel's bottom right corner
        shot("5_name_picked");
        s.list_entry_5 = text_get(197, 5);
        post_mouse(PLAT_MSG_MOUSEMOVE, 110 + 368, 30 + 430);
        post_mouse(PLAT_MSG_LBUTTONDOWN, 110 + 368, 30 + 430);
        break;
    case 9:
        post_mouse(PLAT_MSG_LBUTTONUP, 110 + 368, 30 + 430);
        break;
    case 10:
        shot("6_new_player_picked");
        break;
    default:
        return;
    }
    s.step++;
}

TEST_F(FrameRunTest, APlayerTypesANameThenPicksOneFromTheList)
{
    name_script = NameScript{};
    plat_clock_manual(true);
    app_frame_hook = run_name_script;
    EXPECT_EQ(app_main(80), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);
    EXPECT_EQ(name_script.step, 11) << "the script ran to its end";
    EXPECT_EQ(name_script.typed_name_seen, "Tiye");
    EXPECT_EQ(name_script.name_with_list_open, "Tiye") << "the click that opened the list picked no name";
    // The picked name replaced the typed one whole, and the list went back to the new-player screen.
    EXPECT_FALSE(name_script.list_entry_5.empty());
    EXPECT_EQ(settings_record.player_name, name_script.list_entry_5);
    EXPECT_EQ(player_name_choice, 5);
    const std::vector<int32_t> tail(name_script.screens.end() - 4, name_script.screens.end());
    EXPECT_EQ(tail, (std::vector<int32_t>{0, 54, 81, 54}));
    EXPECT_EQ(current_screen_id, 54);
}

} // namespace

namespace
{

// A quick tap: the press and the release both reach the window between two frames, as when a touchpad
// taps or the loop waits for its next frame. The title acts on the release; the tap must lead on to the
// main menu like a slow click.
int32_t tap_frames_on_title;
bool tap_closed;

void tap_on_the_title()
{
    // Once the main menu shows, the run ends.
    if (current_screen_id == 0 && tap_frames_on_title > 0 && !tap_closed) {
        plat_post_message(PlatMessage{PLAT_MSG_CLOSE, 0, 0, 0, 0});
        tap_closed = true;
    }
    if (current_screen_id != 60 || ++tap_frames_on_title != 2)
        return;
    plat_post_message(PlatMessage{PLAT_MSG_LBUTTONDOWN, 1, 240 << 16 | 320, 320, 240});
    plat_post_message(PlatMessage{PLAT_MSG_LBUTTONUP, 0, 240 << 16 | 320, 320, 240});
}

TEST_F(FrameRunTest, AQuickTapBetweenTwoFramesIsAClick)
{
    tap_frames_on_title = 0;
    tap_closed = false;
    app_frame_hook = tap_on_the_title;
    EXPECT_EQ(app_main(1000), 0);
    app_frame_hook = nullptr;
    EXPECT_EQ(tap_frames_on_title, 2) << "the title took the tap in the frame after it";
    EXPECT_TRUE(tap_closed) << "the main menu was reached";
    EXPECT_EQ(current_screen_id, 0);
}

// The idle title under a clock driven by hand (the start-up videos play first): the loop's waits move
// the clock on, so every frame after the first few on the title comes when a present is due, and no
// frame runs between two of them.
struct IdleWatch {
    std::vector<uint32_t> frame_clock; // on the title
    std::vector<uint32_t> presents;    // presents counted before each of those frames
};
IdleWatch idle_watch;

void watch_idle_title()
{
    if (current_screen_id != 60)
        return;
    idle_watch.frame_clock.push_back(plat_time_ms());
    idle_watch.presents.push_back(plat_present_count());
}

TEST_F(FrameRunTest, TheIdleTitleWaitsForEachPresentInsteadOfSpinning)
{
    idle_watch = IdleWatch{};
    plat_clock_manual(true);
    plat_clock_set(500000);
    app_frame_hook = watch_idle_title;
    EXPECT_EQ(app_main(120), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);
    const IdleWatch &w = idle_watch;
    ASSERT_GT(w.frame_clock.size(), 40u);
    // From the tenth frame on nothing but the present is due: frames come 50 ms apart and each one
    // follows a present.
    for (size_t i = 10; i < w.frame_clock.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.frame_clock[i] - w.frame_clock[i - 1], 50u);
        EXPECT_EQ(w.presents[i] - w.presents[i - 1], 1u);
    }
}

// The paused city in the real message loop under a clock driven by hand (the loop's waits move the clock
// on). Once the window shows its last frame, a frame comes only when something on screen changes: over
// a dry corner of the map nothing does, and the loop sleeps its longest rest, a second, between frames;
// over the river (a fishing point of the map) each frame shows the water's next step, 61 ms after the last;
// a window that loses its picture gets it back at the next present; a mouse move runs a frame at once.
struct RestWatch {
    NewGameScript start;
    int32_t step = 0;
    int32_t frames = 0;
    int32_t river_camera_x = 0;
    int32_t river_camera_y = 0;
    std::vector<uint32_t> dry;   // frame clocks over the dry corner
    std::vector<uint32_t> river; // over the river
    uint32_t exposed_at = 0;
    uint32_t presents = 0;
    int64_t after_exposure = -1; // ms from the window's loss of its picture to the next frame
    uint32_t presents_after_exposure = 0;
    uint32_t moved_at = 0;
    int64_t after_move = -1; // ms from the move to the next frame
};
RestWatch rest_watch;
// Frames for the view to settle after the camera moves: the ambient loop of what it shows fades in over
// twenty of them.
constexpr int32_t SETTLE_FRAMES = 30;

void watch_the_paused_city()
{
    RestWatch &w = rest_watch;
    const uint32_t now = plat_time_ms();
    switch (w.step) {
    case 0: // the title picture, the main menu and the new-game list, until the map's city shows
        if (!new_game_script_step(w.start, "River Bend"))
            return;
        // The city: its opening message closed, the game paused, seen over a dry corner.
        settings_record.message_flash_always = 1;
        current_screen_id = 1;
        screen_redraw_request = 1;
        settings_record.paused = 1;
        city_camera_on(scenario_record.fishing_points_x[0], scenario_record.fishing_points_y[0]);
        w.river_camera_x = map_view_record.camera_x;
        w.river_camera_y = map_view_record.camera_y;
        map_view_record.camera_x = 0;
        map_view_record.camera_y = 0;
        camera_clamp();
        w.step++;
        w.frames = 0;
        return;
    case 1: // once the view has settled and its ambient loop faded in (a step a frame, 50 ms apart):
    case 3: // a second between frames
        if (++w.frames < SETTLE_FRAMES)
            return;
        (w.step == 1 ? w.dry : w.river).push_back(now);
        if ((w.step == 1 ? w.dry : w.river).size() < 6)
            return;
        if (w.step == 1) {
            // The window loses its picture (as when uncovered): it is shown again at the next present.
            plat_test_inject(PlatTestInput{PLAT_TEST_RESTORED, 0, 0, 0, false, false, false, nullptr});
            w.exposed_at = now;
            w.presents = plat_present_count();
            w.step++;
            return;
        }
        w.frames = 0;
        w.step += 2;
        return;
    case 2:
        w.after_exposure = static_cast<int64_t>(now - w.exposed_at);
        w.presents_after_exposure = plat_present_count() - w.presents;
        map_view_record.camera_x = w.river_camera_x;
        map_view_record.camera_y = w.river_camera_y;
        screen_redraw_request = 1;
        w.frames = 0;
        w.step++;
        return;
    case 5: // a mouse move over the city
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, 200, 200);
        w.moved_at = now;
        w.step++;
        return;
    case 6: {
        w.after_move = static_cast<int64_t>(now - w.moved_at);
        PlatMessage close{};
        close.type = PLAT_MSG_CLOSE;
        plat_post_message(close);
        w.step++;
        return;
    }
    default:
        return;
    }
}

TEST_F(FrameRunTest, ThePausedCityDrawsAFrameOnlyWhenSomethingOnItChanges)
{
    rest_watch = RestWatch{};
    plat_clock_manual(true);
    plat_clock_set(500000);
    app_frame_hook = watch_the_paused_city;
    EXPECT_EQ(app_main(5000), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);
    const RestWatch &w = rest_watch;
    ASSERT_EQ(w.step, 7) << "the paused city was reached and watched";
    for (size_t i = 1; i < w.dry.size(); i++)
        EXPECT_EQ(w.dry[i] - w.dry[i - 1], 1000u) << "dry corner, frame " << i;
    for (size_t i = 1; i < w.river.size(); i++)
        EXPECT_EQ(w.river[i] - w.river[i - 1], 61u) << "river, frame " << i;
    EXPECT_EQ(w.after_exposure, 50) << "the next present's time";
    EXPECT_EQ(w.presents_after_exposure, 1u);
    EXPECT_EQ(w.after_move, 0);
}

} // namespace

namespace
{

// The paused city at rest (a second between frames, over a dry corner where nothing moves), the mouse
// still: a key or a right click wakes it, and the window shows what it opened by the next present. Each
// input is made when the city has rested for a while; between two inputs the city screen comes back.
enum class Wake { AdvisorKey, OverlayKey, ResolutionKey, RightClick };
struct WakeCase {
    Wake input;
    const char *name;
    int32_t usage;    // the key's USB usage
    const char *text; // and the character it types
    int32_t width;    // the width a resolution key switches to
};
constexpr WakeCase wake_cases[] = {
    {Wake::AdvisorKey, "the ratings advisor's key", 32, "3", 0},
    {Wake::OverlayKey, "the fire overlay's key", 9, "f", 0},
    {Wake::ResolutionKey, "F9", 66, nullptr, 1024},
    {Wake::ResolutionKey, "F7", 64, nullptr, 640},
    {Wake::RightClick, "a right click on the city", 0, nullptr, 0},
};
constexpr int32_t WAKE_CASES = static_cast<int32_t>(std::size(wake_cases));
// A point over the city, away from the panel and the edges, where the mouse rests.
constexpr int32_t POINTER_X = 200;
constexpr int32_t POINTER_Y = 200;

struct WakeResult {
    int32_t screen_before = -1;
    int32_t width_before = 0;
    int64_t rest_before = -1;   // ms between the last two frames before the input
    int64_t shown_after = -1;   // ms from the input to the first present that followed it
    int32_t screen_shown = -1;  // the screen of that present
    int32_t width_shown = 0;    // the display width of that present
    int64_t changed_shown = -1; // pixels of that present that differ from the picture at rest
    int64_t lit_shown = -1;     // pixels of that present that are not black
    int64_t pixels_shown = 0;   // the pixels of that present
};

struct WakeWatch {
    NewGameScript start;
    int32_t step = 0;
    int32_t frames = 0;
    int32_t input = 0; // the case being made
    uint32_t last_frame = 0;
    uint32_t input_at = 0;
    uint32_t presents = 0;
    std::vector<uint16_t> at_rest;
    WakeResult results[WAKE_CASES];
};
WakeWatch wake_watch;

std::vector<uint16_t> wake_back_buffer()
{
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < display_state.height; y++)
        for (int32_t x = 0; x < display_state.width; x++)
            out.push_back(display_state.pixels[static_cast<ptrdiff_t>(y) * (display_state.pitch / 2) + x]);
    return out;
}

void wake_key(int32_t usage, const char *text)
{
    plat_test_inject(PlatTestInput{PLAT_TEST_KEY_DOWN, usage, 0, 0, false, false, false, nullptr});
    if (text)
        plat_test_inject(PlatTestInput{PLAT_TEST_TEXT, 0, 0, 0, false, false, false, text});
    plat_test_inject(PlatTestInput{PLAT_TEST_KEY_UP, usage, 0, 0, false, false, false, nullptr});
}

void watch_the_waking_city()
{
    WakeWatch &w = wake_watch;
    const uint32_t now = plat_time_ms();
    const int64_t since_last = static_cast<int64_t>(now - w.last_frame);
    w.last_frame = now;
    switch (w.step) {
    case 0: // the map's city: the game paused over a dry corner, the mouse resting over it
        if (!new_game_script_step(w.start, "River Bend"))
            return;
        settings_record.message_flash_always = 1;
        settings_record.paused = 1;
        // Every size was kept once: a switch asks no question.
        settings_record.confirmed_resolution_mode = 3;
        current_screen_id = 1;
        screen_redraw_request = 1;
        map_view_record.camera_x = 0;
        map_view_record.camera_y = 0;
        camera_clamp();
        city_mouse_input(PLAT_TEST_MOUSE_MOVE, 0, POINTER_X, POINTER_Y);
        w.step++;
        w.frames = 0;
        return;
    case 1: { // at rest: the input
        if (++w.frames < SETTLE_FRAMES)
            return;
        WakeResult &r = w.results[w.input];
        r.screen_before = current_screen_id;
        r.width_before = display_state.width;
        r.rest_before = since_last;
        w.at_rest = wake_back_buffer();
        w.presents = plat_present_count();
        w.input_at = now;
        const WakeCase &c = wake_cases[w.input];
        switch (c.input) {
        case Wake::AdvisorKey:
        case Wake::OverlayKey:
        case Wake::ResolutionKey:
            wake_key(c.usage, c.text);
            break;
        case Wake::RightClick:
            city_mouse_input(PLAT_TEST_MOUSE_DOWN, 3, POINTER_X, POINTER_Y);
            w.step = 2;
            return;
        }
        w.step = 3;
        return;
    }
    case 2: // the right button comes up where it went down
        city_mouse_input(PLAT_TEST_MOUSE_UP, 3, POINTER_X, POINTER_Y);
        w.input_at = now;
        w.presents = plat_present_count();
        w.step = 3;
        return;
    case 3: { // the first present after the input
        if (plat_present_count() == w.presents) {
            if (now - w.input_at > 5000)
                w.step = 4; // nothing shown: noted as such
            return;
        }
        WakeResult &r = w.results[w.input];
        r.shown_after = static_cast<int64_t>(now - w.input_at);
        r.screen_shown = current_screen_id;
        r.width_shown = display_state.width;
        const std::vector<uint16_t> shown = wake_back_buffer();
        r.changed_shown = 0;
        r.lit_shown = 0;
        r.pixels_shown = static_cast<int64_t>(shown.size());
        for (size_t i = 0; i < shown.size(); i++) {
            r.changed_shown += i >= w.at_rest.size() || shown[i] != w.at_rest[i];
            r.lit_shown += shown[i] != 0;
        }
        shot((std::string("wake_") + std::to_string(w.input)).c_str());
        w.step = 4;
        return;
    }
    case 4: // back to the resting city for the next input, or the end
        if (++w.input == WAKE_CASES) {
            PlatMessage close{};
            close.type = PLAT_MSG_CLOSE;
            plat_post_message(close);
            w.step = 5;
            return;
        }
        current_screen_id = 1;
        screen_redraw_request = 1;
        w.frames = 0;
        w.step = 1;
        return;
    default:
        return;
    }
}

// Seen once in a real window: while paused, a key or a right click drew nothing until the mouse moved.
// Each input runs a frame at once and the screen it opens is drawn and shown by the next present, within
// the 50 ms between presents, without a move of the mouse.
TEST_F(FrameRunTest, AKeyOrARightClickOnThePausedCityIsShownWithoutAMouseMove)
{
    wake_watch = WakeWatch{};
    plat_clock_manual(true);
    plat_clock_set(500000);
    app_frame_hook = watch_the_waking_city;
    EXPECT_EQ(app_main(5000), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);
    const WakeWatch &w = wake_watch;
    ASSERT_EQ(w.step, 5) << "every input was made and watched";
    for (int32_t i = 0; i < WAKE_CASES; i++) {
        const WakeCase &c = wake_cases[i];
        const WakeResult &r = w.results[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.screen_before, 1);
        EXPECT_EQ(r.rest_before, 1000) << "the city rested before the input";
        ASSERT_GE(r.shown_after, 0) << "no present followed the input";
        EXPECT_LE(r.shown_after, 50);
        switch (c.input) {
        case Wake::AdvisorKey:
            EXPECT_EQ(r.screen_shown, 7);
            EXPECT_GT(r.changed_shown, r.pixels_shown / 4) << "the advisor's page was shown";
            break;
        case Wake::OverlayKey: // the city stays; the panel names the overlay
            EXPECT_EQ(r.screen_shown, 1);
            EXPECT_GT(r.changed_shown, 0);
            break;
        case Wake::ResolutionKey:
            EXPECT_NE(r.width_before, c.width);
            EXPECT_EQ(r.width_shown, c.width);
            EXPECT_EQ(r.screen_shown, 1);
            EXPECT_GT(r.lit_shown, r.pixels_shown / 2) << "the city and its panel drawn at the new size";
            break;
        case Wake::RightClick:
            EXPECT_EQ(r.screen_shown, 9);
            EXPECT_GT(r.changed_shown, r.pixels_shown / 20) << "the information window was shown";
            break;
        }
    }
}

} // namespace
