/*
 * Follows one looping track through scene loads and flips of the music switch. Start loads a
 * scene, then builds the settings and the music, and the tests go on with Load and the switch.
 * Results are read from the player's state and from the trace lines of the "music" source. The
 * fixture's scenes are empty, so whatever is heard comes from the music object kept across loads.
 */
#include "audio/back_ground_music.h"

#include "audio/audio_fixture.h"

namespace {

class BackGroundMusicTest : public audiotest::AudioTest {
protected:
    // Scenes have to be registered before Start or Load names them; their builders add no objects.
    BackGroundMusicTest() {
        for (const char* name : {"MainScene", "Categories", "TracingMain", "Game", "Worksheets", "GameMemory"})
            e.Scenes().RegisterScene(name, [] {});
    }

    // The settings and the music on kept objects, started in `firstScene`.
    BackGroundMusic* Start(bool musicOn, const char* firstScene = "MainScene") {
        // The scene is loaded and stepped first, so the music wakes with that scene already
        // current. That is what lets a test start it outside the menus.
        e.Scenes().LoadScene(firstScene);
        e.Step(audiotest::DT);
        settings = Settings(true, musicOn);
        // Without this the next load would take the settings away, while tests go on using the
        // pointer.
        engine::DontDestroyOnLoad(settings->gameObject());
        BackGroundMusic* music = Inactive<BackGroundMusic>("BackGroundMusic", 1);
        // The clip is set while the object is inactive, so it is in place when activation starts
        // the track.
        music->backgroundMusic = audiotest::MakeClip("theme", 10.0f);
        music->gameObject()->SetActive(true);
        e.Step(audiotest::DT);
        return music;
    }
    void Load(const char* scene) {
        e.Scenes().LoadScene(scene);
        e.Step(audiotest::DT);
    }
    std::vector<std::string> Music() const {
        std::vector<std::string> out;
        for (const std::string& w : AudioWhat())
            if (w.starts_with("music:")) out.push_back(w);
        return out;
    }

    // Null until Start fills it, so a test calls Start before it touches the switch.
    MyUserSettings* settings = nullptr;
};

TEST_F(BackGroundMusicTest, LoopsOnTheMenusPausesElsewhereAndResumesWhereItStopped) {
    BackGroundMusic* music = Start(true);
    engine::AudioSource* player = music->bgMusicSource.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->loop);
    EXPECT_TRUE(player->IsPlaying());
    e.RunFor(3);
    Load("Game");
    EXPECT_FALSE(player->IsPlaying());
    const float at = player->Time();
    e.RunFor(2);
    Load("Categories");
    EXPECT_TRUE(player->IsPlaying());
    // Two seconds passed in "Game", so a track that had kept running unheard would be far outside
    // these two frames.
    EXPECT_NEAR(player->Time(), at, 2 * audiotest::DT) << "a paused track resumes where it stopped";
    // About 3 s were played before the pause, and 12 more make 15, past the 10 s end. The wrap
    // writes no play line of its own, as the list below shows.
    e.RunFor(12);
    EXPECT_TRUE(player->IsPlaying()) << "the 10 s track loops";
    EXPECT_EQ(Music(), (std::vector<std::string>{"music:theme:play", "music:theme:pause", "music:theme:play"}));
}

TEST_F(BackGroundMusicTest, AMenuLoadWhileItPlaysStartsTheTrackAgain) {
    BackGroundMusic* music = Start(true);
    e.RunFor(4);
    Load("TracingMain");
    EXPECT_TRUE(music->bgMusicSource->IsPlaying());
    // Without a restart the position would be about 4 s.
    EXPECT_LT(music->bgMusicSource->Time(), 2 * audiotest::DT);
}

TEST_F(BackGroundMusicTest, TheSwitchPausesAtOnceAndTurnedOnOutsideTheMenusResumesThere) {
    BackGroundMusic* music = Start(true);
    engine::AudioSource* player = music->bgMusicSource.Get();
    settings->SetBGMusicVal(false);
    EXPECT_FALSE(player->IsPlaying());
    Load("Worksheets");
    Load("MainScene");
    EXPECT_FALSE(player->IsPlaying()) << "a menu load with the switch off leaves it paused";
    Load("GameMemory");
    // The switch acts at once in whatever scene is current, so no menu load is needed here. The
    // loads made while it was off added no lines.
    settings->SetBGMusicVal(true);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Music(), (std::vector<std::string>{"music:theme:play", "music:theme:pause", "music:theme:play"}));
}

TEST_F(BackGroundMusicTest, WithMusicOffNoMusicPlayLineIsEverWritten) {
    BackGroundMusic* music = Start(false);
    for (const char* scene : {"MainScene", "Categories", "Game", "TracingMain"}) Load(scene);
    // The last scene loaded is a menu, so the switch alone holds this call back.
    music->ResumeBackGroundMusic();
    e.RunFor(1);
    for (const std::string& w : Music()) EXPECT_NE(w, "music:theme:play");
    EXPECT_FALSE(music->bgMusicSource->IsPlaying());
}

TEST_F(BackGroundMusicTest, StartedOutsideTheMenusItStaysSilentUntilAMenuLoads) {
    BackGroundMusic* music = Start(true, "Game");
    EXPECT_TRUE(Music().empty());
    Load("MainScene");
    EXPECT_TRUE(music->bgMusicSource->IsPlaying());
    EXPECT_EQ(Music(), std::vector<std::string>{"music:theme:play"});
}

TEST_F(BackGroundMusicTest, PauseAndResumeOnlyActWhenTheyChangeSomething) {
    BackGroundMusic* music = Start(true);
    e.RunFor(1);
    music->ResumeBackGroundMusic();  // already playing: not restarted
    // A restart would have put the position back near zero.
    EXPECT_GT(music->bgMusicSource->Time(), 0.9f);
    music->PauseBackGroundMusic();
    music->PauseBackGroundMusic();
    EXPECT_EQ(Music(), (std::vector<std::string>{"music:theme:play", "music:theme:pause"}));
}

TEST_F(BackGroundMusicTest, ASecondMusicDiscardsItselfAndTheFirstOutlivesSceneLoads) {
    BackGroundMusic* first = Start(true);
    engine::GameObject* later = e.CreateObject("later music");
    later->AddComponent<BackGroundMusic>();
    e.Step(audiotest::DT);
    EXPECT_EQ(BackGroundMusic::Instance(), first);
    // The later object's component is gone after one step, and the registered instance has not
    // changed.
    EXPECT_EQ(later->GetComponent<BackGroundMusic>(), nullptr);
    Load("Categories");
    ASSERT_EQ(BackGroundMusic::Instance(), first);
    EXPECT_EQ(Count("music:theme:play"), 2) << "started, then played again by the menu load; nothing doubled";
}

}  // namespace
