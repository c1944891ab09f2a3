#pragma once
// Canvas: the root of a screen-space UI tree. UI objects are drawn and hit only under an enabled Canvas.
//
// Layout (root canvases only; a canvas under another canvas is part of that one): every frame, when it is
// enabled and on creation, the canvas lays out its own object as the root rectangle of its tree:
//   scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
//   size        = screen size / scaleFactor      (in reference pixels)
//   position    = screen centre, uniform scale = scaleFactor, no rotation
// so one world unit under the canvas is one reference pixel and world positions are screen pixels. With
// match 0 the width decides, with 1 the height, with 0.5 (the default) the geometric mean of both ratios.
// The screen size is Device::ScreenWidth/ScreenHeight; a screen with no area lays out at scale 1.
// Keep canvases at the root of the scene: the layout sets their transform outright.
//
// Bottom inset: while something sits over the bottom of the screen (a banner advert), SetBottomInset(pixels)
// keeps that strip for it. Root canvases then lay out in the area above it (LayoutArea: the same rule with the
// screen's height less the inset, placed on top of the inset), except those with coversBottomInset, which keep
// the whole screen (the strip's own canvas, a full-screen advert); the camera shows its view in that area too
// (camera.h). The inset belongs to the current engine, is 0 until set and 0 clears it; it is clamped to leave
// at least one row of pixels, and a value that is not a finite number is reported and ignored.
//
// Draw order (CollectDrawOrder, also the EventSystem's rule for what is on top): root canvases by
// sortingOrder, lower first, ties in hierarchy order; within a canvas depth-first, an object before its
// children, children in sibling order. The later drawn is on top. Inactive objects, disabled graphics and
// everything under a disabled canvas are left out.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Engine;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
public:
    static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{1280, 800};
    static constexpr float DEFAULT_MATCH = 0.5f;

    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Lays out on the whole screen, the bottom inset included.
    bool coversBottomInset = false;

    Vector2 ReferenceResolution() const { return referenceResolution_; }
    // Both sides must be positive numbers; anything else is reported and ignored.
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return match_; }
    // Clamped to [0,1] (reported when outside); not a number is reported and ignored.
    void SetMatchWidthOrHeight(float match);

    float ScaleFactor() const;
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    // The size of the area root canvases lay out in: the screen less the bottom inset.
    static Vector2 ScreenSize();
    // That area in screen pixels (bottom-left origin); with coversInset the whole screen.
    static Rect LayoutArea(bool coversInset = false);

    static void SetBottomInset(float pixels);
    static float BottomInset();  // as laid out now: clamped to the current screen

    bool IsRootCanvas() const;
    // Applies the layout now (the EventSystem does so before hit-testing a frame); nested canvases ignore it.
    void LayOut();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame(float dt) override;

private:
    Vector2 referenceResolution_ = DEFAULT_REFERENCE_RESOLUTION;
    float match_ = DEFAULT_MATCH;
};

// Enabled, active root canvases in draw order.
std::vector<Canvas*> CollectRootCanvases(const Engine& engine);
// Graphics to draw, first drawn first. Pointers are valid for the current call only.
std::vector<Graphic*> CollectDrawOrder(const Engine& engine);
std::vector<Graphic*> CollectDrawOrder();  // in the current engine

}  // namespace engine
