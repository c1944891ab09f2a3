// The rate-us flow through its dialogs and popups, tapped as a grown-up would: where each way out moves the
// next offer, whether the menu's button goes, what opens and what is reported.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/input_field.h"
#include "rating_fixture.h"
#include "shell/input_seams.h"
#include "ui/menu_seams.h"
#include "ui/panel_manager.h"

namespace ratingtest {
namespace {

using scenes::RatingTemplates;

// Runs the rating flow frame by frame in a test scene and checks what it leaves behind. A test
// sets the start count and schedule, builds the scene or a bare flow, starts the flow through its
// methods or a panel, and lets engine steps carry out taps and animations. Outcomes are read from
// the shared trace, the preference store and the recorded button calls. The table tests reuse one
// scene for their cases, so each round first clears what the previous one recorded.
struct Path {
    const char* name;
    std::vector<std::string> steps;  // taps, in order; "type:TEXT" types into the focused field
    // A closed or postponed question gives 7 + 20 = 27, and a sent mail gives 7 + 30 = 37.
    int nextOffer;                   // at start 7
    // Closing a question with its close button leaves the menu button alone, while a "later"
    // answer or a sent mail hides it.
    bool hidden;                     // the menu's rate-us button was hidden
    // The loop dereferences this without testing it, so a new row has to supply a value.
    std::optional<bool> rated;
    std::vector<std::string> urls;
    std::vector<std::string> events;  // analytics names
};

// Built once on the first call and then shared, so the reference stays valid. In the mail row the
// typed "a b+c" becomes "a%20b%2Bc": the plus has to be escaped too, or some mail programs would
// read it as a space.
const std::vector<Path>& Paths() {
    static const std::vector<Path> paths = {
        {"first question closed", {"CloseButton"}, 27, false, false, {}, {}},
        {"no, then later", {"NoButton", "NoButton"}, 27, true, false, {}, {}},
        {"no, then closed", {"NoButton", "CloseButton"}, 27, false, false, {}, {}},
        {"no, sure, later on the form", {"NoButton", "YesButton", RatingTemplates::LATER_BUTTON}, 27, true, false, {},
         {}},
        {"no, sure, the form's close", {"NoButton", "YesButton", RatingTemplates::CLOSE_BUTTON}, 27, true, false, {},
         {}},
        {"no, sure, mail sent",
         {"NoButton", "YesButton", "type:a b+c", RatingTemplates::SEND_BUTTON},
         37,
         true,
         false,
         {"mailto:support@abctracing.example?subject=ABC%20Tracing%20Ver%3A%202.41%20%28Google%29&body=a%20b%2Bc"},
         {"Feedback"}},
    };
    return paths;
}

// GoogleTest builds a new fixture for each test, so the store, trace and scene start fresh between
// tests but not between the cases inside one test.
class RateUsFlowTest : public RatingScene {};

TEST_F(RateUsFlowTest, EachWayOutMovesTheOfferAndHidesTheButtonAsItShould) {
    for (const Path& path : Paths()) {
        SCOPED_TRACE(path.name);
        StartAt(7);
        // The previous path left 27 or 37 in the store. Without going back to 5, a path that moved
        // nothing could still match the expected 27.
        LocalStorage::SetCounter(LocalStorage::RATE_US_COUNTER_KEY, 5);
        buttonShown.clear();
        trace.lines.clear();
        // Only the first path finds no flow. It is built after the start count is set, because a
        // flow works out showRateUs from the count when it wakes.
        if (!process) BuildScene();
        int completions = 0;
        // A call with true adds 1 and a call with false adds 100, so a total of 1 can only mean a
        // single call with true; two good calls would give 2.
        process->OnStartRatingProcess([&](bool v) { completions += v ? 1 : 100; });
        EXPECT_TRUE(process->IsRatingInProgress());
        // Half a second of frames lets the question appear, since a tap fails when no active
        // object has the wanted name.
        Run(0.5f);
        for (const std::string& step : path.steps) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test; the five characters of "type:" are then cut off.
            if (step.rfind("type:", 0) == 0) {
                e->input().ReportText(step.substr(5));
                // Reported text is only queued input until a step hands it to the focused field.
                e->Step(DT);
            } else {
                Answer(step);
            }
        }
        // Gives closing boxes and popups time to go before the checks below look for leftovers.
        Run(1);
        EXPECT_EQ(NextOffer(), path.nextOffer);
        // A hidden button shows up as one recorded false. An empty record means the seam was not
        // called at all, not even with true.
        EXPECT_EQ(buttonShown, path.hidden ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(LocalStorage::GetBool(AppConstants::HAS_RATED_APP), *path.rated);
        EXPECT_EQ(Urls(), path.urls);
        std::vector<std::string> events;
        for (const auto& l : Analytics()) events.push_back(l["name"]);
        EXPECT_EQ(events, path.events);
        EXPECT_EQ(completions, 1) << "the completion runs once, with true";
        EXPECT_FALSE(process->IsRatingInProgress());
        EXPECT_EQ(e->Find("DialogBox"), nullptr) << "no box left over";
        EXPECT_EQ(e->Find(RatingTemplates::SEND_BUTTON), nullptr) << "the form is closed";
        // The streamed message is evaluated only when the check fails, so front() is not reached
        // on an empty list.
        EXPECT_TRUE(trace.errors.empty()) << trace.errors.front();
    }
}

TEST_F(RateUsFlowTest, TheQuestionsAreAskedWithTheirOwnWords) {
    StartAt(7);
    BuildScene();
    process->RateUs();
    Run(0.5f);
    Answer("NoButton");
    // Dialog lines stand in the order the boxes opened, so index 0 is the first question and index
    // 1 the follow-up after "No".
    const auto dialogs = trace.Of("dialog");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0]["body"], "Do you like our app?");
    EXPECT_EQ(dialogs[0]["buttons"], nlohmann::json({"Yes", "No"}));
    EXPECT_EQ(dialogs[0]["close"], true);
    EXPECT_EQ(dialogs[1]["body"], "Please help us improve?");
    EXPECT_EQ(dialogs[1]["buttons"], nlohmann::json({"Sure", "Later"}));
    EXPECT_EQ(dialogs[1]["close"], true);
    // The button objects keep the names YesButton and NoButton whatever they say, so this taps the
    // one labelled "Sure".
    Answer("YesButton");
    ASSERT_FALSE(trace.Of("popup").empty());
    EXPECT_EQ(trace.Of("popup").back()["name"], RatingTemplates::MAIL_US_PANEL);
    EXPECT_EQ(trace.Of("popup").back()["action"], "open");
}

// The review path ends without reporting an outcome to the flow, so the schedule, the rated flag,
// the menu button and the stored completion must all be as they were before the tap.
TEST_F(RateUsFlowTest, YesRunsTheStoreReviewAndLeavesEverythingAsItWas) {
    StartAt(7);
    LocalStorage::SetCounter(LocalStorage::RATE_US_COUNTER_KEY, 5);
    BuildScene();
    bool completed = false;
    process->OnStartRatingProcess([&](bool) { completed = true; });
    Run(0.5f);
    Answer("YesButton");
    Run(0.5f);
    const auto reviews = trace.Of("review");
    ASSERT_EQ(reviews.size(), 2u);
    EXPECT_EQ(reviews[0]["action"], "request");
    EXPECT_FALSE(reviews[0].contains("error"));
    EXPECT_EQ(reviews[1]["action"], "launch");
    // The local client finishes a request at once, yet the times must differ, so the launch has to
    // fall in a later frame than the request.
    EXPECT_GT(reviews[1]["t"].get<double>(), reviews[0]["t"].get<double>()) << "the launch waits for the request";
    ASSERT_EQ(Analytics().size(), 1u);
    EXPECT_EQ(Analytics()[0]["name"], "Feedback");
    EXPECT_EQ(Analytics()[0]["param"], "OnRateUsDialog");
    EXPECT_EQ(Analytics()[0]["value"], "RatingApp");
    // The event may share the request's frame. The small tolerance accepts equal times and still
    // rejects an event sent a frame later.
    EXPECT_LT(Analytics()[0]["t"].get<double>(), reviews[0]["t"].get<double>() + 1e-9);
    EXPECT_EQ(NextOffer(), 5);
    EXPECT_FALSE(LocalStorage::GetBool(AppConstants::HAS_RATED_APP));
    EXPECT_TRUE(buttonShown.empty());
    EXPECT_FALSE(completed) << "the app never learns how the review went";
    // The flow counts as in progress while a completion is stored, and on this path nothing has
    // used it up.
    EXPECT_TRUE(process->IsRatingInProgress());
    EXPECT_TRUE(Urls().empty());

    // The next start still offers it.
    StartAt(8);
    // Start 8 is past the untouched offer at 5, and the app is not marked as rated.
    EXPECT_TRUE(LocalStorage::IsRateUsApplicable());
}

TEST_F(RateUsFlowTest, ARefusedReviewRequestEndsQuietly) {
    // The local client answers a review request with this setting's text as its error.
    ASSERT_TRUE(platform::Settings::LoadText(R"({"review_error":"quota reached"})"));
    StartAt(7);
    BuildScene();
    process->RateUs();
    Run(0.5f);
    Answer("YesButton");
    Run(0.5f);
    const auto reviews = trace.Of("review");
    // One line means the launch was not attempted after the failed request.
    ASSERT_EQ(reviews.size(), 1u);
    EXPECT_EQ(reviews[0]["action"], "request");
    EXPECT_EQ(reviews[0]["error"], "quota reached");
    EXPECT_TRUE(trace.errors.empty()) << "a refusal is the store's answer, not bad input";
    EXPECT_EQ(NextOffer(), 5);
}

struct PanelCase {
    const char* name;
    const char* button;
    // Rating leaves the schedule at 5, because the rated flag alone stops further offers; the
    // other two answers move it to 7 + 20 = 27.
    int nextOffer;  // at start 7
    bool hidden;
    bool rated;
    std::vector<std::string> urls;
    std::vector<std::string> events;
};

TEST_F(RateUsFlowTest, TheRatingPanelsAnswers) {
    const std::vector<PanelCase> cases = {
        {"rate", RatingTemplates::RATE_BUTTON, 5, true, true, {"market://details?id=org.abctracing.app"},
         {"GoingToMarket None"}},
        {"later", RatingTemplates::LATER_BUTTON, 27, true, false, {}, {}},
        {"decline", RatingTemplates::DECLINE_BUTTON, 27, false, false, {}, {}},
    };
    BuildScene();
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartAt(7);
        LocalStorage::SetCounter(LocalStorage::RATE_US_COUNTER_KEY, 5);
        // The rate case sets this flag, and the cases after it expect false.
        LocalStorage::SetIsAppRated(false);
        trace.lines.clear();
        // Clearing once per case is enough, since closing the question below does not touch the
        // menu button.
        buttonShown.clear();
        bool completed = false;
        process->OnStartRatingProcess([&](bool v) { completed = v; });
        Run(0.5f);
        Answer("CloseButton");  // the question is not what this case is about
        ASSERT_TRUE(completed);
        completed = false;
        // Closing the question used up the first completion. A new one is stored directly, so the
        // panel's answer can be seen to reach it without asking another question.
        process->IsCompleted = [&](bool v) { completed = v; };
        // Closing the question also moved the offer to 27. Back at 5, any change seen later comes
        // from the panel's button.
        LocalStorage::SetCounter(LocalStorage::RATE_US_COUNTER_KEY, 5);
        trace.lines.clear();
        ratePanel->Open(nullptr);
        Run(1);
        Answer(c.button);
        EXPECT_TRUE(completed);
        EXPECT_EQ(NextOffer(), c.nextOffer);
        EXPECT_EQ(buttonShown, c.hidden ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(LocalStorage::GetBool(AppConstants::HAS_RATED_APP), c.rated);
        EXPECT_EQ(Urls(), c.urls);
        std::vector<std::string> events;
        for (const auto& l : Analytics()) events.push_back(l["name"]);
        EXPECT_EQ(events, c.events);
        if (!c.events.empty()) {
            EXPECT_EQ(Analytics()[0]["param"], "Google");
            EXPECT_EQ(Analytics()[0]["value"], "org.abctracing.app");
        }
        ASSERT_FALSE(trace.Of("popup").empty());
        EXPECT_EQ(trace.Of("popup").back()["name"], RatingTemplates::RATE_US_PANEL);
        // The last popup line being a close shows that each of the three answers also shuts the
        // panel.
        EXPECT_EQ(trace.Of("popup").back()["action"], "close");
    }
}

TEST_F(RateUsFlowTest, RatedStaysRatedWhateverTheCount) {
    StartAt(7);
    BuildScene();
    process->OnRatedUs();
    // The live flow drops its own offer at once, without waiting for the next start.
    EXPECT_FALSE(process->showRateUs);
    // Includes starts at and past 27 and 37, where a postponed offer would have come due again.
    for (int start : {7, 8, 27, 37, 1000, 2147483647}) {
        StartAt(start);
        EXPECT_FALSE(LocalStorage::IsRateUsApplicable()) << start;
    }
    // A later flow's "later" moves the schedule but does not unrate the app.
    process->OnLater();
    StartAt(100000);
    EXPECT_FALSE(LocalStorage::IsRateUsApplicable());
}

TEST_F(RateUsFlowTest, TheOfferIsFirstDueAtTheFifthStart) {
    struct Start {
        int session;
        bool shown;
    };
    // Nothing is stored in this test, so the default of 5 applies, and the offer holds from that
    // start onwards: 4 is too early, 5 and 6 are not.
    for (const Start s : {Start{0, false}, Start{1, false}, Start{4, false}, Start{5, true}, Start{6, true}}) {
        StartAt(s.session);
        engine::GameObject* o = e->CreateObject("Flow");
        // Adding the component to an active object wakes it immediately, so showRateUs can be read
        // without a step.
        auto* flow = o->AddComponent<RateUsProcess>();
        EXPECT_EQ(flow->showRateUs, s.shown) << "start " << s.session;
        // Must go at once, not at the next step: a flow still alive would make the next round's
        // flow the surplus one that removes itself.
        e->DestroyImmediate(o);
    }
}

TEST_F(RateUsFlowTest, TheFirstFlowStaysAndALaterOneRemovesItself) {
    StartAt(5);
    BuildScene();
    engine::GameObject* other = e->CreateObject("SecondFlow");
    other->AddComponent<RateUsProcess>();
    // The surplus flow needs some frames to remove itself. Only the component goes; its object
    // stays and can still be asked for it.
    Run(0.1f);
    EXPECT_EQ(RateUsProcess::Instance(), process);
    EXPECT_EQ(other->GetComponent<RateUsProcess>(), nullptr);
}

TEST_F(RateUsFlowTest, ANewFlowReplacesTheStoredCompletionAndEachRunsAtMostOnce) {
    StartAt(7);
    BuildScene();
    std::vector<std::string> calls;
    process->OnStartRatingProcess([&](bool) { calls.push_back("first"); });
    Run(0.5f);
    Answer("CloseButton");
    process->OnStartRatingProcess([&](bool) { calls.push_back("second"); });
    // Overwrites the completion stored just before, so "second" is dropped without being called.
    process->OnStartRatingProcess([&](bool) { calls.push_back("third"); });
    process->OnComplete(true);
    // The first call took the stored completion out before or after running it, so this one finds
    // nothing to run.
    process->OnComplete(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    // Without a completion the outcomes still move the schedule.
    process->OnStartRatingProcess(nullptr);
    EXPECT_FALSE(process->IsRatingInProgress());
    process->OnMailSent();
    // The close above had stored 27, yet the result is 7 + 30 = 37: the new offer counts from the
    // current start, not from the earlier schedule.
    EXPECT_EQ(NextOffer(), 37);
}

TEST_F(RateUsFlowTest, AnEmptyFeedbackSendsNothingAndTheFormStaysOpen) {
    StartAt(7);
    BuildScene();
    mailPanel->Open(nullptr);
    Run(1);
    Answer(RatingTemplates::SEND_BUTTON);
    EXPECT_TRUE(Urls().empty());
    EXPECT_TRUE(Analytics().empty());
    // Find sees active objects only, so a send button that is found means the form is still open.
    EXPECT_NE(e->Find(RatingTemplates::SEND_BUTTON), nullptr);
    EXPECT_EQ(NextOffer(), 5);
}

TEST_F(RateUsFlowTest, TheFormTakesTheKeyboardWhenItOpensAndIsEmptyAfterSending) {
    StartAt(7);
    BuildScene();
    mailPanel->Open(nullptr);
    Run(1);
    ASSERT_TRUE(mailPanel->field->IsFocused());
    EXPECT_TRUE(e->input().TextInputWanted());
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and "e" is one.
    e->input().ReportText("Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x8f\xef\xb8\x8f");  // "Grüße ✏️"
    e->Step(DT);
    Answer(RatingTemplates::SEND_BUTTON);
    ASSERT_EQ(Urls().size(), 1u);
    // Each UTF-8 byte is escaped by itself, so "ü" (C3 BC) becomes %C3%BC, while the plain "e"
    // stays as it is.
    EXPECT_EQ(Urls()[0].substr(Urls()[0].find("&body=")), "&body=Gr%C3%BC%C3%9Fe%20%E2%9C%8F%EF%B8%8F");
    ASSERT_EQ(Analytics().size(), 1u);
    EXPECT_EQ(Analytics()[0]["param"], "Mail");
    // Analytics gets the text as typed; the escaping belongs to the link alone.
    EXPECT_EQ(Analytics()[0]["value"], "Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x8f\xef\xb8\x8f");
    EXPECT_EQ(mailPanel->field->GetText(), "");
    EXPECT_FALSE(e->input().TextInputWanted()) << "the keyboard goes with the form";
}

TEST_F(RateUsFlowTest, AConfiguredAddressIsUsedAndABrokenOneSendsNothing) {
    ASSERT_TRUE(platform::Settings::LoadText(R"({"support_email":"help@example.org"})"));
    StartAt(7);
    BuildScene();
    mailPanel->Open(nullptr);
    Run(1);
    mailPanel->field->SetText("hi");
    mailPanel->OnSendMail();
    ASSERT_EQ(Urls().size(), 1u);
    EXPECT_EQ(Urls()[0].rfind("mailto:help@example.org?subject=", 0), 0u) << Urls()[0];

    // A question mark begins the header part of a mailto link, so this value would add a cc field
    // instead of naming just a mailbox.
    ASSERT_TRUE(platform::Settings::LoadText(R"({"support_email":"help@example.org?cc=x@y.z"})"));
    // The first mail moved the offer to 37, so it is put back to show that the refused one moves
    // nothing.
    LocalStorage::SetCounter(LocalStorage::RATE_US_COUNTER_KEY, 5);
    mailPanel->Open(nullptr);
    Run(1);
    mailPanel->field->SetText("hi");
    mailPanel->OnSendMail();
    // The trace is not cleared in between, so the single link is still the first mail's.
    EXPECT_EQ(Urls().size(), 1u) << "nothing more opened";
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("not a mail address"), std::string::npos);
    EXPECT_EQ(NextOffer(), 5) << "not counted as sent";
}

TEST_F(RateUsFlowTest, TheGatedStartAsksOnlyAfterAFullHold) {
    StartAt(7);
    BuildScene();
    // The fixture resets the seams, so no gate handler is installed here, and the call reports one
    // error instead of asking.
    process->RateUsParental();
    EXPECT_TRUE(DialogBodies().empty()) << "no gate in the scene: no flow";
    ASSERT_EQ(trace.errors.size(), 1u);

    std::function<void(bool)> gate;
    // Keeps the callback instead of answering it, so the test decides when and how the gate ends.
    RatingSeams::OpenButtonHandler = [&](std::function<void(bool)> cb) { gate = std::move(cb); };
    process->RateUsParental();
    ASSERT_TRUE(gate);
    gate(false);
    Run(0.5f);
    EXPECT_TRUE(DialogBodies().empty());
    // Goes through the gate again for a new callback; the refused one is not reused.
    process->RateUsParental();
    gate(true);
    Run(0.5f);
    EXPECT_EQ(DialogBodies(), std::vector<std::string>{"Do you like our app?"});
}

TEST_F(RateUsFlowTest, TheMenusReachTheLiveFlowThroughTheirSlotsUntilItGoes) {
    StartAt(7);
    BuildScene();
    // Activating the flow fills these slots. They can be empty, so a caller has to test them
    // before calling.
    ASSERT_TRUE(MenuSeams::OnStartRatingProcess);
    ASSERT_TRUE(InputSeams::IsRatingInProgress);
    ASSERT_TRUE(PanelManager::IsLovePanel);
    EXPECT_FALSE(InputSeams::IsRatingInProgress());
    MenuSeams::OnStartRatingProcess();
    Run(0.5f);
    EXPECT_EQ(DialogBodies(), std::vector<std::string>{"Do you like our app?"});
    process->OnStartRatingProcess([](bool) {});
    EXPECT_TRUE(InputSeams::IsRatingInProgress()) << "a flow with a caller waiting is under way";

    e->Destroy(process->gameObject());
    // Destroy takes effect during a step, and the flow empties its slots as it goes.
    e->Step(DT);
    EXPECT_FALSE(MenuSeams::OnStartRatingProcess) << "a flow that is gone leaves the slots empty";
    EXPECT_FALSE(InputSeams::IsRatingInProgress);
    EXPECT_FALSE(PanelManager::IsLovePanel);
}

TEST_F(RateUsFlowTest, WithoutABoxMakerTheFlowSaysSoAndShowsNothing) {
    engine::GameObject* o = e->CreateObject("Flow");
    auto* flow = o->AddComponent<RateUsProcess>();
    flow->RateUs();
    Run(0.5f);
    EXPECT_TRUE(DialogBodies().empty());
    ASSERT_EQ(trace.errors.size(), 1u);
    // The error carries the question's text, which tells which box could not be shown.
    EXPECT_NE(trace.errors[0].find("Do you like our app?"), std::string::npos);
}

struct LoveCase {
    const char* button;
    std::string url;             // opened, or empty
    const char* event;           // sent, or nullptr
    // Only the rate button is expected to do this: it starts the flow's first question rather than
    // opening a link.
    bool asksTheQuestion;
};

TEST_F(RateUsFlowTest, TheLovePanelsButtons) {
    // Only the watch link is configured here; the like and visit links are expected without any
    // setting.
    ASSERT_TRUE(platform::Settings::LoadText(R"({"watch_us_url":"https://video.example.org/channel"})"));
    const std::vector<LoveCase> cases = {
        {RatingTemplates::RATE_BUTTON, "", "rate_us", true},
        {RatingTemplates::LIKE_BUTTON, "https://social.abctracing.example/", "like_clicked", false},
        {RatingTemplates::WATCH_BUTTON, "https://video.example.org/channel", nullptr, false},
        {RatingTemplates::VISIT_BUTTON, "https://abctracing.example/", "visit_clicked", false},
    };
    StartAt(7);
    BuildScene();
    for (const LoveCase& c : cases) {
        SCOPED_TRACE(c.button);
        trace.lines.clear();
        sounds.clear();
        lovePanel->Open(nullptr);
        Run(1);
        Answer(c.button);
        EXPECT_EQ(Urls(), c.url.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.url});
        const auto events = Analytics();
        if (c.event) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0]["name"], c.event);
            EXPECT_EQ(events[0]["param"], "1");
            EXPECT_EQ(events[0]["value"], "");
        } else {
            EXPECT_TRUE(events.empty());
        }
        EXPECT_EQ(DialogBodies().size(), c.asksTheQuestion ? 1u : 0u);
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[1], "click") << "after the plop-in, the button's click";
        bool closed = false;
        // Looks through all popup lines, so the check does not depend on the close being the last
        // one.
        for (const auto& p : trace.Of("popup"))
            closed |= p["name"] == RatingTemplates::LOVE_PANEL && p["action"] == "close";
        EXPECT_TRUE(closed);
        // Otherwise the question would still be on show when the next case opens the panel.
        if (c.asksTheQuestion) Answer("CloseButton");
    }
}

}  // namespace
}  // namespace ratingtest

namespace ratingtest {
namespace {

// A store client whose calls finish when the test says so.
class SlowStore final : public platform::ReviewManager {
public:
    std::shared_ptr<platform::ReviewOperation> RequestReviewFlow() override {
        ++requests;
        return request;
    }
    std::shared_ptr<platform::ReviewOperation> LaunchReviewFlow(const platform::ReviewInfo& info) override {
        // Keeps the token so the test can tell both that a launch happened and that it used the
        // request's own result.
        launchedWith = info.token;
        return launch;
    }
    // Static because the flow gets its client from the factory, which leaves the test no pointer
    // to it. The test completes these shared operations from outside.
    static inline std::shared_ptr<platform::ReviewOperation> request, launch;
    static inline int requests = 0;
    static inline std::string launchedWith;
};

TEST_F(RateUsFlowTest, TheReviewWaitsForTheStoreAtEachStep) {
    SlowStore::request = std::make_shared<platform::ReviewOperation>();
    SlowStore::launch = std::make_shared<platform::ReviewOperation>();
    SlowStore::requests = 0;
    // Set before the flow asks for a review, so that it gets this client instead of the local one.
    platform::SetReviewManagerFactory([] { return std::make_unique<SlowStore>(); });
    StartAt(7);
    BuildScene();
    process->RateUs();
    Run(0.5f);
    Answer("YesButton");
    EXPECT_EQ(SlowStore::requests, 1);
    // Two seconds of frames with the request still open must not move the flow on.
    Run(2);
    EXPECT_EQ(SlowStore::launchedWith, "") << "no launch before the request is answered";
    SlowStore::request->Complete({"ticket-1"});
    Run(0.1f);
    EXPECT_EQ(SlowStore::launchedWith, "ticket-1");
    SlowStore::launch->Complete();
    // A finished launch says nothing about a rating, so the offer stays at the default 5.
    Run(0.1f);
    EXPECT_EQ(NextOffer(), 5);
    platform::SetReviewManagerFactory(nullptr);
    // Statics outlive the test, so the operations are let go here.
    SlowStore::request.reset();
    SlowStore::launch.reset();
}

}  // namespace
}  // namespace ratingtest

namespace ratingtest {
namespace {

TEST_F(RateUsFlowTest, ALongFeedbackIsCutToTheFormsLimit) {
    StartAt(7);
    BuildScene();
    mailPanel->Open(nullptr);
    Run(1);
    std::string typed;
    // Makes 450 characters in 900 bytes. The form's limit has to be below 450 for anything to be
    // cut.
    for (int i = 0; i < 450; ++i) typed += "\xc3\xa9";  // é, two bytes each
    e->input().ReportText(typed);
    e->Step(DT);
    // The limit counts characters, not bytes, so a full field of two-byte characters holds twice
    // the limit in bytes.
    EXPECT_EQ(mailPanel->field->GetText().size(), 2 * MailUsPanel::FEEDBACK_LIMIT);
    Answer(RatingTemplates::SEND_BUTTON);
    ASSERT_EQ(Urls().size(), 1u);
    // The 6 skips the length of "&body=".
    const std::string body = Urls()[0].substr(Urls()[0].find("&body=") + 6);
    EXPECT_EQ(body.size(), 6 * MailUsPanel::FEEDBACK_LIMIT) << "each é is %C3%A9";
}

}  // namespace
}  // namespace ratingtest
