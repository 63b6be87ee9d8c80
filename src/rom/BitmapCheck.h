// Qt's BMP decoder fills the rows a short file lacks with whatever the buffer held, so a picture
// cut in half would show half garbage. The check reads the headers and walks the pixel data as
// that decoder does and accepts a file only when the decoder will read every pixel byte from
// the file itself; what the decoder refuses, the check refuses too. Programs without Qt (the
// report behind validate) reach the same verdict as the window from the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct BitmapShape {
    std::int32_t width = 0;
    // Positive also for a top-down bitmap (negative height in its header).
    std::int32_t height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
};

// The shape of a complete Windows bitmap; none for anything else (other formats, header kinds,
// depths and compressions the decoder does not know, sizes it refuses, missing bytes).
std::optional<BitmapShape> CheckWholeBitmap(std::string_view bytes);
