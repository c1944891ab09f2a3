#pragma once
// The user's switches (sounds, music, auto-play, left-handed), held in memory and mirrored to the preference
// store. The first three are on until switched off; left-handed is off until switched on.
// First-wins singleton: the first component created becomes Instance() and lives on a persistent object; a
// later one removes itself at creation. IsBGMusicOn() reads the stored switch when there is no instance yet.
// The music switch acts on the background-music player handed to SetBackGroundMusic: off pauses it at once,
// on resumes it (or starts it when it never played). Going to the background saves the store, so switches set
// just before the system kills the app are kept. Left-handed mirrors the tracing hands and moves what the
// writing hand would cover; the tracing scenes read it through IsLeftHanded().
#include <string_view>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

enum class DifficultyType : int { Easy = 0, Medium = 1, Hard = 2 };

class MyUserSettings final : public engine::Component {
public:
    static constexpr const char* SOUND_KEY = "settings_sound";
    static constexpr const char* MUSIC_KEY = "settings_music";
    static constexpr const char* AUTO_PLAY_KEY = "settings_auto_play";
    static constexpr const char* LEFT_HANDED_KEY = "settings_left_handed";

    bool isSoundsOn = true;
    bool isBGMuiscOn = true;
    bool isAutoPlayOn = true;
    bool isLeftHanded = false;
    DifficultyType difficultyType = DifficultyType::Easy;

    static MyUserSettings* Instance() { return instance_.Get(); }
    // Puts the settings on the app's persistent object, unless they already live somewhere; returns Instance().
    static MyUserSettings* AttachTo(engine::GameObject& persistentObject);

    bool GetSoundsVal() const { return isSoundsOn; }
    bool GetBGMusicVal() const { return isBGMuiscOn; }
    bool GetAutoPlayVal() const { return isAutoPlayOn; }
    bool GetLeftHandedVal() const { return isLeftHanded; }
    DifficultyType GetDifficultyType() const { return difficultyType; }

    void SetSoundsVal(bool isTrue);
    void SetBGMusicVal(bool isTrue);
    void SetAutoPlayVal(bool isTrue);
    void SetLeftHandedVal(bool isTrue);
    void SetDifficultyType(DifficultyType type) { difficultyType = type; }

    // The player that the music switch pauses and resumes (nullptr: none).
    void SetBackGroundMusic(engine::AudioSource* player) { backGroundMusic_ = player; }
    engine::AudioSource* GetBackGroundMusic() const { return backGroundMusic_.Get(); }

    // The music switch of the live settings, else as stored (on when never stored).
    static bool IsBGMusicOn();
    // The left-handed switch of the live settings, else as stored (off when never stored).
    static bool IsLeftHanded();

protected:
    void OnCreate() override;
    void OnPause(bool paused) override;

private:
    static bool StoredSwitch(std::string_view key, int absent = 1);
    static void StoreSwitch(std::string_view key, bool isTrue);

    engine::Ref<engine::AudioSource> backGroundMusic_;

    static inline engine::Ref<MyUserSettings> instance_;
};
