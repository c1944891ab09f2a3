// Without a readable content folder there is nothing to trace: the app refuses to start (status 2) and says
// which folder and why, instead of starting to an empty scene.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/install_run.h"
#include "platform/engine/resources.h"

namespace {

namespace fs = std::filesystem;
using installtest::RunProgram;
using installtest::TempFolder;

// Each case starts the real binary with something wrong about its content folder and expects
// status 2, an empty standard output and the listed fragments on standard error.
TEST(ContentRootTest, AMissingOrUnusableContentFolderStopsTheStart) {
    TempFolder work("content_root");
    // The unprivileged run must pass through this folder to reach "locked" and "data", so others
    // need the search bit.
    ASSERT_EQ(chmod(work.path.c_str(), 0755), 0);
    const fs::path lone = work.path / "lone" / "bin" / "abc-tracing";  // a binary with no content beside it
    fs::create_directories(lone.parent_path());
    // copy_file carries the permission bits over too, so the copy can be executed.
    fs::copy_file(ABC_TRACING_BIN, lone);
    std::ofstream(work.path / "a-file") << "not a folder";
    fs::create_directories(work.path / "locked");
    // Mode 0 stops an ordinary user but not root, which is why this case asks for an unprivileged
    // run.
    ASSERT_EQ(chmod((work.path / "locked").c_str(), 0), 0);
    fs::create_directories(work.path / "data");
    // Set with chmod because the umask would trim the mode at creation; the unprivileged user has
    // to write here, or the start could fail over data instead of content.
    ASSERT_EQ(chmod((work.path / "data").c_str(), 0777), 0);

    struct Case {
        const char* what;
        std::string binary;
        std::vector<std::string> args;
        bool unprivileged;
        std::vector<std::string> saying;
    };
    const Case cases[] = {
        {"--content naming a folder that does not exist", ABC_TRACING_BIN,
         {"--content", (work.path / "nowhere").string()}, false, {(work.path / "nowhere").string(), "does not exist"}},
        {"--content naming a file", ABC_TRACING_BIN, {"--content", (work.path / "a-file").string()}, false,
         {"a-file", "is not a folder"}},
        {"--content naming a folder this user cannot read", ABC_TRACING_BIN,
         {"--content", (work.path / "locked").string()}, true, {"locked", "cannot be read"}},
        {"no content beside the binary nor in its prefix", lone.string(), {}, false,
         {(work.path / "lone/bin/content").string(), (work.path / "lone/share/abc-tracing").string(), "--content"}},
    };
    // Cases that could not run are gathered and reported after the loop, since GTEST_SKIP returns
    // from the test and would drop the cases that follow.
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {c.binary, "--headless", "--data-dir", (work.path / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = RunProgram(args, work.path, c.unprivileged);
        if (result.status == installtest::CANNOT_RUN_UNPRIVILEGED) {
            skipped += std::string(skipped.empty() ? "" : "; ") + c.what;
            continue;
        }
        EXPECT_EQ(result.status, 2) << result.out << result.err;
        EXPECT_EQ(result.out, "") << "no scene, no trace";
        for (const std::string& part : c.saying) EXPECT_NE(result.err.find(part), std::string::npos) << result.err;
    }
    if (!skipped.empty()) GTEST_SKIP() << "cannot run as an unprivileged user here, so not run: " << skipped;
}

TEST(ContentRootTest, TheBuildTreeFindsItsContentBesideTheBinaries) {
    auto candidates = engine::Resources::ContentRootCandidates();
    // Order matters: first the folder beside the binary, then share/abc-tracing under the prefix,
    // one level above the binary's folder.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(fs::path(candidates[0]).parent_path(), fs::path(ABC_TRACING_BIN).parent_path());
    EXPECT_EQ(fs::path(candidates[1]), fs::path(ABC_TRACING_BIN).parent_path().parent_path() / "share/abc-tracing");
    // Both sides are resolved first, so a symbolic link to the source content counts as the same
    // folder.
    EXPECT_EQ(fs::weakly_canonical(engine::Resources::ContentRoot()), fs::weakly_canonical(ABC_SOURCE_DIR "/content"));
}

}  // namespace
