/*
 * Checks that the settings component keeps its switches, the preference store and the music player
 * in step. A component reads its switches from the store, and a changed music switch is written
 * back and passed on to the player in the same call. The first component becomes the one instance,
 * which the static music query uses when it exists; otherwise the query reads the store. Most
 * tests work on the current default store, while the last one opens a file of its own to see what
 * survives the end of the app.
 */
#include "shell/my_user_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "support/trace_capture.h"

namespace {

class MyUserSettingsTest : public ::testing::Test {
protected:
    // The default store outlives a test, so it is emptied here to keep stored switches from
    // reaching the next one.
    ~MyUserSettingsTest() override { engine::PreferenceStore::Current().DeleteAll(); }
    engine::Engine e;
};

TEST_F(MyUserSettingsTest, LoadsTheStoredSwitchesWithOnForAnyNotStored) {
    auto& store = engine::PreferenceStore::Current();
    store.DeleteAll();
    // Only the music switch is stored, and as off. The sound and auto-play switches have no entry
    // and must come out as on.
    store.SetInt(MyUserSettings::MUSIC_KEY, 0);
    auto* settings = e.CreateObject("settings")->AddComponent<MyUserSettings>();
    EXPECT_EQ(MyUserSettings::Instance(), settings);
    EXPECT_TRUE(settings->isSoundsOn);
    EXPECT_FALSE(settings->isBGMuiscOn);
    EXPECT_TRUE(settings->isAutoPlayOn);
    EXPECT_EQ(settings->GetDifficultyType(), DifficultyType::Easy);
    settings->SetBGMusicVal(true);
    // The key is spelled out rather than taken from MUSIC_KEY, so renaming the stored key, which
    // would lose users' saved choice, fails here.
    EXPECT_EQ(store.GetInt("settings_music", -1), 1);
    EXPECT_TRUE(MyUserSettings::IsBGMusicOn());
}

TEST_F(MyUserSettingsTest, TheFirstStaysAndALaterOneRemovesItself) {
    auto* first = e.CreateObject("first")->AddComponent<MyUserSettings>();
    engine::GameObject* laterObject = e.CreateObject("later");
    laterObject->AddComponent<MyUserSettings>();
    // The later component's removal is checked after a frame has passed, which gives it time to
    // take effect.
    e.Step(1 / 60.f);
    EXPECT_EQ(MyUserSettings::Instance(), first);
    EXPECT_EQ(laterObject->GetComponent<MyUserSettings>(), nullptr);
    EXPECT_NE(e.Find("later"), nullptr) << "only the component goes";
}

TEST_F(MyUserSettingsTest, WithoutSettingsTheMusicSwitchIsReadFromTheStore) {
    auto& store = engine::PreferenceStore::Current();
    store.DeleteAll();
    // Nothing is stored and no component exists, so the answer is the default, on.
    EXPECT_TRUE(MyUserSettings::IsBGMusicOn());
    store.SetInt(MyUserSettings::MUSIC_KEY, 0);
    EXPECT_FALSE(MyUserSettings::IsBGMusicOn());
}

TEST_F(MyUserSettingsTest, MusicOffPausesThePlayerAtOnceAndOnResumesIt) {
    engine::PreferenceStore::Current().DeleteAll();
    testsupport::TraceCapture capture;
    engine::GameObject* persistent = e.CreateObject("persistent");
    auto* settings = MyUserSettings::AttachTo(*persistent);
    auto* music = persistent->AddComponent<engine::AudioSource>();
    // This label is what the filter below uses to pick out this player's trace lines.
    music->traceSource = "music";
    music->loop = true;
    music->clip = std::make_shared<engine::AudioClip>("theme", 30.0f);
    settings->SetBackGroundMusic(music);
    music->Play();
    e.RunFor(1.0f);
    const float before = music->Time();

    auto musicActions = [&] {
        std::vector<std::string> out;
        for (auto& line : capture.Of("audio"))
            if (line["source"] == "music") out.push_back(line["action"]);
        return out;
    };
    // Drops the play line written by the Play call above, so the list starts with what the switch
    // itself causes.
    capture.lines.clear();
    settings->SetBGMusicVal(false);
    EXPECT_FALSE(music->IsPlaying()) << "paused within the same call, not at the next frame";
    EXPECT_EQ(musicActions(), std::vector<std::string>{"pause"});
    // A full second passes while the switch is off. A player that was only muted would have moved
    // on by then.
    e.RunFor(1.0f);
    EXPECT_FLOAT_EQ(music->Time(), before) << "the music stands still while off";

    settings->SetBGMusicVal(true);
    EXPECT_TRUE(music->IsPlaying());
    // The trace was not cleared in between, so the list holds both actions in order.
    EXPECT_EQ(musicActions(), (std::vector<std::string>{"pause", "play"}));
    EXPECT_FLOAT_EQ(music->Time(), before) << "resumed where it stopped";
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt(MyUserSettings::MUSIC_KEY, -1), 1);
}

TEST_F(MyUserSettingsTest, MusicOnStartsAPlayerThatNeverPlayedAndOffWithoutAPlayerOnlyStores) {
    auto* settings = MyUserSettings::AttachTo(*e.CreateObject("persistent"));
    // No player has been set yet, so the call can only store the choice and must cope with the
    // missing player.
    settings->SetBGMusicVal(false);
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt(MyUserSettings::MUSIC_KEY, -1), 0);
    auto* music = e.CreateObject("music")->AddComponent<engine::AudioSource>();
    music->clip = std::make_shared<engine::AudioClip>("theme", 30.0f);
    settings->SetBackGroundMusic(music);
    // This player was never started, so there is nothing to resume and the switch has to start it
    // from the beginning.
    settings->SetBGMusicVal(true);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(MyUserSettingsTest, AttachingTwiceKeepsTheOneInstance) {
    engine::GameObject* persistent = e.CreateObject("persistent");
    auto* first = MyUserSettings::AttachTo(*persistent);
    // AttachTo returns the existing instance and adds nothing to the object it was given.
    EXPECT_EQ(MyUserSettings::AttachTo(*e.CreateObject("other")), first);
    EXPECT_EQ(e.Find("other")->GetComponent<MyUserSettings>(), nullptr);
    EXPECT_EQ(persistent->GetComponents<MyUserSettings>().size(), 1u);
}

// Uses no fixture, because the test needs a store backed by a file and ends that store's life
// itself.
TEST(MyUserSettingsStoreTest, GoingToTheBackgroundSavesTheSwitches) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X characters in place, so afterwards the string holds the real
    // folder's path.
    std::string pattern = (fs::path(::testing::TempDir()) / "settings_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string file = pattern + "/prefs.db";
    {
        engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        engine::PreferenceStore::SetCurrent(&store);
        engine::Engine e;
        auto* settings = MyUserSettings::AttachTo(*e.CreateObject("persistent"));
        settings->SetSoundsVal(false);
        settings->SetAutoPlayVal(false);
        // Pausing stands for going to the background, and it is the only point in this block that
        // can write the switches to the file.
        e.SetPaused(true);
        // The system kills the app here: the store is dropped unsaved.
    }
    // The current store still points at the one whose scope has just ended, so it is cleared
    // before anything can use it.
    engine::PreferenceStore::SetCurrent(nullptr);
    engine::PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    // The fallback of -1 tells a switch saved as off, 0, from one that was never saved.
    EXPECT_EQ(reopened.GetInt(MyUserSettings::SOUND_KEY, -1), 0);
    EXPECT_EQ(reopened.GetInt(MyUserSettings::AUTO_PLAY_KEY, -1), 0);
    reopened.Close();
    fs::remove_all(pattern);
}

}  // namespace
