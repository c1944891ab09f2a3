/*
 * Rebuild readies a texture and a resampler for one pair of sizes, then has Update fill the whole
 * texture. Later Update calls redo only the texture pixels whose weights reach the changed layer
 * rectangle. A layer of another size makes Update do nothing until Rebuild has run again.
 */
#include "platform/backends/sdl/sized_layer_copy.h"

#include <utility>

namespace backends::sdl {

namespace {
constexpr SDL_Color UNTINTED{255, 255, 255, 255};
}

SizedLayerCopy& SizedLayerCopy::operator=(SizedLayerCopy&& o) noexcept {
    if (this == &o) return *this;
    Reset();
    texture_ = std::exchange(o.texture_, nullptr);
    width_ = o.width_;
    height_ = o.height_;
    layerWidth_ = o.layerWidth_;
    layerHeight_ = o.layerHeight_;
    resampler_ = std::move(o.resampler_);
    scratch_ = std::move(o.scratch_);
    // The moved-from optional still counts as engaged, so Reset empties it and zeroes the sizes;
    // the texture pointer is already null and is not destroyed twice.
    o.Reset();
    return *this;
}

void SizedLayerCopy::Reset() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = layerWidth_ = layerHeight_ = 0;
    resampler_.reset();
}

bool SizedLayerCopy::Rebuild(SDL_Renderer* renderer, const PixelSource& layer, int width, int height) {
    if (!layer || width <= 0 || height <= 0) {
        Reset();
        return false;
    }
    if (!Is(width, height)) {
        Reset();
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        width_ = width;
        height_ = height;
    }
    // A new texture size has already dropped the resampler through Reset, so only a changed layer
    // size needs its own test here.
    if (!resampler_ || layerWidth_ != layer.width || layerHeight_ != layer.height) {
        resampler_.emplace(SDL_Rect{0, 0, layer.width, layer.height}, width, height);
        layerWidth_ = layer.width;
        layerHeight_ = layer.height;
    }
    Update(layer, {0, 0, layer.width, layer.height});
    return true;
}

void SizedLayerCopy::Update(const PixelSource& layer, SDL_Rect changed) {
    if (!texture_ || !resampler_ || layer.width != layerWidth_ || layer.height != layerHeight_) return;
    const SDL_Rect part = resampler_->Touched(changed);
    if (part.w <= 0 || part.h <= 0) return;
    scratch_.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
    resampler_->Run(layer, UNTINTED, part, scratch_.data(), part.w * 4);
    SDL_UpdateTexture(texture_, &part, scratch_.data(), part.w * 4);
}

}  // namespace backends::sdl
