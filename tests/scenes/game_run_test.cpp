// The real binary, headless, opened on "Game" as the table would open it: `--scene Game --shape CATALOGUE:ID`
// picks the catalogue, the cell, the table and the sub-category; a cell the catalogue lacks refuses to start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_run.h"

namespace {

// A run on "Game", named for its folder.
struct GameRun : apprun::SceneRun {
    explicit GameRun(const std::string& name) : apprun::SceneRun("Game", name) {}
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

// The back key waits out the finale and the praise as the navigation button does (it takes no taps then): the
// celebration plays to its end and the next letter comes; before the finale the key goes back to the table.
TEST(GameRunTest, TheBackKeyIsHeldThroughTheFinaleLikeTheNavigationButton) {
    GameRun run("back");
    for (const char* moment : {"wait 1\n", "wait 4\n"}) {  // after the letter: finale, then the praise popup
        SCOPED_TRACE(moment);
        ASSERT_EQ(run.Run("UShapesManager:1", std::string("wait 1\ntrace 0.3\n") + moment + "key back\nwait 9\n"), 0);
        std::vector<std::string> scenes;
        for (const auto& line : run.Trace("scene")) scenes.push_back(line["name"]);
        EXPECT_EQ(scenes, (std::vector<std::string>{"Game", "Game"})) << "the next letter, not the table";
    }
    ASSERT_EQ(run.Run("UShapesManager:1", "wait 1\nkey back\nwait 2\n"), 0);
    std::vector<std::string> scenes;
    for (const auto& line : run.Trace("scene")) scenes.push_back(line["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Game", "TracingMain"}));
}

TEST(GameRunTest, ACellTheCatalogueLacksRefusesToStart) {
    GameRun run("bad");
    EXPECT_EQ(run.Run("WShapesManager:27", "wait 1\n"), 2);
    EXPECT_EQ(run.Run("Nowhere:1", "wait 1\n"), 2);
}

}  // namespace
