// Renders one colour emoji from a font to a square PNG with alpha.
// Authoring tool only: built by tools/gen_emoji_pictures.sh, never by the app build.
//   render_emoji FONT.ttf SIZE CANVAS OUT.png CODEPOINT[+CODEPOINT...]
// The glyph is cropped to its visible pixels and centred on a CANVAS x CANVAS
// transparent square, shrunk by area averaging only if it would not fit.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Appends one code point as one to four bytes, the lead byte giving the length and each later byte
// carrying six bits. U+1F600 becomes F0 9F 98 80.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Running sums for one target pixel: a adds up covered area times alpha, and the colours are
// weighted by the same amount, so dividing by a gives the colour back.
struct Rgba { double r = 0, g = 0, b = 0, a = 0; };

}  // namespace

// Returns 2 for bad arguments, 1 when a library call, the font or the glyph fails, and 0 once the
// picture is saved.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s FONT SIZE CANVAS OUT.png CP[+CP...]\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const int canvas = std::atoi(argv[3]);
    std::string text;
    std::vector<unsigned> cps;
    // Reads hexadecimal numbers joined by plus signs: 1F468+200D+1F4BB gives three code points in
    // one string, so the font can join them into one glyph. In 1F600x the x starts a new number
    // without digits and is rejected.
    for (const char* p = argv[5]; *p;) {
        char* end = nullptr;
        unsigned cp = unsigned(std::strtoul(p, &end, 16));
        if (end == p) { std::fprintf(stderr, "bad code point list %s\n", argv[5]); return 2; }
        cps.push_back(cp);
        AppendUtf8(text, cp);
        p = (*end == '+') ? end + 1 : end;
    }

    if (SDL_Init(0) != 0 || TTF_Init() != 0) { std::fprintf(stderr, "init: %s\n", SDL_GetError()); return 1; }
    TTF_Font* font = TTF_OpenFont(argv[1], size);
    if (!font) { std::fprintf(stderr, "font: %s\n", TTF_GetError()); return 1; }
    for (unsigned cp : cps) {
        // The variation selector FE0F and the zero width joiner 200D only affect their neighbours,
        // so a font may lack glyphs for them.
        if (cp != 0xFE0F && cp != 0x200D && !TTF_GlyphIsProvided32(font, cp)) {
            std::fprintf(stderr, "font has no glyph U+%X\n", cp);
            return 1;
        }
    }
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) { std::fprintf(stderr, "render: %s\n", TTF_GetError()); return 1; }
    // This format puts the bytes in the order R, G, B, A on every platform, which the indexing
    // below relies on.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);

    // Visible bounds, so every picture sits centred whatever the font's side bearings.
    int x0 = src->w, y0 = src->h, x1 = -1, y1 = -1;
    // Rows are stepped by pitch, since a surface may pad them beyond width times four.
    auto px = [&](int x, int y) { return static_cast<Uint8*>(src->pixels) + y * src->pitch + x * 4; };
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x)
            if (px(x, y)[3] > 8) { x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y); }
    // x1 is still -1 only if no pixel had an alpha above 8.
    if (x1 < 0) { std::fprintf(stderr, "glyph is empty\n"); return 1; }
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    // Never enlarges. A 136 x 128 glyph on a 64 canvas gets 64 / 136, about 0.47, and ends up 64
    // wide and about 60 high.
    const double scale = std::min(1.0, double(canvas) / std::max(bw, bh));
    const double ow = bw * scale, oh = bh * scale;
    // Whole-pixel offsets at native size keep the bitmap glyph crisp.
    double ox = (canvas - ow) / 2.0, oy = (canvas - oh) / 2.0;
    if (scale == 1.0) { ox = int(ox); oy = int(oy); }

    // Area-average into the canvas in premultiplied space so edges keep no dark fringe.
    std::vector<Rgba> acc(size_t(canvas) * canvas);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Uint8* p = px(x, y);
            const double a = p[3] / 255.0;
            if (a <= 0) continue;
            // The area this source pixel covers on the canvas: at scale 0.5 and offset 0, column 3
            // covers 1.5 to 2.0.
            const double sx0 = ox + (x - x0) * scale, sy0 = oy + (y - y0) * scale;
            const double sx1 = sx0 + scale, sy1 = sy0 + scale;
            for (int ty = int(sy0); ty < canvas && ty < sy1; ++ty) {
                // Height shared with target row ty: a span from 1.8 to 2.3 gives 0.2 to row 1 and
                // 0.3 to row 2.
                const double cy = std::min<double>(ty + 1, sy1) - std::max<double>(ty, sy0);
                if (cy <= 0 || ty < 0) continue;
                for (int tx = int(sx0); tx < canvas && tx < sx1; ++tx) {
                    const double cx = std::min<double>(tx + 1, sx1) - std::max<double>(tx, sx0);
                    if (cx <= 0 || tx < 0) continue;
                    Rgba& d = acc[size_t(ty) * canvas + tx];
                    const double w = cx * cy * a;
                    d.r += p[0] * w; d.g += p[1] * w; d.b += p[2] * w; d.a += cx * cy * a;
                }
            }
        }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, canvas, canvas, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < canvas; ++y) {
        Uint8* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < canvas; ++x) {
            const Rgba& d = acc[size_t(y) * canvas + x];
            // Rounding in the sums can push a fully covered pixel slightly above 1.
            const double a = std::min(1.0, d.a);
            Uint8* q = row + x * 4;
            // Untouched pixels become fully transparent, which also avoids dividing by zero below.
            if (d.a <= 0) { q[0] = q[1] = q[2] = q[3] = 0; continue; }
            // Dividing by the summed alpha returns to the straight alpha that PNG stores. The cast
            // truncates, so adding 0.5 rounds to nearest, and 255.5 still ends as 255.
            q[0] = Uint8(std::clamp(d.r / d.a, 0.0, 255.0) + 0.5);
            q[1] = Uint8(std::clamp(d.g / d.a, 0.0, 255.0) + 0.5);
            q[2] = Uint8(std::clamp(d.b / d.a, 0.0, 255.0) + 0.5);
            q[3] = Uint8(a * 255.0 + 0.5);
        }
    }
    if (IMG_SavePNG(out, argv[4]) != 0) { std::fprintf(stderr, "save: %s\n", IMG_GetError()); return 1; }
    std::printf("%s: glyph %dx%d -> %dx%d (scale %.3f)\n", argv[4], bw, bh, canvas, canvas, scale);
    SDL_FreeSurface(out);
    SDL_FreeSurface(src);
    // The font has to be closed before TTF_Quit shuts its library down.
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
