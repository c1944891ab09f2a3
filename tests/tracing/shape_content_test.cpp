// Checks the shipped shape catalogues: what they hold, that every stroke of every shape can be traced the way a
// child traces it (forwards it completes near its end, backwards it does not), through the same conversion and
// fill math the game uses, and that drawn at the track's width the letters keep room inside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/trace.h"
#include "tracing/shape_record.h"
#include "tracing/stroke_geometry.h"
#include "tracing/stroke_math.h"

namespace ABC::Tracing {
namespace {

const std::string SHAPES_DIR = std::string(ABC_SOURCE_DIR) + "/content/shapes";

constexpr int FRAMES = 60;          // pointer samples along one stroke
constexpr float WOBBLE = 0.03f;     // a child's hand is not exact: box units off the centre line
constexpr float EARLIEST = 0.70f;   // no stroke may complete before this share of the way
constexpr float MID_LINE = 0.6f;    // top of the lower-case x-height, box units

std::vector<std::string>* errorSink = nullptr;

const ShapeCatalogues& Content() {
    static const ShapeCatalogues all = [] {
        static std::vector<std::string> errors;
        engine::Trace::SetQuiet(true);
        errorSink = &errors;
        engine::Trace::SetSink([](const nlohmann::json& line) {
            if (line.value("ev", "") == "error") errorSink->push_back(line.value("message", ""));
        });
        ShapeCatalogues loaded = LoadShapeCatalogues(SHAPES_DIR);
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetQuiet(false);
        return loaded;
    }();
    return all;
}

std::vector<const ShapeRecord*> SingleShapes() {
    std::vector<const ShapeRecord*> out;
    const ShapeCatalogues& all = Content();
    for (const Catalogue* c : {&all.upper, &all.lower, &all.numbers, &all.words})
        for (const auto* list : {&c->shapes, &c->parts})
            for (const ShapeRecord& s : *list)
                if (!s.IsCompound()) out.push_back(&s);
    return out;
}

TEST(ShapeContent, LoadsWithoutReports) {
    Content();
    ASSERT_NE(errorSink, nullptr);
    for (const std::string& e : *errorSink) ADD_FAILURE() << e;
    EXPECT_EQ(SingleShapes().size(), 26u + 26u + 10u);  // letters, letters, digits 0-9; words are compounds
}

TEST(ShapeContent, LettersAreTheAlphabetInTableOrder) {
    const ShapeCatalogues& all = Content();
    ASSERT_EQ(all.upper.shapes.size(), 26u);
    ASSERT_EQ(all.lower.shapes.size(), 26u);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(all.upper.shapes[i].name, std::string(1, static_cast<char>('A' + i)) + "-upper");
        EXPECT_EQ(all.lower.shapes[i].name, std::string(1, static_cast<char>('a' + i)) + "-lower");
    }
    EXPECT_TRUE(all.upper.parts.empty());
    EXPECT_TRUE(all.lower.parts.empty());
}

TEST(ShapeContent, NumbersAreOneToTwentyWithCompoundsFromTen) {
    const ShapeCatalogues& all = Content();
    ASSERT_EQ(all.numbers.shapes.size(), 20u);
    for (int k = 1; k <= 20; ++k) {
        const ShapeRecord& s = all.numbers.shapes[k - 1];
        EXPECT_EQ(s.name, std::to_string(k) + "-number");
        EXPECT_EQ(std::stoi(s.Title()), k);
        if (k < 10) {
            EXPECT_FALSE(s.IsCompound()) << s.name;
            continue;
        }
        std::vector<std::string> digits;
        for (char d : std::to_string(k)) digits.push_back(std::string(1, d) + "-number");
        EXPECT_EQ(s.members, digits) << s.name;
    }
}

TEST(ShapeContent, WordsAreOnePerLetterSpelledInLowerCaseWithAPicture) {
    const ShapeCatalogues& all = Content();
    ASSERT_EQ(all.words.shapes.size(), 26u);
    for (int i = 0; i < 26; ++i) {
        const ShapeRecord& w = all.words.shapes[i];
        const std::string title = w.Title();
        EXPECT_EQ(w.name, title + "-word");
        ASSERT_FALSE(title.empty());
        // Each word begins with its letter; no word a small child knows begins with x, so x's word has it inside.
        const char letter = static_cast<char>('a' + i);
        if (letter == 'x')
            EXPECT_NE(title.find(letter), std::string::npos) << w.name;
        else
            EXPECT_EQ(title.front(), letter) << w.name;
        EXPECT_LE(title.size(), 7u) << w.name;
        EXPECT_FALSE(w.emoji.empty()) << w.name;
        std::vector<std::string> letters;
        for (char c : title) letters.push_back(std::string(1, c) + "-lower");
        EXPECT_EQ(w.members, letters) << w.name;
        for (const std::string& m : w.members) {
            const ShapeRecord* member = all.lower.Find(m);
            ASSERT_NE(member, nullptr) << m;
            EXPECT_FALSE(member->IsCompound());
        }
    }
}

// Perpendicular unit vector to the stroke at t, for the hand's wobble.
Point2 Across(const StrokeParams& s, float t) {
    if (s.fillMethod == FillMethod::Radial) {
        const Point2 p = PointOnStroke(s, t);
        return {(p.x - s.position.x) / s.radius, (p.y - s.position.y) / s.radius};
    }
    if (s.fillMethod == FillMethod::Linear) return {-s.startTangent.y, s.startTangent.x};
    return {0, 0};
}

Point2 Frame(const StrokeParams& s, int k, bool backwards = false) {
    const float t = static_cast<float>(backwards ? FRAMES - k : k) / FRAMES;
    const Point2 p = PointOnStroke(s, t);
    const Point2 n = Across(s, t);
    const float w = WOBBLE * std::sin(static_cast<float>(k) * 1.3f);
    return {p.x + n.x * w, p.y + n.y * w};
}

// One fill step as the tracing controller runs it; nullopt when the radial quarter rule shows no fill.
std::optional<float> FillAt(const StrokeParams& s, Point2 pointer, float& targetQuarter) {
    switch (s.fillMethod) {
        case FillMethod::Linear: {
            const LinearEndPoints ends = LinearEnds(s.position, s.rotationZ, s.offset, s.extent, s.type, s.flip);
            return LinearFill(pointer, ends.p1, ends.p2).fill;
        }
        case FillMethod::Radial:
            return RadialStep(RadialAngle(pointer, s.position, s.clockwise, s.radialOrigin, s.radialAngleOffset),
                              targetQuarter, s.quarterRestriction);
        case FillMethod::Point:
            return 1.0f;
    }
    return std::nullopt;
}

bool OnBody(const StrokeParams& s, Point2 p) {
    for (const BodyCollider& c : s.colliders)
        if (c.Contains(p)) return true;
    return false;
}

// Traces one shape stroke after stroke; an ASSERT ends this shape only, so every broken shape gets reported.
void TraceForwards(const ShapeRecord* shape) {
    const std::vector<StrokeParams> strokes = ConvertShape(*shape);
    // The quarter bound goes back to 90 when the finger lifts, not when a stroke completes: a stroke taken
    // without lifting inherits it, and first sees the rest of the previous stroke up to its own start.
    float targetQuarter = TARGET_QUARTER_START;
    bool takenAtOnce = false;
    std::vector<Point2> leadIn;
    for (size_t i = 0; i < strokes.size(); ++i) {
        const StrokeParams& s = strokes[i];
        SCOPED_TRACE(shape->name + " stroke " + std::to_string(i + 1));
        if (!takenAtOnce) targetQuarter = TARGET_QUARTER_START;
        for (const Point2& p : leadIn) {
            const std::optional<float> fill = FillAt(s, p, targetQuarter);
            ASSERT_FALSE(fill && *fill >= s.completeOffset) << "completes before the finger reaches its start";
        }
        int completedAt = -1;
        for (int k = 0; k <= FRAMES && completedAt < 0; ++k) {
            const Point2 p = Frame(s, k);
            ASSERT_TRUE(OnBody(s, p)) << "off the track at frame " << k;
            const std::optional<float> fill = FillAt(s, p, targetQuarter);
            if (fill && *fill >= s.completeOffset) completedAt = k;
        }
        ASSERT_GE(completedAt, 0) << "never completes";
        if (s.fillMethod != FillMethod::Point) {
            EXPECT_GE(static_cast<float>(completedAt) / FRAMES, EARLIEST) << "completes too early";
        }
        // Where the next stroke starts at this one's end, the finger is on its start marker as this one
        // completes, so the next stroke is taken without lifting.
        takenAtOnce = i + 1 < strokes.size() && Distance(s.end, strokes[i + 1].start) < JOIN_TOLERANCE;
        leadIn.clear();
        if (takenAtOnce) {
            const StrokeParams& next = strokes[i + 1];
            EXPECT_LE(Distance(Frame(s, completedAt), next.start), next.startMarkerRadius)
                << "not on the next start marker when complete";
            for (int k = completedAt + 1; k <= FRAMES; ++k) leadIn.push_back(Frame(s, k));
        }
    }
}

TEST(ShapeContent, EveryStrokeCompletesNearItsEndWhenTracedForwards) {
    for (const ShapeRecord* shape : SingleShapes()) TraceForwards(shape);
}

void TraceBackwards(const ShapeRecord* shape) {
    const std::vector<StrokeParams> strokes = ConvertShape(*shape);
    for (size_t i = 0; i < strokes.size(); ++i) {
        const StrokeParams& s = strokes[i];
        if (s.fillMethod == FillMethod::Point) continue;
        SCOPED_TRACE(shape->name + " stroke " + std::to_string(i + 1));
        if (!s.IsClosed()) {
            // Pressing at the end takes nothing: it is off the start marker.
            EXPECT_GT(Distance(s.end, s.start), s.startMarkerRadius) << "end lies on the start marker";
            continue;
        }
        // A closed stroke is taken at its start; going the wrong way round must not fill it.
        float targetQuarter = TARGET_QUARTER_START;
        for (int k = 1; k <= FRAMES; ++k) {
            const std::optional<float> fill = FillAt(s, Frame(s, k, true), targetQuarter);
            ASSERT_TRUE(!fill || *fill < s.completeOffset) << "completes backwards at frame " << k;
        }
    }
}

TEST(ShapeContent, NoStrokeCompletesWhenTracedBackwards) {
    for (const ShapeRecord* shape : SingleShapes()) TraceBackwards(shape);
}

TEST(ShapeContent, BadgesMarkTheStartOfEachMotion) {
    for (const ShapeRecord* shape : SingleShapes()) {
        ASSERT_FALSE(shape->strokes.empty()) << shape->name;
        EXPECT_TRUE(shape->strokes[0].badge) << shape->name << ": the first stroke starts a motion";
        for (size_t i = 1; i < shape->strokes.size(); ++i) {
            if (shape->strokes[i].badge) continue;
            EXPECT_LT(Distance(shape->strokes[i - 1].EndPoint(), shape->strokes[i].StartPoint()), JOIN_TOLERANCE)
                << shape->name << " stroke " << i + 1 << " continues a motion it does not touch";
        }
    }
}

struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

// Bounds of a shape's centre lines; dots are left out, they sit above the letters they belong to.
Extent LinesExtent(const ShapeRecord& shape) {
    Extent e;
    for (const StrokeParams& s : ConvertShape(shape)) {
        if (s.fillMethod == FillMethod::Point) continue;
        for (int k = 0; k <= FRAMES; ++k) {
            const Point2 p = PointOnStroke(s, static_cast<float>(k) / FRAMES);
            e.minX = std::min(e.minX, p.x);
            e.maxX = std::max(e.maxX, p.x);
            e.minY = std::min(e.minY, p.y);
            e.maxY = std::max(e.maxY, p.y);
        }
    }
    return e;
}

TEST(ShapeContent, ShapesSitInTheirBoxWithAscendersAndDescendersWhereTheyBelong) {
    const ShapeCatalogues& all = Content();
    const std::string ascenders = "bdfhkl", descenders = "gjpqy";
    constexpr float E = 0.011f;
    for (const ShapeRecord* shape : SingleShapes()) {
        const Extent e = LinesExtent(*shape);
        SCOPED_TRACE(shape->name);
        EXPECT_GE(e.minX, 0.05f);
        EXPECT_LE(e.maxX, shape->width - 0.05f);
        EXPECT_GE(e.minY, -0.4f - E);
        EXPECT_LE(e.maxY, 1.0f + E);
    }
    for (const ShapeRecord& s : all.lower.shapes) {
        const Extent e = LinesExtent(s);
        const char letter = s.name[0];
        SCOPED_TRACE(s.name);
        const bool descends = descenders.find(letter) != std::string::npos;
        const bool ascends = ascenders.find(letter) != std::string::npos;
        EXPECT_TRUE(descends ? e.minY <= -0.35f : e.minY >= -E) << "lowest point " << e.minY;
        if (ascends) {
            EXPECT_GE(e.maxY, 1.0f - E) << "top";
        } else if (letter != 't') {
            EXPECT_NEAR(e.maxY, MID_LINE, E) << "every x-height letter reaches the mid line";
        }
        EXPECT_LE(e.minY, 0.0f + E);  // every letter stands on the base line or goes below it
    }
    for (const Catalogue* c : {&all.upper, &all.numbers})
        for (const auto* list : {&c->shapes, &c->parts})
            for (const ShapeRecord& s : *list) {
                if (s.IsCompound()) continue;
                const Extent e = LinesExtent(s);
                SCOPED_TRACE(s.name);
                EXPECT_NEAR(e.maxY, 1.0f, E);  // reaches the cap line
                EXPECT_LE(e.minY, E);          // and the base line
                EXPECT_GE(e.minY, -0.1f);      // only Q's tail dips below it
            }
}

// Legibility at the track's own width: what the child sees is the centre line drawn TRACK_THICKNESS wide, so a
// bowl's hole is its radius less half the track, and a stroke end that comes back close to its own motion closes
// the letter up (an s that reads as an 8, an e that reads as a ring).
constexpr float BOWL_SWEEP = 270;      // degrees: an arc turning this far encloses a counter
constexpr float COUNTER = 1.25f;       // least hole radius of a bowl, in track widths
constexpr float APERTURE = 0.5f;       // least clear gap between a free end and its own motion, in track widths
constexpr float OWN_REACH = 2.5f * TRACK_THICKNESS;  // along the path: the end's own part of the stroke
constexpr int LINE_SAMPLES = 120;      // per stroke

TEST(ShapeContent, EveryBowlHoldsAnOpenCounterAtTheTrackWidth) {
    for (const ShapeRecord* shape : SingleShapes())
        for (const StrokeParams& s : ConvertShape(*shape)) {
            if (s.fillMethod != FillMethod::Radial || std::fabs(s.sweep) < BOWL_SWEEP) continue;
            EXPECT_GE(s.radius - TRACK_THICKNESS / 2, COUNTER * TRACK_THICKNESS)
                << shape->name << ": the hole of a bowl of radius " << s.radius << " almost closes";
        }
}

// One motion's centre line as a polyline, with the path length at each point.
struct MotionLine {
    std::vector<Point2> points;
    std::vector<float> along;
};

std::vector<MotionLine> Motions(const ShapeRecord& shape) {
    std::vector<MotionLine> out;
    for (const StrokeParams& s : ConvertShape(shape)) {
        if (s.fillMethod == FillMethod::Point) continue;  // a dot has no ends to close up
        if (s.badge || out.empty()) out.emplace_back();
        MotionLine& m = out.back();
        for (int k = 0; k <= LINE_SAMPLES; ++k) {
            const Point2 p = PointOnStroke(s, static_cast<float>(k) / LINE_SAMPLES);
            m.along.push_back(m.points.empty() ? 0.0f : m.along.back() + Distance(m.points.back(), p));
            m.points.push_back(p);
        }
    }
    return out;
}

// Whether p lies within `radius` of the parts of m at least `reach` along the path from `from`.
bool Near(const MotionLine& m, Point2 p, float radius, float from = 0, float reach = 0) {
    for (size_t k = 1; k < m.points.size(); ++k) {
        if (std::fabs(m.along[k - 1] - from) < reach || std::fabs(m.along[k] - from) < reach) continue;
        if (BodyCollider{BodyCollider::Kind::Capsule, m.points[k - 1], m.points[k], radius}.Contains(p)) return true;
    }
    return false;
}

TEST(ShapeContent, EveryFreeEndStaysClearOfItsOwnMotion) {
    for (const ShapeRecord* shape : SingleShapes()) {
        const std::vector<MotionLine> motions = Motions(*shape);
        for (size_t i = 0; i < motions.size(); ++i) {
            const MotionLine& m = motions[i];
            for (const bool last : {false, true}) {
                const Point2 end = last ? m.points.back() : m.points.front();
                const float at = last ? m.along.back() : 0.0f;
                // An end under another motion's track (a's bowl under its stem, A's apex) is a join, not an end.
                bool covered = false;
                for (size_t j = 0; j < motions.size(); ++j)
                    covered = covered || (j != i && Near(motions[j], end, TRACK_THICKNESS / 2));
                // An end that lands on its own line closes the shape by design (o, 6, 8, e's bar).
                if (covered || Near(m, end, 5 * JOIN_TOLERANCE, at, OWN_REACH)) continue;
                EXPECT_FALSE(Near(m, end, (1 + APERTURE) * TRACK_THICKNESS, at, OWN_REACH))
                    << shape->name << (last ? ": the last end" : ": the first end") << " of motion " << i + 1
                    << " almost meets its own track";
            }
        }
    }
}

}  // namespace
}  // namespace ABC::Tracing
