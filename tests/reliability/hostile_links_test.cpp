// Push messages from outside, through the real binary (the runner's `push` command and the inbox folder): links
// of other schemes, with control characters, or shaped for a shell, and versions that are not numbers. Only
// https:, http: and market: links open, each exactly as it came (no shell between), and every refusal is told once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "reliability/hostile_run.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class HostileLinksRun : public ::testing::Test {
protected:
    hostile::Folder work{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    fs::path Data() const { return work.path / "data"; }
    hostile::Outcome Run(const std::string& script) {
        work.Write("s", script);
        return hostile::Run({.args = {"--headless", "--scene", "MainScene", "--data-dir", Data().string(), "--script",
                                      (work.path / "s").string(), "--trace", "-", "--now", "2026-03-02T09:00:00"},
                             .env = {},
                             .cwd = work.path,
                             .fileSizeLimit = RLIM_INFINITY});
    }
};

TEST_F(HostileLinksRun, OnlyWebAndStoreLinksOpenAndEachAsItCame) {
    const struct {
        std::string link;
        bool opens;
    } cases[] = {
        {"javascript:alert(document.cookie)", false},
        {"JavaScript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"$(touch pwned)", false},
        {"`touch pwned`", false},
        {"; touch pwned", false},
        {"--help", false},
        {"https://example.org/\nfile:///etc/passwd", false},
        {std::string("https://example.org/\0file:///etc/passwd", 39), false},
        {"https://example.org/\r", false},
        {"https://example.org/?a=$(touch pwned)", true},
        {"https://example.org/`touch pwned`;touch pwned", true},
        {"http://example.org/a|b&c>d", true},
        {"market://details?id=org.other.app", true},
    };
    // Each link as a file in the inbox (JSON escapes carry the newline and the NUL), read once the menu is up.
    int n = 0;
    for (const auto& c : cases) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.json", n++);
        work.Write(fs::path("data/inbox") / name, json{{"promo", c.link}}.dump());
    }
    const auto run = Run("wait 0.3\ntap TutorialCloseButton\nwait 2\n");
    EXPECT_EQ(run.status, 0) << run.err;

    std::vector<std::string> opened, expected;
    for (const auto& line : run.Lines("url")) opened.push_back(line["url"]);
    size_t refused = 0;
    for (const auto& c : cases) c.opens ? expected.push_back(c.link) : (void)++refused;
    EXPECT_EQ(opened, expected);
    size_t promoErrors = 0;
    for (const auto& e : run.Errors()) promoErrors += e.rfind("push promo: ", 0) == 0;
    EXPECT_EQ(promoErrors, refused);
    EXPECT_EQ(run.Errors().size(), refused) << ::testing::PrintToString(run.Errors());
    EXPECT_EQ(run.Lines("push").size(), std::size(cases)) << "every message was delivered";
    EXPECT_FALSE(fs::exists(work.path / "pwned"));
}

TEST_F(HostileLinksRun, AnUpdateThatIsNotAVersionIsSkippedAndTheAppGoesOn) {
    const char* const bad[] = {"abc", "", "-", "1e3", "0x10", "2147483648", "-2147483649",
                               "99999999999999999999999999999999", "24 1", "\"242\""};
    int n = 0;
    for (const char* version : bad) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.json", n++);
        work.Write(fs::path("data/inbox") / name, json{{"update", version}}.dump());
    }
    const std::string script = "wait 0.3\ntap TutorialCloseButton\nwait 2\ntap ALPHABET\nwait 1\n";
    const auto run = Run(script);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto errors = run.Errors();
    ASSERT_EQ(errors.size(), std::size(bad)) << ::testing::PrintToString(errors);
    for (const auto& e : errors) EXPECT_EQ(e.rfind("push update: ", 0), 0u) << e;
    EXPECT_TRUE(run.Lines("dialog").empty()) << "no update question for a version that is not one";
    const auto scenes = run.Lines("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "Categories") << "the letters still open after the bad messages";
}

}  // namespace
