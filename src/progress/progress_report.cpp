#include "progress/progress_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "progress/shape_outline.h"
#include "tracing/shape_builder.h"

// How the report reads the record.
//
// Goes. A go is one run through a shape, stroke after stroke. Attempts of a shape belong to the same go until
// another shape's attempt comes between them, the child is back at an earlier stroke (the scene started the
// shape over), or the go already has every stroke completed. A go with every stroke of the shape completed is
// one time traced.
//
// Stars, over the shape's latest RECENT_GOES goes: a clean attempt is completed, begun on the start marker,
// never the wrong way and never off the track. Never traced to the end: 1 star. Otherwise the clean share of the
// attempts gives 3 stars from THREE_STARS_SHARE, 2 from TWO_STARS_SHARE, else 1. A child who traces each stroke
// once, cleanly, gets 3.
//
// Findings, over the same goes, one per kind of trouble and stroke, the most frequent first: where the stroke was
// begun (at its other end, or partway along), the wrong way round when not begun at the other end (a round stroke: "clockwise" or "anticlockwise";
// a straight one: "from the bottom up" and the like), sliding off the track, and letting go early for no other
// reason. Strokes are named as the child sees them: by their badge number when the letter has more than one.

namespace progress {

using ABC::Tracing::Point2;
using ABC::Tracing::StrokeKind;
using ABC::Tracing::StrokeRecord;

namespace {

// Box units: ends nearer than this are the same place; a direction with less than this much rise is level.
constexpr float SAME_PLACE = 0.05f;
constexpr float LEVEL = 0.25f;
// A path that turns this far (degrees) is a round stroke.
constexpr float ROUND_TURN = 120.0f;

using Key = std::pair<int, int>;  // member, stroke

Key KeyOf(const StrokeAttempt& a) { return {a.member, a.stroke}; }

bool SameShape(const StrokeAttempt& a, const std::string& catalogue, const std::string& shape) {
    return a.catalogue == catalogue && a.shape == shape;
}

using Go = std::vector<const StrokeAttempt*>;

// The strokes a go must complete: the shape's own, or every stroke it was seen with.
std::set<Key> ExpectedKeys(const std::optional<ShapeOutline>& outline, const std::vector<StrokeAttempt>& attempts,
                           const std::string& catalogue, const std::string& shape) {
    std::set<Key> keys;
    if (outline) {
        for (int m = 0; m < static_cast<int>(outline->members.size()); ++m)
            for (int s = 0; s < static_cast<int>(outline->members[static_cast<size_t>(m)].strokes.size()); ++s)
                keys.insert({m, s});
        if (!keys.empty()) return keys;
    }
    for (const StrokeAttempt& a : attempts)
        if (SameShape(a, catalogue, shape)) keys.insert(KeyOf(a));
    return keys;
}

bool Complete(const Go& go, const std::set<Key>& expected) {
    std::set<Key> done;
    for (const StrokeAttempt* a : go)
        if (a->outcome == AttemptOutcome::Completed) done.insert(KeyOf(*a));
    return std::includes(done.begin(), done.end(), expected.begin(), expected.end());
}

std::vector<Go> GoesOf(const std::vector<StrokeAttempt>& attempts, const std::string& catalogue,
                       const std::string& shape, const std::set<Key>& expected) {
    std::vector<Go> goes;
    bool previousWasThis = false;
    for (const StrokeAttempt& a : attempts) {
        const bool isThis = SameShape(a, catalogue, shape);
        if (isThis) {
            const bool fresh = goes.empty() || !previousWasThis || KeyOf(a) < KeyOf(*goes.back().back()) ||
                               Complete(goes.back(), expected);
            if (fresh) goes.emplace_back();
            goes.back().push_back(&a);
        }
        previousWasThis = isThis;
    }
    return goes;
}

float Turning(const std::vector<PathPoint>& path) {
    float total = 0;
    std::optional<float> last;
    for (size_t i = 1; i < path.size(); ++i) {
        const float dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
        if (std::hypot(dx, dy) < 1e-4f) continue;
        const float heading = std::atan2(dy, dx) * ABC::Tracing::RAD_TO_DEG;
        if (last) {
            float turn = heading - *last;
            while (turn > 180) turn -= 360;
            while (turn < -180) turn += 360;
            total += turn;
        }
        last = heading;
    }
    return total;
}

// "at the bottom": where a point lies as seen from another.
std::string Where(Point2 from, Point2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    if (std::fabs(dy) >= LEVEL || std::fabs(dy) >= std::fabs(dx)) return dy < 0 ? "at the bottom" : "at the top";
    return dx > 0 ? "on the right" : "on the left";
}

// How a straight stroke goes the wrong way: the reverse of its own direction.
std::string Against(Point2 from, Point2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    if (std::fabs(dy) >= LEVEL || std::fabs(dy) >= std::fabs(dx)) return dy < 0 ? "from the bottom up" : "from the top down";
    return dx > 0 ? "from right to left" : "from left to right";
}

class Wording {
public:
    Wording(const std::string& shape, const std::optional<ShapeOutline>& outline) : shape_(shape), outline_(outline) {}

    // "the A", "the a in cat"
    std::string Letter(int member) const {
        if (outline_ && outline_->IsCompound() && member >= 0 && member < static_cast<int>(outline_->members.size()))
            return "the " + outline_->members[static_cast<size_t>(member)].title + " in " + shape_;
        return "the " + shape_;
    }
    // "stroke 2 of the A"; the letter itself for its first (or only) numbered stroke.
    std::string Stroke(int member, int stroke) const {
        const OutlineStroke* s = outline_ ? outline_->Stroke(member, stroke) : nullptr;
        if (!s || s->number <= 1) return Letter(member);
        return "stroke " + std::to_string(s->number) + " of " + Letter(member);
    }
    const StrokeRecord* Record(int member, int stroke) const {
        const OutlineStroke* s = outline_ ? outline_->Stroke(member, stroke) : nullptr;
        return s ? &s->record : nullptr;
    }

private:
    std::string shape_;
    const std::optional<ShapeOutline>& outline_;
};

// What went wrong in one attempt, in plain words (none for a clean one).
std::vector<std::string> Findings(const StrokeAttempt& a, const Wording& words) {
    std::vector<std::string> out;
    const StrokeRecord* record = words.Record(a.member, a.stroke);
    const bool dot = record && record->kind == StrokeKind::Point;
    if (dot) {
        if (a.slidOff > 0) out.push_back("slides off the track on " + words.Letter(a.member));
        return out;
    }
    const std::string subject = words.Stroke(a.member, a.stroke);
    bool begunWrong = false, fromTheEnd = false;
    if (a.start == StartPlace::AtEnd) {
        if (!record) {
            out.push_back("starts " + subject + " at the wrong end");
            begunWrong = fromTheEnd = true;
        } else if (ABC::Tracing::Distance(record->StartPoint(), record->EndPoint()) >= SAME_PLACE) {
            out.push_back("starts " + subject + " " + Where(record->StartPoint(), record->EndPoint()));
            begunWrong = fromTheEnd = true;
        }
    } else if (a.start == StartPlace::OnTrack) {
        out.push_back("starts " + subject + " partway along");
        begunWrong = true;
    }
    // Begun at the other end, the way back along it goes without saying.
    if (a.wrongWay && !fromTheEnd) {
        if (record && record->kind == StrokeKind::Radial)
            out.push_back("draws " + subject + (record->sweep > 0 ? " clockwise" : " anticlockwise"));
        else if (record)
            out.push_back("draws " + subject + " " + Against(record->from, record->to));
        else if (const float turn = Turning(a.path); std::fabs(turn) >= ROUND_TURN)
            out.push_back("draws " + subject + (turn < 0 ? " clockwise" : " anticlockwise"));
        else
            out.push_back("draws " + subject + " the wrong way");
    }
    if (a.slidOff > 0) out.push_back("slides off the track on " + words.Letter(a.member));
    if (a.outcome == AttemptOutcome::Drained && !begunWrong && !a.wrongWay && a.slidOff == 0)
        out.push_back("lets go before the end of " + subject);
    return out;
}

bool Clean(const StrokeAttempt& a) {
    return a.outcome == AttemptOutcome::Completed && a.start == StartPlace::AtStart && !a.wrongWay && a.slidOff == 0;
}

std::optional<ShapeOutline> OutlineOf(const ABC::Tracing::ShapeCatalogues* content, const std::string& catalogue,
                                      const std::string& shape) {
    if (!content) return std::nullopt;
    return ShapeOutline::Find(*content, catalogue, shape);
}

ShapeProgress Summarise(const std::vector<StrokeAttempt>& attempts, const std::string& catalogue,
                        const std::string& shape, const ABC::Tracing::ShapeCatalogues* content) {
    const std::optional<ShapeOutline> outline = OutlineOf(content, catalogue, shape);
    const std::set<Key> expected = ExpectedKeys(outline, attempts, catalogue, shape);
    const std::vector<Go> goes = GoesOf(attempts, catalogue, shape, expected);

    ShapeProgress row;
    row.catalogue = catalogue;
    row.shape = shape;
    for (const Go& go : goes) {
        row.attempts += static_cast<int>(go.size());
        if (Complete(go, expected)) ++row.timesTraced;
    }
    if (!goes.empty()) row.lastTraced = goes.back().back()->when;

    const size_t window = static_cast<size_t>(ProgressReport::RECENT_GOES);
    const size_t first = goes.size() > window ? goes.size() - window : 0;
    int recent = 0, clean = 0;
    const Wording words(shape, outline);
    std::vector<std::pair<std::string, int>> counted;  // in order of first sight
    for (size_t g = first; g < goes.size(); ++g)
        for (const StrokeAttempt* a : goes[g]) {
            ++recent;
            if (Clean(*a)) ++clean;
            for (std::string& text : Findings(*a, words)) {
                auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == text; });
                if (it == counted.end())
                    counted.emplace_back(std::move(text), 1);
                else
                    ++it->second;
            }
        }
    std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (auto& [text, n] : counted) row.trouble.push_back(std::move(text));

    const float share = recent > 0 ? static_cast<float>(clean) / static_cast<float>(recent) : 0;
    if (row.timesTraced == 0)
        row.stars = 1;
    else if (share >= ProgressReport::THREE_STARS_SHARE)
        row.stars = 3;
    else if (share >= ProgressReport::TWO_STARS_SHARE)
        row.stars = 2;
    else
        row.stars = 1;
    return row;
}

}  // namespace

ProgressReport ProgressReport::Build(const std::vector<StrokeAttempt>& attempts) {
    const auto content = ABC::Tracing::ShapeBuilder::Content();
    return Build(attempts, content.get());
}

ProgressReport ProgressReport::Build(const std::vector<StrokeAttempt>& attempts,
                                     const ABC::Tracing::ShapeCatalogues* content) {
    // Shapes by their latest attempt, newest first.
    std::vector<std::pair<std::string, std::string>> order;
    for (auto it = attempts.rbegin(); it != attempts.rend(); ++it) {
        std::pair<std::string, std::string> id{it->catalogue, it->shape};
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(std::move(id));
    }
    ProgressReport report;
    for (const auto& [catalogue, shape] : order) report.shapes.push_back(Summarise(attempts, catalogue, shape, content));
    return report;
}

std::vector<StrokeAttempt> ProgressReport::LastGo(const std::vector<StrokeAttempt>& attempts,
                                                  const std::string& catalogue, const std::string& shape) {
    const auto content = ABC::Tracing::ShapeBuilder::Content();
    const std::optional<ShapeOutline> outline = OutlineOf(content.get(), catalogue, shape);
    const std::vector<Go> goes = GoesOf(attempts, catalogue, shape, ExpectedKeys(outline, attempts, catalogue, shape));
    if (goes.empty()) return {};
    std::map<Key, const StrokeAttempt*> latest;
    for (const StrokeAttempt* a : goes.back()) latest[KeyOf(*a)] = a;
    std::vector<StrokeAttempt> out;
    for (const auto& [key, a] : latest) out.push_back(*a);
    return out;
}

const ShapeProgress* ProgressReport::Find(const std::string& catalogue, const std::string& shape) const {
    for (const ShapeProgress& row : shapes)
        if (row.catalogue == catalogue && row.shape == shape) return &row;
    return nullptr;
}

}  // namespace progress
