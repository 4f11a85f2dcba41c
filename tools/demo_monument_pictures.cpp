// Demo pictures of the small monuments. Every extra monument archive holds one group with the pictures
// of the obelisks, the sun temple and the mausoleum in the layout of monument/monument_pictures.h.
#include "tools/demo_monument_pictures.h"

#include "monument/monument_pictures.h"
#include "tools/demo_writer.h"

namespace
{

static_assert(MONUMENT_PIC_COUNT <= static_cast<int32_t>(DEMO_MONUMENT_EXTRA_IMAGES),
              "the start-up extra archive must leave ids for every monument picture");

uint16_t rgb(int r, int g, int b)
{
    return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31));
}

} // namespace

DemoSpriteArchive demo_monument_extra_archive()
{
    std::vector<DemoSpriteImage> images;
    const uint16_t sand = rgb(27, 24, 15), stone = rgb(22, 20, 16), paving = rgb(25, 23, 19);
    // The sun temple's parts.
    images.push_back(demo_image_iso(2, sand, 30)); // altar, two view halves
    images.push_back(demo_image_iso(2, sand ^ 0x0421, 30));
    for (int32_t k = 0; k < 4; k++) // corners
        images.push_back(demo_image_iso(1, stone, 40));
    images.push_back(demo_image_iso(1, stone, 34)); // side and end walls
    images.push_back(demo_image_iso(1, stone ^ 0x0421, 34));
    for (int32_t k = 0; k < 4; k++) // court and path
        images.push_back(demo_image_iso(1, paving ^ static_cast<uint16_t>(k), 0));
    images.push_back(demo_image_iso(3, sand, 60)); // gateway
    for (int32_t k = 0; k < 2; k++)                // scaffolds
        images.push_back(demo_image_iso(1, rgb(18, 12, 6), 50));
    // The mausoleum's finished ground: four corner stones, then paving.
    for (int32_t k = 0; k < 16; k++)
        images.push_back(
            demo_image_iso(1, k < 4 ? stone : paving ^ static_cast<uint16_t>(k), k < 4 ? 24 : 0));
    // The sun temple rising with its stages, in the two view halves.
    for (int32_t s = 0; s < 3; s++)
        for (int32_t half = 0; half < 2; half++)
            images.push_back(demo_image_iso(5, rgb(28, 20, 8) ^ (half ? 0x0421 : 0), 55 + 25 * s));
    // The obelisks' progress pictures: a needle growing out of its base.
    for (int32_t v = 0; v < 4; v++)
        images.push_back(demo_image_iso(3, rgb(26, 22, 12), 40 + 30 * v));
    for (int32_t v = 0; v < 6; v++)
        images.push_back(demo_image_iso(5, rgb(26, 22, 12), 50 + 30 * v));
    // The chambers, by mausoleum size, variant (bare, scaffolded, finished) and chamber, per view half.
    for (int32_t size = 0; size < 3; size++)
        for (int32_t variant = 1; variant <= 3; variant++)
            for (int32_t chamber = 0; chamber < 4; chamber++)
                for (int32_t half = 0; half < 2; half++)
                    images.push_back(demo_image_iso(
                        4, rgb(20 + 3 * size, 18, 14 + 4 * chamber) ^ (half ? 0x0421 : 0), 20 * variant));
    DemoSpriteArchive archive;
    archive.group_first.push_back(1);
    archive.images = std::move(images);
    return archive;
}

const char *const demo_monument_extra_names[DEMO_MONUMENT_EXTRA_NAMES] = {
    "SPHINX_EXTRA",     "OBELISK_EXTRA",    "SUN_TEMPLE_EXTRA",
    "MAUSOLEUM0_EXTRA", "MAUSOLEUM1_EXTRA", "MAUSOLEUM2_EXTRA"};

namespace
{

int write_monument_pictures(const std::string &root)
{
    int failed = 0;
    const DemoSpriteArchive archive = demo_monument_extra_archive();
    for (const char *name : demo_monument_extra_names)
        failed += demo_sprite_archive_write(root, name, archive);
    return failed == 0 ? 0 : 1;
}

// After the general sprite archives, whose placeholder extra archive these replace.
DemoWriterRegistration reg("monument_pictures", 31, write_monument_pictures);

} // namespace
