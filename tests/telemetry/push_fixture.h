/*
 * A test derived from PushApp starts with an engine whose scenes are registered but not loaded, so
 * it picks one with Load, raises a message through a FakeMessaging of its own, advances frames
 * with Run or Tap, and compares Effects with the expected list. The device, the data path, the
 * preferences and the local message queue are process-wide: the constructor sets or empties them
 * before the engine exists, and the destructor resets all but the preferences after it is gone.
 */
#pragma once
// An app as push messages see it: a persistent object with the scene hooks, the analytics, the voice (one
// update clip) and MyFCM; scenes "MainScene" and "Categories" with a dialog creator, "Playground" without; links
// recorded instead of opened. What a message did is read back from the trace as a list of effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/talker.h"
#include "platform/backends/screen_point.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/firebase_messaging.h"
#include "scenes/ui_templates.h"
#include "shell/scene_delegates.h"
#include "support/trace_capture.h"
#include "telemetry/analytics_fixture.h"
#include "telemetry/analytics_script.h"
#include "telemetry/my_fcm.h"

namespace pushtest {

constexpr float DT = 1.0f / 60.0f;

// A client that records what it is asked and delivers only when told.
class FakeMessaging final : public platform::FirebaseMessaging {
public:
    // The callback is kept, not called, so a test decides when the subscription ends and whether
    // it succeeded. topics[i] and subscribed[i] belong to the same call.
    void SubscribeAsync(const std::string& topic, std::function<void(bool)> done) override {
        topics.push_back(topic);
        subscribed.push_back(std::move(done));
    }
    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> done) override {
        checks.push_back(std::move(done));
    }
    void Send(platform::MessageData data, std::optional<platform::FirebaseNotification> notification = {}) {
        platform::FirebaseMessage m;
        m.from = "/topics/pk_all";
        m.data = std::move(data);
        m.notification = std::move(notification);
        MessageReceived.Invoke(this, m);
    }

    std::vector<std::string> topics;
    std::vector<std::function<void(bool)>> subscribed;
    std::vector<std::function<void(platform::DependencyStatus)>> checks;
};

class PushApp : public ::testing::Test {
protected:
    PushApp() : dataDir(testsupport::MakeTempFolder("push")) {
        engine::Device::SetScreenSize(1280, 800);
        engine::Device::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        engine::Resources::SetPersistentDataPath(dataDir.string());
        engine::PreferenceStore::Current().DeleteAll();
        platform::LocalMessageQueue().clear();
        e = std::make_unique<engine::Engine>();
        persistent = e->CreateObject("DontDestroy_Object");
        e->DontDestroyOnLoad(persistent);
        persistent->AddComponent<SceneDelegates>();
        AnalyticsScript::AttachTo(*persistent);
        engine::GameObject* voiceObject = e->CreateObject("Talker", persistent);
        // Inactive while it is put together, so that the update clip is in place before the object
        // first becomes active.
        voiceObject->SetActive(false);
        voiceObject->AddComponent<engine::AudioSource>();
        auto* voice = voiceObject->AddComponent<Talker>();
        voice->onUpdateAvailable = {std::make_shared<engine::AudioClip>("update", 1.5f)};
        voiceObject->SetActive(true);
        fcm = persistent->AddComponent<MyFCM>();
        auto withDialogs = [] {
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            scenes::BuildDialogBoxCreator(canvas, {{DialogBoxType::Info, "Info", nullptr}});
        };
        e->Scenes().RegisterScene("MainScene", withDialogs);
        e->Scenes().RegisterScene("Categories", withDialogs);
        e->Scenes().RegisterScene("Playground", [] { engine::GameObject::Create("Nothing"); });
    }
    // The engine goes first, while the device settings and data path are still in place.
    // remove_all reports a failure through ec instead of throwing, since an exception leaving a
    // destructor would end the process.
    ~PushApp() override {
        e.reset();
        platform::LocalMessageQueue().clear();
        engine::Device::Reset();
        engine::Resources::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The extra step runs one frame of the new scene before the test goes on.
    void Load(const std::string& scene) {
        e->Scenes().LoadNow(scene);
        e->Step(DT);
    }
    void Run(float seconds) { e->RunFor(seconds, DT); }
    // Press and release fall in separate frames, so each is seen on its own. ASSERT_NE leaves only
    // this function: when the object is missing, the calling test still goes on with its next
    // line.
    void Tap(const std::string& name) {
        engine::GameObject* target = e->Find(name);
        ASSERT_NE(target, nullptr) << "no active " << name;
        const engine::Vector2 p = backends::ScreenPointOf(*target);
        e->input().ReportPointerDown(p);
        e->Step(DT);
        e->input().ReportPointerUp(p);
        e->Step(DT);
    }

    // What the trace shows from line `from` on: "voice:CLIP", "dialog:BODY", "url:LINK", "error", in order.
    std::vector<std::string> Effects(size_t from = 0) const {
        // A test that notes trace.lines.size() before an action and passes it as from gets that
        // action's effects alone; a from past the end gives an empty list.
        std::vector<std::string> out;
        for (size_t i = from; i < trace.lines.size(); ++i) {
            const auto& l = trace.lines[i];
            // "ev" is tested first because the other keys are read through a const json, where
            // operator[] requires the key to exist.
            if (l["ev"] == "audio" && l["source"] == "voice" && l["action"] == "play")
                out.push_back("voice:" + l["clip"].get<std::string>());
            else if (l["ev"] == "dialog")
                out.push_back("dialog:" + l["body"].get<std::string>());
            else if (l["ev"] == "url")
                out.push_back("url:" + l["url"].get<std::string>());
            else if (l["ev"] == "error")
                out.push_back("error");
        }
        return out;
    }

    // Declared first, so it is built before the engine and destroyed after the other members.
    testsupport::TraceCapture trace;
    std::filesystem::path dataDir;
    std::vector<std::string> opened;
    std::unique_ptr<engine::Engine> e;
    engine::GameObject* persistent = nullptr;
    MyFCM* fcm = nullptr;
};

}  // namespace pushtest
