// The main menu's game bubbles and sky through the real binary: where they sit, and the way into a game still
// being made and back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/preference_store.h"
#include "shell/app_constants.h"
#include "support/app_run.h"

namespace {

// A rectangle on the screen in pixels, with y growing upwards, so bottom is the smaller y.
struct Box {
    std::string name;
    float left, bottom, right, top;
    // Every comparison is strict, so boxes that only share an edge do not overlap: one ending at
    // 100 and one starting at 100 give 100 < 100, which is false.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Each test works in a directory of its own. Run writes the preferences and the script there and
// starts the app; Trace, Scenes and Boxes then read the files that run left, so they have
// something to read only after Run has returned.
class MainMenuBubblesRun : public ::testing::Test {
protected:
    // The process id and the test's name make the directory unique, so test processes running side
    // by side do not share files. It is emptied first because a process id can come round again
    // after a run that never reached the destructor.
    MainMenuBubblesRun()
        : dir(std::filesystem::temp_directory_path() /
              ("abc-bubbles-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~MainMenuBubblesRun() override { std::filesystem::remove_all(dir); }

    // Each run on a device that has run the app once before: no first-run tutorial over the menu, and nothing
    // left from the run before.
    int Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        std::filesystem::remove_all(dir / "data");
        {
            // The inner block ends the store's life before the app starts and opens the same file.
            engine::PreferenceStore store;
            EXPECT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
            store.SetInt(AppConstants::FIRST_TIME_KEY, 1);
            EXPECT_TRUE(store.Save());
        }
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // script is complete on disk when the app reads it.
        std::ofstream(dir / "s") << script;
        std::vector<std::string> args = {ABC_TRACING_BIN, "--headless", "--scene", "MainScene", "--script",
                                         (dir / "s").string(), "--data-dir", (dir / "data").string(), "--trace",
                                         (dir / "trace.jsonl").string(), "--now", "2026-03-02T09:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        return apprun::RunApp(args, true);
    }
    // Gives the trace lines of one kind in file order. A missing file gives an empty list, while a
    // line that is not JSON throws and fails the test.
    std::vector<nlohmann::json> Trace(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // j is not const, so a line without "ev" yields null there, which equals no kind, and
            // is passed over.
            if (j["ev"] == kind) out.push_back(j);
        }
        return out;
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const auto& l : Trace("scene")) out.push_back(l["name"]);
        return out;
    }
    // Screen boxes of the live objects the test asks for, from a dump.
    std::vector<Box> Boxes(const std::string& file,
                           const std::function<bool(const nlohmann::json&)>& wanted) const {
        std::ifstream in(dir / file);
        const nlohmann::json d = nlohmann::json::parse(in);
        std::vector<Box> out;
        // Goes down the tree depth first, carrying the product of the scales above each object.
        // Only the size is multiplied by it; the position is used as dumped, as the centre of the
        // box.
        std::function<void(const nlohmann::json&, float)> walk = [&](const nlohmann::json& o, float scale) {
            // The x scale serves for both width and height, so the boxes are right only for
            // objects scaled evenly. An object without a scale counts as 1.
            const float s = scale * (o.contains("scale") ? o["scale"][0].get<float>() : 1.0f);
            if (o.value("activeInHierarchy", false) && o.contains("size") && wanted(o)) {
                const float x = o["position"][0], y = o["position"][1];
                // Half sizes, to be laid off on both sides of the centre: a size of 200 at scale
                // 0.5 gives w = 50, and with x = 300 the box runs from 250 to 350.
                const float w = o["size"][0].get<float>() * s / 2, h = o["size"][1].get<float>() * s / 2;
                out.push_back({o["name"], x - w, y - h, x + w, y + h});
            }
            if (o.contains("children"))
                for (const auto& c : o["children"]) walk(c, s);
        };
        for (const auto& r : d["objects"]) walk(r, 1);
        return out;
    }
    // Compares whole type names, namespace included, so a base class's name does not find a
    // derived component. The object must have a "components" key, since looking up a missing key
    // in const JSON is not allowed.
    static bool Has(const nlohmann::json& o, const std::string& type) {
        for (const auto& c : o["components"])
            if (c["type"] == type) return true;
        return false;
    }

    const std::filesystem::path dir;
};

TEST_F(MainMenuBubblesRun, BubblesSitClearOfEveryOtherControlOnScreensOfEachShape) {
    for (const char* size : {"1280x800", "1024x768", "1920x1080", "2400x1080"}) {
        ASSERT_EQ(Run("wait 1\ndump " + (dir / "d.json").string() + "\n", {"--size", size}), 0) << size;
        const auto bubbles = Boxes("d.json", [](const nlohmann::json& o) { return Has(o, "BubbleManager"); });
        // Bubbles are left out of the controls even if they carry a button, otherwise each would
        // be found to overlap itself.
        const auto controls = Boxes("d.json", [](const nlohmann::json& o) {
            return Has(o, "engine::Button") && !Has(o, "BubbleManager");
        });
        // Stops if the count is wrong: with an empty list the loop below would check nothing and
        // pass.
        ASSERT_EQ(bubbles.size(), 5u) << size;
        // stoi stops at the first character that is no digit, so "1280x800" gives 1280, and the
        // part after the 'x' gives 800.
        const int width = std::stoi(size), height = std::stoi(std::string(size).substr(std::string(size).find('x') + 1));
        for (size_t i = 0; i < bubbles.size(); ++i) {
            const Box& b = bubbles[i];
            // The least width is in screen pixels and is the same for every size, so it also holds
            // on the smallest screen.
            EXPECT_GE(b.right - b.left, 64) << size << " " << b.name;
            EXPECT_GE(b.left, 0) << size << " " << b.name;
            EXPECT_LE(b.right, width) << size << " " << b.name;
            EXPECT_GE(b.bottom, 0) << size << " " << b.name;
            EXPECT_LE(b.top, height) << size << " " << b.name;
            // Starting at i + 1 takes each pair once and never a bubble with itself: five bubbles
            // make ten pairs.
            for (size_t j = i + 1; j < bubbles.size(); ++j)
                EXPECT_FALSE(b.Overlaps(bubbles[j])) << size << " " << b.name << " " << bubbles[j].name;
            for (const Box& c : controls)
                EXPECT_FALSE(b.Overlaps(c)) << size << " " << b.name << " over " << c.name;
        }
    }
}

TEST_F(MainMenuBubblesRun, EachGameStillBeingMadeOpensTheStandInAndLeadsHome) {
    struct Case {
        const char* bubble;
        const char* scene;
        const char* home;  // the way back
    };
    // Both ways home are covered, the back key and the button on the screen.
    const std::vector<Case> cases = {
        {"GamePuzzleBubble", "GamePuzzle", "key back"},
        {"GameTriviaBubble", "GameTrivia", "tap NavButton"},
        {"GameWordplayBubble", "GameWordplay", "key back"},
    };
    for (const Case& c : cases) {
        // The two taps follow each other with no wait, so the second lands while the first is
        // still being acted on. The dump is taken after the scene has had time to open and before
        // the way home is used.
        const std::string script = std::string("wait 1\ntap ") + c.bubble + "\ntap " + c.bubble +
                                   "\nwait 2.5\ndump " + (dir / "soon.json").string() + "\n" + c.home +
                                   "\nwait 1.5\n";
        ASSERT_EQ(Run(script), 0) << c.bubble;
        // The whole list is compared, so a scene opened twice by the second tap would show as an
        // extra entry.
        EXPECT_EQ(Scenes(), (std::vector<std::string>{"MainScene", c.scene, "MainScene"})) << c.bubble;
        int clicksBeforeLoad = 0;
        // Later than any real time: without a line for the scene every click would count as before
        // it, but the check of the scene list has failed by then.
        double loaded = 1e9;
        for (const auto& l : Trace("scene"))
            if (l["name"] == c.scene) loaded = l["t"];
        // The time limit keeps out any click made on the way home.
        for (const auto& l : Trace("audio"))
            if (l["clip"] == "click" && l["t"].get<double>() < loaded) ++clicksBeforeLoad;
        EXPECT_EQ(clicksBeforeLoad, 1) << c.bubble << ": a second tap while it opens does nothing";
        // The bubble fades for half a second before the change begins.
        double tapped = 0;
        for (const auto& l : Trace("audio"))
            if (l["clip"] == "click") { tapped = l["t"]; break; }
        EXPECT_GT(loaded - tapped, 0.5) << c.bubble;
        // Boxes passes over inactive objects, so a count of two means that both are really
        // showing.
        const auto soon = Boxes("soon.json", [](const nlohmann::json& o) {
            return o["name"] == "ComingSoon" || o["name"] == "NavButton";
        });
        EXPECT_EQ(soon.size(), 2u) << c.bubble << ": the picture and the way home show";
        // The message is built only when the check fails, so the first element is never taken from
        // an empty list.
        EXPECT_TRUE(Trace("error").empty()) << c.bubble << " " << Trace("error")[0].dump();
    }
}

TEST_F(MainMenuBubblesRun, SkyDriftsBehindTheControlsAndTheSameSeedDriftsTheSameWayAndPopupsCoverTheButtons) {
    // One whole run for a seed, told as name and left edge in dump order. The edge is cut to whole
    // pixels, 12.7 becoming 12, so differences within a pixel mostly do not count.
    auto positions = [this](const std::string& seed) {
        EXPECT_EQ(Run("wait 6\ndump " + (dir / "sky.json").string() + "\n", {"--seed", seed}), 0);
        std::vector<std::string> out;
        for (const Box& b : Boxes("sky.json", [](const nlohmann::json& o) {
                 return Has(o, "CloudMovement") || Has(o, "BirdMovement");
             }))
            out.push_back(b.name + " " + std::to_string(static_cast<int>(b.left)));
        return out;
    };
    const auto first = positions("5");
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(positions("5"), first);
    EXPECT_NE(positions("6"), first);

    // First under the canvas, so drawn before (behind) every control.
    std::ifstream in(dir / "sky.json");
    // The file holds the dump of the latest call above, the run with seed 6.
    const nlohmann::json d = nlohmann::json::parse(in);
    // Without this flag a dump lacking the canvas would skip all the checks in the loop and pass.
    bool found = false;
    for (const auto& r : d["objects"])
        if (r["name"] == "Canvas" && r.contains("children")) {
            EXPECT_EQ(r["children"][0]["name"], "Sky");
            found = true;
            // The menu's own buttons lie under the popups it opens: the round promo button before the corner
            // buttons, whose settings popup would otherwise be drawn under it.
            int round = -1, corner = -1;
            for (int i = 0; i < static_cast<int>(r["children"].size()); ++i) {
                if (r["children"][i]["name"] == "RoundPromoButton") round = i;
                if (r["children"][i]["name"] == "CornerButtons") corner = i;
            }
            EXPECT_GE(round, 0);
            EXPECT_LT(round, corner);
        }
    EXPECT_TRUE(found);
}

}  // namespace
