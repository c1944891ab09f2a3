// The more-apps catalogue through the real binary against a local HTTP server: a newer version downloads and
// rewrites the cache once; offline and cached runs read the cache; cached pictures are not fetched again and one
// file serves every link of the same name; broken answers and hostile links leave the app running and the cache
// as it was; and a run killed at any moment of a download leaves a whole catalogue behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/app_run.h"
#include "support/http_server.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing file and an empty one both give an empty string, so a test that must tell them apart
// needs Snapshot.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// app is started to read it. Existing content is replaced.
void WriteAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Pictures come from the source tree, so a cached file can be compared with them byte for byte.
std::string Png(const std::string& name) {
    return ReadAll(fs::path(ABC_SOURCE_DIR) / "content/pictures/more_apps" / (name + ".png"));
}

// A catalogue of apps with these tile and thumbnail links.
std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& links, const std::string& tag = "") {
    // Apps are numbered from 1 in the order of the links, so the first gets the store id
    // com.example.a1. The tag goes into each name and makes two catalogues with the same links
    // differ in their bytes.
    json apps = json::array();
    int n = 0;
    for (auto& [image, thumb] : links) {
        ++n;
        apps.push_back({{"Name", "App " + std::to_string(n) + tag},
                        {"ImageLink", image},
                        {"ThumbnailLink", thumb},
                        {"StoreLink", {{"Google", "https://play.google.com/store/apps/details?id=com.example.a" +
                                                      std::to_string(n)}}}});
    }
    return json{{"AppsData", apps}}.dump(2);
}

// Each test sets up the server, the settings and perhaps a seeded cache, starts the app as a
// separate process with Run, and then judges it by its exit code, its trace, the cache folder and
// the server's hit counts. The data folder outlives a run, so a second Run in the same test acts
// as a restart of the same installation.
class MoreAppsRun : public ::testing::Test {
protected:
    MoreAppsRun() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep tests running side by side out of each other's folders;
        // remove_all then clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("abc-more-apps-" + std::string(info->name()) + "-" +
                                           std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const char* pictures[] = {"abc_colouring", "counting_123", "shapes_puzzle"};
        for (const char* p : pictures) {
            server.Serve(std::string("/pics/") + p + "_tile.png", Png(std::string(p) + "_tile"), "image/png");
            server.Serve(std::string("/pics/") + p + "_thumb.png", Png(std::string(p) + "_thumb"), "image/png");
        }
        // The header says PNG but the body doesn't, so only a look at the bytes can turn it down.
        server.Serve("/pics/fake.png", "<html>not a picture</html>", "image/png");
    }
    ~MoreAppsRun() override { fs::remove_all(dir); }

    // The three sample apps with their pictures on the server.
    std::string ThreeApps(const std::string& tag = "") {
        // The order fixes the store ids: abc_colouring is the first tile and opens com.example.a1.
        std::vector<std::pair<std::string, std::string>> links;
        for (const char* p : {"abc_colouring", "counting_123", "shapes_puzzle"})
            links.push_back({server.Url(std::string("/pics/") + p + "_tile.png"),
                             server.Url(std::string("/pics/") + p + "_thumb.png")});
        return Catalogue(links, tag);
    }

    fs::path Cache() const { return dir / "data" / "MoreAppsData"; }
    void Seed(const std::string& name, const std::string& bytes) { WriteAll(Cache() / name, bytes); }
    // Maps file names to contents, so comparing two snapshots also notices a leftover temporary
    // file or a deleted picture. A missing folder sets the error code and gives an empty map
    // instead of throwing.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (fs::directory_iterator it(Cache(), ec), end; !ec && it != end; it.increment(ec))
            files[it->path().filename().string()] = ReadAll(it->path());
        return files;
    }

    // Deployment settings: the catalogue at `path` of the server, the announced version, anything else.
    void Settings(const std::string& path, float version, json extra = json::object()) {
        json s = {{"JSON_FILE_LINK", server.Url(path)}, {"promo_server_version_key", version}};
        // Extra keys are merged last and win over the two defaults.
        s.update(extra);
        WriteAll(dir / "settings.json", s.dump());
    }

    // Writes the script afresh and returns the app's exit code. The trace path is the same for
    // each run, so the trace has to be read before the next Run.
    int Run(const std::string& script = "wait 0.5\n", std::vector<std::string> extra = {}) {
        WriteAll(dir / "s", script);
        std::vector<std::string> args = {ABC_TRACING_BIN, "--headless", "--scene", "MainScene", "--data-dir",
                                         (dir / "data").string(), "--settings", (dir / "settings.json").string(),
                                         "--script", (dir / "s").string(), "--trace", (dir / "trace.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return apprun::RunApp(args, true);
    }
    // An empty action matches every line of that kind. Lines without an action count as having an
    // empty one, and a line that isn't JSON throws and so fails the test.
    std::vector<json> Trace(const std::string& kind, const std::string& action = "") const {
        std::vector<json> lines;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line);
            if (j["ev"] == kind && (action.empty() || j.value("action", "") == action)) lines.push_back(j);
        }
        return lines;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (auto& j : Trace("error")) out.push_back(j["message"]);
        return out;
    }
    // Looks for a part of the message, since messages may also carry details such as the link.
    bool AnyError(const std::string& part) const {
        for (auto& e : Errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    testsupport::LocalHttpServer server;
};

TEST_F(MoreAppsRun, ANewerVersionDownloadsRewritesTheCacheAndIsNotFetchedAgain) {
    // The old catalogue has one app without pictures, so it can't be mistaken for the new one with
    // three.
    const std::string old = Catalogue({{"", ""}}, " old");
    Seed("MoreAppData.json", old);
    const std::string fresh = ThreeApps();
    server.Serve("/moreapps.json", fresh, "application/json");
    Settings("/moreapps.json", 2);

    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(server.Hits("/moreapps.json"), 1);
    EXPECT_EQ(ReadAll(Cache() / "MoreAppData.json"), fresh);
    EXPECT_EQ(ReadAll(Cache() / "counting_123_tile.png"), Png("counting_123_tile"));
    // One catalogue, three tiles and three thumbnails make 7 files; any temporary file left over
    // would make it 8.
    EXPECT_EQ(Snapshot().size(), 7u);
    auto catalogue = Trace("more_apps", "catalogue");
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0]["source"], "online");
    EXPECT_EQ(catalogue[0]["apps"], 3);
    auto tiles = Trace("more_apps", "tiles");
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0]["pictures"], 3);
    auto version = Trace("more_apps", "version");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0]["version"], 2.0);
    EXPECT_FALSE(Trace("more_apps", "icon").empty());
    // The runner waits for the network: the answer comes the frame after the request, not seconds later.
    auto asked = Trace("web", "request"), answered = Trace("web", "done");
    ASSERT_FALSE(asked.empty());
    ASSERT_FALSE(answered.empty());
    // The clock is the app's own: one frame at 60 per second is about 0.0167 s, and the margin of
    // 0.002 is far less than a second frame.
    EXPECT_NEAR(answered[0]["t"].get<double>() - asked[0]["t"].get<double>(), 1.0 / 60, 0.002);
    EXPECT_TRUE(Errors().empty()) << Errors()[0];

    // The same settings again: version 2 was taken by the first run and is no longer newer, and
    // the pictures are in the cache, so not a single request goes out.
    const size_t before = server.Requests().size();
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(server.Requests().size(), before);
    catalogue = Trace("more_apps", "catalogue");
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0]["source"], "cache");
    EXPECT_TRUE(Trace("more_apps", "version").empty());
}

TEST_F(MoreAppsRun, OfflineACacheIsReadAndWithoutOneNothingShows) {
    server.Serve("/moreapps.json", ThreeApps(), "application/json");
    Settings("/moreapps.json", 1);
    // This online run fills the cache that the offline run below depends on.
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(Snapshot().size(), 7u);
    const size_t before = server.Requests().size();

    // The child opens the panel and taps the first tile; the store opens only once a grown-up has held the gate.
    ASSERT_EQ(Run("wait 0.5\ntap MoreAppsButton\nwait 1.5\ntap MoreAppTile\nwait 1.5\n"
                  "down 640 470\nwait 2.6\nup\nwait 0.5\n",
                  {"--offline"}),
              0);
    EXPECT_EQ(server.Requests().size(), before);
    auto gate = Trace("gate", "complete");
    auto urls = Trace("url");
    ASSERT_EQ(gate.size(), 1u);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "https://play.google.com/store/apps/details?id=com.example.a1");
    // The script waits 0.5 + 1.5 + 1.5 = 3.5 s before the press, so a page opened at 5.0 s or
    // later can't come from the tap on the tile; the hold has to have lasted first.
    EXPECT_GE(urls[0]["t"].get<double>(), 5.0);
    ASSERT_EQ(Trace("popup", "open").size(), 2u);
    EXPECT_EQ(Trace("popup", "open")[0]["name"], "MoreAppsPanel");
    auto catalogue = Trace("more_apps", "catalogue");
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0]["source"], "cache");
    ASSERT_EQ(Trace("more_apps", "tiles").size(), 1u);
    EXPECT_EQ(Trace("more_apps", "tiles")[0]["pictures"], 3);
    EXPECT_FALSE(Trace("more_apps", "icon").empty());

    // Only the cache folder goes; the rest of the data folder stays. With no network and no
    // catalogue the feature must stay quiet, without even trying a request.
    fs::remove_all(Cache());
    ASSERT_EQ(Run("wait 0.5\n", {"--offline"}), 0);
    EXPECT_TRUE(Trace("more_apps").empty());
    EXPECT_TRUE(Trace("web").empty());
}

TEST_F(MoreAppsRun, ACachedPictureIsNotFetchedAgainAndAMissingOneIsFetchedAndKept) {
    Seed("MoreAppData.json", ThreeApps());
    Seed("counting_123_tile.png", Png("counting_123_tile"));
    // Version 1 doesn't count as newer when a catalogue is cached, so the catalogue isn't asked
    // for. Without a cached one, as in the test of equal names below, the same version does
    // download it.
    Settings("/moreapps.json", 1);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(server.Hits("/moreapps.json"), 0);
    EXPECT_EQ(server.Hits("/pics/counting_123_tile.png"), 0);
    EXPECT_EQ(server.Hits("/pics/shapes_puzzle_tile.png"), 1);
    EXPECT_EQ(ReadAll(Cache() / "shapes_puzzle_tile.png"), Png("shapes_puzzle_tile"));
    EXPECT_EQ(Trace("more_apps", "tiles")[0]["pictures"], 3);
}

// The cache goes by the last part of the link, so /a/same.png and /b/same.png are one file. The
// first link fetches it, the second finds it there, and both tiles show the first picture.
TEST_F(MoreAppsRun, TwoLinksOfTheSameNameShareOneFile) {
    server.Serve("/a/same.png", Png("abc_colouring_tile"), "image/png");
    server.Serve("/b/same.png", Png("shapes_puzzle_tile"), "image/png");
    server.Serve("/moreapps.json", Catalogue({{server.Url("/a/same.png"), ""}, {server.Url("/b/same.png"), ""}}));
    Settings("/moreapps.json", 1);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(server.Hits("/a/same.png"), 1);
    EXPECT_EQ(server.Hits("/b/same.png"), 0);
    EXPECT_EQ(ReadAll(Cache() / "same.png"), Png("abc_colouring_tile"));
    EXPECT_EQ(Trace("more_apps", "tiles")[0]["pictures"], 2);
}

TEST_F(MoreAppsRun, ABrokenCatalogueAnswerLeavesTheAppRunningAndTheCacheAsItWas) {
    // The first 120 characters end in the middle of the JSON, so the transfer succeeds and only
    // parsing can fail.
    server.Serve("/cut.json", ThreeApps().substr(0, 120), "application/json");
    server.Serve("/page.html", "<html>down for maintenance</html>", "text/html");
    // This is valid JSON but a list, so the shape has to be checked as well as the syntax.
    server.Serve("/list.json", "[1, 2, 3]", "application/json");
    // The first two and the last two cases fail in the transfer, the three in the middle in the
    // content. The silent server gets timeouts of one second so that its case ends soon.
    const struct {
        const char* path;
        json extra;
        const char* error;
    } cases[] = {
        {"/status/500", json::object(), "HTTP 500"},
        {"/truncated", json::object(), "failed"},
        {"/cut.json", json::object(), "not a catalogue"},
        {"/page.html", json::object(), "not a catalogue"},
        {"/list.json", json::object(), "not a catalogue"},
        {"/big/5000000", json::object(), "over the cap"},
        {"/silent", {{"more_apps_timeout_s", 1}, {"more_apps_connect_timeout_s", 1}}, "failed"},
    };
    for (const auto& c : cases) {
        // Starting from an empty data folder keeps anything one case stored from deciding whether
        // the next one downloads.
        fs::remove_all(dir / "data");
        Seed("MoreAppData.json", Catalogue({{"", ""}}, " old"));
        // The old catalogue doesn't name this picture, so the snapshot also shows that a failed
        // update clears nothing away.
        Seed("old_tile.png", Png("abc_colouring_tile"));
        const auto before = Snapshot();
        Settings(c.path, 2, c.extra);
        EXPECT_EQ(Run("wait 0.3\nwait 0.3\n"), 0) << c.path;
        EXPECT_TRUE(AnyError(c.error)) << c.path << ": " << (Errors().empty() ? "no error" : Errors()[0]);
        EXPECT_EQ(Snapshot(), before) << c.path;
        // No version line may appear, since a version taken after a failed download would keep the
        // next start from trying again.
        EXPECT_TRUE(Trace("more_apps", "version").empty()) << c.path;
        EXPECT_TRUE(Trace("more_apps", "tiles").empty()) << c.path;
    }
}

TEST_F(MoreAppsRun, ABadPictureIsLeftOutWithoutTouchingTheCache) {
    // The first four links end in names that may not become cache files: two lead out of the
    // folder, plainly or percent-encoded, one climbs to settings.json, and one would overwrite the
    // catalogue itself. The rest fail because of their bytes, their HTTP status or their scheme.
    const struct {
        std::string link;
        const char* error;
    } cases[] = {
        {server.Url("/pics/.."), "not cached"},
        {server.Url("/pics/%2e%2e"), "not cached"},
        {server.Url("/pics/..%2F..%2Fsettings.json"), "not cached"},
        {server.Url("/pics/MoreAppData.json"), "not cached"},
        {server.Url("/pics/fake.png"), "not a PNG"},
        {server.Url("/status/500"), "HTTP 500"},
        {"ftp://example.com/x.png", "Link :ftp://example.com/x.png, Error refused"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir / "data");
        Seed("MoreAppData.json", Catalogue({{c.link, ""}}));
        const auto before = Snapshot();
        Settings("/moreapps.json", 1);
        EXPECT_EQ(Run(), 0) << c.link;
        EXPECT_TRUE(AnyError(c.error)) << c.link << ": " << (Errors().empty() ? "no error" : Errors()[0]);
        EXPECT_EQ(Snapshot(), before) << c.link;
        // From data/MoreAppsData, two steps up lead to the test folder, so a decoded
        // ..%2F..%2Fsettings.json with an added ending would land exactly here.
        EXPECT_FALSE(fs::exists(dir / "settings.json.png")) << c.link;
        auto tiles = Trace("more_apps", "tiles");
        ASSERT_EQ(tiles.size(), 1u) << c.link;
        // The app keeps its tile; only the picture is missing from it.
        EXPECT_EQ(tiles[0]["count"], 1) << c.link;
        EXPECT_EQ(tiles[0]["pictures"], 0) << c.link;
    }
}

// A link that is not a plain name still shows its picture, only uncached.
TEST_F(MoreAppsRun, APictureWithoutASafeNameIsShownButNotCached) {
    // The link ends in a slash, so its last part is empty and there is no name to store the
    // picture under.
    server.Serve("/pics/", Png("shapes_puzzle_tile"), "image/png");
    Seed("MoreAppData.json", Catalogue({{server.Url("/pics/"), ""}}));
    Settings("/moreapps.json", 1);
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(AnyError("not cached"));
    EXPECT_EQ(Trace("more_apps", "tiles")[0]["pictures"], 1);
    // The one file is the seeded catalogue.
    EXPECT_EQ(Snapshot().size(), 1u);
}

// The app is killed with SIGKILL at random moments of a catalogue download that trickles in; every restart
// finds the old catalogue or the new one, whole.
TEST(MoreAppsCrash, AKilledDownloadNeverLeavesABrokenCatalogue) {
    const fs::path dir = fs::temp_directory_path() / ("abc-more-apps-crash-" + std::to_string(::getpid()));
    const std::string old = Catalogue({{"", ""}}, " old");
    std::vector<std::pair<std::string, std::string>> three(3, {"", ""});
    // Three names of over 900 characters make at least 2703 bytes. In pieces of 64 bytes every 4
    // ms that takes 43 pieces or more, at least 172 ms, which leaves room for a kill in
    // mid-download.
    const std::string fresh = Catalogue(three, " " + std::string(900, 'n'));

    httplib::Server trickle;
    std::atomic<bool> stopping{false};
    trickle.Get("/moreapps.json", [&](const httplib::Request&, httplib::Response& res) {
        // The count of sent bytes lives in the lambda made for this response, so each connection
        // starts from the beginning.
        res.set_chunked_content_provider("application/json",
                                         [&, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                             // Returning false breaks off the transfer, so
                                             // shutting down needn't wait for the remaining
                                             // pieces.
                                             if (stopping) return false;
                                             // The last piece is cut to what is left, which makes
                                             // the count land exactly on the size and lets the
                                             // comparison below end the response.
                                             const size_t n = std::min<size_t>(64, fresh.size() - sent);
                                             std::this_thread::sleep_for(std::chrono::milliseconds(4));
                                             sink.write(fresh.data() + sent, n);
                                             sent += n;
                                             if (sent == fresh.size()) sink.done();
                                             return true;
                                         });
    });
    // The system picks a free port. Binding comes before the thread starts, because listening
    // blocks and the settings need the port number.
    const int port = trickle.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { trickle.listen_after_bind(); });
    while (!trickle.is_running()) std::this_thread::yield();

    const json settings = {{"JSON_FILE_LINK", "http://127.0.0.1:" + std::to_string(port) + "/moreapps.json"},
                           {"promo_server_version_key", 2}};
    // A fixed seed gives the same series of delays each time, though the moment they hit inside
    // the app still varies with the machine.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> moment(0, 700);  // ms after the start: before, during and after
    int sawOld = 0, sawNew = 0;
    for (int run = 0; run < 50; ++run) {
        // Without a clean folder, a run that finished its download would leave the new version
        // behind and the next one would have nothing to fetch.
        fs::remove_all(dir);
        WriteAll(dir / "data/MoreAppsData/MoreAppData.json", old);
        WriteAll(dir / "settings.json", settings.dump());
        WriteAll(dir / "s", "wait 3\n");
        std::vector<std::string> args = {ABC_TRACING_BIN, "--headless", "--scene", "MainScene", "--data-dir",
                                         (dir / "data").string(), "--settings", (dir / "settings.json").string(),
                                         "--script", (dir / "s").string(), "--trace", (dir / "trace.jsonl").string()};
        // posix_spawn wants writable pointers ended by a null. They point into the strings of
        // args, which must stay unchanged until the call returns.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 2 is standard error, so the output of fifty killed runs doesn't fill the test
        // log.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(pid, SIGKILL);
        // Waiting for the process reaps it and makes sure it is gone before its files are read.
        int status = 0;
        ::waitpid(pid, &status, 0);

        const std::string left = ReadAll(dir / "data/MoreAppsData/MoreAppData.json");
        // The content must equal one of the two catalogues byte for byte; an empty, missing or cut
        // file matches neither.
        ASSERT_TRUE(left == old || left == fresh) << "run " << run << " left " << left.size() << " bytes";
        (left == old ? sawOld : sawNew)++;
        // The restart reads it as a catalogue.
        ASSERT_EQ(apprun::RunApp({ABC_TRACING_BIN, "--headless", "--scene", "MainScene", "--offline", "--data-dir",
                                  (dir / "data").string(), "--settings", (dir / "settings.json").string(),
                                  "--seconds", "0.2", "--trace", (dir / "restart.jsonl").string()},
                                 true),
                  0);
        std::ifstream in(dir / "restart.jsonl");
        int catalogues = 0;
        for (std::string line; std::getline(in, line);) {
            const json j = json::parse(line);
            if (j["ev"] == "error") ADD_FAILURE() << "run " << run << ": " << j["message"];
            if (j["ev"] == "more_apps" && j["action"] == "catalogue") {
                ++catalogues;
                // The app count must fit the file found: one app in the old catalogue, three in
                // the new.
                EXPECT_EQ(j["apps"], left == old ? 1 : 3) << "run " << run;
            }
        }
        // Without this count, a restart that never read a catalogue would pass, since the check in
        // the loop would not run at all.
        EXPECT_EQ(catalogues, 1) << "run " << run;
    }
    // The flag comes first so that a response under way ends, then stop makes the listening call
    // return, and only then can the thread be joined. A thread still joinable when destroyed would
    // end the whole test program.
    stopping = true;
    trickle.stop();
    serving.join();
    fs::remove_all(dir);
    // The split depends on timing, so it is printed for the reader and not asserted.
    std::cout << "killed runs that left the old catalogue: " << sawOld << ", the new one: " << sawNew << "\n";
}

}  // namespace
