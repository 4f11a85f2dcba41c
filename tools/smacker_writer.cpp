// The Smacker writer. File layout (little-endian): a 104-byte header ("SMK2", width, height, frames,
// ms per frame, flags, 7 sound chunk sizes, code tree bytes, the four unpacked tree sizes, 7 sound
// formats, a spare word), the frame sizes (bit 0: key frame), one type byte per frame (bit 0: palette,
// bit 1: sound track 1), the code trees, then the frames: [palette chunk] [sound chunk] picture bits.
// Bits are read from the low bit of each byte up. The picture is 4 x 4 blocks in rows; each run of blocks
// starts with a code from the type tree: type (2 bits: 0 two colours, 1 full, 2 unchanged, 3 one colour),
// run length index (6 bits), and for one colour the palette index (high byte).
#include "tools/smacker_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace
{

constexpr int BLOCK_MONO = 0;
constexpr int BLOCK_FULL = 1;
constexpr int BLOCK_SKIP = 2;
constexpr int BLOCK_FILL = 3;
constexpr uint32_t SOUND_PRESENT = 0x40000000u;
constexpr uint32_t SOUND_16BIT = 0x20000000u;
constexpr uint32_t SOUND_STEREO = 0x10000000u;

// Run lengths by index: 1..59, then 128, 256, 512, 1024, 2048.
int run_length(int index)
{
    static const int long_runs[5] = {128, 256, 512, 1024, 2048};
    return index < 59 ? index + 1 : long_runs[index - 59];
}

class BitWriter
{
  public:
    void bit(int b)
    {
        if (used == 0)
            bytes.push_back(0);
        if (b)
            bytes.back() |= static_cast<uint8_t>(1u << used);
        used = (used + 1) & 7;
    }
    void bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; i++)
            bit((value >> i) & 1);
    }
    void path(const std::vector<uint8_t> &p)
    {
        for (uint8_t b : p)
            bit(b);
    }
    std::vector<uint8_t> bytes;

  private:
    int used = 0;
};

// A balanced code tree over sorted values: codes are the paths from the root (0 left, 1 right).
struct CodeTree {
    std::vector<uint32_t> values;
    std::map<uint32_t, std::vector<uint8_t>> codes;
    int node_count = 0;

    void build(std::vector<uint32_t> v)
    {
        values = std::move(v);
        codes.clear();
        node_count = 0;
        std::vector<uint8_t> p;
        assign(0, static_cast<int>(values.size()), p);
    }
    void assign(int first, int end, std::vector<uint8_t> &p)
    {
        node_count++;
        if (end - first == 1) {
            codes[values[static_cast<size_t>(first)]] = p;
            return;
        }
        const int mid = first + (end - first) / 2;
        p.push_back(0);
        assign(first, mid, p);
        p.back() = 1;
        assign(mid, end, p);
        p.pop_back();
    }
    // Node bit 1 then both sides; leaf bit 0 then what write_leaf writes.
    template <typename LeafWriter> void write(BitWriter &w, LeafWriter write_leaf) const
    {
        write_range(w, 0, static_cast<int>(values.size()), write_leaf);
    }
    template <typename LeafWriter> void write_range(BitWriter &w, int first, int end, LeafWriter &leaf) const
    {
        if (end - first == 1) {
            w.bit(0);
            leaf(values[static_cast<size_t>(first)]);
            return;
        }
        const int mid = first + (end - first) / 2;
        w.bit(1);
        write_range(w, first, mid, leaf);
        write_range(w, mid, end, leaf);
    }
};

// At least two entries, so that no tree is a lone leaf without code bits.
std::vector<uint32_t> with_spare(std::set<uint32_t> used, uint32_t limit)
{
    for (uint32_t v = 0; used.size() < 2 && v < limit; v++)
        used.insert(v);
    return {used.begin(), used.end()};
}

struct BigTree {
    CodeTree low;
    CodeTree high;
    CodeTree tree;
    uint32_t escapes[3] = {};

    void build(const std::set<uint32_t> &used)
    {
        tree.build(with_spare(used, 0x10000));
        std::set<uint32_t> lows;
        std::set<uint32_t> highs;
        for (uint32_t v : tree.values) {
            lows.insert(v & 0xFF);
            highs.insert(v >> 8);
        }
        low.build(with_spare(lows, 256));
        high.build(with_spare(highs, 256));
        // Escape values name leaves that hold recent codes; none of ours does.
        const std::set<uint32_t> taken(tree.values.begin(), tree.values.end());
        int e = 0;
        for (uint32_t v = 0xFFFF; e < 3; v--)
            if (!taken.count(v))
                escapes[e++] = v;
    }
    void write(BitWriter &w) const
    {
        w.bit(1);
        for (const CodeTree *small : {&low, &high}) {
            w.bit(1);
            small->write(w, [&w](uint32_t v) { w.bits(v, 8); });
            w.bit(0);
        }
        for (uint32_t e : escapes)
            w.bits(e, 16);
        tree.write(w, [&](uint32_t v) {
            w.path(low.codes.at(v & 0xFF));
            w.path(high.codes.at(v >> 8));
        });
        w.bit(0);
    }
    // Bytes the reader needs for the unpacked tree: 4 a node and room for the three recent values.
    uint32_t unpacked_size() const
    {
        return static_cast<uint32_t>(4 * (tree.node_count + 4));
    }
};

struct Block {
    int type;
    uint32_t colours; // two colours: high << 8 | low; one colour: the colour
    uint32_t map;     // two colours: bit (row * 4 + column) set for the high colour
    uint32_t full[8]; // full: per row the codes of pixels 2-3, then 0-1
};

Block classify(const std::vector<uint8_t> &frame, const std::vector<uint8_t> *previous, int width, int bx,
               int by)
{
    Block b{};
    uint8_t px[16];
    bool same = previous != nullptr;
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++) {
            const size_t at = static_cast<size_t>(by * 4 + r) * width + bx * 4 + c;
            px[r * 4 + c] = frame[at];
            if (previous && (*previous)[at] != frame[at])
                same = false;
        }
    }
    if (same) {
        b.type = BLOCK_SKIP;
        return b;
    }
    std::set<uint8_t> colours(px, px + 16);
    if (colours.size() == 1) {
        b.type = BLOCK_FILL;
        b.colours = px[0];
        return b;
    }
    if (colours.size() == 2) {
        const uint8_t lo = *colours.begin();
        const uint8_t hi = *colours.rbegin();
        b.type = BLOCK_MONO;
        b.colours = static_cast<uint32_t>(hi) << 8 | lo;
        for (int i = 0; i < 16; i++)
            if (px[i] == hi)
                b.map |= 1u << i;
        return b;
    }
    b.type = BLOCK_FULL;
    for (int r = 0; r < 4; r++) {
        b.full[r * 2] = static_cast<uint32_t>(px[r * 4 + 3]) << 8 | px[r * 4 + 2];
        b.full[r * 2 + 1] = static_cast<uint32_t>(px[r * 4 + 1]) << 8 | px[r * 4];
    }
    return b;
}

// Runs of blocks: same type (and for one colour the same colour), split into the lengths a code names.
struct Run {
    int type;
    int length_index;
    uint32_t colour;
    size_t first;
};

std::vector<Run> runs_of(const std::vector<Block> &blocks)
{
    std::vector<Run> runs;
    size_t i = 0;
    while (i < blocks.size()) {
        size_t j = i + 1;
        while (j < blocks.size() && blocks[j].type == blocks[i].type &&
               (blocks[i].type != BLOCK_FILL || blocks[j].colours == blocks[i].colours))
            j++;
        size_t left = j - i;
        size_t at = i;
        while (left > 0) {
            int index = 63;
            while (static_cast<size_t>(run_length(index)) > left)
                index--;
            runs.push_back(Run{blocks[i].type, index, blocks[i].colours, at});
            at += static_cast<size_t>(run_length(index));
            left -= static_cast<size_t>(run_length(index));
        }
        i = j;
    }
    return runs;
}

uint32_t type_code(const Run &r)
{
    return static_cast<uint32_t>(r.type) | static_cast<uint32_t>(r.length_index) << 2 |
           (r.type == BLOCK_FILL ? r.colour << 8 : 0);
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

uint8_t smacker_palette_level(uint8_t six_bits)
{
    return static_cast<uint8_t>((std::min<uint32_t>(six_bits, 63) * 255 + 31) / 63);
}

std::vector<uint8_t> smacker_encode(const SmackerMovie &movie)
{
    const int w = movie.width;
    const int h = movie.height;
    if (w <= 0 || h <= 0 || w % 4 || h % 4 || movie.frames.empty())
        return {};
    for (const std::vector<uint8_t> &f : movie.frames)
        if (f.size() != static_cast<size_t>(w) * h)
            return {};
    const int bw = w / 4;
    const int bh = h / 4;
    const size_t frame_count = movie.frames.size();

    std::vector<std::vector<Block>> blocks(frame_count);
    std::vector<std::vector<Run>> runs(frame_count);
    std::set<uint32_t> mmap_used, mclr_used, full_used, type_used;
    for (size_t f = 0; f < frame_count; f++) {
        const std::vector<uint8_t> *previous = f ? &movie.frames[f - 1] : nullptr;
        for (int by = 0; by < bh; by++)
            for (int bx = 0; bx < bw; bx++)
                blocks[f].push_back(classify(movie.frames[f], previous, w, bx, by));
        runs[f] = runs_of(blocks[f]);
        for (const Run &r : runs[f]) {
            type_used.insert(type_code(r));
            for (int k = 0; k < run_length(r.length_index); k++) {
                const Block &b = blocks[f][r.first + static_cast<size_t>(k)];
                if (b.type == BLOCK_MONO) {
                    mclr_used.insert(b.colours);
                    mmap_used.insert(b.map);
                } else if (b.type == BLOCK_FULL) {
                    full_used.insert(b.full, b.full + 8);
                }
            }
        }
    }
    BigTree mmap, mclr, full, type;
    mmap.build(mmap_used);
    mclr.build(mclr_used);
    full.build(full_used);
    type.build(type_used);
    BitWriter trees;
    for (const BigTree *t : {&mmap, &mclr, &full, &type})
        t->write(trees);
    trees.bytes.resize(trees.bytes.size() + 4, 0);

    // Sound: the samples split evenly over the frames, each chunk a whole number of stereo samples.
    const bool has_sound = !movie.sound.empty();
    const size_t sound_frames = movie.sound.size() / 2;
    std::vector<std::vector<uint8_t>> frame_data(frame_count);
    uint32_t largest_sound = 0;
    for (size_t f = 0; f < frame_count; f++) {
        std::vector<uint8_t> &out = frame_data[f];
        if (f == 0) {
            // The palette whole: 256 new entries, the chunk padded to a multiple of 4 with its size byte.
            const size_t chunk = (1 + 768 + 3) / 4 * 4;
            out.push_back(static_cast<uint8_t>(chunk / 4));
            for (uint8_t v : movie.palette)
                out.push_back(static_cast<uint8_t>(v & 0x3F));
            out.resize(chunk, 0);
        }
        if (has_sound) {
            const size_t begin = sound_frames * f / frame_count;
            const size_t end = sound_frames * (f + 1) / frame_count;
            const uint32_t bytes = static_cast<uint32_t>((end - begin) * 4);
            put32(out, bytes + 4);
            largest_sound = std::max(largest_sound, bytes + 4);
            const uint8_t *src = reinterpret_cast<const uint8_t *>(movie.sound.data() + begin * 2);
            out.insert(out.end(), src, src + bytes);
        }
        BitWriter pic;
        for (const Run &r : runs[f]) {
            pic.path(type.tree.codes.at(type_code(r)));
            for (int k = 0; k < run_length(r.length_index); k++) {
                const Block &b = blocks[f][r.first + static_cast<size_t>(k)];
                if (b.type == BLOCK_MONO) {
                    pic.path(mclr.tree.codes.at(b.colours));
                    pic.path(mmap.tree.codes.at(b.map));
                } else if (b.type == BLOCK_FULL) {
                    for (uint32_t v : b.full)
                        pic.path(full.tree.codes.at(v));
                }
            }
        }
        out.insert(out.end(), pic.bytes.begin(), pic.bytes.end());
        // The low two bits of a frame size are flags, so frames are whole words.
        out.resize((out.size() + 4) / 4 * 4, 0);
    }

    std::vector<uint8_t> file;
    file.insert(file.end(), {'S', 'M', 'K', '2'});
    put32(file, static_cast<uint32_t>(w));
    put32(file, static_cast<uint32_t>(h));
    put32(file, static_cast<uint32_t>(frame_count));
    put32(file, static_cast<uint32_t>(movie.frame_ms));
    put32(file, 0);
    for (int t = 0; t < 7; t++)
        put32(file, t == 0 ? largest_sound : 0);
    put32(file, static_cast<uint32_t>(trees.bytes.size()));
    for (const BigTree *t : {&mmap, &mclr, &full, &type})
        put32(file, t->unpacked_size());
    for (int t = 0; t < 7; t++)
        put32(file, t == 0 && has_sound ? (SOUND_PRESENT | SOUND_16BIT | SOUND_STEREO |
                                           static_cast<uint32_t>(movie.sound_rate & 0xFFFFFF))
                                        : 0);
    put32(file, 0);
    for (size_t f = 0; f < frame_count; f++)
        put32(file, static_cast<uint32_t>(frame_data[f].size()) | (f == 0 ? 1u : 0u));
    for (size_t f = 0; f < frame_count; f++)
        file.push_back(static_cast<uint8_t>((f == 0 ? 1 : 0) | (has_sound ? 2 : 0)));
    file.insert(file.end(), trees.bytes.begin(), trees.bytes.end());
    for (const std::vector<uint8_t> &d : frame_data)
        file.insert(file.end(), d.begin(), d.end());
    return file;
}
