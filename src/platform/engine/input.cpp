#include "platform/engine/input.h"

namespace engine {

void Input::ReportPointerDown(Vector2 screen, int touchCount) { pending_.push_back({Pending::Down, screen, touchCount}); }
void Input::ReportPointerMove(Vector2 screen) { pending_.push_back({Pending::Move, screen, -1}); }
void Input::ReportPointerUp(Vector2 screen, int touchCount) { pending_.push_back({Pending::Up, screen, touchCount}); }
void Input::ReportBackKey() { pending_.push_back({Pending::Back, {}, -1}); }

void Input::BeginFrame() {
    downThisFrame_ = upThisFrame_ = backThisFrame_ = false;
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
        }
    }
    pending_.clear();
}

}  // namespace engine
