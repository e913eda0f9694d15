/*
 * Converts between a Picture and PNG data through libpng's simplified png_image interface. The
 * pixel vector is handed to the library directly as packed RGB rows, with a row stride of 0
 * meaning no gap between rows.
 */
#include "render/png.h"

#include <png.h>

namespace render {

// Padding in Rgb would shift every colour after the first pixel.
static_assert(sizeof(Rgb) == 3, "a picture's pixels are packed r, g, b bytes");

namespace {

std::string failure(png_image& image, const std::string& path, const char* what) {
    // The library's own message wins; `what` serves only when it left none.
    std::string error = path + ": " + (image.message[0] ? image.message : what);
    png_image_free(&image);
    return error;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> bytes;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, p.pixels.data(), 0, nullptr)) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, p.pixels.data(), 0, nullptr))
            bytes.clear();
        bytes.resize(size);
    }
    png_image_free(&image);
    return bytes;
}

std::string readPng(const std::string& path, Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        image.format = PNG_FORMAT_RGB;
        p.width = static_cast<int>(image.width);
        p.height = static_cast<int>(image.height);
        p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
        // A successful finish has already released the image's read state, so only the path
        // through failure frees it.
        if (png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr)) return {};
    }
    return failure(image, path, "cannot read");
}

}  // namespace render
