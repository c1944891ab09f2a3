// The popup base: closed and parked, opening after half a second over a fading backdrop, closing and parking
// 0.3 s later, and what a new request does to one still under way.
#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "platform/engine/image.h"
#include "popup_fixture.h"
#include "ui/slide_popup.h"

namespace uitest {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Vector2;

// The tests follow the body by these state names. Closed is the one Open puts it back to while the
// delay runs, and Close is entered only from a body that has reached Open.
std::shared_ptr<const engine::AnimatorController> Motion() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Closed", 0);
    c->AddState("Open", 0.4f);
    c->AddState("Close", 0.3f);
    return c;
}

// Still is the default that opening must restore. The second state exists so that a test can move
// the animator off that default first.
std::shared_ptr<const engine::AnimatorController> Twinkle() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Still", 1);
    c->AddState("Twinkle", 1, true);
    return c;
}

class SlidePopupTest : public PopupScene {
protected:
    SlidePopupTest() {
        root = e.CreateObject("Popup", canvas);
        // The object stays inactive until the fields are set and the child animators exist.
        // Activation at the end of the constructor is what makes the popup collect them and hide
        // its body and backdrop.
        root->SetActive(false);
        root->AddRect().Stretch();
        popup = root->AddComponent<SlidePopup>();
        GameObject* background = e.CreateObject("Background", root);
        background->AddRect().Stretch();
        popup->m_background = background->AddComponent<engine::Image>();
        body = e.CreateObject("Body", root);
        body->AddRect();
        popup->animator = body->AddComponent<Animator>(Motion());
        GameObject* star = e.CreateObject("Star", body);
        star->SetActive(false);  // an inactive animator is collected too
        twinkle = star->AddComponent<Animator>(Twinkle());
        // A later sibling of the popup. Without it the popup would already be last under the
        // canvas, and the check that Open brings it to the top would pass whatever Open did.
        e.CreateObject("ShownAbove", canvas);
        root->SetActive(true);
    }

    engine::Image& Backdrop() const { return *popup->m_background; }
    Animator& Body() const { return *popup->animator; }
    bool Parked() const {
        return root->rect()->OffsetMin() == SlidePopup::PARKED_OFFSET &&
               root->rect()->OffsetMax() == SlidePopup::PARKED_OFFSET;
    }
    bool Filling() const { return root->rect()->OffsetMin() == Vector2{} && root->rect()->OffsetMax() == Vector2{}; }
    // Gives the traced actions in order, and on the way checks that each event carries this
    // popup's object name.
    std::vector<std::string> PopupActions() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("popup")) {
            EXPECT_EQ(l["name"], "Popup");
            out.push_back(l["action"]);
        }
        return out;
    }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    SlidePopup* popup = nullptr;
    Animator* twinkle = nullptr;
};

TEST_F(SlidePopupTest, CreationCollectsEveryAnimatorAndHidesTheBodyAndBackdrop) {
    // The count is asserted before indexing. The body's own animator is expected first and the
    // star's, one level deeper and inactive, second.
    ASSERT_EQ(popup->animators.size(), 2u);
    EXPECT_EQ(popup->animators[0].Get(), popup->animator.Get());
    EXPECT_EQ(popup->animators[1].Get(), twinkle);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_FALSE(Backdrop().enabled());
    const engine::Color dim = popup->backgroundColor;
    EXPECT_FLOAT_EQ(dim.r, 10.0f / 255);
    EXPECT_FLOAT_EQ(dim.g, 10.0f / 255);
    EXPECT_FLOAT_EQ(dim.b, 10.0f / 255);
    EXPECT_FLOAT_EQ(dim.a, 0.6f);
}

TEST_F(SlidePopupTest, OpensOverAFadingBackdropThenClosesAndParks) {
    // The constructor leaves the rect stretched over its parent, so it is parked by hand here.
    // Otherwise Filling() would already hold before Open and show nothing.
    root->rect()->SetOffsetMin(SlidePopup::PARKED_OFFSET);
    root->rect()->SetOffsetMax(SlidePopup::PARKED_OFFSET);
    // The star is activated and moved off its default state, so that finding it in Still after
    // Open proves a reset.
    twinkle->gameObject()->SetActive(true);
    twinkle->Play("Twinkle");
    Run(0.1f);
    const double opened = e.Time();
    popup->Open(nullptr);
    // At once: on top, body shown, backdrop on but clear, filling its parent, animators back at their defaults.
    EXPECT_EQ(root->GetSiblingIndex(), canvas->ChildCount() - 1);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_TRUE(Backdrop().enabled());
    EXPECT_FLOAT_EQ(Backdrop().color.a, 0);
    EXPECT_TRUE(Filling());
    EXPECT_TRUE(twinkle->IsInState("Still"));
    EXPECT_TRUE(Body().IsInState("Closed"));

    const double shown = RunUntil([&] { return Body().IsInState("Open"); });
    // The state is looked at once a frame, so the delay can only be measured to within one frame.
    EXPECT_NEAR(shown - opened, SlidePopup::OPEN_DELAY, DT);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"plopIn"});
    EXPECT_NEAR(sounds[0].t, shown, 1e-9);
    EXPECT_EQ(Backdrop().color.r, popup->backgroundColor.r);
    Run(0.2f);
    // Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75, so the expected alpha is 0.6 * 0.75 =
    // 0.45. The tolerance covers the frame or so by which the fade and the clock may differ.
    EXPECT_NEAR(Backdrop().color.a, 0.6f * 0.75f, 0.05f) << "out-quad half way through its 0.4 s fade";
    // Together with the 0.2 s above this makes 0.5 s, past the end of the 0.4 s fade, so the full
    // alpha can be compared closely.
    Run(0.3f);
    EXPECT_FLOAT_EQ(Backdrop().color.a, 0.6f);

    const double closed = e.Time();
    popup->Close();
    EXPECT_TRUE(Body().IsInState("Close"));
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"plopIn", "closeButtonClick"}));
    Run(0.1f);
    // The same curve downwards: a quarter of 0.6 is left, 0.15. The fade is faster here, so a
    // frame's difference weighs more and the tolerance is wider.
    EXPECT_NEAR(Backdrop().color.a, 0.6f * (1 - 0.75f), 0.08f) << "out-quad half way through 0.2 s";
    const double parked = RunUntil([&] { return Parked(); });
    EXPECT_NEAR(parked - closed, SlidePopup::CLOSE_DURATION, DT);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_FALSE(Backdrop().enabled());
    ASSERT_NE(e.Find("Popup"), nullptr) << "the popup object stays for the next opening";
    EXPECT_EQ(PopupActions(), (std::vector<std::string>{"open", "close"}));
}

TEST_F(SlidePopupTest, IsReusedForTheNextOpening) {
    for (int round = 0; round < 2; ++round) {
        popup->Open(nullptr);
        // One second covers the opening delay, and the half second after Close covers the 0.3 s
        // until parking, so each round starts from a popup at rest.
        Run(1);
        EXPECT_TRUE(Body().IsInState("Open")) << round;
        popup->Close();
        Run(0.5f);
        EXPECT_TRUE(Parked()) << round;
    }
    EXPECT_EQ(PopupActions(), (std::vector<std::string>{"open", "close", "open", "close"}));
}

TEST_F(SlidePopupTest, ClosingBeforeOpenSkipsTheCloseAnimationStillParksAndNeverPlopsIn) {
    popup->Open(nullptr);
    // Short of the half-second opening delay, so the close arrives while the body is still in
    // Closed.
    Run(0.2f);
    const double closed = e.Time();
    popup->Close();
    EXPECT_TRUE(Body().IsInState("Closed")) << "never reached Open, so no Close";
    const double parked = RunUntil([&] { return Parked(); });
    EXPECT_NEAR(parked - closed, SlidePopup::CLOSE_DURATION, DT);
    // Runs well past the moment the first request would have opened the body. An opening left
    // pending by Close would show up here as an Open state or a plop.
    Run(1);
    EXPECT_TRUE(Parked());
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_FALSE(Body().IsInState("Open"));
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"closeButtonClick"}) << "a closed popup makes no plop";
}

TEST_F(SlidePopupTest, OpeningWhileClosingEndsOpenNotParked) {
    popup->Open(nullptr);
    Run(1);
    popup->Close();
    // Only 0.1 s into the 0.3 s close. Its parking would fall due 0.2 s after the second Open, and
    // the full second that follows shows that the new request cancelled it.
    Run(0.1f);
    popup->Open(nullptr);
    Run(1);
    EXPECT_FALSE(Parked());
    EXPECT_TRUE(Filling());
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_TRUE(Backdrop().enabled());
    EXPECT_TRUE(Body().IsInState("Open"));
    EXPECT_FLOAT_EQ(Backdrop().color.a, 0.6f);
    EXPECT_EQ(PopupActions(), (std::vector<std::string>{"open", "close", "open"}));
}

TEST_F(SlidePopupTest, KeepsThePanelManagerItWasOpenedWithWithoutUsingIt) {
    // A component as well as a panel manager, so that it lives on an object the test can destroy.
    // Its event records whatever the popup might register through AddHide.
    struct Manager final : engine::Component, IPanelManager {
        void AddHide(engine::Delegate<> cb) override { hide.Add(std::move(cb)); }
        void RemoveHide(const engine::Delegate<>& cb) override { hide.Remove(cb); }
        engine::Event<> hide;
    };
    GameObject* holder = e.CreateObject("Manager");
    auto* manager = holder->AddComponent<Manager>();
    popup->Open(manager);
    EXPECT_EQ(popup->PanelManager(), manager);
    Run(1);
    EXPECT_TRUE(Body().IsInState("Open"));
    // An empty event after a complete opening shows that the popup registered no hide callback
    // with the manager.
    EXPECT_TRUE(manager->hide.Empty());
    // Destroyed at once, with no frame run before the check, so the popup's reference must notice
    // by itself that its manager has gone.
    e.DestroyImmediate(holder);
    EXPECT_EQ(popup->PanelManager(), nullptr) << "a manager that is gone reads as none";
}

}  // namespace
}  // namespace uitest
