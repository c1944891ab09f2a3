#include "platform/engine/input.h"

#include <vector>

namespace engine {

void Input::Queue(const Pending& event) {
    if (!background_) pending_.push_back(event);
}

void Input::ReportPointerDown(Vector2 screen, int touchCount) { Queue({Pending::Down, screen, touchCount}); }
void Input::ReportPointerMove(Vector2 screen) { Queue({Pending::Move, screen, -1}); }
void Input::ReportPointerUp(Vector2 screen, int touchCount) { Queue({Pending::Up, screen, touchCount}); }
void Input::ReportBackKey() { Queue({Pending::Back, {}, -1}); }
void Input::ReportKey(Key key) { Queue({Pending::KeyPress, {}, -1, key}); }
void Input::ReportKeyDown(Key key) { Queue({Pending::KeyDown, {}, -1, key}); }
void Input::ReportKeyUp(Key key) { Queue({Pending::KeyUp, {}, -1, key}); }
void Input::ReportAllKeysUp() { Queue({Pending::AllKeysUp, {}, -1}); }

bool Input::ConsumeKeyDown(Key key) {
    if (!GetKeyDown(key)) return false;
    keysThisFrame_ &= ~(1u << static_cast<unsigned>(key));
    if (key == Key::Enter)
        std::erase_if(textThisFrame_, [](const TextEdit& e) { return e.kind == TextEdit::Kind::Enter; });
    return true;
}

void Input::ReportText(std::string_view utf8) {
    std::string clean = CleanText(utf8);
    if (!clean.empty()) Queue({Pending::Typed, {}, -1, Key::Left, {TextEdit::Kind::Text, std::move(clean)}});
}

void Input::ReportTextKey(TextEdit::Kind key) {
    if (key == TextEdit::Kind::Text) return;
    Queue({Pending::Typed, {}, -1, Key::Left, {key, {}}});
}

std::string Input::CleanText(std::string_view bytes) {
    std::string out;
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        char32_t cp = 0, least = 0;
        if (b < 0x80) {
            length = 1, cp = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2, cp = b & 0x1Fu, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, cp = b & 0x0Fu, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, cp = b & 0x07u, least = 0x10000;
        } else {
            ++i;  // a stray continuation byte or one that never begins a character
            continue;
        }
        size_t k = 1;
        for (; k < length && i + k < bytes.size(); ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0u) != 0x80u) break;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (k < length) {  // cut short: drop the lead byte, look again from the next one
            ++i;
            continue;
        }
        const bool wellFormed = cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        // C0 and C1 controls and DEL have no place in a line of typed text.
        const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
        if (wellFormed && !control) out.append(bytes.substr(i, length));
        i += wellFormed ? length : 1;
    }
    return out;
}

void Input::SetBackground(bool background) {
    if (background_ == background) return;
    background_ = background;
    if (!background) return;
    pending_.clear();
    // The finger cannot still be down when the app comes back: end the press in the first frame back.
    if (held_) pending_.push_back({Pending::Up, position_, 0});
    // Nor a key: its release went to whatever had the keyboard meanwhile.
    if (keysHeld_) pending_.push_back({Pending::AllKeysUp, {}, -1});
}

void Input::BeginFrame() {
    downThisFrame_ = upThisFrame_ = backThisFrame_ = false;
    keysThisFrame_ = keysUpThisFrame_ = 0;
    textThisFrame_.clear();
    lastFramePosition_ = position_;
    size_t used = 0;
    for (; used < pending_.size(); ++used) {
        const Pending& e = pending_[used];
        // A new press after this frame's release waits for the next frame (see input.h).
        if (e.kind == Pending::Down && upThisFrame_ && !held_) break;
        // So does a key's, key by key.
        if (e.kind == Pending::KeyDown && (keysUpThisFrame_ & ~keysHeld_ & Bit(e.key))) break;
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
            case Pending::KeyDown:
                if (!(keysHeld_ & Bit(e.key))) keysThisFrame_ |= Bit(e.key);
                keysHeld_ |= Bit(e.key);
                break;
            case Pending::KeyUp:
                if (keysHeld_ & Bit(e.key)) keysUpThisFrame_ |= Bit(e.key);
                keysHeld_ &= ~Bit(e.key);
                break;
            case Pending::AllKeysUp:
                keysUpThisFrame_ |= keysHeld_;
                keysHeld_ = 0;
                break;
            case Pending::Back: backThisFrame_ = true; break;
            case Pending::KeyPress: keysThisFrame_ |= 1u << static_cast<unsigned>(e.key); break;
            case Pending::Typed:
                textThisFrame_.push_back(e.edit);
                // Enter with no field typing is a key press too (input.h).
                if (e.edit.kind == TextEdit::Kind::Enter && !textInputWanted_)
                    keysThisFrame_ |= 1u << static_cast<unsigned>(Key::Enter);
                break;
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace engine
