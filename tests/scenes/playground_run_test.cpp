// The real binary, headless: `trace` on the Playground's g completes it, with the stroke sound between its
// strokes and the shape's line in the trace; the arrow keys and the background; and `trace` in process when the
// stroke under the finger is taken away.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "playground_fixture.h"
#include "tracing/scripted_tracer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int RunApp(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlaygroundRunTest, TraceCompletesTheChosenShape) {
    const fs::path dir = fs::temp_directory_path() / ("abc-playground-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "s") << "# trace g as a child would\ntrace\nwait 0.5\n";
    const int rc = RunApp({ABC_TRACING_BIN, "--headless", "--scene", "Playground", "--shape", "LShapesManager:7",
                        "--script", (dir / "s").string(), "--data-dir", (dir / "data").string(), "--trace",
                        (dir / "trace.jsonl").string()});
    EXPECT_EQ(rc, 0);
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    fs::remove_all(dir);

    double soundAt = -1, shapeAt = -1;
    for (const auto& l : lines) {
        EXPECT_NE(l["ev"], "error") << l.dump();
        if (l["ev"] == "audio" && l["clip"] == "stroke_complete" && l["action"] == "play" && soundAt < 0)
            soundAt = l["t"].get<double>();
        if (l["ev"] == "shape") {
            EXPECT_EQ(l, (nlohmann::json{{"ev", "shape"}, {"name", "g-lower"}, {"action", "complete"}, {"t", l["t"]}}));
            shapeAt = l["t"].get<double>();
        }
    }
    EXPECT_GT(soundAt, 0) << "the stroke-complete sound";
    EXPECT_GT(shapeAt, soundAt) << "the shape completes after its first stroke";
}

}  // namespace

TEST(PlaygroundRunTest, ArrowKeysStepThroughTheCatalogue) {
    const fs::path dir = fs::temp_directory_path() / ("abc-playground-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Right twice from A, then left once: B; left again from A wraps round to Z.
    std::ofstream(dir / "s") << "key right\nkey right\nkey left\ndump " << (dir / "b.json").string()
                             << "\nkey left\nkey left\ndump " << (dir / "z.json").string() << "\n";
    const int rc = RunApp({ABC_TRACING_BIN, "--headless", "--scene", "Playground", "--shape", "UShapesManager:1",
                           "--script", (dir / "s").string(), "--data-dir", (dir / "data").string(), "--trace",
                           (dir / "trace.jsonl").string()});
    EXPECT_EQ(rc, 0);
    auto holds = [](const fs::path& file, const std::string& name) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("\"name\": \"" + name + "\"") != std::string::npos;
    };
    EXPECT_TRUE(holds(dir / "b.json", "B-upper"));
    EXPECT_FALSE(holds(dir / "b.json", "A-upper"));
    EXPECT_TRUE(holds(dir / "z.json", "Z-upper"));
    fs::remove_all(dir);
}

TEST(PlaygroundRunTest, AKeyPressedWhileInTheBackgroundNeverArrivesAndTraceStillWorks) {
    const fs::path dir = fs::temp_directory_path() / ("abc-playground-pause-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "s") << "pause\nkey left\nresume\ntrace 0.2\ndump " << (dir / "tree.json").string() << "\n";
    const int rc = RunApp({ABC_TRACING_BIN, "--headless", "--scene", "Playground", "--shape", "UShapesManager:1",
                           "--script", (dir / "s").string(), "--data-dir", (dir / "data").string(), "--trace",
                           (dir / "trace.jsonl").string()});
    EXPECT_EQ(rc, 0);
    std::vector<std::string> shapes;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto l = nlohmann::json::parse(line);
        EXPECT_NE(l["ev"], "error") << l.dump();
        if (l["ev"] == "shape") shapes.push_back(l["name"]);
    }
    EXPECT_EQ(shapes, (std::vector<std::string>{"A-upper"})) << "A stayed in play and was traced";
    fs::remove_all(dir);
}

namespace scenestest {
namespace {

// A key that arrives just as tracing presses replaces the shape under the finger: the stroke being traced is
// gone, and tracing says so instead of reading it.
TEST(PlaygroundTraceTest, AStrokeTakenAwayWhileTracedIsReportedAndTheNextShapeCanBeTraced) {
    PlaygroundScene scene;
    scene.Load("UShapesManager:1");
    scene.e.Step(1 / 60.f);
    EngineDriver driver(scene.e, 1 / 60.f);
    scene.e.input().ReportKey(engine::Key::Left);
    std::string error;
    EXPECT_FALSE(ABC::Tracing::TraceShapeInPlay(0.2, driver, error));
    EXPECT_NE(error.find("went away"), std::string::npos) << error;
    ASSERT_TRUE(ABC::Tracing::TraceShapeInPlay(0.2, driver, error)) << error;
    const auto shapes = scene.Lines("shape");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]["name"], "Z-upper");
}

}  // namespace
}  // namespace scenestest
