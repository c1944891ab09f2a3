#pragma once
// Web requests for text, bytes and pictures:
//   auto page = WebRequest::Get("https://example.org/list.json");
//   co_await *page;                       // in a routine; resumes on the main thread
//   if (page->error.empty()) Use(page->text);
//
// Contract:
// - Get never blocks and never delivers at once: the result arrives in the Input stage of a later frame of the
//   engine that was current at Get (at the earliest the next one), whatever happened, refusals included.
//   Only with no engine at all does Get fail at once ("no engine"), as nothing would ever deliver it.
// - Transfers run on one worker thread per engine (libcurl multi); file URLs are read there too. The worker
//   owns its queue and its handles and nothing else; results are handed back to the main thread.
// - Every failure is a result with a non-empty `error`, never an exception. HTTP status 400 and above is a
//   failure ("HTTP 404"), and so is a redirect left unfollowed; `status` keeps the code (0 for file URLs and
//   transfers that got no answer).
// - Schemes: http, https and file ("file:///" + full path, taken as it stands, no %-decoding). Anything else,
//   and any URL with a control character, is refused before any I/O. Redirects go only to http and https.
// - While Device says the network is unreachable, http(s) requests fail with "offline"; file URLs still work.
// - Trace: {"ev":"web","url":…,"kind":"text|bytes|picture","action":"request"} at Get, then "done" (with
//   status and bytes) or "fail" (with error and status). User names and passwords in a URL are not traced.
//   With reportErrors a failure is also one Trace::Error line.
// - Destroying the engine aborts its transfers and drops their results: a request it leaves unfinished never
//   completes (it stays !IsDone()); nothing it refers to is touched afterwards.
// - Main thread only, apart from the worker's own state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/picture.h"
#include "platform/engine/routine.h"

namespace engine {

enum class WebBody { Text, Bytes, Picture };

class WebRequests;
class Engine;

struct WebOptions {
    static constexpr size_t TEXT_CAP = 4u << 20;     // text and bytes
    static constexpr size_t PICTURE_CAP = 8u << 20;
    static constexpr int MAX_REDIRECTS = 3;
    static constexpr float CONNECT_TIMEOUT = 5.0f;
    static constexpr float TIMEOUT = 20.0f;
    static constexpr long LOW_SPEED_LIMIT = 64;      // bytes a second ...
    static constexpr float LOW_SPEED_TIME = 10.0f;   // ... for this long aborts

    WebBody kind = WebBody::Text;
    // Zero or below takes the default; times are capped at an hour: nothing is ever unbounded.
    size_t maxBytes = 0;  // 0: TEXT_CAP, or PICTURE_CAP for pictures; enforced while receiving
    int maxRedirects = MAX_REDIRECTS;  // below 0 counts as 0
    float connectTimeout = CONNECT_TIMEOUT;  // seconds, wall time
    float timeout = TIMEOUT;                 // the whole transfer
    long lowSpeedLimit = LOW_SPEED_LIMIT;
    float lowSpeedTime = LOW_SPEED_TIME;
    bool reportErrors = false;  // a failure also becomes one Trace::Error
    // Where a downloaded picture is kept for the renderer (named by its content); empty:
    // Resources::PersistentDataPath() + "/WebPictures". A picture read from a file URL stays where it is.
    std::string pictureFolder;
};

class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(std::string url, WebOptions options = {});

    bool IsDone() const { return done_.IsCompleted(); }
    bool Succeeded() const { return IsDone() && error.empty(); }
    // Failed because the device had no network when it was asked (OFFLINE_ERROR).
    bool IsOffline() const { return IsDone() && error == OFFLINE_ERROR; }
    static constexpr const char* OFFLINE_ERROR = "offline";

    // co_await *request: waits until done (at once when it is).
    bool await_ready() const noexcept { return done_.await_ready(); }
    void await_suspend(Routine::Handle h) const { done_.await_suspend(h); }
    void await_resume() const noexcept {}

    // As asked.
    std::string url;
    WebBody kind = WebBody::Text;

    // Filled in when done; read them, don't write them.
    std::string error;   // empty on success
    long status = 0;     // HTTP status code
    std::string text;    // the body, for Text
    std::vector<std::uint8_t> bytes;  // the body, for Bytes and Picture
    std::shared_ptr<Picture> picture;  // for Picture: a PNG, its size read and its file on disk

private:
    friend class WebRequests;
    CompletionToken done_;
};

// For a runner on a virtual clock, whose frames would otherwise outrun the network: blocks on the wall clock
// until no request of `engine` is still in transfer (every outcome is ready for the next Input stage), at most
// until the latest of their own time-outs (and a second's grace) has passed. False when it gave up first.
// Not for an interactive app: it stalls the frame.
bool WaitForWebRequests(Engine& engine);

// The URL as it may be traced: "user:password@" taken out.
std::string WebUrlForTrace(const std::string& url);

}  // namespace engine
