// The Smacker player: the request rules, missing and damaged files, frames reaching the back buffer in
// time, the user's stop, the natural end and when the sound track is asked for. The Bink player: the
// display mode it plays in, where the frame goes and what ends it.
#include "app/screen_dispatch.h"
#include "audio/bink_player.h"
#include "audio/video.h"
#include "core/log.h"
#include "shell/display.h"
#include "shell/display_state.h"
#include "shell/hooks.h"
#include "tests/audio/audio_fixture.h"
#include "tests/support/fifo_guard.h"
#include "tools/smacker_writer.h"

#include <random>
#include <utility>
#include <vector>

namespace
{

class VideoTest : public AudioTest
{
  protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        ASSERT_TRUE(sound_startup());
        pixels.assign(640 * 480, 0);
        display_state.pixels = pixels.data();
        display_state.width = 640;
        display_state.height = 480;
        display_state.pitch = 640 * 2;
        display_state.pixel_format_mode = PIXEL_FORMAT_565;
        current_screen_id = 5;
        screen_redraw_request = 0;
        video_request = 0;
        movie.width = 64;
        movie.height = 32;
        movie.frame_ms = 100;
        movie.palette[7 * 3] = 63;
        for (int f = 0; f < 3; f++)
            movie.frames.push_back(std::vector<uint8_t>(64 * 32, 7));
        put_bytes("smk/clip.smk", smacker_encode(movie));
        // The log's first line carries the date in place of its detail; the player's lines follow it.
        log_write("OK :video test", nullptr, 0);
    }
    void TearDown() override
    {
        video_close();
        display_state = DisplayState{};
        current_screen_id = 0;
        video_request = 0;
        AudioTest::TearDown();
    }
    int count(const std::string &text)
    {
        const std::string log = log_text();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            n++;
        return n;
    }
    std::vector<uint16_t> pixels;
    SmackerMovie movie;
};

TEST_F(VideoTest, RequestsDecideWhetherAndWhereToGo)
{
    EXPECT_EQ(video_play("smk\\clip.smk", 0, 0, 1, 60), 0);
    EXPECT_EQ(current_screen_id, 5) << "no request: nothing changes";

    video_request = 2;
    EXPECT_EQ(video_play("smk\\missing.smk", 0, 0, 1, 60), 0);
    EXPECT_EQ(current_screen_id, 60);
    EXPECT_EQ(screen_redraw_request, 1);
    EXPECT_EQ(video_request, 2) << "a failed open keeps the request";
    EXPECT_EQ(count("ERR:SMK Could not open smk\\missing.smk"), 1);

    std::mt19937 random(3);
    std::vector<uint8_t> noise(5000);
    for (uint8_t &b : noise)
        b = static_cast<uint8_t>(random());
    std::vector<uint8_t> truncated = smacker_encode(movie);
    truncated.resize(120);
    std::vector<uint8_t> huge = smacker_encode(movie);
    huge[4] = 0xFF; // width 0xFF.. far beyond any screen
    huge[5] = 0xFF;
    for (const auto &[name, bytes] :
         {std::pair{"noise", noise}, std::pair{"cut", truncated}, std::pair{"huge", huge}}) {
        SCOPED_TRACE(name);
        put_bytes(std::string("smk/") + name + ".smk", bytes);
        current_screen_id = 5;
        video_request = 1;
        const std::string path = std::string("smk\\") + name + ".smk";
        const int32_t played = video_play(path.c_str(), 0, 0, 1, 64);
        if (played) {
            // A file whose header reads but whose frames do not: it ends at the first bad frame.
            for (int i = 0; i < 10 && current_screen_id == SCREEN_SMACKER_VIDEO; i++) {
                plat_clock_advance(100);
                video_frame_step(0);
            }
        }
        EXPECT_EQ(current_screen_id, 64);
        EXPECT_EQ(smacker.playing, 0);
        EXPECT_GE(count(std::string("ERR:SMK")), 1);
    }
}

// A video whose file is no plain file (a FIFO with no writer, a folder, a socket, a link to a device): it
// is missing, as with no file there, whose request leads on to the next screen; nothing waits.
TEST_F(VideoTest, AVideoWhoseFileIsNoPlainFileIsMissingAndNothingWaits)
{
    const auto outcome = [&] {
        const size_t logged = log_text().size();
        current_screen_id = 5;
        video_request = 1;
        const int32_t played = video_play("smk\\odd.smk", 0, 0, 1, 64);
        // The memory line's figure follows what the machine has free, not the file.
        std::string logged_text = log_text().substr(logged);
        const size_t mem = logged_text.find("MEM:");
        if (mem != std::string::npos)
            logged_text.erase(mem);
        return std::to_string(played) + "/" + std::to_string(current_screen_id) + logged_text;
    };
    const std::string missing = outcome();
    EXPECT_EQ(current_screen_id, 64);
    for (NotAFile kind : NOT_A_FILE_KINDS) {
        SCOPED_TRACE(not_a_file_name(kind));
        NotAFileGuard guard;
        ASSERT_TRUE(guard.plant(kind, folder_ / "smk/odd.smk"));
        std::string seen;
        EXPECT_TRUE(guard.returns_without_waiting([&] { seen = outcome(); }))
            << "the open waited for a writer";
        EXPECT_EQ(seen, missing);
    }
}

TEST_F(VideoTest, FramesComeWhenDueAndTheEndLeadsOnWithARedraw)
{
    video_request = 1;
    ASSERT_EQ(video_play("smk\\clip.smk", 600, 460, 1, 60), 1) << log_text();
    EXPECT_EQ(current_screen_id, SCREEN_SMACKER_VIDEO);
    EXPECT_EQ(count("OK :SMK starting smack smk\\clip.smk"), 1);
    // The first frame is drawn at once, clipped to the screen's corner.
    const uint16_t red = static_cast<uint16_t>(31 << 11);
    EXPECT_EQ(pixels[460 * 640 + 600], red);
    EXPECT_EQ(pixels[479 * 640 + 639], red);
    EXPECT_EQ(pixels[459 * 640 + 600], 0);
    EXPECT_EQ(video_frame_step(0), 0) << "the next frame is not due yet";
    plat_clock_advance(100);
    EXPECT_EQ(video_frame_step(0), 1);
    screen_redraw_request = 0;
    plat_clock_advance(100);
    EXPECT_EQ(video_frame_step(0), 1);
    EXPECT_EQ(current_screen_id, 60);
    EXPECT_EQ(screen_redraw_request, 1) << "the title after the credits gets drawn";
    EXPECT_EQ(video_request, 0);
    EXPECT_EQ(count("OK :SMK natural end of smk\\clip.smk"), 1);
}

TEST_F(VideoTest, TheUserEndsAVideoOnce)
{
    video_request = 1;
    ASSERT_EQ(video_play("smk\\clip.smk", 0, 0, 1, 1), 1);
    video_stop();
    video_stop();
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(count("OK :SMK user ends smk\\clip.smk"), 1);
    EXPECT_EQ(count("natural end"), 0);
}

// A video started while another still played used to keep the old file open: after four such starts
// every decoder slot was taken and no video could open again in that session.
TEST_F(VideoTest, AVideoStartedOverAnotherReplacesIt)
{
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        video_request = 1;
        ASSERT_EQ(video_play("smk\\clip.smk", 0, 0, 1, 60), 1) << log_text();
        EXPECT_EQ(smacker.playing, 1);
    }
    EXPECT_EQ(count("ERR:SMK"), 0);
    // The last one plays to its end as usual and the next one still opens.
    for (int i = 0; i < 3 && current_screen_id == SCREEN_SMACKER_VIDEO; i++) {
        plat_clock_advance(100);
        video_frame_step(0);
    }
    EXPECT_EQ(current_screen_id, 60);
    EXPECT_EQ(count("OK :SMK natural end of smk\\clip.smk"), 1);
    video_request = 1;
    EXPECT_EQ(video_play("smk\\clip.smk", 0, 0, 1, 60), 1) << log_text();
}

TEST_F(VideoTest, TheSoundTrackIsAskedForByNextScreenOrEffectsSwitch)
{
    struct Case {
        int32_t next;
        uint8_t effects;
        int32_t flags;
    };
    for (const Case &c : {Case{65, 0, SMACKER_FLAG_TRACK_1}, Case{60, 0, SMACKER_FLAG_TRACK_1}, Case{1, 0, 0},
                          Case{1, 1, SMACKER_FLAG_TRACK_1}}) {
        SCOPED_TRACE(c.next);
        settings_record.effects_enabled = c.effects;
        video_request = 1;
        ASSERT_EQ(video_play("smk\\clip.smk", 0, 0, 1, c.next), 1);
        EXPECT_EQ(smacker.open_flags, c.flags);
        video_stop();
    }
    sound_shutdown();
    video_request = 1;
    ASSERT_EQ(video_play("smk\\clip.smk", 0, 0, 1, 65), 1);
    EXPECT_EQ(smacker.open_flags, 0) << "without a driver no sound track is asked for";
}

// The display sizes the Bink player restarts the display with, in order.
std::vector<std::pair<int32_t, int32_t>> restarts;

// A Bink video plays centred; a full-screen display shows it at 640 x 480 and goes back to its mode
// afterwards, a windowed one keeps its mode.
TEST_F(VideoTest, ABinkVideoPlaysCentredAndOnlyAFullScreenDisplaySwitchesTo640x480)
{
    struct Case {
        const char *name;
        uint8_t full_screen;
        int32_t mode; // 1 640 x 480, 3 1024 x 768
        std::vector<std::pair<int32_t, int32_t>> restarts;
        int32_t frame_x, frame_y, pitch; // where the frame's top-left pixel lands
    };
    const Case cases[] = {
        {"windowed at 1024 x 768", 0, 3, {}, 480, 368, 1024},
        {"full screen at 1024 x 768", 1, 3, {{640, 480}, {1024, 768}}, 288, 224, 640},
        {"full screen at 640 x 480", 1, 1, {}, 288, 224, 640},
    };
    put_bytes("Binks/low/clip.bik", smacker_encode(movie));
    const ShellHooks saved = shell_hooks;
    shell_hooks.ddraw_end = [](int) {};
    shell_hooks.ddraw_restart = [] {
        restarts.push_back({display_state.width, display_state.height});
        return 1;
    };
    shell_hooks.display_layout_refresh = [] {};
    shell_hooks.display_clear_surfaces = [] { return 1; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restarts.clear();
        pixels.assign(1024 * 768, 0);
        display_state.pixels = pixels.data();
        settings_record.full_screen = c.full_screen;
        display_resolution_switch(c.mode);
        current_screen_id = 5;
        BinkPlayer player;
        ASSERT_TRUE(player.play("Binks\\low\\clip.bik", 0, 0));
        EXPECT_EQ(player.current_frame, 3);
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(settings_record.resolution_mode, c.mode);
        EXPECT_EQ(current_screen_id, 5);
        const uint16_t red = static_cast<uint16_t>(31 << 11);
        EXPECT_EQ(pixels[static_cast<size_t>(c.frame_y * c.pitch + c.frame_x)], red);
        EXPECT_EQ(pixels[static_cast<size_t>(c.frame_y * c.pitch + c.frame_x - 1)], 0);
        EXPECT_EQ(pixels[static_cast<size_t>((c.frame_y - 1) * c.pitch + c.frame_x)], 0);
    }
    shell_hooks = saved;
}

// A Bink video silences the music, the ambience and the speech before it opens its file, and so also when
// the file is missing.
TEST_F(VideoTest, ABinkVideoSilencesTheThreeStreams)
{
    put_wav("audio\\music\\m.wav", 60000);
    put_bytes("Binks/low/clip.bik", smacker_encode(movie));
    settings_record.full_screen = 0;
    for (const char *path : {"Binks\\low\\clip.bik", "Binks\\low\\none.bik"}) {
        SCOPED_TRACE(path);
        for (const int32_t channel : {SOUND_CHANNEL_MUSIC, SOUND_CHANNEL_SPEECH, SOUND_CHANNEL_AMBIENT})
            ASSERT_EQ(sound_engine.play_stream("audio\\music\\m.wav", channel, 0), 1);
        BinkPlayer player;
        player.play(path, 0, 0);
        for (const int32_t channel : {SOUND_CHANNEL_MUSIC, SOUND_CHANNEL_SPEECH, SOUND_CHANNEL_AMBIENT})
            EXPECT_FALSE(sound_engine.stream_playing(channel)) << "channel " << channel;
    }
}

// A key press or a left click ends a Bink video after the frame being shown; moving the mouse does not.
TEST_F(VideoTest, AKeyOrALeftClickEndsABinkVideo)
{
    struct Case {
        const char *name;
        int32_t message;
        int32_t frames;
    };
    const Case cases[] = {
        {"a key", PLAT_MSG_KEYDOWN, 1},
        {"a system key", PLAT_MSG_SYSKEYDOWN, 1},
        {"a left click", PLAT_MSG_LBUTTONDOWN, 1},
        {"the mouse moved", PLAT_MSG_MOUSEMOVE, 3},
        {"a right click", PLAT_MSG_RBUTTONDOWN, 3},
    };
    put_bytes("Binks/low/clip.bik", smacker_encode(movie));
    settings_record.full_screen = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        current_screen_id = 5;
        plat_post_message(PlatMessage{c.message, 0, 0, 10, 10});
        BinkPlayer player;
        ASSERT_TRUE(player.play("Binks\\low\\clip.bik", 0, 0));
        EXPECT_EQ(player.current_frame, c.frames);
        EXPECT_EQ(current_screen_id, 5);
        PlatMessage left;
        while (plat_peek_message(&left, true)) {
        }
    }
}

} // namespace
