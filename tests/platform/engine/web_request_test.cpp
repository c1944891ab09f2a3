#include "platform/engine/web_request.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "support/http_server.h"
#include "support/trace_capture.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float DT = 1.0f / 60.0f;

// A real 3 x 2 RGBA PNG.
const std::string PNG(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06\x00"
    "\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x86\x19\x90\x39\x00"
    "\x9b\x7e\x0b\xf5\x72\xb0\xb9\x3c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Host : public Component {};

class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest() {
        Device::Reset();
        dir = fs::temp_directory_path() /
              ("abc-web-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string bytes;
        for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
        server.Serve("/text", "hello, web");
        server.Serve("/bytes", bytes, "application/octet-stream");
        server.Serve("/pictures/dot.png", PNG, "image/png");
    }
    ~WebRequestTest() override {
        engine.reset();
        Device::Reset();
        fs::remove_all(dir);
    }

    WebOptions Options(WebBody kind = WebBody::Text) const {
        WebOptions o;
        o.kind = kind;
        o.pictureFolder = (dir / "pictures").string();
        return o;
    }
    // The worker runs on wall time: step frames until the request is done, within a generous cap.
    bool StepUntilDone(const std::shared_ptr<WebRequest>& request) {
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (!request->IsDone() && Clock::now() < end) {
            engine->Step(DT);
            if (!request->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->IsDone();
    }
    std::shared_ptr<WebRequest> Fetch(const std::string& url, const WebOptions& options) {
        auto request = WebRequest::Get(url, options);
        EXPECT_TRUE(StepUntilDone(request)) << url;
        return request;
    }

    fs::path dir;
    testsupport::TraceCapture trace;
    testsupport::LocalHttpServer server;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

struct HttpCase {
    const char* name;
    std::string path;
    WebBody kind;
    size_t maxBytes;      // 0: the default cap
    float timeout;        // 0: the default
    int maxRedirects;
    std::string error;    // expected; empty for success, else the start of the error text
    long status;
    std::string text;     // expected body of a text request that succeeds
};

TEST_F(WebRequestTest, HttpAnswersBecomeResultsOrErrors) {
    const std::string fileUrl = "file://" + (dir / "secret.txt").string();
    std::ofstream(dir / "secret.txt") << "local";
    const size_t cap = WebOptions::TEXT_CAP;
    const std::vector<HttpCase> cases = {
        {"text", "/text", WebBody::Text, 0, 0, 3, "", 200, "hello, web"},
        {"500", "/status/500", WebBody::Text, 0, 0, 3, "HTTP 500", 500, ""},
        {"404", "/status/404", WebBody::Bytes, 0, 0, 3, "HTTP 404", 404, ""},
        {"truncated body", "/truncated", WebBody::Text, 0, 0, 3, "transfer closed", 200, ""},
        {"declared length over a small cap", "/big/5000", WebBody::Text, 1000, 0, 3, "body over the cap", 200, ""},
        {"chunked over a small cap", "/big-chunked/50000", WebBody::Text, 1000, 0, 3, "body over the cap", 200, ""},
        {"exactly the cap", "/big-chunked/1000", WebBody::Text, 1000, 0, 3, "", 200, std::string(1000, 'c')},
        {"default cap", "/big/" + std::to_string(cap + 1), WebBody::Text, 0, 0, 3, "body over the cap", 200, ""},
        {"default picture cap", "/big-chunked/" + std::to_string(WebOptions::PICTURE_CAP + 1), WebBody::Picture, 0,
         0, 3, "body over the cap", 200, ""},
        {"redirects within the limit", "/redirect/3", WebBody::Text, 0, 0, 3, "", 200, "arrived"},
        {"redirects over the limit", "/redirect/4", WebBody::Text, 0, 0, 3, "too many redirects", 302, ""},
        {"redirects off", "/redirect/1", WebBody::Text, 0, 0, 0, "redirect not followed", 302, ""},
        {"redirect to a file", "/redirect-to?url=" + fileUrl, WebBody::Text, 0, 0, 3,
         "redirect to a refused scheme", 302, ""},
        {"redirect to ftp", "/redirect-to?url=ftp://127.0.0.1/x", WebBody::Text, 0, 0, 3,
         "redirect to a refused scheme", 302, ""},
        {"text is not a picture", "/text", WebBody::Picture, 0, 0, 3, "not a PNG picture", 200, ""},
        {"never answers", "/silent", WebBody::Text, 0, 0.3f, 3, "Operation timed out", 0, ""},
        {"too slow", "/trickle", WebBody::Text, 0, 0, 3, "Operation too slow", 200, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebOptions options = Options(c.kind);
        options.maxBytes = c.maxBytes;
        options.maxRedirects = c.maxRedirects;
        if (c.timeout > 0) options.timeout = c.timeout;
        options.lowSpeedLimit = 1000;  // bytes a second, so the trickle is too slow within a second
        options.lowSpeedTime = 1;
        auto r = Fetch(server.Url(c.path), options);
        if (c.error.empty()) {
            EXPECT_EQ(r->error, "");
            EXPECT_EQ(r->text, c.text);
        } else {
            EXPECT_EQ(r->error.substr(0, c.error.size()), c.error) << r->error;
            EXPECT_TRUE(r->text.empty() && r->bytes.empty() && !r->picture);
        }
        EXPECT_EQ(r->status, c.status);
    }
    EXPECT_TRUE(!fs::exists(dir / "pictures") || fs::is_empty(dir / "pictures"));
}

TEST_F(WebRequestTest, BytesAndPicturesArriveWhole) {
    auto bytes = Fetch(server.Url("/bytes"), Options(WebBody::Bytes));
    ASSERT_EQ(bytes->error, "");
    ASSERT_EQ(bytes->bytes.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(bytes->bytes[static_cast<size_t>(i)], i);
    EXPECT_TRUE(bytes->text.empty());

    auto picture = Fetch(server.Url("/pictures/dot.png?v=2"), Options(WebBody::Picture));
    ASSERT_EQ(picture->error, "");
    ASSERT_TRUE(picture->picture);
    EXPECT_EQ(picture->picture->name, "dot");
    EXPECT_EQ(picture->picture->width, 3);
    EXPECT_EQ(picture->picture->height, 2);
    EXPECT_EQ(std::string(picture->bytes.begin(), picture->bytes.end()), PNG);
    // Kept where the renderer can load it, whole, under the folder asked for.
    const fs::path kept = picture->picture->file;
    EXPECT_EQ(kept.parent_path(), dir / "pictures");
    EXPECT_EQ(ReadAll(kept), PNG);

    // The same picture again is the same file, not a second copy.
    auto again = Fetch(server.Url("/pictures/dot.png"), Options(WebBody::Picture));
    ASSERT_TRUE(again->picture);
    EXPECT_EQ(again->picture->file, kept.string());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "pictures"), fs::directory_iterator()), 1);

    // Nowhere to keep it: a failure, not a picture without a file.
    std::ofstream(dir / "plain-file") << "x";
    WebOptions blocked = Options(WebBody::Picture);
    blocked.pictureFolder = (dir / "plain-file" / "pictures").string();
    auto unkept = Fetch(server.Url("/pictures/dot.png"), blocked);
    EXPECT_EQ(unkept->error.substr(0, 24), "cannot keep the picture:") << unkept->error;
    EXPECT_FALSE(unkept->picture);
}

TEST_F(WebRequestTest, FileUrlsReadLocalFiles) {
    std::ofstream(dir / "catalogue.json") << R"({"AppsData":[]})";
    std::ofstream(dir / "dot.png", std::ios::binary) << PNG;
    std::ofstream(dir / "big.txt") << std::string(2000, 'x');
    fs::create_directories(dir / "folder");
    const std::string base = "file://" + dir.string();
    struct Case {
        std::string url;
        WebBody kind;
        size_t maxBytes;
        std::string error;
    } cases[] = {
        {base + "/catalogue.json", WebBody::Text, 0, ""},
        {"file:///" + dir.string() + "/catalogue.json", WebBody::Text, 0, ""},  // "file:///" + a full path
        {base + "/dot.png", WebBody::Picture, 0, ""},
        {base + "/missing.json", WebBody::Text, 0, "no such file"},
        {base + "/folder", WebBody::Text, 0, "not a file"},
        {base + "/big.txt", WebBody::Text, 1000, "body over the cap"},
        {base + "/catalogue.json", WebBody::Picture, 0, "not a PNG picture"},
        {"file://otherhost" + dir.string() + "/catalogue.json", WebBody::Text, 0, "refused: file URL without"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        WebOptions options = Options(c.kind);
        options.maxBytes = c.maxBytes;
        auto r = Fetch(c.url, options);
        EXPECT_EQ(r->error.substr(0, c.error.size()), c.error) << r->error;
        EXPECT_EQ(r->status, 0);
        if (!c.error.empty()) continue;
        if (c.kind == WebBody::Text) {
            EXPECT_EQ(r->text, R"({"AppsData":[]})");
        }
        if (c.kind == WebBody::Picture) {
            ASSERT_TRUE(r->picture);
            EXPECT_EQ(fs::path(r->picture->file), dir / "dot.png");  // read where it is, not copied
            EXPECT_EQ(r->picture->width, 3);
        }
    }
    EXPECT_FALSE(fs::exists(dir / "pictures"));
}

TEST_F(WebRequestTest, RefusedUrlsFailOnTheNextFrameWithoutAnyIo) {
    const std::string cases[] = {
        "javascript:alert(1)",
        "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/text",
        server.Url("/text\nHost: elsewhere"),
        server.Url("/te\x7fxt"),
        "",
        "http://",
        "127.0.0.1/text",
    };
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url, Options());
        EXPECT_FALSE(r->IsDone());  // never answered inside Get
        engine->Step(DT);
        ASSERT_TRUE(r->IsDone());
        EXPECT_EQ(r->error.substr(0, 9), "refused: ") << r->error;
    }
    EXPECT_TRUE(server.Requests().empty());
    // Upper-case schemes are still the allowed ones.
    auto upper = Fetch("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/text", Options());
    EXPECT_EQ(upper->text, "hello, web");
}

TEST_F(WebRequestTest, OfflineFailsHttpAtOnceButReadsFiles) {
    std::ofstream(dir / "cached.json") << "cached";
    Device::SetNetworkReachable(false);
    auto web = WebRequest::Get(server.Url("/text"), Options());
    auto file = WebRequest::Get("file://" + (dir / "cached.json").string(), Options());
    EXPECT_FALSE(web->IsDone());
    engine->Step(DT);
    ASSERT_TRUE(web->IsDone());
    EXPECT_EQ(web->error, "offline");
    ASSERT_TRUE(StepUntilDone(file));
    EXPECT_EQ(file->text, "cached");
    EXPECT_TRUE(server.Requests().empty());

    Device::SetNetworkReachable(true);
    EXPECT_EQ(Fetch(server.Url("/text"), Options())->text, "hello, web");
}

TEST_F(WebRequestTest, TraceTellsEachRequestAndReportsFailuresOnRequest) {
    auto ok = Fetch(server.Url("/text"), Options());
    auto quiet = Fetch(server.Url("/status/500"), Options());
    WebOptions loud = Options();
    loud.reportErrors = true;
    auto reported = Fetch(server.Url("/status/404"), loud);
    auto secret = Fetch("http://user:pa55@127.0.0.1:" + std::to_string(server.Port()) + "/text", Options());

    const auto web = trace.Of("web");
    ASSERT_EQ(web.size(), 8u);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    const char* expected[][2] = {{"/text", "request"},       {"/text", "done"},  {"/status/500", "request"},
                                 {"/status/500", "fail"},    {"/status/404", "request"},
                                 {"/status/404", "fail"},    {"/text", "request"}, {"/text", "done"}};
    for (size_t i = 0; i < web.size(); ++i) {
        EXPECT_EQ(web[i]["url"], base + expected[i][0]) << i;
        EXPECT_EQ(web[i]["action"], expected[i][1]) << i;
        EXPECT_EQ(web[i]["kind"], "text");
    }
    EXPECT_EQ(web[1]["status"], 200);
    EXPECT_EQ(web[1]["bytes"], 10);
    EXPECT_EQ(web[3]["error"], "HTTP 500");
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("/status/404"), std::string::npos);
    EXPECT_NE(trace.errors[0].find("HTTP 404"), std::string::npos);
    for (const auto& line : trace.lines) EXPECT_EQ(line.dump().find("pa55"), std::string::npos);
    EXPECT_EQ(secret->text, "hello, web");
}

TEST(WebUrlForTrace, TakesOutUserNamesAndPasswordsOnly) {
    const char* cases[][2] = {
        {"https://a:b@host/x", "https://host/x"},
        {"https://a@host:8080/x?y=@z", "https://host:8080/x?y=@z"},
        {"https://host/x@y", "https://host/x@y"},
        {"https://a:b@c@host", "https://host"},
        {"file:///tmp/a@b", "file:///tmp/a@b"},
        {"javascript:alert('@')", "javascript:alert('@')"},
    };
    for (auto& c : cases) EXPECT_EQ(WebUrlForTrace(c[0]), c[1]) << c[0];
}

Routine AwaitTwo(std::shared_ptr<WebRequest> first, std::string secondUrl, std::vector<std::string>& log,
                 std::thread::id& resumedOn) {
    co_await *first;
    resumedOn = std::this_thread::get_id();
    log.push_back("first:" + first->text);
    auto second = WebRequest::Get(secondUrl, {});
    log.push_back(second->IsDone() ? "second done at once" : "second waits");
    co_await *second;
    log.push_back("second:" + second->error);
}

TEST_F(WebRequestTest, AwaitingRoutineResumesOnTheMainThread) {
    std::vector<std::string> log;
    std::thread::id resumedOn;
    auto first = WebRequest::Get(server.Url("/text"), Options());
    Host* host = engine->CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(AwaitTwo(first, "javascript:x", log, resumedOn));
    ASSERT_TRUE(StepUntilDone(first));
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    ASSERT_EQ(log, (std::vector<std::string>{"first:hello, web", "second waits"}));
    engine->Step(DT);
    EXPECT_EQ(log.back(), "second:refused: scheme not allowed");
}

TEST_F(WebRequestTest, DestroyingTheEngineAbortsTransfersAndDropsTheirResults) {
    std::vector<std::string> log;
    std::thread::id resumedOn;
    auto slow = WebRequest::Get(server.Url("/silent"), Options());  // default time-outs: 20 s
    auto big = WebRequest::Get(server.Url("/big-chunked/3000000"), Options());
    Host* host = engine->CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(AwaitTwo(slow, "javascript:x", log, resumedOn));
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (server.Requests().empty() && Clock::now() < until) {
        engine->Step(DT);  // the big one answers; its result waits to be taken
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto start = Clock::now();
    engine.reset();
    // Not waiting out the silent server's time-out (a generous cap, only to catch a hang).
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(slow->IsDone());
    EXPECT_TRUE(log.empty());
    // A new engine starts clean and works.
    engine = std::make_unique<Engine>();
    EXPECT_EQ(Fetch(server.Url("/text"), Options())->text, "hello, web");
}

}  // namespace
