/*
 * Loads scenes by name in a real engine and checks which callback lists run, in what order and how
 * often. A fixture puts the registry and a probe on one object that outlives scene loads; the
 * probe's callbacks append to a log that the tests compare whole, so a missing, extra or misplaced
 * call fails. Other tests change the lists between or during loads. The last ones add a second
 * copy of a one-of-a-kind component, step one frame so it can go, and then check that the first is
 * still in place.
 */
#include "shell/scene_delegates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "shell/dont_destroy_canvas.h"
#include "shell/dont_destroy_object.h"

namespace {

using engine::Delegate;
using engine::Engine;
using engine::GameObject;

constexpr float DT = 1.0f / 60.0f;

// Writes which list ran into a shared log, one callback per list.
class ListProbe : public engine::Component {
public:
    // Borrowed from the fixture and used without a check, so it must be set before a scene load
    // can reach a registered callback.
    std::vector<std::string>* log = nullptr;

    // Logs the scene name as it stands during the call, which shows that currentScene is already
    // updated when the first list runs.
    void Any() { Write("AnyScene:" + SceneDelegates::Instance()->currentScene); }
    void Main() { Write("MainScene"); }
    void Game() { Write("GameScene"); }
    void Activity() { Write("ActivityScene"); }
    void Intro() { Write("IntroScene"); }
    void Profile() { Write("ProfileScene"); }
    void Town() { Write("TownScene"); }

    void Register(SceneDelegates& hooks) {
        hooks.AnyScene.Add<&ListProbe::Any>(this);
        hooks.MainScene.Add<&ListProbe::Main>(this);
        hooks.GameScene.Add<&ListProbe::Game>(this);
        hooks.ActivityScene.Add<&ListProbe::Activity>(this);
        hooks.IntroScene.Add<&ListProbe::Intro>(this);
        hooks.ProfileScene.Add<&ListProbe::Profile>(this);
        hooks.TownScene.Add<&ListProbe::Town>(this);
    }

private:
    void Write(std::string entry) { log->push_back(std::move(entry)); }
};

class SceneDelegatesTest : public ::testing::Test {
protected:
    SceneDelegatesTest() {
        for (const char* name : {"MainScene", "GameMemory", "Worksheets", "Town", "IntroScene", "Progress Report",
                                 "mainscene", "Somewhere Else"})
            e.Scenes().RegisterScene(name, [] { GameObject::Create("scene object"); });
        GameObject* keeper = e.CreateObject("DontDestroy_Object");
        // Keeps the object across loads, and with it the registry and the probe that the raw
        // pointers below refer to.
        keeper->AddComponent<DontDestroy_Object>();
        hooks = keeper->AddComponent<SceneDelegates>();
        probe = keeper->AddComponent<ListProbe>();
        probe->log = &log;
    }

    Engine e;
    SceneDelegates* hooks = nullptr;
    ListProbe* probe = nullptr;
    std::vector<std::string> log;
};

TEST_F(SceneDelegatesTest, EachLoadRunsAnySceneThenTheOneListItsNameChooses) {
    probe->Register(*hooks);
    struct Case {
        const char* scene;
        const char* list;
    };
    // The choice is by exact name: "mainscene" differs from "MainScene" only in case and lands in
    // ActivityScene, as does the unlisted "Somewhere Else".
    const Case cases[] = {
        {"MainScene", "MainScene"},       {"GameMemory", "GameScene"},     {"Worksheets", "ActivityScene"},
        {"Town", "TownScene"},            {"IntroScene", "IntroScene"},    {"Progress Report", "ProfileScene"},
        {"mainscene", "ActivityScene"},   {"Somewhere Else", "ActivityScene"},
    };
    for (const Case& c : cases) {
        log.clear();
        ASSERT_TRUE(e.Scenes().LoadNow(c.scene));
        EXPECT_EQ(log, (std::vector<std::string>{std::string("AnyScene:") + c.scene, c.list})) << c.scene;
        EXPECT_EQ(hooks->currentScene, c.scene);
        EXPECT_EQ(hooks->GetCurrentSceneName(), c.scene);
    }
}

TEST_F(SceneDelegatesTest, TheRegistryAndItsListsSurviveSceneLoads) {
    // Only this list has a callback, so the Worksheets load logs nothing and the two MainScene
    // loads log one entry each.
    hooks->MainScene.Add<&ListProbe::Main>(probe);
    e.Scenes().LoadNow("Worksheets");
    e.Scenes().LoadNow("MainScene");
    e.Scenes().LoadNow("MainScene");
    EXPECT_EQ(SceneDelegates::Instance(), hooks);
    EXPECT_EQ(log, (std::vector<std::string>{"MainScene", "MainScene"}));
}

TEST_F(SceneDelegatesTest, ACallbackThatRemovesItselfWhileItsListRunsStillLetsTheRestRun) {
    std::vector<std::string> ran;
    // The address is the delegate's identity: the removal below passes an empty lambda with the
    // same &ran and still matches. The second delegate is keyed on &log so that this removal can't
    // take it. The first load gives "once", "after" and the second only "after".
    const auto once = Delegate<>::Lambda(&ran, [&] {
        ran.push_back("once");
        EXPECT_TRUE(hooks->MainScene.Remove(Delegate<>::Lambda(&ran, [] {})));
    });
    hooks->MainScene.Add(once);
    hooks->MainScene.Add(Delegate<>::Lambda(&log, [&] { ran.push_back("after"); }));
    e.Scenes().LoadNow("MainScene");
    e.Scenes().LoadNow("MainScene");
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "after", "after"}));
}

TEST_F(SceneDelegatesTest, AddedTwiceRunsTwiceAndRemoveTakesOneEntry) {
    hooks->GameScene.Add<&ListProbe::Game>(probe);
    hooks->GameScene.Add<&ListProbe::Game>(probe);
    e.Scenes().LoadNow("GameMemory");
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(hooks->GameScene.Remove<&ListProbe::Game>(probe));
    EXPECT_TRUE(hooks->GameScene.Remove<&ListProbe::Game>(probe));
    EXPECT_FALSE(hooks->GameScene.Remove<&ListProbe::Game>(probe)) << "removing what is not there does nothing";
    e.Scenes().LoadNow("GameMemory");
    // The log isn't cleared, so still two entries means the second load added none.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SceneDelegatesTest, ALaterRegistryRemovesItselfAndNeverDispatches) {
    hooks->AnyScene.Add<&ListProbe::Any>(probe);
    GameObject* later = e.CreateObject("scene copy");
    auto* second = later->AddComponent<SceneDelegates>();
    // Uses the same probe, so a dispatch from the second registry would show up as "TownScene" in
    // the shared log.
    second->AnyScene.Add<&ListProbe::Town>(probe);
    e.Step(DT);
    EXPECT_EQ(SceneDelegates::Instance(), hooks);
    EXPECT_EQ(later->GetComponent<SceneDelegates>(), nullptr);
    EXPECT_NE(e.Find("scene copy"), nullptr) << "only the component goes";
    e.Scenes().LoadNow("Town");
    EXPECT_EQ(log, (std::vector<std::string>{"AnyScene:Town"}));
}

// A copy of a persistent object in a later scene goes whole; the first keeps living across loads.
template <class Marker>
void ExpectFirstWinsAndPersists(Engine& e) {
    GameObject* first = e.CreateObject("first");
    e.CreateObject("child", first);
    auto* kept = first->AddComponent<Marker>();
    GameObject* copy = e.CreateObject("copy");
    copy->AddComponent<Marker>();
    e.Step(DT);
    EXPECT_EQ(Marker::Instance(), kept);
    EXPECT_EQ(e.Find("copy"), nullptr);
    e.Scenes().LoadNow("Worksheets");
    // Stops here if the object is gone, since the next line dereferences it; the return leaves
    // only this helper, not the calling test.
    ASSERT_NE(e.Find("first"), nullptr);
    EXPECT_NE(e.Find("first")->FindChild("child"), nullptr);
    EXPECT_EQ(Marker::Instance(), kept);
}

TEST_F(SceneDelegatesTest, PersistentCanvasAndObjectAreFirstWinsAndKeptAcrossLoads) {
    ExpectFirstWinsAndPersists<DontDestroy_Canvas>(e);
    // The fixture's DontDestroy_Object is the first of its kind.
    GameObject* copy = e.CreateObject("object copy");
    copy->AddComponent<DontDestroy_Object>();
    e.Step(DT);
    EXPECT_EQ(e.Find("object copy"), nullptr);
    EXPECT_EQ(DontDestroy_Object::Instance()->gameObject()->name, "DontDestroy_Object");
}

}  // namespace
