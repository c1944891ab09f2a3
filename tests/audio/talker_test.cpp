/*
 * Exercises the voice, which speaks prompts on a single player: letters, numbers, random praise,
 * sequences of clips and word-play. MakeTalker fills a voice with clips of known length, and the
 * tests start prompts, let time run and read the "voice" lines or the player's current clip.
 * Because there is one player, a new prompt replaces the one before, along with the rest of its
 * sequence. Other tests cover the sounds switch, bad or missing input and how long the voice
 * lives.
 */
#include "audio/talker.h"

#include <functional>
#include <map>
#include <set>

#include "audio/audio_fixture.h"

namespace {

using audiotest::AudioLine;
using audiotest::Clip;
using audiotest::MakeClip;

class TalkerTest : public audiotest::AudioTest {
protected:
    Talker* MakeTalker() {
        Talker* voice = Inactive<Talker>("Talker", 1);
        // The pause after each clip of a sequence; the timing tests below count on this value.
        voice->delaybetweenClips = 0.25f;
        // The order matters, because a letter's clip is found by its distance from A. The numbers
        // below work the same way, with the clip for n at index n.
        for (char c = 'A'; c <= 'Z'; ++c) voice->alphabets.push_back(MakeClip(std::string(1, c), 0.5f));
        for (int n = 0; n <= 3; ++n) voice->numbers.push_back(MakeClip("n" + std::to_string(n), 0.5f));
        voice->onWinPopup = {MakeClip("Great job", 1.0f), MakeClip("Well done", 1.0f), MakeClip("Awesome", 1.0f)};
        voice->onCorrectAnswer = {MakeClip("yes", 1.0f)};
        voice->onMainSceneOpened_Solo = {MakeClip("hello", 1.0f)};
        voice->moreCoolApps = MakeClip("more apps", 1.0f);
        voice->gameObject()->SetActive(true);
        return voice;
    }
    // Gives the clip set on the registered voice's player, sounding or not, so tests add IsPlaying
    // where that matters. Needs a registered voice.
    Clip Playing() const { return Talker::Instance()->audioSource->clip; }
};

TEST_F(TalkerTest, TheFirstVoiceStaysAndALaterOneTakesItsObjectWith) {
    Talker* first = MakeTalker();
    engine::GameObject* later = e.CreateObject("later");
    later->AddComponent<Talker>();
    e.Step(audiotest::DT);
    EXPECT_EQ(Talker::Instance(), first);
    // The whole object goes, unlike a second effects pool, which removes just its component.
    EXPECT_EQ(e.Find("later"), nullptr);
    EXPECT_EQ(first->audioSource->traceSource, "voice");
}

TEST_F(TalkerTest, CapitalAndSmallLettersShareOneClipAndOtherCharactersDoNothing) {
    Talker* voice = MakeTalker();
    voice->PlayAlphabet(u'b');
    EXPECT_EQ(Playing()->name, "B");
    e.RunFor(2);
    voice->PlayAlphabet(u'B');
    EXPECT_EQ(Playing()->name, "B");
    voice->PlayAlphabet(u'z');
    EXPECT_EQ(Playing()->name, "Z");
    EXPECT_EQ(Talker::AlphabetIndex(u'a'), 0);
    // Z is 25 places after A, the last valid index.
    EXPECT_EQ(Talker::AlphabetIndex(u'Z'), 25);

    // Nothing happens for these, and the letter already speaking is not cut.
    for (char16_t c : {u'[', u'5', u'@', u'`', u'{', u'\u00e9', u' '}) {
        // The signs @ and [ stand directly before A and after Z, and ` and { directly before a and
        // after z, so both ends of both ranges are checked.
        EXPECT_EQ(Talker::AlphabetIndex(c), -1) << static_cast<int>(c);
        trace.lines.clear();
        voice->PlayAlphabet(c);
        EXPECT_TRUE(trace.Of("audio").empty()) << static_cast<int>(c);
        // No time passes in this loop, so the 0.5 s letter is still sounding unless a call cut it.
        EXPECT_TRUE(voice->audioSource->IsPlaying());
        EXPECT_EQ(Playing()->name, "Z");
    }
}

TEST_F(TalkerTest, ALetterTheCatalogueLacksIsSilentButCutsThePrompt) {
    Talker* voice = MakeTalker();
    // Leaves A to C. The letter q is valid and has index 16, so the running prompt is ended before
    // its clip turns out to be missing. A character that is no letter leaves the voice alone.
    voice->alphabets.resize(3);
    voice->PlayAlphabet(u'a');
    voice->PlayAlphabet(u'q');
    EXPECT_FALSE(voice->audioSource->IsPlaying());
    EXPECT_TRUE(trace.errors.empty());
}

TEST_F(TalkerTest, NumbersPlayByIndexAndOneOutsideIsReportedAndLeavesTheVoiceAlone) {
    Talker* voice = MakeTalker();
    voice->PlayNumber(2);
    EXPECT_EQ(Playing()->name, "n2");
    // The four clips make 0 to 3 valid, so -1 and 4 lie just outside. Each bad number adds one
    // error, three in all.
    for (int n : {-1, 4, 1000}) {
        voice->PlayNumber(n);
        EXPECT_EQ(Playing()->name, "n2");
        EXPECT_TRUE(voice->audioSource->IsPlaying());
    }
    EXPECT_EQ(trace.errors.size(), 3u);
}

TEST_F(TalkerTest, ASequenceSkipsAnEmptyPlaceAndPausesAfterEachClip) {
    Talker* voice = MakeTalker();
    e.RunFor(1);
    // The empty place takes no time here: "two" starts 0.75 s after "one", not later.
    // AudioManager, by contrast, spends a silent step on it.
    voice->PlayAudio(Talker::Clips{MakeClip("one", 0.5f), nullptr, MakeClip("two", 0.4f)});
    e.RunFor(2);
    const std::vector<AudioLine> lines = Audio();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].what, "voice:one:play");
    EXPECT_EQ(lines[1].what, "voice:two:play");
    EXPECT_NEAR(lines[1].t - lines[0].t, 0.5 + 0.25, 1.5 * audiotest::DT) << "one's length plus the pause";
}

TEST_F(TalkerTest, TheSecondOfTwoPromptsIsHeardAndNothingOfTheFirstFollows) {
    Talker* voice = MakeTalker();
    voice->PlayAudio(Talker::Clips{MakeClip("first a", 0.5f), MakeClip("first b", 0.5f)});
    voice->PlayOnMainSceneOpened();
    EXPECT_EQ(Playing()->name, "hello");
    // Well past 0.75 s, when "first b" would have come had the first sequence lived on.
    e.RunFor(5);
    EXPECT_EQ(AudioWhat(), (std::vector<std::string>{"voice:first a:play", "voice:hello:play"}));
}

// Every kind of prompt (single clip, sequence, word-play) obeys the switch.
const std::vector<std::pair<const char*, std::function<void(Talker&)>>>& Prompts() {
    // Built once and kept for the whole run, since callers hold a reference to it. The names label
    // a failure with the prompt that caused it.
    static const std::vector<std::pair<const char*, std::function<void(Talker&)>>> prompts = {
        {"PlayOnMainSceneOpened", [](Talker& t) { t.PlayOnMainSceneOpened(); }},
        {"PlayOnCorrectAnswer", [](Talker& t) { t.PlayOnCorrectAnswer(); }},
        {"PlayWin", [](Talker& t) { t.PlayWin(); }},
        {"PlayAndGetWinPopAudioClip", [](Talker& t) { t.PlayAndGetWinPopAudioClip(); }},
        {"PlayMoreAppsAudio", [](Talker& t) { t.PlayMoreAppsAudio(); }},
        {"PlayAlphabet", [](Talker& t) { t.PlayAlphabet(u'c'); }},
        {"PlayNumber", [](Talker& t) { t.PlayNumber(1); }},
        {"PlayAudio(clip)", [](Talker& t) { t.PlayAudio(MakeClip("x", 1)); }},
        {"PlayAudio(clips)", [](Talker& t) { t.PlayAudio(Talker::Clips{MakeClip("x", 1), MakeClip("y", 1)}); }},
        {"PlayWordplayObjectName", [](Talker& t) { t.PlayWordplayObjectName({MakeClip("x", 1)}); }},
    };
    return prompts;
}

TEST_F(TalkerTest, WithTheSoundsSwitchOffNoPromptPlaysNorStopsTheClipAlreadyPlaying) {
    MyUserSettings* settings = Settings(true);
    Talker* voice = MakeTalker();
    // Started while sounds are on, so there is a clip the prompts below could wrongly cut.
    voice->PlayAlphabet(u'a');
    settings->SetSoundsVal(false);
    for (const auto& [name, prompt] : Prompts()) {
        trace.lines.clear();
        // A prompt has to ask the switch before it touches the player, or the running letter would
        // be lost even though nothing new is played.
        prompt(*voice);
        EXPECT_TRUE(trace.Of("audio").empty()) << name;
        EXPECT_TRUE(voice->audioSource->IsPlaying()) << name;
        EXPECT_EQ(Playing()->name, "A") << name;
    }
}

TEST_F(TalkerTest, WithNoSettingsObjectPromptsPlayEvenWhenTheStoredSwitchIsOff) {
    // The voice asks a settings object and does not fall back on the stored value, unlike the
    // effects pool.
    engine::PreferenceStore::Current().SetInt(MyUserSettings::SOUND_KEY, 0);
    Talker* voice = MakeTalker();
    ASSERT_EQ(MyUserSettings::Instance(), nullptr);
    for (const auto& [name, prompt] : Prompts()) {
        // Each prompt starts from an idle player, so a line in the trace comes from that prompt.
        voice->Stop();
        trace.lines.clear();
        prompt(*voice);
        EXPECT_FALSE(trace.Of("audio").empty()) << name;
    }
}

TEST_F(TalkerTest, WordPlaySteps08SecondsApartEachCuttingTheLastAndLeavesNoClip) {
    Talker* voice = MakeTalker();
    // The steps are fixed, whatever the clip's length. "cat" is cut at 0.8 s, the empty place is
    // skipped without a step, and "dog" ends by itself at 0.9 s but "hat" still waits until 1.6 s.
    voice->PlayWordplayObjectName({MakeClip("cat", 2.0f), nullptr, MakeClip("dog", 0.1f), MakeClip("hat", 3.0f)});
    e.RunFor(4);
    const std::vector<AudioLine> lines = Audio();
    std::vector<std::string> plays;
    std::vector<double> times;
    for (const AudioLine& l : lines)
        if (l.what.ends_with(":play")) {
            plays.push_back(l.what);
            times.push_back(l.t);
        }
    ASSERT_EQ(plays, (std::vector<std::string>{"voice:cat:play", "voice:dog:play", "voice:hat:play"}));
    EXPECT_NEAR(times[1] - times[0], 0.8, 1.5 * audiotest::DT);
    EXPECT_NEAR(times[2] - times[1], 0.8, 1.5 * audiotest::DT);
    EXPECT_EQ(Count("voice:cat:stop"), 1) << "cut by dog, well before its 2 s end";
    // Left to itself "hat" would sound until 4.6 s, so an empty player after 4 s shows that the
    // last step ended it and cleared the clip.
    EXPECT_EQ(voice->audioSource->clip, nullptr);
}

TEST_F(TalkerTest, APromptEndsARunningWordPlay) {
    Talker* voice = MakeTalker();
    voice->PlayWordplayObjectName({MakeClip("cat", 0.5f), MakeClip("dog", 0.5f)});
    // Comes before the first 0.8 s step is over, so "dog" is still pending and must never be
    // heard.
    voice->PlayAlphabet(u'a');
    e.RunFor(2);
    EXPECT_EQ(Count("voice:dog:play"), 0);
}

TEST_F(TalkerTest, TheWinPopClipReturnedIsTheOnePlayedAndAnEmptyListGivesNone) {
    Talker* voice = MakeTalker();
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        trace.lines.clear();
        Clip clip = voice->PlayAndGetWinPopAudioClip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(Playing(), clip);
        // The last line is the one compared, as lines about the clip being replaced may come
        // before it.
        EXPECT_EQ(AudioWhat().back(), "voice:" + clip->name + ":play");
        seen.insert(clip->name);
    }
    // With 60 draws from three clips, missing one is practically impossible, and the fixed seed
    // makes the run repeatable.
    EXPECT_EQ(seen.size(), 3u) << "every praise comes up";

    voice->onWinPopup.clear();
    // Ends the last praise and empties the trace, so the silence checked below belongs to the
    // calls that follow.
    voice->Stop();
    trace.lines.clear();
    EXPECT_EQ(voice->PlayAndGetWinPopAudioClip(), nullptr);
    voice->PlayWin();
    voice->PlayOnExitingApp();  // never filled
    e.RunFor(1);
    EXPECT_TRUE(trace.Of("audio").empty());
}

TEST_F(TalkerTest, RandomClipsAreUniformAndNoneForAnEmptyList) {
    EXPECT_EQ(Talker::GetRandomAudioClip({}), nullptr);
    const Talker::Clips clips = {MakeClip("a", 1), MakeClip("b", 1), MakeClip("c", 1), MakeClip("d", 1)};
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[Talker::GetRandomAudioClip(clips)->name];
    ASSERT_EQ(counts.size(), 4u);
    // Each of the four clips is expected 1000 times in 4000 draws. The standard deviation is about
    // 27, so 150 allows more than five of them.
    for (const auto& [name, n] : counts) EXPECT_NEAR(n, 1000, 150) << name;
}

TEST_F(TalkerTest, StopEndsThePromptAndClearsThePlayer) {
    Talker* voice = MakeTalker();
    voice->PlayAudio(Talker::Clips{MakeClip("one", 0.5f), MakeClip("two", 0.5f)});
    // Ends the sequence as well as the clip; otherwise "two" would follow at 0.75 s, within the 2
    // s run below.
    voice->Stop();
    EXPECT_FALSE(voice->audioSource->IsPlaying());
    EXPECT_EQ(voice->audioSource->clip, nullptr);
    e.RunFor(2);
    EXPECT_EQ(AudioWhat(), (std::vector<std::string>{"voice:one:play", "voice:one:stop"}));
}

TEST_F(TalkerTest, TheVoiceOutlivesASceneLoad) {
    MakeTalker();
    e.Scenes().RegisterScene("Next", [] {});
    e.Scenes().LoadScene("Next");
    e.Step(audiotest::DT);
    // The test looks the voice up again after the load and does not hold on to the earlier
    // pointer.
    ASSERT_NE(Talker::Instance(), nullptr);
    Talker::Instance()->PlayAlphabet(u'd');
    EXPECT_EQ(Playing()->name, "D");
}

TEST_F(TalkerTest, SoundsSwitchedOffPartWayEndTheSequenceAndTheWordPlay) {
    MyUserSettings* settings = Settings(true);
    Talker* voice = MakeTalker();
    voice->PlayAudio(Talker::Clips{MakeClip("one", 0.5f), MakeClip("two", 0.5f)});
    // "one" is still sounding and "two" is not due until 0.75 s, so the switch goes off between
    // them and stays off past that time.
    e.RunFor(0.2f);
    settings->SetSoundsVal(false);
    e.RunFor(2);
    // Sounds are on again, yet "two" must not return: the sequence was ended, not held. The
    // word-play also needs the switch on to begin.
    settings->SetSoundsVal(true);
    voice->PlayWordplayObjectName({MakeClip("cat", 0.5f), MakeClip("dog", 0.5f)});
    e.RunFor(0.2f);
    settings->SetSoundsVal(false);
    e.RunFor(2);
    EXPECT_EQ(Count("voice:two:play"), 0);
    EXPECT_EQ(Count("voice:dog:play"), 0);
    // Each run's first clip was heard, which shows that the missing second ones were held back by
    // the switch.
    EXPECT_EQ(Count("voice:one:play") + Count("voice:cat:play"), 2);
    EXPECT_EQ(voice->audioSource->clip, nullptr) << "the word-play still leaves no clip";
}

}  // namespace
