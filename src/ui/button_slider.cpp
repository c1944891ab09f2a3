/*
 * Switches that show a stored setting at start and write it back on a click. The base class drives
 * the faces and the slider, while each subclass supplies the read and the write through
 * CurrentSetting and ApplySetting. The knob's state is what gets stored, so it has to flip before
 * ShownValue() is read.
 */
#include "ui/button_slider.h"

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "shell/my_user_settings.h"
#include "telemetry/analytics_const.h"
#include "telemetry/analytics_script.h"

using qmk::analytics::AnalyticsConst;

void SpriteSwitch::SetOn(bool on) {
    isOn_ = on;
    if (image) {
        // A missing face leaves the current sprite in place; the colour changes regardless.
        if (const auto& face = on ? onFace : offFace) image->sprite = face;
        image->color = on ? onColor : offColor;
    }
    // Equal places, such as both left at zero, mean the object keeps its own position.
    if (onPosition.x != offPosition.x || onPosition.y != offPosition.y)
        if (engine::UiRect* r = gameObject()->rect()) r->anchoredPosition = on ? onPosition : offPosition;
}

void ButtonSlider::OnStart() { Show(CurrentSetting()); }

void ButtonSlider::Show(bool isTrue) {
    if (button) button->SetOn(isTrue);
    if (bg) bg->SetOn(isTrue);
    if (slider) slider->SetValue(isTrue ? 1.0f : 0.0f);
}

void ButtonSlider::OnClickHandle() {
    CustomButton::OnClickHandle();
    if (bg) bg->Flip();
    if (button) button->Flip();
    if (slider) slider->SetValue(ShownValue() ? 1.0f : 0.0f);
    if (!MyUserSettings::Instance()) {
        engine::Trace::Error("switch " + gameObject()->name + ": no user settings");
        return;
    }
    // The subclasses use Settings() unchecked, so this call must stay behind the null test above.
    ApplySetting(ShownValue());
}

namespace {
MyUserSettings* Settings() { return MyUserSettings::Instance(); }
// `absent` is the answer when there is no settings object: on for sounds, music and autoplay, off
// for left-handed.
bool Read(bool (MyUserSettings::*get)() const, bool absent = true) {
    return Settings() ? (Settings()->*get)() : absent;
}
}  // namespace

bool SoundsSlider::CurrentSetting() const { return Read(&MyUserSettings::GetSoundsVal); }
void SoundsSlider::ApplySetting(bool isTrue) {
    Settings()->SetSoundsVal(isTrue);
    AnalyticsScript::Instance()->SendEvent(AnalyticsConst::SOUND_CLICKED, "1", "");
}

bool BackgroundMusicSlider::CurrentSetting() const { return Read(&MyUserSettings::GetBGMusicVal); }
void BackgroundMusicSlider::ApplySetting(bool isTrue) {
    Settings()->SetBGMusicVal(isTrue);
    AnalyticsScript::Instance()->SendEvent(AnalyticsConst::MUSIC_CLICK, "1", "");
}

bool AutoplaySlider::CurrentSetting() const { return Read(&MyUserSettings::GetAutoPlayVal); }
void AutoplaySlider::ApplySetting(bool isTrue) { Settings()->SetAutoPlayVal(isTrue); }

bool LeftHandedSlider::CurrentSetting() const { return Read(&MyUserSettings::GetLeftHandedVal, false); }
void LeftHandedSlider::ApplySetting(bool isTrue) { Settings()->SetLeftHandedVal(isTrue); }
