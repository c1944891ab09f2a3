#pragma once
// Decoded pixels of a PNG picture, for the painting canvas's outline (the engine's pictures carry only their
// size; the canvas needs every pixel). Straight RGBA8 rows, top row first, as PaintCanvas::SetOutlinePicture
// takes them.
//
// A missing, unsafe, broken or oversized picture gives nothing and one Trace::Error naming it. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paint {

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Larger pictures are refused: a worksheet page is far smaller, and a forged header must not ask for gigabytes.
constexpr int kMaxPngSide = 4096;

// PNG file bytes to pixels; `what` names the picture in the error report.
std::optional<PngPixels> DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& what);

// The packaged picture "<path>.png", found as engine::Resources finds pictures (relative path, no "..").
std::optional<PngPixels> LoadPngPixels(std::string_view path);

}  // namespace paint
