#pragma once
// Untextured triangles straight into a 32-bit ARGB (or XRGB) surface, row span by row span, alpha-blended as SDL's
// "blend" mode does. The software renderer's own triangle fill walks each triangle's whole bounding box, so the
// long thin triangles of strokes and rims cost many times their area; this costs their area and their rows.
//
// Coverage: a pixel is filled when its centre lies inside the triangle, left and top edges included, right and
// bottom edges not, so triangles that share an edge neither leave a gap nor blend it twice. Colours are the
// vertices' own, interpolated across the triangle when they differ. Textured triangles take the texel under each
// pixel's centre (nearest, as SDL's software path does), times the vertex colour, blended the same way.
#include <SDL.h>

namespace backends::sdl {

class SpanRasterizer {
public:
    // Whether the surface is one this can draw into (32-bit ARGB or XRGB, not RLE-coded).
    static bool CanDrawInto(const SDL_Surface* surface);

    // Fills the triangles of `indices` (three a triangle) over `vertices`, inside `clip` (target pixels; null
    // for the whole surface) and the surface. Degenerate or non-finite triangles are left out.
    static void Fill(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount);

    // Whether a texture's pixels can be sampled (32-bit ARGB, not RLE-coded, not empty).
    static bool CanSample(const SDL_Surface* texture);
    // As Fill, each triangle textured from `texture` by the vertices' texture coordinates (0..1 across it).
    static void FillTextured(SDL_Surface* surface, const SDL_Rect* clip, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount, const SDL_Surface* texture);
};

}  // namespace backends::sdl
