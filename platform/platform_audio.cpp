// Sound output and decoding: SDL_mixer voices or the null back-end, and whole-file decoding of WAV and
// MP3 files (and of a video's sound track) through FFmpeg into 16-bit PCM at the output's rate.
#include "platform/platform.h"
#include "platform/platform_ffmpeg.h"
#include "platform/platform_internal.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Keeps a table of PCM sounds and a fixed set of voices that play them, on mixer channels of the
// device or, with the null back-end, by clock arithmetic alone. Opening the output settles the
// rate and channel count, which the decoder, the length calculation and the mixer all share, so
// loading a sound comes after opening. Closing empties the table, since its samples fit only that
// format. A loaded file passes through the decoder into the table, gets an id, and is started by
// that id on a voice. The MP3 encoder at the end stands apart and uses none of this state.
enum class Backend { None, Device, Null };
Backend backend = Backend::None;

// The output format: 16-bit samples; rate and channels as the device gave them (the null back-end
// keeps the asked ones).
int out_rate = PLAT_AUDIO_RATE;
int out_channels = 2;
constexpr int AUDIO_CHUNK_FRAMES = 1024;

// A decoded file: its samples and, on the device, the mixer's view of them (which does not own them).
struct Sound {
    // The chunk points straight into this buffer, so the vector must not grow, shrink or be
    // replaced while the chunk exists. Holding each Sound by pointer lets the table itself grow
    // without moving it.
    std::vector<int16_t> samples;
    Mix_Chunk *chunk = nullptr;
};
// id = index + 1. Never destroyed: the game's static sound engine may free sounds while the program
// ends, after this file's own statics would have gone.
std::vector<std::unique_ptr<Sound>> &sounds = *new std::vector<std::unique_ptr<Sound>>;

// One slot for each mixer channel, under the same index. With the device open, the mixer is asked
// whether a voice still sounds; the start time and loop count are what the null back-end works
// from.
struct Voice {
    // 0 means no sound; since ids start at 1, freeing a sound never matches an idle voice.
    int32_t sound = 0;
    // Null back-end: when the voice started, and how many passes (0 for ever).
    uint32_t start_ms = 0;
    int32_t loop_count = 1;
    bool on = false;
};
Voice voices[PLAT_VOICE_COUNT];

// Gives null for 0, negative and too large ids, and also for a freed sound, whose slot stays in
// the table as an empty pointer.
Sound *sound_get(int32_t id)
{
    if (id <= 0 || id > static_cast<int32_t>(sounds.size()))
        return nullptr;
    return sounds[static_cast<size_t>(id - 1)].get();
}

int32_t length_ms(const Sound &s)
{
    // Samples are interleaved, so 88200 of them in stereo are 44100 frames, which at 44100 Hz
    // gives 1000 ms. The 64-bit type matters: thirty minutes at that rate, times 1000, is far
    // beyond 32 bits.
    const int64_t frames = static_cast<int64_t>(s.samples.size()) / out_channels;
    return static_cast<int32_t>(frames * 1000 / out_rate);
}

// Voices stop before any chunk goes, because the mixer reads the samples from its own thread. This
// has to run while the back-end is still set and the mixer still open, or the channels would not
// be halted.
void close_all()
{
    for (int32_t v = 0; v < PLAT_VOICE_COUNT; v++)
        plat_voice_stop(v);
    for (std::unique_ptr<Sound> &s : sounds) {
        if (s && s->chunk)
            Mix_FreeChunk(s->chunk);
    }
    sounds.clear();
}

} // namespace

// Decodes the first audio stream of a file whose container is one of the allowed demuxers (names as
// FFmpeg gives them, separated by commas) into samples at the output's format. PLAT_SOUND_* result.
int32_t plat_decode_audio_file(const char *host_path, const char *allowed_demuxers, int64_t max_file_bytes,
                               std::vector<int16_t> *out)
{
    // Anything but a plain file at the name (a FIFO, whose open would wait for ever) is missing.
    int64_t size = 0;
    const int fd = plat_file_descriptor_read(host_path, &size);
    if (fd < 0)
        return PLAT_SOUND_MISSING;
    // The size is tested first, so an oversized file never causes FFmpeg to be loaded. The
    // descriptor still belongs to this function here and must be closed by hand.
    if (size > max_file_bytes || !ffmpeg_load()) {
        close(fd);
        if (size > max_file_bytes)
            plat_set_error("file too large");
        return PLAT_SOUND_DAMAGED;
    }
    FfmpegInput input;
    if (!ffmpeg_input_open(fd, host_path, input)) {
        plat_set_error("not a sound file");
        return PLAT_SOUND_DAMAGED;
    }
    AVFormatContext *fmt = input.fmt;
    // The result stays damaged until the very end, so each jump to the cleanup reports failure by
    // default. What the cleanup needs is declared before the first jump, because a goto may not
    // skip an initialisation in its own scope; later variables live in the inner block for the
    // same reason.
    int32_t result = PLAT_SOUND_DAMAGED;
    AVCodecContext *dec = nullptr;
    SwrContext *swr = nullptr;
    AVPacket *pkt = ffmpeg().av_packet_alloc();
    AVFrame *frame = ffmpeg().av_frame_alloc();
    int stream = -1;
    // Commas around both lists make the search match whole names: with "wav,mp3" the text becomes
    // ",wav,mp3,", where ",wav," is found but ",av," is not.
    std::string allowed = std::string(",") + allowed_demuxers + ",";
    if (allowed.find(std::string(",") + fmt->iformat->name + ",") == std::string::npos) {
        plat_set_error("not a WAV or MP3 file");
        goto done;
    }
    // The MP3 reader knows the rate and channels only after it has looked at the first frames.
    if (ffmpeg().avformat_find_stream_info(fmt, nullptr) < 0) {
        plat_set_error("no sound stream found");
        goto done;
    }
    for (unsigned i = 0; i < fmt->nb_streams; i++) {
        if (fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            stream = static_cast<int>(i);
            break;
        }
    }
    if (stream < 0) {
        plat_set_error("no sound in the file");
        goto done;
    }
    {
        const AVCodecParameters *par = fmt->streams[stream]->codecpar;
        const AVCodec *codec = ffmpeg().avcodec_find_decoder(par->codec_id);
        if (!codec || !pkt || !frame) {
            plat_set_error("no decoder for the sound");
            goto done;
        }
        dec = ffmpeg().avcodec_alloc_context3(codec);
        // Rate and channel count are checked after the decoder is open, since opening it may fill
        // them in; the resampler needs both above zero.
        if (!dec || ffmpeg().avcodec_parameters_to_context(dec, par) < 0 ||
            ffmpeg().avcodec_open2(dec, codec, nullptr) < 0 || dec->sample_rate <= 0 ||
            dec->ch_layout.nb_channels <= 0) {
            plat_set_error("sound decoder refuses the file");
            goto done;
        }
        AVChannelLayout out_layout;
        ffmpeg().av_channel_layout_default(&out_layout, out_channels);
        if (ffmpeg().swr_alloc_set_opts2(&swr, &out_layout, AV_SAMPLE_FMT_S16, out_rate, &dec->ch_layout,
                                         dec->sample_fmt, dec->sample_rate, 0, nullptr) < 0 ||
            ffmpeg().swr_init(swr) < 0) {
            plat_set_error("sound format not convertible");
            goto done;
        }
        // Decoded samples are capped like the file: a small file that claims hours of sound is refused.
        const size_t max_samples = static_cast<size_t>(out_rate) * out_channels * 60 * 30;
        int64_t good_frames = 0;
        int64_t bad_frames = 0;
        bool too_long = false;
        // Takes every frame the decoder has ready and appends it, converted, to the output.
        // Running until the decoder asks for more input also ensures that it can accept the next
        // packet.
        auto drain = [&]() {
            for (;;) {
                int r = ffmpeg().avcodec_receive_frame(dec, frame);
                if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                    return;
                if (r < 0) {
                    bad_frames++;
                    return;
                }
                good_frames++;
                // An upper bound, not the exact count, as the resampler may hold samples back or
                // release earlier ones. The length cap is tested against this bound, before any
                // memory is taken.
                const int room = ffmpeg().swr_get_out_samples(swr, frame->nb_samples);
                if (room < 0) {
                    bad_frames++;
                    ffmpeg().av_frame_unref(frame);
                    continue;
                }
                const size_t at = out->size();
                if (at + static_cast<size_t>(room) * out_channels > max_samples) {
                    too_long = true;
                    ffmpeg().av_frame_unref(frame);
                    return;
                }
                // Grow to the bound, convert, then trim to what came out: in stereo, room for 1200
                // frames adds 2400 samples, and 1152 converted frames leave 2304. The destination
                // pointer is taken only after growing, because that can move the buffer.
                out->resize(at + static_cast<size_t>(room) * out_channels);
                uint8_t *dst = reinterpret_cast<uint8_t *>(out->data() + at);
                const int got = ffmpeg().swr_convert(
                    swr, &dst, room, const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
                out->resize(at + static_cast<size_t>(got > 0 ? got : 0) * out_channels);
                ffmpeg().av_frame_unref(frame);
            }
        };
        while (!too_long && ffmpeg().av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == stream) {
                if (ffmpeg().avcodec_send_packet(dec, pkt) < 0)
                    bad_frames++;
                else
                    drain();
            }
            ffmpeg().av_packet_unref(pkt);
        }
        if (!too_long) {
            // A null packet tells the decoder that the input has ended, so that it hands over
            // frames it was still holding.
            ffmpeg().avcodec_send_packet(dec, nullptr);
            drain();
        }
        if (too_long) {
            plat_set_error("sound too long");
            goto done;
        }
        // A stream of random bytes can pass for an MP3 here and there; a file whose frames fail more
        // often than one in four is taken for damaged.
        if (good_frames == 0 || out->empty() || bad_frames * 4 > good_frames) {
            plat_set_error("damaged sound data");
            goto done;
        }
        result = PLAT_SOUND_OK;
    }
// Success and failure both come through here. The FFmpeg free functions accept pointers that are
// still null, so it does not matter how far the work got. A failed decode leaves the output empty,
// with no partial sound.
done:
    if (result != PLAT_SOUND_OK)
        out->clear();
    ffmpeg().swr_free(&swr);
    ffmpeg().avcodec_free_context(&dec);
    ffmpeg().av_frame_free(&frame);
    ffmpeg().av_packet_free(&pkt);
    ffmpeg_input_close(input);
    return result;
}

// Takes over the samples, which must already be in the output's format, and returns the new id, or
// 0 if the mixer gives no chunk. The chunk is made only after the samples have reached their final
// place, as it refers to them without copying.
int32_t plat_sound_add(std::vector<int16_t> &&samples)
{
    auto s = std::make_unique<Sound>();
    s->samples = std::move(samples);
    if (backend == Backend::Device) {
        s->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8 *>(s->samples.data()),
                                     static_cast<Uint32>(s->samples.size() * sizeof(int16_t)));
        if (!s->chunk)
            return 0;
    }
    // The first freed slot is used again, so an id kept after its sound was freed may later name a
    // different sound.
    for (size_t i = 0; i < sounds.size(); i++) {
        if (!sounds[i]) {
            sounds[i] = std::move(s);
            return static_cast<int32_t>(i + 1);
        }
    }
    sounds.push_back(std::move(s));
    return static_cast<int32_t>(sounds.size());
}

// If an output is already open this succeeds whichever back-end it is, while the null variant
// succeeds only if the open one is null. Each failure undoes the steps before it, so a later call
// can start afresh.
bool plat_audio_open()
{
    if (backend != Backend::None)
        return true;
    // Headless runs may ask for no output at all.
    const char *choice = std::getenv("MERVASK_AUDIO");
    if (choice && std::strcmp(choice, "null") == 0)
        return plat_audio_open_null();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(PLAT_AUDIO_RATE, AUDIO_S16SYS, 2, AUDIO_CHUNK_FRAMES) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The mixer may settle on another rate or channel count than asked, and those are adopted. The
    // sample format is not negotiable, because all samples here are 16-bit in native byte order.
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || rate <= 0 || channels < 1 ||
        channels > 2) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        plat_set_error("audio device format not usable");
        return false;
    }
    out_rate = rate;
    out_channels = channels;
    // One channel per voice, so a voice index can be passed to the mixer as it is.
    Mix_AllocateChannels(PLAT_VOICE_COUNT);
    backend = Backend::Device;
    return true;
}

bool plat_audio_open_null()
{
    if (backend != Backend::None)
        return backend == Backend::Null;
    out_rate = PLAT_AUDIO_RATE;
    out_channels = 2;
    backend = Backend::Null;
    return true;
}

void plat_audio_close()
{
    if (backend == Backend::None)
        return;
    // Sounds go first, while the mixer is open and the back-end still says so. Afterwards all ids
    // are invalid, and the next opening may choose another rate.
    close_all();
    if (backend == Backend::Device) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    backend = Backend::None;
}

bool plat_audio_is_open()
{
    return backend != Backend::None;
}

bool plat_audio_is_null()
{
    return backend == Backend::Null;
}

int32_t plat_sound_load(const char *host_path, int32_t max_file_bytes, int32_t *sound)
{
    *sound = 0;
    // Without an open output there is no settled rate to decode to. On this and every other
    // failure the caller's id stays 0.
    if (backend == Backend::None)
        return PLAT_SOUND_NO_OUTPUT;
    std::vector<int16_t> samples;
    const int32_t r = plat_decode_audio_file(host_path, "wav,mp3", max_file_bytes, &samples);
    if (r != PLAT_SOUND_OK)
        return r;
    *sound = plat_sound_add(std::move(samples));
    if (*sound == 0) {
        plat_set_error("out of memory for the sound");
        return PLAT_SOUND_DAMAGED;
    }
    return PLAT_SOUND_OK;
}

void plat_sound_free(int32_t id)
{
    Sound *s = sound_get(id);
    if (!s)
        return;
    // Voices using the sound stop first, then the chunk goes, then the samples it points to; any
    // other order would let the mixer read freed memory.
    for (int32_t v = 0; v < PLAT_VOICE_COUNT; v++)
        if (voices[v].sound == id)
            plat_voice_stop(v);
    if (s->chunk)
        Mix_FreeChunk(s->chunk);
    sounds[static_cast<size_t>(id - 1)].reset();
}

int32_t plat_sound_length_ms(int32_t id)
{
    const Sound *s = sound_get(id);
    return s ? length_ms(*s) : 0;
}

int32_t plat_sound_count()
{
    int32_t n = 0;
    for (const std::unique_ptr<Sound> &s : sounds)
        n += s ? 1 : 0;
    return n;
}

bool plat_voice_play(int32_t voice, int32_t id, int32_t loop_count, int32_t volume, int32_t pan)
{
    Sound *s = sound_get(id);
    if (backend == Backend::None || voice < 0 || voice >= PLAT_VOICE_COUNT || !s || loop_count < 0)
        return false;
    // Ends whatever the voice was playing and resets its slot, so nothing of the earlier sound
    // carries over. Bad arguments were refused above, so they do not interrupt a running voice.
    plat_voice_stop(voice);
    volume = std::clamp(volume, 0, 100);
    pan = std::clamp(pan, 0, 128);
    Voice &v = voices[voice];
    v.sound = id;
    v.loop_count = loop_count;
    v.start_ms = plat_time_ms();
    v.on = true;
    if (backend == Backend::Device) {
        // Volume and panning are set before the start, so the first samples already sound at the
        // right level. Volume 50 of 100 becomes 64 of the mixer's 128.
        Mix_Volume(voice, volume * MIX_MAX_VOLUME / 100);
        // Full level on the near side, falling to silence on the far side at the edge.
        const int left = pan <= 64 ? 255 : 255 * (128 - pan) / 64;
        const int right = pan >= 64 ? 255 : 255 * pan / 64;
        Mix_SetPanning(voice, static_cast<Uint8>(left), static_cast<Uint8>(right));
        // The mixer counts repeats after the first pass, while here the count is total passes: 1
        // becomes 0, 3 becomes 2, and 0, meaning for ever, becomes -1.
        if (Mix_PlayChannel(voice, s->chunk, loop_count == 0 ? -1 : loop_count - 1) < 0) {
            v.on = false;
            v.sound = 0;
            return false;
        }
    }
    return true;
}

void plat_voice_stop(int32_t voice)
{
    if (voice < 0 || voice >= PLAT_VOICE_COUNT)
        return;
    if (backend == Backend::Device)
        Mix_HaltChannel(voice);
    // Back to the defaults, with no sound and not on; stopping an idle voice is therefore
    // harmless.
    voices[voice] = Voice{};
}

bool plat_voice_playing(int32_t voice)
{
    if (backend == Backend::None || voice < 0 || voice >= PLAT_VOICE_COUNT || !voices[voice].on)
        return false;
    if (backend == Backend::Device)
        return Mix_Playing(voice) != 0;
    // The null back-end plays nothing, so the end of a voice is worked out from time: a 500 ms
    // sound with 3 passes counts as playing for 1500 ms.
    const Voice &v = voices[voice];
    if (v.loop_count == 0)
        return true;
    const Sound *s = sound_get(v.sound);
    const int64_t total = s ? static_cast<int64_t>(length_ms(*s)) * v.loop_count : 0;
    // The unsigned subtraction stays right when the clock wraps: a start at 0xFFFFFFF0 and a
    // present time of 0x10 give 32 ms.
    return static_cast<int64_t>(static_cast<uint32_t>(plat_time_ms() - v.start_ms)) < total;
}

void plat_voice_set_volume(int32_t voice, int32_t volume)
{
    // Only the device has a level to change; the null back-end keeps none.
    if (backend != Backend::Device || voice < 0 || voice >= PLAT_VOICE_COUNT)
        return;
    Mix_Volume(voice, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
}

// Encodes interleaved 16-bit samples, where frames counts samples per channel. Whenever it returns
// false the output is empty.
bool plat_audio_encode_mp3(const int16_t *samples, int32_t frames, int32_t rate, int32_t channels,
                           std::vector<uint8_t> *out)
{
    out->clear();
    if (!ffmpeg_load())
        return false;
    const AVCodec *codec = ffmpeg().avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (!codec || !samples || frames <= 0 || rate <= 0 || channels < 1 || channels > 2)
        return false;
    AVCodecContext *enc = ffmpeg().avcodec_alloc_context3(codec);
    AVFrame *frame = ffmpeg().av_frame_alloc();
    AVPacket *pkt = ffmpeg().av_packet_alloc();
    bool ok = enc && frame && pkt;
    if (ok) {
        enc->sample_rate = rate;
        enc->sample_fmt = AV_SAMPLE_FMT_S16P;
        enc->bit_rate = 64000;
        ffmpeg().av_channel_layout_default(&enc->ch_layout, channels);
        ok = ffmpeg().avcodec_open2(enc, codec, nullptr) >= 0;
    }
    // MP3 packets carry their own headers, so placing them one after another gives a playable
    // stream without a container.
    auto drain = [&]() {
        while (ffmpeg().avcodec_receive_packet(enc, pkt) == 0) {
            out->insert(out->end(), pkt->data, pkt->data + pkt->size);
            ffmpeg().av_packet_unref(pkt);
        }
    };
    // The check of ok comes first because the encoder may be null. 1152 stands in when the encoder
    // names no frame size.
    const int frame_size = ok && enc->frame_size > 0 ? enc->frame_size : 1152;
    for (int32_t at = 0; ok && at < frames; at += frame_size) {
        const int n = std::min(frame_size, frames - at);
        // The frame is described anew each round, because the unref below clears its fields as
        // well as its buffer. A fresh buffer also leaves alone any earlier one the encoder still
        // holds.
        frame->nb_samples = frame_size;
        frame->format = AV_SAMPLE_FMT_S16P;
        ffmpeg().av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout);
        frame->sample_rate = rate;
        if (ffmpeg().av_frame_get_buffer(frame, 0) < 0) {
            ok = false;
            break;
        }
        // Splits the interleaved input into one plane per channel and fills a short last block
        // with silence: 3000 frames in blocks of 1152 leave 696 for the third, followed by 456
        // zeros.
        for (int c = 0; c < channels; c++) {
            int16_t *plane = reinterpret_cast<int16_t *>(frame->data[c]);
            for (int i = 0; i < frame_size; i++)
                plane[i] = i < n ? samples[static_cast<size_t>(at + i) * channels + c] : 0;
        }
        ok = ffmpeg().avcodec_send_frame(enc, frame) >= 0;
        ffmpeg().av_frame_unref(frame);
        if (ok)
            drain();
    }
    if (ok) {
        // A null frame ends the input and makes the encoder release the packets it has delayed;
        // without it the end of the sound would be lost.
        ffmpeg().avcodec_send_frame(enc, nullptr);
        drain();
    }
    ffmpeg().av_packet_free(&pkt);
    ffmpeg().av_frame_free(&frame);
    ffmpeg().avcodec_free_context(&enc);
    if (!ok)
        out->clear();
    return ok && !out->empty();
}
