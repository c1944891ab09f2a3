#pragma once
// A texture holding a paint canvas layer resampled to the exact pixel size it is drawn, so a software renderer
// blits it one to one. Made whole once, then kept up to date over just what changed in the layer: a stroke
// costs its rectangle, not the whole layer. Move-only; the texture belongs to the renderer it was made with.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/backends/sdl/surface_scaler.h"

namespace backends::sdl {

class SizedLayerCopy {
public:
    SizedLayerCopy() = default;
    ~SizedLayerCopy() { Reset(); }
    SizedLayerCopy(SizedLayerCopy&& o) noexcept { *this = std::move(o); }
    SizedLayerCopy& operator=(SizedLayerCopy&& o) noexcept;
    SizedLayerCopy(const SizedLayerCopy&) = delete;
    SizedLayerCopy& operator=(const SizedLayerCopy&) = delete;

    // Makes the copy of the whole layer at width x height (a new texture when the size changed).
    bool Rebuild(SDL_Renderer* renderer, const PixelSource& layer, int width, int height);
    // Makes again what `changed` (layer pixels) reaches in the copy.
    void Update(const PixelSource& layer, SDL_Rect changed);
    void Reset();

    SDL_Texture* Texture() const { return texture_; }
    bool Is(int width, int height) const { return texture_ && width_ == width && height_ == height; }

private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    int layerWidth_ = 0, layerHeight_ = 0;
    std::optional<PictureResampler> resampler_;
    std::vector<Uint32> scratch_;
};

}  // namespace backends::sdl
