// FFmpeg's libraries opened by their sonames (the major versions of the headers compiled against) on
// first use.
#include "platform/platform_ffmpeg.h"

#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <dlfcn.h>
#include <mutex>
#include <string>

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
