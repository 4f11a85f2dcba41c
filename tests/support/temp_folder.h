// Test fixture: runs each test in a fresh temporary working folder (the log and the files are written to
// the current folder) and puts the previous folder back afterwards. The single-instance lock files go to
// a folder of the test's own beside it, so no test leaves one in the system's temporary folder.
#pragma once

#include "core/file_io.h"
#include "core/log.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

// The folder beside a test's temporary folder that holds its single-instance lock files.
inline std::filesystem::path temp_folder_locks(const std::filesystem::path &folder)
{
    return folder.string() + "_locks";
}

// Makes a fresh temporary folder the working and start folder, remembering the one before; the log starts
// anew there, and the lock files go to a folder of its own.
inline void temp_folder_enter(std::filesystem::path &previous, std::filesystem::path &folder)
{
    previous = std::filesystem::current_path();
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() /
             ("mervask_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(temp_folder_locks(folder));
    plat_instance_lock_folder_set(temp_folder_locks(folder).c_str());
    std::filesystem::current_path(folder);
    start_folder_take();
    alt_root_set_drive('D');
    unsetenv("MERVASK_DRIVE_D");
    log_started = 0;
}

// Back to the folder before, and the temporary one and its lock folder removed with all they hold.
inline void temp_folder_leave(const std::filesystem::path &previous, const std::filesystem::path &folder)
{
    log_started = 0;
    unsetenv("MERVASK_DRIVE_D");
    std::filesystem::current_path(previous);
    start_folder[0] = '\0';
    plat_instance_lock_folder_set(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::remove_all(temp_folder_locks(folder), ec);
}

class TempFolderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        temp_folder_enter(previous_, folder_);
        lock_folder_ = temp_folder_locks(folder_);
        log_set_time_source(fixed_time);
    }

    void TearDown() override
    {
        log_set_time_source(nullptr);
        temp_folder_leave(previous_, folder_);
    }

    // Thu Mar  7 14:05:09 2024
    static void fixed_time(std::tm *out)
    {
        *out = std::tm{};
        out->tm_year = 124;
        out->tm_mon = 2;
        out->tm_mday = 7;
        out->tm_wday = 4;
        out->tm_hour = 14;
        out->tm_min = 5;
        out->tm_sec = 9;
    }

    // Writes a file under the temporary folder (relative path with '/').
    void put(const std::string &relative, const std::string &content)
    {
        std::filesystem::path path = folder_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    void put_bytes(const std::string &relative, const std::vector<uint8_t> &bytes)
    {
        put(relative, std::string(bytes.begin(), bytes.end()));
    }

    std::string read(const std::string &relative) const
    {
        std::ifstream in(folder_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool exists(const std::string &relative) const
    {
        return std::filesystem::exists(folder_ / relative);
    }

    std::filesystem::path previous_;
    std::filesystem::path folder_;
    std::filesystem::path lock_folder_;
};
