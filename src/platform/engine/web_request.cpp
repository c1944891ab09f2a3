/*
 * Carries a web request from the caller to its result. Get passes it to the current engine's
 * WebRequests service, where Start checks the URL, turns options into limits and submits a job to
 * the worker thread; refusals and offline answers wait in local_ instead. The Input stage gathers
 * both kinds of outcome, and Deliver finds each one's request in pending_ by id, fills it in and
 * completes it. Wait polls for the same outcomes but leaves delivery to that stage. pending_ and
 * local_ have no lock, so they belong to the main thread alone.
 */
#include "platform/engine/web_request.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "platform/engine/web_request_worker.h"

namespace engine {

namespace {

const char* KindName(WebBody kind) {
    switch (kind) {
        case WebBody::Text: return "text";
        case WebBody::Bytes: return "bytes";
        case WebBody::Picture: return "picture";
    }
    return "text";
}

std::string LowerScheme(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// Why the URL is refused before any I/O, or empty. Sets `filePath` for a file URL.
std::string Refusal(const std::string& url, std::string& filePath) {
    if (url.empty()) return "empty URL";
    // Read as unsigned: where char is signed, a UTF-8 byte above 0x7f would be negative and count
    // as a control character.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "control character in URL";
    const std::string scheme = LowerScheme(url);
    if (scheme == "http" || scheme == "https") {
        if (url.compare(scheme.size(), 3, "://") != 0 || url.size() == scheme.size() + 3) return "malformed URL";
        return {};
    }
    if (scheme == "file") {
        // Only local files: "file:///" and a full path; "file://host/..." is someone else's disk.
        if (url.compare(4, 3, "://") != 0 || url.size() < 8 || url[7] != '/') return "file URL without a full path";
        filePath = url.substr(7);
        return {};
    }
    return "scheme not allowed";
}

// Zero, negative or not a number: the default; an hour at most, so nothing waits unbounded.
long Millis(float seconds, float fallback) {
    // NaN fails the comparison with 0 and infinity fails isfinite, so both take the fallback.
    const float s = (seconds > 0 && std::isfinite(seconds)) ? std::min(seconds, 3600.0f) : fallback;
    // At least 1 ms: 0.0001 s would round to 0, which libcurl takes as no limit for a whole
    // transfer.
    return std::max(1L, std::lround(s * 1000.0f));
}

// "apple" for ".../pictures/apple.png?size=2".
std::string PictureName(const std::string& url) {
    // The query goes first, as it may hold slashes and dots of its own.
    std::string path = url.substr(0, url.find_first_of("?#"));
    // With no slash, npos + 1 wraps to 0 and the whole string stays; likewise, a name without a
    // dot is kept whole below.
    path = path.substr(path.find_last_of('/') + 1);
    return path.substr(0, path.find_last_of('.'));
}

// Quoted and escaped: a URL with a line break must not break the log line it is named in.
std::string Quoted(const std::string& url) { return nlohmann::json(url).dump(); }

}  // namespace

std::string WebUrlForTrace(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return url;
    const size_t host = start + 3;
    const size_t end = std::min(url.find_first_of("/?#", host), url.size());
    const size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < host) return url;
    return url.substr(0, host) + url.substr(at + 1);
}

// The per-engine delivery stage: hands jobs to the worker and completes requests in the Input stage.
class WebRequests : public EngineService {
public:
    explicit WebRequests(Engine&) {}

    void Start(const std::shared_ptr<WebRequest>& request, const WebOptions& options) {
        const std::uint64_t id = ++lastId_;
        // A runner that waits for it waits no longer than its own time-out.
        const long limitMs = Millis(options.timeout, WebOptions::TIMEOUT);
        // Registered before any check can fail, because Deliver drops an outcome whose id is not
        // in here. The entry also keeps the request alive if the caller lets go of it.
        pending_.emplace(id, Pending{request, options.reportErrors,
                                     std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs)});
        Trace::Emit("web", {{"url", WebUrlForTrace(request->url)}, {"kind", KindName(request->kind)},
                            {"action", "request"}});
        WebJob job;
        job.id = id;
        job.url = request->url;
        job.kind = request->kind;
        if (std::string why = Refusal(job.url, job.filePath); !why.empty()) {
            // Queued rather than completed here, since Get has not yet returned the request to its
            // caller.
            local_.push_back(WebOutcome::Failed(id, "refused: " + why));
            return;
        }
        if (job.filePath.empty() && !Device::IsNetworkReachable()) {
            local_.push_back(WebOutcome::Failed(id, WebRequest::OFFLINE_ERROR));
            return;
        }
        const size_t cap = options.kind == WebBody::Picture ? WebOptions::PICTURE_CAP : WebOptions::TEXT_CAP;
        job.maxBytes = options.maxBytes > 0 ? options.maxBytes : cap;
        job.maxRedirects = std::max(0, options.maxRedirects);
        job.connectTimeoutMs = Millis(options.connectTimeout, WebOptions::CONNECT_TIMEOUT);
        job.timeoutMs = Millis(options.timeout, WebOptions::TIMEOUT);
        job.lowSpeedLimit = options.lowSpeedLimit > 0 ? options.lowSpeedLimit : WebOptions::LOW_SPEED_LIMIT;
        // libcurl takes this limit in whole seconds, and 0 would switch the check off. So 1.5 s
        // becomes 1500 / 1000 = 1, and 0.5 s, which divides to 0, is raised to 1.
        job.lowSpeedTime = std::max(1L, Millis(options.lowSpeedTime, WebOptions::LOW_SPEED_TIME) / 1000);
        if (job.kind == WebBody::Picture && job.filePath.empty())
            job.pictureFolder = options.pictureFolder.empty() ? Resources::PersistentDataPath() + "/WebPictures"
                                                              : options.pictureFolder;
        job.userAgent = "ABC-Tracing/" + Device::Version();
        if (!worker_) worker_ = std::make_unique<WebWorker>();
        worker_->Submit(std::move(job));
    }

    void OnStage(FrameStage stage, float) override {
        if (stage != FrameStage::Input) return;
        // Taken first, so a request started while these are delivered waits for the next frame.
        std::vector<WebOutcome> outcomes;
        outcomes.swap(local_);
        if (worker_) worker_->Take(outcomes);
        for (auto& outcome : outcomes) Deliver(outcome);
    }

    // Sleeps in 1 ms steps until the outcomes are in or the latest deadline has passed. Two
    // requests started together with time-outs of 5 and 20 seconds give up after 21. With nothing
    // pending it returns true at once.
    bool Wait() {
        std::chrono::steady_clock::time_point until{};
        for (auto& [id, p] : pending_) until = std::max(until, p.deadline);
        until += std::chrono::seconds(1);
        while (InFlight()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        bool reportErrors = false;
        std::chrono::steady_clock::time_point deadline;
    };

    // Finished outcomes are taken early into local_, which the next Input stage delivers first, in order.
    bool InFlight() {
        if (worker_) worker_->Take(local_);
        // Each pending request gets one outcome, so comparing the counts is enough: 3 pending and
        // 2 collected means one is still out.
        return local_.size() < pending_.size();
    }

    void Deliver(WebOutcome& outcome) {
        auto it = pending_.find(outcome.id);
        if (it == pending_.end()) return;
        // Moved out and erased before the request completes, so nothing below depends on an
        // iterator that a newly started request could invalidate. The local copy holds the request
        // until the end.
        Pending pending = std::move(it->second);
        pending_.erase(it);
        WebRequest& r = *pending.request;
        r.error = std::move(outcome.error);
        r.status = outcome.status;
        const std::string url = WebUrlForTrace(r.url);
        if (r.error.empty()) {
            // Taken now, because the text branch moves the body away before the trace needs its
            // size.
            const size_t size = outcome.body.size();
            if (r.kind == WebBody::Text)
                r.text = std::move(outcome.body);
            else
                r.bytes.assign(outcome.body.begin(), outcome.body.end());
            // A picture request gets the raw bytes above as well as this description of the file.
            if (r.kind == WebBody::Picture) {
                r.picture = std::make_shared<Picture>();
                r.picture->name = PictureName(r.url);
                r.picture->file = std::move(outcome.pictureFile);
                r.picture->width = outcome.width;
                r.picture->height = outcome.height;
            }
            Trace::Emit("web", {{"url", url}, {"kind", KindName(r.kind)}, {"action", "done"},
                                {"status", r.status}, {"bytes", size}});
        } else {
            Trace::Emit("web", {{"url", url}, {"kind", KindName(r.kind)}, {"action", "fail"},
                                {"error", r.error}, {"status", r.status}});
            if (pending.reportErrors) Trace::Error("web request " + Quoted(url) + " failed: " + r.error);
        }
        // Last, so whoever sees the request done finds its error, status and body already in
        // place.
        r.done_.Complete();
    }

    std::uint64_t lastId_ = 0;
    std::unordered_map<std::uint64_t, Pending> pending_;
    std::vector<WebOutcome> local_;  // refusals and offline answers, delivered like any other
    std::unique_ptr<WebWorker> worker_;  // started by the first request that needs I/O
};

bool WaitForWebRequests(Engine& engine) { return engine.Service<WebRequests>().Wait(); }

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebOptions options) {
    auto request = std::make_shared<WebRequest>();
    request->url = std::move(url);
    request->kind = options.kind;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        // Nothing would ever deliver it; say so at once rather than leave it waiting forever.
        request->error = "no engine";
        Trace::Emit("web", {{"url", WebUrlForTrace(request->url)}, {"kind", KindName(request->kind)},
                            {"action", "fail"}, {"error", request->error}, {"status", 0}});
        if (options.reportErrors)
            Trace::Error("web request " + Quoted(WebUrlForTrace(request->url)) + " failed: no engine");
        request->done_.Complete();
        return request;
    }
    engine->Service<WebRequests>().Start(request, options);
    return request;
}

}  // namespace engine
