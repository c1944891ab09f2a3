#pragma once
// Area-averaging resize of SDL surfaces (premultiplied, so edges of transparent pictures keep their colour).
// The renderers' own scaling samples one or four texels, which turns a picture drawn much smaller than its
// pixels (an emoji at 109 px shown at 40, a background on a small window) to noise; the texture cache keeps
// halved copies made with this instead.
#include <SDL.h>

namespace backends::sdl {

class SurfaceScaler {
public:
    // A new ARGB8888 surface of width x height (both at least 1), or nullptr when SDL is out of memory.
    static SDL_Surface* Resize(SDL_Surface* source, int width, int height);
    // The surface as ARGB8888 with alpha: the same surface when it already is, else a converted copy (the
    // caller frees a copy). nullptr on failure.
    static SDL_Surface* AsArgb(SDL_Surface* source);
};

}  // namespace backends::sdl
