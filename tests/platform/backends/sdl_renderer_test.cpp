/*
 * Renders small engine scenes into an offscreen target and judges the result by reading pixels
 * back. A fixture sets up the screen, a camera, an error sink and a temporary directory, and its
 * helpers place world images or canvas boxes at positions that convert to known pixels. Most tests
 * build objects, call Render and sample points away from edges; where several cases share a scene,
 * each destroys its objects before the next. The later tests draw for enough unchanged frames that
 * pictures come from copies at their drawn size, then compare those with scaled drawing or with a
 * second renderer that starts afresh.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/draw_effect.h"
#include "platform/backends/sdl/font_locator.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/raw_image.h"
#include "platform/engine/text.h"
#include "platform/engine/trace.h"
#include "platform/paint/paint_canvas.h"

using namespace engine;
using backends::sdl::DrawEffect;
using backends::sdl::OffscreenRenderer;
namespace fs = std::filesystem;

namespace {

constexpr int W = 320, H = 200;        // engine screen and target
// Orthographic size is half the view's height, so 10 world units cover 200 rows and 16 units cover
// 320 columns. SetUp leaves the camera's size at its default, so this number has to follow if that
// default changes.
constexpr float PIXELS_PER_UNIT = 20;  // orthographic size 5 on 200 rows
const Color GREY{0.5f, 0.5f, 0.5f, 1};
const Color RED{1, 0, 0, 1};

// The limits are loose enough for rounding but leave gaps between the classes: a half-blended red
// of about 128, 0, 0 is neither red, grey nor black. Sample points therefore have to lie away from
// soft edges.
bool IsRed(SDL_Color c) { return c.r > 200 && c.g < 70 && c.b < 70; }
bool IsGrey(SDL_Color c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 100 && c.r < 160; }
bool IsBlack(SDL_Color c) { return c.r < 16 && c.g < 16 && c.b < 16; }

class SdlRendererTest : public ::testing::Test {
protected:
    // Device and Trace are static state shared by all tests in the process, so the device is reset
    // before the screen size is set. Trace lines whose ev is "error" are collected in errors, in
    // order of arrival, for tests that expect or rule out failures.
    void SetUp() override {
        Device::Reset();
        Device::SetScreenSize(W, H);
        Trace::SetQuiet(true);
        Trace::SetSink([this](const nlohmann::json& line) {
            if (line["ev"] == "error") errors.push_back(line["message"].get<std::string>());
        });
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        // The camera stands back along z so that world images, placed at z = 0, lie in front of
        // it.
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        // The process id in the name keeps test processes that run at the same time from deleting
        // each other's files.
        dir = fs::temp_directory_path() / ("abc-sdl-render-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The sink captured this fixture's address, so it has to be removed before the fixture is
        // destroyed; a later trace line would otherwise write into a dead object.
        Trace::SetSink(nullptr);
        Trace::SetQuiet(false);
        fs::remove_all(dir);
    }

    // World point to target pixel (top-left origin).
    static SDL_Point ToPixel(Vector2 world) {
        // World y points up and pixel rows go down, hence the minus: world (-2, 1) becomes pixel
        // (120, 80). floor rather than a plain cast keeps points left of or above the target from
        // rounding towards pixel 0.
        return {static_cast<int>(std::floor(W / 2.0f + world.x * PIXELS_PER_UNIT)),
                static_cast<int>(std::floor(H / 2.0f - world.y * PIXELS_PER_UNIT))};
    }
    SDL_Color At(Vector2 world) const {
        SDL_Point p = ToPixel(world);
        return target.Pixel(p.x, p.y);
    }
    void Render() {
        target.Render(engine);
        // With ABC_DEBUG_PNG set, each Render writes the picture to that same path, so the last
        // frame is what remains. A failed save is ignored and does not affect the test.
        if (const char* d = std::getenv("ABC_DEBUG_PNG")) {
            std::string e;
            target.SavePng(d, e);
        }
    }

    Image* WorldImage(const char* name, std::shared_ptr<const Sprite> sprite, Vector2 centre, Vector2 size, Color color,
                      GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        // With a parent the centre argument is not used: the object stays where it was created
        // under that parent. A null sprite gives a plain coloured rectangle.
        if (!parent) o->transform().SetPosition({centre.x, centre.y, 0});
        o->AddRect().sizeDelta = size;
        auto* image = o->AddComponent<Image>();
        image->sprite = std::move(sprite);
        image->color = color;
        return image;
    }
    GameObject* MakeCanvas(int sortingOrder = 0) {
        GameObject* o = GameObject::Create("Canvas");
        auto* canvas = o->AddComponent<Canvas>();
        // The reference resolution equals the target's size, so one canvas unit is one target
        // pixel and tests can give sizes in pixels.
        canvas->SetReferenceResolution({W, H});
        canvas->sortingOrder = sortingOrder;
        return o;
    }
    // A UI box of `size` pixels centred at `centre` (top-left pixels) under the canvas.
    template <class T>
    T* Box(GameObject* canvas, Vector2 centre, Vector2 size, Color color) {
        GameObject* o = GameObject::Create("Box", canvas);
        UiRect& r = o->AddRect();
        // Both anchors sit in the canvas's bottom-left corner, so anchoredPosition counts up from
        // the bottom and y has to be flipped: a centre of (60, 60) from the top left becomes (60,
        // 140).
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = {centre.x, H - centre.y};
        r.sizeDelta = size;
        auto* g = o->AddComponent<T>();
        g->color = color;
        return g;
    }
    std::string WritePng(const char* name, Uint32 argb) {
        // The surface format matches the argument's byte order, so 0xffff0000 fills it with opaque
        // red. The picture is always 8x8, which callers repeat in their Picture, and the file goes
        // away with dir in TearDown.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        std::string file = (dir / name).string();
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
        return file;
    }

    Engine engine;
    OffscreenRenderer target{W, H};
    std::vector<std::string> errors;
    fs::path dir;
};

// ---------------------------------------------------------------- procedural strokes: track and fill

struct StrokeCase {
    const char* name;
    std::shared_ptr<const Sprite> sprite;
    Vector2 rect;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
};

// A point t of the way along the stroke's centre line, in the rectangle's own units (centre at 0).
Vector2 AlongStroke(const StrokeCase& c, float t) {
    const ShapeGeometry& g = *c.sprite->shape;
    if (g.kind == ShapeGeometry::Kind::Arc) {
        // Angles run counter-clockwise from the right: for a full ring starting at 0, t = 0.25 is
        // 90 degrees, the top point (0, 2).
        float a = (g.startAngle + g.sweep * t) * DEG2RAD;
        return {g.radius * std::cos(a), g.radius * std::sin(a)};
    }
    // t = 0.5 is the middle of the line. With length 6, t = 0.02 gives s = -2.88, still inside the
    // left end.
    float s = (t - 0.5f) * g.length;
    return c.rect.x >= c.rect.y ? Vector2{s, 0} : Vector2{0, s};  // a line lies along the rectangle's long side
}

// A grey track and a red fill use the same sprite, the fill as the track's child so that it is
// drawn on top. Points along the centre line must then be red where FillCovers says so and grey
// elsewhere, which shows both that the fill follows the track and that it stops at the right
// place.
TEST_F(SdlRendererTest, StrokeFillLiesOnItsTrackInTheFillColour) {
    const StrokeCase cases[] = {
        {"ring from bottom clockwise", Sprite::Arc("ring", 2, 0.8f, 0, 360), {4.8f, 4.8f}, FillMethod::Radial360, 0, true, 0.5f},
        {"ring from right counter-clockwise", Sprite::Arc("ring", 2, 0.8f, 0, 360), {4.8f, 4.8f}, FillMethod::Radial360, 1, false, 0.3f},
        {"ring from top clockwise", Sprite::Arc("ring", 2, 0.8f, 0, 360), {4.8f, 4.8f}, FillMethod::Radial360, 2, true, 0.8f},
        {"left half arc from the top", Sprite::Arc("arc", 2, 0.8f, 90, 180, true), {4.8f, 4.8f}, FillMethod::Radial360, 2, false, 0.3f},
        {"rounded line from the left", Sprite::Line("line", 6, 0.8f, true), {6.8f, 0.8f}, FillMethod::Horizontal, 0, true, 0.3f},
        {"upright line from the top", Sprite::Line("line", 6, 0.8f, false), {0.8f, 6}, FillMethod::Vertical, 1, true, 0.4f},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 centre{-2, 0};
        Image* track = WorldImage("Track", c.sprite, centre, c.rect, GREY);
        Image* fill = WorldImage("Fill", c.sprite, {}, c.rect, RED, track->gameObject());
        fill->type = ImageType::Filled;
        fill->fillMethod = c.method;
        fill->SetFillOrigin(c.origin);
        fill->fillClockwise = c.clockwise;
        fill->SetFillAmount(c.amount);
        Render();

        int red = 0, grey = 0, checked = 0;
        // The loop leaves out the outer hundredth-steps at either end, where the stroke's end or a
        // ring's seam would blur the answer. That gives 97 sample points.
        for (int k = 2; k <= 98; ++k) {
            float t = static_cast<float>(k) / 100;
            auto covered = [&](float at) {
                Vector2 p = AlongStroke(c, at);
                // FillCovers takes a position as fractions of the rectangle, so the centred point
                // is divided by the size and moved by a half: on a 4.8 ring, (2, 0) becomes
                // (0.917, 0.5).
                return FillCovers(c.method, c.origin, c.clockwise, c.amount, {p.x / c.rect.x + 0.5f, p.y / c.rect.y + 0.5f});
            };
            // A point is skipped when the answer changes within 2% of the stroke on either side.
            // On the ring that is about 0.25 units or 5 pixels, enough to keep blended pixels at
            // the cut out of the count.
            if (covered(t - 0.02f) != covered(t) || covered(t + 0.02f) != covered(t)) continue;  // at the cut
            SDL_Color px = At(centre + AlongStroke(c, t));
            ++checked;
            red += IsRed(px);
            grey += IsGrey(px);
            EXPECT_TRUE(covered(t) ? IsRed(px) : IsGrey(px))
                << "t=" << t << " rgb=" << int(px.r) << "," << int(px.g) << "," << int(px.b);
        }
        // At most 16 of the 97 points may have been skipped, and both colours must have turned up;
        // otherwise a case could pass without testing its fill or its track.
        EXPECT_GT(checked, 80);
        EXPECT_GT(red, 0);
        EXPECT_GT(grey, 0);
        // Nothing off the track: the middle of the ring and well beside the line stay background.
        Vector2 off = c.rect.x == c.rect.y ? Vector2{0, 0} : (c.rect.x > c.rect.y ? Vector2{0, 1.2f} : Vector2{1.2f, 0});
        EXPECT_TRUE(IsBlack(At(centre + off)));
        // The next case draws in the same place and expects background off its own stroke, so the
        // track has to go now, with the fill that hangs under it.
        DestroyImmediate(track->gameObject());
    }
}

// The software renderer puts vertices on whole pixels; slices, caps and discs must still tile without cracks.
TEST_F(SdlRendererTest, TracksHaveNoPinholesAtAnyTurn) {
    const std::shared_ptr<const Sprite> shapes[] = {
        Sprite::Arc("arc", 2.1f, 0.9f, 20, 250, true),
        Sprite::Line("line", 5, 0.9f, true),
        Sprite::Circle("dot", 1.3f),
        Sprite::RoundedRect("button", 5, 2, 0.6f),
    };
    // Every shape is drawn at every turn, since slanted edges round to whole pixels differently
    // from upright ones. Each image is destroyed before the next so that just one shape is in
    // view.
    for (const auto& shape : shapes)
        for (float turn : {0.0f, 13.0f, 33.0f, 45.0f, 71.0f}) {
            SCOPED_TRACE(shape->name + " turned " + std::to_string(turn));
            Image* image = WorldImage("Shape", shape, {0.3f, -0.2f}, shape->Size(), RED);
            image->transform().SetLocalEulerAngles({0, 0, turn});
            Render();
            int holes = 0;
            // A pinhole is a black pixel whose four direct neighbours are all red. The loops stop
            // one pixel short of each border so that those neighbours exist.
            for (int y = 1; y < H - 1; ++y)
                for (int x = 1; x < W - 1; ++x)
                    holes += IsBlack(target.Pixel(x, y)) && IsRed(target.Pixel(x - 1, y)) && IsRed(target.Pixel(x + 1, y)) &&
                             IsRed(target.Pixel(x, y - 1)) && IsRed(target.Pixel(x, y + 1));
            EXPECT_EQ(holes, 0);
            DestroyImmediate(image->gameObject());
        }
}

// ---------------------------------------------------------------- every fill mode, three ways of drawing

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
};

// Each fill setting is drawn with no sprite, with a picture and with a procedural shape, and each
// pixel of the box is compared with FillCovers. The three ways of drawing thus have to agree with
// the same geometry and with one another.
TEST_F(SdlRendererTest, FilledImagesCoverExactlyWhatFillGeometrySays) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f},  {FillMethod::Horizontal, 1, true, 0.6f},
        {FillMethod::Vertical, 0, true, 0.45f},   {FillMethod::Vertical, 1, false, 0.2f},
        {FillMethod::Radial90, 0, true, 0.4f},    {FillMethod::Radial90, 2, false, 0.7f},
        {FillMethod::Radial180, 0, true, 0.35f},  {FillMethod::Radial180, 1, false, 0.8f},
        {FillMethod::Radial180, 3, true, 0.5f},   {FillMethod::Radial360, 0, true, 0.1f},
        {FillMethod::Radial360, 1, false, 0.35f}, {FillMethod::Radial360, 2, true, 0.6f},
        {FillMethod::Radial360, 3, false, 0.85f},
    };
    // The picture is plain white, so the red tint alone decides its colour and the same red and
    // black checks serve all three sprites.
    auto picture = std::make_shared<Picture>(Picture{"white", WritePng("white.png", 0xffffffff), 8, 8});
    const std::pair<const char*, std::shared_ptr<const Sprite>> sprites[] = {
        {"plain", nullptr},
        {"picture", Sprite::FromPicture(picture)},
        {"square shape", Sprite::RoundedRect("square", 100, 100, 0)},
    };
    GameObject* canvas = MakeCanvas();
    for (const auto& [kind, sprite] : sprites)
        for (const FillCase& c : cases) {
            SCOPED_TRACE(std::string(kind) + " method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                         std::to_string(c.origin) + (c.clockwise ? " cw " : " ccw ") + std::to_string(c.amount));
            // Centred at (160, 100) with side 100, the box covers columns 110 to 209 and rows 50
            // to 149, the ranges scanned below.
            auto* image = Box<Image>(canvas, {160, 100}, {100, 100}, RED);
            image->sprite = sprite;
            image->type = ImageType::Filled;
            image->fillMethod = c.method;
            image->SetFillOrigin(c.origin);
            image->fillClockwise = c.clockwise;
            image->SetFillAmount(c.amount);
            Render();
            int mismatches = 0, covered = 0;
            for (int y = 50; y < 150; ++y)
                for (int x = 110; x < 210; ++x) {
                    auto covers = [&](float dx, float dy) {
                        // A pixel is judged at its centre, with v counted from the bottom: the
                        // top-left pixel (110, 50) gives u = 0.005 and v = 0.995. dx and dy shift
                        // the point by pixels.
                        Vector2 uv{(static_cast<float>(x) + 0.5f + dx - 110) / 100, (150 - static_cast<float>(y) - 0.5f + dy) / 100};
                        return FillCovers(c.method, c.origin, c.clockwise, c.amount, uv);
                    };
                    // The eight points 1.5 pixels around are asked as well, and a pixel where one
                    // of them disagrees is left out. Along the cut, rounding and smoothing may
                    // fall either way, so such a pixel proves nothing.
                    bool expected = covers(0, 0), edge = false;
                    for (float dx : {-1.5f, 0.0f, 1.5f})
                        for (float dy : {-1.5f, 0.0f, 1.5f}) edge = edge || covers(dx, dy) != expected;
                    if (edge) continue;
                    SDL_Color px = target.Pixel(x, y);
                    covered += expected;
                    mismatches += expected ? !IsRed(px) : !IsBlack(px);
                }
            EXPECT_EQ(mismatches, 0);
            // Guards the mismatch count: a fill whose covered pixels were all skipped as edges
            // would otherwise pass with nothing compared.
            EXPECT_GT(covered, 100);
            DestroyImmediate(image->gameObject());
        }
}

// What lies wholly outside the target is not drawn at all; what reaches in by a pixel, or whose round cap does,
// is drawn as before. (W = 320: a 40-pixel rounded bar centred at x is drawn over [x - 20, x + 20).)
TEST_F(SdlRendererTest, OnlyGraphicsWhollyOutOfSightAreLeftOut) {
    struct Case {
        const char* name;
        float centreX;  // target pixels
        bool drawn;
    };
    // A centre at W + 19 = 339 puts the bar over [319, 359), so just the last column is in view;
    // -19 puts it over [-39, 1), just the first. The two far cases lie wholly outside.
    const Case cases[] = {
        {"inside", 160, true},
        {"one pixel in at the right", W + 19, true},
        {"one pixel in at the left", -19, true},
        {"far past the right", W + 200, false},
        {"far past the left", -200, false},
    };
    GameObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = Box<Image>(canvas, {c.centreX, 100}, {40, 10}, RED);
        bar->sprite = Sprite::RoundedRect("bar", 40, 10, 5);
        Render();
        // The bar is the one graphic in the scene, so the triangle count of the last Render tells
        // directly whether it was drawn or left out.
        EXPECT_EQ(target.Scene().LastStats().triangles > 0, c.drawn);
        // Picks the column where the bar touches the target: 319 for the centre at 339, 0 for the
        // one at -19, else the centre itself. Row 100 is the bar's middle, where the rounded end
        // reaches furthest out.
        const int edgeX = c.centreX > W ? W - 1 : (c.centreX < 0 ? 0 : static_cast<int>(c.centreX));
        if (c.drawn) {
            EXPECT_TRUE(IsRed(target.Pixel(edgeX, 100)));
        }
        DestroyImmediate(bar->gameObject());
    }
}

TEST_F(SdlRendererTest, MaterialTextureScaleTilesThePictureAlsoWhenFilled) {
    // Left half red, right half blue; tiled twice across a 160-pixel box it reads red, blue four times.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    // The whole surface is filled blue first and the left 32 columns are then painted red, so the
    // order of the two fills matters.
    SDL_FillRect(s, nullptr, 0xff0000ff);
    SDL_Rect left{0, 0, 32, 8};
    SDL_FillRect(s, &left, 0xffff0000);
    std::string file = (dir / "halves.png").string();
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    auto sprite = Sprite::FromPicture(std::make_shared<Picture>(Picture{"halves", file, 64, 8}));
    GameObject* canvas = MakeCanvas();
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled half way" : "simple");
        auto* image = Box<Image>(canvas, {160, 100}, {160, 40}, Color::White());
        image->sprite = sprite;
        image->InstanceMaterial().SetTextureScale(backends::sdl::SceneRenderer::TEXTURE_PROPERTY, {2, 1});
        if (filled) {
            image->type = ImageType::Filled;
            image->fillMethod = FillMethod::Horizontal;
            image->SetFillAmount(0.5f);
        }
        Render();
        for (int half = 0; half < 4; ++half) {  // each copy is 80 pixels wide, each half 40
            // The box starts at column 80, so the samples fall at 100, 140, 180 and 220, each 20
            // pixels from the nearest change of colour.
            SDL_Color c = target.Pixel(80 + half * 40 + 20, 100);
            // Filling by half cuts the box at column 160, so the last two samples are background.
            // The first two keep the colours of the unfilled case: the fill cuts the tiles off and
            // does not squeeze them together.
            if (filled && half >= 2)
                EXPECT_TRUE(IsBlack(c)) << half;
            else if (half % 2 == 0)
                EXPECT_TRUE(IsRed(c)) << half;
            else
                EXPECT_TRUE(c.b > 200 && c.r < 60) << half;
        }
        DestroyImmediate(image->gameObject());
    }
}

// ---------------------------------------------------------------- colour, opacity and order

TEST_F(SdlRendererTest, CanvasesDrawOverTheWorldInOrderWithTintAndGroupAlpha) {
    WorldImage("World", nullptr, {0, 0}, {4, 4}, RED);
    // The canvas with the higher sortingOrder is created first, so the order of creation alone
    // would draw the two the wrong way round.
    GameObject* top = MakeCanvas(1);
    GameObject* bottom = MakeCanvas(0);
    Box<Image>(bottom, {160, 100}, {40, 40}, Color{0, 0, 1, 1});   // covered by the green box of the later canvas
    Box<Image>(top, {160, 100}, {20, 20}, Color{0, 1, 0, 1});
    Box<Image>(top, {170, 100}, {10, 10}, Color::White())->tint = Color{1, 1, 0, 1};  // later sibling on top
    auto* faded = Box<Image>(top, {60, 60}, {20, 20}, RED);
    // The faded box lies over black background, clear of the world square at columns 120 to 199,
    // so half of 255 leaves a red of about 128 and next to no green.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Render();
    // Each sample lies on one layer and outside those above it: 190 on the world square beyond the
    // blue box (140 to 179), 145 on blue beyond green (150 to 169), 155 on green beyond yellow
    // (165 to 174).
    SDL_Color world = target.Pixel(160 + 30, 100), blue = target.Pixel(160 - 15, 100), green = target.Pixel(155, 100);
    SDL_Color yellow = target.Pixel(171, 100), half = target.Pixel(60, 60);
    EXPECT_TRUE(IsRed(world));
    EXPECT_TRUE(blue.b > 200 && blue.r < 40 && blue.g < 40);
    EXPECT_TRUE(green.g > 200 && green.r < 40 && green.b < 40);
    EXPECT_TRUE(yellow.r > 200 && yellow.g > 200 && yellow.b < 40);
    EXPECT_NEAR(half.r, 128, 4);
    EXPECT_LT(half.g, 8);
}

TEST_F(SdlRendererTest, AnimatorEffectsMoveScaleAndFadeWhatIsDrawn) {
    using Kind = AnimatorEffectKind;
    // Pop overshoots to 1 + 0.2 = 1.2 half way and ends at 1. Fade with value 1 runs up, so a
    // quarter through alpha is 0.25; with value 0 it runs down to 0.75 there. Slide takes just the
    // direction from {0, 2}: the offset at the start is 50 long, not 100.
    const struct {
        AnimatorEffect effect;
        float phase;
        float scale;
        Vector2 offset;
        float alpha;
    } poses[] = {
        {{Kind::Pop, 0.2f, {}}, 0, 0, {}, 1},       {{Kind::Pop, 0.2f, {}}, 0.5f, 1.2f, {}, 1},
        {{Kind::Pop, 0.2f, {}}, 1, 1, {}, 1},       {{Kind::Pulse, 0.1f, {}}, 0.5f, 1.1f, {}, 1},
        {{Kind::Fade, 1, {}}, 0.25f, 1, {}, 0.25f}, {{Kind::Fade, 0, {}}, 0.25f, 1, {}, 0.75f},
        {{Kind::Slide, 50, {0, 2}}, 0, 1, {0, 50}, 1}, {{Kind::Slide, 50, {0, 2}}, 1, 1, {}, 1},
        {{Kind::Shake, 10, {}}, 1, 1, {}, 1},
    };
    for (const auto& p : poses) {
        backends::sdl::EffectPose pose = DrawEffect::PoseAt(p.effect, p.phase);
        EXPECT_NEAR(pose.scale, p.scale, 1e-4f);
        EXPECT_NEAR(pose.offset.x, p.offset.x, 1e-3f);
        EXPECT_NEAR(pose.offset.y, p.offset.y, 1e-3f);
        EXPECT_NEAR(pose.alpha, p.alpha, 1e-4f);
    }

    // A popping panel is not there at the start of its state, and is whole, children too, at the end.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Open", 0.5f, false, {Kind::Pop, 0.2f, {}});
    GameObject* canvas = MakeCanvas();
    auto* panel = Box<Image>(canvas, {160, 100}, {60, 60}, RED);
    panel->gameObject()->AddComponent<Animator>(controller);
    GameObject* child = GameObject::Create("Child", panel->gameObject());
    child->AddRect().sizeDelta = {10, 10};
    child->AddComponent<Image>()->color = Color{0, 1, 0, 1};
    Render();
    // Column 175 lies on the panel but beside the 10-pixel child, and column 160 on the child.
    // Both are black at scale 0, so the parent's pose must reach the child as well.
    EXPECT_TRUE(IsBlack(target.Pixel(175, 100)));
    EXPECT_TRUE(IsBlack(target.Pixel(160, 100)));
    // 0.6 seconds runs past the 0.5 given to the state, so the pose has come to rest at its end.
    engine.RunFor(0.6f);
    Render();
    EXPECT_TRUE(IsRed(target.Pixel(175, 100)));
    SDL_Color c = target.Pixel(160, 100);
    EXPECT_TRUE(c.g > 200 && c.r < 40);
}

TEST_F(SdlRendererTest, ParticlesAreDrawnInTheirColours) {
    GameObject* o = GameObject::Create("Confetti");
    auto* confetti = o->AddComponent<ParticleSystem>(ParticleKind::Confetti);
    confetti->gravity = 0;
    confetti->Play();
    engine.Step(0.2f);
    // Without live particles the pixel count below would say nothing about drawing, so the test
    // stops here.
    ASSERT_GT(confetti->ParticleCount(), 0);
    Render();
    int coloured = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            SDL_Color c = target.Pixel(x, y);
            // The spread between the largest and smallest channel measures how colourful a pixel
            // is: black, white and grey give 0, pure red gives 255. Counting this way does not
            // depend on which colours the confetti picks.
            coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
        }
    EXPECT_GT(coloured, 40);
}

// ---------------------------------------------------------------- text

TEST_F(SdlRendererTest, TextAndEmojiAreDrawnInsideTheirRectangle) {
    if (backends::sdl::FontLocator::Find(Text::DEFAULT_FONT).empty()) GTEST_SKIP() << "the Andika font is not installed";
    GameObject* canvas = MakeCanvas();
    Box<Image>(canvas, {160, 100}, {W, H}, Color::White());
    auto* word = Box<Text>(canvas, {110, 100}, {100, 60}, Color::Black());
    word->text = "Hello";
    word->fontSize = 30;
    word->alignment = TextAlignment::MiddleCenter;
    Render();
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < 200; ++x) {
            bool dark = target.Pixel(x, y).r < 100;
            // The text box, centred at (110, 100) and 100x60 in size, covers columns 60 to 159 and
            // rows 70 to 129. Dark pixels on the white page are glyphs, so those outside must
            // number 0.
            bool in = x >= 60 && x < 160 && y >= 70 && y < 130;
            (in ? inside : outside) += dark;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);

    // The emoji part depends on a second font and is left out where that is not found; the checks
    // on the plain word have run by then.
    if (backends::sdl::FontLocator::Find(backends::sdl::FontLocator::EMOJI_FAMILY).empty()) return;
    auto* apple = Box<Text>(canvas, {260, 100}, {80, 80}, Color::White());
    apple->text = "\xF0\x9F\x8D\x8E";  // red apple
    apple->fontSize = 60;
    apple->alignment = TextAlignment::MiddleCenter;
    Render();
    int red = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 220; x < 300; ++x) red += IsRed(target.Pixel(x, y)) || (target.Pixel(x, y).r > 180 && target.Pixel(x, y).g < 90);
    EXPECT_GT(red, 200);
    // The message is evaluated when the check fails, and then the list has an entry, so front() is
    // not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// ---------------------------------------------------------------- copies at the drawn size

// Quadrants: red, green / blue, half-clear white (top row first), 32x32.
std::string WriteQuadrants(const fs::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colours[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0x80ffffff};
    for (int q = 0; q < 4; ++q) {
        // q counts row by row: q % 2 is the column and q / 2 the row, so q = 3 is the bottom-right
        // block at (16, 16). SDL_FillRect writes the value without blending, so that block's alpha
        // of 0x80 reaches the file.
        SDL_Rect r{(q % 2) * 16, (q / 2) * 16, 16, 16};
        SDL_FillRect(s, &r, colours[q]);
    }
    std::string file = (dir / "quadrants.png").string();
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return file;
}

struct CopyCase {
    const char* name;
    bool raw;          // a RawImage (showing its uv part) rather than an Image
    Vector2 centre, size;
    Color tint;
};

// The first frame's pixels are kept as the reference, and drawing goes on unchanged until a
// prepared copy takes over. Coverage must then be identical and colours nearly so, which means the
// switch cannot be seen on screen.
TEST_F(SdlRendererTest, PicturesDrawnFromCopiesAtTheirSizeLookAsScaledAndTintedOnes) {
    auto sprite = Sprite::FromPicture(std::make_shared<Picture>(Picture{"quadrants", WriteQuadrants(dir), 32, 32}));
    const CopyCase cases[] = {
        {"grown", false, {100, 100}, {128, 96}, Color::White()},
        {"shrunk, at fractions of a pixel", false, {60.4f, 50.7f}, {21.5f, 18.3f}, Color::White()},
        {"tinted and faded", false, {160, 100}, {100, 100}, {1, 0.5f, 1, 0.6f}},
        {"the lower half of it, raw", true, {200, 120}, {90, 50}, {0.8f, 1, 1, 1}},
    };
    GameObject* canvas = MakeCanvas();
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Graphic* g = nullptr;
        if (c.raw) {
            auto* raw = Box<RawImage>(canvas, c.centre, c.size, c.tint);
            raw->texturePath = sprite->picture->file;
            // The uv rectangle starts at the bottom left, so this shows the lower half of the
            // picture, the blue and the half-clear white quadrant.
            raw->uvRect = {0, 0, 1, 0.5f};
            g = raw;
        } else {
            auto* image = Box<Image>(canvas, c.centre, c.size, c.tint);
            image->sprite = sprite;
            g = image;
        }
        Render();  // the first frame scales and tints as it always did
        std::vector<SDL_Color> scaled;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) scaled.push_back(target.Pixel(x, y));
        for (int i = 0; i < backends::sdl::PreparedPictureCache::STEADY_FRAMES; ++i) Render();
        // Without exactly one copy at this point, the comparison below would hold scaled drawing
        // against itself.
        ASSERT_EQ(target.Scene().Textures().PreparedCopies()->Copies(), 1u);
        // The same pixels covered, and away from where the quadrants meet the same colours.
        const float left = c.centre.x - c.size.x / 2, top = c.centre.y - c.size.y / 2;
        int covered = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const SDL_Color before = scaled[static_cast<size_t>(y) * W + x], now = target.Pixel(x, y);
                // The box may start at a fraction of a pixel, as 60.4 - 21.5 / 2 = 49.65 does; the
                // copy has to round its edges to the same pixels as scaling did.
                ASSERT_EQ(IsBlack(before), IsBlack(now)) << x << "," << y;
                covered += !IsBlack(now);
                const float u = (x + 0.5f - left) / c.size.x, v = (y + 0.5f - top) / c.size.y;
                // Within 15% of either middle line, scaling blends neighbouring quadrants and the
                // copy may blend them a little differently, so colours are not compared there, nor
                // in the outer 5%.
                const bool nearSeam = std::fabs(u - 0.5f) < 0.15f || std::fabs(v - 0.5f) < 0.15f || u < 0.05f ||
                                      u > 0.95f || v < 0.05f || v > 0.95f;
                if (u <= 0 || u >= 1 || v <= 0 || v >= 1 || nearSeam) continue;
                EXPECT_NEAR(before.r, now.r, 3) << x << "," << y;
                EXPECT_NEAR(before.g, now.g, 3) << x << "," << y;
                EXPECT_NEAR(before.b, now.b, 3) << x << "," << y;
            }
        EXPECT_GT(covered, 0);
        DestroyImmediate(g->gameObject());
        // Calling BeginFrame on the texture store alone lets frames pass without drawing, so
        // nothing asks for the copy. The loop runs UNUSED_FRAMES + 1 times, and the store is then
        // empty again for the next case, which expects exactly one copy.
        for (int i = 0; i <= backends::sdl::PreparedPictureCache::UNUSED_FRAMES; ++i) target.Scene().Textures().BeginFrame();
        EXPECT_EQ(target.Scene().Textures().PreparedCopies()->Copies(), 0u) << "dropped once unused";
    }
}

TEST_F(SdlRendererTest, APictureGrowingEveryFrameIsDrawnRightWithoutCopies) {
    GameObject* canvas = MakeCanvas();
    auto* image = Box<Image>(canvas, {160, 100}, {20, 20}, Color::White());
    image->sprite = Sprite::FromPicture(std::make_shared<Picture>(Picture{"red", WritePng("red.png", 0xffff0000), 8, 8}));
    for (int frame = 0; frame < 40; ++frame) {
        // The side grows from 20 to 137 in steps of 3, so no size lasts two frames and none
        // becomes steady enough to be copied.
        const float side = 20.0f + static_cast<float>(frame) * 3;
        image->gameObject()->rect()->sizeDelta = {side, side};
        Render();
        // The samples bracket the left edge, which can fall on half a pixel. At side 23 the edge
        // is at 148.5: column 150 must be red and column 147 still black.
        EXPECT_TRUE(IsRed(target.Pixel(160 - static_cast<int>(side / 2) + 1, 100))) << frame;
        EXPECT_TRUE(IsBlack(target.Pixel(160 - static_cast<int>(side / 2) - 2, 100))) << frame;
    }
    EXPECT_EQ(target.Scene().Textures().PreparedCopies()->Copies(), 0u);
}

TEST_F(SdlRendererTest, AnOpaquePictureCoversWhatIsUnderItUnlessFaded) {
    GameObject* canvas = MakeCanvas();
    Box<Image>(canvas, {160, 100}, {W, H}, RED);
    auto grey = Sprite::FromPicture(std::make_shared<Picture>(Picture{"grey", WritePng("grey.png", 0xff808080), 8, 8}));
    auto* image = Box<Image>(canvas, {160, 100}, {50, 50}, Color::White());
    image->sprite = grey;
    for (float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        image->color = {1, 1, 1, alpha};
        // One frame more than STEADY_FRAMES, with a check after each, so the colour is tested both
        // before the picture has been steady long enough for a copy and after.
        for (int i = 0; i <= backends::sdl::PreparedPictureCache::STEADY_FRAMES; ++i) {
            Render();
            const SDL_Color c = target.Pixel(160, 100);
            if (alpha == 1.0f) {
                EXPECT_TRUE(IsGrey(c)) << i;
            } else {
                // Half of grey over red: (255 + 128) / 2 = 191 in red and (0 + 128) / 2 = 64 in
                // green. Drawn as if opaque, the grey would hide the red and show 128 in both.
                EXPECT_NEAR(c.r, (255 + 128) / 2, 4) << i;
                EXPECT_NEAR(c.g, 64, 4) << i;
            }
        }
    }
}

// A canvas of 256x192 shown shrunk in a 200x150 box, so both layers are drawn from copies at that size.
class SdlPaintCopyTest : public SdlRendererTest {
protected:
    // Both sides shrink by the same factor: 200 / 256 = 150 / 192 = 0.78125.
    static constexpr int CW = 256, CH = 192;
    void SetUp() override {
        // The base fixture comes first: it provides the screen size and the camera that the canvas
        // below is drawn with.
        SdlRendererTest::SetUp();
        GameObject* root = MakeCanvas();
        Box<Image>(root, {160, 100}, {W, H}, Color::White());
        paint = Box<paint::PaintCanvas>(root, {150, 95}, {200, 150}, Color::White());
        paint->Resize(CW, CH);
        std::vector<std::uint8_t> ring(static_cast<size_t>(CW) * CH * 4, 0);
        for (int y = 0; y < CH; ++y)
            for (int x = 0; x < CW; ++x) {
                const float d = std::hypot(x + 0.5f - CW / 2.0f, y + 0.5f - CH / 2.0f);
                // Four bytes make a pixel and just the last, alpha, is set; the colour bytes stay
                // 0, so the outline is a black ring about 6 pixels thick at radius 60 around (128,
                // 96).
                ring[(static_cast<size_t>(y) * CW + x) * 4 + 3] = std::fabs(d - 60) < 3 ? 255 : 0;
            }
        ASSERT_TRUE(paint->SetOutlinePicture(ring, CW, CH));
        // Draws until the copies exist, so each test starts with copies that its changes have to
        // reach.
        for (int i = 0; i < backends::sdl::PreparedPictureCache::STEADY_FRAMES + 1; ++i) Render();
        ASSERT_EQ(target.Scene().PaintCopiesAtDrawnSize(), 1u);
    }
    // Sets a block of paint (alpha 0 erases) and marks it changed, as the tools do.
    void Paint(SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
        // Writes straight into the layer's rows without a bounds check, so the block has to lie
        // within the 256x192 canvas.
        paint::PaintLayer& layer = paint->Layers().paintLayer();
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                std::uint8_t* p = layer.Row(y) + static_cast<std::ptrdiff_t>(x) * 4;
                p[0] = red;
                p[1] = green;
                p[2] = blue;
                p[3] = alpha;
            }
        // The layer cannot see writes made through Row, so the changed area is reported here. Its
        // right and bottom edges are exclusive: the block {40, 40, 30, 20} becomes {40, 40, 70,
        // 60}.
        layer.MarkDirty({r.x, r.y, r.x + r.w, r.y + r.h});
    }
    // Canvas pixel to target pixel.
    static SDL_Point OnTarget(int x, int y) {
        // The box's top-left corner is at 150 - 100 = 50 and 95 - 75 = 20. Canvas pixel (55, 50)
        // lands at 50 + 43 = 93 and 20 + 39 = 59.
        return {50 + static_cast<int>((x + 0.5f) * 200 / CW), 20 + static_cast<int>((y + 0.5f) * 150 / CH)};
    }
    // What a renderer that never saw the changes draws: the copies made whole from the layers as they are.
    void ExpectSameAsAFreshRenderer() {
        OffscreenRenderer fresh{W, H};
        // The second renderer draws the same engine scene and needs its own run of steady frames
        // before it uses copies; otherwise scaled drawing would be compared with copies.
        for (int i = 0; i < backends::sdl::PreparedPictureCache::STEADY_FRAMES + 1; ++i) fresh.Render(engine);
        ASSERT_EQ(fresh.Scene().PaintCopiesAtDrawnSize(), 1u);
        int differ = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const SDL_Color a = target.Pixel(x, y), b = fresh.Pixel(x, y);
                // Channels are compared exactly, with no tolerance: a copy updated piece by piece
                // must equal one made whole, also along the borders of the changed block.
                differ += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differ, 0);
    }

    // Points at the component that SetUp adds to the scene; the fixture does not own it.
    paint::PaintCanvas* paint = nullptr;
};

// Each change is followed by a single Render, so it has to show in the very next frame, and then
// the whole target must match a fresh renderer. The steps build on one another, each starting from
// the paint the last one left.
TEST_F(SdlPaintCopyTest, PaintErasingClearingAndANewOutlineShowAsIfDrawnWhole) {
    Paint({40, 40, 30, 20}, 255, 0, 0, 255);
    Render();
    // This canvas pixel lies in the painted block and in the smaller erased one, and clear of the
    // ring, about 86 pixels from its centre, so it shows paint or page and never outline.
    SDL_Point p = OnTarget(55, 50);
    EXPECT_TRUE(IsRed(target.Pixel(p.x, p.y)));
    ExpectSameAsAFreshRenderer();

    Paint({50, 45, 10, 10}, 0, 0, 0, 0);  // the eraser
    Render();
    EXPECT_EQ(target.Pixel(p.x, p.y).g, 255) << "the white page shows through again";
    ExpectSameAsAFreshRenderer();

    Paint({0, 0, CW, CH}, 0, 0, 255, 255);  // the bucket over everything
    Render();
    EXPECT_GT(target.Pixel(p.x, p.y).b, 200);
    EXPECT_LT(target.Pixel(p.x, p.y).r, 40);
    ExpectSameAsAFreshRenderer();

    paint->ClearPaint();
    Render();
    EXPECT_EQ(target.Pixel(p.x, p.y).r, 255);
    ExpectSameAsAFreshRenderer();

    // A new page's outline: a bar across the middle instead of the ring.
    std::vector<std::uint8_t> bar(static_cast<size_t>(CW) * CH * 4, 0);
    for (int y = 90; y < 100; ++y)
        for (int x = 0; x < CW; ++x) bar[(static_cast<size_t>(y) * CW + x) * 4 + 3] = 255;
    ASSERT_TRUE(paint->SetOutlinePicture(bar, CW, CH));
    Render();
    // Canvas pixel (10, 95) is on the bar, which covers rows 90 to 99, but 118 pixels from the
    // centre and so far off the old ring: black here can come from the new outline alone.
    SDL_Point mid = OnTarget(10, 95);
    EXPECT_TRUE(IsBlack(target.Pixel(mid.x, mid.y)));
    ExpectSameAsAFreshRenderer();
}

TEST_F(SdlPaintCopyTest, PaintGoingOnWhileTheCanvasChangesSizeIsThereWhenItSettles) {
    UiRect& rect = *paint->gameObject()->rect();
    for (int frame = 0; frame < 10; ++frame) {  // shrinking and growing back, painting all along
        // The size steps from 200x150 down to 152x114, jumps back and does so again, keeping its
        // proportions. Since it differs each frame, the paint below arrives while no size is
        // steady.
        rect.sizeDelta = {200.0f - static_cast<float>(frame % 5) * 12, 150.0f - static_cast<float>(frame % 5) * 9};
        Paint({10 + frame * 20, 100, 12, 12}, 0, 160, 0, 255);
        Render();
    }
    rect.sizeDelta = {200, 150};
    for (int i = 0; i < backends::sdl::PreparedPictureCache::STEADY_FRAMES + 1; ++i) Render();
    // The last block, at frame 9, covers columns 190 to 201 and rows 100 to 111, so (196, 106) is
    // its middle, where shrinking mixes in no neighbouring colour and the green stays exactly 160.
    SDL_Point p = OnTarget(16 + 9 * 20, 106);
    EXPECT_EQ(target.Pixel(p.x, p.y).g, 160);
    ExpectSameAsAFreshRenderer();
}

// ---------------------------------------------------------------- bad input

TEST_F(SdlRendererTest, MissingAndBrokenPicturesAreReportedOnceAndTheRestIsDrawn) {
    std::string broken = (dir / "broken.png").string();
    std::ofstream(broken) << "not a picture at all";
    GameObject* canvas = MakeCanvas();
    auto missing = std::make_shared<Picture>(Picture{"ghost", (dir / "ghost.png").string(), 16, 16});
    Box<Image>(canvas, {40, 40}, {20, 20}, Color::White())->sprite = Sprite::FromPicture(missing);
    Box<Image>(canvas, {80, 40}, {20, 20}, Color::White())->sprite =
        Sprite::FromPicture(std::make_shared<Picture>(Picture{"torn", broken, 16, 16}));
    Box<RawImage>(canvas, {120, 40}, {20, 20}, Color::White())->texturePath = "nowhere/none.png";
    Box<Image>(canvas, {160, 100}, {20, 20}, RED);
    Render();
    // The second frame meets the same three bad pictures again; the count of 3 below shows that
    // each was reported once and not once per frame.
    Render();
    ASSERT_EQ(errors.size(), 3u);
    // The messages come in drawing order, which here is the order in which the boxes were added,
    // and each names its picture or path.
    EXPECT_NE(errors[0].find("ghost"), std::string::npos);
    EXPECT_NE(errors[1].find("torn"), std::string::npos);
    EXPECT_NE(errors[2].find("none.png"), std::string::npos);
    EXPECT_TRUE(IsRed(target.Pixel(160, 100)));
    // A picture that cannot be loaded leaves its place empty instead of showing a plain white box.
    EXPECT_TRUE(IsBlack(target.Pixel(40, 40)));
}

TEST_F(SdlRendererTest, ScreenshotWritesAPngOfTheScreen) {
    WorldImage("World", nullptr, {0, 0}, {2, 2}, RED);
    std::string file = (dir / "shot.png").string(), error;
    ASSERT_TRUE(backends::sdl::RenderScreenshot(engine, file, W, H, error)) << error;
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, W);
    EXPECT_EQ(shot->h, H);
    SDL_FreeSurface(shot);
    // The directories in this path do not exist, so writing must fail; the failure comes back as
    // false with a reason in error.
    EXPECT_FALSE(backends::sdl::RenderScreenshot(engine, (dir / "no" / "such" / "dir.png").string(), W, H, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
