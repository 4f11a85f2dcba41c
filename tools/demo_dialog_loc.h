// Builder and demo writer of "dialog.loc", the per-screen layout overrides.
#pragma once

#include "gfx/layout_overrides.h"

#include <cstdint>
#include <string>
#include <vector>

// The overrides of one screen block, in file order.
struct DemoLayoutScreen {
    std::vector<LayoutOverride> buttons;
    std::vector<LayoutOverride> texts;
    std::vector<LayoutOverride> boxes;
};

// The file's bytes for screens 0, 1 .. (at most 100 blocks). The file is read in text mode, so a byte
// 0x1A would end it and a CR LF pair would lose its CR: when the bytes hold either, ok is set to false.
std::vector<uint8_t> demo_dialog_loc_build(const std::vector<DemoLayoutScreen> &screens, bool *ok);

// Writes root/dialog.loc: a block for every screen, all empty but one harmless text override.
int demo_dialog_loc_write(const std::string &root);
