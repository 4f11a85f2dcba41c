// "dialog.loc": blocks of three counted lists of six-int32 records, one block per screen id.
#include "tools/demo_dialog_loc.h"

#include "tools/demo_writer.h"

namespace
{

void put_i32(std::vector<uint8_t> &out, int32_t v)
{
    // Shifting the unsigned copy puts the low byte first whatever the host's byte order: 300
    // becomes 2C 01 00 00.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; i++)
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void put_list(std::vector<uint8_t> &out, const std::vector<LayoutOverride> &list)
{
    // The count comes first, so an empty list still takes four zero bytes.
    put_i32(out, static_cast<int32_t>(list.size()));
    for (const LayoutOverride &r : list) {
        put_i32(out, r.key_x);
        put_i32(out, r.key_y);
        put_i32(out, r.new_x);
        put_i32(out, r.new_y);
        put_i32(out, r.width);
        put_i32(out, r.height);
    }
}

int write_demo(const std::string &root)
{
    std::vector<DemoLayoutScreen> screens(LAYOUT_SCREEN_COUNT);
    // Screen 0 draws nothing through the layout routines; the record only shows the format in use.
    screens[0].texts.push_back({0, 0, 0, 0, 0, 0});
    bool ok = false;
    std::vector<uint8_t> bytes = demo_dialog_loc_build(screens, &ok);
    // A failed check returns before anything is written.
    if (!ok)
        return 1;
    return demo_write_file(root, LAYOUT_FILE_NAME, bytes.data(), bytes.size()) ? 0 : 1;
}

DemoWriterRegistration reg("dialog_loc", 40, write_demo);

} // namespace

std::vector<uint8_t> demo_dialog_loc_build(const std::vector<DemoLayoutScreen> &screens, bool *ok)
{
    std::vector<uint8_t> out;
    // Surplus screens are dropped, and a shorter vector gives fewer blocks, without padding.
    for (size_t s = 0; s < screens.size() && s < static_cast<size_t>(LAYOUT_SCREEN_COUNT); s++) {
        put_list(out, screens[s].buttons);
        put_list(out, screens[s].texts);
        put_list(out, screens[s].boxes);
    }
    bool readable = true;
    // The scan runs over the finished bytes because a CR LF pair can straddle two integers. A
    // value of 26 fails by its low byte, and 2573 fails because it is stored as 0D 0A 00 00.
    for (size_t i = 0; i < out.size(); i++)
        if (out[i] == 0x1A || (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n'))
            readable = false;
    // The pointer may be null, and the bytes are returned even when the check fails.
    if (ok)
        *ok = readable;
    return out;
}

int demo_dialog_loc_write(const std::string &root)
{
    return write_demo(root);
}
