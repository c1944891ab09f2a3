#pragma once
// A colour pencil of the tracing scene: its colour is the colour a stroke fills in from the moment it is taken.
// Its animator's bool "RunScale" is the highlight of the chosen pencil (EnableSelection / DisableSelection).
//
// A press on the pencil (its object needs a graphic that catches the pointer) goes to onPencilDown with the
// pencil and its object name; the scene's button handler sets that hook to its pencil choice and clears it
// when it goes. With no hook a press does nothing.
#include <functional>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_event.h"

namespace ABC::Tracing {

class Pencil : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr const char* RUN_SCALE = "RunScale";

    using DownHook = std::function<void(Pencil* pencil, const std::string& funcName)>;
    static inline DownHook onPencilDown;

    engine::Color value = engine::Color::White();

    // "RunScale" on, then the sparkle sound.
    void EnableSelection();
    // "RunScale" off.
    void DisableSelection();
    // The highlight's animator: on the pencil's object, else the first one below it; null when there is none.
    engine::Animator* animator() const;

    void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace ABC::Tracing
