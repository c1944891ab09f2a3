// The audio objects as the app builds them on its persistent object, with the packaged clips.
#include <filesystem>

#include "audio/audio_fixture.h"
#include "audio/back_ground_music.h"
#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "effects/magical_sound.h"
#include "platform/engine/resources.h"
#include "scenes/persistent_objects.h"

namespace {

using scenes::PersistentObjects;

// Uses the app's own builder in place of hand-made objects. Each registered scene calls it again,
// so loading several scenes in turn shows whether the persistent objects are doubled.
class PersistentAudioTest : public audiotest::AudioTest {
protected:
    PersistentAudioTest() {
        engine::Resources::SetContentRoot((std::filesystem::path(ABC_SOURCE_DIR) / "content").string());
        for (const char* name : {"MainScene", "Categories", "Game"})
            e.Scenes().RegisterScene(name, [] { scenes::BuildPersistentObjects({}); });
    }
    // The sparkle player and the content root are static and would otherwise carry over into later
    // tests. This body runs before the base class destroys the engine.
    ~PersistentAudioTest() override {
        MagicalSound::SetPlayer(nullptr);
        engine::Resources::Reset();
    }

    // The second step gives the objects built by the load at least one full frame before anything
    // is checked.
    void Load(const char* scene) {
        e.Scenes().LoadScene(scene);
        e.Step(audiotest::DT);
        e.Step(audiotest::DT);
    }
    // Keeps plays alone, so pauses and stops do not count as something heard.
    std::vector<std::string> Sources() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("audio"))
            if (l["action"] == "play") out.push_back(l["source"]);
        return out;
    }
};

TEST_F(PersistentAudioTest, TheVoiceThePoolAndTheMusicLiveUnderThePersistentObjectOnce) {
    Load("MainScene");
    Load("Categories");
    // The third load returns to the first scene, so the builder has run three times by now.
    Load("MainScene");
    engine::GameObject* persistent = e.Find(PersistentObjects::OBJECT);
    ASSERT_NE(persistent, nullptr);
    for (const char* name :
         {PersistentObjects::TALKER, PersistentObjects::OTHER_AUDIO_SOURCES, PersistentObjects::BACK_GROUND_MUSIC}) {
        engine::GameObject* o = e.Find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->Parent(), persistent) << name;
    }
    // Counted by type as well, because a lookup by name returns one object even if there were two.
    EXPECT_EQ(e.FindObjectsOfType<Talker>().size(), 1u);
    EXPECT_EQ(e.FindObjectsOfType<OtherAudioSources>().size(), 1u);
    EXPECT_EQ(e.FindObjectsOfType<BackGroundMusic>().size(), 1u);
    ASSERT_NE(OtherAudioSources::Instance(), nullptr);
    EXPECT_EQ(OtherAudioSources::Instance()->otherAudioSources.size(),
              static_cast<size_t>(PersistentObjects::EFFECT_PLAYERS));
    ASSERT_NE(Talker::Instance(), nullptr);
    // One clip per letter of the alphabet.
    EXPECT_EQ(Talker::Instance()->alphabets.size(), 26u);
    EXPECT_TRUE(trace.errors.empty()) << trace.errors.front();
}

TEST_F(PersistentAudioTest, EachLayerIsHeardUnderItsOwnSourceName) {
    Load("MainScene");
    Talker::Instance()->PlayAlphabet(u'k');
    OtherAudioSources::Instance()->PlayButtonClick();
    // The music comes first because the menu load starts it; the voice and the effect then join on
    // their own players.
    EXPECT_EQ(Sources(), (std::vector<std::string>{"music", "voice", "sfx"}));
    EXPECT_EQ(AudioWhat()[1], "voice:K:play");
}

TEST_F(PersistentAudioTest, TheEffectsSparkleSoundPlaysThroughThePool) {
    // Clears any player set earlier, so HasPlayer below proves that the load installed one.
    MagicalSound::SetPlayer(nullptr);
    Load("MainScene");
    ASSERT_TRUE(MagicalSound::HasPlayer());
    // Drops the line the music wrote on loading, leaving the sparkle alone in the trace.
    trace.lines.clear();
    MagicalSound::Play();
    EXPECT_EQ(AudioWhat(), std::vector<std::string>{"sfx:confetti:play"});
    MyUserSettings::Instance()->SetSoundsVal(false);
    MagicalSound::Play();
    // Still the one line from before: the switch is asked at each play, not when the player is
    // installed.
    EXPECT_EQ(trace.Of("audio").size(), 1u);
}

TEST_F(PersistentAudioTest, StoredSwitchesOffSilenceEveryLayerFromTheFirstScene) {
    // Stored before the first load, so the settings find both switches off from the start.
    engine::PreferenceStore::Current().SetInt(MyUserSettings::SOUND_KEY, 0);
    engine::PreferenceStore::Current().SetInt(MyUserSettings::MUSIC_KEY, 0);
    Load("MainScene");
    Talker::Instance()->PlayOnMainSceneOpened();
    Talker::Instance()->PlayWin();
    OtherAudioSources::Instance()->PlayButtonClick();
    OtherAudioSources::Instance()->PencilSound();
    Load("Categories");
    e.RunFor(2);
    EXPECT_TRUE(Sources().empty());

    // Music on again: heard at once on the menu, then lost to the tracing scene.
    MyUserSettings::Instance()->SetBGMusicVal(true);
    Load("Game");
    // One play from the switch and one pause from the load of "Game"; the loads before them, with
    // music off, wrote nothing.
    EXPECT_EQ(AudioWhat(), (std::vector<std::string>{"music:theme:play", "music:theme:pause"}));
}

}  // namespace
