#pragma once
// The thread behind WebRequest: one per engine, driving libcurl's multi interface, reading file URLs too.
// It owns its queue, its curl handles and the files it writes; it never sees engine objects. The main thread
// submits jobs and takes finished outcomes; destroying the worker aborts every transfer at once (the poll is
// woken, not waited out) and drops what was not taken.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/web_request.h"

namespace engine {

struct WebJob {
    std::uint64_t id = 0;
    std::string url;
    std::string filePath;  // set for a file URL: read it instead of fetching
    WebBody kind = WebBody::Text;
    size_t maxBytes = 0;
    int maxRedirects = 0;
    long connectTimeoutMs = 0;
    long timeoutMs = 0;
    long lowSpeedLimit = 0;
    long lowSpeedTime = 0;  // whole seconds
    std::string pictureFolder;  // where a downloaded picture is kept
    std::string userAgent;
};

struct WebOutcome {
    std::uint64_t id = 0;
    std::string error;
    long status = 0;
    std::string body;
    std::string pictureFile;
    int width = 0, height = 0;

    static WebOutcome Failed(std::uint64_t id, std::string error) {
        WebOutcome o;
        o.id = id;
        o.error = std::move(error);
        return o;
    }
};

class WebWorker {
public:
    WebWorker();
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void Submit(WebJob job);
    // Appends what has finished since the last call.
    void Take(std::vector<WebOutcome>& out);

private:
    struct Transfer;
    void Run();
    void Start(WebJob& job);
    void Finish(Transfer& transfer, int code);
    void Deliver(WebOutcome outcome);

    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::mutex mutex_;
    std::vector<WebJob> jobs_;
    std::vector<WebOutcome> outcomes_;
    bool stop_ = false;
    std::vector<std::unique_ptr<Transfer>> transfers_;  // worker thread only
    std::thread thread_;
};

// What a body is as a picture: a PNG's size, or why it is not one. Pure; any thread.
std::string ReadPictureSize(const std::string& body, int& width, int& height);

}  // namespace engine
