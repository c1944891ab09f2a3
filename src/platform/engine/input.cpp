#include "platform/engine/input.h"

namespace engine {

void Input::ReportPointerDown(Vector2 screen, int touchCount) { pending_.push_back({Pending::Down, screen, touchCount}); }
void Input::ReportPointerMove(Vector2 screen) { pending_.push_back({Pending::Move, screen, -1}); }
void Input::ReportPointerUp(Vector2 screen, int touchCount) { pending_.push_back({Pending::Up, screen, touchCount}); }
void Input::ReportBackKey() { pending_.push_back({Pending::Back, {}, -1}); }
void Input::ReportKey(Key key) { pending_.push_back({Pending::KeyPress, {}, -1, key}); }

void Input::BeginFrame() {
    downThisFrame_ = upThisFrame_ = backThisFrame_ = false;
    keysThisFrame_ = 0;
    lastFramePosition_ = position_;
    for (const Pending& e : pending_) {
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
    pending_.clear();
}

}  // namespace engine
