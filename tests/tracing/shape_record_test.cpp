#include "tracing/shape_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/trace.h"

namespace ABC::Tracing {
namespace {

// Collects the error reports of one test, and keeps them off stderr.
class ErrorLog {
public:
    ErrorLog() {
        engine::Trace::SetQuiet(true);
        engine::Trace::SetSink([this](const nlohmann::json& line) {
            if (line.value("ev", "") == "error") messages.push_back(line.value("message", ""));
        });
    }
    ~ErrorLog() {
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetQuiet(false);
    }
    std::vector<std::string> messages;
};

const char* GOOD = R"({"name": "l-test", "width": 0.2,
    "strokes": [{"kind": "linear", "from": [0.1, 1], "to": [0.1, 0]}]})";

std::string CatalogueWith(const std::string& record) {
    return std::string(R"({"catalogue": "TShapesManager", "shapes": [)") + GOOD + ", " + record + "]}";
}

struct BadCase {
    const char* label;
    const char* record;
    const char* expected;  // part of the report
};

class ShapeRecordBadRecord : public ::testing::TestWithParam<BadCase> {};

TEST_P(ShapeRecordBadRecord, IsReportedWithFileAndShapeAndLeftOut) {
    const BadCase c = GetParam();
    ErrorLog log;
    const Catalogue cat = ParseCatalogue("test.json", CatalogueWith(c.record));
    ASSERT_EQ(log.messages.size(), 1u) << c.label;
    const std::string& message = log.messages[0];
    EXPECT_NE(message.find("test.json"), std::string::npos) << message;
    EXPECT_NE(message.find("bad-test"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    ASSERT_EQ(cat.shapes.size(), 1u) << c.label;  // the good record still loads
    EXPECT_EQ(cat.shapes[0].name, "l-test");
    EXPECT_EQ(cat.Find("bad-test"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeRecordBadRecord,
    ::testing::Values(
        BadCase{"no width", R"({"name": "bad-test", "strokes": [{"kind": "point", "at": [0, 0]}]})", "\"width\""},
        BadCase{"no radius",
                R"({"name": "bad-test", "width": 1, "strokes": [{"kind": "radial", "center": [0, 0], "start": 0, "sweep": 90}]})",
                "has no \"radius\""},
        BadCase{"malformed point",
                R"({"name": "bad-test", "width": 1, "strokes": [{"kind": "linear", "from": [0], "to": [1, 1]}]})",
                "malformed \"from\""},
        BadCase{"unknown kind", R"({"name": "bad-test", "width": 1, "strokes": [{"kind": "curve"}]})",
                "unknown kind \"curve\""},
        BadCase{"empty strokes", R"({"name": "bad-test", "width": 1, "strokes": []})", "empty \"strokes\""},
        BadCase{"missing member", R"({"name": "bad-test", "members": ["l-test", "q-lower"]})",
                "member \"q-lower\" does not exist"},
        BadCase{"no strokes or members", R"({"name": "bad-test", "width": 1})", "either"},
        BadCase{"continuation elsewhere",
                R"({"name": "bad-test", "width": 1, "strokes": [{"kind": "linear", "from": [0, 1], "to": [0, 0]},
                    {"kind": "linear", "from": [0.5, 1], "to": [0.5, 0], "badge": false}]})",
                "does not start where stroke 1 ends"},
        BadCase{"arc across its origin",
                R"({"name": "bad-test", "width": 1, "strokes": [{"kind": "radial", "center": [0, 0], "radius": 0.5, "start": 45, "sweep": 350}]})",
                "crosses its own fill origin"},
        BadCase{"zero length",
                R"({"name": "bad-test", "width": 1, "strokes": [{"kind": "linear", "from": [0, 1], "to": [0, 1]}]})",
                "no length"}));

TEST(ShapeRecordBadName, NamesNeedATitleAndADash) {
    for (const char* name : {"nodash", "-upper", "A-"}) {
        ErrorLog log;
        const std::string record = std::string(R"({"name": ")") + name +
                                   R"(", "width": 1, "strokes": [{"kind": "point", "at": [0, 0]}]})";
        const Catalogue cat = ParseCatalogue("test.json", CatalogueWith(record));
        ASSERT_EQ(log.messages.size(), 1u) << name;
        EXPECT_NE(log.messages[0].find(name), std::string::npos) << log.messages[0];
        EXPECT_EQ(cat.shapes.size(), 1u) << name;
    }
}

TEST(ShapeRecordBadName, SecondRecordOfANameIsLeftOut) {
    ErrorLog log;
    const Catalogue cat = ParseCatalogue("test.json", CatalogueWith(GOOD));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("appears twice"), std::string::npos);
    EXPECT_EQ(cat.shapes.size(), 1u);
}

TEST(ShapeRecordFile, BrokenFilesAreReportedAndLoadNothing) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"catalogue": "X", "shapes": [)", "not valid JSON"},
        {R"([1, 2])", "not a catalogue"},
        {R"({"catalogue": "X"})", "no \"shapes\""},
    };
    for (const auto& [text, expected] : cases) {
        ErrorLog log;
        const Catalogue cat = ParseCatalogue("broken.json", text);
        ASSERT_FALSE(log.messages.empty()) << text;
        EXPECT_NE(log.messages[0].find("broken.json"), std::string::npos) << log.messages[0];
        EXPECT_NE(log.messages[0].find(expected), std::string::npos) << log.messages[0];
        EXPECT_TRUE(cat.shapes.empty());
    }
}

TEST(ShapeRecordParse, ReadsStrokesBadgesPartsAndCompoundsAcrossCatalogues) {
    ErrorLog log;
    const Catalogue letters = ParseCatalogue("letters.json", R"({"catalogue": "LShapesManager", "shapes": [
        {"name": "c-lower", "width": 0.65, "strokes": [
            {"kind": "radial", "center": [0.35, 0.25], "radius": 0.25, "start": 30, "sweep": 300}]},
        {"name": "i-lower", "width": 0.2, "strokes": [
            {"kind": "linear", "from": [0.1, 0.5], "to": [0.1, 0.2]},
            {"kind": "linear", "from": [0.1, 0.2], "to": [0.1, 0], "badge": false},
            {"kind": "point", "at": [0.1, 0.78]}]}]})");
    const Catalogue* others[] = {&letters};
    const Catalogue words = ParseCatalogue("words.json", R"({"catalogue": "WShapesManager",
        "shapes": [{"name": "ic-word", "members": ["i-lower", "c-lower", "o-lower"], "emoji": ["1f9ca", "FE0F"]}],
        "parts": [{"name": "o-lower", "width": 0.7, "strokes": [
            {"kind": "radial", "center": [0.35, 0.25], "radius": 0.25, "start": 90, "sweep": 360}]}]})",
                                           others);
    EXPECT_TRUE(log.messages.empty()) << log.messages[0];
    EXPECT_EQ(letters.objectName, "LShapesManager");
    const ShapeRecord* i = letters.Find("i-lower");
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->strokes.size(), 3u);
    EXPECT_EQ(i->strokes[1].kind, StrokeKind::Linear);
    EXPECT_FALSE(i->strokes[1].badge);
    EXPECT_TRUE(i->strokes[2].badge);
    EXPECT_EQ(i->strokes[2].kind, StrokeKind::Point);
    EXPECT_FLOAT_EQ(i->strokes[2].at.y, 0.78f);
    const ShapeRecord* c = letters.Find("c-lower");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->strokes[0].sweep, 300);
    EXPECT_NEAR(c->strokes[0].EndPoint().x, 0.35f + 0.25f * 0.8660f, 1e-4);
    EXPECT_NEAR(c->strokes[0].EndPoint().y, 0.25f - 0.125f, 1e-4);

    ASSERT_EQ(words.shapes.size(), 1u);
    const ShapeRecord& word = words.shapes[0];
    EXPECT_TRUE(word.IsCompound());
    EXPECT_EQ(word.Title(), "ic");
    EXPECT_EQ(word.emoji, (std::vector<char32_t>{0x1F9CA, 0xFE0F}));
    EXPECT_NEAR(word.width, 0.2f + 0.65f + 0.7f + 2 * 0.08f, 1e-4);  // members and two gaps
    EXPECT_TRUE(words.shapes.size() == 1 && words.parts.size() == 1);
}

TEST(ShapeRecordParse, BadPictureIsReportedAndTheWordKept) {
    ErrorLog log;
    const Catalogue cat =
        ParseCatalogue("words.json", CatalogueWith(R"({"name": "bad-test", "members": ["l-test"], "emoji": ["zz"]})"));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("\"bad-test\""), std::string::npos);
    ASSERT_NE(cat.Find("bad-test"), nullptr);
    EXPECT_TRUE(cat.Find("bad-test")->emoji.empty());
}

TEST(ShapeRecordParse, TitleIsTheTextBeforeTheFirstDash) {
    EXPECT_EQ(ShapeTitle("12-number"), "12");
    EXPECT_EQ(ShapeTitle("A-upper-bold"), "A");
    EXPECT_EQ(ShapeTitle("cat-word"), "cat");
}

TEST(ShapeRecordLoad, MissingFolderGivesEmptyCataloguesUnderTheirNames) {
    ErrorLog log;
    const ShapeCatalogues all = LoadShapeCatalogues(::testing::TempDir() + "/no-such-shapes-folder");
    EXPECT_EQ(log.messages.size(), 4u);
    for (const char* name : {"UShapesManager", "LShapesManager", "NShapesManager", "WShapesManager"}) {
        const Catalogue* c = all.ByObjectName(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->shapes.empty());
    }
}

}  // namespace
}  // namespace ABC::Tracing
