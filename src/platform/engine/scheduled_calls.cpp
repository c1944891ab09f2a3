/*
 * Keeps scheduled calls in a map by id and finds the due ones through a priority queue ordered by
 * due time, then id. The map decides what still exists: cancelling erases only there, and Step
 * discards queue entries that no longer match. Step first collects the due ids and then runs them,
 * so the functions it calls may schedule or cancel freely.
 */
#include "platform/engine/scheduled_calls.h"

#include "platform/engine/component.h"

namespace engine {
namespace {
// Absorbs rounding in summed times: a call due at 0.1 + 0.2, slightly above 0.3, still runs when
// now is 0.3.
constexpr double TIME_EPSILON = 1e-6;
}

// The same owner and key may be scheduled repeatedly; each call gets its own id and runs
// separately. A null owner is stored as owner id 0.
void ScheduledCalls::Schedule(Component* owner, const std::string& key, double due, double interval,
                              std::function<void()> fn) {
    uint64_t id = nextId_++;
    calls_.emplace(id, Call{Ref<Component>(owner), owner ? owner->GetInstanceID() : 0, key, due, interval, frame_,
                            std::move(fn)});
    queue_.push({due, id});
}

// Removes every call with this owner and key; a null owner matches the calls scheduled without
// one.
void ScheduledCalls::Cancel(const Component* owner, const std::string& key) {
    int ownerId = owner ? owner->GetInstanceID() : 0;
    for (auto it = calls_.begin(); it != calls_.end();)
        if (it->second.ownerId == ownerId && it->second.key == key)
            it = calls_.erase(it);
        else
            ++it;
}

void ScheduledCalls::CancelAll(const Component* owner) {
    int ownerId = owner ? owner->GetInstanceID() : 0;
    for (auto it = calls_.begin(); it != calls_.end();)
        if (it->second.ownerId == ownerId)
            it = calls_.erase(it);
        else
            ++it;
}

bool ScheduledCalls::IsScheduled(const Component* owner, const std::string& key) const {
    int ownerId = owner ? owner->GetInstanceID() : 0;
    for (auto& [id, call] : calls_)
        if (call.ownerId == ownerId && call.key == key) return true;
    return false;
}

void ScheduledCalls::Step(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
    std::vector<Entry> held;
    std::vector<uint64_t> due;
    while (!queue_.empty() && queue_.top().due <= now + TIME_EPSILON) {
        Entry e = queue_.top();
        queue_.pop();
        auto it = calls_.find(e.id);
        if (it == calls_.end() || it->second.due != e.due) continue;  // cancelled or re-armed
        // Calls stamped with this frame are set aside and requeued after the loop; pushing them
        // back here would pop them again without end.
        if (it->second.frame >= frame)
            held.push_back(e);
        else
            due.push_back(e.id);
    }
    for (const Entry& e : held) queue_.push(e);
    for (uint64_t id : due) {
        auto it = calls_.find(id);
        if (it == calls_.end()) continue;  // cancelled by an earlier call this frame
        Call& call = it->second;
        // Owner id 0 means the call never had an owner, so an empty reference alone does not drop
        // it.
        if (call.ownerId != 0 && !call.owner) {
            calls_.erase(it);
            continue;
        }
        // Copied, and re-armed or erased before it runs, because the function may cancel its own
        // call and destroy the stored one.
        std::function<void()> fn = call.fn;
        if (call.interval > 0) {
            call.due += call.interval;
            // Keeps the rhythm unless a whole interval was missed. With interval 0.5 and due 1.0,
            // now 1.02 gives 1.5, while now 1.7 gives 2.2 and the missed run is not made up.
            if (call.due <= now) call.due = now + call.interval;
            call.frame = frame;
            queue_.push({call.due, id});
        } else {
            calls_.erase(it);
        }
        if (fn) fn();
    }
}

}  // namespace engine
