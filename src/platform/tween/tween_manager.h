#pragma once
// TweenManager: the per-engine service that owns and steps every tween (Engine::Service<TweenManager>()).
// The engine steps it once a frame in FrameStage::Tweens with engine dt; tests may call Step(dt) directly.
//
// Order and timing:
//   - tweens step in creation order; one made during a step (from a callback) takes its first step next time;
//   - a tween reads its start value when its delay has run out, at its first step;
//   - per step: value applied, then OnUpdate; at the end also OnComplete, OnKill, then waiting routines resume;
//   - a tween whose target was destroyed drops silently at its next step (no callbacks; awaiters resume).
// Callbacks may create, kill or complete any tween, this one included: records are only removed once no
// step or kill is running, so nothing is freed under a callback's feet.
//
// Storage: one contiguous array of records stepped in a tight loop with a switch, no virtual call and no
// allocation per step; handles reach records through a slot table (slot + generation).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_state.h"

namespace tween {

class TweenManager final : public engine::EngineService {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager.
    static TweenManager& Current();

    void OnStage(engine::FrameStage stage, float dt) override;
    void Step(float dt);

    // Ends every tween with this id / on this target; complete = true jumps each to its end and fires
    // OnComplete first. Returns how many ended.
    size_t Kill(std::string_view id, bool complete = false);
    size_t KillTarget(const engine::Object* target, bool complete = false);
    size_t KillAll(bool complete = false);
    bool IsTweening(std::string_view id) const;
    bool IsTweening(const engine::Object* target) const;
    size_t ActiveCount() const;

    // Starts a tween from a filled record (the shortcuts in tweens.h build them).
    Tween Add(detail::TweenState state);

    // For Tween handles: the live record behind a slot, or nullptr once it ended.
    detail::TweenState* Find(uint32_t slot, uint32_t generation);
    void KillOne(uint32_t slot, uint32_t generation, bool complete);
    static TweenManager* FromId(uint32_t id);

private:
    struct SlotEntry {
        uint32_t generation = 1;
        uint32_t index = 0;
        bool incoming = false;
        bool used = false;
    };
    // Marks a call that may run callbacks; the outermost one tidies up on the way out.
    class Busy {
    public:
        explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
        ~Busy() { if (--m_.busy_ == 0) m_.Settle(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    private:
        TweenManager& m_;
    };

    detail::TweenState& At(const SlotEntry& e) { return e.incoming ? incoming_[e.index] : tweens_[e.index]; }
    void Begin(detail::TweenState& s, engine::Object* target);
    enum class EndHow { Finished, Killed, Completed, Dropped };
    // Ends one record. Finished: the end value is already applied; Completed: jump to it first. Both fire
    // OnComplete; all but Dropped fire OnKill; all resume awaiting routines.
    void End(detail::TweenState& s, EndHow how);
    template <class Match>
    size_t KillWhere(Match match, bool complete);
    void Settle();

    std::vector<detail::TweenState> tweens_;
    std::deque<detail::TweenState> incoming_;  // added while busy (stable addresses); joins tweens_ afterwards
    std::vector<std::unique_ptr<detail::TweenExtra>> graveyard_;  // freed only once the arrays are consistent
    std::vector<SlotEntry> slots_{SlotEntry{}}; // slot 0 is the null handle
    std::vector<uint32_t> freeSlots_;
    size_t dead_ = 0;
    int busy_ = 0;
    uint32_t id_ = 0;
};

}  // namespace tween
