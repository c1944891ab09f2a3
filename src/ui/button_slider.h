#pragma once
// The settings switches of the options tray. A ButtonSlider shows one setting with two two-face switches,
// `bg` (the track) and `button` (the knob); `slider`, when set, mirrors the setting as 1 or 0.
//   start  the knob shows the face of the current setting (the on face when true), the track follows
//   click  the button click (CustomButton), both faces flip, and the setting becomes what the knob now shows
// SoundsSlider (then "sound_clicked"), BackgroundMusicSlider (then "music_clicked"), AutoplaySlider and
// LeftHandedSlider (no event) act on MyUserSettings; with no settings object the click is reported (trace error).
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/slider.h"
#include "platform/engine/sprite.h"
#include "ui/custom_button.h"

// One two-face switch: an image showing its on or off face (sprite and colour), and, when the two places
// differ, moved between them.
class SpriteSwitch : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::shared_ptr<const engine::Sprite> onFace;
    std::shared_ptr<const engine::Sprite> offFace;
    engine::Color onColor = engine::Color::White();
    engine::Color offColor = engine::Color::White();
    engine::Vector2 onPosition{};
    engine::Vector2 offPosition{};

    bool IsOn() const { return isOn_; }
    void SetOn(bool on);
    void Flip() { SetOn(!isOn_); }

private:
    bool isOn_ = false;
};

class ButtonSlider : public CustomButton {
public:
    engine::Ref<SpriteSwitch> bg;
    engine::Ref<SpriteSwitch> button;
    engine::Ref<engine::Slider> slider;

    void OnClickHandle() override;

    // What the knob shows (false without a knob).
    bool ShownValue() const { return button && button->IsOn(); }

protected:
    void OnStart() override;
    virtual bool CurrentSetting() const = 0;
    virtual void ApplySetting(bool isTrue) = 0;

private:
    void Show(bool isTrue);
};

class SoundsSlider : public ButtonSlider {
protected:
    bool CurrentSetting() const override;
    void ApplySetting(bool isTrue) override;
};

class BackgroundMusicSlider : public ButtonSlider {
protected:
    bool CurrentSetting() const override;
    void ApplySetting(bool isTrue) override;
};

class AutoplaySlider : public ButtonSlider {
protected:
    bool CurrentSetting() const override;
    void ApplySetting(bool isTrue) override;
};

class LeftHandedSlider : public ButtonSlider {
protected:
    bool CurrentSetting() const override;
    void ApplySetting(bool isTrue) override;
};
