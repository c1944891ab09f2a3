#pragma once
// Draws an engine's current frame with an SDL_Renderer: the desktop window and offscreen screenshots share it.
//
// Order (later on top):
//   1. clear to the main camera's background colour (black with no camera)
//   2. world, through the main camera (orthographic, engine screen pixels have a bottom-left origin; targets
//      count from the top, so y flips here and only here): SpriteRenderers and the Graphics that are not under
//      a Canvas (world-space images such as stroke tracks, drawn at their rectangle's world corners), by
//      sortingOrder (graphics count as 0; particle systems have their own), then farther first (larger world z;
//      nearer is on top, as for pointer hits), then hierarchy order
//   3. canvases (laid out again first, as the EventSystem does before hits), by CollectDrawOrder's rule (sortingOrder, then hierarchy; an object before its children), with
//      particle systems under a canvas drawn where they stand in that order
//   4. the keyboard focus ring (focus_ring.h), when a control has the focus, over everything
// Every drawn object is moved, scaled and faded by the animator effects of itself and its ancestors
// (draw_effect.h) and clipped by the RectMasks above it (to their on-screen bounding box).
// Graphics are drawn in EffectiveColor() (tint and CanvasGroup alpha included). Images: Simple (letterboxed
// with preserveAspect), Sliced, and Filled in every method through fill_geometry.h; a material's "_tex" scale
// tiles the picture; no sprite is a plain colour rectangle; a procedural sprite is tessellated
// (shape_tessellator.h) so its fill lies exactly on its track.
// The target may differ in size from Device::ScreenWidth/Height (a screenshot of another size): the engine's
// screen is stretched onto it.
// Text under a canvas is sized in the canvas's units; world-space text has no canvas, so its font sizes count in
// reference pixels of a default canvas (1280x800, match 0.5) on this screen, and best fit shrinks it into its
// rectangle as usual. Animator scaling stretches a text's texture rather than laying it out anew each frame.
// Textures (pictures, text blocks) are cached per renderer; bad pictures and fonts are reported once.
// A PaintCanvas is drawn as two textures, its paint and then its outline on top; each frame uploads only the
// paint layer's dirty rectangle (the outline when its version changes). Its textures live while its layers do.
// A software renderer draws it, once it keeps its size, from copies of both layers at that size, the paint's kept
// up to date over its dirty rectangle; pictures it draws from copies made at their size and tint
// (prepared_picture_cache.h).
// An enabled paint::Bloom on the canvas's object adds a soft glow of the paint between the two.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/affine2.h"
#include "platform/backends/sdl/draw_effect.h"
#include "platform/backends/sdl/geometry_batch.h"
#include "platform/backends/sdl/particle_painter.h"
#include "platform/backends/sdl/shape_tessellator.h"
#include "platform/backends/sdl/sized_layer_copy.h"
#include "platform/backends/sdl/text_painter.h"
#include "platform/engine/material.h"
#include "platform/backends/sdl/texture_cache.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/raw_image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/paint/bloom.h"
#include "platform/paint/paint_canvas.h"

namespace backends::sdl {

struct RenderStats {
    int items = 0;      // graphics, sprites and particle systems drawn
    int triangles = 0;  // through SDL_RenderGeometry
};

class SceneRenderer {
public:
    static constexpr const char* TEXTURE_PROPERTY = engine::Material::TEXTURE_PROPERTY;

    // The renderer must outlive this object.
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the frame onto the renderer's current target, width x height pixels. Does not present.
    void Render(engine::Engine& engine, int width, int height);
    // For a software renderer drawing into `surface`: untextured shapes go straight into it (GeometryBatch).
    void FillShapesInto(SDL_Surface* surface) { batch_.FillInto(surface); }

    const RenderStats& LastStats() const { return stats_; }
    TextureCache& Textures() { return textures_; }
    // Painting canvases that keep a copy of their paint at the size it is drawn (software renderers).
    size_t PaintCopiesAtDrawnSize() const;

private:
    struct Clip {
        bool on = false;
        SDL_Rect rect{};
        bool operator==(const Clip& o) const {
            return on == o.on && (!on || (rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
                                          rect.h == o.rect.h));
        }
    };
    enum class WorldKind { Sprite, Graphic, Particles };
    struct WorldItem {
        const engine::Component* component;
        WorldKind kind;
        DrawEffect effect;
        Clip clip;
        int order;
        float depth;  // world z: larger is farther from the camera
    };

    void CollectWorld(const engine::GameObject& object, const DrawEffect& parent, const Clip& clip);
    void VisitCanvas(const engine::GameObject& object, bool isRoot, const DrawEffect& parent, const Clip& clip);
    Clip MaskedClip(const engine::GameObject& object, const Affine2& worldToTarget, const Clip& clip) const;
    void SetClip(const Clip& clip);
    // Whether a graphic whose unit square lands at `uvToTarget` is wholly outside the clip and the target.
    bool OutOfSight(const Affine2& uvToTarget) const;
    void DrawFocusRing(const engine::Engine& engine);

    void DrawGraphic(const engine::Graphic& graphic, const Affine2& worldToTarget, const DrawEffect& effect,
                     bool worldSpace = false);
    void DrawImage(const engine::Image& image, const Affine2& uvToTarget, engine::Vector2 rectSize, engine::Color color);
    void DrawRawImage(const engine::RawImage& image, const Affine2& uvToTarget, engine::Color color);
    void DrawPaintCanvas(const paint::PaintCanvas& canvas, const Affine2& uvToTarget, engine::Color color);
    // The glow of an enabled paint::Bloom on the canvas's object, over its paint and under its outline.
    void DrawPaintGlow(const paint::PaintCanvas& canvas, SDL_Texture* paintTexture, const Affine2& uvToTarget,
                       int canvasWidth, Uint8 alpha);
    void DropGonePaintTextures();
    // pixelsPerUnit > 0 sets the font scale outright (world-space text), else it follows the rectangle;
    // effectScale is the animators' part of uvToTarget's scale.
    void DrawText(const engine::Text& text, const Affine2& uvToTarget, engine::Vector2 rectSize, engine::Color color,
                  float pixelsPerUnit, float effectScale);
    void DrawSprite(const engine::SpriteRenderer& sprite, const Affine2& worldToTarget, const DrawEffect& effect);
    void DrawShape(const engine::ShapeGeometry& shape, const Affine2& uvToTarget, engine::Vector2 rectSize,
                   bool preserveAspect, const FillCut& cut, engine::Color color);
    void DrawPicture(const engine::Sprite& sprite, const engine::Image* image, const Affine2& uvToTarget,
                     engine::Vector2 rectSize, engine::Color color);
    void DrawTexturedTriangles(SDL_Texture* texture, const std::vector<engine::Vector2>& uvTriangles, engine::Rect region,
                               engine::Vector2 tiling, const Affine2& uvToTarget, SDL_Color color);
    // A texture stretched over the target quad with corners bottom-left, top-left, top-right, bottom-right.
    void CopyQuad(SDL_Texture* texture, const SDL_Rect* source, engine::Vector2 bl, engine::Vector2 tl,
                  engine::Vector2 tr, engine::Vector2 br, bool snap = false);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextPainter text_;
    ParticlePainter particles_;
    GeometryBatch batch_;
    RenderStats stats_;
    SDL_Rect target_{};  // the whole target, in its pixels
    Clip clip_;
    Affine2 worldToTarget_, screenToTarget_;
    float canvasParticleScale_ = 1;
    float worldTextScale_ = 1;
    std::vector<WorldItem> worldItems_;
    struct PaintTextures {
        std::weak_ptr<paint::CanvasLayers> layers;
        SDL_Texture* paint = nullptr;
        SDL_Texture* outline = nullptr;
        unsigned outlineVersion = 0;
        // Software renderers: both layers at the size they are drawn once it held STEADY_FRAMES frames.
        SizedLayerCopy sizedPaint, sizedOutline;
        unsigned sizedOutlineVersion = 0;
        SDL_Rect drawnAt{};  // target pixels of the last draw
        int steadyFrames = 0;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<const paint::CanvasLayers*, PaintTextures> paintTextures_;
    std::vector<engine::Vector2> scratchUv_;
    std::vector<engine::Vector2> scratchPolygon_;
    std::vector<engine::Vector2> scratchClip_;
};

}  // namespace backends::sdl
