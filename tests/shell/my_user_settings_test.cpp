#include "shell/my_user_settings.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"

namespace {

class MyUserSettingsTest : public ::testing::Test {
protected:
    ~MyUserSettingsTest() override { engine::PreferenceStore::Current().DeleteAll(); }
    engine::Engine e;
};

TEST_F(MyUserSettingsTest, LoadsTheStoredSwitchesWithOnForAnyNotStored) {
    auto& store = engine::PreferenceStore::Current();
    store.DeleteAll();
    store.SetInt(MyUserSettings::MUSIC_KEY, 0);
    auto* settings = e.CreateObject("settings")->AddComponent<MyUserSettings>();
    EXPECT_EQ(MyUserSettings::Instance(), settings);
    EXPECT_TRUE(settings->isSoundsOn);
    EXPECT_FALSE(settings->isBGMuiscOn);
    EXPECT_TRUE(settings->isAutoPlayOn);
    EXPECT_EQ(settings->GetDifficultyType(), DifficultyType::Easy);
    settings->SetBGMusicVal(true);
    EXPECT_EQ(store.GetInt("settings_music", -1), 1);
    EXPECT_TRUE(MyUserSettings::IsBGMusicOn());
}

TEST_F(MyUserSettingsTest, TheFirstStaysAndALaterOneRemovesItself) {
    auto* first = e.CreateObject("first")->AddComponent<MyUserSettings>();
    engine::GameObject* laterObject = e.CreateObject("later");
    laterObject->AddComponent<MyUserSettings>();
    e.Step(1 / 60.f);
    EXPECT_EQ(MyUserSettings::Instance(), first);
    EXPECT_EQ(laterObject->GetComponent<MyUserSettings>(), nullptr);
    EXPECT_NE(e.Find("later"), nullptr) << "only the component goes";
}

TEST_F(MyUserSettingsTest, WithoutSettingsTheMusicSwitchIsReadFromTheStore) {
    auto& store = engine::PreferenceStore::Current();
    store.DeleteAll();
    EXPECT_TRUE(MyUserSettings::IsBGMusicOn());
    store.SetInt(MyUserSettings::MUSIC_KEY, 0);
    EXPECT_FALSE(MyUserSettings::IsBGMusicOn());
}

}  // namespace
