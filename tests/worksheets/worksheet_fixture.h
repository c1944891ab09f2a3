#pragma once
// The worksheet screen in a test engine at 1280x800 on the app's own content: either the real "Worksheets"
// scene, or a bare page ("BarePage") with sets a test chooses. The selection, the advert switches and the
// shared interstitial counter start as a fresh process has them (adverts on, not the first run).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/screen_point.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "platform/paint/paint_canvas.h"
#include "platform/paint/png_pixels.h"
#include "scenes/app_scenes.h"
#include "scenes/persistent_objects.h"
#include "services/ads/ad_counter_check.h"
#include "shell/app_constants.h"
#include "worksheets/worksheet_handler.h"

namespace sheettest {

constexpr float DT = 1.0f / 60.0f;

class WorksheetScreen : public ::testing::Test {
protected:
    WorksheetScreen() {
        oldRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::string(ABC_SOURCE_DIR) + "/content");
        engine::Device::SetScreenSize(1280, 800);
        engine::Trace::SetQuiet(true);
        engine::Trace::SetClock([this] { return e.Time(); });
        engine::Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
        engine::PreferenceStore::Current().DeleteAll();
        FreshStart();
        AppConstants::IS_FIRST_TIME = false;
        scenes::RegisterAppScenes(e.Scenes());
        e.Scenes().RegisterScene("BarePage", [this] { BuildBarePage(); });
    }
    ~WorksheetScreen() override {
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetClock(nullptr);
        engine::Trace::SetQuiet(false);
        engine::PreferenceStore::Current().DeleteAll();
        engine::Device::Reset();
        FreshStart();
        engine::Resources::SetContentRoot(oldRoot);
    }

    static void FreshStart() {
        AppConstants::Panels.reset();
        AppConstants::selectedWorkSheetType = 0;
        AppConstants::IS_FIRST_TIME = true;
        AppConstants::ADS_LOCAL = AppConstants::ADS_REMOTE = true;
        qmk::ads::AdCounterCheck::_interstitialCounter.reset();
    }

    // Opens the real screen on a set's menu-state token (none: no token at all) and runs its first frame.
    WorksheetHandler* Open(std::optional<std::string> token) {
        AppConstants::Panels = std::move(token);
        e.Scenes().LoadNow(SceneNames::WORKSHEETS);
        e.Step(DT);
        return e.FindObjectOfType<WorksheetHandler>();
    }

    // Opens the bare page: the persistent objects, a canvas at the pictures' size and a handler whose upper-case
    // set is `pictures`.
    WorksheetHandler* OpenBare(std::vector<std::string> pictures) {
        barePictures = std::move(pictures);
        AppConstants::Panels = MenuStateTokens::CATEGORIES_UPPER_CASE;
        e.Scenes().LoadNow("BarePage");
        e.Step(DT);
        return e.FindObjectOfType<WorksheetHandler>();
    }

    void BuildBarePage() {
        scenes::BuildPersistentObjects();
        engine::GameObject* c = engine::GameObject::Create("Canvas");
        c->AddComponent<engine::Canvas>();
        engine::GameObject* o = engine::GameObject::Create("Paint", c);
        o->AddRect().sizeDelta = {800, 600};
        auto* canvas = o->AddComponent<paint::PaintCanvas>();
        canvas->Resize(1024, 768);
        engine::GameObject* h = engine::GameObject::Create("Handler");
        h->SetActive(false);
        auto* handler = h->AddComponent<WorksheetHandler>();
        handler->UpperCase = barePictures;
        handler->canvasControl = canvas;
        h->SetActive(true);
    }

    paint::PaintCanvas* Canvas() { return e.FindObjectOfType<paint::PaintCanvas>(); }

    void Run(double seconds) {
        const double until = e.Time() + seconds;
        while (e.Time() < until - 1e-6) e.Step(DT);
    }

    void Tap(const std::string& name) {
        engine::GameObject* target = e.Find(name);
        ASSERT_NE(target, nullptr) << "no active " << name;
        const engine::Vector2 at = backends::ScreenPointOf(*target);
        e.input().ReportPointerDown(at);
        e.Step(DT);
        e.input().ReportPointerUp(at);
        e.Step(DT);
    }

    std::vector<nlohmann::json> Lines(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : trace)
            if (l.value("ev", "") == kind) out.push_back(l);
        return out;
    }
    // The screen's requests for an interstitial, in order.
    std::vector<double> AdvertAsks() const {
        std::vector<double> out;
        for (const auto& l : Lines("ad"))
            if (l["kind"] == "interstitial" && l["action"] == "ask") out.push_back(l["t"].get<double>());
        return out;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : Lines("error")) out.push_back(l["message"]);
        return out;
    }
    int Count() const {
        const auto& counter = qmk::ads::AdCounterCheck::_interstitialCounter;
        return counter ? counter->GetCurrentIndex() : -1;
    }

    engine::Engine e;
    std::vector<nlohmann::json> trace;
    std::vector<std::string> barePictures;
    std::string oldRoot;
};

// The outline a packaged page gives the canvas, decoded on its own.
inline std::vector<std::uint8_t> PagePixels(const std::string& path) {
    const std::optional<paint::PngPixels> px = paint::LoadPngPixels(path);
    return px ? px->rgba : std::vector<std::uint8_t>{};
}

}  // namespace sheettest
