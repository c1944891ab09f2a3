/*
 * Turns a JSON index of resource paths into loaded clips and writes them into the three audio
 * components. Load chooses between the packaged text and the built-in one, and both pass through
 * Read, which yields a catalogue holding paths only. Clips are loaded when an ApplyTo overload
 * runs, so a catalogue can be read without touching a component. The overloads walk tables that
 * pair a path field with a clip field, and a field without a row or a line of its own there never
 * reaches its component.
 */
#include "audio/audio_catalogue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "audio/back_ground_music.h"
#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "platform/engine/resources.h"

namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;
using Clips = std::vector<Clip>;

// The clips packaged today; the content's own index takes over once it ships one.
constexpr const char* BUILT_IN = R"({
  "Talker": {
    "delaybetweenClips": 0.2,
    "onAppOpened": ["audio/voice/welcome"],
    "onMainSceneOpened_Solo": ["audio/voice/welcome"],
    "onCorrectAnswer": ["audio/voice/praise/great_job", "audio/voice/praise/well_done", "audio/voice/praise/awesome"],
    "onWinPopup": ["audio/voice/praise/great_job", "audio/voice/praise/well_done", "audio/voice/praise/awesome",
                   "audio/voice/praise/excellent", "audio/voice/praise/you_did_it"],
    "alphabets": ["audio/voice/letters/A", "audio/voice/letters/B", "audio/voice/letters/C", "audio/voice/letters/D",
                  "audio/voice/letters/E", "audio/voice/letters/F", "audio/voice/letters/G", "audio/voice/letters/H",
                  "audio/voice/letters/I", "audio/voice/letters/J", "audio/voice/letters/K", "audio/voice/letters/L",
                  "audio/voice/letters/M", "audio/voice/letters/N", "audio/voice/letters/O", "audio/voice/letters/P",
                  "audio/voice/letters/Q", "audio/voice/letters/R", "audio/voice/letters/S", "audio/voice/letters/T",
                  "audio/voice/letters/U", "audio/voice/letters/V", "audio/voice/letters/W", "audio/voice/letters/X",
                  "audio/voice/letters/Y", "audio/voice/letters/Z"],
    "numbers": ["", "audio/voice/numbers/1", "audio/voice/numbers/2", "audio/voice/numbers/3", "audio/voice/numbers/4",
                "audio/voice/numbers/5", "audio/voice/numbers/6", "audio/voice/numbers/7", "audio/voice/numbers/8",
                "audio/voice/numbers/9", "audio/voice/numbers/10", "audio/voice/numbers/11", "audio/voice/numbers/12",
                "audio/voice/numbers/13", "audio/voice/numbers/14", "audio/voice/numbers/15", "audio/voice/numbers/16",
                "audio/voice/numbers/17", "audio/voice/numbers/18", "audio/voice/numbers/19", "audio/voice/numbers/20"]
  },
  "OtherAudioSources": {
    "button": "audio/sfx/click", "close": "audio/sfx/click", "plop": "audio/sfx/pop", "magical": "audio/sfx/confetti",
    "win": "audio/sfx/shape_complete", "correctAnswer": "audio/sfx/stroke_complete"
  },
  "BackGroundMusic": { "backgroundMusic": "audio/music/theme" }
})";

Clip LoadOne(const std::string& path) {
    // An empty path means "no clip" on purpose, so it returns before the loader could report it as
    // missing.
    if (path.empty()) return nullptr;
    return engine::Resources::LoadClip(path);  // reports a missing clip itself
}

// A list drawn from at random: a missing clip is left out, so every draw can be heard.
Clips LoadList(const AudioCatalogue::Paths& paths) {
    // The result can be shorter than `paths`, even empty: three paths with the second one missing
    // give two clips, so positions carry no meaning here.
    Clips out;
    for (const std::string& path : paths)
        if (Clip clip = LoadOne(path)) out.push_back(std::move(clip));
    return out;
}

// A list indexed by letter or number: a missing clip keeps its place, empty.
Clips LoadIndexed(const AudioCatalogue::Paths& paths) {
    Clips out;
    out.reserve(paths.size());
    // Null results are pushed too, so out[i] belongs to paths[i]. The built-in "numbers" list
    // opens with an empty path for this reason: index 0 is null and the clip for 7 sits at index
    // 7.
    for (const std::string& path : paths) out.push_back(LoadOne(path));
    return out;
}

}  // namespace

AudioCatalogue AudioCatalogue::Read(std::string_view source, std::string_view text) {
    AudioCatalogue catalogue;
    // A field the text leaves out keeps its initial value: a pause of 0, an empty list or an empty
    // path. The caller gets no sign of failure, only a catalogue with less in it.
    platform::json::ReadAndReport(source, text, catalogue);
    return catalogue;
}

// The built-in text takes the same route as a packaged index, so its keys must match the
// jsonFields names in the header.
AudioCatalogue AudioCatalogue::BuiltIn() { return Read("built-in audio catalogue", BUILT_IN); }

AudioCatalogue AudioCatalogue::Load() {
    // Asked before loading, so content without an index is not reported as broken.
    const std::filesystem::path file = std::filesystem::path(engine::Resources::ContentRoot()) / INDEX;
    // With an error code, exists() returns false on a file system error instead of throwing, and
    // the built-in catalogue is used.
    std::error_code error;
    if (!std::filesystem::exists(file.string() + ".json", error)) return BuiltIn();
    std::optional<std::string> text = engine::Resources::LoadText(INDEX);
    // The index can exist and still fail to load as text, which also leads to the built-in
    // catalogue.
    if (!text) return BuiltIn();
    // From here on nothing falls back to the built-in clips, and the two are not merged: a
    // packaged index that names only the music leaves the voice without prompts.
    return Read(std::string(INDEX) + ".json", *text);
}

void AudioCatalogue::ApplyTo(Talker& voice) const {
    // Prompt lists in this table lose their missing clips. `alphabets` and `numbers` must stay out
    // of it, since a dropped clip would shift every later letter or number by one place.
    static constexpr std::pair<Paths TalkerClips::*, Clips Talker::*> RANDOM_LISTS[] = {
        {&TalkerClips::onAppOpened, &Talker::onAppOpened},
        {&TalkerClips::onMainSceneOpened_Solo, &Talker::onMainSceneOpened_Solo},
        {&TalkerClips::onCategoryOpened_Solo, &Talker::onCategoryOpened_Solo},
        {&TalkerClips::onParentalControlsOpen, &Talker::onParentalControlsOpen},
        {&TalkerClips::onUpdateAvailable, &Talker::onUpdateAvailable},
        {&TalkerClips::onNoInternetConnection, &Talker::onNoInternetConnection},
        {&TalkerClips::onRateUsShown, &Talker::onRateUsShown},
        {&TalkerClips::onVideoDownload, &Talker::onVideoDownload},
        {&TalkerClips::onExitingApp, &Talker::onExitingApp},
        {&TalkerClips::onCorrectAnswer, &Talker::onCorrectAnswer},
        {&TalkerClips::onWrongAnswer, &Talker::onWrongAnswer},
        {&TalkerClips::onWinPopup, &Talker::onWinPopup},
    };
    // Each target is replaced whole, so a list absent from the index empties whatever the
    // component held.
    for (const auto& [from, to] : RANDOM_LISTS) voice.*to = LoadList(talker.*from);
    voice.alphabets = LoadIndexed(talker.alphabets);
    voice.numbers = LoadIndexed(talker.numbers);
    voice.moreCoolApps = LoadOne(talker.moreCoolApps);
    voice.delaybetweenClips = talker.delaybetweenClips;
}

void AudioCatalogue::ApplyTo(OtherAudioSources& pool) const {
    static constexpr std::pair<std::string EffectClips::*, Clip OtherAudioSources::*> CLIPS[] = {
        {&EffectClips::button, &OtherAudioSources::button},
        {&EffectClips::close, &OtherAudioSources::close},
        {&EffectClips::plop, &OtherAudioSources::plop},
        {&EffectClips::swoosh, &OtherAudioSources::swoosh},
        {&EffectClips::swoosh2, &OtherAudioSources::swoosh2},
        {&EffectClips::magical, &OtherAudioSources::magical},
        {&EffectClips::win, &OtherAudioSources::win},
        {&EffectClips::correctAnswer, &OtherAudioSources::correctAnswer},
        {&EffectClips::coin, &OtherAudioSources::coin},
        {&EffectClips::cheer, &OtherAudioSources::cheer},
        {&EffectClips::reward, &OtherAudioSources::reward},
        {&EffectClips::BalloonPop, &OtherAudioSources::BalloonPop},
        {&EffectClips::pencil, &OtherAudioSources::pencil},
    };
    // An effect with no path is set to null, which also clears a clip the pool had before.
    for (const auto& [from, to] : CLIPS) pool.*to = LoadOne(effects.*from);
    pool.wrongAnswer = LoadList(effects.wrongAnswer);
}

// Sets the component's field only. BackGroundMusic hands it to its player in OnStart, so a track
// applied after that does not reach the player.
void AudioCatalogue::ApplyTo(BackGroundMusic& player) const { player.backgroundMusic = LoadOne(music.backgroundMusic); }
