#pragma once
// The tracing scenes' input handler. On start it shows the banner and, until it goes, hides it again whenever
// "TracingMain" or "Categories" loads. A back press runs the quit gate's first step (UserInput), withdraws it
// at once (a child's screen never keeps the grown-ups' gate, and a second press never quits the app), then
// goes back by scene: "TracingMain" Home(), "Game" Back(), any other ChangeScene("TracingMain", true).
#include "shell/user_input.h"

namespace ABC::Tracing {

class GameInput : public UserInput {
public:
    void OnEscapePress() override;

    // The AnyScene callback.
    void OnSceneLoaded();

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace ABC::Tracing
