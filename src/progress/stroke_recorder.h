#pragma once
// StrokeRecorder: turns what the tracing controller tells (GameManagerObserver) into stroke attempts for the
// app's ProgressStore. One lives on the persistent object for the whole process; the first live one becomes the
// controller's observer, later ones stay quiet. Without one the tracing controller tells nobody (a scene without
// the persistent object, such as the Playground, is not recorded).
//
// An attempt begins when the finger comes down on the due stroke's track (start marker or body), or when the
// controller takes the next stroke at once as one completes; it ends as completed when the stroke completes and
// as drained when the finger lifts, the controller goes, or the app goes to the background or quits. A touch
// off the due stroke is no attempt. Attempts are handed to ProgressStore::Current(); with none, they are dropped.
//
// Main thread. In the background and at quit it hands over what is open and waits for the store to write.
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "progress/attempt_builder.h"
#include "tracing/game_manager.h"
#include "tracing/game_manager_observer.h"

namespace progress {

class StrokeRecorder final : public engine::Component, public ABC::Tracing::GameManagerObserver {
public:
    // Adds one to the object unless a recorder is live already; the live one.
    static StrokeRecorder* AttachTo(engine::GameObject& persistentObject);
    // The recorder the controller tells, or null.
    static StrokeRecorder* Active();

    void OnFinger(const ABC::Tracing::GameManager& controller, Finger finger, engine::Vector3 world) override;
    void OnStrokeTaken(const ABC::Tracing::GameManager& controller,
                       const ABC::Tracing::Quillmere::Path& stroke) override;
    void OnStrokeFilled(const ABC::Tracing::GameManager& controller, const ABC::Tracing::Quillmere::Path& stroke,
                        float amount) override;
    void OnStrokeCompleted(const ABC::Tracing::GameManager& controller,
                           const ABC::Tracing::Quillmere::Path& stroke) override;
    void OnControllerGone(const ABC::Tracing::GameManager& controller) override;

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    struct Open {
        const ABC::Tracing::GameManager* controller = nullptr;
        engine::Ref<ABC::Tracing::Quillmere::Path> stroke;
        engine::Ref<engine::GameObject> frame;  // the shape object, whose units the stroke is authored in
        double began = 0;
        Point2 last;
        AttemptBuilder builder;
    };

    // Opens an attempt at the due stroke when `world` is on its track (or `taken` is that stroke).
    void Begin(const ABC::Tracing::GameManager& controller, engine::Vector3 world,
               const ABC::Tracing::Quillmere::Path* taken);
    void End(AttemptOutcome outcome);
    // Hands over an open attempt as drained and waits for the store.
    void Flush();
    float Since() const;

    std::optional<Open> open_;
};

}  // namespace progress
