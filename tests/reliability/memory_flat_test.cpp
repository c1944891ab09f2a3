// The real binary, headless, tracing the capitals back to back in the Game scene: every letter whole, then on to
// the next cell, and from the table back to the A after each Z. Resident memory must stay flat once the first
// letters have warmed the caches: a texture, a sprite or a trace buffer kept per letter shows here long before a
// child's afternoon of tracing would feel it. bench/memory_flat.sh is the long form (500 letters).
//
// The trace goes through a pipe, flushed line by line by the app, so the child's /proc status is read right as
// each letter's "complete" line arrives. ABC_MEMORY_LETTERS sets the run's length (default 120).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWarmUpLetters = 20;
constexpr long kMaxGrowthKb = 1024;

int Letters() {
    const char* v = std::getenv("ABC_MEMORY_LETTERS");
    const int n = v && *v ? std::atoi(v) : 120;
    return n > kWarmUpLetters ? n : 120;
}

// A letter's strokes at 0.3 s each, then the praise, the popup and the next cell's load; after each Z the session
// ends on the capitals' table and its first cell starts the round again.
std::string Script(int letters) {
    std::string s;
    for (int i = 1; i <= letters; ++i) {
        s += "trace 0.3\nwait 11\n";
        if (i % 26 == 0) s += "wait 1\ntap U-1\nwait 2\n";
    }
    return s;
}

// One field of /proc/PID/status in kB, -1 when the process or the field is gone.
long StatusKb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

struct Sample {
    std::string name;
    long rssKb;
};

class MemoryRun {
public:
    MemoryRun() : dir(fs::temp_directory_path() / ("abc-memory-flat-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~MemoryRun() { fs::remove_all(dir); }

    // Runs the script; one sample per traced letter. Returns the exit status, -1 when it did not exit.
    int Run(const std::string& script, std::vector<Sample>& samples, std::vector<std::string>& errors) {
        std::ofstream(dir / "s") << script;
        const std::vector<std::string> args = {ABC_TRACING_BIN, "--headless", "--scene", "Game", "--shape",
                                               "UShapesManager:1", "--script", (dir / "s").string(), "--data-dir",
                                               (dir / "data").string(), "--now", "2026-03-02T09:00:00",
                                               "--trace", "-"};
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            return -1;
        }
        FILE* trace = fdopen(out[0], "r");
        std::string line;
        for (int c; (c = std::fgetc(trace)) != EOF;) {
            if (c != '\n') {
                line.push_back(static_cast<char>(c));
                continue;
            }
            const auto j = nlohmann::json::parse(line, nullptr, false);
            line.clear();
            if (j.is_discarded() || !j.contains("ev")) continue;
            if (j["ev"] == "error") errors.push_back(j.dump());
            if (j["ev"] == "shape" && j.value("action", "") == "complete")
                samples.push_back({j.value("name", ""), StatusKb(pid, "VmRSS")});
        }
        std::fclose(trace);
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const fs::path dir;
};

TEST(MemoryFlatTest, TracingLetterAfterLetterKeepsResidentMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed blocks in quarantine, so resident size tells nothing here; "
                    "its leak check covers this build";
#endif
    const int letters = Letters();
    MemoryRun run;
    std::vector<Sample> samples;
    std::vector<std::string> errors;
    ASSERT_EQ(run.Run(Script(letters), samples, errors), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(samples.size(), static_cast<size_t>(letters)) << "every letter traced whole";
    for (int i = 0; i < letters; ++i) {
        ASSERT_EQ(samples[i].name, std::string(1, static_cast<char>('A' + i % 26)) + "-upper") << "letter " << i + 1;
        ASSERT_GT(samples[i].rssKb, 0) << "the app was still there at letter " << i + 1;
    }
    const long base = samples[kWarmUpLetters - 1].rssKb;
    long highest = base;
    for (int i = kWarmUpLetters; i < letters; ++i) highest = std::max(highest, samples[i].rssKb);
    EXPECT_LT(highest - base, kMaxGrowthKb)
        << "resident memory after " << kWarmUpLetters << " letters: " << base << " kB; highest after "
        << letters << ": " << highest << " kB";
}

}  // namespace
