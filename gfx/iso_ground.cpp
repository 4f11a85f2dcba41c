// Ground tiles of the city view: image_draw with a direct path for the common tile.
#include "gfx/iso_ground.h"

#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/iso_blit.h"
#include "gfx/sprite_archive.h"

namespace
{

// Where sprite_image_pixels last found an image id's pixels, and for which record values: while the
// archive generation and the record's slot, offset and length stand, the pixels are still there and
// still ready (a slot's pictures are only dropped with its pixel block, which moves the generation).
struct GroundPixels {
    const uint8_t *pixels = nullptr;
    uint32_t generation = 0;
    int32_t offset = 0;
    int32_t length = 0;
    int32_t slot = 0;
};
GroundPixels ground_pixels[SPRITE_IMAGE_MAX];

} // namespace

int32_t iso_ground_draw(int32_t id, int32_t x, int32_t y)
{
    DrawState &s = draw_state;
    const ClipRect &clip = s.clip;
    // The bounds image_draw's clip step finds CLIP_NONE for, both ways, for a 58 x 30 picture.
    if (id <= 0 || id >= SPRITE_IMAGE_MAX || id >= sprite_image_count || s.colour_mask != 0 || !s.buffer ||
        x < clip.left || x > clip.right - ISO_TILE_WIDTH || y < clip.top || y > clip.bottom - ISO_TILE_HEIGHT ||
        image_draw_on_empire_screen())
        return image_draw(id, x, y);
    const ImageRecord &r = sprite_images[id];
    if (r.type != IMAGE_TYPE_ISO || r.width != ISO_TILE_WIDTH || r.mirror || r.unusable || r.external ||
        r.offset <= 0)
        return image_draw(id, x, y);
    GroundPixels &known = ground_pixels[id];
    const uint8_t *pixels = known.pixels;
    if (!pixels || known.generation != sprite_pixels_generation || known.offset != r.offset ||
        known.length != r.length || known.slot != r.slot) {
        pixels = sprite_image_pixels(&r);
        if (!pixels)
            return image_draw(id, x, y);
        known = GroundPixels{pixels, sprite_pixels_generation, r.offset, r.length, r.slot};
    }
    image_last_draw = {id, x, y};
    // What the picture's placement and clip step leave behind.
    s.image_type = IMAGE_TYPE_ISO;
    s.pixels = pixels;
    iso_tile_state_inside(x, y);
    iso_tile_draw_inside(pixels, s.buffer + static_cast<ptrdiff_t>(y) * s.buffer_width + x);
    return ISO_TILE_WIDTH;
}
