// Writes the bitmap corpus (fuzz/seeds/bitmap): small well-formed Windows bitmaps of every header
// kind, depth and compression the editor may meet, and damaged ones around each limit of the
// whole-bitmap check. The fuzzer starts from it, and a test runs every file through the check
// and through Qt's decoder. Usage: make_bitmap_seeds <folder>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using Bytes = std::string;

// Stores the low byte first into bytes that already exist; Put32 writes the two halves the same
// way.
void Put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// Reads two hex digits at a time and drops an odd last digit.
Bytes Hex(const char* text) {
    Bytes bytes;
    for (const char* c = text; c[0] && c[1]; c += 2) {
        bytes += static_cast<char>(std::stoi(std::string(c, 2), nullptr, 16));
    }
    return bytes;
}

// Seeds are built with positional braces such as Info{40, 3, 2, 8, 0, 4}, so this field order is
// what each number means. The defaults are a 40-byte header, 24 bits, no compression and one
// plane.
struct Info {
    int headerSize = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bits = 24;
    std::uint32_t compression = 0;
    std::int32_t colours = 0;
    int planes = 1;
    std::uint32_t masks[4] = {0, 0, 0, 0};
};

Bytes InfoHeader(const Info& info) {
    Bytes bytes(static_cast<std::size_t>(info.headerSize), '\0');
    Put32(bytes, 0, static_cast<std::uint32_t>(info.headerSize));
    // The 12-byte core header holds only 16-bit width, height, planes and bits; larger values are
    // cut to 16 bits.
    if (info.headerSize == 12) {
        Put16(bytes, 4, static_cast<std::uint32_t>(info.width));
        Put16(bytes, 6, static_cast<std::uint32_t>(info.height));
        Put16(bytes, 8, static_cast<std::uint32_t>(info.planes));
        Put16(bytes, 10, static_cast<std::uint32_t>(info.bits));
        return bytes;
    }
    Put32(bytes, 4, static_cast<std::uint32_t>(info.width));
    Put32(bytes, 8, static_cast<std::uint32_t>(info.height));
    Put16(bytes, 12, static_cast<std::uint32_t>(info.planes));
    Put16(bytes, 14, static_cast<std::uint32_t>(info.bits));
    Put32(bytes, 16, info.compression);
    // The image size and resolution fields at 20 to 31 and the field at 36 stay zero.
    Put32(bytes, 32, static_cast<std::uint32_t>(info.colours));
    // Only headers of 108 bytes or more carry the masks. A 40-byte bitfields seed passes its masks
    // in beforePixels instead, and a 64-byte header gets none.
    if (info.headerSize >= 108) {
        for (int i = 0; i < 4; ++i) {
            Put32(bytes, 40 + 4 * static_cast<std::size_t>(i), info.masks[i]);
        }
    }
    return bytes;
}

// A grey ramp of the given number of entries, 4 bytes each (3 for the 12-byte header).
Bytes Palette(int count, int entrySize = 4) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        // A single entry is black, which avoids dividing by zero; four entries give 0, 85, 170 and
        // 255.
        const char grey = static_cast<char>(count == 1 ? 0 : i * 255 / (count - 1));
        bytes += Bytes(3, grey);
        if (entrySize == 4) {
            bytes += '\0';
        }
    }
    return bytes;
}

Bytes File(const Info& info, const Bytes& beforePixels, const Bytes& pixels,
           std::int64_t pixelOffset = -1) {
    const Bytes header = InfoHeader(info);
    Bytes bytes(14, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // For palette8 the natural offset is 14 + 40 + 16 = 70. A given pixelOffset replaces only the
    // offset field and never the file size.
    const std::size_t natural = 14 + header.size() + beforePixels.size();
    Put32(bytes, 2, static_cast<std::uint32_t>(natural + pixels.size()));
    Put32(bytes, 10, static_cast<std::uint32_t>(pixelOffset < 0 ? natural : pixelOffset));
    return bytes + header + beforePixels + pixels;
}

// Rows of the given stride, each byte counting up, so that every row differs.
Bytes Pixels(int rows, int stride) {
    Bytes bytes;
    for (int i = 0; i < rows * stride; ++i) {
        // The char cast wraps the sum modulo 256.
        bytes += static_cast<char>(i * 37 + 11);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // Exits with 2 when the folder argument is missing or extra arguments are given.
    if (argc != 2) {
        std::cerr << "usage: make_bitmap_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        // Every seed gets the .bmp extension. The temporary stream is flushed and closed at the
        // end of the statement.
        std::ofstream(folder / (name + ".bmp"), std::ios::binary) << bytes;
    };
    // Drops count bytes from the end of a copy, leaving the original seed intact.
    const auto cut = [](Bytes bytes, std::size_t count) {
        bytes.resize(bytes.size() - count);
        return bytes;
    };

    // Row strides pad to 4 bytes. Nine 1-bit pixels take 2 bytes, five 4-bit pixels take 3, three
    // 24-bit pixels take 9 padded to 12, and three 16-bit pixels take 6 padded to 8.
    const Info mono{40, 9, 3, 1};
    const Info sixteen{40, 5, 3, 4};
    const Info palette8{40, 3, 2, 8, 0, 4};
    const Info rgb555{40, 3, 2, 16};
    const Info rgb24{40, 3, 3, 24};
    const Info rgb32{40, 2, 2, 32};
    const Bytes mono1 = File(mono, Palette(2), Pixels(3, 4));
    const Bytes four = File(sixteen, Palette(16), Pixels(3, 4));
    const Bytes eight = File(palette8, Palette(4), Pixels(2, 4));
    const Bytes true24 = File(rgb24, {}, Pixels(3, 12));
    write("ok-1bit", mono1);
    write("ok-4bit-odd-width", four);
    write("ok-8bit-4-colours", eight);
    write("ok-16bit", File(rgb555, {}, Pixels(2, 8)));
    write("ok-24bit", true24);
    write("ok-32bit", File(rgb32, {}, Pixels(2, 8)));
    write("ok-8bit-top-down", File(Info{40, 3, -2, 8, 0, 4}, Palette(4), Pixels(2, 4)));
    // The core header takes 3-byte palette entries.
    write("ok-core-4bit", File(Info{12, 3, 2, 4}, Palette(16, 3), Pixels(2, 4)));
    write("ok-core-24bit", File(Info{12, 2, 2, 24}, {}, Pixels(2, 8)));
    write("ok-os2-8bit", File(Info{64, 3, 2, 8, 0, 2}, Palette(2), Pixels(2, 4)));
    write("ok-v5-24bit", File(Info{124, 3, 2, 24}, {}, Pixels(2, 12)));
    write("ok-16bit-bitfields-565",
          File(Info{40, 3, 2, 16, 3}, Hex("00F80000E00700001F000000"), Pixels(2, 8)));
    write("ok-32bit-bitfields",
          File(Info{40, 2, 2, 32, 3}, Hex("0000FF0000FF0000FF000000"), Pixels(2, 8)));
    write(
        "ok-v4-32bit-alpha",
        File(Info{108, 2, 2, 32, 3, 0, 1, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}, {}, Pixels(2, 8)));
    write("ok-24bit-gap-before-pixels", File(rgb24, Bytes(10, '\x7F'), Pixels(3, 12)));
    write("ok-8bit-offset-inside-header", File(palette8, Palette(4), Pixels(2, 4), 20));
    write("ok-24bit-trailing-bytes", true24 + Bytes(7, '\x55'));

    // Run-length pictures: rows bottom first; 00 00 ends a row, 00 01 the bitmap, 00 02 moves.
    const Info rle8{40, 4, 2, 8, 1, 4};
    const Info rle4{40, 4, 2, 4, 2, 16};
    // The bytes are a run of four pixels of index 1, an end of row, an absolute run of four bytes
    // (03 02 01 03), then end of bitmap.
    const Bytes runs8 = File(rle8, Palette(4), Hex("040100000004030201030001"));
    write("ok-rle8", runs8);
    // An absolute run of three pixels is padded with one byte to stay word-aligned. Then a delta
    // of 0 right and 1 up, a one-pixel run of index 0, and end of bitmap.
    write("ok-rle8-absolute-and-delta", File(rle8, Palette(4),
                                             Hex("000301020300"
                                                 "00020001"
                                                 "0100"
                                                 "0001")));
    // Two rows, each closed by an end of row, with no end-of-bitmap pair after them.
    write("ok-rle8-rows-without-end", File(rle8, Palette(4), Hex("0401000004020000")));
    // The decoder cuts a run at the end of the first row and reads only the row's bytes.
    write("ok-rle8-absolute-run-past-row-end", File(rle8, Palette(4),
                                                    Hex("0006"
                                                        "01020301"
                                                        "0001")));
    // A run of four alternating nibbles 1 and 2, an end of row, an absolute run of three nibbles
    // in two bytes, then end of bitmap.
    write("ok-rle4", File(rle4, Palette(16),
                          Hex("0412"
                              "0000"
                              "00030123"
                              "0001")));
    // Cutting two bytes drops the end-of-bitmap pair, and cutting one leaves a lone escape byte.
    write("bad-rle8-cut-before-end", cut(runs8, 2));
    write("bad-rle8-lone-escape-at-end", cut(runs8, 1));
    // The absolute run promises four bytes but gives two.
    write("bad-rle8-absolute-run-cut", File(rle8, Palette(4), Hex("00040102")));
    write("bad-rle4-absolute-run-cut", File(rle4, Palette(16), Hex("000412")));
    write("bad-rle8-run-without-colour", File(rle8, Palette(4), Hex("04")));
    // A 20000 by 20000 picture whose data is only the end marker.
    write("bad-rle8-huge-size", File(Info{40, 20000, 20000, 8, 1, 2}, Palette(2), Hex("0001")));

    // 54 is the headers of a seed with no palette, so half of the 36 pixel bytes are cut.
    write("bad-24bit-cut-in-half", cut(true24, (true24.size() - 54) / 2));
    write("bad-8bit-cut-by-one-byte", cut(eight, 1));
    // Four bytes is one mono row.
    write("bad-1bit-cut-by-one-row", cut(mono1, 4));
    // 54 + 30 ends inside the 64-byte palette of 16 entries, and 54 + 64 ends just after it.
    write("bad-4bit-cut-in-palette", four.substr(0, 54 + 30));
    write("bad-4bit-ends-after-palette", four.substr(0, 54 + 64));
    // 40 bytes end inside the info header; 54 keep both headers and nothing more.
    write("bad-cut-in-header", true24.substr(0, 40));
    write("bad-header-only", true24.substr(0, 54));
    write("bad-empty", {});
    write("bad-not-a-bitmap", "GIF89a this is no bitmap at all, just bytes of another kind");
    // A depth of 2, which none of the well-formed seeds use.
    write("bad-2-bit-depth", File(Info{40, 3, 2, 2}, Palette(4), Pixels(2, 4)));
    write("bad-two-planes", File(Info{40, 3, 3, 24, 0, 0, 2}, {}, Pixels(3, 12)));
    write("bad-rle8-on-24bit", File(Info{40, 3, 3, 24, 1}, {}, Pixels(3, 12)));
    write("bad-jpeg-compression", File(Info{40, 3, 3, 24, 4}, {}, Pixels(3, 12)));
    write("bad-zero-width", File(Info{40, 0, 3, 24}, {}, Pixels(3, 12)));
    write("bad-zero-height", File(Info{40, 3, 0, 24}, {}, Pixels(3, 12)));
    write("bad-negative-width", File(Info{40, -3, 3, 24}, {}, Pixels(3, 12)));
    // 300 colours is more than an 8-bit picture can index.
    write("bad-300-colours", File(Info{40, 3, 2, 8, 0, 300}, Palette(300), Pixels(2, 4)));
    write("bad-negative-colours", File(Info{40, 3, 2, 8, 0, -1}, Palette(4), Pixels(2, 4)));
    write("bad-pixel-offset-past-end", File(rgb24, {}, Pixels(3, 12), 4000));
    // 56 is none of the header sizes the well-formed seeds use.
    write("bad-56-byte-header", File(Info{56, 3, 3, 24}, {}, Pixels(3, 12)));
    // The first mask has every bit set.
    write("bad-all-ones-mask",
          File(Info{40, 2, 2, 32, 3}, Hex("FFFFFFFF00FF0000FF000000"), Pixels(2, 8)));
    // Only one of the three masks is present, and no pixels follow.
    write("bad-bitfields-masks-cut", File(Info{40, 2, 2, 32, 3}, Hex("0000FF00"), {}));
    return 0;
}
