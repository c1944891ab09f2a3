/*
 * Checks when an audio source starts, pauses, resumes and ends its clips, with time advanced only
 * by stepping the engine. Each test sets fields on the fixture's source, calls it, steps a counted
 * number of frames and then compares its state and the collected trace lines. The trace is the
 * main evidence: the sink installed in SetUp turns every audio line into a short string with a
 * frame number and keeps other lines apart. One test also installs a recording sound output to
 * check the calls made to it.
 */
#include "platform/engine/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/trace.h"

namespace {

using nlohmann::json;
// At this step 60 frames make one second, so a clip of 0.5 s is expected to last 30 frames.
constexpr float DT = 1 / 60.f;

// Records what the source asks of the sound output.
class FakeDevice final : public engine::AudioDevice {
public:
    // The volume is cut to four characters, so 0.25 is recorded as "0.25" and not "0.250000".
    // Channels are numbered from 1 in the order of the Play calls, which lets a test name them in
    // advance.
    int Play(const engine::AudioClip& clip, float volume, bool loop, float /*pitch*/) override {
        calls.push_back("play " + clip.name + " " + std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
        return nextChannel++;
    }
    void Stop(int channel) override { calls.push_back("stop " + std::to_string(channel)); }
    void Pause(int channel) override { calls.push_back("pause " + std::to_string(channel)); }
    void Resume(int channel) override { calls.push_back("resume " + std::to_string(channel)); }
    void SetVolume(int channel, float volume) override {
        calls.push_back("volume " + std::to_string(channel) + " " + std::to_string(volume).substr(0, 4));
    }
    std::vector<std::string> calls;
    int nextChannel = 1;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Trace::SetQuiet(true);
        // The sink captures this fixture, so TearDown has to remove it before the fixture goes
        // away. It is in place before the source is created, so lines from that step would be seen
        // too.
        engine::Trace::SetSink([this](const json& line) {
            if (line["ev"] == "audio")
                audio.push_back(line["clip"].get<std::string>() + " " + line["action"].get<std::string>() + " @" +
                                std::to_string(static_cast<int>(line["t"].get<double>() * 60 + 0.5)));
            else
                others.push_back(line);
        });
        source = e.CreateObject("player")->AddComponent<engine::AudioSource>();
    }
    void TearDown() override {
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(DT);
    }
    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds) {
        return std::make_shared<engine::AudioClip>(name, seconds);
    }

    engine::Engine e;
    engine::AudioSource* source = nullptr;
    std::vector<std::string> audio;  // "clip action @frame"
    // Trace lines whose event is not "audio", such as the error that a bad pitch raises.
    std::vector<json> others;
};

TEST_F(AudioTest, AClipPlaysForItsLengthInEngineTime) {
    struct Case {
        float length, pitch;
        float dt;  // 1/50 s sums to a hair under whole seconds, 1/60 s to a hair over
        int framesPlaying;
    };
    // The frame count is length / pitch / dt: 1 s at pitch 2 with 1/60 s steps gives 30, and 0.5 s
    // with 1/50 s steps gives 25.
    for (Case c : {Case{1, 1, DT, 60}, Case{0.5f, 1, DT, 30}, Case{1, 2, DT, 30}, Case{0.5f, 1, 0.02f, 25}}) {
        source->clip = Clip("A", c.length);
        source->pitch = c.pitch;
        source->Play();
        // Stops one frame short of the end, so the two checks pin the exact frame on which playing
        // turns false.
        for (int i = 1; i < c.framesPlaying; ++i) e.Step(c.dt);
        EXPECT_TRUE(source->IsPlaying()) << c.length << " s at pitch " << c.pitch << ", dt " << c.dt;
        e.Step(c.dt);
        EXPECT_FALSE(source->IsPlaying()) << c.length << " s at pitch " << c.pitch << ", dt " << c.dt;
        EXPECT_EQ(source->Time(), 0);
    }
    // The cases share one engine clock, so each starts where the last ended: 0, then 60, then 60 +
    // 30 = 90, then 120.
    EXPECT_EQ(audio, (std::vector<std::string>{"A play @0", "A play @60", "A play @90", "A play @120"}))
        << "no line at a natural end";
}

TEST_F(AudioTest, LoopPlaysUntilStopped) {
    source->traceSource = "music";
    source->clip = Clip("Theme", 1);
    source->loop = true;
    source->Play();
    // 150 frames are 2.5 s: the 1 s clip has wrapped twice and stands at 0.5 s.
    Frames(150);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // A second Stop finds nothing playing and must add no trace line.
    source->Stop();
    EXPECT_EQ(audio, (std::vector<std::string>{"Theme play @0", "Theme stop @150"}));
}

TEST_F(AudioTest, TraceLineCarriesTheSourceLabel) {
    std::vector<json> lines;
    // Replaces the fixture's sink, so this test sees whole lines, with the fields that the short
    // strings leave out.
    engine::Trace::SetSink([&](const json& line) { lines.push_back(line); });
    source->traceSource = "voice";
    source->clip = Clip("B", 1);
    // Six frames bring the clock to 0.1 s. The comparison below is exact, so the written time must
    // equal 0.1 despite the summed float steps.
    Frames(6);
    source->Play();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (json{{"t", 0.1}, {"ev", "audio"}, {"source", "voice"}, {"clip", "B"}, {"action", "play"}}));
}

TEST_F(AudioTest, PauseFreezesTimeAndPlayResumesWhereItStopped) {
    source->clip = Clip("Song", 1);
    source->Play();
    Frames(30);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Two seconds pass while paused, longer than the clip itself, yet the position must stay at
    // 0.5 s.
    Frames(120);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3);
    source->Play();  // resumes
    // Half the clip is left, 30 frames: after 29 it still plays, after one more it has ended.
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    Frames(30);
    source->Play();  // playing: starts again from the beginning
    EXPECT_NEAR(source->Time(), 0, 1e-6);
    source->Pause();
    // UnPause also writes a "play" line, which is why frame 210 shows play, pause and play in the
    // list below.
    source->UnPause();

    // Paused with another clip set: Play starts that one instead.
    Frames(6);
    source->Pause();
    source->clip = Clip("Other", 1);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0, 1e-6);
    EXPECT_EQ(audio, (std::vector<std::string>{"Song play @0", "Song pause @30", "Song play @150", "Song play @180",
                                               "Song play @210", "Song pause @210", "Song play @210", "Song pause @216",
                                               "Other play @216"}));
}

TEST_F(AudioTest, OneShotsPlayAlongside) {
    source->clip = Clip("Voice", 1);
    source->Play();
    Frames(30);
    // Both clicks last 15 frames and overlap each other and the voice, which has 30 frames left.
    // The counts show that one-shots end without cutting off the main clip.
    source->PlayOneShot(Clip("Click", 0.25f), 0.5f);
    source->PlayOneShot(Clip("Click", 0.25f));
    EXPECT_EQ(source->OneShotCount(), 2);
    Frames(15);
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_TRUE(source->IsPlaying());
    Frames(15);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->PlayOneShot(Clip("Pop", 0.5f));
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot alone keeps the source playing";
    Frames(30);
    EXPECT_FALSE(source->IsPlaying()) << "loop does not apply to one-shots";

    source->PlayOneShot(Clip("Pop", 0.5f));
    // Stop also ends a running one-shot and, unlike a natural end, writes a line for it.
    source->Stop();
    EXPECT_EQ(audio, (std::vector<std::string>{"Voice play @0", "Click play @30", "Click play @30", "Pop play @60",
                                               "Pop play @90", "Pop stop @90"}));
}

TEST_F(AudioTest, NullClipAndInactiveSourceDoNothing) {
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    source->clip = Clip("A", 1);
    // The clip is valid now, so only the disabled state can keep Play from starting it.
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(audio.empty());
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakePlays) {
    source->clip = Clip("Loop", 1);
    source->loop = true;
    source->playOnAwake = true;
    // playOnAwake was set after the component was added, so the object is switched off and on to
    // trigger it. Nothing plays yet, so switching off writes no stop line.
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    Frames(6);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio, (std::vector<std::string>{"Loop play @0", "Loop stop @6"}));
}

TEST_F(AudioTest, DeviceIsDrivenButNotNeededForTiming) {
    auto device = std::make_shared<FakeDevice>();
    engine::AudioDevice::Install(device);
    source->clip = Clip("A", 0.5f);
    source->volume = 0.5f;
    source->Play();
    // The one-shot's own volume multiplies the source's: 0.5 * 0.5 = 0.25.
    source->PlayOneShot(Clip("B", 1), 0.5f);
    Frames(1);
    // Muting reaches the device on the next frame, as volume 0 on both channels. Frames with no
    // change send no volume calls.
    source->mute = true;
    Frames(1);
    source->Pause();
    source->UnPause();
    // A lasts 30 frames and has played 2 before this, so it ends here. B lasts 60 and is still
    // running, so Stop has only channel 2 to stop.
    Frames(40);  // A ends on its own: the source does not stop its channel
    source->Stop();
    EXPECT_EQ(device->calls, (std::vector<std::string>{"play A 0.50", "play B 0.25", "volume 1 0.00", "volume 2 0.00",
                                                       "pause 1", "pause 2", "resume 1", "resume 2", "stop 2"}));

    // With no device installed the clip must still last its 30 frames, and the old device's list
    // must stay at nine calls.
    engine::AudioDevice::Install(nullptr);
    source->Play();
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device->calls.size(), 9u);
}

TEST_F(AudioTest, BadPitchIsReportedAndPlayedAtOne) {
    source->clip = Clip("A", 0.5f);
    source->pitch = -2;
    source->Play();
    // At pitch 1 the 0.5 s clip takes 30 frames; at pitch 2 it would be over after 15.
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]["ev"], "error");
}

}  // namespace
