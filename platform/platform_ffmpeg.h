// FFmpeg, opened on its first use instead of at the program's start: its libraries and their own
// dependencies are most of the shared libraries the program would load, and most runs (and every test
// that plays no video and decodes no sound) never touch them.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// Every FFmpeg function the platform layer calls, with the library that holds it.
#define FFMPEG_FUNCTIONS(X)                                                                                  \
    X(avutil, av_channel_layout_copy)                                                                        \
    X(avutil, av_channel_layout_default)                                                                     \
    X(avutil, av_frame_alloc)                                                                                \
    X(avutil, av_frame_free)                                                                                 \
    X(avutil, av_frame_get_buffer)                                                                           \
    X(avutil, av_frame_unref)                                                                                \
    X(avutil, av_free)                                                                                       \
    X(avutil, av_log_set_level)                                                                              \
    X(avutil, av_malloc)                                                                                     \
    X(swresample, swr_alloc_set_opts2)                                                                       \
    X(swresample, swr_convert)                                                                               \
    X(swresample, swr_free)                                                                                  \
    X(swresample, swr_get_out_samples)                                                                       \
    X(swresample, swr_init)                                                                                  \
    X(swscale, sws_freeContext)                                                                              \
    X(swscale, sws_getContext)                                                                               \
    X(swscale, sws_scale)                                                                                    \
    X(avcodec, av_packet_alloc)                                                                              \
    X(avcodec, av_packet_free)                                                                               \
    X(avcodec, av_packet_unref)                                                                              \
    X(avcodec, avcodec_alloc_context3)                                                                       \
    X(avcodec, avcodec_find_decoder)                                                                         \
    X(avcodec, avcodec_find_encoder)                                                                         \
    X(avcodec, avcodec_free_context)                                                                         \
    X(avcodec, avcodec_open2)                                                                                \
    X(avcodec, avcodec_parameters_to_context)                                                                \
    X(avcodec, avcodec_receive_frame)                                                                        \
    X(avcodec, avcodec_receive_packet)                                                                       \
    X(avcodec, avcodec_send_frame)                                                                           \
    X(avcodec, avcodec_send_packet)                                                                          \
    X(avformat, av_read_frame)                                                                               \
    X(avformat, avformat_alloc_context)                                                                      \
    X(avformat, avformat_close_input)                                                                        \
    X(avformat, avformat_find_stream_info)                                                                   \
    X(avformat, avformat_open_input)                                                                         \
    X(avformat, avio_alloc_context)                                                                          \
    X(avformat, avio_context_free)

struct FfmpegApi {
#define FFMPEG_POINTER(library, name) decltype(&::name) name;
    FFMPEG_FUNCTIONS(FFMPEG_POINTER)
#undef FFMPEG_POINTER
};

// Opens the libraries once (a later call returns the first outcome; calls from two threads wait for one
// load) and silences FFmpeg's own log: damaged files are reported through plat_last_error and the game's
// log, not on stderr. False, with plat_last_error naming the library or function, when one is missing.
bool ffmpeg_load();
// The functions; only after ffmpeg_load returned true.
const FfmpegApi &ffmpeg();

// A file given to FFmpeg already open, through the read door (plat_file_descriptor_read: a plain file
// only, never waiting), and read through callbacks of the platform's own: FFmpeg never opens a file by
// its name, neither the one given nor any other a demuxer names. It stays where it is while open (the
// callbacks hold its address).
struct FfmpegInput {
    AVFormatContext *fmt = nullptr;
    AVIOContext *io = nullptr;
    int fd = -1;

    FfmpegInput() = default;
    FfmpegInput(const FfmpegInput &) = delete;
    FfmpegInput &operator=(const FfmpegInput &) = delete;
};
// Takes the descriptor (closed by ffmpeg_input_close, or here on failure) and opens the format context on
// it; the name only helps FFmpeg guess the format. After ffmpeg_load only. False when FFmpeg finds no
// format it can read.
bool ffmpeg_input_open(int fd, const char *name, FfmpegInput &input);
// Closes the context, the callbacks and the descriptor; nothing when nothing is open.
void ffmpeg_input_close(FfmpegInput &input);
