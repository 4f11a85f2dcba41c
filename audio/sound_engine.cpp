// The sound engine over the platform's voices: voices 0..4 are the sample handles, 5..7 the streams of
// music, speech and ambience, 8 the sound track of a video.
#include "audio/sound_engine.h"

#include "core/file_io.h"
#include "core/log.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

// Plays short samples from a table of registered file names, and longer files on fixed channels
// for music, speech and ambience. A name becomes an index in register_sample; play_sample takes
// that index, finds a free handle and plays from a small cache of loaded files, loading only when
// the sample is not there. Streams skip the table: each channel loads its file by path and drops
// the previous one. Samples need both startup, which creates the handles, and set_sample_capacity,
// which creates the table. The engine owns the sounds it loads and frees them when a cache entry,
// stream or video track is replaced or shut down.
SoundEngine sound_engine;
int32_t sound_engine_up;

namespace
{

constexpr int32_t STREAM_VOICE_FIRST = SOUND_SAMPLE_HANDLES;
constexpr int32_t VIDEO_VOICE = STREAM_VOICE_FIRST + SOUND_CHANNEL_COUNT;
// The video voice is the highest number the engine uses, so this one check covers the sample and
// stream voices too.
static_assert(VIDEO_VOICE < PLAT_VOICE_COUNT);

// Sample -1 marks a handle that has nothing to play, and cache entry -1 matches no index when
// players are counted.
constexpr SampleSlotState SLOT_RESET = {-1, -1, 100, SOUND_PAN_CENTRE, 1, -1};
constexpr SampleCacheEntry CACHE_EMPTY = {-1, 0, 0};

// Loads a file of the program's own form into a platform sound: the sound, or 0. A file that opens but
// does not decode is logged with the reason.
int32_t load_sound(const char *name, int32_t max_bytes, bool *damaged)
{
    *damaged = false;
    char host[1024];
    if (!name || !name[0] || !file_host_path(name, host, sizeof host))
        return 0;
    int32_t sound = 0;
    const int32_t r = plat_sound_load(host, max_bytes, &sound);
    // Only a decoding failure sets the flag. A file that is merely absent returns 0 without it, so
    // the caller may try again later.
    if (r == PLAT_SOUND_DAMAGED) {
        *damaged = true;
        log_writef("ERR:Sound file refused %s: %s", name, plat_last_error());
    }
    return r == PLAT_SOUND_OK ? sound : 0;
}

} // namespace

// With no handles and no name table, play_sample returns -1 until startup and registration have
// run.
SoundEngine::SoundEngine()
    : request{-1, -1, -1, -1, -1}, no_sound(0), name_capacity(0), name_count(0), volumes{100, 100, 100},
      driver_open(0), handles(0), stream_sound{}, stream_volumes{}, video_sound(0)
{
    for (int32_t i = 0; i < SOUND_SAMPLE_HANDLES; i++) {
        slots[i] = SLOT_RESET;
        cache[i] = CACHE_EMPTY;
    }
}

SoundEngine::~SoundEngine()
{
    // After an explicit shutdown this returns at once, because driver_open is already 0.
    shutdown();
}

int32_t SoundEngine::startup()
{
    // The output keeps running across a second start-up; a test may have opened the null back-end.
    if (!plat_audio_is_open() && !plat_audio_open()) {
        std::fputs("Unable to initialize digital sound driver....\n", stderr);
        return 0;
    }
    // This has to be set before the next call, which refuses to create handles while the driver
    // counts as closed.
    driver_open = 1;
    return allocate_sample_handles(SOUND_SAMPLE_HANDLES);
}

void SoundEngine::release_handles()
{
    for (int32_t h = 0; h < SOUND_SAMPLE_HANDLES; h++) {
        plat_voice_stop(h);
        slots[h] = SLOT_RESET;
        if (cache[h].file)
            plat_sound_free(cache[h].file);
        cache[h] = CACHE_EMPTY;
    }
    // While this is 0 the search for a free handle in play_sample fails at once.
    handles = 0;
}

int32_t SoundEngine::allocate_sample_handles(int32_t n)
{
    // A refused count leaves the present handles and whatever they play untouched.
    if (no_sound || !driver_open || n <= 0 || n > SOUND_SAMPLE_HANDLES)
        return 0;
    release_handles();
    handles = n;
    return 1;
}

int32_t SoundEngine::shutdown()
{
    if (no_sound || !driver_open)
        return 1;
    // Voices are stopped and their sounds freed while the output is still open; closing it comes
    // last.
    release_handles();
    for (int32_t c = 0; c < SOUND_CHANNEL_COUNT; c++)
        close_stream(c);
    video_sound_stop();
    plat_audio_close();
    driver_open = 0;
    return 1;
}

int32_t SoundEngine::set_sample_capacity(int32_t n)
{
    if (n <= 0)
        return 0;
    // Replacing the arrays drops the copied names as well, so indices handed out earlier must be
    // registered again.
    names = std::make_unique<SampleName[]>(static_cast<size_t>(n));
    name_copies = std::make_unique<std::unique_ptr<char[]>[]>(static_cast<size_t>(n));
    name_capacity = n;
    name_count = 0;
    return 1;
}

int32_t SoundEngine::register_sample(const char *file_name, int32_t owned)
{
    if (!names || !file_name)
        return -1;
    // The search comes before the capacity check, so a name already present is still found in a
    // full table. The comparison is exact, including upper and lower case.
    for (int32_t i = 0; i < name_count; i++)
        if (std::strcmp(names[i].name, file_name) == 0)
            return i;
    if (name_count >= name_capacity)
        return -1;
    SampleName &entry = names[name_count];
    // Without owned the table keeps the caller's pointer, which must then stay valid as long as
    // the table does.
    entry.name = file_name;
    entry.owned = owned ? 1 : 0;
    entry.refused = 0;
    if (owned) {
        const size_t length = std::strlen(file_name) + 1;
        name_copies[name_count] = std::make_unique<char[]>(length);
        std::memcpy(name_copies[name_count].get(), file_name, length);
        entry.name = name_copies[name_count].get();
    }
    return name_count++;
}

const char *SoundEngine::sample_name(int32_t index) const
{
    return index >= 0 && index < name_count ? names[index].name : nullptr;
}

bool SoundEngine::handle_playing(int32_t handle) const
{
    // A slot keeps its last request after the voice has ended, so the slot alone does not tell
    // whether the handle is busy.
    return slots[handle].sample >= 0 && plat_voice_playing(handle);
}

int32_t SoundEngine::play_sample(const SoundRequest &r)
{
    if (no_sound || r.sample < 0 || r.sample >= name_count)
        return -1;
    // The same sample on the same channel is not started twice at once. As callers pass channel
    // -1, a sample sounds on one handle at a time.
    for (int32_t h = 0; h < handles; h++)
        if (handle_playing(h) && slots[h].sample == r.sample && slots[h].channel == r.channel)
            return -1;
    int32_t h = 0;
    while (h < handles && handle_playing(h))
        h++;
    if (h >= handles)
        return -1;
    // Nothing updates the counts when a voice ends, so they are taken afresh here before an entry
    // may be evicted.
    for (int32_t e = 0; e < handles; e++) {
        cache[e].playing_count = 0;
        for (int32_t k = 0; k < handles; k++)
            if (handle_playing(k) && slots[k].cache_entry == e)
                cache[e].playing_count++;
    }
    int32_t entry = -1;
    for (int32_t e = 0; e < handles && entry < 0; e++)
        if (cache[e].sample == r.sample && cache[e].file)
            entry = e;
    if (entry < 0) {
        SampleName &name = names[r.sample];
        if (!name.name[0] || name.refused)
            return -1;
        // There are as many entries as handles and handle h is free, so at least one entry has no
        // player. The first such entry is taken: if entries 0 and 1 are playing, entry 2 is
        // replaced.
        for (int32_t e = 0; e < handles && entry < 0; e++)
            if (cache[e].playing_count == 0)
                entry = e;
        if (entry < 0)
            return -1;
        if (cache[entry].file) {
            // A handle that ended still names the file it played; it is about to go.
            for (int32_t k = 0; k < handles; k++)
                if (slots[k].cache_entry == entry)
                    plat_voice_stop(k);
            plat_sound_free(cache[entry].file);
        }
        // Clearing the entry before loading means a failed load leaves it empty instead of naming
        // a freed sound.
        cache[entry] = CACHE_EMPTY;
        bool damaged = false;
        const int32_t file = load_sound(name.name, SOUND_SAMPLE_MAX_BYTES, &damaged);
        if (damaged)
            name.refused = 1;
        if (!file)
            return -1;
        cache[entry].sample = r.sample;
        cache[entry].file = file;
    }
    // If the voice does not start, the slot is reset but the file stays cached, so the next
    // attempt needs no loading.
    slots[h] = SampleSlotState{r.channel, r.sample, r.volume, r.pan, r.loop_count, entry};
    // A negative loop count plays once; 0 is passed on and repeats without end.
    if (!plat_voice_play(h, cache[entry].file, r.loop_count < 0 ? 1 : r.loop_count, r.volume, r.pan)) {
        slots[h] = SLOT_RESET;
        return -1;
    }
    return h;
}

void SoundEngine::close_stream(int32_t channel)
{
    // The voice stops before its sound is freed. The channel is not checked here, so callers must
    // pass 0..2.
    plat_voice_stop(STREAM_VOICE_FIRST + channel);
    if (stream_sound[channel])
        plat_sound_free(stream_sound[channel]);
    stream_sound[channel] = 0;
    stream_volumes[channel] = 0;
}

int32_t SoundEngine::play_stream(const char *path, int32_t channel, int32_t loop_count)
{
    if (channel > 2)
        return -1;
    if (no_sound || channel < 0 || !driver_open)
        return 1;
    // The old stream ends before the new file is tried, so a failed load leaves the channel
    // silent.
    close_stream(channel);
    bool damaged = false;
    const int32_t sound = load_sound(path, SOUND_STREAM_MAX_BYTES, &damaged);
    if (!sound)
        return 1;
    stream_sound[channel] = sound;
    stream_volumes[channel] = volumes[channel];
    if (!plat_voice_play(STREAM_VOICE_FIRST + channel, sound, loop_count < 0 ? 1 : loop_count,
                         volumes[channel], SOUND_PAN_CENTRE))
        close_stream(channel);
    return 1;
}

void SoundEngine::stop_stream(int32_t channel)
{
    if (no_sound || channel < 0 || channel >= SOUND_CHANNEL_COUNT)
        return;
    close_stream(channel);
}

bool SoundEngine::stream_playing(int32_t channel)
{
    if (no_sound || channel < 0 || channel >= SOUND_CHANNEL_COUNT || !stream_sound[channel])
        return false;
    return plat_voice_playing(STREAM_VOICE_FIRST + channel);
}

int32_t SoundEngine::stream_volume(int32_t channel)
{
    if (no_sound || channel < 0 || channel >= SOUND_CHANNEL_COUNT || !stream_sound[channel])
        return 0;
    // A stream that has run to its end still counts as current until it is closed, so its volume
    // is still reported.
    return stream_volumes[channel];
}

void SoundEngine::set_stream_volume(int32_t channel, int32_t volume)
{
    if (no_sound || channel < 0 || channel >= SOUND_CHANNEL_COUNT || !stream_sound[channel])
        return;
    // This changes the current stream only; the next one starts at the channel volume kept in
    // volumes.
    stream_volumes[channel] = volume;
    plat_voice_set_volume(STREAM_VOICE_FIRST + channel, volume);
}

int32_t SoundEngine::channel_volume(int32_t channel) const
{
    return channel >= 0 && channel < SOUND_CHANNEL_COUNT ? volumes[channel] : 0;
}

void SoundEngine::set_music_volume(int32_t volume)
{
    if (no_sound)
        return;
    // The stored value serves the next music stream, and one already playing is changed at once.
    // Speech and ambience work the same way.
    volumes[SOUND_CHANNEL_MUSIC] = volume;
    if (stream_playing(SOUND_CHANNEL_MUSIC))
        set_stream_volume(SOUND_CHANNEL_MUSIC, volume);
}

void SoundEngine::set_speech_volume(int32_t volume)
{
    if (no_sound)
        return;
    volumes[SOUND_CHANNEL_SPEECH] = volume;
    if (stream_playing(SOUND_CHANNEL_SPEECH))
        set_stream_volume(SOUND_CHANNEL_SPEECH, volume);
}

void SoundEngine::set_ambient_volume(int32_t volume)
{
    if (no_sound)
        return;
    volumes[SOUND_CHANNEL_AMBIENT] = volume;
    if (stream_playing(SOUND_CHANNEL_AMBIENT))
        set_stream_volume(SOUND_CHANNEL_AMBIENT, volume);
}

bool SoundEngine::video_sound_play(int32_t sound)
{
    video_sound_stop();
    if (no_sound || !driver_open || !sound) {
        // The caller gives up the sound even when it is refused, so it is freed here and must not
        // be used afterwards.
        plat_sound_free(sound);
        return false;
    }
    // The sound is kept before playing starts, so video_sound_stop frees it even if the voice
    // refuses it.
    video_sound = sound;
    return plat_voice_play(VIDEO_VOICE, sound, 1, 100, SOUND_PAN_CENTRE);
}

void SoundEngine::video_sound_stop()
{
    plat_voice_stop(VIDEO_VOICE);
    if (video_sound)
        plat_sound_free(video_sound);
    video_sound = 0;
}
