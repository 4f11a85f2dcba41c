// Demo pictures of the small monuments. Each archive holds one group, as the monument archive slots 6 to
// 10 do: a stage or chamber picture per view half, or an extra archive's part pictures.
#include "tools/demo_monument_pictures.h"

#include "tools/demo_writer.h"

namespace
{

uint16_t rgb(int r, int g, int b)
{
    return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31));
}

DemoSpriteArchive one_group(std::vector<DemoSpriteImage> images)
{
    DemoSpriteArchive archive;
    archive.group_first.push_back(1);
    archive.images = std::move(images);
    return archive;
}

// A building of the footprint, rising with the stage, in the two view halves.
DemoSpriteArchive stage_pair(int32_t tiles, uint16_t colour, int32_t height)
{
    return one_group({demo_image_iso(tiles, colour, height), demo_image_iso(tiles, colour ^ 0x0421, height)});
}

DemoSpriteImage scaffold()
{
    return demo_image_iso(1, rgb(18, 12, 6), 50);
}

// The sun temple's extra archive: altar (two view halves), four corners, side and end walls, four court
// and path pieces, the gateway, then two scaffolds.
DemoSpriteArchive sun_temple_extra()
{
    std::vector<DemoSpriteImage> images;
    const uint16_t sand = rgb(27, 24, 15), stone = rgb(22, 20, 16), paving = rgb(25, 23, 19);
    images.push_back(demo_image_iso(2, sand, 30));
    images.push_back(demo_image_iso(2, sand ^ 0x0421, 30));
    for (int32_t k = 0; k < 4; k++)
        images.push_back(demo_image_iso(1, stone, 40));
    images.push_back(demo_image_iso(1, stone, 34));
    images.push_back(demo_image_iso(1, stone ^ 0x0421, 34));
    for (int32_t k = 0; k < 4; k++)
        images.push_back(demo_image_iso(1, paving ^ static_cast<uint16_t>(k), 0));
    images.push_back(demo_image_iso(3, sand, 60));
    images.push_back(scaffold());
    images.push_back(scaffold());
    return one_group(std::move(images));
}

// A mausoleum's extra archive: its 16 finished ground pieces, four corner stones and then paving.
DemoSpriteArchive mausoleum_extra(int32_t size)
{
    std::vector<DemoSpriteImage> images;
    const uint16_t stone = rgb(22, 20, 16 + size), paving = rgb(25, 23, 19);
    for (int32_t k = 0; k < 16; k++)
        images.push_back(
            demo_image_iso(1, k < 4 ? stone : paving ^ static_cast<uint16_t>(k), k < 4 ? 24 : 0));
    return one_group(std::move(images));
}

} // namespace

std::vector<std::pair<std::string, DemoSpriteArchive>> demo_monument_archives()
{
    std::vector<std::pair<std::string, DemoSpriteArchive>> out;
    // The obelisks' progress pictures: a needle growing out of its base.
    for (int32_t v = 0; v < 4; v++)
        out.push_back({std::string("Obelisk3x3") + static_cast<char>('a' + v),
                       one_group({demo_image_iso(3, rgb(26, 22, 12), 40 + 30 * v)})});
    for (int32_t v = 0; v < 6; v++)
        out.push_back({std::string("Obelisk5x5") + static_cast<char>('a' + v),
                       one_group({demo_image_iso(5, rgb(26, 22, 12), 50 + 30 * v)})});
    for (int32_t s = 1; s <= 3; s++)
        out.push_back({"suntemple" + std::to_string(s), stage_pair(5, rgb(28, 20, 8), 30 + 25 * s)});
    // The chambers, by mausoleum size, variant (bare, scaffolded, finished) and chamber.
    for (int32_t size = 0; size <= 2; size++)
        for (int32_t variant = 1; variant <= 3; variant++)
            for (int32_t chamber = 0; chamber < 4; chamber++) {
                const std::string name = "maus" + std::to_string(size) + "_" + std::to_string(variant) +
                                         static_cast<char>('a' + chamber);
                out.push_back({name, stage_pair(4, rgb(20 + 3 * size, 18, 14 + 4 * chamber), 20 * variant)});
            }
    out.push_back({"OBELISK_EXTRA", one_group({scaffold()})});
    out.push_back({"SUN_TEMPLE_EXTRA", sun_temple_extra()});
    for (int32_t size = 0; size <= 2; size++)
        out.push_back({"MAUSOLEUM" + std::to_string(size) + "_EXTRA", mausoleum_extra(size)});
    return out;
}

int demo_monument_archives_write(const std::string &root)
{
    int failed = 0;
    for (const auto &[name, archive] : demo_monument_archives())
        failed += demo_sprite_archive_write(root, name, archive);
    return failed == 0 ? 0 : 1;
}

namespace
{

// After the general sprite archives, whose placeholder monument archives these replace.
DemoWriterRegistration reg("monument_pictures", 31, demo_monument_archives_write);

} // namespace
