/*
 * Checks how the scene manager swaps scenes. Each test registers builder functions by name, asks
 * for a load, steps the engine and then looks up objects by name to see what was built or
 * destroyed. Loads are tried in three ways: at once, at the end of a frame, and in the background
 * with activation held back. Trace output goes through a static sink, so the tests that set one
 * also remove it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/trace.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;
class Marker : public Component {
public:
    // Static so that the ids can still be read once their components are gone. It also outlives a
    // test, so clear it before use.
    static inline std::vector<std::string> destroyed;
    std::string id;

protected:
    void OnDestroy() override { destroyed.push_back(id); }
};
}  // namespace

TEST(SceneManagerTest, LoadDestroysSceneObjectsButKeepsPersistentOnes) {
    Engine e;
    Marker::destroyed.clear();
    std::vector<std::string> loaded;
    e.Scenes().RegisterScene("Menu", [] { GameObject::Create("menuThing")->AddComponent<Marker>()->id = "menu"; });
    e.Scenes().RegisterScene("Game", [] { GameObject::Create("gameThing"); });
    e.Scenes().sceneLoaded.Add(Delegate<const std::string&>::Lambda(nullptr, [&](const std::string& n) {
        loaded.push_back(n + (Engine::Current().Find("gameThing") ? "+built" : ""));
    }));
    auto* keeper = e.CreateObject("keeper");
    e.CreateObject("child", keeper);
    e.DontDestroyOnLoad(keeper->GetChild(0));  // marks the whole root
    e.Scenes().LoadNow("Menu");
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "Menu");
    ASSERT_TRUE(e.Scenes().LoadScene("Game"));
    EXPECT_NE(e.Find("menuThing"), nullptr);  // loads at the end of the frame
    e.Step(DT);
    EXPECT_EQ(e.Find("menuThing"), nullptr);
    EXPECT_NE(e.Find("gameThing"), nullptr);
    EXPECT_NE(e.Find("keeper"), nullptr);
    EXPECT_EQ(Marker::destroyed, (std::vector<std::string>{"menu"}));
    // The first entry has no suffix because gameThing did not exist yet. The second shows that
    // listeners run after the builder has created the new scene's objects.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Game+built"}));
}

TEST(SceneManagerTest, UnknownSceneIsReportedAndIgnored) {
    Engine e;
    std::vector<nlohmann::json> lines;
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns.
    Trace::SetSink([&](const nlohmann::json& j) { lines.push_back(j); });
    Trace::SetQuiet(true);
    EXPECT_FALSE(e.Scenes().LoadScene("Nowhere"));
    auto op = e.Scenes().LoadSceneAsync("Nowhere");
    Trace::SetSink(nullptr);
    Trace::SetQuiet(false);
    // A failed background load still returns an operation, already done, so code that waits on it
    // does not hang.
    EXPECT_TRUE(op->isDone);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["ev"], "error");
}

TEST(SceneManagerTest, BackgroundLoadProgressesAndHonoursActivationFlag) {
    Engine e;
    std::vector<nlohmann::json> lines;
    Trace::SetSink([&](const nlohmann::json& j) { lines.push_back(j); });
    e.Scenes().RegisterScene("Game", [] { GameObject::Create("gameThing"); });
    auto op = e.Scenes().LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    e.Step(DT);
    // Progress waits at 0.9 until activation is allowed; the scene's objects are not built before
    // that.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    e.RunFor(5 * DT);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(e.Find("gameThing"), nullptr);
    op->allowSceneActivation = true;
    e.Step(DT);
    Trace::SetSink(nullptr);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->completed.IsCompleted());
    EXPECT_NE(e.Find("gameThing"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["ev"], "scene");
    EXPECT_EQ(lines[0]["name"], "Game");
}
