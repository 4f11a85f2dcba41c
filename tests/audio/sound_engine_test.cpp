// The sound engine on the null back-end: sample refusals and the file cache, the name table, streams and
// their volumes, and damaged files refused with a log line.
#include "audio/sound_engine.h"
#include "tests/audio/audio_fixture.h"
#include "tests/support/fifo_guard.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace
{

class SoundEngineTest : public AudioTest
{
  protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        ASSERT_EQ(sound_engine.startup(), 1);
        ASSERT_EQ(sound_engine.set_sample_capacity(SOUND_NAME_CAPACITY), 1);
        for (int i = 0; i < 6; i++)
            put_wav("audio\\wavs\\s" + std::to_string(i) + ".wav", 500);
    }
    int32_t sample(int i)
    {
        names.push_back("audio\\wavs\\s" + std::to_string(i) + ".wav");
        return sound_engine.register_sample(names.back().c_str(), 1);
    }
    int32_t play(int32_t s)
    {
        return sound_engine.play_sample(SoundRequest{-1, s, 100, 64, 1});
    }
    std::vector<std::string> names;
};

TEST_F(SoundEngineTest, SamplesPlayOnFiveHandlesFromTheCache)
{
    const int32_t a = sample(0);
    ASSERT_GE(a, 0);
    EXPECT_EQ(play(a), 0);
    EXPECT_EQ(play(a), -1) << "the same sample on the same channel while it plays";
    plat_clock_advance(600);
    // The file goes: the ended sample plays again from the cache without reading it.
    std::filesystem::remove(host(names[0]));
    EXPECT_EQ(play(a), 0);
    EXPECT_EQ(sound_engine.cache_entry(0).sample, a);

    for (int i = 1; i < 5; i++)
        EXPECT_EQ(play(sample(i)), i);
    EXPECT_EQ(play(sample(5)), -1) << "a sixth sample while five play";
    plat_clock_advance(600);
    EXPECT_GE(play(sample(5)), 0) << "handles are reused once their samples ended";
}

TEST_F(SoundEngineTest, NameTableKeepsOneIndexPerNameAndRefusesTheFiveHundredFirst)
{
    EXPECT_EQ(sound_engine.register_sample("audio\\wavs\\x.wav", 1), 0);
    EXPECT_EQ(sound_engine.register_sample("audio\\wavs\\x.wav", 1), 0);
    for (int i = 1; i < SOUND_NAME_CAPACITY; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "n%d", i);
        ASSERT_EQ(sound_engine.register_sample(name, 1), i);
    }
    EXPECT_EQ(sound_engine.register_sample("one more", 1), -1);
    EXPECT_EQ(sound_engine.register_sample("n7", 1), 7) << "a known name still answers when full";
    EXPECT_EQ(sound_engine.set_sample_capacity(0), 0);
    EXPECT_EQ(play(-1), -1);
    EXPECT_EQ(play(SOUND_NAME_CAPACITY), -1);
    // One past the last name registered: room in the table, but no name there.
    ASSERT_EQ(sound_engine.set_sample_capacity(SOUND_NAME_CAPACITY), 1);
    const int32_t last = sample(0);
    EXPECT_EQ(play(last + 1), -1);
}

TEST_F(SoundEngineTest, StreamsTakeTheChannelVolumeAndRefuseChannelsAboveTwo)
{
    put_wav("audio\\music\\m.wav", 300);
    EXPECT_EQ(sound_engine.play_stream("audio\\music\\m.wav", 3, 1), -1);
    sound_engine.set_music_volume(40);
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_MUSIC), 0) << "no stream: the volume is only stored";
    EXPECT_EQ(sound_engine.play_stream("audio\\music\\m.wav", SOUND_CHANNEL_MUSIC, 1), 1);
    EXPECT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_MUSIC), 40);
    plat_clock_advance(400);
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC)) << "one pass";
    EXPECT_EQ(sound_engine.play_stream("audio\\music\\m.wav", SOUND_CHANNEL_AMBIENT, 0), 1);
    plat_clock_advance(5000);
    EXPECT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT)) << "loop count 0 plays for ever";
    sound_engine.stop_stream(SOUND_CHANNEL_AMBIENT);
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_AMBIENT));
    EXPECT_EQ(sound_engine.play_stream("audio\\music\\none.mp3", SOUND_CHANNEL_SPEECH, 1), 1)
        << "a missing file is no failure";
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_SPEECH));
}

// Moving the music volume while a piece plays changes the playing stream at once, and again each time;
// sample names are told apart byte by byte, so two names differing only in case are two samples.
TEST_F(SoundEngineTest, TheMusicVolumeReachesAPlayingStreamAndNamesCompareExactly)
{
    put_wav("audio\\music\\m.wav", 300);
    sound_engine.set_music_volume(40);
    ASSERT_EQ(sound_engine.play_stream("audio\\music\\m.wav", SOUND_CHANNEL_MUSIC, 0), 1);
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
    for (const int32_t v : {70, 0, 100}) {
        sound_engine.set_music_volume(v);
        EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_MUSIC), v);
    }
    sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
    // Each channel keeps its own volume for its next stream.
    sound_engine.set_music_volume(30);
    sound_engine.set_speech_volume(50);
    sound_engine.set_ambient_volume(70);
    for (const auto &[channel, volume] :
         {std::pair{SOUND_CHANNEL_MUSIC, 30}, std::pair{SOUND_CHANNEL_SPEECH, 50},
          std::pair{SOUND_CHANNEL_AMBIENT, 70}}) {
        ASSERT_EQ(sound_engine.play_stream("audio\\music\\m.wav", channel, 0), 1);
        EXPECT_EQ(sound_engine.stream_volume(channel), volume) << "channel " << channel;
        sound_engine.stop_stream(channel);
    }

    const int32_t lower = sound_engine.register_sample("audio\\wavs\\case.wav", 1);
    const int32_t upper = sound_engine.register_sample("audio\\wavs\\CASE.wav", 1);
    EXPECT_GE(lower, 0);
    EXPECT_GE(upper, 0);
    EXPECT_NE(lower, upper);
}

TEST_F(SoundEngineTest, DamagedFilesAreRefusedWithALogLine)
{
    std::vector<int16_t> tone(22050, 1000);
    std::vector<uint8_t> mp3;
    ASSERT_TRUE(plat_audio_encode_mp3(tone.data(), 11025, 22050, 2, &mp3) || !demo_mp3_encoding_available());
    const std::vector<uint8_t> wav = demo_wav_bytes(tone, 22050, 1);
    std::mt19937 random(7);
    std::vector<uint8_t> noise(20000);
    for (uint8_t &b : noise)
        b = static_cast<uint8_t>(random());
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"random.mp3", noise},
        {"random.wav", noise},
        {"header_only.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 44)},
        {"truncated.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 30)},
        {"empty.mp3", {}},
        {"truncated.mp3",
         std::vector<uint8_t>(mp3.begin(), mp3.begin() + static_cast<long>(mp3.size() > 100 ? 100 : 0))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("audio\\wavs\\") + c.name;
        put_bytes(host(path), c.bytes);
        log_started = 0;
        EXPECT_EQ(sound_engine.play_stream(path.c_str(), SOUND_CHANNEL_MUSIC, 1), 1);
        EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
        EXPECT_NE(log_text().find("ERR:Sound file refused"), std::string::npos) << log_text();
        names.push_back(path);
        const int32_t s = sound_engine.register_sample(names.back().c_str(), 1);
        EXPECT_EQ(play(s), -1);
    }
    EXPECT_EQ(plat_sound_count(), 0) << "nothing of the refused files is kept";
}

// A sample's or a stream's file that is no plain file: the decoder looked only at the name before FFmpeg
// opened it by that name, so a FIFO put there between the two held the game until a writer came. The file
// is opened through the read door and handed over open; whatever stands at the name, the sound is missing,
// as with no file there, and nothing waits.
TEST_F(SoundEngineTest, ASoundWhoseFileIsNoPlainFileIsMissingAndNothingWaits)
{
    const std::string path = "audio\\wavs\\odd.wav";
    const auto outcome = [&] {
        const size_t logged = log_text().size();
        const int32_t stream = sound_engine.play_stream(path.c_str(), SOUND_CHANNEL_MUSIC, 1);
        const bool playing = sound_engine.stream_playing(SOUND_CHANNEL_MUSIC);
        names.push_back(path);
        const int32_t played = play(sound_engine.register_sample(names.back().c_str(), 1));
        return std::to_string(stream) + std::to_string(playing) + std::to_string(played) +
               log_text().substr(logged);
    };
    log_write("OK :sounds", nullptr, 0);
    const std::string missing = outcome();
    for (NotAFile kind : NOT_A_FILE_KINDS) {
        SCOPED_TRACE(not_a_file_name(kind));
        NotAFileGuard guard;
        ASSERT_TRUE(guard.plant(kind, folder_ / host(path)));
        std::string seen;
        EXPECT_TRUE(guard.returns_without_waiting([&] { seen = outcome(); }))
            << "the open waited for a writer";
        EXPECT_EQ(seen, missing);
    }
    EXPECT_EQ(plat_sound_count(), 0);
}

} // namespace
