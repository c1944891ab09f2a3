#include "shell/my_user_settings.h"

#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"

void MyUserSettings::OnCreate() {
    if (MyUserSettings* first = instance_.Get(); first && first != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    difficultyType = DifficultyType::Easy;
    isSoundsOn = StoredSwitch(SOUND_KEY);
    isBGMuiscOn = StoredSwitch(MUSIC_KEY);
    isAutoPlayOn = StoredSwitch(AUTO_PLAY_KEY);
}

bool MyUserSettings::StoredSwitch(std::string_view key) {
    return engine::PreferenceStore::Current().GetInt(key, 1) == 1;
}

void MyUserSettings::SetSoundsVal(bool isTrue) {
    isSoundsOn = isTrue;
    engine::PreferenceStore::Current().SetInt(SOUND_KEY, isTrue ? 1 : 0);
}

void MyUserSettings::SetBGMusicVal(bool isTrue) {
    isBGMuiscOn = isTrue;
    engine::PreferenceStore::Current().SetInt(MUSIC_KEY, isTrue ? 1 : 0);
}

void MyUserSettings::SetAutoPlayVal(bool isTrue) {
    isAutoPlayOn = isTrue;
    engine::PreferenceStore::Current().SetInt(AUTO_PLAY_KEY, isTrue ? 1 : 0);
}

bool MyUserSettings::IsBGMusicOn() {
    if (const MyUserSettings* s = Instance()) return s->isBGMuiscOn;
    return StoredSwitch(MUSIC_KEY);
}
