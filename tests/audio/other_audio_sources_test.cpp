/*
 * Exercises the pool of effect players: which player a clip gets, when the pool grows, how looping
 * and stopping work, and what the sounds switch holds back. MakePool builds a pool with short
 * clips of known length, and the tests start effects and advance time to make players busy or
 * idle. Results are read from the players themselves and from the "sfx" lines in the trace. The
 * last tests cover which pool is registered as the instance and how PlaySound reaches it.
 */
#include "audio/other_audio_sources.h"

#include <map>

#include "audio/audio_fixture.h"
#include "audio/play_sound.h"

namespace {

using audiotest::MakeClip;

class OtherAudioSourcesTest : public audiotest::AudioTest {
protected:
    // A pool on an object that carries two players, as the persistent object's does.
    OtherAudioSources* MakePool(int players = 2) {
        // The object stays inactive until the clips are in, and activation comes last. Clips left
        // out here, such as the coin, stay empty, which a later test relies on.
        OtherAudioSources* pool = Inactive<OtherAudioSources>("OtherAudioSources", players);
        pool->button = MakeClip("click", 0.1f);
        pool->plop = MakeClip("pop", 0.3f);
        pool->magical = MakeClip("magic", 0.7f);
        pool->win = MakeClip("jingle", 1.2f);
        pool->swoosh = MakeClip("swoosh", 0.3f);
        pool->pencil = MakeClip("pencil", 0.4f);
        pool->correctAnswer = MakeClip("ding", 0.3f);
        pool->wrongAnswer = {MakeClip("buzz", 0.3f), MakeClip("boing", 0.3f)};
        pool->gameObject()->SetActive(true);
        return pool;
    }
    // Counts the player components on the object itself, apart from the pool's own list, so growth
    // can be checked on both sides.
    static int Players(const OtherAudioSources& pool) {
        return static_cast<int>(pool.gameObject()->GetComponents<engine::AudioSource>().size());
    }
};

TEST_F(OtherAudioSourcesTest, AQuickSecondClickRestartsTheClickOnTheSamePlayer) {
    Settings();
    OtherAudioSources* pool = MakePool();
    pool->PlayButtonClick();
    // Half of the 0.1 s click, so it is still sounding when the second one comes.
    e.RunFor(0.05f);
    pool->PlayButtonClick();
    EXPECT_EQ(Count("sfx:click:play"), 2);
    EXPECT_TRUE(pool->otherAudioSources[0]->IsPlaying());
    EXPECT_FALSE(pool->otherAudioSources[1]->IsPlaying()) << "the second player stays free";
    EXPECT_LT(pool->otherAudioSources[0]->Time(), 0.01f) << "started again from the beginning";
    EXPECT_EQ(Players(*pool), 2);
}

TEST_F(OtherAudioSourcesTest, OverlappingEffectsTakeFreePlayersAndTheThirdAddsOneThatStays) {
    Settings();
    OtherAudioSources* pool = MakePool();
    pool->PlayWinSound();
    pool->PlayMagicalSound();
    EXPECT_EQ(pool->otherAudioSources.size(), 2u);
    // No time has passed, so the jingle and the magic still hold both players and the pop needs a
    // third.
    pool->PlayPlopIn();
    ASSERT_EQ(pool->otherAudioSources.size(), 3u);
    EXPECT_EQ(Players(*pool), 3);
    EXPECT_EQ(pool->otherAudioSources[2]->clip->name, "pop");
    EXPECT_EQ(pool->otherAudioSources[2]->traceSource, "sfx");
    EXPECT_FALSE(pool->otherAudioSources[2]->loop);

    // All quiet again: the pool keeps its size and serves from its first player.
    e.RunFor(2);
    // Two seconds outlast the longest clip, the 1.2 s jingle, so all three players are idle and
    // the search ends at the first.
    pool->PlaySwooshClick();
    EXPECT_EQ(pool->otherAudioSources[0]->clip->name, "swoosh");
    EXPECT_EQ(pool->otherAudioSources.size(), 3u);
    EXPECT_EQ(AudioWhat(), (std::vector<std::string>{"sfx:jingle:play", "sfx:magic:play", "sfx:pop:play",
                                                      "sfx:swoosh:play"}));
}

TEST_F(OtherAudioSourcesTest, TheSameClipIsFoundBeyondAnIdlePlayerOnlyWhenNoneIsIdleBefore) {
    Settings();
    OtherAudioSources* pool = MakePool();
    pool->PlayWinSound();    // player 0
    pool->PlayButtonClick();  // player 1
    e.RunFor(0.2f);           // the click has ended: player 1 idle, player 0 still on the jingle
    // The search reaches player 0 first, and it already holds the jingle, so it is restarted there
    // although player 1 is idle.
    pool->PlayWinSound();
    EXPECT_EQ(pool->otherAudioSources[0]->clip->name, "jingle");
    EXPECT_LT(pool->otherAudioSources[0]->Time(), 0.01f) << "restarted where it plays, not doubled";
    EXPECT_FALSE(pool->otherAudioSources[1]->IsPlaying());
}

TEST_F(OtherAudioSourcesTest, WithTheSoundsSwitchOffNothingPlaysAndThePoolDoesNotGrow) {
    Settings(false);
    OtherAudioSources* pool = MakePool();
    pool->PlayWinSound();
    pool->PlayMagicalSound();
    pool->PlayPlopIn();
    pool->PencilSound();
    pool->PlayAudio(MakeClip("letter", 1), false);
    EXPECT_TRUE(trace.Of("audio").empty());
    // The switch is asked before a player is looked for; otherwise the third effect would have
    // added one.
    EXPECT_EQ(pool->otherAudioSources.size(), 2u);
    EXPECT_EQ(Players(*pool), 2);
}

TEST_F(OtherAudioSourcesTest, WithNoSettingsObjectTheStoredSoundsSwitchDecides) {
    OtherAudioSources* pool = MakePool();
    // Without a settings object the stored value is read at each call, so the change takes effect
    // on the next click. Once the key is deleted the click is heard, so a missing value counts as
    // on.
    engine::PreferenceStore::Current().SetInt(MyUserSettings::SOUND_KEY, 0);
    pool->PlayButtonClick();
    EXPECT_TRUE(trace.Of("audio").empty());
    engine::PreferenceStore::Current().DeleteKey(MyUserSettings::SOUND_KEY);
    pool->PlayButtonClick();
    EXPECT_EQ(Count("sfx:click:play"), 1);
}

TEST_F(OtherAudioSourcesTest, ThePencilLoopsUntilStopAndItsPlayerThenServesOthersUnlooped) {
    Settings();
    OtherAudioSources* pool = MakePool();
    pool->PencilSound();
    // More than seven lengths of the 0.4 s clip, so only a loop can still be sounding.
    e.RunFor(3);
    EXPECT_TRUE(pool->otherAudioSources[0]->IsPlaying()) << "0.4 s clip, still going after 3 s";
    EXPECT_TRUE(pool->otherAudioSources[0]->loop);
    pool->Stop();
    EXPECT_FALSE(pool->otherAudioSources[0]->IsPlaying());
    // The click takes over the player the pencil used. If the loop flag were left set, the 0.1 s
    // click would still be sounding after the 0.5 s below.
    pool->PlayButtonClick();
    EXPECT_EQ(pool->otherAudioSources[0]->clip->name, "click");
    EXPECT_FALSE(pool->otherAudioSources[0]->loop);
    e.RunFor(0.5f);
    EXPECT_FALSE(pool->otherAudioSources[0]->IsPlaying());
    EXPECT_EQ(Count("sfx:pencil:stop"), 1);
}

TEST_F(OtherAudioSourcesTest, StopSilencesEveryPlayerOfThePool) {
    Settings();
    OtherAudioSources* pool = MakePool();
    pool->PlayWinSound();
    pool->PlayMagicalSound();
    pool->PlayPlopIn();
    pool->Stop();
    // The loop covers the player added for the pop as well as the two the pool began with.
    for (auto& player : pool->otherAudioSources) EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Count("sfx:jingle:stop") + Count("sfx:magic:stop") + Count("sfx:pop:stop"), 3);
}

TEST_F(OtherAudioSourcesTest, MissingClipsPlayNothingAndAWrongAnswerIsDrawnFromItsList) {
    Settings();
    OtherAudioSources* pool = MakePool();
    // MakePool sets no coin or balloon clip, so these calls, like the null clip below, find
    // nothing to play.
    pool->PlayCoin();
    pool->PlayBalloonPop();
    pool->PlayAudio(nullptr, true);
    EXPECT_TRUE(trace.Of("audio").empty());

    std::map<std::string, int> drawn;
    for (int i = 0; i < 200; ++i) {
        // Stopping first frees player 0, so each draw lands there and its clip tells which one was
        // drawn.
        pool->Stop();
        pool->PlayWrongAnswerSound();
        ++drawn[pool->otherAudioSources[0]->clip->name];
    }
    EXPECT_EQ(drawn.size(), 2u);
    // About 100 of the 200 draws are expected for each clip, so 50 leaves a wide margin for
    // chance.
    EXPECT_GT(drawn["buzz"], 50);
    EXPECT_GT(drawn["boing"], 50);

    pool->wrongAnswer.clear();
    trace.lines.clear();
    // An empty list is passed over without a draw being played.
    pool->PlayWrongAnswerSound();
    EXPECT_TRUE(trace.Of("audio").empty());
}

TEST_F(OtherAudioSourcesTest, TheFirstPoolStaysRegisteredAndTheNextSceneRegistersItsOwn) {
    Settings();
    OtherAudioSources* first = MakePool();
    engine::GameObject* later = e.CreateObject("later");
    later->AddComponent<OtherAudioSources>();
    // By the end of this step the second pool has removed itself; its object stays, since it may
    // carry other components.
    e.Step(audiotest::DT);
    EXPECT_EQ(OtherAudioSources::Instance(), first);
    EXPECT_EQ(later->GetComponent<OtherAudioSources>(), nullptr);
    EXPECT_NE(e.Find("later"), nullptr) << "only the component goes";

    // The registered pool goes with its scene; the next one created takes its place.
    e.Scenes().RegisterScene("Next", [] { engine::GameObject::Create("next")->AddComponent<OtherAudioSources>(); });
    e.Scenes().LoadScene("Next");
    e.Step(audiotest::DT);
    // The old pool has to give up its place when its scene goes, or the new one would discard
    // itself as a duplicate.
    ASSERT_NE(OtherAudioSources::Instance(), nullptr);
    EXPECT_EQ(OtherAudioSources::Instance()->gameObject()->name, "next");
}

TEST_F(OtherAudioSourcesTest, PlaySoundForwardsToThePoolAndIsSilentWithoutOne) {
    Settings();
    PlaySound* sound = e.CreateObject("button")->AddComponent<PlaySound>();
    sound->PlayClickSound();  // no pool yet
    EXPECT_TRUE(trace.Of("audio").empty());
    OtherAudioSources* pool = MakePool();
    // Set after activation and still heard, because the clip is read when the sound is asked for.
    pool->swoosh2 = MakeClip("swoosh2", 0.3f);
    sound->PlayClickSound();
    sound->PlaySwooshSound();
    sound->PlaySwoosh2Sound();
    EXPECT_EQ(AudioWhat(), (std::vector<std::string>{"sfx:click:play", "sfx:swoosh:play", "sfx:swoosh2:play"}));
}

}  // namespace
