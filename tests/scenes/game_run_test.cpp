// The real binary, headless, opened on "Game" as the table would open it: `--scene Game --shape CATALOGUE:ID`
// picks the catalogue, the cell, the table and the sub-category; a cell the catalogue lacks refuses to start.
#include <gtest/gtest.h>

#include <string>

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

TEST(GameRunTest, ACellTheCatalogueLacksRefusesToStart) {
    GameRun run("bad");
    EXPECT_EQ(run.Run("WShapesManager:27", "wait 1\n"), 2);
    EXPECT_EQ(run.Run("Nowhere:1", "wait 1\n"), 2);
}

}  // namespace
