#pragma once
// Area-averaging resize of SDL surfaces (premultiplied, so edges of transparent pictures keep their colour).
// The renderers' own scaling samples one or four texels, which turns a picture drawn much smaller than its
// pixels (an emoji at 109 px shown at 40, a background on a small window) to noise; the texture cache keeps
// halved copies made with this instead.
#include <SDL.h>

#include <vector>

namespace backends::sdl {

// Four-byte pixels read in place: a surface's or a plain RGBA buffer's, with where each channel lies.
struct PixelSource {
    const Uint8* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    int r = 0, g = 1, b = 2, a = 3;  // byte offsets in a pixel
    // A locked (or lock-free) 32-bit surface with alpha; an empty source for any other format.
    static PixelSource Of(const SDL_Surface* surface);
    // Bytes R, G, B, A in this order (SDL_PIXELFORMAT_RGBA32).
    static PixelSource Rgba32(const Uint8* pixels, int width, int height, int pitch);
    explicit operator bool() const { return pixels != nullptr && width > 0 && height > 0; }
};

// Resamples a source rectangle to width x height ARGB8888 pixels with a tint multiplied in (as a renderer's
// colour and alpha modulation would), premultiplied so transparent edges keep their colour: along an axis that
// shrinks each pixel averages the source box it covers; along one that grows it interpolates between the
// nearest source pixels. The weights are worked out once, so parts of the result (what a changed source
// rectangle touches) can be made again cheaply and come out the same as in a whole pass.
class PictureResampler {
public:
    PictureResampler(SDL_Rect source, int width, int height);
    int Width() const { return static_cast<int>(columns_.taps.size()); }
    int Height() const { return static_cast<int>(rows_.taps.size()); }
    // The result pixels that read any source pixel of `changed` (source coordinates), clipped to the result.
    SDL_Rect Touched(SDL_Rect changed) const;
    // Writes the result's `part` to out (row stride outPitch bytes; out is part's top-left). Returns whether
    // every pixel written is opaque.
    bool Run(const PixelSource& source, SDL_Color tint, SDL_Rect part, Uint32* out, int outPitch);

private:
    struct Tap {
        int first = 0;  // source index of the first weight
        int count = 0;  // consecutive source pixels weighed, their weights summing to 1
        int weights = 0;  // where they start in the axis's weights
    };
    struct Axis {
        Axis(int sourceStart, int sourceSize, int size);
        std::vector<Tap> taps;
        std::vector<float> weights;
        // The taps that read any of [lo, hi): first and one past the last, empty when none.
        void Touching(int lo, int hi, int& from, int& to) const;
        bool oneToOne = false;  // as many pixels as the source: each reads just its own
    };
    Axis columns_, rows_;
    std::vector<float> scratch_;
};

class SurfaceScaler {
public:
    // A new ARGB8888 surface of width x height (both at least 1), or nullptr when SDL is out of memory.
    static SDL_Surface* Resize(SDL_Surface* source, int width, int height);
    // The surface as ARGB8888 with alpha: the same surface when it already is, else a converted copy (the
    // caller frees a copy). nullptr on failure.
    static SDL_Surface* AsArgb(SDL_Surface* source);
};

}  // namespace backends::sdl
