/*
 * Shrinks or enlarges an SDL surface by averaging, for each destination pixel, the box of source
 * pixels it covers. Resize first goes through AsArgb so that it can read pixels as plain 32-bit
 * words, then builds one destination row at a time in a float accumulator. The caller owns the
 * surface Resize returns, and the source is left for the caller to free.
 */
#include "platform/backends/sdl/surface_scaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace backends::sdl {

// Callers tell a converted copy from the source by comparing pointers, and free the result only
// when the two differ.
SDL_Surface* SurfaceScaler::AsArgb(SDL_Surface* source) {
    if (!source) return nullptr;
    if (source->format->format == SDL_PIXELFORMAT_ARGB8888) return source;
    return SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
}

SDL_Surface* SurfaceScaler::Resize(SDL_Surface* source, int width, int height) {
    if (!source) return nullptr;
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* src = AsArgb(source);
    if (!src) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) {
        if (src != source) SDL_FreeSurface(src);
        return nullptr;
    }
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    const int sw = src->w, sh = src->h;
    // Each destination pixel averages the source box it covers, weighted by the overlap of partial pixels.
    std::vector<float> acc(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        // The source span of this row, with fractional ends. With 5 source rows and 2 destination
        // rows, row 0 spans 0 to 2.5: source rows 0 and 1 weigh 1 and row 2 weighs 0.5, its other
        // half going to row 1.
        double y0 = static_cast<double>(y) * sh / height, y1 = static_cast<double>(y + 1) * sh / height;
        double area = (y1 - y0) * (static_cast<double>(sw) / width);
        for (int sy = static_cast<int>(y0); sy < std::min(sh, static_cast<int>(std::ceil(y1))); ++sy) {
            double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
            if (wy <= 0) continue;
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
            for (int x = 0; x < width; ++x) {
                double x0 = static_cast<double>(x) * sw / width, x1 = static_cast<double>(x + 1) * sw / width;
                float* a = &acc[static_cast<size_t>(x) * 4];
                for (int sx = static_cast<int>(x0); sx < std::min(sw, static_cast<int>(std::ceil(x1))); ++sx) {
                    double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                    if (wx <= 0) continue;
                    Uint32 p = row[sx];
                    float w = static_cast<float>(wx * wy);
                    float alpha = static_cast<float>((p >> 24) & 0xff);
                    // Colour is weighted by alpha as well as by overlap, so fully transparent
                    // pixels add nothing to it.
                    a[0] += w * alpha;
                    a[1] += w * alpha * static_cast<float>((p >> 16) & 0xff);
                    a[2] += w * alpha * static_cast<float>((p >> 8) & 0xff);
                    a[3] += w * alpha * static_cast<float>(p & 0xff);
                }
            }
        }
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < width; ++x) {
            const float* a = &acc[static_cast<size_t>(x) * 4];
            // Alpha is divided by the covered area but colour by the summed alpha, which undoes
            // the weighting. An opaque red pixel averaged with a transparent one gives alpha
            // 127.5, rounded to 128, and red stays 255.
            Uint32 alpha = static_cast<Uint32>(std::clamp(a[0] / static_cast<float>(area), 0.0f, 255.0f) + 0.5f);
            Uint32 r = 0, g = 0, b = 0;
            // A fully transparent box has no alpha to divide by, so its colour stays 0.
            if (a[0] > 0) {
                r = static_cast<Uint32>(std::clamp(a[1] / a[0], 0.0f, 255.0f) + 0.5f);
                g = static_cast<Uint32>(std::clamp(a[2] / a[0], 0.0f, 255.0f) + 0.5f);
                b = static_cast<Uint32>(std::clamp(a[3] / a[0], 0.0f, 255.0f) + 0.5f);
            }
            out[x] = (alpha << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    if (src != source) SDL_FreeSurface(src);
    return dst;
}

}  // namespace backends::sdl
