/*
 * Runs transfers and file reads on a thread of its own and hands back one outcome for each job it
 * finishes. Submit queues a job and wakes the thread; Run takes the queue, and Start either reads
 * a file and delivers at once or adds a curl handle to the multi handle. When libcurl reports a
 * transfer over, Finish sorts the result into an error or a body, and Deliver stores it until Take
 * collects it. The mutex guards jobs_, outcomes_ and stop_, while transfers_ is touched by the
 * thread alone.
 */
#include "platform/engine/web_request_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

std::uint32_t Be32(const unsigned char* p) {
    // Most significant byte first: 00 00 01 00 is 256. The first byte is widened before the shift
    // because, as an int, 0x80 or more would not fit.
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Content-addressed, so the same picture fetched twice is one file and a folder never fills with copies.
std::string ContentName(const std::string& body) {
    std::uint64_t hash = 14695981039346656037ull;
    // The multiplication wraps at 64 bits by design of unsigned arithmetic. The result prints as
    // 16 hex digits, zeros in front, so a name is 20 characters with ".png" and fits the buffer.
    for (unsigned char c : body) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(hash));
    return name;
}

// Writes beside the target and renames, so a reader never sees half a picture.
std::string KeepFile(const std::string& folder, const std::string& body, std::uint64_t id, std::string& path) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot make " + folder + ": " + ec.message();
    path = (fs::path(folder) / ContentName(body)).string();
    // In the same folder as the target, so the rename stays within one file system. Job 7 writes
    // to "<name>.png.part7".
    const std::string temp = path + ".part" + std::to_string(id);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // Also catches a file that never opened: the stream is then already in a failed state, and
        // the flush reports it.
        if (!out.flush()) {
            out.close();
            fs::remove(temp, ec);
            return "cannot write " + temp;
        }
    }
    // Replaces a file already there under this name, so fetching the same picture again is no
    // error.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "cannot write " + path;
    }
    return {};
}

void ReadFile(const WebJob& job, WebOutcome& outcome) {
    std::error_code ec;
    const auto status = fs::status(job.filePath, ec);
    if (ec || !fs::exists(status)) {
        outcome.error = "no such file";
        return;
    }
    if (!fs::is_regular_file(status)) {
        outcome.error = "not a file";
        return;
    }
    const auto size = fs::file_size(job.filePath, ec);
    if (ec) {
        outcome.error = "cannot read the file";
        return;
    }
    // Checked before the buffer is allocated, so a huge file costs no memory. A file of exactly
    // maxBytes passes.
    if (size > job.maxBytes) {
        outcome.error = "body over the cap";
        return;
    }
    std::ifstream in(job.filePath, std::ios::binary);
    std::string body(static_cast<size_t>(size), '\0');
    in.read(body.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken comes up short and fails here instead of leaving
    // zero bytes at the end. An empty file passes with an empty body.
    if (!in || static_cast<size_t>(in.gcount()) != size) {
        outcome.error = "cannot read the file";
        return;
    }
    outcome.body = std::move(body);
}

}  // namespace

std::string ReadPictureSize(const std::string& body, int& width, int& height) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(body.data());
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // 4 of width and 4 of height. The length test comes first so that no later read passes the
    // end.
    if (body.size() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, p)) return "not a PNG picture";
    if (!std::equal(p + 12, p + 16, reinterpret_cast<const unsigned char*>("IHDR")))
        return "PNG without an IHDR header";
    const std::uint32_t w = Be32(p + 16), h = Be32(p + 20);
    // Checked before the casts below, since a larger value would not fit an int. Width and height
    // are written only on success.
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return "PNG with an impossible size";
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return {};
}

// One running download. libcurl holds pointers to this object and to errorText, so it must not
// move while the handle lives; that is why transfers_ stores unique_ptrs.
struct WebWorker::Transfer {
    WebJob job;
    CURL* easy = nullptr;
    std::string body;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t n = size * count;
        // Subtracts instead of adding, so the sum cannot overflow; the body never exceeds
        // maxBytes, so the difference cannot wrap either. With a cap of 100 and 90 held, 10 more
        // bytes pass and 11 abort.
        if (n > t.job.maxBytes - t.body.size()) {
            t.overCap = true;
            return 0;  // aborts the transfer
        }
        t.body.append(data, n);
        return n;
    }
};

WebWorker::WebWorker() {
    // Shared by all workers in the process, as libcurl's global setup needs to run only once
    // however many engines there are.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Last, because Run uses multi_ from its first pass.
    thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Wakes the thread out of its poll so the join is short. The multi handle may go only after
    // the join, when Run has removed the remaining transfers from it.
    curl_multi_wakeup(Multi(multi_));
    thread_.join();
    curl_multi_cleanup(Multi(multi_));
}

void WebWorker::Submit(WebJob job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // libcurl remembers a wake-up that comes while no poll is running, so a job queued just before
    // the thread goes to sleep is still seen at once.
    curl_multi_wakeup(Multi(multi_));
}

void WebWorker::Take(std::vector<WebOutcome>& out) {
    std::lock_guard lock(mutex_);
    for (auto& o : outcomes_) out.push_back(std::move(o));
    outcomes_.clear();
}

void WebWorker::Deliver(WebOutcome outcome) {
    std::lock_guard lock(mutex_);
    outcomes_.push_back(std::move(outcome));
}

void WebWorker::Run() {
    std::vector<WebJob> incoming;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            // Swapped out so the lock is free during file reads and transfers, and Submit on the
            // main thread does not wait for them.
            incoming.swap(jobs_);
        }
        for (auto& job : incoming) Start(job);
        incoming.clear();
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](auto& t) { return t->easy == message->easy_handle; });
            if (it == transfers_.end()) continue;
            // Taken out of the list before the erase, which would otherwise destroy the body and
            // error text that Finish reads.
            std::unique_ptr<Transfer> done = std::move(*it);
            transfers_.erase(it);
            Finish(*done, message->data.result);
        }
        // Sleeps until a socket wants attention, a job comes in or the worker is stopped.
        curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
    }
    // Stopped: what is still running is dropped without an outcome. Each handle leaves the multi
    // handle before it is freed.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(Multi(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
}

void WebWorker::Start(WebJob& job) {
    if (!job.filePath.empty()) {
        WebOutcome outcome;
        outcome.id = job.id;
        ReadFile(job, outcome);
        if (outcome.error.empty() && job.kind == WebBody::Picture) {
            outcome.error = ReadPictureSize(outcome.body, outcome.width, outcome.height);
            // A local picture is used where it lies; only downloads go through KeepFile.
            if (outcome.error.empty()) outcome.pictureFile = job.filePath;
        }
        if (!outcome.error.empty()) outcome.body.clear();
        Deliver(std::move(outcome));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    CURL* e = curl_easy_init();
    if (!e) {
        Deliver(WebOutcome::Failed(t->job.id, "cannot start the transfer"));
        return;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With 0 redirects a 3xx answer ends as a normal transfer, and Finish turns it into "redirect
    // not followed".
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t->job.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(t->job.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->job.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->job.timeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, t->job.lowSpeedLimit);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, t->job.lowSpeedTime);
    // A declared length over the cap is refused before the body comes; the write callback catches the rest.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->job.maxBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, t->job.userAgent.c_str());
    // Keeps libcurl from using signals for time-outs, which do not mix with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A name still being looked up when the engine goes is left to its resolver thread, not waited for.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        Deliver(WebOutcome::Failed(t->job.id, "cannot start the transfer"));
        return;
    }
    transfers_.push_back(std::move(t));
}

void WebWorker::Finish(Transfer& t, int result) {
    const auto code = static_cast<CURLcode>(result);
    WebOutcome outcome;
    outcome.id = t.job.id;
    long status = 0, redirects = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_COUNT, &redirects);
    outcome.status = status;
    // Tested first, because a stop by the write callback reaches here as a plain write error and
    // only overCap tells why.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        outcome.error = "body over the cap";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        outcome.error = "too many redirects";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0) {
        outcome.error = "redirect to a refused scheme";
    } else if (code != CURLE_OK) {
        // libcurl may leave the buffer empty; the general text for the code then stands in, so a
        // failure has a message.
        outcome.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    } else if (status >= 400) {
        // To libcurl an HTTP error page is a completed transfer, so the status has to be tested
        // separately.
        outcome.error = "HTTP " + std::to_string(status);
    } else if (status >= 300) {
        outcome.error = "redirect not followed";  // redirects off for this request: a 3xx has no body to use
    } else if (t.job.kind == WebBody::Picture) {
        // Checked before anything is written, so a body that is not a PNG never reaches the
        // picture folder.
        outcome.error = ReadPictureSize(t.body, outcome.width, outcome.height);
        if (outcome.error.empty()) {
            std::string why = KeepFile(t.job.pictureFolder, t.body, t.job.id, outcome.pictureFile);
            if (!why.empty()) outcome.error = "cannot keep the picture: " + why;
        }
    }
    if (outcome.error.empty()) outcome.body = std::move(t.body);
    // Removed before it is freed, as libcurl requires. Run has already taken the transfer off its
    // list, so the handle is not freed twice.
    curl_multi_remove_handle(Multi(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    Deliver(std::move(outcome));
}

}  // namespace engine
