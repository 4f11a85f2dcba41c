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
    X(avutil, av_log_set_level)                                                                              \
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
    X(avformat, avformat_close_input)                                                                        \
    X(avformat, avformat_find_stream_info)                                                                   \
    X(avformat, avformat_open_input)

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
