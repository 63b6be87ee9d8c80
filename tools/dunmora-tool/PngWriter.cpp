#include "PngWriter.h"

#include "rom/EditorError.h"

#include <csetjmp>
#include <cstdio>
#include <exception>
#include <png.h>

namespace {

// What the libpng calls need, as plain data: libpng leaves through longjmp, which would skip
// the destructor of any C++ object alive between setjmp and the failure, so none is.
struct PngJob {
    int width;
    int height;
    const png_color* palette;
    int paletteSize;
    const unsigned char* (*row)(const void* context, int y);
    const void* rowContext;
    // False with the reason in error when the bytes could not be kept.
    bool (*write)(const void* context, const unsigned char* bytes, std::size_t size, char* error,
                  std::size_t errorSize);
    const void* writeContext;
    char error[256];
};

void KeepMessage(PngJob& job, const char* message) {
    if (message != job.error) {
        std::snprintf(job.error, sizeof job.error, "%s", message);
    }
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    KeepMessage(*static_cast<PngJob*>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep bytes, std::size_t size) {
    auto& job = *static_cast<PngJob*>(png_get_io_ptr(png));
    if (!job.write(job.writeContext, bytes, size, job.error, sizeof job.error)) {
        png_error(png, job.error);
    }
}

// The sink keeps its bytes until the caller closes it; there is nothing to flush in between.
void OnPngFlush(png_structp) {}

// Returns false with job.error set. Plain C in all but name: see PngJob.
bool EncodePng(PngJob& job) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    if (png == nullptr) {
        KeepMessage(job, "libpng could not start (out of memory)");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        KeepMessage(job, "libpng could not start (out of memory)");
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &job, OnPngWrite, OnPngFlush);
    const bool indexed = job.paletteSize > 0;
    png_set_IHDR(png, info, static_cast<png_uint_32>(job.width),
                 static_cast<png_uint_32>(job.height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_set_PLTE(png, info, job.palette, job.paletteSize);
    }
    // Tiles repeat along a row, within deflate's reach; no filter compresses them (and enlarged
    // pictures) better than the filters that look at the row above, and costs no time. Level 3 is
    // the last of zlib's fast levels: the world picture comes out at about 1.5 MB, where the
    // slower levels save little more.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < job.height; ++y) {
        png_write_row(png, job.row(job.rowContext, y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The rows are painted, not read: nothing there throws but a failed allocation, which ends the
// program rather than crossing libpng.
const unsigned char* RowOf(const void* context, int y) noexcept {
    return (*static_cast<const std::function<const unsigned char*(int)>*>(context))(y);
}

bool WriteToSink(const void* context, const unsigned char* bytes, std::size_t size, char* error,
                 std::size_t errorSize) {
    try {
        (*static_cast<const ByteSink*>(context))(bytes, size);
        return true;
    } catch (const std::exception& failure) {
        std::snprintf(error, errorSize, "%s", failure.what());
        return false;
    }
}

} // namespace

void WritePng(const PngPicture& picture, const ByteSink& sink) {
    std::vector<png_color> palette;
    for (const std::uint32_t colour : picture.palette) {
        palette.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                           static_cast<png_byte>(colour)});
    }
    PngJob job{picture.width,
               picture.height,
               palette.data(),
               static_cast<int>(palette.size()),
               RowOf,
               &picture.row,
               WriteToSink,
               &sink,
               {}};
    if (!EncodePng(job)) {
        throw EditorError(job.error);
    }
}
