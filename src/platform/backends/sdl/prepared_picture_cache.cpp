/*
 * Decides when a picture drawn at a steady size and tint earns its own resampled texture, and
 * makes, counts and evicts those textures. BeginFrame has to run once per frame before the draws,
 * because streaks, eviction and the frame's allowance are all measured against frame_. Get records
 * the request, then goes through streak, allowance and budget before Make does the costly work.
 * pixels_ must equal the summed area of the live textures: Get adds to it and Drop subtracts.
 */
#include "platform/backends/sdl/prepared_picture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backends/sdl/surface_scaler.h"

namespace backends::sdl {

size_t PreparedKeyHash::operator()(const PreparedKey& k) const {
    // Mixes in the same fields that operator== compares, so equal keys hash alike.
    size_t h = std::hash<std::string>{}(k.file);
    for (std::int64_t v : {std::int64_t{k.source.x}, std::int64_t{k.source.y}, std::int64_t{k.source.w},
                           std::int64_t{k.source.h}, std::int64_t{k.width}, std::int64_t{k.height},
                           std::int64_t{k.tint}})
        h = h * 1000003u ^ std::hash<std::int64_t>{}(v);
    return h;
}

bool PreparedPictureCache::TargetRect(SDL_FPoint bl, SDL_FPoint tl, SDL_FPoint tr, SDL_FPoint br, SDL_Rect& out) {
    constexpr float STRAIGHT = 1e-3f;  // pixels of slant still drawn as a straight copy
    constexpr float FAR = 1e7f;        // beyond this nothing is worth a copy (and ints would overflow)
    const float ex = br.x - bl.x, ey = br.y - bl.y, ux = tl.x - bl.x, uy = tl.y - bl.y;
    // The bottom edge must run right and the left edge upwards (negative y), which rules out
    // turned and mirrored quads. The negated comparisons also reject NaN corners.
    if (!(ex > 0) || !(uy < 0) || !(std::fabs(ey) <= STRAIGHT) || !(std::fabs(ux) <= STRAIGHT)) return false;
    const float w = std::hypot(ex, ey), h = std::hypot(ux, uy);
    // The position comes from the middle of the bl-tr diagonal. With bl (10.6, 50.2) and tr (30.9,
    // 20.1) the quad is 20.3 x 30.1 at (10.6, 20.1), which is cut to {10, 20, 20, 30}.
    const float x = (bl.x + tr.x) / 2 - w / 2, y = (bl.y + tr.y) / 2 - h / 2;
    if (!(std::fabs(x) < FAR && std::fabs(y) < FAR && w < FAR && h < FAR)) return false;
    // The software renderer cuts a float destination to whole pixels this way.
    out = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    return out.w > 0 && out.h > 0;
}

PreparedPictureCache::~PreparedPictureCache() {
    for (auto& [key, entry] : entries_) Drop(entry);
}

size_t PreparedPictureCache::Copies() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& kv) { return kv.second.texture != nullptr; }));
}

// Gives back the texture and its share of pixels_; the map entry stays, so callers erase it
// themselves.
void PreparedPictureCache::Drop(Entry& entry) {
    if (!entry.texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    pixels_ -= static_cast<std::int64_t>(w) * h;
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
}

void PreparedPictureCache::BeginFrame() {
    ++frame_;
    preparedThisFrame_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // A candidate counts frames in a row; a copy lives on a while after its last use.
        const std::uint64_t keep = e.texture ? UNUSED_FRAMES : 1;
        // A candidate last asked for in frame 10 survives the start of frame 11 and goes at 12; a
        // copy goes at 191. Failed entries have no texture and follow the short rule, so they are
        // tried afresh after a gap.
        if (e.lastAsked + keep < frame_) {
            Drop(e);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool PreparedPictureCache::TakeFromFrameAllowance(std::int64_t pixels) {
    // The first copy passes at any size, or one larger than the allowance could never be made.
    // After 600,000 pixels, another 500,000 must wait for the next frame.
    if (preparedThisFrame_ > 0 && preparedThisFrame_ + pixels > PREPARE_PIXELS_PER_FRAME) return false;
    preparedThisFrame_ += pixels;
    return true;
}

bool PreparedPictureCache::MakeRoom(std::int64_t pixels) {
    if (pixels > BUDGET_PIXELS) return false;
    while (pixels_ + pixels > BUDGET_PIXELS) {
        auto oldest = entries_.end();
        // Only copies not asked for in this frame may go, since one handed out earlier in the
        // frame may still be in use by its caller.
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.texture && it->second.lastAsked < frame_ &&
                (oldest == entries_.end() || it->second.lastAsked < oldest->second.lastAsked))
                oldest = it;
        if (oldest == entries_.end()) return false;  // everything is in use this frame
        Drop(oldest->second);
        entries_.erase(oldest);
    }
    return true;
}

SDL_Texture* PreparedPictureCache::Get(const PreparedKey& key, const SourceLoader& load) {
    if (key.width <= 0 || key.height <= 0 || key.source.w <= 0 || key.source.h <= 0) return nullptr;
    Entry& e = entries_[key];
    // Several requests for one key within a frame count once. Asked for in frames 5, 6 and 7, a
    // key reaches a streak of 3 and may be copied in frame 7.
    if (e.lastAsked != frame_) {
        e.streak = e.lastAsked + 1 == frame_ ? e.streak + 1 : 1;
        e.lastAsked = frame_;
    }
    if (e.texture || e.failed) return e.texture;
    const std::int64_t pixels = static_cast<std::int64_t>(key.width) * key.height;
    if (e.streak < STEADY_FRAMES) return nullptr;
    // Tested ahead of MakeRoom so that a copy refused for this frame does not evict others for
    // nothing.
    if (preparedThisFrame_ > 0 && preparedThisFrame_ + pixels > PREPARE_PIXELS_PER_FRAME) return nullptr;
    if (!MakeRoom(pixels) || !TakeFromFrameAllowance(pixels)) return nullptr;
    // MakeRoom erases only copies made before, never this entry, and erasing leaves other references valid.
    e.texture = Make(key, load);
    if (!e.texture) {
        // Remembered so that a broken source is not loaded again on each request.
        e.failed = true;
        return nullptr;
    }
    pixels_ += pixels;
    return e.texture;
}

// Owns the surface the loader returns and frees it on every path past the null check. A null
// result makes Get mark the entry as failed.
SDL_Texture* PreparedPictureCache::Make(const PreparedKey& key, const SourceLoader& load) {
    SDL_Surface* source = load ? load() : nullptr;
    if (!source) return nullptr;
    SDL_Texture* texture = nullptr;
    const SDL_Rect whole{0, 0, source->w, source->h};
    SDL_Rect from{};
    if (SDL_IntersectRect(&key.source, &whole, &from) && SDL_LockSurface(source) == 0) {
        PixelSource pixels = PixelSource::Of(source);
        PictureResampler resampler(from, key.width, key.height);
        std::vector<Uint32> out(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));
        const SDL_Color tint{static_cast<Uint8>(key.tint >> 24), static_cast<Uint8>(key.tint >> 16),
                             static_cast<Uint8>(key.tint >> 8), static_cast<Uint8>(key.tint)};
        const bool opaque =
            pixels && resampler.Run(pixels, tint, {0, 0, key.width, key.height}, out.data(), key.width * 4);
        SDL_UnlockSurface(source);
        if (pixels) {
            texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.width,
                                        key.height);
            if (texture && SDL_UpdateTexture(texture, nullptr, out.data(), key.width * 4) != 0) {
                SDL_DestroyTexture(texture);
                texture = nullptr;
            }
            // The blend mode is fixed here once, from whether the resampler reported an opaque
            // result, so drawing the copy needs no further setup.
            if (texture) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
    }
    SDL_FreeSurface(source);
    return texture;
}

}  // namespace backends::sdl
