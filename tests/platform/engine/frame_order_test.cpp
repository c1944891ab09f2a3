#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60.0f;

// Records what runs while recording is on; the service's own stages are recorded too.
class StageLog final : public EngineService {
public:
    explicit StageLog(Engine& engine) : engine_(engine) {}
    void Add(const std::string& what) {
        if (recording) stages.push_back(what);
    }
    void OnStage(FrameStage stage, float) override {
        switch (stage) {
            case FrameStage::Input:
                Add(engine_.input().GetPointerDown() ? "input latched" : "input not latched");
                break;
            case FrameStage::Tweens: Add("tweens"); break;
            case FrameStage::Render: Add("render"); break;
        }
    }
    bool recording = false;
    std::vector<std::string> stages;

private:
    Engine& engine_;
};

void Record(const std::string& what) { Engine::Current().Service<StageLog>().Add(what); }

class Logs : public Component {
public:
    std::string onStart, onFrame, onDestroy;

protected:
    void OnStart() override {
        if (!onStart.empty()) Record(onStart);
    }
    void OnFrame(float) override {
        if (!onFrame.empty()) Record(onFrame);
    }
    void OnDestroy() override {
        if (!onDestroy.empty()) Record(onDestroy);
    }
};

Routine AfterNextFrame() {
    co_await NextFrame();
    Record("routine next frame");
    co_await EndOfFrame();
    Record("end of frame");
}
Routine AfterSeconds() {
    co_await Seconds(0.001f);
    Record("routine seconds");
}
Routine AfterCondition() {
    co_await Until([] { return true; });
    Record("routine until");
}
}  // namespace

// Every stage of one frame leaves a mark, each set up before the frame so that it is due in it. Moving any
// stage (scheduled calls before routines, end-of-frame waits before tweens, the scene load before the destroys)
// changes the list.
TEST(FrameOrder, OneFrameRunsEveryStageInTheDocumentedOrder) {
    Engine e;
    StageLog& log = e.Service<StageLog>();
    e.SetRenderHook([](Engine&) { Record("render hook"); });

    Logs* steady = e.CreateObject("steady")->AddComponent<Logs>();
    e.DontDestroyOnLoad(steady->gameObject());
    e.Step(DT);  // started and running from here on
    steady->onFrame = "OnFrame";

    e.CreateObject("fresh")->AddComponent<Logs>()->onStart = "OnStart";
    // Started in the reverse of the order they wake in: the order comes from the kind of wait.
    steady->StartRoutine(AfterCondition());
    steady->StartRoutine(AfterSeconds());
    steady->StartRoutine(AfterNextFrame());
    steady->Schedule("due", 0.001f, [] { Record("scheduled call"); });
    GameObject* doomed = e.CreateObject("doomed");
    doomed->AddComponent<Logs>()->onDestroy = "deferred destroy";
    e.DontDestroyOnLoad(doomed);  // only the destroy stage may end it
    e.Destroy(doomed);
    e.Scenes().RegisterScene("Next", [] { Record("scene load"); });
    e.Scenes().LoadScene("Next");
    e.input().ReportPointerDown({10, 10});

    log.recording = true;
    e.Step(DT);
    log.recording = false;

    EXPECT_EQ(log.stages, (std::vector<std::string>{
                              "input latched", "OnStart", "OnFrame", "routine next frame", "routine seconds",
                              "routine until", "scheduled call", "tweens", "end of frame", "deferred destroy",
                              "scene load", "render", "render hook"}));
    EXPECT_EQ(e.FrameCount(), 2u);
}

namespace {
std::vector<std::string> gTeardown;

struct FirstService final : EngineService {
    ~FirstService() override;
};
struct SecondService final : EngineService {
    ~SecondService() override;
};
template <class Other>
std::string Seen(const char* who) {
    return std::string(who) + (Engine::Current().FindService<Other>() ? " alive" : " gone");
}
FirstService::~FirstService() { gTeardown.push_back(Seen<SecondService>("first, second")); }
SecondService::~SecondService() { gTeardown.push_back(Seen<FirstService>("second, first")); }

class UsesServices : public Component {
protected:
    void OnDestroy() override {
        Engine& e = Engine::Current();
        bool alive = e.FindService<FirstService>() && e.FindService<SecondService>();
        gTeardown.push_back(alive ? "object, services alive" : "object, a service gone");
    }
};
}  // namespace

TEST(FrameOrder, TeardownEndsObjectsThenServicesLastMadeFirst) {
    gTeardown.clear();
    {
        Engine outer;
        {
            Engine e;
            e.Service<FirstService>();
            e.Service<SecondService>();
            e.CreateObject("user")->AddComponent<UsesServices>();
            e.Step(DT);
        }
        EXPECT_EQ(&Engine::Current(), &outer);
    }
    EXPECT_EQ(gTeardown, (std::vector<std::string>{"object, services alive", "second, first alive",
                                                   "first, second gone"}));
}
