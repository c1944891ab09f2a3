#pragma once
// Copies of pictures made at the exact pixel size they are drawn, with their tint already applied, so a
// software renderer blits them one to one instead of scaling and modulating every pixel every frame.
// A copy is made only once the same size and tint have been asked for STEADY_FRAMES frames in a row (a
// picture growing in an animation is drawn the usual way meanwhile), at most PREPARE_PIXELS_PER_FRAME pixels
// a frame (a scene's pictures settle over a few frames, not in one long one). Copies unused for
// UNUSED_FRAMES frames are dropped, and all of them together stay under BUDGET_PIXELS, least recently used out.
// Copies whose every pixel is opaque are drawn without blending.
// Main thread only; textures belong to the renderer given at construction.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace backends::sdl {

struct PreparedKey {
    std::string file;
    SDL_Rect source{};  // in the picture's own pixels, top-left origin
    int width = 0, height = 0;
    Uint32 tint = 0xffffffff;  // RGBA, red in the top byte
    bool operator==(const PreparedKey& o) const {
        return file == o.file && source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
               source.h == o.source.h && width == o.width && height == o.height && tint == o.tint;
    }
};

struct PreparedKeyHash {
    size_t operator()(const PreparedKey& k) const;
};

class PreparedPictureCache {
public:
    static constexpr int STEADY_FRAMES = 3;
    static constexpr int UNUSED_FRAMES = 180;
    static constexpr std::int64_t BUDGET_PIXELS = 12'000'000;
    static constexpr std::int64_t PREPARE_PIXELS_PER_FRAME = 1'000'000;

    // Gives the whole picture as a 32-bit surface with alpha that the cache then frees, or nullptr.
    using SourceLoader = std::function<SDL_Surface*()>;

    explicit PreparedPictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PreparedPictureCache();
    PreparedPictureCache(const PreparedPictureCache&) = delete;
    PreparedPictureCache& operator=(const PreparedPictureCache&) = delete;

    // The target pixels a software renderer fills for a quad with corners bottom-left, top-left, top-right,
    // bottom-right (target pixels, y down) drawn as one unrotated, unmirrored copy; false for any other quad.
    static bool TargetRect(SDL_FPoint bl, SDL_FPoint tl, SDL_FPoint tr, SDL_FPoint br, SDL_Rect& out);

    // Starts a frame: forgets what was not asked for lately.
    void BeginFrame();
    // The copy for `key` when it is ready (drawn at exactly key.width x key.height, no modulation), else
    // nullptr and the caller draws the picture as before.
    SDL_Texture* Get(const PreparedKey& key, const SourceLoader& load);

    // Whether a copy of this many pixels may still be made this frame (the first always may); counts it if so.
    // Others who make copies at a drawn size share the frame's allowance through this.
    bool TakeFromFrameAllowance(std::int64_t pixels);

    std::uint64_t Frame() const { return frame_; }
    size_t Copies() const;
    std::int64_t Pixels() const { return pixels_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastAsked = 0;
        int streak = 0;
        bool failed = false;  // the source could not be read or the texture made: drawn the usual way
    };
    SDL_Texture* Make(const PreparedKey& key, const SourceLoader& load);
    void Drop(Entry& entry);
    bool MakeRoom(std::int64_t pixels);

    SDL_Renderer* renderer_;
    std::unordered_map<PreparedKey, Entry, PreparedKeyHash> entries_;
    std::uint64_t frame_ = 1;
    std::int64_t pixels_ = 0;           // in all copies
    std::int64_t preparedThisFrame_ = 0;
};

}  // namespace backends::sdl
