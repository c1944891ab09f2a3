/*
 * Turns PNG data into straight RGBA8 pixels through libpng's simplified read API. LoadPngPixels
 * finds the picture's file, reads it whole and hands the bytes to DecodePng, which reads the
 * header, checks the size and only then decodes. DecodePng traces each of its failures under the
 * given name.
 */
#include "platform/paint/png_pixels.h"

#include <png.h>

#include <fstream>
#include <iterator>

#include "platform/engine/resources.h"
#include "platform/engine/trace.h"

namespace paint {

std::optional<PngPixels> DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    auto fail = [&what](const std::string& why) -> std::optional<PngPixels> {
        engine::Trace::Error("png pixels: " + what + ": " + why);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("no data");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return fail(image.message[0] ? image.message : "not a PNG");
    // Only the header has been read here, so the limit holds before any pixel memory is reserved:
    // 4096 x 4096 at 4 bytes is 64 MiB at most.
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
        const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
        png_image_free(&image);
        return fail("size " + size + " is out of range");
    }
    image.format = PNG_FORMAT_RGBA;
    PngPixels out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE depends on the format set above; a 3 x 2 picture takes 24 bytes, matching the
    // unpadded rows that stride 0 asks for below.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        const std::string why = image.message[0] ? image.message : "does not decode";
        png_image_free(&image);
        return fail(why);
    }
    return out;
}

std::optional<PngPixels> LoadPngPixels(std::string_view path) {
    // The resource look-up refuses unsafe paths and reports missing files.
    const std::shared_ptr<engine::Picture> picture = engine::Resources::LoadPicture(path);
    if (!picture || picture->file.empty()) return std::nullopt;
    // A file that cannot be opened yields no bytes, which DecodePng reports as "no data".
    std::ifstream in(picture->file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, std::string(path));
}

}  // namespace paint
