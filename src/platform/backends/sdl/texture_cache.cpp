/*
 * Loads each picture file once into a chain of halved textures and hands out the smallest that
 * still covers the drawn size. Get and GetOptional both go through Load, which fills the file's
 * entry, and then Pick, which reads it. Failures stay in the same map as loaded pictures. Under
 * SDL's software renderer, Prepared can also supply a copy made for one source rectangle, size and
 * tint, but it needs an entry that an earlier Get or GetOptional has loaded.
 */
#include "platform/backends/sdl/texture_cache.h"

#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "platform/backends/sdl/surface_scaler.h"
#include "platform/engine/trace.h"

namespace backends::sdl {

namespace {

SDL_Surface* LoadArgb(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SurfaceScaler::AsArgb(loaded);
    // AsArgb may hand back the same surface, so the original is freed only when it differs. That
    // also covers a failed conversion; the caller owns the result.
    if (argb != loaded) SDL_FreeSurface(loaded);
    return argb;
}

bool Opaque(SDL_Surface* argb) {
    // A surface that cannot be locked counts as not opaque, the answer that keeps blending on.
    if (SDL_LockSurface(argb) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        // Rows are stepped by pitch, as they may be padded beyond the width. Alpha is the top byte
        // of each ARGB8888 value.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    return opaque;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0)
        prepared_ = std::make_unique<PreparedPictureCache>(renderer);
}

// Returning nullptr means no special copy applies, and the caller draws from the ordinary
// textures.
SDL_Texture* TextureCache::Prepared(const std::string& file, SDL_Rect source, int width, int height,
                                    SDL_Color tint) {
    if (!prepared_) return nullptr;
    auto it = entries_.find(file);
    if (it == entries_.end() || it->second.failed || it->second.levels.empty()) return nullptr;
    const Level& full = it->second.levels[0];
    const SDL_Rect whole{0, 0, full.width, full.height};
    SDL_Rect clipped{};
    if (!SDL_IntersectRect(&source, &whole, &clipped)) return nullptr;
    // Drawn untinted at the size of a copy the picture has: the renderer copies it one to one already.
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (untinted && SDL_RectEquals(&clipped, &whole))
        for (const Level& l : it->second.levels)
            if (l.width == width && l.height == height) return nullptr;
    // The tint is packed as R, G, B, A from the top byte down: 255, 128, 0, 255 becomes
    // 0xff8000ff.
    PreparedKey key{file, clipped, width, height,
                    (Uint32{tint.r} << 24) | (Uint32{tint.g} << 16) | (Uint32{tint.b} << 8) | tint.a};
    // The copy is made from the file's full pixels, read again only then (the renderer keeps textures only).
    return prepared_->Get(key, [&file] { return LoadArgb(file); });
}

// Must run while the renderer still exists, since destroying a renderer in SDL also frees its
// textures.
TextureCache::~TextureCache() {
    prepared_.reset();
    for (auto& [file, entry] : entries_)
        for (Level& l : entry.levels) SDL_DestroyTexture(l.texture);
}

bool TextureCache::Failed(const std::string& file) const {
    auto it = entries_.find(file);
    return it != entries_.end() && it->second.failed;
}

TextureCache::Entry& TextureCache::Load(const std::string& file, const std::string& what, bool report) {
    auto [it, inserted] = entries_.try_emplace(file);
    Entry& entry = it->second;
    // Whatever the first call stored is final, loaded or failed, so a file is read and reported at
    // most once.
    if (!inserted) return entry;
    auto fail = [&](const std::string& why) -> Entry& {
        entry.failed = true;
        if (report) engine::Trace::Error("picture \"" + what + "\": " + why + "; it is not drawn");
        return entry;
    };
    if (file.empty()) return fail("it has no file");
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the path cannot be examined.
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no file \"" + file + "\"");
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return fail("cannot read \"" + file + "\" (" + IMG_GetError() + ")");
    SDL_Surface* level = SurfaceScaler::AsArgb(loaded);
    if (level != loaded) SDL_FreeSurface(loaded);
    if (!level) return fail("cannot convert \"" + file + "\"");
    // Tested once on the full picture; Pick returns this answer with every level.
    entry.opaque = Opaque(level);
    while (level) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, level);
        if (!t) break;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        entry.levels.push_back({t, level->w, level->h});
        SDL_Surface* next = nullptr;
        // Each copy is made from the one before, which is freed only afterwards. A 200x100 picture
        // goes to 100x50, then 50x25, as long as both sides reach MIN_LEVEL_SIZE. A failed resize
        // just ends the chain.
        if (level->w / 2 >= MIN_LEVEL_SIZE && level->h / 2 >= MIN_LEVEL_SIZE)
            next = SurfaceScaler::Resize(level, level->w / 2, level->h / 2);
        SDL_FreeSurface(level);
        level = next;
    }
    if (entry.levels.empty()) return fail(std::string("cannot make a texture (") + SDL_GetError() + ")");
    return entry;
}

// Levels run from largest to smallest, so the search stops at the first that is too small. With
// 400x200, 200x100 and 100x50, drawing at 150x60 picks 200x100.
TextureView TextureCache::Pick(const Entry& entry, float drawWidth, float drawHeight) const {
    if (entry.failed || entry.levels.empty()) return {};
    size_t pick = 0;
    for (size_t i = 1; i < entry.levels.size(); ++i) {
        const Level& l = entry.levels[i];
        // A copy is good while it still has a pixel for every pixel drawn.
        if (static_cast<float>(l.width) >= drawWidth && static_cast<float>(l.height) >= drawHeight)
            pick = i;
        else
            break;
    }
    // Without a draw size every level would pass the test and the smallest would win, so the full
    // picture is chosen instead.
    if (drawWidth <= 0 && drawHeight <= 0) pick = 0;
    const Level& l = entry.levels[pick];
    return {l.texture, l.width, l.height, entry.levels[0].width, entry.levels[0].height, entry.opaque};
}

TextureView TextureCache::Get(const std::string& file, const std::string& what, float drawWidth, float drawHeight) {
    return Pick(Load(file, what, true), drawWidth, drawHeight);
}

TextureView TextureCache::GetOptional(const std::string& file, float drawWidth, float drawHeight) {
    return Pick(Load(file, file, false), drawWidth, drawHeight);
}

}  // namespace backends::sdl
