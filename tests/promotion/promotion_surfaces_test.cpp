// The main menu's promotion surfaces on their templates: when the promo popup is offered, the round button's
// turn of icons, the round popup's store events, its pictures, the store button without an id, and the
// grown-ups' gate in front of every way out of the app.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/talker.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/sprite.h"
#include "promotion/go_to_market_url.h"
#include "promotion/go_to_url.h"
#include "promotion/local_promo.h"
#include "promotion/show_promo.h"
#include "rating_fixture.h"
#include "scenes/hold_gate_template.h"
#include "scenes/promotion_templates.h"
#include "shell/app_constants.h"
#include "ui/button_animator_handler.h"

namespace ratingtest {
namespace {

using scenes::PromotionNames;
using Sprite = std::shared_ptr<const engine::Sprite>;

// The tests compare cards by pointer, so a card that has to be recognised later is kept in a
// variable.
Sprite Card(const std::string& name) { return engine::Sprite::RoundedRect(name, 40, 20, 4); }

PromoInfo MakePromo(const std::string& id, std::vector<Sprite> images) {
    PromoInfo p;
    p.promoId.googleMarketId = id;
    p.images = std::move(images);
    return p;
}

class SurfacesTest : public RatingScene {
protected:
    // The surfaces of the main menu with the scene's hold gate, as the menu builds them.
    // An odd session, so the menu's own offer of the promo popup stays out of the way.
    void BuildSurfaces() {
        StartAt(1);
        scenes::BuildPromotionSurfaces(canvas);
        scenes::BuildHoldGate(canvas);
        Run(0.1f);
    }
    // Names come in the order of reporting and repeats are kept, so a test can compare the exact
    // sequence of events.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& l : Analytics()) out.push_back(l["name"]);
        return out;
    }
    // Press the gate's button for the whole hold, then let go.
    void CompleteHold() {
        // Gives a gate that was just asked for time to open.
        Run(0.6f);
        engine::GameObject* hold = e->Find(scenes::HoldGateTemplate::HOLD_BUTTON);
        // A failed assertion leaves only this helper. The calling test goes on, and its own checks
        // then fail as well.
        ASSERT_NE(hold, nullptr) << "the gate is not open";
        const engine::Vector2 p = backends::ScreenPointOf(*hold);
        e->input().ReportPointerDown(p);
        // The extra 0.3 s keeps the hold from falling short by a frame. The finger lifts only
        // after that, because an earlier release would not count as a full hold.
        Run(ButtonAnimatorHandler::HOLD_SECONDS + 0.3f);
        e->input().ReportPointerUp(p);
        Run(0.6f);
    }
    bool GateOpen() const {
        // A scene without a gate counts as having it shut.
        const ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance();
        return gate && gate->IsGateOpen();
    }
};

// An offer needs an even session and at least one promo. Session 0 is even and does get an offer,
// while session 4 with an empty list does not. The handler stays the same throughout, so the
// session must be read at each call and not remembered from when it was made.
TEST_F(SurfacesTest, ThePromoPopupIsOfferedOnEvenSessionsOnly) {
    BuildSurfaces();
    PromoHandler* handler = PromoHandler::Instance();
    ASSERT_NE(handler, nullptr);
    const struct {
        int session;
        size_t promos;
        bool offered;
    } cases[] = {{4, 2, true}, {5, 2, false}, {2, 1, true}, {3, 1, false}, {4, 0, false}, {0, 3, true}};
    const std::vector<PromoInfo> all = {MakePromo("com.example.a", {Card("a")}),
                                        MakePromo("com.example.b", {Card("b")}),
                                        MakePromo("com.example.c", {Card("c")})};
    for (const auto& c : cases) {
        StartAt(c.session);
        // Copies the first promos of the full list, so a count of 0 leaves the handler with none.
        handler->promos.assign(all.begin(), all.begin() + c.promos);
        EXPECT_EQ(handler->CanShowPromo(), c.offered) << "session " << c.session << ", " << c.promos << " promos";
    }
}

TEST_F(SurfacesTest, ThePromoPopupShowsOneAppAndClosingItGreetsTheChild) {
    BuildSurfaces();
    engine::GameObject* voiceObject = e->CreateObject("Talker");
    // The talker is switched on only once its greetings are set. With a single clip in the list,
    // the greeting it picks is certain.
    voiceObject->SetActive(false);
    auto* voice = voiceObject->AddComponent<Talker>();
    const auto greeting = std::make_shared<engine::AudioClip>("hello_again", 1.0f);
    voice->onMainSceneOpened_Solo = {greeting};
    voiceObject->SetActive(true);
    PromoHandler* handler = PromoHandler::Instance();
    const Sprite a = Card("a"), b = Card("b");
    handler->ShowPromo(MakePromo("com.example.shown", {a, b}));
    Run(1.0f);
    EXPECT_EQ(handler->url, "com.example.shown");
    // Either of the app's pictures may be chosen, so the test accepts both.
    EXPECT_TRUE(handler->image->sprite == a || handler->image->sprite == b);
    EXPECT_NE(e->Find(PromotionNames::PROMO_GET), nullptr);
    // The greeting waits for the popup to close: no clip may be set while it is still up.
    EXPECT_EQ(voice->audioSource->clip, nullptr);
    Tap(PromotionNames::PROMO_CLOSE);
    Run(0.6f);
    EXPECT_EQ(e->Find(PromotionNames::PROMO_GET), nullptr);
    EXPECT_EQ(voice->audioSource->clip, greeting);
    // Closing the popup is not a way out of the app, so no page may open.
    EXPECT_TRUE(opened.empty());
}

// Each icon stays for five seconds and three of them make a round of fifteen. At 15.05 s the first
// is back, and at 20.05 s the second.
TEST_F(SurfacesTest, TheRoundButtonShowsEachAppInTurn) {
    const Sprite icons[] = {Card("i0"), Card("i1"), Card("i2")};
    engine::GameObject* o = engine::GameObject::Create("Round", canvas);
    // The button is filled in while inactive, so its turn begins with the image and all three apps
    // in place, and the start time is read right after it is switched on.
    o->SetActive(false);
    o->AddRect();
    auto* icon = o->AddComponent<engine::Image>();
    auto* panel = o->AddComponent<RoundPromoPanel>();
    panel->roundPromoImage = icon;
    for (int i = 0; i < 3; ++i) panel->allPromoData.push_back({"com.example.r" + std::to_string(i), icons[i], {}});
    o->SetActive(true);
    const double start = e->Time();
    // Just after each change, and just before the next one.
    const struct {
        float at;
        int shown;
    } steps[] = {{0.05f, 0}, {4.9f, 0}, {5.05f, 1}, {9.9f, 1}, {10.05f, 2}, {15.05f, 0}, {20.05f, 1}};
    for (const auto& s : steps) {
        // Runs only what is still missing up to the step's absolute time, so the rounding of one
        // run to whole frames does not carry over into the next.
        Run(static_cast<float>(start + s.at - e->Time()));
        EXPECT_EQ(icon->sprite, icons[s.shown]) << "at " << s.at << " s";
    }
    // The times in the table are written out for a delay of five seconds. If the constant changes,
    // this line points to the reason the steps fail.
    EXPECT_EQ(AppConstants::PROMO_DELAY, 5.0f);
}

// A single tap on the store button is reported twice, first for the round popup and then for the
// promo behind it, both with the same store and id. The list of opened pages must still hold only
// one.
TEST_F(SurfacesTest, TheRoundPopupsStoreButtonReportsBothSurfacesAndOpensOnePage) {
    BuildSurfaces();
    RoundPromo* popup = RoundPromo::Instance();
    ASSERT_NE(popup, nullptr);
    popup->chosenPromo = MakePromo("com.example.round", {Card("p")});
    popup->Open(nullptr);
    EXPECT_EQ(e->Find(PromotionNames::ROUND_POPUP_GET), nullptr) << "shut until the gate is passed";
    CompleteHold();
    // Opening the popup reports a click of its own, which has to go before the events of the store
    // button are compared.
    trace.lines.clear();
    Tap(PromotionNames::ROUND_POPUP_GET);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"GoingToMarket RoundPromo", "GoingToMarket Promo"}));
    for (const auto& l : Analytics()) {
        EXPECT_EQ(l["param"], "Google");
        EXPECT_EQ(l["value"], "com.example.round");
    }
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.round"});
}

// The click is reported when the popup is asked for, before the gate is answered. The event
// therefore stands even though the popup never appears.
TEST_F(SurfacesTest, AClosedGateLeavesTheRoundPopupShut) {
    BuildSurfaces();
    RoundPromo::Instance()->Open(nullptr);
    Run(0.6f);
    ButtonAnimatorHandler::Instance()->Close();
    Run(1.0f);
    EXPECT_EQ(e->Find(PromotionNames::ROUND_POPUP_GET), nullptr);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"RoundPromo Button Clicked RoundPromo"});
}

// The next picture follows the position of the one on show: after c, the last of three, comes a
// again, and a single picture follows itself. A picture that is not in the list stays where it is,
// and so does any picture when the list is empty.
TEST_F(SurfacesTest, ScrollPromoShowsTheNextPictureRoundTheList) {
    BuildSurfaces();
    RoundPromo* popup = RoundPromo::Instance();
    const Sprite a = Card("a"), b = Card("b"), c = Card("c"), stranger = Card("x");
    const struct {
        std::vector<Sprite> pictures;
        Sprite shown, next;
    } cases[] = {{{a, b, c}, a, b}, {{a, b, c}, c, a}, {{a}, a, a}, {{a, b}, stranger, stranger}, {{}, a, a}};
    for (const auto& k : cases) {
        popup->chosenPromo.images = k.pictures;
        popup->image->sprite = k.shown;
        popup->ScrollPromo();
        EXPECT_EQ(popup->image->sprite, k.next) << k.shown->name << " of " << k.pictures.size();
    }
}

// The id is set while the object is inactive, because the button judges it once it is switched on.
// Without an id it turns off its own object, and with one it stays active.
TEST_F(SurfacesTest, AStoreButtonWithoutAnIdHidesItself) {
    for (const char* id : {"", "com.example.store"}) {
        engine::GameObject* o = engine::GameObject::Create(std::string("Store") + id, canvas);
        o->SetActive(false);
        o->AddRect();
        o->AddComponent<GoToMarketUrl>()->promoId.googleMarketId = id;
        o->SetActive(true);
        Run(0.1f);
        EXPECT_EQ(o->ActiveSelf(), *id != '\0') << "id \"" << id << "\"";
    }
}

// Every way out of the app from these surfaces, as a child would start it.
class GateTest;
// The start function goes as far as asking for the gate and no further, so the same entry serves
// both the tap test and the hold test. The page is the exact link expected once the hold is
// complete.
struct WayOut {
    const char* what;
    std::function<void(GateTest&)> start;
    std::string page;
};

// The parameter is an index into the list of ways, not the way itself. Both tests look the entry
// up and add its label to their failure messages.
class GateTest : public SurfacesTest, public ::testing::WithParamInterface<int> {
public:
    using SurfacesTest::canvas;
    using SurfacesTest::Run;
    using SurfacesTest::Tap;

protected:
    static const std::vector<WayOut>& Ways();
};

const std::vector<WayOut>& GateTest::Ways() {
    // Built on the first call and kept for the rest of the run, so the references the tests hold
    // stay valid.
    static const std::vector<WayOut> ways = {
        {"promo popup",
         [](GateTest& t) {
             // The popup gets a second to appear before its button is tapped, since a tap needs
             // the button on screen.
             PromoHandler::Instance()->ShowPromo(MakePromo("com.example.promo", {Card("p")}));
             t.Run(1.0f);
             t.Tap(PromotionNames::PROMO_GET);
         },
         "market://details?id=com.example.promo"},
        {"round button's big picture",
         [](GateTest& t) {
             // The test sets no id for this way. The expected one comes with the surfaces as they
             // are built, so changing the app listed there changes the page below.
             t.Tap(PromotionNames::ROUND_BUTTON);
             t.Run(1.0f);
             t.Tap(PromotionNames::ROUND_STORE);
         },
         "market://details?id=com.example.abccolouring"},
        {"maker's page",
         [](GateTest& t) {
             t.Tap(PromotionNames::ROUND_BUTTON);
             t.Run(1.0f);
             t.Tap(PromotionNames::MAKER_PAGE);
         },
         "https://abctracing.example/"},
        {"store button",
         [](GateTest& t) {
             engine::GameObject* o = engine::GameObject::Create("Store", t.canvas);
             o->AddRect();
             auto* b = o->AddComponent<GoToMarketUrl>();
             b->promoId.googleMarketId = "com.example.button";
             b->type = PromotionType::MoreApps;
             // The handler is called directly, without a pointer, so this way does not depend on
             // where the button lies on the canvas.
             b->OnClickHandle();
         },
         "market://details?id=com.example.button"},
        {"local poster",
         [](GateTest& t) {
             engine::GameObject* o = engine::GameObject::Create("Poster", t.canvas);
             auto* sp = o->AddComponent<ShowPromo>();
             sp->promo.marketID = "com.example.poster";
             sp->ClickButton();
         },
         "market://details?id=com.example.poster"},
    };
    return ways;
}

// The gate's button is tapped as well, which must not count as a hold. The three seconds
// afterwards give a hold that wrongly kept running time to open something, and only then is the
// gate closed.
TEST_P(GateTest, ATapAloneOpensNothing) {
    const WayOut& way = Ways()[GetParam()];
    BuildSurfaces();
    way.start(*this);
    Run(0.6f);
    EXPECT_TRUE(GateOpen()) << way.what;
    Tap(scenes::HoldGateTemplate::HOLD_BUTTON);  // pressed, not held
    Run(3.0f);
    ButtonAnimatorHandler::Instance()->Close();
    Run(1.0f);
    EXPECT_TRUE(opened.empty()) << way.what;
}

TEST_P(GateTest, ACompletedHoldOpensExactlyOnePage) {
    const WayOut& way = Ways()[GetParam()];
    BuildSurfaces();
    way.start(*this);
    CompleteHold();
    // A page opened a second time, or late, would show up during these seconds and break the
    // comparison with a single entry.
    Run(3.0f);
    EXPECT_EQ(opened, std::vector<std::string>{way.page}) << way.what;
    EXPECT_FALSE(GateOpen());
}

// The range is written by hand and has to match the list of ways. A sixth way would not be tested
// until this reads 6, and a number beyond the list would index past its end.
INSTANTIATE_TEST_SUITE_P(WaysOut, GateTest, ::testing::Range(0, 5));

TEST_F(SurfacesTest, TheWebButtonOpensOnlyHttpsLinks) {
    BuildSurfaces();
    const struct {
        const char* url;
        bool ok;
    } cases[] = {{"https://abctracing.example/", true}, {"https://a.example/x?y=1", true},
                 {"http://abctracing.example/", false}, {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
                 {"https://", false}, {"https:///path", false}, {"https://a.example/ b", false},
                 {"HTTPS://a.example/", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GoToURL::IsWebLink(c.url), c.ok) << c.url;
        engine::GameObject* o = engine::GameObject::Create("Web", canvas);
        o->AddRect();
        auto* web = o->AddComponent<GoToURL>();
        web->url = c.url;
        // Cleared for each link, so that the count below belongs to this press alone.
        trace.errors.clear();
        web->OnClickHandle();
        EXPECT_EQ(GateOpen(), c.ok) << c.url;
        EXPECT_EQ(trace.errors.size(), c.ok ? 0u : 1u) << c.url;
        // The cases share one gate. Left open, it would make the next refused link look accepted.
        if (GateOpen()) ButtonAnimatorHandler::Instance()->Close();
        Run(1.0f);
        e->Destroy(o);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(SurfacesTest, TheLocalPosterStaysHiddenAndBringsTheBannersBackWhenDone) {
    engine::GameObject* poster = engine::GameObject::Create("PosterPicture", canvas);
    engine::GameObject* o = engine::GameObject::Create("LocalPromo", canvas);
    o->SetActive(false);
    auto* local = o->AddComponent<LocalPromo>();
    local->poster = poster;
    local->promo = {{"com.example.a", "", nullptr, nullptr}, {"com.example.b", "", nullptr, nullptr}};
    o->SetActive(true);
    // No frame has run since the object was switched on, so the poster is hidden during activation
    // itself.
    EXPECT_FALSE(poster->ActiveSelf());
    EXPECT_FALSE(local->Show());
    // With two promos the valid positions are 0 and 1. The test does not rely on which of them is
    // chosen.
    EXPECT_GE(local->currentPromo, 0);
    EXPECT_LT(local->currentPromo, 2);
    // Sets up by hand the state of a poster on show, with its component attached and the picture
    // visible. Completing the promo then has to hide the picture and let go of the component.
    local->sp = o->AddComponent<ShowPromo>();
    poster->SetActive(true);
    local->PromoComplete();
    EXPECT_FALSE(poster->ActiveSelf());
    EXPECT_FALSE(local->sp);
}

}  // namespace
}  // namespace ratingtest
