#include "rom/BitmapCheck.h"

#include <climits>
#include <cstddef>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::int32_t kCoreHeader = 12;
constexpr std::int32_t kInfoHeader = 40;
constexpr std::int32_t kOs2Header = 64;
constexpr std::int32_t kV4Header = 108;
constexpr std::int32_t kV5Header = 124;

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;

// Qt's image reader refuses an image whose pixels, counted at 4 bytes each whatever the depth,
// exceed its allocation limit of 128 MiB; exactly the limit is taken.
constexpr std::uint64_t kAllocationLimit = 128ULL * 1024 * 1024;
constexpr std::uint64_t kBytesCountedPerPixel = 4;

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::int32_t S32(std::string_view bytes, std::size_t at) {
    return static_cast<std::int32_t>(U32(bytes, at));
}

std::int16_t S16(std::string_view bytes, std::size_t at) {
    return static_cast<std::int16_t>(U16(bytes, at));
}

bool KnownDepthAndCompression(int bits, std::uint32_t compression) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    return compression == kRgb || (bits == 4 && compression == kRle4) ||
           (bits == 8 && compression == kRle8) ||
           ((bits == 16 || bits == 32) && compression == kBitfields);
}

// Bytes per row of the image the decoder fills: 1 bit for 1-bit files, 8 for palette files, 32
// for the rest, rows padded to 4 bytes.
std::uint64_t DecodedRowBytes(std::uint64_t width, int bits) {
    const std::uint64_t depth = bits >= 16 ? 32 : bits >= 4 ? 8 : 1;
    return (width * depth + 31) / 32 * 4;
}

// Follows a run-length stream as the decoder does, including how it cuts runs at the end of its
// first row, so that it consumes the same bytes; true when the stream ends inside the file (an
// end-of-bitmap escape, or line ends past the last row).
bool WalkRunLengths(std::string_view bytes, std::size_t at, const BitmapShape& shape) {
    const bool fourBits = shape.compression == kRle4;
    const std::int64_t width = shape.width;
    const std::int64_t height = shape.height;
    const auto rowBytes = static_cast<std::int64_t>(DecodedRowBytes(shape.width, 8));
    // The decoder's write position and the limit it clamps runs to, as offsets into its image.
    std::int64_t p = (height - 1) * rowBytes;
    const std::int64_t end = p + width;
    std::int64_t x = 0;
    std::int64_t y = 0;
    const auto take = [&](std::size_t count) {
        if (bytes.size() - at < count) {
            return false;
        }
        at += count;
        return true;
    };
    const auto clamped = [&](std::int64_t run) { return p + run > end ? end - p : run; };
    while (y < height) {
        if (at >= bytes.size()) {
            return false;
        }
        const auto code = static_cast<unsigned char>(bytes[at++]);
        if (code != 0) {
            const std::int64_t run = clamped(code);
            if (!take(1)) {
                return false;
            }
            x += run;
            p += run;
            continue;
        }
        if (at >= bytes.size()) {
            return false;
        }
        const auto escape = static_cast<unsigned char>(bytes[at++]);
        if (escape == 1) {
            return true;
        }
        if (escape == 0) {
            x = 0;
            ++y;
            p = (height - y - 1) * rowBytes;
        } else if (escape == 2) {
            if (bytes.size() - at < 2) {
                return false;
            }
            x += static_cast<unsigned char>(bytes[at]);
            y += static_cast<unsigned char>(bytes[at + 1]);
            at += 2;
            x = x >= width ? width - 1 : x;
            y = y >= height ? height - 1 : y;
            p = (height - y - 1) * rowBytes + x;
        } else {
            const std::int64_t run = clamped(escape);
            // Absolute runs are padded to whole 16-bit words.
            const std::int64_t dataBytes = fourBits ? (run + 1) / 2 : run;
            if (!take(static_cast<std::size_t>(dataBytes + dataBytes % 2))) {
                return false;
            }
            x += run;
            p += run;
        }
    }
    return true;
}

} // namespace

std::optional<BitmapShape> CheckWholeBitmap(std::string_view bytes) {
    if (bytes.size() < kFileHeaderSize + 4 || bytes.substr(0, 2) != "BM") {
        return std::nullopt;
    }
    const std::int32_t pixelOffset = S32(bytes, 10);
    const std::int32_t headerSize = S32(bytes, kFileHeaderSize);
    BitmapShape shape;
    std::int32_t height = 0;
    int planes = 0;
    std::int32_t colours = 0;
    if (headerSize == kCoreHeader) {
        if (bytes.size() < kFileHeaderSize + kCoreHeader) {
            return std::nullopt;
        }
        shape.width = S16(bytes, 18);
        height = S16(bytes, 20);
        planes = U16(bytes, 22);
        shape.bitsPerPixel = U16(bytes, 24);
    } else if (headerSize == kInfoHeader || headerSize == kOs2Header || headerSize == kV4Header ||
               headerSize == kV5Header) {
        if (bytes.size() < kFileHeaderSize + static_cast<std::size_t>(headerSize)) {
            return std::nullopt;
        }
        shape.width = S32(bytes, 18);
        height = S32(bytes, 22);
        planes = U16(bytes, 26);
        shape.bitsPerPixel = U16(bytes, 28);
        shape.compression = U32(bytes, 30);
        colours = S32(bytes, 46);
        // Older decoders insist on the reserved field being zero.
        if (headerSize == kV5Header && U32(bytes, kFileHeaderSize + 120) != 0) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (planes != 1 || !KnownDepthAndCompression(shape.bitsPerPixel, shape.compression) ||
        shape.width <= 0 || height == 0 || height == INT_MIN) {
        return std::nullopt;
    }
    shape.height = height < 0 ? -height : height;
    const auto width = static_cast<std::uint64_t>(shape.width);
    const auto rows = static_cast<std::uint64_t>(shape.height);
    if (width * rows * kBytesCountedPerPixel > kAllocationLimit) {
        return std::nullopt;
    }

    std::uint64_t position = kFileHeaderSize + static_cast<std::uint64_t>(headerSize);
    if (shape.compression == kBitfields) {
        std::size_t masks = kFileHeaderSize + kInfoHeader;
        if (headerSize < kV4Header) {
            masks = static_cast<std::size_t>(position);
            position += 12;
            if (bytes.size() < position) {
                return std::nullopt;
            }
        }
        // A mask of all ones made older decoders divide by zero, so they refuse it.
        const int maskCount = headerSize >= kV4Header ? 4 : 3;
        for (int i = 0; i < maskCount; ++i) {
            if (U32(bytes, masks + 4 * static_cast<std::size_t>(i)) == 0xFFFFFFFFU) {
                return std::nullopt;
            }
        }
    }
    if (shape.bitsPerPixel <= 8) {
        const std::int64_t count = colours != 0 ? colours : std::int64_t{1} << shape.bitsPerPixel;
        if (count < 1 || count > 256) {
            return std::nullopt;
        }
        position += static_cast<std::uint64_t>(count) * (headerSize == kCoreHeader ? 3 : 4);
        // The decoder stops when the file ends right after the colour table.
        if (bytes.size() <= position) {
            return std::nullopt;
        }
    }
    // An offset inside the headers or the colour table is ignored: the pixels follow the table.
    if (pixelOffset >= 0 && static_cast<std::uint64_t>(pixelOffset) > position) {
        position = static_cast<std::uint64_t>(pixelOffset);
    }
    if (position > bytes.size()) {
        return std::nullopt;
    }
    if (shape.compression == kRle8 || shape.compression == kRle4) {
        return WalkRunLengths(bytes, static_cast<std::size_t>(position), shape)
                   ? std::optional<BitmapShape>(shape)
                   : std::nullopt;
    }
    const std::uint64_t rowBytes =
        (width * static_cast<std::uint64_t>(shape.bitsPerPixel) + 31) / 32 * 4;
    if ((bytes.size() - position) / rowBytes < rows) {
        return std::nullopt;
    }
    return shape;
}
