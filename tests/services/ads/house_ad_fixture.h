#pragma once
// The house advert as the app has it: an engine on a 1280x800 screen, a data folder with its preference store
// (the start count lives there), the analytics object (trace lines only), the persistent canvas, the packaged
// content, the trace captured and links recorded instead of opened. Helpers tap objects by name, hold the
// grown-ups' gate through, and set the start count.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/screen_point.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/settings.h"
#include "scenes/hold_gate_template.h"
#include "scenes/internal_ad_template.h"
#include "services/ads/internal/internal_ad.h"
#include "services/ads/internal/internal_ad_manager.h"
#include "services/ads/internal/my_internal_ad.h"
#include "shell/dont_destroy_canvas.h"
#include "shell/local_storage.h"
#include "support/trace_capture.h"
#include "telemetry/analytics_fixture.h"
#include "telemetry/analytics_script.h"
#include "ui/button_animator_handler.h"

namespace housead {

constexpr float DT = 1.0f / 60.0f;

class HouseAdScene : public ::testing::Test {
protected:
    HouseAdScene() : dir(testsupport::MakeTempFolder("housead")) {
        oldRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot((std::filesystem::path(ABC_SOURCE_DIR) / "content").string());
        engine::Resources::SetPersistentDataPath(dir.string());
        EXPECT_TRUE(store.Open((dir / "prefs.db").string()));
        engine::PreferenceStore::SetCurrent(&store);
        engine::Device::SetScreenSize(1280, 800);
        engine::Device::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        platform::Settings::Reset();
        engine::Random::Seed(7);
        InternalAd::ResetForTests();
        InternalAdManager::ResetForTests();
        AdServers::LocalAds::MyInternalAd::ResetForTests();
        scenes::RegisterInternalAdTemplate();
        e = std::make_unique<engine::Engine>();
        engine::GameObject* persistent = e->CreateObject("DontDestroy_Object");
        e->DontDestroyOnLoad(persistent);
        AnalyticsScript::AttachTo(*persistent)->SetSinks(nullptr, nullptr);
        canvasObject = e->CreateObject("DontDestroy_Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<DontDestroy_Canvas>();
    }
    ~HouseAdScene() override {
        e.reset();
        platform::Settings::Reset();
        engine::Device::Reset();
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Resources::SetPersistentDataPath("");
        engine::Resources::SetContentRoot(oldRoot);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static void StartAt(int session) { LocalStorage::SetCounter(LocalStorage::SESSION_COUNTER_KEY, session); }
    void Run(float seconds) { e->RunFor(seconds, DT); }

    // The popup as the house adapter makes it: a copy of the template under the persistent canvas, activated.
    InternalAd* CopyTemplate() {
        engine::GameObject* root = engine::Resources::Instantiate(scenes::InternalAdTemplate::TEMPLATE, canvasObject);
        if (!root) return nullptr;
        root->SetActive(true);
        return root->GetComponent<InternalAd>();
    }

    void Press(const std::string& name) {
        engine::GameObject* target = e->Find(name);
        ASSERT_NE(target, nullptr) << "no active " << name;
        point = backends::ScreenPointOf(*target);
        e->input().ReportPointerDown(point);
        e->Step(DT);
    }
    void Release() {
        e->input().ReportPointerUp(point);
        e->Step(DT);
    }
    void Tap(const std::string& name) {
        Press(name);
        Release();
    }
    // A grown-up holds the gate's button through its fill.
    void HoldGateThrough() {
        Run(1.0f);  // the gate has slid in
        Press(scenes::HoldGateTemplate::HOLD_BUTTON);
        Run(ButtonAnimatorHandler::HOLD_SECONDS + 0.2f);
        Release();
    }
    std::vector<std::string> AdActions() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("ad")) {
            EXPECT_EQ(l["network"], "local");
            EXPECT_EQ(l["kind"], "interstitial");
            out.push_back(l["action"]);
        }
        return out;
    }

    std::filesystem::path dir;
    std::string oldRoot;
    engine::PreferenceStore store;
    testsupport::TraceCapture trace;  // before the engine, so it outlives every object's last trace line
    std::unique_ptr<engine::Engine> e;
    engine::GameObject* canvasObject = nullptr;
    std::vector<std::string> opened;
    engine::Vector2 point{};
};

}  // namespace housead
