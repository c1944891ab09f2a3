// The tracing session in the scene "Game", on engine time: speech at start and at completion, the finales of
// letters, numbers and words, the popup and moving on, previous and reset, the pencil choice, the sound
// switches and the interstitial chance.
#include <gtest/gtest.h>

#include "audio/other_audio_sources.h"
#include "game_fixture.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "shell/my_user_settings.h"
#include "tracing/compound_shape.h"
#include "tracing/stroke_track.h"

namespace gametest {
namespace {

using ABC::Tracing::GameManager;
using ABC::Tracing::Shape;
using ABC::Tracing::TableShape;

// Plays the scene frame by frame in a test engine and judges it mainly by the trace. A test opens
// a cell with Open, traces it through TraceShape or taps a button, steps time with Run or
// RunUntil, and then reads the times of speech, popups, scene loads and adverts back with TimeOf
// and TimeOfPlay. Most expected times are offsets from the moment the shape was completed, so the
// steps of a finale add up. A load replaces the scene's objects, so tests fetch
// GameManager::instance again after it. NEAR is three frames of 1/60 s.
constexpr double NEAR = 0.05;  // a few frames

// The popup closes itself 4 s after it opened, plus its closing animation, less 0.2 s.
constexpr double POPUP_STAYS = 4 + 0.5 - 0.2;

// Gives -1 when the path has no "Fill" child, so a missing fill cannot be taken for an empty one,
// which is 0.
float FillOf(const ABC::Tracing::Quillmere::Path& p) {
    const engine::GameObject* fill = p.gameObject()->FindChild("Fill");
    return fill ? fill->GetComponent<engine::Image>()->FillAmount() : -1;
}

// The animator's "RunScale" flag marks the chosen pencil; a pencil that Find does not return
// counts as not chosen.
bool RunScale(const std::string& pencil, engine::Engine& e) {
    engine::GameObject* o = e.Find(pencil);
    return o && o->GetComponent<engine::Animator>()->GetBool("RunScale");
}

TEST_F(GameSession, UpperCaseLetterIsSpokenTwiceThenItsFinalePopupAndTheNextLetter) {
    GameManager* gm = Open("UShapesManager:1");
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->shape.Get(), nullptr);
    EXPECT_LT(TimeOfPlay("voice", "A"), 0.05) << "spoken when the scene starts";
    TraceShape();
    // TimeOf gives -1 when no such line exists, so the assertion below stops the test before later
    // offsets are reckoned from a completion that never came.
    const double done = TimeOf("shape", "name", "A-upper");
    ASSERT_GT(done, 0);
    EXPECT_NEAR(TimeOfPlay("voice", "A", done), done, 0.02) << "spoken again at completion";
    EXPECT_FALSE(gm->_isRunning);
    EXPECT_FALSE(e.Find("NavPanel")) << "the navigation panel hides while the finale plays";

    // The word clip is due at done + 2.6 and the popup at done + 3.6, so by now the panel has
    // grown and the clip has been heard.
    Run(3.5);
    // The letter finale: moved aside, shrunk to 0.8, the picture panel in with the word's picture, its clip.
    EXPECT_NEAR(gm->shapeParent->transform().Position().x, gm->placeHolder->transform().Position().x, 1e-3);
    EXPECT_NEAR(gm->shapeParent->transform().LocalScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(gm->alphabetPanel->transform().LocalScale().x, 1.0f, 1e-4);
    ASSERT_NE(gm->alphabetImage->sprite, nullptr);
    EXPECT_EQ(gm->alphabetImage->sprite->name, "apple");
    EXPECT_EQ(gm->alphabetNameText->text, "apple");
    EXPECT_NEAR(TimeOfPlay("sfx", "apple", done), done + 0.1 + 1 + 0.5 + 1, 0.1) << "the word clip, panel grown";

    ASSERT_TRUE(RunUntil([&] { return TimeOf("popup", "action", "open") > 0; }, 1));
    const double popup = TimeOf("popup", "action", "open");
    EXPECT_NEAR(popup, done + 3.6, NEAR) << "0.1 s, 1 s and 0.5 s of finale, then 2 s";

    // Searching from the popup's time skips the "Game" line written when Open first loaded the
    // scene.
    ASSERT_TRUE(RunUntil([&] { return TimeOf("scene", "name", "Game", popup) > 0; }, 6));
    // POPUP_STAYS comes to 4.3 s, so with the popup at done + 3.6 the close is expected at about
    // done + 7.9 and the next scene within half a second after it.
    EXPECT_NEAR(TimeOf("popup", "action", "close"), popup + POPUP_STAYS, NEAR);
    const double next = TimeOf("scene", "name", "Game", popup);
    EXPECT_GT(next, popup + POPUP_STAYS);
    EXPECT_LT(next, popup + POPUP_STAYS + 0.5) << "the fade to black, then the reload";
    ASSERT_TRUE(TableShape::selectedShape);
    EXPECT_EQ(TableShape::selectedShape->ID, 2);
    EXPECT_NEAR(TimeOfPlay("voice", "B", next), next, NEAR) << "the next letter speaks";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(GameSession, LowerCaseLetterHasTheSameFinaleAndItsPictureComesWithTheSecondLookup) {
    GameManager* gm = Open("LShapesManager:7");
    ASSERT_NE(gm, nullptr);
    // The fixture starts with UPPERCASE, so this shows that choosing a cell of LShapesManager
    // changed the sub-category.
    EXPECT_EQ(AppConstants::selectedSubCategoryType, SubCategoryType::LOWERCASE);
    TraceShape();
    const double done = TimeOf("shape", "name", "g-lower");
    ASSERT_GT(done, 0);
    // A lower-case letter is spoken with the clip named by its capital: "G" for g-lower.
    EXPECT_NEAR(TimeOfPlay("voice", "G", done), done, 0.02);
    ASSERT_TRUE(RunUntil([&] { return TimeOf("popup", "action", "open") > 0; }, 5));
    EXPECT_NEAR(TimeOf("popup", "action", "open"), done + 3.6, NEAR);
    EXPECT_GT(TimeOfPlay("sfx", "goat", done), done + 2.5);
    EXPECT_EQ(gm->alphabetNameText->text, "goat");
}

TEST_F(GameSession, NumberThreeCountsThreePicturesAloudHalfASecondApartThenThePopup) {
    GameManager* gm = Open("NShapesManager:3");
    ASSERT_NE(gm, nullptr);
    TraceShape();
    const double done = TimeOf("shape", "name", "3-number");
    ASSERT_GT(done, 0);
    // A result below 0 means that no such play was found from done onwards; the check on "4" below
    // reads the same way.
    EXPECT_LT(TimeOfPlay("voice", "3", done), 0) << "a number says nothing at completion; it counts";
    ASSERT_TRUE(RunUntil([&] { return TimeOf("popup", "action", "open") > 0; }, 6));
    const double t1 = TimeOfPlay("sfx", "1", done), t2 = TimeOfPlay("sfx", "2", done),
                 t3 = TimeOfPlay("sfx", "3", done);
    // With these steps the counts fall at done + 2.5, 3.0 and 3.5, and the popup at done + 5.0,
    // inside the 6 s allowed above.
    EXPECT_NEAR(t1, done + 1 + 0.5 + 1, NEAR) << "after the move and the counting panel";
    EXPECT_NEAR(t2 - t1, 0.5, 0.02);
    EXPECT_NEAR(t3 - t2, 0.5, 0.02);
    EXPECT_LT(TimeOfPlay("sfx", "4", done), 0);
    // The last count's half second, then PostShapeComplete's 1 s.
    EXPECT_NEAR(TimeOf("popup", "action", "open"), t3 + 0.5 + 1, NEAR);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(e.Find("Count" + std::to_string(i))->transform().LocalScale().x, i <= 3 ? 1.0f : 0.0f) << i;
    // The clips of all 20 numbers in the content list are loaded, though this cell plays three of
    // them.
    EXPECT_EQ(gm->numberAudioClips.size(), 20u);
}

TEST_F(GameSession, WordPlaysTheStrokeSoundBetweenLettersItsClipAtTheEndAndThePopupLater) {
    GameManager* gm = Open("WShapesManager:3");
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(GameManager::compoundShape.Get(), nullptr);
    EXPECT_EQ(AppConstants::selectedSubCategoryType, SubCategoryType::WORD);
    Run(0.2);
    ASSERT_NE(gm->compoundAlphabetImage->sprite, nullptr) << "the word's picture while it is traced";
    EXPECT_EQ(gm->compoundAlphabetImage->sprite->name, "cat");
    TraceShape();
    // A word writes a shape line for its letters as well as one for itself, so the sounds between
    // letters can be tied to the completion of c and of a.
    const double c = TimeOf("shape", "name", "c-lower"), a = TimeOf("shape", "name", "a-lower");
    const double word = TimeOf("shape", "name", "cat-word");
    ASSERT_GT(c, 0);
    ASSERT_GT(word, 0);
    EXPECT_NEAR(TimeOfPlay("oneshot", "stroke_complete", c), c, 0.001) << "between c and a";
    EXPECT_NEAR(TimeOfPlay("oneshot", "stroke_complete", a), a, 0.001) << "between a and t";
    EXPECT_NEAR(TimeOfPlay("sfx", "cat", word), word, 0.001) << "the word clip at the end";
    // The letters spin one full turn in 0.5 s; the word's picture punches for 1 s.
    Run(0.25);
    const ABC::Tracing::CompoundShape* compound = GameManager::compoundShape.Get();
    ASSERT_NE(compound, nullptr);
    for (const auto& member : compound->shapes) {
        // A quarter second is about half of the half-second turn, so z is near 180 degrees; the
        // wide bounds only rule out a letter that has not started or is already back.
        const float z = member->transform().LocalEulerAngles().z;
        EXPECT_GT(z, 10.0f);
        EXPECT_LT(z, 350.0f);
    }
    EXPECT_NE(gm->compoundAlphabetImage->transform().LocalScale().x, 1.0f);
    // Now at least 1.25 s after completion, past both the turn and the picture's punch, so both
    // must be back at rest.
    Run(1);
    for (const auto& member : compound->shapes)
        EXPECT_NEAR(std::fmod(member->transform().LocalEulerAngles().z, 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(gm->compoundAlphabetImage->transform().LocalScale().x, 1.0f, 1e-4);
    ASSERT_TRUE(RunUntil([&] { return TimeOf("popup", "action", "open") > 0; }, 4));
    EXPECT_NEAR(TimeOf("popup", "action", "open"), word + 2.5, NEAR);
}

struct LastCell {
    const char* choice;
    const char* leadsTo;
};

class GameLastCell : public GameSession, public ::testing::WithParamInterface<LastCell> {};

TEST_P(GameLastCell, PopupOfTheLastCellLeavesTheTable) {
    ASSERT_NE(Open(GetParam().choice), nullptr);
    TraceShape(0.2);
    // A number 20 counts for ten seconds before its popup.
    ASSERT_TRUE(RunUntil([&] { return TimeOf("scene", "name", GetParam().leadsTo) > 0; }, 30));
    EXPECT_GT(TimeOf("scene", "name", GetParam().leadsTo), TimeOf("popup", "action", "close"));
}

INSTANTIATE_TEST_SUITE_P(Tables, GameLastCell,
                         ::testing::Values(LastCell{"UShapesManager:26", "TracingMain"},
                                           LastCell{"NShapesManager:20", "TracingMain"},
                                           LastCell{"WShapesManager:26", "Categories"}));

TEST_F(GameSession, PreviousOnTheFirstCellOpensTheLast) {
    ASSERT_NE(Open("LShapesManager:1"), nullptr);
    Tap("PreviousButton");
    // The first scene line is the load made by Open, so a second one means that the button's
    // reload has happened.
    ASSERT_TRUE(RunUntil([&] { return Lines("scene").size() >= 2; }, 2));
    EXPECT_EQ(TableShape::selectedShape->ID, 26);
    // The reload makes a new GameManager; a few frames let it set up its shape, and it is then
    // reached through instance rather than through the pointer Open returned.
    Run(0.1);
    EXPECT_EQ(GameManager::instance->shape->gameObject()->name, "z-lower");
}

// The button differs from the popup here: on the last word it leads to MainScene, while closing
// the popup leads to Categories.
TEST_F(GameSession, NextOnTheLastWordGoesToTheMainMenu) {
    ASSERT_NE(Open("WShapesManager:26"), nullptr);
    Tap("NextButton");
    EXPECT_TRUE(RunUntil([&] { return TimeOf("scene", "name", "MainScene") > 0; }, 2));
}

class GameReset : public GameSession {
protected:
    // Stroke 1 of A traced, stroke 2 half way under a finger that has not lifted.
    Shape* HalfWay() {
        GameManager* gm = Open("UShapesManager:1");
        Shape* a = gm->shape.Get();
        std::string error;
        EXPECT_TRUE(ABC::Tracing::TraceStroke(*a->paths[0].Get(), 0.3, false, driver, error)) << error;
        const auto* track = a->paths[1]->gameObject()->GetComponent<ABC::Tracing::StrokeTrack>();
        const engine::Camera* camera = engine::Camera::Main();
        // Input is reported in screen pixels, while the stroke track gives world points, so each
        // point passes through the main camera first.
        auto screen = [&](float t) {
            const engine::Vector3 p = camera->WorldToScreenPoint(track->WorldPoint(t));
            return engine::Vector2{p.x, p.y};
        };
        e.input().ReportPointerDown(screen(0));
        e.Step(DT);
        // The finger moves in small steps of 0.05 with a frame after each, so the fill can follow
        // it along the stroke instead of meeting one long jump.
        for (float t = 0.05f; t <= 0.5f; t += 0.05f) {
            e.input().ReportPointerMove(screen(t));
            e.Step(DT);
        }
        EXPECT_GT(FillOf(*a->paths[1].Get()), 0.2f);
        e.input().ReportPointerUp(screen(0.5f));
        return a;
    }
};

TEST_F(GameReset, YesDrainsEveryStrokeBringsTheHandBackAfterAFifthAndSpeaksAgain) {
    Shape* a = HalfWay();
    Tap("ResetButton");
    ASSERT_TRUE(RunUntil([&] { return e.Find("YesButton") != nullptr; }, 1)) << "the confirmation";
    ASSERT_EQ(Lines("dialog").size(), 1u);
    EXPECT_EQ(Lines("dialog")[0]["buttons"], nlohmann::json({"Yes", "No"}));
    Run(0.8);
    // Taken before the tap, which itself steps two frames; NEAR is three frames, so the name must
    // be spoken almost at once.
    const double yes = e.Time();
    Tap("YesButton");
    EXPECT_NEAR(TimeOfPlay("voice", "A", yes), yes, NEAR) << "the name again";
    EXPECT_FALSE(a->tracingHandObject->ActiveSelf()) << "the hand waits";
    // With the tap's own frames this passes the 0.2 s delay, while the check just above fell
    // inside it.
    Run(0.25);
    EXPECT_TRUE(a->tracingHandObject->ActiveSelf()) << "back after 0.2 s";
    Run(1.5);
    for (const auto& p : a->paths) {
        EXPECT_FALSE(p->completed);
        // Exactly 0 is asked for, so the drain must have finished; a missing fill would give -1
        // and fail too.
        EXPECT_EQ(FillOf(*p.Get()), 0.0f) << p->gameObject()->name;
    }
    EXPECT_FALSE(a->completed);
    EXPECT_TRUE(GameManager::instance->_isRunning);
    EXPECT_TRUE(e.Find("NavPanel"));
}

TEST_F(GameReset, NoKeepsTheTracedStrokeAndGivesInputBack) {
    Shape* a = HalfWay();
    Tap("ResetButton");
    // Checked straight after the tap, before waiting for the buttons: tracing must stop at once
    // and not when the question has appeared.
    EXPECT_FALSE(GameManager::instance->_isRunning) << "no tracing under the question";
    ASSERT_TRUE(RunUntil([&] { return e.Find("NoButton") != nullptr; }, 1));
    Run(0.8);
    Tap("NoButton");
    Run(1);
    // The first stroke was complete before the question, and answering No must not undo it.
    EXPECT_TRUE(a->paths[0]->completed);
    EXPECT_TRUE(GameManager::instance->_isRunning);
}

TEST_F(GameSession, TheThirdPencilIsStoredFillsTheStrokesAndIsChosenOnTheNextVisit) {
    GameManager* gm = Open("UShapesManager:1");
    ASSERT_GE(gm->currentPencils.size(), 8u);
    EXPECT_TRUE(RunScale("Pencil1", e)) << "no stored choice: the first pencil";
    Tap("Pencil3");
    // The stored value counts from 0, so Pencil3 is 2; the default of -1 would show that nothing
    // had been written.
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("lastColorCode", -1), 2);
    EXPECT_EQ(gm->currentPencil.Get(), gm->currentPencils[2].Get());
    Run(0.1);
    EXPECT_FALSE(RunScale("Pencil1", e));
    EXPECT_TRUE(RunScale("Pencil3", e));
    const engine::Color chosen = gm->currentPencils[2]->value;
    Shape* a = gm->shape.Get();
    // The choice shows in two places: on the badges of all strokes at once through the image's
    // tint, and on a stroke's fill through its color, which is checked once that stroke has been
    // traced.
    for (const auto& p : a->paths) {
        const engine::GameObject* badge = p->gameObject()->FindChild("Numbers")->FindChild("Number");
        EXPECT_EQ(badge->GetComponent<engine::Image>()->tint, chosen) << "the badges wear the pencil's colour";
    }
    std::string error;
    ASSERT_TRUE(ABC::Tracing::TraceStroke(*a->paths[0].Get(), 0.3, false, driver, error)) << error;
    EXPECT_EQ(a->paths[0]->gameObject()->FindChild("Fill")->GetComponent<engine::Image>()->color, chosen);

    Tap("NextButton");
    ASSERT_TRUE(RunUntil([&] { return Lines("scene").size() >= 2; }, 2));
    Run(0.1);
    // The objects of the first visit are gone after the reload, so the choice can only be read
    // from the new manager, which took it from the stored preference.
    GameManager* again = GameManager::instance.Get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentPencil.Get(), again->currentPencils[2].Get());
    EXPECT_TRUE(RunScale("Pencil3", e));
    EXPECT_FALSE(RunScale("Pencil1", e));
}

TEST_F(GameSession, ABrokenLineOfTheContentListIsReportedAndTheRestStillServes) {
    // The second line has no colon to split it, so it is the one reported. The entry for b comes
    // after it and is the one this cell needs, which shows that reading goes on past the bad line.
    WriteContentList(
        "A:audio/voice/words/apple:pictures/words/apple\nB-ball\nb:audio/voice/words/ball:pictures/words/ball\n");
    GameManager* gm = Open("LShapesManager:2");
    ASSERT_EQ(gm->currentAlphabetDataList.size(), 2u);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("filelocations line 2"), std::string::npos) << Errors()[0];
    Run(0.2);
    ASSERT_NE(gm->currentSelectedAlphabetData.clip, nullptr);
    EXPECT_EQ(gm->currentSelectedAlphabetData.clip->name, "ball");
}

TEST_F(GameSession, BothCasesOfALetterLoadInFileOrderAndTheLaterStays) {
    // The spaces round "A" and the carriage returns must not become part of a key or a path. The
    // two entries carry different pictures, so the order in which they arrive can be told from the
    // sprite's name.
    WriteContentList(
        " A :audio/voice/words/apple:pictures/words/apple\r\na:audio/voice/words/ant:pictures/words/ball\r\n"
        "1:audio/voice/numbers/1:\n2:audio/voice/numbers/2:\n");
    GameManager* gm = Open("LShapesManager:1");
    std::vector<std::string> seen;
    // The first report is the upper-case entry's; the second, the lower-case one's, stays.
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto& d = gm->currentSelectedAlphabetData;
            // A name is noted only when it differs from the last one, so frames without a change
            // add nothing and seen holds the order of the changes.
            if (d.sprite && (seen.empty() || seen.back() != d.sprite->name)) seen.push_back(d.sprite->name);
            return seen.size() == 2;
        },
        1));
    EXPECT_EQ(seen, (std::vector<std::string>{"apple", "ball"}));
    EXPECT_EQ(gm->currentSelectedAlphabetData.clip, nullptr) << "there is no clip 'ant'";
    Run(0.2);
    ASSERT_EQ(gm->numberAudioClips.size(), 2u);
    EXPECT_EQ(gm->numberAudioClips[0]->name, "1");
}

TEST_F(GameSession, LoadingTheMainMenuDestroysTheCarrierAndTheNextVisitMakesANewOne) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    // This reference does not keep its object alive: it turns false once the carrier is destroyed,
    // which the check after the load relies on.
    const engine::Ref<ABC::Tracing::TracingMultiton> first = ABC::Tracing::TracingMultiton::instance;
    ASSERT_TRUE(first);
    ASSERT_TRUE(ABC::Tracing::AudioSources::instance);
    // The carrier holds the four catalogues and "AudioSources", whose second player is the scene's effects player.
    for (const char* catalogue : {"UShapesManager", "LShapesManager", "NShapesManager", "WShapesManager"}) {
        const engine::GameObject* held = first->gameObject()->FindChild(catalogue);
        ASSERT_NE(held, nullptr) << catalogue;
        EXPECT_NE(held->GetComponent<ABC::Tracing::ShapesManager>(), nullptr) << catalogue;
    }
    const auto& players = ABC::Tracing::AudioSources::instance->audioSources;
    ASSERT_GE(players.size(), 2u);
    EXPECT_EQ(GameManager::instance->effectsAudioSource.Get(), players[1].Get());
    // The carrier survives ordinary loads, so going to the main menu has to destroy it on purpose.
    EXPECT_TRUE(first->gameObject()->KeptAcrossLoads());
    e.Scenes().LoadNow(SceneNames::MAIN_SCENE);
    e.Step(DT);
    EXPECT_FALSE(first);
    EXPECT_FALSE(ABC::Tracing::TracingMultiton::instance);
    EXPECT_FALSE(ABC::Tracing::AudioSources::instance);
    EXPECT_EQ(e.Find("UShapesManager"), nullptr);
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    EXPECT_TRUE(ABC::Tracing::TracingMultiton::instance);
    EXPECT_NE(GameManager::instance->shape.Get(), nullptr);
}

class GameMusic : public GameSession, public ::testing::WithParamInterface<bool> {};

TEST_P(GameMusic, TheTableSceneAfterTheLastCellHasMusicOnlyWithTheSwitchOn) {
    const bool on = GetParam();
    // The preference is set before the scene opens, so the switch holds for the whole run, the
    // loading of the table scene included.
    engine::PreferenceStore::Current().SetInt(MyUserSettings::MUSIC_KEY, on ? 1 : 0);
    ASSERT_NE(Open("UShapesManager:26"), nullptr);
    TraceShape(0.2);
    ASSERT_TRUE(RunUntil([&] { return TimeOf("scene", "name", "TracingMain") > 0; }, 12));
    Run(0.5);
    if (on) {
        EXPECT_GT(TimeOfPlay("music", "theme", TimeOf("scene", "name", "TracingMain")), 0);
    } else {
        // With the switch off the whole trace is searched, so music in the tracing scene would
        // fail the test as well.
        for (const auto& l : Lines("audio")) EXPECT_NE(l["source"], "music") << l.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, GameMusic, ::testing::Bool());

TEST_F(GameSession, WithSoundsOffNoVoiceOrEffectPlays) {
    engine::PreferenceStore::Current().SetInt(MyUserSettings::SOUND_KEY, 0);
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    Tap("Pencil2");
    TraceShape();
    ASSERT_TRUE(RunUntil([&] { return Lines("scene").size() >= 2; }, 12));
    Run(0.5);
    // The popup shows that the session ran its course in silence; without it the empty lists could
    // merely mean that nothing had happened.
    ASSERT_GT(Lines("popup").size(), 0u);
    EXPECT_TRUE(Plays("voice").empty()) << Plays("voice")[0].dump();
    EXPECT_TRUE(Plays("sfx").empty()) << Plays("sfx")[0].dump();
}

TEST_F(GameSession, WithAdvertsAllowedTheThirdAndFifthCompletionsGoThroughTheInterstitialAndMoveOnFromIt) {
    // The fixture sets this flag to true, and a first run asks for no adverts; both advert
    // switches are already on.
    AppConstants::IS_FIRST_TIME = false;
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    std::vector<double> popups;
    for (int round = 1; round <= 5; ++round) {
        TraceShape(0.2);
        const size_t scenes = Lines("scene").size();
        const double traced = e.Time();
        // Searching from the time the tracing ended skips the popups of earlier rounds.
        ASSERT_TRUE(RunUntil([&] { return TimeOf("popup", "action", "open", traced) > 0; }, 6)) << round;
        popups.push_back(TimeOf("popup", "action", "open", traced));
        ASSERT_TRUE(RunUntil([&] { return Lines("scene").size() > scenes; }, 8)) << round;
        Run(0.1);
    }
    const std::vector<nlohmann::json> ads = AdvertAsks();
    ASSERT_EQ(ads.size(), 2u) << "the third and the fifth break";
    EXPECT_NEAR(ads[0]["t"].get<double>(), popups[2] + 2, NEAR);
    EXPECT_NEAR(ads[1]["t"].get<double>(), popups[4] + 2, NEAR);
    // The advert's completion moved on: those reloads came before their popups closed.
    const std::vector<nlohmann::json> scenes = Lines("scene");
    // These indices count from 0, so 2 and 4 are the third and fifth completions. scenes[0] is the
    // first opening, which is why the reload after completion 2 is scenes[3]. It comes about 2.4 s
    // after the popup, well before the popup's own close at 4.3 s.
    for (int round : {2, 4}) {
        const double reload = scenes[round + 1]["t"].get<double>();
        EXPECT_LT(reload, popups[round] + POPUP_STAYS) << round + 1;
        EXPECT_NEAR(reload, popups[round] + 2 + 0.4, 0.1) << round + 1;
    }
    EXPECT_GT(scenes[2]["t"].get<double>(), popups[1] + POPUP_STAYS) << "no advert: the popup's own close";
    // Five completions from cell 1 lead to cell 6, so a round that ends in an advert moves on by
    // one cell and not by two.
    EXPECT_EQ(TableShape::selectedShape->ID, 6);
    EXPECT_EQ(qmk::ads::AdCounterCheck::_interstitialCounter->GetCurrentIndex(), 1);
}

TEST_F(GameSession, InTheFirstRunNoBreakAsksForAnAdvertAndTheCounterStays) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    // Three rounds reach the third break, the one at which the test above gets its first advert.
    for (int round = 1; round <= 3; ++round) {
        TraceShape(0.2);
        const size_t scenes = Lines("scene").size();
        ASSERT_TRUE(RunUntil([&] { return Lines("scene").size() > scenes; }, 12)) << round;
        Run(0.1);
    }
    EXPECT_TRUE(AdvertAsks().empty());
    EXPECT_EQ(qmk::ads::AdCounterCheck::_interstitialCounter->GetCurrentIndex(), 0);
}

}  // namespace
}  // namespace gametest
