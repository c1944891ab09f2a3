// The real binary, headless, opened on the table: `--scene TracingMain --shape CATALOGUE:ID` shows that
// catalogue's group on the page that holds the cell, and tracing from there reaches "Game".
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class TableRun {
public:
    explicit TableRun(const std::string& name)
        : dir(fs::temp_directory_path() / ("abc-table-run-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TableRun() { fs::remove_all(dir); }

    int Run(const std::string& shape, const std::string& script) {
        std::ofstream(dir / "s") << script;
        const std::vector<std::string> args = {ABC_TRACING_BIN, "--headless",
                                               "--scene",       "TracingMain",
                                               "--shape",       shape,
                                               "--script",      (dir / "s").string(),
                                               "--data-dir",    (dir / "data").string(),
                                               "--trace",       (dir / "trace.jsonl").string()};
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", 0, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<nlohmann::json> Trace(const std::string& kind) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["ev"] == kind) lines.push_back(std::move(j));
        }
        return lines;
    }

    const fs::path dir;
};

TEST(TableRunTest, OpensOnThePageOfTheCellAndTappingItOpensGame) {
    TableRun run("page");
    // N is the fourth cell of the second page; on the first page D stands there.
    ASSERT_EQ(run.Run("UShapesManager:14", "wait 0.5\ndown 844 278\nup\nwait 1\ntrace 0.3\nwait 1\n"), 0);
    EXPECT_TRUE(run.Trace("error").empty()) << run.Trace("error")[0].dump();
    const auto scenes = run.Trace("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "TracingMain");
    EXPECT_EQ(scenes[1]["name"], "Game");
    const auto shapes = run.Trace("shape");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]["name"], "N-upper");
}

TEST(TableRunTest, TheNumbersTableOpensForANumberAndABadCellRefusesToStart) {
    TableRun run("numbers");
    ASSERT_EQ(run.Run("NShapesManager:20", "wait 0.5\ntap N-20\nwait 1\n"), 0);
    const auto scenes = run.Trace("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Game");
    EXPECT_EQ(run.Run("UShapesManager:27", "wait 1\n"), 2);
}

}  // namespace
