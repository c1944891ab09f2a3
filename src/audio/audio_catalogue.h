#pragma once
// Which clip plays for which moment, as data: the voice's prompt lists, the effect clips and the music track,
// by field name, each a resource path without extension. The packaged index is `audio/catalogue.json`:
//
//   { "Talker": { "delaybetweenClips": 0.2, "onWinPopup": ["audio/voice/praise/well_done", ...],
//                 "alphabets": ["audio/voice/letters/A", ...], "numbers": ["", "audio/voice/numbers/1", ...],
//                 "moreCoolApps": "audio/voice/more_apps", ... },
//     "OtherAudioSources": { "button": "audio/sfx/click", "wrongAnswer": ["...", "..."], ... },
//     "BackGroundMusic": { "backgroundMusic": "audio/music/theme" } }
//
// A field left out, or an empty path, means no clip. A path whose clip is missing is reported (trace error) and
// skipped: dropped from a list that is drawn from at random, kept as an empty place in `alphabets` and
// `numbers`, whose positions are the letters and numbers. A broken index is reported and what could be read is
// kept. Without a packaged index the catalogue of the clips that ship with the app is used.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json.h"

class BackGroundMusic;
class OtherAudioSources;
class Talker;

class AudioCatalogue {
public:
    using Paths = std::vector<std::string>;

    static constexpr const char* INDEX = "audio/catalogue";

    struct TalkerClips {
        float delaybetweenClips = 0;
        Paths onAppOpened, onMainSceneOpened_Solo, onCategoryOpened_Solo, onParentalControlsOpen,
            onUpdateAvailable, onNoInternetConnection, onRateUsShown, onVideoDownload, onExitingApp,
            onCorrectAnswer, onWrongAnswer, onWinPopup, alphabets, numbers;
        std::string moreCoolApps;

        using F = platform::json::Field<TalkerClips, Paths>;
        static constexpr auto jsonFields = std::tuple{
            platform::json::Field{"delaybetweenClips", &TalkerClips::delaybetweenClips},
            F{"onAppOpened", &TalkerClips::onAppOpened},
            F{"onMainSceneOpened_Solo", &TalkerClips::onMainSceneOpened_Solo},
            F{"onCategoryOpened_Solo", &TalkerClips::onCategoryOpened_Solo},
            F{"onParentalControlsOpen", &TalkerClips::onParentalControlsOpen},
            F{"onUpdateAvailable", &TalkerClips::onUpdateAvailable},
            F{"onNoInternetConnection", &TalkerClips::onNoInternetConnection},
            F{"onRateUsShown", &TalkerClips::onRateUsShown},
            F{"onVideoDownload", &TalkerClips::onVideoDownload},
            F{"onExitingApp", &TalkerClips::onExitingApp},
            F{"onCorrectAnswer", &TalkerClips::onCorrectAnswer},
            F{"onWrongAnswer", &TalkerClips::onWrongAnswer},
            F{"onWinPopup", &TalkerClips::onWinPopup},
            F{"alphabets", &TalkerClips::alphabets},
            F{"numbers", &TalkerClips::numbers},
            platform::json::Field{"moreCoolApps", &TalkerClips::moreCoolApps},
        };
    };

    struct EffectClips {
        std::string button, close, plop, swoosh, swoosh2, magical, win, correctAnswer, coin, cheer, reward,
            BalloonPop, pencil;
        Paths wrongAnswer;

        using F = platform::json::Field<EffectClips, std::string>;
        static constexpr auto jsonFields = std::tuple{
            F{"button", &EffectClips::button},
            F{"close", &EffectClips::close},
            F{"plop", &EffectClips::plop},
            F{"swoosh", &EffectClips::swoosh},
            F{"swoosh2", &EffectClips::swoosh2},
            F{"magical", &EffectClips::magical},
            F{"win", &EffectClips::win},
            F{"correctAnswer", &EffectClips::correctAnswer},
            platform::json::Field{"wrongAnswer", &EffectClips::wrongAnswer},
            F{"coin", &EffectClips::coin},
            F{"cheer", &EffectClips::cheer},
            F{"reward", &EffectClips::reward},
            F{"BalloonPop", &EffectClips::BalloonPop},
            F{"pencil", &EffectClips::pencil},
        };
    };

    struct MusicClips {
        std::string backgroundMusic;
        static constexpr auto jsonFields = std::tuple{
            platform::json::Field{"backgroundMusic", &MusicClips::backgroundMusic},
        };
    };

    TalkerClips talker;
    EffectClips effects;
    MusicClips music;

    static constexpr auto jsonFields = std::tuple{
        platform::json::Field{"Talker", &AudioCatalogue::talker},
        platform::json::Field{"OtherAudioSources", &AudioCatalogue::effects},
        platform::json::Field{"BackGroundMusic", &AudioCatalogue::music},
    };

    // Reads an index; problems are reported under `source`, and what could be read is kept.
    static AudioCatalogue Read(std::string_view source, std::string_view text);
    // The packaged index under the content root, or BuiltIn() when the content has none.
    static AudioCatalogue Load();
    // The clips that ship with the app.
    static AudioCatalogue BuiltIn();

    // Loads the clips and fills the component's clip fields (and the voice's pause).
    void ApplyTo(Talker& voice) const;
    void ApplyTo(OtherAudioSources& pool) const;
    void ApplyTo(BackGroundMusic& music) const;
};
