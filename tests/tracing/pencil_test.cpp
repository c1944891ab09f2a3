// The colour pencils: a press goes to the scene's pencil choice with the pencil and its name; the selection
// look rises and breathes while "RunScale" holds and settles when it is cleared; choosing plays the sparkle
// sound, again when the chosen pencil is chosen again; the row fits every screen from 4:3 to 21:9 with
// finger-sized pencils, each drawn in its own colour.
// ABC_DEBUG_PNG=DIR keeps the picture for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "audio/other_audio_sources.h"
#include "platform/backends/screen_point.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/animator.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "scenes/pencil_row.h"
#include "scenes/win_popup_template.h"
#include "support/trace_capture.h"
#include "tracing/pencil.h"

namespace tracingtest {
namespace {

using ABC::Tracing::Pencil;
using engine::GameObject;
using scenes::PencilLift;
using scenes::PencilRowTemplate;

constexpr float DT = 1.0f / 60.0f;

class PencilTest : public ::testing::Test {
protected:
    PencilTest() {
        engine::Device::SetScreenSize(1280, 800);
        GameObject* pool = e.CreateObject("OtherAudioSources");
        // The pool stays inactive until its audio source and clip are in place, so that it is
        // complete when it becomes active.
        pool->SetActive(false);
        pool->AddComponent<engine::AudioSource>();
        pool->AddComponent<OtherAudioSources>()->magical = std::make_shared<engine::AudioClip>("magical", 0.8f);
        pool->SetActive(true);
        GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The paper fills the canvas behind the row and is created before it, so the drawing test
        // has a known colour to find where there is no pencil.
        GameObject* paper = e.CreateObject("Paper", canvas);
        paper->AddRect().Stretch();
        paper->AddComponent<engine::Image>()->color = PAPER;
        row = scenes::BuildPencilRow(canvas);
        e.Step(DT);
    }
    ~PencilTest() override {
        // The hook is static and outlives the test, while the tests' lambdas capture locals by
        // reference. Left set, it would be called with dangling references by the next test that
        // presses a pencil.
        Pencil::onPencilDown = nullptr;
        engine::Device::Reset();
    }

    void Run(float seconds) { e.RunFor(seconds, DT); }
    void Tap(const std::string& name) {
        GameObject* target = e.Find(name);
        // A failing ASSERT leaves this helper and not the calling test, so the test goes on
        // without the tap.
        ASSERT_NE(target, nullptr) << "no active " << name;
        const engine::Vector2 p = backends::ScreenPointOf(*target);
        e.input().ReportPointerDown(p);
        // Press and release get a frame each, so the engine sees them as two events in order.
        e.Step(DT);
        e.input().ReportPointerUp(p);
        e.Step(DT);
    }
    int Sparkles() const {
        int n = 0;
        // Counts the starts of this one clip; other clips and other actions in the audio trace add
        // nothing.
        for (const auto& l : trace.Of("audio")) n += l["clip"] == "magical" && l["action"] == "play" ? 1 : 0;
        return n;
    }
    // Dereferences the animator, so it must not be used on a pencil that has none.
    static engine::Animator& Look(Pencil* p) { return *p->animator(); }
    static float Rise(Pencil* p) { return p->gameObject()->GetComponent<PencilLift>()->Rise(); }

    static inline const engine::Color PAPER = engine::Color::FromBytes(255, 248, 225);
    testsupport::TraceCapture trace;
    engine::Engine e;
    scenes::PencilRow row;
};

TEST_F(PencilTest, TheRowHasTenNamedPencilsInDistinctColours) {
    ASSERT_EQ(row.pencils.size(), 10u);
    std::set<std::string> colours;
    for (size_t i = 0; i < row.pencils.size(); ++i) {
        Pencil* p = row.pencils[i];
        EXPECT_EQ(p->gameObject()->name, "Pencil" + std::to_string(i + 1));
        EXPECT_EQ(p->value.a, 1.0f);
        const engine::Color v = p->value;
        // The colour becomes a text key, which the set can order and compare; two pencils with the
        // same colour would make the set smaller than the row.
        colours.insert(std::to_string(v.r) + "," + std::to_string(v.g) + "," + std::to_string(v.b));
        ASSERT_NE(p->animator(), nullptr);
        EXPECT_TRUE(p->animator()->HasParameter(Pencil::RUN_SCALE));
        EXPECT_TRUE(Look(p).IsInState(PencilRowTemplate::IDLE_STATE));
    }
    EXPECT_EQ(colours.size(), row.pencils.size());
    // A count of 0 is raised to one pencil.
    EXPECT_EQ(scenes::BuildPencilRow(e.Find("Canvas"), 0).pencils.size(), 1u) << "never an empty row";
}

TEST_F(PencilTest, APressGoesToTheHookWithThePencilAndItsName) {
    Tap("Pencil3");  // no hook yet: nothing happens
    std::vector<std::pair<Pencil*, std::string>> presses;
    Pencil::onPencilDown = [&](Pencil* p, const std::string& name) { presses.emplace_back(p, name); };
    Tap("Pencil3");
    Tap("Pencil10");
    ASSERT_EQ(presses.size(), 2u);
    // The tap made before the hook was set left no entry, so the first one is from the second tap.
    // Names count from 1 and indices from 0, which makes "Pencil3" index 2.
    EXPECT_EQ(presses[0].first, row.pencils[2]);
    EXPECT_EQ(presses[0].second, "Pencil3");
    EXPECT_EQ(presses[1].first, row.pencils[9]);
    EXPECT_EQ(presses[1].second, "Pencil10");
    EXPECT_EQ(Sparkles(), 0) << "a press by itself chooses nothing";
}

TEST_F(PencilTest, SelectionRaisesThePencilWithTheSparkleAndDeselectionSettlesItQuietly) {
    Pencil* p = row.pencils[4];
    p->EnableSelection();
    EXPECT_TRUE(Look(p).GetBool(Pencil::RUN_SCALE));
    EXPECT_EQ(Sparkles(), 1);
    // Long enough for the rise to finish; Rise runs from 0 in the tray to 1 fully up.
    Run(0.5f);
    EXPECT_TRUE(Look(p).IsInState(PencilRowTemplate::SELECTED_STATE));
    EXPECT_FLOAT_EQ(Rise(p), 1.0f);
    EXPECT_FLOAT_EQ(Rise(row.pencils[3]), 0.0f) << "the others stay in the tray";
    // The crayon child is what moves, by LIFT at full rise.
    const engine::Vector2 risen = p->gameObject()->FindChild(PencilRowTemplate::CRAYON)->rect()->anchoredPosition;
    EXPECT_FLOAT_EQ(risen.y, PencilRowTemplate::LIFT);
    p->DisableSelection();
    Run(0.5f);
    EXPECT_TRUE(Look(p).IsInState(PencilRowTemplate::IDLE_STATE));
    EXPECT_FLOAT_EQ(Rise(p), 0.0f);
    // Still the one sparkle from the selection, so settling made no sound.
    EXPECT_EQ(Sparkles(), 1);
}

// The scene's choice unhighlights the chosen pencil and highlights the new one; the same pencil again stays up.
TEST_F(PencilTest, ChoosingTheChosenPencilAgainKeepsItUpAndSparklesAgain) {
    engine::Ref<Pencil> chosen;
    Pencil::onPencilDown = [&](Pencil* p, const std::string&) {
        // The old pencil is switched off before the new one is switched on. When both are the same
        // pencil, the opposite order would leave it unselected. On the first press the Ref is
        // empty and there is nothing to switch off.
        if (chosen) chosen->DisableSelection();
        chosen = p;
        p->EnableSelection();
    };
    Tap("Pencil2");
    Run(0.5f);
    ASSERT_EQ(chosen.Get(), row.pencils[1]);
    Tap("Pencil2");
    // Checked on every frame, because a pencil that dipped and rose again within the half second
    // would look right at the end.
    for (int frame = 0; frame < 30; ++frame) {
        e.Step(DT);
        ASSERT_TRUE(Look(row.pencils[1]).IsInState(PencilRowTemplate::SELECTED_STATE)) << "frame " << frame;
        ASSERT_FLOAT_EQ(Rise(row.pencils[1]), 1.0f);
    }
    EXPECT_EQ(Sparkles(), 2);
    Tap("Pencil7");
    Run(0.5f);
    EXPECT_TRUE(Look(row.pencils[1]).IsInState(PencilRowTemplate::IDLE_STATE));
    EXPECT_TRUE(Look(row.pencils[6]).IsInState(PencilRowTemplate::SELECTED_STATE));
    EXPECT_EQ(Sparkles(), 3);
}

TEST_F(PencilTest, APencilWithoutAnAnimatorStillSparkles) {
    GameObject* bare = e.CreateObject("Loose", e.Find("Canvas"));
    Pencil* p = bare->AddComponent<Pencil>();
    EXPECT_EQ(p->animator(), nullptr);
    // The sound does not depend on the animator: with none there, selecting still plays it, and
    // deselecting does nothing that can be heard.
    p->EnableSelection();
    p->DisableSelection();
    EXPECT_EQ(Sparkles(), 1);
}

// Without its pictures (a content folder that lacks them) each pencil is still a stick of its own colour, and
// the praise card a plain card; the missing pictures are reported.
TEST_F(PencilTest, MissingPicturesLeavePlainPencilsInTheirColoursAndAPlainCard) {
    // The content root is shared by the whole process, so it is remembered here and put back once
    // the row and the popup are built. That happens before the first ASSERT, which could otherwise
    // end the test early and leave later tests without pictures.
    const std::string real = engine::Resources::ContentRoot();
    const auto empty = std::filesystem::temp_directory_path() / "abc-win-no-pictures";
    std::filesystem::create_directories(empty);
    engine::Resources::SetContentRoot(empty.string());
    // Drops what was reported before, so that any error found below comes from building without
    // pictures.
    trace.errors.clear();
    scenes::PencilRow bare = scenes::BuildPencilRow(e.Find("Canvas"), 3);
    auto* w = e.CreateObject("Controller")->AddComponent<ABC::Tracing::Win>();
    GameObject* popup = scenes::BuildWinPopup(e.Find("Canvas"), *w);
    engine::Resources::SetContentRoot(real);
    EXPECT_FALSE(trace.errors.empty());
    for (Pencil* p : bare.pencils) {
        const auto* image = p->gameObject()->FindChild(PencilRowTemplate::CRAYON)->GetComponent<engine::Image>();
        ASSERT_NE(image->sprite, nullptr);
        EXPECT_TRUE(image->sprite->IsShape());
        EXPECT_EQ(image->color, p->value);
    }
    const auto* card = popup->FindDeep("Card")->GetComponent<engine::Image>();
    ASSERT_NE(card->sprite, nullptr);
    EXPECT_TRUE(card->sprite->IsShape());
    EXPECT_TRUE(card->enabled());
    EXPECT_FALSE(popup->FindDeep(scenes::WinPopupTemplate::HALO)->GetComponent<engine::Image>()->enabled());
    std::filesystem::remove_all(empty);
}

struct ScreenCase {
    const char* label;
    int width, height;
    // Lets gtest print the label of a failing case instead of the raw bytes of the struct.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.label; }
};

class PencilRowFitTest : public PencilTest, public ::testing::WithParamInterface<ScreenCase> {};

// On screen, in pixels: every pencil is inside the screen, at least 64 reference pixels a side (a fingertip at
// 1280x800), and no two pencils' boxes overlap.
TEST_P(PencilRowFitTest, EveryPencilIsOnScreenFingerSizedAndApart) {
    const ScreenCase& c = GetParam();
    engine::Device::SetScreenSize(c.width, c.height);
    // The canvas needs a step after the change of size before the corners are measured.
    e.Step(DT);
    // Screen pixels per reference pixel. Dividing a measured side by it gives reference pixels: at
    // a scale of 0.75 a side of 64 takes 48 pixels on the screen.
    const float scale = engine::Canvas::ScaleFactorFor({static_cast<float>(c.width), static_cast<float>(c.height)},
                                                       engine::Canvas::DEFAULT_REFERENCE_RESOLUTION,
                                                       engine::Canvas::DEFAULT_MATCH);
    // Below 0, so that a first pencil starting exactly at the left edge passes the strict
    // comparison.
    float previousRight = -1;
    for (Pencil* p : row.pencils) {
        engine::Vector3 corners[4];
        p->gameObject()->rect()->GetWorldCorners(corners);
        // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards.
        const float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
        EXPECT_GE(left, 0) << c.label;
        EXPECT_LE(right, static_cast<float>(c.width)) << c.label;
        EXPECT_GE(bottom, 0) << c.label;
        // LIFT is in reference pixels and has to be scaled before it is added to a measured edge.
        EXPECT_LE(top + PencilRowTemplate::LIFT * scale, static_cast<float>(c.height) * 0.5f)
            << c.label << ": the row, risen pencil included, keeps to the lower half";
        EXPECT_GE((right - left) / scale, 64) << c.label;
        EXPECT_GE((top - bottom) / scale, 64) << c.label;
        // Comparing with the previous pencil alone is enough as long as the row is listed from
        // left to right; a pencil out of that order fails here too.
        EXPECT_GT(left, previousRight) << c.label;
        previousRight = right;
    }
}

// The tests are named by index because gtest allows no colons or spaces in test names, and the
// labels have both.
INSTANTIATE_TEST_SUITE_P(Screens, PencilRowFitTest,
                         ::testing::Values(ScreenCase{"4:3", 1024, 768}, ScreenCase{"16:10", 1280, 800},
                                           ScreenCase{"16:9", 1920, 1080}, ScreenCase{"21:9", 2520, 1080},
                                           ScreenCase{"small 4:3 tablet", 800, 600}),
                         [](const auto& info) { return std::to_string(info.index); });

// Drawn: each pencil's body shows its own colour; the chosen one's tip stands clear above the others'.
TEST_F(PencilTest, EachPencilIsDrawnInItsColourAndTheChosenOneStandsHigher) {
    row.pencils[2]->EnableSelection();
    Run(0.6f);
    backends::sdl::OffscreenRenderer target(1280, 800);
    ASSERT_TRUE(target.Ok());
    target.Render(e);
    if (const char* out = std::getenv("ABC_DEBUG_PNG")) {
        std::string error;
        target.SavePng(std::string(out) + "/pencil-row.png", error);
    }
    auto near = [](SDL_Color c, engine::Color want) {
        // Each channel may be off by 40 of 255, which leaves room for shading: a wanted 1.0
        // accepts 215 to 255.
        auto close = [](int got, float w) { return std::abs(got - static_cast<int>(std::lround(w * 255))) <= 40; };
        return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
    };
    for (Pencil* p : row.pencils) {
        // Right of the shine, left of the groove, half way up the body.
        const engine::Vector2 centre = backends::ScreenPointOf(*p->gameObject());
        const int x = static_cast<int>(centre.x) + 4;
        // The measured object stays in place while its crayon rises, so LIFT is added for the
        // chosen pencil. The whole is taken from 800 because picture rows count from the top.
        const int bodyY = 800 - static_cast<int>(centre.y - 10 + (p == row.pencils[2] ? PencilRowTemplate::LIFT : 0));
        EXPECT_TRUE(near(target.Pixel(x, bodyY), p->value)) << p->gameObject()->name;
        // Just above an idle pencil's tip: the paper, unless this is the risen one.
        const int aboveTip = 800 - static_cast<int>(centre.y + PencilRowTemplate::PENCIL_SIZE.y / 2 + 8);
        const SDL_Color above = target.Pixel(static_cast<int>(centre.x), aboveTip);
        if (p == row.pencils[2]) {
            EXPECT_FALSE(near(above, PAPER)) << "the chosen pencil's tip is up there";
        } else {
            EXPECT_TRUE(near(above, PAPER)) << p->gameObject()->name;
        }
    }
}

}  // namespace
}  // namespace tracingtest
