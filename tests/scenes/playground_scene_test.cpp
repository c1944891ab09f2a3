/*
 * Checks the Playground in process: its default shape, bad choices, stepping through the
 * catalogue, and scripted tracing. Each test has a new engine and trace, acts by pointer, by
 * method or through the tracer, and then reads the shape in play or the recorded lines. The shape
 * in play is found through GameManager's static handles, so it belongs to the scene loaded last.
 */
#include "scenes/playground_scene.h"

#include <gtest/gtest.h>

#include "platform/backends/screen_point.h"
#include "platform/engine/camera.h"
#include "playground_fixture.h"
#include "tracing/scripted_tracer.h"
#include "tracing/shapes_manager.h"

namespace scenestest {
namespace {

using ABC::Tracing::GameManager;
using ABC::Tracing::ShapesManager;

// The compound is asked first, so a word goes by its own name and not by that of one of its
// letters. Empty if nothing is in play.
std::string InPlay() {
    if (const auto* compound = GameManager::compoundShape.Get()) return compound->gameObject()->name;
    const GameManager* gm = GameManager::instance.Get();
    return gm && gm->shape ? gm->shape->gameObject()->name : std::string();
}

class PlaygroundSceneTest : public ::testing::Test {
protected:
    // Press and release get a frame each, so the engine handles them one after the other. A failed
    // ASSERT leaves only this helper; the test itself goes on.
    void Tap(const char* name) {
        engine::GameObject* target = scene.e.Find(name);
        ASSERT_NE(target, nullptr) << name;
        const engine::Vector2 p = backends::ScreenPointOf(*target);
        scene.e.input().ReportPointerDown(p);
        scene.e.Step(1 / 60.f);
        scene.e.input().ReportPointerUp(p);
        scene.e.Step(1 / 60.f);
    }
    PlaygroundScene scene;
};

TEST_F(PlaygroundSceneTest, IsRegisteredAndShowsTheFirstUpperCaseLetterByDefault) {
    engine::SceneManager registry;
    scenes::RegisterAppScenes(registry);
    EXPECT_TRUE(registry.HasScene("Playground"));
    // Loaded without choosing a shape, so this relies on the fixture's destructor having put the
    // default choice back after earlier tests.
    scene.e.Scenes().LoadNow(scenes::PLAYGROUND_SCENE);
    EXPECT_EQ(InPlay(), "A-upper");
    EXPECT_EQ(ShapesManager::shapeManagerReference, "UShapesManager");
    for (const char* name : {"UShapesManager", "LShapesManager", "NShapesManager", "WShapesManager"})
        EXPECT_NE(scene.e.Find(name), nullptr) << name;
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->tag, "MainCamera");
    auto* gm = GameManager::instance.Get();
    EXPECT_TRUE(gm->hand && gm->brightEffect && gm->correctSFX && gm->effectsAudioSource);
    EXPECT_EQ(gm->correctSFX->name, "stroke_complete");
    ASSERT_FALSE(scene.Lines("audio").empty());
    EXPECT_EQ(scene.Lines("audio")[0]["clip"], "A") << "the letter is named";
    EXPECT_TRUE(scene.Lines("error").empty());
}

TEST_F(PlaygroundSceneTest, ABadChoiceIsReportedAndFallsBackToAFirstCell) {
    // A known catalogue with a number out of range falls back to its own first cell, as 99 gives
    // a-lower. An unknown catalogue or a number that cannot be read gives A-upper, even when the
    // catalogue named is the words.
    const std::pair<const char*, const char*> cases[] = {
        {"XShapesManager:3", "A-upper"}, {"LShapesManager:99", "a-lower"}, {"garbage", "A-upper"},
        {"NShapesManager:0", "1-number"}, {"WShapesManager:two", "A-upper"},
    };
    for (const auto& [choice, shown] : cases) {
        SCOPED_TRACE(choice);
        // The trace is not emptied between cases, so each one is measured against the count before
        // its load.
        const size_t errors = scene.Lines("error").size();
        scene.Load(choice);
        EXPECT_EQ(InPlay(), shown);
        EXPECT_EQ(scene.Lines("error").size(), errors + 1);
    }
}

TEST_F(PlaygroundSceneTest, NextAndPreviousStepThroughTheCatalogueAndWrapRound) {
    scene.Load("UShapesManager:1");
    Tap("Next");
    EXPECT_EQ(InPlay(), "B-upper");
    Tap("Previous");
    // From B the first tap gives A, and the second wraps round to Z.
    Tap("Previous");
    EXPECT_EQ(InPlay(), "Z-upper");
    auto* pg = dynamic_cast<scenes::Playground*>(GameManager::instance.Get());
    pg->ShowNext();
    EXPECT_EQ(InPlay(), "A-upper");
    EXPECT_EQ(scene.e.FindObjectsOfType<ABC::Tracing::Shape>().size(), 1u) << "the old shape is gone";
    // Cells count from 0 here but from 1 in the choice string, so A is 0 and also
    // "UShapesManager:1".
    EXPECT_EQ(pg->CellIndex(), 0);
}

TEST_F(PlaygroundSceneTest, AWordIsTracedWholeWithTheStrokeSoundBetweenItsLetters) {
    scene.Load("WShapesManager:3");
    ASSERT_EQ(InPlay(), "cat-word");
    EngineDriver driver(scene.e, 1 / 60.f);
    std::string error;
    ASSERT_TRUE(ABC::Tracing::TraceShapeInPlay(0.3, driver, error)) << error;
    // Five strokes give four dings, since the last stroke ends the word and gets none. A letter's
    // own line comes before the ding of its final stroke, and "!" marks the line of the whole
    // word.
    std::vector<std::string> events;
    for (const auto& l : scene.trace) {
        if (l["ev"] == "shape") events.push_back(l["name"].get<std::string>() + (l.value("compound", false) ? "!" : ""));
        if (l["ev"] == "audio" && l["clip"] == "stroke_complete") events.push_back("ding");
        if (l["ev"] == "audio" && l["source"] == "voice") events.push_back("say " + l["clip"].get<std::string>());
    }
    // c has one stroke, a two, t two.
    EXPECT_EQ(events, (std::vector<std::string>{"say cat", "c-lower", "ding", "ding", "a-lower", "ding", "ding",
                                                "t-lower", "cat-word!", "say cat"}));
}

TEST_F(PlaygroundSceneTest, TracingAfterAPointerWasLeftDownStillCompletesTheShape) {
    scene.Load("UShapesManager:12");
    scene.e.input().ReportPointerDown({100, 100});  // a drag with no release
    scene.e.Step(1 / 60.f);
    EngineDriver driver(scene.e, 1 / 60.f);
    std::string error;
    EXPECT_TRUE(ABC::Tracing::TraceShapeInPlay(0.3, driver, error)) << error;
    EXPECT_TRUE(GameManager::instance->shape->completed);
}

TEST_F(PlaygroundSceneTest, TracingWithNothingInPlayIsAnError) {
    // The fixture loads no scene by itself, so there is no shape for the tracer to find.
    EngineDriver driver(scene.e, 1 / 60.f);
    std::string error;
    EXPECT_FALSE(ABC::Tracing::TraceShapeInPlay(1, driver, error));
    EXPECT_NE(error.find("nothing is in play"), std::string::npos) << error;
}

}  // namespace
}  // namespace scenestest
