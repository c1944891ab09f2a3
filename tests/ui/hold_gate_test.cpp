// The hold-to-confirm gate as its template builds it, driven by the engine's pointer input on the virtual
// clock: a press held on "HoldButton" through the 2 s fill completes it once, an earlier release resets the
// fill (the ring drains back) and answers nothing, the close control answers false once, a pause closes it
// without an answer, and a second opening while it is up takes over the answer.
#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/audio_clip.h"
#include "platform/engine/game_object.h"
#include "popup_fixture.h"
#include "scenes/hold_gate_template.h"
#include "audio/talker.h"
#include "ui/button_animator_handler.h"

extern char** environ;

namespace uitest {
namespace {

using scenes::HoldGateTemplate;

class HoldGateTest : public PopupScene {
protected:
    HoldGateTest() {
        gate = scenes::BuildHoldGate(canvas);
        Run(0.1f);
    }

    // Opens the gate with a callback that records its answers and their times, and waits until it is up.
    void OpenGate() {
        gate->OpenButtonHandler([this](bool v) { answers.push_back({e.Time(), v}); });
        Run(1.0f);
    }
    // The centre of the hold button, where it was last seen (it is gone once the gate closes).
    engine::Vector2 HoldPoint() {
        engine::GameObject* hold = e.Find(HoldGateTemplate::HOLD_BUTTON);
        if (hold) holdPoint = backends::ScreenPointOf(*hold);
        return holdPoint;
    }
    // Pointer down on the hold button; the engine time of the frame that takes it.
    double Press() {
        e.input().ReportPointerDown(HoldPoint());
        e.Step(DT);
        return e.Time();
    }
    void Release() {
        e.input().ReportPointerUp(HoldPoint());
        e.Step(DT);
    }
    float Fill() const { return gate->fillingImg->FillAmount(); }
    float Drain() const { return gate->drainImg->FillAmount(); }
    bool BodyActive() const { return gate->animator->gameObject()->ActiveSelf(); }
    std::vector<std::string> GateActions() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("gate")) out.push_back(l["action"]);
        return out;
    }

    struct Answer {
        double t;
        bool value;
    };
    ButtonAnimatorHandler* gate = nullptr;
    std::vector<Answer> answers;
    engine::Vector2 holdPoint{};
};

TEST_F(HoldGateTest, TheTemplateGivesABigHoldButtonAndAClosedGateThatIsTheInstance) {
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(ButtonAnimatorHandler::Instance(), gate);
    EXPECT_FALSE(BodyActive());
    EXPECT_FALSE(gate->IsGateOpen());
    OpenGate();
    engine::GameObject* hold = e.Find(HoldGateTemplate::HOLD_BUTTON);
    ASSERT_NE(hold, nullptr);
    engine::Vector3 corners[4];
    hold->rect()->GetWorldCorners(corners);
    EXPECT_GE(corners[2].x - corners[0].x, 64);
    EXPECT_GE(corners[2].y - corners[0].y, 64);
    EXPECT_NE(e.Find(HoldGateTemplate::CLOSE_BUTTON), nullptr);
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(HoldGateTest, AHoldShorterThanTheFillAnswersNothingAndTheRingDrainsBack) {
    OpenGate();
    Press();
    Run(1.0f);
    const float reached = Fill();
    EXPECT_GT(reached, 0.4f);
    EXPECT_LT(reached, 0.6f);
    Run(0.5f);
    EXPECT_GT(Fill(), reached);
    Release();
    EXPECT_FLOAT_EQ(Fill(), 0) << "the hold starts over";
    EXPECT_GT(Drain(), 0.5f) << "the ring runs back from where it was";
    Run(ButtonAnimatorHandler::DRAIN_SECONDS + 0.05f);
    EXPECT_FLOAT_EQ(Drain(), 0);
    Run(2.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(gate->IsGateOpen());
    EXPECT_TRUE(BodyActive());
    EXPECT_EQ(GateActions(), (std::vector<std::string>{"hold", "release"}));
}

TEST_F(HoldGateTest, AHoldThroughTheFillCompletesOnceAfterTwoSecondsAndClosesTheGate) {
    OpenGate();
    sounds.clear();
    const double pressed = Press();
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"buttonClick"}));
    Run(3.0f);  // still held well past the end
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].value);
    EXPECT_NEAR(answers[0].t - pressed, ButtonAnimatorHandler::HOLD_SECONDS, 2.5 * DT);
    EXPECT_FALSE(gate->IsGateOpen());
    EXPECT_FALSE(BodyActive()) << "parked after its close";
    Release();
    Run(0.5f);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(GateActions(), (std::vector<std::string>{"hold", "complete"}));
    const auto popups = trace.Of("popup");
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1]["action"], "close");
    EXPECT_EQ(popups[1]["name"], HoldGateTemplate::GATE);
}

TEST_F(HoldGateTest, AfterAnEarlyReleaseTheNextHoldNeedsTheWholeFillAgain) {
    OpenGate();
    Press();
    Run(1.5f);
    Release();
    const double again = Press();
    Run(1.5f);
    EXPECT_TRUE(answers.empty());
    Run(1.0f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NEAR(answers[0].t - again, ButtonAnimatorHandler::HOLD_SECONDS, 2.5 * DT);
}

TEST_F(HoldGateTest, SlidingOffTheButtonWhileHeldEndsTheHold) {
    OpenGate();
    Press();
    Run(1.0f);
    e.input().ReportPointerMove({40, 40});  // the backdrop, far from the button
    Run(2.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_FALSE(gate->IsHolding());
}

TEST_F(HoldGateTest, AMouseOnlyHoveringOverTheButtonDoesNotHold) {
    OpenGate();
    e.input().ReportPointerMove(HoldPoint());
    Run(3.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(gate->IsHolding());
}

TEST_F(HoldGateTest, OnATouchScreenAFingerHeldOnTheButtonCompletesIt) {
    e.input().SetTouchDevice(true);
    OpenGate();
    Press();
    Run(2.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].value);
}

TEST_F(HoldGateTest, TheCloseControlAnswersFalseExactlyOnce) {
    OpenGate();
    Tap(HoldGateTemplate::CLOSE_BUTTON);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].value);
    // Still on screen while it closes: another press, and another Close, change nothing.
    if (e.Find(HoldGateTemplate::CLOSE_BUTTON)) Tap(HoldGateTemplate::CLOSE_BUTTON);
    gate->Close();
    Run(0.5f);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(BodyActive());
    EXPECT_EQ(GateActions(), (std::vector<std::string>{"close"}));
}

TEST_F(HoldGateTest, APauseClosesTheGateAndLeavesTheCallerWithoutAnAnswer) {
    OpenGate();
    Press();
    Run(1.0f);
    e.SetPaused(true);
    EXPECT_FALSE(gate->IsGateOpen());
    EXPECT_FALSE(gate->IsHolding()) << "a hold under way cannot finish behind the close";
    e.SetPaused(false);
    Run(3.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(BodyActive());
    // Open again, the gate works as before.
    OpenGate();
    Press();
    Run(2.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].value);
}

TEST_F(HoldGateTest, APauseWhileTheGateIsClosedDoesNothing) {
    e.SetPaused(true);
    e.SetPaused(false);
    Run(0.5f);
    EXPECT_TRUE(trace.Of("popup").empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(HoldGateTest, ASecondOpeningWhileTheGateIsUpTakesOverTheAnswer) {
    std::vector<bool> first, second;
    gate->OpenButtonHandler([&](bool v) { first.push_back(v); });
    Run(1.0f);
    gate->OpenButtonHandler([&](bool v) { second.push_back(v); });
    Run(1.0f);
    Press();
    Run(2.2f);
    EXPECT_TRUE(first.empty()) << "the earlier caller's callback was replaced";
    EXPECT_EQ(second, std::vector<bool>{true});
    Release();
    // The stored callback is kept: the next opening closed by its control answers the same caller.
    gate->Open(nullptr);
    Run(1.0f);
    gate->Close();
    EXPECT_EQ(second, (std::vector<bool>{true, false}));
}

TEST_F(HoldGateTest, TheNewestGateIsTheInstance) {
    engine::GameObject* other = e.CreateObject("Other", canvas);
    other->AddRect().Stretch();
    ButtonAnimatorHandler* newer = scenes::BuildHoldGate(other);
    EXPECT_EQ(ButtonAnimatorHandler::Instance(), newer);
    e.Destroy(other);
    Run(0.1f);
    EXPECT_EQ(ButtonAnimatorHandler::Instance(), nullptr);
}

TEST_F(HoldGateTest, OpeningAsksTheVoiceForTheParentalControlsPrompt) {
    engine::GameObject* voiceObject = e.CreateObject("Talker");
    voiceObject->SetActive(false);
    auto* voice = voiceObject->AddComponent<Talker>();
    voice->onParentalControlsOpen = {std::make_shared<const engine::AudioClip>("ask_grownup", 1.0f)};
    voiceObject->SetActive(true);
    OpenGate();
    bool spoke = false;
    for (const auto& l : trace.Of("audio"))
        if (l["source"] == "voice" && l["clip"] == "ask_grownup" && l["action"] == "play") spoke = true;
    EXPECT_TRUE(spoke);
    e.DestroyImmediate(voiceObject);
}

// The real binary on the showcase: the gate raised from its button and held for half the fill, taken with the
// runner's `screenshot`. The ring is green from the top round the right side, still pale on the left, and the
// trace has the hold and no completion yet. ABC_DEBUG_PNG=DIR keeps the picture.
TEST(HoldGateScreenshotTest, HalfWayThroughTheHoldTheRingIsGreenOnTheRightAndPaleOnTheLeft) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("abc-hold-gate-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string png = (dir / "hold-gate-half.png").string();
    // At 1280 x 800 the canvas is at scale 1: the hold button's centre is 70 below the screen's middle.
    const int cx = 640, cy = 400 + static_cast<int>(-HoldGateTemplate::HOLD_BUTTON_Y);
    std::ofstream(dir / "s") << "wait 0.2\ntap ShowGate\nwait 0.8\ndown " << cx << " " << cy
                             << "\nwait 1.0\nscreenshot " << png << "\nup\nwait 0.5\n";
    std::vector<std::string> args = {ABC_TRACING_BIN, "--headless", "--scene", "UiShowcase", "--size", "1280x800",
                                     "--script", (dir / "s").string(), "--data-dir", (dir / "data").string(),
                                     "--trace", (dir / "trace.jsonl").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    if (const char* out = std::getenv("ABC_DEBUG_PNG"))
        fs::copy_file(png, fs::path(out) / "hold-gate-half.png", fs::copy_options::overwrite_existing);

    std::vector<std::string> gate;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto l = nlohmann::json::parse(line);
        EXPECT_NE(l["ev"], "error") << l.dump();
        if (l["ev"] == "gate") gate.push_back(l["action"]);
    }
    EXPECT_EQ(gate, (std::vector<std::string>{"hold", "release"})) << "let go after the picture, before the end";

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    auto at = [rgba](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    auto green = [](SDL_Color c) { return c.g > 130 && c.r < 90 && c.b < 100; };
    auto pale = [](SDL_Color c) { return c.r > 200 && c.g > 190 && c.b > 220; };
    // On the ring's middle line (128 out from the centre): right and upper right filled, left and lower left not.
    const int r = 128;
    EXPECT_TRUE(green(at(cx + r, cy))) << "right";
    EXPECT_TRUE(green(at(cx + 90, cy - 90))) << "upper right";
    EXPECT_TRUE(pale(at(cx - r, cy))) << "left";
    EXPECT_TRUE(pale(at(cx - 90, cy + 90))) << "lower left";
    EXPECT_TRUE(pale(at(cx - 90, cy - 90))) << "upper left: the fill runs clockwise from the top";
    const SDL_Color face = at(cx, cy - 60);
    EXPECT_GT(face.b, face.g + 40) << "the purple face";
    SDL_FreeSurface(rgba);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace uitest
