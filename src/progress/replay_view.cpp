/*
 * Plays strokes back as a moving pen that leaves a trail of dots, over an optional dotted guide.
 * Model makes timed strokes from a shape's outline and Recorded makes them from a child's
 * attempts; FrameFor picks the part of the letter box to show, and Play takes the results. From
 * then on OnFrame compares engine time with the strokes' start times, extends the trail, places
 * the pen and starts again after a hold at the end. Positions pass through ToLocal, so the frame
 * must be set before dots are laid.
 */
#include "progress/replay_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui_rect.h"
#include "tracing/shape_record.h"
#include "tracing/stroke_geometry.h"

namespace progress {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float ARC_STEP_DEGREES = 5;
constexpr float FRAME_MARGIN = 0.08f;  // box units
constexpr float FAR_OFF = 0.5f;        // box units beyond the letter box
// Trail dots overlap enough to read as a line.
constexpr float DOT_SPACING_SHARE = 0.6f;

// Sprites are shared by radius in quarter steps and kept for the whole run: 3.0 and 3.1 both round
// to key 12 and get the sprite made for whichever came first. AddDot sizes the rect from the exact
// radius, so sharing does not change a dot's set size.
std::shared_ptr<const engine::Sprite> DotSprite(float radius) {
    static std::map<int, std::shared_ptr<const engine::Sprite>> byRadius;
    const int key = static_cast<int>(std::lround(radius * 4));
    auto it = byRadius.find(key);
    if (it == byRadius.end()) it = byRadius.emplace(key, engine::Sprite::Circle("replay dot", radius)).first;
    return it->second;
}

std::vector<ABC::Tracing::Point2> Trace(const ABC::Tracing::StrokeRecord& r) {
    using ABC::Tracing::StrokeKind;
    switch (r.kind) {
        case StrokeKind::Linear: return {r.from, r.to};
        case StrokeKind::Point: return {r.at};
        case StrokeKind::Radial: {
            // An arc becomes chords of at most 5 degrees: a sweep of 90 gives 18 steps and 19
            // points. The size of the sweep sets the count while its sign stays in the angle
            // below, so the points run in the drawing direction.
            const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(r.sweep) / ARC_STEP_DEGREES)));
            std::vector<ABC::Tracing::Point2> out;
            for (int i = 0; i <= steps; ++i) {
                const float a = (r.start + r.sweep * static_cast<float>(i) / steps) * ABC::Tracing::DEG_TO_RAD;
                out.push_back({r.center.x + r.radius * std::cos(a), r.center.y + r.radius * std::sin(a)});
            }
            return out;
        }
    }
    return {};
}

}  // namespace

// Needs points in time order. Times outside the path give its first or last position, and in
// between the position is interpolated: from x 0 at t 1 to x 4 at t 3, asking for t 1.5 gives u
// 0.25 and x 1. The result carries the time asked for.
PathPoint ReplayStroke::At(float t) const {
    if (points.empty()) return {};
    if (t <= points.front().t) return {t, points.front().x, points.front().y};
    for (size_t i = 1; i < points.size(); ++i) {
        const PathPoint& a = points[i - 1];
        const PathPoint& b = points[i];
        if (t <= b.t) {
            const float span = b.t - a.t;
            const float u = span > 0 ? (t - a.t) / span : 1;
            return {t, a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
        }
    }
    return {t, points.back().x, points.back().y};
}

std::vector<float> ReplayView::StrokeStarts(const std::vector<ReplayStroke>& strokes) {
    std::vector<float> starts;
    float at = 0;
    for (size_t i = 0; i < strokes.size(); ++i) {
        // A stroke starts when the one before it ends, plus a gap for the lifted pen unless it
        // continues that one. Durations 2, 1, 1 with the third continuing give 0, 2 + gap and 3 +
        // gap.
        if (i > 0) at += strokes[i - 1].Duration() + (strokes[i].continues ? 0 : STROKE_GAP);
        starts.push_back(at);
    }
    return starts;
}

std::vector<ReplayStroke> ReplayView::Model(const ShapeOutline& outline) {
    std::vector<ReplayStroke> out;
    for (const OutlineMember& member : outline.members)
        for (const OutlineStroke& s : member.strokes) {
            ReplayStroke stroke;
            // The pen stays down only within a member: its first stroke and badge strokes begin
            // with a lift. The address comparison works because `s` refers to the element inside
            // member.strokes, not to a copy.
            stroke.continues = !s.record.badge && !out.empty() && &s != &member.strokes.front();
            const auto trace = Trace(s.record);
            float t = 0;
            for (size_t i = 0; i < trace.size(); ++i) {
                // Time grows with the distance covered, so the pen keeps one speed along lines and
                // arcs alike.
                if (i > 0) t += ABC::Tracing::Distance(trace[i - 1], trace[i]) / MODEL_SPEED;
                stroke.points.push_back({t, trace[i].x, trace[i].y});
            }
            // A dot is pressed for a moment.
            if (trace.size() == 1) stroke.points.push_back({DOT_DURATION, trace[0].x, trace[0].y});
            out.push_back(std::move(stroke));
        }
    return out;
}

std::vector<ReplayStroke> ReplayView::Recorded(const std::vector<StrokeAttempt>& attempts,
                                               const ShapeOutline* outline) {
    std::vector<ReplayStroke> out;
    for (const StrokeAttempt& a : attempts) {
        if (a.path.empty()) continue;
        ReplayStroke stroke;
        // A point that is no number cannot be drawn; the rest of the path still can.
        for (const PathPoint& p : a.path)
            if (std::isfinite(p.t) && std::isfinite(p.x) && std::isfinite(p.y)) stroke.points.push_back(p);
        if (stroke.points.empty()) continue;
        // Shifts the path by its member's offset so that it lines up with the outline. Without an
        // outline, or with a member index outside it, the path stays where it was recorded.
        if (outline && a.member >= 0 && a.member < static_cast<int>(outline->members.size()))
            for (PathPoint& p : stroke.points) p.x += outline->members[static_cast<size_t>(a.member)].offsetX;
        // Times never run backwards, whatever the record says.
        for (size_t i = 1; i < stroke.points.size(); ++i)
            stroke.points[i].t = std::max(stroke.points[i].t, stroke.points[i - 1].t);
        out.push_back(std::move(stroke));
    }
    return out;
}

BoxFrame ReplayView::FrameFor(const ShapeOutline* outline, const std::vector<const std::vector<ReplayStroke>*>& drawn) {
    BoxFrame f{0, 0, 1, ABC::Tracing::CAP_LINE};
    bool descends = false;
    if (outline) f.maxX = std::max(outline->width, 0.1f);
    for (const auto* strokes : drawn)
        for (const ReplayStroke& s : *strokes)
            for (const PathPoint& p : s.points) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                // A finger far off the letter would shrink the letter to a speck: the view keeps to its box.
                if (outline && (p.x < -FAR_OFF || p.x > outline->width + FAR_OFF || p.y < ABC::Tracing::DESCENDER_LINE - FAR_OFF ||
                                p.y > ABC::Tracing::CAP_LINE + FAR_OFF))
                    continue;
                f.minX = std::min(f.minX, p.x);
                f.maxX = std::max(f.maxX, p.x);
                f.maxY = std::max(f.maxY, p.y);
                // A wobble just under the baseline does not count as a descender; a point lower
                // than this makes room down to the whole descender line.
                if (p.y < -0.01f) descends = true;
                f.minY = std::min(f.minY, p.y);
            }
    if (descends) f.minY = std::min(f.minY, ABC::Tracing::DESCENDER_LINE);
    f.minX -= FRAME_MARGIN;
    f.minY -= FRAME_MARGIN;
    f.maxX += FRAME_MARGIN;
    f.maxY += FRAME_MARGIN;
    return f;
}

void ReplayView::Play(std::vector<ReplayStroke> strokes, BoxFrame frame, const std::vector<ReplayStroke>& guide) {
    Stop();
    frame_ = frame;
    strokes_ = std::move(strokes);
    // Strokes without points go before the start times are worked out: `starts_` runs parallel to
    // `strokes_`, and TrailTo reads points.front() unchecked.
    strokes_.erase(std::remove_if(strokes_.begin(), strokes_.end(), [](const ReplayStroke& s) { return s.points.empty(); }),
                   strokes_.end());
    starts_ = StrokeStarts(strokes_);
    GameObject* g = Layer(GUIDE);
    for (const ReplayStroke& s : guide) {
        std::optional<Vector2> last;
        for (size_t i = 0; i < s.points.size(); ++i) {
            const Vector2 b = ToLocal(s.points[i].x, s.points[i].y);
            const Vector2 a = last ? *last : b;
            const float d = (b - a).Length();
            const float step = dotRadius * 1.6f * DOT_SPACING_SHARE;
            // The first point of a stroke gets a dot at u 0. Later segments begin one step in, so
            // the point shared with the segment before is not dotted twice.
            for (float u = last ? step : 0; u <= d + 1e-3f; u += step) AddDot(g, a + (b - a) * (d > 0 ? u / d : 0), dotRadius * 1.6f, guideColour);
            last = b;
        }
    }
    Restart();
}

// With `strokes_` empty, OnFrame returns at once. The pen object is only hidden, ready for the
// next Play, while the guide and trail layers are destroyed.
void ReplayView::Stop() {
    strokes_.clear();
    starts_.clear();
    ClearLayer(GUIDE);
    ClearLayer(TRAIL);
    if (GameObject* pen = pen_.Get()) pen->SetActive(false);
}

float ReplayView::Length() const {
    if (strokes_.empty()) return 0;
    return starts_.back() + strokes_.back().Duration();
}

float ReplayView::Elapsed() const {
    if (strokes_.empty()) return 0;
    return static_cast<float>(engine::Engine::Current().Time() - startTime_);
}

// Gives the pen's position, or nothing while it is lifted between strokes or after the last one.
// Where two strokes meet without a gap, the shared instant belongs to the earlier one. The clamp
// keeps the tolerance from asking for a time outside the stroke.
std::optional<PathPoint> ReplayView::Pen() const {
    const float now = Elapsed();
    // Engine time adds up frame by frame: a stroke's last instant is within a hair of its recorded end.
    constexpr float HAIR = 1e-4f;
    for (size_t i = 0; i < strokes_.size(); ++i)
        if (now >= starts_[i] - HAIR && now <= starts_[i] + strokes_[i].Duration() + HAIR)
            return strokes_[i].At(std::clamp(now - starts_[i], 0.0f, strokes_[i].Duration()));
    return std::nullopt;
}

Vector2 ReplayView::ToLocal(float x, float y) const {
    Vector2 size{100, 100};
    if (const engine::UiRect* r = gameObject()->rect()) size = r->Size();
    const float w = std::max(frame_.maxX - frame_.minX, 1e-3f), h = std::max(frame_.maxY - frame_.minY, 1e-3f);
    // One scale serves both axes, so letters keep their proportions, and the frame's centre lands
    // on the origin. For a 100 by 100 rect with padding 10 and a frame 1 wide and 2 high, the
    // scale is min(80, 40) = 40, so a point 0.5 right of centre lands at x 20. Padding larger than
    // the rect gives scale 0 rather than a mirrored letter.
    const float scale = std::max(0.0f, std::min((size.x - 2 * padding) / w, (size.y - 2 * padding) / h));
    return {(x - (frame_.minX + frame_.maxX) / 2) * scale, (y - (frame_.minY + frame_.maxY) / 2) * scale};
}

int ReplayView::TrailDots() const {
    GameObject* trail = gameObject()->FindChild(TRAIL);
    return trail ? trail->ChildCount() : 0;
}

// Finds the layer or makes it, stretched over the view. The stacking order is set at creation, as
// a trail layer made anew on each replay would otherwise come after the pen.
GameObject* ReplayView::Layer(const char* name) {
    if (GameObject* layer = gameObject()->FindChild(name)) return layer;
    GameObject* layer = GameObject::Create(name, gameObject());
    layer->AddRect().Stretch();
    // The guide lies under the trail, and the pen over both.
    if (std::string_view(name) == GUIDE) layer->SetAsFirstSibling();
    if (GameObject* pen = pen_.Get()) pen->SetAsLastSibling();
    return layer;
}

void ReplayView::AddDot(GameObject* layer, Vector2 local, float radius, engine::Color colour) {
    GameObject* dot = GameObject::Create("Dot", layer);
    engine::UiRect& r = dot->AddRect();
    r.sizeDelta = {2 * radius, 2 * radius};
    r.anchoredPosition = local;
    auto* image = dot->AddComponent<engine::Image>();
    image->sprite = DotSprite(radius);
    image->color = colour;
    image->raycastTarget = false;
}

void ReplayView::ClearLayer(const char* name) {
    // Destroyed at once because Layer looks layers up by name straight afterwards and has to make
    // a fresh one, not find the old one again.
    if (GameObject* layer = gameObject()->FindChild(name)) engine::DestroyImmediate(layer);
}

void ReplayView::Restart() {
    ClearLayer(TRAIL);
    startTime_ = engine::Engine::Current().Time();
    trailStroke_ = 0;
    // A negative time means that the current stroke's first point has not been handled yet.
    trailTime_ = -1;
    lastDot_.reset();
    PlacePen();
}

// Carries the trail on from where the last call left it to time `t` of `stroke`. Strokes passed
// over since then are finished in full, so a slow frame leaves no holes.
void ReplayView::TrailTo(size_t stroke, float t) {
    GameObject* layer = Layer(TRAIL);
    const float spacing = dotRadius * DOT_SPACING_SHARE;
    while (trailStroke_ <= stroke && trailStroke_ < strokes_.size()) {
        const ReplayStroke& s = strokes_[trailStroke_];
        const float until = trailStroke_ < stroke ? s.Duration() : std::min(t, s.Duration());
        if (trailTime_ < 0) {
            // A continuing stroke keeps the last dot, so the joint is not dotted again when a dot
            // already lies closer than the spacing.
            if (!s.continues) lastDot_.reset();
            const Vector2 first = ToLocal(s.points.front().x, s.points.front().y);
            if (!lastDot_ || (first - *lastDot_).Length() >= spacing) {
                AddDot(layer, first, dotRadius, ink);
                lastDot_ = first;
            }
            trailTime_ = s.points.front().t;
        }
        for (size_t i = 1; i < s.points.size() && trailTime_ < until; ++i) {
            if (s.points[i].t <= trailTime_) continue;
            // Going point by point rather than straight to `until` makes the trail follow the
            // corners of the path when one frame covers several points.
            const float segmentEnd = std::min(until, s.points[i].t);
            const PathPoint pa = s.At(trailTime_), pb = s.At(segmentEnd);
            const Vector2 a = ToLocal(pa.x, pa.y), b = ToLocal(pb.x, pb.y);
            const float d = (b - a).Length();
            // Samples at half the spacing and lays a dot once the last one is far enough away:
            // with dotRadius 5 the samples are 1.5 apart and the dots at least 3. As `lastDot_`
            // outlives the call, the spacing carries over from frame to frame.
            for (float u = 0; u <= d; u += spacing / 2) {
                const Vector2 p = d > 0 ? a + (b - a) * (u / d) : a;
                if (!lastDot_ || (p - *lastDot_).Length() >= spacing) {
                    AddDot(layer, p, dotRadius, ink);
                    lastDot_ = p;
                }
            }
            trailTime_ = segmentEnd;
        }
        trailTime_ = std::max(trailTime_, until);
        // Stays on this stroke until its time is up. Once it is done the index moves past
        // `stroke`, and further calls during the gap lay nothing.
        if (trailStroke_ == stroke && t < s.Duration()) break;
        ++trailStroke_;
        trailTime_ = -1;
    }
}

// Makes the pen on first use and keeps it afterwards. It is hidden whenever Pen gives no position.
void ReplayView::PlacePen() {
    GameObject* pen = pen_.Get();
    if (!pen) {
        pen = GameObject::Create(PEN, gameObject());
        engine::UiRect& r = pen->AddRect();
        r.sizeDelta = {4 * dotRadius, 4 * dotRadius};
        auto* image = pen->AddComponent<engine::Image>();
        image->sprite = DotSprite(2 * dotRadius);
        image->color = ink;
        image->raycastTarget = false;
        pen_ = pen;
    }
    pen->SetAsLastSibling();
    const std::optional<PathPoint> at = Pen();
    pen->SetActive(at.has_value());
    if (at) pen->rect()->anchoredPosition = ToLocal(at->x, at->y);
}

void ReplayView::OnFrame(float) {
    if (strokes_.empty()) return;
    if (Elapsed() > Length() + END_HOLD) Restart();
    // Read again because Restart may just have moved the start time.
    const float now = Elapsed();
    size_t current = 0;
    for (size_t i = 0; i < strokes_.size(); ++i)
        if (now >= starts_[i]) current = i;
    TrailTo(current, now - starts_[current]);
    PlacePen();
}

void ReplayView::OnDestroy() { strokes_.clear(); }

}  // namespace progress
