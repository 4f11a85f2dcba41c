// The sound engine: the table of sample names, five sample handles with a cache of loaded files, and the
// three streamed channels (music, speech, ambient loop) with their volumes. Everything that sounds goes
// through it.
#pragma once

#include <cstdint>
#include <memory>

constexpr int32_t SOUND_CHANNEL_MUSIC = 0;
constexpr int32_t SOUND_CHANNEL_SPEECH = 1;
constexpr int32_t SOUND_CHANNEL_AMBIENT = 2;
constexpr int32_t SOUND_CHANNEL_COUNT = 3;

constexpr int32_t SOUND_SAMPLE_HANDLES = 5;
constexpr int32_t SOUND_PAN_CENTRE = 64;
// Output format of the engine: samples a second, bits, channels.
constexpr int32_t SOUND_RATE = 22050;
constexpr int32_t SOUND_BITS = 16;
constexpr int32_t SOUND_OUTPUT_CHANNELS = 2;
// Files above these sizes are refused before decoding.
constexpr int32_t SOUND_SAMPLE_MAX_BYTES = 8 << 20;
constexpr int32_t SOUND_STREAM_MAX_BYTES = 64 << 20;

// What a caller fills before SoundEngine::play_sample.
struct SoundRequest {
    int32_t channel;    // every caller passes -1
    int32_t sample;     // index in the sample-name table
    int32_t volume;     // 0..100
    int32_t pan;        // 0 left, 64 centre, 128 right
    int32_t loop_count; // 1 once, 0 for ever
};

// The request that started a handle, and the cache entry it plays from.
struct SampleSlotState {
    int32_t channel;
    int32_t sample;
    int32_t volume;
    int32_t pan;
    int32_t loop_count;
    int32_t cache_entry;
};

struct SampleCacheEntry {
    int32_t sample;        // -1 when empty
    int32_t file;          // the loaded file (a platform sound), 0 when empty
    int32_t playing_count; // handles playing it, recounted before each use
};

struct SampleName {
    const char *name;
    int32_t owned; // 1 when the engine holds its own copy of the name
    // A file that opened but did not decode is refused from then on (and logged once).
    int32_t refused;
};

class SoundEngine
{
  public:
    SoundEngine();
    ~SoundEngine();
    SoundEngine(const SoundEngine &) = delete;
    SoundEngine &operator=(const SoundEngine &) = delete;

    // 1 when sound works (the output opened and the handles exist), 0 otherwise.
    int32_t startup();
    int32_t shutdown();
    // Discards the table and makes room for n names: 1, or 0 for n <= 0.
    int32_t set_sample_capacity(int32_t n);
    // Index of the name: an identical name already there gives its index; -1 when the table is full.
    int32_t register_sample(const char *file_name, int32_t owned);
    int32_t allocate_sample_handles(int32_t n);
    // Plays request on a free handle: the handle index (0..4), or -1.
    int32_t play_sample(const SoundRequest &r);
    // -1 for a channel above 2, else 1, also when the file does not open (the channel is then silent).
    int32_t play_stream(const char *path, int32_t channel, int32_t loop_count);
    void stop_stream(int32_t channel);
    bool stream_playing(int32_t channel);
    // Volume of the channel's current stream, 0 when it has none.
    int32_t stream_volume(int32_t channel);
    void set_stream_volume(int32_t channel, int32_t volume);
    void set_music_volume(int32_t volume);
    void set_speech_volume(int32_t volume);
    void set_ambient_volume(int32_t volume);

    // A video's sound track: plays the decoded sound once at full volume on the video voice (the engine
    // takes it and frees it when replaced or stopped); false without output.
    bool video_sound_play(int32_t sound);
    void video_sound_stop();

    // Whether the output is there (the video players route their sound only then).
    bool has_driver() const
    {
        return driver_open != 0;
    }
    int32_t sample_count() const
    {
        return name_count;
    }
    const char *sample_name(int32_t index) const;
    int32_t handle_count() const
    {
        return handles;
    }
    const SampleSlotState &slot_state(int32_t handle) const
    {
        return slots[handle];
    }
    const SampleCacheEntry &cache_entry(int32_t handle) const
    {
        return cache[handle];
    }
    // Volumes of music, speech and ambient (0..100).
    int32_t channel_volume(int32_t channel) const;

    SoundRequest request;
    // Set where the system runs without sound: every operation returns at once.
    int32_t no_sound;

  private:
    void release_handles();
    void close_stream(int32_t channel);
    bool handle_playing(int32_t handle) const;

    std::unique_ptr<SampleName[]> names;
    std::unique_ptr<std::unique_ptr<char[]>[]> name_copies;
    int32_t name_capacity;
    int32_t name_count;
    int32_t volumes[SOUND_CHANNEL_COUNT];
    int32_t driver_open;
    int32_t handles;
    SampleSlotState slots[SOUND_SAMPLE_HANDLES];
    SampleCacheEntry cache[SOUND_SAMPLE_HANDLES];
    int32_t stream_sound[SOUND_CHANNEL_COUNT];
    int32_t stream_volumes[SOUND_CHANNEL_COUNT];
    int32_t video_sound;
};

extern SoundEngine sound_engine;
// The result of SoundEngine::startup; nothing above the engine plays anything while it is 0.
extern int32_t sound_engine_up;
