#pragma once
// Triangles waiting to be drawn with one texture (or none), handed to SDL_RenderGeometry in one call. The
// renderer flushes before anything else is drawn, so draw order is kept. Buffers keep their capacity across
// frames: after the first frames nothing is allocated.
#include <SDL.h>

#include <vector>

#include "platform/engine/math.h"

namespace backends::sdl {

class GeometryBatch {
public:
    // SDL's software renderer leaves pixel rows out between triangles whose shared edges lie at fractional
    // positions; whole-pixel vertices tile without gaps, so positions are rounded for it.
    void SetSnapToPixels(bool snap) { snap_ = snap; }
    // Untextured runs, and textured ones whose pixels are given (Use), are filled straight into this surface (the
    // software renderer's own target) by the span rasterizer, which costs their area where SDL's fill costs their
    // bounding boxes; null: SDL draws them all.
    void FillInto(SDL_Surface* surface) { direct_ = surface; }

    // Starts (or continues) a run with this texture; flushes a run with another one first. `pixels`, when given,
    // is the same picture as an ARGB surface: with a direct surface the span rasterizer draws the run from it.
    void Use(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Surface* pixels = nullptr);
    int AddVertex(engine::Vector2 position, SDL_Color color, engine::Vector2 texCoord = {});
    void AddTriangle(int a, int b, int c);
    void AddQuad(int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    void Flush(SDL_Renderer* renderer);
    bool Empty() const { return indices_.empty(); }
    int TrianglesDrawn() const { return trianglesDrawn_; }
    void ResetStats() { trianglesDrawn_ = 0; }

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    const SDL_Surface* pixels_ = nullptr;
    int trianglesDrawn_ = 0;
    bool snap_ = false;
    SDL_Surface* direct_ = nullptr;
};

SDL_Color ToSdlColor(engine::Color color);

}  // namespace backends::sdl
