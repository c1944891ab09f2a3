#pragma once
// The real binary run by a test: one child process, its exit status, and (for SceneRun) a fresh folder of its own
// with the script in DIR/s, the data folder DIR/data and the trace in DIR/trace.jsonl.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace apprun {

// The exit status of `args` (args[0] the program), -1 when it could not run or did not exit; stderr to /dev/null
// when `quiet`.
inline int RunApp(const std::vector<std::string>& args, bool quiet = false) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One headless run on a scene and a chosen shape.
class SceneRun {
public:
    SceneRun(std::string sceneName, const std::string& name)
        : scene(std::move(sceneName)),
          dir(std::filesystem::temp_directory_path() /
              ("abc-run-" + scene + "-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~SceneRun() { std::filesystem::remove_all(dir); }

    // `extra` goes on the command line after the rest (--settings FILE, --offline...). Each run writes a new trace.
    int Run(const std::string& shape, const std::string& script, const std::vector<std::string>& extra = {}) {
        std::ofstream(dir / "s") << script;
        std::vector<std::string> args = {ABC_TRACING_BIN, "--headless", "--scene", scene, "--shape", shape,
                                         "--script", (dir / "s").string(), "--data-dir", (dir / "data").string(),
                                         "--trace", (dir / "trace.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunApp(args, true);
    }
    // The trace's lines of one kind, in order.
    std::vector<nlohmann::json> Trace(const std::string& kind) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["ev"] == kind) lines.push_back(std::move(j));
        }
        return lines;
    }

    const std::string scene;
    const std::filesystem::path dir;
};

}  // namespace apprun
