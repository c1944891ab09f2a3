/*
 * Checks that an answer first silences the effects pool and the voice, then plays either an effect
 * or a spoken prompt, chosen by one random draw. The fixture builds a pool with two players and a
 * voice with one, and Busy fills all three so the stops show in the trace. The tests seed the
 * random source to know the choice beforehand, and later destroy both objects to show that the
 * calls still run.
 */
#include "audio/common_audios.h"

#include "audio/audio_fixture.h"
#include "audio/other_audio_sources.h"
#include "audio/talker.h"

namespace {

using audiotest::MakeClip;

class CommonAudiosTest : public audiotest::AudioTest {
protected:
    CommonAudiosTest() {
        Settings();
        pool = Inactive<OtherAudioSources>("OtherAudioSources", 2);
        pool->correctAnswer = MakeClip("ding", 0.3f);
        pool->wrongAnswer = {MakeClip("buzz", 0.3f)};
        pool->win = MakeClip("jingle", 2);
        pool->magical = MakeClip("magic", 2);
        pool->gameObject()->SetActive(true);
        voice = Inactive<Talker>("Talker", 1);
        voice->onCorrectAnswer = {MakeClip("great", 1)};
        voice->onWrongAnswer = {MakeClip("try again", 1)};
        voice->alphabets = {MakeClip("A", 2)};
        voice->gameObject()->SetActive(true);
    }

    // Something on every channel, so silencing can be seen.
    void Busy() {
        // Two effects and a letter occupy three players. Clearing the trace drops their play
        // lines, so what an answer adds can be counted from zero.
        pool->PlayWinSound();
        pool->PlayMagicalSound();
        voice->PlayAlphabet(u'A');
        trace.lines.clear();
    }

    OtherAudioSources* pool = nullptr;
    Talker* voice = nullptr;
};

// One row per kind of answer: the call, and the line expected for either outcome of the draw.
struct Answer {
    const char* name;
    void (*play)();
    const char* effect;
    const char* prompt;
};

TEST_F(CommonAudiosTest, EverythingFallsSilentThenExactlyOneKindPlaysAsTheDrawSays) {
    const Answer answers[] = {{"correct", &CommonAudios::PlayCorrectAudio, "sfx:ding:play", "voice:great:play"},
                              {"incorrect", &CommonAudios::PlayIncorrectAudio, "sfx:buzz:play",
                               "voice:try again:play"}};
    for (const Answer& answer : answers) {
        int effects = 0;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Busy();
            // The first seeding predicts the draw and the second rewinds it for the call under
            // test. This holds as long as the choice is the first value the call draws: 0.7 means
            // the effect, 0.3 the prompt.
            engine::Random::Seed(seed);
            const bool effect = engine::Random::Value() > 0.5f;
            engine::Random::Seed(seed);
            answer.play();
            const std::vector<std::string> lines = AudioWhat();
            // Three stops plus one play.
            ASSERT_EQ(lines.size(), 4u) << answer.name << " seed " << seed;
            // The three stops come first, whatever their order among themselves.
            for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].ends_with(":stop")) << lines[i];
            EXPECT_EQ(lines[3], effect ? answer.effect : answer.prompt) << answer.name << " seed " << seed;
            effects += effect ? 1 : 0;
            // Engine time stands still in this loop, so the clip just started would never end by
            // itself and would disturb the next round's count.
            pool->Stop();
            voice->Stop();
        }
        // With 40 even draws about 20 effects are expected; the wide bounds show that both
        // outcomes occur.
        EXPECT_GT(effects, 5) << answer.name;
        EXPECT_LT(effects, 35) << answer.name;
    }
}

TEST_F(CommonAudiosTest, WithoutAVoiceOrAPoolTheAnswerStillDoesNotFail) {
    engine::Destroy(voice->gameObject());
    e.Step(audiotest::DT);
    // Several seeds vary the draw, so the missing voice is asked for as well as the pool.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Seed(seed);
        CommonAudios::PlayCorrectAudio();
        CommonAudios::PlayIncorrectAudio();
    }
    engine::Destroy(pool->gameObject());
    e.Step(audiotest::DT);
    CommonAudios::PlayCorrectAudio();
    EXPECT_TRUE(trace.errors.empty());
}

}  // namespace
