#pragma once
// The completion popup as the tracing controller and the mini-games see it.
#include <functional>

namespace ABC::Tracing {

class IWin {
public:
    virtual ~IWin() = default;
    // Opens the popup; `a` runs once the popup has closed by itself (never, if the scene is left first).
    virtual void ShowPopup(std::function<void()> a) = 0;
};

}  // namespace ABC::Tracing
