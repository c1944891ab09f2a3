#pragma once
// One scene of the rating flow, as a test sees it: a data folder with its preference store (the start count
// and the schedule live there), the analytics object (trace lines only), the scene's box maker, the rating
// flow and its three popups on a 1280x800 screen, links recorded instead of opened, the menu's rate-us button
// recorded through its seam, and taps on objects by name as the runner's "tap" does them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/screen_point.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/review.h"
#include "platform/settings.h"
#include "promotion/rate_us_process.h"
#include "promotion/rating_seams.h"
#include "scenes/rating_templates.h"
#include "scenes/ui_templates.h"
#include "shell/app_constants.h"
#include "shell/local_storage.h"
#include "support/trace_capture.h"
#include "telemetry/analytics_fixture.h"
#include "telemetry/analytics_script.h"
#include "ui/ui_sounds.h"

namespace ratingtest {

constexpr float DT = 1.0f / 60.0f;

class RatingScene : public ::testing::Test {
protected:
    RatingScene() : dir(testsupport::MakeTempFolder("rating")) {
        engine::Resources::SetPersistentDataPath(dir.string());
        EXPECT_TRUE(store.Open((dir / "prefs.db").string()));
        engine::PreferenceStore::SetCurrent(&store);
        engine::Device::SetScreenSize(1280, 800);
        engine::Device::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        platform::Settings::Reset();
        RatingSeams::Reset();
        RatingSeams::ShowRateUs = [this](bool show) { buttonShown.push_back(show); };
        UiSounds::Install({[this] { sounds.push_back("plopIn"); }, [this] { sounds.push_back("close"); },
                           [this] { sounds.push_back("click"); }});
        e = std::make_unique<engine::Engine>();
        engine::GameObject* persistent = e->CreateObject("DontDestroy_Object");
        e->DontDestroyOnLoad(persistent);
        AnalyticsScript::AttachTo(*persistent)->SetSinks(nullptr, nullptr);
        canvas = e->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~RatingScene() override {
        e.reset();
        platform::SetReviewManagerFactory(nullptr);
        UiSounds::Uninstall();
        RatingSeams::Reset();
        platform::Settings::Reset();
        engine::Device::Reset();
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Resources::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // This is the app's start number `session` (the start-up sequence counts starts before any menu).
    static void StartAt(int session) { LocalStorage::SetCounter(LocalStorage::SESSION_COUNTER_KEY, session); }
    static int NextOffer() {
        return engine::PreferenceStore::Current().GetInt(LocalStorage::RATE_US_COUNTER_KEY,
                                                        LocalStorage::DEFAULT_RATE_US_COUNT);
    }

    // The scene: the flow (built inactive, configured, then activated, as the scenes do) and its popups.
    RateUsProcess* BuildScene() {
        engine::GameObject* o = engine::GameObject::Create("RateUsProcess", canvas);
        o->SetActive(false);
        process = o->AddComponent<RateUsProcess>();
        ratePanel = scenes::BuildRateUsPanel(canvas);
        mailPanel = scenes::BuildMailUsPanel(canvas);
        lovePanel = scenes::BuildLovePanel(canvas);
        process->mailUsPanel = mailPanel;
        o->SetActive(true);
        scenes::BuildDialogBoxCreator(canvas, {{DialogBoxType::Feedback, "Feedback", nullptr}});
        return process;
    }

    void Run(float seconds) { e->RunFor(seconds, DT); }
    void Tap(const std::string& name) {
        engine::GameObject* target = e->Find(name);
        ASSERT_NE(target, nullptr) << "no active " << name;
        const engine::Vector2 p = backends::ScreenPointOf(*target);
        e->input().ReportPointerDown(p);
        e->Step(DT);
        e->input().ReportPointerUp(p);
        e->Step(DT);
    }
    // Taps a button of the box or popup on show and lets the answer play out.
    void Answer(const std::string& name) {
        Tap(name);
        Run(0.6f);
    }

    std::vector<nlohmann::json> Analytics() const { return trace.Of("analytics"); }
    std::vector<std::string> Urls() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("url")) out.push_back(l["url"]);
        return out;
    }
    std::vector<std::string> DialogBodies() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("dialog")) out.push_back(l["body"]);
        return out;
    }

    std::filesystem::path dir;
    engine::PreferenceStore store;
    testsupport::TraceCapture trace;
    std::unique_ptr<engine::Engine> e;
    engine::GameObject* canvas = nullptr;
    RateUsProcess* process = nullptr;
    RateUsPanel* ratePanel = nullptr;
    MailUsPanel* mailPanel = nullptr;
    LovePanel* lovePanel = nullptr;
    std::vector<std::string> opened;
    std::vector<bool> buttonShown;
    std::vector<std::string> sounds;
};

}  // namespace ratingtest
