// The local push client: the inbox folder (name order, done/ and bad/, odd names, nothing lost), the runner's
// queue, the token, and messages waiting until a handler listens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "support/trace_capture.h"
#include "telemetry/analytics_fixture.h"
#include "telemetry/local_firebase_messaging.h"

namespace pushtest {
namespace {

namespace fs = std::filesystem;
using platform::MessageData;

constexpr float DT = 1.0f / 60.0f;

// One client on a bare engine, with no app or scene around it. Nothing is delivered until a test
// calls Listen, which lets tests choose what is already waiting when the handler arrives.
class LocalMessagingTest : public ::testing::Test {
protected:
    // Order matters: the data path is set before Create and InboxPath, which take no path of their
    // own. The engine already exists by then, as its member initialiser runs before this body.
    LocalMessagingTest() : dataDir(testsupport::MakeTempFolder("inbox")) {
        engine::Resources::SetPersistentDataPath(dataDir.string());
        // The queue belongs to the process, not to the client, so messages left by another test
        // would be delivered in this one.
        platform::LocalMessageQueue().clear();
        client = LocalFirebaseMessaging::Create();
        inbox = LocalFirebaseMessaging::InboxPath();
    }
    // The client and then the engine are ended by hand, because members would otherwise live until
    // after this body and still be there when the path is reset and the folder removed.
    ~LocalMessagingTest() override {
        client.reset();
        e.reset();
        platform::LocalMessageQueue().clear();
        engine::Resources::SetPersistentDataPath("");
        // With an error code a failed removal is ignored; a throw out of a destructor would end
        // the process.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    // Records the data and the engine time of each delivery, and checks that the sender passed
    // along is the client itself.
    void Listen() {
        client->MessageReceived.Add(platform::FirebaseMessaging::MessageReceivedList::Callback::Lambda(
            this, [this](platform::FirebaseMessaging* sender, const platform::FirebaseMessage& m) {
                EXPECT_EQ(sender, client.get());
                received.push_back(m.data);
                times.push_back(e->Time());
            }));
    }
    // Binary mode keeps line ends as given, so Read can compare bytes. The file is closed when the
    // statement ends, before any frame can look at it.
    void Drop(const fs::path& folder, const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists files and folders alike. The error code turns a missing folder into an empty set
    // instead of an exception.
    static std::set<std::string> Names(const fs::path& folder) {
        std::set<std::string> out;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            out.insert(it->path().filename().string());
        return out;
    }
    void Run(float seconds) { e->RunFor(seconds, DT); }

    testsupport::TraceCapture trace;
    fs::path dataDir;
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::shared_ptr<LocalFirebaseMessaging> client;
    fs::path inbox;
    std::vector<MessageData> received;
    std::vector<double> times;
};

// The file puts update before promo, and received must keep that order. The traced data is
// compared as a JSON object, whose keys are sorted, so it checks content only.
TEST_F(LocalMessagingTest, AGoodFileIsDeliveredInItsOwnOrderTracedAndMovedToDone) {
    EXPECT_TRUE(fs::is_directory(inbox)) << "made for a grown-up to find";
    Listen();
    Drop(inbox, "hello.json", R"({"update":"242","promo":"https://example.org/"})");
    // With one look a second, 1.1 s is enough for one that finds the file.
    Run(1.1f);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (MessageData{{"update", "242"}, {"promo", "https://example.org/"}}));
    ASSERT_EQ(trace.Of("push").size(), 1u);
    EXPECT_EQ(trace.Of("push")[0]["data"], (nlohmann::json{{"update", "242"}, {"promo", "https://example.org/"}}));
    EXPECT_EQ(Names(inbox), (std::set<std::string>{"done"}));
    EXPECT_EQ(Read(inbox / "done" / "hello.json"), R"({"update":"242","promo":"https://example.org/"})");
    // Three more seconds allow further looks; the file in done must not be picked up again.
    Run(3);
    EXPECT_EQ(received.size(), 1u) << "delivered once";
    EXPECT_TRUE(trace.errors.empty());
}

// What counts as good is a JSON object whose values are all strings. Anything else is moved to bad
// with its bytes untouched and reported once, and no part of it is delivered.
TEST_F(LocalMessagingTest, AFileThatIsNotAnObjectOfTextsIsReportedAndSetAsideWhole) {
    // The last entry is well-formed and holds a string, so only its size can refuse it: the quoted
    // text alone is MAX_FILE_BYTES long, and the 12 characters around it push the file over.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"a-not-json.json", "promo=https://x"},
        {"b-truncated.json", R"({"promo":"https://x")"},
        {"c-array.json", R"(["promo","https://x"])"},
        {"d-number.json", R"({"update":242})"},
        {"e-nested.json", R"({"promo":{"url":"https://x"}})"},
        {"f-null.json", R"({"promo":null})"},
        {"g-empty.json", ""},
        {"h-text.json", R"("promo")"},
        {"i-big.json", "{\"promo\":\"" + std::string(LocalFirebaseMessaging::MAX_FILE_BYTES, 'x') + "\"}"},
    };
    Listen();
    for (const auto& [name, text] : bad) Drop(inbox, name, text);
    // A folder with a matching name is neither reported nor moved; it is still in the inbox at the
    // end.
    fs::create_directories(inbox / "folder.json");
    Run(1.1f);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(trace.errors.size(), bad.size());
    for (const auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Read(inbox / "bad" / name), text);
    }
    EXPECT_EQ(Names(inbox), (std::set<std::string>{"bad", "folder.json"}));
    Run(2);
    EXPECT_EQ(trace.errors.size(), bad.size()) << "reported once";
}

// The text of each file holds the byte length of its name, so a name with quotes or a line break
// needs no escaping in JSON and the order can still be read from what arrives: "c.json" gives 6,
// "ü.json" gives 7 because ü takes two bytes in UTF-8.
TEST_F(LocalMessagingTest, FilesAreTakenInNameOrderAndOddNamesAreJustNames) {
    const std::vector<std::string> names = {"c.json", "a.json", "b b.json", "-rf.json", "$(touch x).json",
                                            "line\nbreak.json", "ü.json", "'; rm -f ~;'.json"};
    Listen();
    for (const std::string& name : names) Drop(inbox, name, "{\"name\":\"" + std::to_string(name.size()) + "\"}");
    // Neither this nor the next name ends in .json, so both stay where they are, untouched and
    // unreported.
    Drop(inbox, "notes.txt", "{}");
    Drop(inbox, "late.json.part", "{}");
    Run(1.1f);
    std::vector<std::string> sorted = names;
    // Plain byte order: the names starting with $, ' and - come first, then the letters, and ü
    // last.
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(received.size(), names.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(received[i], (MessageData{{"name", std::to_string(sorted[i].size())}})) << sorted[i];
    EXPECT_EQ(Names(inbox / "done"), std::set<std::string>(names.begin(), names.end()));
    EXPECT_EQ(Names(inbox), (std::set<std::string>{"done", "notes.txt", "late.json.part"}));
    EXPECT_FALSE(fs::exists(dataDir / "x")) << "a name is never run";
    EXPECT_TRUE(trace.errors.empty());
}

// Numbers are tried from 2 until a name is free: m.json and m (2).json are taken, so the new file
// becomes m (3).json and the older two keep their content.
TEST_F(LocalMessagingTest, ANameAlreadyInDoneIsKeptBesideIt) {
    Listen();
    Drop(inbox / "done", "m.json", "first");
    Drop(inbox / "done", "m (2).json", "second");
    Drop(inbox, "m.json", R"({"k":"third"})");
    Run(1.1f);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(Read(inbox / "done" / "m.json"), "first");
    EXPECT_EQ(Read(inbox / "done" / "m (2).json"), "second");
    EXPECT_EQ(Read(inbox / "done" / "m (3).json"), R"({"k":"third"})");
}

// The first look falls into the opening 0.2 s. A file dropped then is still unseen at 0.7 s and
// found by the next look, which has come by 1.3 s.
TEST_F(LocalMessagingTest, TheInboxIsLookedAtOnceASecondOfEngineTime) {
    Listen();
    Run(0.2f);  // the first look is over
    Drop(inbox, "m.json", R"({"k":"v"})");
    const double dropped = e->Time();
    Run(0.5f);
    EXPECT_TRUE(received.empty());
    Run(0.6f);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_GT(times[0], dropped + 0.5);
    // The extra DT allows for a look happening on a frame, which may be up to one frame after the
    // second is over.
    EXPECT_LE(times[0], dropped + LocalFirebaseMessaging::POLL_SECONDS + DT);
}

// Without a handler a queued message stays queued and a file stays in the inbox. Once one listens,
// a single step brings both, the queue first.
TEST_F(LocalMessagingTest, MessagesWaitForAHandlerAndTheQueueGoesEveryFrame) {
    Drop(inbox, "m.json", R"({"from":"inbox"})");
    platform::LocalMessageQueue().push_back({{"from", "queue"}});
    Run(2);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(fs::exists(inbox / "m.json")) << "nobody heard it yet";
    Listen();
    e->Step(DT);
    EXPECT_EQ(received, (std::vector<MessageData>{{{"from", "queue"}}, {{"from", "inbox"}}}));
    platform::LocalMessageQueue().push_back({{"k", "1"}});
    // One frame is enough for the queue; it does not share the inbox's wait of a second.
    e->Step(DT);
    EXPECT_EQ(received.size(), 3u);
}

TEST_F(LocalMessagingTest, TheTokenGoesToTheFirstHandlerOnceAndIsNeverTraced) {
    std::vector<std::string> tokens;
    client->TokenReceived.Add(platform::FirebaseMessaging::TokenReceivedList::Callback::Lambda(
        this, [&](platform::FirebaseMessaging*, const std::string& token) { tokens.push_back(token); }));
    Run(1);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_GE(tokens[0].size(), 32u);
    // Searches the text of whole lines, so the token would be found in whatever field it stood.
    for (const auto& line : trace.lines) EXPECT_EQ(line.dump().find(tokens[0]), std::string::npos);
}

// Neither callback may run inside the call that takes it, so a caller can finish its own work
// first. They come in the order of the requests.
TEST_F(LocalMessagingTest, CompletionsComeInALaterFrame) {
    std::vector<std::string> done;
    client->SubscribeAsync("pk_all", [&](bool ok) { done.push_back(ok ? "subscribed" : "failed"); });
    client->CheckAndFixDependenciesAsync([&](platform::DependencyStatus s) {
        done.push_back(s == platform::DependencyStatus::Available ? "available" : "unavailable");
    });
    EXPECT_TRUE(done.empty());
    e->Step(DT);
    e->Step(DT);
    EXPECT_EQ(done, (std::vector<std::string>{"subscribed", "available"}));
    ASSERT_EQ(trace.Of("push_subscribe").size(), 1u);
    EXPECT_EQ(trace.Of("push_subscribe")[0]["topic"], "pk_all");
}

// The engine runs on for two seconds, long enough for another look, so an untouched file means the
// polling ended with the client.
TEST_F(LocalMessagingTest, TheClientGoneEndsItsPolling) {
    // Needed for the proof: with no handler the file would stay in the inbox even if the client
    // were still polling.
    Listen();
    client.reset();
    Drop(inbox, "m.json", R"({"k":"v"})");
    Run(2);
    EXPECT_TRUE(fs::exists(inbox / "m.json"));
}

}  // namespace
}  // namespace pushtest
