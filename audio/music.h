// The music player: per mission a set of tracks, each played while the city's population lies in its
// range, followed by an optional interlude and a pause; the sets come from "music.txt".
#pragma once

#include <cstdint>

constexpr int32_t MUSIC_SET_COUNT = 41; // set n is mission n
constexpr int32_t MUSIC_TRACKS_PER_SET = 50;
constexpr int32_t MUSIC_INTERLUDES_PER_SET = 10;
constexpr int32_t MUSIC_TRACK_PATH_SIZE = 100;
// Paths are built in a buffer of this size; a name that makes a longer path is refused.
constexpr int32_t MUSIC_PATH_BUFFER = 96;
constexpr int32_t MUSIC_LINE_MAX = 199;

enum MusicState : int32_t {
    MUSIC_START_TRACK = 0,
    MUSIC_PLAY_INTERLUDE = 1,
    MUSIC_NOTE_TIME = 2,
    MUSIC_WAIT = 3,
};

struct MusicTrack {
    char path[MUSIC_TRACK_PATH_SIZE];
    int32_t seconds; // pause after the track
    int32_t min_population;
    int32_t max_population;
};

struct MusicSet {
    MusicTrack tracks[MUSIC_TRACKS_PER_SET];
    int32_t track_count;
    MusicTrack interludes[MUSIC_INTERLUDES_PER_SET];
    int32_t interlude_count;
    // Mark k = 1: the track before index k is followed by an interlude.
    int32_t interlude_marks[MUSIC_TRACKS_PER_SET];
};

class MusicPlayer
{
  public:
    // Reads "music.txt" from the working folder; a missing file leaves every set empty.
    void load();
    // 1, or -1 when the set number is out of range or the set has no room for this kind of line.
    int32_t add_track(const char *path, int32_t set, int32_t seconds, int32_t min_population,
                      int32_t max_population, int32_t is_interlude);
    // Chooses the range of tracks for the current population (force: even when the current track's
    // range still holds it).
    void select_range(int32_t force);
    // One step of the player; the frame calls it only while the music channel is silent.
    void update();
    // Every set empty, the player at its start.
    void clear();

    MusicSet sets[MUSIC_SET_COUNT];
    int32_t range_first;
    int32_t range_last;
    int32_t range_first_seen;
    int32_t current;
    int32_t state;
    uint32_t wait_start_ms;
    int32_t waiting_done;
};

extern MusicPlayer music_player;
// Wait in milliseconds after the track last started.
extern int32_t music_wait_ms;

// The set of the running mission, or null for a mission number outside the table.
const MusicSet *music_current_set();
