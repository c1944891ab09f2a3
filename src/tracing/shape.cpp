/*
 * Keeps the order of a shape's strokes and runs its demonstration hand. The due stroke is the
 * first one in `paths` not yet completed, and the badges, the hand and the animator parameters are
 * driven from that order. A shape without a compound starts its own demonstration in OnStart; with
 * one, OnStart leaves that alone. The hand's timer and the voice both tolerate objects that are
 * gone.
 */
#include "tracing/shape.h"

#include "audio/talker.h"
#include "platform/engine/sprite_renderer.h"
#include "tracing/game_manager.h"
#include "tracing/shape_record.h"

namespace ABC::Tracing {
namespace {

constexpr std::string_view PATH_WORD = "Path";

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    if (what.empty()) return text;
    // The search resumes after the inserted text, so a replacement that itself contains `what`
    // cannot loop for ever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

std::string Shape::Title() const { return ShapeTitle(gameObject()->name); }

// The animator parameter is named after the stroke object: "Path1" in a shape titled "A" gives
// "A1". Renaming stroke objects therefore breaks the link to the animator.
std::string Shape::StrokeParameter(const Quillmere::Path& path) const {
    return ReplaceAll(path.gameObject()->name, PATH_WORD, Title());
}

void Shape::OnStart() {
    if (!tracingHandObject)
        if (auto* renderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
            tracingHandObject = renderer->gameObject();
    if (!GameManager::compoundShape && !paths.empty()) {
        ScheduleTracingHand(TRACING_HAND_DELAY);
        ShowPathNumbers(0);
    }
    animator = gameObject()->GetComponent<engine::Animator>();
}

engine::Animator* Shape::ShapeAnimator() {
    // May be needed before OnStart has run, so it is found on demand.
    if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
    return animator.Get();
}

void Shape::ScheduleTracingHand(float seconds) {
    // Captured as a reference, so a timer that fires after the shape is gone does nothing.
    engine::Ref<Shape> self = this;
    Schedule(ENABLE_TRACING_HAND, seconds, [self] {
        if (Shape* s = self.Get()) s->EnableTracingHand();
    });
}

void Shape::Spell() {
    if (!clip) return;
    if (Talker* voice = Talker::Instance()) voice->PlayAudio(clip);
}

// Also switches start colliders through the badges, so this decides which stroke can be begun. An
// index that matches none, such as -1, dims them all.
void Shape::ShowPathNumbers(int index) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (Quillmere::Path* p = paths[i].Get()) p->SetNumbersStatus(static_cast<int>(i) == index);
}

// Empty entries are passed over. The result is -1 when nothing is left to trace, which includes an
// empty list.
int Shape::GetCurrentPathIndex() const {
    for (size_t i = 0; i < paths.size(); ++i) {
        const Quillmere::Path* p = paths[i].Get();
        if (p && !p->completed) return static_cast<int>(i);
    }
    return -1;
}

// Tests the strokes before `path`, not `path` itself. With stroke 0 completed and stroke 1 not,
// strokes 0 and 1 answer true and stroke 2 false.
bool Shape::IsCurrentPath(const Quillmere::Path* path) const {
    if (!path) return false;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].Get() != path) continue;
        for (size_t j = 0; j < i; ++j) {
            const Quillmere::Path* before = paths[j].Get();
            if (before && !before->completed) return false;
        }
        return true;
    }
    return true;
}

void Shape::EnableTracingHand() {
    if (GetCurrentPathIndex() == -1) return;
    if (engine::GameObject* hand = tracingHandObject.Get()) hand->SetActive(true);
    if (engine::Animator* a = ShapeAnimator()) {
        // Enabled before the trigger is set, since ToggleAnimator may have switched it off.
        a->SetEnabled(true);
        a->SetTrigger(gameObject()->name);
    }
}

void Shape::DisableTracingHand() {
    // The parameter cleared belongs to the stroke due at this moment. Once a stroke is marked
    // completed, a call here addresses the next one, or returns early if it was the last.
    const int index = GetCurrentPathIndex();
    if (index == -1) return;
    if (engine::GameObject* hand = tracingHandObject.Get()) hand->SetActive(false);
    if (engine::Animator* a = ShapeAnimator()) a->SetBool(StrokeParameter(*paths[index]), false);
}

void Shape::ToggleAnimator(bool enabled) {
    if (engine::Animator* a = ShapeAnimator()) a->SetEnabled(enabled);
}

}  // namespace ABC::Tracing
