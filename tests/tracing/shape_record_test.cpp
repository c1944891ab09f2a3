/*
 * Feeds catalogue text to the parser and folders to the loader, and checks both what loads and
 * what is reported. A bad record usually travels beside a good one, so a test can tell the loss of
 * one record from the loss of the whole file. Reports reach the tests through the engine's trace
 * sink, which an ErrorLog holds for as long as it lives; it must therefore be made before the call
 * under test. Two tables of cases drive the parameterised tests, one for broken structure and one
 * for extreme numbers.
 */
#include "tracing/shape_record.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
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
        // The sink keeps a pointer to this object. Lines without an "ev" of "error" are skipped,
        // so the message counts in the tests cover errors alone.
        engine::Trace::SetSink([this](const nlohmann::json& line) {
            if (line.value("ev", "") == "error") messages.push_back(line.value("message", ""));
        });
    }
    // The sink goes before the messages are destroyed, so a later trace line cannot write into a
    // dead log.
    ~ErrorLog() {
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetQuiet(false);
    }
    std::vector<std::string> messages;
};

// Other cases lean on this record: compounds name "l-test" as their member, and one test repeats
// it to get a duplicate.
const char* GOOD = R"({"name": "l-test", "width": 0.2,
    "strokes": [{"kind": "linear", "from": [0.1, 1], "to": [0.1, 0]}]})";

// The record is pasted in as raw text, so it may even be invalid JSON, in which case the good
// record is lost along with it.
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
    // Exactly one report is wanted: none would hide the loss, and a second would mean that one
    // fault is reported twice or spills over to the good record.
    ASSERT_EQ(log.messages.size(), 1u) << c.label;
    const std::string& message = log.messages[0];
    EXPECT_NE(message.find("test.json"), std::string::npos) << message;
    EXPECT_NE(message.find("bad-test"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    ASSERT_EQ(cat.shapes.size(), 1u) << c.label;  // the good record still loads
    EXPECT_EQ(cat.shapes[0].name, "l-test");
    EXPECT_EQ(cat.Find("bad-test"), nullptr);
}

// Each record is meant to draw a single report. In the continuation case stroke 1 ends at (0, 0)
// but stroke 2 starts at (0.5, 1). The arc that starts at 45 and sweeps 350 ends at 395, which is
// 35 again, so only the stretch from 35 to 45 stays uncovered and the arc passes every multiple of
// 90.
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
    // In turn: no dash at all, nothing before the dash, nothing after it. A new log per name
    // starts the count at zero again.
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
    // Text cut off in the middle, valid JSON of the wrong type, and an object that lacks its list.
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
    // The word's members come from two places: i-lower and c-lower from the catalogue passed in,
    // o-lower from its own "parts". Those stand after "shapes" in the text, so a member may be
    // defined later than the word that uses it.
    const Catalogue words = ParseCatalogue("words.json", R"({"catalogue": "WShapesManager",
        "shapes": [{"name": "ic-word", "members": ["i-lower", "c-lower", "o-lower"], "emoji": ["1f9ca", "FE0F"]}],
        "parts": [{"name": "o-lower", "width": 0.7, "strokes": [
            {"kind": "radial", "center": [0.35, 0.25], "radius": 0.25, "start": 90, "sweep": 360}]}]})",
                                           others);
    // gtest evaluates the streamed text only on failure, so messages[0] is not read while the list
    // is empty.
    EXPECT_TRUE(log.messages.empty()) << log.messages[0];
    EXPECT_EQ(letters.objectName, "LShapesManager");
    const ShapeRecord* i = letters.Find("i-lower");
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->strokes.size(), 3u);
    EXPECT_EQ(i->strokes[1].kind, StrokeKind::Linear);
    // A stroke has a badge unless the record says false: stroke 2 switches it off, while the dot
    // leaves the key out and gets one.
    EXPECT_FALSE(i->strokes[1].badge);
    EXPECT_TRUE(i->strokes[2].badge);
    EXPECT_EQ(i->strokes[2].kind, StrokeKind::Point);
    EXPECT_FLOAT_EQ(i->strokes[2].at.y, 0.78f);
    const ShapeRecord* c = letters.Find("c-lower");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->strokes[0].sweep, 300);
    // The arc ends at 30 + 300 = 330 degrees, where the cosine is 0.866 and the sine -0.5: about
    // (0.567, 0.125).
    EXPECT_NEAR(c->strokes[0].EndPoint().x, 0.35f + 0.25f * 0.8660f, 1e-4);
    EXPECT_NEAR(c->strokes[0].EndPoint().y, 0.25f - 0.125f, 1e-4);

    ASSERT_EQ(words.shapes.size(), 1u);
    const ShapeRecord& word = words.shapes[0];
    EXPECT_TRUE(word.IsCompound());
    EXPECT_EQ(word.Title(), "ic");
    EXPECT_EQ(word.emoji, (std::vector<char32_t>{0x1F9CA, 0xFE0F}));
    // The record gives no width of its own; it is the sum 0.2 + 0.65 + 0.7 plus two gaps of 0.08,
    // so 1.71.
    EXPECT_NEAR(word.width, 0.2f + 0.65f + 0.7f + 2 * 0.08f, 1e-4);  // members and two gaps
    EXPECT_TRUE(words.shapes.size() == 1 && words.parts.size() == 1);
}

TEST(ShapeRecordParse, BadPictureIsReportedAndTheWordKept) {
    ErrorLog log;
    const Catalogue cat =
        ParseCatalogue("words.json", CatalogueWith(R"({"name": "bad-test", "members": ["l-test"], "emoji": ["zz"]})"));
    // Unlike a missing member, an unreadable code point costs only the picture: the word stays and
    // its emoji list is empty.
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
    // One report for each of the four files. The catalogues still carry their object names, so a
    // lookup by name finds an empty catalogue and not null.
    EXPECT_EQ(log.messages.size(), 4u);
    for (const char* name : {"UShapesManager", "LShapesManager", "NShapesManager", "WShapesManager"}) {
        const Catalogue* c = all.ByObjectName(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->shapes.empty());
    }
}

// Strokes repeated into one record's stroke list.
std::string Repeated(const std::string& stroke, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += (i ? ", " : "") + stroke;
    return out;
}

// Every entry names the good record that CatalogueWith supplies, so the number of members is the
// only thing wrong.
std::string Members(size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += std::string(i ? ", " : "") + "\"l-test\"";
    return out;
}

// Numbers no authored shape comes near. A number beyond a double (1e400) is an error of the JSON text itself:
// the file is reported like broken JSON and gives no shapes; every other one costs only its record.
enum class Scope { Record, File };
// The record is a std::string, not a pointer as in BadCase, because the helpers below build it at
// run time and the case must own the text.
struct BadNumber {
    const char* label;
    std::string record;
    const char* expected;  // part of the report
    Scope scope = Scope::Record;
};

// gtest finds this by argument lookup, so it must stay in the namespace of BadNumber; without it a
// failing case would be printed as raw bytes.
void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.label; }

class ShapeRecordBadNumber : public ::testing::TestWithParam<BadNumber> {};

TEST_P(ShapeRecordBadNumber, IsReportedAndLeftOutNeverLoadedOrAborted) {
    const BadNumber& c = GetParam();
    ErrorLog log;
    const Catalogue cat = ParseCatalogue("test.json", CatalogueWith(c.record));
    ASSERT_EQ(log.messages.size(), 1u) << c.label;
    const std::string& message = log.messages[0];
    EXPECT_NE(message.find("test.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_EQ(cat.Find("bad-test"), nullptr);
    // When the text itself is broken the good record is lost too and the report names no shape, so
    // the checks that follow do not apply.
    if (c.scope == Scope::File) {
        EXPECT_TRUE(cat.shapes.empty()) << c.label;
        return;
    }
    EXPECT_NE(message.find("bad-test"), std::string::npos) << message;
    ASSERT_EQ(cat.shapes.size(), 1u) << c.label;  // the good record still loads
    EXPECT_EQ(cat.shapes[0].name, "l-test");
}

const std::string LINE = R"({"kind": "linear", "from": [0.1, 1], "to": [0.1, 0]})";
// Reaches from x -0.1 to 3.1 and from y -1.3 to 1.9, and still loads at width 3: the letter box is
// wider than the shape's own width.
const std::string CIRCLE = R"({"kind": "radial", "center": [1.5, 0.3], "radius": 1.6, "start": 90, "sweep": 360})";

// Numbers are passed as text, here and in Arc, so that a value like 1e400, which no C++ double can
// hold, reaches the parser unchanged.
std::string Shape(const std::string& strokes, const std::string& width = "1") {
    return R"({"name": "bad-test", "width": )" + width + R"(, "strokes": [)" + strokes + "]}";
}
std::string Arc(const std::string& centre, const std::string& radius, const std::string& start,
                const std::string& sweep) {
    return R"({"kind": "radial", "center": )" + centre + R"(, "radius": )" + radius + R"(, "start": )" + start +
           R"(, "sweep": )" + sweep + "}";
}

// Each record must draw exactly one report, even where several numbers are wild: radius, start and
// sweep all at 3.4e38 are reported for the radius. 1e300 fits a double but not a float and costs
// its record, while 1e400 overflows the double too and costs the file. Fifteen circles stay well
// below 64 strokes, so it is their colliders, more than 68 each on average, that pass 1024.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeRecordBadNumber,
    ::testing::Values(
        BadNumber{"1e400 width", Shape(LINE, "1e400"), "not valid JSON", Scope::File},
        BadNumber{"minus 1e400 coordinate", Shape(R"({"kind": "point", "at": [0.5, -1e400]})"), "not valid JSON",
                  Scope::File},
        BadNumber{"1e400 outside any record", R"({"name": "bad-test", "members": ["l-test"], "x": [1e400]})",
                  "overflow", Scope::File},
        BadNumber{"1e20 width", Shape(LINE, "1e20"), "width beyond 3"},
        BadNumber{"width beyond a float", Shape(LINE, "1e300"), "width beyond 3"},
        BadNumber{"1e6 line end", Shape(R"({"kind": "linear", "from": [1e6, 1], "to": [0.1, 0]})"),
                  "outside the letter box"},
        BadNumber{"minus 1e6 line end", Shape(R"({"kind": "linear", "from": [0.1, 1], "to": [0.1, -1e6]})"),
                  "outside the letter box"},
        BadNumber{"1e6 dot", Shape(R"({"kind": "point", "at": [1e6, 1e6]})"), "outside the letter box"},
        BadNumber{"1e6 centre", Shape(Arc("[1e6, 0.5]", "0.3", "90", "360")), "centre outside the letter box"},
        BadNumber{"1e30 radius", Shape(Arc("[0.5, 0.5]", "1e30", "90", "360")), "radius beyond 2"},
        BadNumber{"1e6 radius", Shape(Arc("[0.5, 0.5]", "1e6", "90", "-90")), "radius beyond 2"},
        BadNumber{"arc out of the box", Shape(Arc("[0.5, 0.5]", "1.95", "90", "360")), "leaves the letter box"},
        BadNumber{"1e30 start", Shape(Arc("[0.5, 0.5]", "0.3", "1e30", "90")), "start outside -360..360"},
        BadNumber{"start beyond a float", Shape(Arc("[0.5, 0.5]", "0.3", "-1e300", "90")), "start outside"},
        BadNumber{"1e30 sweep", Shape(Arc("[0.5, 0.5]", "0.3", "90", "1e30")), "sweep outside 1..360"},
        // Each finite in a float, but their difference, sum or length is not.
        BadNumber{"ends an overflow apart",
                  Shape(R"({"kind": "linear", "from": [3.4e38, 0], "to": [-3.4e38, 0]})"), "outside the letter box"},
        BadNumber{"radius near float's end", Shape(Arc("[0.5, 0.5]", "3.4e38", "3.4e38", "3.4e38")),
                  "radius beyond 2"},
        BadNumber{"too many strokes", Shape(Repeated(LINE, MAX_SHAPE_STROKES + 1)), "65 strokes, more than 64"},
        BadNumber{"too many colliders", Shape(Repeated(CIRCLE, 15), "3"), "more than 1024 colliders"},
        BadNumber{"too many members",
                  R"({"name": "bad-test", "members": [)" + Members(MAX_COMPOUND_MEMBERS + 1) + "]}",
                  "33 members, more than 32"}),
    [](const ::testing::TestParamInfo<BadNumber>& info) {
        // gtest allows no spaces or punctuation in a case name, so "1e400 width" becomes
        // 1e400_width. Two labels that differ only in such characters would clash. The cast is
        // needed because isalnum is undefined for negative char values.
        std::string name;
        for (char ch : std::string(info.param.label))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ShapeRecordLimits, ShapesAtTheLimitsLoad) {
    ErrorLog log;
    // 62 lines, one circle and one dot make exactly 64 strokes, at the largest width allowed. The
    // dot at x = 4 lies beyond that width and is still accepted.
    const std::string atLimits = R"({"name": "big-test", "width": 3, "strokes": [)" +
                                 Repeated(LINE, MAX_SHAPE_STROKES - 2) + ", " + CIRCLE +
                                 R"(, {"kind": "point", "at": [4, 2]}]})";
    const Catalogue cat = ParseCatalogue("test.json", CatalogueWith(atLimits));
    EXPECT_TRUE(log.messages.empty()) << log.messages[0];
    const ShapeRecord* big = cat.Find("big-test");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->strokes.size(), MAX_SHAPE_STROKES);
}

TEST(ShapeRecordLoad, AFileOfOneOverflowingNumberIsReportedAndTheOtherCataloguesLoad) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / "shapes-1e400";
    // The folder name is fixed, so files left by a run that stopped at a failed ASSERT are cleared
    // first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* file : {"lower.json", "numbers.json", "words.json"})
        fs::copy_file(fs::path(ABC_SOURCE_DIR) / "content/shapes" / file, folder / file);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(folder / "upper.json", std::ios::binary) << "1e400";
    ErrorLog log;
    const ShapeCatalogues all = LoadShapeCatalogues(folder);
    // The words take their members from the lower-case letters, so losing the capitals causes no
    // further reports.
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("upper.json: not valid JSON"), std::string::npos) << log.messages[0];
    EXPECT_TRUE(all.upper.shapes.empty());
    EXPECT_EQ(all.upper.objectName, "UShapesManager");
    EXPECT_EQ(all.lower.shapes.size(), 26u);
    EXPECT_EQ(all.words.shapes.size(), 26u);
    fs::remove_all(folder);
}

TEST(ShapeRecordFind, LooksUpShapesAndPartsByNameAndSeesLaterChanges) {
    ErrorLog log;
    Catalogue cat = ParseCatalogue("test.json", R"({"catalogue": "TShapesManager",
        "shapes": [{"name": "b-test", "width": 0.5, "strokes": [{"kind": "point", "at": [0.2, 0.2]}]}],
        "parts": [{"name": "p-test", "width": 0.5, "strokes": [{"kind": "point", "at": [0.2, 0.2]}]}]})");
    ASSERT_NE(cat.Find("b-test"), nullptr);
    EXPECT_EQ(cat.Find("p-test"), &cat.parts[0]);
    EXPECT_EQ(cat.Find("x-test"), nullptr);
    // A result must point into the catalogue that was asked: the copy answers with its own part,
    // not the one in the original.
    const Catalogue copy = cat;
    EXPECT_EQ(copy.Find("p-test"), &copy.parts[0]);
    // Adding may move the whole vector, so pointers found earlier must not be used after this; a
    // new Find has to return the new place.
    cat.shapes.push_back(cat.shapes[0]);
    cat.shapes.back().name = "n-test";
    EXPECT_EQ(cat.Find("n-test"), &cat.shapes.back());
    // A rename changes neither size nor address, so a lookup that noticed only growth would miss
    // the new name.
    cat.shapes[0].name = "r-test";
    EXPECT_EQ(cat.Find("r-test"), &cat.shapes[0]);
}

}  // namespace
}  // namespace ABC::Tracing
