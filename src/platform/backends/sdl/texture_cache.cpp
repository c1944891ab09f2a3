/*
 * Loads picture files into textures on first request and keeps each with a chain of halved copies.
 * Get and GetOptional both go through Load, which fills the entry once, and then Pick, which
 * chooses the copy that suits the drawn size; they differ in whether a failure is reported. A
 * failed load is remembered in its entry and yields an empty view.
 */
#include "platform/backends/sdl/texture_cache.h"

#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "platform/backends/sdl/surface_scaler.h"
#include "platform/engine/trace.h"

namespace backends::sdl {

TextureCache::~TextureCache() {
    for (auto& [file, entry] : entries_)
        for (Level& l : entry.levels) SDL_DestroyTexture(l.texture);
}

// False also for a file that has not been requested yet.
bool TextureCache::Failed(const std::string& file) const {
    auto it = entries_.find(file);
    return it != entries_.end() && it->second.failed;
}

TextureCache::Entry& TextureCache::Load(const std::string& file, const std::string& what, bool report) {
    auto [it, inserted] = entries_.try_emplace(file);
    Entry& entry = it->second;
    // An existing entry is returned as it is, failed or not, so the first request for a file
    // decides whether its failure is reported.
    if (!inserted) return entry;
    auto fail = [&](const std::string& why) -> Entry& {
        entry.failed = true;
        if (report) engine::Trace::Error("picture \"" + what + "\": " + why + "; it is not drawn");
        return entry;
    };
    if (file.empty()) return fail("it has no file");
    std::error_code ec;
    // Passing the error code keeps a file system error from throwing; it then counts as a missing
    // file.
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no file \"" + file + "\"");
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return fail("cannot read \"" + file + "\" (" + IMG_GetError() + ")");
    SDL_Surface* level = SurfaceScaler::AsArgb(loaded);
    if (level != loaded) SDL_FreeSurface(loaded);
    if (!level) return fail("cannot convert \"" + file + "\"");
    while (level) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, level);
        if (!t) break;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        entry.levels.push_back({t, level->w, level->h});
        SDL_Surface* next = nullptr;
        // Each copy is made from the one before it, as in 400x300, 200x150, 100x75, until either
        // side would fall below the minimum.
        if (level->w / 2 >= MIN_LEVEL_SIZE && level->h / 2 >= MIN_LEVEL_SIZE)
            next = SurfaceScaler::Resize(level, level->w / 2, level->h / 2);
        SDL_FreeSurface(level);
        level = next;
    }
    // Only a missing first level is a failure; if a smaller copy cannot be made, the larger ones
    // still serve.
    if (entry.levels.empty()) return fail(std::string("cannot make a texture (") + SDL_GetError() + ")");
    return entry;
}

// Levels run from large to small, so the search stops at the first that is too small. With
// 400x300, 200x150 and 100x75, drawing at 150x100 picks 200x150.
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
    // With no positive drawn size, every level would pass the test and the smallest would win, so
    // the full picture is used instead.
    if (drawWidth <= 0 && drawHeight <= 0) pick = 0;
    const Level& l = entry.levels[pick];
    return {l.texture, l.width, l.height, entry.levels[0].width, entry.levels[0].height};
}

TextureView TextureCache::Get(const std::string& file, const std::string& what, float drawWidth, float drawHeight) {
    return Pick(Load(file, what, true), drawWidth, drawHeight);
}

TextureView TextureCache::GetOptional(const std::string& file, float drawWidth, float drawHeight) {
    return Pick(Load(file, file, false), drawWidth, drawHeight);
}

}  // namespace backends::sdl
