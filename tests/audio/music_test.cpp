// The music player: "music.txt", the range of tracks by population, the walk through a range with its
// interludes and pauses, and the frame's battle track with its fade.
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "audio/music.h"
#include "records/city_record.h"
#include "scenario/tutorial.h"
#include "tests/audio/audio_fixture.h"

#include <algorithm>
#include <cstring>

namespace
{

class MusicTest : public AudioTest
{
  protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        city_current() = CityRecord{};
        // A run that ended in a battle leaves its track marked as on and its fade asked for.
        battle_music_on = 0;
        std::fill(std::begin(stream_fade_request), std::end(stream_fade_request), 0);
        settings_record.campaign_mission = 3;
        // The mission's introduction was shown already: no message pops up over the city.
        std::fill(std::begin(tutorial_flags), std::end(tutorial_flags), 1);
    }
    void start(const std::string &list)
    {
        put("music.txt", list);
        ASSERT_TRUE(sound_startup());
    }
    const MusicSet &set(int i)
    {
        return music_player.sets[i];
    }
};

TEST_F(MusicTest, ListLinesCarryTheirFieldsOverAndRefuseWhatDoesNotFit)
{
    std::string list = "; comment\r\n\r\n"
                       "z.mp3\r\n" // before any line: set 0, no pause, 1..100 people
                       "a.mp3 T 3 5 1 500\r\n"
                       "b.mp3\r\n"   // set 3, 5 s, 1..500 again
                       "AMBIENT\r\n" // after b: mark 2
                       "c.mp3,T,3,7,400,2000\r\n"
                       "i.mp3 A 3\r\n"
                       "x.mp3 T 41 1 1 1\r\n" // no such set
                       "d.mp3 T -1\r\n" +
                       std::string(90, 'n') + ".mp3 T 3\r\n"; // the path would not fit its buffer
    for (int i = 0; i < 60; i++) {
        list += 'f';
        list += std::to_string(i);
        list += ".mp3 T 4\r\n";
    }
    start(list);
    const MusicSet &s = set(3);
    ASSERT_EQ(s.track_count, 3);
    EXPECT_STREQ(s.tracks[0].path, "D:\\audio\\music\\a.mp3")
        << "a file that does not open names the data drive";
    EXPECT_EQ(s.tracks[1].seconds, 5);
    EXPECT_EQ(s.tracks[1].min_population, 1);
    EXPECT_EQ(s.tracks[1].max_population, 500);
    EXPECT_EQ(s.tracks[2].seconds, 7);
    EXPECT_EQ(s.tracks[2].max_population, 2000);
    EXPECT_EQ(s.interlude_marks[2], 1);
    EXPECT_EQ(s.interlude_marks[1] + s.interlude_marks[3], 0);
    ASSERT_EQ(s.interlude_count, 1);
    EXPECT_EQ(set(4).track_count, MUSIC_TRACKS_PER_SET) << "a full set refuses further tracks";
    EXPECT_NE(log_text().find("ERR:music.txt name too long"), std::string::npos);
    EXPECT_EQ(music_player.add_track("p", MUSIC_SET_COUNT, 0, 0, 0, 0), -1);
    ASSERT_EQ(set(0).track_count, 1);
    EXPECT_EQ(set(0).tracks[0].seconds, 0);
    EXPECT_EQ(set(0).tracks[0].min_population, 1);
    EXPECT_EQ(set(0).tracks[0].max_population, 100);
}

TEST_F(MusicTest, TheRangeHoldsTheFirstTrackOfThePopulationAndThoseThatFollowIt)
{
    for (const char *name : {"T1", "T2", "T3"})
        put_wav(std::string("audio\\music\\") + name + ".wav", 200);
    start("T1.wav T 3 0 1 500\nT2.wav T 3 0 400 2000\nT3.wav T 3 0 1500 5000\n");
    struct Case {
        int32_t population;
        int32_t first;
        int32_t last;
    };
    for (const Case &c :
         {Case{450, 0, 1}, Case{1600, 1, 2}, Case{6000, 3, 2}, Case{0, 3, 2}, Case{100, 0, 0}}) {
        SCOPED_TRACE(c.population);
        city_current().population = c.population;
        music_player.select_range(1);
        EXPECT_EQ(music_player.range_first, c.first);
        EXPECT_EQ(music_player.range_last, c.last);
    }
    // At 450 the player alternates T1 and T2, the frame calling it whenever the music is silent.
    city_current().population = 450;
    music_player.select_range(1);
    music_player.state = MUSIC_START_TRACK;
    std::vector<int32_t> started;
    for (int frame = 0; frame < 400 && started.size() < 4; frame++) {
        if (sound_engine.stream_playing(SOUND_CHANNEL_MUSIC)) {
            plat_clock_advance(20);
            continue;
        }
        const int32_t before = music_player.current;
        const int32_t state = music_player.state;
        music_player.update();
        if (state == MUSIC_START_TRACK && music_player.current != before)
            started.push_back(before);
        plat_clock_advance(20);
    }
    EXPECT_EQ(started, (std::vector<int32_t>{0, 1, 0, 1}));
}

// The current track's range is kept while the population stays within its bounds, both ends included; only
// a new range makes the player turn to an interlude, and not while the waiting after a track is done.
TEST_F(MusicTest, TheRangeIsKeptWhileTheCurrentTrackHoldsThePopulation)
{
    for (const char *name : {"T1", "T2", "T3", "T4"})
        put_wav(std::string("audio\\music\\") + name + ".wav", 200);
    start("T1.wav T 3 0 1 500\nT2.wav T 3 0 400 2000\nT3.wav T 3 0 1500 5000\nT4.wav T 3 0 2000 9000\n");
    struct Case {
        int32_t population;
        int32_t first, last;
    };
    // From 1600 the range is T2 and T3 with T2 current; its own bounds keep it, one person past them not.
    for (const Case &c : {Case{400, 1, 2}, Case{2000, 1, 2}, Case{399, 0, 0}, Case{2001, 2, 3}}) {
        SCOPED_TRACE(c.population);
        city_current().population = 1600;
        music_player.select_range(1);
        ASSERT_EQ(music_player.current, 1);
        city_current().population = c.population;
        music_player.select_range(0);
        EXPECT_EQ(music_player.range_first, c.first);
        EXPECT_EQ(music_player.range_last, c.last);
    }
    for (const int32_t done : {0, 1}) {
        SCOPED_TRACE(done);
        city_current().population = 100;
        music_player.select_range(1);
        music_player.state = MUSIC_WAIT;
        music_player.waiting_done = done;
        city_current().population = 1600;
        music_player.select_range(1);
        EXPECT_EQ(music_player.state, done ? MUSIC_WAIT : MUSIC_PLAY_INTERLUDE);
    }
}

// After a track the player waits its seconds of silence, more than that many milliseconds, before the next.
TEST_F(MusicTest, TheNextTrackWaitsTheSecondsOfTheOneBefore)
{
    for (const char *name : {"T1", "T2"})
        put_wav(std::string("audio\\music\\") + name + ".wav", 100);
    start("T1.wav T 3 2 1 500\nT2.wav T 3 2 1 500\n");
    city_current().population = 100;
    music_player.select_range(1);
    music_player.state = MUSIC_START_TRACK;
    music_player.waiting_done = 1;
    music_player.update();
    ASSERT_EQ(music_player.current, 1);
    plat_clock_advance(200);
    ASSERT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
    music_player.update(); // notes the time
    plat_clock_advance(2000);
    music_player.update();
    EXPECT_EQ(music_player.state, MUSIC_WAIT) << "2000 ms are not more than the 2 seconds";
    plat_clock_advance(1);
    music_player.update();
    EXPECT_EQ(music_player.state, MUSIC_START_TRACK);
}

// The interlude is drawn at random from the set's interludes: over a few draws each of two is heard.
TEST_F(MusicTest, TheInterludeIsDrawnFromAllOfTheSets)
{
    put_wav("audio\\music\\T1.wav", 100);
    put_wav("audio\\music\\short.wav", 100);
    put_wav("audio\\music\\long.wav", 5000);
    start("T1.wav T 3 0 1 500\nshort.wav A 3\nlong.wav A 3\n");
    plat_srand(7);
    int32_t heard_long = 0;
    for (int32_t draw = 0; draw < 20; draw++) {
        sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
        music_player.state = MUSIC_PLAY_INTERLUDE;
        music_player.update();
        ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
        plat_clock_advance(1000);
        heard_long += sound_engine.stream_playing(SOUND_CHANNEL_MUSIC);
    }
    EXPECT_GT(heard_long, 0);
    EXPECT_LT(heard_long, 20);
}

// The mark is read at the index the player moved on to: "AMBIENT" after the second track's line puts the
// interlude after the second track, not after the first.
TEST_F(MusicTest, AnInterludeFollowsOnlyTheTrackItsMarkComesAfter)
{
    for (const char *name : {"T1", "T2", "I1"})
        put_wav(std::string("audio\\music\\") + name + ".wav", 200);
    start("T1.wav T 3 0 1 500\nT2.wav T 3 0 1 500\nAMBIENT\nI1.wav A 3\n");
    city_current().population = 100;
    music_player.select_range(1);
    for (const int32_t expected : {MUSIC_NOTE_TIME, MUSIC_PLAY_INTERLUDE}) {
        const int32_t track = music_player.current;
        SCOPED_TRACE(track);
        music_player.state = MUSIC_START_TRACK;
        music_player.waiting_done = 1;
        music_player.update();
        EXPECT_EQ(music_player.current, track + 1);
        EXPECT_EQ(music_player.state, expected);
    }
}

TEST_F(MusicTest, EmptyRangesMissingSetsAndSetsWithoutInterludesStaySafe)
{
    put_wav("audio\\music\\T1.wav", 100);
    start("T1.wav T 3 0 100 500\n");
    city_current().population = 50;
    music_player.state = MUSIC_START_TRACK;
    music_player.update();
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC)) << "no track holds 50 people";

    // The population reaches the range: the range changes and, with no interlude in the set, the
    // player still goes on to the pause and the track.
    city_current().population = 200;
    for (int i = 0; i < 6 && !sound_engine.stream_playing(SOUND_CHANNEL_MUSIC); i++) {
        music_player.update();
        plat_clock_advance(10);
    }
    EXPECT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));

    for (int8_t mission : {int8_t{41}, int8_t{-1}, int8_t{127}}) {
        SCOPED_TRACE(mission);
        settings_record.campaign_mission = mission;
        sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
        for (int32_t state = 0; state < 4; state++) {
            music_player.state = state;
            music_player.update();
        }
        music_player.select_range(1);
        EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
        EXPECT_EQ(music_current_set(), nullptr);
    }
}

// A battle is more than 15 enemy soldiers or more than 4 enemy ships; the battle track starts only with
// the music switched on, at the player's music volume.
TEST_F(MusicTest, BattleTrackStartsAboveFifteenSoldiersOrFourShips)
{
    put_wav("audio\\music\\battle.mp3", 30000);
    sound_engine.set_music_volume(100); // what a previous start-up left
    settings_record.music_volume = 40;
    start("");
    settings_record.paused = 1;
    current_screen_id = 1;
    // A battle on the first frame: the track starts before the music player has had a turn.
    city_current().enemy_soldiers = 16;
    frame_run();
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_MUSIC), 40);
    const struct {
        int32_t soldiers, ships;
        uint8_t music;
        int32_t battle;
    } cases[] = {{15, 4, 1, 0}, {16, 0, 1, 1}, {0, 5, 1, 1}, {16, 5, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.soldiers << " soldiers, " << c.ships << " ships, music " << int(c.music));
        sound_engine.stop_stream(SOUND_CHANNEL_MUSIC);
        battle_music_on = 0;
        settings_record.music_enabled = c.music;
        city_current().enemy_soldiers = c.soldiers;
        city_current().enemy_ships = c.ships;
        frame_run();
        EXPECT_EQ(battle_music_on, c.battle);
        EXPECT_EQ(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC), c.battle == 1);
    }
    battle_music_on = 0;
    current_screen_id = 0;
    settings_record.paused = 0;
}

TEST_F(MusicTest, ManyEnemiesSwitchToTheBattleTrackWhichFadesOutAfterwards)
{
    put_wav("audio\\music\\battle.mp3", 30000);
    put_wav("audio\\music\\T1.wav", 30000);
    start("T1.wav T 3 0 0 500\n");
    settings_record.paused = 1;
    current_screen_id = 1;
    CityRecord &city = city_current();
    city.enemy_soldiers = 16;
    frame_run();
    ASSERT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_MUSIC), 100);
    city.enemy_soldiers = 15;
    int frames = 0;
    while (sound_engine.stream_playing(SOUND_CHANNEL_MUSIC) && frames < 100) {
        frame_run();
        frames++;
        if (frames == 1) {
            EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_MUSIC), 95);
        }
    }
    EXPECT_EQ(frames, 21) << "20 steps of 5 down to 0, then the stop";
    EXPECT_EQ(stream_fade_request[SOUND_CHANNEL_MUSIC], 0);
    // The mission's music takes over again in the next frames.
    for (int i = 0; i < 5 && !sound_engine.stream_playing(SOUND_CHANNEL_MUSIC); i++)
        frame_run();
    EXPECT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_MUSIC));
    current_screen_id = 0;
    settings_record.paused = 0;
}

} // namespace
