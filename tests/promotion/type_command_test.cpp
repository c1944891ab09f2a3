// The runner's typing: `type TEXT` takes the rest of the line as UTF-8, `key backspace|enter` the editing
// keys; and a real headless run of the rating showcase that types into the feedback form and sends it.
#include <gtest/gtest.h>

#include "support/app_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/script.h"

// Checks the script parser on its own, then the whole way from a script to a mail link. The table
// of cases hands single lines to ParseScript and compares the command's kind and text, or the
// start of the error. The last test writes settings and a script into a temporary folder, starts
// the app binary on them through RunApp and judges the run by the trace it leaves: no error lines,
// one link and one feedback event.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using backends::ParseScript;
using backends::ScriptCommand;

struct TypeCase {
    const char* name;
    std::string line;
    std::string text;  // what is typed; empty: the line is refused
};

TEST(TypeCommandTest, TakesTheRestOfTheLineAsItStands) {
    const std::vector<TypeCase> cases = {
        {"a word", "type hello", "hello"},
        {"inner and trailing spaces kept", "type a  b c ", "a  b c "},
        {"only the first space goes", "type   two before", "  two before"},
        {"a carriage return at the end goes", "type crlf\r", "crlf"},
        {"UTF-8", "type Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x98\x80", "Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x98\x80"},
        {"a comment ends it", "type a b+c # the usual", "a b+c "},
        {"the verb's own letters later on", "type type", "type"},
        {"nothing to type", "type", ""},
        {"only a space", "type ", ""},
        {"broken UTF-8", "type a\xc3", ""},
        {"a control byte", "type a\x01" "b", ""},
    };
    for (const TypeCase& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        const bool ok = ParseScript(c.line + "\n", cmds, error);
        if (c.text.empty()) {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_EQ(error.rfind("line 1: type", 0), 0u) << c.name << ": " << error;
            continue;
        }
        ASSERT_TRUE(ok) << c.name << ": " << error;
        ASSERT_EQ(cmds.size(), 1u) << c.name;
        EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Type) << c.name;
        EXPECT_EQ(cmds[0].text, c.text) << c.name;
    }
}

TEST(TypeCommandTest, TheEditingKeysAreKeys) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(ParseScript("key backspace\nkey enter\n", cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text, "backspace");
    EXPECT_EQ(cmds[1].text, "enter");
    EXPECT_FALSE(ParseScript("key delete\n", cmds, error));
}

using apprun::RunApp;

TEST(TypeCommandTest, ARunTypesIntoTheFeedbackFormAndSendsIt) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder; clearing it first drops what an earlier process with the same id left behind.
    const fs::path dir = fs::temp_directory_path() / ("abc-rating-type-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"support_email":"team@example.org"})";
    // The text grows as "a b+x", "a b+", "a b+c"; then " ü" is added, with its space, because the
    // line has two and one goes. Two backspaces must take the two-byte ü as one character and then
    // the space, which leaves "a b+c"; removing single bytes would leave the space behind. The
    // unnamed stream closes at the end of its statement, so the file is complete before the run.
    std::ofstream(dir / "s") << "wait 0.2\ntap ShowMailForm\nwait 1\n"
                                "type a b+x\nkey backspace\ntype c\n"
                                "type  \xc3\xbc\nkey backspace\nkey backspace\n"
                                "tap SendButton\nwait 0.5\n";
    ASSERT_EQ(RunApp({ABC_TRACING_BIN, "--headless", "--scene", "RatingShowcase", "--script", (dir / "s").string(),
                      "--data-dir", (dir / "data").string(), "--settings", (dir / "settings.json").string(),
                      "--trace", (dir / "trace.jsonl").string()}),
              0);
    std::vector<nlohmann::json> urls, feedback;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto l = nlohmann::json::parse(line);
        EXPECT_NE(l["ev"], "error") << l.dump();
        if (l["ev"] == "url") urls.push_back(l);
        if (l["ev"] == "analytics" && l["name"] == "Feedback") feedback.push_back(l);
    }
    ASSERT_EQ(urls.size(), 1u);
    // In the body "a b+c" has its space as %20 and its plus as %2B; a bare plus could be read as a
    // space by a mail program.
    EXPECT_EQ(urls[0]["url"],
              "mailto:team@example.org?subject=ABC%20Tracing%20Ver%3A%202.41%20%28Google%29&body=a%20b%2Bc");
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0]["param"], "Mail");
    EXPECT_EQ(feedback[0]["value"], "a b+c");
    fs::remove_all(dir);
}

}  // namespace
