// The Playground drawn offscreen, before and after a shape is traced: sampled along every stroke's own centre
// line (and a little to either side), the pixels show the pale track first, then that stroke's fill colour.
// Not a golden image: only what must be seen is checked. Stretches of a stroke that a later stroke lies over are
// left out, since the later stroke's colour rightly shows there, and so (before tracing) are those under a
// number badge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/camera.h"
#include "playground_fixture.h"
#include "tracing/scripted_tracer.h"
#include "tracing/shape_builder.h"
#include "tracing/stroke_track.h"

namespace scenestest {
namespace {

using ABC::Tracing::GameManager;
using ABC::Tracing::StrokeTrack;
using ABC::Tracing::Quillmere::Path;
using engine::Vector3;

constexpr float DT = 1.0f / 60.0f;
constexpr int W = 640, H = 400;  // the 1280x800 engine screen, drawn at half size
constexpr int ALONG = 48;        // samples along a stroke
constexpr float ACROSS[] = {-0.45f, 0.0f, 0.45f};  // of the half thickness, to either side of the centre line
constexpr float T_FROM = 0.04f, T_TO = 0.96f;
constexpr int CHANNEL_TOLERANCE = 28;
constexpr float SETTLE_SECONDS = 5;  // fills done, the cheer over, the confetti gone
constexpr size_t ENOUGH_SAMPLES = 20;
// A badge with its white rim, and a little more for its pulse (box units).
constexpr float BADGE_REACH = ABC::Tracing::ShapeBuilder::BADGE_RADIUS * 1.45f;

struct Sample {
    int x, y;          // target pixel, top-left origin
    bool underBadge;  // a number badge shown before tracing lies over it
};

bool IsTrack(SDL_Color c) {
    // The near-white track; the sky around it is clearly bluer.
    return c.r >= 232 && c.g >= 232 && c.b >= 232 && std::abs(c.b - c.r) < 18;
}

bool IsColour(SDL_Color c, engine::Color want) {
    auto near = [](int got, float wanted) { return std::abs(got - static_cast<int>(std::lround(wanted * 255))) <= CHANNEL_TOLERANCE; };
    return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}

const StrokeTrack& Track(const Path& p) { return *p.gameObject()->GetComponent<StrokeTrack>(); }

// A length in the box units of the stroke's shape, in world units.
float BoxToWorld(const StrokeTrack& track, float length) {
    const engine::Transform& frame = track.gameObject()->Parent()->transform();
    const Vector3 a = frame.TransformPoint({0, 0, 0});
    const Vector3 b = frame.TransformPoint({length, 0, 0});
    return (b - a).Length();
}

float HalfThicknessInWorld(const StrokeTrack& track) { return BoxToWorld(track, track.stroke.thickness / 2); }

// Distance from a world point to a stroke's centre line (its round ends included).
float DistanceToStroke(const StrokeTrack& track, Vector3 q) {
    float best = 1e9f;
    constexpr int STEPS = 200;
    for (int k = 0; k <= STEPS; ++k) {
        const Vector3 p = track.WorldPoint(static_cast<float>(k) / STEPS);
        best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
    }
    return best;
}

class PlaygroundScreenshotTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += DT) driver.StepFrame();
    }

    std::vector<Path*> StrokesInPlay() const {
        std::vector<Path*> out;
        std::vector<ABC::Tracing::Shape*> shapes;
        if (const auto* compound = GameManager::compoundShape.Get())
            for (const auto& s : compound->shapes) shapes.push_back(s.Get());
        else
            shapes.push_back(GameManager::instance->shape.Get());
        for (auto* s : shapes)
            for (const auto& p : s->paths) out.push_back(p.Get());
        return out;
    }

    // Where the badges shown now are, and how far they reach (world units).
    static std::vector<std::pair<Vector3, float>> Badges(const std::vector<Path*>& strokes) {
        std::vector<std::pair<Vector3, float>> out;
        for (const Path* p : strokes) {
            const engine::GameObject* numbers = p->gameObject()->FindChild("Numbers");
            const engine::GameObject* badge = numbers ? numbers->FindChild("Number") : nullptr;
            if (badge && badge->ActiveInHierarchy() && badge->GetComponent<engine::Image>())
                out.push_back({badge->transform().Position(), BoxToWorld(Track(*p), BADGE_REACH)});
        }
        return out;
    }

    // Pixels along stroke k of `strokes` that no later stroke lies over.
    std::vector<Sample> Samples(const std::vector<Path*>& strokes, size_t k) const {
        const StrokeTrack& track = Track(*strokes[k]);
        const engine::Camera& camera = *engine::Camera::Main();
        const float half = HalfThicknessInWorld(track);
        const auto badges = Badges(strokes);
        std::vector<Sample> out;
        for (int i = 0; i < ALONG; ++i) {
            const float t = T_FROM + (T_TO - T_FROM) * static_cast<float>(i) / (ALONG - 1);
            const Vector3 p = track.WorldPoint(t);
            Vector3 along = track.WorldPoint(std::min(1.0f, t + 0.01f)) - track.WorldPoint(std::max(0.0f, t - 0.01f));
            const float length = std::hypot(along.x, along.y);
            const Vector3 normal = length > 0 ? Vector3{-along.y / length, along.x / length, 0} : Vector3{};
            for (float across : ACROSS) {
                const Vector3 q = p + normal * (across * half);
                bool under = false;
                for (size_t later = k + 1; later < strokes.size() && !under; ++later) {
                    const StrokeTrack& other = Track(*strokes[later]);
                    under = DistanceToStroke(other, q) < HalfThicknessInWorld(other) * 1.25f;
                }
                if (under) continue;
                bool underBadge = false;
                for (const auto& [centre, reach] : badges)
                    underBadge = underBadge || std::hypot(q.x - centre.x, q.y - centre.y) < reach;
                const Vector3 screen = camera.WorldToScreenPoint(q);
                out.push_back({static_cast<int>(screen.x * W / 1280.0f),
                               static_cast<int>((800.0f - screen.y) * H / 800.0f), underBadge});
            }
        }
        return out;
    }

    template <class Pred>
    double Ratio(const std::vector<Sample>& samples, Pred pred) const {
        int hits = 0;
        for (const Sample& s : samples) hits += pred(target.Pixel(s.x, s.y)) ? 1 : 0;
        return samples.empty() ? 0.0 : static_cast<double>(hits) / static_cast<double>(samples.size());
    }

    void Render(const std::string& name) {
        target.Render(scene.e);
        // ABC_DEBUG_PNG=DIR keeps the frames for a look.
        if (const char* dir = std::getenv("ABC_DEBUG_PNG")) {
            std::string error;
            target.SavePng(std::string(dir) + "/" + name + ".png", error);
        }
    }

    PlaygroundScene scene;
    EngineDriver driver{scene.e, DT};
    backends::sdl::OffscreenRenderer target{W, H};
};

class PlaygroundScreenshotShapes : public PlaygroundScreenshotTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(PlaygroundScreenshotShapes, TrackShowsBeforeAndEachStrokesColourCoversItAfterTracing) {
    ASSERT_TRUE(target.Ok()) << target.Error();
    scenes::Playground* pg = scene.Load(GetParam());
    ASSERT_NE(pg, nullptr);
    Run(2 * DT);  // started, badges set; the demonstration hand is not out yet
    const std::vector<Path*> strokes = StrokesInPlay();
    ASSERT_FALSE(strokes.empty());
    std::vector<std::vector<Sample>> samples;
    for (size_t k = 0; k < strokes.size(); ++k) samples.push_back(Samples(strokes, k));

    const std::string name = std::string(GetParam()).replace(std::string(GetParam()).find(':'), 1, "-");
    Render(name + "-before");
    int checkedBefore = 0;
    for (size_t k = 0; k < strokes.size(); ++k) {
        SCOPED_TRACE(strokes[k]->gameObject()->name);
        ASSERT_GE(samples[k].size(), ENOUGH_SAMPLES) << "too little of the stroke left to sample";
        std::vector<Sample> open;
        for (const Sample& s : samples[k])
            if (!s.underBadge) open.push_back(s);
        if (strokes[k]->fillMethod == ABC::Tracing::FillMethod::Point && open.size() < ENOUGH_SAMPLES)
            continue;  // a dot, with its number on it
        ASSERT_GE(open.size(), ENOUGH_SAMPLES) << "badges hide too much of the stroke";
        ++checkedBefore;
        const engine::Color colour = Track(*strokes[k]).colour;
        EXPECT_GE(Ratio(open, IsTrack), 0.9) << "the track shows along the stroke";
        EXPECT_LE(Ratio(open, [&](SDL_Color c) { return IsColour(c, colour); }), 0.1) << "nothing filled yet";
    }
    EXPECT_GE(checkedBefore, 1);

    std::string error;
    ASSERT_TRUE(ABC::Tracing::TraceShapeInPlay(0.3, driver, error)) << error;
    Run(SETTLE_SECONDS);
    Render(name + "-after");
    for (size_t k = 0; k < strokes.size(); ++k) {
        SCOPED_TRACE(strokes[k]->gameObject()->name);
        const engine::Color colour = Track(*strokes[k]).colour;
        const engine::Image* fill = strokes[k]->fillImage.Get();
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->color, colour) << "filled in the stroke's own colour";
        EXPECT_GE(Ratio(samples[k], [&](SDL_Color c) { return IsColour(c, colour); }), 0.9) << "the fill covers the track";
        EXPECT_LE(Ratio(samples[k], IsTrack), 0.1) << "no track left showing";
    }
    for (const auto& e : scene.Lines("error")) ADD_FAILURE() << e["message"];
}

// Lines meeting at a point; an arc, a line and a continuation; a line and a dot.
INSTANTIATE_TEST_SUITE_P(Shapes, PlaygroundScreenshotShapes,
                         ::testing::Values("UShapesManager:1", "LShapesManager:7", "LShapesManager:9"));

TEST_F(PlaygroundScreenshotTest, DifferentStrokesFillInDifferentColours) {
    scene.Load("UShapesManager:1");
    const std::vector<Path*> strokes = StrokesInPlay();
    ASSERT_EQ(strokes.size(), 3u);
    for (size_t i = 0; i < strokes.size(); ++i)
        for (size_t j = i + 1; j < strokes.size(); ++j)
            EXPECT_NE(Track(*strokes[i]).colour, Track(*strokes[j]).colour) << i << " and " << j;
}

}  // namespace
}  // namespace scenestest
