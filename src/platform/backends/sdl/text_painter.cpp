/*
 * Turns a text request into a cached SDL texture. Layout builds a key from what shapes the picture
 * and, on a miss, resolves the family to a file, opens the fonts, wraps the text into lines of
 * text and emoji runs, renders them to one surface and uploads it. Files, fonts and blocks live in
 * separate maps, and failures are stored there too, so they are not retried on each call. EndFrame
 * must run once a frame: it advances the counter that ages the blocks.
 */
#include "platform/backends/sdl/text_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/font_locator.h"
#include "platform/backends/sdl/surface_scaler.h"
#include "platform/engine/trace.h"

namespace backends::sdl {
namespace {

// Decodes one UTF-8 sequence at text[i], advancing i; bad bytes read as U+FFFD one byte at a time.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // The last byte needed is text[i + extra], so a sequence cut off by the end of the text is
    // refused before anything past it is read.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh and a
        // valid character there is not lost.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Code points that modify or connect a preceding emoji: joiner, variation selector, keycap, skin
// tones and tags. They must stay in its run, or the font could not shape the sequence as one
// picture.
bool JoinsEmoji(char32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

// A coarse range test that costs no font look-up. A match is only a candidate; SplitRuns settles
// it by asking both fonts for the glyph.
bool MaybeEmoji(char32_t cp) {
    return cp >= 0x1F000 || (cp >= 0x2300 && cp <= 0x23FF) || (cp >= 0x2600 && cp <= 0x27BF) ||
           (cp >= 0x2B00 && cp <= 0x2BFF);
}

bool MayHoldEmoji(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (MaybeEmoji(NextCodePoint(text, i))) return true;
    return false;
}

// Relies on the enum running left, centre, right within each row, so value 4 gives column 1. The
// vertical part is dropped, as a block is only as tall as its lines.
int AlignColumn(engine::TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) engine::Trace::Error(std::string("text cannot be drawn: ") + TTF_GetError());
}

// The renderer must still exist here, because its textures are destroyed. Fonts are closed before
// TTF_Quit, which shuts down the library they depend on.
TextPainter::~TextPainter() {
    for (auto& [key, cached] : blocks_) SDL_DestroyTexture(cached.block.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

std::string TextPainter::FileFor(std::string_view family) {
    auto it = files_.find(std::string(family));
    if (it != files_.end()) return it->second;
    std::string file = FontLocator::Find(std::string(family));
    if (file.empty()) {
        file = FontLocator::Fallback();
        if (!file.empty())
            engine::Trace::Error("font \"" + std::string(family) + "\" is not installed; text uses " + file);
    }
    // Stores the fallback, or an empty name, under the requested family, so the search and its
    // error message happen once per family.
    files_.emplace(std::string(family), file);
    return file;
}

TTF_Font* TextPainter::Font(const std::string& file, int pixels) {
    std::string key = file + "#" + std::to_string(pixels);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) engine::Trace::Error("font \"" + file + "\" cannot be opened: " + TTF_GetError());
    // A failed open is stored as nullptr as well, which keeps a broken file from being opened and
    // reported again. Open fonts stay until the destructor, so callers never close them.
    fonts_.emplace(key, font);
    return font;
}

bool TextPainter::FontsFor(const std::string& file, int pixels, bool withEmoji, Fonts& out) {
    out.text = Font(file, pixels);
    if (!out.text) return false;
    // The colour emoji font holds some 10 MB of pictures in memory once open: only for text that may need it.
    std::string emojiFile = withEmoji ? FileFor(FontLocator::EMOJI_FAMILY) : std::string();
    // No second font is used when the emoji family resolves to the text's own file, since it would
    // offer no further glyphs.
    out.emoji = emojiFile.empty() || emojiFile == file ? nullptr : Font(emojiFile, EMOJI_STRIKE);
    out.lineSkip = TTF_FontLineSkip(out.text);
    out.ascent = TTF_FontAscent(out.text);
    if (out.emoji) {
        int emojiAscent = std::max(1, TTF_FontAscent(out.emoji));
        // Scales emoji so that their ascent matches the text's: ascents of 20 and 100 give 0.2.
        // The max above keeps the divisor from being zero.
        out.emojiScale = static_cast<float>(out.ascent) / static_cast<float>(emojiAscent);
    }
    return true;
}

// Cuts text into the longest stretches drawn with one font. The text's own font wins wherever it
// has the glyph; with a null emoji font everything becomes one text run.
std::vector<TextPainter::Run> TextPainter::SplitRuns(std::string_view text, TTF_Font* font, TTF_Font* emoji) const {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < text.size()) {
        size_t begin = i;
        char32_t cp = NextCodePoint(text, i);
        bool isEmoji = emoji && MaybeEmoji(cp) && !TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(emoji, cp);
        bool joins = !runs.empty() && runs.back().emoji && JoinsEmoji(cp);
        // A joiner follows the emoji before it even where the text font has a glyph for it. After
        // ordinary text it gets no such treatment.
        if (joins) isEmoji = true;
        if (runs.empty() || runs.back().emoji != isEmoji) runs.push_back({std::string(), isEmoji});
        runs.back().text.append(text.substr(begin, i - begin));
    }
    return runs;
}

int TextPainter::Measure(const std::vector<Run>& runs, const Fonts& fonts) const {
    int total = 0;
    for (const Run& r : runs) {
        int w = 0, h = 0;
        if (r.emoji) {
            TTF_SizeUTF8(fonts.emoji, r.text.c_str(), &w, &h);
            // Rounds per run, as Render does for the scaled picture. Changing one alone would make
            // centred and right-aligned lines drift from their measured width.
            w = static_cast<int>(std::lround(static_cast<float>(w) * fonts.emojiScale));
        } else {
            TTF_SizeUTF8(fonts.text, r.text.c_str(), &w, &h);
        }
        total += w;
    }
    return total;
}

// Breaks greedily at spaces, measuring the whole candidate line each time. A word wider than the
// box is not split but gets a line of its own, and a boxWidth of 0 or less turns wrapping off.
std::vector<TextPainter::Line> TextPainter::Wrap(std::string_view text, const Fonts& fonts, float boxWidth) const {
    std::vector<Line> lines;
    size_t start = 0;
    // The <= lets a trailing newline yield a last empty line: "a\n" gives two lines. The same test
    // on w below makes an empty paragraph push one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        std::string current;
        auto push = [&](const std::string& s) {
            Line line;
            line.runs = SplitRuns(s, fonts.text, fonts.emoji);
            line.width = Measure(line.runs, fonts);
            lines.push_back(std::move(line));
        };
        size_t w = 0;
        bool any = false;
        while (w <= paragraph.size()) {
            size_t space = paragraph.find(' ', w);
            if (space == std::string_view::npos) space = paragraph.size();
            std::string_view word = paragraph.substr(w, space - w);
            // Repeated spaces survive, because the empty word between two of them still adds its
            // separator.
            std::string candidate = any ? current + " " + std::string(word) : std::string(word);
            if (any && boxWidth > 0 &&
                static_cast<float>(Measure(SplitRuns(candidate, fonts.text, fonts.emoji), fonts)) > boxWidth) {
                push(current);
                current = std::string(word);
            } else {
                current = std::move(candidate);
            }
            any = true;
            w = space + 1;
        }
        push(current);
        start = end + 1;
    }
    return lines;
}

SDL_Surface* TextPainter::Render(const std::vector<Line>& lines, const Fonts& fonts, engine::TextAlignment alignment,
                                 SDL_Color color) const {
    int width = 1;
    for (const Line& l : lines) width = std::max(width, l.width);
    int height = std::max(1, fonts.lineSkip * static_cast<int>(lines.size()));
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // Transparent pixels carry the text's colour, so linear filtering at glyph edges does not mix
    // in black.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, color.r, color.g, color.b, 0));
    SDL_Color ink{color.r, color.g, color.b, 255};
    int column = AlignColumn(alignment);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Lines align within the widest line, not the box: in a block 100 wide, a line of 40
        // starts at 30 when centred and at 60 when right-aligned.
        int x = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
        int y = static_cast<int>(i) * fonts.lineSkip;
        for (const Run& run : line.runs) {
            if (run.text.empty()) continue;
            SDL_Surface* piece = run.emoji ? TTF_RenderUTF8_Blended(fonts.emoji, run.text.c_str(), SDL_Color{255, 255, 255, 255})
                                           : TTF_RenderUTF8_Blended(fonts.text, run.text.c_str(), ink);
            if (!piece) continue;
            int dy = 0;
            if (run.emoji) {
                int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(piece->w) * fonts.emojiScale)));
                int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(piece->h) * fonts.emojiScale)));
                SDL_Surface* scaled = SurfaceScaler::Resize(piece, w, h);
                // Puts the emoji's baseline on the text's. With ascents of 20 and 100 and a scale
                // of 0.2 the shift is 0.
                dy = fonts.ascent - static_cast<int>(std::lround(static_cast<float>(TTF_FontAscent(fonts.emoji)) * fonts.emojiScale));
                SDL_FreeSurface(piece);
                piece = scaled;
                if (!piece) continue;
            }
            // Copy, not blend: blending onto a transparent block would darken the glyphs' soft edges.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, y + dy, piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, block, &at);
            x += piece->w;
            SDL_FreeSurface(piece);
        }
    }
    return block;
}

const TextBlock* TextPainter::Layout(const TextRequest& r) {
    // The negated comparison also turns away NaN, and the finite test infinity, before the value
    // reaches lround.
    if (!ttfReady_ || r.text.empty() || !(r.pixelsPerUnit > 0) || !std::isfinite(r.pixelsPerUnit)) return nullptr;
    key_.clear();
    key_.append(r.family).push_back('\x1f');
    // Values that do not affect the result are fixed, so they cause no extra blocks: the minimum
    // size and box height count only under best fit. Colour alpha is left out, so fading text
    // keeps one texture. The text goes last and needs no terminator.
    for (int v : {r.fontSize, r.bestFit ? r.minFontSize : -1, static_cast<int>(std::lround(r.pixelsPerUnit * 1000)),
                  static_cast<int>(std::lround(r.boxWidth)), r.bestFit ? static_cast<int>(std::lround(r.boxHeight)) : 0,
                  static_cast<int>(r.alignment), (r.color.r << 16) | (r.color.g << 8) | r.color.b}) {
        char buf[16];
        int n = SDL_snprintf(buf, sizeof buf, "%x,", static_cast<unsigned>(v));
        key_.append(buf, static_cast<size_t>(n));
    }
    key_.append(r.text);
    if (auto it = blocks_.find(key_); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return it->second.block.texture ? &it->second.block : nullptr;
    }

    // The entry exists before the work starts, so each early return below leaves a null texture
    // that later calls find. A failed layout is thus tried again only after the entry has been
    // evicted.
    Cached& cached = blocks_[key_];
    cached.lastUsed = frame_;
    std::string file = FileFor(r.family);
    if (file.empty()) {
        if (!reportedNoFont_) engine::Trace::Error("no font is installed; text is not drawn");
        reportedNoFont_ = true;
        return nullptr;
    }
    auto pixelsOf = [&](int size) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * r.pixelsPerUnit)), 1, MAX_PIXEL_SIZE);
    };
    Fonts fonts;
    std::vector<Line> lines;
    int size = std::max(1, r.fontSize);
    const bool withEmoji = MayHoldEmoji(r.text);
    if (!FontsFor(file, pixelsOf(size), withEmoji, fonts)) return nullptr;
    lines = Wrap(r.text, fonts, r.boxWidth);
    if (r.bestFit) {
        auto fits = [&](const std::vector<Line>& ls, const Fonts& f) {
            int widest = 0;
            for (const Line& l : ls) widest = std::max(widest, l.width);
            return static_cast<float>(f.lineSkip * static_cast<int>(ls.size())) <= r.boxHeight + 0.5f &&
                   static_cast<float>(widest) <= r.boxWidth + 0.5f;
        };
        // Largest size that fits, by halving the range: fit only gets easier as the size drops.
        int lo = std::clamp(r.minFontSize, 1, size), hi = size;
        // With size 20, minimum 10 and 14 the largest that fits, the loop tries 14 (fits), 17, 16
        // no longer being reached before 15 (both fail), and ends on 14. If nothing fits, the
        // minimum is used and the text overflows.
        if (!fits(lines, fonts)) {
            int best = lo;
            --hi;
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                Fonts f;
                if (!FontsFor(file, pixelsOf(mid), withEmoji, f)) break;
                if (fits(Wrap(r.text, f, r.boxWidth), f)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            size = best;
            if (!FontsFor(file, pixelsOf(size), withEmoji, fonts)) return nullptr;
            lines = Wrap(r.text, fonts, r.boxWidth);
        }
    }
    SDL_Surface* surface = Render(lines, fonts, r.alignment, r.color);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        cached.block = {texture, surface->w, surface->h, pixelsOf(size)};
    }
    SDL_FreeSurface(surface);
    return texture ? &cached.block : nullptr;
}

void TextPainter::EndFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // A block last used at frame 0 survives until the counter reaches 121. Blocks without a
        // texture age out the same way.
        if (frame_ - it->second.lastUsed > static_cast<uint64_t>(EVICT_FRAMES)) {
            SDL_DestroyTexture(it->second.block.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backends::sdl
