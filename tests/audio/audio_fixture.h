#pragma once
// A bare engine for the audio tests: the trace captured, the preference store and the random source reset,
// clips made in code, and the audio lines read back as "source:clip:action" with their engine times.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/random.h"
#include "shell/my_user_settings.h"
#include "support/trace_capture.h"

namespace audiotest {

constexpr float DT = 1.0f / 60.0f;

using Clip = std::shared_ptr<const engine::AudioClip>;

inline Clip MakeClip(const std::string& name, float seconds) {
    return std::make_shared<engine::AudioClip>(name, seconds);
}

struct AudioLine {
    double t;
    std::string what;  // "source:clip:action"
};

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        engine::PreferenceStore::Current().DeleteAll();
        engine::Random::Seed(7);
    }
    ~AudioTest() override { engine::PreferenceStore::Current().DeleteAll(); }

    // The user settings on an object of their own, with the sounds and music switches as given.
    MyUserSettings* Settings(bool sounds = true, bool music = true) {
        MyUserSettings* s = e.CreateObject("settings")->AddComponent<MyUserSettings>();
        s->SetSoundsVal(sounds);
        s->SetBGMusicVal(music);
        return s;
    }

    // Components whose OnCreate reads their fields are built on an inactive object and activated here.
    template <class T>
    T* Inactive(const std::string& name, int players) {
        engine::GameObject* o = e.CreateObject(name);
        o->SetActive(false);
        for (int i = 0; i < players; ++i) o->AddComponent<engine::AudioSource>();
        return o->AddComponent<T>();
    }

    std::vector<AudioLine> Audio() const {
        std::vector<AudioLine> out;
        for (const auto& l : trace.Of("audio"))
            out.push_back({l.value("t", 0.0), l["source"].get<std::string>() + ":" + l["clip"].get<std::string>() +
                                                  ":" + l["action"].get<std::string>()});
        return out;
    }
    std::vector<std::string> AudioWhat() const {
        std::vector<std::string> out;
        for (const AudioLine& l : Audio()) out.push_back(l.what);
        return out;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const AudioLine& l : Audio()) n += l.what == what ? 1 : 0;
        return n;
    }

    testsupport::TraceCapture trace;
    engine::Engine e;
};

}  // namespace audiotest
