// MyFCM on the persistent object: when it registers, what each data entry does (in the message's order),
// what it refuses, and that a main menu loaded again does not make a message count twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "push_fixture.h"
#include "telemetry/local_firebase_messaging.h"

namespace pushtest {
namespace {

using platform::MessageData;

// The update dialog as Effects() lists it, built from the app's own text so that a reworded
// message does not break the tests.
const std::string UPDATE_DIALOG = std::string("dialog:") + MyFCM::UPDATE_MESSAGE;

// Puts the fake in before any scene is loaded, because MyFCM registers with whatever messaging it
// holds when the main scene comes up. The fake keeps the handlers and callbacks it is given, and
// tests answer them by hand. Tests on PushApp itself run with the local client instead.
class MyFcmTest : public PushApp {
protected:
    MyFcmTest() {
        fake = std::make_shared<FakeMessaging>();
        fcm->messaging = fake;
    }
    std::shared_ptr<FakeMessaging> fake;
};

// Another scene does not register, and three loads of the main scene register once: one handler
// per list, one topic, one dependency check.
TEST_F(MyFcmTest, RegistersOnceTheMainSceneHasLoadedAndNeverAgain) {
    Load("Playground");
    EXPECT_FALSE(fcm->Registered());
    EXPECT_TRUE(fake->MessageReceived.Empty());
    for (int i = 0; i < 3; ++i) Load("MainScene");
    EXPECT_TRUE(fcm->Registered());
    EXPECT_EQ(fake->MessageReceived.Count(), 1u);
    EXPECT_EQ(fake->TokenReceived.Count(), 1u);
    EXPECT_EQ(fake->topics, std::vector<std::string>{"pk_all"});
    ASSERT_EQ(fake->checks.size(), 1u);

    // UnavailableOther is the value before any answer; the stored status changes only when the
    // callback is called.
    EXPECT_EQ(fcm->dependencyStatus, platform::DependencyStatus::UnavailableOther);
    fake->checks[0](platform::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(fcm->dependencyStatus, platform::DependencyStatus::UnavailableMissing);
    fake->subscribed[0](false);  // a failed subscription is no concern of the app's
    fake->TokenReceived.Invoke(fake.get(), "secret-token");

    // Marks where the trace stands, so Effects reads just what the message after it caused. The
    // tests below use the same pattern.
    const size_t from = trace.lines.size();
    fake->Send({{"update", "242"}});
    EXPECT_EQ(Effects(from), (std::vector<std::string>{"voice:update", UPDATE_DIALOG}));
    for (const auto& line : trace.lines) EXPECT_EQ(line.dump().find("secret-token"), std::string::npos);
}

// A message and the effects it must have, in order. An "error" entry stands for a reported
// problem, and an empty list for a message that does nothing.
struct EntryCase {
    const char* name;
    MessageData data;
    std::vector<std::string> effects;
};

// The cases share one app and run one after another, so a message must also leave things fit for
// the next.
TEST_F(MyFcmTest, EachMessageDoesWhatItsEntriesSayInTheirOrder) {
    // The app's own version is 241, and any other valid number, older or even negative, brings the
    // voice and the dialog: the test is for difference, not for newer. A bad number gives an error
    // and the entries after it are still handled. Keys match only in lower case.
    const std::vector<EntryCase> cases = {
        {"own version", {{"update", "241"}}, {}},
        {"older", {{"update", "240"}}, {"voice:update", UPDATE_DIALOG}},
        {"newer", {{"update", "242"}}, {"voice:update", UPDATE_DIALOG}},
        {"negative", {{"update", "-1"}}, {"voice:update", UPDATE_DIALOG}},
        {"promo then update", {{"promo", "https://example.org/x"}, {"update", "242"}},
         {"url:https://example.org/x", "voice:update", UPDATE_DIALOG}},
        {"update then promo", {{"update", "300"}, {"promo", "market://details?id=org.other"}},
         {"voice:update", UPDATE_DIALOG, "url:market://details?id=org.other"}},
        {"not a number, then a promo still opens", {{"update", "abc"}, {"promo", "http://example.org/"}},
         {"error", "url:http://example.org/"}},
        {"spaces", {{"update", " 242"}}, {"error"}},
        {"plus sign", {{"update", "+242"}}, {"error"}},
        {"fraction", {{"update", "242.0"}}, {"error"}},
        {"empty", {{"update", ""}}, {"error"}},
        {"beyond 32 bits", {{"update", "2147483648"}}, {"error"}},
        {"largest 32-bit", {{"update", "2147483647"}}, {"voice:update", UPDATE_DIALOG}},
        {"other keys and other cases are ignored", {{"title", "Hi"}, {"Promo", "https://x.org"}, {"UPDATE", "1"}},
         {}},
        {"no data", {}, {}},
    };
    Load("MainScene");
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t from = trace.lines.size();
        fake->Send(c.data);
        EXPECT_EQ(Effects(from), c.effects);
        Run(1.5f);  // the voice done, the dialog open
    }
}

// The notification carries a link, but only data entries are acted on, so nothing is opened,
// spoken or shown.
TEST_F(MyFcmTest, ANotificationOnlyMessageChangesNothing) {
    Load("MainScene");
    const size_t from = trace.lines.size();
    fake->Send({}, platform::FirebaseNotification{"New letters!", "Come and trace", "https://example.org/"});
    Run(1);
    EXPECT_EQ(Effects(from), std::vector<std::string>{});
    EXPECT_EQ(e->Find("DialogBox"), nullptr);
}

TEST_F(MyFcmTest, OnlyWebAndStoreLinksAreOpened) {
    // The scheme is matched whatever its case, and the link is then opened exactly as written.
    // Refused are other schemes, a bare scheme, an empty text, a leading space and any of the
    // control characters tried here: line feed, carriage return and DEL.
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        {"https://example.org/promo?x=1", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"http://example.org/", true},
        {"market://details?id=org.other.app", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"content://contacts/people", false},
        {"https://example.org/\nhttps://evil.example/", false},
        {"https://example.org/\r", false},
        {"https://example.org/\x7f", false},
        {"https:", false},
        {"example.org", false},
        {"", false},
        {" https://example.org/", false},
    };
    Load("MainScene");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The list collects links across messages, so it is emptied for each case.
        opened.clear();
        const size_t errors = trace.errors.size();
        fake->Send({{"promo", c.link}});
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        // A refused link must leave exactly one error, and an opened one none.
        EXPECT_EQ(trace.errors.size(), errors + (c.opens ? 0 : 1));
    }
}

// The first dialog is answered with No, and the second message must still bring a new one whose
// Yes works.
TEST_F(MyFcmTest, YesOpensTheAppsOwnStorePageAndNoDoesNothing) {
    Load("MainScene");
    fake->Send({{"update", "242"}});
    Run(1);
    Tap("NoButton");
    Run(1);
    EXPECT_TRUE(opened.empty());
    fake->Send({{"update", "242"}});
    Run(1);
    const size_t from = trace.lines.size();
    Tap("YesButton");
    // The message held no link, so the address can only be the app's own.
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=org.abctracing.app"});
    bool reported = false;
    // Looks through the lines after the tap, as the report may stand among others that the same
    // tap causes.
    for (size_t i = from; i < trace.lines.size(); ++i)
        if (trace.lines[i]["ev"] == "analytics" && trace.lines[i]["name"] == "GoingToMarket None") reported = true;
    EXPECT_TRUE(reported);
}

// Registration from the main scene lasts through later scenes. Categories can show the dialog;
// Playground cannot, so the voice plays, an error takes the dialog's place, and the promo entry
// after it still opens.
TEST_F(MyFcmTest, TheDialogComesUpInWhateverSceneIsOpenAndIsReportedWhereThereIsNone) {
    Load("MainScene");
    Load("Categories");
    size_t from = trace.lines.size();
    fake->Send({{"update", "242"}});
    EXPECT_EQ(Effects(from), (std::vector<std::string>{"voice:update", UPDATE_DIALOG}));
    Load("Playground");
    Run(2);
    from = trace.lines.size();
    fake->Send({{"update", "242"}, {"promo", "https://example.org/"}});
    EXPECT_EQ(Effects(from), (std::vector<std::string>{"voice:update", "error", "url:https://example.org/"}));
}

// The whole way, with the local client: a message queued as the runner's `push` does.
TEST_F(PushApp, AMainMenuLoadedThreeTimesStillGivesOneDialogPerMessage) {
    // Each load is followed by half a second of frames, so the client has time to act on it before
    // the next one.
    for (int i = 0; i < 3; ++i) {
        Load("MainScene");
        Run(0.5f);
    }
    EXPECT_EQ(trace.Of("push_subscribe").size(), 1u);
    EXPECT_EQ(fcm->dependencyStatus, platform::DependencyStatus::Available);
    // Two messages must give two dialogs. A handler added on each of the three loads would have
    // given six.
    platform::LocalMessageQueue().push_back({{"update", "242"}});
    platform::LocalMessageQueue().push_back({{"update", "243"}});
    Run(0.5f);
    EXPECT_EQ(trace.Of("push").size(), 2u);
    EXPECT_EQ(trace.Of("dialog").size(), 2u);
}

// MyFCM adds its handler only in the main scene, so the client keeps the message through
// Playground rather than dropping it, and delivers it soon after MainScene loads.
TEST_F(PushApp, MessagesSentBeforeTheMainMenuWaitForIt) {
    platform::LocalMessageQueue().push_back({{"promo", "https://example.org/early"}});
    Load("Playground");
    Run(1);
    EXPECT_TRUE(opened.empty());
    Load("MainScene");
    Run(0.1f);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/early"});
}

// An optional minus and ASCII digits are allowed, leading zeros included, and the value has to fit
// 32 bits. Anything else gives nullopt rather than a clipped or partly read number.
TEST(MyFcmParse, VersionsAreWholeDecimal32BitNumbers) {
    EXPECT_EQ(MyFCM::ParseVersion("241"), 241);
    EXPECT_EQ(MyFCM::ParseVersion("0"), 0);
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // in front would have a wider type.
    EXPECT_EQ(MyFCM::ParseVersion("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(MyFCM::ParseVersion("007"), 7);
    // Covers both limits passed by one, a number too long for 64 bits, other notations, inner and
    // trailing whitespace, and digits from outside ASCII.
    for (const char* bad : {"", "-", "2147483648", "-2147483649", "99999999999999999999", "1e3", "0x10", "24 1",
                            "241\n", "٢٤١"})
        EXPECT_EQ(MyFCM::ParseVersion(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace pushtest
