// Demo "Mervask.ini": the two hardware hints the installer writes.
#include "tools/demo_settings.h"

#include "tools/demo_writer.h"

std::string demo_ini_text()
{
    return "[Hardware]\r\nRAM = 256\r\nCPU = 1000\r\n";
}

int demo_settings_write(const std::string &root)
{
    std::string text = demo_ini_text();
    return demo_write_file(root, "Mervask.ini", text.data(), text.size()) ? 0 : 1;
}

namespace
{
DemoWriterRegistration reg("settings", 5, demo_settings_write);
} // namespace
