#pragma once
// The main scene's grown-ups' corner as its templates build it, in a popup scene: the user settings and the
// analytics object on a persistent object over a data folder of the test's own, the tray with its manager
// and popups, the scene's box creator and the hold gate. Links are caught, never launched.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/settings.h"
#include "popup_fixture.h"
#include "scenes/hold_gate_template.h"
#include "scenes/options_templates.h"
#include "scenes/ui_templates.h"
#include "shell/my_user_settings.h"
#include "telemetry/analytics_script.h"
#include "ui/button_animator_handler.h"

namespace uitest {

class OptionsScene : public PopupScene {
protected:
    explicit OptionsScene(const std::string& settingsJson = "{}") {
        dir = std::filesystem::temp_directory_path() /
              ("abc-options-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetPersistentDataPath(dir.string());
        engine::PreferenceStore::Current().DeleteAll();
        platform::Settings::LoadText(settingsJson);
        engine::Device::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~OptionsScene() override {
        // The analytics object drains its writer as it goes, so nothing writes into the folder removed below.
        if (persistent) e.DestroyImmediate(persistent);
        platform::Settings::Reset();
        engine::PreferenceStore::Current().DeleteAll();
        engine::Resources::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Builds the persistent objects and the corner; stored switches set before this are what they show.
    void Build() {
        persistent = e.CreateObject("DontDestroy_Object");
        e.DontDestroyOnLoad(persistent);
        settings = MyUserSettings::AttachTo(*persistent);
        AnalyticsScript::AttachTo(*persistent);
        corner = scenes::BuildOptionsCorner(canvas);
        creator = scenes::BuildDialogBoxCreator(canvas);
        gate = scenes::BuildHoldGate(canvas);
        Run(0.1f);
    }

    // Opens the tray as a grown-up does: the gear, then the hold button held through its fill.
    void OpenTrayThroughGate() {
        Tap(scenes::OptionsTemplates::OPTIONS_BUTTON);
        Run(1.0f);
        engine::GameObject* hold = e.Find(scenes::HoldGateTemplate::HOLD_BUTTON);
        ASSERT_NE(hold, nullptr);
        const engine::Vector2 p = backends::ScreenPointOf(*hold);
        e.input().ReportPointerDown(p);
        Run(ButtonAnimatorHandler::HOLD_SECONDS + 0.2f);
        e.input().ReportPointerUp(p);
        Run(0.6f);
    }

    // The analytics events sent so far, as "name/param/value".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("analytics"))
            out.push_back(l["name"].get<std::string>() + "/" + l["param"].get<std::string>() + "/" +
                          l["value"].get<std::string>());
        return out;
    }
    std::vector<std::string> Popups() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("popup"))
            out.push_back(l["name"].get<std::string>() + " " + l["action"].get<std::string>());
        return out;
    }

    std::filesystem::path dir;
    std::vector<std::string> opened;
    engine::GameObject* persistent = nullptr;
    MyUserSettings* settings = nullptr;
    scenes::OptionsCorner corner;
    DialogBoxCreator* creator = nullptr;
    ButtonAnimatorHandler* gate = nullptr;
};

}  // namespace uitest
