// Tracing by keyboard in the Playground, frame by frame on the engine's clock: a held key fills the due stroke
// along its own direction at the keyboard's pace and completes it, a release drains it as a lifted finger does,
// the voice names each stroke's direction as it is taken, and keys that did not start on this shape trace nothing.
#include "tracing/keyboard_tracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/image.h"
#include "scenes/playground_fixture.h"
#include "tracing/common_util.h"
#include "tracing/scripted_tracer.h"
#include "tracing/shape_builder.h"
#include "tracing/stroke_track.h"
#include "tracing/tracing_names.h"

namespace keyboardtest {
namespace {

using ABC::Tracing::ClassifyStroke;
using ABC::Tracing::DirectionName;
using ABC::Tracing::FillMethod;
using ABC::Tracing::GameManager;
using ABC::Tracing::KeyboardPace;
using ABC::Tracing::KeyboardTracer;
using ABC::Tracing::Point2;
using ABC::Tracing::StrokeDirection;
using ABC::Tracing::StrokeParams;
using ABC::Tracing::StrokeTrack;
using ABC::Tracing::Quillmere::Path;
using engine::Key;

// Each engine step in these tests advances the clock by this much, and the frame counts below are
// worked out from it, so changing it changes how many steps a stroke needs but not its seconds.
constexpr float DT = 1.0f / 60.0f;

// Order matters: the stroke runs from the first point to the second, and y grows upwards, so going
// from y 1 to y 0 is a stroke down. The fields not set here keep their defaults.
StrokeParams Line(Point2 from, Point2 to) {
    StrokeParams s;
    s.fillMethod = FillMethod::Linear;
    s.start = from;
    s.end = to;
    return s;
}

TEST(KeyboardDirections, AStrokeIsNamedFromItsGeometry) {
    StrokeParams arc;
    arc.fillMethod = FillMethod::Radial;
    arc.radius = 0.3f;
    arc.sweep = -270;
    StrokeParams dot;
    dot.fillMethod = FillMethod::Point;
    // The larger of the sideways and vertical distances decides a line's name, whatever its slant.
    // From (0, 0) to (1, 0.4) the sideways 1 beats the rise of 0.4, which gives Across. At exactly
    // 45 degrees the two are equal and the tie goes to the vertical, so (0, 1) to (1, 0) is Down.
    // Arcs and dots are named by their fill method.
    const struct {
        const char* what;
        StrokeParams stroke;
        StrokeDirection expected;
    } cases[] = {
        {"a stem from the cap line to the base line", Line({0.1f, 1}, {0.1f, 0}), StrokeDirection::Down},
        {"a stem drawn from the bottom", Line({0.1f, 0}, {0.1f, 1}), StrokeDirection::Up},
        {"a bar left to right", Line({0, 0.5f}, {0.8f, 0.5f}), StrokeDirection::Across},
        {"a bar right to left", Line({0.8f, 0.5f}, {0, 0.5f}), StrokeDirection::Across},
        {"a steep slant down to the left", Line({0.5f, 1}, {0.1f, 0}), StrokeDirection::Down},
        {"a steep slant up to the right", Line({0.2f, 0}, {0.6f, 1}), StrokeDirection::Up},
        {"a shallow slant, mostly sideways", Line({0, 0}, {1, 0.4f}), StrokeDirection::Across},
        {"a slant of exactly 45 degrees", Line({0, 1}, {1, 0}), StrokeDirection::Down},
        {"an arc, either way round", arc, StrokeDirection::Around},
        {"a dot", dot, StrokeDirection::Dot},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyStroke(c.stroke), c.expected) << c.what;
    EXPECT_STREQ(DirectionName(StrokeDirection::Down), "down");
    EXPECT_STREQ(DirectionName(StrokeDirection::Up), "up");
    EXPECT_STREQ(DirectionName(StrokeDirection::Across), "across");
    EXPECT_STREQ(DirectionName(StrokeDirection::Around), "around");
    EXPECT_STREQ(DirectionName(StrokeDirection::Dot), "dot");
}

TEST(KeyboardPaceTest, AStrokeTakesItsLengthAtTheStepPaceButNeverLessThanTheShortest) {
    StrokeParams circle;
    circle.fillMethod = FillMethod::Radial;
    circle.radius = 0.3f;
    circle.sweep = 360;
    StrokeParams dot;
    dot.fillMethod = FillMethod::Point;
    // Expected seconds are the path length divided by the pace, raised to the minimum if shorter.
    // The slant is 0.9 by 1.2, so its length is 1.5; the circle's is 2 x pi x 0.3 = 0.6 pi. The
    // 0.3 bar falls below the minimum, and a dot has no length to pace at all.
    const struct {
        const char* what;
        StrokeParams stroke;
        float seconds;
    } cases[] = {
        {"a short bar", Line({0, 0.5f}, {0.3f, 0.5f}), KeyboardPace::MIN_STROKE_SECONDS},
        {"a long slant", Line({0, 0}, {0.9f, 1.2f}), 1.5f / KeyboardPace::BOX_UNITS_PER_SECOND},
        {"a whole circle", circle, 0.6f * 3.14159265f / KeyboardPace::BOX_UNITS_PER_SECOND},
        {"a dot", dot, KeyboardPace::MIN_STROKE_SECONDS},
    };
    for (const auto& c : cases) EXPECT_NEAR(KeyboardPace::StrokeSeconds(c.stroke), c.seconds, 1e-4) << c.what;
}

// What a finger on the track would fill, by the pointer's own math, in the letter box.
float PointerFill(const StrokeParams& s, Point2 at) {
    using namespace ABC::Tracing;
    // Whatever is not linear is worked out as radial here, so callers must keep Point strokes away
    // from this function.
    if (s.fillMethod == FillMethod::Linear) {
        const LinearEndPoints ends = LinearEnds(s.position, s.rotationZ, s.offset, s.extent, s.type, s.flip);
        return ABC::Tracing::LinearFill(at, ends.p1, ends.p2).fill;
    }
    // The angle is in degrees and the fill is a share of a whole turn, not of the stroke: 90
    // degrees gives 0.25 even if the arc itself ends at 270.
    return RadialAngle(at, s.position, s.clockwise, s.radialOrigin, s.radialAngleOffset) / 360.0f;
}

// The keyboard's fill is the pointer's at the same point of the stroke, on every stroke of the content: what a
// held key shows is what a finger there would have filled, and it completes at the same place.
TEST(KeyboardFill, EveryStrokeOfTheContentFillsAsAFingerAtTheSamePlaceWould) {
    const auto content = ABC::Tracing::ShapeBuilder::Content();
    ASSERT_NE(content, nullptr);
    int strokes = 0;
    for (const auto* catalogue : {&content->upper, &content->lower, &content->numbers, &content->words})
        for (const auto* list : {&catalogue->shapes, &catalogue->parts})
            for (const auto& record : *list) {
                if (record.strokes.empty()) continue;  // a compound: its members are shapes of their own
                const auto params = ABC::Tracing::ConvertShape(record);
                for (size_t k = 0; k < params.size(); ++k) {
                    const StrokeParams& s = params[k];
                    if (s.fillMethod == FillMethod::Point) continue;
                    SCOPED_TRACE(record.name + " stroke " + std::to_string(k + 1));
                    ++strokes;
                    // Takes the inner points 0.05 to 0.95. The limit of 0.999 keeps t = 1 out even
                    // when the repeated additions land slightly below it; the end has its own
                    // check after the loop.
                    for (float t = 0.05f; t < 0.999f; t += 0.05f) {
                        const float keys = ABC::Tracing::FillAlong(s, t);
                        EXPECT_NEAR(keys, PointerFill(s, ABC::Tracing::PointOnStroke(s, t)), 2e-3) << "at " << t;
                        // AlongForFill has to undo FillAlong: a fill turned back into a place on
                        // the stroke must give the same t, or a stroke resumed from a partial fill
                        // would jump.
                        EXPECT_NEAR(ABC::Tracing::AlongForFill(s, keys), t, 1e-4) << "and back";
                    }
                    // If the fill at the very end were below the threshold, a key could be held
                    // forever without completing the stroke.
                    EXPECT_GE(ABC::Tracing::FillAlong(s, 1), s.completeOffset) << "a held key reaches the end";
                }
            }
    // Without this count the test would pass on empty catalogues, since the loops would simply
    // check nothing. Dots and compounds are not counted.
    EXPECT_GT(strokes, 100);
}

engine::Image* FillOf(const Path& path) {
    engine::GameObject* fill = ABC::Tracing::CommonUtil::FindChildByTag(path.gameObject(), ABC::Tracing::Names::FILL);
    return fill ? fill->GetComponent<engine::Image>() : nullptr;
}

// A missing fill object or image gives -1, so it cannot be mistaken for an empty stroke, which
// reads 0.
float Fill(const Path& path) {
    const engine::Image* image = FillOf(path);
    return image ? image->FillAmount() : -1;
}

// Time for the whole stroke from start to end, not just up to its completion threshold. The path's
// object must carry a StrokeTrack, as the result is used without a null check.
float Seconds(const Path& path) { return KeyboardPace::StrokeSeconds(path.gameObject()->GetComponent<StrokeTrack>()->stroke); }

class KeyboardTracerTest : public ::testing::Test {
protected:
    scenes::Playground* Load(const std::string& shape) {
        scenes::Playground* pg = scene.Load(shape);
        scene.e.Step(DT);  // starts the shape
        return pg;
    }
    // The press takes effect within the one step made here, so a held stroke already has a frame's
    // fill on return. Tests that want n held frames therefore follow this with n - 1 more. The key
    // stays down until Release.
    void Hold(Key key) {
        scene.e.input().ReportKeyDown(key);
        scene.e.Step(DT);
    }
    // Steps once as well, so draining has already begun when this returns.
    void Release(Key key) {
        scene.e.input().ReportKeyUp(key);
        scene.e.Step(DT);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.e.Step(DT);
    }
    // Rounds up to whole frames, but first takes off a thousandth of a frame so that float error
    // cannot add one. Half a second may divide to 30.000002, which would round up to 31; with the
    // slack it stays 30. A real remainder still counts: 30.6 becomes 31.
    static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / DT - 1e-3f)); }
    Path* Stroke(int index) const { return GameManager::instance->shape->paths[static_cast<size_t>(index)].Get(); }
    // The direction clips the voice started so far, in order, with their engine times.
    std::vector<std::pair<std::string, double>> SaidAt() const {
        // The voice plays other clips too, so only these names are kept. They must match what
        // DirectionName returns; a direction missing here would be silently dropped from the
        // results.
        static const std::set<std::string> DIRECTIONS = {"down", "up", "across", "around", "dot"};
        std::vector<std::pair<std::string, double>> out;
        for (const auto& l : scene.Lines("audio"))
            if (l.value("source", "") == "voice" && l.value("action", "") == "play" && DIRECTIONS.count(l.value("clip", "")))
                out.emplace_back(l.value("clip", ""), l.value("t", -1.0));
        return out;
    }
    std::vector<std::string> Said() const {
        std::vector<std::string> out;
        for (const auto& [clip, t] : SaidAt()) out.push_back(clip);
        return out;
    }

    // The test framework makes a new fixture for each test, so the engine, its input and the trace
    // start fresh every time. Within one test they carry over from one Load to the next.
    scenestest::PlaygroundScene scene;
};

TEST_F(KeyboardTracerTest, AHeldKeyFillsTheDueStrokeAtTheKeyboardPaceAndCompletesItAtItsThreshold) {
    Load("UShapesManager:12");  // L: down, then across
    Path* stem = Stroke(0);
    const float seconds = Seconds(*stem);
    // Counts from the frame of the press. With a threshold of 0.9 and a one-second stroke this is
    // 54: the press makes 1, the next 26 reach 27 (half), another 26 reach 53, and the last single
    // frame completes it.
    const int toComplete = FramesFor(stem->completeOffset * seconds);
    Hold(Key::Space);
    EXPECT_NEAR(Fill(*stem), DT / seconds, 1e-4) << "one frame's worth in the frame of the press";
    Frames(toComplete / 2 - 1);
    EXPECT_NEAR(Fill(*stem), (toComplete / 2) * DT / seconds, 1e-3) << "steady";
    EXPECT_EQ(GameManager::instance->path.Get(), stem) << "the stroke is held as if its start were touched";
    Frames(toComplete - toComplete / 2 - 1);
    EXPECT_FALSE(stem->completed) << "one frame short of the threshold";
    Frames(1);
    EXPECT_TRUE(stem->completed);
    EXPECT_FALSE(Stroke(1)->completed);
    // Still held: the bar is taken next and completes in its own time.
    const int barFrames = FramesFor(Stroke(1)->completeOffset * Seconds(*Stroke(1)));
    Frames(barFrames);
    EXPECT_FALSE(Stroke(1)->completed) << "taken a frame after the stem completed";
    Frames(1);
    EXPECT_TRUE(Stroke(1)->completed);
    EXPECT_TRUE(GameManager::instance->shape->completed);
    ASSERT_FALSE(scene.Lines("shape").empty());
    EXPECT_EQ(scene.Lines("shape").back().value("name", ""), "L-upper");
}

// Each stroke, taken in the frame after the one before completed, completes once the key has been held for its
// threshold's share of the stroke's paced time: lines and arcs by their length, a dot after the shortest time.
TEST_F(KeyboardTracerTest, EachStrokeCompletesInItsPacedTime) {
    for (const char* shape : {"UShapesManager:15", "UShapesManager:14", "LShapesManager:9", "LShapesManager:2"}) {
        SCOPED_TRACE(shape);
        Load(shape);
        const auto strokes = GameManager::instance->shape->paths;
        // A stroke that never completes keeps -1 and so fails the comparison at the end.
        std::vector<int> frames, seen(strokes.size(), -1);  // held frames each stroke needs; when it completed
        for (const auto& ref : strokes) {
            const StrokeParams& p = ref->gameObject()->GetComponent<StrokeTrack>()->stroke;
            // The threshold is a fill, and an arc's fill may end below 1, so it is divided by the
            // fill at the stroke's end to get a share of the time. A threshold of 0.7 on an arc
            // ending at 0.75 needs about 0.93 of it. A dot needs its full time.
            const float share = p.fillMethod == FillMethod::Point ? 1 : ref->completeOffset / ABC::Tracing::FillAlong(p, 1);
            frames.push_back(FramesFor(share * Seconds(*ref)));
        }
        scene.e.input().ReportKeyDown(Key::Space);
        // The limit of 20 seconds, 1200 frames, ends the loop if the shape never completes, so a
        // failure shows up in the checks below instead of hanging the test.
        for (int frame = 1; frame <= FramesFor(20) && !GameManager::instance->shape->completed; ++frame) {
            scene.e.Step(DT);
            for (size_t k = 0; k < strokes.size(); ++k)
                if (seen[k] < 0 && strokes[k]->completed) seen[k] = frame;
        }
        // The key must come up before the next shape loads, because one held over from an earlier
        // shape does not trace the new one.
        Release(Key::Space);
        for (size_t k = 0; k < strokes.size(); ++k) {
            const int taken = k == 0 ? 1 : seen[k - 1] + 1;  // in the frame of the press, or the one after the last
            // If the strokes need 60 and 45 frames, the first is due at frame 60; the second is
            // taken at 61 and due at 61 - 1 + 45 = 105. One frame either way is allowed for the
            // handover between strokes.
            EXPECT_NEAR(seen[k], taken - 1 + frames[k], 1) << "stroke " << k + 1;
        }
    }
    Load("UShapesManager:15");
    EXPECT_GT(Seconds(*Stroke(0)), 2.0f) << "a big round O takes longer than a short line";
}

TEST_F(KeyboardTracerTest, ReleasingDrainsAsALiftedFingerAndHoldingAgainGoesOnFromWhatIsLeft) {
    Load("UShapesManager:12");
    Path* stem = Stroke(0);
    Hold(Key::Down);
    // One frame less, because Hold has already used the first.
    Frames(FramesFor(0.6f * Seconds(*stem)) - 1);
    const float before = Fill(*stem);
    ASSERT_GT(before, 0.5f);
    Release(Key::Down);
    EXPECT_EQ(GameManager::instance->path.Get(), nullptr) << "let go";
    EXPECT_LT(Fill(*stem), before) << "draining from the frame of the release";
    Frames(2);
    const float left = Fill(*stem);
    EXPECT_GT(left, 0.0f);
    Hold(Key::Down);
    EXPECT_GT(Fill(*stem), left) << "goes on from what was left, no jump back to the start";
    // One frame of filling is expected; the bound of two leaves room for rounding yet still
    // catches a jump ahead.
    EXPECT_LT(Fill(*stem), left + 2 * DT / Seconds(*stem));
    Release(Key::Down);
    Frames(FramesFor(1.0f));
    EXPECT_FLOAT_EQ(Fill(*stem), 0);
    EXPECT_FALSE(stem->completed);
    // The drained stroke starts over and is named again; the shape is not finished by the halves.
    Hold(Key::Down);
    EXPECT_NEAR(Fill(*stem), DT / Seconds(*stem), 1e-4);
    // One word for each press: the first, the one that resumed a partly drained stroke, and the
    // one after it had drained completely.
    EXPECT_EQ(Said(), (std::vector<std::string>{"down", "down", "down"}));
}

TEST_F(KeyboardTracerTest, EveryTracingKeyFillsTheSameWayTheStrokeGoes) {
    std::vector<std::vector<float>> runs;
    for (Key key : {Key::Space, Key::Up, Key::Down}) {
        Load("UShapesManager:12");
        Hold(key);
        std::vector<float> fills;
        // Runs a fixed 180 frames rather than stopping at completion, so the runs have equal
        // length and can be compared element by element. Exact equality is fair because every run
        // takes identical time steps and only the key differs.
        for (int i = 0; i < FramesFor(3.0f); ++i) {
            fills.push_back(Fill(*Stroke(0)) + Fill(*Stroke(1)));
            scene.e.Step(DT);
        }
        EXPECT_TRUE(GameManager::instance->shape->completed) << static_cast<int>(key);
        Release(key);
        runs.push_back(fills);
    }
    EXPECT_EQ(runs[1], runs[0]) << "Up on a stroke going down fills it down";
    EXPECT_EQ(runs[2], runs[0]);
}

TEST_F(KeyboardTracerTest, EachStrokeIsNamedInTheFrameItIsTaken) {
    const struct {
        const char* shape;
        std::vector<std::string> said;
    } cases[] = {
        {"UShapesManager:12", {"down", "across"}},
        {"LShapesManager:9", {"down", "dot"}},
        {"UShapesManager:14", {"down", "down", "up"}},
        {"UShapesManager:15", {"around"}},
        {"LShapesManager:10", {"down", "around", "dot"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // Said and SaidAt read the whole trace, so words from the previous shape would otherwise
        // be counted with this one's.
        scene.trace.clear();
        Load(c.shape);
        const auto strokes = GameManager::instance->shape->paths;
        std::vector<double> taken(strokes.size(), -1);
        Hold(Key::Space);
        // Looks before each step, so the first pass sees the state left by the press itself and
        // catches a stroke taken in that very frame. Only the first sighting of each stroke is
        // kept.
        for (int frame = 0; frame < FramesFor(10.0f) && !GameManager::instance->shape->completed; ++frame) {
            for (size_t k = 0; k < strokes.size(); ++k)
                if (taken[k] < 0 && GameManager::instance->path.Get() == strokes[k].Get()) taken[k] = scene.e.Time();
            scene.e.Step(DT);
        }
        Release(Key::Space);
        EXPECT_TRUE(GameManager::instance->shape->completed);
        EXPECT_EQ(Said(), c.said);
        const auto spoken = SaidAt();
        ASSERT_EQ(spoken.size(), strokes.size());
        for (size_t k = 0; k < strokes.size(); ++k) EXPECT_NEAR(spoken[k].second, taken[k], 1e-3) << "stroke " << k + 1;  // the trace keeps ms
    }
}

TEST_F(KeyboardTracerTest, TheArrowThatSteppedTheShapeTracesNothingUntilAKeyIsPressedOnIt) {
    Load("UShapesManager:1");
    Hold(Key::Right);
    ASSERT_EQ(GameManager::instance->shape->gameObject()->name, "B-upper");
    Frames(FramesFor(1.5f));
    EXPECT_FLOAT_EQ(Fill(*Stroke(0)), 0) << "the step is all the arrow did";
    Hold(Key::Space);
    EXPECT_GT(Fill(*Stroke(0)), 0);
    // Right is still down here, so the half second that follows shows that the stroke drains and
    // the arrow does not pick it up.
    Release(Key::Space);
    Frames(FramesFor(0.5f));
    EXPECT_EQ(GameManager::instance->path.Get(), nullptr) << "the arrow still down does not take over";
    EXPECT_FLOAT_EQ(Fill(*Stroke(0)), 0);
    Release(Key::Right);
    EXPECT_EQ(GameManager::instance->shape->gameObject()->name, "B-upper");
    // The single word belongs to Space; the arrow, held for the whole test, caused none.
    EXPECT_EQ(Said(), (std::vector<std::string>{"down"}));
}

TEST_F(KeyboardTracerTest, AQuickTapTakesNothingAndSaysNothing) {
    Load("UShapesManager:12");
    scene.e.input().ReportKeyDown(Key::Space);  // down and up before one frame
    scene.e.input().ReportKeyUp(Key::Space);
    scene.e.Step(DT);
    // Further frames make sure the tap does not take the stroke late.
    Frames(10);
    EXPECT_FLOAT_EQ(Fill(*Stroke(0)), 0);
    EXPECT_EQ(GameManager::instance->path.Get(), nullptr);
    EXPECT_TRUE(Said().empty());
}

TEST_F(KeyboardTracerTest, AKeyDoesNothingWhileTheControllerTakesNoInputAndItsStrokeDrains) {
    Load("UShapesManager:12");
    Hold(Key::Space);
    Frames(20);
    // Space is not released: the stroke must drain because input is off, and later go on without a
    // new press.
    GameManager::instance->_isRunning = false;
    Frames(FramesFor(1.0f));
    EXPECT_FLOAT_EQ(Fill(*Stroke(0)), 0);
    EXPECT_FALSE(Stroke(0)->completed);
    GameManager::instance->_isRunning = true;
    Frames(5);
    EXPECT_GT(Fill(*Stroke(0)), 0) << "a key still held from before goes on once input is taken again";
}

// Unused, the feature leaves the app as it was: tracing with the pointer adds nothing and says no direction.
TEST_F(KeyboardTracerTest, PointerTracingNeitherMakesTheTracerNorNamesDirections) {
    Load("UShapesManager:12");
    scenestest::EngineDriver driver(scene.e, DT);
    std::string error;
    ASSERT_TRUE(ABC::Tracing::TraceShapeInPlay(0.3, driver, error)) << error;
    // The tracer would sit on the game manager's object, so creating it up front instead of when a
    // key needs it would fail here.
    EXPECT_EQ(GameManager::instance->gameObject()->GetComponent<KeyboardTracer>(), nullptr);
    EXPECT_TRUE(Said().empty());
}

}  // namespace
}  // namespace keyboardtest
