#pragma once
// The completion popup as the tracing controller sees it.
#include <functional>

namespace ABC::Tracing {

class IWin {
public:
    virtual ~IWin() = default;
    // Opens the popup; `a` is called once it has closed by itself.
    virtual void ShowPopup(std::function<void()> a) = 0;
};

}  // namespace ABC::Tracing
