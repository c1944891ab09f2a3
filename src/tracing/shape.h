#pragma once
// One letter, digit or figure: an ordered list of strokes traced one after the other, an animator on the shape
// object and a demonstration hand below it. The object's name is its title, "-", more text ("A-upper",
// "12-number"); the title names the strokes' animator parameters (Path2 of "12-number" is "122").
// The delayed demonstration is a scheduled call of this component, so CancelAll() drops it.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "tracing/path.h"

namespace ABC::Tracing {

class Shape : public engine::Component {
public:
    static constexpr float TRACING_HAND_DELAY = 0.2f;
    static constexpr const char* ENABLE_TRACING_HAND = "EnableTracingHand";

    std::vector<engine::Ref<Quillmere::Path>> paths;
    std::shared_ptr<const engine::AudioClip> clip;
    bool completed = false;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> tracingHandObject;

    // The object's name up to its first "-" (all of it when there is none).
    std::string Title() const;

    // Says the shape's name through the voice, cutting what it was saying.
    void Spell();
    // Only the stroke at `index` gets bright badges and an open start marker; -1 closes them all.
    void ShowPathNumbers(int index);
    // First incomplete stroke; -1 when all are complete or there are none.
    int GetCurrentPathIndex() const;
    // Whether every stroke before `path` is complete; true for a stroke of another shape, false for none.
    bool IsCurrentPath(const Quillmere::Path* path) const;
    void EnableTracingHand();
    void DisableTracingHand();
    void ToggleAnimator(bool enabled);
    // Schedules EnableTracingHand() after `seconds` (dropped by CancelAll()).
    void ScheduleTracingHand(float seconds);

    // The animator bool of a stroke: its object name with "Path" replaced by the title.
    std::string StrokeParameter(const Quillmere::Path& path) const;

protected:
    void OnStart() override;

private:
    engine::Animator* ShapeAnimator();
};

}  // namespace ABC::Tracing
