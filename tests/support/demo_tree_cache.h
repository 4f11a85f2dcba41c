// The demo data tree for tests that run the program on it: the one the build wrote (MERVASK_DEMO_TREE,
// which tests/support/test_environment.cpp sets to the build's own), else one written once per test
// process into a private folder; copied into each test's working folder (writing it renders every
// picture and font, which is slow under the sanitizers).
#pragma once

#include "tools/demo_writer.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// Copies the demo tree into folder (which must exist); 0 on success like demo_write_all.
inline int demo_tree_copy_to(const std::filesystem::path &folder)
{
    static std::filesystem::path cache;
    static int written = -1;
    if (written < 0) {
        const char *built = std::getenv("MERVASK_DEMO_TREE");
        std::error_code ignored;
        if (built && *built &&
            std::filesystem::exists(std::filesystem::path(built) / "Mervask_Text.eng", ignored)) {
            cache = built;
            written = 0;
        } else {
            std::random_device rd;
            cache = std::filesystem::temp_directory_path() /
                    ("mervask_demo_cache_" + std::to_string(rd()) + "_" + std::to_string(rd()));
            std::filesystem::create_directories(cache);
            written = demo_write_all(cache.string());
            // The cache goes when the test process ends.
            static const struct Remover {
                ~Remover()
                {
                    std::error_code ignored_too;
                    std::filesystem::remove_all(cache, ignored_too);
                }
            } remover;
        }
    }
    if (written != 0)
        return written;
    std::error_code error;
    std::filesystem::copy(
        cache, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return error ? 1 : 0;
}
