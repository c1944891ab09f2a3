#pragma once
// A fresh engine and advert sandbox per test: a 1280x800 screen, online, no settings, every SDK as in a new
// process, the trace captured. Helpers step engine time and tap objects by name through the UI events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/google_ads.h"
#include "platform/ads/kidoz.h"
#include "platform/ads/superawesome.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/settings.h"
#include "support/trace_capture.h"

namespace adtest {

constexpr float DT = 1.0f / 60.0f;

inline void ResetAdvertSdks() {
    platform::ads::AdSandbox::Reset();
    platform::ads::GoogleMobileAds::ResetForTests();
    platform::ads::ResetSuperAwesomeForTests();
    platform::ads::Kidoz::ResetForTests();
}

class AdFixture : public ::testing::Test {
protected:
    AdFixture() {
        engine::Device::Reset();
        engine::Device::SetScreenSize(1280, 800);
        platform::Settings::Reset();
        ResetAdvertSdks();
    }
    ~AdFixture() override {
        ResetAdvertSdks();
        platform::Settings::Reset();
        engine::Device::Reset();
    }

    void Configure(const std::string& json) { ASSERT_TRUE(platform::Settings::LoadText(json)); }
    void Run(float seconds) { e.RunFor(seconds, DT); }

    // The "ad" lines with this action, in order.
    std::vector<nlohmann::json> Ads(const std::string& action) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : capture.Of("ad"))
            if (line["action"] == action) out.push_back(line);
        return out;
    }
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& line : capture.Of("ad")) out.push_back(line["network"].get<std::string>() + " " +
                                                                line["action"].get<std::string>());
        return out;
    }

    // Presses and releases the pointer on the centre of the active object called `name` (false: none).
    bool Tap(const std::string& name) {
        engine::GameObject* o = e.Find(name);
        if (!o || !o->rect()) return false;
        engine::Vector3 c[4];
        o->rect()->GetWorldCorners(c);
        engine::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        e.input().ReportPointerDown(centre);
        e.Step(DT);
        e.input().ReportPointerUp(centre);
        e.Step(DT);
        return true;
    }

    engine::Engine e;
    testsupport::TraceCapture capture;
};

}  // namespace adtest
