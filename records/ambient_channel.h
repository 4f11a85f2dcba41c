// The ambient sound channels' records, saved with the game. The sound code that fills them keeps their
// fields; until it does, a saved game carries their bytes unchanged.
#pragma once

#include <cstdint>
#include <type_traits>

constexpr int32_t AMBIENT_CHANNEL_COUNT = 70;

// 128 bytes.
struct AmbientChannel {
    uint8_t bytes[128];
};
static_assert(sizeof(AmbientChannel) == 128);
static_assert(std::is_trivially_copyable_v<AmbientChannel>);

extern AmbientChannel ambient_channel_records[AMBIENT_CHANNEL_COUNT];
