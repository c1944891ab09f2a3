// The audio index: every voice, effect and music field filled with clips that exist, and every clip one a
// child hears clearly: the packaged format, trimmed edges, one loudness per kind, loops that join.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "content_fixture.h"

namespace contenttest {
namespace {

using engine::Resources;

struct Field {
    const char* name;
    size_t atLeast;  // clips; 0 marks a single clip rather than a list
};

const Field TALKER_FIELDS[] = {
    {"onAppOpened", 1}, {"onMainSceneOpened_Solo", 1}, {"onCategoryOpened_Solo", 1},
    {"onParentalControlsOpen", 1}, {"onUpdateAvailable", 1}, {"onNoInternetConnection", 1},
    {"onRateUsShown", 1}, {"onVideoDownload", 1}, {"onExitingApp", 1}, {"onCorrectAnswer", 1},
    {"onWrongAnswer", 1}, {"onWinPopup", 6}, {"alphabets", 26}, {"numbers", 21}, {"moreCoolApps", 0},
};
const Field EFFECT_FIELDS[] = {
    {"button", 0}, {"close", 0}, {"plop", 0}, {"swoosh", 0}, {"swoosh2", 0}, {"magical", 0}, {"win", 0},
    {"correctAnswer", 0}, {"wrongAnswer", 3}, {"coin", 0}, {"cheer", 0}, {"reward", 0}, {"BalloonPop", 0},
    {"pencil", 0},
};

void ExpectFields(const nlohmann::json& index, const Field* begin, const Field* end) {
    for (const Field* f = begin; f != end; ++f) {
        SCOPED_TRACE(f->name);
        ASSERT_TRUE(index.contains(f->name));
        const auto& value = index[f->name];
        if (f->atLeast == 0) {
            EXPECT_TRUE(value.is_string());
        } else {
            ASSERT_TRUE(value.is_array());
            EXPECT_GE(value.size(), f->atLeast);
            for (const auto& v : value) EXPECT_TRUE(v.is_string());
        }
    }
}

std::string AssetName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

class PackagedAudioTest : public ContentFixture {};

TEST_F(PackagedAudioTest, EveryFieldOfTheVoiceIsFilled) {
    const auto talker = Section("Talker");
    ExpectFields(talker, std::begin(TALKER_FIELDS), std::end(TALKER_FIELDS));
    ASSERT_TRUE(talker.contains("delaybetweenClips") && talker["delaybetweenClips"].is_number());
    EXPECT_GE(talker["delaybetweenClips"].get<double>(), 0.0);
    EXPECT_LE(talker["delaybetweenClips"].get<double>(), 1.0);
}

TEST_F(PackagedAudioTest, LetterAndNumberNamesSitAtTheirIndex) {
    const auto talker = Section("Talker");
    ASSERT_EQ(talker["alphabets"].size(), 26u);
    for (size_t i = 0; i < 26; ++i)
        EXPECT_EQ(AssetName(talker["alphabets"][i]), std::string(1, static_cast<char>('A' + i)));
    // The voice plays numbers[n] for the number n, so index 0 holds zero.
    for (size_t n = 0; n < talker["numbers"].size(); ++n) EXPECT_EQ(AssetName(talker["numbers"][n]), std::to_string(n));
}

// A praise clip's asset name is what the popup gets; it must be a plain name with a written caption.
TEST_F(PackagedAudioTest, EveryPraiseHasAPlainNameAndAWrittenCaption) {
    const auto talker = Section("Talker");
    const auto captions = ReadJson(CAPTIONS);
    std::set<std::string> names;
    for (const char* list : {"onWinPopup", "onCorrectAnswer"}) {
        for (const auto& clip : talker[list]) {
            const std::string name = AssetName(clip);
            SCOPED_TRACE(std::string(list) + ": " + name);
            EXPECT_TRUE(names.insert(name).second) << "twice";
            ASSERT_FALSE(name.empty());
            EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) {
                return std::islower(c) || std::isdigit(c) || c == '_';
            }));
            ASSERT_TRUE(captions.contains(name) && captions[name].is_string());
            const auto caption = captions[name].get<std::string>();
            EXPECT_FALSE(caption.empty());
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(caption[0]))) << caption;
            EXPECT_NE(caption, name);
        }
    }
    EXPECT_EQ(captions.value("great_job", std::string()), "Great job!");
}

TEST_F(PackagedAudioTest, EveryEffectAndTheMusicAreFilled) {
    ExpectFields(Section("OtherAudioSources"), std::begin(EFFECT_FIELDS), std::end(EFFECT_FIELDS));
    const auto music = Section("BackGroundMusic");
    ASSERT_TRUE(music.contains("backgroundMusic"));
    EXPECT_TRUE(music["backgroundMusic"].is_string());
}

TEST_F(PackagedAudioTest, EveryClipIsPackagedMonoPcm16At22050AndAudible) {
    const auto clips = AllClips();
    ASSERT_GT(clips.size(), 150u);
    for (const auto& c : clips) {
        SCOPED_TRACE(c.owner + ": " + c.path);
        ASSERT_NE(Resources::LoadClip(c.path), nullptr);
        const WavFile wav = Wav(c.path);
        ASSERT_EQ(wav.error, "");
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 22050);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_GT(wav.Seconds(), 0.1);
        EXPECT_LT(wav.Seconds(), c.kind == Kind::Music ? 60.0 : 6.0);
        EXPECT_GT(wav.PeakDb(), -20.0);
        EXPECT_LT(wav.PeakDb(), -0.9) << "headroom: no clip touches full scale";
    }
}

// Voices all at one RMS (about -16 dBFS), effects all at one a little lower, the loop and the music well under
// the voice: a soft-spoken prompt is as clear as a loud one, and nothing drowns a prompt.
TEST_F(PackagedAudioTest, ClipsOfAKindShareOneLoudnessUnderTheVoice) {
    std::map<Kind, std::pair<double, double>> range;  // lowest, highest RMS
    for (const auto& c : AllClips()) {
        const double rms = Wav(c.path).RmsDb();
        auto [it, fresh] = range.try_emplace(c.kind, rms, rms);
        it->second.first = std::min(it->second.first, rms);
        it->second.second = std::max(it->second.second, rms);
    }
    ASSERT_EQ(range.size(), 4u);
    for (Kind k : {Kind::Voice, Kind::Effect})
        EXPECT_LE(range[k].second - range[k].first, 0.5) << "kind " << static_cast<int>(k) << " spreads from "
                                                         << range[k].first << " to " << range[k].second;
    const double voice = range[Kind::Voice].first;
    EXPECT_NEAR(voice, -16.0, 1.0);
    EXPECT_LT(range[Kind::Effect].second, voice);
    EXPECT_LT(range[Kind::Loop].second, voice - 6.0);
    EXPECT_LT(range[Kind::Music].second, voice - 6.0);
}

TEST_F(PackagedAudioTest, VoicesAndEffectsStartAndEndWithSound) {
    for (const auto& c : AllClips()) {
        if (c.kind != Kind::Voice && c.kind != Kind::Effect) continue;
        SCOPED_TRACE(c.owner + ": " + c.path);
        const WavFile wav = Wav(c.path);
        EXPECT_LT(wav.LeadBelow(-60.0), 0.02);
        EXPECT_LT(wav.TailBelow(-60.0), 0.02);
    }
}

TEST_F(PackagedAudioTest, LoopsJoinWithoutAJump) {
    int loops = 0;
    for (const auto& c : AllClips()) {
        if (c.kind != Kind::Loop && c.kind != Kind::Music) continue;
        SCOPED_TRACE(c.owner + ": " + c.path);
        const WavFile wav = Wav(c.path);
        // Going round from the last sample to the first is no bigger a step than any inside the clip.
        EXPECT_LE(wav.WrapStep(), wav.LargestStep());
        ++loops;
    }
    EXPECT_EQ(loops, 2);
}

}  // namespace
}  // namespace contenttest
