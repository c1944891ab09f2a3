// The real binary, headless: `trace` on the Playground's g completes it, with the stroke sound between its
// strokes and the shape's line in the trace; the arrow keys and the background; and `trace` in process when the
// stroke under the finger is taken away.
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

#include "playground_fixture.h"
#include "tracing/scripted_tracer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using apprun::RunApp;

// One run of the binary, headless, on the Playground, in a fresh folder of its own: the script in DIR/s, the
// trace in DIR/trace.jsonl.
class PlaygroundRun {
public:
    explicit PlaygroundRun(const std::string& name)
        : dir(fs::temp_directory_path() / ("abc-playground-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~PlaygroundRun() { fs::remove_all(dir); }

    int Run(const std::string& shape, const std::string& script) {
        std::ofstream(dir / "s") << script;
        return RunApp({ABC_TRACING_BIN, "--headless", "--scene", "Playground", "--shape", shape, "--script",
                       (dir / "s").string(), "--data-dir", (dir / "data").string(), "--trace",
                       (dir / "trace.jsonl").string()});
    }
    std::vector<nlohmann::json> Trace() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    const fs::path dir;
};

TEST(PlaygroundRunTest, TraceCompletesTheChosenShape) {
    PlaygroundRun run("trace");
    EXPECT_EQ(run.Run("LShapesManager:7", "# trace g as a child would\ntrace\nwait 0.5\n"), 0);
    double soundAt = -1, shapeAt = -1;
    for (const auto& l : run.Trace()) {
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

TEST(PlaygroundRunTest, ArrowKeysStepThroughTheCatalogue) {
    PlaygroundRun run("keys");
    const fs::path& dir = run.dir;
    // Right twice from A, then left once: B; left again from A wraps round to Z.
    EXPECT_EQ(run.Run("UShapesManager:1", "key right\nkey right\nkey left\ndump " + (dir / "b.json").string() +
                                              "\nkey left\nkey left\ndump " + (dir / "z.json").string() + "\n"),
              0);
    auto holds = [](const fs::path& file, const std::string& name) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("\"name\": \"" + name + "\"") != std::string::npos;
    };
    EXPECT_TRUE(holds(dir / "b.json", "B-upper"));
    EXPECT_FALSE(holds(dir / "b.json", "A-upper"));
    EXPECT_TRUE(holds(dir / "z.json", "Z-upper"));
}

TEST(PlaygroundRunTest, AKeyPressedWhileInTheBackgroundNeverArrivesAndTraceStillWorks) {
    PlaygroundRun run("pause");
    EXPECT_EQ(run.Run("UShapesManager:1", "pause\nkey left\nresume\ntrace 0.2\n"), 0);
    std::vector<std::string> shapes;
    for (const auto& l : run.Trace()) {
        EXPECT_NE(l["ev"], "error") << l.dump();
        if (l["ev"] == "shape") shapes.push_back(l["name"]);
    }
    EXPECT_EQ(shapes, (std::vector<std::string>{"A-upper"})) << "A stayed in play and was traced";
}

}  // namespace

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
