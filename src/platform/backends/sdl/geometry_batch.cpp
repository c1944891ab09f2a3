/*
 * Gathers vertices and indices into a run that shares one texture, then draws it through the span
 * rasterizer or SDL. A caller picks the texture with Use, passes the indices returned by AddVertex
 * to AddTriangle, and ends with Flush. Those indices hold only until the next flush, which may
 * also come from Use.
 */
#include "platform/backends/sdl/geometry_batch.h"

#include <cmath>

#include "platform/backends/sdl/pixel_rounding.h"
#include "platform/backends/sdl/span_rasterizer.h"

namespace backends::sdl {

SDL_Color ToSdlColor(engine::Color color) {
    // Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void GeometryBatch::Use(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Surface* pixels) {
    // Must run before the members change, since Flush draws with the old texture and pixels.
    if ((texture != texture_ || pixels != pixels_) && !indices_.empty()) Flush(renderer);
    texture_ = texture;
    pixels_ = texture ? pixels : nullptr;
}

int GeometryBatch::AddVertex(engine::Vector2 position, SDL_Color color, engine::Vector2 texCoord) {
    if (snap_) position = {RoundHalfAway(position.x), RoundHalfAway(position.y)};
    vertices_.push_back({{position.x, position.y}, color, {texCoord.x, texCoord.y}});
    return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void GeometryBatch::Flush(SDL_Renderer* renderer) {
    // A textured run whose pixels cannot be sampled goes to SDL even when a direct surface is set.
    const bool ours = SpanRasterizer::CanDrawInto(direct_) && (!texture_ || SpanRasterizer::CanSample(pixels_));
    if (!indices_.empty() && ours) {
        SDL_RenderFlush(renderer);  // what SDL has queued lands first, so the order of drawing stands
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer);
        if (clipped) SDL_RenderGetClipRect(renderer, &clip);
        const int vertexCount = static_cast<int>(vertices_.size()), indexCount = static_cast<int>(indices_.size());
        if (texture_)
            SpanRasterizer::FillTextured(direct_, clipped ? &clip : nullptr, vertices_.data(), vertexCount,
                                         indices_.data(), indexCount, pixels_);
        else
            SpanRasterizer::Fill(direct_, clipped ? &clip : nullptr, vertices_.data(), vertexCount, indices_.data(),
                                 indexCount);
        trianglesDrawn_ += indexCount / 3;
    } else if (!indices_.empty()) {
        SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        trianglesDrawn_ += static_cast<int>(indices_.size() / 3);
    }
    // Emptied whichever way the run was drawn, so numbering restarts at 0.
    vertices_.clear();
    indices_.clear();
}

}  // namespace backends::sdl
