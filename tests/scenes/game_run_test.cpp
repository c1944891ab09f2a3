// The real binary, headless, opened on "Game" as the table would open it: `--scene Game --shape CATALOGUE:ID`
// picks the catalogue, the cell, the table and the sub-category; a cell the catalogue lacks refuses to start.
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

class GameRun {
public:
    explicit GameRun(const std::string& name)
        : dir(fs::temp_directory_path() / ("abc-game-run-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~GameRun() { fs::remove_all(dir); }

    int Run(const std::string& shape, const std::string& script) {
        std::ofstream(dir / "s") << script;
        const std::vector<std::string> args = {ABC_TRACING_BIN, "--headless",
                                               "--scene",       "Game",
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

TEST(GameRunTest, TracingTheChosenNumberOpensThePopupAndThenTheNextNumber) {
    GameRun run("number");
    ASSERT_EQ(run.Run("NShapesManager:2", "trace 0.3\nwait 14\n"), 0);
    EXPECT_TRUE(run.Trace("error").empty()) << run.Trace("error")[0].dump();
    const auto shapes = run.Trace("shape");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]["name"], "2-number");
    const auto popups = run.Trace("popup");
    ASSERT_GE(popups.size(), 2u);
    EXPECT_EQ(popups[0]["action"], "open");
    const auto scenes = run.Trace("scene");
    ASSERT_EQ(scenes.size(), 2u) << "the next cell: the scene again";
    EXPECT_EQ(scenes[1]["name"], "Game");
    EXPECT_GT(scenes[1]["t"].get<double>(), popups[1]["t"].get<double>());
}

TEST(GameRunTest, ACellTheCatalogueLacksRefusesToStart) {
    GameRun run("bad");
    EXPECT_EQ(run.Run("WShapesManager:27", "wait 1\n"), 2);
    EXPECT_EQ(run.Run("Nowhere:1", "wait 1\n"), 2);
}

}  // namespace
