#pragma once
// Textures of picture files for one SDL_Renderer, loaded with SDL2_image on first use and kept for the
// renderer's life (pictures are few). Each picture also gets halved copies (down to MIN_LEVEL_SIZE), and a draw
// takes the smallest copy still at least as large as it is drawn, so shrunken pictures stay smooth.
// A file that is missing or broken is reported once with Trace::Error and then drawn as nothing.
// On a software renderer it also keeps copies made at the exact size and tint they are drawn
// (prepared_picture_cache.h); other renderers scale and tint for free.
// Main thread only; textures belong to the renderer given at construction.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/prepared_picture_cache.h"

namespace backends::sdl {

struct TextureView {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw
    int width = 0, height = 0;       // of this copy
    int fullWidth = 0, fullHeight = 0;  // of the picture
    bool opaque = false;                // every pixel's alpha is 255: drawn unfaded it needs no blending
    explicit operator bool() const { return texture != nullptr; }
    // Scale from picture pixels to this copy's pixels.
    float ScaleX() const { return fullWidth ? static_cast<float>(width) / static_cast<float>(fullWidth) : 1.0f; }
    float ScaleY() const { return fullHeight ? static_cast<float>(height) / static_cast<float>(fullHeight) : 1.0f; }
};

class TextureCache {
public:
    static constexpr int MIN_LEVEL_SIZE = 16;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture file drawn about drawWidth x drawHeight target pixels (0: the full-size copy). `what` names
    // the picture in a report.
    TextureView Get(const std::string& file, const std::string& what, float drawWidth = 0, float drawHeight = 0);
    // Like Get, but a missing file is not reported (the renderer's own optional looks).
    TextureView GetOptional(const std::string& file, float drawWidth = 0, float drawHeight = 0);
    // Whether a file is known to be bad (reported already).
    bool Failed(const std::string& file) const;
    size_t Size() const { return entries_.size(); }

    // A copy of the picture's `source` rectangle (its own pixels, top-left origin) made width x height with the
    // tint applied, to draw one to one without modulation; nullptr while there is none (the caller draws as
    // before). Only for a file already got, and only on a software renderer.
    SDL_Texture* Prepared(const std::string& file, SDL_Rect source, int width, int height, SDL_Color tint);
    bool Preparing() const { return prepared_ != nullptr; }
    // Once a frame, before drawing.
    void BeginFrame() {
        if (prepared_) prepared_->BeginFrame();
    }
    const PreparedPictureCache* PreparedCopies() const { return prepared_.get(); }
    // Whether a copy at a drawn size of this many pixels may be made this frame (see PreparedPictureCache).
    bool MayPrepare(std::int64_t pixels) { return prepared_ && prepared_->TakeFromFrameAllowance(pixels); }

private:
    struct Level {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Entry {
        std::vector<Level> levels;  // [0] full size
        bool failed = false;
        bool opaque = false;  // every pixel's alpha is 255
    };
    Entry& Load(const std::string& file, const std::string& what, bool report);
    TextureView Pick(const Entry& entry, float drawWidth, float drawHeight) const;

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::unique_ptr<PreparedPictureCache> prepared_;  // software renderers only
};

}  // namespace backends::sdl
