// The more-apps corner in process: which picture links may name a cache file, what reads as a catalogue, the
// cache's whole-file writes, the rotating icon on the virtual clock, and what a tile's tap may open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "platform/engine/web_request.h"
#include "platform/settings.h"
#include "promotion/json_manager.h"
#include "promotion/other_apps_promo_ui_manger.h"
#include "promotion/promo_icon_manger.h"
#include "scenes/hold_gate_template.h"
#include "scenes/more_apps_templates.h"
#include "services/remote/songs_activity_constants.h"
#include "support/http_server.h"
#include "support/trace_capture.h"
#include "ui/button_animator_handler.h"

namespace {

namespace fs = std::filesystem;
// One simulated frame. Sixty steps move the engine's clock by about a second, however long they
// really take.
constexpr float DT = 1.0f / 60.0f;

// A data folder of the test's own, so nothing reads or writes the user's.
class DataFolder {
public:
    // The process id in the name keeps test processes that run side by side out of one another's
    // folder. Whatever an earlier run with the same id left behind is removed first, so each test
    // starts with an empty folder.
    DataFolder() : dir(fs::temp_directory_path() / ("abc-more-apps-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Resources::SetPersistentDataPath(dir.string());
    }
    ~DataFolder() {
        // The path is set through a static call and would outlive this object, so it is changed
        // before the folder it names is deleted.
        engine::Resources::SetPersistentDataPath("");
        fs::remove_all(dir);
    }
    fs::path cache() const { return dir / JsonManager::FOLDER_NAME; }
    const fs::path dir;
};

// Binary mode keeps the bytes as they are on disk, which the picture check needs. A file that
// cannot be opened reads as an empty string, so a comparison with real content fails instead of
// throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The query and the fragment have to go before the last segment is taken: in the second link the
// query itself holds slashes, and cutting at the last slash first would give "y". Escapes stay as
// written in an accepted name ("a%20b.png"), but they count for what they stand for when a name is
// judged, so "%2e%2E" is refused like "..", and an escaped slash, backslash, zero byte or line
// break is refused too. The catalogue's own file name and the ".tmp-" prefix are not open to
// pictures.
TEST(MoreAppsCacheName, OnlyAPlainLastSegmentNamesAFile) {
    const struct {
        const char* link;
        std::optional<std::string> name;
    } cases[] = {
        {"https://cdn.example.com/apps/lion.png", "lion.png"},
        {"https://cdn.example.com/apps/lion.png?size=2&from=/x/y", "lion.png"},
        {"https://cdn.example.com/apps/lion.png#top", "lion.png"},
        {"https://cdn.example.com/apps/a%20b.png", "a%20b.png"},
        {"https://cdn.example.com/apps/", std::nullopt},
        {"https://cdn.example.com/apps/..", std::nullopt},
        {"https://cdn.example.com/apps/.", std::nullopt},
        {"https://cdn.example.com/apps/%2e%2E", std::nullopt},
        {"https://cdn.example.com/apps/..%2f..%2fsettings.json", std::nullopt},
        {"https://cdn.example.com/apps/x%5Cy.png", std::nullopt},
        {"https://cdn.example.com/apps/x%00.png", std::nullopt},
        {"https://cdn.example.com/apps/x%0a.png", std::nullopt},
        {"https://cdn.example.com/apps/MoreAppData.json", std::nullopt},
        {"https://cdn.example.com/apps/.tmp-lion.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(JsonManager::CacheName(c.link, &why), c.name) << c.link;
        // The reason is filled in exactly when the name is refused. An accepted name must leave it
        // empty.
        EXPECT_EQ(why.empty(), c.name.has_value()) << c.link << ": " << why;
    }
    // With its ending this name has 304 characters, more than the 255 that common file systems
    // allow. The call also shows that the reason may be left out.
    EXPECT_FALSE(JsonManager::CacheName("https://h/" + std::string(300, 'a') + ".png"));
}

// A missing list and an empty list both count as a catalogue with no apps. A list of the wrong
// type, an array at the top level, cut-off text and a web page do not count, and each of these
// must come with a reason.
TEST(MoreAppsCatalogue, ReadsOnlyWhatIsACatalogue) {
    testsupport::TraceCapture trace;
    const struct {
        const char* text;
        bool catalogue;
        size_t apps;
    } cases[] = {
        {R"({"AppsData":[{"Name":"A","ImageLink":"https://h/a.png","StoreLink":{"Google":"https://s/a"}},
                         {"Name":"B"}]})", true, 2},
        {R"({})", true, 0},
        {R"({"AppsData":[]})", true, 0},
        {R"({"AppsData":[{"Name":"A"}, 7, {"Name":"C"}]})", true, 2},  // the broken entry alone is left out
        {R"({"AppsData":[{"Name":"A"},)", false, 0},                       // truncated
        {R"([{"Name":"A"}])", false, 0},
        {R"({"AppsData":{"Name":"A"}})", false, 0},
        {"<html>maintenance</html>", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so the size check also covers refused texts. The truncated one
        // holds a complete first entry, yet no app may be left in the result.
        AllAppsData out;
        std::string why;
        EXPECT_EQ(JsonManager::ReadCatalogue(c.text, out, &why), c.catalogue) << c.text;
        EXPECT_EQ(out.AppsData.size(), c.apps) << c.text;
        EXPECT_EQ(why.empty(), c.catalogue) << c.text;
    }
    AllAppsData first;
    ASSERT_TRUE(JsonManager::ReadCatalogue(cases[0].text, first));
    EXPECT_EQ(first.AppsData[0].StoreLink.Google, "https://s/a");
    // The second entry has nothing but a name. A missing link reads as an empty string and does
    // not cost the entry its place.
    EXPECT_EQ(first.AppsData[1].ImageLink, "");
}

// The second catalogue is shorter than the first, 2 bytes after 15, so reading back exactly "{}"
// proves that the old content is replaced and no tail of it remains.
TEST(MoreAppsCache, WritesWholeFilesAndReplacesThem) {
    testsupport::TraceCapture trace;
    engine::Engine e;
    DataFolder data;
    EXPECT_FALSE(JsonManager::FileExists(JsonManager::JsonFileName));
    ASSERT_TRUE(JsonManager::WriteFile(JsonManager::JsonFileName, std::string("{\"AppsData\":[]}")));
    ASSERT_TRUE(JsonManager::WriteFile(JsonManager::JsonFileName, std::string("{}")));
    ASSERT_TRUE(JsonManager::WriteFile("p.png", std::vector<std::uint8_t>{0x89, 'P', 0, 'G'}));
    EXPECT_TRUE(JsonManager::FileExists(JsonManager::JsonFileName));
    EXPECT_EQ(ReadAll(data.cache() / JsonManager::JsonFileName), "{}");
    // The picture has a zero byte in the middle. The explicit length of 4 keeps the expected
    // string from ending there, so a write that stopped at the zero would be caught.
    EXPECT_EQ(ReadAll(data.cache() / "p.png"), std::string("\x89P\0G", 4));
    EXPECT_EQ(fs::path(JsonManager::MoreAppsDataFolderPath()), data.cache());

    // A target that cannot be replaced: the write fails, says so, and leaves neither a part nor a temporary.
    fs::create_directories(data.cache() / "busy.png" / "inside");
    EXPECT_FALSE(JsonManager::WriteFile("busy.png", std::string("x")));
    // Exactly one error in the whole test: the three writes that succeeded must not have reported
    // any.
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("busy.png"), std::string::npos);
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(data.cache())) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, hence the sort, which compares bytes and so puts the capital
    // M first. A temporary file left by the failed write would appear as a fourth name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MoreAppData.json", "busy.png", "p.png"}));
}

// The component sits on the corner object and the picture on a child button. Hiding the panel
// turns off the child alone, while the tests can also turn off the corner itself, and both cases
// must stop the turn.
class PromoIconTest : public ::testing::Test {
protected:
    PromoIconTest() {
        engine::GameObject* o = e.CreateObject("Corner");
        // The object stays inactive until the thumbnail, the default sprite and the button are
        // assigned, so the component does not wake with those fields unset.
        o->SetActive(false);
        icon = o->AddComponent<PromoIconManger>();
        button = e.CreateObject("Button", o);
        icon->Thumbnail = button->AddComponent<engine::Image>();
        icon->DefaultIcon = engine::Sprite::RoundedRect("Default", 10, 10, 2);
        icon->icon = button;
        o->SetActive(true);
        a->name = "A";
        b->name = "B";
    }
    // The name of what the icon shows: a picture's, or "default".
    std::string Shown() const {
        // The default is recognised by pointer, not by name. Any other sprite is named after its
        // picture, and "none" means there is no sprite or it has no picture.
        auto& sprite = icon->Thumbnail->sprite;
        if (sprite == icon->DefaultIcon) return "default";
        return sprite && sprite->picture ? sprite->picture->name : "none";
    }
    // Steps whole frames until the clock reaches t, and does nothing if it is already there. The
    // tiny allowance keeps rounding in the summed time from costing an extra frame. The run may
    // end up to a frame late, so the tests look about a tenth of a second to either side of a
    // change.
    void RunTo(double t) {
        while (e.Time() < t - 1e-9) e.Step(DT);
    }

    testsupport::TraceCapture trace;
    engine::Engine e;
    PromoIconManger* icon = nullptr;
    engine::GameObject* button = nullptr;
    std::shared_ptr<engine::Picture> a = std::make_shared<engine::Picture>();
    std::shared_ptr<engine::Picture> b = std::make_shared<engine::Picture>();
};

// Three slots of two seconds make a round of six. At 8.1 s the icon is 2.1 s into its second
// round, which is the empty slot again, and at 10.1 s it is 4.1 s in, which is B.
TEST_F(PromoIconTest, TurnsThroughTheSlotsTwoSecondsEachWithTheDefaultForAnEmptySlot) {
    icon->ShowPanel();
    icon->StartShowingThumbnail({a, nullptr, b});
    const struct {
        double t;
        const char* shown;
    } steps[] = {{0.1, "A"}, {1.9, "A"}, {2.1, "default"}, {3.9, "default"}, {4.1, "B"},
                 {5.9, "B"}, {6.1, "A"}, {8.1, "default"}, {10.1, "B"}};
    for (const auto& s : steps) {
        RunTo(s.t);
        EXPECT_EQ(Shown(), s.shown) << "at " << s.t;
    }
}

TEST_F(PromoIconTest, HidingStopsTheTurnAndShowingStartsAgainAtTheFirstSlot) {
    icon->ShowPanel();
    icon->StartShowingThumbnail({a, nullptr, b});
    RunTo(4.5);
    ASSERT_EQ(Shown(), "B");
    icon->HidePanel();
    EXPECT_FALSE(button->ActiveSelf());
    // The number of trace lines is kept to compare after 4.5 s of hiding. That is time enough for
    // two changes, so a turn still running unseen would add lines.
    const size_t lines = trace.Of("more_apps").size();
    RunTo(9);
    EXPECT_EQ(trace.Of("more_apps").size(), lines);
    // The slot is -1 whenever nothing is turning.
    EXPECT_EQ(icon->CurrentSlot(), -1);
    // The pictures are not handed over again: the list survives hiding. The first slot shows at
    // once, before any frame runs, and its two seconds count from this moment, at about 9 s, so
    // the default is due by 11.1 s.
    icon->ShowPanel();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(Shown(), "A");
    RunTo(11.1);
    EXPECT_EQ(Shown(), "default");
    // An inactive object does not turn either; back, it starts at the first slot.
    icon->gameObject()->SetActive(false);
    RunTo(15);
    EXPECT_EQ(icon->CurrentSlot(), -1);
    icon->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "A");
}

// The slot stays at -1 for two different reasons here: first the icon is visible but has nothing
// to turn through, then it has pictures but is hidden. The second list is kept, and showing the
// icon starts it at A.
TEST_F(PromoIconTest, AnEmptyListOrAHiddenIconLeavesThePictureAsItIs) {
    icon->ShowPanel();
    icon->StartShowingThumbnail({});
    RunTo(3);
    EXPECT_EQ(icon->CurrentSlot(), -1);
    EXPECT_TRUE(trace.Of("more_apps").empty());
    icon->HidePanel();
    icon->StartShowingThumbnail({a, b});
    RunTo(6);
    EXPECT_EQ(icon->CurrentSlot(), -1);
    icon->ShowPanel();
    EXPECT_EQ(Shown(), "A");
}

class MoreAppsTileTest : public ::testing::Test {
protected:
    MoreAppsTileTest() {
        // Links land in a list instead of leaving the app. The opener captures this fixture, so
        // the destructor has to reset the device before the fixture is gone.
        engine::Device::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        engine::GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        manager = scenes::BuildMoreAppsCorner(canvas);
        gate = scenes::BuildHoldGate(canvas);
        e.Step(DT);
    }
    ~MoreAppsTileTest() override { engine::Device::Reset(); }

    OtherAppsPromoUIManger* NewTile() {
        // The tile goes under the manager's own container. The result is null if the template
        // yields no object or lacks the component, so callers assert before using it.
        engine::GameObject* tile =
            engine::Resources::Instantiate(scenes::MoreAppsTemplates::TILE_TEMPLATE, manager->container.Get());
        return tile ? tile->GetComponent<OtherAppsPromoUIManger>() : nullptr;
    }
    // The grown-up holds the gate's button to the end.
    void Hold() {
        // Begins the hold and reports its completion directly, so no frames have to pass for the
        // holding time.
        gate->BeginHold();
        gate->OnComplete();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) e.Step(DT);
    }

    testsupport::TraceCapture trace;
    engine::Engine e;
    DataFolder data;
    JsonManager* manager = nullptr;
    ButtonAnimatorHandler* gate = nullptr;
    std::vector<std::string> opened;
};

// The gate opens for every link in the table, the refused ones included. The difference shows only
// after the hold: an accepted link is opened exactly as written, a refused one leaves the list
// empty. The scheme may be in capitals, but plain http, a space or line break inside the link, and
// a scheme with nothing after it are refused.
TEST_F(MoreAppsTileTest, ATapOpensOnlyASafeLinkAndOnlyPastTheGrownUpsGate) {
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.abccolouring", true},
        {"market://details?id=com.example.counting123", true},
        {"HTTPS://play.google.com/store/apps/details?id=a", true},
        {"http://play.google.com/store/apps/details?id=a", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://play.google.com/x y", false},
        {"https://play.google.com/x\n--help", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        OtherAppsPromoUIManger* tile = NewTile();
        ASSERT_NE(tile, nullptr);
        tile->LoadPromoImage(nullptr, c.link);
        opened.clear();
        tile->Button->onClick.Invoke();
        EXPECT_TRUE(opened.empty()) << "a tap alone opened " << c.link;
        ASSERT_TRUE(gate->IsGateOpen()) << c.link;
        Hold();
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{}) << c.link;
        // One gate serves all the cases, so half a second of frames passes before the next tap
        // asks it to open again.
        RunFrames(30);
    }
}

TEST_F(MoreAppsTileTest, AClosedGateOpensNothingAndANewLinkReplacesTheOld) {
    OtherAppsPromoUIManger* tile = NewTile();
    ASSERT_NE(tile, nullptr);
    auto* shown = tile->PromoImage.Get();
    // Taken before the first load, to show that a null picture leaves the sprite alone.
    const auto placeholder = shown->sprite;
    tile->LoadPromoImage(nullptr, "https://s.example/old");
    // A tile whose picture failed keeps the template's picture and still leads to its store.
    EXPECT_EQ(shown->sprite, placeholder);
    auto picture = std::make_shared<engine::Picture>();
    picture->name = "tile";
    tile->LoadPromoImage(picture, "https://s.example/new");
    ASSERT_NE(shown->sprite, nullptr);
    EXPECT_EQ(shown->sprite->picture, picture);
    tile->Button->onClick.Invoke();
    gate->Close();
    EXPECT_TRUE(opened.empty());
    RunFrames(30);
    tile->Button->onClick.Invoke();
    Hold();
    // A single entry settles two things: the tap given up at the closed gate was not kept for
    // later, and the first link is gone.
    EXPECT_EQ(opened, std::vector<std::string>{"https://s.example/new"});
}

// The scenes' other way in: the server, else the cached copy, else the one packaged with the app; the cached
// version never moves.
class ReadJsonFromOnlineTest : public ::testing::Test {
protected:
    ReadJsonFromOnlineTest() {
        // The version numbers are kept in a store of this fixture, not in the user's preferences.
        engine::PreferenceStore::SetCurrent(&store);
        engine::GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        manager = scenes::BuildMoreAppsCorner(canvas);
        e.Step(DT);
    }
    ~ReadJsonFromOnlineTest() override {
        platform::Settings::Reset();
        SongsActivity::Constants::ResetForTests();
        // The store is a member and is destroyed after this body runs, so the global pointer to it
        // is cleared first.
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::Device::Reset();
    }
    // The source of the catalogue the manager took, once its tiles are made ("" when none came).
    std::string Source() {
        auto tilesMade = [this] {
            for (auto& line : trace.Of("more_apps"))
                if (line["action"] == "tiles") return true;
            return false;
        };
        // Each round waits for outstanding requests and then steps one frame, so that their
        // results can be acted on. The loop ends at the first "tiles" line, or after 600 frames,
        // ten seconds of engine time, if none comes.
        for (int i = 0; i < 600 && !tilesMade(); ++i) {
            engine::WaitForWebRequests(e);
            e.Step(DT);
        }
        // The first catalogue line wins, so the trace has to be cleared before each read, or an
        // earlier source would be returned.
        for (auto& line : trace.Of("more_apps"))
            if (line["action"] == "catalogue") return line["source"];
        return "";
    }

    // The server outlives the engine, whose connections it would otherwise wait out.
    testsupport::LocalHttpServer server;
    testsupport::TraceCapture trace;
    engine::PreferenceStore store;
    engine::Engine e;
    DataFolder data;
    JsonManager* manager = nullptr;
};

// Each source has its own number of apps, one from the server, two in the cache and three in the
// package, so the size confirms the reported source. The cache is reached in two ways: by a server
// that answers 500 and by a device that is offline.
TEST_F(ReadJsonFromOnlineTest, FallsBackFromTheServerToTheCacheToThePackagedCopy) {
    const std::string one = R"({"AppsData":[{"Name":"One"}]})";
    server.Serve("/moreapps.json", one, "application/json");
    const struct {
        const char* path;
        bool cached;
        bool online;
        const char* source;
        size_t apps;
    } cases[] = {
        {"/moreapps.json", false, true, "online", 1},
        {"/status/500", true, true, "cache", 2},
        {"/moreapps.json", true, false, "cache", 2},
        {"/moreapps.json", false, false, "packaged", 3},
    };
    for (const auto& c : cases) {
        // The online case saves its catalogue, which would otherwise pass for a cached copy in
        // later cases. The whole folder goes, so the write below also has to create it again.
        fs::remove_all(data.cache());
        if (c.cached) ASSERT_TRUE(JsonManager::WriteFile(JsonManager::JsonFileName,
                                                         std::string(R"({"AppsData":[{"Name":"A"},{"Name":"B"}]})")));
        platform::Settings::LoadText(nlohmann::json{{"JSON_FILE_LINK", server.Url(c.path)}}.dump());
        engine::Device::SetNetworkReachable(c.online);
        // The server's version is set to 3 while the cached one is still expected to be 1 after
        // every read, so recording the server's version on this route would fail the test.
        SongsActivity::Constants::PROMO_SERVER_VERSION(3);
        trace.lines.clear();
        manager->ReadJsonFromOnline();
        EXPECT_EQ(Source(), c.source) << c.path;
        EXPECT_EQ(manager->_AllAppsData.AppsData.size(), c.apps) << c.path;
        // The same container is used for all the cases. Tiles added without removing the old ones
        // would give 3 in the second case instead of 2.
        EXPECT_EQ(manager->container->ChildCount(), static_cast<int>(c.apps)) << c.path;
        EXPECT_EQ(SongsActivity::Constants::PROMO_VERSION(), 1.0f) << c.path;
        // The cache was emptied above, so a file found here can only have been saved by this
        // online read.
        if (c.online && std::string(c.source) == "online")
            EXPECT_EQ(JsonManager::FileExists(JsonManager::JsonFileName), true);
    }
}

}  // namespace
