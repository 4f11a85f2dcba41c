// Video decoding: Smacker and Bink files through FFmpeg, frame by frame, into 16-bit pixels.
#include "platform/platform.h"
#include "platform/platform_ffmpeg.h"
#include "platform/platform_internal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Video files are read frame by frame, so only the sound track (decoded whole) bounds their size.
constexpr int64_t VIDEO_MAX_FILE_BYTES = int64_t{1} << 30;
constexpr int32_t VIDEO_MAX_FRAMES = 1000000;

// One open file with the decoder state that belongs to it. The record owns every pointer here, so
// a failed open only has to drop it, whichever parts were made by then.
struct Video {
    std::string path;
    FfmpegInput input;
    AVCodecContext *dec = nullptr;
    SwsContext *sws = nullptr;
    // The pixel format sws was built for. -1 is no real target, and a call that asks for the other
    // format makes a new converter.
    int sws_target = -1;
    AVPacket *pkt = nullptr;
    AVFrame *frame = nullptr;
    int stream = -1;
    bool input_done = false;
    std::vector<uint16_t> converted; // one frame in the asked pixel format
    PlatVideoInfo info{};

    // Runs for half-built records too: FFmpeg's free functions accept null pointers. The decoder
    // goes before the input it was fed from.
    ~Video()
    {
        ffmpeg().sws_freeContext(sws);
        ffmpeg().av_frame_free(&frame);
        ffmpeg().av_packet_free(&pkt);
        ffmpeg().avcodec_free_context(&dec);
        ffmpeg_input_close(input);
    }
};

constexpr int VIDEO_SLOTS = 4;
// A null entry is a free slot.
std::unique_ptr<Video> videos[VIDEO_SLOTS]; // handle = slot + 1

// Null for 0, for handles outside 1 to 4 and for a slot that has been closed, so callers need only
// one test.
Video *video_get(int32_t handle)
{
    if (handle <= 0 || handle > VIDEO_SLOTS)
        return nullptr;
    return videos[handle - 1].get();
}

// The next decoded picture into v.frame; false at the end of the file or on a frame that fails.
bool next_picture(Video &v)
{
    for (;;) {
        // The decoder is asked first and fed only when it answers EAGAIN, since one packet need
        // not give exactly one picture.
        const int r = ffmpeg().avcodec_receive_frame(v.dec, v.frame);
        if (r == 0)
            return true;
        if (r != AVERROR(EAGAIN))
            return false;
        if (v.input_done)
            return false;
        if (ffmpeg().av_read_frame(v.input.fmt, v.pkt) < 0) {
            v.input_done = true;
            // A null packet starts draining: pictures the decoder still holds come out on the next
            // turns, then its end-of-file code ends the loop. A read error is treated like the end
            // of the file.
            ffmpeg().avcodec_send_packet(v.dec, nullptr);
            continue;
        }
        int sent = 0;
        if (v.pkt->stream_index == v.stream)
            sent = ffmpeg().avcodec_send_packet(v.dec, v.pkt);
        // Released before the result is looked at, so packets of other streams and refused ones
        // give their data back too.
        ffmpeg().av_packet_unref(v.pkt);
        if (sent < 0 && sent != AVERROR(EAGAIN))
            return false;
    }
}

} // namespace

// Returns a handle from 1 to 4, or 0 on failure. *info is written only on success and must not be
// null; missing may be null, and tells a file that could not be opened from one that was refused.
int32_t plat_video_open(const char *host_path, PlatVideoInfo *info, bool *missing)
{
    if (missing)
        *missing = false;
    // Anything but a plain file at the name (a FIFO, whose open would wait for ever) is missing.
    int64_t size = 0;
    const int fd = plat_file_descriptor_read(host_path, &size);
    if (fd < 0) {
        if (missing)
            *missing = true;
        plat_set_error("file not found");
        return 0;
    }
    int slot = 0;
    while (slot < VIDEO_SLOTS && videos[slot])
        slot++;
    // Until ffmpeg_input_open is called the descriptor belongs to this function, so each early
    // return closes it.
    if (slot == VIDEO_SLOTS || size > VIDEO_MAX_FILE_BYTES) {
        close(fd);
        plat_set_error(slot == VIDEO_SLOTS ? "too many videos open" : "file too large");
        return 0;
    }
    // Only once FFmpeg is there: the record gives its parts back to it when it goes.
    if (!ffmpeg_load()) {
        close(fd);
        return 0;
    }
    auto v = std::make_unique<Video>();
    v->path = host_path;
    if (!ffmpeg_input_open(fd, host_path, v->input)) {
        plat_set_error("not a video file");
        return 0;
    }
    // FFmpeg picks the demuxer from the content, so other formats it can read are turned away here
    // whatever the file is called.
    const std::string demuxer = v->input.fmt->iformat->name;
    if (demuxer != "smk" && demuxer != "bink") {
        plat_set_error("not a Smacker or Bink file");
        return 0;
    }
    for (unsigned i = 0; i < v->input.fmt->nb_streams; i++) {
        if (v->input.fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            v->stream = static_cast<int>(i);
            break;
        }
    }
    if (v->stream < 0) {
        plat_set_error("no picture track");
        return 0;
    }
    const AVStream *s = v->input.fmt->streams[v->stream];
    const AVCodecParameters *par = s->codecpar;
    // Checked before the decoder is opened, because the size of the conversion buffer comes from
    // these two numbers.
    if (par->width <= 0 || par->height <= 0 || par->width > PLAT_VIDEO_MAX_SIDE ||
        par->height > PLAT_VIDEO_MAX_SIDE) {
        plat_set_error("picture size out of range");
        return 0;
    }
    const AVCodec *codec = ffmpeg().avcodec_find_decoder(par->codec_id);
    v->pkt = ffmpeg().av_packet_alloc();
    v->frame = ffmpeg().av_frame_alloc();
    v->dec = codec ? ffmpeg().avcodec_alloc_context3(codec) : nullptr;
    if (!v->dec || !v->pkt || !v->frame || ffmpeg().avcodec_parameters_to_context(v->dec, par) < 0 ||
        ffmpeg().avcodec_open2(v->dec, codec, nullptr) < 0) {
        plat_set_error("video decoder refuses the file");
        return 0;
    }
    // Without a frame count the duration stands in for it, which takes one time base tick as one
    // frame.
    int64_t frames = s->nb_frames > 0 ? s->nb_frames : s->duration;
    if (frames <= 0 || frames > VIDEO_MAX_FRAMES) {
        plat_set_error("frame count out of range");
        return 0;
    }
    // One tick in whole milliseconds, rounded down: a time base of 1/15 gives 1000 / 15 = 66.
    // Without a usable time base it stays 100.
    int64_t frame_ms = 100;
    if (s->time_base.num > 0 && s->time_base.den > 0)
        frame_ms = static_cast<int64_t>(s->time_base.num) * 1000 / s->time_base.den;
    v->info.width = par->width;
    v->info.height = par->height;
    v->info.frame_count = static_cast<int32_t>(frames);
    v->info.frame_ms = static_cast<int32_t>(std::clamp<int64_t>(frame_ms, 1, 1000));
    *info = v->info;
    // The slot is filled only after the last check, so a failed open leaves it free.
    videos[slot] = std::move(v);
    return slot + 1;
}

// Each call moves the video on by one picture, converts it whole, then copies the visible part
// with its top left corner at x, y. False means the end, a bad frame or a bad handle.
bool plat_video_decode_frame(int32_t handle, uint16_t *pixels, int width, int height, int pitch_bytes, int x,
                             int y, int32_t pixel_format)
{
    Video *v = video_get(handle);
    if (!v)
        return false;
    if (!next_picture(*v))
        return false;
    const int w = v->info.width;
    const int h = v->info.height;
    // The buffer and its row length follow the size given at opening, so a frame of another size
    // is refused.
    bool ok = v->frame->width == w && v->frame->height == h;
    const AVPixelFormat target = pixel_format == PLAT_PIXEL_565 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_RGB555LE;
    if (ok && v->frame->format == AV_PIX_FMT_PAL8) {
        // Paletted frames (Smacker) go through their palette directly, colour for colour.
        const uint32_t *palette = reinterpret_cast<const uint32_t *>(v->frame->data[1]);
        uint16_t colours[256];
        for (int i = 0; i < 256; i++) {
            const uint32_t r = (palette[i] >> 16) & 0xFF;
            const uint32_t g = (palette[i] >> 8) & 0xFF;
            const uint32_t b = palette[i] & 0xFF;
            // For the colour 0xFF8040, 565 gives 31 << 11 | 32 << 5 | 8 = 0xFC08 and 555 gives 31
            // << 10 | 16 << 5 | 8 = 0x7E08.
            colours[i] = static_cast<uint16_t>(pixel_format == PLAT_PIXEL_565
                                                   ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                                   : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        }
        v->converted.resize(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; row++) {
            // Rows are linesize bytes apart, which may be more than w because of padding.
            const uint8_t *src = v->frame->data[0] + static_cast<ptrdiff_t>(row) * v->frame->linesize[0];
            uint16_t *dst = v->converted.data() + static_cast<size_t>(row) * w;
            for (int col = 0; col < w; col++)
                dst[col] = colours[src[col]];
        }
    } else if (ok && (!v->sws || v->sws_target != target)) {
        ffmpeg().sws_freeContext(v->sws);
        v->sws = ffmpeg().sws_getContext(w, h, static_cast<AVPixelFormat>(v->frame->format), w, h, target,
                                         SWS_POINT, nullptr, nullptr, nullptr);
        v->sws_target = target;
        ok = v->sws != nullptr;
    }
    // Tested apart from the branch above, which is skipped when a fitting converter already
    // exists.
    if (ok && v->frame->format != AV_PIX_FMT_PAL8) {
        v->converted.resize(static_cast<size_t>(w) * h);
        uint8_t *dst[4] = {reinterpret_cast<uint8_t *>(v->converted.data()), nullptr, nullptr, nullptr};
        int dst_pitch[4] = {w * 2, 0, 0, 0};
        ok = ffmpeg().sws_scale(v->sws, v->frame->data, v->frame->linesize, 0, h, dst, dst_pitch) == h;
    }
    ffmpeg().av_frame_unref(v->frame);
    if (!ok)
        return false;
    // With no usable buffer the picture still counts as shown, so a caller can skip frames.
    if (!pixels || width <= 0 || height <= 0 || pitch_bytes < width * 2)
        return true;
    // Only the part of the frame that falls inside the buffer is written.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    // With x = -10, w = 320 and width = 200, x0 is 0 and x1 is min(200, 310) = 200: 200 pixels are
    // copied, starting at source column 10. The sum is 64-bit so that a large x cannot overflow.
    const int x1 = static_cast<int>(std::min<int64_t>(width, static_cast<int64_t>(x) + w));
    const int y1 = static_cast<int>(std::min<int64_t>(height, static_cast<int64_t>(y) + h));
    for (int row = y0; row < y1; row++) {
        // A frame wholly off to one side would give a negative count, which memcpy would take as a
        // huge size.
        if (x1 <= x0)
            break;
        const uint16_t *src = v->converted.data() + static_cast<size_t>(row - y) * w + (x0 - x);
        uint16_t *out = reinterpret_cast<uint16_t *>(reinterpret_cast<uint8_t *>(pixels) +
                                                     static_cast<size_t>(row) * pitch_bytes) +
                        x0;
        std::memcpy(out, src, static_cast<size_t>(x1 - x0) * 2);
    }
    return true;
}

// Decodes the whole track through the stored path, apart from the open input, so the picture
// position does not move. Returns 0 when there is no sound to play.
int32_t plat_video_sound(int32_t handle)
{
    Video *v = video_get(handle);
    if (!v || !plat_audio_is_open())
        return 0;
    std::vector<int16_t> samples;
    if (plat_decode_audio_file(v->path.c_str(), "smk,bink", VIDEO_MAX_FILE_BYTES, &samples) != PLAT_SOUND_OK)
        return 0;
    return plat_sound_add(std::move(samples));
}

// Frees the slot, so a later open may hand out the same number again. Closing twice does nothing,
// and a sound made by plat_video_sound is not removed here.
void plat_video_close(int32_t handle)
{
    if (handle > 0 && handle <= VIDEO_SLOTS)
        videos[handle - 1].reset();
}
