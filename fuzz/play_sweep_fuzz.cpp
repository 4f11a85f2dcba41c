// Games the game makes, played from the input: a play sweep (tests/support/play_sweep.h) whose seed is the
// input's first four bytes and whose choices (the start, the menus' buildings, the spots, the drags, the
// turns of the view and the moments of the saves) are the bytes after them, two to a choice, then the
// seed's generator once they run out. A short sweep: one to six months of the whole game tick (by the
// seed's top byte) with four saves and loads, mid-day, at a month's end through the autosave or in the
// flood when it comes. A load that refuses a game the sweep saved (an "ERR:" line or the box of a game
// that cannot be loaded) aborts with "the judge refused a game the game made" and the sweep's report.
#include "fuzz/demo_seeds.h"
#include "tests/support/play_sweep.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// The seed's top byte gives the months of play, 1 to 6.
SweepSettings short_sweep(uint32_t seed)
{
    SweepSettings settings;
    settings.months = 1 + static_cast<int32_t>((seed >> 24) % 6);
    settings.first_placements = 60;
    settings.placement_chance = 50;
    settings.tries = 12;
    settings.saves = 4;
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    // A seed per start of the demo tree: the seed's bytes, then the first choice naming the start.
    const size_t starts = play_sweep_starts().size();
    for (size_t start = 0; start < starts; start++) {
        const uint32_t seed = static_cast<uint32_t>(start) + 1;
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(seed),  0, 0, static_cast<uint8_t>(start),
                                      static_cast<uint8_t>(start), 0};
        fuzz_seed_write("start_" + std::to_string(start), bytes);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    fuzz_input_begin();
    const uint32_t seed = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                          static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
    const SweepReport report = play_sweep_run(seed, short_sweep(seed), data + 4, size - 4);
    if (!report.refusals.empty()) {
        std::fprintf(stderr, "the judge refused a game the game made\n%s", report.text().c_str());
        std::abort();
    }
    return 0;
}
