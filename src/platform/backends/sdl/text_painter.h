#pragma once
// Lays out and renders Text for one SDL_Renderer with SDL2_ttf: word wrap to the box width, line alignment,
// best fit, and emoji (Noto Color Emoji, opened at its native 109 px strike and scaled to the line) mixed into
// the text's own font wherever that font lacks a glyph. A laid-out block is cached as a texture by everything
// that shapes it (text, font, pixel size, box, alignment, colour), and dropped once unused for EVICT_FRAMES
// frames, so steady text costs one texture copy a frame.
// A font that is not installed is reported once (Trace::Error) and another face is used; with no font at all
// text is not drawn. Main thread only.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/text.h"

namespace backends::sdl {

struct TextRequest {
    std::string_view text;  // both views must outlive the call
    std::string_view family = engine::Text::DEFAULT_FONT;
    int fontSize = 14;          // in the text's own units (reference pixels under a canvas)
    bool bestFit = false;
    int minFontSize = 10;
    float pixelsPerUnit = 1;    // target pixels per unit of the text's rectangle
    float boxWidth = 0;         // target pixels
    float boxHeight = 0;
    engine::TextAlignment alignment = engine::TextAlignment::UpperLeft;
    SDL_Color color{255, 255, 255, 255};  // alpha is applied when drawing, not here
};

struct TextBlock {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // target pixels
    int pixelSize = 0;          // the font size used, after best fit
};

class TextPainter {
public:
    static constexpr int EMOJI_STRIKE = 109;
    static constexpr int EVICT_FRAMES = 120;
    static constexpr int MAX_PIXEL_SIZE = 1024;

    explicit TextPainter(SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The laid-out block, or nullptr when there is nothing to draw. Valid until the next EndFrame().
    const TextBlock* Layout(const TextRequest& request);
    void EndFrame();
    size_t CachedBlocks() const { return blocks_.size(); }

private:
    struct Run {
        std::string text;
        bool emoji = false;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    struct Fonts {
        TTF_Font* text = nullptr;
        TTF_Font* emoji = nullptr;
        float emojiScale = 1;
        int lineSkip = 0;
        int ascent = 0;
    };
    struct Cached {
        TextBlock block;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Font(const std::string& file, int pixels);
    std::string FileFor(std::string_view family);
    bool FontsFor(const std::string& file, int pixels, bool withEmoji, Fonts& out);
    std::vector<Run> SplitRuns(std::string_view text, TTF_Font* font, TTF_Font* emoji) const;
    int Measure(const std::vector<Run>& runs, const Fonts& fonts) const;
    std::vector<Line> Wrap(std::string_view text, const Fonts& fonts, float boxWidth) const;
    SDL_Surface* Render(const std::vector<Line>& lines, const Fonts& fonts, engine::TextAlignment alignment,
                        SDL_Color color) const;

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    std::unordered_map<std::string, TTF_Font*> fonts_;  // "file#pixels"; nullptr when it failed
    std::unordered_map<std::string, std::string> files_;  // family -> file ("" when none)
    std::unordered_map<std::string, Cached> blocks_;
    std::string key_;  // reused for look-ups, so a cached block costs no allocation
    uint64_t frame_ = 0;
    bool reportedNoFont_ = false;
};

}  // namespace backends::sdl
