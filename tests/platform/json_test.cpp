/*
 * Checks how JSON text becomes C++ records: which values are accepted, what stays untouched when
 * one is refused, and how the problem is worded. Two small structs declare their fields in a
 * jsonFields tuple, and the tests read text into them, then compare the record with the error
 * string. A bad value inside a well-formed document is reported while the read still succeeds,
 * whereas malformed text or a wrong kind at the top makes it fail. The reporting wrapper and the
 * settings loader send their messages to the trace instead, so their tests capture it.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/trace.h"
#include "platform/settings.h"
#include "support/trace_capture.h"

namespace {

namespace json = platform::json;

// Used by App both as a single nested object and as a list element. The non-empty default title
// shows whether a key was missing or was read as an empty string.
struct Link {
    std::string url;
    std::string title = "untitled";
    static constexpr auto jsonFields = std::tuple{
        json::Field{"url", &Link::url},
        json::Field{"title", &Link::title},
    };
};

// The scalar defaults are neither zero, empty nor false, so a refused value that reset its field
// would be noticed, not only one that was stored.
struct App {
    std::string appName = "default";
    int order = -1;
    float rating = 0.5f;
    bool enabled = true;
    std::vector<std::string> tags;
    std::vector<Link> links;
    Link home;
    std::optional<std::string> icon;
    std::map<std::string, int> weights;
    // Problems are listed in tuple order, so moving an entry changes expected strings: "order"
    // stands before "links" here, and its problem is reported first even when the text has the
    // links first.
    static constexpr auto jsonFields = std::tuple{
        json::Field{"appName", &App::appName}, json::Field{"order", &App::order},
        json::Field{"rating", &App::rating},   json::Field{"enabled", &App::enabled},
        json::Field{"tags", &App::tags},       json::Field{"links", &App::links},
        json::Field{"home", &App::home},       json::Field{"icon", &App::icon},
        json::Field{"weights", &App::weights},
    };
};

// The two keys that differ only in case come after the right one, so a reader that ignored case
// would overwrite "Shapes". The empty error shows that unknown keys are skipped silently, nested
// content included.
TEST(JsonTest, KeysMapToFieldsByExactName) {
    App app;
    std::string error;
    ASSERT_TRUE(json::ReadText(R"({
        "appName": "Shapes", "order": 3, "rating": 4, "enabled": false,
        "tags": ["kids", "letters"],
        "links": [{"url": "https://a.example", "title": "A"}, {"url": "https://b.example"}],
        "home": {"url": "https://home.example"},
        "icon": "icons/shapes", "weights": {"a": 1, "b": 2},
        "AppName": "wrong case", "appname": "wrong case", "unknown": {"deep": [1, 2]}
    })",
                               app, &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(app.appName, "Shapes");
    EXPECT_EQ(app.order, 3);
    EXPECT_EQ(app.rating, 4.0f);  // an integer is a fine number
    EXPECT_FALSE(app.enabled);
    EXPECT_EQ(app.tags, (std::vector<std::string>{"kids", "letters"}));
    ASSERT_EQ(app.links.size(), 2u);
    EXPECT_EQ(app.links[0].title, "A");
    EXPECT_EQ(app.links[1].url, "https://b.example");
    EXPECT_EQ(app.links[1].title, "untitled");  // missing key in an element keeps its default
    EXPECT_EQ(app.home.url, "https://home.example");
    // An empty optional never equals a string, so this also proves that a value was set.
    EXPECT_EQ(app.icon, "icons/shapes");
    EXPECT_EQ(app.weights, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST(JsonTest, MissingKeysKeepDefaults) {
    App app;
    // The error pointer is left out: a caller that does not want the reasons may omit it.
    ASSERT_TRUE(json::ReadText(R"({"order": 7})", app));
    EXPECT_EQ(app.order, 7);
    EXPECT_EQ(app.appName, "default");
    EXPECT_EQ(app.rating, 0.5f);
    EXPECT_TRUE(app.enabled);
    EXPECT_EQ(app.home.title, "untitled");
    EXPECT_FALSE(app.icon.has_value());
}

// Each text is well-formed with one bad value, so the read returns true and only the message tells
// of it. A nested field is named by its dotted path, as in home.url.
TEST(JsonTest, ValuesOfTheWrongKindLeaveTheirFieldAndAreReported) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // 10000000000 is an integer above the int maximum of 2147483647, and 1e300 fits a double but
    // not a float, whose maximum is about 3.4e38; hence "in range" for those two. 3.5 is refused
    // as not an integer at all, not rounded.
    for (Case c : {
             Case{R"({"appName": 5})", "appName: expected string, got number"},
             Case{R"({"order": "3"})", "order: expected integer, got string"},
             Case{R"({"order": 3.5})", "order: expected integer, got number"},
             Case{R"({"order": 10000000000})", "order: expected integer in range, got number"},
             Case{R"({"rating": 1e300})", "rating: expected number in range, got number"},
             Case{R"({"enabled": 1})", "enabled: expected boolean, got number"},
             Case{R"({"rating": null})", "rating: expected number, got null"},
             Case{R"({"tags": "kids"})", "tags: expected array, got string"},
             Case{R"({"home": []})", "home: expected object, got array"},
             Case{R"({"home": {"url": false}})", "home.url: expected string, got boolean"},
         }) {
        App app;
        std::string error;
        EXPECT_TRUE(json::ReadText(c.text, app, &error)) << c.text;
        EXPECT_EQ(error, c.problem) << c.text;
        // Fields are checked beyond the one a case names, so a refused value cannot disturb its
        // neighbours unnoticed.
        EXPECT_EQ(app.appName, "default");
        EXPECT_EQ(app.order, -1);
        EXPECT_EQ(app.rating, 0.5f);
        EXPECT_TRUE(app.enabled);
        EXPECT_TRUE(app.tags.empty());
        EXPECT_EQ(app.home.url, "");
    }
}

// Four elements give three: the 5 is no object and is dropped, while the object with the bad url
// stays, with its title and a default url. Paths count positions in the text, so the element
// reported as links[2] ends up at app.links[1].
TEST(JsonTest, ABrokenArrayElementIsLeftOutAndTheRestKept) {
    App app;
    std::string error;
    ASSERT_TRUE(json::ReadText(R"({"links": [{"url": "a"}, 5, {"url": 7, "title": "T"}, {"url": "b"}],
                                    "order": "x"})",
                               app, &error));
    ASSERT_EQ(app.links.size(), 3u);
    EXPECT_EQ(app.links[0].url, "a");
    EXPECT_EQ(app.links[1].title, "T");
    EXPECT_EQ(app.links[1].url, "");
    EXPECT_EQ(app.links[2].url, "b");
    // Problems come in the order the record declares its fields.
    EXPECT_EQ(error,
              "order: expected integer, got string; links[1]: expected object, got number; "
              "links[2].url: expected string, got number");
}

// The whole text has to parse before a field is written: the case with the trailing comma holds a
// good appName, yet "kept" must survive. "{} {}" shows that content after the first value is an
// error too.
TEST(JsonTest, MalformedTextFailsAndLeavesTheRecordAlone) {
    for (const char* text : {"", "{", R"({"appName": })", R"({"appName": "x",})", "[1, 2", "nul", "{} {}"}) {
        App app;
        app.appName = "kept";
        std::string error;
        EXPECT_FALSE(json::ReadText(text, app, &error)) << text;
        EXPECT_NE(error, "") << text;
        // The JSON library starts its exception messages with this tag; it must be cut off before
        // the text reaches a caller.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
        EXPECT_EQ(app.appName, "kept");
    }
}

// At the top there is no field to skip, so a wrong kind fails the read, and the root is called
// "value" for want of a name. The second read reuses the string, which must be replaced and not
// added to.
TEST(JsonTest, TopLevelOfTheWrongKindFails) {
    App app;
    std::vector<App> apps;
    std::string error;
    EXPECT_FALSE(json::ReadText("[]", app, &error));
    EXPECT_EQ(error, "value: expected object, got array");
    EXPECT_FALSE(json::ReadText("{}", apps, &error));
    EXPECT_EQ(error, "value: expected array, got object");
}

TEST(JsonTest, ReadsAListOfRecords) {
    std::vector<Link> links;
    std::string error;
    ASSERT_TRUE(json::ReadText(R"([{"url": "a"}, {"url": "b", "title": "B"}, "stray"])", links, &error));
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1].title, "B");
    // In a top-level list the path starts with the bare index, and a stray element is left out
    // without failing the read.
    EXPECT_EQ(error, "[2]: expected object, got string");
}

// Null is a wrong kind for a plain field such as rating, but for an optional it is a value that
// empties it. Starting from "old" tells clearing apart from never setting.
TEST(JsonTest, NullClearsAnOptional) {
    App app;
    app.icon = "old";
    ASSERT_TRUE(json::ReadText(R"({"icon": null})", app));
    EXPECT_FALSE(app.icon.has_value());
}

TEST(JsonTest, ReadAndReportTracesProblemsNamingTheSource) {
    std::vector<std::string> errors;
    engine::Trace::SetQuiet(true);
    // The sink holds a reference to the local vector, so it has to be taken off again before this
    // test returns.
    engine::Trace::SetSink([&](const nlohmann::json& line) {
        if (line["ev"] == "error") errors.push_back(line["message"]);
    });
    // One record goes through all three reads, so the name set by the first must outlast the
    // failed second and the empty third.
    App app;
    EXPECT_TRUE(json::ReadAndReport("more_apps.json", R"({"order": "3", "appName": "Kept"})", app));
    EXPECT_FALSE(json::ReadAndReport("ads.json", "{oops", app));
    EXPECT_TRUE(json::ReadAndReport("fine.json", "{}", app));
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetQuiet(false);
    // Three reads give two messages, because a clean read traces no error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "more_apps.json: order: expected integer, got string");
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(errors[1].rfind("ads.json: ", 0), 0u) << errors[1];
    EXPECT_EQ(app.appName, "Kept");
}

TEST(JsonTest, EveryErrorOfTheLibraryIsAParseError) {
    // 1e400 is not a parse_error but the library's out_of_range: it must not escape either.
    for (const char* text : {"1e400", "[1, -1e400]", R"({"a": {"b": 1e400}})", R"({"rating": 1e400})", "{"}) {
        SCOPED_TRACE(text);
        // A non-null starting value shows that a failed Parse leaves its output as it was.
        nlohmann::json out = "kept";
        std::string error;
        EXPECT_FALSE(json::Parse(text, out, &error));
        EXPECT_EQ(out, "kept");
        EXPECT_NE(error, "");
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
        App app;
        // A new capture for each text, so the count below is exactly one message per failed read.
        testsupport::TraceCapture log;
        EXPECT_FALSE(json::ReadAndReport("big.json", text, app));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0].rfind("big.json: ", 0), 0u) << log.errors[0];
        // Unlike 1e300, which is parsed and then refused for its field alone, 1e400 is beyond a
        // double (about 1.8e308) and fails the whole text.
        EXPECT_EQ(app.rating, 0.5f);
    }
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(json::Parse("1e400", out, &error));
    EXPECT_NE(error.find("overflow"), std::string::npos) << error;
}

TEST(JsonTest, GuardedTurnsAnErrorThrownWhileWalkingIntoAFailure) {
    const nlohmann::json number = 5;
    std::string error;
    // Asking the number 5 for a string makes the library throw; Guarded has to catch that, return
    // false and pass on the reason.
    EXPECT_FALSE(json::Guarded([&] { (void)number.get<std::string>(); }, &error));
    EXPECT_NE(error.find("string"), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    bool ran = false;
    EXPECT_TRUE(json::Guarded([&] { ran = true; }, &error));
    EXPECT_TRUE(ran);
}

TEST(JsonTest, ANumberThatIsNotFiniteNeverReachesAFloatField) {
    App app;
    std::string error;
    // JSON text has no way to write NaN, so the value is built directly and handed to ReadJson,
    // past the parser. The target is a bare float, hence the name "value" and a false result.
    EXPECT_FALSE(json::ReadJson(nlohmann::json(std::nan("")), app.rating, &error));
    EXPECT_EQ(app.rating, 0.5f);
    EXPECT_EQ(error, "value: expected number in range, got number");
}

// The settings file is read through the same path: a number too large for a double is reported with its reason,
// and a value out of its type's range reads as the fallback, never as a wrapped or infinite value.
TEST(JsonTest, SettingsReadThroughTheSamePath) {
    {
        testsupport::TraceCapture log;
        EXPECT_FALSE(platform::Settings::LoadText("1e400", "big.json"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("big.json"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find("overflow"), std::string::npos) << log.errors[0];
    }
    // Loading succeeds although some numbers fit neither int nor float: the range matters only
    // when a getter asks for a type.
    ASSERT_TRUE(platform::Settings::LoadText(
        R"({"huge": 1e300, "wide": 10000000000, "negative": -10000000000, "fine": 2.5, "count": 7, "name": "x"})"));
    EXPECT_EQ(platform::Settings::GetFloat("huge", 1), 1);
    // Cut to 32 bits, 10000000000 would read as 1410065408; the fallback 3 shows that no such
    // wrapping happens.
    EXPECT_EQ(platform::Settings::GetInt("wide", 3), 3);
    EXPECT_EQ(platform::Settings::GetInt("negative", 3), 3);
    EXPECT_EQ(platform::Settings::GetFloat("fine", 1), 2.5f);
    EXPECT_EQ(platform::Settings::GetInt("count", 3), 7);
    // A fraction is not truncated to 2 for an integer getter; it counts as a mismatch and gives
    // the fallback.
    EXPECT_EQ(platform::Settings::GetInt("fine", 3), 3);
    EXPECT_EQ(platform::Settings::GetString("name", "y"), "x");
    EXPECT_EQ(platform::Settings::GetBool("name", true), true);
    // Settings are reached through static calls, so without this the values loaded here would
    // remain for later tests in the process.
    platform::Settings::Reset();
}

}  // namespace
