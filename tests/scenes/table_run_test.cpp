// The real binary, headless, opened on the table: `--scene TracingMain --shape CATALOGUE:ID` shows that
// catalogue's group on the page that holds the cell, and tracing from there reaches "Game".
#include <gtest/gtest.h>

#include <string>

#include "support/app_run.h"

namespace {

// A run on "TracingMain", named for its folder.
struct TableRun : apprun::SceneRun {
    explicit TableRun(const std::string& name) : apprun::SceneRun("TracingMain", name) {}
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
