// Demo sound and video files: synthesized WAV effects, ambient sounds and walker voices, MP3 music and
// ambient loops (WAV data under the same names where FFmpeg has no MP3 encoder), "music.txt", and the
// Smacker videos of the start-up and the victories.
#include "tools/demo_audio.h"

#include "audio/sound.h"
#include "audio/speech.h"
#include "platform/platform.h"
#include "tools/demo_writer.h"
#include "tools/smacker_writer.h"

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace
{

constexpr double PI = 3.14159265358979323846;
// Effects and voices pass this rate both to synth and to the WAV header. The two must agree, or
// the sounds play at the wrong pitch and length.
constexpr int32_t EFFECT_RATE = 11025;

// Only the path given to the host's file system is converted. Seeds are taken from the names with
// their backslashes, so changing the separators before name_seed would change every sound.
std::string host_name(const std::string &program_path)
{
    std::string out = program_path;
    for (char &c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// Low byte first, as RIFF needs on any host. Bits above the lower 16 are dropped by the casts.
void put16(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The characters of a chunk tag, without the terminating zero.
void put_tag(std::vector<uint8_t> &out, const char *tag)
{
    for (; *tag; tag++)
        out.push_back(static_cast<uint8_t>(*tag));
}

// A seed from a name, so that every file sounds a little different but the same on every run.
uint32_t name_seed(const std::string &name)
{
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// A few tone bursts with decaying envelopes: an effect (one burst) or a voice (syllables).
std::vector<int16_t> synth(uint32_t seed, int32_t rate, double seconds, int syllables)
{
    // The fraction is cut off: 11025 * 0.25 = 2756.25 gives 2756 samples.
    const size_t n = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> out(n);
    const double base = 180.0 + static_cast<double>(seed % 600);
    for (size_t i = 0; i < n; i++) {
        const double t = static_cast<double>(i) / rate;
        // The whole part numbers the syllable and the fraction is the position within it. With 3
        // syllables in 0.4 s, t = 0.2 gives 1.5: halfway through syllable 1.
        const double part = t * syllables / seconds;
        const double within = part - std::floor(part);
        const int k = static_cast<int>(part);
        // Two seed bits per syllable raise the pitch by 0, 12, 24 or 36 %; the modulo keeps the
        // shift below 8.
        const double f = base * (1.0 + 0.12 * ((seed >> (k % 8)) & 3));
        // The sine is zero at both ends of a syllable, so the jump in pitch between two syllables
        // makes no click. The second factor lets the loudness sink to half by the end.
        const double envelope = std::sin(PI * within) * (1.0 - 0.5 * t / seconds);
        const double v = std::sin(2 * PI * f * t) + 0.3 * std::sin(2 * PI * f * 2.01 * t);
        // The two sines reach 1.3 at most, so the peak is below 11700 and fits 16 bits.
        out[i] = static_cast<int16_t>(9000.0 * envelope * v);
    }
    return out;
}

// Stereo music: a melody over a drone, or a softer loop for the ambience.
std::vector<int16_t> music(uint32_t seed, double seconds, bool ambient)
{
    const size_t n = static_cast<size_t>(PLAT_AUDIO_RATE * seconds);
    std::vector<int16_t> out(n * 2);
    static const double scale[7] = {220.0, 246.9, 261.6, 293.7, 329.6, 349.2, 392.0};
    for (size_t i = 0; i < n; i++) {
        const double t = static_cast<double>(i) / PLAT_AUDIO_RATE;
        const int note = static_cast<int>(t * 4);
        // Notes change four times a second and the shift repeats after 16 of them, so the melody
        // starts again after 4 seconds.
        const double f = scale[(seed >> (note % 16)) % 7];
        const double within = t * 4 - note;
        double v = 0.25 * std::sin(2 * PI * 110.0 * t);
        if (ambient)
            v += 0.2 * std::sin(2 * PI * (f / 2) * t) * (0.5 + 0.5 * std::sin(2 * PI * 0.5 * t));
        else
            v += 0.5 * std::sin(2 * PI * f * t) * std::exp(-3.0 * within);
        // Fades over the first and last 0.05 s (0.05 * 20 = 1), so that a loop starts and ends
        // near silence without a click.
        const double fade = std::min(1.0, std::min(t, seconds - t) * 20);
        const int16_t left = static_cast<int16_t>(12000.0 * v * fade);
        const int16_t right = static_cast<int16_t>(12000.0 * v * fade * 0.9);
        out[i * 2] = left;
        out[i * 2 + 1] = right;
    }
    return out;
}

bool write(const std::string &root, const std::string &program_path, const std::vector<uint8_t> &bytes)
{
    return demo_write_file(root, host_name(program_path), bytes.data(), bytes.size());
}

bool write_music(const std::string &root, const std::string &program_path, const std::vector<int16_t> &stereo)
{
    std::vector<uint8_t> bytes;
    // The encoder takes the number of sample pairs, hence the halved size. When it fails, whatever
    // it left in bytes is replaced by the WAV data.
    if (!plat_audio_encode_mp3(stereo.data(), static_cast<int32_t>(stereo.size() / 2), PLAT_AUDIO_RATE, 2,
                               &bytes))
        bytes = demo_wav_bytes(stereo, PLAT_AUDIO_RATE, 2);
    return write(root, program_path, bytes);
}

// The placeholder picture: a gradient in blocks, a checked border, a bright bar that moves across, and
// a disc of fine colour in the middle.
SmackerMovie placeholder_movie(int32_t width, int32_t height, uint32_t seed, int32_t frames)
{
    SmackerMovie m;
    m.width = width;
    m.height = height;
    m.frame_ms = 100;
    // Palette parts stay within 0..63. The picture uses separate index ranges: 0..63 for the
    // gradient, 128..143 for the disc, 200 and 201 for the border, 250 for the bar.
    for (int i = 0; i < 64; i++) {
        // A ramp in the movie's own hue.
        m.palette[static_cast<size_t>(i) * 3] = static_cast<uint8_t>(i * ((seed & 1) ? 1 : 0));
        m.palette[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(i / 2 + ((seed & 2) ? i / 2 : 0));
        m.palette[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(63 - i / 2);
    }
    for (int i = 128; i < 144; i++) {
        m.palette[static_cast<size_t>(i) * 3] = static_cast<uint8_t>(63 - (i - 128) * 2);
        m.palette[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(40 + (i - 128));
        m.palette[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>((i - 128) * 4);
    }
    const uint8_t border_a[3] = {63, 50, 10};
    const uint8_t border_b[3] = {30, 12, 0};
    const uint8_t bar[3] = {63, 63, 63};
    std::memcpy(&m.palette[200 * 3], border_a, 3);
    std::memcpy(&m.palette[201 * 3], border_b, 3);
    std::memcpy(&m.palette[250 * 3], bar, 3);
    const int bh = height / 4;
    for (int f = 0; f < frames; f++) {
        std::vector<uint8_t> px(static_cast<size_t>(width) * height);
        // The bar's centre goes from 16 to width - 16, so it just touches the border at both ends.
        // For width 500 and 5 frames: 16, 133, 250, 367, 484. The max avoids a division by zero
        // for a single frame.
        const int bar_x = 16 + (width - 32) * f / std::max(1, frames - 1);
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                // Rows share a colour in fours. At height 292, bh is 73 and the last block is 72,
                // giving 1 + 72 * 62 / 73 = 62, still inside the ramp.
                uint8_t c = static_cast<uint8_t>(1 + (y / 4) * 62 / std::max(1, bh));
                const int dx = x - width / 2;
                const int dy = y - height / 2;
                // The order of the tests is the drawing order: border over bar, bar over disc,
                // disc over gradient.
                if (x < 8 || x >= width - 8 || y < 8 || y >= height - 8)
                    c = ((x / 2 + y / 2) & 1) ? 200 : 201;
                else if (x >= bar_x - 8 && x < bar_x + 8)
                    c = 250;
                else if (dx * dx + dy * dy < (height / 4) * (height / 4))
                    c = static_cast<uint8_t>(128 + ((x + y) & 15));
                px[static_cast<size_t>(y) * width + x] = c;
            }
        }
        m.frames.push_back(std::move(px));
    }
    // A tone through the whole movie.
    const size_t samples = static_cast<size_t>(m.sound_rate) * m.frame_ms * frames / 1000;
    m.sound.resize(samples * 2);
    const double f = 330.0 + (seed % 5) * 55.0;
    for (size_t i = 0; i < samples; i++) {
        const double t = static_cast<double>(i) / m.sound_rate;
        const int16_t v = static_cast<int16_t>(8000.0 * std::sin(2 * PI * f * t));
        m.sound[i * 2] = v;
        m.sound[i * 2 + 1] = v;
    }
    return m;
}

// Runs through all the files even when some fail, and returns how many could not be written.
int write_all(const std::string &root)
{
    int failures = 0;
    // Effects and ambient sounds of buildings and terrain.
    std::set<std::string> effects;
    // The callback is a plain function pointer, so the lambda can't capture and gets the set
    // through user. The set also drops repeated paths.
    sound_sample_files_list(
        [](const char *path, void *user) { static_cast<std::set<std::string> *>(user)->insert(path); },
        &effects);
    for (const std::string &path : effects)
        failures +=
            !write(root, path, demo_wav_bytes(synth(name_seed(path), EFFECT_RATE, 0.25, 1), EFFECT_RATE, 1));
    // Walker voices ("nothing.wav" stays missing: it is meant to be silent).
    walker_voice_table_build();
    std::set<std::string> voices;
    for (int32_t row = 1; row <= VOICE_ROWS; row++)
        for (int32_t e = 0; e < VOICE_ROW_ENTRIES; e++)
            if (std::strcmp(walker_voice_table[row][e], "nothing.wav") != 0)
                voices.insert(walker_voice_table[row][e]);
    for (const std::string &name : voices)
        failures += !write(root, "audio\\voice\\walker\\" + name,
                           demo_wav_bytes(synth(name_seed(name), EFFECT_RATE, 0.4, 3), EFFECT_RATE, 1));
    // Music, interlude and ambient loops.
    const struct {
        const char *path;
        double seconds;
        bool ambient;
    } pieces[] = {
        {"audio\\music\\setup.mp3", 4.0, false},     {"audio\\music\\battle.mp3", 3.0, false},
        {"audio\\music\\track1.mp3", 3.0, false},    {"audio\\music\\track2.mp3", 3.0, false},
        {"audio\\music\\track3.mp3", 3.0, false},    {"audio\\music\\interlude1.mp3", 2.0, true},
        {"audio\\ambient\\housing1.mp3", 2.0, true}, {"audio\\ambient\\meadow.mp3", 2.0, true},
        {"audio\\ambient\\desert.mp3", 2.0, true},   {"audio\\ambient\\water.mp3", 2.0, true},
    };
    for (const auto &p : pieces)
        failures += !write_music(root, p.path, music(name_seed(p.path), p.seconds, p.ambient));
    const std::string list = demo_music_list_text();
    failures += !demo_write_file(root, "music.txt", list.data(), list.size());
    // Videos: the start-up chain and the victories.
    const struct {
        const char *path;
        int32_t width;
        int32_t height;
    } videos[] = {
        {"smk\\logo.smk", 500, 292},           {"smk\\intro.smk", 500, 292},
        {"smk\\credits.smk", 640, 480},        {"smk\\victory_balcony.smk", 400, 292},
        {"smk\\victory_senate.smk", 400, 292}, {"smk\\win_game.smk", 400, 292},
    };
    // All sizes are multiples of four, the edge of the blocks Smacker codes pictures in.
    for (const auto &v : videos)
        failures +=
            !write(root, v.path, smacker_encode(placeholder_movie(v.width, v.height, name_seed(v.path), 5)));
    return failures;
}

// Constructing this static object hands write_all over at program start; nothing here calls it
// directly.
DemoWriterRegistration reg("audio and video", 60, write_all);

} // namespace

// The size already counts the samples of all channels, so data isn't multiplied by channels. For
// 2756 mono samples data is 5512, the RIFF size 5548 (all but the first 8 bytes) and the file 5556
// bytes.
std::vector<uint8_t> demo_wav_bytes(const std::vector<int16_t> &samples, int32_t rate, int32_t channels)
{
    std::vector<uint8_t> out;
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    put_tag(out, "RIFF");
    put32(out, 36 + data);
    put_tag(out, "WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<uint32_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame: 22050 and 2 for mono effects.
    put32(out, static_cast<uint32_t>(rate * channels * 2));
    put16(out, static_cast<uint32_t>(channels * 2));
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data);
    for (int16_t s : samples)
        put16(out, static_cast<uint16_t>(s));
    return out;
}

std::string demo_music_list_text()
{
    std::string text =
        "; Music of each mission: file, A for an interlude, set (mission), seconds of silence after\r\n"
        "; the track, lowest and highest population. Left-out fields keep the line before's.\r\n";
    // The tracks' population ranges overlap, so 450 lies in the first two. The interlude line
    // stops after the set and leaves its other fields to the rule above.
    for (int32_t set = 0; set < MUSIC_SET_COUNT; set++) {
        const std::string s = std::to_string(set);
        text += "track1.mp3 T " + s + " 2 0 500\r\n";
        text += "track2.mp3 T " + s + " 2 400 2000\r\n";
        text += "AMBIENT\r\n";
        text += "track3.mp3 T " + s + " 2 1500 100000\r\n";
        text += "interlude1.mp3 A " + s + "\r\n";
    }
    return text;
}

// Finds out by encoding a short silence: 1152 stereo pairs, the length of one MPEG-1 Layer III
// frame. The encoded bytes are thrown away.
bool demo_mp3_encoding_available()
{
    const std::vector<int16_t> silence(2 * 1152, 0);
    std::vector<uint8_t> bytes;
    return plat_audio_encode_mp3(silence.data(), 1152, PLAT_AUDIO_RATE, 2, &bytes);
}
