/*
 * Plays lists of clips through AudioManager and checks the trace for what was heard and when. Each
 * test gets a manager, hands it a list, lets engine time run and compares the audio lines. The
 * manager comes from instance(), which makes one on demand, or from a component added by hand,
 * which then takes over as the instance.
 */
#include "audio/audio_manager.h"

#include "audio/audio_fixture.h"

namespace {

using audiotest::AudioLine;
using audiotest::MakeClip;

class AudioManagerTest : public audiotest::AudioTest {};

TEST_F(AudioManagerTest, PlaysTheListHalfASecondApartWithASilentStepForAnEmptyPlace) {
    Settings();
    AudioManager* manager = AudioManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name, "AudioManager");
    manager->DelayedAudioPlaying({MakeClip("one", 2), nullptr, MakeClip("two", 0.2f)});
    e.RunFor(2);
    const std::vector<AudioLine> lines = Audio();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].what, "sfx:one:play");
    EXPECT_EQ(lines[1].what, "sfx:one:stop");
    // The tolerance is one and a half frames, 0.025 s, because steps fall on frame boundaries. The
    // empty place cuts "one" at 0.5 s and "two" follows at 1.0 s.
    EXPECT_NEAR(lines[1].t - lines[0].t, 0.5, 1.5 * audiotest::DT);
    EXPECT_EQ(lines[2].what, "sfx:two:play");
    EXPECT_NEAR(lines[2].t - lines[0].t, 1.0, 1.5 * audiotest::DT);
}

TEST_F(AudioManagerTest, ANewListEndsTheOneRunning) {
    Settings();
    AudioManager* manager = AudioManager::instance();
    manager->DelayedAudioPlaying({MakeClip("a", 0.2f), MakeClip("b", 0.2f), MakeClip("c", 0.2f)});
    // At 0.6 s "b", begun at 0.5 s, is still sounding and "c" is not due until 1.0 s.
    e.RunFor(0.6f);
    manager->DelayedAudioPlaying({MakeClip("x", 0.2f)});
    e.RunFor(2);
    // b is cut by x, and c never comes.
    EXPECT_EQ(AudioWhat(), (std::vector<std::string>{"sfx:a:play", "sfx:b:play", "sfx:b:stop", "sfx:x:play"}));
}

TEST_F(AudioManagerTest, TheNewestIsTheInstanceAndItIsSilentWithTheSoundsOff) {
    Settings(false);
    AudioManager* first = AudioManager::instance();
    EXPECT_EQ(AudioManager::instance(), first) << "made once";
    engine::GameObject* o = e.CreateObject("second");
    o->AddComponent<engine::AudioSource>();
    AudioManager* second = o->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::instance(), second);
    second->DelayedAudioPlaying({MakeClip("a", 0.2f)});
    e.RunFor(1);
    EXPECT_TRUE(trace.Of("audio").empty());
}

}  // namespace
