// The Smacker player: the request rules, missing and damaged files, frames reaching the back buffer in
// time, the user's stop, the natural end and when the sound track is asked for.
#include "app/screen_dispatch.h"
#include "audio/video.h"
#include "core/log.h"
#include "shell/display_state.h"
#include "tests/audio/audio_fixture.h"
#include "tools/smacker_writer.h"

#include <random>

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

} // namespace
