#pragma once
// Event<Args...>: an ordered list of callbacks.
//   - callbacks run in the order they were added; adding the same one twice runs it twice;
//   - Remove takes out the last matching entry (nothing happens if there is none);
//   - Invoke runs on a snapshot: callbacks added or removed while it runs affect only later invocations;
//   - a member callback bound to a component (or any engine Object) is skipped once its target is destroyed,
//     and RemoveAllOf(target) drops every callback of one listener.
// Delegates compare by identity: the same object and member function, the same free function, or the same
// key for a lambda (a lambda without a key cannot be removed, only cleared).
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // A member function of an object: Delegate<>::Bind<&Foo::Bar>(foo).
    template <auto Member, class C>
    static Delegate Bind(C* instance) {
        Delegate d;
        d.instance_ = static_cast<const void*>(instance);
        d.thunk_ = &MemberTag<Member, C>::id;
        d.call_ = [instance](Args... args) { (instance->*Member)(args...); };
        if constexpr (std::is_base_of_v<Object, C>) {
            const Object* o = instance;
            d.slot_ = o->HandleSlot();
            d.generation_ = o->HandleGeneration();
        }
        return d;
    }
    // A free (or static member) function.
    static Delegate Function(void (*fn)(Args...)) {
        Delegate d;
        d.thunk_ = reinterpret_cast<const void*>(fn);
        d.call_ = fn;
        return d;
    }
    // A lambda, identified by `key` (any pointer: the owner, a static tag) for later removal.
    template <class F>
    static Delegate Lambda(const void* key, F&& fn) {
        Delegate d;
        d.instance_ = key;
        d.call_ = std::forward<F>(fn);
        return d;
    }
    // Same, bound to an engine object's lifetime: skipped once `owner` is destroyed.
    template <class F>
    static Delegate Owned(const Object* owner, F&& fn) {
        Delegate d = Lambda(owner, std::forward<F>(fn));
        d.slot_ = owner->HandleSlot();
        d.generation_ = owner->HandleGeneration();
        return d;
    }

    bool operator==(const Delegate& o) const {
        return instance_ == o.instance_ && thunk_ == o.thunk_ && (instance_ || thunk_);
    }
    const void* Target() const { return instance_; }
    bool Alive() const { return slot_ == 0 || Object::Lookup(slot_, generation_) != nullptr; }
    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(Args... args) const {
        if (call_ && Alive()) call_(args...);
    }

private:
    // One distinct variable per bound member function: its address is the member's identity.
    template <auto Member, class C>
    struct MemberTag {
        static inline char id = 0;
    };

    const void* instance_ = nullptr;
    const void* thunk_ = nullptr;
    uint32_t slot_ = 0, generation_ = 0;
    std::function<void(Args...)> call_;
};

template <class... Args>
class Event {
public:
    using Callback = Delegate<Args...>;

    void Add(Callback cb) { entries_.push_back(std::move(cb)); }
    template <auto Member, class C>
    void Add(C* instance) { Add(Callback::template Bind<Member>(instance)); }
    void Add(void (*fn)(Args...)) { Add(Callback::Function(fn)); }
    Event& operator+=(Callback cb) { Add(std::move(cb)); return *this; }

    // Removes the last entry equal to `cb`; returns whether one was found.
    bool Remove(const Callback& cb) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (*it == cb) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    template <auto Member, class C>
    bool Remove(C* instance) { return Remove(Callback::template Bind<Member>(instance)); }
    bool Remove(void (*fn)(Args...)) { return Remove(Callback::Function(fn)); }
    Event& operator-=(const Callback& cb) { Remove(cb); return *this; }

    void RemoveAllOf(const void* target) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [target](const Callback& c) { return c.Target() == target; }),
                       entries_.end());
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    size_t Count() const { return entries_.size(); }
    bool Contains(const Callback& cb) const { return std::find(entries_.begin(), entries_.end(), cb) != entries_.end(); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<Callback> snapshot = entries_;
        for (const Callback& cb : snapshot) cb(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<Callback> entries_;
};

}  // namespace engine
