#include "platform/engine/input.h"

namespace engine {

void Input::Queue(const Pending& event) {
    if (!background_) pending_.push_back(event);
}

void Input::ReportPointerDown(Vector2 screen, int touchCount) { Queue({Pending::Down, screen, touchCount}); }
void Input::ReportPointerMove(Vector2 screen) { Queue({Pending::Move, screen, -1}); }
void Input::ReportPointerUp(Vector2 screen, int touchCount) { Queue({Pending::Up, screen, touchCount}); }
void Input::ReportBackKey() { Queue({Pending::Back, {}, -1}); }
void Input::ReportKey(Key key) { Queue({Pending::KeyPress, {}, -1, key}); }

void Input::SetBackground(bool background) {
    if (background_ == background) return;
    background_ = background;
    if (!background) return;
    pending_.clear();
    // The finger cannot still be down when the app comes back: end the press in the first frame back.
    if (held_) pending_.push_back({Pending::Up, position_, 0});
}

void Input::BeginFrame() {
    downThisFrame_ = upThisFrame_ = backThisFrame_ = false;
    keysThisFrame_ = 0;
    lastFramePosition_ = position_;
    size_t used = 0;
    for (; used < pending_.size(); ++used) {
        const Pending& e = pending_[used];
        // A new press after this frame's release waits for the next frame (see input.h).
        if (e.kind == Pending::Down && upThisFrame_ && !held_) break;
        switch (e.kind) {
            case Pending::Down:
                if (!held_) downThisFrame_ = true;
                held_ = true;
                position_ = e.position;
                touchCount_ = e.touches;
                break;
            case Pending::Move: position_ = e.position; break;
            case Pending::Up:
                if (held_) upThisFrame_ = true;
                held_ = false;
                position_ = e.position;
                touchCount_ = e.touches;
                break;
            case Pending::Back: backThisFrame_ = true; break;
            case Pending::KeyPress: keysThisFrame_ |= 1u << static_cast<unsigned>(e.key); break;
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace engine
