#pragma once
// Calls scheduled by key on engine time ("delayed calls by name"), owned by a component. They run in the
// "scheduled calls" stage of the first frame whose time has reached the due time, never in the frame that
// scheduled them; a repeating call is re-armed after it runs. A call whose owner was destroyed is dropped.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ref.h"

namespace engine {

class Component;

class ScheduledCalls {
public:
    void Schedule(Component* owner, const std::string& key, double due, double interval, std::function<void()> fn);
    void Cancel(const Component* owner, const std::string& key);
    void CancelAll(const Component* owner);
    bool IsScheduled(const Component* owner, const std::string& key) const;
    size_t PendingCount() const { return calls_.size(); }

    void Step(double now, uint64_t frame);
    void SetClock(double now, uint64_t frame) { now_ = now; frame_ = frame; }
    double Now() const { return now_; }

private:
    struct Call {
        Ref<Component> owner;
        int ownerId;
        std::string key;
        double due;
        double interval;  // <= 0: once
        uint64_t frame;   // frame in which it was scheduled
        std::function<void()> fn;
    };
    struct Entry {
        double due;
        uint64_t id;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : id > o.id; }
    };
    std::unordered_map<uint64_t, Call> calls_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue_;
    uint64_t nextId_ = 1;
    double now_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
