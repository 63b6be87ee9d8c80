// PNG pictures written row by row through libpng, so that a picture is never held whole: the
// caller hands out each row when asked, and the bytes go to a sink as they are made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Takes the file's bytes in order; throws EditorError when they cannot be kept.
using ByteSink = std::function<void(const unsigned char* bytes, std::size_t size)>;

struct PngPicture {
    int width = 0;
    int height = 0;
    // With colours (0xRRGGBB, at most 256), rows are one palette index per pixel; without,
    // three bytes (red, green, blue) per pixel.
    std::vector<std::uint32_t> palette;
    // Row y, 0 first; each is asked for once, in order, and must stay valid until the next ask.
    std::function<const unsigned char*(int y)> row;
};

// Throws EditorError with libpng's reason or the sink's.
void WritePng(const PngPicture& picture, const ByteSink& sink);
