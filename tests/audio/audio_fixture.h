// Test fixture for the sound code: a temporary working folder, the null audio back-end (voices play for
// the length of their sound by a clock driven by hand) and the sound tables started on it.
#pragma once

#include "audio/sound.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_audio.h"

#include <cmath>
#include <string>
#include <vector>

class AudioTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        plat_clock_manual(true);
        plat_clock_set(1000);
        settings_record_defaults(settings_record);
        settings_record.effects_enabled = 1;
        settings_record.music_enabled = 1;
        settings_record.speech_enabled = 1;
        settings_record.ambient_enabled = 1;
        settings_record.effects_volume = 100;
        settings_record.music_volume = 100;
        settings_record.speech_volume = 100;
        settings_record.ambient_volume = 100;
        ASSERT_TRUE(plat_audio_open_null());
    }
    void TearDown() override
    {
        sound_shutdown();
        plat_audio_close();
        plat_clock_manual(false);
        TempFolderTest::TearDown();
    }

    // A mono WAV file of the given length (a tone), under a program-form name.
    void put_wav(const std::string &program_path, int32_t ms)
    {
        std::vector<int16_t> samples(static_cast<size_t>(11025 * ms / 1000));
        for (size_t i = 0; i < samples.size(); i++)
            samples[i] = static_cast<int16_t>(6000 * std::sin(static_cast<double>(i) * 0.2));
        const std::vector<uint8_t> bytes = demo_wav_bytes(samples, 11025, 1);
        put(host(program_path), std::string(bytes.begin(), bytes.end()));
    }
    static std::string host(std::string program_path)
    {
        for (char &c : program_path)
            if (c == '\\')
                c = '/';
        return program_path;
    }
    // The log's lines as written so far.
    std::string log_text()
    {
        return read("status.txt");
    }
};
