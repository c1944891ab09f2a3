/*
 * Fills in the settings popup's version text and answers its buttons, on top of the sliding
 * behaviour it inherits. Creation publishes the popup as the current instance, and start writes
 * the text once. Each click handler looks up the scene object it needs at that moment, and erasing
 * or changing scene ends with a trace error when that object is absent.
 */
#include "ui/settings_popup.h"

#include <filesystem>

#include "platform/engine/device.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "shell/app_constants.h"
#include "shell/game_scene_changer.h"
#include "shell/local_storage.h"
#include "telemetry/analytics_const.h"
#include "telemetry/analytics_script.h"
#include "ui/dialog_box_creator.h"

void SettingsPopup::OnCreate() {
    // The base hook collects the animators and hides the body, so this override must keep calling
    // it.
    SlidePopup::OnCreate();
    instance_ = this;
}

void SettingsPopup::OnStart() {
    if (versionText) versionText->text = VERSION_PREFIX + engine::Device::Version();
}

std::string SettingsPopup::PlayLocalFolderPath() {
    const std::string base = engine::Resources::PersistentDataPath();
    // No data folder: no path, so nothing relative to the working folder is ever removed.
    if (base.empty()) return {};
    // The separator can be a wide character on Windows, hence the cast; on POSIX "/data" gives
    // "/data/PlayLocalFolder".
    return base + static_cast<char>(std::filesystem::path::preferred_separator) + PLAY_LOCAL_FOLDER;
}

void SettingsPopup::OnDeleteOnAllContent() {
    DialogBoxCreator* creator = DialogBoxCreator::Instance();
    if (!creator) {
        engine::Trace::Error("settings popup: no dialog box creator in this scene");
        return;
    }
    // Deletion waits for the answer; the callback captures nothing, so it does not depend on this
    // popup still existing.
    creator->CreateNewDialogBox(
        ERASE_QUESTION, "Yes", "No",
        [](ButtonClickType answer) {
            if (answer != ButtonClickType::OPTION1) return;
            const std::string folder = PlayLocalFolderPath();
            if (!folder.empty()) LocalStorage::DeleteFolder(folder);
        },
        DialogBoxType::Info);
}

void SettingsPopup::OnPrivacyButtonClicked() {
    if (privacyUrl.empty())
        engine::Trace::Error("settings popup: no privacy-policy page configured");
    else
        engine::Device::OpenURL(privacyUrl);
    // Outside the if/else, so a click is reported even when no page was opened.
    AnalyticsScript::Instance()->SendEvent(qmk::analytics::AnalyticsConst::PRIVACY_CLICKED, "", "");
}

void SettingsPopup::OnProgressReportClicked() {
    GameSceneChanger* changer = GameSceneChanger::Instance();
    if (!changer) {
        engine::Trace::Error("settings popup: no scene changer to open the progress report");
        return;
    }
    changer->ChangeScene(SceneNames::PROGRESS_REPORT, true);
}
