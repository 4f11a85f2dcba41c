// FFmpeg's libraries opened by their sonames (the major versions of the headers compiled against) on
// first use.
#include "platform/platform_ffmpeg.h"

#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <cerrno>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

FfmpegApi api;
bool loaded = false;
std::string load_error;
std::once_flag load_flag;

#define FFMPEG_STR2(x) #x
#define FFMPEG_STR(x) FFMPEG_STR2(x)

// In dependency order: each library finds the ones before it already loaded.
struct Library {
    const char *soname;
    void *handle;
};
Library avutil{"libavutil.so." FFMPEG_STR(LIBAVUTIL_VERSION_MAJOR), nullptr};
Library swresample{"libswresample.so." FFMPEG_STR(LIBSWRESAMPLE_VERSION_MAJOR), nullptr};
Library swscale{"libswscale.so." FFMPEG_STR(LIBSWSCALE_VERSION_MAJOR), nullptr};
Library avcodec{"libavcodec.so." FFMPEG_STR(LIBAVCODEC_VERSION_MAJOR), nullptr};
Library avformat{"libavformat.so." FFMPEG_STR(LIBAVFORMAT_VERSION_MAJOR), nullptr};

bool open_library(Library &library)
{
    library.handle = dlopen(library.soname, RTLD_NOW | RTLD_LOCAL);
    if (!library.handle) {
        const char *why = dlerror();
        load_error = std::string("FFmpeg library missing: ") + (why ? why : library.soname);
        return false;
    }
    return true;
}

template <typename Pointer> bool find_function(Library &library, const char *name, Pointer &out)
{
    void *address = dlsym(library.handle, name);
    if (!address) {
        load_error = std::string("FFmpeg function missing: ") + name + " in " + library.soname;
        return false;
    }
    out = reinterpret_cast<Pointer>(address);
    return true;
}

void load_once()
{
    for (Library *library : {&avutil, &swresample, &swscale, &avcodec, &avformat}) {
        if (!open_library(*library))
            return;
    }
#define FFMPEG_FIND(library, name)                                                                           \
    if (!find_function(library, #name, api.name))                                                            \
        return;
    FFMPEG_FUNCTIONS(FFMPEG_FIND)
#undef FFMPEG_FIND
    api.av_log_set_level(AV_LOG_QUIET);
    loaded = true;
}

} // namespace

bool ffmpeg_load()
{
    std::call_once(load_flag, load_once);
    if (!loaded)
        plat_set_error(load_error.c_str());
    return loaded;
}

const FfmpegApi &ffmpeg()
{
    return api;
}

namespace
{

constexpr int INPUT_BUFFER_SIZE = 1 << 15;

int input_read(void *opaque, uint8_t *buffer, int size)
{
    const int fd = static_cast<FfmpegInput *>(opaque)->fd;
    for (;;) {
        const ssize_t n = read(fd, buffer, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return AVERROR(errno);
        return n == 0 ? AVERROR_EOF : static_cast<int>(n);
    }
}

int64_t input_seek(void *opaque, int64_t offset, int whence)
{
    const int fd = static_cast<FfmpegInput *>(opaque)->fd;
    if (whence & AVSEEK_SIZE) {
        struct stat st;
        return fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
    }
    const off_t at = lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

// A demuxer that names another file (a playlist, a list of parts) would open it by its name, around the
// read door: none is opened.
int refuse_other_files(AVFormatContext *, AVIOContext **, const char *, int, AVDictionary **)
{
    return AVERROR(EPERM);
}

} // namespace

bool ffmpeg_input_open(int fd, const char *name, FfmpegInput &input)
{
    ffmpeg_input_close(input);
    input.fd = fd;
    auto *buffer = static_cast<uint8_t *>(api.av_malloc(INPUT_BUFFER_SIZE));
    if (buffer)
        input.io =
            api.avio_alloc_context(buffer, INPUT_BUFFER_SIZE, 0, &input, input_read, nullptr, input_seek);
    if (!input.io) {
        api.av_free(buffer);
        ffmpeg_input_close(input);
        return false;
    }
    input.fmt = api.avformat_alloc_context();
    if (!input.fmt) {
        ffmpeg_input_close(input);
        return false;
    }
    input.fmt->pb = input.io;
    input.fmt->io_open = refuse_other_files;
    // A failed open frees the context and clears the pointer; the callbacks and the descriptor stay ours.
    if (api.avformat_open_input(&input.fmt, name, nullptr, nullptr) != 0) {
        ffmpeg_input_close(input);
        return false;
    }
    return true;
}

void ffmpeg_input_close(FfmpegInput &input)
{
    if (input.fmt)
        api.avformat_close_input(&input.fmt);
    if (input.io) {
        // FFmpeg may have replaced the buffer given: the one it holds now is freed.
        api.av_free(input.io->buffer);
        input.io->buffer = nullptr;
        api.avio_context_free(&input.io);
    }
    if (input.fd >= 0)
        close(input.fd);
    input.fd = -1;
}
