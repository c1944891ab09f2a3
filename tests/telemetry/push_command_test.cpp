// The runner's `push` command: how a line reads (a table of good and bad lines), and a headless run of the
// real binary in which scripted and inbox messages reach the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backends/script.h"
#include "support/app_run.h"

namespace pushtest {
namespace {

using backends::ParseScript;
using backends::ScriptCommand;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Entries come back as a list of pairs, so their order on the line is part of what is compared.
TEST(PushCommandParse, GoodLinesGiveTheirEntriesInOrder) {
    // The first = splits key from value, so c=x=y gives x=y. Outside quotes a # starts a comment
    // and cuts the value short, while inside quotes it is kept. In quotes, a backslash before a
    // quote or another backslash gives that character. Keys may hold dots, dashes and underscores,
    // and values may be empty.
    const struct {
        const char* line;
        Entries entries;
    } cases[] = {
        {"push update=242", {{"update", "242"}}},
        {"  push\tpromo=https://example.org/x update=300  ", {{"promo", "https://example.org/x"}, {"update", "300"}}},
        {R"(push title="Hello there" body="two  spaces")", {{"title", "Hello there"}, {"body", "two  spaces"}}},
        {R"(push k="say \"hi\" \\ bye")", {{"k", R"(say "hi" \ bye)"}}},
        {R"(push link="https://example.org/#top" # a comment)", {{"link", "https://example.org/#top"}}},
        {"push promo=https://example.org/#top", {{"promo", "https://example.org/"}}},
        {R"(push a= b="" c=x=y)", {{"a", ""}, {"b", ""}, {"c", "x=y"}}},
        {"push gcm.n-1_x=\xc3\xbc", {{"gcm.n-1_x", "\xc3\xbc"}}},
        {"push promo=javascript:alert(1)", {{"promo", "javascript:alert(1)"}}},  // refused later, by the app
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptCommand> cmds;
        std::string error;
        // Stops the case on failure, since the checks below read the first command.
        ASSERT_TRUE(ParseScript(std::string(c.line) + "\n", cmds, error)) << error;
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Push);
        EXPECT_EQ(cmds[0].entries, c.entries);
        EXPECT_EQ(cmds[0].line, 1);
    }
}

// A refused line has to give its number and a reason, because the text is all that the writer of a
// script gets to see.
TEST(PushCommandParse, BadLinesAreRefusedWithTheirNumberAndWhy) {
    // Where a line could fail in several places, the first is named: in "push up date=242" the
    // word up has no = and is refused before date is looked at. The byte 0xff cannot occur in
    // UTF-8.
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"push", "at least one KEY=VALUE"},
        {"push   # nothing", "at least one KEY=VALUE"},
        {"push update", "is not KEY=VALUE"},
        {"push =242", "no key"},
        {"push up date=242", "is not KEY=VALUE"},
        {"push k\xc3\xa9=1", "a key cannot hold"},
        {"push k/x=1", "a key cannot hold"},
        {R"(push title="open)", "no closing"},
        {R"(push title="a"b)", "goes on after"},
        {R"(push title=a"b")", "quote the whole value"},
        {"push k=1 k=2", "comes twice"},
        {"push k=\"a\x01\"", "control characters"},
        {"push k=\xff", "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(ParseScript("wait 1\n" + std::string(c.line) + "\n", cmds, error));
        // rfind with position 0 can only match at the very start, so this tests for a prefix.
        EXPECT_EQ(error.rfind("line 2: push: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::vector<ScriptCommand> cmds;
    std::string error;
    // The command must match as a whole word; pushy is not read as push with something after it.
    EXPECT_FALSE(ParseScript("pushy k=1\n", cmds, error));
    EXPECT_NE(error.find("unknown command"), std::string::npos) << error;
}

// Starts the real binary in a folder of its own and reads back the trace file it wrote. The test
// and the app share nothing but files, so checks come after Run has returned.
class PushRun : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, so whatever is left there is removed first.
    PushRun() : dir(std::filesystem::temp_directory_path() / ("abc-push-run-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        // The inbox is made here so that a test can put a file in it before the app has ever run.
        std::filesystem::create_directories(dir / "data" / "inbox");
    }
    ~PushRun() override { std::filesystem::remove_all(dir); }

    // Returns the result of the run, which the tests compare with 0 for a good script and 2 for a
    // refused one. Extra arguments go after the standard ones.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "s") << script;
        std::vector<std::string> args = {ABC_TRACING_BIN, "--headless", "--script", (dir / "s").string(),
                                         "--data-dir", (dir / "data").string(), "--trace",
                                         (dir / "trace.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return apprun::RunApp(args, true);
    }
    // The lines of the kinds asked for, in order.
    std::vector<nlohmann::json> Lines(const std::vector<std::string>& kinds) const {
        // A missing trace file yields an empty list, while a line that is not JSON throws and so
        // fails the test.
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (std::find(kinds.begin(), kinds.end(), j["ev"]) != kinds.end()) out.push_back(std::move(j));
        }
        return out;
    }

    std::filesystem::path dir;
};

// The inbox file is there before the start but acts only after push_subscribe, when the main menu
// has registered. The scripted push opens its link and then the dialog, in entry order, and Yes
// opens the store page. The last push names the app's own version, so it brings no dialog, and its
// file link is refused.
TEST_F(PushRun, ScriptedAndInboxMessagesReachTheMainMenuFromTheStartScreen) {
    std::ofstream(dir / "data" / "inbox" / "early.json") << R"({"promo":"https://example.org/inbox"})";
    // Start screen, launcher, main menu; then a message; then Yes on its dialog.
    const std::string script = "wait 6\n"
                               "push promo=\"https://example.org/a b\" update=242\n"
                               "wait 1\n"
                               "tap YesButton\n"
                               "wait 1\n"
                               "push update=241 promo=file:///etc/passwd\n"
                               "wait 0.5\n";
    ASSERT_EQ(Run(script), 0);
    std::vector<std::string> seen;
    for (const auto& l : Lines({"push", "push_subscribe", "url", "dialog", "error"})) {
        std::string what = l["ev"];
        if (l.contains("url")) what += " " + l["url"].get<std::string>();
        // The dump lists keys in sorted order, so the last push shows promo first although the
        // script gives update first.
        if (l["ev"] == "push") what += " " + l["data"].dump();
        // An error that does not mention the refused link becomes "other", which the expected list
        // does not contain, so an unrelated error fails the test.
        if (l["ev"] == "error") what += l["message"].get<std::string>().find("file:///etc/passwd") != std::string::npos
                                            ? " refused link"
                                            : " other";
        seen.push_back(what);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "push_subscribe",
                        R"(push {"promo":"https://example.org/inbox"})",
                        "url https://example.org/inbox",
                        R"(push {"promo":"https://example.org/a b","update":"242"})",
                        "url https://example.org/a b",
                        "dialog",
                        "url market://details?id=org.abctracing.app",
                        R"(push {"promo":"file:///etc/passwd","update":"241"})",
                        "error refused link",
                    }));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "inbox" / "done" / "early.json"));
}

// The script is read in full before anything runs: the bad second line prevents even the wait on
// the first.
TEST_F(PushRun, AMalformedPushStopsTheRunBeforeItStarts) {
    EXPECT_EQ(Run("wait 1\npush update\n"), 2);
    // Allows for a trace file that was created but holds no scene line, as that too means no scene
    // was started.
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl") && !Lines({"scene"}).empty());
}

}  // namespace
}  // namespace pushtest
