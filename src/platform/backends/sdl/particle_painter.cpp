/*
 * Turns each live particle into one tinted quad and collects a system's quads in the caller's
 * GeometryBatch under one texture. Draw asks Look for the kind's picture, which is loaded on first
 * request and remembered, hit or miss. The texture comes from the TextureCache and is not
 * destroyed here, while the ARGB pixels beside it belong to the painter and last until its
 * destructor.
 */
#include "platform/backends/sdl/particle_painter.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/backends/sdl/surface_scaler.h"
#include "platform/engine/resources.h"

namespace backends::sdl {
namespace {

const char* LookName(engine::ParticleKind kind) {
    switch (kind) {
        case engine::ParticleKind::Confetti: return "confetti";
        case engine::ParticleKind::Sparkle: return "sparkle";
        case engine::ParticleKind::Glow: return "glow";
        case engine::ParticleKind::Stars: return "star";
    }
    return "sparkle";
}

}  // namespace

ParticlePainter::~ParticlePainter() {
    for (SDL_Surface* pixels : lookPixels_)
        if (pixels) SDL_FreeSurface(pixels);
}

SDL_Texture* ParticlePainter::Look(engine::ParticleKind kind) {
    auto index = static_cast<size_t>(kind);
    // The tables hold four looks; a kind beyond them gets no texture, so Draw shows plain quads.
    if (index >= 4) return nullptr;
    if (looked_[index]) return looks_[index];
    // Set before loading, so a missing picture is not searched for again every frame.
    looked_[index] = true;
    std::string name = std::string("/pictures/") + LookName(kind) + ".png";
    std::string file = engine::Resources::ContentRoot() + name;
    std::error_code ec;
#ifdef ABC_CONTENT_DIR
    // Tests often point the content root at a scratch folder; the packaged looks still apply.
    if (!std::filesystem::exists(file, ec)) file = std::string(ABC_CONTENT_DIR) + name;
#endif
    looks_[index] = textures_.GetOptional(file).texture;
    if (looks_[index])
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            // AsArgb may return the surface it was given; the loaded one is freed only when the
            // result is a different surface.
            lookPixels_[index] = SurfaceScaler::AsArgb(loaded);
            if (lookPixels_[index] != loaded) SDL_FreeSurface(loaded);
        }
    return looks_[index];
}

void ParticlePainter::Draw(SDL_Renderer* renderer, const engine::ParticleSystem& system, const Affine2& worldToTarget,
                           float alpha, GeometryBatch& batch) {
    const auto& particles = system.Particles();
    if (particles.empty() || !(alpha > 0)) return;
    SDL_Texture* texture = Look(system.kind);
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    batch.Use(renderer, texture, texture ? lookPixels_[static_cast<size_t>(system.kind)] : nullptr);
    const bool confetti = system.kind == engine::ParticleKind::Confetti;
    for (const engine::Particle& p : particles) {
        engine::Color c = p.color;
        c.a *= alpha;
        // About one step of 8-bit alpha: 0.004 * 255 = 1.02.
        if (c.a <= 0.004f || p.size <= 0) continue;
        float turn = p.rotation * engine::DEG2RAD;
        // A strip of size 8 gets half extents 4 by 2; the flutter then narrows the 4 to as little
        // as 1.2.
        float hx = p.size / 2, hy = confetti ? p.size / 4 : p.size / 2;
        // Paper strips flip over as they spin, which reads as flutter.
        if (confetti) hx *= 0.3f + 0.7f * std::fabs(std::cos(turn * 1.7f));
        engine::Vector2 ux{std::cos(turn), std::sin(turn)}, uy{-ux.y, ux.x};
        engine::Vector2 centre = p.position.xy();
        SDL_Color color = ToSdlColor(c);
        engine::Vector2 corners[4] = {centre - ux * hx - uy * hy, centre + ux * hx - uy * hy,
                                      centre + ux * hx + uy * hy, centre - ux * hx + uy * hy};
        // Corners start at the bottom in world space, but texture rows count from the top, hence v
        // = 1 first.
        static constexpr engine::Vector2 UV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        int first = -1;
        for (int k = 0; k < 4; ++k) {
            int v = batch.AddVertex(worldToTarget.Apply(corners[k]), color, UV[k]);
            if (k == 0) first = v;
        }
        // Relies on the batch numbering this particle's vertices consecutively from `first`.
        batch.AddQuad(first, first + 1, first + 2, first + 3);
    }
}

}  // namespace backends::sdl
