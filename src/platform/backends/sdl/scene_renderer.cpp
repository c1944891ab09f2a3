/*
 * Draws one frame in three layers: world objects seen by the main camera, then the root canvases,
 * then the focus ring. World components are first collected and sorted, while canvases are drawn
 * directly in hierarchy order. Each drawable is reduced to an affine map from its unit square (v
 * up) to target pixels (y down), and the Draw methods work from that map. Triangles gather in
 * batch_ while pictures, text and paint go straight to SDL, so SetClip and CopyQuad flush the
 * batch first to keep the drawing order and the clip right.
 */
#include "platform/backends/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/event_system.h"
#include "platform/engine/fill_geometry.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/rect_mask.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"

namespace backends::sdl {
namespace {

using engine::Vector2;

constexpr int MAX_TILES = 1024;  // beyond this a tiled picture is drawn once, stretched

// Gives the component as a T only when it is enabled and not being destroyed. A null therefore
// does not mean that the object lacks such a component.
template <class T>
const T* As(const std::unique_ptr<engine::Component>& c) {
    const T* t = dynamic_cast<const T*>(c.get());
    return t && !t->IsDestroying() && t->enabled() ? t : nullptr;
}

// An image that is not of the Filled type gets a default cut, whose `filled` flag the drawing code
// reads as "draw it whole".
FillCut CutOf(const engine::Image& image) {
    FillCut cut;
    if (image.type != engine::ImageType::Filled) return cut;
    cut.filled = true;
    cut.method = image.fillMethod;
    cut.origin = image.FillOrigin();
    cut.clockwise = image.fillClockwise;
    cut.amount = image.FillAmount();
    return cut;
}

// The part of the rectangle's uv a picture or shape of this aspect takes when letterboxed.
engine::Rect FitRegion(Vector2 content, Vector2 rectSize, bool preserveAspect) {
    if (!preserveAspect || content.x <= 0 || content.y <= 0 || rectSize.x <= 0 || rectSize.y <= 0) return {0, 0, 1, 1};
    float contentAspect = content.x / content.y, rectAspect = rectSize.x / rectSize.y;
    // Content wider than the rectangle keeps the full width and is centred vertically: 200 x 100
    // in a square gives h = 0.5 and the region {0, 0.25, 1, 0.5}. Taller content is centred
    // horizontally in the same way.
    if (contentAspect > rectAspect) {
        float h = rectAspect / contentAspect;
        return {0, (1 - h) / 2, 1, h};
    }
    float w = contentAspect / rectAspect;
    return {(1 - w) / 2, 0, w, 1};
}

engine::Color Times(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Clips a convex polygon to lo <= coordinate <= hi along one axis (Sutherland-Hodgman, one pair of planes).
void ClipAxis(std::vector<Vector2>& poly, std::vector<Vector2>& scratch, bool yAxis, float lo, float hi) {
    // The first round cuts at lo, the second at hi. Each writes to `scratch` and swaps, so the
    // result ends up in `poly` and the old contents of `scratch` are lost.
    for (int side = 0; side < 2; ++side) {
        scratch.clear();
        auto inside = [&](Vector2 p) {
            float v = yAxis ? p.y : p.x;
            return side == 0 ? v >= lo : v <= hi;
        };
        for (size_t i = 0; i < poly.size(); ++i) {
            Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ina = inside(a), inb = inside(b);
            if (ina) scratch.push_back(a);
            if (ina != inb) {
                float va = yAxis ? a.y : a.x, vb = yAxis ? b.y : b.x, edge = side == 0 ? lo : hi;
                // The endpoints lie on different sides here, so vb - va cannot be zero. For an
                // edge from -1 to 3 cut at lo = 0, t is 0.25.
                float t = (edge - va) / (vb - va);
                scratch.push_back(Vector2::Lerp(a, b, t));
            }
        }
        poly.swap(scratch);
        if (poly.empty()) return;
    }
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), text_(renderer), particles_(textures_) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0)
        batch_.SetSnapToPixels(true);
}

// SDL_DestroyRenderer also frees the renderer's textures, so this object has to be destroyed
// before the renderer it was given.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, t] : paintTextures_) {
        if (t.paint) SDL_DestroyTexture(t.paint);
        if (t.outline) SDL_DestroyTexture(t.outline);
    }
}

void SceneRenderer::Render(engine::Engine& engine, int width, int height) {
    stats_ = {};
    target_ = {0, 0, width, height};
    batch_.ResetStats();
    // Runs before any drawing because it also starts the texture cache's frame, against which
    // steady sizes and the copying allowance are counted.
    DropGonePaintTextures();
    const float screenW = static_cast<float>(std::max(1, engine::Device::ScreenWidth()));
    const float screenH = static_cast<float>(std::max(1, engine::Device::ScreenHeight()));
    // A 1000 x 500 screen drawn into 500 x 250 pixels gives a scale of 0.5 both ways: screen y = 0
    // lands on target row 250 and y = 500 on row 0.
    const float sx = static_cast<float>(width) / screenW, sy = static_cast<float>(height) / screenH;
    // Engine screen pixels count from the bottom-left, SDL's from the top-left.
    screenToTarget_ = {sx, 0, 0, -sy, 0, static_cast<float>(height)};

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // clip_ mirrors SDL's clip rectangle, and SetClip does nothing when the two seem equal. Both
    // are therefore reset together, or a clip left over from earlier could stay in force
    // unnoticed.
    clip_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the background is black and the world pass is skipped, but canvases
    // are still drawn.
    SDL_Color bg = camera ? ToSdlColor(camera->backgroundColor.WithAlpha(1)) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);

    // Screen pixels per world unit for particles under a canvas. This value from the default
    // camera size serves when there is no camera; otherwise the camera's measured scale replaces
    // it below.
    canvasParticleScale_ = screenH / (2 * engine::Camera::DEFAULT_ORTHOGRAPHIC_SIZE);
    worldTextScale_ = sy * engine::Canvas::ScaleFactorFor({screenW, screenH}, engine::Canvas::DEFAULT_REFERENCE_RESOLUTION,
                                                          engine::Canvas::DEFAULT_MATCH);
    if (camera) {
        // Projecting the origin and one unit step along x and y is enough to build the whole map
        // from world to target. An object's z plays no part in where it lands; it is only used for
        // sorting.
        Vector2 o = camera->WorldToScreenPoint({0, 0, 0}).xy();
        Vector2 ex = camera->WorldToScreenPoint({1, 0, 0}).xy() - o;
        Vector2 ey = camera->WorldToScreenPoint({0, 1, 0}).xy() - o;
        worldToTarget_ = screenToTarget_ * Affine2::FromBasis(o, ex, ey);
        canvasParticleScale_ = ex.Length();

        // worldToTarget_ must be set by now, because CollectWorld already turns masks into target
        // pixels. The list is a member reused between frames, so it has to be emptied first.
        worldItems_.clear();
        for (const engine::GameObject* root : engine.Roots())
            if (!root->hidden) CollectWorld(*root, DrawEffect{}, Clip{});
        // Farther first at the same order: what is nearer the camera is on top, as for pointer hits.
        std::stable_sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
            // At equal order an object at z = 5 is drawn before one at z = 2. The stable sort
            // leaves full ties in the order collected, parents before their children.
            return a.order != b.order ? a.order < b.order : a.depth > b.depth;
        });
        // CollectWorld stores the kind together with the component, and the static_casts below
        // depend on the two agreeing. A new kind needs a branch here, or it would be drawn as a
        // Graphic.
        for (const WorldItem& item : worldItems_) {
            SetClip(item.clip);
            if (item.kind == WorldKind::Sprite) {
                DrawSprite(*static_cast<const engine::SpriteRenderer*>(item.component), worldToTarget_, item.effect);
            } else if (item.kind == WorldKind::Particles) {
                particles_.Draw(renderer_, *static_cast<const engine::ParticleSystem*>(item.component),
                                worldToTarget_ * item.effect.transform, item.effect.alpha, batch_);
                ++stats_.items;
            } else {
                DrawGraphic(*static_cast<const engine::Graphic*>(item.component), worldToTarget_, item.effect, true);
            }
        }
    }

    for (engine::Canvas* canvas : engine::CollectRootCanvases(engine)) {
        canvas->LayOut();  // the screen may have changed since the frame ran (a resize, a screenshot size)
        VisitCanvas(*canvas->gameObject(), true, {}, {});
    }
    // Drawn after every canvas so that the ring lies on top of all other content.
    DrawFocusRing(engine);

    // What is still batched belongs under the last clip, so it has to be drawn before the clip is
    // lifted.
    batch_.Flush(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.EndFrame();
    stats_.triangles = batch_.TrianglesDrawn();
}

void SceneRenderer::DrawFocusRing(const engine::Engine& engine) {
    const auto* events = engine.FindService<engine::EventSystem>();
    const std::optional<engine::FocusRing> ring = events ? events->Focus().Ring() : std::nullopt;
    if (!ring) return;
    // The ring ignores masks, so it stays whole around a control that is partly clipped.
    SetClip({});
    batch_.Use(renderer_, nullptr);
    const SDL_Color color = ToSdlColor(ring->color);
    const std::vector<Vector2> strip = ring->Strip();
    // Holds the last two vertices of a triangle strip, with -1 until they exist. Each point from
    // the third on closes one triangle with the two before it, so 6 points give 4 triangles, and
    // fewer than 3 give none.
    int previous[2] = {-1, -1};
    for (size_t i = 0; i < strip.size(); ++i) {
        const int v = batch_.AddVertex(screenToTarget_.Apply(strip[i]), color);
        if (previous[0] >= 0) batch_.AddTriangle(previous[0], previous[1], v);
        previous[0] = previous[1];
        previous[1] = v;
    }
    ++stats_.items;
}

// Walks the hierarchy and records what to draw, without drawing. An inactive or dying object takes
// its whole subtree with it, whereas a disabled component drops only itself and the children are
// still visited.
void SceneRenderer::CollectWorld(const engine::GameObject& object, const DrawEffect& parent, const Clip& clip) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    // A canvas and all below it are screen-space UI, drawn in the canvas pass (or not at all when disabled).
    for (const auto& c : object.Components())
        if (dynamic_cast<const engine::Canvas*>(c.get())) return;
    // Combines the object's own effect with what it inherits; children receive the result, so a
    // parent's fade and transform carry down the tree.
    DrawEffect effect = DrawEffect::OfObject(object).Within(parent);
    bool masks = false;
    for (const auto& c : object.Components()) {
        if (const auto* s = As<engine::SpriteRenderer>(c))
            worldItems_.push_back({s, WorldKind::Sprite, effect, clip, s->sortingOrder, object.transform().Position().z});
        else if (const auto* g = As<engine::Graphic>(c))
            worldItems_.push_back({g, WorldKind::Graphic, effect, clip, 0, object.transform().Position().z});
        else if (const auto* p = As<engine::ParticleSystem>(c))
            worldItems_.push_back({p, WorldKind::Particles, effect, clip, p->sortingOrder, object.transform().Position().z});
        else if (As<engine::RectMask>(c))
            masks = true;
    }
    // The mask is applied after the loop and only to the children. The object's own components
    // keep the inherited clip, whatever the order of the components.
    Clip inner = masks ? MaskedClip(object, worldToTarget_ * effect.transform, clip) : clip;
    for (int i = 0; i < object.ChildCount(); ++i) CollectWorld(*object.GetChild(i), effect, inner);
}

// Draws a canvas subtree depth first, so later siblings cover earlier ones and children cover
// their parent. Unlike the world pass there is no sorting, and sortingOrder is not consulted.
void SceneRenderer::VisitCanvas(const engine::GameObject& object, bool isRoot, const DrawEffect& parent,
                                const Clip& clip) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    // Uses a plain dynamic_cast because As would return null for exactly the disabled canvas being
    // looked for. A disabled nested canvas hides everything below it; the root is exempt from this
    // test.
    if (!isRoot)
        for (const auto& c : object.Components())
            if (const auto* nested = dynamic_cast<const engine::Canvas*>(c.get()); nested && !nested->enabled()) return;
    DrawEffect effect = DrawEffect::OfObject(object).Within(parent);
    const Affine2 toTarget = screenToTarget_ * effect.transform;
    bool masks = false;
    for (const auto& c : object.Components()) {
        if (const auto* g = As<engine::Graphic>(c)) {
            SetClip(clip);
            DrawGraphic(*g, screenToTarget_, effect);
        } else if (const auto* p = As<engine::ParticleSystem>(c)) {
            // Particles move in world units; under a canvas they are shown at the camera's scale about their
            // emitter, so the same effect looks the same in either place.
            SetClip(clip);
            // At a scale of 50, a particle 2 units right of its emitter is placed 100 screen
            // pixels right of it, before the effect and the target scale apply. The emitter itself
            // stays where it is.
            Vector2 at = object.transform().Position().xy();
            particles_.Draw(renderer_, *p, toTarget * Affine2::ScaleAbout(at, canvasParticleScale_, canvasParticleScale_),
                            effect.alpha, batch_);
            ++stats_.items;
        } else if (As<engine::RectMask>(c)) {
            masks = true;
        }
    }
    Clip inner = masks ? MaskedClip(object, toTarget, clip) : clip;
    for (int i = 0; i < object.ChildCount(); ++i) VisitCanvas(*object.GetChild(i), false, effect, inner);
}

SceneRenderer::Clip SceneRenderer::MaskedClip(const engine::GameObject& object, const Affine2& worldToTarget,
                                              const Clip& clip) const {
    // A mask on an object without a UiRect has no area to clip to and leaves the inherited clip
    // unchanged.
    const engine::UiRect* rect = object.rect();
    if (!rect) return clip;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The clip is the upright bounding box of the four corners, so a rotated mask lets through
    // more than its own outline.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& c : corners) {
        Vector2 p = worldToTarget.Apply(c.xy());
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Rounded outwards so that partly covered pixels stay visible: edges at 10.3 and 20.2 give x =
    // 10 and a width of 11.
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(x1)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(y1)) - r.y);
    Clip out{true, r};
    if (clip.on) {
        SDL_Rect both;
        // Masks that do not overlap give an empty rectangle with `on` still set. SetClip turns
        // that into "show nothing", whereas clearing `on` would show everything.
        if (!SDL_IntersectRect(&clip.rect, &r, &both)) both = {0, 0, 0, 0};
        out.rect = both;
    }
    return out;
}

// Tells whether the bounding box of the unit square, plus a margin, misses the visible area. It is
// judged against clip_, so the item's clip has to be set before this is asked.
bool SceneRenderer::OutOfSight(const Affine2& uvToTarget) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}}) {
        const Vector2 p = uvToTarget.Apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Coordinates that are not finite cannot be judged, so the item counts as visible and is left
    // to the drawing code.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
    // A stroke's round caps and its soft rim reach past its rectangle: half the rectangle's size more is far
    // beyond either.
    const float margin = 0.5f * std::max(x1 - x0, y1 - y0) + 2.0f;
    SDL_Rect view = target_;
    // A clip that does not touch the target leaves nothing to see. Otherwise a 100 x 20 box has a
    // margin of 52 pixels and is skipped on the left once its right edge is more than 52 pixels
    // outside the view.
    if (clip_.on && !SDL_IntersectRect(&clip_.rect, &target_, &view)) return true;
    return x1 + margin < static_cast<float>(view.x) || x0 - margin > static_cast<float>(view.x + view.w) ||
           y1 + margin < static_cast<float>(view.y) || y0 - margin > static_cast<float>(view.y + view.h);
}

void SceneRenderer::SetClip(const Clip& clip) {
    // Neighbours with the same clip stay in one batch thanks to this early return.
    if (clip == clip_) return;
    // The waiting triangles were added under the old clip and have to be drawn before it changes.
    batch_.Flush(renderer_);
    clip_ = clip;
    // An empty clip rectangle means "no clipping" to SDL; a mask with no area shows nothing, so keep a pixel
    // far outside instead.
    SDL_Rect far{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, !clip.on ? nullptr : (clip.rect.w > 0 && clip.rect.h > 0 ? &clip.rect : &far));
}

// Shared by the world and canvas passes. It builds the map from the graphic's unit square to the
// target, drops what cannot be seen, and hands over to the method for the concrete type.
void SceneRenderer::DrawGraphic(const engine::Graphic& graphic, const Affine2& worldToTarget, const DrawEffect& effect,
                                bool worldSpace) {
    const engine::UiRect* rect = graphic.gameObject()->rect();
    if (!rect) return;
    engine::Color color = Times(graphic.EffectiveColor(), effect.alpha);
    if (!(color.a > 0)) return;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    Vector2 bl = c[0].xy();
    // GetWorldCorners starts at the bottom-left and goes round by way of the top-left, so c[3] -
    // c[0] is the bottom edge and c[1] - c[0] the left one. Uv (0, 0) is thus the bottom-left
    // corner and (1, 1) the top-right.
    Affine2 uvToTarget = worldToTarget * effect.transform * Affine2::FromBasis(bl, c[3].xy() - bl, c[1].xy() - bl);
    // In the rectangle's own units, not target pixels. Borders, aspect and font scale are worked
    // out from it, and animation effects do not change it.
    Vector2 size = rect->GetRect().Size();
    const auto* text = dynamic_cast<const engine::Text*>(&graphic);
    if (!text && OutOfSight(uvToTarget)) return;  // text may run past its rectangle
    // Counted ahead of the type tests and taken back in the last branch when no type matches.
    ++stats_.items;
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic))
        DrawImage(*image, uvToTarget, size, color);
    else if (const auto* raw = dynamic_cast<const engine::RawImage*>(&graphic))
        DrawRawImage(*raw, uvToTarget, color);
    else if (const auto* paintCanvas = dynamic_cast<const paint::PaintCanvas*>(&graphic))
        DrawPaintCanvas(*paintCanvas, uvToTarget, color);
    else if (text)
        DrawText(*text, uvToTarget, size, color, worldSpace ? worldTextScale_ : 0, effect.transform.MeanScale());
    else
        --stats_.items;
}

// A shape sprite takes precedence over a picture, and an image with neither is a plain coloured
// rectangle. A fill amount that covers nothing ends the call before any of them.
void SceneRenderer::DrawImage(const engine::Image& image, const Affine2& uvToTarget, Vector2 rectSize,
                              engine::Color color) {
    FillCut cut = CutOf(image);
    if (cut.CoversNothing()) return;
    const engine::Sprite* sprite = image.sprite.get();
    if (sprite && sprite->IsShape()) {
        DrawShape(*sprite->shape, uvToTarget, rectSize, image.preserveAspect, cut, color);
        return;
    }
    if (sprite && sprite->picture) {
        DrawPicture(*sprite, &image, uvToTarget, rectSize, color);
        return;
    }
    // No sprite: the rectangle (or its filled part) in plain colour.
    batch_.Use(renderer_, nullptr);
    SDL_Color col = ToSdlColor(color);
    // Points are in uv space. An unfilled image is the whole unit square, and a filled one is the
    // fan that FillFan cuts from it.
    std::vector<Vector2> fan = cut.filled ? engine::FillFan(cut.method, cut.origin, cut.clockwise, cut.amount)
                                          : std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (fan.size() < 3) return;
    int first = -1;
    for (size_t i = 0; i < fan.size(); ++i) {
        int v = batch_.AddVertex(uvToTarget.Apply(fan[i]), col);
        if (i == 0) first = v;
    }
    // Each triangle joins the first point with two neighbours, so n points give n - 2 triangles.
    // The indexes assume that the vertices above were numbered consecutively.
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        batch_.AddTriangle(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
}

void SceneRenderer::DrawShape(const engine::ShapeGeometry& shape, const Affine2& uvToTarget, Vector2 rectSize,
                              bool preserveAspect, const FillCut& cut, engine::Color color) {
    engine::Rect b = shape.Bounds();
    // Both sizes are divisors below, so a shape whose bounds have no width or height, or NaN, is
    // not drawn.
    if (!(b.width > 0) || !(b.height > 0)) return;
    // A line stretched across its own length would be a smear; laid along the rectangle's long side it is the
    // track the rectangle was sized for (stroke rectangles are thickness wide and length tall).
    const bool turned = shape.kind == engine::ShapeGeometry::Kind::Line && rectSize.x > 0 && rectSize.y > 0 &&
                        (b.width > b.height) != (rectSize.x > rectSize.y);
    if (turned) b = {b.y, b.x, b.height, b.width};
    engine::Rect region = FitRegion(b.Size(), rectSize, preserveAspect);
    // Scales and shifts the shape's bounds onto the region. For bounds from x = 10 to 30 and a
    // region from 0 to 1 the scale is 0.05 and the shift -0.5, which takes 10 to 0 and 30 to 1.
    Affine2 shapeToUv{region.width / b.width, 0, 0, region.height / b.height,
                      region.x - b.x * region.width / b.width, region.y - b.y * region.height / b.height};
    if (turned) shapeToUv = shapeToUv * Affine2{0, -1, 1, 0, 0, 0};  // shape x runs up the rectangle
    batch_.Use(renderer_, nullptr);
    ShapeTessellator::Append(shape, shapeToUv, uvToTarget, cut, ToSdlColor(color), batch_);
}

// Chooses between three ways of drawing: nine pieces for a sliced image with borders, a single
// quad for a plain picture, and clipped triangles for filled or tiled ones. `image` is null for
// sprites in the world, which therefore always take the single quad.
void SceneRenderer::DrawPicture(const engine::Sprite& sprite, const engine::Image* image, const Affine2& uvToTarget,
                                Vector2 rectSize, engine::Color color) {
    const engine::Picture& picture = *sprite.picture;
    Vector2 pixelsW = uvToTarget.ApplyLinear({1, 0}), pixelsH = uvToTarget.ApplyLinear({0, 1});
    bool preserve = image && image->preserveAspect && image->type != engine::ImageType::Sliced;
    engine::Rect region = FitRegion(sprite.Size(), rectSize, preserve);
    // The cache is told how many target pixels the picture will cover. The view it returns has its
    // own pixel size besides the picture's full size, and source rectangles have to be converted
    // between the two.
    TextureView view = textures_.Get(picture.file, picture.name, pixelsW.Length() * region.width,
                                     pixelsH.Length() * region.height);
    if (!view) return;
    SDL_Color col = ToSdlColor(color);
    Vector2 tiling{1, 1};
    if (image && image->material) tiling = image->material->GetTextureScale(TEXTURE_PROPERTY);
    const bool filled = image && image->type == engine::ImageType::Filled;
    const bool sliced = image && image->type == engine::ImageType::Sliced;
    const engine::SpriteBorder& border = sprite.border;
    const bool hasBorder = border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0;

    if (sliced && hasBorder && rectSize.x > 0 && rectSize.y > 0) {
        // Borders keep their size in rect units; when the rectangle is too small both sides shrink alike.
        float pw = static_cast<float>(view.fullWidth), ph = static_cast<float>(view.fullHeight);
        // Borders of 30 + 30 in a rectangle 40 wide give fitX = 2/3, so each side is drawn 20 wide
        // and nothing remains for the middle. The 1e-6 keeps the division defined when both
        // borders are zero.
        float fitX = std::min(1.0f, rectSize.x / std::max(1e-6f, border.left + border.right));
        float fitY = std::min(1.0f, rectSize.y / std::max(1e-6f, border.bottom + border.top));
        float ux[4] = {0, border.left * fitX / rectSize.x, 1 - border.right * fitX / rectSize.x, 1};
        float uy[4] = {0, border.bottom * fitY / rectSize.y, 1 - border.top * fitY / rectSize.y, 1};
        float tx[4] = {0, border.left, pw - border.right, pw};
        float ty[4] = {ph, ph - border.bottom, border.top, 0};  // texture rows count from the top
        SDL_SetTextureColorMod(view.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(view.texture, col.a);
        batch_.Flush(renderer_);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Border positions are in full picture pixels and are scaled to the texture at
                // hand. Both edges are rounded first and the size is taken as their difference, so
                // neighbouring pieces share an edge without gap or overlap.
                SDL_Rect src{static_cast<int>(std::lround(tx[i] * view.ScaleX())),
                             static_cast<int>(std::lround(ty[j + 1] * view.ScaleY())), 0, 0};
                src.w = static_cast<int>(std::lround(tx[i + 1] * view.ScaleX())) - src.x;
                src.h = static_cast<int>(std::lround(ty[j] * view.ScaleY())) - src.y;
                // Pieces without area in the texture or on the target are left out, such as a
                // collapsed middle or the column of a zero border.
                if (src.w <= 0 || src.h <= 0 || ux[i + 1] <= ux[i] || uy[j + 1] <= uy[j]) continue;
                CopyQuad(view.texture, &src, uvToTarget.Apply({ux[i], uy[j]}), uvToTarget.Apply({ux[i], uy[j + 1]}),
                         uvToTarget.Apply({ux[i + 1], uy[j + 1]}), uvToTarget.Apply({ux[i + 1], uy[j]}));
            }
        return;
    }
    if (!filled && tiling == Vector2{1, 1}) {
        Vector2 lo = region.Min(), hi = region.Max();
        const Vector2 bl = uvToTarget.Apply(lo), tl = uvToTarget.Apply({lo.x, hi.y}), tr = uvToTarget.Apply(hi),
                      br = uvToTarget.Apply({hi.x, lo.y});
        SDL_Rect at{};
        auto corner = [](const SDL_Rect& r, int right, int bottom) {
            return Vector2{static_cast<float>(r.x + right * r.w), static_cast<float>(r.y + bottom * r.h)};
        };
        // A prepared copy needs an upright, unmirrored quad. TargetRect also gives the whole-pixel
        // size that the copy is made for and looked up by.
        if (textures_.Preparing() && PreparedPictureCache::TargetRect({bl.x, bl.y}, {tl.x, tl.y}, {tr.x, tr.y},
                                                                      {br.x, br.y}, at)) {
            if (SDL_Texture* copy = textures_.Prepared(picture.file, {0, 0, view.fullWidth, view.fullHeight}, at.w,
                                                       at.h, col)) {
                // Drawn at the whole-pixel rectangle instead of the float corners, so that it is
                // copied one to one. Colour and alpha are already in its pixels, hence no
                // modulation here.
                CopyQuad(copy, nullptr, corner(at, 0, 1), corner(at, 0, 0), corner(at, 1, 0),
                         corner(at, 1, 1));
                return;
            }
        }
        SDL_SetTextureColorMod(view.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(view.texture, col.a);
        // An opaque picture drawn unfaded covers what is under it: no blending (each draw keeps its own mode).
        const bool unblended = textures_.Preparing() && view.opaque && col.a == 255;
        if (unblended) SDL_SetTextureBlendMode(view.texture, SDL_BLENDMODE_NONE);
        CopyQuad(view.texture, nullptr, bl, tl, tr, br);
        // Put back at once, because the cached texture is shared with later draws that may be
        // faded and need blending.
        if (unblended) SDL_SetTextureBlendMode(view.texture, SDL_BLENDMODE_BLEND);
        return;
    }
    // Filled or tiled: triangles in uv, cut to the picture's region and its tiles.
    scratchUv_.clear();
    // The fan is cut from the whole rectangle, not from the letterboxed region;
    // DrawTexturedTriangles then limits it to the region. A fan of 5 points becomes 3 separate
    // triangles.
    if (filled) {
        std::vector<Vector2> fan = engine::FillFan(image->fillMethod, image->FillOrigin(), image->fillClockwise,
                                                   image->FillAmount());
        for (size_t i = 1; i + 1 < fan.size(); ++i) scratchUv_.insert(scratchUv_.end(), {fan[0], fan[i], fan[i + 1]});
    } else {
        scratchUv_ = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    }
    DrawTexturedTriangles(view.texture, scratchUv_, region, tiling, uvToTarget, col);
}

// Repeats the texture over the region by cutting each triangle at the tile borders. Every piece
// then has texture coordinates within 0 to 1, so no wrapping by the renderer is needed.
void SceneRenderer::DrawTexturedTriangles(SDL_Texture* texture, const std::vector<Vector2>& uvTriangles,
                                          engine::Rect region, Vector2 tiling, const Affine2& uvToTarget,
                                          SDL_Color color) {
    // fromTile divides by the tiling, so zero and non-finite factors fall back to a single copy.
    if (!std::isfinite(tiling.x) || !std::isfinite(tiling.y) || tiling.x == 0 || tiling.y == 0) tiling = {1, 1};
    // A negative factor runs the tile range below zero: tiling.x = -2 covers -2 to 0, and the
    // division in fromTile then lays the copies out mirrored.
    float loX = std::min(0.0f, tiling.x), hiX = std::max(0.0f, tiling.x);
    float loY = std::min(0.0f, tiling.y), hiY = std::max(0.0f, tiling.y);
    // Counts the whole cells touched: 2.5 x 3 tiles make 9 cells, while 40 x 40 make 1600 and
    // exceed the limit. The product stays in floats, so huge factors cannot overflow an int.
    if ((std::ceil(hiX) - std::floor(loX)) * (std::ceil(hiY) - std::floor(loY)) > MAX_TILES) {
        tiling = {1, 1};
        loX = loY = 0;
        hiX = hiY = 1;
    }
    // The tint travels in the vertex colours here. Modulation left on the texture by an earlier
    // draw would be applied on top of it, so it is reset to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    batch_.Use(renderer_, texture);
    // Tile space: the region is [0, tiling]; each unit cell holds one copy of the picture.
    auto toTile = [&](Vector2 uv) {
        return Vector2{(uv.x - region.x) / region.width * tiling.x, (uv.y - region.y) / region.height * tiling.y};
    };
    auto fromTile = [&](Vector2 t) {
        return Vector2{region.x + t.x / tiling.x * region.width, region.y + t.y / tiling.y * region.height};
    };
    std::vector<Vector2>& poly = scratchPolygon_;
    std::vector<Vector2>& scratch = scratchClip_;
    for (size_t k = 0; k + 2 < uvTriangles.size(); k += 3) {
        Vector2 t[3] = {toTile(uvTriangles[k]), toTile(uvTriangles[k + 1]), toTile(uvTriangles[k + 2])};
        // Limits the cells visited to those that the triangle's bounding box touches, and cuts off
        // whatever lies outside the picture's region.
        float minX = std::max(loX, std::min({t[0].x, t[1].x, t[2].x})), maxX = std::min(hiX, std::max({t[0].x, t[1].x, t[2].x}));
        float minY = std::max(loY, std::min({t[0].y, t[1].y, t[2].y})), maxY = std::min(hiY, std::max({t[0].y, t[1].y, t[2].y}));
        for (float cy = std::floor(minY); cy < maxY; cy += 1)
            for (float cx = std::floor(minX); cx < maxX; cx += 1) {
                // Started afresh from the whole triangle for each cell, since ClipAxis cuts `poly`
                // down in place.
                poly.assign(t, t + 3);
                // The outer limits matter in partial cells: with a tiling of 2.5 the third cell is
                // cut at 2.5, not at 3.
                ClipAxis(poly, scratch, false, std::max(cx, loX), std::min(cx + 1, hiX));
                if (poly.size() >= 3) ClipAxis(poly, scratch, true, std::max(cy, loY), std::min(cy + 1, hiY));
                if (poly.size() < 3) continue;
                int first = -1;
                for (size_t i = 0; i < poly.size(); ++i) {
                    // The position within the cell is the texture coordinate, with v turned over
                    // because tile y counts up and texture rows count down.
                    Vector2 tex{poly[i].x - cx, 1 - (poly[i].y - cy)};
                    int v = batch_.AddVertex(uvToTarget.Apply(fromTile(poly[i])), color, tex);
                    if (i == 0) first = v;
                }
                // Cutting a triangle along straight lines leaves a convex polygon, so a fan from
                // its first vertex covers it exactly.
                for (size_t i = 1; i + 1 < poly.size(); ++i)
                    batch_.AddTriangle(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
            }
    }
}

void SceneRenderer::DrawRawImage(const engine::RawImage& image, const Affine2& uvToTarget, engine::Color color) {
    std::string file, what;
    if (image.picture) {
        file = image.picture->file;
        what = image.picture->name;
    } else if (!image.texturePath.empty()) {
        file = what = image.texturePath;
        std::error_code ec;
        // A relative path is tried against the working directory first and looked for under the
        // content root only when nothing is there.
        if (!std::filesystem::path(file).is_absolute() && !std::filesystem::exists(file, ec))
            file = engine::Resources::ContentRoot() + "/" + file;
    } else {
        return;
    }
    Vector2 pixelsW = uvToTarget.ApplyLinear({1, 0}), pixelsH = uvToTarget.ApplyLinear({0, 1});
    const engine::Rect& uv = image.uvRect;
    float u0 = engine::Clamp01(uv.x), u1 = engine::Clamp01(uv.x + uv.width);
    float v0 = engine::Clamp01(uv.y), v1 = engine::Clamp01(uv.y + uv.height);
    // Nothing is drawn for an empty or reversed part, which also keeps the divisors in the next
    // step above zero.
    if (!(u1 > u0) || !(v1 > v0)) return;
    // The size asked for is that of the whole picture, not just the part shown: a range of u from
    // 0.25 to 0.75 drawn 200 pixels wide asks for 400.
    TextureView view = textures_.Get(file, what, pixelsW.Length() / (u1 - u0), pixelsH.Length() / (v1 - v0));
    if (!view) return;
    // uvRect counts from the bottom and texture rows from the top, so the upper edge v1 gives the
    // first row. In a texture 100 high, v from 0 to 0.25 becomes y = 75 and h = 25. Narrow parts
    // keep at least one pixel.
    SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(view.width))),
                 static_cast<int>(std::lround((1 - v1) * static_cast<float>(view.height))), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(view.width))) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround((1 - v0) * static_cast<float>(view.height))) - src.y);
    SDL_Color col = ToSdlColor(color);
    const Vector2 bl = uvToTarget.Apply({0, 0}), tl = uvToTarget.Apply({0, 1}), tr = uvToTarget.Apply({1, 1}),
                  br = uvToTarget.Apply({1, 0});
    SDL_Rect at{};
    auto corner = [](const SDL_Rect& r, int right, int bottom) {
        return Vector2{static_cast<float>(r.x + right * r.w), static_cast<float>(r.y + bottom * r.h)};
    };
    if (textures_.Preparing() &&
        PreparedPictureCache::TargetRect({bl.x, bl.y}, {tl.x, tl.y}, {tr.x, tr.y}, {br.x, br.y}, at)) {
        const float fw = static_cast<float>(view.fullWidth), fh = static_cast<float>(view.fullHeight);
        // The same part again, this time in full picture pixels: prepared copies are made from the
        // full picture, whereas `src` counts in the pixels of the loaded texture.
        SDL_Rect part{static_cast<int>(std::lround(u0 * fw)), static_cast<int>(std::lround((1 - v1) * fh)), 0, 0};
        part.w = std::max(1, static_cast<int>(std::lround(u1 * fw)) - part.x);
        part.h = std::max(1, static_cast<int>(std::lround((1 - v0) * fh)) - part.y);
        if (SDL_Texture* copy = textures_.Prepared(file, part, at.w, at.h, col)) {
            CopyQuad(copy, nullptr, corner(at, 0, 1), corner(at, 0, 0), corner(at, 1, 0),
                     corner(at, 1, 1));
            return;
        }
    }
    SDL_SetTextureColorMod(view.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(view.texture, col.a);
    CopyQuad(view.texture, &src, bl, tl, tr, br);
}

size_t SceneRenderer::PaintCopiesAtDrawnSize() const {
    return static_cast<size_t>(std::count_if(paintTextures_.begin(), paintTextures_.end(),
                                             [](const auto& kv) { return kv.second.sizedPaint.Texture() != nullptr; }));
}

void SceneRenderer::DropGonePaintTextures() {
    textures_.BeginFrame();  // once a frame, like this: the prepared copies count frames too
    for (auto it = paintTextures_.begin(); it != paintTextures_.end();) {
        // An expired pointer means that the canvas's layers are gone and the textures have no
        // further use. The map's key is a bare address and could not tell.
        if (!it->second.layers.expired()) {
            ++it;
            continue;
        }
        if (it->second.paint) SDL_DestroyTexture(it->second.paint);
        if (it->second.outline) SDL_DestroyTexture(it->second.outline);
        it = paintTextures_.erase(it);
    }
}

// Brings the two textures up to date with the canvas, chooses between them and copies at the drawn
// size, and draws paint, glow and outline in that order. The shared_ptr keeps the layers alive for
// the length of the call.
void SceneRenderer::DrawPaintCanvas(const paint::PaintCanvas& canvas, const Affine2& uvToTarget, engine::Color color) {
    const std::shared_ptr<paint::CanvasLayers> layers = canvas.SharedLayers();
    if (!layers) return;
    paint::PaintLayer& layer = layers->paintLayer();
    const int w = layer.width(), h = layer.height();
    PaintTextures& t = paintTextures_[layers.get()];
    if (t.layers.expired()) {  // new canvas, or an old one's address reused
        if (t.paint) SDL_DestroyTexture(t.paint);
        if (t.outline) SDL_DestroyTexture(t.outline);
        t = {};
        t.layers = layers;
        t.paint = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        t.outline = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        // t.layers is already set at this point, so a failure is reported once and not retried;
        // later frames leave quietly at the null test below.
        if (!t.paint || !t.outline) {
            engine::Trace::Error(std::string("paint canvas texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(t.paint, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(t.outline, SDL_BLENDMODE_BLEND);
        // The new textures hold nothing yet. Marking the whole layer dirty and storing a version
        // that differs from the current one makes the two uploads below fill them completely.
        layer.MarkDirty({0, 0, w, h});
        t.outlineVersion = layers->outline().version() - 1;
    }
    if (!t.paint || !t.outline) return;
    // Drawing takes the dirty area: this renderer is the one consumer of it.
    const paint::DirtyRect d = layer.TakeDirty();
    if (!d.Empty()) {
        SDL_Rect r{d.x0, d.y0, d.Width(), d.Height()};
        // Points at the first dirty pixel, 4 bytes per pixel, while the pitch stays that of a full
        // row. With x0 = 10 the upload starts 40 bytes into row y0.
        SDL_UpdateTexture(t.paint, &r, layer.Row(d.y0) + static_cast<std::ptrdiff_t>(d.x0) * 4, w * 4);
    }
    const paint::OutlinePicture& outline = layers->outline();
    // The upload reads w x h pixels from the outline, so an outline of another size must not reach
    // it.
    const bool outlineFits = outline.width() == w && outline.height() == h;
    if (t.outlineVersion != outline.version() && outlineFits) {
        SDL_UpdateTexture(t.outline, nullptr, outline.Pixels().data(), w * 4);
        t.outlineVersion = outline.version();
    }
    SDL_Color col = ToSdlColor(color);
    const Vector2 bl = uvToTarget.Apply({0, 0}), tl = uvToTarget.Apply({0, 1}), tr = uvToTarget.Apply({1, 1}),
                  br = uvToTarget.Apply({1, 0});
    SDL_Texture* paintTexture = t.paint;
    SDL_Texture* outlineTexture = t.outline;
    SDL_Rect at{};
    const PixelSource paintPixels = PixelSource::Rgba32(layer.Row(0), w, h, w * 4);
    // A copy made before keeps following the paint even while the canvas is drawn at another size, so it is
    // right again the moment that size comes back.
    if (!d.Empty()) t.sizedPaint.Update(paintPixels, {d.x0, d.y0, d.Width(), d.Height()});
    // Drawn at its own size the canvas needs no copies: its textures are blitted one to one already.
    if (textures_.Preparing() && outlineFits &&
        PreparedPictureCache::TargetRect({bl.x, bl.y}, {tl.x, tl.y}, {tr.x, tr.y}, {br.x, br.y}, at) &&
        (at.w != w || at.h != h)) {
        const std::uint64_t frame = textures_.PreparedCopies()->Frame();
        const bool same = at.x == t.drawnAt.x && at.y == t.drawnAt.y && at.w == t.drawnAt.w && at.h == t.drawnAt.h;
        // Any move, resize or missed frame restarts the count at 1. Drawing the same canvas twice
        // within one frame leaves it unchanged, so only real frames count towards STEADY_FRAMES.
        if (!same || t.lastFrame + 1 < frame)
            t.steadyFrames = 1;
        else if (t.lastFrame != frame)
            ++t.steadyFrames;
        t.drawnAt = at;
        t.lastFrame = frame;
        if (t.steadyFrames >= PreparedPictureCache::STEADY_FRAMES) {
            const std::int64_t area = static_cast<std::int64_t>(at.w) * at.h;
            // MayPrepare comes second because it is to be asked only when a copy is needed. Until
            // that copy exists, the full-size texture is drawn.
            if (!t.sizedPaint.Is(at.w, at.h) && textures_.MayPrepare(area))
                t.sizedPaint.Rebuild(renderer_, paintPixels, at.w, at.h);
            // The outline copy is made again when either its size or its version is out of date.
            // The version is stored only after a successful Rebuild, so a refused or failed one is
            // tried again.
            if ((!t.sizedOutline.Is(at.w, at.h) || t.sizedOutlineVersion != outline.version()) &&
                textures_.MayPrepare(area) &&
                t.sizedOutline.Rebuild(renderer_, PixelSource::Rgba32(outline.Pixels().data(), w, h, w * 4), at.w,
                                       at.h))
                t.sizedOutlineVersion = outline.version();
            // Paint and outline switch to their copies independently, so one may already be sized
            // while the other is still stretched.
            if (t.sizedPaint.Is(at.w, at.h)) paintTexture = t.sizedPaint.Texture();
            if (t.sizedOutline.Is(at.w, at.h) && t.sizedOutlineVersion == outline.version())
                outlineTexture = t.sizedOutline.Texture();
        }
    }
    const Vector2 quad[4] = {bl, tl, tr, br};
    const Vector2 pixels[4] = {{static_cast<float>(at.x), static_cast<float>(at.y + at.h)},
                               {static_cast<float>(at.x), static_cast<float>(at.y)},
                               {static_cast<float>(at.x + at.w), static_cast<float>(at.y)},
                               {static_cast<float>(at.x + at.w), static_cast<float>(at.y + at.h)}};
    for (SDL_Texture* tex : {paintTexture, outlineTexture}) {
        // A copy at the drawn size goes exactly on the pixels it was made for.
        const Vector2* c = tex == t.paint || tex == t.outline ? quad : pixels;
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        CopyQuad(tex, nullptr, c[0], c[1], c[2], c[3]);
        // The glow goes between paint and outline, so the lines stay on top of it.
        if (tex == paintTexture) DrawPaintGlow(canvas, paintTexture, uvToTarget, w, col.a);
    }
}

void SceneRenderer::DrawPaintGlow(const paint::PaintCanvas& canvas, SDL_Texture* paintTexture,
                                  const Affine2& uvToTarget, int canvasWidth, Uint8 alpha) {
    const auto* bloom = canvas.gameObject()->GetComponent<paint::Bloom>();
    if (!bloom || !bloom->IsActiveAndEnabled() || !(bloom->intensity > 0) || !(bloom->radius > 0)) return;
    // The paint added again at two rings of offsets: a cheap blur that lights up around every stroke.
    const float pixel = uvToTarget.ApplyLinear({1, 0}).Length() / static_cast<float>(std::max(canvasWidth, 1));
    const float reach = bloom->radius * pixel;
    constexpr int DIRECTIONS = 8;
    // Eight copies at double weight and eight at single weight make 24 shares, so together they
    // add the clamped intensity. At full alpha and intensity 1 an inner copy gets 21 and an outer
    // one 11 out of 255.
    const float share = std::clamp(bloom->intensity, 0.0f, 1.0f) / (3 * DIRECTIONS);  // inner ring twice
    SDL_SetTextureBlendMode(paintTexture, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(paintTexture, static_cast<Uint8>(std::lround(alpha * share * 2)));
    for (float ring : {0.5f, 1.0f}) {
        if (ring == 1.0f) SDL_SetTextureAlphaMod(paintTexture, static_cast<Uint8>(std::lround(alpha * share)));
        for (int i = 0; i < DIRECTIONS; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / DIRECTIONS;
            const Vector2 off{std::cos(a) * reach * ring, std::sin(a) * reach * ring};
            CopyQuad(paintTexture, nullptr, uvToTarget.Apply({0, 0}) + off, uvToTarget.Apply({0, 1}) + off,
                     uvToTarget.Apply({1, 1}) + off, uvToTarget.Apply({1, 0}) + off);
        }
    }
    // The texture outlives this call, so additive blending and the low alpha must not stay on it.
    SDL_SetTextureBlendMode(paintTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(paintTexture, alpha);
}

void SceneRenderer::DrawText(const engine::Text& text, const Affine2& uvToTarget, Vector2 rectSize, engine::Color color,
                             float pixelsPerUnit, float effectScale) {
    // effectScale is a divisor below; a label shrunk to almost nothing is skipped instead.
    if (text.text.empty() || !(effectScale > 0.01f)) return;
    // Laid out as if no animator scaled it, then stretched with the box: a popping label keeps its texture.
    float boxW = uvToTarget.ApplyLinear({1, 0}).Length() / effectScale;
    // Taking the effect's scale out again gives a label animated to 1.5 times its size, 150 pixels
    // wide, a layout width of 100 throughout.
    float boxH = uvToTarget.ApplyLinear({0, 1}).Length() / effectScale;
    if (!(boxW >= 1) || !(boxH >= 1)) return;
    TextRequest request;
    request.text = text.text;
    request.family = text.font.empty() ? std::string_view(engine::Text::DEFAULT_FONT) : std::string_view(text.font);
    request.fontSize = text.fontSize;
    request.bestFit = text.bestFit;
    request.minFontSize = text.minFontSize;
    // The world pass supplies its own scale. Canvas text passes 0 and takes the scale from its
    // box: 60 pixels for a height of 30 units gives 2, with the width as a stand-by when the
    // height is zero.
    request.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit
                            : rectSize.y > 0 ? boxH / rectSize.y
                                             : (rectSize.x > 0 ? boxW / rectSize.x : 1);
    request.boxWidth = boxW;
    request.boxHeight = boxH;
    request.alignment = text.alignment;
    SDL_Color col = ToSdlColor(color);
    // Alpha is left out of the request and put on the texture below, so fading a label does not
    // change what is asked of the layout.
    request.color = {col.r, col.g, col.b, 255};
    const TextBlock* block = text_.Layout(request);
    if (!block) return;
    // The alignment values run row by row through a 3 x 3 grid: 5 is column 2, row 1, meaning
    // right and middle.
    int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    float bw = static_cast<float>(block->width) / boxW, bh = static_cast<float>(block->height) / boxH;
    // The block is placed by its share of the box, and that share may exceed 1. A centred block
    // with bw = 1.2 starts at u = -0.1 and sticks out equally on both sides.
    float u = column == 0 ? 0 : column == 1 ? (1 - bw) / 2 : 1 - bw;
    float top = row == 0 ? 1 : row == 1 ? 1 - (1 - bh) / 2 : bh;
    SDL_SetTextureColorMod(block->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(block->texture, col.a);
    CopyQuad(block->texture, nullptr, uvToTarget.Apply({u, top - bh}), uvToTarget.Apply({u, top}),
             uvToTarget.Apply({u + bw, top}), uvToTarget.Apply({u + bw, top - bh}), true);
}

void SceneRenderer::DrawSprite(const engine::SpriteRenderer& renderer, const Affine2& worldToTarget,
                               const DrawEffect& effect) {
    const engine::Sprite* sprite = renderer.sprite.get();
    if (!sprite) return;
    engine::Color color = Times(renderer.color, effect.alpha);
    if (!(color.a > 0)) return;
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    // Half the size in world units, measured from the object's origin: 200 x 100 pixels at 100 per
    // unit give (1, 0.5).
    Vector2 half = sprite->Size() / (2 * ppu);
    // Flipping swaps the corners themselves, so shapes and pictures are both mirrored through the
    // map; CopyQuad recognises the mirroring from the edges.
    float fx = renderer.flipX ? -1.0f : 1.0f, fy = renderer.flipY ? -1.0f : 1.0f;
    const engine::Transform& t = renderer.transform();
    Vector2 bl = t.TransformPoint({-half.x * fx, -half.y * fy, 0}).xy();
    Vector2 br = t.TransformPoint({half.x * fx, -half.y * fy, 0}).xy();
    Vector2 tl = t.TransformPoint({-half.x * fx, half.y * fy, 0}).xy();
    Affine2 uvToTarget = worldToTarget * effect.transform * Affine2::FromBasis(bl, br - bl, tl - bl);
    ++stats_.items;
    if (sprite->IsShape())
        DrawShape(*sprite->shape, uvToTarget, sprite->Size(), false, FillCut{}, color);
    else if (sprite->picture)
        DrawPicture(*sprite, nullptr, uvToTarget, sprite->Size(), color);
}

// Draws a texture over a quad with SDL's rectangle copy, which knows only a position, a size, an
// angle and a flip. All four are recovered from the corners. The colour, alpha and blend mode are
// whatever the caller last set on the texture.
void SceneRenderer::CopyQuad(SDL_Texture* texture, const SDL_Rect* source, Vector2 bl, Vector2 tl, Vector2 tr,
                             Vector2 br, bool snap) {
    Vector2 ex = br - bl, up = tl - bl;
    float w = ex.Length(), h = up.Length();
    if (!(w > 0.01f) || !(h > 0.01f)) return;
    // Triangles batched earlier belong underneath this picture and have to reach SDL first.
    batch_.Flush(renderer_);
    float angle = std::atan2(ex.y, ex.x) * engine::RAD2DEG;
    // Targets count y downwards, so an unmirrored quad has its "up" edge turning counter-clockwise from x.
    bool mirrored = ex.x * up.y - ex.y * up.x > 0;
    Vector2 centre = (bl + tr) / 2;
    // The unrotated rectangle about the quad's centre, which is the point SDL turns it around when
    // no other is given.
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    if (std::fabs(angle) < 0.01f && !mirrored) {
        // Only the position is rounded, not the size, so text starts on a whole pixel. Turned or
        // mirrored quads are not snapped.
        if (snap) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        SDL_RenderCopyF(renderer_, texture, source, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, source, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

}  // namespace backends::sdl
