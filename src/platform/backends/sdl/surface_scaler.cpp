/*
 * Scales 32-bit pictures in two ways. Resize makes a whole new surface in one go by averaging
 * source boxes. PictureResampler works out its weights once per axis, then Run can produce any
 * part of the result repeatedly, across first and then down, with a tint. Touched tells which part
 * a source change affects, and its result fits Run's part. Both ways weigh colour by alpha and
 * write ARGB pixels that are not premultiplied.
 */
#include "platform/backends/sdl/surface_scaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace backends::sdl {

// May hand back the source itself, so a caller frees the result only when its pointer differs from
// the source, as Resize does. Null means no source or a failed conversion.
SDL_Surface* SurfaceScaler::AsArgb(SDL_Surface* source) {
    if (!source) return nullptr;
    if (source->format->format == SDL_PIXELFORMAT_ARGB8888) return source;
    return SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
}

// The caller owns the returned surface; the source stays untouched. Sizes below 1 are raised to 1,
// and null comes back when there is no source or a surface cannot be made.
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
        // Going from 5 rows to 2, row 0 covers 0 to 2.5: source rows 0 and 1 weigh 1 and row 2
        // weighs 0.5. When enlarging, the box is smaller than a source pixel, so pixels are mostly
        // repeated, not blended.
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
                    // Weighing colour by alpha keeps the hidden colour of transparent pixels out
                    // of the edges. An opaque red pixel averaged with a fully transparent one
                    // gives alpha 128 and red still 255.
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
            Uint32 alpha = static_cast<Uint32>(std::clamp(a[0] / static_cast<float>(area), 0.0f, 255.0f) + 0.5f);
            Uint32 r = 0, g = 0, b = 0;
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

namespace backends::sdl {

// Borrows the surface's pixels, which must outlive the result. Anything but four bytes a pixel
// with an alpha mask gives an empty source.
PixelSource PixelSource::Of(const SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || !surface->format->Amask) return {};
    const SDL_PixelFormat& f = *surface->format;
    // Turns a channel's bit shift into its byte position in memory: a shift of 16 is byte 2 on a
    // little-endian machine and byte 1 on a big-endian one.
    auto offset = [](Uint8 shift) {
        const int byte = shift / 8;
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? byte : 3 - byte;
    };
    PixelSource s;
    s.pixels = static_cast<const Uint8*>(surface->pixels);
    s.width = surface->w;
    s.height = surface->h;
    s.pitch = surface->pitch;
    s.r = offset(f.Rshift);
    s.g = offset(f.Gshift);
    s.b = offset(f.Bshift);
    s.a = offset(f.Ashift);
    return s;
}

PixelSource PixelSource::Rgba32(const Uint8* pixels, int width, int height, int pitch) {
    PixelSource s;
    s.pixels = pixels;
    s.width = width;
    s.height = height;
    s.pitch = pitch;
    return s;
}

// Gives each output pixel a tap: its first source pixel and a run of weights in one shared list.
// Every run sums to 1, up to rounding. With an empty source the taps stay at their defaults.
PictureResampler::Axis::Axis(int sourceStart, int sourceSize, int size) {
    taps.resize(static_cast<size_t>(std::max(0, size)));
    if (sourceSize <= 0 || size <= 0) return;
    oneToOne = sourceSize == size;
    const double scale = static_cast<double>(sourceSize) / size;
    for (int i = 0; i < size; ++i) {
        Tap& t = taps[static_cast<size_t>(i)];
        // An index, not a pointer, because the list may move in memory as it grows.
        t.weights = static_cast<int>(weights.size());
        if (sourceSize > size) {
            // Shrinking averages the covered stretch. From 5 to 2 the scale is 2.5, so output 0
            // weighs pixels 0, 1, 2 by 0.4, 0.4, 0.2 and output 1 weighs pixels 2, 3, 4 by 0.2,
            // 0.4, 0.4.
            const double s0 = i * scale, s1 = (i + 1) * scale;
            const int first = static_cast<int>(s0), last = std::min(sourceSize, static_cast<int>(std::ceil(s1)));
            t.first = first;
            for (int s = first; s < last; ++s)
                weights.push_back(static_cast<float>((std::min<double>(s + 1, s1) - std::max<double>(s, s0)) / scale));
        } else {
            // Enlarging blends the two nearest pixel centres, held at the ends. From 2 to 4 the
            // positions are 0, 0.25, 0.75 and 1. At equal sizes the position is i itself, with a
            // single weight of 1, which the one-to-one path in Run relies on.
            const double p = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceSize - 1));
            const int j = static_cast<int>(p);
            const float f = static_cast<float>(p - j);
            t.first = j;
            weights.push_back(1 - f);
            if (f > 0 && j + 1 < sourceSize) weights.push_back(f);
        }
        t.count = static_cast<int>(weights.size()) - t.weights;
        t.first += sourceStart;
    }
}

// Both ranges are half-open. With nothing touched, from is the tap count and to is 0, which
// Touched reads as empty. Enlarging 2 to 4, a change to pixel 0 reaches outputs 0 to 2.
void PictureResampler::Axis::Touching(int lo, int hi, int& from, int& to) const {
    from = static_cast<int>(taps.size());
    to = 0;
    for (size_t i = 0; i < taps.size(); ++i)
        if (taps[i].first < hi && taps[i].first + taps[i].count > lo) {
            from = std::min(from, static_cast<int>(i));
            to = static_cast<int>(i) + 1;
        }
}

PictureResampler::PictureResampler(SDL_Rect source, int width, int height)
    : columns_(source.x, source.w, width), rows_(source.y, source.h, height) {}

SDL_Rect PictureResampler::Touched(SDL_Rect changed) const {
    int x0, x1, y0, y1;
    columns_.Touching(changed.x, changed.x + changed.w, x0, x1);
    rows_.Touching(changed.y, changed.y + changed.h, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part is in output pixels, and its top-left corner lands at the start of out; outPitch is in
// bytes. True means every written pixel came out fully opaque, so false covers both translucency
// and a refused call. Shares scratch_ between calls, so one resampler must not run twice at once.
bool PictureResampler::Run(const PixelSource& source, SDL_Color tint, SDL_Rect part, Uint32* out, int outPitch) {
    if (!source || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > Width() ||
        part.y + part.h > Height())
        return false;
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f, ta = tint.a / 255.0f;
    bool opaque = true;
    auto put = [&](Uint32* dst, float a, float r, float g, float b) {  // colour not premultiplied
        Uint32 pr = 0, pg = 0, pb = 0;
        if (a > 0) {
            pr = static_cast<Uint32>(std::clamp(r * tr, 0.0f, 255.0f) + 0.5f);
            pg = static_cast<Uint32>(std::clamp(g * tg, 0.0f, 255.0f) + 0.5f);
            pb = static_cast<Uint32>(std::clamp(b * tb, 0.0f, 255.0f) + 0.5f);
        }
        const Uint32 pa = static_cast<Uint32>(std::clamp(a * ta, 0.0f, 255.0f) + 0.5f);
        opaque = opaque && pa == 255;
        *dst = (pa << 24) | (pr << 16) | (pg << 8) | pb;
    };
    if (columns_.oneToOne && rows_.oneToOne) {  // the tint alone: no weighing
        // Taps are consecutive at equal sizes, so the first column's tap places the whole row.
        const int x0 = columns_.taps[static_cast<size_t>(part.x)].first;
        for (int y = 0; y < part.h; ++y) {
            const int sy = rows_.taps[static_cast<size_t>(part.y + y)].first;
            if (sy < 0 || sy >= source.height || x0 < 0 || x0 + part.w > source.width) return false;
            const Uint8* p = source.pixels + static_cast<std::ptrdiff_t>(sy) * source.pitch + x0 * 4;
            auto* dst = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(y) * outPitch);
            for (int x = 0; x < part.w; ++x, p += 4) put(dst + x, p[source.a], p[source.r], p[source.g], p[source.b]);
        }
        return opaque;
    }
    // Taps never step backwards, so the first and last output rows bound the source rows needed.
    const int rowLo = rows_.taps[static_cast<size_t>(part.y)].first;
    const Tap& lastRow = rows_.taps[static_cast<size_t>(part.y + part.h - 1)];
    const int rowHi = lastRow.first + lastRow.count;
    const size_t stride = static_cast<size_t>(part.w) * 4;
    // Zeroed because rows and taps reaching outside the source are skipped below and must count as
    // transparent.
    scratch_.assign(static_cast<size_t>(rowHi - rowLo) * stride, 0.0f);
    const float* cw = columns_.weights.data();
    // Across: each needed source row to the part's columns, premultiplied (alpha, then colour times alpha).
    for (int sy = std::max(rowLo, 0); sy < std::min(rowHi, source.height); ++sy) {
        const Uint8* row = source.pixels + static_cast<std::ptrdiff_t>(sy) * source.pitch;
        float* acc = &scratch_[static_cast<size_t>(sy - rowLo) * stride];
        for (int x = 0; x < part.w; ++x, acc += 4) {
            const Tap& t = columns_.taps[static_cast<size_t>(part.x + x)];
            if (t.first < 0 || t.first + t.count > source.width) continue;
            const Uint8* p = row + static_cast<std::ptrdiff_t>(t.first) * 4;
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < t.count; ++k, p += 4) {
                const float wa = cw[t.weights + k] * p[source.a];
                a += wa;
                r += wa * p[source.r];
                g += wa * p[source.g];
                b += wa * p[source.b];
            }
            acc[0] = a;
            acc[1] = r;
            acc[2] = g;
            acc[3] = b;
        }
    }
    // Down, then back from premultiplied with the tint.
    const float* rw = rows_.weights.data();
    for (int y = 0; y < part.h; ++y) {
        const Tap& t = rows_.taps[static_cast<size_t>(part.y + y)];
        // Scratch rows are counted from rowLo, and stepping by stride moves one source row down in
        // the same column.
        const float* first = &scratch_[static_cast<size_t>(t.first - rowLo) * stride];
        auto* dst = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(y) * outPitch);
        for (int x = 0; x < part.w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            const float* s = first + static_cast<size_t>(x) * 4;
            for (int k = 0; k < t.count; ++k, s += stride) {
                const float w = rw[t.weights + k];
                a += w * s[0];
                r += w * s[1];
                g += w * s[2];
                b += w * s[3];
            }
            // Divides the alpha back out of the colour; a fully transparent pixel takes 0 instead
            // of dividing by zero.
            const float unit = a > 0 ? 1 / a : 0;
            put(dst + x, a, r * unit, g * unit, b * unit);
        }
    }
    return opaque;
}

}  // namespace backends::sdl
