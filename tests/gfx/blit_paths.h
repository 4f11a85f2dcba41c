// The ways the blit kernels can copy pixels on this processor: its masked moves, its blended 256-bit
// moves and the plain copies, each chosen by the two switches of blit_kernels.h. Tests draw with each and
// put the processor's own choice back afterwards.
#pragma once

#include "gfx/blit_kernels.h"

#include <vector>

struct BlitPath {
    const char *name;
    bool masked;
    bool blend;

    void use() const
    {
        blit_masked_moves = masked;
        blit_blend_moves = blend;
    }
};

// The processor's own choice first, then every path below it, ending with the plain copies.
inline std::vector<BlitPath> blit_paths()
{
    std::vector<BlitPath> paths;
    if (blit_cpu_masked_moves())
        paths.push_back({"masked moves", true, false});
    if (blit_cpu_blend_moves())
        paths.push_back({"blended moves", false, true});
    paths.push_back({"plain copies", false, false});
    return paths;
}

// Puts the processor's choice back when the test ends.
class BlitPathRestore
{
  public:
    ~BlitPathRestore()
    {
        blit_masked_moves = blit_cpu_masked_moves();
        blit_blend_moves = blit_cpu_blend_moves();
    }
};
