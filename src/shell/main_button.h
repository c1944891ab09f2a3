#pragma once
// The main scene's corner buttons: back (quit), rate us and the options tray, on one panel that pops in when
// the scene starts. The rate-us button shows only while the rating flow wants it (showRateUs of the flow, read
// through ShowRateUsWanted); the back button wears the quit face. Each button has an animator with an "Enter"
// state played when it shows. Singleton, newest-wins. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

class MainButton final : public engine::Component {
public:
    static constexpr const char* POP_IN = "PopIn";
    static constexpr const char* ENTER = "Enter";

    engine::Ref<engine::Animator> backButton;
    engine::Ref<engine::Animator> rateUs;
    engine::Ref<engine::Animator> options;
    engine::Ref<engine::Animator> panel;
    std::shared_ptr<const engine::Sprite> quit;
    engine::Ref<engine::Image> backButtonImage;

    // Whether the rating flow wants the rate-us button (its showRateUs); unset: the offer's own schedule
    // (LocalStorage::IsRateUsApplicable).
    static inline std::function<bool()> ShowRateUsWanted;

    static MainButton* Instance() { return instance_.Get(); }

    // Absent anim: nothing. A given sprite goes on backButtonImage.
    void ToggleButton(engine::Animator* anim, bool shouldShow, std::shared_ptr<const engine::Sprite> sprite = {});
    void ShowRateUs(bool shouldShow);
    void HideAllButtons();
    void ChangeScene(const std::string& sceneName);
    // A back-key press for the scene's input handler: on the main scene, the quit gate.
    void OnBackButtonClick();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<MainButton> instance_;
};
