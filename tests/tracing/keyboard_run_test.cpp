// The real binary traced by keyboard alone (`key hold` / `key release`, nothing else): every shape of the four
// catalogues completes in the Playground, each stroke's direction is said as it starts, a released key drains
// its stroke, and in the tracing session any arrow key traces while a key held into the next shape does not.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/app_run.h"
#include "tracing/keyboard_tracer.h"
#include "tracing/shape_builder.h"
#include "tracing/shape_record.h"

namespace keyboardruntest {
namespace {

using ABC::Tracing::ClassifyStroke;
using ABC::Tracing::DirectionName;
using ABC::Tracing::KeyboardPace;
using ABC::Tracing::ShapeRecord;

// The shapes a cell is traced as, in order: itself, or a compound's members.
std::vector<const ShapeRecord*> Traced(const ShapeRecord& cell, const ABC::Tracing::ShapeCatalogues& content) {
    std::vector<const ShapeRecord*> out;
    if (cell.members.empty()) {
        out.push_back(&cell);
        return out;
    }
    for (const std::string& member : cell.members) {
        const ShapeRecord* record = content.Find(member);
        EXPECT_NE(record, nullptr) << cell.name << ": " << member;
        if (record) out.push_back(record);
    }
    return out;
}

// What the voice says of a trace: the direction clips played, in order.
std::vector<std::string> DirectionsSaid(const apprun::SceneRun& run) {
    std::vector<std::string> out;
    for (const auto& l : run.Trace("audio")) {
        const std::string clip = l.value("clip", "");
        if (l.value("source", "") == "voice" && l.value("action", "") == "play" &&
            (clip == "down" || clip == "up" || clip == "across" || clip == "around" || clip == "dot"))
            out.push_back(clip);
    }
    return out;
}

// Every finished shape a trace names, in order.
std::vector<std::string> Finished(const apprun::SceneRun& run) {
    std::vector<std::string> out;
    for (const auto& l : run.Trace("shape"))
        if (l.value("action", "") == "complete") out.push_back(l.value("name", ""));
    return out;
}

class KeyboardRunTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyboardRunTest, EveryShapeOfTheCatalogueCompletesByKeyboardAloneNamingEachStroke) {
    const auto content = ABC::Tracing::ShapeBuilder::Content();
    ASSERT_NE(content, nullptr);
    const ABC::Tracing::Catalogue* catalogue = content->ByObjectName(GetParam());
    ASSERT_NE(catalogue, nullptr);
    ASSERT_FALSE(catalogue->shapes.empty());

    std::ostringstream script;
    std::vector<std::string> names, directions;  // a compound after its members, as the trace has them
    for (const ShapeRecord& cell : catalogue->shapes) {
        if (!cell.members.empty())
            for (const ShapeRecord* member : Traced(cell, *content)) names.push_back(member->name);
        names.push_back(cell.name);
        // Long enough for every stroke at the keyboard's pace, with a frame to hand over between strokes.
        double hold = 0.25;
        for (const ShapeRecord* shape : Traced(cell, *content))
            for (const auto& stroke : ABC::Tracing::ConvertShape(*shape)) {
                hold += KeyboardPace::StrokeSeconds(stroke) + 1.0 / 30;
                directions.push_back(DirectionName(ClassifyStroke(stroke)));
            }
        script << "key hold space\nwait " << std::ceil(hold * 100) / 100 << "\nkey release space\n"
               << "key hold right\nkey release right\n";  // the Playground's next shape
    }
    apprun::SceneRun run("Playground", std::string("keys-") + GetParam());
    ASSERT_EQ(run.Run(std::string(GetParam()) + ":1", script.str()), 0);
    EXPECT_TRUE(run.Trace("error").empty()) << run.Trace("error").front().dump();
    EXPECT_EQ(Finished(run), names);
    EXPECT_EQ(DirectionsSaid(run), directions);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, KeyboardRunTest,
                         ::testing::Values("UShapesManager", "LShapesManager", "NShapesManager", "WShapesManager"));

int StrokeSounds(const apprun::SceneRun& run) {
    int n = 0;
    for (const auto& l : run.Trace("audio")) n += l.value("clip", "") == "stroke_complete" && l.value("action", "") == "play";
    return n;
}

TEST(KeyboardRun, AReleasedKeyDrainsItsStrokeSoTwoShortHoldsNeverFinishIt) {
    apprun::SceneRun run("Playground", "keys-drain");
    // L's stem takes a second; two holds of 0.6 s would finish it if the first were kept.
    ASSERT_EQ(run.Run("UShapesManager:12",
                      "wait 0.2\nkey hold down\nwait 0.6\nkey release down\nwait 1\n"
                      "key hold down\nwait 0.6\nkey release down\nwait 1\n"),
              0);
    EXPECT_EQ(StrokeSounds(run), 0);
    EXPECT_TRUE(run.Trace("shape").empty());
    EXPECT_EQ(DirectionsSaid(run), (std::vector<std::string>{"down", "down"})) << "each new start is named";
    // Held long enough, the same key finishes the letter.
    ASSERT_EQ(run.Run("UShapesManager:12", "wait 0.2\nkey hold down\nwait 0.6\nkey release down\nwait 1\n"
                                           "key hold down\nwait 3\nkey release down\n"),
              0);
    EXPECT_EQ(StrokeSounds(run), 1);
    ASSERT_EQ(run.Trace("shape").size(), 1u);
    EXPECT_EQ(run.Trace("shape")[0].value("name", ""), "L-upper");
}

// In the tracing session the arrows step nothing, so every one of them traces; a key still down when the session
// moves on to the next letter does not trace it until it is pressed again.
TEST(KeyboardRun, InTheSessionAnyArrowOrSpaceTracesAndAKeyHeldIntoTheNextLetterWaitsForANewPress) {
    for (const char* key : {"left", "right", "up", "down", "space"}) {
        SCOPED_TRACE(key);
        apprun::SceneRun run("Game", std::string("keys-session-") + key);
        const std::string k = key;
        ASSERT_EQ(run.Run("UShapesManager:12", "wait 0.5\nkey hold " + k + "\nwait 30\nkey release " + k +
                                                   "\nkey hold " + k + "\nwait 8\nkey release " + k + "\n"),
                  0);
        EXPECT_EQ(Finished(run), (std::vector<std::string>{"L-upper", "M-upper"}));
        const auto scenes = run.Trace("scene");
        ASSERT_GE(scenes.size(), 2u);
        EXPECT_LT(scenes[1].value("t", 1e9), 30) << "M was in play well before the key was pressed again";
        EXPECT_EQ(DirectionsSaid(run), (std::vector<std::string>{"down", "across", "down", "down", "up", "down"}));
    }
}

}  // namespace
}  // namespace keyboardruntest
