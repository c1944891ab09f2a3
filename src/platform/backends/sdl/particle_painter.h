#pragma once
// Draws the live particles of a ParticleSystem as tinted, turning quads in one batch per system: confetti as
// fluttering paper strips, sparkles and stars as their white pictures, glow as a soft disc. The looks come from
// the content's pictures/{confetti,sparkle,star,glow}.png (white shapes in alpha); when one is missing the quad
// is drawn plain, so effects never vanish.
#include <SDL.h>

#include "platform/backends/sdl/affine2.h"
#include "platform/backends/sdl/geometry_batch.h"
#include "platform/backends/sdl/texture_cache.h"
#include "platform/engine/particle_system.h"

namespace backends::sdl {

class ParticlePainter {
public:
    explicit ParticlePainter(TextureCache& textures) : textures_(textures) {}
    ~ParticlePainter();
    ParticlePainter(const ParticlePainter&) = delete;
    ParticlePainter& operator=(const ParticlePainter&) = delete;

    // worldToTarget maps the particles' world positions to target pixels; alpha multiplies their colours.
    void Draw(SDL_Renderer* renderer, const engine::ParticleSystem& system, const Affine2& worldToTarget, float alpha,
              GeometryBatch& batch);

private:
    SDL_Texture* Look(engine::ParticleKind kind);

    TextureCache& textures_;
    SDL_Texture* looks_[4] = {};  // by ParticleKind, found once
    SDL_Surface* lookPixels_[4] = {};  // the same pictures as ARGB pixels, for the span rasterizer
    bool looked_[4] = {};
};

}  // namespace backends::sdl
