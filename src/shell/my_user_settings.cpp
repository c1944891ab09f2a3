/*
 * Holds the user's switches in memory and mirrors each change into the preference store. OnCreate
 * reads them from the store, the setters change field and stored value together, and OnPause saves
 * to disk. The static readers ask the live instance, or the store itself while there is none.
 */
#include "shell/my_user_settings.h"

#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"

void MyUserSettings::OnCreate() {
    if (MyUserSettings* first = instance_.Get(); first && first != this) {
        // Only the component goes, not the object, which may carry other components.
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    difficultyType = DifficultyType::Easy;
    isSoundsOn = StoredSwitch(SOUND_KEY);
    isBGMuiscOn = StoredSwitch(MUSIC_KEY);
    isAutoPlayOn = StoredSwitch(AUTO_PLAY_KEY);
    // Left-handed play is off until the user chooses it.
    isLeftHanded = StoredSwitch(LEFT_HANDED_KEY, 0);
}

MyUserSettings* MyUserSettings::AttachTo(engine::GameObject& persistentObject) {
    if (MyUserSettings* live = Instance()) return live;
    persistentObject.AddComponent<MyUserSettings>();
    return Instance();
}

void MyUserSettings::OnPause(bool paused) {
    // A phone app in the background may be killed without warning; what the user switched must be on disk.
    if (paused) engine::PreferenceStore::Current().Save();
}

bool MyUserSettings::StoredSwitch(std::string_view key, int absent) {
    // Only 1 means on; another stored number, such as 2, reads as off.
    return engine::PreferenceStore::Current().GetInt(key, absent) == 1;
}

void MyUserSettings::StoreSwitch(std::string_view key, bool isTrue) {
    engine::PreferenceStore::Current().SetInt(key, isTrue ? 1 : 0);
}

void MyUserSettings::SetSoundsVal(bool isTrue) {
    isSoundsOn = isTrue;
    StoreSwitch(SOUND_KEY, isTrue);
}

void MyUserSettings::SetBGMusicVal(bool isTrue) {
    isBGMuiscOn = isTrue;
    // A paused track carries on from its place, and one already playing is left alone, so
    // switching on twice does not restart it.
    if (engine::AudioSource* music = backGroundMusic_.Get()) {
        if (!isTrue)
            music->Pause();
        else if (music->IsPaused())
            music->UnPause();
        else if (!music->IsPlaying())
            music->Play();
    }
    StoreSwitch(MUSIC_KEY, isTrue);
}

void MyUserSettings::SetAutoPlayVal(bool isTrue) {
    isAutoPlayOn = isTrue;
    StoreSwitch(AUTO_PLAY_KEY, isTrue);
}

void MyUserSettings::SetLeftHandedVal(bool isTrue) {
    isLeftHanded = isTrue;
    StoreSwitch(LEFT_HANDED_KEY, isTrue);
}

bool MyUserSettings::IsLeftHanded() {
    if (const MyUserSettings* s = Instance()) return s->isLeftHanded;
    return StoredSwitch(LEFT_HANDED_KEY, 0);
}

bool MyUserSettings::IsBGMusicOn() {
    if (const MyUserSettings* s = Instance()) return s->isBGMuiscOn;
    return StoredSwitch(MUSIC_KEY);
}
