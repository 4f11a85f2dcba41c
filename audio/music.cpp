// The music player and its list "music.txt".
#include "audio/music.h"

#include "audio/sound_engine.h"
#include "core/file_io.h"
#include "core/log.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/settings_record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Loads the music list into one set of tracks per campaign mission and plays it through a small
// state machine. load fills the sets through parse_line and add_track. Repeated calls of update
// then start a track, perhaps an interlude, note the time, wait out the track's length and begin
// again. select_range narrows the current mission's set to the tracks that suit the city's
// population, and current walks through that range.
MusicPlayer music_player;
// Length of the last started track in milliseconds; an interlude leaves it unchanged.
int32_t music_wait_ms;

namespace
{

constexpr int32_t MUSIC_FILE_MAX_BYTES = 1 << 20;

bool file_opens(const char *name)
{
    FILE *f = file_open(name, "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

// Splits a line into at most 6 fields at spaces, commas, tabs and line ends.
int32_t split_fields(char *line, char *fields[6])
{
    // The fields point into the line, which is cut up in place, so they last as long as its
    // buffer. Runs of separators count as one, so a field cannot be left empty to skip it.
    int32_t n = 0;
    char *save = nullptr;
    for (char *f = strtok_r(line, " ,\t\r\n", &save); f && n < 6; f = strtok_r(nullptr, " ,\t\r\n", &save))
        fields[n++] = f;
    return n;
}

// The line's values that carry over to the next line when it leaves them out.
struct MusicLineDefaults {
    int32_t set = 0;
    int32_t seconds = 0;
    int32_t min_population = 1;
    int32_t max_population = 100;
};

// Fields are name, interlude mark "A", set, seconds, lowest and highest population. After "x - 2
// 90 500 1000", a line with just "y" also goes to set 2 with 90 seconds and 500..1000.
void parse_line(MusicPlayer &player, char *line, MusicLineDefaults &d)
{
    char *f[6] = {};
    const int32_t n = split_fields(line, f);
    if (n == 0)
        return;
    const bool interlude = n >= 2 && std::strcmp(f[1], "A") == 0;
    // The carried values change before the line is checked, so an AMBIENT line or a rejected one
    // still affects the lines after it.
    if (n >= 3)
        d.set = std::atoi(f[2]);
    if (n >= 4)
        d.seconds = std::atoi(f[3]);
    if (n >= 5)
        d.min_population = std::atoi(f[4]);
    if (n >= 6)
        d.max_population = std::atoi(f[5]);
    if (std::strcmp(f[0], "AMBIENT") == 0) {
        if (d.set < 0 || d.set >= MUSIC_SET_COUNT)
            return;
        MusicSet &s = player.sets[d.set];
        // Marks the slot the next track will take. With two tracks loaded, slot 2 is marked, and
        // update plays an interlude once the track in slot 1 has started.
        if (s.track_count < MUSIC_TRACKS_PER_SET)
            s.interlude_marks[s.track_count] = 1;
        return;
    }
    char path[MUSIC_PATH_BUFFER];
    const int written = std::snprintf(path, sizeof path, "audio\\music\\%s", f[0]);
    if (written < 0 || written >= MUSIC_PATH_BUFFER) {
        log_write("ERR:music.txt name too long ", f[0], 0);
        return;
    }
    if (!file_opens(path)) {
        char alternative[MUSIC_PATH_BUFFER];
        const int alt = std::snprintf(alternative, sizeof alternative, "%c:\\audio\\music\\%s",
                                      settings_record.data_drive, f[0]);
        if (alt < 0 || alt >= MUSIC_PATH_BUFFER) {
            log_write("ERR:music.txt name too long ", f[0], 0);
            return;
        }
        // The data drive path is stored without testing that it opens.
        std::memcpy(path, alternative, sizeof path);
    }
    player.add_track(path, d.set, d.seconds, d.min_population, d.max_population, interlude ? 1 : 0);
}

bool range_empty(const MusicPlayer &p)
{
    return p.range_first > p.range_last;
}

} // namespace

// Null when the mission has no set; callers treat that as a set without tracks.
const MusicSet *music_current_set()
{
    const int32_t mission = settings_record.campaign_mission;
    if (mission < 0 || mission >= MUSIC_SET_COUNT)
        return nullptr;
    return &music_player.sets[mission];
}

void MusicPlayer::clear()
{
    // Clearing bytes is enough as long as the sets hold plain data; a member with a constructor
    // would need another way.
    std::memset(sets, 0, sizeof sets);
    range_first = range_last = range_first_seen = current = state = 0;
    wait_start_ms = 0;
    waiting_done = 0;
    music_wait_ms = 0;
}

// Returns 1, or -1 with nothing stored when the set is out of range, the path is null or the list
// is full. Interludes keep no length or population.
int32_t MusicPlayer::add_track(const char *path, int32_t set, int32_t seconds, int32_t min_population,
                               int32_t max_population, int32_t is_interlude)
{
    if (set < 0 || set >= MUSIC_SET_COUNT || !path)
        return -1;
    MusicSet &s = sets[set];
    MusicTrack *track = nullptr;
    if (is_interlude) {
        if (s.interlude_count >= MUSIC_INTERLUDES_PER_SET)
            return -1;
        track = &s.interludes[s.interlude_count++];
        seconds = min_population = max_population = 0;
    } else {
        if (s.track_count >= MUSIC_TRACKS_PER_SET)
            return -1;
        track = &s.tracks[s.track_count++];
    }
    std::snprintf(track->path, sizeof track->path, "%s", path);
    track->seconds = seconds;
    track->min_population = min_population;
    track->max_population = max_population;
    return 1;
}

// Starts from empty sets, so a missing list means no music instead of the former list.
void MusicPlayer::load()
{
    clear();
    FILE *f = file_open("music.txt", "rb");
    if (!f)
        return;
    MusicLineDefaults defaults;
    char line[MUSIC_LINE_MAX + 1];
    int32_t length = 0;
    int32_t total = 0;
    bool overlong = false;
    for (;;) {
        const int c = std::fgetc(f);
        if (c != EOF && ++total > MUSIC_FILE_MAX_BYTES) {
            log_write("ERR:music.txt too large, the rest is skipped", nullptr, 0);
            break;
        }
        if (c == EOF || c == '\n') {
            // A line longer than the buffer keeps its first characters; the rest is dropped.
            line[length] = '\0';
            // End of file takes this path too, so a last line without a line break still counts. A
            // semicolon marks a comment only as the first character.
            if (length > 0 && line[0] != ';')
                parse_line(*this, line, defaults);
            length = 0;
            overlong = false;
            if (c == EOF)
                break;
            continue;
        }
        if (length < MUSIC_LINE_MAX)
            line[length++] = static_cast<char>(c);
        else if (!overlong) {
            overlong = true;
            log_write("ERR:music.txt line too long, cut", nullptr, 0);
        }
    }
    std::fclose(f);
}

// Keeps the present range while the current track suits the population, unless force is set.
// Otherwise the range starts at the first suitable track and runs on while the lowest population
// is reached. With tracks 0..999, 500..1999 and 2000..5000, a population of 700 gives 0..1. If
// none suits, first becomes the track count and last one less, which range_empty recognises.
void MusicPlayer::select_range(int32_t force)
{
    const MusicSet *s = music_current_set();
    const int32_t count = s ? s->track_count : 0;
    const int32_t population = city_current().population;
    bool holds = false;
    if (s && current >= 0 && current < count) {
        const MusicTrack &t = s->tracks[current];
        holds = population >= t.min_population && population <= t.max_population;
    }
    if (!holds || force) {
        int32_t i = 0;
        while (i < count &&
               !(s->tracks[i].min_population <= population && population <= s->tracks[i].max_population))
            i++;
        int32_t j = i;
        while (j < count && s->tracks[j].min_population <= population)
            j++;
        range_first = i;
        range_last = j - 1;
    }
    if (current < range_first || current > range_last)
        current = range_first;
    // A new range start is noted once, and it calls for an interlude unless a track's wait has
    // just ended.
    if (range_first != range_first_seen) {
        range_first_seen = range_first;
        if (!waiting_done)
            state = MUSIC_PLAY_INTERLUDE;
    }
}

void MusicPlayer::update()
{
    if (!sound_engine_up || !settings_record.music_enabled)
        return;
    // Comes before the switch because it can change the state to the interlude, which is then
    // played in this same call.
    if (state == MUSIC_START_TRACK)
        select_range(0);
    sound_engine.set_music_volume(settings_record.music_volume);
    const MusicSet *s = music_current_set();
    switch (state) {
    case MUSIC_START_TRACK:
        // An empty range (no track holds the population) plays nothing until it changes.
        if (!s || s->track_count == 0 || range_empty(*this) || current < 0 || current >= s->track_count)
            return;
        sound_engine.play_stream(s->tracks[current].path, SOUND_CHANNEL_MUSIC, 1);
        music_wait_ms = s->tracks[current].seconds * 1000;
        // From here current names the next track and may lie past the range; the end of the wait
        // brings it back.
        current++;
        waiting_done = 0;
        state = current < MUSIC_TRACKS_PER_SET && s->interlude_marks[current] == 1 ? MUSIC_PLAY_INTERLUDE
                                                                                   : MUSIC_NOTE_TIME;
        return;
    case MUSIC_PLAY_INTERLUDE:
        if (s && s->interlude_count > 0) {
            // Scales a random number below 32768 to an index: 16384 with 3 interludes gives 49152
            // / 32768 = 1.
            const int32_t pick = plat_rand() * s->interlude_count / 32768;
            if (pick >= 0 && pick < s->interlude_count)
                sound_engine.play_stream(s->interludes[pick].path, SOUND_CHANNEL_MUSIC, 1);
        }
        // Also without interludes: a set that has none would otherwise never play again after its range
        // changed.
        state = MUSIC_NOTE_TIME;
        return;
    case MUSIC_NOTE_TIME:
        // The wait is counted from this later call, not from the start of the stream.
        wait_start_ms = plat_time_ms();
        state = MUSIC_WAIT;
        return;
    case MUSIC_WAIT:
        // Unsigned subtraction gives the right elapsed time across a counter wrap, and the wider
        // type allows comparison with the signed wait.
        if (static_cast<int64_t>(static_cast<uint32_t>(plat_time_ms() - wait_start_ms)) > music_wait_ms) {
            // In a range of 0..1, current is 2 after the second track and returns to 0.
            if (current > range_last)
                current = range_first;
            state = MUSIC_START_TRACK;
            waiting_done = 1;
        }
        return;
    default:
        state = MUSIC_START_TRACK;
        return;
    }
}
