#pragma once
// The first-run tutorial: a strip of screens side by side behind a window one screen wide, and a page
// indicator whose ring marks the screen shown. Next and previous slide the strip a screen at a time; next on
// the last screen closes it. It opens only on the app's first run, and at most once per process.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace ABC::Tracing {

class TutorialScript final : public engine::Component {
public:
    // True when the process starts; cleared once the tutorial has shown.
    static inline bool firstAfterStartup = true;

    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::GameObject> ads;
    engine::Ref<engine::GameObject> previousButton;
    engine::Ref<engine::GameObject> promo;
    engine::Ref<engine::GameObject> parentPanel;  // the strip of screens
    engine::Ref<engine::GameObject> circlesPanel; // the page indicator
    engine::Ref<engine::GameObject> ring;         // the indicator's marker
    float speed = 1;
    int totalScreens = 3;
    int currentScreen = 1;
    float width = 0;
    float circlesPanelWidth = 0;
    engine::Vector2 target{};
    engine::Vector2 ringTarget{};
    bool move = false;

    void ShowTutorial();
    void HideTutorial();
    void ClickNext();
    void ClickPrevious();

protected:
    void OnStart() override;
    void OnFrame(float dt) override;

private:
    void SetRingTarget();
};

}  // namespace ABC::Tracing
