#pragma once
// The settings popup (grown-ups' side): the four switches (sounds, music, auto-play, left-handed), the version
// text "V : <app version>", the erase-content button and the privacy-policy link. Newest-wins singleton
// (Instance).
//
//   OnDeleteOnAllContent    asks "Erase all videos?" (Yes / No, an Info dialog); Yes deletes the folder
//                           "PlayLocalFolder" in the persistent data folder, anything else keeps it
//   OnProgressReportClicked changes to the grown-ups' "Progress Report" scene (the popup is itself behind the
//                           hold gate of the gear that opens the tray)
//   OnPrivacyButtonClicked  opens `privacyUrl` in the browser, then sends "privacy_clicked" ("" / ""); with
//                           no page configured it opens nothing and says so (trace error)
// The switches and the scroll area are only carried here; each switch acts by itself (ButtonSlider).
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/text.h"
#include "ui/button_slider.h"
#include "ui/slide_popup.h"

class SettingsPopup : public SlidePopup {
public:
    static constexpr const char* VERSION_PREFIX = "V : ";
    static constexpr const char* ERASE_QUESTION = "Erase all videos?";
    static constexpr const char* PLAY_LOCAL_FOLDER = "PlayLocalFolder";
    // The deployment setting that names the privacy-policy page.
    static constexpr const char* PRIVACY_URL_SETTING = "privacy_url";
    // The object of the left-handed switch.
    static constexpr const char* LEFT_HANDED_SWITCH = "LeftHandedSwitch";

    engine::Ref<engine::Text> versionText;
    engine::Ref<SoundsSlider> soundsSlider;
    engine::Ref<BackgroundMusicSlider> backgroundMusicSlider;
    engine::Ref<AutoplaySlider> autoplaySlider;
    engine::Ref<LeftHandedSlider> leftHandedSlider;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::string privacyUrl;

    static SettingsPopup* Instance() { return instance_.Get(); }

    void OnDeleteOnAllContent();
    void OnPrivacyButtonClicked();
    void OnProgressReportClicked();

    // persistent data folder + separator + "PlayLocalFolder"
    static std::string PlayLocalFolderPath();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static inline engine::Ref<SettingsPopup> instance_;
};
