#pragma once
// ReplayView: draws strokes over engine time inside its object's UI rectangle, the way a finger drew them: a
// pen dot moves along each stroke's timed points (straight between them) and leaves a trail of small dots;
// strokes follow one another with STROKE_GAP between them (none before a stroke that continues the one
// before). Once the last stroke is drawn the picture stays for END_HOLD, then the replay starts over. A faint
// guide (the shape's track) may sit under it all.
//
// Points are in the shape's box units (x right, y up); `frame` is the part of the box shown, fitted into the
// rectangle (less `padding`) at one scale and centred, so two views given the same frame draw at the same size.
// Timing: the replay is on engine time from the call to Play; after n frames of dt the pen is where the
// strokes were at n*dt.
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "progress/shape_outline.h"
#include "progress/stroke_attempt.h"

namespace progress {

struct ReplayStroke {
    std::vector<PathPoint> points;  // t: seconds from the stroke's own start
    bool continues = false;         // drawn straight on from the stroke before, without a pause

    float Duration() const { return points.empty() ? 0 : points.back().t; }
    // Where the stroke is at `t` (clamped to its points).
    PathPoint At(float t) const;
};

struct BoxFrame {
    float minX = 0, minY = 0, maxX = 1, maxY = 1;
};

class ReplayView : public engine::Component {
public:
    static constexpr float STROKE_GAP = 0.4f;   // seconds
    static constexpr float END_HOLD = 2.0f;     // seconds
    static constexpr float MODEL_SPEED = 0.9f;  // box units a second: the model's steady pace
    static constexpr float DOT_DURATION = 0.3f; // seconds a model dot (the i's) takes
    static constexpr const char* PEN = "Pen";
    static constexpr const char* TRAIL = "Trail";
    static constexpr const char* GUIDE = "Guide";

    engine::Color ink = engine::Color::FromBytes(30, 136, 229);
    engine::Color guideColour = engine::Color::FromBytes(222, 214, 236);
    float dotRadius = 7;  // reference pixels
    float padding = 20;

    // Replaces whatever was playing; starts at once.
    void Play(std::vector<ReplayStroke> strokes, BoxFrame frame, const std::vector<ReplayStroke>& guide = {});
    void Stop();

    bool IsPlaying() const { return !strokes_.empty(); }
    // Seconds of one play (without the hold at the end); 0 with nothing to play.
    float Length() const;
    // Seconds into the current play.
    float Elapsed() const;
    // Where the pen is now (box units, t = Elapsed()); none between strokes and after the last.
    std::optional<PathPoint> Pen() const;
    // A box-unit point in the view object's own space.
    engine::Vector2 ToLocal(float x, float y) const;
    int TrailDots() const;
    // When each stroke begins within a play.
    static std::vector<float> StrokeStarts(const std::vector<ReplayStroke>& strokes);

    // The model: the shape's own strokes at MODEL_SPEED, in tracing order.
    static std::vector<ReplayStroke> Model(const ShapeOutline& outline);
    // The child's strokes as recorded (attempts without a path are left out). A member's path is in its own
    // box: `outline` places it in the whole shape's.
    static std::vector<ReplayStroke> Recorded(const std::vector<StrokeAttempt>& attempts,
                                              const ShapeOutline* outline = nullptr);
    // The shape's box (base line to cap line, descender included) and everything drawn, with a small margin.
    static BoxFrame FrameFor(const ShapeOutline* outline, const std::vector<const std::vector<ReplayStroke>*>& drawn);

protected:
    void OnFrame(float dt) override;
    void OnDestroy() override;

private:
    engine::GameObject* Layer(const char* name);
    void AddDot(engine::GameObject* layer, engine::Vector2 local, float radius, engine::Color colour);
    void ClearLayer(const char* name);
    void Restart();
    // Lays the trail from where it was to stroke `stroke` at its own time `t`.
    void TrailTo(size_t stroke, float t);
    void PlacePen();

    std::vector<ReplayStroke> strokes_;
    std::vector<float> starts_;
    BoxFrame frame_;
    double startTime_ = 0;
    size_t trailStroke_ = 0;
    float trailTime_ = -1;  // the stroke's own time the trail reaches; below 0: not begun
    std::optional<engine::Vector2> lastDot_;
    engine::Ref<engine::GameObject> pen_;
};

}  // namespace progress
